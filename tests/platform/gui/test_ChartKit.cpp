// The chart kit's series kinds: palette colours, contour levels, the class
// registry, series type changes, the axes that palette series size, the
// geometry of filled contours and the view's drawing of the kinds and of
// overlays.

#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourGeometry.h"
#include "platform/gui/SeriesGrid.h"
#include "tests/support/GuiTestApplication.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"

using namespace PLATFORM;

namespace {

/*! A 3 x 2 field over x {0, 1, 2} and z {10, 20} with values x + z / 10. */
void fillField(PaletteSeries & s) {
    // The z loop is the outer one, so points 0 to 2 lie at z = 10 with the values 1, 2, 3 and
    // points 3 to 5 at z = 20 with 2, 3, 4. Tests that address a point by index rely on this
    // order: point 1 has the value 2.
    for (double z : {10.0, 20.0})
        for (double x : {0.0, 1.0, 2.0})
            s.addXYZ(x, x + z / 10, z);
}

} // namespace

// Besides creation by name, this covers clone(): a copy made through the base pointer has to
// report the same class name as its source.
TEST(ChartKitRegistry, CreatesEveryKitKindByNameAndTakesNewOnes) {
    for (const char * name : {"TLineSeries", "TSurfaceSeries", "TContourSeries", "TColorGridSeries"}) {
        std::unique_ptr<ChartSeries> s = ChartSeriesRegistry::create(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(name, s->className());
        EXPECT_EQ(name, s->clone()->className());
    }
    // A name without a registered factory gives an empty pointer, so a caller can test the result
    // instead of catching an exception.
    EXPECT_FALSE(ChartSeriesRegistry::create("TBarSeries"));
    // This must come before the registration below, which the test does not undo. The registry is
    // reached through static calls, so it has no instance here that would end with the test.
    EXPECT_FALSE(ChartSeriesRegistry::isRegistered("OwnSeries"));

    class OwnSeries : public SurfaceSeries {
    public:
        std::string className() const override { return "OwnSeries"; }
    };
    // The factory wraps the object as a pointer to the base class, the type under which the
    // registry hands out series of different kinds.
    ChartSeriesRegistry::registerClass("OwnSeries", []() { return std::unique_ptr<ChartSeries>(new OwnSeries()); });
    ASSERT_TRUE(ChartSeriesRegistry::isRegistered("OwnSeries"));
    EXPECT_EQ("OwnSeries", ChartSeriesRegistry::create("OwnSeries")->className());
}


TEST(ChartKitSeries, PointsKeepFurtherValuesColoursAndLabelsInOrder) {
    LineSeries line;                          // ascending: sorted by x
    // The point with x = 2 is added first but ends at index 1. Its colour has to move with it, as
    // the checks of label(0) and color(1) show, or labels and colours would belong to the wrong
    // points after an insertion.
    line.addXY(2, 20, "b", 0x123456);
    line.addXY(1, 10, "a");
    line.addXY(2, 21);                        // equal x: after the earlier one
    ASSERT_EQ(3u, line.count());
    EXPECT_EQ((std::vector<double>{1, 2, 2}), line.xValues());
    EXPECT_EQ((std::vector<double>{10, 20, 21}), line.yValues());
    EXPECT_EQ("a", line.label(0));
    EXPECT_EQ(clDefault, line.color(0));
    EXPECT_EQ(0x123456u, line.color(1));

    SurfaceSeries surface;                    // unsorted, third list z
    // The second argument is the value and the third is z. The x values 3 and 1 stay in the order
    // of adding, unlike on the line series above.
    surface.addXYZ(3, 1, 7);
    surface.addXYZ(1, 2, 8);
    EXPECT_EQ(3, surface.valueListCount());
    EXPECT_EQ((std::vector<double>{3, 1}), surface.xValues());
    EXPECT_EQ((std::vector<double>{7, 8}), surface.zValues());

    // The mandatory value alone: x counts the points (y on a horizontal series).
    LineSeries horizontal;
    // The flag has to be set before the points are added, because add() uses it to choose which
    // list takes the value and which one counts 0, 1 and so on.
    horizontal.horizontal = true;
    horizontal.add(5);
    horizontal.add(6);
    EXPECT_EQ((std::vector<double>{5, 6}), horizontal.xValues());
    EXPECT_EQ((std::vector<double>{0, 1}), horizontal.yValues());
}

TEST(ChartKitSeries, MarksFindCustomPositions) {
    SeriesMarks marks;
    EXPECT_FALSE(marks.existCustom());
    // Resizing makes entries that hold no position yet, and the later check has to pass over them
    // without reading them.
    marks.positions.resize(3);
    SeriesMarkPosition p;
    // A filled entry is not enough: a default position has custom unset, so existCustom() still
    // answers false until the flag is set.
    marks.positions[2] = p;
    EXPECT_FALSE(marks.existCustom());
    marks.positions[2]->custom = true;
    EXPECT_TRUE(marks.existCustom());
}

TEST(ChartKitPalette, ValueColoursByPaletteRangeAndOwnColour) {
    SurfaceSeries s;
    fillField(s);                            // values 1 .. 4.2
    s.setStartColor(0x000000);
    s.setEndColor(0x0000FF);
    s.useColorRange = true;
    // The preparation before drawing takes the range from the points, here 1 to 4. It runs before
    // valueColor() is asked, as the colours below are interpolated over that range.
    s.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.0, s.rangeMinimum());
    EXPECT_DOUBLE_EQ(4.0, s.rangeMaximum());
    EXPECT_EQ(0x000000u, s.valueColor(1.0));
    EXPECT_EQ(0x0000FFu, s.valueColor(4.0));
    // The value 2.5 lies (2.5 - 1) / (4 - 1) = 0.5 of the way, so the low byte is 0.5 * 255 =
    // 127.5, which becomes 128 or 0x80.
    EXPECT_EQ(0x000080u, s.valueColor(2.5));    // half way: 127.5 rounds up
    EXPECT_EQ(0x0000FFu, s.valueColor(99));     // beyond the range: the end colour
    // With a middle colour the range has two halves that meet at 2.5, so this value gets the
    // middle colour exactly and no mixture of the two ends.
    s.setMidColor(0x00FF00);
    EXPECT_EQ(0x00FF00u, s.valueColor(2.5));

    // The palette wins over the range: first step not below the value.
    s.usePalette = true;
    // useColorRange is still on, so this also tests precedence. A step includes its own bound: 2.0
    // still belongs to the first step, while 2.01 falls into the second.
    s.palette = { {2.0, 0x11}, {3.0, 0x22}, {4.0, 0x33} };
    EXPECT_EQ(0x11u, s.valueColor(1.0));
    EXPECT_EQ(0x11u, s.valueColor(2.0));
    EXPECT_EQ(0x22u, s.valueColor(2.01));
    EXPECT_EQ(0x33u, s.valueColor(7.0));        // above all steps: the last colour

    // A point's own colour (also clNone) wins over the palette.
    s.setColor(0, clNone);
    // clNone counts as a colour of its own here, so it must not be treated like clDefault, which
    // is what a point added without a colour reports.
    EXPECT_EQ(clNone, s.getValueColor(0));
    EXPECT_EQ(0x11u, s.getValueColor(1));       // value 2

    s.usePalette = false;
    s.useColorRange = false;
    // With both the palette and the range switched off, the value no longer matters and the series
    // colour is returned.
    s.seriesColor = 0xABCDEF;
    EXPECT_EQ(0xABCDEFu, s.valueColor(3));
}

TEST(ChartKitPalette, PaletteWithoutValuesIsSpreadOverTheData) {
    SurfaceSeries s;
    fillField(s);                            // 1 .. 4
    s.usePalette = true;
    // Entries made this way share one default bound, so they do not ascend and cannot serve as
    // steps. That is the state that makes the preparation work out new bounds.
    s.palette.assign(3, PaletteEntry());       // colours only, as copied in
    s.palette[0].color = 1;
    s.palette[1].color = 2;
    s.palette[2].color = 3;
    s.doBeforeDrawChart();
    // The bounds are upper ends of equal parts of the data range: the span 4 - 1 = 3 over three
    // entries gives steps of 1, hence 2, 3 and 4. The last bound meets the maximum, so the largest
    // value still has a step.
    EXPECT_DOUBLE_EQ(2.0, s.palette[0].upToValue);
    EXPECT_DOUBLE_EQ(3.0, s.palette[1].upToValue);
    EXPECT_DOUBLE_EQ(4.0, s.palette[2].upToValue);
    // ascending values stay as they are
    s.palette[0].upToValue = 1.5;
    // The bounds are now 1.5, 3 and 4. They are uneven but ascending, so a repeated preparation
    // must leave them alone, or drawing would overwrite steps that were set by hand.
    s.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.5, s.palette[0].upToValue);

    // This replaces the three entries from above and also sets paletteSteps, so that the stored
    // count and the palette size agree.
    s.createDefaultPalette(4);
    ASSERT_EQ(4u, s.palette.size());
    EXPECT_EQ(4, s.paletteSteps);
    EXPECT_DOUBLE_EQ(4.0, s.palette.back().upToValue);
    EXPECT_EQ(0xFF0000u, s.palette.front().color);     // blue (bits 16..23)
    EXPECT_EQ(0x0000FFu, s.palette.back().color);      // red
}

TEST(ChartKitContour, AutomaticLevelsSpanTheValues) {
    ContourSeries c;
    fillField(c);                            // 1 .. 4
    // Three levels over the values 1 to 4 end at 2, 3 and 4. As with the palette, a level is
    // stored by its upper bound and the last one meets the maximum.
    c.numLevels = 3;
    c.doBeforeDrawChart();
    ASSERT_EQ(3u, c.levels.size());
    EXPECT_DOUBLE_EQ(2.0, c.levels[0].upToValue);
    EXPECT_DOUBLE_EQ(4.0, c.levels[2].upToValue);
    // An automatic level takes the colour that the series gives to the level's upper bound, so
    // levels follow the palette or colour range in use.
    EXPECT_EQ(c.valueColor(2.0), c.levels[0].color);
    // The number of levels still equals numLevels, so the next preparation keeps them, changed
    // bound included. A differing count is what triggers new levels.
    c.levels[0].upToValue = 1.25;               // levels of the user stay
    c.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.25, c.levels[0].upToValue);
    c.numLevels = 5;                            // a new count makes new levels
    c.doBeforeDrawChart();
    EXPECT_EQ(5u, c.levels.size());
}

// Follows one series through contour, surface, contour and line. It stands between two others, so
// a wrong place in the list would show up in the index and the count.
TEST(ChartKitModel, ChangeSeriesTypeKeepsSettingsPointsAndPlace) {
    ChartModel chart;
    chart.addSeries("first");
    ContourSeries & contour = chart.addSeriesOf<ContourSeries>("field");
    fillField(contour);
    contour.numLevels = 7;
    contour.usePalette = true;
    contour.palette = { {1, 5}, {2, 6} };
    // Settings of several levels are set here: the palette kind's own colours and steps, the
    // general tag and value source, and per-point data such as colours and mark positions. Each
    // group has to reach the new object.
    contour.setStartColor(0x010203);
    contour.tag = 42;
    contour.yValueSource = "Data";
    contour.setColor(1, 0x777777);
    contour.marks.positions.resize(2);
    contour.marks.positions[1] = SeriesMarkPosition();
    contour.marks.positions[1]->custom = true;
    chart.addSeries("last");

    // The change yields a new object of another class, so the test goes on with the returned
    // pointer and no longer uses the contour reference.
    ChartSeries * changed = chart.changeSeriesType(1, "TSurfaceSeries");
    ASSERT_NE(nullptr, changed);
    EXPECT_EQ(1, chart.indexOf(changed));
    EXPECT_EQ(&chart, changed->parentChart());
    // A clone belongs to no chart, even when its source does. Otherwise a free copy would claim a
    // chart that does not list it.
    EXPECT_EQ(nullptr, changed->clone()->parentChart());
    EXPECT_EQ(3u, chart.seriesCount());
    auto * surface = dynamic_cast<SurfaceSeries *>(changed);
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ("field", surface->title);
    EXPECT_EQ(42, surface->tag);
    EXPECT_EQ("Data", surface->yValueSource);
    EXPECT_TRUE(surface->usePalette);
    EXPECT_EQ(2u, surface->palette.size());
    EXPECT_EQ(0x010203u, surface->startColor());
    ASSERT_EQ(6u, surface->count());
    // Six z values in the order of adding show that the third value list was carried over along
    // with x and y.
    EXPECT_EQ((std::vector<double>{10, 10, 10, 20, 20, 20}), surface->zValues());
    EXPECT_EQ(0x777777u, surface->color(1));
    EXPECT_TRUE(surface->marks.existCustom());

    // Back to a contour: the level count is the new series' own.
    auto * back = dynamic_cast<ContourSeries *>(chart.changeSeriesType(1, "TContourSeries"));
    ASSERT_NE(nullptr, back);
    // The count of 7 set at the start did not survive the time as a surface, so the new contour
    // has its own default of 10.
    EXPECT_EQ(10, back->numLevels);
    EXPECT_EQ(6u, back->count());

    // Into a line: the points keep their order, z is dropped.
    ChartSeries * line = chart.changeSeriesType(1, "TLineSeries");
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(2, line->valueListCount());
    // The x values 0, 1, 2, 0, 1, 2 are not ascending, although points added to a line one by one
    // are sorted by x. The conversion copies the points without sorting them again.
    EXPECT_EQ((std::vector<double>{0, 1, 2, 0, 1, 2}), line->xValues());

    EXPECT_EQ(nullptr, chart.changeSeriesType(1, "TNoSuchSeries"));
    // A failed change must leave the old series in place: the pointer obtained before is still the
    // one at index 1.
    EXPECT_EQ(line, &chart.series(1));
    // The chart holds three series, so the valid indices are 0 to 2 and 3 is the first one out of
    // range. The answer is a null pointer.
    EXPECT_EQ(nullptr, chart.changeSeriesType(3, "TLineSeries"));
}

TEST(ChartKitModel, PaletteSeriesSpanZVerticallyAndValuesInDepth) {
    ChartModel chart;
    ColorGridSeries & grid = chart.addSeriesOf<ColorGridSeries>();
    fillField(grid);
    // The axes get their ranges in this step. For a palette series x spans the bottom axis, z the
    // left one, and the values 1 to 4 go to the depth axis instead of the left one.
    chart.adjustMaxMin();
    EXPECT_DOUBLE_EQ(0, chart.axis(AxisKind::Bottom).minimum);
    EXPECT_DOUBLE_EQ(2, chart.axis(AxisKind::Bottom).maximum);
    EXPECT_DOUBLE_EQ(10, chart.axis(AxisKind::Left).minimum);
    EXPECT_DOUBLE_EQ(20, chart.axis(AxisKind::Left).maximum);
    EXPECT_DOUBLE_EQ(1, chart.axis(AxisKind::Depth).minimum);
    EXPECT_DOUBLE_EQ(4, chart.axis(AxisKind::Depth).maximum);

    // Moving and taking series.
    chart.addSeries("line");
    // Moving the line from index 1 to 0 pushes the grid to index 1, which is why the next step
    // takes the series at index 1.
    chart.moveSeries(1, 0);
    EXPECT_EQ("line", chart.series(0).title);
    // Ownership passes to the caller, so the grid reference stays valid for as long as this
    // pointer lives. The series must also forget its chart, as it is no longer listed there.
    std::unique_ptr<ChartSeries> taken = chart.takeSeries(1);
    EXPECT_EQ(taken.get(), static_cast<ChartSeries *>(&grid));
    EXPECT_EQ(nullptr, taken->parentChart());
    EXPECT_EQ(1u, chart.seriesCount());
    // The index is out of range, and the result is an empty pointer instead of an exception.
    EXPECT_FALSE(chart.takeSeries(5));
}

TEST(ChartKitModel, OverlaysDrawInOrderAndErrorsReachTheHandler) {
    ChartModel chart;
    std::string order;
    // A canvas without anything to draw on. Asking it for a surface or a chart throws, so the test
    // would fail if drawing the overlays needed more than passing the canvas on.
    struct NoCanvas : ChartCanvas {
        DrawingSurface & surface() override { throw 1; }
        const ChartModel & chart() const override { throw 1; }
        double position(AxisKind, double v) const override { return v; }
        double value(AxisKind, double p) const override { return p; }
        SurfaceRect plotRect() const override { return {}; }
        void stretchDraw(const QImage &, double, double, double, double, bool) override {}
    } canvas;
    // The returned number identifies the overlay for its later removal. The second overlay is
    // never removed, so its number is not kept.
    const int a = chart.addOverlay([&](ChartCanvas &) { order += "a"; });
    chart.addOverlay([&](ChartCanvas &) { order += "b"; });
    chart.drawOverlays(canvas);
    chart.removeOverlay(a);
    chart.drawOverlays(canvas);
    // The first pass adds "ab" in the order of registration, the second adds "b" because the first
    // overlay was removed in between.
    EXPECT_EQ("abb", order);

    chart.reportError("no handler");
    EXPECT_EQ("no handler", chart.lastError());
    std::vector<std::string> reported;
    chart.errorHandler = [&](const std::string & t) { reported.push_back(t); };
    chart.reportError("handled");
    // The handler receives the text reported after it was set. The earlier text stays in
    // lastError() and is not delivered afterwards.
    EXPECT_EQ(std::vector<std::string>{"handled"}, reported);
}

// --- contour geometry --------------------------------------------------------------

TEST(ChartKitContourGeometry, BandsOfALinearFieldHaveTheirExactAreas) {
    using C = ContourGeometry::Corner;
    // v = x over the unit square, split into two triangles as the view does.
    const C t1[3] = { {0, 0, 0}, {1, 0, 1}, {1, 1, 1} };
    // A corner is x, y and the value. This triangle and the one above share the diagonal from (0,
    // 0) to (1, 1), so together they cover the square without gap or overlap.
    const C t2[3] = { {0, 0, 0}, {1, 1, 1}, {0, 1, 0} };
    struct Case { double lo, hi, area; };
    // The square has the width 1 in y, so a band's area equals the length of its overlap with 0 to
    // 1. The cases are a band inside, one open at each end, one beyond the values and one that
    // covers the whole square.
    const Case cases[] = { {0.25, 0.5, 0.25}, {-1, 0.1, 0.1}, {0.9, 5, 0.1}, {2, 3, 0.0}, {0, 1, 1.0} };
    for (const Case & c : cases) {
        // The parts in the two triangles differ and only their sum is simple. For 0.25 to 0.5 the
        // lower triangle gives (0.25 - 0.0625) / 2 = 0.09375 and the upper one 0.15625, together
        // 0.25.
        double area = 0;
        for (const C * t : {t1, t2})
            area += ContourGeometry::area(ContourGeometry::clipToBand(std::vector<C>(t, t + 3), c.lo, c.hi));
        EXPECT_NEAR(c.area, area, 1e-12) << c.lo << ".." << c.hi;
    }
    // The level line of v = 0.5 crosses the lower triangle at x = 0.5.
    C a, b;
    // The values 0, 1, 1 put the level on the two edges that leave the first corner. The edge
    // between the other two corners has the value 1 throughout and is not crossed.
    ASSERT_TRUE(ContourGeometry::levelLine(t1, 0.5, a, b));
    EXPECT_DOUBLE_EQ(0.5, a.x);
    EXPECT_DOUBLE_EQ(0.5, b.x);
    // The level 2 lies above the triangle's largest value, so there is no line and the function
    // returns false.
    EXPECT_FALSE(ContourGeometry::levelLine(t1, 2.0, a, b));
}

TEST(ChartKitContourGeometry, LevelPiecesOfNeighbouringTrianglesJoinIntoRuns) {
    using C = ContourGeometry::Corner;
    // v = distance from the middle of a 3 x 3 grid of unit cells (a cone):
    // the level 0.9 is one closed ring, the level 1.6 crosses only the four
    // corner cells: four separate runs.
    std::vector<std::pair<C, C>> ring, corners;
    // The grid nodes have three distances from the middle: about 0.71 for the four inner ones,
    // 1.58 for the eight on the sides and 2.12 for the four corners. The level 0.9 separates the
    // inner nodes from the rest, and 1.6 separates the corner nodes.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const auto at = [](double x, double y) { return C{x, y, std::hypot(x - 1.5, y - 1.5)}; };
            // The corners run around the cell, so c[0] to c[2] is the diagonal shared by its two
            // triangles. Neighbouring triangles compute a shared node from the same coordinates
            // and get the same value, which lets the ends of their pieces meet.
            const C c[4] = { at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1) };
            const C triangles[2][3] = { { c[0], c[1], c[2] }, { c[0], c[2], c[3] } };
            for (const auto & t : triangles) {
                C a, b;
                if (ContourGeometry::levelLine(t, 0.9, a, b))
                    ring.emplace_back(a, b);
                if (ContourGeometry::levelLine(t, 1.6, a, b))
                    corners.emplace_back(a, b);
            }
        }
    // The pieces come in the order of the cells, not along the ring, so the chaining has to find
    // neighbours by their ends.
    const auto runs = ContourGeometry::chain(ring);
    ASSERT_EQ(1u, runs.size());
    // A closed run of n pieces has n + 1 points, as the first point is repeated at the end. A
    // piece that was lost or used twice would change this number.
    EXPECT_EQ(ring.size() + 1, runs[0].size()) << "every piece once";
    EXPECT_EQ(runs[0].front().x, runs[0].back().x) << "closed";
    EXPECT_EQ(runs[0].front().y, runs[0].back().y);
    // The diagonal ends in two of the grid's corners, where the level crosses two triangles, and
    // misses the other two, where it crosses one. The six pieces must therefore join into four
    // runs.
    EXPECT_EQ(4u, ContourGeometry::chain(corners).size());
    EXPECT_TRUE(ContourGeometry::chain({}).empty());
}

TEST(ChartKitContourGeometry, GridOfDistinctCoordinatesAndCellBoundaries) {
    SurfaceSeries s;
    s.addXYZ(2, 0, 5);
    s.addXYZ(1, 0, 5);
    s.addXYZ(1, 0, 7);
    s.addXYZ(1, 9, 7);                          // the same node: the later point
    // The grid sorts the coordinates and lists each of them once, whatever the order of the
    // points. It answers with the index of the point in the series.
    SeriesGrid grid(s);
    EXPECT_EQ((std::vector<double>{1, 2}), grid.xs());
    EXPECT_EQ((std::vector<double>{5, 7}), grid.zs());
    // The arguments are positions in xs() and zs(). Node (0, 0) is x = 1, z = 5, which is the
    // second point added and so index 1.
    EXPECT_EQ(1, grid.point(0, 0));
    EXPECT_EQ(3, grid.point(0, 1));
    // No point has x = 2 and z = 7. Fields may have holes, and -1 marks them.
    EXPECT_EQ(-1, grid.point(1, 1));
    // Inner boundaries lie midway between neighbours, 1.5 and 2.75, and the outer cells reach as
    // far outward as inward: 1 - 0.5 = 0.5 and 3.5 + 0.75 = 4.25. So n coordinates give n + 1
    // boundaries.
    EXPECT_EQ((std::vector<double>{0.5, 1.5, 2.75, 4.25}), SeriesGrid::cellBoundaries({1, 2, 3.5}));
    // A single coordinate has no neighbour to measure from, so its cell gets the width 1.
    EXPECT_EQ((std::vector<double>{1.5, 2.5}), SeriesGrid::cellBoundaries({2}));
}

// --- drawing -----------------------------------------------------------------------

namespace {

/*! The chart drawn into a picture of 400 x 300 pixels. */
QImage pictureOf(ChartView & view) {
    // The view gets the same size as the picture, and the scale is 1. Pixels computed from the
    // view's axes can then be looked up in the picture directly.
    view.resize(400, 300);
    view.refresh();
    return view.toPixmap(400, 300, 1.0).toImage();
}

/*! The pixel at axis values (x, z). */
QRgb pixelAt(ChartView & view, const QImage & image, double x, double z) {
    // The axes must already be laid out for this picture, so pictureOf() has to run first. The z
    // value goes to the vertical axis, as palette series are drawn there.
    return image.pixel(static_cast<int>(view.xAxis->coordToPixel(x)), static_cast<int>(view.yAxis->coordToPixel(z)));
}

// A TColor has red in the low byte and blue in bits 16 to 23, the reverse of QRgb. For example
// 0xFF0000 becomes qRgb(0, 0, 255), which is blue.
QRgb rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

} // namespace

TEST(ChartKitView, FilledContoursPaintEachBandInItsLevelColour) {
    ChartModel chart;
    // By default the legend stands inside the plot, where it could cover a pixel that is checked
    // below.
    chart.legend.visible = false;
    ContourSeries & c = chart.addSeriesOf<ContourSeries>("v = x");
    for (double z : {0.0, 1.0})
        for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
            c.addXYZ(x, x, z);
    // Without the pen no level lines are drawn, so the pixels show the fill of the bands alone.
    c.pen.visible = false;
    c.levels = { {1, 0x0000FF}, {2, 0x00FF00}, {3, 0xFF0000}, {4, 0x00FFFF} };
    // The count must match the four levels given above, or the preparation for drawing would
    // replace them with automatic ones.
    c.numLevels = 4;
    chart.axis(AxisKind::Bottom).setMinMax(0, 4);
    chart.axis(AxisKind::Left).setMinMax(0, 1);
    ChartView view;
    view.setModel(&chart);
    const QImage image = pictureOf(view);
    // The value equals x, so the first band, up to 1, covers x from 0 to 1. Each probe sits in the
    // middle of its band, at varying z, because the colour must not depend on z.
    EXPECT_EQ(rgb(0x0000FF), pixelAt(view, image, 0.5, 0.5));
    EXPECT_EQ(rgb(0x00FF00), pixelAt(view, image, 1.5, 0.3));
    EXPECT_EQ(rgb(0xFF0000), pixelAt(view, image, 2.5, 0.7));
    EXPECT_EQ(rgb(0x00FFFF), pixelAt(view, image, 3.5, 0.5));
    // Bands are not drawn through a curve, so a caller of curveOf() has to expect a null pointer
    // for such a series.
    EXPECT_EQ(nullptr, view.curveOf(0));
}

TEST(ChartKitView, SurfacesAndColourGridsAreDrawnFlat) {
    ChartModel chart;
    chart.legend.visible = false;
    SurfaceSeries & s = chart.addSeriesOf<SurfaceSeries>();
    // values 0 on the left nodes, 10 on the right ones: one cell of mean 5
    s.addXYZ(0, 0, 0); s.addXYZ(1, 10, 0); s.addXYZ(0, 0, 1); s.addXYZ(1, 10, 1);
    s.pen.visible = false;
    s.setStartColor(0x000000);
    s.setEndColor(0x0000FF);
    ColorGridSeries & g = chart.addSeriesOf<ColorGridSeries>();
    // The value 1 would get 0x111111 from the palette set below. The green pixel found later shows
    // that the point's own colour comes first in drawing too.
    g.addXYZ(3, 1, 0.5, "", 0x00FF00);         // own colour
    g.addXYZ(4, 2, 0.5);
    g.pen.visible = false;
    g.usePalette = true;
    g.palette = { {1, 0x111111}, {2, 0xFF0000} };
    chart.axis(AxisKind::Bottom).setMinMax(-0.5, 5);
    chart.axis(AxisKind::Left).setMinMax(-0.5, 1.5);
    ChartView view;
    view.setModel(&chart);
    const QImage image = pictureOf(view);
    // The cell has one colour, taken from the mean 5 of its corners. Halfway from black to
    // 0x0000FF is 127.5, rounded to 128, and the low byte is red.
    EXPECT_EQ(qRgb(128, 0, 0), pixelAt(view, image, 0.5, 0.5));     // half way to red
    // The x values 3 and 4 give cells from 2.5 to 3.5 and from 3.5 to 4.5. The single z of 0.5
    // gives a cell from 0 to 1, so both grid probes lie inside, away from the points themselves.
    EXPECT_EQ(rgb(0x00FF00), pixelAt(view, image, 2.7, 0.2));       // the cell around x = 3
    EXPECT_EQ(rgb(0xFF0000), pixelAt(view, image, 4.3, 0.8));
    EXPECT_EQ(qRgb(255, 255, 255), pixelAt(view, image, 2.0, 1.2)); // outside every cell
}

TEST(ChartKitView, OverlaysAreDrawnOverTheSeriesAndSeriesThatDrawThemselvesDoSo) {
    // Replaces the drawing of a colour grid with a red square over the axis values 0 to 1, and
    // counts the calls so that the test can tell whether the view still uses the series.
    class SelfDrawn : public ColorGridSeries {
    public:
        int drawn = 0;
        bool drawAllValues(ChartCanvas & canvas) override {
            ++drawn;
            const SurfaceRect r = canvas.plotRect();
            QImage red(2, 2, QImage::Format_RGB32);
            red.fill(Qt::red);
            // The corners are converted through the series' own axes, so the picture follows their
            // scaling. Its lower edge comes first, at the vertical axis value 0.
            canvas.stretchDraw(red, canvas.position(horizAxis, 0), canvas.position(vertAxis, 0),
                               canvas.position(horizAxis, 1), canvas.position(vertAxis, 1), false);
            EXPECT_LT(r.left, r.right);
            // The return value reports that the series has drawn its values itself.
            return true;
        }
    };
    ChartModel chart;
    chart.legend.visible = false;
    // The chart takes ownership two lines below, and the raw pointer remains for reading the
    // counter. It stays valid to the end, since the series taken out later is held by a local
    // pointer.
    auto * self = new SelfDrawn();
    self->addXYZ(0.5, 1, 0.5);
    chart.addSeries(std::unique_ptr<ChartSeries>(self));
    chart.axis(AxisKind::Bottom).setMinMax(0, 2);
    chart.axis(AxisKind::Left).setMinMax(0, 2);
    // Grid lines would otherwise run through the plot and could colour a pixel that has to be
    // white or red.
    chart.axis(AxisKind::Bottom).gridVisible = false;
    chart.axis(AxisKind::Left).gridVisible = false;
    chart.addOverlay([](ChartCanvas & canvas) {
        DrawingSurface & s = canvas.surface();
        s.brush.color = 0xFF0000;               // blue
        s.pen.color = 0xFF0000;
        // The rectangle is in pixels of the picture, not in axis values, so pixel (15, 15) in its
        // middle can be checked without conversion.
        s.fillRect({10, 10, 20, 20});
    });
    ChartView view;
    view.setModel(&chart);
    const QImage image = pictureOf(view);
    // At least one call is asked for and not exactly one, as refreshing the view and making the
    // picture may both draw.
    EXPECT_GE(self->drawn, 1);
    EXPECT_EQ(qRgb(255, 0, 0), pixelAt(view, image, 0.5, 0.5));
    EXPECT_EQ(qRgb(255, 255, 255), pixelAt(view, image, 1.5, 1.5));
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(15, 15));

    // A series removed without telling the view is not drawn again.
    std::unique_ptr<ChartSeries> gone = chart.takeSeries(0);
    // The chart does not announce the removal, so the view has to notice by itself that the series
    // is gone. The count must stand still while another picture is made.
    const int before = self->drawn;
    view.toPixmap(400, 300, 1.0);
    EXPECT_EQ(before, self->drawn);
}

TEST(ChartKitView, AxisLayoutsTellWhereLabelsAndTitlesWereDrawn) {
    ChartModel chart;
    chart.legend.visible = false;
    chart.axis(AxisKind::Left).title = "Temperature [C]";
    chart.axis(AxisKind::Bottom).title = "Time [h]";
    chart.axis(AxisKind::Left).setMinMax(-10, 30);
    chart.axis(AxisKind::Bottom).setMinMax(0, 72);
    // An axis is laid out when a series uses it. This one point brings in the left and bottom
    // axes, whereas the right and depth axes stay invalid.
    chart.addSeries("t").addXY(0, 1);
    ChartView view;
    view.setModel(&chart);
    // The layouts are filled in by drawing, so they may be read only after this call. The view
    // writes them into the model's axes, where code without access to the view can find them.
    view.replot();
    const QRect plot = view.axisRect()->rect();
    const int height = view.viewport().height();
    const ChartAxisLayout & left = chart.axis(AxisKind::Left).layout;
    ASSERT_TRUE(left.valid);
    EXPECT_EQ(plot.left(), left.posAxis);
    EXPECT_EQ(plot.top(), left.startPos);
    EXPECT_EQ(plot.bottom(), left.endPos);
    // outward from the axis line: labels, then the title, all inside the chart
    EXPECT_LT(left.posLabels, left.posAxis);
    EXPECT_GT(left.labelsSize, 0);
    // On the left axis, positions shrink going outward, so the labels end at posLabels -
    // labelsSize. The + 1 allows the title to begin exactly there.
    EXPECT_LT(left.posTitle, left.posLabels - left.labelsSize + 1);
    EXPECT_GT(left.titleSize, 0);
    EXPECT_GE(left.posTitle - left.titleSize, 0);
    const ChartAxisLayout & bottom = chart.axis(AxisKind::Bottom).layout;
    ASSERT_TRUE(bottom.valid);
    EXPECT_EQ(plot.bottom(), bottom.posAxis);
    EXPECT_GT(bottom.posLabels, bottom.posAxis);
    EXPECT_GT(bottom.posTitle, bottom.posLabels);
    // Below the plot, positions grow going outward, so the size is added here, while it is
    // subtracted on the left axis.
    EXPECT_LE(bottom.posTitle + bottom.titleSize, height);
    EXPECT_FALSE(chart.axis(AxisKind::Right).layout.valid);     // no series on it: not drawn
    EXPECT_FALSE(chart.axis(AxisKind::Depth).layout.valid);
}

TEST(ChartKitView, ALegendOfValuesListsTheStepsAndCanStandBesideThePlot) {
    ChartModel chart;
    ContourSeries & c = chart.addSeriesOf<ContourSeries>("field");
    for (double z : {0.0, 1.0})
        for (double x : {0.0, 1.0})
            c.addXYZ(x, x + z, z);
    c.levels = { {0.5, 0x0000FF}, {1.25, 0x00FF00}, {2, 0xFF0000} };
    c.numLevels = 3;
    ChartView view;
    view.resize(500, 300);
    view.setModel(&chart);                      // one palette series: its values, highest first
    ASSERT_EQ(3, view.legend->itemCount());
    // Being a direct element of the inset layout means that the legend floats over the plot and
    // takes no room from it.
    EXPECT_TRUE(view.axisRect()->insetLayout()->elements(false).contains(view.legend));

    chart.legend.resizeChart = true;
    // Settings in the model are plain fields, so the view learns of them through this call. The
    // replot after it brings the rectangles up to date before they are compared.
    chart.changed();
    view.replot();
    EXPECT_FALSE(view.axisRect()->insetLayout()->elements(false).contains(view.legend));
    // The legend starts at or beyond the right edge of the whole axis rectangle, labels included,
    // so the plot has given up the room for it.
    EXPECT_GE(view.legend->outerRect().left(), view.axisRect()->outerRect().right());

    chart.addSeries("line").addXY(0, 0);        // two series: the series again
    chart.legend.resizeChart = false;
    chart.changed();
    EXPECT_EQ(2, view.legend->itemCount());
    EXPECT_TRUE(view.axisRect()->insetLayout()->elements(false).contains(view.legend));
    // The style overrides the automatic choice: with two series present the three levels are
    // listed nonetheless.
    chart.legend.style = 2;                     // asked for: the values
    chart.changed();
    EXPECT_EQ(3, view.legend->itemCount());
}

TEST(ChartKitView, TheLegendDrawsItsLooksOrderAndPlace) {
    ChartModel chart;
    for (const char * title : { "a", "b", "c" })
        chart.addSeries(title).addXY(0, 1);
    ChartView view;
    view.resize(500, 300);
    view.setModel(&chart);
    // Gives the series name of a legend item, or an empty string for an item that stands for no
    // series. The title check below relies on that.
    auto itemText = [&](int i) {
        auto * item = qobject_cast<QCPPlottableLegendItem *>(view.legend->item(i));
        return item == nullptr ? QString() : item->plottable()->name();
    };
    ASSERT_EQ(3, view.legend->itemCount());
    EXPECT_EQ(QColor(Qt::white), view.legend->brush().color());
    EXPECT_NE(Qt::NoPen, view.legend->borderPen().style());

    chart.legend.inverted = true;
    // The first item is left out before the order is turned: a, b, c becomes b, c and then c, b.
    // The other way round, b and a would remain.
    chart.legend.firstValue = 1;
    chart.legend.transparency = 50;
    chart.legend.frame.visible = false;
    chart.legend.symbolWidth = 40;
    chart.changed();
    ASSERT_EQ(2, view.legend->itemCount()) << "the first item left out";
    EXPECT_EQ("c", itemText(0));
    EXPECT_EQ("b", itemText(1));
    // Transparency is a percentage, so 50 leaves half of the opacity. The tolerance allows for an
    // alpha that is stored in whole steps.
    EXPECT_NEAR(0.5, view.legend->brush().color().alphaF(), 0.01);
    EXPECT_EQ(Qt::NoPen, view.legend->borderPen().style());
    EXPECT_EQ(40, view.legend->iconSize().width());
    chart.legend.title.text = { "Layers" };
    chart.changed();
    ASSERT_EQ(3, view.legend->itemCount()) << "the title above the items";
    // The title is an item of the legend as well and moves the series down by one. Code that finds
    // a series by its legend index has to allow for this.
    EXPECT_EQ(QString(), itemText(0));
    EXPECT_EQ("c", itemText(1));
    chart.legend.title.text.clear();

    chart.legend.transparent = true;
    chart.legend.customPosition = true;
    // The place is given in pixels of the view. Offsets from the plot's corner keep it inside the
    // plot, whatever room the axis labels take.
    chart.legend.left = view.axisRect()->left() + 50;
    chart.legend.top = view.axisRect()->top() + 30;
    chart.changed();
    view.replot();
    // Full transparency removes the brush altogether, although the transparency of 50 from above
    // is still set.
    EXPECT_EQ(Qt::NoBrush, view.legend->brush().style());
    EXPECT_NEAR(chart.legend.left, view.legend->outerRect().left(), 1);
    EXPECT_NEAR(chart.legend.top, view.legend->outerRect().top(), 1);
}

TEST(ChartKitLine, StairsRunLevelFirstAndInvertedStairsUpFirst) {
    struct Case {
        const char * name;
        bool         stairs;
        bool         inverted;
        std::vector<double> xs, ys;
        bool         lowLeft;   // the line passes (0.5, 0)
        bool         highLeft;  // the line passes (0.5, 1)
    };
    // From the points (0, 0), (1, 1), (2, 0), stairs add one corner between neighbours, so 3
    // points become 5. Plain stairs reach (1, 0) before (1, 1), inverted ones (0, 1) before (1,
    // 1). The last case shows that the inverted flag has no effect alone.
    const Case cases[] = {
        { "straight", false, false, { 0, 1, 2 }, { 0, 1, 0 }, false, false },
        { "stairs", true, false, { 0, 1, 1, 2, 2 }, { 0, 0, 1, 1, 0 }, true, false },
        { "inverted", true, true, { 0, 0, 1, 1, 2 }, { 0, 1, 1, 0, 0 }, false, true },
        { "inverted without stairs draws straight", false, true, { 0, 1, 2 }, { 0, 1, 0 }, false, false },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel chart;
        chart.legend.visible = false;
        LineSeries & line = chart.addSeries("line");
        line.pen.color = clRed;
        // A wider line makes the probes robust, as pixelAt() cuts the coordinates to whole pixels
        // and could miss a thin line by one.
        line.pen.width = 3;
        line.addXY(0, 0);
        line.addXY(1, 1);
        line.addXY(2, 0);
        line.stairs = c.stairs;
        line.invertedStairs = c.inverted;
        std::vector<double> xs, ys;
        line.drawnLine(xs, ys);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);

        // The margins keep the levels 0 and 1 away from the edges of the plot, where an axis line
        // could cover them.
        chart.axis(AxisKind::Bottom).setMinMax(-0.5, 2.5);
        chart.axis(AxisKind::Left).setMinMax(-0.5, 1.5);
        ChartView view;
        view.setModel(&chart);
        const QImage image = pictureOf(view);
        // The straight line passes x = 0.5 at the height 0.5, so it touches neither probe, and one
        // probe each tells the two kinds of stairs apart.
        EXPECT_EQ(c.lowLeft, pixelAt(view, image, 0.5, 0) == rgb(clRed));
        EXPECT_EQ(c.highLeft, pixelAt(view, image, 0.5, 1) == rgb(clRed));
    }
}

TEST(ChartKitLine, AssignTakesTheLinesOwnSettingsAndPointerSizes) {
    LineSeries source;
    source.stairs = true;
    source.invertedStairs = true;
    source.stacked = LineStacking::Overlap;
    source.drawArea = true;
    source.dark3D = false;
    source.clickableLine = false;
    source.lineHeight = 4;
    source.depth = 20;
    source.pointer.size = 2;
    source.pointer.vertSize = 6;
    LineSeries target;
    // The target has a point of its own while the source has none, so the final count shows that
    // assign() neither clears nor replaces points.
    target.addXY(1, 2);
    target.assign(source);
    EXPECT_TRUE(target.stairs && target.invertedStairs && target.drawArea);
    EXPECT_FALSE(target.dark3D || target.clickableLine);
    EXPECT_EQ(LineStacking::Overlap, target.stacked);
    EXPECT_EQ(4, target.lineHeight);
    EXPECT_EQ(20, target.depth);
    EXPECT_EQ(6, target.pointer.verticalSize());
    EXPECT_EQ(1u, target.count()) << "points are not assigned";

    SeriesPointer square;
    square.size = 5;
    EXPECT_EQ(5, square.verticalSize()) << "without a vertical size the pointer is square";
}

TEST(ChartKitLine, PointersOfTwoSizesAreDrawnWithTheirOwnExtents) {
    ChartModel chart;
    chart.legend.visible = false;
    LineSeries & line = chart.addSeries("tall");
    line.pen.visible = false;
    line.pointer.visible = true;
    line.pointer.style = PointerStyle::Rectangle;
    line.pointer.brushColor = clBlue;
    line.pointer.frame.color = clBlue;
    line.pointer.size = 2;
    // The sizes are measured from the middle outward. With 12 the pointer reaches beyond 9 pixels
    // up and down, and with 2 it ends before 6 pixels to either side, which is what the four
    // probes check.
    line.pointer.vertSize = 12;
    line.addXY(1, 1);
    chart.axis(AxisKind::Bottom).setMinMax(0, 2);
    chart.axis(AxisKind::Left).setMinMax(0, 2);
    ChartView view;
    view.setModel(&chart);
    const QImage image = pictureOf(view);
    const int cx = static_cast<int>(view.xAxis->coordToPixel(1));
    const int cy = static_cast<int>(view.yAxis->coordToPixel(1));
    EXPECT_EQ(rgb(clBlue), image.pixel(cx, cy - 9)) << "tall";
    EXPECT_EQ(rgb(clBlue), image.pixel(cx, cy + 9));
    EXPECT_NE(rgb(clBlue), image.pixel(cx + 6, cy)) << "narrow";
    EXPECT_NE(rgb(clBlue), image.pixel(cx - 6, cy));
}

// A chart fed point by point (valuesChanged): the curves take every point
// and the axes their ranges, but the picture is drawn at most once per
// frame; values in place of the old ones, a series switched off, a line
// drawn by more than its curve and a hidden chart each still end in the
// right picture.
TEST(ChartKitView, ValuesFedPointByPointAreDrawnOncePerFrame) {
    ChartModel chart;
    LineSeries & line = chart.addSeries("line");
    ChartView view;
    view.setModel(&chart);
    view.resize(400, 300);
    // The view has to be shown, because a hidden one puts off its drawing, as tested further down.
    // The counter is connected after this, so earlier pictures are not counted.
    view.show();
    int pictures = 0;
    QObject::connect(&view, &QCustomPlot::afterReplot, [&pictures]() { ++pictures; });
    // With a frame of a minute the timer cannot fire during the loop, so a picture can come from
    // flushValues() alone and the counts are exact.
    view.setValuesFrameMs(60000);
    const auto drawnPoints = [&view]() { return view.curveOf(0) != nullptr ? view.curveOf(0)->dataCount() : -1; };

    for (int i = 0; i < 1000; ++i) {
        // The values cycle through 0 to 6, which gives the upper end 6 of the vertical axis below.
        // The last point, 999, has 999 % 7 = 5.
        line.addXY(i, i % 7);
        chart.valuesChanged();
    }
    EXPECT_EQ(0, pictures);             // within the frame of the last build
    EXPECT_TRUE(view.valuesPending());
    view.flushValues();
    EXPECT_EQ(1, pictures);
    EXPECT_FALSE(view.valuesPending());
    ASSERT_EQ(1000, drawnPoints());
    EXPECT_DOUBLE_EQ(999, view.curveOf(0)->data()->at(999)->key);
    EXPECT_DOUBLE_EQ(999 % 7, view.curveOf(0)->data()->at(999)->value);
    EXPECT_DOUBLE_EQ(0, view.xAxis->range().lower);      // the automatic axes follow the points
    EXPECT_DOUBLE_EQ(999, view.xAxis->range().upper);
    EXPECT_DOUBLE_EQ(6, view.yAxis->range().upper);

    // new values in place of the old ones (a profile): all of them are taken
    line.clear();
    // Three points after a thousand: the view must not assume that points are just appended, but
    // has to drop the old ones and fit the axes again, here up to 12.
    for (int i = 0; i < 3; ++i)
        line.addXY(i, 10.0 + i);
    chart.valuesChanged();
    view.flushValues();
    ASSERT_EQ(3, drawnPoints());
    EXPECT_DOUBLE_EQ(12, view.curveOf(0)->data()->at(2)->value);
    EXPECT_DOUBLE_EQ(12, view.yAxis->range().upper);
    // The number of points stays 3, so comparing counts would not reveal this change. The view has
    // to take over the new value nonetheless.
    line.setValue(1, 1, 20);            // one value changed, the count kept
    chart.valuesChanged();
    view.flushValues();
    EXPECT_DOUBLE_EQ(20, view.curveOf(0)->data()->at(1)->value);

    // the frame's timer draws pending values when it is due
    view.setValuesFrameMs(20);
    line.addXY(3, 1);
    chart.valuesChanged();
    // The macro runs the event loop until the condition holds, which lets the frame's timer fire.
    // The long limit matters on a slow machine only.
    QTRY_VERIFY_WITH_TIMEOUT(!view.valuesPending(), 5000);
    EXPECT_EQ(4, drawnPoints());

    // a hidden chart draws when it is shown
    view.hide();
    const int before = pictures;
    // Longer than the frame of 20 ms, so the next values arrive after the last frame has ended.
    // The second wait gives a timer the time to draw, which must not happen while the view is
    // hidden.
    QTest::qWait(30);
    line.addXY(4, 1);
    chart.valuesChanged();
    QTest::qWait(30);
    EXPECT_EQ(before, pictures);
    view.show();
    // Checked without running the event loop in between, so the pending values have to be drawn
    // during show() itself.
    EXPECT_FALSE(view.valuesPending());
    EXPECT_EQ(5, drawnPoints());

    // stairs and switched-off series build the chart again at once
    line.stairs = true;
    chart.changed();
    // The change of a setting has already drawn the stairs, so the count is read after it. A
    // further picture must then come from the new values.
    const int built = pictures;
    line.addXY(5, 2);
    chart.valuesChanged();
    // Stairs draw more points than the series has, so appending to the curve would not do. The
    // view rebuilds during the call and leaves nothing pending.
    EXPECT_FALSE(view.valuesPending());
    EXPECT_GT(pictures, built);
    line.stairs = false;
    line.active = false;
    // The series was switched off without changed(). The announcement of values has to notice this
    // too and remove the curve.
    chart.valuesChanged();
    EXPECT_EQ(nullptr, view.curveOf(0));
}
