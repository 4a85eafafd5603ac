// The chart window's Analyze menu and Layouts submenu: what opening the
// menu enables, Restore, the dialogs each command opens (through a double
// that records them), the charts made from their results, and layouts
// retrieved, saved, loaded and applied, with the failures reported.

#include <filesystem>
#include <fstream>
#include <string>
#include <algorithm>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "grid/TXRStringGrid.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/GuiServices.h"
#include "post_processor/chart_data/AnalysisDialogs.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Regression.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/styling/TFormChartLayouts.h"
#include "post_processor/chart_model/ChartLayout.h"

#include <QApplication>
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::ModalForm;

namespace {

/*! Records every dialog asked for; FrontDepth and Calculate answer what
    the test set. */
class RecordingAnalysisDialogs : public AnalysisDialogs {
public:
    // The kind is recorded as its integer value, which is what the command table below compares
    // with. The chart goes into a list of its own so that its identity can be checked by pointer.
    void RunFit(FitKind kind, ChartWindowServices &, PLATFORM::ChartModel * chart) override {
        calls.push_back("RunFit " + std::to_string(kind));
        charts.push_back(chart);
    }
    void IsoplethMould(ChartWindowServices &) override { calls.push_back("IsoplethMould"); }
    void ViitanenMould(ChartWindowServices &) override { calls.push_back("ViitanenMould"); }
    void ViitanenWoodDegradation(ChartWindowServices &) override { calls.push_back("ViitanenWoodDegradation"); }
    void WoodDamageWTA68(ChartWindowServices &) override { calls.push_back("WoodDamageWTA68"); }
    void JoinData(ChartWindowServices &) override { calls.push_back("JoinData"); }
    void Smoothing(ChartWindowServices &) override { calls.push_back("Smoothing"); }
    void ModelOptions(ChartWindowServices &) override { calls.push_back("ModelOptions"); }
    void LineLength(DimDataManager &, PLATFORM::ChartModel * chart) override {
        calls.push_back("LineLength");
        charts.push_back(chart);
    }
    void TimeArea(DimDataManager &, int firstId, int secondId) override {
        calls.push_back("TimeArea " + std::to_string(firstId) + " " + std::to_string(secondId));
    }
    int FrontDepth(DimDataManager &) override {
        calls.push_back("FrontDepth");
        return frontDepthId;
    }
    // The return value and the ids are set separately by the test; whatever newIds held before is
    // replaced.
    int Calculate(DimDataManager &, int chartIndex, std::vector<int> & newIds) override {
        calls.push_back("Calculate " + std::to_string(chartIndex));
        newIds = calculatedIds;
        return calculateResult;
    }

    // Calls stay in the order they came and add up until a test clears them, while only RunFit and
    // LineLength add to the charts.
    std::vector<std::string>            calls;
    std::vector<PLATFORM::ChartModel *> charts;
    // The default of -1 stands for a front depth that made no data, for which the window is
    // expected to add no chart.
    int                                 frontDepthId = -1;
    int                                 calculateResult = 0;
    std::vector<int>                    calculatedIds;
};

// Fixture for windows whose analysis dialogs are recorded instead of shown. A test that wants
// other dialogs has to change the seam before it makes its window, because the seams are handed
// over in the window's constructor.
class AnalysisCommandsTest : public ChartWindowTest {
protected:
    // Runs after the base constructor has filled the other seams and before a test body makes a
    // window.
    AnalysisCommandsTest() { seams.analysisDialogs = &analysis; }

    /*! A window showing the temperature series. */
    TChart2DForm * temperatureWindow() {
        // The fixture keeps the window and deletes it, so callers must not.
        TChart2DForm * w = makeWindow();
        EXPECT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries)}, false));
        return w;
    }

    /*! Adds file \a file to the window's data without charting it. */
    static int addFile(TChart2DForm & w, const std::string & file) {
        std::string error;
        // Valid ids are above 0; on failure the error text is added to the test's message.
        const int id = w.dataManager.addFile(ZBL::Path(file), ZBL::Path(), error);
        EXPECT_GT(id, 0) << error;
        return id;
    }

    /*! A straight-line approximation of time series \a source. */
    static int addLinearFit(TChart2DForm & w, int source) {
        // The list has to be set up by approximationParameters for kind 1 before entries 0 and 1
        // can be given values. The last argument of addApproximation holds one 1.0 for each point
        // of the series, so its length follows the source.
        ApproximationParameterList parameters;
        approximationParameters(parameters, 1);
        parameters[0].value = 12.0;
        parameters[1].value = 0.05;
        const Dim2DOutp & series = *w.dataManager.data2D(source);
        return w.dataManager.addApproximation(series, 1, parameters, std::vector<double>(series.size(), 1.0));
    }

    // A name without an action is a test failure in itself, so a mistyped name cannot pass as a
    // disabled command in an EXPECT_FALSE.
    static bool enabled(TChart2DForm & w, const char * name) {
        QAction * action = w.Command(name);
        EXPECT_NE(nullptr, action) << name;
        return action != nullptr && action->isEnabled();
    }

    // Needs a current chart with at least one data series, as neither is checked before use.
    static int firstSeriesId(TChart2DForm & w) {
        PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
        return w.dataManager.GetDataOfSeriesOnly(ChartSeriesHelpers::GetDataSeries(chart, 0))->id();
    }

    RecordingAnalysisDialogs analysis;
};

} // namespace

// --- opening Analyze and Restore ---------------------------------------------------------

TEST_F(AnalysisCommandsTest, OpeningAnalyzeEnablesWhatTheChartAndTheDataAllow) {
    TChart2DForm & w = *temperatureWindow();
    // the menu's opening runs the check
    w.Command("ApproximationsAnalyze")->setEnabled(false);
    // The command was switched off by hand just before, so finding it enabled afterwards proves
    // that the signal ran the check.
    Q_EMIT w.findChild<QMenu *>("AnalyzeMain")->aboutToShow();
    EXPECT_TRUE(enabled(w, "ApproximationsAnalyze"));
    EXPECT_TRUE(enabled(w, "CalculationsAnalyzeItem"));
    EXPECT_FALSE(enabled(w, "mni_Frontdepth"));
    EXPECT_FALSE(enabled(w, "RestoreAnalyzeItem"));

    // a profile held but not charted is enough for the front depth
    addFile(w, files.temperatureProfile);
    // an approximation held but not shown does not allow Restore
    const int fit = addLinearFit(w, firstSeriesId(w));
    // Calls the handler directly instead of sending the signal; the data has changed, so the
    // enabled states have to be worked out again.
    w.AnalyzeMainClick();
    EXPECT_TRUE(enabled(w, "mni_Frontdepth"));
    EXPECT_FALSE(enabled(w, "RestoreAnalyzeItem"));

    // two lines: no approximations, but Restore once one is shown
    w.ShowApproximationInChart(fit);
    // Showing the fit changed the chart, and the states read below are those of the latest check,
    // so it is run once more.
    w.AnalyzeMainClick();
    EXPECT_FALSE(enabled(w, "ApproximationsAnalyze"));
    EXPECT_TRUE(enabled(w, "RestoreAnalyzeItem"));
}

// Covers both ways through Restore: approximations shown as lines on the chart, and one that is
// only held in the data.
TEST_F(AnalysisCommandsTest, RestoreTakesTheApproximationLinesOffAndKeepsTheMeasuredOne) {
    TChart2DForm & w = *temperatureWindow();
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    const int measured = firstSeriesId(w);
    w.ShowApproximationInChart(addLinearFit(w, measured));
    w.ShowApproximationInChart(addLinearFit(w, measured));
    // The measured line and two fits make three; without them the later count of one would prove
    // nothing.
    ASSERT_GE(ChartSeriesHelpers::GetDataSeriesCount(chart), 3u);
    // Cleared after the setup so that the flag checked below can only come from Restore.
    w.modified = false;

    w.Command("RestoreAnalyzeItem")->trigger();
    ASSERT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    EXPECT_EQ(measured, w.dataManager.GetDataOfSeriesOnly(ChartSeriesHelpers::GetDataSeries(chart, 0))->id());
    // The approximations must leave the data as well as the chart; type 5 is the one counted for
    // them here.
    EXPECT_EQ(0u, w.dataManager.count(5));
    EXPECT_TRUE(w.IsModified());

    // one data series: nothing comes off the chart, the approximations still go
    addLinearFit(w, measured);
    w.modified = false;
    w.RestoreAnalyzeItemClick();
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    EXPECT_EQ(0u, w.dataManager.count(5));
    // The fit was never on the chart, so dropping it from the data alone does not mark the window
    // as modified.
    EXPECT_FALSE(w.IsModified());
}

// --- the dialogs of the Analyze menu --------------------------------------------------------

TEST_F(AnalysisCommandsTest, EveryAnalyzeCommandOpensItsDialog) {
    TChart2DForm & w = *temperatureWindow();
    PLATFORM::ChartModel * chart = w.GetChartManager().GetCurrentChart();
    // Pairs each command with the exact text the recorder writes; the digit after RunFit is the
    // fit kind as an integer.
    const struct { const char * command; const char * call; } cases[] = {
        {"LinearAnalyze", "RunFit 0"}, {"SquareAnalyze", "RunFit 1"}, {"Expo42Analyze", "RunFit 2"},
        {"SorptionE2Analyze", "RunFit 3"}, {"mni_CosineWave", "RunFit 4"},
        {"act_isoplethMould", "IsoplethMould"}, {"act_mouldViitanen", "ViitanenMould"},
        {"act_woodDegradationViitanen", "ViitanenWoodDegradation"}, {"act_woodDamageWTA68", "WoodDamageWTA68"},
        {"mni_Joindatasets1", "JoinData"}, {"act_smoothing", "Smoothing"}, {"act_LengthCalculation", "LineLength"},
    };
    for (const auto & c : cases) {
        // Cleared for each command, so comparing with a list of one entry also catches a command
        // that opens two dialogs.
        analysis.calls.clear();
        ASSERT_TRUE(enabled(w, c.command));
        w.Command(c.command)->trigger();
        EXPECT_EQ(std::vector<std::string>{c.call}, analysis.calls) << c.command;
    }
    // the fits and the lengths work on the current chart
    for (PLATFORM::ChartModel * given : analysis.charts)
        EXPECT_EQ(chart, given);
    // Five fits and one line length hand over a chart; the other commands in the table add none.
    EXPECT_EQ(6u, analysis.charts.size());

    // the model options only on an isopleth chart
    analysis.calls.clear();
    // Calling the handler goes past the action's enabled state, while trigger() does nothing on a
    // disabled QAction. This way the handler's own refusal is tested.
    w.act_modelOptionsExecute();
    EXPECT_TRUE(analysis.calls.empty());
    // The chart is turned into type 6 in place and then made current again, after which the
    // command is expected to be enabled.
    w.GetChartManager().GetChartInfosOf(chart).SetChartType(6);
    w.SetCurrentChart(chart);
    ASSERT_TRUE(enabled(w, "act_modelOptions"));
    w.Command("act_modelOptions")->trigger();
    EXPECT_EQ(std::vector<std::string>{"ModelOptions"}, analysis.calls);
}

// The command runs twice, with one series on the chart and then with two. In the first call the
// missing second series is passed as -1.
TEST_F(AnalysisCommandsTest, TimeAreaGetsTheFirstTwoTimeSeriesOfTheChart) {
    TChart2DForm & w = *temperatureWindow();
    const int temperature = firstSeriesId(w);
    w.Command("mni_2SeriesTimeArea")->trigger();
    const int humidity = addFile(w, files.humiditySeries);
    std::string error;
    // A negative result means the series was not added, and the second call could then not show
    // two ids.
    ASSERT_GE(w.dataManager.Add2DDataToChart(w.GetChartManager().GetCurrentChartIndex(), humidity, true, false, error),
              0) << error;
    w.Command("mni_2SeriesTimeArea")->trigger();
    // The recorder is not cleared between the two triggers, so the list shows both calls in order.
    EXPECT_EQ((std::vector<std::string>{"TimeArea " + std::to_string(temperature) + " -1",
                                        "TimeArea " + std::to_string(temperature) + " " + std::to_string(humidity)}),
              analysis.calls);
}

TEST_F(AnalysisCommandsTest, FrontDepthAndCalculationsChartWhatTheyMade) {
    TChart2DForm & w = *temperatureWindow();
    ChartManager & charts = w.GetChartManager();
    // The front depth works on a profile, which only has to be held in the data and not charted.
    addFile(w, files.temperatureProfile);
    // Counted after the setup; as chart indexes start at 0, this is also the index the next new
    // chart will get.
    const std::size_t before = charts.GetChartCount();

    // nothing made: no chart
    w.Command("mni_Frontdepth")->trigger();
    EXPECT_EQ(before, charts.GetChartCount());

    // The double computes nothing, so a series already in the data serves as the result whose id
    // it returns.
    const int made = addFile(w, files.humiditySeries);
    analysis.frontDepthId = made;
    w.Command("mni_Frontdepth")->trigger();
    ASSERT_EQ(before + 1, charts.GetChartCount());
    PLATFORM::ChartModel * current = charts.GetCurrentChart();
    // The new chart is added at the end and becomes the current one.
    EXPECT_EQ(charts.GetChart(static_cast<int>(before)), current);
    EXPECT_EQ(1, charts.GetChartInfosOf(current).GetChartType());
    EXPECT_EQ(made, w.dataManager.GetDataOfSeriesOnly(ChartSeriesHelpers::GetDataSeries(*current, 0))->id());

    // a calculation that made nothing charts nothing; one that made a series charts it
    w.Command("CalculationsAnalyzeItem")->trigger();
    // The result is still 0 and the id list empty here, so the count stays where the front depth
    // left it.
    EXPECT_EQ(before + 1, charts.GetChartCount());
    analysis.calculateResult = 1;
    // Both the result and the ids are set, as a real calculation would report them together.
    analysis.calculatedIds = {made};
    w.Command("CalculationsAnalyzeItem")->trigger();
    EXPECT_EQ(before + 2, charts.GetChartCount());
    // Calculate receives the index of the chart that was current when it was called, which is the
    // front depth chart. Starting from one chart, that is index 1, although a third chart exists
    // by now.
    EXPECT_EQ("Calculate " + std::to_string(before), analysis.calls.back());
}

TEST_F(AnalysisCommandsTest, WithoutAnAnalysisSeamTheWindowOpensTheToolsOwnDialogs) {
    // Has to come before the window is made, since the fixture's constructor has already set the
    // recording double.
    seams.analysisDialogs = nullptr;
    // This setting is global and not part of the seams. It is reset to null at the end because the
    // boxes belong to this fixture and go away with it.
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    TChart2DForm & w = *temperatureWindow();
    // smoothing of the chart's time series and the line lengths of its lines
    runner.closeWith(PLATFORM::mrCancel);
    // The answer is queued before the command is triggered, one for each dialog, because the
    // dialog is run inside the trigger.
    w.Command("act_smoothing")->trigger();
    runner.closeWith(PLATFORM::mrOk);
    w.Command("act_LengthCalculation")->trigger();
    // The runner lists the forms in the order they were run, so this shows that both real dialogs
    // opened.
    EXPECT_EQ((std::vector<std::string>{"frm_analyzeSmoothing", "FormLineLength"}), runner.forms);
    EXPECT_TRUE(boxes.calls.empty());
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
}

// The table of "Length Calculation" is the extended string grid of the
// shared grid library: a string grid to the dialog, with a record of
// attributes for each cell and a selection of its own that a click makes.
TEST_F(AnalysisCommandsTest, TheLineLengthTableIsTheExtendedStringGrid) {
    seams.analysisDialogs = nullptr;
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    TChart2DForm & w = *temperatureWindow();
    const int humidity = addFile(w, files.humiditySeries);
    std::string error;
    ASSERT_GE(w.dataManager.Add2DDataToChart(w.GetChartManager().GetCurrentChartIndex(), humidity, true, false, error),
              0) << error;
    // The script is run with the form while the command is being carried out. An ASSERT inside it
    // leaves only the lambda, not the test.
    runner.script([](ModalForm & form) {
        QWidget * table = form.findChild<QWidget *>("xrstrngrd_Data");
        ASSERT_NE(nullptr, table);
        // The class name gives the object's exact Qt class, whereas the cast that follows would
        // also accept a plain string grid.
        EXPECT_STREQ("TXRStringGrid", table->metaObject()->className());
        ASSERT_NE(nullptr, qobject_cast<PLATFORM::StringGrid *>(table));
        auto * grid = dynamic_cast<TXRStringGrid *>(table);
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(3, grid->RowCount());
        // a record for every cell
        ASSERT_EQ(5u, grid->model().CellAttrs.size());
        EXPECT_EQ(3u, grid->model().CellAttrs[0].size());
        EXPECT_EQ(0, grid->FixedCols());
        // Options is a set of bits, so each option is tested with its own mask.
        EXPECT_TRUE(grid->Options() & PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect));
        EXPECT_FALSE(grid->Options() & PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRangeSelect));
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(0xFFFFFFu, static_cast<unsigned>(grid->GetCellColor(4, static_cast<unsigned>(row)))) << row;

        // The form is shown and its events processed before the cell's rectangle is asked for, so
        // that the click lands on a grid that has been laid out.
        form.resize(900, 500);
        form.show();
        QApplication::processEvents();
        // Column comes before row, so this is column 1 in row 2; the click goes to the viewport,
        // whose coordinates the rectangle is used in.
        const QRect cell = grid->CellRect(1, 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        EXPECT_EQ(2, grid->currentRow());
        std::vector<GridCoord> selected;
        EXPECT_TRUE(grid->getSelections(selected));
        ASSERT_FALSE(selected.empty());
        // With row selection on, clicking one cell may select several, but all must lie in the
        // clicked row.
        for (const GridCoord & c : selected)
            EXPECT_EQ(2, c.Row);
        form.closeWith(PLATFORM::mrOk);
    });
    w.Command("act_LengthCalculation")->trigger();
    // No script left over proves that the dialog was opened and the checks above were reached.
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_TRUE(boxes.calls.empty());
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
}

// --- layouts ---------------------------------------------------------------------------------

TEST_F(AnalysisCommandsTest, ChartsKeepTheSizeOfTheirWindowForLayouts) {
    TChart2DForm & w = *temperatureWindow();
    w.resize(1030, 770);
    QApplication::processEvents();
    // Makes sure the platform granted the requested size before the chart's copy of it is
    // compared.
    ASSERT_EQ(QSize(1030, 770), w.size());
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    EXPECT_EQ(1030, chart.windowWidth);
    EXPECT_EQ(770, chart.windowHeight);
    ChartLayout layout;
    layout.ReadFrom(chart);
    EXPECT_EQ(1030, layout.windowWidth);
    // A chart added after the resize must start with the window's present size, not only charts
    // that were there when it changed.
    const int added = w.AddNewChart("second", 1);
    EXPECT_EQ(770, w.GetChartManager().GetChart(added)->windowHeight);
}

TEST_F(AnalysisCommandsTest, LayoutsAreRetrievedSavedLoadedAndApplied) {
    TChart2DForm & w = *temperatureWindow();
    // nothing to apply or save yet (checked as the submenu opens)
    Q_EMIT w.findChild<QMenu *>("mni_LayoutsMain")->aboutToShow();
    EXPECT_FALSE(enabled(w, "act_SetLayout"));
    EXPECT_FALSE(enabled(w, "act_SaveLayouts"));
    // The answer is queued first because the box is shown within the call that follows.
    boxes.answer(PLATFORM::mrOk);
    w.act_SetLayoutExecute();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error!", boxes.calls[0].caption);
    EXPECT_EQ("No layouts defined.", boxes.calls[0].text);
    // The message comes instead of the layout dialog, not before it.
    EXPECT_TRUE(runner.forms.empty());

    // retrieve two layouts under new names, the second with a larger title
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    const int titleSize = chart.title.font.size;
    // The first pass stores the title at its original size and the second at 7 more, so the two
    // layouts differ in a value that can be checked later.
    for (const char * name : {"Print", "Screen"}) {
        if (std::string(name) == "Screen")
            chart.title.font.size = titleSize + 7;
        // The name is captured by value, and the script is queued before the command that opens
        // the dialog.
        runner.script([name](ModalForm & form) {
            auto & dialog = dynamic_cast<TFormChartLayouts &>(form);
            dialog.cbb_Layouts->setEditText(name);
            dialog.btn_OkClick();
        });
        w.Command("act_GetLayout")->trigger();
    }
    ASSERT_EQ(2u, w.layoutManager.entries().size());
    w.mni_LayoutsMainClick();
    EXPECT_TRUE(enabled(w, "act_SetLayout"));
    EXPECT_TRUE(enabled(w, "act_SaveLayouts"));

    // saved, then loaded into a window without layouts: the same names in order
    const std::string file = folder.str() + "/styles.kxlay";
    // Queues the path that the next file dialog returns, so it has to precede the trigger.
    dialogs.choose({file});
    w.Command("act_SaveLayouts")->trigger();
    ASSERT_EQ(PLATFORM::FileDialogs::Kind::SaveFile, dialogs.calls.back().first);
    EXPECT_EQ("kxlay", dialogs.calls.back().second.defaultExt);
    EXPECT_EQ("*.kxlay", dialogs.calls.back().second.fileName);
    EXPECT_EQ("Kurvex Layout Files|*.kxlay", dialogs.calls.back().second.filter);
    ASSERT_TRUE(std::filesystem::exists(file));

    TChart2DForm other(nullptr, seams);
    // Starts from an empty manager, so the names found after loading can only come from the file.
    other.layoutManager = ChartLayoutManager();
    dialogs.choose({file});
    other.Command("act_LoadLayouts")->trigger();
    ASSERT_EQ(PLATFORM::FileDialogs::Kind::OpenFile, dialogs.calls.back().first);
    std::vector<std::string> names;
    other.layoutManager.GetLayoutNames(names);
    EXPECT_EQ((std::vector<std::string>{"Print", "Screen"}), names);
    // loading again adds nothing
    dialogs.choose({file});
    other.Command("act_LoadLayouts")->trigger();
    EXPECT_EQ(2u, other.layoutManager.entries().size());
    // Still only the message from the beginning: saving and both loads went through without a box.
    EXPECT_EQ(1u, boxes.calls.size());

    // apply: the chart takes the stored layout and the window is changed
    chart.title.font.size = titleSize + 3;
    // The title is now 3 above the original, which neither layout has, so the size checked below
    // must come from the layout applied. Index 1 is Screen, the second name stored.
    runner.script([](ModalForm & form) {
        auto & dialog = dynamic_cast<TFormChartLayouts &>(form);
        dialog.cbb_Layouts->setCurrentIndex(1);
        dialog.cbb_LayoutsChange();
        dialog.btn_OkClick();
    });
    w.modified = false;
    w.Command("act_SetLayout")->trigger();
    // Two dialogs for retrieving and one for applying; the refused attempt at the start opened
    // none.
    EXPECT_EQ(3u, runner.forms.size());
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ(titleSize + 7, chart.title.font.size);
    ChartLayout applied;
    applied.ReadFrom(chart);
    // The lookup goes from contents to name: a layout read back from the chart has to match the
    // stored Screen.
    EXPECT_EQ("Screen", w.layoutManager.FindLayoutName(applied));
    EXPECT_TRUE(w.IsModified());
}

/*! A layout kept on a larger screen (or one as wide or as high as this
    screen) applied to a window that stands away from the work area's
    upper left corner: the window takes the layout's size as far as the
    work area holds it and moves up and left so that it stays on the work
    area, its status bar seen. */
TEST_F(AnalysisCommandsTest, ALayoutOfALargerScreenKeepsTheWindowOnTheWorkArea) {
    TChart2DForm & w = *temperatureWindow();
    const QRect work = PLATFORM::WindowFrame::workArea();
    ASSERT_FALSE(work.isEmpty());
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    struct Case {
        const char * name;
        int width;
        int height;
    };
    // The sizes follow the actual screen. On a work area of 1200 x 900 the last case is 600 x 890,
    // which fits by itself but not once a title bar and borders of more than 10 pixels are added.
    const std::vector<Case> cases = { { "larger screen", 4 * work.width(), 4 * work.height() },
                                      { "as high", work.width() / 3, work.height() },
                                      { "as wide", work.width(), work.height() / 3 },
                                      { "a little higher", work.width() / 2, work.height() - 10 } };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the upper left corner at the middle of the work area with a third of its size, so a
        // larger window has to move as well as grow.
        PLATFORM::WindowFrame::place(w, QRect(work.center(), QSize(work.width() / 3, work.height() / 3)));
        chart.windowWidth = c.width;
        chart.windowHeight = c.height;
        // The layout takes its window size from the chart, so the two fields are set before it is
        // stored.
        w.layoutManager.StoreLayout(c.name, chart);
        runner.script([&c](ModalForm & form) {
            auto & dialog = dynamic_cast<TFormChartLayouts &>(form);
            dialog.cbb_Layouts->setCurrentText(c.name);
            dialog.cbb_LayoutsChange();
            dialog.btn_OkClick();
        });
        w.Command("act_SetLayout")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        const QRect frame = PLATFORM::WindowFrame::geometry(w);
        // The height excludes the frame, so the margins come off the work area first. With 900
        // high and margins of 30 and 5, a layout of 890 gives 865, while one of 300 stays 300.
        EXPECT_EQ(std::min(c.height, work.height() - PLATFORM::WindowFrame::margins(w).top()
                                         - PLATFORM::WindowFrame::margins(w).bottom()),
                  w.height());
        // The whole frame is tested, which covers the position and also the width, for which no
        // exact value is compared.
        EXPECT_TRUE(work.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << " x "
                                          << frame.height() << " on a work area of " << work.width() << " x "
                                          << work.height();
    }
}

TEST_F(AnalysisCommandsTest, LayoutFilesThatCannotBeReadOrWrittenAreReported) {
    TChart2DForm & w = *temperatureWindow();
    w.layoutManager.StoreLayout("Print", *w.GetChartManager().GetCurrentChart());
    const std::string file = folder.str() + "/styles.kxlay";
    // A good file is needed first, both to cut short and to try to overwrite later.
    ASSERT_TRUE(w.SaveLayoutFile(file));

    // cut short: refused, the layouts as they were
    std::string bytes;
    {
        // The inner block closes the input before the test goes on, and binary mode keeps the
        // bytes unchanged.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string cut = folder.str() + "/cut.kxlay";
    // Leaves out the last three bytes. The temporary stream closes at the end of this statement,
    // so the shortened file is complete before it is loaded.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() - 3);
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(w.LoadLayoutFile(cut));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error!", boxes.calls[0].caption);
    // A find result of 0 means the message starts with this text; the detail after the path is
    // left open.
    EXPECT_EQ(0u, boxes.calls[0].text.find("Error while reading layout file:\n" + cut + "\n"));
    EXPECT_EQ(1u, w.layoutManager.entries().size());

    // a file that is not there
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(w.LoadLayoutFile(folder.str() + "/missing.kxlay"));
    // A failed load must leave the one stored layout in place.
    EXPECT_EQ(1u, w.layoutManager.entries().size());

    // a file that cannot be written: said so, nothing left behind
    const std::string unwritable = folder.str() + "/no_such_folder/styles.kxlay";
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(w.SaveLayoutFile(unwritable));
    EXPECT_EQ("Cannot write file " + unwritable, boxes.calls.back().text);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
    // an existing file stays whole when the new content cannot be written
    std::filesystem::permissions(folder.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // A second layout makes the new content differ from the file, which still holds only one.
    w.layoutManager.StoreLayout("Screen", *w.GetChartManager().GetCurrentChart());
    boxes.answer(PLATFORM::mrOk);
    // The result is kept and judged only after the folder's permissions are restored, so that the
    // file can be read back and the folder cleaned up whatever the outcome.
    const bool written = w.SaveLayoutFile(file);
    std::filesystem::permissions(folder.str(), std::filesystem::perms::owner_all);
    if (!written) {     // (as root the folder stays writable)
        EXPECT_EQ("Cannot write file " + file, boxes.calls.back().text);
        ChartLayoutManager kept;
        std::ifstream in(file, std::ios::binary);
        kept.Read(in);
        // One entry means the old content is still there in full; two would mean the new content
        // had reached the file.
        EXPECT_EQ(1u, kept.entries().size());
    }
}
