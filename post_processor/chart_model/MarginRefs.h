#ifndef POST_PROCESSOR_CHART_MODEL_MARGINREFS_H
#define POST_PROCESSOR_CHART_MODEL_MARGINREFS_H

#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"

/*! One margin of a chart bound to the margins dialog's track bar and edit
    field of that side. The dialog holds four, one per side (0 left,
    1 right, 2 top, 3 bottom), in one vector that each of them knows; moving
    one side can move the opposite side (linked) or all sides. */
class MarginRefs {
public:
    /*! What the margins dialog's track bar of a side offers. */
    class TrackBar {
    public:
        virtual ~TrackBar() = default;
        virtual int Position() const = 0;
        virtual void SetPosition(int position) = 0;
    };
    /*! What the margins dialog's edit field of a side offers; its tag is
        0 or 1 for left and right, 2 or 3 for top and bottom. */
    class Edit {
    public:
        virtual ~Edit() = default;
        virtual std::string Text() const = 0;
        virtual void SetText(const std::string & text) = 0;
        virtual bool Modified() const = 0;
        virtual int Tag() const = 0;
    };

    enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    /*! Value and initial value are the chart's margin of \a side. The
        controls and \a all are kept, not owned; \a all must hold the
        references of all four sides, in side order, when a change runs. */
    MarginRefs(int side, PLATFORM::ChartModel * chart, TrackBar * trackBar, Edit * edit,
               std::vector<MarginRefs> * all);

    /*! Track bar position and edit text show the value. */
    void Show();
    /*! Sets the chart's margin to the value (Restore: to the initial
        value); then refreshes colour maps and keeps the chart's four
        margins as the defaults of new charts. */
    void Apply();
    void Restore();

    /*! The track bar moved: takes its position and, when \a linked, moves
        the opposite side by the same step the other way (\a allSides: the
        opposite and both cross sides), keeping every margin at 0 or more
        and two opposite sides together at 90 or less. \a guard is true
        while no update runs. With \a applyNow the moved sides are applied. */
    void TrackBarChanged(bool linked, bool & guard, bool allSides, bool applyNow);
    /*! The edit changed: takes its number (while the user edits, an invalid
        text puts the value back and the number is clamped to 0 .. half the
        chart's width or height) and moves the track bar. True when the
        value changed or the user's text was taken. */
    bool EditChanged(bool & guard);

    int Side() const { return m_side; }
    int Value() const { return m_value; }
    int InitialValue() const { return m_initial; }
    int Opposite() const { return m_opposite; }
    int Cross1() const { return m_cross1; }
    int Cross2() const { return m_cross2; }

    /*! The chart's margin of \a side. */
    static int ChartMargin(const PLATFORM::ChartModel & chart, int side);
    static void SetChartMargin(PLATFORM::ChartModel & chart, int side, int value);
    /*! The chart's four margins become the default margins of new charts
        (the post-processor's options). */
    static void StoreChartMargins(const PLATFORM::ChartModel & chart);

private:
    void setMargin(int value);
    /*! Value, track bar and edit of the reference of side \a side take \a v. */
    void moveSide(int side, int v, bool applyNow);

    int                         m_side;
    PLATFORM::ChartModel *      m_chart;
    TrackBar *                  m_trackBar;
    Edit *                      m_edit;
    int                         m_value = 0;
    int                         m_initial = 0;
    int                         m_opposite = 0;
    int                         m_cross1 = 0;
    int                         m_cross2 = 0;
    std::vector<MarginRefs> *   m_all;
};

#endif // POST_PROCESSOR_CHART_MODEL_MARGINREFS_H
