// Time series and approximations in line series: adding with titles and
// selections, invalid values, unit conversion into the axes' units,
// refused units, refills after a creator update and changed data.

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/TColor.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Regression.h"
#include "post_processor/data/DimHeader.h"
#include "results/Morvena5OutputData.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;

namespace {

// The fixture gives each test its own folder, charts and data. The members are built in the order
// of their declaration: the store needs the folder, the charts need the store and the data manager
// needs the charts, so they must not be reordered.
class LineSeriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The layout is reset through a static call, so it does not belong to the fixture; without
        // the reset a test could depend on the one that ran before it.
        CAxisInformation::ResetLegacyLayout();
        // Errors that would open a message box go to the scripted boxes, where a test queues the
        // answer and reads the text.
        data.SetMessageBoxes(&boxes);
    }

    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    PLATFORM::ScriptedMessageBoxes boxes;

    ChartModel & chart(int i) { return *charts.GetChart(i); }
    // The number selects the axis: these tests use 0 for the left, 1 for the right and 2 for the
    // bottom axis.
    CAxisInformation & record(int chartIndex, std::size_t axis) {
        return charts.GetChartInfos(chartIndex).GetAxisInformation(axis);
    }

    // Creates a time series from plain numbers and returns its id, by which the manager and the
    // tags of the series refer to it. Valid ids are above 0. A failure is recorded but does not
    // stop the test, which goes on with the bad id.
    int series(std::vector<double> t, std::vector<double> v, const char * timeUnit = "h",
               const char * valueUnit = "C") {
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit(timeUnit)),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit(valueUnit)), "test", error);
        EXPECT_GT(id, 0) << error;
        return id;
    }

    // keep leaves the data series already shown in the chart, left chooses the axis. Tests that
    // expect a refusal call the manager directly, since this helper counts a negative position as
    // a failure.
    int add(int chartIndex, int id, bool keep = true, bool left = true) {
        std::string error;
        const int position = data.Add2DDataToChart(chartIndex, id, keep, left, error);
        EXPECT_GE(position, 0) << error;
        return position;
    }
};

TEST_F(LineSeriesTest, AddingReplacesTheDataSeriesAndKeepsTheLines) {
    std::string error;
    // Without a chart the call returns -1 and gives the reason in the error text, which is
    // compared letter by letter.
    EXPECT_EQ(-1, data.Add2DDataToChart(0, series({0, 1}, {1, 2}), false, true, error));
    EXPECT_EQ("No charts exists in chaert manager", error);

    charts.AddChart("c", 1);
    const int a = series({0, 1}, {1, 2});
    const int b = series({0, 1}, {3, 4});
    add(0, a);
    LineSeries & line = chart(0).addSeries("line");
    // This mark separates a drawn line from a data series; it is what lets the line survive when
    // the data is replaced below.
    line.yValueSource = ChartSeriesHelpers::LineTag;
    add(0, b);
    // The result counts data series and leaves the drawn line out: the chart now holds four
    // series, but the new one is the third data series and gets position 2.
    EXPECT_EQ(2, data.Add2DDataToChart(0, series({0, 1}, {5, 6}), true, true, error));
    EXPECT_EQ(-1, data.Add2DDataToChart(0, a, true, true, error));
    EXPECT_EQ("Data set already in chart.", error);
    EXPECT_EQ(4u, chart(0).seriesCount());      // refused: nothing changed

    const int c = series({0, 1}, {7, 8});
    // Without keep the three data series go and the drawn line stays. The new series is at index 1
    // of the chart, yet its position is 0, because it is the first data series.
    EXPECT_EQ(0, data.Add2DDataToChart(0, c, false, true, error)) << error;
    ASSERT_EQ(2u, chart(0).seriesCount());
    // The addresses are compared, so the line has to be the same object and not a copy made again;
    // references to it stay valid.
    EXPECT_EQ(&line, &chart(0).series(0));
    EXPECT_EQ(c, chart(0).series(1).tag);
    // Taking a series out of the chart also removes its connection to the data set. A connection
    // left behind would name a series that no longer exists.
    EXPECT_FALSE(data.HasConnection(a));
    EXPECT_EQ(data.data(c), data.GetDataOfSeries(&chart(0), &chart(0).series(1)));
}

// Every way of putting a data line into a chart that shows one already (Add
// Data, a drop or paste, an added fit) draws it in the default colour of its
// place, not in the first line's colour, and shows the legend.
TEST_F(LineSeriesTest, ALineAddedToAChartTakesTheColourOfItsPlaceAndShowsTheLegend) {
    struct Case {
        const char * path;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // manager and the ids as arguments.
        int (*addTo)(DimDataManager &, int source, int chartIndex);
    };
    const Case cases[] = {
        { "time series, left axis",
          [](DimDataManager & d, int source, int c) {
              std::string error;
              return d.Add2DDataToChart(c, source, true, true, error);
          } },
        { "time series, right axis",
          [](DimDataManager & d, int source, int c) {
              std::string error;
              return d.Add2DDataToChart(c, source, true, false, error);
          } },
        { "fit",
          [](DimDataManager & d, int source, int c) {
              // The parameter list is filled for approximation type 1 first and then gets its two
              // values. The list of ones in the call has one number for each of the three points
              // of the source.
              ApproximationParameterList parameters;
              approximationParameters(parameters, 1);
              parameters[0].value = 1.0;
              parameters[1].value = 2.0;
              const int fit = d.addApproximation(*d.data2D(source), 1, parameters, { 1, 1, 1 });
              return d.AddApproximationToChart(c, fit, "Fit", true, true);
          } },
    };
    for (const Case & k : cases) {
        SCOPED_TRACE(k.path);
        // A new chart for each case lets the count of data series, and with it the colour, start
        // again at 0.
        const int c = charts.AddChart(k.path, 1);
        ASSERT_EQ(0, add(c, series({ 0, 1, 2 }, { 1, 2, 3 }), false));
        EXPECT_FALSE(chart(c).legend.visible);
        const ChartSeries & first = *ChartSeriesHelpers::GetDataSeries(chart(c), 0);
        EXPECT_EQ(seriesColor(0), first.penColor());
        ASSERT_GE(k.addTo(data, series({ 0, 1, 2 }, { 4, 5, 6 }), c), 1);
        ASSERT_LT(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
        // An added fit brings two series, points and curve. Both share colour 1, as they stand for
        // one data set, so the loop checks whatever was added and not just the last series.
        for (std::size_t i = 1; i < ChartSeriesHelpers::GetDataSeriesCount(chart(c)); ++i) {
            const ChartSeries & added = *ChartSeriesHelpers::GetDataSeries(chart(c), i);
            EXPECT_EQ(seriesColor(1), added.penColor()) << "series " << i;
            // A series holds its colour in two places, and a change has to keep them equal.
            EXPECT_EQ(added.seriesColor, added.penColor()) << "series " << i;
            EXPECT_NE(first.penColor(), added.penColor()) << "series " << i;
        }
        EXPECT_TRUE(chart(c).legend.visible);
    }
    // a third line takes the next colour
    const int c = charts.AddChart("three", 1);
    add(c, series({ 0, 1 }, { 1, 2 }), false);
    add(c, series({ 0, 1 }, { 3, 4 }));
    add(c, series({ 0, 1 }, { 5, 6 }));
    // Three data series are in the chart, so the last one has place 2 and gets the colour of that
    // number.
    EXPECT_EQ(seriesColor(2), ChartSeriesHelpers::GetDataSeries(chart(c), 2)->penColor());
}

TEST_F(LineSeriesTest, TitlesNameTheProjectAndTheSourceFile) {
    charts.AddChart("c", 1);
    const int plain = series({0, 1}, {1, 2});
    // Without a project in the header the name of the data set becomes the title unchanged.
    data.data(plain)->setName("Wall temperature");
    const int withProject = series({0, 1}, {1, 2});
    // The title joins the project name without folder and extension to the source file name with
    // its extension: wall.prj and temp.out give "wall - temp.out". The paths use backslashes and
    // have to be split at them.
    data.data(withProject)->header().setParameter(DimHeader::PROJECT, "C:\\work\\wall.prj", false);
    data.data(withProject)->setHeaderFileName(ZBL::Path("C:\\work\\results\\temp.out"));
    add(0, plain);
    add(0, withProject);
    EXPECT_EQ("Wall temperature", chart(0).series(0).title);
    EXPECT_EQ("wall - temp.out", chart(0).series(1).title);
}

// The value is twice the time, so a point tells by its numbers which row of the data it came from.
TEST_F(LineSeriesTest, SelectionsAndInvalidValuesMakeThePoints) {
    charts.AddChart("c", 1);
    std::vector<double> t, v;
    for (int i = 0; i < 100; ++i) {
        t.push_back(i);
        v.push_back(2.0 * i);
    }
    const int id = series(t, v);
    // Both ends belong to the selection: the rows 10 to 20 make 11 points. Row 20 becomes point 10
    // with the value 2 * 20 = 40.
    data.data2D(id)->setSelection(10, 20);
    // Row 15 becomes point 5, since the selection starts at 10. The invalid value is not left out:
    // the point keeps its time, gets 0 as its value and the colour clNone, so the number of points
    // stays that of the selection.
    data.data2D(id)->setValue(15, DimValue(false), ZBL::Unit());
    add(0, id);
    const ChartSeries & s = chart(0).series(0);
    ASSERT_EQ(11u, s.count());
    EXPECT_EQ(10.0, s.x(0));
    EXPECT_EQ(40.0, s.y(10));
    EXPECT_EQ(15.0, s.x(5));
    EXPECT_EQ(0.0, s.y(5));
    EXPECT_EQ(PLATFORM::clNone, s.color(5));
    EXPECT_EQ(PLATFORM::clDefault, s.color(4));

    // an invalid time: skipped as it is, refused when converted
    data.data2D(id)->setXValue(12, DimValue(false));
    LineSeries raw;
    std::string error;
    // -1 in place of a chart index means that no units are converted. The row with the invalid
    // time is then dropped and 10 of the 11 points remain.
    ASSERT_TRUE(data.AddDim2DToLineSer(raw, id, -1, error)) << error;
    EXPECT_EQ(10u, raw.count());
    LineSeries converted;
    // With a chart the time has to be converted, which is impossible for an invalid one. The fill
    // stops at row 12 after taking the rows 10 and 11, so a refused call leaves a partly filled
    // series, and a caller must not take it for the old content.
    EXPECT_FALSE(data.AddDim2DToLineSer(converted, id, 0, error));
    EXPECT_EQ("x value not a valid number", error);
    EXPECT_EQ(2u, converted.count());
}

// A series whose points cannot be taken: it throws something that is no standard exception.
class RefusingSeries : public LineSeries {
public:
    // Filling a series ends in this notification, so throwing an int here reaches the fill from
    // inside. A handler for std::exception alone would let it pass.
    void pointsChanged() override { throw 42; }
};

TEST_F(LineSeriesTest, AFillEndedByAnExceptionOfNoStandardKindIsReportedAsUnknown) {
    charts.AddChart("c", 1);
    const int id = series({0, 1}, {20, 21}, "h", "C");
    RefusingSeries refusing;
    std::string error;
    // The exception has to be turned into a false result with a text instead of leaving the call.
    EXPECT_FALSE(data.AddDim2DToLineSer(refusing, id, 0, error));
    EXPECT_EQ("Unknown error creates an exception in AddDim2DToLineSer", error);
}

TEST_F(LineSeriesTest, ValuesAreConvertedIntoTheAxesUnits) {
    charts.AddChart("c", 1);
    add(0, series({0, 24}, {20, 21}, "h", "C"));
    // The first series gives the axes their units; later series are converted into these and do
    // not change them.
    EXPECT_EQ(ZBL::Unit("C").id(), record(0, 0).unit.id());
    EXPECT_EQ(ZBL::Unit("h").id(), record(0, 2).unit.id());
    // kelvin and days shown in the first series' units
    add(0, series({1, 2}, {293.15, 303.15}, "d", "K"));
    const ChartSeries & s = chart(0).series(1);
    // 1 and 2 days become 24 and 48 hours, and 293.15 K and 303.15 K become 20 C and 30 C.
    EXPECT_NEAR(24.0, s.x(0), 1e-9);
    EXPECT_NEAR(48.0, s.x(1), 1e-9);
    EXPECT_NEAR(20.0, s.y(0), 1e-9);
    EXPECT_NEAR(30.0, s.y(1), 1e-9);
    // raw: the data's own numbers whatever the axes show
    LineSeries raw;
    std::string error;
    // The tag of a series is the id of its data set, so the original numbers can be read again
    // through it. They have not been converted, which is why the value can be compared exactly.
    ASSERT_TRUE(data.AddDim2DToLineSer(raw, s.tag, -1, error));
    EXPECT_EQ(293.15, raw.y(0));
}

TEST_F(LineSeriesTest, AUnitTheAxisCannotShowIsRefused) {
    charts.AddChart("c", 1);
    add(0, series({0, 1}, {20, 21}, "h", "C"));
    // The refusal opens an error box, so its answer has to be ready before the data is added.
    boxes.answer(PLATFORM::mrOk);
    std::string error;
    EXPECT_EQ(-1, data.Add2DDataToChart(0, series({0, 1}, {50, 60}, "h", "%"), true, true, error));
    // Just the start of the text is compared; what follows it is the detail of the failed
    // conversion.
    EXPECT_EQ(0u, error.find("Error while converting units in AddXYToLineSer.\n")) << error;
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error while converting units.", boxes.calls[0].caption);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    // A refused addition leaves no trace: neither a half-filled series nor a connection to the
    // humidity data remains.
    ASSERT_EQ(1u, chart(0).seriesCount());
    EXPECT_EQ(1u, data.GetConnections().size());
    // on the right axis the humidity has an axis of its own
    EXPECT_EQ(1, data.Add2DDataToChart(0, series({0, 1}, {50, 60}, "h", "%"), true, false, error)) << error;
    // The right axis showed no data yet, so it takes the unit % from this series instead of
    // comparing it with C on the left.
    EXPECT_EQ(ZBL::Unit("%").id(), record(0, 1).unit.id());
}

TEST_F(LineSeriesTest, UpdateDataOfUnusedDataAsksNoCreator) {
    const int id = series({0, 1}, {1, 2});
    std::string error;
    // A data set that no chart shows is refused with a message of its own, although it exists in
    // the manager. Its origin plays no part at this point.
    EXPECT_FALSE(data.UpdateData(id, error, nullptr));
    EXPECT_EQ("data set not used.", error);
}

TEST_F(LineSeriesTest, ACreatorUpdateRefillsEverySeriesInItsAxesUnits) {
    test_support::ResultFileFixture results(folder.str());
    std::string error;
    const int id = data.addFile(ZBL::Path(results.temperatureSeries), ZBL::Path(), error);
    ASSERT_GT(id, 0) << error;
    charts.AddChart("Celsius", 1);
    charts.AddChart("Kelvin", 1);
    // The units are set before the data is added. An axis that has its unit keeps it, so this
    // chart shows the same file in kelvin and days while the other takes C and hours from the
    // data.
    record(1, 0).SetUnit(ZBL::Unit("K"), false);
    record(1, 2).SetUnit(ZBL::Unit("d"), false);
    add(0, id);
    add(1, id);
    const std::size_t before = chart(0).series(0).count();
    ASSERT_EQ(before, chart(1).series(0).count());

    // the simulation wrote one more hour: 35 C at hour 96
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData out;
    // The file is read, extended and written back, so the old points stay as they are and just one
    // new time with its values is added.
    ASSERT_TRUE(out.read(results.temperatureSeries, false, error)) << error;
    out.m_timePoints.push_back(96.0);       // the file counts hours
    // Each time has a full row of values, one for each place in the output. The new row takes its
    // length from the last one.
    out.m_values.push_back(std::vector<double>(out.m_values.back().size(), 35.0));
    {
        // The inner block closes the file before the update reads it; without it the last part
        // could still be waiting in the buffer.
        std::ofstream file(results.temperatureSeries, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out.write(file, error)) << error;
    }
    // One call reads the file again and fills the series in both charts. The old number of points
    // is the index of the new last one, where 35 C at 96 h must show as 308.15 K at 4 days in the
    // second chart.
    ASSERT_TRUE(data.UpdateData(id, error, nullptr)) << error;
    const ChartSeries & celsius = chart(0).series(0);
    const ChartSeries & kelvin = chart(1).series(0);
    ASSERT_EQ(before + 1, celsius.count());
    ASSERT_EQ(before + 1, kelvin.count());
    EXPECT_NEAR(35.0, celsius.y(before), 1e-6);
    EXPECT_NEAR(96.0, celsius.x(before), 1e-6);
    EXPECT_NEAR(308.15, kelvin.y(before), 1e-6);
    EXPECT_NEAR(4.0, kelvin.x(before), 1e-6);
    // the points before are the same temperatures in both units
    EXPECT_NEAR(celsius.y(3) + 273.15, kelvin.y(3), 1e-6);
    // Filling again replaces the points: their number stays the same and does not double.
    EXPECT_TRUE(data.RefillAllCharts());
    EXPECT_EQ(before + 1, chart(1).series(0).count());

    // updating one series of a line chart reads the data again, the
    // series are refilled by the caller
    out.m_timePoints.push_back(97.0);
    out.m_values.push_back(std::vector<double>(out.m_values.back().size(), 36.0));
    {
        std::ofstream file(results.temperatureSeries, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out.write(file, error)) << error;
    }
    // Unlike UpdateData this leaves the drawn points alone: the data set has two points more than
    // at the start, the series still just one. A caller that does not refill shows old values.
    ASSERT_TRUE(data.UpdateChartSeries(0, 0, error, nullptr)) << error;
    EXPECT_EQ(before + 2, data.data2D(id)->size());
    EXPECT_EQ(before + 1, chart(0).series(0).count());
    // The chart has a single series, so index 1 leads to no data set and is refused before
    // anything is read.
    EXPECT_FALSE(data.UpdateChartSeries(0, 1, error, nullptr));
    EXPECT_EQ("No data referenced to given chart and/or series.", error);
}

// This way in exchanges the points of an existing series for those of another data set, so the
// axes decide the units and the new data has to follow them.
TEST_F(LineSeriesTest, RefillOfTheFirstLineSeriesTakesNewPointsAndFreesItsAxes) {
    charts.AddChart("c", 1);
    EXPECT_FALSE(data.RefillFirstLineSeries(chart(0), series({0, 1}, {1, 2})));     // no data series
    add(0, series({0, 24}, {20, 21}, "h", "C"));
    LineSeries & line = chart(0).addSeries("line");
    // The mark keeps this series from being taken for data; its count of 0 is checked after the
    // refill.
    line.yValueSource = ChartSeriesHelpers::LineTag;
    // Fixed axes could leave the new points outside the visible range. Three are fixed here to
    // show which of them are freed.
    chart(0).axis(AxisKind::Left).automatic = false;
    chart(0).axis(AxisKind::Bottom).automatic = false;
    chart(0).axis(AxisKind::Right).automatic = false;

    // new points in kelvin and days, shown in the axes' units
    const int next = series({0, 1, 2}, {293.15, 303.15, 313.15}, "d", "K");
    // 2 days become 48 h and 313.15 K become 40 C. The last of the three points is checked, as the
    // series had just two before.
    ASSERT_TRUE(data.RefillFirstLineSeries(chart(0), next));
    const ChartSeries & first = chart(0).series(0);
    ASSERT_EQ(3u, first.count());
    EXPECT_NEAR(48.0, first.x(2), 1e-9);
    EXPECT_NEAR(40.0, first.y(2), 1e-9);
    EXPECT_EQ(0u, line.count());
    EXPECT_TRUE(chart(0).axis(AxisKind::Left).automatic);
    EXPECT_TRUE(chart(0).axis(AxisKind::Bottom).automatic);
    // The series hangs on the left axis, so the range of the right one stays as it was set.
    EXPECT_FALSE(chart(0).axis(AxisKind::Right).automatic);

    // only time series, and only into a line series
    const int profileId = data.add(new Dim3DOutp(2, 2));
    // A profile is refused before the series is cleared, so the three points are still there
    // afterwards.
    EXPECT_FALSE(data.RefillFirstLineSeries(chart(0), profileId));
    EXPECT_EQ(3u, first.count());
    charts.AddChart("surface", 1);
    chart(1).addSeries(std::make_unique<PLATFORM::SurfaceSeries>());
    // The data set is one that was accepted above; the refusal comes from the chart, whose single
    // series is a surface.
    EXPECT_FALSE(data.RefillFirstLineSeries(chart(1), next));
}

TEST_F(LineSeriesTest, ChangeSeriesDataShowsAnotherTimeSeriesOrNothing) {
    charts.AddChart("c", 1);
    const int a = series({0, 1}, {1, 2});
    add(0, a);
    ChartSeries & s = chart(0).series(0);
    const int b = series({0, 1, 2}, {5, 6, 7});
    data.data(b)->setName("Room.dat");
    // The title is the name of the data set up to its first dot, and the text given as the third
    // argument does not appear in it.
    ASSERT_TRUE(data.ChangeSeriesData(b, &s, "ignored"));
    EXPECT_EQ("Room", s.title);
    EXPECT_EQ(3u, s.count());
    EXPECT_EQ(b, s.tag);
    EXPECT_EQ(data.data(b), data.GetDataOfSeries(&chart(0), &s));
    // The change moves the connection along with the tag, so the old data set no longer counts as
    // shown in this chart.
    EXPECT_FALSE(data.IsDataInChart(data.data(a), &chart(0)));
    data.data(b)->setName("T 0.5 m");
    // Giving a series the data set it already shows is allowed. The cut at the first dot also hits
    // a number: "T 0.5 m" becomes "T 0".
    ASSERT_TRUE(data.ChangeSeriesData(b, &s, ""));
    EXPECT_EQ("T 0", s.title);
    // a unit the axis cannot show: the series stays as it was
    boxes.answer(PLATFORM::mrOk);
    const int wrong = series({0, 1}, {50, 60}, "h", "%");
    // A refused change must leave points, tag and connection together as they were; if just some
    // of them were replaced, the series would show one data set and point to another.
    EXPECT_FALSE(data.ChangeSeriesData(wrong, &s, ""));
    EXPECT_EQ(3u, s.count());
    EXPECT_EQ(b, s.tag);
    EXPECT_EQ(data.data(b), data.GetDataOfSeries(&chart(0), &s));
}

TEST_F(LineSeriesTest, ApproximationsShowPointsAndCurveAndChangeOnlyWithBoth) {
    charts.AddChart("c", 1);
    // The values follow 1 + 2x exactly, so the parameters 1 and 2 below describe the data without
    // a remainder.
    const int source = series({0, 1, 2, 3}, {1, 3, 5, 7});
    ApproximationParameterList parameters;
    approximationParameters(parameters, 1);
    parameters[0].value = 1.0;
    parameters[1].value = 2.0;
    const int id = data.addApproximation(*data.data2D(source), 1, parameters, {1, 1, 1, 1});
    ASSERT_GT(id, 0);
    // One call adds two series, first the points and then the curve. The result 1 is the position
    // of the curve.
    EXPECT_EQ(1, data.AddApproximationToChart(0, id, "Fit", false, true));
    // The data set is already in the chart, so it is refused as a whole, although keep is set; the
    // chart stays at two series.
    EXPECT_EQ(-1, data.AddApproximationToChart(0, id, "Fit", true, true));
    ASSERT_EQ(2u, chart(0).seriesCount());
    const ChartSeries & points = chart(0).series(0);
    const ChartSeries & curve = chart(0).series(1);
    // Both series belong to one data set, so its id cannot tell them apart. The value source does,
    // and it has to be kept when a series is changed.
    EXPECT_EQ(DimDataManager::OriginalSource, points.yValueSource);
    EXPECT_EQ(DimDataManager::CalculatedSource, curve.yValueSource);
    EXPECT_EQ("Fit", curve.title);
    EXPECT_TRUE(points.pointer.visible);
    EXPECT_FALSE(points.pen.visible);
    EXPECT_FALSE(curve.pointer.visible);
    EXPECT_EQ(4u, points.count());
    // The curve has 100 points however many the data has. They run from x = 0 with the value 1 to
    // x = 3 with 1 + 2 * 3 = 7 at index 99.
    ASSERT_EQ(100u, curve.count());
    // the curve is the fitted line a + b x over the data's x range
    EXPECT_NEAR(1.0, curve.y(0), 1e-9);
    EXPECT_NEAR(7.0, curve.y(99), 1e-9);
    EXPECT_EQ((std::vector<ChartSeries *>{&chart(0).series(0), &chart(0).series(1)}),
              data.GetSeriesOfData(&chart(0), id));

    // the curve's partner gone: a change is refused before anything changes
    data.RemoveSeriesAt(chart(0), 1);
    const int other = data.addApproximation(*data.data2D(source), 1, parameters, {1, 1, 1, 1});
    // The new approximation is a valid one, but points and curve can just be changed together and
    // the curve is gone. The refusal leaves the points and the tag of the old data.
    EXPECT_FALSE(data.ChangeSeriesData(other, &chart(0).series(0), ""));
    EXPECT_EQ(4u, chart(0).series(0).count());
    EXPECT_EQ(id, chart(0).series(0).tag);

    // Removes the data sets of kind 5 together with the series and connections that show them. The
    // chart ends up empty because the source series was never added to it.
    data.RemoveApproximations();
    EXPECT_EQ(0u, data.count(5));
    EXPECT_EQ(0u, chart(0).seriesCount());
    EXPECT_TRUE(data.GetConnections().empty());
}

} // namespace
