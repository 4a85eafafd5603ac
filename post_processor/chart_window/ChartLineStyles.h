#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTLINESTYLES_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTLINESTYLES_H

#include <cstddef>
#include <string>

namespace PLATFORM {
struct ChartPen;
class ChartModel;
}

/*! The line-style items of the chart window's axis and line popups and the
    rules of the Style menu and the title popup that need no window: which
    item an axis pen checks, what an item sets on an axis or a series pen,
    when "Right..." is offered. Stateless. */
class ChartLineStyles {
public:
    /*! One line-style item of both popups. */
    struct Item {
        const char * caption;
        const char * axisItem;          ///< object name in the axis popup
        const char * axisHandler;
        int          axisWidth;
        int          axisStyle;
        const char * seriesItem;        ///< object name in the line popup
        const char * seriesHandler;
        int          seriesWidth;
        int          seriesStyle;
    };

    static constexpr std::size_t ItemCount = 8;
    /*! Items in menu order: Clear, Dot, Dash, DashDot, DashDotDot, Solid 1-3. */
    static const Item & item(std::size_t index);
    /*! Index of the item whose caption is \a caption; ItemCount for none. */
    static std::size_t find(const std::string & caption);

    /*! The item an axis line pen checks: solid of width 1 "Solid 1", 2
        "Solid 2", any other width "Solid 3"; dash, dot, dash-dot,
        dash-dot-dot and clear their own; any other style "Solid 1". */
    static std::size_t axisItemOf(const PLATFORM::ChartPen & pen);

    /*! Sets width and style of item \a index's axis or series column. */
    static void applyToAxis(std::size_t index, PLATFORM::ChartPen & pen);
    static void applyToSeries(std::size_t index, PLATFORM::ChartPen & pen);

    /*! "Right..." of the Style menu: at least two series, one of them on
        the right axis. */
    static bool rightAxisStyleEnabled(const PLATFORM::ChartModel & chart);

    /*! The title alignment of "Left", "Right" and "Center" (0, 1, 2); -1 for
        another caption. */
    static int titleAlignmentOf(const std::string & caption);
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTLINESTYLES_H
