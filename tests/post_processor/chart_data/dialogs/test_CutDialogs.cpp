// Cuts through profile and field charts: the interactive cut with its line
// and its window, the choice of profile grid lines for cuts and the two
// cut lists, headless where the logic lives and driven offscreen where a
// form carries it.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/RecordingSurface.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/CutChartDisplay.h"
#include "post_processor/chart_data/dialogs/CutLineSelection.h"
#include "post_processor/chart_data/dialogs/CutList.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TCutChartForm.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"
#include "post_processor/chart_data/dialogs/TSelectCutLineForm.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;

namespace {

/*! The chart window as the dialogs see it: every request recorded. */
class FakeChartWindow : public ChartWindowServices {
public:
    // Stores one inner list per call. The time series list dialog ends up here, while the chart
    // window list goes to CreateChartsFromSelection, so keeping the two records apart shows which
    // request a dialog made.
    void CreateChartFromDataIds(const std::vector<int> & ids) override { lineCharts.push_back(ids); }
    PLATFORM::ChartModel * CreateChartFromDataId(int, int) override { return nullptr; }
    void CreateChartsFromSelection(const std::vector<int> & ids) override { selections.push_back(ids); }
    // The whole request is copied into the record, so a test can read lines, direction and profile
    // id after the dialog run that sent it has ended.
    void CreateProfileCutLines(const TCut3DInfoStruct & cut) override { cutLines.push_back(cut); }
    void CreateProfileCutChart(const TCut3DInfoStruct & cut) override { cutCharts.push_back(cut); }
    void CreateApproChart(int) override {}
    // Keeps the flags in call order. The cut tests compare the whole list, so an extra call with
    // either value makes them fail, not just a wrong last state.
    void SetCommandsEnabled(bool enabled) override { commands.push_back(enabled); }

    std::vector<std::vector<int>>   lineCharts;
    std::vector<std::vector<int>>   selections;
    std::vector<TCut3DInfoStruct>   cutLines;
    std::vector<TCut3DInfoStruct>   cutCharts;
    std::vector<bool>               commands;
};

/*! Sheets that only record what they were asked to show. */
class FakeSheets : public DataSheetFactory {
public:
    // The id goes into the same list that ShowProfileSheet uses, so a test sees which data set was
    // opened in one place, whichever sheet was picked. Returning ckNone means no follow-up is
    // requested from the caller.
    int ShowTimeSeriesSheet(Dim2DOutp & series) override {
        shown.push_back(series.id());
        return ckNone;
    }
    bool ShowApproximationSheet(ApproxiOutp &) override { return false; }
    // Besides the id, the window pointer is kept, because a profile sheet needs the chart window
    // for the cuts made from it. The pointer stays null until a profile sheet is requested.
    bool ShowProfileSheet(DimDataManager &, int profileId, ChartWindowServices * window, PLATFORM::ChartSeries *, int,
                          int) override {
        shown.push_back(profileId);
        profileWindow = window;
        return false;
    }
    bool ShowFieldSheet(DimDataManager &, int, ChartWindowServices *, TCutSelect3DDlg *, ChartInfos *,
                        PLATFORM::ChartSeries *) override {
        return false;
    }

    std::vector<int>        shown;
    ChartWindowServices *   profileWindow = nullptr;
};

/*! A chart canvas over a recording surface, for the line over the chart. */
class RecordingCanvas : public PLATFORM::ChartCanvas {
public:
    // Holds a reference, not a copy, so the chart must outlive the canvas. The canvases in the
    // line test are short-lived locals for that reason.
    explicit RecordingCanvas(const ChartModel & chart) : m_chart(chart) {}
    PLATFORM::DrawingSurface & surface() override { return recording; }
    const ChartModel & chart() const override { return m_chart; }
    // Data values and pixels are the same number here, and value() is the exact inverse, so
    // coordinates in the recording need no conversion before they are compared.
    double position(PLATFORM::AxisKind, double value) const override { return value; }
    double value(PLATFORM::AxisKind, double pixel) const override { return pixel; }
    // Deliberately smaller than the 400 x 300 chart of the line test: a line clipped to this
    // rectangle would start at 40 instead of 0, and the test would notice.
    PLATFORM::SurfaceRect plotRect() const override { return {40, 10, 380, 250}; }
    void stretchDraw(const QImage &, double, double, double, double, bool) override {}

    PLATFORM::RecordingSurface recording;

private:
    const ChartModel & m_chart;
};

/*! Values of the profile: 10 x + y at (x index, y index). */
DimValue profileValue(std::size_t i, std::size_t j) {
    // Index pairs stay distinguishable as long as there are at most ten y values: 21 can only be x
    // index 2, y index 1. A swapped index pair would give 12 and be caught.
    return DimValue(10.0 * double(i) + double(j));
}

/*! A chart window's store: a chart manager, its data manager and fixture
    data sets. */
class ChartWindowData : public ::testing::Test {
protected:
    // The declaration order matters: the store needs the folder's path, the chart manager needs
    // the store and the data manager needs the chart manager. Members are destroyed in reverse, so
    // the folder goes last, after everything that was built on it.
    test_support::TempFolder folder;
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    FakeChartWindow window;

    /*! A profile over times (s) and locations (m), value 10 i + j. */
    int addProfile(const std::vector<double> & x, const std::vector<double> & y,
                   const std::string & name = "/r/profile.out") {
        // The flat list runs over y fastest. For the default profile of three times and three
        // locations it is 0, 1, 2, 10, 11, 12, 20, 21, 22; swapping the two loops would transpose
        // the data without changing its length.
        std::vector<DimValue> values;
        for (std::size_t i = 0; i < x.size(); ++i)
            for (std::size_t j = 0; j < y.size(); ++j)
                values.push_back(profileValue(i, j));
        auto * p = new Dim3DOutp(0, 0);
        data_files_test::fillProfile(*p, x, y, values);
        // The cut titles and axis titles checked later contain units, so a failure here is
        // reported at its source. It is an EXPECT because the ASSERT macros return without a value
        // and cannot be used in a function that returns int.
        EXPECT_TRUE(p->header().unitsFromParameters());
        p->setName(name);
        return data.add(p);
    }
    // The locations are unevenly spaced, so a lookup that computed an index from a constant step
    // instead of searching the grid lines would go wrong.
    int addProfile() { return addProfile({0, 3600, 7200}, {0.1, 0.2, 0.4}); }
    /*! A field of 6 x 6 cells over 0, 60 and 120 s; value 100 k + 10 i + j. */
    int addField() {
        // Units are set by hand here, unlike in addProfile, which derives them from the header's
        // parameters.
        auto * f = new Dim4DOutp();
        data_files_test::fillField(*f, 6, 6, {0, 60, 120});
        f->header().setXUnit(ZBL::Unit("m"));
        f->header().setValueUnit(ZBL::Unit("m"));
        f->header().setZUnit(ZBL::Unit("C"));
        f->selectWhole();
        f->setName("/r/field.out");
        return data.add(f);
    }
    // The points are the same for every series, so tests tell series apart by name and id, never
    // by their values.
    int addSeries(const std::string & name) {
        auto * s = new Dim2DOutp(0);
        data_files_test::fillSeries(*s, {0, 1, 2}, {5, 6, 7});
        s->setName(name);
        return data.add(s);
    }
    /*! A contour chart of a profile or field. */
    ChartModel & contourChart(int id, bool field) {
        // Each call makes a new chart, so 0 is the expected result of either overload. A failed
        // check does not stop the helper: it still returns the chart, and the test goes on with
        // it.
        const int c = charts.AddChart(field ? "Field" : "Profile", 0);
        const int at = field ? data.Dim3DTo3DSerie(c, id, 5) : data.Dim3DTo3DSerie(c, id, "Profile", 5);
        EXPECT_EQ(0, at);
        return *charts.GetChart(c);
    }
    // Reads the data set through the manager at the time of the call and returns copies, so the
    // result stays usable after the cut changes or removes the data set. The id must belong to an
    // existing time series, as the pointer is dereferenced unchecked.
    std::vector<std::pair<double, double>> points(int id) {
        std::vector<std::pair<double, double>> result;
        Dim2DOutp & s = *data.data2D(id);
        for (std::uint32_t i = 0; i < s.size(); ++i)
            result.emplace_back(s.xValueAsDouble(i), s.valueAsDouble(i));
        return result;
    }
};

// ---- the interactive cut ----

class InteractiveCut : public ChartWindowData {
protected:
    // The addresses come from the base class, whose members are built before this one and
    // destroyed after it, so the cut can still use both while it is being destroyed.
    CutChart cut{&window, &data};
    double mouseFirst = 0.0;    ///< the data coordinates under the mouse
    double mouseSecond = 0.0;

    void SetUp() override {
        // Takes the place of the pixel to data conversion. The series and the pixel position are
        // ignored and the two fields are read at call time, so a test moves the mouse by assigning
        // them. Returning true says that the coordinates are valid.
        cut.SetCursorValues([this](const PLATFORM::ChartSeries &, int, int, double & first, double & second) {
            first = mouseFirst;
            second = mouseSecond;
            return true;
        });
    }
    /*! Moves the mouse to data point (first, second). */
    void moveTo(double first, double second) {
        // The fields must be set before DrawCutLine, which asks the callback for the position. The
        // pixels 10 and 20 passed to it have no influence on the data found.
        mouseFirst = first;
        mouseSecond = second;
        cut.DrawCutLine(10, 20, true);
    }
    std::string title() {
        auto * display = dynamic_cast<CutChartDisplay *>(cut.cutWindow());
        EXPECT_NE(nullptr, display);
        return display == nullptr || display->chart().title.text.empty() ? "<none>"
                                                                         : display->chart().title.text[0];
    }
};

TEST_F(InteractiveCut, CutBetweenGridLinesTakesTheLineAtOrAboveAndNamesIt) {
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    // Set before Begin because Begin already asks for the mouse position: the second half of this
    // test reads position() right after Begin, without a move in between.
    mouseSecond = 0.15;
    ASSERT_TRUE(cut.Begin(&chart, 0));
    EXPECT_TRUE(cut.isActive());
    EXPECT_EQ("m", cut.unitName());
    // horizontal line at 0.15: the grid line 0.2 (index 1), along the times
    moveTo(1000, 0.15);
    EXPECT_TRUE(cut.isInside());
    EXPECT_DOUBLE_EQ(0.2, cut.position());
    EXPECT_EQ("0.2m", title());
    // The cut at location index 1 holds the values 1, 11 and 21 at 0, 3600 and 7200 s, one point
    // per time.
    const std::vector<std::pair<double, double>> along = points(cut.cutDataId());
    ASSERT_EQ(3u, along.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(3600.0 * double(i), along[i].first);
        EXPECT_DOUBLE_EQ(profileValue(i, 1).value(), along[i].second);
    }
    // the cut window's series follows the data set
    auto & display = dynamic_cast<CutChartDisplay &>(*cut.cutWindow());
    // The window draws from its own series, so it is checked separately from the data set: a cut
    // that updated its data but not the window would still pass the checks above.
    const PLATFORM::ChartSeries & shown = display.chart().series(0);
    ASSERT_EQ(3u, shown.count());
    EXPECT_DOUBLE_EQ(profileValue(2, 1).value(), shown.y(2));
    EXPECT_EQ("Time in [s]", display.chart().axis(PLATFORM::AxisKind::Bottom).title);
    EXPECT_EQ("Relative humidity in [%]", display.chart().axis(PLATFORM::AxisKind::Left).title);

    // vertical line (direction 1) at 3599 s: the time 3600 s, along the locations
    cut.Toggle();
    // 3599 lies between the times 0 and 3600, so time index 1 is taken. The cut then holds 10, 11
    // and 12 over the locations 0.1, 0.2 and 0.4.
    mouseFirst = 3599;
    ASSERT_TRUE(cut.Begin(&chart, 1));
    EXPECT_EQ("s", cut.unitName());
    EXPECT_DOUBLE_EQ(3600, cut.position());
    moveTo(3599, 0);
    EXPECT_EQ("3600s", title());
    const std::vector<std::pair<double, double>> across = points(cut.cutDataId());
    ASSERT_EQ(3u, across.size());
    EXPECT_DOUBLE_EQ(0.4, across[2].first);
    EXPECT_DOUBLE_EQ(profileValue(1, 2).value(), across[2].second);
}

TEST_F(InteractiveCut, OutsideTheDataTheCutIsALineAtZeroOverTheOtherRange) {
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    // The mouse is still at 0, below the first location 0.1, yet Begin succeeds: a position
    // outside the data is no reason to refuse a cut.
    ASSERT_TRUE(cut.Begin(&chart, 0));
    moveTo(1000, 0.5);      // above the largest location
    EXPECT_FALSE(cut.isInside());
    EXPECT_EQ(0.0, cut.position());
    EXPECT_EQ("Outside area", title());
    // Two points are enough for the flat line: the first and the last time, both with value 0. The
    // data set is kept and refilled, not dropped, so cutDataId() stays usable.
    const std::vector<std::pair<double, double>> horizontal = points(cut.cutDataId());
    ASSERT_EQ(2u, horizontal.size());
    EXPECT_EQ(std::make_pair(0.0, 0.0), horizontal[0]);
    EXPECT_EQ(std::make_pair(7200.0, 0.0), horizontal[1]);

    cut.Toggle();
    ASSERT_TRUE(cut.Begin(&chart, 1));
    moveTo(-1, 0.2);        // before the first time
    EXPECT_EQ("Outside area", title());
    // For direction 1 the zero stands in the x value and the locations' bounds 0.1 and 0.4 stand
    // in the value, the mirror image of the horizontal case.
    const std::vector<std::pair<double, double>> vertical = points(cut.cutDataId());
    ASSERT_EQ(2u, vertical.size());
    EXPECT_EQ(std::make_pair(0.0, 0.1), vertical[0]);
    EXPECT_EQ(std::make_pair(0.0, 0.4), vertical[1]);
}

TEST_F(InteractiveCut, BoundsWithinRoundingCountAsInside) {
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    struct Case { int direction; double first, second; bool inside; double position; };
    // Serves only as the target of nextafter: towards +infinity gives the next larger double,
    // towards -infinity the next smaller one.
    const double up = std::numeric_limits<double>::infinity();
    // Near 7200 neighbouring doubles are about 9e-13 apart, while the factor 1 + 1e-12 adds about
    // 7.2e-9, thousands of steps. The table thus pins the tolerance between one step, which is
    // inside and snaps to the bound, and that distance, which is outside and gives position 0. The
    // same pair is checked below 0.1.
    const Case cases[] = {
        {1, std::nextafter(7200.0, up), 0, true, 7200},     // one step beyond the last time
        {1, 7200.0 * (1 + 1e-12), 0, false, 0},             // clearly beyond
        {1, 0.0, 0, true, 0},
        {0, 0, std::nextafter(0.1, -up), true, 0.1},        // one step below the first location
        {0, 0, 0.1 * (1 - 1e-12), false, 0},
        {0, 0, std::nextafter(0.4, up), true, 0.4},
    };
    for (const Case & c : cases) {
        // Begin still sees the mouse of the previous case; the state checked below comes from the
        // move. The Toggle at the end of the loop ends the cut, so the next case can start in
        // another direction.
        ASSERT_TRUE(cut.Begin(&chart, c.direction));
        moveTo(c.first, c.second);
        EXPECT_EQ(c.inside, cut.isInside()) << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(c.position, cut.position()) << c.first << " " << c.second;
        cut.Toggle();
    }
}

TEST_F(InteractiveCut, FieldChartsAreCutAtTheCurrentTimeStepAndProfilesAfterThemAsProfiles) {
    const int field = addField();
    ChartModel & fieldChart = contourChart(field, true);
    // x: 0.05 + 0.1 i; the mouse at 0.22 takes i = 2 (0.25)
    mouseFirst = 0.22;
    ASSERT_TRUE(cut.Begin(&fieldChart, 1));
    EXPECT_DOUBLE_EQ(0.25, cut.position());
    const std::vector<std::pair<double, double>> along = points(cut.cutDataId());
    ASSERT_EQ(6u, along.size());
    // The vertical line fixes i = 2, so the points run over the six y positions 0.25 to 1.5. With
    // the last time step k = 2 the values are 220 to 225; the first step would give 20 to 25.
    for (std::size_t j = 0; j < 6; ++j) {
        EXPECT_DOUBLE_EQ(0.25 * double(j + 1), along[j].first);
        EXPECT_DOUBLE_EQ(100.0 * 2 + 10.0 * 2 + double(j), along[j].second);   // last time step
    }
    // The field cut is ended before a chart of the other kind is cut with the same object, so the
    // second half shows that nothing of the field is carried over.
    cut.Toggle();

    const int profile = addProfile();
    ChartModel & profileChart = contourChart(profile, false);
    // 7000 s lies between 3600 and 7200, so time index 2 is taken and the first value is 20.
    mouseFirst = 7000;
    ASSERT_TRUE(cut.Begin(&profileChart, 1));
    const std::vector<std::pair<double, double>> cutOfProfile = points(cut.cutDataId());
    ASSERT_EQ(3u, cutOfProfile.size());
    EXPECT_DOUBLE_EQ(profileValue(2, 0).value(), cutOfProfile[0].second);
}

TEST_F(InteractiveCut, ChartsWithoutProfileOrFieldAreRefused) {
    // A null chart is an ordinary refusal that returns false, so callers may pass the current
    // chart without checking whether there is one.
    EXPECT_FALSE(cut.Begin(nullptr, 0));
    const int empty = charts.AddChart("Empty", 0);
    EXPECT_FALSE(cut.Begin(charts.GetChart(empty), 0));
    const int line = charts.AddChart("Line", 0);
    std::string error;
    ASSERT_EQ(0, data.Add2DDataToChart(line, addSeries("/r/s.out"), false, true, error)) << error;
    // Counted after the series was added, so the later comparisons measure just what Begin does: a
    // refused start must not leave a cut data set in the manager.
    const std::size_t before = data.dataIds().size();
    EXPECT_FALSE(cut.Begin(charts.GetChart(line), 0));
    EXPECT_FALSE(cut.isActive());
    EXPECT_EQ(nullptr, cut.cutWindow());
    EXPECT_EQ(-1, cut.cutDataId());
    EXPECT_EQ(before, data.dataIds().size());
    // a running cut started again on a refused chart ends without leftovers
    ChartModel & profileChart = contourChart(addProfile(), false);
    ASSERT_TRUE(cut.Begin(&profileChart, 0));
    ASSERT_NE(nullptr, cut.cutWindow());
    // The refusal comes after the running cut has been ended: its window, chart and data set are
    // gone. The count is before + 1 because the new profile stays and the cut's own data set does
    // not.
    EXPECT_FALSE(cut.Begin(charts.GetChart(empty), 0));
    EXPECT_EQ(nullptr, cut.cutWindow());
    EXPECT_EQ(nullptr, cut.chart());
    EXPECT_EQ(before + 1, data.dataIds().size());
    // a cut whose mouse gives no data coordinates cannot start and leaves no data
    cut.SetCursorValues(nullptr);
    // Without a callback there are no data coordinates, so even a chart that could be cut before
    // is refused, again without adding a data set.
    EXPECT_FALSE(cut.Begin(&profileChart, 0));
    EXPECT_EQ(before + 1, data.dataIds().size());
}

TEST_F(InteractiveCut, EndingTheCutRemovesOnlyItsOwnUnchartedData) {
    // This series is uncharted, just like the data set of a running cut. Cleaning up by "not shown
    // in a chart" alone would delete it, so the cut has to know which data sets it made itself.
    const int imported = addSeries("/r/imported.out");     // read, not charted
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    mouseSecond = 0.1;
    ASSERT_TRUE(cut.Begin(&chart, 0));
    // the user keeps the first cut: the window charts it and goes on
    const int kept = cut.cutDataId();
    const int keptChart = charts.AddChart("Kept", 0);
    std::string error;
    ASSERT_EQ(0, data.Add2DDataToChart(keptChart, kept, false, true, error)) << error;
    // Gives the running cut a new data set, so later mouse moves no longer change the one that was
    // charted. Without this step the kept curve would go on following the mouse.
    ASSERT_TRUE(cut.StartNewCutData());
    const int running = cut.cutDataId();
    EXPECT_NE(kept, running);

    cut.Toggle();
    EXPECT_FALSE(cut.isActive());
    // Exactly one call, with true: ending the cut enables the commands again, and neither Begin
    // nor StartNewCutData sent a request of its own.
    EXPECT_EQ(std::vector<bool>{true}, window.commands);
    EXPECT_EQ(-1, cut.cutDataId());
    EXPECT_EQ(nullptr, cut.cutWindow());
    // The manager returns null for an id that has been removed. The kept cut survives because it
    // is charted, the imported series and the profile because the cut did not create them.
    EXPECT_EQ(nullptr, data.data(running));
    EXPECT_NE(nullptr, data.data(kept));
    EXPECT_NE(nullptr, data.data(imported));
    EXPECT_NE(nullptr, data.data(profile));
}

TEST_F(InteractiveCut, TheLineFollowsTheMouseAcrossTheChartAndGoesWithTheCut) {
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    // The ends of the line are taken from these sizes, so they must be set before the overlays are
    // drawn.
    chart.width = 400;
    chart.height = 300;
    // A new canvas per call means the result holds the primitives of this drawing alone, not those
    // of earlier ones. They are returned by value because the canvas ends with the call.
    const auto drawn = [&chart]() {
        RecordingCanvas canvas(chart);
        chart.drawOverlays(canvas);
        return canvas.recording.primitives;
    };
    ASSERT_TRUE(cut.Begin(&chart, 0));
    // Here the pixel position does matter: a horizontal line takes its height from y = 120 and
    // ignores x = 55, whereas the vertical line further down does the opposite.
    cut.DrawCutLine(55, 120, true);
    std::vector<PLATFORM::RecordingSurface::Primitive> lines = drawn();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("line", lines[0].kind);
    EXPECT_EQ(PLATFORM::pmNot, lines[0].pen.mode);
    // The line runs over the full chart width, 0 to 400, past the plot area, which starts at 40.
    EXPECT_EQ(0, lines[0].points[0].x);
    EXPECT_EQ(120, lines[0].points[0].y);
    EXPECT_EQ(400, lines[0].points[1].x);
    EXPECT_EQ(120, lines[0].points[1].y);
    cut.Toggle();
    // Ending the cut must also withdraw its drawing from the chart. Otherwise a later repaint
    // would show a line with no cut behind it.
    EXPECT_TRUE(drawn().empty());

    ASSERT_TRUE(cut.Begin(&chart, 1));
    cut.DrawCutLine(55, 120, true);
    lines = drawn();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(55, lines[0].points[0].x);
    EXPECT_EQ(0, lines[0].points[0].y);
    EXPECT_EQ(300, lines[0].points[1].y);
}

TEST_F(InteractiveCut, TheCutChartNeedsACutDataSet) {
    // Written out with try and catch because the message is checked as well as the type. The cut
    // was never begun, so it has no data set for the display to read, and the constructor itself
    // must throw.
    try {
        CutChartDisplay display(cut);
        ADD_FAILURE() << "no exception";
    }
    catch (std::logic_error & e) {
        EXPECT_STREQ("No valid id in TCutChartForm", e.what());
    }
}

TEST_F(InteractiveCut, EscInTheCutWindowEndsTheCut) {
    const int profile = addProfile();
    ChartModel & chart = contourChart(profile, false);
    // The factory has to be set before Begin, because the cut window already exists when Begin
    // returns. The other tests of this class set none and get a plain CutChartDisplay.
    cut.SetWindowFactory(TCutChartForm::factory());
    mouseSecond = 0.4;
    ASSERT_TRUE(cut.Begin(&chart, 0));
    cut.DrawCutLine(5, 5, true);
    // A QPointer turns null when its object is deleted, which is how the end of this test can
    // detect the deletion without touching freed memory. The cast gives null if the factory was
    // not used.
    QPointer<TCutChartForm> form = dynamic_cast<TCutChartForm *>(cut.cutWindow());
    ASSERT_FALSE(form.isNull());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ("Cut Chart", form->windowTitle().toStdString());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ("0.4m", form->display().chart().title.text.at(0));
    const QList<QLabel *> panels = form->stat_1->findChildren<QLabel *>();
    ASSERT_EQ(2, panels.size());
    EXPECT_EQ("CTRL-Click or INSERT to save the line", panels[0]->text().toStdString());
    EXPECT_EQ("ESC to end the process", panels[1]->text().toStdString());
    EXPECT_EQ(form->cht_Cut->objectName().toStdString(), "cht_Cut");

    const int running = cut.cutDataId();
    // The key goes to the form, not to the cut, so this covers the way from the window's key
    // handling to the end of the cut, including the removal of its data set.
    QTest::keyClick(form.data(), Qt::Key_Escape);
    EXPECT_FALSE(cut.isActive());
    EXPECT_EQ(nullptr, data.data(running));
    EXPECT_EQ(std::vector<bool>{true}, window.commands);
    // the window goes once its own close has finished
    EXPECT_FALSE(form.isNull());
    // The form must not be deleted while its own key handler is still running, so its deletion is
    // deferred. The test does not return to an event loop here, so the pending deletion has to be
    // delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

// ---- the choice of profile grid lines ----

class CutLines : public ChartWindowData {
protected:
    /*! A profile whose locations (lines of direction 2) are \a y. */
    const Dim3DOutp & profileWithLines(const std::vector<double> & y) {
        // The reference points to the data set held by the manager and is valid while that data
        // set stays there. The times are fixed, so direction 1 has three lines whatever y holds.
        return *data.data3D(addProfile({0, 60, 120}, y));
    }
    // Gives n values from 0 to 0.5 (n - 1); range(11) ends at 5. Multiples of 0.5 are exact in
    // binary, so comparisons by distance are not disturbed by rounding.
    static std::vector<double> range(int n) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(0.5 * i);
        return v;
    }
};

TEST_F(CutLines, LinesOfEitherCoordinateWithTheirTitleAndUnit) {
    CutLineSelection s;
    const Dim3DOutp & p = profileWithLines({0.1, 0.25, 0.4, 1.0});
    // Direction 2 takes the locations as lines and direction 1 the times. Begin and end are
    // zero-based and both inclusive, so four lines give 0 and 3.
    s.SetProfile(p, 2);
    ASSERT_EQ(4, s.LineCount());
    EXPECT_EQ("0.25", s.ValueText(1));
    EXPECT_EQ("Location in [m]", s.RangeDescription());
    EXPECT_EQ("m", s.UnitText());
    EXPECT_EQ(0, s.begin());
    EXPECT_EQ(3, s.end());
    // The same selection object is given a second profile direction: lines, texts and unit must
    // all be replaced, not just the count.
    s.SetProfile(p, 1);
    ASSERT_EQ(3, s.LineCount());
    EXPECT_EQ("120", s.ValueText(2));
    EXPECT_EQ("Time in [s]", s.RangeDescription());
}

TEST_F(CutLines, RulesOverTheRangeChooseLines) {
    CutLineSelection s;
    s.SetProfile(profileWithLines(range(11)), 2);
    s.SetStep(3);
    s.Add();
    EXPECT_EQ((std::set<int>{0, 3, 6, 9}), s.Chosen());     // 10 is not reached
    s.SetBegin(2);
    s.SetEnd(8);
    s.SetStep(0);           // counts as 1
    // Exchange replaces the choice, while Add extends it. That is why 0 and 9 from the first rule
    // are gone here, although they were never dropped explicitly.
    s.Exchange();
    EXPECT_EQ((std::set<int>{2, 3, 4, 5, 6, 7, 8}), s.Chosen());

    // by distance in the shown values; begin and end always
    struct Case { std::vector<double> values; std::string distance; std::set<int> chosen; };
    // Distances count from the last line chosen, not from the neighbour. With 1: 0 is taken, 0.4
    // is too near, 1.0 is taken, 1.2 is just 0.2 further and 2.5 is taken. With 0 every line
    // qualifies, and with 5 just the two ends remain.
    const Case cases[] = {
        {{0, 0.4, 1.0, 1.2, 2.5}, "1", {0, 2, 4}},
        {{0, 0.4, 1.0, 1.2, 2.5}, "0", {0, 1, 2, 3, 4}},
        {{0, 0.4, 1.0, 1.2, 2.5}, "5", {0, 4}},
    };
    for (const Case & c : cases) {
        CutLineSelection d;
        d.SetProfile(profileWithLines(c.values), 2);
        d.kind = CutLineSelection::ByDistances;
        ASSERT_TRUE(d.SetDistanceText(c.distance));
        d.Exchange();
        EXPECT_EQ(c.chosen, d.Chosen()) << c.distance;
    }
}

TEST_F(CutLines, SingleLinesAndBlocksAreChosenAndDropped) {
    CutLineSelection s;
    s.SetProfile(profileWithLines(range(6)), 2);
    s.Toggle(4);
    s.ChooseLines(1, 2);
    EXPECT_EQ((std::set<int>{1, 2, 4}), s.Chosen());
    s.Toggle(2);
    s.DropLines(4, 5);
    s.Toggle(9);            // no such line
    EXPECT_EQ((std::set<int>{1}), s.Chosen());
    s.ChooseAll();
    EXPECT_EQ(6u, s.Chosen().size());
    // The request bundles the chosen lines with the direction. The profile id is passed through as
    // given: 17 belongs to no data set here and is not looked up.
    const TCut3DInfoStruct request = s.Request(17);
    EXPECT_EQ(6u, request.lines.size());
    EXPECT_EQ(2, request.direction);
    EXPECT_EQ(17, request.profileId);
    s.DropAll();
    EXPECT_TRUE(s.Chosen().empty());
}

TEST_F(CutLines, OnlyNonNegativeNumbersAreDistances) {
    CutLineSelection s;
    // Surrounding blanks are accepted. Each rejected text, including 1e999, which is too large for
    // a double, must leave the stored 0.75 as it was.
    ASSERT_TRUE(s.SetDistanceText(" 0.75 "));
    for (const char * text : {"-1", "abc", "", "1e999"})
        EXPECT_FALSE(s.SetDistanceText(text)) << text;
    EXPECT_DOUBLE_EQ(0.75, s.distance());
}

class CutLineDialog : public CutLines {
protected:
    // The runner and the boxes are declared before the form because its constructor takes them;
    // they are also destroyed after it.
    PLATFORM::ScriptedModalRunner runner;
    PLATFORM::ScriptedMessageBoxes boxes;
    TSelectCutLineForm form{nullptr, runner, boxes};

    /*! Runs the dialog on \a lines lines of direction 2 with \a script. */
    int run(int lines, const std::function<void(TSelectCutLineForm &)> & script) {
        const Dim3DOutp & p = profileWithLines(range(lines));
        // The script runs in place of the user while Execute is in progress. Capturing it by
        // reference is enough, since it outlives that call. If another kind of form were opened,
        // the cast to a reference would throw instead of running the script on it.
        runner.script([&script](PLATFORM::ModalForm & f) { script(dynamic_cast<TSelectCutLineForm &>(f)); });
        return form.Execute(&p, &window, 2);
    }
    static void selectRows(TSelectCutLineForm & f, int top, int bottom) {
        // Rows are grid rows with the head in row 0, so line n stands in row n + 1. The range is
        // selected last because moving the current cell can itself change the selection.
        f.ListGrid->clearSelection();
        f.ListGrid->setCurrentCell(top, 1);
        f.ListGrid->setRangeSelected(QTableWidgetSelectionRange(top, 1, bottom, 2), true);
    }
};

TEST_F(CutLineDialog, SpinRangesFollowTheNumberOfLines) {
    run(3, [](TSelectCutLineForm & f) {
        EXPECT_EQ("Select Profiles", f.windowTitle().toStdString());
        EXPECT_EQ(1, f.NumberSpin->maximum());
        EXPECT_EQ(0, f.BeginSpin->minimum());
        EXPECT_EQ(0, f.BeginSpin->maximum());
        EXPECT_EQ(1, f.EndSpin->minimum());
        EXPECT_EQ(2, f.EndSpin->maximum());
        EXPECT_EQ(2, f.EndSpin2->value());
        EXPECT_EQ(4, f.ListGrid->RowCount());
        EXPECT_EQ("Number", f.ListGrid->Cells(1, 0));
        EXPECT_EQ("Value", f.ListGrid->Cells(2, 0));
        EXPECT_EQ("1", f.ListGrid->Cells(2, 3));
        EXPECT_EQ("m", f.UnitLabel->text().toStdString());
        // isVisibleTo asks whether the group would be visible if the form were, so the check also
        // works when the runner never puts the form on the screen.
        EXPECT_FALSE(f.SelDistancesGroup->isVisibleTo(&f));
        f.closeWith(PLATFORM::mrCancel);
    });
    // fewer than three lines: the dialog is not shown
    const Dim3DOutp & two = profileWithLines({0.1, 0.2});
    EXPECT_EQ(PLATFORM::mrCancel, form.Execute(&two, &window, 2));
    // Still one form, from the first run: Execute returned mrCancel for the two-line profile
    // without calling the runner.
    EXPECT_EQ(1u, runner.forms.size());
}

TEST_F(CutLineDialog, BeginAndEndSpinsMirrorAndBoundEachOther) {
    run(11, [](TSelectCutLineForm & f) {
        // Begin and end each have two spins, one per kind of rule. Changing one must update its
        // twin, the selection and the limits of the opposite pair: begin 2 raises the lowest end
        // to 2 + 2 = 4.
        f.BeginSpin->setValue(2);
        EXPECT_EQ(2, f.BeginSpin2->value());
        EXPECT_EQ(2, f.selection().begin());
        EXPECT_EQ(4, f.EndSpin->minimum());
        EXPECT_EQ(4, f.EndSpin2->minimum());
        EXPECT_EQ(7, f.NumberSpin->maximum());      // 10 - 2 - 1
        f.EndSpin2->setValue(6);
        EXPECT_EQ(6, f.EndSpin->value());
        EXPECT_EQ(6, f.selection().end());
        // Now the other way round: the end 6 lowers the largest begin to 6 - 2 = 4 and the number
        // spin's maximum to 6 - 2 - 1 = 3.
        EXPECT_EQ(4, f.BeginSpin->maximum());
        EXPECT_EQ(3, f.NumberSpin->maximum());
        // The number acts as the step: 2 takes every second line from 2 to 6.
        f.NumberSpin->setValue(2);
        f.AddSelButton->click();
        EXPECT_EQ((std::set<int>{2, 4, 6}), f.selection().Chosen());
        // "Select Range" needs four rows; three change nothing
        selectRows(f, 1, 3);
        f.SelectRangeItem->trigger();
        EXPECT_EQ(2, f.selection().begin());
        selectRows(f, 2, 6);
        f.SelectRangeItem->trigger();
        EXPECT_EQ(1, f.selection().begin());
        EXPECT_EQ(5, f.selection().end());
        EXPECT_EQ(1, f.BeginSpin2->value());
        EXPECT_EQ(5, f.EndSpin->value());
        f.SelectWholeRangeItem->trigger();
        EXPECT_EQ(0, f.selection().begin());
        EXPECT_EQ(10, f.selection().end());
        EXPECT_EQ(10, f.EndSpin2->value());
        EXPECT_EQ(9, f.NumberSpin->maximum());
        f.closeWith(PLATFORM::mrCancel);
    });
}

TEST_F(CutLineDialog, GridAndButtonsChooseLines) {
    run(6, [](TSelectCutLineForm & f) {
        selectRows(f, 3, 3);
        f.ListGridDblClick();
        EXPECT_EQ((std::set<int>{2}), f.selection().Chosen());
        f.ListGridDblClick();
        EXPECT_TRUE(f.selection().Chosen().empty());
        selectRows(f, 2, 4);
        f.SelectLinesItem->trigger();
        EXPECT_EQ((std::set<int>{1, 2, 3}), f.selection().Chosen());
        selectRows(f, 3, 3);
        f.RemoSelLinesItem->trigger();
        EXPECT_EQ((std::set<int>{1, 3}), f.selection().Chosen());
        f.SelectAllButton->click();
        EXPECT_EQ(6u, f.selection().Chosen().size());
        f.RemoveAllButton->click();
        EXPECT_TRUE(f.selection().Chosen().empty());
        // by distance: 0, 0.5, 1.0, ... 2.5 apart by at least 1
        f.SelKindButtons->button(1)->click();
        EXPECT_TRUE(f.SelDistancesGroup->isVisibleTo(&f));
        EXPECT_FALSE(f.SelectNumbersGroup->isVisibleTo(&f));
        f.DistanceEdit->setText("1");
        // Setting the text from code does not count as finished editing, so the handler that takes
        // over the value is called directly. Without it the exchange would use the previous
        // distance.
        f.DistanceEditExit();
        f.ExchangeSelButton->click();
        EXPECT_EQ((std::set<int>{0, 2, 4, 5}), f.selection().Chosen());
        f.closeWith(PLATFORM::mrCancel);
    });
}

TEST_F(CutLineDialog, ANegativeDistanceShowsThePreviousOneAgain) {
    run(4, [](TSelectCutLineForm & f) {
        f.DistanceEdit->setText("1.5");
        f.DistanceEditExit();
        f.DistanceEdit->setText("-2");
        // The rejected text must not stay in the field: it is overwritten with the distance still
        // in force, so the display and the selection agree.
        f.DistanceEditExit();
        EXPECT_EQ("1.5", f.DistanceEdit->text().toStdString());
        EXPECT_DOUBLE_EQ(1.5, f.selection().distance());
        f.closeWith(PLATFORM::mrCancel);
    });
}

TEST_F(CutLineDialog, ConversionsGoToTheChartWindow) {
    // nothing chosen: Yes keeps the dialog open, No closes it; nothing is made
    boxes.answer(PLATFORM::mrYes);
    boxes.answer(PLATFORM::mrNo);
    const int unanswered = run(4, [](TSelectCutLineForm & f) {
        f.CreateLinesButton->click();
        EXPECT_EQ(PLATFORM::mrNone, f.modalResult());
        f.Create3DchartButton->click();
    });
    EXPECT_EQ(PLATFORM::mrCancel, unanswered);
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Confirmation", boxes.calls[0].caption);
    EXPECT_EQ("No lines selected !\nDo you want to proceed ?", boxes.calls[0].text);
    EXPECT_TRUE(window.cutLines.empty());
    EXPECT_TRUE(window.cutCharts.empty());

    for (bool toLines : {true, false}) {
        const int result = run(5, [toLines](TSelectCutLineForm & f) {
            f.selection().Toggle(1);
            f.selection().Toggle(3);
            (toLines ? f.CreateLinesButton : f.Create3DchartButton)->click();
        });
        EXPECT_EQ(PLATFORM::mrOk, result);
    }
    ASSERT_EQ(1u, window.cutLines.size());
    ASSERT_EQ(1u, window.cutCharts.size());
    for (const TCut3DInfoStruct & request : {window.cutLines[0], window.cutCharts[0]}) {
        EXPECT_EQ((std::set<int>{1, 3}), request.lines);
        EXPECT_EQ(2, request.direction);
    }
    // run() adds a new profile each time, so the ids must differ. Equal ids would mean that the
    // form still held the first profile.
    EXPECT_NE(window.cutLines[0].profileId, window.cutCharts[0].profileId);
    EXPECT_NE(nullptr, data.data3D(window.cutCharts[0].profileId));
}

// ---- the cut lists ----

TEST(CutListIds, AddOrFindAppendsOnlyNewIds) {
    std::vector<int> ids;
    struct Step { int id; int position; };
    // The position is where the id stands in the list, whether it was just appended or found. The
    // repeated 7 and 3 return their old places 0 and 1, so 5 gets position 2, not 3.
    const Step steps[] = {{7, 0}, {3, 1}, {7, 0}, {5, 2}, {3, 1}};
    for (const Step & s : steps)
        EXPECT_EQ(s.position, CutList::addOrFindId(ids, s.id)) << s.id;
    EXPECT_EQ((std::vector<int>{7, 3, 5}), ids);
}

class CutListDialogs : public ChartWindowData {
protected:
    PLATFORM::ScriptedFileDialogs files;
    PLATFORM::ScriptedMessageBoxes boxes;
    FakeSheets sheets;

    // Routes the data manager's messages to the scripted boxes, so a failed save can be answered
    // and inspected by the test instead of opening a real message box.
    void SetUp() override { data.SetMessageBoxes(&boxes); }

    // Collects the texts on display. Tests compare them alongside list().ids(), because the dialog
    // keeps ids and rows separately and the two must stay in step.
    static std::vector<std::string> lines(const QListWidget & list) {
        std::vector<std::string> result;
        for (int i = 0; i < list.count(); ++i)
            result.push_back(list.item(i)->text().toStdString());
        return result;
    }
    static std::vector<std::string> names(const DataGrid & grid) {
        std::vector<std::string> result;
        // Starts at row 1 to leave out the head. An emptied grid still has one blank data row, so
        // it gives a single empty name, not an empty result.
        for (int row = 1; row < grid.RowCount(); ++row)
            result.push_back(grid.Cells(0, row));
        return result;
    }
};

TEST_F(CutListDialogs, ProfileSheetListHoldsEachTimeSeriesOnce) {
    TCutSelectDlg dlg(&data, files, &sheets);
    EXPECT_EQ("Cut Selection", dlg.windowTitle().toStdString());
    const int a = addSeries("/r/a.out"), b = addSeries("/r/b.out");
    const int profile = addProfile();
    dlg.ShowWithData(profile, &window);         // no time series: nothing
    EXPECT_FALSE(dlg.isVisible());
    dlg.ShowWithData(a, &window);
    EXPECT_TRUE(dlg.isVisible());
    dlg.AddData(b);
    dlg.AddData(a);
    EXPECT_EQ((std::vector<std::string>{"/r/a.out", "/r/b.out"}), lines(*dlg.SelectList));
    // Adding a again created no row but made its existing row 0 current, although b was added in
    // between.
    EXPECT_EQ(0, dlg.SelectList->currentRow());
    // The id travels with the item, so a row is tied to its data set even if two data sets have
    // the same name.
    EXPECT_EQ(b, dlg.SelectList->item(1)->data(Qt::UserRole).toInt());

    dlg.SelectList->setCurrentRow(1);
    dlg.SpreadBtn->click();
    EXPECT_EQ(std::vector<int>{b}, sheets.shown);
    dlg.EraseBtn->click();
    EXPECT_EQ((std::vector<std::string>{"/r/a.out"}), lines(*dlg.SelectList));
    EXPECT_EQ(std::vector<int>{a}, dlg.list().ids());

    // The request carries the ids left after the erase, and the list is emptied once it has been
    // sent, so the same series are not charted again by a second click.
    dlg.CreateChartBtn->click();
    ASSERT_EQ(1u, window.lineCharts.size());
    EXPECT_EQ(std::vector<int>{a}, window.lineCharts[0]);
    EXPECT_EQ(0, dlg.SelectList->count());
    EXPECT_TRUE(dlg.list().empty());

    // closing empties the list: shown again, only the new id
    dlg.AddData(a);
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    dlg.ShowWithData(b, &window);
    EXPECT_EQ(std::vector<int>{b}, dlg.list().ids());
    EXPECT_EQ((std::vector<std::string>{"/r/b.out"}), lines(*dlg.SelectList));
}

TEST_F(CutListDialogs, RemovedDataSetsLeaveTheListInStep) {
    TCutSelectDlg dlg(&data, files, &sheets);
    const int a = addSeries("/r/a.out"), b = addSeries("/r/b.out"), c = addSeries("/r/c.out");
    dlg.ShowWithData(a, &window);
    dlg.AddData(b);
    // The data set disappears behind the dialog's back. After the next addition its id and its
    // line must both be gone; if just one were removed, later rows would point to the wrong data
    // sets.
    data.RemoveData(a);
    dlg.AddData(c);
    EXPECT_EQ((std::vector<int>{b, c}), dlg.list().ids());
    EXPECT_EQ((std::vector<std::string>{"/r/b.out", "/r/c.out"}), lines(*dlg.SelectList));
    // This time the removal is followed by button clicks, not by an addition: the sheet request
    // must do nothing, and the chart request must pass on c alone.
    data.RemoveData(b);
    dlg.SelectList->setCurrentRow(0);
    dlg.SpreadBtn->click();         // the data set is gone: nothing
    EXPECT_TRUE(sheets.shown.empty());
    dlg.CreateChartBtn->click();
    EXPECT_EQ(std::vector<int>{c}, window.lineCharts.at(0));
}

TEST_F(CutListDialogs, SavedTimeSeriesReadBack) {
    TCutSelectDlg dlg(&data, files, &sheets);
    const int a = addSeries("/r/a.out");
    dlg.ShowWithData(a, &window);
    const std::string target = folder.str() + "/cut.dat";
    // Queues the answer of the file dialog, so it has to come before the click.
    files.choose({target});
    dlg.SaveAsBtn->click();
    ASSERT_EQ(1u, files.calls.size());
    const PLATFORM::FileDialogOptions & asked = files.calls[0].second;
    EXPECT_EQ("dat", asked.defaultExt);
    EXPECT_EQ("Data Files| *.dat", asked.filter);
    // Folder and file name offered to the user come from the data set's own name, /r/a.out, split
    // at its last slash for the folder.
    EXPECT_EQ("/r", asked.initialDir);
    EXPECT_EQ("/r/a.out", asked.fileName);
    std::string error;
    // addFile returns the new id, or a negative number with the reason in error. Comparing the
    // points afterwards checks the written format by reading it back, not by its text.
    const int back = data.addFile(ZBL::Path(target), ZBL::Path(), error);
    ASSERT_GE(back, 0) << error;
    EXPECT_EQ(points(a), points(back));

    // a file that cannot be written is reported
    files.choose({folder.str() + "/missing/folder/cut.dat"});
    boxes.answer(PLATFORM::mrOk);
    dlg.SaveAsBtn->click();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
}

TEST_F(CutListDialogs, ChartWindowListKeepsRowsPerCall) {
    TCutSelect3DDlg dlg(&data, files, &sheets);
    const int a = addSeries("/r/a.out");
    const int p = addProfile({0, 60, 120}, {0.1, 0.2, 0.3}, "/r/p.out");
    const int c = addSeries("/r/c.out");
    dlg.ShowWithData(a, &window);
    // ShowWithData adds a row on each call, even for an id already listed, whereas AddData
    // searches first and just makes the row it finds current.
    dlg.ShowWithData(a, &window);
    EXPECT_EQ((std::vector<std::string>{"/r/a.out", "/r/a.out"}), names(*dlg.strngrd_data));
    dlg.AddData(a);                 // found: no new row
    EXPECT_EQ(2u, dlg.list().ids().size());
    EXPECT_EQ(1, dlg.strngrd_data->Row());
    // Closing empties the list; otherwise the two rows for a would still be there in the next part
    // of the test.
    dlg.CancelBtn->click();

    dlg.ShowWithData(a, &window);
    dlg.AddData(p);
    dlg.AddData(c);
    EXPECT_EQ((std::vector<std::string>{"/r/a.out", "/r/p.out", "/r/c.out"}), names(*dlg.strngrd_data));
    EXPECT_EQ("2D-Output", dlg.strngrd_data->Cells(1, 1));
    EXPECT_EQ("3D-Output", dlg.strngrd_data->Cells(1, 2));
    EXPECT_EQ(3, dlg.strngrd_data->Row());

    // a profile opens in the profile sheet with the window for its cuts
    dlg.strngrd_data->selectRow(2);
    dlg.SpreadBtn->click();
    EXPECT_EQ(std::vector<int>{p}, sheets.shown);
    EXPECT_EQ(&window, sheets.profileWindow);
    dlg.EraseBtn->click();
    EXPECT_EQ((std::vector<std::string>{"/r/a.out", "/r/c.out"}), names(*dlg.strngrd_data));
    EXPECT_EQ((std::vector<int>{a, c}), dlg.list().ids());
    // the head row is no data set
    dlg.strngrd_data->setCurrentCell(0, 0);
    dlg.EraseBtn->click();
    EXPECT_EQ(2u, dlg.list().ids().size());

    dlg.CreateChartBtn->click();
    // This list can mix time series and profiles, so it uses the selection request, not the one
    // for line charts.
    ASSERT_EQ(1u, window.selections.size());
    EXPECT_EQ((std::vector<int>{a, c}), window.selections[0]);
    EXPECT_TRUE(dlg.list().empty());
    // An empty list still shows the head and one data row, whose name is blank. The row count
    // alone therefore does not say whether the list holds anything.
    EXPECT_EQ(2, dlg.strngrd_data->RowCount());
    EXPECT_EQ("", dlg.strngrd_data->Cells(0, 1));
}

TEST_F(CutListDialogs, ChartWindowListHintsShowWholeNamesOfDataRows) {
    const std::string longName = "/results/a/very/long/folder/of/results/temperature_fieldX3Y5.out";
    QPushButton other("other");
    other.setToolTip("its own hint");
    PLATFORM::HintInfo info;
    {
        TCutSelect3DDlg dlg(&data, files, &sheets);
        dlg.ShowWithData(addSeries(longName), &window);
        // The grid's cells are drawn on its viewport, so hint positions are relative to that
        // widget and not to the grid or the dialog.
        QWidget * cells = dlg.strngrd_data->viewport();
        const QPoint dataRow = dlg.strngrd_data->CellRect(1, 1).center();
        const QPoint headRow = dlg.strngrd_data->CellRect(1, 0).center();
        // The result says whether the dialog is responsible for the hint, and info.show whether
        // one appears. A data row gives true for both; the head row is handled but suppressed, so
        // no other hint takes its place.
        ASSERT_TRUE(dlg.hints().decide(cells, dataRow, info));
        EXPECT_EQ(longName, info.text);
        EXPECT_TRUE(info.show);
        // Reset before the next question, so that text and flag from the previous row cannot be
        // mistaken for the new answer.
        info = PLATFORM::HintInfo();
        ASSERT_TRUE(dlg.hints().decide(cells, headRow, info));
        EXPECT_FALSE(info.show);
        info = PLATFORM::HintInfo();
        // A widget outside the grid is not handled, which leaves its own tool tip in effect.
        EXPECT_FALSE(dlg.hints().decide(&other, QPoint(2, 2), info));
    }
}

TEST_F(CutListDialogs, ChartWindowListSavesProfilesAndFitsItsNameColumn) {
    TCutSelect3DDlg dlg(&data, files, &sheets);
    const int p = addProfile({0, 60, 120}, {0.1, 0.2, 0.3}, "/r/p.out");
    dlg.ShowWithData(p, &window);
    const std::string target = folder.str() + "/profile.dat";
    files.choose({target});
    dlg.SaveAsBtn->click();
    std::string error;
    const int back = data.addFile(ZBL::Path(target), ZBL::Path(), error);
    ASSERT_GE(back, 0) << error;
    // A profile has to come back as a profile: data3D gives null for another kind, and the checks
    // below dereference it.
    ASSERT_NE(nullptr, data.data3D(back));
    EXPECT_EQ(3u, data.data3D(back)->yCount());
    // Time index 2 and location index 1 give 21; a file written with the two directions swapped
    // would give 12.
    EXPECT_DOUBLE_EQ(profileValue(2, 1).value(), data.data3D(back)->values()[2][1].value());

    // the name column takes what the kind column, the grid's frame, one
    // grid line and 5 pixels leave
    const DataGrid & grid = *dlg.strngrd_data;
    // 128 is the width of the kind column, and the frame counts twice, for the left and the right
    // side.
    EXPECT_EQ(128 + 2 * grid.frameWidth() + 1 + 5, dlg.FixedWidth());
    const int before = grid.ColWidth(0);
    dlg.resize(dlg.width() + 150, dlg.height());
    // The new size reaches the layout and the grid through events, so they must be processed
    // before the columns are measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(128, grid.ColWidth(1));
    EXPECT_EQ(grid.width() - dlg.FixedWidth(), grid.ColWidth(0));
    // The kind column stays as it is, so all 150 extra pixels have to end up in the name column.
    EXPECT_EQ(before + 150, grid.ColWidth(0));
}

} // namespace
