// Rules of the chart window's file, output and chart-management commands
// (chart-file extension, export formats, the print rectangle, proposed
// names, time series grouped by unit, timers from the options) and the
// options dialog.

#include <algorithm>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_window/ChartCommandRules.h"
#include "post_processor/chart_window/TOptionsDialog.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using Format = ChartCommandRules::ExportFormat;

namespace {

// A table of inputs and expected paths. An existing extension is replaced, a missing one is added,
// and the folder part stays. The empty path stays empty, so a chart without a file does not end up
// with the bare name ".cht".
TEST(ChartCommandRules, ChartFilePathsGetTheChartExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "c.txt", "c.cht" },
        { "/data/c.dat", "/data/c.cht" },
        { "/data/c.cht", "/data/c.cht" },
        { "/data/c.CHT", "/data/c.cht" },      // compared exactly
        { "/data/c", "/data/c.cht" },
        { "", "" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, ChartCommandRules::NormalisedChartPath(ZBL::Path(c.first)).str()) << c.first;
}

// Only the last extension decides: "a.bmp.txt" gives None although .bmp occurs in it. An extension
// outside the export formats, such as .png, gives None just as a name without extension or an
// empty name does.
TEST(ChartCommandRules, ExportFormatsAreKnownByTheirExtensionInAnyCase) {
    const std::vector<std::pair<std::string, Format>> cases = {
        { "a.bmp", Format::Bmp }, { "a.BMP", Format::Bmp }, { "/x/a.Jpg", Format::Jpg },
        { "a.emf", Format::Emf }, { "a.wmf", Format::Wmf }, { "a.PCX", Format::Pcx },
        { "a.gif", Format::Gif }, { "a.png", Format::None }, { "a", Format::None },
        { "a.bmp.txt", Format::None }, { "", Format::None },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, ChartCommandRules::ExportFormatOf(c.first)) << c.first;
}

TEST(ChartCommandRules, PrintKeepsThePicturesProportions) {
    struct Case {
        int pw, ph, mw, mh;
        PLATFORM::SurfaceRect rect;
    };
    // Worked through for the first case: the width is 3000 - 20 = 2980, the height 2980 * 800 /
    // 1000 = 2384, so the bottom lies at 100 + 2384 = 2484. In the second case the same 2484 would
    // pass the page height of 2000, so the height becomes 2000 - 110 = 1890 and the width 1890 *
    // 1000 / 800 = 2362, cut to a whole number, which puts the right edge at 2372.
    const std::vector<Case> cases = {
        // fits: the page width less 20, the height in proportion
        { 3000, 4000, 1000, 800, { 10, 100, 2990, 2484 } },
        // too high: 110 less than the page, the width in proportion
        { 3000, 2000, 1000, 800, { 10, 100, 2372, 1990 } },
        { 4000, 3000, 500, 1000, { 10, 100, 1455, 2990 } },
    };
    for (const Case & c : cases) {
        const PLATFORM::SurfaceRect r = ChartCommandRules::PrintRect(c.pw, c.ph, c.mw, c.mh);
        EXPECT_EQ(c.rect, r) << c.pw << "x" << c.ph << " " << r.left << " " << r.top << " " << r.right << " "
                             << r.bottom;
        // The cast comes before the division, since whole-number division would drop the fraction.
        // The tolerance below covers edges cut to whole numbers: 2362 / 1890 is 1.2497 instead of
        // 1.25.
        const double printed = static_cast<double>(r.right - r.left) / (r.bottom - r.top);
        EXPECT_NEAR(static_cast<double>(c.mw) / c.mh, printed, 0.01);
        EXPECT_LE(r.bottom, c.ph - 10);
    }
}

// The chart's own file name wins over the series file, and both lose folder and extension. With
// neither given the proposal is empty, and a chart without a path has an empty start folder.
TEST(ChartCommandRules, ExportProposesTheChartFileOrTheFirstSeriesName) {
    EXPECT_EQ("wall", ChartCommandRules::ExportFileName(ZBL::Path("/d/wall.cht"), "/x/temp.out"));
    EXPECT_EQ("temp", ChartCommandRules::ExportFileName(ZBL::Path(), "/x/temp.out"));
    EXPECT_EQ("", ChartCommandRules::ExportFileName(ZBL::Path(), ""));
    EXPECT_EQ("/d", ChartCommandRules::StartFolder(ZBL::Path("/d/wall.cht")).str());
    EXPECT_EQ("", ChartCommandRules::StartFolder(ZBL::Path()).str());
}

TEST(ChartCommandRules, TimeSeriesAreGroupedByUnitTheLargerUnitIndexFirst) {
    test_support::TempFolder folder;
    test_support::ResultFileFixture results{folder.str()};
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), folder.str());
    ChartManager charts(store);
    // The data manager is given the address of the chart manager, so the chart manager is declared
    // first and is destroyed after it.
    DimDataManager data(&charts);
    std::string error;
    // The same temperature file is added twice to get two ids of one unit; the humidity file
    // between them makes sure that grouping has to bring them together.
    const int t1 = data.addFile(ZBL::Path(results.temperatureSeries), ZBL::Path(), error);
    const int h = data.addFile(ZBL::Path(results.humiditySeries), ZBL::Path(), error);
    const int t2 = data.addFile(ZBL::Path(results.temperatureSeries), ZBL::Path(), error);
    const int p = data.addFile(ZBL::Path(results.temperatureProfile), ZBL::Path(), error);
    ASSERT_GT(p, 0) << error;
    const unsigned tUnit = data.data2D(t1)->header().valueUnit().id();
    const unsigned hUnit = data.data2D(h)->header().valueUnit().id();
    // With equal units there would be one group only, and the two-group expectation below would
    // have no meaning.
    ASSERT_NE(tUnit, hUnit);
    const std::vector<int> temperatures = { t1, t2 };
    // Unit ids are read from the data instead of being written down here, so the expected order of
    // the groups follows whichever id is larger. Within the temperature group t1 stays before t2.
    const std::vector<int> humidity = { h };
    const std::vector<std::vector<int>> expected =
        tUnit > hUnit ? std::vector<std::vector<int>>{ temperatures, humidity }
                      : std::vector<std::vector<int>>{ humidity, temperatures };
    // unknown ids and a profile among them are left out before the sort
    EXPECT_EQ(expected, ChartCommandRules::TimeSeriesByUnit({ 999999, t1, p, h, -1, t2 }, data));
    // When nothing usable remains the result has no groups at all, not one empty group.
    EXPECT_TRUE(ChartCommandRules::TimeSeriesByUnit({ p, 999999 }, data).empty());
}

TEST(ChartCommandRules, OptionsSetTheTimersIntervalsAndSwitchOnlyTheUpdateCheck) {
    struct Case {
        const char *    what;
        bool            checkRunning;
        bool            liveRunning;
        int             checkInterval;
        int             liveInterval;
        bool            checkUpdate;
    };
    // The check timer ends up as CheckUpdate says, whatever it did before, while the live timer
    // keeps its state and takes only the new interval. In the third case the check timer stops
    // with 500 ms set and the live timer runs on at 2000 ms; in the last one the check timer
    // starts and the live timer stays stopped.
    const std::vector<Case> cases = {
        { "unchanged, both running, check on", true, true, 1000, 1000, true },
        { "unchanged, both stopped, check off", false, false, 1000, 1000, false },
        { "new intervals, live running, check off", true, true, 500, 2000, false },
        { "new intervals, both stopped, check on", false, false, 500, 2000, true },
    };
    for (const Case & c : cases) {
        // New timers for each case, so that no running state is carried over from the case before.
        QTimer check;
        QTimer live;
        check.setInterval(1000);
        live.setInterval(1000);
        if (c.checkRunning)
            check.start();
        if (c.liveRunning)
            live.start();
        OptionsStruct options;
        options.CheckUpdateTime = c.checkInterval;
        options.LiveUpdateTime = c.liveInterval;
        options.CheckUpdate = c.checkUpdate;
        ChartCommandRules::ApplyTimerOptions(options, check, live);
        EXPECT_EQ(c.checkInterval, check.interval()) << c.what;
        EXPECT_EQ(c.liveInterval, live.interval()) << c.what;
        EXPECT_EQ(c.checkUpdate, check.isActive()) << c.what;
        EXPECT_EQ(c.liveRunning, live.isActive()) << c.what;
    }
}

// --- the options dialog ---

TEST(TOptionsDialog, ShowsTheRecordAndTakesTheControlsBackOnOk) {
    PLATFORM::ScriptedModalRunner runner;
    TOptionsDialog dialog(nullptr, runner);
    OptionsStruct options;
    // A default record has AutoLink on, as the cancel test below shows, so switching it off here
    // proves that the dialog shows the record it is given and not the defaults.
    options.AutoLink = false;
    options.BeginPoint = 2;
    options.ASizing = 1;
    options.LiveUpdateTime = 3000;
    options.MarginTop = 44;
    // The script has to be queued before Execute, because it plays the user while the dialog is
    // open; its click on a button is what ends Execute.
    runner.script([](PLATFORM::ModalForm & form) {
        auto & d = static_cast<TOptionsDialog &>(form);
        EXPECT_EQ("Options", d.windowTitle().toStdString());
        EXPECT_EQ("Axis", d.PageControl->tabText(d.PageControl->currentIndex()).toStdString());
        // Item 0 of this group stands for AutoLink on and item 1 for off, so the index runs
        // opposite to the flag.
        EXPECT_EQ(1, d.rg_DataLink->ItemIndex());
        EXPECT_EQ(2, d.RadioGroupBegin->ItemIndex());
        EXPECT_EQ(1, d.rg_AxisLabelsSizing->ItemIndex());
        EXPECT_EQ(3000, d.se_LiveUpdateTime->value());
        d.rg_DataLink->SetItemIndex(0);
        d.cb_AskBeforePaste->setChecked(true);
        d.cb_CheckUpdate->setChecked(true);
        d.se_CheckUpdateTime->setValue(50000);     // clamped to 10000
        d.se_Width->setValue(640);
        d.RadioGroupBegin->SetItemIndex(0);
        d.se_StepSize->setValue(7);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Execute(options));
    EXPECT_TRUE(options.AutoLink);
    EXPECT_TRUE(options.AskBeforePaste);
    EXPECT_TRUE(options.CheckUpdate);
    EXPECT_EQ(10000, options.CheckUpdateTime);
    EXPECT_EQ(640, options.windowWidth);
    EXPECT_EQ(0, options.BeginPoint);
    EXPECT_EQ(7, options.StepSize);
    // The script only read this control, so the value must come through the dialog unchanged.
    EXPECT_EQ(3000, options.LiveUpdateTime);
    EXPECT_EQ(44, options.MarginTop);      // not the dialog's
}

TEST(TOptionsDialog, CancelLeavesTheRecordAsItWas) {
    PLATFORM::ScriptedModalRunner runner;
    TOptionsDialog dialog(nullptr, runner);
    OptionsStruct options;
    const OptionsStruct before = options;
    runner.script([](PLATFORM::ModalForm & form) {
        auto & d = static_cast<TOptionsDialog &>(form);
        d.cb_AllowAll->setChecked(true);
        d.se_LiveUpdateTime->setValue(5000);
        // Item 1 would switch AutoLink off, so finding it still on at the end shows that this edit
        // was dropped.
        d.rg_DataLink->SetItemIndex(1);
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute(options));
    EXPECT_FALSE(options.AllowAll);
    EXPECT_EQ(before.LiveUpdateTime, options.LiveUpdateTime);
    EXPECT_TRUE(options.AutoLink);
}

// --- sizing the left axis after a data change ---

TEST(ChartUpdateToolsSizing, WidestLabelSizingGivesTheLeftAxisTheRoomOfItsWidestLabel) {
    // These options are shared by the whole process, hence the copy here and the restoring at the
    // end. An ASSERT that fails in between would leave the test early and skip the restoring, so
    // the checks are EXPECTs.
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    const OptionsStruct saved = options;
    PLATFORM::ChartModel chart;
    chart.legend.visible = false;
    PLATFORM::ChartAxis & left = chart.axis(PLATFORM::AxisKind::Left);
    PLATFORM::LineSeries & series = chart.addSeries("values");
    series.addXY(0, 0);
    series.addXY(1, 9);
    left.labelsSize = 5;
    PLATFORM::ChartView view;
    view.resize(640, 480);
    view.setModel(&chart);

    // the width of the widest label the view writes at the new scaling
    const auto widestShown = [&]() {
        view.refresh();     // as the window redraws after the data change
        view.replot();
        // Measured in the axis's own label font; another font would give widths that do not match
        // the reserved room.
        const QFontMetrics metrics(PLATFORM::toQFont(left.labelFont));
        int widest = 0;
        for (const std::string & label : view.tickLabels(PLATFORM::AxisKind::Left))
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(label)));
        return widest;
    };

    // AdjustChartAxes is not handed the options, it works from the shared ones, so the sizing
    // choice must be set before each call.
    options.ASizing = 1;
    AdjustChartAxes(chart, true);
    // A copy, because left refers to the axis inside the chart and changes with the next
    // adjustment.
    const int small = left.labelsSize;
    EXPECT_EQ(widestShown(), small);
    // Without this check an axis showing no labels would pass the comparison above with 0 on both
    // sides.
    EXPECT_GT(small, 0);

    // larger values, wider labels
    series.addXY(2, 123456.0);
    AdjustChartAxes(chart, true);
    EXPECT_EQ(widestShown(), left.labelsSize);
    EXPECT_GT(left.labelsSize, small);

    // the other choices: a fixed size, or the size as it was
    options.ASizing = 2;
    options.AxisLabelsSize = 48;
    AdjustChartAxes(chart, true);
    EXPECT_EQ(48, left.labelsSize);
    // Choice 0 keeps what the step before left behind, so the order matters: placed ahead of the
    // fixed size, it would keep the measured width instead of 48.
    options.ASizing = 0;
    AdjustChartAxes(chart, true);
    EXPECT_EQ(48, left.labelsSize);
    options = saved;
}

} // namespace
