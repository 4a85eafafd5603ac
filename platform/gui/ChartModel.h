#ifndef PLATFORM_GUI_CHARTMODEL_H
#define PLATFORM_GUI_CHARTMODEL_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontRecord.h"
#include "platform/TColor.h"
#include "platform/gui/ChartStyles.h"

namespace PLATFORM {

/*! The four axes of a chart. */
enum class AxisKind { Left = 0, Right = 1, Top = 2, Bottom = 3 };

/*! Where the legend sits. */
enum class LegendAlignment { Left, Right, Top, Bottom };

struct ChartLegend {
    bool            visible = true;
    LegendAlignment alignment = LegendAlignment::Right;
};

/*! One axis: its range (fixed or found from the series), scale, tick
    increment and the text of its labels. */
struct ChartAxis {
    bool        visible = true;
    std::string title;
    bool        logarithmic = false;
    bool        automatic = true;           ///< both ends from the series
    bool        automaticMinimum = true;    ///< with automatic off: this end still from the series
    bool        automaticMaximum = true;
    double      minimum = 0.0;
    double      maximum = 0.0;
    double      increment = 0.0;            ///< distance of the ticks; 0: chosen by the view
    bool        inverted = false;
    bool        gridVisible = true;         ///< grid lines drawn (with gridPen, when that is visible)
    ChartPen    axisPen;                    ///< the axis line
    ChartPen    gridPen;                    ///< the grid lines at the ticks
    ChartPen    minorGridPen;               ///< the grid lines at the minor ticks
    ChartPen    ticksPen;                   ///< the ticks outside the axis
    ChartPen    ticksInnerPen;              ///< the ticks inside the axis
    ChartPen    minorTicksPen;
    FontRecord  titleFont;
    FontRecord  labelFont;
    int         titleAngle = 0;             ///< degrees
    int         labelsSize = 0;             ///< room for the labels in pixels (0: as they need)
    int         titleSize = 0;              ///< room for the title in pixels (0: as it needs)

    ChartAxis();
    std::string labelMask;                  ///< FormatFloat mask of the labels; "": FloatToStr
    /*! Text of a label; wins over the mask when set. */
    std::function<std::string(double value)> labelCallback;

    /*! The label of \a value: callback, mask or general format. */
    std::string label(double value) const;
    /*! Fixes the range (automatic off). */
    void setMinMax(double min, double max);
};

/*! How a series keeps its points. */
enum class ValueOrder {
    None,       ///< in the order they were added
    Ascending   ///< sorted by x (points with equal x in the order added)
};

/*! The marks drawn at the points of a line. */
enum class PointerStyle { Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond, SmallDot };

struct SeriesPointer {
    bool            visible = false;
    PointerStyle    style = PointerStyle::Rectangle;
    int             size = 4;
};

/*! A line series: points on a pair of axes, drawn with a pen and, when
    switched on, pointers. */
class LineSeries {
public:
    std::string     title;
    ChartPen        pen;                    ///< its colour is the series colour
    SeriesPointer   pointer;
    bool            active = true;          ///< inactive series are not drawn and do not size axes
    bool            showInLegend = true;
    std::intptr_t   tag = 0;
    AxisKind        horizAxis = AxisKind::Bottom;
    AxisKind        vertAxis = AxisKind::Left;
    ValueOrder      xOrder = ValueOrder::Ascending;

    /*! Adds a point (sorted in when xOrder is Ascending); returns its index. */
    std::size_t addXY(double x, double y);
    void clear();
    std::size_t count() const { return m_x.size(); }
    double x(std::size_t i) const { return m_x[i]; }
    double y(std::size_t i) const { return m_y[i]; }
    const std::vector<double> & xValues() const { return m_x; }
    const std::vector<double> & yValues() const { return m_y; }

    /*! Smallest and largest finite value of x (or y); only positive values
        when \a positiveOnly. False when there is none. */
    bool valueRange(bool ofX, bool positiveOnly, double & lo, double & hi) const;

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
};

/*! A line chart as the program's windows hold it: titles, legend, four
    axes and line series. It knows nothing of drawing; a view shows it and
    redraws on changed(). */
class ChartModel {
public:
    ChartTitle  title;
    ChartTitle  foot;
    ChartLegend legend;

    /*! Space around the plot, in pixels. */
    int marginLeft = 3;
    int marginTop = 4;
    int marginRight = 3;
    int marginBottom = 4;
    /*! Size of the chart as last shown, in pixels (the view keeps it up to
        date; 0 before it was shown). */
    int width = 0;
    int height = 0;
    /*! Size of the window that holds the chart, in pixels. */
    int windowWidth = 0;
    int windowHeight = 0;

    ChartAxis & axis(AxisKind kind) { return m_axes[static_cast<int>(kind)]; }
    const ChartAxis & axis(AxisKind kind) const { return m_axes[static_cast<int>(kind)]; }

    /*! Appends a new series and returns it (owned by the chart). */
    LineSeries & addSeries(const std::string & title = std::string());
    void removeSeries(std::size_t index);
    void clearSeries();
    std::size_t seriesCount() const { return m_series.size(); }
    LineSeries & series(std::size_t index) { return *m_series[index]; }
    const LineSeries & series(std::size_t index) const { return *m_series[index]; }

    /*! Sets the automatic ends of every axis from the active series on it
        (positive values only on a logarithmic axis); an axis without data
        keeps its range. */
    void adjustMaxMin();

    /*! Tells the views that the chart changed. */
    void changed();
    /*! Registers a view's redraw; returns the id for removeListener(). */
    int addListener(const std::function<void()> & listener);
    void removeListener(int id);
    /*! Expires when the chart is destroyed, so that views outliving it let
        it go. */
    std::weak_ptr<int> lifeToken() const { return m_life; }

private:
    std::shared_ptr<int>                        m_life = std::make_shared<int>(0);
    ChartAxis                                   m_axes[4];
    std::vector<std::unique_ptr<LineSeries>>    m_series;
    std::map<int, std::function<void()>>        m_listeners;
    int                                         m_nextListener = 1;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTMODEL_H
