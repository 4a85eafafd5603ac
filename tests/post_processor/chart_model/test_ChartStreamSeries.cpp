// Series helpers, chart lines as series, margin references, axis set-up
// from data sets, hit tests on a shown chart and the chart stream.

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "platform/gui/ChartView.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_model/ChartDataLinks.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/MarginRefs.h"
#include "post_processor/chart_model/WrongTeeFileFormat.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::errorText;
using test_support::hexBytes;
using test_support::le32;
using H = ChartSeriesHelpers;

namespace {

/*! A data series showing data set \a id. */
LineSeries & dataLine(ChartModel & chart, std::intptr_t id) {
    LineSeries & s = chart.addSeries("data");
    // The tag is the link to the data set: FindDataSeriesByTag searches by it, and TagDataLinks
    // further down compares it with the ids of its data sets. A series whose tag matches no id
    // counts as unlinked there.
    s.tag = id;
    return s;
}

LineSeries & chartLine(ChartModel & chart) {
    LineSeries & s = chart.addSeries("line");
    // This mark alone turns an ordinary line series into a chart line. The helpers count the
    // series without it as data series, so without this assignment the tests below would see one
    // more data series.
    s.yValueSource = H::LineTag;
    return s;
}

} // namespace

// --- series and chart helpers ------------------------------------------------------

TEST(ChartSeriesHelpers, KindsAndKindNames) {
    ChartModel chart;
    chartLine(chart);
    // A chart that holds nothing but chart lines has no kind, no data series and a null first data
    // series. Callers of GetDataSeries must therefore expect null even when seriesCount() is above
    // zero.
    EXPECT_EQ(SeriesEnums::stUnknown, H::GetChartKind(chart)); // chart lines only
    EXPECT_EQ(0u, H::GetDataSeriesCount(chart));
    EXPECT_EQ(nullptr, H::GetDataSeries(chart, 0));

    // The contour stands behind the chart line in the list and still decides the kind, so
    // GetChartKind cannot simply take the series at position 0.
    chart.addSeriesOf<ContourSeries>();
    EXPECT_EQ(SeriesEnums::stContour, H::GetChartKind(chart));
    // The table owns its series through unique_ptr, and GetSeriesKind gets the raw pointer. The
    // two colour grids must stay apart: CMyColorGrid is stColorMap, the plain ColorGridSeries is
    // stColorGrid.
    const struct {
        std::unique_ptr<ChartSeries> series;
        SeriesEnums::TSeriesType kind;
    } kinds[] = {{std::make_unique<LineSeries>(), SeriesEnums::stLine},
                 {std::make_unique<SurfaceSeries>(), SeriesEnums::stSurface},
                 {std::make_unique<ContourSeries>(), SeriesEnums::stContour},
                 {std::make_unique<CMyColorGrid>(), SeriesEnums::stColorMap},
                 {std::make_unique<ColorGridSeries>(), SeriesEnums::stColorGrid}};
    for (const auto & k : kinds)
        EXPECT_EQ(k.kind, H::GetSeriesKind(k.series.get())) << k.series->className();
    // A null series is a permitted argument and gives the unknown kind, so a caller can pass on
    // the result of GetDataSeries without a check of its own.
    EXPECT_EQ(SeriesEnums::stUnknown, H::GetSeriesKind(nullptr));

    const char * names[] = {"Unknown", "Line", "Surface", "Contour", "ColorGrid", "OldColorGrid", "Unknown"};
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(names[k], H::GetSeriesKindName(k));
    // Numbers beyond the table or below zero must give "Unknown" too. The kind arrives as a plain
    // int, so the function has to check the range before it looks up a name.
    EXPECT_EQ("Unknown", H::GetSeriesKindName(9));
    EXPECT_EQ("Unknown", H::GetSeriesKindName(-1));
}

// Two ways of counting meet here. With the order data, line, data, the second data series has data
// index 1 but chart position 2: FindDataSeriesByTag answers with the data index, FindSeriesIndex
// with the position in the chart. Mixing the two picks the wrong series as soon as a chart line
// stands in between.
TEST(ChartSeriesHelpers, DataSeriesSkipChartLines) {
    ChartModel chart;
    LineSeries & a = dataLine(chart, 11);
    chartLine(chart);
    LineSeries & b = dataLine(chart, 22);
    EXPECT_EQ(2u, H::GetDataSeriesCount(chart));
    EXPECT_EQ(&a, H::GetDataSeries(chart, 0));
    EXPECT_EQ(&b, H::GetDataSeries(chart, 1));
    // An index equal to the number of data series gives null, although the chart does have a
    // series at position 2.
    EXPECT_EQ(nullptr, H::GetDataSeries(chart, 2));
    EXPECT_EQ(1, H::FindDataSeriesByTag(chart, 22));
    EXPECT_EQ(-1, H::FindDataSeriesByTag(chart, 33));
    EXPECT_EQ(2, H::FindSeriesIndex(chart, &b));
    // A series that was never added to the chart gives -1, the same answer as for a tag that is
    // not found.
    LineSeries stranger;
    EXPECT_EQ(-1, H::FindSeriesIndex(chart, &stranger));
}

// The whole text must consist of exactly two integers. Blanks and tabs before, between and after
// them are accepted; a missing number, a word, a third number or a value too large for an int make
// the call fail.
TEST(ChartSeriesHelpers, IntegerPairsAndTitleWords) {
    const struct {
        const char * text;
        bool ok;
        int a, b;
    } pairs[] = {{"12 -7", true, 12, -7},   {"  3\t4 ", true, 3, 4}, {"5 x", false, 0, 0},
                 {"5", false, 0, 0},        {"", false, 0, 0},       {"1 2 3", false, 0, 0},
                 {"99999999999 1", false, 0, 0}};
    for (const auto & p : pairs) {
        int a = 0, b = 0;
        EXPECT_EQ(p.ok, H::StringToIntPair(p.text, a, b)) << p.text;
        // The outputs are compared after a success only. The zeros that the table holds for the
        // failing texts are fillers and promise nothing about a and b after a failure.
        if (p.ok) {
            EXPECT_EQ(p.a, a);
            EXPECT_EQ(p.b, b);
        }
    }
    int a = 0, b = 0;
    // The pair is formatted and parsed again, sign included, so the text form can be stored and
    // read without loss.
    EXPECT_TRUE(H::StringToIntPair(H::IntPairToString(-4, 17), a, b));
    EXPECT_EQ("-4 17", H::IntPairToString(a, b));

    std::string first, rest;
    // The title needs at least three words. The first is returned as it is, the second is dropped,
    // and the others are joined with just their letters and digits kept: "x_3.5-m" and "now"
    // become "x35mnow". "Cut at" has nothing after the second word and fails.
    EXPECT_TRUE(H::SplitTitleWords("Cut at x_3.5-m now", first, rest));
    EXPECT_EQ("Cut", first);
    EXPECT_EQ("x35mnow", rest);
    EXPECT_FALSE(H::SplitTitleWords("Cut at", first, rest));
    EXPECT_FALSE(H::SplitTitleWords("", first, rest));
}

// The operator numbers are 1 add, 2 subtract, 3 multiply and 4 divide. Traced for {1, -2, 4}:
// adding 1 gives {2, -1, 5}, subtracting 2 gives {0, -3, 3}, multiplying by 10 gives {0, -30, 30}.
// The list is changed in place.
TEST(ChartSeriesHelpers, ValueListArithmetic) {
    std::vector<double> v{1.0, -2.0, 4.0};
    H::ChangeDataInValueList(v, 1, 1.0);
    EXPECT_EQ((std::vector<double>{2.0, -1.0, 5.0}), v);
    H::ChangeDataInValueList(v, 2, 2.0);
    H::ChangeDataInValueList(v, 3, 10.0);
    EXPECT_EQ((std::vector<double>{0.0, -30.0, 30.0}), v);
    // An unknown operator is reported by an exception, and the operator has to be checked before
    // the first value is touched: the list must still hold the earlier result afterwards.
    EXPECT_EQ("Unknown Operator ZBL::UnitListManager::UnitOperations in ChangeDataInValueList",
              errorText([&] { H::ChangeDataInValueList(v, 5, 1.0); }));
    EXPECT_EQ((std::vector<double>{0.0, -30.0, 30.0}), v); // unchanged
    // Division by zero is carried out by the rules of floating point instead of being refused: 0/0
    // gives NaN, -30/0 minus infinity and 30/0 plus infinity. Code that uses the list afterwards
    // has to cope with such values.
    H::ChangeDataInValueList(v, 4, 0.0);
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_EQ(-std::numeric_limits<double>::infinity(), v[1]);
    EXPECT_EQ(std::numeric_limits<double>::infinity(), v[2]);
}

TEST(ChartSeriesHelpers, DefaultLooks) {
    ChartModel chart;
    LineSeries & line = chart.addSeries();
    line.pen.width = 5;
    // With lmUnchanged the pen width of 5 set just before must survive; lmInitial then resets it
    // to 1. The mode thus decides whether settings already made on a series are kept.
    H::InitLineSeries(line, clBlue, H::lmUnchanged);
    EXPECT_EQ(5, line.pen.width);
    H::InitLineSeries(line, clBlue, H::lmInitial);
    EXPECT_EQ(clBlue, line.seriesColor);
    // The colour passed in goes to seriesColor, while the pen keeps clDefault. Whoever wants the
    // colour of the line must look at the series first.
    EXPECT_EQ(clDefault, line.pen.color);
    EXPECT_EQ(1, line.pen.width);
    EXPECT_EQ(ValueOrder::None, line.xOrder);
    // The pointer gets its shape but stays hidden, so switching it on later shows circles without
    // further set-up.
    H::InitSeriesPointer(line.pointer);
    EXPECT_EQ(PointerStyle::Circle, line.pointer.style);
    EXPECT_FALSE(line.pointer.visible);

    SurfaceSeries & surface = chart.addSeriesOf<SurfaceSeries>();
    // Initialising a surface changes the chart as well as the series: the 3D view, the visible
    // depth axis and the legend style belong to the chart and so affect the other series in it.
    H::InitSurfaceSeries(chart, surface, "T", H::lmInitial);
    EXPECT_EQ(20, surface.paletteSteps);
    EXPECT_EQ(20u, surface.palette.size());
    EXPECT_TRUE(chart.view3D.view3D);
    EXPECT_EQ(75, chart.view3D.chart3DPercent);
    EXPECT_TRUE(chart.axis(AxisKind::Depth).visible);
    EXPECT_EQ(clRed, surface.startColor());
    EXPECT_EQ(2, chart.legend.style); // the palette's value steps

    ContourSeries & contour = chart.addSeriesOf<ContourSeries>();
    // The values run from 0 to 40 over five points. They are added before the set-up because the
    // levels compared below are built from the range of the data shown.
    for (int i = 0; i < 5; ++i)
        contour.addXYZ(i, i * 10.0, i);
    H::InitContourSeries(chart, contour, "C", H::lmInitial, true);
    // The surface above switched the 3D view on, so this shows that the contour set-up turns it
    // off again and does not merely find it off.
    EXPECT_FALSE(chart.view3D.view3D);
    EXPECT_TRUE(chart.axis(AxisKind::Left).inverted);
    EXPECT_EQ(20, contour.numLevels);
    ASSERT_EQ(20u, contour.levels.size());
    // Level i and palette entry i must have the same upper bound. They are compared with exact
    // equality, so a level computed separately with another rounding would already fail here.
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(contour.palette[i].upToValue, contour.levels[i].upToValue);
    EXPECT_TRUE(contour.useColorRange);
    // Both the mode and the last flag differ from the call before, and the series moves from the
    // colour range to the palette. The test does not tell which of the two arguments causes the
    // change.
    H::InitContourSeries(chart, contour, "C", H::lmIsopleth, false);
    EXPECT_TRUE(contour.usePalette);
    EXPECT_FALSE(contour.useColorRange);
}

namespace {

/*! Answers the palette dialog with a fixed result and counts the calls. */
class FixedChooser : public PaletteChooser {
public:
    // The result follows the usual dialog codes as far as the tests need them: 1 accepts and fills
    // the palette, and the preset 2 cancels and leaves it as it was passed in.
    int result = 2;
    int calls = 0;
    std::string preselected;
    int Choose(const ColorPalettenList &, ColorPalette & palette, const std::string & name) override {
        ++calls;
        preselected = name;
        // The three green entries differ in number and colour from the 20-step palette found for
        // the unit K, so a test can tell the dialog's choice from the automatic one.
        if (result == 1)
            palette.assign(3, PaletteEntry{0.0, clGreen});
        return result;
    }
};

} // namespace

TEST(ChartSeriesHelpers, ColourMapsTakeThePaletteOfTheirUnitOrAsk) {
    ChartModel chart;
    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>();
    FixedChooser chooser;
    // For K a palette is found by the unit, so the dialog must not open even though a chooser is
    // passed in. The call count is what proves it.
    H::InitColorMapSeries(chart, map, "T", H::lmInitial, ZBL::Unit("K"), false, false, &chooser);
    EXPECT_EQ(0, chooser.calls);
    EXPECT_TRUE(map.usePalette);
    EXPECT_EQ(20, map.paletteSteps); // Temper20_col
    EXPECT_EQ(20u, map.palette.size());
    EXPECT_EQ(LegendAlignment::Bottom, chart.legend.alignment);

    // a unit without a palette: the dialog is asked, and cancelled
    CMyColorGrid & other = chart.addSeriesOf<CMyColorGrid>();
    H::InitColorMapSeries(chart, other, "T", H::lmInitial, ZBL::Unit("m"), false, false, &chooser);
    EXPECT_EQ(1, chooser.calls);
    // After a cancelled dialog the map must not stay without colours: it falls back to the colour
    // range that starts with red.
    EXPECT_FALSE(other.usePalette);
    EXPECT_TRUE(other.useColorRange);
    EXPECT_EQ(clRed, other.startColor());

    // asked although there is one; the dialog's palette is taken
    chooser.result = 1;
    H::InitColorMapSeries(chart, other, "T", H::lmInitial, ZBL::Unit("K"), false, true, &chooser);
    EXPECT_EQ(2, chooser.calls);
    // When the dialog is asked although the unit has a palette, that palette's name is offered as
    // the preselection. The user's choice still wins: three entries instead of 20.
    EXPECT_EQ("Temper20_col", chooser.preselected);
    EXPECT_EQ(3u, other.palette.size());
    EXPECT_EQ(clGreen, other.palette[0].color);
}

// --- chart lines as series --------------------------------------------------------

TEST(ChartLineSeries, FullRangeLinesTakeTheAxisRange) {
    ChartModel chart;
    // A line of full range has no ends of its own; it borrows them from the axis it runs along.
    // The ranges therefore have to be set before the series is made, otherwise the ends would come
    // from whatever the axis held.
    chart.axis(AxisKind::Left).setMinMax(0.0, 50.0);
    chart.axis(AxisKind::Bottom).setMinMax(-1.0, 3.0);
    KX::Chart2DLine v;
    v.position = 2.5;
    v.vertical = true;
    v.fullRange = true;
    v.colour = clMaroon;
    v.width = 3;
    v.name = "V";
    // AddLineSeries builds two points from the record: x is the position twice, y runs from 0 to
    // 50 as on the left axis. It also writes these ends back into the record, so the record
    // changes and matches the new series in the comparison below.
    LineSeries & s = ChartLineSeries::AddLineSeries(chart, v);
    ASSERT_EQ(2u, s.count());
    EXPECT_EQ(2.5, s.x(0));
    EXPECT_EQ(0.0, s.y(0));
    EXPECT_EQ(2.5, s.x(1));
    EXPECT_EQ(50.0, s.y(1));
    EXPECT_EQ(0.0, v.firstEnd);
    EXPECT_EQ(50.0, v.secondEnd);
    EXPECT_TRUE(H::IsLineSeries(s));
    EXPECT_FALSE(s.showInLegend);
    EXPECT_EQ("V", s.title);
    EXPECT_TRUE(ChartLineSeries::SeriesShowsLine(v, s));

    // The copy carries the ends 0 and 50 that were just written back. For a horizontal line the
    // roles swap: the position becomes y, and the ends, here 0.5 and 1.5, are x values.
    KX::Chart2DLine h = v;
    h.vertical = false;
    h.position = 7.0;
    h.fullRange = false;
    h.firstEnd = 0.5;
    h.secondEnd = 1.5;
    EXPECT_FALSE(ChartLineSeries::SeriesShowsLine(h, s)); // orientation
    // This record differs from the first one in nothing but the pen width, 2 against 3, which
    // shows that SeriesShowsLine compares the looks as well as the place.
    KX::Chart2DLine wider = v;
    wider.width = 2;
    EXPECT_FALSE(ChartLineSeries::SeriesShowsLine(wider, s)); // pen
    LineSeries & hs = ChartLineSeries::AddLineSeries(chart, h);
    EXPECT_TRUE(ChartLineSeries::SeriesShowsLine(h, hs));
    EXPECT_EQ(7.0, hs.y(0));

    // The series that shows the old record is found by comparison and then shows the new one at
    // the same position in the chart, here 1, so the order of the series is kept.
    ChartLineSeries::ReplaceSeriesOfLine(chart, h, wider);
    EXPECT_TRUE(ChartLineSeries::SeriesShowsLine(wider, chart.series(1)));
    // Two vertical lines at 2.5 now exist, with pen widths 3 and 2. The removal has to pick the
    // one that matches the record in full, and one series is left.
    ChartLineSeries::RemoveSeriesOfLine(chart, v);
    EXPECT_EQ(1u, chart.seriesCount());
}

TEST(ChartLineSeries, UpdateMatchesSeriesWithRecordsInOrder) {
    ChartModel chart;
    chart.axis(AxisKind::Left).setMinMax(0.0, 10.0);
    chart.axis(AxisKind::Bottom).setMinMax(0.0, 10.0);
    // The data series stands at position 0, so the chart lines begin at 1. It must survive each
    // update below and is the one series left once the list of lines is empty.
    dataLine(chart, 5).addXY(1, 1);
    std::vector<KX::Chart2DLine> lines(3);
    for (int i = 0; i < 3; ++i)
        lines[i].position = i + 1.0;
    ASSERT_TRUE(ChartLineSeries::ResetLineSeries(chart, lines));
    EXPECT_EQ(4u, chart.seriesCount());

    // With the first record gone, the series are matched anew by their order: position 1 now shows
    // the line at 2 and position 2 the line at 3, and the surplus series is removed.
    lines.erase(lines.begin());
    ASSERT_TRUE(ChartLineSeries::UpdateLineSeries(chart, lines));
    ASSERT_EQ(3u, chart.seriesCount());
    EXPECT_EQ(2.0, chart.series(1).x(0));
    EXPECT_EQ(3.0, chart.series(2).x(0));

    // A record appended at the end must lead to a new series at the end, 4 in the chart, while the
    // two before it still stand for their records.
    lines.push_back(lines[0]);
    lines.back().position = 9.0;
    ASSERT_TRUE(ChartLineSeries::UpdateLineSeries(chart, lines));
    ASSERT_EQ(4u, chart.seriesCount());
    EXPECT_EQ(9.0, chart.series(3).x(0));

    lines.clear();
    ASSERT_TRUE(ChartLineSeries::UpdateLineSeries(chart, lines));
    EXPECT_EQ(1u, chart.seriesCount());

    // a surface chart keeps its lines, inactive
    ChartModel surface;
    surface.addSeriesOf<SurfaceSeries>();
    lines.assign(1, KX::Chart2DLine());
    ChartLineSeries::ResetLineSeries(surface, lines);
    EXPECT_FALSE(surface.series(1).active);
    // On a surface chart the update reports false. The caller must not read this as a lost line:
    // the series made by ResetLineSeries is still there, merely inactive.
    EXPECT_FALSE(ChartLineSeries::UpdateLineSeries(surface, lines));
}

TEST(ChartLineSeries, ReadsRecordsBackFromTheChart) {
    ChartModel chart;
    // Reading lines back works on flat charts only. With a visible depth axis ReadLinesFromChart
    // would return without touching the list, as the later part of this test shows.
    chart.axis(AxisKind::Depth).visible = false;
    dataLine(chart, 1).addXY(0.0, 0.0);
    chart.series(0).addXY(10.0, 40.0);
    std::vector<KX::Chart2DLine> lines(2);
    lines[0].position = 4.0; // full range vertical
    lines[0].colour = clGreen;
    lines[0].width = 2;
    lines[1].vertical = false;
    lines[1].fullRange = false;
    lines[1].position = 20.0;
    lines[1].firstEnd = 2.0;
    lines[1].secondEnd = 6.0;
    // The axis range has to be up to date before the line series are made, because the full-range
    // line takes its ends 0 and 40 from it. The other line ends at 2 and 6 on a bottom axis of 0
    // to 10, so it must come back as not full range.
    chart.adjustMaxMin(); // the left axis shows 0 to 40
    ChartLineSeries::ResetLineSeries(chart, lines);

    std::vector<KX::Chart2DLine> back;
    // The reader walks the series backwards, so the records come out in reverse: the horizontal
    // line, added last, is back[0]. Code that writes such a list to a chart again has to expect
    // the turned order.
    ChartLineSeries::ReadLinesFromChart(chart, back);
    ASSERT_EQ(2u, back.size());
    // from the last series to the first
    EXPECT_FALSE(back[0].vertical);
    EXPECT_EQ(20.0, back[0].position);
    EXPECT_EQ(2.0, back[0].firstEnd);
    EXPECT_EQ(6.0, back[0].secondEnd);
    EXPECT_FALSE(back[0].fullRange);
    EXPECT_TRUE(back[1].vertical);
    EXPECT_TRUE(back[1].fullRange);
    EXPECT_EQ(clGreen, back[1].colour);
    EXPECT_EQ(2, back[1].width);

    // a visible depth axis leaves the list alone
    chart.axis(AxisKind::Depth).visible = true;
    // Five dummy records make a difference visible between a list left alone and a list that was
    // emptied and filled with the two lines of the chart.
    std::vector<KX::Chart2DLine> kept(5);
    ChartLineSeries::ReadLinesFromChart(chart, kept);
    EXPECT_EQ(5u, kept.size());

    // a tagged series that is no line series
    chart.axis(AxisKind::Depth).visible = false;
    // The surface is the last series and the reader goes from back to front, so it is met before
    // the two proper lines. The error comes after the list was emptied: the five records of before
    // are lost to the caller.
    chart.addSeriesOf<SurfaceSeries>().yValueSource = H::LineTag;
    EXPECT_EQ("Unknown Series for Lines", errorText([&] { ChartLineSeries::ReadLinesFromChart(chart, kept); }));
    EXPECT_TRUE(kept.empty());
}

TEST(ChartLineSeries, ChartsOfAWindowStartFlatSoTheirLinesReadBack) {
    // Folder, store and manager are declared in this order because they are destroyed in the
    // reverse one: the manager goes first, then the store, and the folder with the settings file
    // last.
    test_support::TempFolder folder;
    IniSettingsStore store(kurvexRegistryKey(), folder.str());
    ChartManager manager(store);
    ChartModel & chart = *manager.GetChart(manager.AddChart("", 1));
    // The manager creates the chart with a hidden depth axis. Without that, the list read back
    // below would stay empty, since lines are not read while the depth axis shows.
    EXPECT_FALSE(chart.axis(AxisKind::Depth).visible);
    KX::Chart2DLine line;
    line.position = 1.5;
    ChartLineSeries::AddLineSeries(chart, line);
    std::vector<KX::Chart2DLine> back;
    ChartLineSeries::ReadLinesFromChart(chart, back);
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(1.5, back[0].position);
}

// --- margin references -----------------------------------------------------------

namespace {

class FakeTrackBar : public MarginRefs::TrackBar {
public:
    // A plain number stands for the control. Setting it raises no event, so changes made by the
    // code under test cannot call the handlers again, and a test has to call them itself.
    int position = 0;
    int Position() const override { return position; }
    void SetPosition(int p) override { position = p; }
};

class FakeEdit : public MarginRefs::Edit {
public:
    std::string text;
    // SetText leaves this flag alone: a test sets it to play the user's typing. EditChanged acts
    // when the flag is set or when its guard argument is true.
    bool modified = false;
    int tag = 0;
    std::string Text() const override { return text; }
    void SetText(const std::string & t) override { text = t; }
    bool Modified() const override { return modified; }
    int Tag() const override { return tag; }
};

/*! The margins dialog: four sides over one chart. */
struct MarginDialog {
    ChartModel chart;
    // The records hold pointers to the chart, the controls and the vector below, all members of
    // this object. It must therefore stay where it was built: a copy or a moved object would have
    // records that point into the old one.
    FakeTrackBar bars[4];
    FakeEdit edits[4];
    std::vector<MarginRefs> refs;

    MarginDialog(int left, int right, int top, int bottom) {
        chart.marginLeft = left;
        chart.marginRight = right;
        chart.marginTop = top;
        chart.marginBottom = bottom;
        // The size limits the margins: an edited left margin may reach half the width, here 200.
        chart.width = 400;
        chart.height = 300;
        for (int side = 0; side < 4; ++side) {
            edits[side].tag = side;
            // Each record gets the address of the vector itself and not of its neighbours, so the
            // vector may still grow and move its elements while the four are added.
            refs.emplace_back(side, &chart, &bars[side], &edits[side], &refs);
        }
        // Showing happens in a second loop, when the four records exist, because a side can reach
        // its linked sides through the shared vector. The value found at this moment is what
        // Restore brings back later.
        for (MarginRefs & r : refs)
            r.Show();
    }
    /*! The user moves the track bar of \a side to \a position. */
    void move(int side, int position, bool allSides) {
        // The fake bar sends no event, so the position is set first and the handler called by
        // hand, in the order a real control would follow. The guard must still be true afterwards;
        // the handler may not clear it.
        bars[side].position = position;
        bool guard = true;
        refs[static_cast<std::size_t>(side)].TrackBarChanged(true, guard, allSides, true);
        EXPECT_TRUE(guard);
    }
};

} // namespace

TEST(MarginRefs, LinkedSidesMoveTogether) {
    // Left and right start with 10 and 20, a sum of 30. Without the all-sides switch the opposite
    // side gives way so that this sum stays: left at 15 makes right 15, while the top margin is
    // not touched.
    MarginDialog d(10, 20, 5, 5);
    // The sides are numbered 0 left, 1 right, 2 top and 3 bottom. Opposite stays within a pair,
    // whereas Cross1 and Cross2 name the two sides of the other pair: 2 is the first for the right
    // side, 1 the second for the bottom.
    EXPECT_EQ(1, d.refs[0].Opposite());
    EXPECT_EQ(2, d.refs[1].Cross1());
    EXPECT_EQ(1, d.refs[3].Cross2());
    d.move(MarginRefs::Left, 15, false);
    EXPECT_EQ(15, d.chart.marginLeft);
    EXPECT_EQ(15, d.chart.marginRight);
    EXPECT_EQ(15, d.bars[1].position);
    EXPECT_EQ("15", d.edits[1].text);
    EXPECT_EQ("15", d.edits[0].text);
    EXPECT_EQ(5, d.chart.marginTop);
    // The margins also go to the options of the KurvexGlobals singleton. These live as long as the
    // process, so values set here are still there for the tests that run later.
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    EXPECT_EQ(15, options.MarginLeft);
    EXPECT_EQ(15, options.MarginRight);

    // the opposite side cannot go below 0: this side takes what is left
    d.move(MarginRefs::Left, 40, false);
    // Left at 40 would need a right margin of 30 - 40 = -10. It stops at 0, and left gets the full
    // sum of 30 instead of the 40 asked for.
    EXPECT_EQ(0, d.chart.marginRight);
    EXPECT_EQ(30, d.chart.marginLeft);

    // Restore goes back to the 10 that was current when the dialog was shown, past both moves, and
    // not just to the step before.
    d.refs[0].Restore();
    EXPECT_EQ(10, d.chart.marginLeft);
}

TEST(MarginRefs, AllSidesMoveByTheSameStep) {
    // With the all-sides switch the step of the moved side, 15 - 10 = 5, is added to the other
    // three as well. The sum of opposite margins is not kept in this mode.
    MarginDialog d(10, 10, 10, 10);
    d.move(MarginRefs::Top, 15, true);
    EXPECT_EQ(15, d.chart.marginTop);
    EXPECT_EQ(15, d.chart.marginBottom);
    EXPECT_EQ(15, d.chart.marginLeft);
    EXPECT_EQ(15, d.chart.marginRight);

    // shrinking by more than the smallest side allows stops at 0
    MarginDialog e(10, 4, 10, 10);
    e.move(MarginRefs::Left, 2, true);
    // The step asked for is 2 - 10 = -8, but the right margin has only 4 to give. The step is cut
    // to -4 for all: right ends at 0, left and top at 6. The moved side thus stops short of the
    // position the user chose.
    EXPECT_EQ(0, e.chart.marginRight);
    EXPECT_EQ(6, e.chart.marginLeft);
    EXPECT_EQ(6, e.chart.marginTop);
}

TEST(MarginRefs, EditedNumbersAreCheckedAndClamped) {
    MarginDialog d(10, 10, 10, 10);
    // With a false guard it is the modified flag that makes EditChanged act. The return value says
    // that the edit was handled, not that the text was accepted: it is true for "abc" as well.
    bool guard = false;
    d.edits[0].modified = true;
    d.edits[0].text = "500"; // half the width at most
    EXPECT_TRUE(d.refs[0].EditChanged(guard));
    EXPECT_EQ(200, d.refs[0].Value());
    EXPECT_EQ(200, d.bars[0].position);
    d.edits[2].modified = true;
    // Text that is no number keeps the old margin of 10, and the field is rewritten with it, so
    // the display and the value cannot drift apart.
    d.edits[2].text = "abc";
    EXPECT_TRUE(d.refs[2].EditChanged(guard));
    EXPECT_EQ(10, d.refs[2].Value());
    EXPECT_EQ("10", d.edits[2].text);
    // A true guard makes the edit count although the modified flag is false, and it is used up by
    // the call. The same call afterwards finds neither guard nor flag and returns false.
    guard = true;
    d.edits[3].text = "12";
    EXPECT_TRUE(d.refs[3].EditChanged(guard));
    EXPECT_FALSE(guard);
    EXPECT_EQ(12, d.refs[3].Value());
    d.edits[3].text = "12";
    EXPECT_FALSE(d.refs[3].EditChanged(guard));
}

// --- axis set-up from data sets -----------------------------------------------------

namespace {

/*! A data layer that knows the data sets it is given and links every
    series that carries the id of one of them in its tag. */
class TagDataLinks : public ChartDataLinks {
public:
    // The data sets are not owned. The pointers must stay valid as long as the links are used,
    // which is why the tests declare the data before the links.
    explicit TagDataLinks(std::vector<DimOutp *> sets) : m_sets(std::move(sets)) {}
    // A null chart ends the loop at once and gives false. Otherwise one series with a known tag is
    // enough for the chart to count as linked.
    bool HasChart(const ChartModel * chart) const override {
        for (std::size_t i = 0; chart && i < chart->seriesCount(); ++i)
            if (GetDataOfSeriesOnly(&chart->series(i)))
                return true;
        return false;
    }
    DimOutp * GetDataOfSeries(const ChartModel *, const ChartSeries * series) const override {
        return GetDataOfSeriesOnly(series);
    }
    DimOutp * GetDataOfSeriesOnly(const ChartSeries * series) const override {
        // The chart argument of GetDataOfSeries plays no part: both look-ups end here and compare
        // the tag with the ids. A tag that matches none gives null.
        return GetDataSet(static_cast<int>(series->tag));
    }
    DimOutp * GetDataSet(int id) const override {
        for (DimOutp * d : m_sets)
            if (d->id() == id)
                return d;
        return nullptr;
    }
    // Both requests to change series data are refused, so the axis set-up has to work with the
    // points the series already holds.
    bool ChangeSeriesData(int, ChartSeries *, const std::string &) override { return false; }
    bool Change3DSeriesData(int, ChartSeries *) override { return false; }

private:
    std::vector<DimOutp *> m_sets;
};

/*! A chart record over a chart that shows a time series of temperatures
    over seconds on the left and bottom axes (and nothing on the right). */
struct SeriesChart {
    // The order of the members matters: links takes the address of data, and record the addresses
    // of chart and links, so these must be declared before their users. The record is built while
    // the chart is still empty, hence no series is linked at that moment.
    ChartModel chart;
    Dim2DOutp data;
    TagDataLinks links{{&data}};
    ChartInfos record{&chart, "C", 1, &links};

    SeriesChart() {
        data_files_test::fillSeries(data, {0, 100, 200}, {5, 20, 35});
        // The series gets the id as its tag after the data set was filled. From here on HasChart
        // is true for this chart. The axes are fitted last, so the left axis spans 5 to 35.
        LineSeries & s = dataLine(chart, data.id());
        for (std::uint32_t i = 0; i < data.size(); ++i)
            s.addXY(data.xValueAsDouble(i), data.valueAsDouble(i));
        chart.adjustMaxMin();
    }
};

} // namespace

TEST(AxisSetupFromData, TitlesRangesAndGridFromATimeSeries) {
    SeriesChart c;
    ChartAxis & left = c.chart.axis(AxisKind::Left);
    // Axis and grid are switched off first, so the checks below show that the set-up turns them on
    // rather than finding them on by default.
    left.visible = false;
    left.gridPen.visible = false;
    AxisSetup::SetLeftAxisFromData(c.data, c.record, true);
    EXPECT_TRUE(left.visible);
    EXPECT_EQ("Temperature in [C]", left.title);
    EXPECT_TRUE(left.gridPen.visible);
    EXPECT_EQ(5.0, left.minimum);
    EXPECT_EQ(35.0, left.maximum);
    EXPECT_EQ("##0.0###", left.labelMask);
    FontRecord titleFont;
    // The expected font is fetched from the global chart fonts at run time and not written into
    // the test, so the comparison holds whatever fonts the settings supply.
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::AxisTitle].WriteTo(titleFont);
    EXPECT_EQ(titleFont, left.titleFont);

    ChartAxis & bottom = c.chart.axis(AxisKind::Bottom);
    // The flag asks for the title alone. Even when it is false the label mask is set, and it
    // differs between the axes because each follows its own quantity.
    AxisSetup::SetBottomAxisFromData(c.data, c.record, false);
    EXPECT_EQ("", bottom.title); // no title asked for
    EXPECT_EQ("#,##0.#", bottom.labelMask);

    // the right axis shows nothing of the data set: only made visible
    ChartAxis & right = c.chart.axis(AxisKind::Right);
    right.visible = false;
    AxisSetup::SetRightAxisFromData(c.data, c.record, true);
    EXPECT_TRUE(right.visible);
    EXPECT_EQ("", right.title);
}

TEST(AxisSetupFromData, ARecordOverALinkedChartReadsItsAxesAtOnce) {
    SeriesChart c;
    // This record is created after the series was linked, unlike the one inside SeriesChart, so
    // its constructor can already fill the axis records. Index 0 is the left axis with the
    // temperature unit, 1 the right axis without data, 2 the bottom axis with seconds.
    const ChartInfos record(&c.chart, "R", 1, &c.links);
    EXPECT_EQ("C", record.GetAxisInformation(0).unit.name());
    EXPECT_EQ("s", record.GetAxisInformation(2).unit.name());
    EXPECT_TRUE(record.GetAxisInformation(0).HasData());
    EXPECT_FALSE(record.GetAxisInformation(1).HasData());
    EXPECT_EQ(nullptr, record.GetAxisInformation(5).GetAxis()); // spare records stay unbound
    // without a data layer nothing is read
    const ChartInfos unbound(&c.chart, "U", 1);
    EXPECT_EQ("undefined", unbound.GetAxisInformation(0).unit.name());
    EXPECT_EQ(nullptr, unbound.GetAxisInformation(0).GetAxis());
}

TEST(AxisSetupFromData, RightAxisTakesTheFixedLabelSizeAndLeavesTheLeftAxis) {
    SeriesChart c;
    // The series moves to the right axis, so the title and label size must land there. The left
    // axis is made logarithmic as a marker: a set-up that also worked on the left axis could
    // switch it off.
    c.chart.series(0).vertAxis = AxisKind::Right;
    c.chart.axis(AxisKind::Left).logarithmic = true;
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    // The options belong to the process-wide singleton. They are copied by value and put back
    // before the checks, so a failing check cannot leave the changed sizes to the tests that
    // follow.
    const OptionsStruct saved = options;
    options.ASizing = 2;
    options.AxisLabelsSize = 77;
    AxisSetup::SetRightAxisFromData(c.data, c.record, true);
    options = saved;
    EXPECT_EQ(77, c.chart.axis(AxisKind::Right).labelsSize);
    EXPECT_TRUE(c.chart.axis(AxisKind::Left).logarithmic);
    EXPECT_EQ("Temperature in [C]", c.chart.axis(AxisKind::Right).title);
}

TEST(AxisSetupFromData, FieldsAndUnknownKindsAreRefused) {
    SeriesChart c;
    // The output type decides whether axes can be set at all: 3 and 6 each end in an error with
    // its own text. The leading blank in the first message belongs to it.
    c.data.setOutputType(3);
    EXPECT_EQ(" 4D-output here not possible",
              errorText([&] { AxisSetup::SetLeftAxisFromData(c.data, c.record, true); }));
    c.data.setOutputType(6);
    EXPECT_EQ("Unknown output data", errorText([&] { AxisSetup::SetBottomAxisFromData(c.data, c.record, true); }));
    // The refusal comes before the title is written, so the axis is left as it was and not half
    // set up.
    EXPECT_EQ("", c.chart.axis(AxisKind::Bottom).title);
}

TEST(AxisSetupFromData, ThreeAxesOfAProfile) {
    Dim3DOutp profile(0, 0);
    // Two times and two locations need four values. The series below shows just the first and the
    // last of them, the points (0, 40, 0) and (3600, 90, 0.5); the titles come from the data set
    // and not from the points.
    data_files_test::fillProfile(profile, {0, 3600}, {0, 0.5}, {DimValue(40.0), DimValue(60.0), DimValue(55.0),
                                                                DimValue(90.0)});
    ChartModel chart;
    TagDataLinks links({&profile});
    ChartInfos record(&chart, "P", 2, &links);
    ContourSeries & c = chart.addSeriesOf<ContourSeries>("c");
    c.tag = profile.id();
    c.addXYZ(0, 40, 0);
    c.addXYZ(3600, 90, 0.5);
    chart.axis(AxisKind::Left).visible = false;

    // In the flat view the left axis shows the location and the values appear as colours, so there
    // is no title for the depth axis. In the 3D view below the value moves to the left axis and
    // the location to the depth axis.
    AxisSetup::Set3DAxesFromData(profile, record);
    EXPECT_TRUE(chart.axis(AxisKind::Left).visible);
    EXPECT_EQ("Time in [s]", chart.axis(AxisKind::Bottom).title);
    EXPECT_EQ("Location in [m]", chart.axis(AxisKind::Left).title);
    EXPECT_EQ("", chart.axis(AxisKind::Depth).title);

    chart.view3D.view3D = true;
    AxisSetup::Set3DAxesFromData(profile, record);
    EXPECT_EQ("Relative humidity in [%]", chart.axis(AxisKind::Left).title);
    EXPECT_EQ("Location in [m]", chart.axis(AxisKind::Depth).title);

    // a profile that the chart does not show changes no title
    Dim3DOutp other(0, 0);
    data_files_test::fillProfile(other, {0}, {0}, {DimValue(1.0)});
    // The changed x title is a marker: if the set-up did not check whether the chart shows this
    // profile, "Other" would appear on the bottom axis.
    other.header().setParameter(DimHeader::X_TITLE, "Other", false);
    AxisSetup::Set3DAxesFromData(other, record);
    EXPECT_EQ("Time in [s]", chart.axis(AxisKind::Bottom).title);
}

TEST(AxisSetupFromData, LogarithmicRangeCheck) {
    // This is the smallest positive normal double. It serves as the lower end of a logarithmic
    // axis when the data reach down to zero or below, where no logarithm exists.
    const double smallestNormal = 2.2250738585072014e-308;
    // The last two rows show the limit. With 0 as smallest value the minimum becomes the tiny
    // positive number, and a maximum of 10 is still above it, so the axis stays logarithmic. With
    // -3 and a maximum equal to that tiny number no range would be left: the axis turns linear and
    // its minimum stays 1.
    const struct {
        DimValue lo, hi;
        double axisMax;
        bool stays;
        double minimum;
    } cases[] = {
        {DimValue(2.0), DimValue(2.0), 10.0, false, 1.0},        // all values equal
        {DimValue(1.0), DimValue(9.0), 10.0, true, 1.0},         // positive: unchanged
        {DimValue(false), DimValue(9.0), 10.0, false, 1.0},      // missing smallest value
        {DimValue(0.0), DimValue(9.0), 10.0, true, smallestNormal},
        {DimValue(-3.0), DimValue(9.0), smallestNormal, false, 1.0},
    };
    for (const auto & k : cases) {
        ChartModel chart;
        ChartAxis & axis = chart.axis(AxisKind::Left);
        axis.logarithmic = true;
        // The automatic scaling is off, so minimum and maximum hold exactly the numbers of the
        // table and a change can only come from the check itself.
        axis.automatic = axis.automaticMinimum = axis.automaticMaximum = false;
        axis.minimum = 1.0;
        axis.maximum = k.axisMax;
        AxisSetup::CheckLogarithmicRange(chart, AxisKind::Left, k.lo, k.hi);
        EXPECT_EQ(k.stays, axis.logarithmic) << k.lo.value();
        EXPECT_EQ(k.minimum, axis.minimum) << k.lo.value();
    }
}

TEST(AxisSetupFromData, GlobalExtremesOfAProfile) {
    Dim3DOutp profile(0, 0);
    data_files_test::fillProfile(profile, {0, 1}, {0, 0.5}, {DimValue(40.0), DimValue(60.0), DimValue(55.0),
                                                             DimValue(90.0)});
    ChartAxis axis;
    // The extremes of the whole profile, 40 and 90, become the range of the axis. All three
    // automatic flags must go off with it, otherwise the next automatic scaling would replace the
    // range.
    ASSERT_TRUE(AxisSetup::UseGlobalMaxMinOfProfile(profile, axis));
    EXPECT_TRUE(profile.useGlobalMaxMin());
    EXPECT_FALSE(axis.automatic || axis.automaticMinimum || axis.automaticMaximum);
    EXPECT_EQ(40.0, axis.minimum);
    EXPECT_EQ(90.0, axis.maximum);

    Dim3DOutp flat(0, 0);
    // Equal values, here twice 7, would give an axis of no length. The call reports false and
    // changes neither the profile's switch nor the axis.
    data_files_test::fillProfile(flat, {0, 1}, {0}, {DimValue(7.0), DimValue(7.0)});
    ChartAxis untouched;
    EXPECT_FALSE(AxisSetup::UseGlobalMaxMinOfProfile(flat, untouched));
    EXPECT_FALSE(flat.useGlobalMaxMin());
    EXPECT_TRUE(untouched.automatic);
}

// --- chart stream ------------------------------------------------------------------

namespace {

std::string streamOf(const ChartModel & chart, int chartType = 7, bool withData = true) {
    std::ostringstream out;
    EXPECT_TRUE(ChartStream::WriteChartStream(chart, out, withData, chartType));
    return out.str();
}

/*! Offset of the series-data-follow byte: after magic, version, chart
    type and the self-delimiting chart record. */
std::size_t followOffset(const std::string & stream) {
    // The stream starts with 2 bytes of magic, 2 of version and 4 of chart type. The chart record
    // follows with a 4-byte mark, its own version and, at offset 16, the length of its body. The
    // body starts at 20, so a length of 100 puts the series data at 120.
    std::int32_t length = 0;
    std::istringstream in(stream.substr(16, 4));
    binary_buffer::readInt32(in, length);
    return 8 + 12 + static_cast<std::size_t>(length);
}

/*! Offset of the first byte in which \a a and \a b differ; npos when equal. */
std::size_t firstDifference(const std::string & a, const std::string & b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return i;
    // When one text is the beginning of the other, the length of the shorter one is the answer:
    // "ab" against "abc" gives 2. A difference in length is thus not taken for equality.
    return a.size() == b.size() ? std::string::npos : std::min(a.size(), b.size());
}

std::string f64(double v) {
    std::string s;
    binary_buffer::appendDouble(s, v);
    return s;
}

/*! A fresh chart and its record (of chart type \a chartType) with a
    chart stream read into them. */
struct ReadBack {
    // The chart has to be declared before the record, whose constructor gets its address. A
    // damaged stream makes this constructor throw, so no half-read object reaches a test;
    // readError relies on that.
    ChartModel      chart;
    ChartInfos      record;
    std::uint16_t   version = 0;

    explicit ReadBack(const std::string & stream, int chartType = 0) : record(&chart, "R", chartType) {
        std::istringstream in(stream);
        version = ChartStream::ReadChartStream(record, in);
    }
};

std::string readError(const std::string & stream) {
    return errorText([&] { ReadBack back(stream); });
}

} // namespace

TEST(ChartStream, HeaderChartTypeAndPointRecords) {
    ChartModel chart;
    chart.addSeries("empty");
    LineSeries & s = chart.addSeries("three");
    s.addXY(1.0, 10.0);
    s.addXY(2.0, 20.0);
    s.addXY(3.0, 30.0);
    const std::string bytes = streamOf(chart, 6);
    // Read as little-endian numbers these bytes are the magic 0x3060, the version 0x1400 and the
    // chart type 6.
    EXPECT_EQ("60 30 00 14 06 00 00 00", hexBytes(bytes.substr(0, 8)));
    EXPECT_EQ("KXCR", bytes.substr(8, 4));
    const std::size_t follow = followOffset(bytes);
    // After the byte 1 for data that follow, each series has a head of 10 bytes: kind, 4 bytes of
    // levels, flags and 4 bytes of point count. The empty series is just such a head. The second
    // has three points of 16 bytes each, x before y, so this part is 1 + 10 + 10 + 48 = 69 bytes
    // long.
    EXPECT_EQ(hexBytes("\x01" + std::string("\x01", 1) + le32(0) + "\x01" + le32(0)
                       + std::string("\x01", 1) + le32(0) + "\x01" + le32(3) + f64(1) + f64(10) + f64(2) + f64(20)
                       + f64(3) + f64(30)),
              hexBytes(bytes.substr(follow)));
    // without series data the stream ends with a zero byte
    const std::string bare = streamOf(chart, 6, false);
    EXPECT_EQ(followOffset(bare) + 1, bare.size());
    EXPECT_EQ('\0', bare.back());
    // a stream that cannot be written is no success
    std::ostringstream broken;
    // The bad state makes each write do nothing without an exception, so the writer has to look at
    // the state of the stream to report the failure.
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(ChartStream::WriteChartStream(chart, broken, true, 6));

    ReadBack back(bytes);
    EXPECT_EQ(0x1400, back.version);
    EXPECT_EQ(6, back.record.GetChartType());
    ASSERT_EQ(2u, back.chart.seriesCount());
    EXPECT_EQ("three", back.chart.series(1).title);
    EXPECT_EQ((std::vector<double>{1, 2, 3}), back.chart.series(1).xValues());
    EXPECT_EQ((std::vector<double>{10, 20, 30}), back.chart.series(1).yValues());
    // Writing the chart read back must give the same bytes. This also covers settings that are not
    // compared one by one above.
    EXPECT_EQ(bytes, streamOf(back.chart, 6));
}

TEST(ChartStream, AxisTicksDateTimeAndLabelAngleSurvive) {
    ChartModel chart;
    chart.addSeries("one").addXY(1.0, 2.0);
    ChartAxis & left = chart.axis(AxisKind::Left);
    // The numbers differ from one another and from the default tick length of 4, so a field that
    // was skipped or exchanged with its neighbour shows up when read back.
    left.tickLength = 7;
    left.tickInnerLength = 3;
    left.minorTickLength = 5;
    left.minorTickCount = 8;
    left.labelAngle = 90;
    ChartAxis & bottom = chart.axis(AxisKind::Bottom);
    bottom.dateTime = true;
    bottom.dateTimeFormat = "dd.MM.yyyy hh:mm";
    ReadBack back(streamOf(chart));
    const ChartAxis & l = back.chart.axis(AxisKind::Left);
    EXPECT_EQ(7, l.tickLength);
    EXPECT_EQ(3, l.tickInnerLength);
    EXPECT_EQ(5, l.minorTickLength);
    EXPECT_EQ(8, l.minorTickCount);
    EXPECT_EQ(90, l.labelAngle);
    EXPECT_TRUE(back.chart.axis(AxisKind::Bottom).dateTime);
    EXPECT_EQ("dd.MM.yyyy hh:mm", back.chart.axis(AxisKind::Bottom).dateTimeFormat);
    EXPECT_EQ(4, back.chart.axis(AxisKind::Right).tickLength) << "untouched axes keep their defaults";
    EXPECT_FALSE(back.chart.axis(AxisKind::Left).dateTime);
}

TEST(ChartStream, ARecordBeforeTheAxisTicksKeepsTheirDefaults) {
    ChartModel chart;
    chart.axis(AxisKind::Left).tickLength = 9;
    std::stringstream stream;
    // The third argument chooses the version of the record. Version 2 has no place for the tick
    // lengths, so the 9 set above is not stored.
    ChartComponentRecord::Write(chart, stream, 2);
    const std::string bytes = stream.str();
    ChartModel back;
    // A chart with other settings receives the record. A field that the old version lacks must be
    // reset to its default of 4: neither 9, which was never written, nor 1, which belongs to the
    // former contents.
    back.axis(AxisKind::Left).tickLength = 1;
    std::istringstream in(bytes);
    ChartComponentRecord::Read(in, back);
    EXPECT_EQ(4, back.axis(AxisKind::Left).tickLength) << "the default, not what the chart held";
    EXPECT_EQ(4, back.axis(AxisKind::Right).tickLength);
}

TEST(ChartStream, OwnColoursAreLookedForInTheFirstPointsOnly) {
    ChartModel chart;
    LineSeries & late = chart.addSeries("late");
    late.seriesColor = clBlue;
    late.xOrder = ValueOrder::None;
    // Points that hold the series colour, clBlue, or clDefault do not count as having a colour of
    // their own. The one that does lies at index 15000, beyond the part of the series that is
    // searched.
    for (int i = 0; i < 20000; ++i)
        late.addXY(i, i, std::string(), i == 15000 ? clLime : (i % 2 ? clBlue : clDefault));
    EXPECT_EQ(ChartStream::pfFirstValue, ChartStream::SeriesPointFlags(late));
    LineSeries & early = chart.addSeries("early");
    early.addXY(0, 0, std::string(), clLime);
    early.addXY(1, 1);
    EXPECT_EQ(ChartStream::pfFirstValue | ChartStream::pfColors, ChartStream::SeriesPointFlags(early));

    const std::string bytes = streamOf(chart);
    // The search limit has a price: without the colour flag no colours are written for the first
    // series, so its one lime point comes back as clDefault. The second series has its own colour
    // in the first point and keeps it.
    ReadBack back(bytes);
    ASSERT_EQ(20000u, back.chart.series(0).count());
    for (std::size_t i = 0; i < 20000; ++i)
        ASSERT_EQ(clDefault, back.chart.series(0).color(i)) << i;
    EXPECT_EQ(clLime, back.chart.series(1).color(0));
    EXPECT_EQ(clDefault, back.chart.series(1).color(1));
}

TEST(ChartStream, LabelsMarkPositionsAndHorizontalSeries) {
    ChartModel chart;
    LineSeries & h = chart.addSeries("h");
    h.horizontal = true;
    h.xOrder = ValueOrder::None;
    h.addXY(5.0, 1.0, "");
    h.addXY(6.0, 2.0, "second", clGreen);
    h.addXY(7.0, 3.0, std::string(300, 'x'));
    SeriesMarkPosition p;
    p.arrowFromX = 1;
    p.arrowToY = -2;
    p.custom = true;
    p.width = 40;
    // The list of mark positions runs parallel to the points, so it gets three entries. Only the
    // middle one is set; the two empty ones come back as default positions and not as empty
    // entries.
    h.marks.positions.assign(3, std::nullopt);
    h.marks.positions[1] = p;

    const std::string bytes = streamOf(chart);
    const std::size_t follow = followOffset(bytes);
    // kind, levels, then the flags of all four fields
    EXPECT_EQ(0x0F, static_cast<unsigned char>(bytes[follow + 6]));
    // the first point: y first (the series is horizontal), then x
    EXPECT_EQ(f64(1.0) + f64(5.0), bytes.substr(follow + 11, 16));

    ReadBack back(bytes);
    const ChartSeries & b = back.chart.series(0);
    EXPECT_TRUE(b.horizontal);
    EXPECT_EQ(h.xValues(), b.xValues());
    EXPECT_EQ(h.yValues(), b.yValues());
    EXPECT_EQ("", b.label(0));
    EXPECT_EQ("second", b.label(1));
    EXPECT_EQ(std::string(255, 'x'), b.label(2)); // cut at the length byte's limit
    ASSERT_EQ(3u, b.marks.positions.size());
    EXPECT_TRUE(*b.marks.positions[1] == p);
    EXPECT_TRUE(*b.marks.positions[0] == SeriesMarkPosition());
    EXPECT_EQ(streamOf(back.chart), streamOf(back.chart)); // stable
    // The comparison starts with the chart once read, because empty mark positions turn into
    // default ones on the first reading. From then on writing and reading must no longer change
    // anything.
    const std::string again = streamOf(back.chart);
    ReadBack third(again);
    EXPECT_EQ(again, streamOf(third.chart));
}

// A damaged chart file holds a line whose x values do not ascend. Read back,
// its points stand in the order sorted inserts give (points of equal x in the
// order stored), each with its own y, label, colour and mark position.
TEST(ChartStream, PointsOutOfOrderAreReadSortedWithAllTheyCarry) {
    ChartModel chart;
    LineSeries & damaged = chart.addSeries("damaged");
    // Without an order addXY appends the points as given. The order is switched to ascending after
    // the loop, so the stream claims a sorting that its points do not have.
    damaged.xOrder = ValueOrder::None;
    const double xs[] = {3, 1, 2, 1, 3, 0.5};
    SeriesMarkPosition mark;
    mark.custom = true;
    mark.width = 30;
    for (std::size_t i = 0; i < 6; ++i) {
        damaged.addXY(xs[i], 10.0 + double(i), "p" + std::to_string(i), static_cast<TColor>(0x10 + i));
        damaged.marks.positions.push_back(i == 3 ? std::optional<SeriesMarkPosition>(mark) : std::nullopt);
    }
    damaged.xOrder = ValueOrder::Ascending;     // as stored: the points themselves are not
    ChartModel sortedIn;
    // The expected series keeps the ascending order from the start, so each addXY sorts its point
    // in. The reader has to reach the same result from the stored order.
    LineSeries & expected = sortedIn.addSeries("expected");
    for (std::size_t i = 0; i < 6; ++i)
        expected.addXY(xs[i], 10.0 + double(i), "p" + std::to_string(i), static_cast<TColor>(0x10 + i));

    ReadBack back(streamOf(chart));
    const ChartSeries & b = back.chart.series(0);
    ASSERT_EQ(ValueOrder::Ascending, b.xOrder);
    EXPECT_EQ(expected.xValues(), b.xValues());
    // Traced: x is 3, 1, 2, 1, 3, 0.5 with y from 10 to 15. Sorted, 0.5 brings 15, the two ones 11
    // and 13, then 2 brings 12, and the two threes 10 and 14. Equal x values keep their stored
    // order.
    EXPECT_EQ((std::vector<double>{15, 11, 13, 12, 10, 14}), b.yValues());
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(expected.label(i), b.label(i)) << i;
        EXPECT_EQ(expected.color(i), b.color(i)) << i;
    }
    // the mark of the fourth point stored (x = 1, second of the two) follows it
    ASSERT_EQ(6u, b.marks.positions.size());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(i == 2, b.marks.positions[i] && *b.marks.positions[i] == mark) << i;
}

TEST(ChartStream, ContoursKeepTheirLevelsAndPalette) {
    ChartModel chart;
    ContourSeries & c = chart.addSeriesOf<ContourSeries>("c");
    for (int i = 0; i < 4; ++i)
        c.addXYZ(i % 2, i * 1.5, i / 2);
    // The number of levels, 7, and the number of palette entries, 5, are independent. The levels
    // travel in the head of the series data, as the bytes 07 00 00 00 behind the kind.
    c.numLevels = 7;
    c.createDefaultPalette(5);
    // One changed colour shows that the palette itself was stored: a default palette created anew
    // on reading would not have it.
    c.palette[2].color = clFuchsia;
    c.pen.visible = false;
    const std::string bytes = streamOf(chart);
    const std::size_t follow = followOffset(bytes);
    EXPECT_EQ("03 07 00 00 00", hexBytes(bytes.substr(follow + 1, 5)));

    ReadBack back(bytes);
    auto * b = dynamic_cast<ContourSeries *>(&back.chart.series(0));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(7, b->numLevels);
    EXPECT_EQ(c.palette, b->palette);
    EXPECT_EQ(c.zValues(), b->zValues());
    EXPECT_EQ(bytes, streamOf(back.chart));

    // a contour that arrives as a surface becomes a contour with a visible pen
    ChartModel surfaceChart;
    SurfaceSeries & s = surfaceChart.addSeriesOf<SurfaceSeries>("s");
    s.createDefaultPalette(4);
    s.palette[1].color = clOlive;
    s.pen.visible = false;
    s.addXYZ(0, 1, 0);
    std::string asSurface = streamOf(surfaceChart);
    const std::size_t sf = followOffset(asSurface);
    asSurface[sf + 1] = 3;                          // kind contour
    asSurface.replace(sf + 2, 4, le32(12));         // with 12 levels
    // The chart record still describes a surface, while the series data say contour with 12
    // levels. The reader goes by the series data and replaces the series, taking over its four
    // palette entries and its point. The hidden pen is not taken over, as a contour is drawn with
    // it.
    ReadBack changed(asSurface);
    auto * contour = dynamic_cast<ContourSeries *>(&changed.chart.series(0));
    ASSERT_NE(nullptr, contour);
    EXPECT_EQ(12, contour->numLevels);
    EXPECT_TRUE(contour->pen.visible);
    ASSERT_EQ(4u, contour->palette.size());
    EXPECT_EQ(clOlive, contour->palette[1].color);
    EXPECT_EQ(1u, contour->count());
}

TEST(ChartStream, OlderVersionsRead) {
    ChartModel chart;
    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>("map");
    map.addXYZ(0, 1, 0);
    map.SetTransparent(true);
    map.SetInterpolate(false);
    const std::string bytes = streamOf(chart, 9);
    const std::size_t follow = followOffset(bytes);
    // kind 4 carries its two switches
    EXPECT_EQ("04 00 00 00 00 01 00", hexBytes(bytes.substr(follow + 1, 7)));
    // The stream is cut into parts for building older layouts by hand: the chart record without
    // the 8 bytes before it, and the series data from the follow byte on.
    const std::string component = bytes.substr(8, follow - 8);
    const std::string data = bytes.substr(follow);

    // 0x1300: no chart type; the record keeps its own
    const std::string v1300 = std::string("\x60\x30\x00\x13", 4) + component + data;
    // In version 0x1300 the chart record follows directly on the 4-byte head. The record is
    // created with type 4 and must keep it, although the stream was first written with type 9.
    ReadBack a(v1300, 4);
    EXPECT_EQ(0x1300, a.version);
    EXPECT_EQ(4, a.record.GetChartType());
    auto * am = dynamic_cast<CMyColorGrid *>(&a.chart.series(0));
    ASSERT_NE(nullptr, am);
    EXPECT_TRUE(am->Transparent());
    EXPECT_FALSE(am->Interpolate());

    // 0x02FF: no switch bytes in kind-4 records
    const std::string v02ff = std::string("\x60\x30\xFF\x02", 4) + component + data.substr(0, 6) + data.substr(8);
    ReadBack b(v02ff, 4);
    EXPECT_EQ(0x02FF, b.version);
    ASSERT_EQ(1u, b.chart.series(0).count());
    EXPECT_EQ(1.0, b.chart.series(0).y(0));
}

TEST(ChartComponentRecord, LineStylesAndPointerSizesReadBack) {
    ChartModel chart;
    LineSeries & line = chart.addSeries("stairs");
    line.stairs = true;
    line.invertedStairs = true;
    line.stacked = LineStacking::Stack100;
    line.drawArea = true;
    line.dark3D = false;
    line.clickableLine = false;
    line.lineHeight = 7;
    line.depth = 12;
    // Width and height of the pointer differ on purpose. The height has its own field in the
    // current record, and a version without it falls back on the width.
    line.pointer.size = 3;
    line.pointer.vertSize = 9;
    std::ostringstream out;
    ChartComponentRecord::Write(chart, out);
    const std::string bytes = out.str();

    ChartModel back;
    std::istringstream in(bytes);
    ChartComponentRecord::Read(in, back);
    auto * read = dynamic_cast<const LineSeries *>(&back.series(0));
    ASSERT_NE(nullptr, read);
    EXPECT_TRUE(read->stairs);
    EXPECT_TRUE(read->invertedStairs);
    EXPECT_EQ(LineStacking::Stack100, read->stacked);
    EXPECT_TRUE(read->drawArea);
    EXPECT_FALSE(read->dark3D);
    EXPECT_FALSE(read->clickableLine);
    EXPECT_EQ(7, read->lineHeight);
    EXPECT_EQ(12, read->depth);
    EXPECT_EQ(3, read->pointer.size);
    EXPECT_EQ(9, read->pointer.verticalSize());

    // A version-1 record has none of these: it reads with the defaults.
    std::ostringstream v1;
    ChartComponentRecord::Write(chart, v1, 1);
    EXPECT_LT(v1.str().size(), bytes.size());
    ChartModel old;
    // The chart already has looks of its own before the old record is read. Version 1 holds
    // nothing about them, and they must be reset to those of a new legend instead of shining
    // through.
    old.legend.transparency = 50;
    old.legend.title.text = { "kept from before" };
    std::istringstream oldIn(v1.str());
    ChartComponentRecord::Read(oldIn, old);
    EXPECT_EQ(0, old.legend.transparency) << "the looks of a new legend";
    EXPECT_TRUE(old.legend.title.text.empty());
    auto * oldLine = dynamic_cast<const LineSeries *>(&old.series(0));
    ASSERT_NE(nullptr, oldLine);
    EXPECT_FALSE(oldLine->stairs);
    EXPECT_EQ(LineStacking::None, oldLine->stacked);
    EXPECT_EQ(3, oldLine->pointer.verticalSize()) << "square pointers, as version 1 drew them";
}

TEST(ChartComponentRecord, DisplaySwitchesAnd3DViewReadBack) {
    ChartModel chart;
    // Each of the four switches is set against its default. That alone would not notice the last
    // two being exchanged, as both are true; the chart with a single changed switch further down
    // covers this.
    chart.display.bufferedDisplay = false;
    chart.display.clipPoints = false;
    chart.display.borderVisible = true;
    chart.display.openGL = true;
    chart.view3D.view3D = true;
    chart.view3D.orthogonal = false;
    chart.view3D.elevation = 30;
    chart.view3D.zoom = 70;
    chart.view3D.chart3DPercent = 60;
    std::ostringstream out;
    ChartComponentRecord::Write(chart, out);

    ChartModel back;
    std::istringstream in(out.str());
    ChartComponentRecord::Read(in, back);
    EXPECT_TRUE(back.display == chart.display);
    EXPECT_TRUE(back.view3D == chart.view3D);
    // one switch alone comes back in its own place
    ChartModel one;
    one.display.borderVisible = true;
    std::ostringstream oneOut;
    ChartComponentRecord::Write(one, oneOut);
    ChartModel oneBack;
    std::istringstream oneIn(oneOut.str());
    ChartComponentRecord::Read(oneIn, oneBack);
    EXPECT_TRUE(oneBack.display.borderVisible);
    EXPECT_TRUE(oneBack.display.bufferedDisplay);
    EXPECT_TRUE(oneBack.display.clipPoints);
    EXPECT_FALSE(oneBack.display.openGL);
}

TEST(ChartStream, DamagedStreamsFailWithTheirMessages) {
    ChartModel chart;
    chart.title.text = {"A title"};
    LineSeries & s = chart.addSeries("s");
    s.addXY(1, 2, "label", clRed);
    chart.addSeriesOf<ContourSeries>("c").addXYZ(0, 1, 2);
    const std::string bytes = streamOf(chart);
    const std::size_t follow = followOffset(bytes);

    ChartModel untouched;
    untouched.addSeries("kept");
    ChartInfos record(&untouched, "U", 3);
    // The first byte is 0x61 instead of 0x60. The head is checked before anything is changed, so
    // the chart keeps its series and the record its type 3.
    std::istringstream wrongMagic(std::string("\x61\x30\x00\x14", 4) + bytes.substr(4));
    EXPECT_EQ("invalid chart file header", errorText([&] { ChartStream::ReadChartStream(record, wrongMagic); }));
    EXPECT_EQ(1u, untouched.seriesCount());
    EXPECT_EQ(3, record.GetChartType());

    std::string badFlags = bytes;
    // The four known fields use the lower four bits, 0x0F. A value with just upper bits set cannot
    // come from the writer and is refused instead of being read as points without fields.
    badFlags[follow + 6] = static_cast<char>(0xF0);
    EXPECT_EQ("invalid chart file", readError(badFlags));

    // a foreign component stream is no chart record of ours
    std::string foreign = bytes;
    foreign.replace(8, 4, "TPF0");
    EXPECT_EQ("invalid chart file", readError(foreign));
    // a chart record of a newer version, a body longer than the stream
    std::string newer = bytes;
    newer.replace(12, 4, le32(ChartComponentRecord::Version + 1));
    EXPECT_EQ("invalid chart file", readError(newer));
    std::string longer = bytes;
    // The length field claims almost 2 GB. It has to be compared with what the stream still holds
    // before it is used as a size.
    longer.replace(16, 4, le32(0x7FFFFFF0));
    EXPECT_EQ("invalid chart file", readError(longer));
    // a point count beyond the bytes left
    std::string count = bytes;
    // The count lies at offset 7 of the series data, behind the flags. With at least 16 bytes per
    // point the number claimed would need 4 GB, far more than the stream has.
    count.replace(follow + 7, 4, le32(0x10000000));
    EXPECT_EQ("invalid chart file", readError(count));

    // cut anywhere: refused, never misread
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const std::string text = readError(bytes.substr(0, n));
        ASSERT_TRUE(text == "invalid chart file" || text == "invalid chart file header") << n << ": " << text;
    }
    EXPECT_EQ("<no exception>", readError(bytes));
}

namespace {

/*! Every setting of an axis away from its default, varied by \a k. */
void setEveryAxisSetting(ChartAxis & a, int k) {
    a.visible = k % 2 == 0;
    a.title = "Axis " + std::to_string(k);
    a.logarithmic = k == 1;
    a.automatic = false;
    a.automaticMinimum = k % 2 == 1;
    a.automaticMaximum = k % 3 == 1;
    // The small addend needs the full precision of a double: stored as a float, 0.25 + 1e-9 would
    // come back as 0.25.
    a.minimum = 0.25 * k + 1e-9;
    a.maximum = 100.5 + k;
    a.increment = 2.5;
    a.inverted = true;
    a.gridVisible = false;
    ChartPen * pens[] = {&a.axisPen, &a.gridPen, &a.minorGridPen, &a.ticksPen, &a.ticksInnerPen, &a.minorTicksPen};
    int n = 0;
    for (ChartPen * p : pens) {
        p->color = static_cast<TColor>(0x010203 * (k + 1) + static_cast<unsigned>(n));
        // The counter is raised in this line, so colour and width use the old value and the
        // visibility below the new one. The first pen gets width 2 and is hidden, the second gets
        // width 3 and is visible.
        p->width = 2 + n++;
        p->style = psDashDot;
        p->visible = n % 2 == 0;
        p->mode = pmXor;
        p->smallDots = true;
        p->smallSpace = 3;
    }
    a.titleFont.name = "Serif";
    a.titleFont.size = 13;
    a.titleFont.style = FontRecord::fsBold | FontRecord::fsItalic;
    a.labelFont.color = clTeal;
    a.titleAngle = 90;
    a.labelsSize = 41 + k;
    a.titleSize = 17;
    a.labelMask = "0.00E+00";
}

/*! The chart of a chart window with line, contour and colour-map series,
    chart lines, arrows, text fields and every axis setting. */
void buildFullChart(ChartManager & manager) {
    const int index = manager.AddChart("Full", 3);
    ChartModel & chart = *manager.GetChart(index);
    ChartInfos & record = manager.GetChartInfos(index);
    chart.title.text = {"Temperatures", "second line"};
    chart.title.brush.image = QImage(4, 3, QImage::Format_RGB32);
    chart.title.brush.image.fill(0x336699);
    chart.title.picture = std::make_shared<ChartBackImage>();
    chart.title.picture->mode = 2;
    chart.foot.text = {"foot"};
    chart.foot.gradient.subGradient.transparency = 20;
    chart.legend.alignment = LegendAlignment::Left;
    chart.legend.style = 1;
    chart.marginLeft = 11;
    chart.view3D.elevation = 300;
    // The place in this list is the k passed to setEveryAxisSetting. Bottom is number 3 and gets
    // the label size 41 + 3 = 44, Depth is number 4 with the title "Axis 4"; the round-trip test
    // checks these two numbers.
    const AxisKind kinds[] = {AxisKind::Left, AxisKind::Right, AxisKind::Top, AxisKind::Bottom, AxisKind::Depth};
    for (int k = 0; k < 5; ++k)
        setEveryAxisSetting(chart.axis(kinds[k]), k);

    LineSeries & line = chart.addSeries("line");
    line.tag = 42;
    line.pointer.visible = true;
    line.pointer.style = PointerStyle::Diamond;
    line.vertAxis = AxisKind::Right;
    for (int i = 0; i < 10; ++i)
        line.addXY(i, std::sin(i), i == 3 ? "three" : "", i == 5 ? clGreen : clDefault);

    ContourSeries & contour = chart.addSeriesOf<ContourSeries>("contour");
    contour.numLevels = 6;
    contour.createDefaultPalette(6);
    contour.filled = false;
    for (int i = 0; i < 9; ++i)
        contour.addXYZ(i % 3, i * 0.5, i / 3);
    contour.createAutoLevels();

    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>("map");
    map.usePalette = true;
    map.createDefaultPalette(8);
    map.SetTransparent(true);
    map.SetIrregularGrid(true);
    for (int i = 0; i < 6; ++i) // cell centres of widths 1 along x and 1, 1, 2 along z
        map.addXYZ(i % 2 + 0.5, 20.0 + i, i < 4 ? i / 2 + 0.5 : 3.0);

    std::vector<KX::Chart2DLine> lines(1);
    // The record keeps its default of a vertical line over the full range, so its ends come from
    // the left axis set above. Added after the three data series, it becomes the fourth one.
    lines[0].position = 3.0;
    ChartLineSeries::ResetLineSeries(chart, lines);

    // The nine axis records get values that depend on their index, so exchanged records are
    // noticed. For index 6 the factor is 1.5 + 6 = 7.5 and the precision 3 + 6 = 9, as the
    // round-trip test expects.
    for (int i = 0; i < 9; ++i) {
        CAxisInformation & axis = record.GetAxisInformation(static_cast<std::size_t>(i));
        axis.unit = ZBL::Unit(i % 2 ? "C" : "m");
        axis.factor = 1.5 + i;
        axis.globalMaxMinAvailable = true;
        axis.autoMinorCount = false;
        axis.sqrtTime = i == 2;
        axis.unitKind = i % 5;
        axis.dateOrigin = 0.5 * i;
        axis.numberFormat.kind = i % 3;
        axis.numberFormat.precision = 3 + i;
        axis.numberFormat.digits = i;
    }
    TRVTField field(&chart);
    field.SetPosition(30, 40);
    field.SetSize(120, 50);
    field.frameVisible = true;
    record.AddTextField(field);
    // A second field with its defaults stands beside the fully set one, so both kinds of contents
    // pass through the file.
    record.AddTextField(TRVTField(&chart));
    record.GetArrowLines().push_back(TArrowLines(1, 2, 30, 40, 5, 8, 6));
    record.GetArrowLines().push_back(TArrowLines(10, 20, 3, 4, 2, 6, 4));
    IsoplethSettings iso;
    iso.SetTimeStep(0.5);
    record.SetIsoplethSettings(iso);
}

/*! What a chart file holds of one chart: the chart stream, then the chart
    record. */
std::string chartFilePart(ChartManager & manager, int index) {
    ChartInfos & record = manager.GetChartInfos(index);
    std::ostringstream out;
    // The order is part of the format: the chart stream comes first, because its version is needed
    // to read the chart record behind it.
    ChartStream::WriteChartStream(*record.GetChart(), out, true, record.GetChartType());
    record.Write(out);
    return out.str();
}

} // namespace

TEST(ChartStream, AFullChartRoundTripsByteForByte) {
    // This static call acts on state shared by the whole process. It comes before anything is
    // written, so the test does not depend on what earlier tests left there.
    CAxisInformation::ResetLegacyLayout();
    test_support::TempFolder folder;
    IniSettingsStore store(kurvexRegistryKey(), folder.str());
    ChartManager first(store);
    buildFullChart(first);
    const std::string bytes = chartFilePart(first, 0);

    ChartManager fresh(store);
    // The chart is created with type 0. The 3 found after reading can therefore only come from the
    // stream.
    const int index = fresh.AddChart("Loaded", 0);
    ChartInfos & record = fresh.GetChartInfos(index);
    std::istringstream in(bytes);
    const std::uint16_t version = ChartStream::ReadChartStream(record, in);
    EXPECT_EQ(ChartStream::Version, version);
    ASSERT_NE(-1, record.Read(in, version)) << record.LastReadError();
    // The reader must stop exactly at the end of the text. Unread bytes would leave the position
    // too small, and an attempt to read beyond the end would make tellg return -1.
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(bytes.size()));

    const ChartModel & chart = *record.GetChart();
    EXPECT_EQ(3, record.GetChartType());
    ASSERT_EQ(4u, chart.seriesCount());
    EXPECT_EQ(SeriesEnums::stLine, H::GetSeriesKind(&chart.series(0)));
    EXPECT_EQ(SeriesEnums::stContour, H::GetSeriesKind(&chart.series(1)));
    EXPECT_EQ(SeriesEnums::stColorMap, H::GetSeriesKind(&chart.series(2)));
    EXPECT_TRUE(H::IsLineSeries(chart.series(3)));
    EXPECT_EQ(AxisKind::Right, chart.series(0).vertAxis);
    EXPECT_EQ("three", chart.series(0).label(3));
    EXPECT_EQ("Axis 4", chart.axis(AxisKind::Depth).title);
    EXPECT_EQ(44, chart.axis(AxisKind::Bottom).labelsSize);
    EXPECT_FALSE(chart.title.brush.image.isNull());
    EXPECT_EQ(2u, record.GetTextFieldCount());
    EXPECT_EQ(2u, record.GetArrowLines().size());
    EXPECT_EQ(7.5, record.GetAxisInformation(6).factor);
    EXPECT_EQ(9, record.GetAxisInformation(6).numberFormat.precision);

    const std::string again = chartFilePart(fresh, index);
    EXPECT_EQ(bytes.size(), again.size());
    // The offset of the first difference is compared instead of the texts themselves, so a failure
    // names the place in the file and does not print the binary contents.
    EXPECT_EQ(std::string::npos, firstDifference(bytes, again));

    // and the chart read back looks as the one written
    const auto picture = [](ChartModel & model) {
        ChartView view;
        view.resize(400, 300);
        view.setModel(&model);
        return view.toPixmap(400, 300).toImage();
    };
    const QImage written = picture(*first.GetChart(0));
    EXPECT_FALSE(written.isNull());
    EXPECT_TRUE(written == picture(*record.GetChart()));
    // Equal pictures prove little if drawing broke off in the same way for both charts. The empty
    // error texts rule this out.
    EXPECT_EQ("", first.GetChart(0)->lastError());
    EXPECT_EQ("", record.GetChart()->lastError());
}

TEST(ChartComponentRecord, VersionOneRecordsReadWithDefaultLooksAndDamagedOnesAreRefused) {
    ChartModel chart;
    ContourSeries & contour = chart.addSeriesOf<ContourSeries>("c");
    contour.filled = false;
    contour.levelMarksVisible = true;
    contour.levelMarks.density = 30;
    contour.levelMarks.margin = 12;
    contour.smoothing.emplace();
    // The pointer returned points into the model passed in, so that model must live as long as the
    // pointer is used. The cast to a reference throws if the first series read is no contour.
    const auto read = [](const std::string & bytes, ChartModel & into) {
        std::istringstream in(bytes);
        ChartComponentRecord::Read(in, into);
        return &dynamic_cast<ContourSeries &>(into.series(0));
    };
    const auto write = [&chart](std::int32_t version) {
        std::ostringstream out;
        ChartComponentRecord::Write(chart, out, version);
        return out.str();
    };

    ChartModel whole;
    const ContourSeries * c = read(write(ChartComponentRecord::Version), whole);
    EXPECT_EQ(30, c->levelMarks.density);
    EXPECT_EQ(12, c->levelMarks.margin);
    EXPECT_TRUE(c->smoothing.has_value());

    ChartModel older;
    c = read(write(1), older);
    EXPECT_FALSE(c->filled);
    EXPECT_TRUE(c->levelMarksVisible);
    // Version 1 has the switches for filling and level marks, but not the details of the marks or
    // the smoothing. These come back as zero and empty, not with the 30 and 12 of the chart
    // written.
    EXPECT_EQ(0, c->levelMarks.density);
    EXPECT_EQ(0, c->levelMarks.margin);
    EXPECT_FALSE(c->smoothing.has_value());

    // a current record whose series body lost its last bytes (lengths
    // adjusted, so only the content is short) is damage, not an older record
    const std::string full = write(ChartComponentRecord::Version);
    // In the record the class name of a series is followed by 4 bytes of length and then by the
    // body. The name serves as the anchor for finding the body without knowing what stands before
    // it.
    const std::size_t name = full.find(ContourSeries::ClassName);
    ASSERT_NE(std::string::npos, name);
    const std::size_t bodyLengthAt = name + std::string(ContourSeries::ClassName).size();
    std::int32_t bodyLength = 0;
    {
        std::istringstream field(full.substr(bodyLengthAt, 4));
        binary_buffer::readInt32(field, bodyLength);
    }
    const std::size_t bodyEnd = bodyLengthAt + 4 + static_cast<std::size_t>(bodyLength);
    // The cut takes the last 5 bytes of the series body, not of the record; whatever follows the
    // body is kept.
    std::string damaged = full.substr(0, bodyEnd - 5) + full.substr(bodyEnd);
    std::int32_t recordLength = 0;
    {
        std::istringstream field(full.substr(8, 4));
        binary_buffer::readInt32(field, recordLength);
    }
    // The record was written without the stream's 8-byte head, so its length stands at offset 8
    // and not at 16. Both lengths shrink by the same 5 bytes; if one were left as it was, the
    // reader could refuse the record for the wrong length and never reach the short body.
    damaged.replace(8, 4, le32(recordLength - 5));
    damaged.replace(bodyLengthAt, 4, le32(bodyLength - 5));
    ChartModel broken;
    EXPECT_THROW(read(damaged, broken), WrongTeeFileFormat);

    std::ostringstream out;
    // The writer accepts versions from 1 to the current one. Numbers outside are an error of the
    // caller and raise invalid_argument, not the file format exception of the reader.
    EXPECT_THROW(ChartComponentRecord::Write(chart, out, ChartComponentRecord::Version + 1), std::invalid_argument);
    EXPECT_THROW(ChartComponentRecord::Write(chart, out, 0), std::invalid_argument);
}

TEST(ChartComponentRecord, VerticalAxisTitlesOfEarlierRecordsStayTurnedAsTheyWereDrawn) {
    // Records before version 5 were written while the left and right axis
    // titles were drawn turned whatever angle they held (0 unless chosen).
    struct Case {
        std::int32_t version;
        int leftAngle, rightAngle, bottomAngle;
        int readLeft, readRight, readBottom;
    };
    // In a version-4 record a 0 stands for a title that was drawn turned, so it is read as 90 on
    // the left and 270 on the right. Other angles are kept, and the bottom axis is never
    // converted. In a current record 0 really means horizontal and stays 0.
    const Case cases[] = {
        {4, 0, 0, 0, 90, 270, 0},               // the stored default: drawn turned
        {4, 180, 90, 0, 180, 90, 0},            // an angle chosen is kept
        {ChartComponentRecord::Version, 0, 0, 90, 0, 0, 90},  // angles as stored
    };
    for (const Case & c : cases) {
        ChartModel chart;
        chart.axis(AxisKind::Left).titleAngle = c.leftAngle;
        chart.axis(AxisKind::Right).titleAngle = c.rightAngle;
        chart.axis(AxisKind::Bottom).titleAngle = c.bottomAngle;
        std::ostringstream out;
        ChartComponentRecord::Write(chart, out, c.version);
        std::istringstream in(out.str());
        ChartModel back;
        ChartComponentRecord::Read(in, back);
        EXPECT_EQ(c.readLeft, back.axis(AxisKind::Left).titleAngle) << "version " << c.version;
        EXPECT_EQ(c.readRight, back.axis(AxisKind::Right).titleAngle) << "version " << c.version;
        EXPECT_EQ(c.readBottom, back.axis(AxisKind::Bottom).titleAngle) << "version " << c.version;
    }
    // a new chart's vertical titles read upwards on the left, downwards on the right
    const ChartModel fresh;
    EXPECT_EQ(90, fresh.axis(AxisKind::Left).titleAngle);
    EXPECT_EQ(270, fresh.axis(AxisKind::Right).titleAngle);
    EXPECT_EQ(0, fresh.axis(AxisKind::Bottom).titleAngle);
}

// --- hit tests on a shown chart ---------------------------------------------------

TEST(AxisGeometry, HitTestsFollowTheViewsLayout) {
    ChartModel chart;
    chart.axis(AxisKind::Left).title = "Temperature [C]";
    chart.axis(AxisKind::Bottom).title = "Time [h]";
    LineSeries & s = chart.addSeries("s");
    // The large values make the left labels wide, so their strip is clearly more than a few pixels
    // and can be hit in its middle.
    for (int i = 0; i <= 10; ++i)
        s.addXY(i * 100.0, 1000.0 + i);
    ChartView view;
    view.resize(500, 400);
    view.setModel(&chart);
    // The geometry depends on a finished layout, so the chart has to be drawn before
    // FillAxisGeometry is asked.
    view.replot();

    AxisGeometry left;
    // The geometry comes back through the last parameter, and false is the regular result for the
    // left axis. The depth axis at the end of the test gives true and then takes no hits.
    EXPECT_FALSE(AxisSetup::FillAxisGeometry(chart.axis(AxisKind::Left), AxisKind::Left, left));
    EXPECT_TRUE(left.left && !left.right && !left.top && !left.bottom);
    ASSERT_TRUE(left.visible);
    EXPECT_GT(left.labelsSize, 10); // "1,010.0" and the like
    EXPECT_GT(left.titleSize, 0);
    EXPECT_LT(left.posTitle, left.posLabels);
    EXPECT_LT(left.posLabels, left.posAxis);
    EXPECT_GE(left.posTitle - left.titleSize, 0); // within the view
    const int y = (left.startPos + left.endPos) / 2;
    // the axis line is drawn where the geometry says
    const QImage picture = view.toPixmap().toImage();
    EXPECT_LT(qGray(picture.pixel(left.posAxis, y)), 100);
    EXPECT_GT(qGray(picture.pixel(left.posAxis + 3, y)), 200);
    // On the left axis posTitle and posLabels are the edges nearest to the plot, and the strips
    // extend from there to smaller x. Half a strip is therefore subtracted to get to its middle.
    const int inTitle = left.posTitle - left.titleSize / 2;
    const int inLabels = left.posLabels - left.labelsSize / 2;
    EXPECT_TRUE(AxisSetup::HitAxisTitle(inTitle, y, left));
    EXPECT_FALSE(AxisSetup::HitAxisLabels(inTitle, y, left));
    EXPECT_TRUE(AxisSetup::HitAxisLabels(inLabels, y, left));
    EXPECT_FALSE(AxisSetup::HitAxisTitle(inLabels, y, left));
    // The axis area reaches a few pixels into the plot, which makes the thin line easier to hit: 4
    // pixels beside it still count, 20 no longer do.
    EXPECT_TRUE(AxisSetup::HitAxisArea(left.posAxis + 4, y, left));
    EXPECT_FALSE(AxisSetup::HitAxisArea(left.posAxis + 20, y, left)); // inside the plot
    EXPECT_FALSE(AxisSetup::HitAxisArea(inLabels, left.endPos + 10, left)); // below the axis

    AxisGeometry bottom;
    AxisSetup::FillAxisGeometry(chart.axis(AxisKind::Bottom), AxisKind::Bottom, bottom);
    EXPECT_TRUE(bottom.bottom);
    EXPECT_GT(bottom.posTitle, bottom.posLabels);
    EXPECT_LE(bottom.posTitle + bottom.titleSize, view.viewport().bottom());
    const int x = (bottom.startPos + bottom.endPos) / 2;
    // On the bottom axis the strips extend away from the plot to larger y, so half the title size
    // is added here, whereas it was subtracted on the left axis.
    EXPECT_TRUE(AxisSetup::HitAxisTitle(x, bottom.posTitle + bottom.titleSize / 2, bottom));
    EXPECT_TRUE(AxisSetup::HitAxisLabels(x, bottom.posLabels + 1, bottom));

    AxisGeometry depth;
    EXPECT_TRUE(AxisSetup::FillAxisGeometry(chart.axis(AxisKind::Depth), AxisKind::Depth, depth));
    EXPECT_FALSE(AxisSetup::HitAxisArea(x, y, depth));
}

// --- equal-scale layout ------------------------------------------------------------

TEST(ChartInfos, EqualScaleLayoutOfFieldCharts) {
    ChartModel chart;
    chart.width = 505;
    chart.height = 400;
    ChartInfos record(&chart, "F", 3);
    LineSeries & line = chart.addSeries("line");
    line.addXY(0, 0);
    // A refusal returns false and leaves the margins alone, so the left one still has its default
    // of 3.
    EXPECT_FALSE(record.SetProportional(true)); // a line chart
    EXPECT_EQ(3, chart.marginLeft);
    chart.clearSeries();

    ContourSeries & c = chart.addSeriesOf<ContourSeries>("c");
    c.addXYZ(0, 1, 0);
    c.addXYZ(20, 2, 10);
    record.GetAxisInformation(0).unit = ZBL::Unit("m");
    record.GetAxisInformation(2).unit = ZBL::Unit("s");
    // Equal scales make sense only when both axes measure the same kind of quantity. Index 0 is
    // the left axis and 2 the bottom axis, here metres against seconds.
    EXPECT_FALSE(record.SetProportional(true)); // length against time
    EXPECT_FALSE(record.IsProportional());

    record.GetAxisInformation(2).unit = ZBL::Unit("m");
    ASSERT_TRUE(record.SetProportional(true));
    EXPECT_EQ(2.0, record.GetScale());
    // The data span 20 along x and 10 along z, a scale of 2. The rectangle fits it: 479 - 25 = 454
    // wide and 313 - 86 = 227 high, and 454 / 227 = 2. The right and bottom margins are what is
    // left of the chart, 505 - 479 = 26 and 400 - 313 = 87.
    const SurfaceRect r = record.GetCustomChartRect();
    EXPECT_EQ(25, r.left);
    EXPECT_EQ(86, r.top);
    EXPECT_EQ(479, r.right);
    EXPECT_EQ(313, r.bottom);
    EXPECT_EQ(25, chart.marginLeft);
    EXPECT_EQ(86, chart.marginTop);
    EXPECT_EQ(26, chart.marginRight);
    EXPECT_EQ(87, chart.marginBottom);
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    EXPECT_TRUE(options.Proportional);
    EXPECT_EQ(86, options.MarginTop);
    EXPECT_TRUE(record.SetProportional(true)); // already on: unchanged

    // a millimetre axis against a metre axis compares in metres
    ChartModel mm;
    mm.width = 505;
    mm.height = 400;
    ChartInfos mmRecord(&mm, "M", 3);
    ContourSeries & d = mm.addSeriesOf<ContourSeries>("d");
    d.addXYZ(0, 1, 0);
    // The left axis spans 10000 mm, which is 10 m, against 20 m at the bottom, so the scale is 2
    // again. The conversion can round, hence the comparison with a tolerance.
    d.addXYZ(20, 2, 10000);
    mmRecord.GetAxisInformation(0).unit = ZBL::Unit("mm");
    mmRecord.GetAxisInformation(2).unit = ZBL::Unit("m");
    ASSERT_TRUE(mmRecord.SetProportional(true));
    EXPECT_DOUBLE_EQ(2.0, mmRecord.GetScale());

    // The return value is the state after the call and not a success, so switching off gives
    // false. The margins go back to 3 and 4, in the chart and in the global options, where later
    // tests would otherwise meet the changed ones.
    EXPECT_FALSE(record.SetProportional(false));
    EXPECT_EQ(3, chart.marginLeft);
    EXPECT_EQ(3, chart.marginRight);
    EXPECT_EQ(4, chart.marginTop);
    EXPECT_EQ(4, chart.marginBottom);
    EXPECT_FALSE(options.Proportional);
    EXPECT_EQ(4, options.MarginBottom);
}

// --- the chart's colour and background picture in the chart record ---

namespace {

QImage backgroundImage(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ChartBackground, ColourAndPictureSurviveTheChartRecord) {
    ChartModel chart;
    chart.color = clSkyBlue;
    // Width and height differ, so exchanged dimensions would be noticed. The negative offset below
    // checks that the sign is kept.
    chart.backImage.picture = backgroundImage(3, 2, Qt::blue);
    chart.backImage.mode = 3;
    chart.backImage.inside = true;
    chart.backImage.left = -4;
    chart.backImage.top = 7;
    chart.backImage.transparent = true;
    std::stringstream stream;
    ChartComponentRecord::Write(chart, stream);

    ChartModel back;
    ChartComponentRecord::Read(stream, back);
    EXPECT_EQ(back.color, clSkyBlue);
    EXPECT_EQ(back.backImage.picture.size(), QSize(3, 2));
    EXPECT_EQ(back.backImage.picture.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(back.backImage.mode, 3);
    EXPECT_TRUE(back.backImage.inside);
    EXPECT_EQ(back.backImage.left, -4);
    EXPECT_EQ(back.backImage.top, 7);
    EXPECT_TRUE(back.backImage.transparent);
}

TEST(ChartBackground, AnOlderRecordWithoutItLeavesNone) {
    ChartModel chart;
    chart.title.text = { "old" };
    chart.color = clSkyBlue;
    chart.backImage.picture = backgroundImage(3, 2, Qt::blue);
    std::stringstream stream;
    ChartComponentRecord::Write(chart, stream, 1);

    ChartModel back;
    // Colour and picture are set beforehand to show that reading a version-1 record clears them.
    // Otherwise a chart loaded into a used window would keep the background of the one before.
    back.color = clRed;
    back.backImage.picture = backgroundImage(2, 2, Qt::red);
    ChartComponentRecord::Read(stream, back);
    EXPECT_EQ(back.title.text, std::vector<std::string>{ "old" });
    EXPECT_EQ(back.color, clDefault);
    EXPECT_TRUE(back.backImage.picture.isNull());
}

TEST(ChartBackground, ATruncatedBackgroundIsRefused) {
    ChartModel chart;
    chart.backImage.picture = backgroundImage(5, 5, Qt::green);
    std::stringstream stream;
    ChartComponentRecord::Write(chart, stream);
    const std::string bytes = stream.str();
    for (std::size_t cut : { 1, 6, 30 }) {
        std::string shorter = bytes.substr(0, bytes.size() - cut);
        // The bytes are cut from the end, and the length at offset 8 is reduced to match: the
        // whole record less the 12 bytes of mark, version and length. The reader thus meets a
        // consistent length and must notice the loss in the contents. The number is stored lowest
        // byte first, so 300 becomes 2C 01 00 00.
        const std::uint32_t length = static_cast<std::uint32_t>(shorter.size() - 12);
        for (int i = 0; i < 4; ++i)
            shorter[8 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        std::istringstream in(shorter);
        ChartModel back;
        EXPECT_THROW(ChartComponentRecord::Read(in, back), WrongTeeFileFormat) << cut;
    }
}
