// Data sets bound to series: the connections, their stream form and the
// binding and look-ups of a window's data manager.

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/ChartDataConnection.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;
using test_support::le32;

namespace {

// --- connections ---

TEST(ChartDataConnection, AddsLinksPerChartAndKeepsFirstParameters) {
    ChartModel a, b;
    LineSeries s1, s2, s3;
    ChartDataConnection c(7);
    c.AddSeries(&a, &s1, 1, 5, 0);
    c.AddSeries(&a, &s1, 2, 9, 3);          // held already: nothing changes
    c.AddSeries(&b, &s2);
    c.AddSeries(&a, &s3);
    ASSERT_EQ(2u, c.GetLinkCount());
    EXPECT_EQ(&a, c.GetLink(0).GetChart());
    EXPECT_EQ(2u, c.GetLink(0).GetSeriesCount());
    EXPECT_EQ(&s3, c.GetLink(0).GetSeries(1));
    const ChartSeriesWrapper * w = c.GetLink(0).GetWrapper(&s1);
    ASSERT_NE(nullptr, w);
    EXPECT_EQ(1, w->Kind());
    EXPECT_EQ(5, w->Value());
    EXPECT_EQ(&b, c.GetSeriesConnectionOfSeries(&s2)->GetChart());
    EXPECT_EQ(-1, c.IndexOfChart(&a, 2));
    EXPECT_EQ(1, c.IndexOfChart(&b, 1));
}

TEST(ChartDataConnection, RemoveSeriesDropsTheWholeChartLinkOnlyWhenItHoldsTheSeries) {
    ChartModel a, b;
    LineSeries s1, s2, other;
    ChartDataConnection c(1);
    c.AddSeries(&a, &s1);
    c.AddSeries(&a, &s2);
    c.AddSeries(&b, &other);
    c.RemoveSeries(&a, &other);             // not in a's link: unchanged
    EXPECT_EQ(2u, c.GetLinkCount());
    c.RemoveSeries(&a, &s1);                // a's link goes with s2
    ASSERT_EQ(1u, c.GetLinkCount());
    EXPECT_FALSE(c.HasSeries(&s2));
    EXPECT_TRUE(c.HasChart(&b));
}

// A window: a chart manager with charts and the data manager over it.
class Window : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};

    ChartModel & chart(int index) { return *charts.GetChart(index); }
    int addChart() { return charts.AddChart("Chart", 0); }
    LineSeries & addSeries(int chartIndex, bool line = false) {
        LineSeries & s = chart(chartIndex).addSeries("s");
        if (line)
            s.yValueSource = ChartSeriesHelpers::LineTag;
        return s;
    }
    int addSeriesData(const std::string & name, std::vector<double> t = {0, 1, 2},
                      std::vector<double> v = {10, 20, 30}) {
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit("C")), "test", error);
        EXPECT_GT(id, 0) << error;
        data.data(id)->setName(name);
        return id;
    }
};

TEST_F(Window, AnEmptiedLinkStaysListedAndIsWrittenWithoutSeries) {
    addChart();
    addChart();
    LineSeries & s0 = addSeries(0, true);
    LineSeries & s1 = addSeries(0);
    LineSeries & s2 = addSeries(1);
    ChartDataConnection c(12);
    c.AddSeries(&chart(0), &s1);
    c.AddSeries(&chart(1), &s2);
    c.GetLink(1).RemoveSeries(&s2);
    EXPECT_TRUE(c.HasChart(&chart(1)));
    EXPECT_FALSE(c.HasValidChart(&chart(1)));
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(2u, c.GetCharts().size());
    ChartModel gone;
    c.AddSeries(&gone, &s0);                // a chart the window does not have
    std::ostringstream out;
    c.Write(out, charts);
    // id, 3 links: chart 0 with series at position 1; chart 1 empty; -1 with a series not in it
    EXPECT_EQ(le32(12) + le32(3) + le32(0) + le32(1) + le32(1) + le32(1) + le32(0) + le32(-1) + le32(1) + le32(-1),
              out.str());
}

// --- binding ---

TEST_F(Window, ConnectCodesAndTheFirstParametersStay) {
    addChart();
    LineSeries & s = addSeries(0);
    const int a = addSeriesData("A");
    const int b = addSeriesData("B");
    EXPECT_EQ(0, data.Connect(a, &chart(0), &s, 1, 4, 0));
    EXPECT_EQ(0, data.Connect(a, &chart(0), &s, 2, 8, 0));
    ASSERT_EQ(1u, data.GetConnections().size());
    EXPECT_EQ(1u, data.GetConnections()[0].GetLink(0).GetSeriesCount());
    EXPECT_EQ(4, data.GetConnections()[0].GetLink(0).GetWrapper(&s)->Value());
    // shown by A: B without a connection gets 2, with one 3; nothing changes
    EXPECT_EQ(2, data.Connect(b, &chart(0), &s, 0, 0, 0));
    LineSeries & t = addSeries(0);
    EXPECT_EQ(0, data.Connect(b, &chart(0), &t, 0, 0, 0));
    EXPECT_EQ(3, data.Connect(b, &chart(0), &s, 0, 0, 0));
    EXPECT_EQ(data.data(a), data.GetDataOfSeries(&chart(0), &s));
    EXPECT_EQ(data.data(b), data.GetDataOfSeriesOnly(&t));
    EXPECT_EQ(&chart(0), data.GetChartOfSeries(&t));
}

TEST_F(Window, ASeriesHeldByTwoConnectionsIsAnAmbiguousLookUp) {
    addChart();
    LineSeries & s = addSeries(0);
    // two connections made around the refusal of Connect, as a damaged file could
    std::ostringstream file;
    file << le32(2) << le32(1) << le32(1) << le32(0) << le32(1) << le32(0)
         << le32(2) << le32(1) << le32(0) << le32(1) << le32(0);
    // read through the section reader of a version with connections
    std::istringstream in(le32(0) + le32(0) + le32(0) + le32(0) + file.str());
    std::string error;
    ASSERT_TRUE(data.LoadData(in, nullptr, 0, false, 0x1400, nullptr, error)) << error;
    ASSERT_EQ(2u, data.GetConnections().size());
    try {
        data.GetDataOfSeries(&chart(0), &s);
        FAIL() << "no connection_error";
    }
    catch (const connection_error & e) {
        EXPECT_STREQ("Two chart series pairs found", e.what());
        EXPECT_EQ(4, e.code());
        EXPECT_EQ(-1, e.dataId());
    }
    EXPECT_THROW(data.GetDataOfSeriesOnly(&s), connection_error);
    EXPECT_THROW(data.GetChartOfSeries(&s), connection_error);
}

TEST_F(Window, ReconnectMovesTheSeriesAndDropsTheOldChartLink) {
    addChart();
    LineSeries & s1 = addSeries(0);
    LineSeries & s2 = addSeries(0);
    const int a = addSeriesData("A");
    const int b = addSeriesData("B");
    data.Connect(a, &chart(0), &s1, 0, 0, 0);
    data.Connect(a, &chart(0), &s2, 0, 0, 0);
    EXPECT_EQ(0, data.Reconnect(b, &chart(0), &s1, 0, 0, 0));
    EXPECT_EQ(data.data(b), data.GetDataOfSeries(&chart(0), &s1));
    // A's whole link for the chart went, s2 with it
    EXPECT_EQ(nullptr, data.GetDataOfSeries(&chart(0), &s2));
    EXPECT_FALSE(data.IsDataInChart(data.data(a), &chart(0)));
    EXPECT_EQ(0, data.Reconnect(b, &chart(0), &s1, 0, 0, 0));
}

TEST_F(Window, DisconnectSeriesDropsEmptiedLinksAndConnections) {
    addChart();
    addChart();
    LineSeries & s1 = addSeries(0);
    LineSeries & s2 = addSeries(0);
    LineSeries & s3 = addSeries(1);
    const int a = addSeriesData("A");
    data.Connect(a, &chart(0), &s1, 0, 0, 0);
    data.Connect(a, &chart(0), &s2, 0, 0, 0);
    data.Connect(a, &chart(1), &s3, 0, 0, 0);
    data.DisconnectSeries(&s1);
    EXPECT_EQ(data.data(a), data.GetDataOfSeries(&chart(0), &s2));
    data.DisconnectSeries(&s2);
    EXPECT_FALSE(data.HasChart(&chart(0)));
    EXPECT_EQ((std::vector<ChartModel *>{&chart(1)}), data.GetChartsOfData(a));
    data.DisconnectSeries(&s3);
    EXPECT_FALSE(data.HasConnection(a));
    // a whole chart: its links go, connections without links stay
    data.Connect(a, &chart(0), &s1, 0, 0, 0);
    data.DisconnectChart(&chart(0));
    EXPECT_TRUE(data.HasConnection(a));
    EXPECT_FALSE(data.HasChart(&chart(0)));
}

TEST_F(Window, GetSeriesOfDataListsTheSeriesOfEveryLinkOfTheChart) {
    addChart();
    LineSeries & s1 = addSeries(0);
    LineSeries & s2 = addSeries(0);
    const int a = addSeriesData("A");
    data.Connect(a, &chart(0), &s1, 0, 0, 0);
    data.Connect(a, &chart(0), &s2, 0, 0, 0);
    EXPECT_EQ((std::vector<ChartSeries *>{&s1, &s2}), data.GetSeriesOfData(&chart(0), a));
    EXPECT_TRUE(data.GetSeriesOfData(&chart(0), a + 100).empty());
    EXPECT_EQ(nullptr, data.GetDataOfSeries(nullptr, &s1));
    EXPECT_EQ(nullptr, data.GetDataOfChart(nullptr));
    EXPECT_EQ(data.data(a), data.GetDataOfChart(&chart(0)));
}

// --- removal and queries ---

TEST_F(Window, RemoveLineSeriesKeepsTheDataSeriesInOrder) {
    addChart();
    addSeries(0, true);
    LineSeries & d1 = addSeries(0);
    addSeries(0, true);
    LineSeries & d2 = addSeries(0);
    const int a = addSeriesData("A");
    data.Connect(a, &chart(0), &d1, 0, 0, 0);
    data.RemoveLineSeries(chart(0));
    ASSERT_EQ(2u, chart(0).seriesCount());
    EXPECT_EQ(&d1, &chart(0).series(0));
    EXPECT_EQ(&d2, &chart(0).series(1));
    EXPECT_TRUE(data.HasConnection(a));
    EXPECT_EQ(0, data.GetChartDataKind(*charts.GetChart(addChart())));
    data.RemoveDataSeries(chart(0));
    EXPECT_EQ(0u, chart(0).seriesCount());
    EXPECT_FALSE(data.HasConnection(a));
}

TEST_F(Window, RemoveSeriesTakesItOffItsChart) {
    addChart();
    LineSeries & s = addSeries(0);
    LineSeries & loose = addSeries(0);
    const int a = addSeriesData("A");
    data.Connect(a, &chart(0), &s, 0, 0, 0);
    EXPECT_FALSE(data.RemoveSeries(&loose));
    EXPECT_TRUE(data.RemoveSeries(&s));
    EXPECT_EQ(1u, chart(0).seriesCount());
    EXPECT_FALSE(data.HasConnection(a));
}

TEST_F(Window, UpdateStatesAndDataKindOfACharts) {
    addChart();
    EXPECT_EQ(4, data.GetChartUpdateState(chart(0)));
    EXPECT_EQ(0, data.GetChartDataKind(chart(0)));
    LineSeries & s = addSeries(0);
    EXPECT_EQ(4, data.GetChartUpdateState(chart(0)));
    EXPECT_EQ(4, data.GetSeriesUpdateState(&s));
    const int a = addSeriesData("A");
    data.Connect(a, &chart(0), &s, 0, 0, 0);
    EXPECT_EQ(data.data(a)->updateStatus(), data.GetChartUpdateState(chart(0)));
    EXPECT_EQ(1, data.GetChartDataKind(chart(0)));
    EXPECT_FALSE(data.IsRangeSelected(chart(0)));
    data.data2D(a)->setSelection(1, 2);
    EXPECT_TRUE(data.IsRangeSelected(chart(0)));
}

TEST_F(Window, IsRangeSelectedStopsAtADataSeriesWithoutData) {
    addChart();
    addSeries(0);
    LineSeries & s = addSeries(0);
    const int a = addSeriesData("A");
    data.data2D(a)->setSelection(1, 2);
    data.Connect(a, &chart(0), &s, 0, 0, 0);
    EXPECT_FALSE(data.IsRangeSelected(chart(0)));
}

TEST_F(Window, DataDerivedFromAParentKeepsTheParentInUse) {
    addChart();
    LineSeries & s = addSeries(0);
    const int parent = addSeriesData("P");
    std::string error;
    const int child = data.addCalcFromDim2D(parent, morvena_data::Calculate::Operator(1), 2.0, true, error);
    ASSERT_GT(child, 0) << error;
    const int grandChild = data.addCalcFromDim2D(child, morvena_data::Calculate::Operator(1), 2.0, true, error);
    ASSERT_GT(grandChild, 0) << error;
    const int loose = addSeriesData("L");
    data.Connect(grandChild, &chart(0), &s, 0, 0, 0);
    EXPECT_EQ(1, data.IsDataUsed(data.data(grandChild)));
    EXPECT_EQ(2, data.IsDataUsed(data.data(child)));
    EXPECT_EQ(2, data.IsDataUsed(data.data(parent)));
    EXPECT_EQ(0, data.IsDataUsed(data.data(loose)));
    data.RemoveDisposableData();
    EXPECT_EQ((std::vector<int>{parent, child, grandChild}), data.dataIds());
    data.RemoveData(grandChild);
    EXPECT_FALSE(data.HasConnection(grandChild));
}

} // namespace

// --- the data layer handed to the chart records ---

TEST(WindowLifetime, ChartRecordsLetAGoneDataManagerGo) {
    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    {
        DimDataManager data{&charts};
        EXPECT_EQ(&data, charts.GetDataManager());
        const int c = charts.AddChart("Chart", 0);
        EXPECT_EQ(&data, charts.GetChartInfos(c).GetDataManager());
        const std::vector<double> t{0, 1}, v{5, 6};
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit("C")), "test", error);
        ASSERT_EQ(0, data.Add2DDataToChart(c, id, false, true, error)) << error;
        ASSERT_TRUE(charts.GetChartInfos(c).GetAxisInformation(0).HasData());
        data.DisconnectChart(charts.GetChart(c));
    }
    // the records no longer reach the data manager (AddressSanitizer
    // would see a read of it) and keep their unit
    EXPECT_EQ(nullptr, charts.GetDataManager());
    ChartInfos & record = charts.GetChartInfos(0);
    EXPECT_EQ(nullptr, record.GetDataManager());
    CAxisInformation & left = record.GetAxisInformation(0);
    EXPECT_EQ(nullptr, left.GetDataManager());
    EXPECT_FALSE(left.HasData());
    EXPECT_EQ("C", left.unit.name());
    EXPECT_EQ(9u, record.FindAxisIndex(&charts.GetChart(0)->axis(PLATFORM::AxisKind::Left)));
}
