#ifndef POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H
#define POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H

#include <string>
#include <utility>

#include "platform/gui/ChartStyles.h"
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
        TFrameDocument<TFrame>(), m_name(other.m_name), m_pen(other.m_pen), m_visible(other.m_visible),
        m_color(other.m_color), m_style(other.m_style), m_width(other.m_width), m_smallDots(other.m_smallDots),
        m_smallSpace(other.m_smallSpace) {}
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
        std::swap(m_visible, other.m_visible);
        std::swap(m_color, other.m_color);
        std::swap(m_style, other.m_style);
        std::swap(m_width, other.m_width);
        std::swap(m_smallDots, other.m_smallDots);
        std::swap(m_smallSpace, other.m_smallSpace);
    }

    /*! True when any of the six values differ (name and pen not compared). */
    bool operator!=(const TChartPenDocument & other) const {
        return m_visible != other.m_visible || m_color != other.m_color || m_style != other.m_style ||
               m_width != other.m_width || m_smallDots != other.m_smallDots || m_smallSpace != other.m_smallSpace;
    }

    /*! Takes the six values of \a other and applies them; nothing when they
        are equal already. */
    void TakeValues(const TChartPenDocument & other) {
        if (!(*this != other))
            return;
        m_visible = other.m_visible;
        m_color = other.m_color;
        m_style = other.m_style;
        m_width = other.m_width;
        m_smallDots = other.m_smallDots;
        m_smallSpace = other.m_smallSpace;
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
        set(m_color, color);
        set(m_style, style);
        set(m_smallDots, smallDots);
        set(m_smallSpace, smallSpace);
        set(m_width, width);
        set(m_visible, visible);
        if (changed)
            Apply();
    }

    /*! With a pen: its Visible, Width, Color, Style, SmallDots and
        SmallSpace from the document; then, pen or not, the view reloads. */
    void Apply() {
        if (m_pen != nullptr) {
            m_pen->visible = m_visible;
            m_pen->width = m_width;
            m_pen->color = m_color;
            m_pen->style = m_style;
            m_pen->smallDots = m_smallDots;
            m_pen->smallSpace = m_smallSpace ? 1 : 0;
        }
        this->UpdateAllViews();
    }
    /*! The chart model's name of Apply(). */
    void ApplyToPen() { Apply(); }

    /*! Reads the six values back from the pen; nothing without one. */
    void UpdateFromPen() {
        if (m_pen == nullptr)
            return;
        m_visible = m_pen->visible;
        m_color = m_pen->color;
        m_style = m_pen->style;
        m_width = m_pen->width;
        m_smallDots = m_pen->smallDots;
        m_smallSpace = m_pen->smallSpace != 0;
    }

    const std::string & Name() const { return m_name; }
    PLATFORM::ChartPen * Pen() const { return m_pen; }
    bool Visible() const { return m_visible; }
    PLATFORM::TColor Color() const { return m_color; }
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    bool SmallDots() const { return m_smallDots; }
    bool SmallSpace() const { return m_smallSpace; }

private:
    std::string             m_name;
    PLATFORM::ChartPen *    m_pen;
    bool                    m_visible = true;
    PLATFORM::TColor        m_color = PLATFORM::clBlack;
    int                     m_style = PLATFORM::psSolid;
    int                     m_width = 1;
    bool                    m_smallDots = false;
    bool                    m_smallSpace = false;
};

class TFrame_TChartPen;
/*! The documents of the chart-pen frame. */
typedef TChartPenDocument<TFrame_TChartPen> ChartPenDocument;

#endif // POST_PROCESSOR_CHART_MODEL_TCHARTPENDOCUMENT_H
