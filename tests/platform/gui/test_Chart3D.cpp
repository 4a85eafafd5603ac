// The 3D view of charts: the projection of the chart's box, the ranges it
// shows, and pictures of surfaces and lines in depth with their walls.

#include <cmath>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/Chart3DPainter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartProjection3D.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/StackedLines.h"
#include "platform/gui/SurfaceSeries.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

ChartView3DOptions view(bool orthogonal, int rotation, int elevation = 345) {
    ChartView3DOptions o;
    o.view3D = true;
    o.orthogonal = orthogonal;
    o.rotation = rotation;
    o.elevation = elevation;
    o.perspective = 0;
    o.chart3DPercent = 50;
    return o;
}

QRgb rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

QRgb pixel(const QImage & image, const QPointF & p) {
    return image.pixel(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

} // namespace

// --- projection ------------------------------------------------------------------------

TEST(Chart3DProjection, OrthogonalViewShiftsTheDepthUpAndRightAndSeesLeftBackAndBottomWalls) {
    const QRectF area(10, 20, 400, 300);
    const ChartProjection3D p(view(true, 345), area);
    ASSERT_TRUE(p.valid());
    const QPointF front = p.map(0, 0, 0), back = p.map(0, 0, 1);
    EXPECT_GT(back.x(), front.x());
    EXPECT_LT(back.y(), front.y());
    // the front face stays a rectangle: width along x, height along y
    EXPECT_NEAR(p.map(1, 0, 0).y(), front.y(), 1e-9);
    EXPECT_NEAR(p.map(0, 1, 0).x(), front.x(), 1e-9);
    EXPECT_TRUE(p.seesInside(BoxFace::Back));
    EXPECT_TRUE(p.seesInside(BoxFace::Left));
    EXPECT_TRUE(p.seesInside(BoxFace::Bottom));
    EXPECT_FALSE(p.seesInside(BoxFace::Right));
    // every corner inside the area, and the box fills it in one direction
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (int k = 0; k < 8; ++k) {
        const QPointF c = p.map(k & 1, (k >> 1) & 1, (k >> 2) & 1);
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        top = std::min(top, c.y());
        bottom = std::max(bottom, c.y());
    }
    EXPECT_GE(left, area.left() - 1e-6);
    EXPECT_LE(right, area.right() + 1e-6);
    EXPECT_GE(top, area.top() - 1e-6);
    EXPECT_LE(bottom, area.bottom() + 1e-6);
    EXPECT_TRUE(std::fabs(right - left - area.width()) < 1e-6 || std::fabs(bottom - top - area.height()) < 1e-6);
    // farther along the line of sight: the back
    EXPECT_GT(p.depth({ 0.5, 0.5, 1 }), p.depth({ 0.5, 0.5, 0 }));
}

TEST(Chart3DProjection, RotationDecidesWhichSideWallIsSeenAndElevationTheFloor) {
    const QRectF area(0, 0, 400, 300);
    // a table of views: rotation, elevation, left wall seen, right wall seen, floor seen
    const struct { int rotation, elevation; bool left, right, floor; } cases[] = {
        { 345, 345, true, false, true },
        { 20, 345, false, true, true },
        { 345, 15, true, false, false },    // seen from below
        { 0, 345, false, false, true },      // straight on: both side walls edge-on
    };
    for (const auto & c : cases) {
        for (int perspective : { 0, 30 }) {
            ChartView3DOptions o = view(false, c.rotation, c.elevation);
            o.perspective = perspective;
            const ChartProjection3D p(o, area);
            ASSERT_TRUE(p.valid());
            SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " elevation " << c.elevation
                                            << " perspective " << perspective);
            if (perspective == 0 || c.rotation != 0) {
                EXPECT_EQ(c.left, p.seesInside(BoxFace::Left));
                EXPECT_EQ(c.right, p.seesInside(BoxFace::Right));
            }
            EXPECT_EQ(c.floor, p.seesInside(BoxFace::Bottom));
            EXPECT_TRUE(p.seesInside(BoxFace::Back));
            EXPECT_GT(p.depth({ 0.5, 0.5, 1 }), p.depth({ 0.5, 0.5, 0 }));
        }
    }
    // the zoom scales about the middle, the offsets move the picture
    ChartView3DOptions o = view(false, 345);
    const ChartProjection3D whole(o, area);
    o.zoom = 50;
    o.horizOffset = 10;
    o.vertOffset = -5;
    const ChartProjection3D half(o, area);
    const QPointF a0 = whole.map(0, 0, 0), a1 = whole.map(1, 1, 1);
    const QPointF b0 = half.map(0, 0, 0), b1 = half.map(1, 1, 1);
    EXPECT_NEAR((a1.x() - a0.x()) / 2, b1.x() - b0.x(), 1e-6);
    EXPECT_NEAR(whole.map(0.5, 0.5, 0.5).x() + 10, half.map(0.5, 0.5, 0.5).x(), 1.0);
}

TEST(Chart3DProjection, NoRoomGivesNoProjection) {
    EXPECT_FALSE(ChartProjection3D(view(true, 345), QRectF(0, 0, 40, 30), 30, 0, 30, 0).valid());
    EXPECT_FALSE(ChartProjection3D().valid());
}

// --- box and ticks ---------------------------------------------------------------------

TEST(Chart3DBox, SurfacesStandTheirValuesUpAndLinesShareTheDepth) {
    ChartModel chart;
    SurfaceSeries & s = chart.addSeriesOf<SurfaceSeries>();
    for (int x = 1; x <= 3; ++x)
        for (int z = 5; z <= 6; ++z)
            s.addXYZ(x, 10.0 * x * z, z);
    chart.adjustMaxMin();
    // flat, the vertical axis shows z; the box stands the values up
    EXPECT_EQ(5, chart.axis(AxisKind::Left).minimum);
    const ChartBox3D box = ChartBox3D::of(chart);
    EXPECT_TRUE(box.valuesUp);
    EXPECT_EQ(1, box.xMin);
    EXPECT_EQ(3, box.xMax);
    EXPECT_EQ(50, box.yMin);
    EXPECT_EQ(180, box.yMax);
    EXPECT_EQ(5, box.zMin);
    EXPECT_EQ(6, box.zMax);
    EXPECT_DOUBLE_EQ(0.5, box.w(5.5));
    // fixed ends of the vertical axis win over the values
    chart.axis(AxisKind::Left).setMinMax(0, 200);
    EXPECT_EQ(0, ChartBox3D::of(chart).yMin);
    EXPECT_EQ(200, ChartBox3D::of(chart).yMax);
    // ends fixed to the locations of the flat view give way to the values
    chart.axis(AxisKind::Left).setMinMax(5, 6);
    EXPECT_EQ(50, ChartBox3D::of(chart).yMin);
    EXPECT_EQ(180, ChartBox3D::of(chart).yMax);

    ChartModel lines;
    LineSeries & a = lines.addSeries("a");
    a.addXY(0, 1);
    a.addXY(4, 3);
    lines.addSeries("b").addXY(1, 2);
    lines.axis(AxisKind::Bottom).inverted = true;
    lines.adjustMaxMin();
    const ChartBox3D lineBox = ChartBox3D::of(lines);
    EXPECT_FALSE(lineBox.valuesUp);
    EXPECT_EQ(2, lineBox.lineCount);
    EXPECT_DOUBLE_EQ(1.0, lineBox.u(0));        // inverted
    EXPECT_DOUBLE_EQ(0.5, lineBox.v(2));
}

TEST(Chart3DBox, TicksFollowTheIncrementOrNiceStepsAndDecades) {
    ChartAxis axis;
    EXPECT_EQ((std::vector<double>{ 0, 20, 40, 60, 80, 100 }), Chart3DPainter::ticks(axis, 0, 100, false));
    axis.increment = 25;
    EXPECT_EQ((std::vector<double>{ 0, 25, 50, 75, 100 }), Chart3DPainter::ticks(axis, 0, 100, false));
    axis.increment = 1;     // far too many: nice steps instead
    EXPECT_EQ(6u, Chart3DPainter::ticks(axis, 0, 100, false).size());
    EXPECT_EQ((std::vector<double>{ 1, 10, 100 }), Chart3DPainter::ticks(axis, 0.5, 200, true));
    axis.increment = 2.5;   // kept from a wider range: no tick would fall inside
    const std::vector<double> fallback = Chart3DPainter::ticks(axis, 0.1, 1.195, false);
    ASSERT_EQ(5u, fallback.size());
    for (std::size_t k = 0; k < fallback.size(); ++k)
        EXPECT_NEAR(0.2 * double(k + 1), fallback[k], 1e-12) << k;
    EXPECT_TRUE(Chart3DPainter::ticks(axis, 1, 1, false).empty());
}

TEST(Chart3DStacking, StackedLinesSitOnEachOtherAndStack100GivesPercents) {
    ChartModel chart;
    LineSeries & a = chart.addSeries("a");
    LineSeries & b = chart.addSeries("b");
    LineSeries & c = chart.addSeries("c");
    for (double x : { 0.0, 1.0 }) {
        a.addXY(x, 1 + x);
        b.addXY(x, 3);
        c.addXY(x, 5);
    }
    a.stacked = b.stacked = LineStacking::Stack;
    const StackedLines stackedAB(chart);
    EXPECT_EQ(1, stackedAB.stackedValue(a, 0));
    EXPECT_EQ(4, stackedAB.stackedValue(b, 0));
    EXPECT_EQ(5, stackedAB.stackedValue(b, 1));
    EXPECT_EQ(2, stackedAB.baseValue(b, 1));
    EXPECT_EQ(5, stackedAB.stackedValue(c, 0));         // not stacked
    EXPECT_TRUE(std::isinf(stackedAB.baseValue(c, 0)));

    a.stacked = b.stacked = LineStacking::Stack100;
    const StackedLines percent(chart);
    EXPECT_DOUBLE_EQ(25, percent.stackedValue(a, 0));
    EXPECT_DOUBLE_EQ(100, percent.stackedValue(b, 0));
    EXPECT_DOUBLE_EQ(40, percent.baseValue(b, 1));

    // stairs keep the stacked values at their corners
    b.stairs = true;
    std::vector<double> xs, ys, bases;
    percent.drawnLine(b, xs, ys, bases);
    EXPECT_EQ((std::vector<double>{ 0, 1, 1 }), xs);
    EXPECT_EQ((std::vector<double>{ 100, 100, 100 }), ys);
    EXPECT_DOUBLE_EQ(25, bases[1]);
}

// --- pictures --------------------------------------------------------------------------

namespace {

const TColor BackWall = 0x40E0E0;   // olive yellow
const TColor LeftWall = 0xE0E040;   // teal
const TColor RightWall = 0x40E040;  // green
const TColor BottomWall = 0xE040E0; // violet

/*! A chart of z = x * y over x and y from 1 to 10 as a surface coloured
    from blue (smallest) to red (largest), with walls of their own colours. */
void surfaceChart(ChartModel & chart) {
    chart.legend.visible = false;
    chart.backWall.color = BackWall;
    chart.leftWall.color = LeftWall;
    chart.rightWall.color = RightWall;
    chart.bottomWall.color = BottomWall;
    for (AxisKind a : { AxisKind::Left, AxisKind::Bottom, AxisKind::Depth })
        chart.axis(a).gridVisible = false;
    SurfaceSeries & s = chart.addSeriesOf<SurfaceSeries>("z = x y");
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            s.addXYZ(x, double(x) * y, y);
    s.pen.visible = false;
    s.useColorRange = true;
    s.usePalette = false;
    s.setStartColor(clBlue);
    s.setEndColor(clRed);
    chart.view3D = view(false, 345);
    chart.view3D.chart3DPercent = 75;
}

QImage drawn(ChartView & v) {
    v.resize(500, 400);
    v.refresh();
    return v.toPixmap(500, 400, 1.0).toImage();
}

/*! The screen point of the middle of cell (i, j) of the surface (cells
    between nodes i, i + 1 and j, j + 1, counted from 0). */
QPointF cellMiddle(const Chart3DLayer & layer, int i, int j) {
    const ChartBox3D & b = layer.box();
    QPointF sum;
    for (int di : { 0, 1 })
        for (int dj : { 0, 1 }) {
            const double x = 1 + i + di, y = 1 + j + dj;
            sum += layer.projection().map(b.u(x), b.v(x * y), b.w(y));
        }
    return sum / 4;
}

} // namespace

TEST(Chart3DPictures, SurfaceOfXTimesYShowsThePaletteInOrderAndTheWallsAtTwoRotations) {
    for (int rotation : { 345, 20 }) {
        SCOPED_TRACE(testing::Message() << "rotation " << rotation);
        ChartModel chart;
        surfaceChart(chart);
        chart.view3D.rotation = rotation;
        ChartView v;
        v.setModel(&chart);
        const QImage image = drawn(v);
        const Chart3DLayer & layer = *v.layer3D();
        ASSERT_TRUE(layer.active());
        ASSERT_TRUE(layer.box().valuesUp);
        const SurfaceSeries & s = dynamic_cast<const SurfaceSeries &>(chart.series(0));
        // cells along the diagonal: each in the colour of its mean value, so
        // red grows and blue shrinks from the front-left to the back-right
        int lastRed = -1, lastBlue = 256;
        for (int k : { 0, 3, 6, 8 }) {
            const double mean = (double(k + 1) * (k + 1) + double(k + 2) * (k + 1) * 2 + double(k + 2) * (k + 2)) / 4;
            const QRgb shown = pixel(image, cellMiddle(layer, k, k));
            EXPECT_EQ(rgb(s.valueColor(mean)), shown) << "cell " << k;
            EXPECT_GT(qRed(shown), lastRed);
            EXPECT_LT(qBlue(shown), lastBlue);
            lastRed = qRed(shown);
            lastBlue = qBlue(shown);
        }
        // the back wall above the low end of the surface
        const ChartProjection3D & p = layer.projection();
        EXPECT_EQ(rgb(BackWall), pixel(image, p.map(0.1, 0.95, 1)));
        // the side wall seen from inside: the left one from the right, the right one from the left
        if (rotation == 345) {
            EXPECT_EQ(rgb(LeftWall), pixel(image, p.map(0, 0.9, 0.5)));
            EXPECT_NE(rgb(RightWall), pixel(image, p.map(1, 0.9, 0.5)));
        }
        else {
            EXPECT_EQ(rgb(RightWall), pixel(image, p.map(1, 0.8, 0.2)));
            EXPECT_NE(rgb(LeftWall), pixel(image, p.map(0, 0.9, 0.5)));
        }
        // the middle of the front row lies below the middle of the back row:
        // the values stand up and the depth runs back
        EXPECT_GT(cellMiddle(layer, 4, 0).y(), cellMiddle(layer, 4, 8).y());
    }
}

TEST(Chart3DPictures, SwitchedOffTheSameChartIsDrawnFlat) {
    ChartModel chart;
    surfaceChart(chart);
    ChartView v;
    v.setModel(&chart);
    const QImage inDepth = drawn(v);
    const QPointF back = v.layer3D()->projection().map(0.1, 0.95, 1);
    EXPECT_EQ(rgb(BackWall), pixel(inDepth, back));
    chart.view3D.view3D = false;
    const QImage flat = drawn(v);
    EXPECT_FALSE(v.layer3D()->active());
    EXPECT_NE(rgb(BackWall), pixel(flat, back));
    EXPECT_TRUE(v.xAxis->visible());
}

/*! A chart for lines in depth: walls of their own colours, no grid and
    no legend, both axes 0 to 10, seen from the front right. */
void lineChartIn3D(ChartModel & chart) {
    chart.legend.visible = false;
    chart.bottomWall.color = BottomWall;
    chart.backWall.color = BackWall;
    for (AxisKind a : { AxisKind::Left, AxisKind::Bottom })
        chart.axis(a).gridVisible = false;
    chart.axis(AxisKind::Bottom).setMinMax(0, 10);
    chart.axis(AxisKind::Left).setMinMax(0, 10);
    chart.view3D = view(false, 345);
    chart.view3D.chart3DPercent = 60;
}

TEST(Chart3DPictures, LinesRunAsBandsInDepthOverTheFloor) {
    ChartModel chart;
    lineChartIn3D(chart);
    LineSeries & rising = chart.addSeries("rising");
    LineSeries & falling = chart.addSeries("falling");
    for (int x = 0; x <= 10; ++x) {
        rising.addXY(x, x);
        falling.addXY(x, 10 - x);
    }
    rising.pen.color = clRed;
    falling.pen.color = clBlue;
    rising.dark3D = false;
    falling.dark3D = true;
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    const Chart3DLayer & layer = *v.layer3D();
    const ChartProjection3D & p = layer.projection();
    // the first series takes the front half of the depth, the second the back half
    const QPointF risingBand = p.map(0.25, 0.25, 0.25);
    const QPointF fallingBand = p.map(0.85, 0.15, 0.75);
    EXPECT_EQ(rgb(clRed), pixel(image, risingBand));
    EXPECT_EQ(QColor(rgb(clBlue)).darker(140).rgb(), pixel(image, fallingBand));
    // not in the other's slice
    EXPECT_NE(rgb(clRed), pixel(image, p.map(0.25, 0.25, 0.75)));
    // the floor between and behind the bands
    EXPECT_EQ(rgb(BottomWall), pixel(image, p.map(0.5, 0, 0.75)));
    EXPECT_EQ(rgb(BackWall), pixel(image, p.map(0.5, 0.9, 1)));

    // an area fills the front of its slice down to the floor
    rising.drawArea = true;
    const QImage area = drawn(v);
    EXPECT_EQ(rgb(clRed), pixel(area, v.layer3D()->projection().map(0.7, 0.2, 0)));
}

TEST(Chart3DPictures, ALineHasAGapInDepthWhereItsValuesAreMissing) {
    // x = 4, 5, 6 are null points (missing values): no band, line or area
    // runs over them, on either side the line is drawn
    ChartModel chart;
    lineChartIn3D(chart);
    LineSeries & s = chart.addSeries("gap");
    for (int x = 0; x <= 10; ++x)
        s.addXY(x, x >= 4 && x <= 6 ? 0 : 5, "", x >= 4 && x <= 6 ? clNone : clDefault);
    s.pen.color = clRed;
    s.dark3D = false;
    ChartView v;
    v.setModel(&chart);
    for (bool area : { false, true }) {
        SCOPED_TRACE(area ? "area" : "line");
        s.drawArea = area;
        const QImage image = drawn(v);
        const ChartProjection3D & p = v.layer3D()->projection();
        // the band at 5 in the middle of the depth: beside the gap, not in it
        EXPECT_EQ(rgb(clRed), pixel(image, p.map(0.25, 0.5, 0.5)));
        EXPECT_EQ(rgb(clRed), pixel(image, p.map(0.85, 0.5, 0.5)));
        EXPECT_NE(rgb(clRed), pixel(image, p.map(0.5, 0.5, 0.5))) << "a band joins across the missing values";
        // no line at 0 nor at 5 on the front over the gap
        EXPECT_NE(rgb(clRed), pixel(image, p.map(0.5, 0.5, 0)));
        EXPECT_NE(rgb(clRed), pixel(image, p.map(0.5, 0.0, 0)));
        if (area) {
            EXPECT_EQ(rgb(clRed), pixel(image, p.map(0.25, 0.25, 0)));
            EXPECT_NE(rgb(clRed), pixel(image, p.map(0.5, 0.25, 0))) << "an area fills the gap";
        }
    }
}

TEST(Chart3DPictures, SmoothPaletteBlendsTheStepsAndSideWallsCloseTheSurface) {
    ChartModel chart;
    surfaceChart(chart);
    SurfaceSeries & s = dynamic_cast<SurfaceSeries &>(chart.series(0));
    s.useColorRange = false;
    s.usePalette = true;
    s.palette = { { 0, 0x000000 }, { 100, 0x0000FF } };    // black to red
    ChartView v;
    v.setModel(&chart);
    QImage image = drawn(v);
    // stepped: every cell above 0 takes the red of the last step
    EXPECT_EQ(qRgb(255, 0, 0), pixel(image, cellMiddle(*v.layer3D(), 4, 4)));
    s.smoothPalette = true;
    image = drawn(v);
    const QRgb blended = pixel(image, cellMiddle(*v.layer3D(), 4, 4));
    EXPECT_NEAR(255 * 30.25 / 100, qRed(blended), 2);
    EXPECT_EQ(0, qGreen(blended));

    // side walls: the front rim of the surface stands on a wall of the side brush
    const ChartProjection3D & p = v.layer3D()->projection();
    const QPointF belowFrontRim = p.map(0.5, 0.01, 0);
    EXPECT_NE(qRgb(0, 128, 0), pixel(image, belowFrontRim));
    s.sideBrush.style = bsSolid;
    s.sideBrush.color = 0x008000;
    image = drawn(v);
    EXPECT_EQ(qRgb(0, 128, 0), pixel(image, v.layer3D()->projection().map(0.5, 0.01, 0)));
}

TEST(Chart3DStacking, FlatStackedAreasFillBetweenTheirLines) {
    ChartModel chart;
    chart.legend.visible = false;
    LineSeries & low = chart.addSeries("low");
    LineSeries & high = chart.addSeries("high");
    for (double x : { 0.0, 10.0 }) {
        low.addXY(x, 1);
        high.addXY(x, 3);
    }
    low.pen.color = clRed;
    high.pen.color = clBlue;
    low.stacked = high.stacked = LineStacking::Stack;
    low.drawArea = high.drawArea = true;
    for (AxisKind a : { AxisKind::Left, AxisKind::Bottom })
        chart.axis(a).gridVisible = false;
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    // the axis reaches the top of the stack
    EXPECT_EQ(4, chart.axis(AxisKind::Left).maximum);
    const auto at = [&](double x, double y) {
        return image.pixel(int(v.xAxis->coordToPixel(x)), int(v.yAxis->coordToPixel(y)));
    };
    EXPECT_EQ(rgb(clRed), at(5, 0.5));      // the lower area, down to the bottom
    EXPECT_EQ(rgb(clBlue), at(5, 1.5));     // the upper one between both lines
    EXPECT_EQ(rgb(clBlue), at(5, 3.5));
}

TEST(Chart3DPictures, ContoursLieOnTheMiddlePlaneOfTheBox) {
    ChartModel chart;
    chart.legend.visible = false;
    chart.backWall.color = BackWall;
    ContourSeries & c = chart.addSeriesOf<ContourSeries>("v = x");
    for (double z : { 0.0, 1.0 })
        for (double x : { 0.0, 1.0, 2.0, 3.0, 4.0 })
            c.addXYZ(x, x, z);
    c.pen.visible = false;
    c.levels = { { 1, 0x0000FF }, { 2, 0x00FF00 }, { 3, 0xFF0000 }, { 4, 0x00FFFF } };
    c.numLevels = 4;
    chart.axis(AxisKind::Bottom).setMinMax(0, 4);
    chart.axis(AxisKind::Left).setMinMax(0, 1);
    for (AxisKind a : { AxisKind::Left, AxisKind::Bottom })
        chart.axis(a).gridVisible = false;
    chart.view3D = view(false, 345);
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    const Chart3DLayer & layer = *v.layer3D();
    EXPECT_FALSE(layer.box().valuesUp);
    const ChartProjection3D & p = layer.projection();
    // each band in its level colour where the middle plane shows it
    EXPECT_EQ(rgb(0x0000FF), pixel(image, p.map(0.5 / 4, 0.5, 0.5)));
    EXPECT_EQ(rgb(0x00FF00), pixel(image, p.map(1.5 / 4, 0.3, 0.5)));
    EXPECT_EQ(rgb(0xFF0000), pixel(image, p.map(2.5 / 4, 0.7, 0.5)));
    EXPECT_EQ(rgb(0x00FFFF), pixel(image, p.map(3.5 / 4, 0.5, 0.5)));
    // behind the plane's top edge, the back wall
    EXPECT_EQ(rgb(BackWall), pixel(image, p.map(0.5, 0.97, 1)));
}

TEST(Chart3DPictures, ALineOnTheRightAxisTakesThatAxisRange) {
    ChartModel chart;
    chart.legend.visible = false;
    for (AxisKind a : { AxisKind::Left, AxisKind::Right, AxisKind::Bottom })
        chart.axis(a).gridVisible = false;
    LineSeries & left = chart.addSeries("left");
    LineSeries & right = chart.addSeries("right");
    for (int x = 0; x <= 10; ++x) {
        left.addXY(x, 1);
        right.addXY(x, 10);     // half way up an axis of 0 to 20
    }
    left.pen.color = clRed;
    right.pen.color = clBlue;
    right.dark3D = false;
    right.vertAxis = AxisKind::Right;
    chart.axis(AxisKind::Bottom).setMinMax(0, 10);
    chart.axis(AxisKind::Left).setMinMax(0, 10);
    chart.axis(AxisKind::Right).setMinMax(0, 20);
    chart.view3D = view(false, 345);
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    const Chart3DLayer & layer = *v.layer3D();
    EXPECT_TRUE(layer.box().otherVertical);
    EXPECT_DOUBLE_EQ(0.5, layer.box().vOn(chart, AxisKind::Right, 10));
    EXPECT_EQ(rgb(clBlue), pixel(image, layer.projection().map(0.55, 0.5, 0.75)));
    EXPECT_NE(rgb(clBlue), pixel(image, layer.projection().map(0.55, 0.25, 0.75)));
}

TEST(Chart3DPictures, LargeGridsAreDrawnThroughEveryNthNodeToTheirEnds) {
    ChartModel chart;
    surfaceChart(chart);
    SurfaceSeries & s = dynamic_cast<SurfaceSeries &>(chart.series(0));
    s.clear();
    const int n = 3 * int(Chart3DPainter::MaxCellsAcross) + 7;      // thinned by 4
    for (int x = 0; x < n; ++x)
        for (int z = 0; z < 3; ++z)
            s.addXYZ(x, 5.0, z);        // a level surface half way up
    s.addXYZ(0, 0, 0);                  // the lowest and highest value set the range
    s.addXYZ(0, 10, 2);
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    const Chart3DLayer & layer = *v.layer3D();
    EXPECT_EQ(n - 1, layer.box().xMax);
    // the level's colour near both ends of the grid, at its height
    for (double u : { 0.01, 0.5, 0.99 })
        EXPECT_EQ(rgb(s.valueColor(5.0)), pixel(image, layer.projection().map(u, 0.5, 0.5))) << u;
}

// --- depth multiplicator and zoomed text ---------------------------------------------------

namespace {

/*! Pixels of \a image inside \a r that are much darker than white. */
int darkPixels(const QImage & image, const QRectF & r) {
    int dark = 0;
    const QRect inside = r.toAlignedRect().intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

const Chart3DHits::Axis * axisHit(const Chart3DHits & hits, AxisKind kind) {
    for (const Chart3DHits::Axis & a : hits.axes)
        if (a.kind == kind)
            return &a;
    return nullptr;
}

/*! Two lines, red in front and blue behind, with axis titles. */
void twoLineChart(ChartModel & chart) {
    chart.legend.visible = false;
    chart.backWall.color = BackWall;
    for (AxisKind a : { AxisKind::Left, AxisKind::Bottom })
        chart.axis(a).gridVisible = false;
    LineSeries & rising = chart.addSeries("rising");
    LineSeries & falling = chart.addSeries("falling");
    for (int x = 0; x <= 10; ++x) {
        rising.addXY(x, x);
        falling.addXY(x, 10 - x);
    }
    rising.pen.color = clRed;
    falling.pen.color = clBlue;
    rising.dark3D = false;
    chart.axis(AxisKind::Bottom).setMinMax(0, 10);
    chart.axis(AxisKind::Left).setMinMax(0, 10);
    chart.axis(AxisKind::Left).title = "Temperature";
    chart.axis(AxisKind::Bottom).title = "Time";
    chart.view3D = view(false, 345);
    chart.view3D.chart3DPercent = 60;
}

} // namespace

TEST(Chart3DPictures, TheDepthMultiplicatorStretchesTheBoxOfASurface) {
    // the depth edge against the width edge on the screen, by multiplicator
    const auto depthOverWidth = [](int factor, double & depthPixels) {
        ChartModel chart;
        surfaceChart(chart);
        chart.view3D.chart3DPercent = 20;
        dynamic_cast<SurfaceSeries &>(chart.series(0)).timesZOrder = factor;
        ChartView v;
        v.setModel(&chart);
        const QImage image = drawn(v);
        const ChartProjection3D & p = v.layer3D()->projection();
        const QLineF depth(p.map(1, 0, 0), p.map(1, 0, 1)), width(p.map(0, 0, 0), p.map(1, 0, 0));
        depthPixels = depth.length();
        // the surface's far corner is drawn where the stretched box puts it
        const SurfaceSeries & s = dynamic_cast<const SurfaceSeries &>(chart.series(0));
        EXPECT_EQ(rgb(s.valueColor((90.0 + 100 + 81 + 90) / 4)), pixel(image, cellMiddle(*v.layer3D(), 8, 8)))
            << "factor " << factor;
        return depth.length() / width.length();
    };
    double d0 = 0, d1 = 0, d4 = 0;
    const double none = depthOverWidth(0, d0), one = depthOverWidth(1, d1), four = depthOverWidth(4, d4);
    EXPECT_DOUBLE_EQ(one, none);                // 0 draws as 1
    EXPECT_NEAR(4.0 * one, four, 1e-9);         // on the screen as in the box
    EXPECT_GT(d4, 2.0 * d1);                    // the box is fitted again, so not 4 times the pixels

    // a new surface keeps the depth of the 3D percent; lines always do
    ChartModel surface;
    surfaceChart(surface);
    EXPECT_DOUBLE_EQ(1.0, Chart3DPainter::depthFactor(surface, ChartBox3D::of(surface)));
    ChartModel lines;
    twoLineChart(lines);
    ChartBox3D box = ChartBox3D::of(lines);
    EXPECT_DOUBLE_EQ(1.0, Chart3DPainter::depthFactor(lines, box));
}

TEST(Chart3DPictures, TextOnTheBoxFollowsTheZoomWhenItZoomsWithIt) {
    // a box zoomed to 60 percent: its labels shrink with it only when the
    // chart's text zooms (a zoom above 100 would put the labels beyond the
    // picture's edge)
    const auto labelHeight = [](bool zoomText, int & dark) {
        ChartModel chart;
        twoLineChart(chart);
        chart.view3D.zoom = 60;
        chart.view3D.zoomText = zoomText;
        ChartView v;
        v.setModel(&chart);
        const QImage image = drawn(v);
        const Chart3DHits::Axis * bottom = axisHit(v.layer3D()->hits(), AxisKind::Bottom);
        EXPECT_NE(nullptr, bottom);
        if (bottom == nullptr || bottom->labelRects.empty())
            return 0.0;
        // the labels are drawn where the hits say, inside the picture
        for (const QRectF & r : bottom->labelRects)
            EXPECT_TRUE(QRectF(image.rect()).contains(r));
        dark = darkPixels(image, bottom->labelRects.front());     // "0" in both
        return bottom->labelRects.front().height();
    };
    int darkZoomed = 0, darkPlain = 0;
    const double zoomed = labelHeight(true, darkZoomed), plain = labelHeight(false, darkPlain);
    EXPECT_GT(zoomed, 0);
    EXPECT_GT(plain, 1.3 * zoomed);
    EXPECT_GT(darkZoomed, 0);
    EXPECT_GT(darkPlain, darkZoomed);
}

// --- picking on the box -------------------------------------------------------------------

TEST(Chart3DPicking, AxesTheirLabelsAndTitlesAndTheLinesArePickedWhereTheyAreDrawn) {
    ChartModel chart;
    twoLineChart(chart);
    ChartView v;
    v.setModel(&chart);
    const QImage image = drawn(v);
    const Chart3DHits & hits = v.layer3D()->hits();
    const Chart3DHits::Axis * bottom = axisHit(hits, AxisKind::Bottom);
    const Chart3DHits::Axis * left = axisHit(hits, AxisKind::Left);
    ASSERT_NE(nullptr, bottom);
    ASSERT_NE(nullptr, left);
    ASSERT_FALSE(bottom->labelRects.empty());
    ASSERT_FALSE(left->title.isEmpty());
    // the title's outline holds its text
    EXPECT_GT(darkPixels(image, left->title.boundingRect()), 10);

    struct Case {
        const char * what;
        QPointF at;
        Chart3DHits::AxisPart part;
        AxisKind kind;
    };
    const Case cases[] = {
        { "a bottom label", bottom->labelRects[bottom->labelRects.size() / 2].center(), Chart3DHits::AxisPart::Labels,
          AxisKind::Bottom },
        { "the left edge", left->line.center(), Chart3DHits::AxisPart::Line, AxisKind::Left },
        { "the left title", left->title.boundingRect().center(), Chart3DHits::AxisPart::Title, AxisKind::Left },
        { "a left label", left->labelRects.front().center(), Chart3DHits::AxisPart::Labels, AxisKind::Left },
        { "the back wall", v.layer3D()->projection().map(0.5, 0.95, 1), Chart3DHits::AxisPart::None, AxisKind::Left },
    };
    for (const Case & c : cases) {
        AxisKind kind = AxisKind::Depth;
        EXPECT_EQ(c.part, v.axis3DAt(c.at.toPoint(), kind)) << c.what;
        if (c.part != Chart3DHits::AxisPart::None)
            EXPECT_EQ(c.kind, kind) << c.what;
    }

    // the lines by their bands, the front one winning; the wall is no line
    const ChartProjection3D & p = v.layer3D()->projection();
    const QPoint risingBand = p.map(0.25, 0.25, 0.25).toPoint(), fallingBand = p.map(0.85, 0.15, 0.75).toPoint();
    EXPECT_EQ(qRed(rgb(clRed)), qRed(image.pixel(risingBand)));
    EXPECT_EQ(0, v.lineSeriesAt(risingBand));
    EXPECT_EQ(1, v.lineSeriesAt(fallingBand));
    EXPECT_EQ(-1, v.lineSeriesAt(p.map(0.5, 0.95, 1).toPoint()));
    EXPECT_TRUE(v.onBox3D(p.map(0.5, 0.5, 0.5).toPoint()));
    EXPECT_FALSE(v.onBox3D(QPoint(1, 1)));

    // flat, nothing is picked on a box
    const QPoint leftEdge = left->line.center().toPoint();
    chart.view3D.view3D = false;
    drawn(v);
    AxisKind kind = AxisKind::Left;
    EXPECT_EQ(Chart3DHits::AxisPart::None, v.axis3DAt(leftEdge, kind));
    EXPECT_FALSE(v.onBox3D(p.map(0.5, 0.5, 0.5).toPoint()));
}
