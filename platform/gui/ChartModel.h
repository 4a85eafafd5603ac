#ifndef PLATFORM_GUI_CHARTMODEL_H
#define PLATFORM_GUI_CHARTMODEL_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FontRecord.h"
#include "platform/TColor.h"
#include "platform/gui/ChartStyles.h"
#include "platform/gui/LineSeries.h"

namespace PLATFORM {

/*! Where the legend sits. */
enum class LegendAlignment { Left, Right, Top, Bottom };

struct ChartLegend {
    bool            visible = true;
    LegendAlignment alignment = LegendAlignment::Right;
    int             style = 0;              ///< what it lists: 0 chosen by the chart, 1 the series,
                                            ///< 2 the value steps of the first palette series,
                                            ///< 3 last values, 4 series groups
    bool            customPosition = false; ///< left and top hold the position
    int             left = 0;
    int             top = 0;
    bool            resizeChart = false;    ///< beside the plot, which gives way to it (else over the plot)
    int             topPos = 10;            ///< percent of the height above the legend

    // Looks of the legend (kept in chart files with the rest).
    int             textStyle = 0;          ///< 0 plain, 1 left value, 2 right value, 3 left percent,
                                            ///< 4 right percent, 5 x value
    bool            inverted = false;       ///< the items listed last first
    bool            checkBoxes = false;     ///< a check box before each series
    bool            fontSeriesColor = false;///< each text in the colour of its series
    ChartPen        frame;                  ///< the border
    ChartPen        dividingLines = hiddenPen(); ///< lines between the items
    TColor          color = clWhite;        ///< the fill
    TColor          shadowColor = clBlack;
    int             shadowSize = 3;         ///< pixels; 0 none
    int             horizMargin = 0;        ///< room beside the items (left or right legend), pixels
    int             vertMargin = 0;         ///< room above and below the items (top or bottom legend), pixels
    int             firstValue = 0;         ///< items before this one are left out
    int             symbolWidth = 20;       ///< width of the colour box beside a text, pixels
    FontRecord      font;
    /*! The lines above the items, their font, alignment (0 left, 1 right,
        2 centred) and frame. */
    struct Title {
        std::vector<std::string>    text;
        FontRecord                  font;
        int                         alignment = 0;
        ChartPen                    frame = hiddenPen();
        bool                        visible = true;
    } title;
    int             shapeStyle = 0;         ///< 0 rectangle, 1 rounded rectangle
    int             transparency = 0;       ///< percent of the fill let through, 0 to 100
    bool            transparent = false;    ///< no fill at all
    bool            symbolContinuous = false; ///< colour boxes without gaps between them
    int             symbolPosition = 0;     ///< colour box 0 left of the text, 1 right of it
    int             bevel = 0;              ///< 0 none, 1 lowered, 2 raised, 3 space

    static ChartPen hiddenPen() {
        ChartPen pen;
        pen.visible = false;
        return pen;
    }
};

/*! The 3D view of a chart, kept (and stored) with it: with view3D on the
    views draw the chart as a box (ChartProjection3D, Chart3DPainter). */
struct ChartView3DOptions {
    bool    view3D = false;
    int     chart3DPercent = 15;            ///< depth, percent of the size
    bool    orthogonal = true;
    int     orthoAngle = 45;
    int     elevation = 345;
    int     rotation = 345;
    int     perspective = 15;
    int     tilt = 0;
    int     zoom = 100;
    int     horizOffset = 0;
    int     vertOffset = 0;
    bool    zoomText = true;
    bool operator==(const ChartView3DOptions & o) const;
};

/*! Display switches of a chart, kept (and stored) with it: drawing
    through a back buffer, clipping the series to the plot, the frame
    around the chart and drawing through OpenGL. The views draw through
    their own buffer and clip always; they draw no OpenGL. */
struct ChartDisplayOptions {
    bool    bufferedDisplay = true;
    bool    clipPoints = true;
    bool    borderVisible = false;
    bool    openGL = false;
    bool operator==(const ChartDisplayOptions & o) const {
        return bufferedDisplay == o.bufferedDisplay && clipPoints == o.clipPoints && borderVisible == o.borderVisible
            && openGL == o.openGL;
    }
    bool operator!=(const ChartDisplayOptions & o) const { return !(*this == o); }
};

/*! Where the parts of an axis lay at its last drawing, in chart pixels,
    for hit tests: the axis line across the axis, its first and last pixel
    along it, the edge of the labels and of the title nearest the axis line
    and their extents across the axis. The view fills it after every
    drawing; valid is false for an axis not drawn. */
struct ChartAxisLayout {
    bool    valid = false;
    int     posAxis = 0;
    int     startPos = 0;
    int     endPos = 0;
    int     posLabels = 0;
    int     labelsSize = 0;
    int     posTitle = 0;
    int     titleSize = 0;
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
    int         titleAngle = 0;             ///< degrees anticlockwise (a new chart's left axis 90, right 270)
    int         labelsSize = 0;             ///< room for the labels in pixels (0: as they need)
    int         titleSize = 0;              ///< room across the axis for the title in pixels (0: as it needs)
    ChartAxisLayout layout;                 ///< filled by the view

    ChartAxis();
    std::string labelMask;                  ///< FormatFloat mask of the labels; "": FloatToStr
    /*! Text of a label; wins over the mask when set. */
    std::function<std::string(double value)> labelCallback;

    /*! The label of \a value: callback, mask or general format. */
    std::string label(double value) const;
    /*! Fixes the range (automatic off). */
    void setMinMax(double min, double max);

    int         tickLength = 4;             ///< pixels of the ticks outside the axis
    int         tickInnerLength = 0;        ///< pixels of the ticks inside the axis
    int         minorTickLength = 2;        ///< pixels of the minor ticks
    int         minorTickCount = 3;         ///< minor ticks between two ticks
    bool        dateTime = false;           ///< values are date-times (days)
    std::string dateTimeFormat;             ///< format of date-time labels ("": short date)
    int         labelAngle = 0;             ///< degrees
};

/*! One wall of the plot's box; clDefault: no colour of its own. */
struct ChartWall {
    TColor  color = clDefault;
    bool    visible = true;
};

class ChartCanvas;

/*! A chart as the program's windows hold it: titles, legend, four axes and
    a depth axis, the 3D view options, series of any registered kind and
    overlays drawn over the plot (arrows, text objects). It knows nothing
    of widgets; a view shows it and redraws on changed(). */
class ChartModel {
public:
    /*! Titles of the vertical axes read upwards on the left and downwards
        on the right; the others are level. */
    ChartModel();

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

    ChartView3DOptions view3D;
    std::string name;                       ///< component name ("" none)
    ChartDisplayOptions display;

    /*! The colour behind the chart; clDefault: none of its own (white). */
    TColor          color = clDefault;
    /*! The colour the chart is drawn on: its own, or white without one. */
    TColor shownColor() const { return color == clDefault || color == clNone ? clWhite : color; }
    /*! The picture behind the whole chart, or behind the plot when
        inside; a null picture is none. */
    ChartBackImage  backImage;

    ChartAxis & axis(AxisKind kind) { return m_axes[static_cast<int>(kind)]; }
    const ChartAxis & axis(AxisKind kind) const { return m_axes[static_cast<int>(kind)]; }

    /*! Appends a new line series and returns it (owned by the chart). */
    LineSeries & addSeries(const std::string & title = std::string());
    /*! Appends \a series (taken over; null is refused with a null answer). */
    ChartSeries * addSeries(std::unique_ptr<ChartSeries> series);
    /*! Appends a new series of kind \a T. */
    template <class T>
    T & addSeriesOf(const std::string & title = std::string()) {
        T * s = new T();
        s->title = title;
        addSeries(std::unique_ptr<ChartSeries>(s));
        return *s;
    }
    /*! Inserts \a series before \a index (appends past the end). */
    ChartSeries * insertSeries(std::size_t index, std::unique_ptr<ChartSeries> series);
    void removeSeries(std::size_t index);
    /*! Takes series \a index out of the chart (null past the end). */
    std::unique_ptr<ChartSeries> takeSeries(std::size_t index);
    void clearSeries();
    std::size_t seriesCount() const { return m_series.size(); }
    ChartSeries & series(std::size_t index) { return *m_series[index]; }
    const ChartSeries & series(std::size_t index) const { return *m_series[index]; }
    /*! Index of \a series in the chart, -1 when absent. */
    int indexOf(const ChartSeries * series) const;
    /*! Moves series \a from to position \a to (both must exist). */
    void moveSeries(std::size_t from, std::size_t to);

    /*! Replaces series \a index by a new series of the registered class
        \a className that takes its settings (ChartSeries::assign) and its
        points (values of the lists both have, colours, labels, mark
        positions), at the same index. Returns the new series; null, with
        the chart unchanged, for an unknown class or index. */
    ChartSeries * changeSeriesType(std::size_t index, const std::string & className);

    /*! Sets the automatic ends of every axis from the active series on it
        (positive values only on a logarithmic axis); an axis without data
        keeps its range. */
    void adjustMaxMin();

    /*! Adds something drawn over the plot after the series (arrows, text
        objects), in the order added; returns the id for removeOverlay(). */
    int addOverlay(const std::function<void(ChartCanvas &)> & draw);
    void removeOverlay(int id);
    /*! Draws the overlays (the views call it). */
    void drawOverlays(ChartCanvas & canvas) const;

    /*! Reports a failure of drawing (a series that cannot be drawn) to the
        handler, or keeps it as lastError() when there is none. */
    void reportError(const std::string & text);
    std::function<void(const std::string &)> errorHandler;
    const std::string & lastError() const { return m_lastError; }

    /*! Tells the views that the chart changed. */
    void changed();
    /*! Tells the views that only the points of the series and the ranges
        of the axes changed since the last changed(): a view may then redraw
        the new values without building the chart again (a chart that is fed
        point by point while it is shown). */
    void valuesChanged();
    /*! Registers a view's redraw; returns the id for removeListener(). */
    int addListener(const std::function<void()> & listener);
    /*! Registers a view's redraw and its cheaper redraw after
        valuesChanged(). */
    int addListener(const std::function<void()> & listener, const std::function<void()> & valuesListener);
    void removeListener(int id);
    /*! Expires when the chart is destroyed, so that views outliving it let
        it go. */
    std::weak_ptr<int> lifeToken() const { return m_life; }

    /*! The gradient behind the whole chart when visible (over the colour,
        under the picture). */
    ChartGradientBase backGradient;

    /*! The border around the plot (the area inside the axes). */
    ChartPen    frame;
    /*! The walls of the plot's box: a 2D view fills the plot with the back
        wall's colour (when it has one of its own); a 3D view draws every
        visible wall that it sees from inside the box (white when it has no
        colour of its own). */
    ChartWall   leftWall;
    ChartWall   rightWall;
    ChartWall   bottomWall;
    ChartWall   backWall;

private:
    std::shared_ptr<int>                        m_life = std::make_shared<int>(0);
    ChartAxis                                   m_axes[5];
    std::vector<std::unique_ptr<ChartSeries>>   m_series;
    std::map<int, std::function<void(ChartCanvas &)>> m_overlays;
    int                                         m_nextOverlay = 1;
    std::string                                 m_lastError;
    struct Listener {
        std::function<void()>   changed;
        std::function<void()>   valuesChanged;
    };
    std::map<int, Listener>                     m_listeners;
    int                                         m_nextListener = 1;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTMODEL_H
