#ifndef POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H

#include <string>
#include <utility>

#include "platform/gui/ChartStyles.h"
#include "post_processor/chart_model/ChartPenWrapper.h"
#include "post_processor/chart_model/TFrameDocument.h"

/*! The document that edits one chart pen in the chart-pen frame: the pen's
    role ("MinorGrid", ...), the pen (not owned, may be none) and the six
    values the frame edits. */
template <class TFrame>
class TChartPenDocument : public TFrameDocument<TFrame> {
public:
    /*! Values from \a pen; without one visible, black, solid, width 1, no
        small dots, no small space. */
    TChartPenDocument(const std::string & name, PLATFORM::ChartPen * pen) : m_name(name), m_pen(pen) {
        UpdateFromPen();
    }
    /*! Name, pen and values; the copy has no view and the counter 0. */
    TChartPenDocument(const TChartPenDocument & other) :
        TFrameDocument<TFrame>(), m_name(other.m_name), m_pen(other.m_pen), m_values(other.m_values) {}
    TChartPenDocument & operator=(const TChartPenDocument & other) {
        TChartPenDocument copy(other);
        Swap(copy);
        return *this;
    }
    ~TChartPenDocument() override = default;

    /*! Exchanges name, pen and the six values; views and counters stay. */
    void Swap(TChartPenDocument & other) {
        std::swap(m_name, other.m_name);
        std::swap(m_pen, other.m_pen);
        m_values.swap(other.m_values);
    }

    /*! True when any of the six values differ (name and pen not compared). */
    bool operator!=(const TChartPenDocument & other) const {
        return m_values != other.m_values;
    }

    /*! Takes the six values of \a other and applies them; nothing when they
        are equal already. */
    void TakeValues(const TChartPenDocument & other) {
        if (!(*this != other))
            return;
        m_values = other.m_values;
        Apply();
    }

    /*! Stores each value that differs; applies when any did. */
    void SetValues(PLATFORM::TColor color, int width, int style, bool smallDots, bool smallSpace, bool visible) {
        bool changed = false;
        auto set = [&changed](auto & member, auto value) {
            if (member != value) {
                member = value;
                changed = true;
            }
        };
        set(m_values.color, color);
        set(m_values.style, style);
        set(m_values.smallDots, smallDots);
        set(m_values.smallSpace, smallSpace);
        set(m_values.width, width);
        set(m_values.visible, visible);
        if (changed)
            Apply();
    }

    /*! With a pen: its Visible, Width, Color, Style, SmallDots and
        SmallSpace from the document; then, pen or not, the view reloads. */
    void Apply() {
        m_values.apply(m_pen);
        this->UpdateAllViews();
    }
    /*! The chart model's name of Apply(). */
    void ApplyToPen() { Apply(); }

    /*! Reads the six values back from the pen; nothing without one. */
    void UpdateFromPen() {
        if (m_pen != nullptr)
            m_values = ChartPenWrapper(m_pen);
    }

    const std::string & Name() const { return m_name; }
    PLATFORM::ChartPen * Pen() const { return m_pen; }
    bool Visible() const { return m_values.visible; }
    PLATFORM::TColor Color() const { return m_values.color; }
    int Style() const { return m_values.style; }
    int Width() const { return m_values.width; }
    bool SmallDots() const { return m_values.smallDots; }
    bool SmallSpace() const { return m_values.smallSpace; }

private:
    std::string             m_name;
    PLATFORM::ChartPen *    m_pen;
    ChartPenWrapper         m_values;   ///< visible, colour, style, width, small dots and space
};

class TFrame_TChartPen;
/*! The documents of the chart-pen frame. */
typedef TChartPenDocument<TFrame_TChartPen> ChartPenDocument;

#endif // POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H
