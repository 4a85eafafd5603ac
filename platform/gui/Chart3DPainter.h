#ifndef PLATFORM_GUI_CHART3DPAINTER_H
#define PLATFORM_GUI_CHART3DPAINTER_H

#include <vector>

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include "platform/gui/ChartProjection3D.h"
#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

class ChartModel;
struct ChartAxis;
class SurfaceSeries;
class LineSeries;

/*! The value ranges a chart's box shows in a 3D view: x along its width,
    the vertical values along its height and the depth values along its
    depth. A chart whose first data series is a surface stands its values
    up (height = value, depth = z); every other chart keeps its axes' ranges
    and gives each line series a slice of the depth. */
struct ChartBox3D {
    double  xMin = 0, xMax = 1;
    double  yMin = 0, yMax = 1;
    double  zMin = 0, zMax = 1;
    bool    xLog = false, yLog = false;
    bool    xInverted = false, yInverted = false;
    bool    valuesUp = false;       ///< a surface chart: the values stand up, z runs in depth
    int     lineCount = 0;          ///< line series that share the depth
    AxisKind vertical = AxisKind::Left;     ///< the axis of the height (that of the first series)
    bool    otherVertical = false;  ///< a line series on the other vertical axis

    /*! The ranges of \a chart (the chart is not changed). */
    static ChartBox3D of(const ChartModel & chart);
    /*! Box coordinates of values (0 to 1 inside the box). */
    double u(double x) const;
    double v(double y) const;
    /*! The height of a value on vertical axis \a axis of \a chart: on the
        box's own axis as v(), on the other one by that axis' range. */
    double vOn(const ChartModel & chart, AxisKind axis, double y) const;
    double w(double z) const;
};

/*! Where a drawing of a chart's 3D view put the parts that the mouse can
    pick, in the pixels of the drawing: the axes on the box's edges (their
    line, the labels and the title), the line series (their line on the
    front of their slice and the band through it) and the box's outline. */
struct Chart3DHits {
    /*! The part of an axis hit. */
    enum class AxisPart { None, Line, Labels, Title };

    struct Axis {
        AxisKind            kind = AxisKind::Left;
        QLineF              line;           ///< the edge the axis lies on
        QPolygonF           labels;         ///< the band from the edge to the labels' outer edge
        std::vector<QRectF> labelRects;     ///< each label drawn
        std::vector<double> tickValues;     ///< the ticks drawn, each with its label
        QPolygonF           title;          ///< the title's outline (turned with it); empty without one
    };
    struct Line {
        std::size_t             index = 0;  ///< of the series in the chart
        QPolygonF               front;      ///< the line on the front of its slice
        std::vector<QPolygonF>  band;       ///< the band's faces
    };

    std::vector<Axis>   axes;
    std::vector<Line>   lines;
    QPolygonF           box;                ///< the outline of the box (its corners' hull)

    /*! The axis part at \a at (the last axis drawn winning where two
        overlap); None when no axis is there. A point within 4 pixels of an
        edge counts as its line. */
    AxisPart axisAt(const QPointF & at, AxisKind & kind) const;
    /*! The chart index of the line series whose line passes within
        \a tolerance pixels of \a at or whose band holds it, the nearest
        in front winning; -1 when none. */
    int lineSeriesAt(const QPointF & at, double tolerance) const;
    /*! True when \a at lies on the box's picture. */
    bool onBox(const QPointF & at) const;
};

/*! Draws a chart in its 3D view with a painter: the walls as faces of the
    box seen from inside, the grid lines on them, the axes on the box's
    front edges with their labels and titles, the surfaces as cells in
    their palette colours from the farthest to the nearest, and the line
    series as bands in depth. Series drawn flat (contours, colour maps,
    colour grids) are left to the caller, which draws them onto the box's
    middle plane (middlePlane()). */
class Chart3DPainter {
public:
    Chart3DPainter(const ChartModel & chart, QPainter & painter, const QRectF & area);

    /*! The projection of the box into the area (before draw(): found
        from the chart and the area alone). */
    const ChartProjection3D & projection() const { return m_projection; }
    const ChartBox3D & box() const { return m_box; }
    /*! The transformation that puts a flat drawing of \a flatArea (x along
        the horizontal axis, z up) onto the box's middle plane. */
    QTransform middlePlane(const QRectF & flatArea) const;

    /*! Walls, grid, axes; then the surfaces and lines. */
    void draw();
    /*! Where draw() put the parts the mouse picks. */
    const Chart3DHits & hits() const { return m_hits; }

    /*! The depth factor of the chart's box: for a surface standing up its
        depth-axis multiplicator over 3 (the default 3 keeps the depth of
        the 3D percent; 1 to 20, 0 counting as 1), else 1. */
    static double depthFactor(const ChartModel & chart, const ChartBox3D & box);
    /*! \a font as the box shows it: grown or shrunk with the 3D zoom when
        the chart's text zooms with it. */
    static QFont zoomed(const ChartModel & chart, QFont font);
    /*! The font of \a record as this painter draws it: zoomed, and smaller
        where the area leaves the box too little room at full size. */
    QFont font(const FontRecord & record) const;

    /*! A line series that marks a chart line (a construction line): it
        lies on the box's middle plane with the flat series and takes no
        slice of the depth. */
    static bool isChartLine(const ChartSeries & s);

    /*! The nice tick values of an axis range (the axis' increment when it
        gives at most 15 ticks; decades on logarithmic axes). */
    static std::vector<double> ticks(const ChartAxis & axis, double lo, double hi, bool logarithmic);
    /*! Ticks further apart than \a shown in the same range: every other
        decade on a logarithmic axis, else the next nice step (1, 2, 5 times
        a power of ten) above the step of \a shown. */
    static std::vector<double> coarserTicks(const std::vector<double> & shown, double lo, double hi, bool logarithmic);

    /*! The most cells a surface is drawn with along x or z; larger grids
        are drawn through every n-th node. */
    static const std::size_t MaxCellsAcross = 250;

private:
    void drawWalls();
    void drawGrid();
    void drawAxes();
    void drawSurface(const SurfaceSeries & s);
    void drawLines();

    const ChartModel &  m_chart;
    QPainter &          m_painter;
    QRectF              m_area;
    double              m_fit = 1.0;    ///< the share of their size the texts are drawn in
    ChartBox3D          m_box;
    ChartProjection3D   m_projection;
    Chart3DHits         m_hits;
    /*! Per axis kind, the ticks its labels took (drawAxes), which the grid
        follows; empty: the axis' own ticks. */
    std::vector<double> m_shownTicks[5];
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHART3DPAINTER_H
