// Profiles and fields shown in surface, contour and colour-map series:
// creation, fills over selections, invalid values, unit conversion into
// the axes, refills that keep palettes, and refused requests; cuts through
// profiles and isopleth curves in line series; the update of the data
// behind a series.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/PostedMessage.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/IsoplethSeries.h"
#include "post_processor/chart_data/WinMessageRead.h"
#include "base/UnitVector.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/UnknownMorvenaOutput.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::PaletteSeries;

namespace {

class FieldWindow : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};

    ChartModel & chart(int index) { return *charts.GetChart(index); }

    /*! A field of 6 x 6 cells over 0, 60 and 120 s in m, m and C;
        value(k, i, j) = 100 k + 10 i + j. */
    int addField(const std::string & name = "/r/field.out") {
        auto * f = new Dim4DOutp();
        data_files_test::fillField(*f, 6, 6, {0, 60, 120});
        f->header().setXUnit(ZBL::Unit("m"));
        f->header().setValueUnit(ZBL::Unit("m"));
        f->header().setZUnit(ZBL::Unit("C"));
        f->selectWhole();
        f->setName(name);
        return data.add(f);
    }
    /*! A profile over time (s) and location (m). */
    int addProfile(const std::string & name = "/r/profile.out") {
        auto * p = new Dim3DOutp(0, 0);
        data_files_test::fillProfile(*p, {0, 3600, 7200}, {0.1, 0.2}, {1, 2, 3, 4, 5, 6});
        EXPECT_TRUE(p->header().unitsFromParameters());
        p->setName(name);
        return data.add(p);
    }
    PaletteSeries & dataSeries(int chartIndex, std::size_t i = 0) {
        return dynamic_cast<PaletteSeries &>(*ChartSeriesHelpers::GetDataSeries(chart(chartIndex), i));
    }
};

} // namespace

TEST_F(FieldWindow, SurfaceOfAFieldShowsTheLastStepOverTheSelection) {
    const int c = charts.AddChart("Field", 0);
    const int id = addField();
    ASSERT_TRUE(data.data4D(id)->setSelection(2, 5, 2, 5, 0, 2));
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, id, 4));
    auto & surface = dynamic_cast<PLATFORM::SurfaceSeries &>(dataSeries(c));
    EXPECT_TRUE(surface.wireFrame);
    EXPECT_EQ(id, surface.tag);
    EXPECT_EQ("/r/field.out", surface.title);
    ASSERT_EQ(16u, surface.count());
    // the first point: x(2), y(2) at the last time step
    EXPECT_DOUBLE_EQ(0.25, surface.x(0));
    EXPECT_DOUBLE_EQ(0.75, surface.z(0));
    EXPECT_DOUBLE_EQ(222, surface.y(0));
    EXPECT_DOUBLE_EQ(255, surface.y(15));
    EXPECT_EQ(data.data(id), data.GetDataOfSeries(&chart(c), &surface));
    EXPECT_EQ(2, data.data4D(id)->timeIndex());
}

TEST_F(FieldWindow, InvalidValuesOnTheFirstRowOrColumnBecomeNullPoints) {
    const int c = charts.AddChart("Field", 0);
    const int id = addField();
    Dim4DOutp & f = *data.data4D(id);
    f.values()[2][0].set(3, DimValue());   // first row: a null point
    f.values()[2][4].set(3, DimValue());   // inside: left out
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, id, 5));
    auto & contour = dynamic_cast<PLATFORM::ContourSeries &>(dataSeries(c));
    ASSERT_EQ(35u, contour.count());
    // points run over the second coordinate within the first
    EXPECT_EQ(PLATFORM::clNone, contour.color(3));
    EXPECT_EQ(0, contour.y(3));
    EXPECT_DOUBLE_EQ(0.05, contour.x(3));
    EXPECT_DOUBLE_EQ(1.0, contour.z(3));
    EXPECT_NE(PLATFORM::clNone, contour.color(4));
    // (4, 3) is missing: after (4, 2) comes (4, 4)
    const std::size_t at42 = 6 * 4 + 2;
    EXPECT_DOUBLE_EQ(0.75, contour.z(at42));
    EXPECT_DOUBLE_EQ(1.25, contour.z(at42 + 1));
}

TEST_F(FieldWindow, ColourMapOfAProfileTakesNodeModesFromItsUnits) {
    const int c = charts.AddChart("Profile", 0);
    const int id = addProfile();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, id, "Moisture", 6));
    auto & map = dynamic_cast<CMyColorGrid &>(dataSeries(c));
    EXPECT_EQ("Moisture", map.title);
    EXPECT_TRUE(map.XNodeMode());       // time along x
    EXPECT_FALSE(map.ZNodeMode());      // a location
    EXPECT_TRUE(map.Loaded());
    EXPECT_EQ(3u, map.XCoordinates().size());
    EXPECT_EQ("/r/profile.out", map.xValueSource);

    // a field's colour map has no node modes
    const int f = addField();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, f, 6));
    auto & fieldMap = dynamic_cast<CMyColorGrid &>(dataSeries(c));
    EXPECT_FALSE(fieldMap.XNodeMode());
    EXPECT_FALSE(fieldMap.ZNodeMode());
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
    EXPECT_FALSE(data.HasConnection(id));
}

TEST_F(FieldWindow, RefusedRequestsLeaveTheChartAsItWas) {
    const int c = charts.AddChart("Field", 0);
    const int field = addField();
    const int profile = addProfile();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, field, 6));
    ChartSeries * shown = ChartSeriesHelpers::GetDataSeries(chart(c), 0);
    const auto unchanged = [&] {
        ASSERT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
        EXPECT_EQ(shown, ChartSeriesHelpers::GetDataSeries(chart(c), 0));
        EXPECT_EQ(data.data(field), data.GetDataOfSeries(&chart(c), shown));
    };
    // unknown series types
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, profile, "P", 3));
    unchanged();
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, field, 3));
    unchanged();
    // a field is no profile, a profile no field, and unknown ids
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, field, "P", 6));
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, profile, 6));
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, 9999, 6));
    unchanged();
}

TEST_F(FieldWindow, RefillsConvertIntoTheAxisUnitsAndKeepThePalette) {
    const int c = charts.AddChart("Field", 0);
    chart(c).view3D.view3D = true;
    chart(c).axis(PLATFORM::AxisKind::Depth).visible = true;
    const int id = addField();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, id, 4));
    PaletteSeries & s = dataSeries(c);
    // the first data on the axes: taken as they are
    EXPECT_DOUBLE_EQ(0.05, s.x(0));
    EXPECT_DOUBLE_EQ(200, s.y(0));

    // the user shows the axes in other units and sets a palette
    ChartInfos & record = charts.GetChartInfos(c);
    record.GetAxisInformation(2).unit = ZBL::Unit("cm");
    record.GetAxisInformation(0).unit = ZBL::Unit("K");
    record.GetAxisInformation(4).unit = ZBL::Unit("mm");
    s.usePalette = true;
    s.palette = {{100, PLATFORM::clRed}, {300, PLATFORM::clBlue}};
    s.setStartColor(PLATFORM::clGreen);

    data.data4D(id)->setTimeIndex(0);
    ASSERT_TRUE(data.Refill3DSeries(chart(c), id));
    ASSERT_EQ(36u, s.count());
    EXPECT_DOUBLE_EQ(5, s.x(0));            // 0.05 m in cm
    EXPECT_DOUBLE_EQ(250, s.z(0));          // 0.25 m in mm
    EXPECT_DOUBLE_EQ(273.15, s.y(0));       // 0 C in K, first time step
    EXPECT_TRUE(s.usePalette);
    ASSERT_EQ(2u, s.palette.size());
    EXPECT_EQ(PLATFORM::clBlue, s.palette[1].color);
    EXPECT_EQ(PLATFORM::clGreen, s.startColor());

    // without a depth axis the second coordinate goes into the left axis
    // and the values stay
    chart(c).axis(PLATFORM::AxisKind::Depth).visible = false;
    record.GetAxisInformation(0).unit = ZBL::Unit("cm");
    ASSERT_TRUE(data.Refill3DSeries(chart(c), id));
    EXPECT_DOUBLE_EQ(25, s.z(0));
    EXPECT_DOUBLE_EQ(0, s.y(0));

    // a chart that does not show the field
    const int other = charts.AddChart("Other", 0);
    EXPECT_FALSE(data.Refill3DSeries(chart(other), id));
}

TEST_F(FieldWindow, RefillOfAProfileAndChangeOfData) {
    const int c = charts.AddChart("Profile", 0);
    const int profile = addProfile();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, profile, "P", 5));
    PaletteSeries & s = dataSeries(c);
    EXPECT_EQ(6u, s.count());
    data.data3D(profile)->setSelection(1, 2, 0, 1);
    s.paletteStyle = 5;
    ASSERT_TRUE(data.RefillProfileSeries(chart(c), profile));
    EXPECT_EQ(4u, s.count());
    EXPECT_EQ(5, s.paletteStyle);
    EXPECT_DOUBLE_EQ(3600, s.x(0));

    // the same series now shows a field
    const int field = addField("/r/Room.out");
    ASSERT_TRUE(data.Change3DSeriesData(field, &s));
    EXPECT_EQ(36u, s.count());
    EXPECT_EQ("Room", s.title);
    EXPECT_EQ(data.data(field), data.GetDataOfSeriesOnly(&s));
    EXPECT_FALSE(data.HasConnection(profile));
    EXPECT_TRUE(data.data(field)->inChart());
    EXPECT_FALSE(data.Change3DSeriesData(9999, &s));

    // a series outside every chart of the window cannot be filled: that is
    // reported, and the series is left empty and unlinked
    PLATFORM::SurfaceSeries loose;
    loose.addXYZ(1, 2, 3);
    EXPECT_FALSE(data.Change3DSeriesData(profile, &loose));
    EXPECT_EQ(0u, loose.count());
    EXPECT_EQ(nullptr, data.GetDataOfSeriesOnly(&loose));
}

TEST_F(FieldWindow, PointsWithoutCoordinatesAndWrongSeries) {
    const int c = charts.AddChart("Field", 0);
    const int field = addField();
    PLATFORM::LineSeries & line = chart(c).addSeries("line");
    try {
        data.Fill3DSeries(line, field, c);
        ADD_FAILURE() << "a line series was filled";
    }
    catch (const chart_series_error & e) {
        EXPECT_STREQ("Wrong series type !", e.what());
    }

    // a coordinate that is not valid ends the fill; the points before stay
    const int profile = addProfile();
    data.data3D(profile)->yValues().set(1, DimValue());
    EXPECT_EQ(-1, data.Dim3DTo3DSerie(c, profile, "P", 4));
    EXPECT_EQ(0u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));    // no half-filled series stays
    EXPECT_FALSE(data.HasConnection(profile));
    auto & added = dynamic_cast<PaletteSeries &>(*chart(c).addSeries(std::make_unique<PLATFORM::SurfaceSeries>()));
    EXPECT_FALSE(data.FillProfileSeries(added, profile));
    EXPECT_EQ(1u, added.count());
    EXPECT_THROW(data.AddXYZToSerRaw(added, DimValue(), DimValue(1), DimValue(1), 1, 1), chart_series_error);
}

TEST_F(FieldWindow, ProfileCutsInLineSeries) {
    const int c = charts.AddChart("Cuts", 0);
    const int profile = addProfile();
    const std::size_t stored = data.count();
    std::string error;
    // at time index 1, over the locations
    ASSERT_EQ(0, data.Add3DDataToChart(c, profile, false, 1, 1, error)) << error;
    EXPECT_EQ(stored, data.count());        // the temporary cut is gone
    auto & cut = dynamic_cast<PLATFORM::LineSeries &>(*ChartSeriesHelpers::GetDataSeries(chart(c), 0));
    ASSERT_EQ(2u, cut.count());
    EXPECT_DOUBLE_EQ(0.1, cut.x(0));
    EXPECT_DOUBLE_EQ(3, cut.y(0));
    EXPECT_DOUBLE_EQ(0.2, cut.x(1));
    EXPECT_DOUBLE_EQ(4, cut.y(1));
    EXPECT_EQ(profile, cut.tag);
    EXPECT_EQ("1 1", cut.yValueSource);
    EXPECT_EQ("/r/profile.out", cut.xValueSource);
    EXPECT_EQ("wall - /r/profile.out", cut.title);     // project "wall" without a source file
    EXPECT_EQ(data.data(profile), data.GetDataOfSeries(&chart(c), &cut));

    // refused: the same profile again, a field, a place outside the profile
    EXPECT_EQ(-1, data.Add3DDataToChart(c, profile, true, 1, 0, error));
    EXPECT_EQ("Data set already in chart.", error);
    EXPECT_EQ(-1, data.Add3DDataToChart(c, addField(), true, 1, 0, error));
    EXPECT_EQ("Data doesn't represent 3D valus.", error);
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
    const int other = addProfile("/r/other.out");
    const std::size_t before = data.count();
    EXPECT_EQ(-1, data.Add3DDataToChart(c, other, true, 1, 99, error));
    EXPECT_EQ("Cannot create 2D profile from given 3D data set.", error);
    EXPECT_EQ(before, data.count());
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
    EXPECT_FALSE(data.HasConnection(other));

    // a new place of the cut: the last time index
    ASSERT_TRUE(data.RefillProfileCuts(chart(c), profile, 1, 2));
    ASSERT_EQ(2u, cut.count());
    EXPECT_DOUBLE_EQ(5, cut.y(0));
    EXPECT_DOUBLE_EQ(6, cut.y(1));
    EXPECT_EQ(stored + 2, data.count());    // the field and the other profile
}

TEST_F(FieldWindow, ChangedDataOfAProfileLineShowsTheOtherProfile) {
    const int c = charts.AddChart("Cuts", 0);
    const int profile = addProfile();
    std::string error;
    ASSERT_EQ(0, data.Add3DDataToChart(c, profile, false, 1, 0, error)) << error;
    ChartSeries & line = *ChartSeriesHelpers::GetDataSeries(chart(c), 0);
    EXPECT_DOUBLE_EQ(1, line.y(0));

    // another profile: its cut at its last time point (values + 10)
    auto * p = new Dim3DOutp(0, 0);
    data_files_test::fillProfile(*p, {0, 3600, 7200}, {0.1, 0.2}, {11, 12, 13, 14, 15, 16});
    ASSERT_TRUE(p->header().unitsFromParameters());
    p->setName("/r/other.out");
    const int other = data.add(p);
    const std::size_t stored = data.count();
    ASSERT_TRUE(data.ChangeSeriesData(other, &line, ""));
    ASSERT_EQ(2u, line.count());
    EXPECT_DOUBLE_EQ(15, line.y(0));
    EXPECT_DOUBLE_EQ(16, line.y(1));
    EXPECT_EQ(other, line.tag);
    EXPECT_EQ("1 2", line.yValueSource);
    EXPECT_EQ("/r/other.out", line.xValueSource);
    EXPECT_EQ("/r/other", line.title);
    EXPECT_EQ(data.data(other), data.GetDataOfSeries(&chart(c), &line));
    EXPECT_FALSE(data.IsDataInChart(data.data(profile), &chart(c)));
    EXPECT_EQ(stored, data.count());        // no cut left behind
    // its own profile again: cut where the line shows it
    ASSERT_TRUE(data.ChangeSeriesData(other, &line, ""));
    EXPECT_DOUBLE_EQ(15, line.y(0));

    // a profile without time points is refused and leaves the line
    const int empty = data.add(new Dim3DOutp(0, 0));
    EXPECT_FALSE(data.ChangeSeriesData(empty, &line, ""));
    EXPECT_EQ(2u, line.count());
    EXPECT_EQ(other, line.tag);
    EXPECT_EQ(data.data(other), data.GetDataOfSeries(&chart(c), &line));
}

TEST_F(FieldWindow, ProfileCutsAlongTheFirstCoordinateInAxisUnits) {
    const int c = charts.AddChart("Cuts", 0);
    const int profile = addProfile();
    // a unit on an axis that shows no data yet: the first cut comes as it is
    charts.GetChartInfos(c).GetAxisInformation(2).unit = ZBL::Unit("h");
    std::string error;
    ASSERT_EQ(0, data.Add3DDataToChart(c, profile, false, 2, 0, error)) << error;
    const ChartSeries & first = *ChartSeriesHelpers::GetDataSeries(chart(c), 0);
    ASSERT_EQ(3u, first.count());
    EXPECT_DOUBLE_EQ(3600, first.x(1));
    EXPECT_DOUBLE_EQ(7200, first.x(2));

    // the bottom axis now shows the cut, in hours: a second cut is converted
    charts.GetChartInfos(c).GetAxisInformation(2).unit = ZBL::Unit("h");
    const int second = addProfile("/r/second.out");
    ASSERT_EQ(1, data.Add3DDataToChart(c, second, true, 2, 0, error)) << error;
    const ChartSeries & cut = *ChartSeriesHelpers::GetDataSeries(chart(c), 1);
    ASSERT_EQ(3u, cut.count());
    EXPECT_DOUBLE_EQ(0, cut.x(0));
    EXPECT_DOUBLE_EQ(1, cut.x(1));
    EXPECT_DOUBLE_EQ(2, cut.x(2));
    EXPECT_DOUBLE_EQ(5, cut.y(2));
    // a cut into units of another quantity is refused with the chart as
    // it was before
    const int other = addProfile("/r/other.out");
    charts.GetChartInfos(c).GetAxisInformation(2).unit = ZBL::Unit("kg");
    EXPECT_EQ(-1, data.Add3DDataToChart(c, other, true, 2, 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
}

TEST_F(FieldWindow, IsoplethCurves) {
    std::string error;
    EXPECT_EQ(-1, data.AddIsoplethData(0, 0, 0, error));
    EXPECT_EQ("No charts exists in chaert manager", error);
    const int plain = charts.AddChart("Plain", 1);
    EXPECT_EQ(-1, data.AddIsoplethData(plain, 0, 0, error));
    EXPECT_EQ("Wrong chart type. Must be an isopleth chart", error);

    const int c = charts.AddChart("Isopleths", 6);
    ASSERT_EQ(0, data.AddIsoplethData(c, 1, 2, error)) << error;
    ChartSeries & curve = *ChartSeriesHelpers::GetDataSeries(chart(c), 0);
    EXPECT_EQ("Isopleth Surface: 1", curve.xValueSource);
    EXPECT_EQ("Isopleth Kind: 2", curve.yValueSource);
    EXPECT_LT(0u, curve.count());
    EXPECT_EQ(chart(c).indexOf(&curve), FindIsoplethSeries(chart(c), 1, 2));
    EXPECT_EQ(data.data(int(curve.tag)), data.GetDataOfSeries(&chart(c), &curve));
    EXPECT_EQ(-1, data.AddIsoplethData(c, 1, 2, error));
    EXPECT_EQ("Data set already in chart.", error);
    EXPECT_EQ(-1, data.AddIsoplethData(c, 9, 2, error));
    EXPECT_EQ("Wrong isopleth settings", error);
    EXPECT_EQ(-1, data.AddIsoplethData(c, 0, 2, error));   // a class without curves
    EXPECT_EQ("Wrong isopleth settings", error);
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart(c)));
}

TEST_F(FieldWindow, UpdateOfTheDataBehindASeries) {
    std::string error;
    charts.AddChart("Empty", 0);
    EXPECT_FALSE(UpdateSeriesData(data, 0, nullptr, error));
    EXPECT_EQ("No series referenced", error);

    // a time series read from a file, shown in the current chart
    const std::string file = folder.file("wall.dat");
    {
        Dim2DOutp s;
        data_files_test::fillSeries(s, {0, 3600}, {20, 21});
        ASSERT_EQ(1, s.write(file));
    }
    const int c = charts.AddChart("Series", 0);
    charts.SetCurrentChart(&chart(c));
    const int id = data.addFile(ZBL::Path(file), ZBL::Path(), error);
    ASSERT_GT(id, 0) << error;
    ASSERT_EQ(0, data.Add2DDataToChart(c, id, false, true, error)) << error;
    chart(c).addSeries("unbound");
    EXPECT_FALSE(UpdateSeriesData(data, 1, nullptr, error));
    EXPECT_EQ("No data set connected to series", error);

    // the file grows: the series shows the new values, with progress
    {
        Dim2DOutp s;
        data_files_test::fillSeries(s, {0, 3600, 7200}, {20, 21, 25});
        ASSERT_EQ(1, s.write(file));
    }
    PLATFORM::RecordingMessagePoster window;
    WinMessageRead progress(&window);
    ASSERT_TRUE(UpdateSeriesData(data, 0, &progress, error)) << error;
    const ChartSeries & shown = *ChartSeriesHelpers::GetDataSeries(chart(c), 0);
    ASSERT_EQ(3u, shown.count());
    EXPECT_DOUBLE_EQ(25, shown.y(2));
    for (const PLATFORM::PostedMessage & m : window.messages) {
        EXPECT_EQ(33369u, m.message);
        EXPECT_EQ(0u, m.wParam);
    }
}

TEST(WinMessageRead, ProgressInThousandthsToTheWindow) {
    PLATFORM::RecordingMessagePoster window;
    WinMessageRead read(&window);
    read.message("start", clib::Notification::KIND_START);
    read.notifyText("reading");
    read.progress(505.7);
    ASSERT_EQ(1u, window.messages.size());
    EXPECT_EQ(33369u, window.messages[0].message);
    EXPECT_EQ(0u, window.messages[0].wParam);
    EXPECT_EQ(505, window.messages[0].lParam);
    WinMessageRead nowhere(nullptr);
    nowhere.progress(10);   // lost, no crash
}

TEST_F(FieldWindow, RefillByKindReachesProfilesAndFields) {
    const int c = charts.AddChart("Field", 0);
    const int field = addField();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, field, 4));
    PaletteSeries & s = dataSeries(c);
    data.data4D(field)->setTimeIndex(1);
    ASSERT_TRUE(data.RefillSeriesData(chart(c), *data.data(field)));
    EXPECT_DOUBLE_EQ(100, s.y(0));          // the values of time step 1

    const int p = charts.AddChart("Profile", 0);
    const int profile = addProfile();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(p, profile, "P", 4));
    data.data3D(profile)->setSelection(2, 2, 0, 1);
    ASSERT_TRUE(data.RefillSeriesData(chart(p), *data.data(profile)));
    EXPECT_EQ(2u, dataSeries(p).count());
}

TEST_F(FieldWindow, UpdateOfAFieldRefillsItsSeriesAndSetsUpTheAxes) {
    const int c = charts.AddChart("Field", 0);
    const int field = addField();
    ASSERT_EQ(0, data.Dim3DTo3DSerie(c, field, 4));
    EXPECT_DOUBLE_EQ(200, dataSeries(c).y(0));              // the last time step
    chart(c).axis(PLATFORM::AxisKind::Bottom).title = "old";
    chart(c).axis(PLATFORM::AxisKind::Left).title = "old";
    data.data4D(field)->setTimeIndex(0);
    ASSERT_TRUE(data.UpdateSeries(field));
    EXPECT_DOUBLE_EQ(0, dataSeries(c).y(0));                // time step 0
    EXPECT_EQ("Location in [m]", chart(c).axis(PLATFORM::AxisKind::Bottom).title);
    EXPECT_EQ("Location in [m]", chart(c).axis(PLATFORM::AxisKind::Left).title);
}

TEST_F(FieldWindow, UpdateOfALargeProfileThinsItOutOnlyWhenTheUserAgrees) {
    PLATFORM::ScriptedMessageBoxes boxes;
    data.SetMessageBoxes(&boxes);
    // 2500 times over two locations, shown as a surface and as a cut
    std::vector<double> times;
    std::vector<DimValue> values;
    for (int i = 0; i < 2500; ++i) {
        times.push_back(60.0 * i);
        values.emplace_back(double(i));
        values.emplace_back(double(-i));
    }
    auto * p = new Dim3DOutp(0, 0);
    data_files_test::fillProfile(*p, times, {0.1, 0.2}, values);
    ASSERT_TRUE(p->header().unitsFromParameters());
    const int profile = data.add(p);
    const int surface = charts.AddChart("Surface", 0);
    ASSERT_EQ(0, data.Dim3DTo3DSerie(surface, profile, "P", 4));
    const int cuts = charts.AddChart("Cut", 0);
    std::string error;
    ASSERT_EQ(0, data.Add3DDataToChart(cuts, profile, false, 2, 1, error)) << error;
    const ChartSeries & cut = *ChartSeriesHelpers::GetDataSeries(chart(cuts), 0);
    ASSERT_EQ(2500u, cut.count());
    ASSERT_EQ(5000u, dataSeries(surface).count());

    boxes.answer(PLATFORM::mrNo);
    EXPECT_FALSE(data.UpdateSeries(profile));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("3D field too big", boxes.calls[0].caption);
    EXPECT_EQ("Field has 2500 x-Values.\nThe maximum number is 2000.\nDo you want to rduce the x-values to 2000?",
              boxes.calls[0].text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Warning, boxes.calls[0].type);
    EXPECT_EQ(PLATFORM::mbYes | PLATFORM::mbNo, boxes.calls[0].buttons);
    EXPECT_EQ(2500u, data.data3D(profile)->xCount());
    EXPECT_EQ(2500u, cut.count());
    EXPECT_EQ(5000u, dataSeries(surface).count());

    // the axes are set up from the profile again, with their titles
    const std::string bottomTitle = chart(cuts).axis(PLATFORM::AxisKind::Bottom).title;
    chart(cuts).axis(PLATFORM::AxisKind::Bottom).title = "old";
    boxes.answer(PLATFORM::mrYes);
    ASSERT_TRUE(data.UpdateSeries(profile));
    EXPECT_EQ(2u, boxes.calls.size());      // the locations need no question
    const std::uint32_t kept = data.data3D(profile)->xCount();
    EXPECT_LE(kept, 2000u);
    EXPECT_GT(kept, 1000u);
    EXPECT_EQ(2u * kept, dataSeries(surface).count());
    ASSERT_EQ(kept, cut.count());
    // every kept time keeps its own value (value -i at time 60 i)
    for (std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(kept - 1)})
        EXPECT_DOUBLE_EQ(-cut.x(k) / 60.0, cut.y(k)) << k;
    EXPECT_GT(cut.x(1), 0);
    // the cut's place text follows the thinned profile
    EXPECT_EQ(ChartSeriesHelpers::IntPairToString(2, int(kept) - 1), cut.yValueSource);
    EXPECT_EQ(bottomTitle, chart(cuts).axis(PLATFORM::AxisKind::Bottom).title);
}

// --- axis records bound to the window's data ---

namespace {

/*! A window with a line chart that shows a time series (h, C) on its left
    axis and a contour chart of a profile (s, m, %). */
class BoundAxes : public FieldWindow {
protected:
    void SetUp() override {
        std::string error;
        const std::vector<double> t{0, 1, 2}, v{10, 20, 30};
        series = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                    ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit("C")), "test", error);
        ASSERT_GT(series, 0) << error;
        lines = charts.AddChart("Lines", 0);
        ASSERT_EQ(0, data.Add2DDataToChart(lines, series, false, true, error)) << error;
        profile = addProfile();
        contours = charts.AddChart("Contours", 0);
        ASSERT_EQ(0, data.Dim3DTo3DSerie(contours, profile, "P", 5));
    }
    CAxisInformation & axis(int chartIndex, std::size_t index) {
        return charts.GetChartInfos(chartIndex).GetAxisInformation(index);
    }

    int series = 0;
    int profile = 0;
    int lines = 0;
    int contours = 0;
};

} // namespace

TEST_F(BoundAxes, RecordsTakeUnitsAndDataFromTheirAxes) {
    const struct {
        int chart;
        std::size_t record;
        const char * unit;
        int unitKind;
        bool hasData;
    } cases[] = {
        {0, 0, "C", 2, true},   // time series: values on the left
        {0, 2, "h", 1, true},   // time along the bottom
        {0, 1, "undefined", 0, false},
        {1, 2, "s", 1, true},   // profile: first coordinate along the bottom
        {1, 0, "m", 2, true},   // second coordinate up the left axis
    };
    for (const auto & k : cases) {
        const int chartIndex = k.chart == 0 ? lines : contours;
        const CAxisInformation & a = axis(chartIndex, k.record);
        const std::string where = std::to_string(k.chart) + "/" + std::to_string(k.record);
        EXPECT_EQ(&data, a.GetDataManager()) << where;
        EXPECT_EQ(k.unit, a.unit.name()) << where;
        EXPECT_EQ(k.unitKind, a.unitKind) << where;
        EXPECT_EQ(k.hasData, a.HasData()) << where;
        const int shown = k.chart == 0 ? series : profile;
        EXPECT_EQ(k.hasData ? std::vector<int>{shown} : std::vector<int>{}, a.DataIds()) << where;
        EXPECT_EQ(k.hasData ? data.data(shown) : nullptr, a.FirstData()) << where;
        EXPECT_EQ(k.hasData, a.ContainsData(data.data(shown))) << where;
        EXPECT_FALSE(a.ContainsData(data.data(k.chart == 0 ? profile : series))) << where;
        EXPECT_FALSE(a.ContainsData(nullptr)) << where;
    }
    // the depth axis of the flat contour chart is hidden: its record knows
    // the values' unit and data set but shows no data
    const CAxisInformation & depth = axis(contours, 4);
    EXPECT_FALSE(chart(contours).axis(PLATFORM::AxisKind::Depth).visible);
    EXPECT_EQ("%", depth.unit.name());
    EXPECT_EQ(3, depth.unitKind);
    EXPECT_EQ(std::vector<int>{profile}, depth.DataIds());
    EXPECT_FALSE(depth.HasData());
    EXPECT_FALSE(depth.ContainsData(data.data(profile)));

    // the line chart's left and bottom axes fix the units of the data layer
    EXPECT_TRUE(data.AxisShowsData(chart(lines), 0));
    EXPECT_FALSE(data.AxisShowsData(chart(lines), 1));
    ChartModel foreign;
    EXPECT_FALSE(data.AxisShowsData(foreign, 0));
}

TEST_F(BoundAxes, RecordsWithoutDataAreReadAgainWhenAskedFor) {
    // a chart without data: its records stay as they are, unbound
    const int empty = charts.AddChart("Empty", 0);
    ChartInfos & record = charts.GetChartInfos(lines);
    EXPECT_EQ(nullptr, charts.GetChartInfos(empty).GetAxisInformation(0).GetAxis());
    charts.GetChartInfos(empty).GetAxisInformation(0).unit = ZBL::Unit("K");
    EXPECT_EQ("K", charts.GetChartInfos(empty).GetAxisInformation(0).unit.name());

    // a record that shows data keeps its own settings
    record.GetAxisInformation(0).numberFormat.digits = 7;
    EXPECT_EQ(7, record.GetAxisInformation(0).numberFormat.digits);

    // the series moves to the right axis: the left record no longer shows
    // data and is read again, the right one now shows the time series
    chart(lines).series(0).vertAxis = PLATFORM::AxisKind::Right;
    EXPECT_FALSE(record.GetAxisInformation(0).HasData());
    EXPECT_EQ(CNumberFormat().digits, record.GetAxisInformation(0).numberFormat.digits);
    EXPECT_EQ("C", record.GetAxisInformation(1).unit.name());
    EXPECT_TRUE(record.GetAxisInformation(1).HasData());

    // a hidden axis shows no data
    chart(lines).axis(PLATFORM::AxisKind::Right).visible = false;
    EXPECT_FALSE(record.GetAxisInformation(1).IsValid());
    EXPECT_FALSE(data.AxisShowsData(chart(lines), 1));
}

TEST_F(BoundAxes, FindAxisIndexOfVisibleBoundAxes) {
    ChartInfos & record = charts.GetChartInfos(lines);
    EXPECT_EQ(0u, record.FindAxisIndex(&chart(lines).axis(PLATFORM::AxisKind::Left)));
    EXPECT_EQ(2u, record.FindAxisIndex(&chart(lines).axis(PLATFORM::AxisKind::Bottom)));
    // hidden in the flat view
    EXPECT_EQ(9u, record.FindAxisIndex(&chart(lines).axis(PLATFORM::AxisKind::Depth)));
    // bound although it shows nothing
    EXPECT_EQ(1u, record.FindAxisIndex(&chart(lines).axis(PLATFORM::AxisKind::Right)));
    chart(lines).axis(PLATFORM::AxisKind::Right).visible = false;
    EXPECT_EQ(9u, record.FindAxisIndex(&chart(lines).axis(PLATFORM::AxisKind::Right)));
    EXPECT_EQ(9u, record.FindAxisIndex(&chart(contours).axis(PLATFORM::AxisKind::Left)));
    EXPECT_EQ(9u, record.FindAxisIndex(nullptr));
    // a chart whose data layer links nothing binds no record
    const int empty = charts.AddChart("Empty", 0);
    EXPECT_EQ(9u, charts.GetChartInfos(empty).FindAxisIndex(&chart(empty).axis(PLATFORM::AxisKind::Left)));
}

TEST_F(BoundAxes, AFirstDataSetOfNoKindIsRefused) {
    CAxisInformation & left = axis(lines, 0);
    left.numberFormat.digits = 5;
    data.data(series)->setOutputType(0);
    try {
        CAxisInformation(&chart(lines), 1, &data);
        FAIL() << "no exception";
    }
    catch (const UnknownMorvenaOutput & e) {
        EXPECT_STREQ("Unknown Morvena Output File", e.what());
    }
    // reading the chart's records again keeps a record that cannot be read
    charts.GetChartInfos(lines).InitAxisInformation(9);
    EXPECT_EQ(5, axis(lines, 0).numberFormat.digits);
    EXPECT_EQ("C", axis(lines, 0).unit.name());
}

TEST_F(BoundAxes, LineSeriesAreRefilledInTheNewUnitFromChangedData) {
    chart(lines).axis(PLATFORM::AxisKind::Left).title = "Temperature in [C]";
    ASSERT_TRUE(data.data2D(series)->setValue(1, DimValue(25.0), ZBL::Unit("C")));
    CAxisInformation & left = axis(lines, 0);
    ASSERT_TRUE(left.SetUnit(ZBL::Unit("K"), left.HasData()));
    ASSERT_TRUE(left.ReloadLineSeries());
    const ChartSeries & s = chart(lines).series(0);
    ASSERT_EQ(3u, s.count());
    EXPECT_NEAR(283.15, s.y(0), 1e-9);
    EXPECT_NEAR(298.15, s.y(1), 1e-9);
    EXPECT_NEAR(1.0, s.x(1), 1e-12);
    EXPECT_EQ("Temperature in [K]", chart(lines).axis(PLATFORM::AxisKind::Left).title);
    EXPECT_NEAR(303.15, chart(lines).axis(PLATFORM::AxisKind::Left).maximum, 1e-9);
    EXPECT_NEAR(303.15, left.maximum, 1e-9);

    // no line series on a palette chart, no data on the right axis, never
    // for the depth axis
    EXPECT_FALSE(axis(contours, 0).ReloadLineSeries());
    EXPECT_FALSE(axis(lines, 1).ReloadLineSeries());
    EXPECT_FALSE(axis(lines, 4).ReloadLineSeries());
    EXPECT_FALSE(axis(lines, 0).ReloadPaletteSeries());
}

TEST_F(BoundAxes, PaletteSeriesAreRefilledInTheNewUnitFromChangedData) {
    ASSERT_TRUE(data.data3D(profile)->setValue(0, 0, DimValue(50.0)));
    CAxisInformation & bottom = axis(contours, 2);
    ASSERT_TRUE(bottom.SetUnit(ZBL::Unit("h"), bottom.HasData()));
    ASSERT_TRUE(bottom.ReloadPaletteSeries());
    const PaletteSeries & s = dataSeries(contours);
    ASSERT_EQ(6u, s.count());
    EXPECT_DOUBLE_EQ(50.0, s.y(0));
    EXPECT_NEAR(1.0, s.x(2), 1e-12);     // 3600 s
    EXPECT_NEAR(2.0, s.x(4), 1e-12);
    EXPECT_EQ(profile, s.tag);
    EXPECT_EQ(std::vector<int>{profile}, bottom.DataIds());
}

TEST(AxisTitleUnit, TextBetweenTheFirstBracketsIsReplaced) {
    const struct {
        const char * caption;
        bool sqrtTime;
        const char * expected;
    } cases[] = {
        {"Temperature in [C]", false, "Temperature in [K]"},
        {"Time [s] and [h]", true, "Time [sqrt(K)] and [h]"},
        {"Temperature in [C", false, "Temperature in [C"},
        {"Temperature in C]", false, "Temperature in C]"},
        {"", false, ""},
    };
    for (const auto & k : cases)
        EXPECT_EQ(k.expected, CAxisInformation::ReplaceUnitInTitle(k.caption, "K", k.sqrtTime)) << k.caption;
}
