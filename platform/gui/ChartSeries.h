#ifndef PLATFORM_GUI_CHARTSERIES_H
#define PLATFORM_GUI_CHARTSERIES_H

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TColor.h"
#include "platform/gui/ChartStyles.h"

namespace PLATFORM {

class ChartCanvas;
class ChartModel;

/*! The axes of a chart; the depth axis belongs to 3D views. */
enum class AxisKind { Left = 0, Right = 1, Top = 2, Bottom = 3, Depth = 4 };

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
    TColor          brushColor = clDefault; ///< fill (clDefault: the series colour)
    ChartPen        frame = defaultFrame(); ///< outline (colour clDefault: the series colour)

    static ChartPen defaultFrame() { ChartPen p; p.color = clDefault; return p; }

    int             vertSize = -1;          ///< vertical size; size is the horizontal one (-1: as size)
    /*! The vertical size: vertSize, or size while vertSize is -1. */
    int verticalSize() const { return vertSize < 0 ? size : vertSize; }
};

/*! Where the mark (label box) of one point was moved to by the user. */
struct SeriesMarkPosition {
    int     arrowFromX = 0;
    int     arrowFromY = 0;
    bool    arrowFix = false;
    int     arrowToX = 0;
    int     arrowToY = 0;
    bool    custom = false;
    int     height = 0;
    int     left = 0;
    int     top = 0;
    int     width = 0;
    bool operator==(const SeriesMarkPosition & o) const;
};

/*! The marks of a series: shown or not, and the positions the user gave
    some of them (by point index; an empty entry has none). */
struct SeriesMarks {
    bool                                            visible = false;
    std::vector<std::optional<SeriesMarkPosition>>  positions;
    /*! True when any position is a custom one. */
    bool existCustom() const;
};

/*! A series of a chart: points held in value lists (x, y and, for 3D
    series, z), with a colour and a label per point, on a pair of axes. The
    kinds derive from it; each names its class, by which the class registry
    creates it again. The values of the y list are the mandatory ones,
    unless the series is horizontal (then x is). */
class ChartSeries {
public:
    /*! \a valueLists: 2 for x and y, 3 with z. */
    explicit ChartSeries(int valueLists = 2);
    virtual ~ChartSeries();

    /*! The name of the class in the class registry. */
    virtual std::string className() const = 0;
    /*! A copy of the series with its points. */
    virtual std::unique_ptr<ChartSeries> clone() const = 0;
    /*! Takes the settings and looks of \a source (never its points); a
        kind takes its own settings too when \a source is of its family. */
    virtual void assign(const ChartSeries & source);

    std::string     name;                   ///< component name ("" none)
    std::string     title;
    ChartPen        pen;                    ///< colour clDefault: the series colour
    TColor          seriesColor = clRed;
    SeriesPointer   pointer;
    SeriesMarks     marks;
    bool            active = true;          ///< inactive series are not drawn and do not size axes
    bool            showInLegend = true;
    bool            colorEachPoint = false;
    int             cursor = 0;             ///< mouse cursor over the series (0: default)
    std::intptr_t   tag = 0;
    std::string     xValueSource;           ///< value source text of the x list
    std::string     yValueSource;           ///< value source text of the y list ("Line" marks chart lines)
    bool            horizontal = false;     ///< the mandatory values are x
    AxisKind        horizAxis = AxisKind::Bottom;
    AxisKind        vertAxis = AxisKind::Left;
    ValueOrder      xOrder = ValueOrder::Ascending;

    /*! The colour the pen draws with (the series colour for clDefault). */
    TColor penColor() const { return pen.color == clDefault ? seriesColor : pen.color; }

    /*! Adds a point (sorted in when xOrder is Ascending); further lists
        take their pending values (0 when none was set). Returns its index. */
    std::size_t addXY(double x, double y, const std::string & label = std::string(), TColor color = clDefault);
    /*! Adds a point of mandatory value \a value; the other value is the
        point's index. */
    std::size_t add(double value, const std::string & label = std::string(), TColor color = clDefault);
    /*! The value of list \a list (2 and up) for the next added point. */
    void setPendingValue(int list, double value);
    /*! Removes all points (and mark positions). */
    virtual void clear();
    /*! Orders the points by x, stably (points of equal x keep their order,
        as addXY() sorts them in), with their other values, colours, labels
        and mark positions; points whose x is no number go last. One sort of
        n points instead of n sorted inserts: readers of many points append
        them and sort once. */
    void sortByX();

    std::size_t count() const { return m_values[0].size(); }
    int valueListCount() const { return static_cast<int>(m_values.size()); }
    double x(std::size_t i) const { return m_values[0][i]; }
    double y(std::size_t i) const { return m_values[1][i]; }
    double value(int list, std::size_t i) const { return m_values[static_cast<std::size_t>(list)][i]; }
    const std::vector<double> & xValues() const { return m_values[0]; }
    const std::vector<double> & yValues() const { return m_values[1]; }
    const std::vector<double> & values(int list) const { return m_values[static_cast<std::size_t>(list)]; }
    void setValue(int list, std::size_t i, double v) {
        pointsChanged();
        m_values[static_cast<std::size_t>(list)][i] = v;
    }
    /*! Every value of list \a list, for bulk changes (unit conversions). */
    std::vector<double> & valuesForChange(int list) {
        pointsChanged();
        return m_values[static_cast<std::size_t>(list)];
    }
    /*! The point's own colour (clDefault: none). */
    TColor color(std::size_t i) const { return m_colors[i]; }
    void setColor(std::size_t i, TColor c) { m_colors[i] = c; }
    const std::string & label(std::size_t i) const { return m_labels[i]; }
    void setLabel(std::size_t i, const std::string & text) { m_labels[i] = text; }

    /*! Smallest and largest finite value of x (or y); only positive values
        when \a positiveOnly. False when there is none. */
    bool valueRange(bool ofX, bool positiveOnly, double & lo, double & hi) const;
    /*! The same for any value list. */
    bool listRange(int list, bool positiveOnly, double & lo, double & hi) const;
    /*! The values the series spans on its horizontal (vertical) axis: the x
        (y) list; kinds drawn flat over x and z span z vertically. */
    virtual bool horizRange(bool positiveOnly, double & lo, double & hi) const;
    virtual bool vertRange(bool positiveOnly, double & lo, double & hi) const;
    /*! The values shown along the depth axis; none for flat series. */
    virtual bool depthRange(bool positiveOnly, double & lo, double & hi) const;

    /*! The chart that holds the series (null while it is in none). */
    ChartModel * parentChart() const { return m_parent.chart; }
    /*! Tells the views of the parent chart (if any) to draw it again. */
    void repaintChart() const;

    /*! Called by the view before the chart is drawn. */
    virtual void doBeforeDrawChart() {}
    /*! Draws the series itself; false leaves the drawing to the view's
        drawing of its kind. */
    virtual bool drawAllValues(ChartCanvas & canvas);

protected:
    ChartSeries(const ChartSeries &) = default;
    ChartSeries & operator=(const ChartSeries &) = default;
    /*! Called whenever points are added, removed or their values are about
        to change, for kinds that keep something built from them. */
    virtual void pointsChanged() {}

private:
    friend class ChartModel;
    /*! The holding chart; copies of a series belong to no chart. */
    struct ParentLink {
        ChartModel * chart = nullptr;
        ParentLink() = default;
        ParentLink(const ParentLink &) {}
        ParentLink & operator=(const ParentLink &) { return *this; }
    };
    ParentLink                          m_parent;
    std::vector<std::vector<double>>    m_values;   ///< [list][point]
    std::vector<TColor>                 m_colors;
    std::vector<std::string>            m_labels;
    std::vector<double>                 m_pending;  ///< per list from 2 on
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTSERIES_H
