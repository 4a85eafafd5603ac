// The chart kit's series kinds: palette colours, contour levels, the class
// registry, series type changes and the axes that palette series size.

#include <gtest/gtest.h>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/SurfaceSeries.h"

using namespace PLATFORM;

namespace {

/*! A 3 x 2 field over x {0, 1, 2} and z {10, 20} with values x + z / 10. */
void fillField(PaletteSeries & s) {
    for (double z : {10.0, 20.0})
        for (double x : {0.0, 1.0, 2.0})
            s.addXYZ(x, x + z / 10, z);
}

} // namespace

TEST(ChartKitRegistry, CreatesEveryKitKindByNameAndTakesNewOnes) {
    for (const char * name : {"TLineSeries", "TSurfaceSeries", "TContourSeries", "TColorGridSeries"}) {
        std::unique_ptr<ChartSeries> s = ChartSeriesRegistry::create(name);
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(name, s->className());
        EXPECT_EQ(name, s->clone()->className());
    }
    EXPECT_FALSE(ChartSeriesRegistry::create("TBarSeries"));
    EXPECT_FALSE(ChartSeriesRegistry::isRegistered("OwnSeries"));

    class OwnSeries : public SurfaceSeries {
    public:
        std::string className() const override { return "OwnSeries"; }
    };
    ChartSeriesRegistry::registerClass("OwnSeries", []() { return std::unique_ptr<ChartSeries>(new OwnSeries()); });
    ASSERT_TRUE(ChartSeriesRegistry::isRegistered("OwnSeries"));
    EXPECT_EQ("OwnSeries", ChartSeriesRegistry::create("OwnSeries")->className());
}


TEST(ChartKitSeries, PointsKeepFurtherValuesColoursAndLabelsInOrder) {
    LineSeries line;                          // ascending: sorted by x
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
    surface.addXYZ(3, 1, 7);
    surface.addXYZ(1, 2, 8);
    EXPECT_EQ(3, surface.valueListCount());
    EXPECT_EQ((std::vector<double>{3, 1}), surface.xValues());
    EXPECT_EQ((std::vector<double>{7, 8}), surface.zValues());

    // The mandatory value alone: x counts the points (y on a horizontal series).
    LineSeries horizontal;
    horizontal.horizontal = true;
    horizontal.add(5);
    horizontal.add(6);
    EXPECT_EQ((std::vector<double>{5, 6}), horizontal.xValues());
    EXPECT_EQ((std::vector<double>{0, 1}), horizontal.yValues());
}

TEST(ChartKitSeries, MarksFindCustomPositions) {
    SeriesMarks marks;
    EXPECT_FALSE(marks.existCustom());
    marks.positions.resize(3);
    SeriesMarkPosition p;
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
    s.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.0, s.rangeMinimum());
    EXPECT_DOUBLE_EQ(4.0, s.rangeMaximum());
    EXPECT_EQ(0x000000u, s.valueColor(1.0));
    EXPECT_EQ(0x0000FFu, s.valueColor(4.0));
    EXPECT_EQ(0x000080u, s.valueColor(2.5));    // half way: 127.5 rounds up
    EXPECT_EQ(0x0000FFu, s.valueColor(99));     // beyond the range: the end colour
    s.setMidColor(0x00FF00);
    EXPECT_EQ(0x00FF00u, s.valueColor(2.5));

    // The palette wins over the range: first step not below the value.
    s.usePalette = true;
    s.palette = { {2.0, 0x11}, {3.0, 0x22}, {4.0, 0x33} };
    EXPECT_EQ(0x11u, s.valueColor(1.0));
    EXPECT_EQ(0x11u, s.valueColor(2.0));
    EXPECT_EQ(0x22u, s.valueColor(2.01));
    EXPECT_EQ(0x33u, s.valueColor(7.0));        // above all steps: the last colour

    // A point's own colour (also clNone) wins over the palette.
    s.setColor(0, clNone);
    EXPECT_EQ(clNone, s.getValueColor(0));
    EXPECT_EQ(0x11u, s.getValueColor(1));       // value 2

    s.usePalette = false;
    s.useColorRange = false;
    s.seriesColor = 0xABCDEF;
    EXPECT_EQ(0xABCDEFu, s.valueColor(3));
}

TEST(ChartKitPalette, PaletteWithoutValuesIsSpreadOverTheData) {
    SurfaceSeries s;
    fillField(s);                            // 1 .. 4
    s.usePalette = true;
    s.palette.assign(3, PaletteEntry());       // colours only, as copied in
    s.palette[0].color = 1;
    s.palette[1].color = 2;
    s.palette[2].color = 3;
    s.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(2.0, s.palette[0].upToValue);
    EXPECT_DOUBLE_EQ(3.0, s.palette[1].upToValue);
    EXPECT_DOUBLE_EQ(4.0, s.palette[2].upToValue);
    // ascending values stay as they are
    s.palette[0].upToValue = 1.5;
    s.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.5, s.palette[0].upToValue);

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
    c.numLevels = 3;
    c.doBeforeDrawChart();
    ASSERT_EQ(3u, c.levels.size());
    EXPECT_DOUBLE_EQ(2.0, c.levels[0].upToValue);
    EXPECT_DOUBLE_EQ(4.0, c.levels[2].upToValue);
    EXPECT_EQ(c.valueColor(2.0), c.levels[0].color);
    c.levels[0].upToValue = 1.25;               // levels of the user stay
    c.doBeforeDrawChart();
    EXPECT_DOUBLE_EQ(1.25, c.levels[0].upToValue);
    c.numLevels = 5;                            // a new count makes new levels
    c.doBeforeDrawChart();
    EXPECT_EQ(5u, c.levels.size());
}

TEST(ChartKitModel, ChangeSeriesTypeKeepsSettingsPointsAndPlace) {
    ChartModel chart;
    chart.addSeries("first");
    ContourSeries & contour = chart.addSeriesOf<ContourSeries>("field");
    fillField(contour);
    contour.numLevels = 7;
    contour.usePalette = true;
    contour.palette = { {1, 5}, {2, 6} };
    contour.setStartColor(0x010203);
    contour.tag = 42;
    contour.yValueSource = "Data";
    contour.setColor(1, 0x777777);
    contour.marks.positions.resize(2);
    contour.marks.positions[1] = SeriesMarkPosition();
    contour.marks.positions[1]->custom = true;
    chart.addSeries("last");

    ChartSeries * changed = chart.changeSeriesType(1, "TSurfaceSeries");
    ASSERT_NE(nullptr, changed);
    EXPECT_EQ(1, chart.indexOf(changed));
    EXPECT_EQ(&chart, changed->parentChart());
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
    EXPECT_EQ((std::vector<double>{10, 10, 10, 20, 20, 20}), surface->zValues());
    EXPECT_EQ(0x777777u, surface->color(1));
    EXPECT_TRUE(surface->marks.existCustom());

    // Back to a contour: the level count is the new series' own.
    auto * back = dynamic_cast<ContourSeries *>(chart.changeSeriesType(1, "TContourSeries"));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(10, back->numLevels);
    EXPECT_EQ(6u, back->count());

    // Into a line: the points keep their order, z is dropped.
    ChartSeries * line = chart.changeSeriesType(1, "TLineSeries");
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(2, line->valueListCount());
    EXPECT_EQ((std::vector<double>{0, 1, 2, 0, 1, 2}), line->xValues());

    EXPECT_EQ(nullptr, chart.changeSeriesType(1, "TNoSuchSeries"));
    EXPECT_EQ(line, &chart.series(1));
    EXPECT_EQ(nullptr, chart.changeSeriesType(3, "TLineSeries"));
}

TEST(ChartKitModel, PaletteSeriesSpanZVerticallyAndValuesInDepth) {
    ChartModel chart;
    ColorGridSeries & grid = chart.addSeriesOf<ColorGridSeries>();
    fillField(grid);
    chart.adjustMaxMin();
    EXPECT_DOUBLE_EQ(0, chart.axis(AxisKind::Bottom).minimum);
    EXPECT_DOUBLE_EQ(2, chart.axis(AxisKind::Bottom).maximum);
    EXPECT_DOUBLE_EQ(10, chart.axis(AxisKind::Left).minimum);
    EXPECT_DOUBLE_EQ(20, chart.axis(AxisKind::Left).maximum);
    EXPECT_DOUBLE_EQ(1, chart.axis(AxisKind::Depth).minimum);
    EXPECT_DOUBLE_EQ(4, chart.axis(AxisKind::Depth).maximum);

    // Moving and taking series.
    chart.addSeries("line");
    chart.moveSeries(1, 0);
    EXPECT_EQ("line", chart.series(0).title);
    std::unique_ptr<ChartSeries> taken = chart.takeSeries(1);
    EXPECT_EQ(taken.get(), static_cast<ChartSeries *>(&grid));
    EXPECT_EQ(nullptr, taken->parentChart());
    EXPECT_EQ(1u, chart.seriesCount());
    EXPECT_FALSE(chart.takeSeries(5));
}

TEST(ChartKitModel, OverlaysDrawInOrderAndErrorsReachTheHandler) {
    ChartModel chart;
    std::string order;
    struct NoCanvas : ChartCanvas {
        DrawingSurface & surface() override { throw 1; }
        const ChartModel & chart() const override { throw 1; }
        double position(AxisKind, double v) const override { return v; }
        double value(AxisKind, double p) const override { return p; }
        SurfaceRect plotRect() const override { return {}; }
        void stretchDraw(const QImage &, double, double, double, double, bool) override {}
    } canvas;
    const int a = chart.addOverlay([&](ChartCanvas &) { order += "a"; });
    chart.addOverlay([&](ChartCanvas &) { order += "b"; });
    chart.drawOverlays(canvas);
    chart.removeOverlay(a);
    chart.drawOverlays(canvas);
    EXPECT_EQ("abb", order);

    chart.reportError("no handler");
    EXPECT_EQ("no handler", chart.lastError());
    std::vector<std::string> reported;
    chart.errorHandler = [&](const std::string & t) { reported.push_back(t); };
    chart.reportError("handled");
    EXPECT_EQ(std::vector<std::string>{"handled"}, reported);
}
