// Grid series loaded from profiles and the colour map drawn from them:
// coordinates, missing values, the cell geometry in centre and node mode,
// cell colours, blends, bitmap size and the reports of a bad geometry; the
// shared result files read back and mapped onto their grid.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ColorTools.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/RecordingSurface.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/GridValueConversion.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using PLATFORM::TColor;

namespace {

/*! A profile over \a xs and \a ys; value(i, j) = 10 i + j unless listed as missing. */
std::unique_ptr<Dim3DOutp> profile(const std::vector<double> & xs, const std::vector<double> & ys,
                                   const std::vector<std::pair<int, int>> & missing = {}) {
    auto p = std::make_unique<Dim3DOutp>(static_cast<std::uint32_t>(xs.size()), static_cast<std::uint32_t>(ys.size()));
    for (std::uint32_t i = 0; i < xs.size(); ++i)
        p->xValues().set(i, xs[i]);
    for (std::uint32_t j = 0; j < ys.size(); ++j)
        p->yValues().set(j, ys[j]);
    for (std::uint32_t i = 0; i < xs.size(); ++i)
        for (std::uint32_t j = 0; j < ys.size(); ++j) {
            bool gone = false;
            for (const auto & m : missing)
                gone = gone || (m.first == int(i) && m.second == int(j));
            p->setValue(i, j, gone ? DimValue() : DimValue(10.0 * i + j));
        }
    p->selectWhole();
    return p;
}

/*! Metres to millimetres for coordinates, values plus 1000. */
class MilliConversion : public GridValueConversion {
public:
    bool ConvertX(DimValue & x) const override { x.set(x.value() * 1000); return true; }
    bool ConvertZ(DimValue & z) const override { z.set(z.value() * 1000); return true; }
    bool ConvertValue(double & v) const override { v += 1000; return true; }
};

/*! x pixels = 10 x, y pixels = 100 - 10 z; records the stretched picture. */
class TestCanvas : public PLATFORM::ChartCanvas {
public:
    PLATFORM::RecordingSurface  recorder;
    PLATFORM::ChartModel        model;
    QImage                      picture;
    double                      rect[4] = {0, 0, 0, 0};
    bool                        whiteTransparent = false;
    int                         stretches = 0;

    PLATFORM::DrawingSurface & surface() override { return recorder; }
    const PLATFORM::ChartModel & chart() const override { return model; }
    double position(PLATFORM::AxisKind axis, double v) const override {
        return axis == PLATFORM::AxisKind::Bottom || axis == PLATFORM::AxisKind::Top ? 10 * v : 100 - 10 * v;
    }
    double value(PLATFORM::AxisKind axis, double p) const override {
        return axis == PLATFORM::AxisKind::Bottom || axis == PLATFORM::AxisKind::Top ? p / 10 : (100 - p) / 10;
    }
    PLATFORM::SurfaceRect plotRect() const override { return {0, 0, 400, 100}; }
    void stretchDraw(const QImage & image, double l, double t, double r, double b, bool white) override {
        picture = image;
        rect[0] = l; rect[1] = t; rect[2] = r; rect[3] = b;
        whiteTransparent = white;
        ++stretches;
    }
};

/*! A colour map over the given centres with values 1 .. n, ready to draw. */
CMyColorGrid & gridOf(PLATFORM::ChartModel & chart, const std::vector<double> & xs, const std::vector<double> & zs) {
    CMyColorGrid & g = chart.addSeriesOf<CMyColorGrid>();
    g.SetIrregularGrid(true);
    double v = 1;
    for (double z : zs)
        for (double x : xs)
            g.AddXYZ(x, v++, z);
    g.doBeforeDrawChart();
    return g;
}

} // namespace

// --- loading profiles -------------------------------------------------------------

TEST(GridSeriesLoad, DescendingSecondCoordinateComesInAscendingAndConverted) {
    auto data = profile({1, 2}, {0.3, 0.2, 0.1});
    CMyCustom3DGridSeries s;
    s.SetIrregularGrid(true);
    MilliConversion mm;
    ASSERT_TRUE(s.LoadDataSet(*data, &mm));
    EXPECT_TRUE(s.Loaded());
    EXPECT_TRUE(s.Ready());
    ASSERT_EQ(3u, s.ZCoordinates().size());
    EXPECT_DOUBLE_EQ(100, s.ZCoordinates()[0].value());
    EXPECT_DOUBLE_EQ(300, s.ZCoordinates()[2].value());
    EXPECT_DOUBLE_EQ(2000, s.XCoordinates()[1].value());
    // Points per x in ascending z; values converted, the matrix as read.
    ASSERT_EQ(6u, s.count());
    EXPECT_EQ((std::vector<double>{100, 200, 300, 100, 200, 300}), s.zValues());
    EXPECT_DOUBLE_EQ(1002, s.y(0));             // x index 0, y index 2 (z 0.1)
    EXPECT_DOUBLE_EQ(2.0, s.ValueMatrix()[0][2].value());
    EXPECT_DOUBLE_EQ(12.0, s.GetXZValue(1, 2));
    EXPECT_DOUBLE_EQ(0.0, s.GetXZValue(5, 0));  // outside the matrix

    s.FillGridIndex();
    EXPECT_EQ(2, s.NumXValues());
    EXPECT_EQ(3, s.NumZValues());
    EXPECT_EQ(0, s.GetGridIndex(1, 1));         // (1000 mm, 100 mm)
}

TEST(GridSeriesLoad, MissingValuesKeepTheFirstRowAndColumnOnly) {
    // Missing: (0, 1) in the first column, (2, 0) in the first row, (1, 1) inside.
    auto data = profile({0.5, 1.5, 2.5}, {0.5, 1.5}, {{0, 1}, {2, 0}, {1, 1}});
    CMyCustom3DGridSeries s;
    s.SetIrregularGrid(true);
    ASSERT_TRUE(s.LoadDataSet(*data, nullptr));
    EXPECT_EQ(5u, s.count());
    s.FillGridIndex();
    EXPECT_EQ(3, s.NumXValues());
    EXPECT_EQ(2, s.NumZValues());
    const int firstColumn = s.GetGridIndex(1, 2);
    ASSERT_GE(firstColumn, 0);
    EXPECT_EQ(0.0, s.y(static_cast<std::size_t>(firstColumn)));
    EXPECT_EQ(PLATFORM::clNone, s.color(static_cast<std::size_t>(firstColumn)));
    const int firstRow = s.GetGridIndex(3, 1);
    ASSERT_GE(firstRow, 0);
    EXPECT_EQ(PLATFORM::clNone, s.color(static_cast<std::size_t>(firstRow)));
    EXPECT_EQ(-1, s.GetGridIndex(2, 2));        // the inner gap has no point
    EXPECT_EQ(PLATFORM::clDefault, s.color(static_cast<std::size_t>(s.GetGridIndex(2, 1))));
}

TEST(GridSeriesLoad, AFailedLoadIsReportedAndLeavesTheSeriesUnready) {
    auto data = profile({1, 2}, {1, 2});
    ASSERT_TRUE(data->setSelection(0, 1, 0, 1));
    data->xValues().resize(1);                  // the selection now reaches past the axis
    CMyCustom3DGridSeries s;
    EXPECT_FALSE(s.LoadDataSet(*data, nullptr));
    EXPECT_FALSE(s.Loaded());
    EXPECT_FALSE(s.Ready());
    s.FillGridIndex();                          // not ready: drawing prepares nothing
    s.doBeforeDrawChart();
}

TEST(GridSeriesValues, CountsSamplesAndTheValueEvent) {
    CMyCustom3DGridSeries s;
    s.AddSampleValues(0);
    EXPECT_EQ(0u, s.count());
    s.AddSampleValues(4);
    EXPECT_EQ(16u, s.count());
    EXPECT_DOUBLE_EQ(0.5, s.y(0));              // GetXZValue(0, 0) of the sample surface
    EXPECT_EQ(4, s.NumSampleValues());
    EXPECT_DOUBLE_EQ(0.0, s.GetXZValue(0, 0));  // sample mode is over

    s.OnGetYValue = [](CMyCustom3DGridSeries &, int x, int z) { return 100.0 * x + z; };
    s.SetNumXValues(4);                         // the same count: nothing new
    EXPECT_EQ(16u, s.count());
    s.SetNumXValues(2);
    ASSERT_EQ(8u, s.count());
    EXPECT_DOUBLE_EQ(103.0, s.y(7));            // x 2, z 4 -> positions (1, 3)
    EXPECT_EQ((std::vector<double>{1, 2, 1, 2, 1, 2, 1, 2}), s.xValues());

    CMyColorGrid other;
    other.AddValues(s);
    EXPECT_EQ(8u, other.count());
    EXPECT_TRUE(CMyCustom3DGridSeries::IsValidSeriesSource(&other));
    PLATFORM::LineSeries line;
    EXPECT_FALSE(CMyCustom3DGridSeries::IsValidSeriesSource(&line));
}

TEST(GridSeriesValues, BothGridClassesAreCreatedByName) {
    CMyColorGrid::Register();
    auto grid = PLATFORM::ChartSeriesRegistry::create("CMyColorGrid");
    ASSERT_TRUE(grid);
    EXPECT_NE(nullptr, dynamic_cast<CMyColorGrid *>(grid.get()));
    EXPECT_TRUE(PLATFORM::ChartSeriesRegistry::create("CMyCustom3DGridSeries"));
}

// --- colour-map geometry -----------------------------------------------------------

TEST(ColorMapGeometry, CentreAndNodeModeFromTheCoordinates) {
    struct Case {
        std::vector<double> xs;
        bool                node;
        std::vector<double> widths;
        std::vector<int>    edges;
        double              origin, end;
    };
    const Case cases[] = {
        { {0.5, 1.5, 3.0}, false, {1, 1, 2}, {0, 1, 2, 4}, 0.0, 4.0 },
        { {1, 2, 2.5},     true,  {1, 0.5},  {0, 2, 3},    1.0, 2.5 },
        { {0, 1, 3},       true,  {1, 2},    {0, 1, 3},    0.0, 3.0 },   // a first node at 0
    };
    for (const Case & c : cases) {
        PLATFORM::ChartModel chart;
        CMyColorGrid & g = gridOf(chart, c.xs, {0.5, 1.5});
        g.SetAdaptiveBitmap(false);
        g.CalcGeometry(100, 100);
        EXPECT_EQ(c.node, g.XNodeMode()) << c.xs[2];
        EXPECT_EQ(c.widths, g.XWidths()) << c.xs[2];
        EXPECT_EQ(c.edges, g.XEdges()) << c.xs[2];
        EXPECT_DOUBLE_EQ(c.origin, g.XOrigin());
        EXPECT_DOUBLE_EQ(c.end, g.XEnd());
        EXPECT_EQ(static_cast<int>(c.widths.size()), g.Cells().XCells());
        EXPECT_FALSE(g.ZNodeMode());
        EXPECT_EQ((std::vector<double>{1, 1}), g.ZWidths());
    }
}

TEST(ColorMapGeometry, CentreModeZWidthOfZeroBecomesTiny) {
    PLATFORM::ChartModel chart;
    // z centres 0.5, 1.5, 2.0: third width 2 (2.0 - 2) = 0 -> 0.001
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5}, {0.5, 1.5, 2.0});
    g.CalcGeometry(200, 100);
    EXPECT_FALSE(g.ZNodeMode());
    ASSERT_EQ(3u, g.ZWidths().size());
    EXPECT_DOUBLE_EQ(0.001, g.ZWidths()[2]);
    // The narrow cell would make the bitmap 2000 pixels high: the adaptive
    // bitmap doubles the scales until it holds at most 8 times the screen area.
    EXPECT_GT(g.BitmapHeight(), 0);
    EXPECT_LE(1LL * g.BitmapWidth() * g.BitmapHeight(), 8LL * 200 * 100);
}

TEST(ColorMapGeometry, AColumnWithItsOnlyPointInTheLastRowIsAccepted) {
    PLATFORM::ChartModel chart;
    CMyColorGrid & g = chart.addSeriesOf<CMyColorGrid>();
    g.SetIrregularGrid(true);
    g.AddXYZ(0.5, 1, 0.5);
    g.AddXYZ(1.5, 2, 0.5);
    g.AddXYZ(0.5, 3, 1.5);
    g.AddXYZ(1.5, 4, 1.5);
    g.AddXYZ(3.0, 5, 1.5);      // column 3 has a point in the last row only
    g.doBeforeDrawChart();
    g.SetAdaptiveBitmap(false);
    ASSERT_NO_THROW(g.CalcGeometry(100, 100));
    EXPECT_EQ((std::vector<double>{1, 1, 2}), g.XWidths());
    g.FillRects();
    EXPECT_FALSE(g.Cells().Cell(2, 0).valid);   // the empty cell below it
    EXPECT_TRUE(g.Cells().Cell(2, 1).valid);
}

TEST(ColorMapGeometry, AdaptiveBitmapFollowsTheScreenSize) {
    PLATFORM::ChartModel chart;
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5, 3.0}, {0.5, 1.5});   // 4 x 2 units
    g.SetAdaptiveBitmap(false);
    g.CalcGeometry(40, 20);
    EXPECT_EQ(4, g.BitmapWidth());
    EXPECT_EQ(2, g.BitmapHeight());
    g.SetAdaptiveBitmap(true);
    g.CalcGeometry(40, 20);                     // halved until one side reaches the screen
    EXPECT_EQ(64, g.BitmapWidth());
    EXPECT_EQ(32, g.BitmapHeight());
    EXPECT_EQ((std::vector<int>{0, 16, 32, 64}), g.XEdges());
    g.CalcGeometry(1, 0);                       // no room: doubled until nothing is left
    EXPECT_EQ(0, 1LL * g.BitmapWidth() * g.BitmapHeight());
}

TEST(ColorMapGeometry, AMapFirstDrawnSmallGetsItsBitmapAgainAtItsFullSize) {
    // A window draws its chart once before it is laid out: the bitmap made
    // for that size would merge the narrow cells at the full size.
    PLATFORM::ChartModel chart;
    chart.legend.visible = false;
    CMyColorGrid & g = gridOf(chart, {0.005, 0.02, 0.055, 0.13, 0.23, 0.305}, {0.5, 1.5});
    PLATFORM::ChartView view;
    view.resize(40, 30);
    view.setModel(&chart);
    view.toPixmap(40, 30, 1.0);
    const int small = g.BitmapWidth();
    view.resize(600, 400);
    view.toPixmap(600, 400, 1.0);
    EXPECT_GT(g.BitmapWidth(), small);
    EXPECT_GE(g.BitmapWidth(), 33) << "a pixel at least per smallest width (widths 1, 2, 5, 10, 10, 5)";
    for (std::size_t k = 1; k < g.XEdges().size(); ++k)
        EXPECT_LT(g.XEdges()[k - 1], g.XEdges()[k]) << "cell " << k - 1 << " vanished";
}

/*! Many equal narrow cells beside a tiny one across: the first doubled
    scale would round every column to nothing. The bitmap keeps a column per
    cell, and a small chart view (a tiled window) shows both halves of the
    map in their colours where their values lie. */
TEST(ColorMapGeometry, ManyNarrowColumnsInASmallPlotAreStillDrawn) {
    PLATFORM::ChartModel chart;
    chart.legend.visible = false;
    std::vector<double> xs;
    for (int i = 0; i < 2000; ++i)
        xs.push_back(i + 0.5);
    CMyColorGrid & g = gridOf(chart, xs, {0.5, 1.5, 2.0});    // z widths 1, 1 and 0.001
    const TColor left = 0x0000FF, right = 0xFF0000;
    g.usePalette = true;
    g.palette = { {1000, left}, {2000, right}, {3000, left}, {4000, right}, {5000, left}, {6000, right} };
    g.SetInterpolate(false);
    g.pen.visible = false;                      // as a new map: no grid lines
    for (const auto & size : { std::pair<int, int>(225, 55), std::pair<int, int>(60, 300), std::pair<int, int>(20, 20) }) {
        g.CalcGeometry(size.first, size.second);
        EXPECT_GE(g.BitmapWidth(), size.first) << size.first << " x " << size.second;
        EXPECT_GE(g.BitmapHeight(), size.second) << size.first << " x " << size.second;
    }

    PLATFORM::ChartView view;
    view.resize(290, 115);
    view.setModel(&chart);
    const QImage picture = view.toPixmap(290, 115, 1.0).toImage();
    const QRect plot = view.axisRect()->rect();
    ASSERT_TRUE(plot.isValid());
    const QRect leftHalf(plot.left(), plot.top(), plot.width() / 2, plot.height());
    const QRect rightHalf(plot.left() + plot.width() / 2, plot.top(), plot.width() - plot.width() / 2, plot.height());
    const int area = plot.width() * plot.height() / 2;
    EXPECT_GT(test_support::countColour(picture, leftHalf, left), area / 2) << "plot " << plot.width() << " x " << plot.height();
    EXPECT_GT(test_support::countColour(picture, rightHalf, right), area / 2);
    EXPECT_LT(test_support::countColour(picture, leftHalf, right), area / 20);
    EXPECT_LT(test_support::countColour(picture, rightHalf, left), area / 20);
}

// --- colours and drawing -----------------------------------------------------------

TEST(ColorMapDrawing, CellsTakePaletteColoursAndMissingOnesAreWhite) {
    PLATFORM::ChartModel chart;
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5, 2.5}, {0.5, 1.5});  // values 1..6
    g.usePalette = true;
    g.palette = { {2, 0x0000FF}, {4, 0x00FF00}, {6, 0xFF0000} };
    g.setColor(4, PLATFORM::clNone);            // the value 5 at (1.5, 1.5)
    g.SetAdaptiveBitmap(false);
    g.CalcGeometry(30, 20);
    g.FillRects();
    EXPECT_EQ(0x0000FFu, g.Cells().Cell(0, 0).color);
    EXPECT_EQ(0x00FF00u, g.Cells().Cell(2, 0).color);
    EXPECT_FALSE(g.Cells().Cell(1, 1).valid);
    EXPECT_EQ(0xFFFFFFu, g.Cells().Cell(1, 1).color);
    EXPECT_EQ(0xFF0000u, g.Cells().Cell(2, 1).color);

    const QImage image = g.PaintBitmap();
    ASSERT_EQ(QSize(3, 2), image.size());
    EXPECT_EQ(qRgb(255, 0, 0), image.pixel(0, 0));      // TColor 0x0000FF is red; row 0 is z origin
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(1, 1));
    EXPECT_EQ(qRgb(0, 0, 255), image.pixel(2, 1));
}

TEST(ColorMapDrawing, InterpolatedCellsBlendTowardTheirNeighbours) {
    PLATFORM::ChartModel chart;
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5}, {0.5, 1.5});
    g.usePalette = true;
    g.palette = { {1, 0x0000FF}, {2, 0xFF0000}, {4, 0x00FF00} };
    g.SetInterpolate(true);
    g.SetAdaptiveBitmap(true);
    g.CalcGeometry(9, 9);                       // 2 x 2 cells, halved until 16 x 16 pixels
    g.FillRects();
    const KXCG::ColorRect & a = g.Cells().Cell(0, 0);
    const KXCG::ColorRect & b = g.Cells().Cell(1, 0);
    EXPECT_EQ(PLATFORM::BlendColor(0x0000FF, 0xFF0000), a.rightBlend);
    EXPECT_EQ(0x0000FFu, a.leftBlend);          // no neighbour: its own colour
    EXPECT_EQ(PLATFORM::BlendColor(0xFF0000, 0x0000FF), b.leftBlend);
    EXPECT_EQ(1, a.xBand);
    const QImage image = g.PaintBitmap();
    const int w = a.right - a.left;
    ASSERT_GE(w, 3);
    // centre third in the cell colour, right third in the blend
    const QRgb centre = image.pixel(a.left + w / 2, a.top + (a.bottom - a.top) / 2);
    const QRgb right = image.pixel(a.right - 1, a.top + (a.bottom - a.top) / 2);
    EXPECT_EQ(qRgb(255, 0, 0), centre);
    const TColor blend = a.rightBlend;
    EXPECT_EQ(qRgb(int(blend & 0xFF), int((blend >> 8) & 0xFF), int((blend >> 16) & 0xFF)), right);
}

TEST(ColorMapDrawing, InterpolatedCornersBlendTheNeighboursBlends) {
    PLATFORM::ChartModel chart;
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5}, {0.5, 1.5});     // values 1, 2 (z 0.5), 3, 4 (z 1.5)
    const TColor a = 0x0000FF, b = 0x00FF00, c = 0xFF0000, d = 0x00FFFF;
    g.usePalette = true;
    g.palette = { {1, a}, {2, b}, {3, c}, {4, d} };
    g.SetInterpolate(true);
    g.CalcGeometry(9, 9);                       // cells of 8 x 8 pixels: blends in both directions
    g.FillRects();
    const KXCG::ColorRect & cell = g.Cells().Cell(0, 0);
    ASSERT_EQ(1, cell.xBand);
    ASSERT_EQ(1, cell.zBand);
    const QImage image = g.PaintBitmap();
    using PLATFORM::BlendColor;
    const auto rgb = [](TColor t) { return qRgb(int(t & 0xFF), int((t >> 8) & 0xFF), int((t >> 16) & 0xFF)); };
    // no left and no lower neighbour: corner 1 is the own lower blend, the colour itself
    EXPECT_EQ(rgb(a), image.pixel(cell.left, cell.top));
    // right neighbour: own lower blend with its lower blend
    EXPECT_EQ(rgb(BlendColor(a, b)), image.pixel(cell.right - 1, cell.top));
    // right neighbour: own upper blend with its upper blend
    EXPECT_EQ(rgb(BlendColor(BlendColor(a, c), BlendColor(b, d))), image.pixel(cell.right - 1, cell.bottom - 1));
    // no left, an upper neighbour: own left blend with its left blend
    EXPECT_EQ(rgb(BlendColor(a, c)), image.pixel(cell.left, cell.bottom - 1));
    // the middle third in the cell's colour
    EXPECT_EQ(rgb(a), image.pixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
}

TEST(ColorMapDrawing, DrawsOntoTheCellRectangleWithGridLinesOfThePen) {
    TestCanvas canvas;
    CMyColorGrid & g = gridOf(canvas.model, {0.5, 1.5, 3.0}, {0.5, 1.5});
    g.pen.visible = true;
    g.SetTransparent(true);
    ASSERT_TRUE(g.drawAllValues(canvas));
    ASSERT_EQ(1, canvas.stretches);
    EXPECT_DOUBLE_EQ(0, canvas.rect[0]);        // x origin 0
    EXPECT_DOUBLE_EQ(100, canvas.rect[1]);      // z origin 0 at the bottom
    EXPECT_DOUBLE_EQ(40, canvas.rect[2]);       // x end 4
    EXPECT_DOUBLE_EQ(80, canvas.rect[3]);       // z end 2
    EXPECT_TRUE(canvas.whiteTransparent);
    const auto lines = canvas.recorder.ofKind("line");
    ASSERT_EQ(5u, lines.size());                // 2 horizontal, 3 vertical
    EXPECT_EQ(90, lines[0].points[0].y);        // upper boundary of the first z cell, not the origin
    EXPECT_EQ(80, lines[1].points[0].y);
    EXPECT_EQ(10, lines[2].points[0].x);
    EXPECT_EQ(40, lines[4].points[0].x);
    EXPECT_EQ(-1, g.Clicked(5, 95));
}

TEST(ColorMapDrawing, ABadGeometryIsReportedOncePerInvalidation) {
    TestCanvas canvas;
    std::vector<std::string> reports;
    canvas.model.errorHandler = [&](const std::string & t) { reports.push_back(t); };
    CMyColorGrid & g = canvas.model.addSeriesOf<CMyColorGrid>();
    g.SetIrregularGrid(true);
    g.AddXYZ(1.5, 1, 0.5);      // cell (1, 1) stays empty
    g.AddXYZ(0.5, 2, 1.5);
    g.AddXYZ(1.5, 3, 1.5);
    g.doBeforeDrawChart();
    for (int repaint = 0; repaint < 3; ++repaint)
        g.drawAllValues(canvas);
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("Error while creaing internal vector for ColorGrid.\nIndex_1_1 for x-vector not valid", reports[0]);
    EXPECT_EQ(0, canvas.stretches);
    g.InvalidateBitmap();
    g.drawAllValues(canvas);
    EXPECT_EQ(2u, reports.size());

    // A single z position leaves no z width.
    CMyColorGrid & flat = canvas.model.addSeriesOf<CMyColorGrid>();
    flat.SetIrregularGrid(true);
    flat.AddXYZ(0.5, 1, 0.5);
    flat.AddXYZ(1.5, 1, 0.5);
    flat.doBeforeDrawChart();
    flat.drawAllValues(canvas);
    ASSERT_EQ(3u, reports.size());
    EXPECT_EQ("Error while creaing internal vector for ColorGrid.\ny-vector not valid", reports[2]);
}

TEST(ColorMapDrawing, TheViewDrawsTheMapAndRepaintsDoNotRepeatAReport) {
    PLATFORM::ChartModel chart;
    chart.legend.visible = false;
    std::vector<std::string> reports;
    chart.errorHandler = [&](const std::string & t) { reports.push_back(t); };
    CMyColorGrid & g = gridOf(chart, {0.5, 1.5}, {0.5, 1.5});
    g.usePalette = true;
    g.palette = { {2, 0x0000FF}, {4, 0xFF0000} };
    chart.axis(PLATFORM::AxisKind::Bottom).setMinMax(0, 2);
    chart.axis(PLATFORM::AxisKind::Left).setMinMax(0, 2);
    PLATFORM::ChartView view;
    view.resize(300, 300);
    view.setModel(&chart);
    QImage image = view.toPixmap(300, 300, 1.0).toImage();
    const auto at = [&](double x, double z) {
        return image.pixel(static_cast<int>(view.xAxis->coordToPixel(x)), static_cast<int>(view.yAxis->coordToPixel(z)));
    };
    EXPECT_EQ(qRgb(255, 0, 0), at(0.25, 0.25));     // value 1: red (TColor 0x0000FF)
    EXPECT_EQ(qRgb(0, 0, 255), at(1.75, 1.75));     // value 4
    EXPECT_TRUE(reports.empty());

    // A point that breaks the geometry: reported once, whatever the repaints.
    g.AddXYZ(-1.0, 1, 0.5);
    g.InvalidateBitmap();
    for (int repaint = 0; repaint < 4; ++repaint) {
        view.replot();
        image = view.toPixmap(300, 300, 1.0).toImage();
    }
    ASSERT_EQ(1u, reports.size());
    EXPECT_EQ("Error while creaing internal vector for ColorGrid.\nx-vector not valid", reports[0]);
}

// --- the shared result files ---------------------------------------------------------

TEST(ResultFileFixture, FilesReadBackAsSeriesProfileAndFieldOnTheExampleGrids) {
    const test_support::TempFolder folder("result_fixture");
    const test_support::ResultFileFixture files(folder.path().string());
    kx_lib::DataManager data;
    std::string error;
    const int series = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    ASSERT_GT(series, 0) << error;
    ASSERT_NE(nullptr, data.data2D(series));
    EXPECT_EQ(73u, data.data2D(series)->size());
    const int humidity = data.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
    ASSERT_NE(nullptr, data.data2D(humidity)) << error;
    const int profile = data.addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_NE(nullptr, data.data3D(profile)) << error;
    EXPECT_EQ(22u, data.data3D(profile)->yCount());     // the brick wall's columns
    const int field = data.addFile(ZBL::Path(files.temperatureField), ZBL::Path(), error);
    ASSERT_NE(nullptr, data.data4D(field)) << error;
    EXPECT_EQ(13u, data.data4D(field)->timeCount());
}

TEST(ResultFileFixture, TheColourMapOfTheFieldHasTheCellsOfTheProject) {
    // The corner's steps as the example project gives them (m): the colour
    // map finds them again from the element centres alone.
    const std::vector<double> steps = { 0.01, 0.02, 0.05, 0.1, 0.1, 0.05, 0.025, 0.01, 0.005, 0.01, 0.02, 0.05,
                                        0.1, 0.2, 0.25, 0.2 };
    const test_support::TempFolder folder("result_fixture");
    const test_support::ResultFileFixture files(folder.path().string());
    kx_lib::DataManager data;
    std::string error;
    Dim4DOutp * field = data.data4D(data.addFile(ZBL::Path(files.temperatureField), ZBL::Path(), error));
    ASSERT_NE(nullptr, field) << error;
    ASSERT_TRUE(field->setTimeIndex(2));
    Dim3DOutp & noon = *field->current3D();
    noon.selectWhole();

    PLATFORM::ChartModel chart;
    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>();
    map.SetIrregularGrid(true);
    ASSERT_TRUE(map.LoadDataSet(noon, nullptr));
    map.doBeforeDrawChart();
    map.SetAdaptiveBitmap(false);
    map.CalcGeometry(600, 600);
    EXPECT_FALSE(map.XNodeMode());
    EXPECT_FALSE(map.ZNodeMode());
    ASSERT_EQ(steps.size(), map.XWidths().size());
    ASSERT_EQ(steps.size(), map.ZWidths().size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_NEAR(steps[k], map.XWidths()[k], 1e-9) << k;
        EXPECT_NEAR(steps[steps.size() - 1 - k], map.ZWidths()[k], 1e-9) << k;   // z from the bottom
    }
    EXPECT_NEAR(1.2, map.XEnd(), 1e-9);
    EXPECT_NEAR(1.2, map.ZEnd(), 1e-9);
    // one pixel for the narrowest cell (5 mm): 240 pixels across
    EXPECT_EQ(240, map.BitmapWidth());
    map.FillRects();
    for (int j = 0; j < map.Cells().XCells(); ++j)
        for (int i = 0; i < map.Cells().ZCells(); ++i)
            EXPECT_TRUE(map.Cells().Cell(j, i).valid) << j << " " << i;
}
