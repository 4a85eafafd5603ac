// The chart window's data dialog, view, chart, object and styling
// commands: the line-style table of the popups, the Style menu's rules,
// axis, line, title and legend popups, the view switches, chart names,
// arrows, sheets and saving a series' data.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/HelpWindowViewer.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartLineStyles.h"
#include "post_processor/chart_window/ChartMainMenuError.h"
#include "post_processor/chart_window/ChartPopupMenuError.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/ScriptedFontChooser.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;

namespace {

// --- the line-style table and the Style menu's rule --------------------------------------

TEST(ChartLineStyles, AxisAndSeriesColumnsDifferOnlyInClear) {
    // Both pens start at width 7, a value neither Clear column writes, so the Clear row must set
    // both widths itself: 1 for the axis pen and 0 for the series pen. Every other item must leave
    // the two pens with the same style and width.
    for (std::size_t i = 0; i < ChartLineStyles::ItemCount; ++i) {
        PLATFORM::ChartPen axis, series;
        axis.width = series.width = 7;
        ChartLineStyles::applyToAxis(i, axis);
        ChartLineStyles::applyToSeries(i, series);
        EXPECT_EQ(axis.style, series.style) << ChartLineStyles::item(i).caption;
        const bool clear = std::string(ChartLineStyles::item(i).caption) == "Clear";
        EXPECT_EQ(clear ? 1 : axis.width, axis.width);
        EXPECT_EQ(clear ? 0 : axis.width, series.width) << ChartLineStyles::item(i).caption;
        // an axis pen set by an item checks that same item again
        EXPECT_EQ(i, ChartLineStyles::axisItemOf(axis)) << ChartLineStyles::item(i).caption;
    }
}

// Checks the reverse lookup from a pen to a menu item, including pens that no item produces
// exactly.
TEST(ChartLineStyles, AxisPenChecksTheNearestItem) {
    struct Case {
        int style, width;
        const char * item;
    };
    // Width matters only for solid pens: 1 and 2 have their own item, while 3, 4 and even 0 end at
    // "Solid 3". A dash pen of width 5 still gives "Dash", and a style without an item of its own,
    // such as psInsideFrame, falls back to "Solid 1".
    const Case cases[] = {
        {PLATFORM::psSolid, 1, "Solid 1"}, {PLATFORM::psSolid, 2, "Solid 2"}, {PLATFORM::psSolid, 3, "Solid 3"},
        {PLATFORM::psSolid, 4, "Solid 3"}, {PLATFORM::psSolid, 0, "Solid 3"}, {PLATFORM::psDash, 5, "Dash"},
        {PLATFORM::psInsideFrame, 2, "Solid 1"}, {PLATFORM::psClear, 1, "Clear"},
    };
    for (const Case & c : cases) {
        PLATFORM::ChartPen pen;
        pen.style = c.style;
        pen.width = c.width;
        EXPECT_STREQ(c.item, ChartLineStyles::item(ChartLineStyles::axisItemOf(pen)).caption)
            << c.style << " " << c.width;
    }
}

// Walks through the rule step by step: one series on the right is not enough, adding "b" makes two
// series with one on the right and enables it, and moving "a" back to the left disables it again
// because no series uses the right axis.
TEST(ChartLineStyles, RightAxisNeedsTwoSeriesOneOnTheRight) {
    ChartModel chart;
    chart.addSeries("a").vertAxis = AxisKind::Right;
    EXPECT_FALSE(ChartLineStyles::rightAxisStyleEnabled(chart));
    chart.addSeries("b");
    EXPECT_TRUE(ChartLineStyles::rightAxisStyleEnabled(chart));
    chart.series(0).vertAxis = AxisKind::Left;
    EXPECT_FALSE(ChartLineStyles::rightAxisStyleEnabled(chart));
}

// --- the window ------------------------------------------------------------------------------

/*! Sheets that record what they were opened on and answer as told. */
class RecordingSheets : public DataSheetFactory {
public:
    // The entry starts with the kind of sheet, so tests can check the prefix without knowing the
    // series' source text. The answer comes from timeSeriesAnswer, which lets a test play a sheet
    // that changed values.
    int ShowTimeSeriesSheet(Dim2DOutp & series) override {
        opened.push_back("time series " + series.sourceText());
        return timeSeriesAnswer;
    }
    bool ShowApproximationSheet(ApproxiOutp &) override {
        opened.push_back("approximation");
        return false;
    }
    // Records the id and reports false, so a test can tell from the entry's prefix which kind of
    // sheet the window picked for a 3D data set.
    bool ShowProfileSheet(DimDataManager &, int id, ChartWindowServices *, PLATFORM::ChartSeries *, int, int) override {
        opened.push_back("profile " + std::to_string(id));
        return false;
    }
    bool ShowFieldSheet(DimDataManager &, int id, ChartWindowServices *, TCutSelect3DDlg *, ChartInfos *,
                        PLATFORM::ChartSeries *) override {
        opened.push_back("field " + std::to_string(id));
        return false;
    }
    // One entry per opened sheet, in the order of opening; the size also tells how often a sheet
    // was asked for.
    std::vector<std::string> opened;
    // The default stands for a sheet closed without a change; set it before triggering the
    // command, since it is read when the sheet opens.
    int timeSeriesAnswer = ckNone;
};

// Adds scripted sheets, font and colour choosers to the window fixture, so that commands which
// would ask the user run through without one. The helpers open a chart, trigger commands by name
// and prepare popups.
class ObjectCommandsTest : public ChartWindowTest {
protected:
    // The window code reaches these objects through plain pointers, so they have to be members
    // that live as long as the fixture.
    ObjectCommandsTest() {
        seams.sheets = &sheets;
        FontChooser::install(&fonts);
        ColourChooser::install(&colours);
    }
    // The choosers are installed through static functions and would outlast this fixture.
    // Resetting them to null keeps a later test from reaching members that are already destroyed.
    ~ObjectCommandsTest() override {
        FontChooser::install(nullptr);
        ColourChooser::install(nullptr);
    }

    /*! A window with the chart of the temperature series. */
    TChart2DForm * windowWithSeries() {
        // Loading files may set the changed flag, so it is cleared here; a flag found set later
        // then comes from the command under test. EXPECT is used because an ASSERT cannot stand in
        // a function that returns a value.
        TChart2DForm * w = makeWindow();
        EXPECT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries)}, false));
        w->SetModified(false);
        return w;
    }
    static ChartModel & current(TChart2DForm * w) { return *w->GetChartManager().GetCurrentChart(); }
    // Finds the command by name and insists that it is enabled, so a test cannot trigger something
    // the user could not pick. A failed ASSERT leaves only this helper; the calling test goes on.
    static void trigger(TChart2DForm * w, const char * name) {
        QAction * a = w->Command(name);
        ASSERT_NE(nullptr, a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    /*! Opens \a popup on the current chart's view (without showing it). */
    static void openOnChart(TChart2DForm * w, PLATFORM::PopupMenu * popup) {
        // The popup's commands act on the chart of the view given here, so this has to be repeated
        // when a test switches to another chart.
        popup->prepare(w->ViewOf(&current(w)));
    }

    RecordingSheets     sheets;
    ScriptedFontChooser fonts;
    ScriptedColourChooser colours;
};

TEST_F(ObjectCommandsTest, ContentsOpensThePostProcessorsHelpBesideTheProgram) {
    namespace fs = std::filesystem;
    // the pages beside the program, as the build puts them beside Kurvex and Morvena5
    const fs::path folder = PLATFORM::programHelpFolder("Kurvex_manual");
    // Remembers whether the manual was already there, so that the end of the test removes only a
    // copy it made itself and leaves a built one in place.
    const bool existed = fs::exists(folder);
    if (!existed)
        fs::copy(fs::path(MORVENA_SOURCE_DIR) / "post_processor_app" / "manual", folder, fs::copy_options::recursive);
    {
        // The viewer lives in its own block, so it is gone before the folder with the page it
        // shows may be deleted.
        PLATFORM::HelpWindowViewer viewer;
        viewer.install();
        TChart2DForm * w = makeWindow();
        trigger(w, "ContentMainItem");
        ASSERT_NE(nullptr, viewer.window());
        EXPECT_EQ(QString::fromStdString((folder / "index.htm").string()), viewer.window()->page());
        EXPECT_EQ(w, viewer.window()->parentWidget());
        EXPECT_TRUE(viewer.window()->pageText().contains("post-processor"));
    }
    if (!existed)
        fs::remove_all(folder);
}

TEST_F(ObjectCommandsTest, AxisPopupChecksThePenAndSetsTheAxisColumnOfTheTable) {
    TChart2DForm * w = windowWithSeries();
    // The popup's items are triggered by name below, so the menu need not come up on the screen.
    w->AxisPopup->setAutoPopup(false);
    PLATFORM::ChartAxis & left = current(w).axis(AxisKind::Left);
    left.axisPen.style = PLATFORM::psSolid;
    // No item stands for a solid pen of width 4, so the check mark goes to the nearest one, "Solid
    // 3". Opening the popup only moves check marks and must leave the pen and the changed flag
    // alone.
    left.axisPen.width = 4;
    w->ShowAxisPopup(10, 10, false, &left);
    EXPECT_TRUE(w->axisPopupOpen);
    EXPECT_TRUE(w->Command("AxLineSolid3Item")->isChecked());
    EXPECT_FALSE(w->Command("AxLineSolid1Item")->isChecked());
    EXPECT_FALSE(w->IsModified());

    // The axis column of the table writes width 1 for Clear, where the series column writes 0. The
    // pick also moves the check mark and ends the popup, which is why axisPopupOpen is false
    // afterwards.
    trigger(w, "AxLineClearItem1");
    EXPECT_EQ(PLATFORM::psClear, left.axisPen.style);
    EXPECT_EQ(1, left.axisPen.width);
    EXPECT_TRUE(w->Command("AxLineClearItem1")->isChecked());
    EXPECT_FALSE(w->Command("AxLineSolid3Item")->isChecked());
    EXPECT_TRUE(w->IsModified());
    EXPECT_FALSE(w->axisPopupOpen);

    // labels font: the settings' axis-label font follows
    PLATFORM::FontRecord big;
    big.name = "Serif";
    big.size = 17;
    fonts.confirmWith(big);
    // The pick above ended the popup, so it is opened on the left axis again before the next axis
    // command.
    w->ShowAxisPopup(10, 10, false, &left);
    trigger(w, "AxCharItem1");
    EXPECT_EQ(17, left.labelFont.size);
    PLATFORM::FontRecord kept;
    // The chosen font must reach the shared settings as well as the axis; it is read back through
    // WriteTo into a fresh record so that the size can be compared.
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::AxisLabel].WriteTo(kept);
    EXPECT_EQ(17, kept.size);
    EXPECT_TRUE(w->fontsChanged);
}

TEST_F(ObjectCommandsTest, LinePopupStylesItsSeriesAndRefusesOutsideAPopup) {
    TChart2DForm * w = windowWithSeries();
    PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(current(w), 0);
    ASSERT_NE(nullptr, series);
    // Names the series that the line commands act on. It stays in force over several triggers, so
    // one call serves the picks that follow until another series is set.
    w->SetPopupSeries(series);
    trigger(w, "ClearItem");
    EXPECT_EQ(PLATFORM::psClear, series->pen.style);
    EXPECT_EQ(0, series->pen.width);
    EXPECT_TRUE(w->IsModified());
    trigger(w, "SolidItem2");
    EXPECT_EQ(2, series->pen.width);
    EXPECT_TRUE(w->Command("SolidItem2")->isChecked());
    EXPECT_FALSE(w->Command("ClearItem")->isChecked());

    // Points only hides the line through pen.visible and keeps its style and width, so the
    // combined item after it can bring the line back just by making both parts visible.
    trigger(w, "PointPointItem");
    EXPECT_TRUE(series->pointer.visible);
    EXPECT_FALSE(series->pen.visible);
    trigger(w, "PointLPItem");
    EXPECT_TRUE(series->pointer.visible && series->pen.visible);
    EXPECT_TRUE(w->Command("PointLPItem")->isChecked());
    EXPECT_FALSE(w->Command("PointPointItem")->isChecked());

    // The colour has to arrive in both the series colour and the pen; setting only one would leave
    // the line and the series with different colours.
    colours.confirmWith(PLATFORM::clBlue);
    trigger(w, "LineColorMItem1");
    EXPECT_EQ(PLATFORM::clBlue, series->seriesColor);
    EXPECT_EQ(PLATFORM::clBlue, series->pen.color);

    // a series no chart holds any more is none
    PLATFORM::LineSeries stray;
    // The stray series was never added to a chart. The command must notice that and leave the pen
    // at its default solid style, with no change reported for the window.
    w->SetPopupSeries(&stray);
    w->SetModified(false);
    trigger(w, "DashItem");
    EXPECT_EQ(PLATFORM::psSolid, stray.pen.style);
    EXPECT_FALSE(w->IsModified());

    // Calls the handler directly with a null pointer, which trigger() cannot do because it always
    // goes through an existing action.
    EXPECT_THROW(w->SeriesLineStyleClick(0, nullptr), ChartPopupMenuError);
}

TEST_F(ObjectCommandsTest, ContourSeriesTakesTheSeriesPen) {
    TChart2DForm * w = windowWithSeries();
    // A contour series is no line series, yet the line popup must style its pen too. DashDot gives
    // width 1 and gets the check mark, just as for a line.
    auto & contour = current(w).addSeriesOf<PLATFORM::ContourSeries>("c");
    w->SetPopupSeries(&contour);
    trigger(w, "DashDotItem");
    EXPECT_EQ(PLATFORM::psDashDot, contour.pen.style);
    EXPECT_EQ(1, contour.pen.width);
    EXPECT_TRUE(w->Command("DashDotItem")->isChecked());
}

TEST_F(ObjectCommandsTest, TitlePopupAlignsFramesCopiesAndDeletes) {
    TChart2DForm * w = windowWithSeries();
    ChartModel & chart = current(w);
    openOnChart(w, w->TitlePopup);
    chart.title.alignment = 2;
    // The alignment was written straight into the model, which the menu does not notice, so the
    // matching item is checked by hand to give the test a consistent start.
    w->Command("ACenterPItem1")->setChecked(true);

    trigger(w, "ALeftPItem1");
    EXPECT_EQ(0, chart.title.alignment);
    EXPECT_TRUE(w->IsModified());
    EXPECT_TRUE(w->Command("ALeftPItem1")->isChecked());
    EXPECT_FALSE(w->Command("ACenterPItem1")->isChecked());
    w->SetModified(false);
    trigger(w, "ALeftPItem1");                  // already checked: stays, nothing changes
    EXPECT_TRUE(w->Command("ALeftPItem1")->isChecked());
    EXPECT_FALSE(w->IsModified());

    // None both hides the frame and sets its style to psClear, so Single has to restore both:
    // visible again and psSolid. The two items exclude each other.
    trigger(w, "NoneFramePItem");
    EXPECT_FALSE(chart.title.frame.visible);
    EXPECT_EQ(PLATFORM::psClear, chart.title.frame.style);
    trigger(w, "SingleFramePItem");
    EXPECT_TRUE(chart.title.frame.visible);
    EXPECT_EQ(PLATFORM::psSolid, chart.title.frame.style);
    EXPECT_FALSE(w->Command("NoneFramePItem")->isChecked());

    // Character sets the changed flag and the settings' title font
    w->SetModified(false);
    PLATFORM::FontRecord f;
    f.size = 21;
    fonts.confirmWith(f);
    trigger(w, "CharPItem1");
    EXPECT_EQ(21, chart.title.font.size);
    EXPECT_TRUE(w->IsModified());

    // copy to a second chart
    chart.title.text = {"first"};
    trigger(w, "CopyTitleItem");
    // AddNewChart returns the index that GetChart takes. From here on current(w) is the second
    // chart, while the reference chart still names the first.
    const int second = w->AddNewChart("second", 1);
    w->SetCurrentChart(w->GetChartManager().GetChart(second));
    trigger(w, "ChartPasteTitleItem");
    EXPECT_EQ(std::vector<std::string>{"first"}, current(w).title.text);
    EXPECT_EQ(21, current(w).title.font.size);

    // The popup was last prepared on the first chart's view; without this call the deletion would
    // not be aimed at the second chart's title.
    openOnChart(w, w->TitlePopup);
    trigger(w, "DeleteTitleItem");
    EXPECT_FALSE(current(w).title.visible);

    // a popup on no chart does nothing
    w->TitlePopup->prepare(nullptr);
    // The title was hidden by the deletion before, so it is shown again first; otherwise a
    // deletion that wrongly went through could not be seen.
    current(w).title.visible = true;
    trigger(w, "DeleteTitleItem");
    EXPECT_TRUE(current(w).title.visible);
}

TEST_F(ObjectCommandsTest, LegendCharacterAndRemoveSetTheChangedFlag) {
    TChart2DForm * w = windowWithSeries();
    ChartModel & chart = current(w);
    openOnChart(w, w->LegendPopup);
    PLATFORM::FontRecord f;
    f.size = 13;
    fonts.confirmWith(f);
    trigger(w, "LegendCharItem");
    EXPECT_EQ(13, chart.legend.font.size);
    EXPECT_TRUE(w->fontsChanged);
    EXPECT_TRUE(w->IsModified());       // a change that stays on the chart

    w->SetModified(false);
    // A cancelled font choice must leave the flag clear, although the same command set it a moment
    // ago with a confirmed font.
    fonts.cancel();
    trigger(w, "LegendCharItem");
    EXPECT_FALSE(w->IsModified());

    // one series: no legend until View > Legend shows it
    ASSERT_FALSE(chart.legend.visible);
    trigger(w, "act_ViewLegend");
    EXPECT_TRUE(chart.legend.visible);
    EXPECT_TRUE(w->Command("act_ViewLegend")->isChecked());
    EXPECT_TRUE(w->Command("RemoveLegItem")->isEnabled());

    // The flag is cleared so that the check at the end sees the removal itself. Removing also has
    // to uncheck View > Legend and disable its own item, as there is no legend left to remove.
    w->SetModified(false);
    trigger(w, "RemoveLegItem");
    EXPECT_FALSE(chart.legend.visible);
    EXPECT_FALSE(w->Command("act_ViewLegend")->isChecked());
    EXPECT_FALSE(w->Command("RemoveLegItem")->isEnabled());
    EXPECT_TRUE(w->IsModified());
}

TEST_F(ObjectCommandsTest, StyleMenuRulesAndAxisDialogs) {
    TChart2DForm * w = windowWithSeries();
    ChartModel & chart = current(w);
    chart.series(0).vertAxis = AxisKind::Right;
    // The menu's states are worked out when the menu is opened, so the handler is called by hand.
    // The only series sits on the right axis, but the rule asks for at least two, so the item
    // stays disabled.
    w->StyleMainClick();
    EXPECT_FALSE(w->Command("Right1MAItem")->isEnabled());

    // a cancelled axis dialog changes nothing
    runner.closeWith(PLATFORM::mrCancel);
    trigger(w, "BottomMAItem");
    ASSERT_EQ(1u, runner.forms.size());
    EXPECT_EQ("AxisStyleDialog", runner.forms[0]);
    EXPECT_FALSE(w->IsModified());

    // a chart without data series has no axes to style
    const int empty = w->AddNewChart("empty", 1);
    w->SetCurrentChart(w->GetChartManager().GetChart(empty));
    // The message is part of what is checked, and EXPECT_THROW looks only at the type, hence the
    // try block with FAIL for the case that nothing is thrown.
    try {
        w->EditAxisFromStyleMenu(AxisKind::Left);
        FAIL() << "no error";
    }
    catch (const ChartSeriesError & e) {
        EXPECT_STREQ("Unknown Series", e.what());
    }
    EXPECT_THROW(w->SelectWholeRangeChartItemClick(), ChartSeriesError);
    EXPECT_THROW(w->ChangeDataItemClick(w->Command("ChangeDataItem")), ChartSeriesError);
    // The kind of error tells the cases apart: a valid menu item on a chart without data gives
    // ChartSeriesError, while a null item is refused with ChartMainMenuError.
    EXPECT_THROW(w->ChangeDataItemClick(nullptr), ChartMainMenuError);
}

TEST_F(ObjectCommandsTest, PanningTwiceEndsAtNoneAndNamesRefillTheSelection) {
    TChart2DForm * w = windowWithSeries();
    // The command is a toggle: the first pick sets the window's flag and the manager's panning
    // value 3, the second clears the flag and returns the value to 0.
    trigger(w, "mni_APanning");
    EXPECT_TRUE(w->panningAllowed);
    EXPECT_EQ(3, w->GetChartManager().GetAllowPanning());
    trigger(w, "mni_APanning");
    EXPECT_FALSE(w->panningAllowed);
    EXPECT_EQ(0, w->GetChartManager().GetAllowPanning());

    // The script runs inside the modal dialog: it types the name and closes with OK. The new name
    // must then show up in the chart's infos and in the selection box, which therefore has to be
    // refilled.
    runner.script([](PLATFORM::ModalForm & form) {
        form.findChild<QLineEdit *>("StringEdit")->setText("Wall temperature");
        form.closeWith(PLATFORM::mrOk);
    });
    trigger(w, "ChangeName1");
    EXPECT_EQ("Wall temperature", w->GetChartManager().GetCurrentChartInfos().GetName());
    EXPECT_EQ("Wall temperature", w->ChartSelectionBox->currentText().toStdString());
    EXPECT_TRUE(w->IsModified());

    // view 3D from the main menu follows the item and checks both items
    trigger(w, "View3DMainItem");
    EXPECT_TRUE(current(w).view3D.view3D);
    EXPECT_TRUE(w->Command("View3DItem")->isChecked());
    EXPECT_THROW(w->View3DItemClick(nullptr), ChartMainMenuError);
}

TEST_F(ObjectCommandsTest, OverviewCancelledKeepsOrderAndFlag) {
    TChart2DForm * w = windowWithSeries();
    w->AddNewChart("second", 1);
    ChartModel * first = w->GetChartManager().GetChart(0);
    // Makes chart 0 the current one explicitly, so the checks below do not depend on which chart
    // is current after AddNewChart.
    w->SetCurrentChart(first);
    runner.closeWith(PLATFORM::mrCancel);
    trigger(w, "OverviewMCItem");
    EXPECT_EQ("TChartOverviewForm", runner.forms.back());
    EXPECT_EQ(first, w->GetChartManager().GetChart(0));
    EXPECT_EQ(first, w->GetChartManager().GetCurrentChart());
    EXPECT_FALSE(w->IsModified());
}

TEST_F(ObjectCommandsTest, DeletingAllArrowsSetsTheChangedFlag) {
    TChart2DForm * w = windowWithSeries();
    std::vector<TArrowLines> & arrows = w->GetChartManager().GetCurrentChartInfos().GetArrowLines();
    // The reference is the chart's own list, so resizing it puts two arrows on the chart behind
    // the window's back. InsertArrowItemClick then has to be called for the delete command to be
    // enabled to match.
    arrows.resize(2);
    w->InsertArrowItemClick();
    EXPECT_TRUE(w->Command("DeleteAllArrows")->isEnabled());
    trigger(w, "DeleteAllArrows");
    EXPECT_TRUE(arrows.empty());
    EXPECT_TRUE(w->IsModified());
    // The enabled state is worked out in this call, so it is run again with the empty list and
    // must now disable the command.
    w->InsertArrowItemClick();
    EXPECT_FALSE(w->Command("DeleteAllArrows")->isEnabled());
}

TEST_F(ObjectCommandsTest, SheetOfATimeSeriesRefillsAndMarksTheChange) {
    TChart2DForm * w = windowWithSeries();
    trigger(w, "tbtn_Spreadsheet");
    ASSERT_EQ(1u, sheets.opened.size());
    EXPECT_EQ(0u, sheets.opened[0].find("time series"));
    EXPECT_FALSE(w->IsModified());          // the sheet changed nothing

    // The same kind of sheet now answers that values changed, which is what makes the window set
    // its flag. The popup's command also needs its series named first, unlike the toolbar button
    // above.
    sheets.timeSeriesAnswer = DataSheetFactory::ckValues;
    w->SetPopupSeries(ChartSeriesHelpers::GetDataSeries(current(w), 0));
    trigger(w, "SpreadsheetItem");
    EXPECT_EQ(2u, sheets.opened.size());
    EXPECT_TRUE(w->IsModified());
    EXPECT_THROW(w->SpreadsheetItemClick(nullptr), ChartPopupMenuError);
}

TEST_F(ObjectCommandsTest, SaveDataAsTakesTheExtensionOfTheChosenFilter) {
    TChart2DForm * w = windowWithSeries();
    const std::string chosen = folder.str() + "/x.dat";
    // The user names x.dat but picks the fourth filter. The filter wins: the data goes to x.ccd,
    // no x.dat appears, and no message box comes up.
    dialogs.choose({chosen}, 4);
    trigger(w, "SaveDataAsDataItem");
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ("dat", dialogs.calls[0].second.defaultExt);
    EXPECT_NE(std::string::npos, dialogs.calls[0].second.filter.find("Morvena5 Climate| *.ccd"));
    EXPECT_TRUE(std::ifstream(folder.str() + "/x.ccd").good());
    EXPECT_FALSE(std::ifstream(chosen).good());
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ObjectCommandsTest, ChangeDataOfSeveralSeriesWithoutChangeKeepsFlagAndAxes) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries), ZBL::Path(files.temperatureSeries)}, false));
    w->SetModified(false);
    ChartModel & chart = current(w);
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    // These limits are far from automatic scaling, so a command that rescaled the axes after the
    // cancelled dialog would show up as a changed minimum, maximum or automatic flag.
    chart.axis(AxisKind::Left).setMinMax(-100, 100);
    runner.closeWith(PLATFORM::mrCancel);
    trigger(w, "ChangeDataItem");
    ASSERT_EQ(1u, runner.forms.size());
    EXPECT_FALSE(w->IsModified());
    EXPECT_FALSE(chart.axis(AxisKind::Left).automatic);
    EXPECT_EQ(-100, chart.axis(AxisKind::Left).minimum);
    EXPECT_EQ(100, chart.axis(AxisKind::Left).maximum);
}

TEST_F(ObjectCommandsTest, SelectWholeRangeMakesTheAxesAutomatic) {
    TChart2DForm * w = windowWithSeries();
    ChartModel & chart = current(w);
    chart.axis(AxisKind::Bottom).setMinMax(10, 20);
    // offered only while a range is selected; the command itself works on any chart
    EXPECT_FALSE(w->Command("SelectWholeRangeChartItem")->isEnabled());
    // Called directly because the menu item is disabled here and trigger() would fail on it. It
    // must undo the fixed range of 10 to 20 and report in the status bar.
    w->SelectWholeRangeChartItemClick();
    EXPECT_TRUE(chart.axis(AxisKind::Bottom).automatic);
    EXPECT_EQ("All data selected", w->StatusText(3));
}

TEST_F(ObjectCommandsTest, ExportWritesTecPlotAndTellsAFailedWrite) {
    TChart2DForm * w = windowWithSeries();
    const std::string target = folder.str() + "/export.dat";
    dialogs.choose({target});
    trigger(w, "ExportDataItem");
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ("Tec Plot| *.dat", dialogs.calls[0].second.filter);
    std::ifstream in(target);
    ASSERT_TRUE(in.good());
    std::string first;
    std::getline(in, first);
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(boxes.calls.empty());

    // The second export goes into a folder that does not exist, so the file cannot be written. The
    // box's answer is queued first, and exactly one box with the caption "Error" must appear.
    boxes.answer(PLATFORM::mrOk);
    dialogs.choose({folder.str() + "/no such folder/export.dat"});
    trigger(w, "ExportDataItem");
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
}

TEST_F(ObjectCommandsTest, EachCommandOpensItsDialogAndACancelChangesNothing) {
    TChart2DForm * w = windowWithSeries();
    ChartModel & chart = current(w);
    PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart, 0);
    w->AxisPopup->setAutoPopup(false);
    // The title and the pen are copied by value, so they keep the state before the dialogs and can
    // be compared with the chart after the last case.
    const PLATFORM::ChartTitle title = chart.title;
    const PLATFORM::ChartPen axisPen = chart.axis(AxisKind::Left).axisPen;
    struct Case {
        const char * command;
        const char * form;
        PLATFORM::PopupMenu * popup;    ///< opened on the chart first (null: none)
    };
    // Each row pairs a command with the form it must open. Several dialogs can be reached in more
    // than one way, such as ChartDlgForm from the main menu and from the chart popup, and each way
    // has its own row.
    const Case cases[] = {
        {"ChartMItem", "ChartDlgForm", nullptr},
        {"ChartStyleItem", "ChartDlgForm", w->ChartPopup},
        {"TitleMItem", "TitleEditDialog", nullptr},
        {"DialogPItem1", "TitleEditDialog", w->TitlePopup},
        {"FrameStylePItem", "LineDlg", w->TitlePopup},
        {"act_LegendDialog", "LegendDlgForm", nullptr},
        {"Left1MAItem", "AxisStyleDialog", nullptr},
        {"AxStyleItem1", "AxisStyleDialog", nullptr},
        {"AxLineDialogItem1", "LineDlg", nullptr},
        {"AxisTitleItem", "LineTextDialog", nullptr},
        {"LineDialogMItem", "LineSeriesDialog", w->LinePopup},
        {"PointDialogItem", "PointStyleDialog", w->LinePopup},
        {"SerNameItem", "EditOneString", w->LinePopup},
        {"ChangeName1", "EditOneString", nullptr},
        {"ChangeDataItem", "ChangeDatDlg", nullptr},
        {"ItemDataSeriesDialog", "DataManagementDialog", nullptr},
        {"act_DataDialog", "SeriesListDialog", nullptr},
        {"Info2DMItem", "InfoForm", nullptr},
        {"InsertLinesItem", "InsertLineForm", nullptr},
    };
    for (const Case & c : cases) {
        // The list is emptied for each case, so that a count of one means this command opened
        // exactly one dialog.
        runner.forms.clear();
        if (c.popup != nullptr)
            openOnChart(w, c.popup);
        w->SetPopupSeries(series);
        // The axis commands need an open axis popup to know their axis, and a pick ends it, so it
        // is opened anew for each case; the other commands run with it open as well.
        w->ShowAxisPopup(0, 0, false, &chart.axis(AxisKind::Left));
        runner.closeWith(PLATFORM::mrCancel);
        trigger(w, c.command);
        ASSERT_EQ(1u, runner.forms.size()) << c.command;
        EXPECT_EQ(c.form, runner.forms[0]) << c.command;
        EXPECT_FALSE(w->IsModified()) << c.command;
        EXPECT_FALSE(w->fontsChanged) << c.command;
    }
    EXPECT_EQ(title.text, chart.title.text);
    EXPECT_EQ(title.frame.style, chart.title.frame.style);
    EXPECT_EQ(axisPen.width, chart.axis(AxisKind::Left).axisPen.width);
    // One cancel is queued per case, so a leftover would mean that a command had closed no dialog
    // with it.
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ObjectCommandsTest, FieldChartOpensTheFieldSheetAndTransposes) {
    // Only one dialog is scripted below, so the colour palette dialog is switched off to keep it
    // from coming up while the field is loaded.
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    TChart2DForm * w = makeWindow();
    // Queued before ShowFiles, because the chart type is asked for during loading. The cast to a
    // reference throws if some other form comes up, so a wrong dialog cannot pass unnoticed.
    runner.script([](PLATFORM::ModalForm & form) {     // the chart type: a surface
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(4), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureField)}, false));
    w->SetModified(false);
    ChartModel & chart = current(w);
    ASSERT_TRUE(w->IsFieldChart(chart));
    trigger(w, "tbtn_Spreadsheet");
    ASSERT_EQ(1u, sheets.opened.size());
    EXPECT_EQ(0u, sheets.opened[0].find("field "));
    EXPECT_FALSE(w->IsModified());

    // The test compares with the state before the command, so it does not rely on how a fresh
    // field chart sets its axes; both must flip.
    const bool bottom = chart.axis(AxisKind::Bottom).inverted;
    const bool depth = chart.axis(AxisKind::Depth).inverted;
    trigger(w, "Transpose3DMItem");
    EXPECT_NE(bottom, chart.axis(AxisKind::Bottom).inverted);
    EXPECT_NE(depth, chart.axis(AxisKind::Depth).inverted);
    EXPECT_TRUE(w->IsModified());
}

TEST_F(ObjectCommandsTest, FilmOfAProfileNeedsASpanAndFixesTheLeftAxis) {
    TChart2DForm * w = makeWindow();
    std::string error;
    const int id = w->GetDataManager().addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_GE(id, 0) << error;
    Dim3DOutp & profile = *w->GetDataManager().data3D(id);
    DimValueMatrix & values = profile.values();
    // With every value at 5.0 the minimum equals the maximum, the case in which a film has no axis
    // range to use.
    for (std::uint32_t r = 0; r < values.rowCount(); ++r)
        for (std::uint32_t c = 0; c < values[r].size(); ++c)
            values[r].set(c, DimValue(5.0));
    // The values were written straight into the matrix, so the selection and the extremes have to
    // be renewed before the chart and the film look at them.
    profile.selectAll();
    profile.updateExtremes();
    runner.script([](PLATFORM::ModalForm & form) {     // the chart type: profile lines
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(7), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    ASSERT_EQ(0, w->Creat3DCharts({id}));
    ASSERT_TRUE(w->IsProfileLineChart(current(w)));

    boxes.answer(PLATFORM::mrOk);
    // With minimum and maximum both 5.0 the command must stop at the message box and leave the
    // time dialog closed.
    w->act_TimeSetExecute();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Y-Axis Error !\nMinimum is equal Maximum !\nMovie not possible !", boxes.calls[0].text);
    EXPECT_FALSE(w->timePointDialog.IsShowing());

    // with a span the left axis keeps the whole range and the film starts
    values[0].set(0, DimValue(6.0));
    profile.selectAll();
    profile.updateExtremes();
    w->act_TimeSetExecute();
    // Still one box, the one from the first attempt, so the second attempt started without a
    // message.
    EXPECT_EQ(1u, boxes.calls.size());
    EXPECT_TRUE(w->timePointDialog.IsShowing());
    const PLATFORM::ChartAxis & left = current(w).axis(AxisKind::Left);
    // The axis is fixed to the range of the whole data set, 5.0 to 6.0, so the scale does not jump
    // from one time point of the film to the next.
    EXPECT_FALSE(left.automatic);
    EXPECT_DOUBLE_EQ(5.0, left.minimum);
    EXPECT_DOUBLE_EQ(6.0, left.maximum);
    // Closes the film's dialog and clears the flag, so the window is left with neither a running
    // film nor an unsaved change when the fixture ends.
    w->timePointDialog.Close();
    w->modified = false;
}

} // namespace
