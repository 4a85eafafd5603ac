// The chart window: construction and its settings, the close query, the
// proportional plot on resize, the "Changed" panel, the message map, and
// loading data files into line charts grouped by unit.

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageTarget.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/CNumberFormat.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_window/AxisLabelText.h"
#include "post_processor/chart_window/ChartCloseQuery.h"
#include "post_processor/chart_window/ChartWindowMessages.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/LineChartGrouping.h"
#include "post_processor/chart_window/ProportionalLayout.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Regression.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::mrCancel;
using PLATFORM::mrNo;
using PLATFORM::mrOk;
using PLATFORM::mrYes;

// --- construction, design and settings ------------------------------------------

TEST_F(ChartWindowTest, WithoutPrinterNoWindowIsMade) {
    // The constructor checks the printer list, so the list is emptied before makeWindow() runs.
    // FAIL() leaves the test at once, so the code after the try block is reached only when the
    // expected exception was caught.
    printers.names.clear();
    try {
        makeWindow();
        FAIL() << "no error";
    }
    catch (const TChart2DForm::no_printer_error & e) {
        EXPECT_STREQ("No printer exists !\nThe program will be closed !\nPlease install a printer driver.", e.what());
    }
    // The system's printers always include the PDF printer.
    seams.printers = nullptr;
    EXPECT_NE(nullptr, makeWindow());
}

// Command() looks an action up by its object name and returns null for an unknown one, so these
// names work as keys that must stay as they are. The test samples texts, enabled and visible
// states, and the popup menus.
TEST_F(ChartWindowTest, DesignCarriesTheCommandsUnderTheirNames) {
    TChart2DForm * w = makeWindow();
    struct Row {
        const char * name;
        const char * caption;
        const char * hint;
    };
    const Row rows[] = {
        {"act_AddData", "Add Data", "Add Data to Chart"},
        {"act_UpdateData", "Update Data", "Update current showing datasets (Ctrl+U)"},
        {"act_LoadLayouts", "Load Layouts", "Load layouts from  file."},
        {"act_ExportChart", "Export Chart...", "Export chart view to a picture (bitmap or similar) "},
        {"act_woodDamageWTA68", "Wood Damage WTA 6.8", ""},
    };
    for (const Row & r : rows) {
        QAction * a = w->Command(r.name);
        ASSERT_NE(nullptr, a) << r.name;
        EXPECT_EQ(r.caption, a->text().toStdString()) << r.name;
        // Qt returns the action's text as its tool tip when none was set. A command with an empty
        // hint therefore passes when tool tip and text are equal, which stands in for "no hint".
        // Every other row compares the status tip, so "act_AddData" must show "Add Data to Chart"
        // there.
        EXPECT_EQ(r.hint, a->toolTip().toStdString() == a->text().toStdString() && *r.hint == '\0'
                              ? std::string()
                              : a->statusTip().toStdString())
            << r.name;
    }
    // Commands without a handler exist but stay disabled, even when a rule
    // would enable them.
    QAction * preview = w->Command("PreviewItem");
    // SetCommandEnabled() is the way a rule switches a command. It is asked for true here, and the
    // command must still read as disabled, so the missing handler outweighs the request.
    TChart2DForm::SetCommandEnabled(preview, true);
    EXPECT_FALSE(preview->isEnabled());
    EXPECT_TRUE(w->Command("act_Close")->isEnabled());
    EXPECT_FALSE(w->Command("act_NewChartfromTree")->isEnabled());
    EXPECT_FALSE(w->Command("act_BackgroundTransparent")->isVisible());
    EXPECT_TRUE(w->Command("mni_DebugMain")->isVisible());
    for (const char * name : {"ItemAllowZoom", "mni_APanning", "mni__ShowCross", "mni__ProportionalMainItem",
                              "CheckUpdateMainItem", "RemoveLegItem", "SelectWholeRangeChartItem", "tbtn_IncludeLines",
                              "ChSeriesItem", "RVTRelativePositionItem", "Daten1", "mni_UpdateDataMain"})
        EXPECT_NE(nullptr, w->Command(name)) << name;
    for (const char * popup : {"LinePopup", "TitlePopup", "AxisPopup", "LegendPopup", "ChartPopup", "Series3DPopup",
                               "RichViewTextPopup", "PopupArrowLines"})
        EXPECT_NE(nullptr, w->findChild<QMenu *>(popup)) << popup;
    // The count matches the eight menu names in the loop above, so a new popup menu needs its name
    // there and a new number here.
    EXPECT_EQ(8u, w->popupAutoPopup.size());
    EXPECT_NE(nullptr, w->findChild<QWidget *>("tbtn_Film"));
}

TEST_F(ChartWindowTest, EveryShownCommandReadsItsText) {
    // What a tool button or menu item shows is a caption for the user: not
    // the command's name, not a bare number, not empty.
    TChart2DForm * w = makeWindow();
    std::vector<std::string> unreadable;
    // Collects offenders instead of asserting on the spot, so one run reports all of them with the
    // bar or menu they sit in. Null entries, separators, hidden actions and embedded widgets carry
    // no caption of their own and are passed over.
    const auto check = [&](QAction * action, const std::string & where, bool toolButton) {
        if (action == nullptr || action->isSeparator() || !action->isVisible()
            || qobject_cast<QWidgetAction *>(action) != nullptr)
            return;
        // The ampersand only marks the shortcut letter, so it is removed before comparing:
        // "&Film..." is read as "Film...". Trimming makes a caption of blanks count as empty.
        const QString text = action->text().remove('&').trimmed();
        bool number = false;
        text.toInt(&number);
        // A bare number is a fault only on a tool button; a menu item may be called "10". An
        // action without an object name skips the last comparison, since it has no name its text
        // could repeat.
        if (text.isEmpty() || (toolButton && number)
            || (!action->objectName().isEmpty() && text == action->objectName()))
            unreadable.push_back(where + ": " + action->objectName().toStdString() + " '" + text.toStdString() + "'");
    };
    for (QToolBar * bar : w->findChildren<QToolBar *>())
        for (QAction * action : bar->actions())
            check(action, bar->objectName().toStdString(), true);
    // findChildren() searches the whole object tree, so submenus below the window are visited as
    // menus themselves. The entry that opens a submenu is left out, and only the submenu's own
    // entries are checked.
    for (QMenu * menu : w->findChildren<QMenu *>())
        for (QAction * action : menu->actions())
            if (action->menu() == nullptr)
                check(action, menu->objectName().toStdString(), false);
    // Comparing with an empty list, rather than testing the size, makes a failure print every
    // collected caption.
    EXPECT_EQ(std::vector<std::string>(), unreadable);
    EXPECT_EQ("Update Data", w->Command("act_UpdateData")->text().toStdString());
    EXPECT_FALSE(w->Command("ToolButton4")->isVisible());
}

TEST_F(ChartWindowTest, EveryCommandHasItsHandler) {
    TChart2DForm * w = makeWindow();
    std::vector<std::string> without;
    for (QAction * action : w->findChildren<QAction *>()) {
        const std::string name = action->objectName().toStdString();
        if (name.empty() || action->menu() != nullptr || action->isSeparator())
            continue;
        // The window marks a command that has a handler with the dynamic property "implemented". A
        // property that was never set gives an invalid value, which toBool() turns into false, so
        // an unmarked command lands in this list as well.
        if (!action->property("implemented").toBool())
            without.push_back(name);
    }
    // The actions arrive in the order of the object tree, so the names are sorted before the
    // comparison. Sorting is by character code, which puts capitals before small letters:
    // "SurfaceColor3DMItem" comes before "act_LineDataDialog". Keep the expected list in that
    // order.
    std::sort(without.begin(), without.end());
    // the commands the design holds without a handler of their own (the
    // chart popup's "&Film..." runs "Time Point (Film)...")
    EXPECT_EQ((std::vector<std::string>{"CopyItem", "DeleteChartPItem", "PreviewItem", "RVTCutItem",
                                        "SaveDataAs3DMItem", "SurfaceColor3DMItem",
                                        "act_LineDataDialog", "act_NewChartfromTree", "tbtn_2D"}),
              without);
}

// The values go into the store before the window is made, because the constructor reads them. From
// then on the options live in the KurvexGlobals singleton, and the store sees changes only when
// the window is destroyed.
TEST_F(ChartWindowTest, SettingsAreReadOnceAndWrittenWhenTheWindowGoes) {
    settings.writeInteger("Options", "LiveUpdateTime", 4321);
    settings.writeString("ChartFonts", "TitleName", "Courier");
    makeWindow();
    EXPECT_EQ(4321, single::KurvexGlobals::instance()->options().LiveUpdateTime);
    single::KurvexGlobals::instance()->options().LiveUpdateTime = 777;
    // Emptying the font section after it was read makes the later check meaningful: if the section
    // exists again, only the destructor can have written it.
    settings.deleteKey("ChartFonts");
    delete window.data();
    EXPECT_TRUE(settings.valueExists("Paths", "RecentPath"));
    EXPECT_EQ(777, settings.readInteger("Options", "LiveUpdateTime"));
    // Fonts go back only after a font change.
    EXPECT_FALSE(settings.keyExists("ChartFonts"));
    // A second window is needed because the first was deleted. With the flag set, its destructor
    // writes the section that the first one left alone.
    makeWindow()->fontsChanged = true;
    delete window.data();
    EXPECT_TRUE(settings.valueExists("ChartFonts", "TitleName"));
}

// --- close query ----------------------------------------------------------------------

TEST(ChartCloseQuery, AsksOnlyForChangedChartsAndSavesAsAnswered) {
    // One row is one close attempt. The first fields are the state of the window, answer is the
    // button pressed in the box, with -1 for "no box may appear", and the fields from closes on
    // are the expected results.
    struct Case {
        const char * what;
        bool modified;
        const char * path;
        bool confirmed;
        int answer;
        bool saveAsResult;
        bool closes;
        const char * written;   // "" none
        bool savedAs;
    };
    const Case cases[] = {
        {"unchanged", false, "c.cht", true, -1, false, true, "", false},
        {"no", true, "c.cht", true, mrNo, false, true, "", false},
        {"cancel", true, "c.cht", true, mrCancel, false, false, "", false},
        {"yes, no path, save as cancelled", true, "", false, mrYes, false, false, "", true},
        {"yes, no path, saved as", true, "", false, mrYes, true, true, "", true},
        {"yes, path not confirmed", true, "/d/c.cht", false, mrYes, false, false, "", true},
        {"yes, confirmed data path", true, "/d/x.dat", true, mrYes, false, true, "/d/x.cht", false},
        {"yes, confirmed chart path", true, "/d/c.cht", true, mrYes, false, true, "/d/c.cht", false},
    };
    for (const Case & c : cases) {
        PLATFORM::ScriptedMessageBoxes boxes;
        // An answer is queued only where a box is expected. The number of recorded calls, 1 or 0,
        // is compared further down, so a box in the unchanged case would fail the row.
        if (c.answer >= 0)
            boxes.answer(c.answer);
        std::string written, stored;
        bool savedAs = false;
        // CanClose() works on this plain set of values and callbacks, so the decision is tested
        // without a real chart window. The callbacks only record what was asked of them.
        ChartCloseQuery::Window w;
        w.modified = c.modified;
        w.chartFilePath = ZBL::Path(c.path);
        w.fileConfirmed = c.confirmed;
        w.setChartFilePath = [&](const ZBL::Path & p) { stored = p.str(); };
        w.writeChartFile = [&](const ZBL::Path & p) {
            written = p.str();
            return true;
        };
        // Save as is used whenever the file is not confirmed, even if a path is known: "/d/c.cht"
        // unconfirmed comes here and writes nothing itself. The result is passed on, so a
        // cancelled dialog also cancels the close.
        w.saveAs = [&]() {
            savedAs = true;
            return c.saveAsResult;
        };
        EXPECT_EQ(c.closes, ChartCloseQuery::CanClose(boxes, w)) << c.what;
        EXPECT_EQ(c.written, written) << c.what;
        EXPECT_EQ(c.savedAs, savedAs) << c.what;
        ASSERT_EQ(c.answer >= 0 ? 1u : 0u, boxes.calls.size()) << c.what;
        if (c.answer >= 0) {
            EXPECT_EQ("Confirmation", boxes.calls[0].caption);
            // The path is put into the text as it is. With an empty path the sentence therefore
            // keeps both blanks around it, as in "The chart  was changed.".
            EXPECT_EQ(std::string("The chart ") + c.path + " was changed.\nDo you want to save the chart?",
                      boxes.calls[0].text);
        }
    }
    // The changed extension is stored before the file is written.
    PLATFORM::ScriptedMessageBoxes boxes;
    boxes.answer(mrYes);
    std::string stored;
    ChartCloseQuery::Window w;
    w.modified = true;
    w.chartFilePath = ZBL::Path("/d/x.dat");
    w.fileConfirmed = true;
    w.setChartFilePath = [&](const ZBL::Path & p) { stored = p.str(); };
    // The write fails, yet the new path has already been stored by then, so "/d/x.dat" becomes
    // "/d/x.cht" even though the window stays open. saveAs is left unset because a confirmed path
    // goes straight to the write.
    w.writeChartFile = [](const ZBL::Path &) { return false; };
    EXPECT_FALSE(ChartCloseQuery::CanClose(boxes, w)) << "a failed write keeps the window";
    EXPECT_EQ("/d/x.cht", stored);
}

namespace {
// Starts at a value that differs from the window number 3 used below, so reading 3 afterwards
// shows that the callback ran and got that number.
int closedNumber = -100;
// The host gets a plain function and a user pointer in place of a capturing lambda. The pointer
// carries the test's own call counter, which shows that closing is reported exactly once.
void onClosed(int number, void * user) {
    closedNumber = number;
    *static_cast<int *>(user) += 1;
}
} // namespace

TEST_F(ChartWindowTest, ClosingAChangedWindowAsksAndTellsTheHost) {
    TChart2DForm * w = makeWindow();
    int calls = 0;
    TChart2DForm * closedWindow = nullptr;
    // The last argument is called with the window when it closes, separately from the host's
    // closed callback. Loading a file also marks the chart as changed, which the close question
    // below depends on.
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries)}, false,
                              [&](TChart2DForm * f) { closedWindow = f; }));
    KX::KurvexCallBacks host;
    host.userData = &calls;
    host.closed = &onClosed;
    w->hostCallBacks = host;
    w->Number = 3;
    ASSERT_TRUE(w->IsModified());
    // The answer has to be queued before close(), because the box is opened inside that call.
    // Cancel must leave both the window and the host untouched, so the counter is still 0.
    boxes.answer(mrCancel);
    w->close();
    settle();
    ASSERT_FALSE(window.isNull()) << "Cancel keeps the window";
    EXPECT_EQ(0, calls);
    boxes.answer(mrNo);
    w->close();
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(1, calls);
    EXPECT_EQ(3, closedNumber);
    // Only the two addresses are compared. The window no longer exists at this point, so neither
    // pointer may be followed.
    EXPECT_EQ(w, closedWindow);
}

// --- resize and idle ----------------------------------------------------------------

TEST(ProportionalLayout, TheDirectionThatShrankLessLimitsThePlot) {
    // W and H are the full size the plot is centred in, w and h the reduced size used to pick the
    // limiting direction, and s the wanted ratio of width to height.
    struct Case {
        int W, H, w, h;
        double s;
        PLATFORM::SurfaceRect expected;
    };
    const Case cases[] = {
        // width lost 200, height 50: the height limits
        {1000, 500, 800, 450, 1.0, {275, 25, 725, 475}},
        // width lost 10, height 100: the width limits
        {1000, 800, 990, 700, 2.0, {50, 175, 950, 625}},
    };
    // Both rows fit a plot that fills 90 percent of the limiting direction. First row: height 500
    // * 0.9 = 450, width 450 * 1.0 = 450, left edge (1000 - 450) / 2 = 275, top (500 - 450) / 2 =
    // 25. Second row: width 1000 * 0.9 = 900, height 900 / 2.0 = 450, left 50, top (800 - 450) / 2
    // = 175.
    for (const Case & c : cases)
        EXPECT_EQ(c.expected, ProportionalLayout::Resize(c.W, c.H, c.w, c.h, c.s))
            << c.W << "x" << c.H;
}

TEST_F(ChartWindowTest, ChangedPanelFollowsTheFlagOnTheNextIdlePass) {
    TChart2DForm * w = makeWindow();
    EXPECT_EQ("", w->StatusText(4));
    // Neither the setter nor the plain assignment below touches the panel; the idle pass reads the
    // flag and updates the text. QTRY_COMPARE keeps the event loop running and repeats the
    // comparison until it holds or times out.
    w->SetModified();
    QTRY_COMPARE(QString::fromStdString(w->StatusText(4)), QString("Changed"));
    w->modified = false;
    QTRY_COMPARE(QString::fromStdString(w->StatusText(4)), QString(""));
}

// --- window messages -----------------------------------------------------------------

TEST(ChartWindowMessages, ProgressMessagesMoveTheProgressWindow) {
    ProgressBarWrap progress(false, "Progress");
    ChartWindowMessages::Approximations none;
    // Builds a message with wParam left at its default, since the progress messages carry their
    // value in lParam. The return value tells whether the message was recognised.
    auto handle = [&](unsigned int message, std::intptr_t lParam) {
        PLATFORM::PostedMessage m;
        m.message = message;
        m.lParam = lParam;
        return ChartWindowMessages::Handle(m, progress, none);
    };
    EXPECT_TRUE(handle(0x8258, 0));
    EXPECT_EQ("Loading ", progress.window().caption());
    EXPECT_TRUE(progress.window().isVisible());
    // Positions arrive in tenths of a percent and are cut, not rounded: 257 gives 25, and 375 sent
    // with 0x8259 gives 37.
    handle(0x825B, 257);
    EXPECT_EQ(25, progress.window().position());
    handle(0x8259, 375);
    EXPECT_EQ(37, progress.window().position());
    handle(0x825A, 0);
    EXPECT_EQ("Write file", progress.window().caption());
    handle(0x825C, 0);
    EXPECT_FALSE(progress.window().isVisible());
    // A number outside the map is reported as not handled, so the caller can tell it from a
    // message that was dealt with.
    EXPECT_FALSE(handle(0x8260, 0));

    // Both start at -1, so a callback that was not called shows up as -1 instead of as a valid id.
    // The show and hide messages take their id from wParam, unlike the progress messages.
    int shown = -1, hidden = -1;
    ChartWindowMessages::Approximations approximations;
    approximations.show = [&](int id) { shown = id; };
    approximations.hide = [&](int id) { hidden = id; };
    PLATFORM::PostedMessage m;
    m.message = 0x8385;
    m.wParam = 0x10007;
    ChartWindowMessages::Handle(m, progress, approximations);
    EXPECT_EQ(7, shown) << "the low 16 bits";
    m.message = 0x8386;
    m.wParam = 9;
    ChartWindowMessages::Handle(m, progress, approximations);
    EXPECT_EQ(9, hidden);
}

TEST_F(ChartWindowTest, EachPostedMessageIsHandledOnItsOwn) {
    TChart2DForm * w = makeWindow();
    ProgressWindow & progress = w->chartManagerWrapper.Progress().window();
    // Both messages are queued before any event is processed. The window must be visible and stand
    // at 50 afterwards, so neither message may replace or swallow the other. The braces hold
    // message, wParam and lParam in that order, and 500 tenths give 50 percent.
    w->MessageWindow().post({0x8258, 0, 0});
    w->MessageWindow().post({0x825B, 0, 500});
    QCoreApplication::processEvents();
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(50, progress.position());
    w->MessageWindow().post({0x825C, 0, 0});
    QCoreApplication::processEvents();
    EXPECT_FALSE(progress.isVisible());
}

// --- line charts ---------------------------------------------------------------------

TEST(LineChartGrouping, IdsWithoutDataAreDroppedAndUnitsGrouped) {
    // id -> unit, base unit; ids 90 and 91 have no data set
    struct Unit {
        int id;
        unsigned unit, base;
    };
    const std::vector<Unit> units = {{1, 5, 5}, {2, 7, 7}, {3, 6, 5}, {4, 5, 5}, {5, 7, 7}};
    // Returns false for an id without a data set and leaves both output values alone, so Groups()
    // may use them only after a true result.
    auto lookup = [&](int id, unsigned & unit, unsigned & base) {
        for (const Unit & u : units)
            if (u.id == id) {
                unit = u.unit;
                base = u.base;
                return true;
            }
        return false;
    };
    // The ids 90, 91 and the second 90 drop out, leaving 1 to 5. Sorted by falling unit they are 2
    // and 5 (unit 7), 3 (unit 6), then 1 and 4 (unit 5). Base unit 7 covers the first two and base
    // unit 5 the rest, so 3 shares a chart with 1 and 4 although its own unit differs.
    const std::vector<std::vector<int>> groups = LineChartGrouping::Groups({90, 1, 2, 91, 3, 4, 5, 90}, lookup);
    // largest unit first, equal units in their order, a new chart per base unit
    const std::vector<std::vector<int>> expected = {{2, 5}, {3, 1, 4}};
    EXPECT_EQ(expected, groups);
    // When no id has data the result holds no group at all, rather than one empty group that would
    // become an empty chart.
    EXPECT_TRUE(LineChartGrouping::Groups({90, 91}, lookup).empty());

    // The four calls pin both ends of the range: a legend is shown from 2 up to 10 lines. A single
    // line needs none, and 11 is the first count that is too many.
    EXPECT_FALSE(LineChartGrouping::LegendVisible(1));
    EXPECT_TRUE(LineChartGrouping::LegendVisible(2));
    EXPECT_TRUE(LineChartGrouping::LegendVisible(10));
    EXPECT_FALSE(LineChartGrouping::LegendVisible(11));
    // The second argument decides here: 48 is kept with 49 and falls back to 0 with 50.
    EXPECT_EQ(48u, LineChartGrouping::ColourIndex(48, 49));
    EXPECT_EQ(0u, LineChartGrouping::ColourIndex(48, 50));
}

TEST(AxisLabelText, LogarithmicAxesLabelDecadesAndTheMinimum) {
    const CNumberFormat general;
    struct Case {
        double value;
        const char * label;
    };
    // Powers of ten get a label, and so does 0.05 because it equals the axis minimum passed below.
    // Other values such as 20 and 0.3 give an empty label. Zero and negative values have no place
    // on a logarithmic axis and read "0", so -3 does not show its own value.
    const Case cases[] = {{0.05, "0.05"}, {0.1, "0.1"}, {1, "1"},   {10, "10"}, {100, "100"},
                          {0.001, "0.001"}, {20, ""}, {0.3, ""}, {0, "0"},   {-3, "0"}};
    for (const Case & c : cases)
        EXPECT_EQ(c.label, AxisLabelText::Label(c.value, true, 0.05, general)) << c.value;
    CNumberFormat fixed;
    fixed.kind = 1;
    fixed.digits = 1;
    // On a linear axis each value goes through the number format, so 20, which is blank on the
    // logarithmic axis, gets a label. The expected text comes from the same format object, which
    // keeps the test free of how that format writes numbers.
    EXPECT_EQ(fixed.Format(20), AxisLabelText::Label(20, false, 0.05, fixed));
}

TEST_F(ChartWindowTest, ShowFilesCodes) {
    // no files
    TChart2DForm * w = makeWindow();
    // Answers are queued before ShowFiles(), which opens its boxes while it runs. The result 5
    // means that nothing could be shown, and 0 that a chart was made.
    boxes.answer(mrOk);
    EXPECT_EQ(5, w->ShowFiles(std::vector<ZBL::Path>(), false));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("No files selected", boxes.calls[0].text);
    settle();
    EXPECT_TRUE(window.isNull()) << "the window closes";

    // one unreadable file: the reader's message alone
    boxes.calls.clear();
    w = makeWindow();
    boxes.answer(mrOk);
    EXPECT_EQ(5, w->ShowFiles({ZBL::Path(folder.str() + "/missing.out")}, false));
    EXPECT_EQ(1u, boxes.calls.size());
    settle();
    EXPECT_TRUE(window.isNull());

    // two unreadable files: each reader message and one summary
    boxes.calls.clear();
    w = makeWindow();
    // Three answers for two files: one for each reader message and one for the summary. The
    // summary comes last, which is why the checks below look at calls[2].
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    EXPECT_EQ(5, w->ShowFiles({ZBL::Path(folder.str() + "/a.out"), ZBL::Path(folder.str() + "/b.out")}, false));
    ASSERT_EQ(3u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[2].caption);
    EXPECT_NE(std::string::npos, boxes.calls[2].text.find("Unable to read values in unknown file."));
    EXPECT_NE(std::string::npos, boxes.calls[2].text.find("\"No readable files\""));
    settle();
    EXPECT_TRUE(window.isNull());

    // one unreadable and one readable file: one message, one chart, shown
    boxes.calls.clear();
    w = makeWindow();
    boxes.answer(mrOk);
    EXPECT_EQ(0, w->ShowFiles({ZBL::Path(folder.str() + "/a.out"), ZBL::Path(files.temperatureSeries)}, false));
    EXPECT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(1u, w->GetChartManager().GetChartCount());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ("Morvena 5 Output", w->windowTitle().toStdString());
    // ShowFiles() leaves the chart marked as changed. Clearing the flag lets the window go later
    // without the save question, for which no answer is queued.
    w->modified = false;
}

TEST_F(ChartWindowTest, TimeSeriesMakeOneChartPerUnitWithLegendsAndColours) {
    TChart2DForm * w = makeWindow();
    // The temperature file is given twice, so its unit collects two lines while humidity has one.
    // Three files thus become two charts.
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries),
                               ZBL::Path(files.temperatureSeries)},
                              false));
    ChartManager & charts = w->GetChartManager();
    ASSERT_EQ(2u, charts.GetChartCount());
    std::vector<std::size_t> lines;
    for (int i = 0; i < 2; ++i) {
        PLATFORM::ChartModel & chart = *charts.GetChart(i);
        const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(chart);
        lines.push_back(n);
        // The chart with two lines shows its legend and the one with a single line does not, in
        // keeping with LineChartGrouping::LegendVisible().
        EXPECT_EQ(n == 2, chart.legend.visible) << "chart " << i;
        for (std::size_t s = 0; s < n; ++s)
            EXPECT_EQ(seriesColor(static_cast<unsigned>(s)), ChartSeriesHelpers::GetDataSeries(chart, s)->seriesColor);
        EXPECT_FALSE(chart.title.text.empty());
    }
    // Which of the two charts comes first is not part of this test, so the line counts are sorted
    // before they are compared.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ((std::vector<std::size_t>{1, 2}), lines);
    // The last chart made is current and shown; the box lists both.
    EXPECT_EQ(1, charts.GetCurrentChartIndex());
    EXPECT_EQ(2, w->ChartSelectionBox->count());
    EXPECT_TRUE(w->ChartSelectionBox->isEnabled());
    // The comma expression runs its parts from left to right: events are processed, 150 ms pass
    // with the event loop running, and only then is the panel read. The panel is filled by the
    // idle pass and would be too early to read directly.
    EXPECT_EQ("Changed", (QCoreApplication::processEvents(), QTest::qWait(150), w->StatusText(4)));

    // Choosing a chart in the box makes it current; deleting the last
    // chart closes the window.
    w->ChartSelectionBox->setCurrentIndex(0);
    EXPECT_EQ(0, charts.GetCurrentChartIndex());
    EXPECT_TRUE(w->DeleteChart(charts.GetChart(0)));
    EXPECT_EQ(1u, charts.GetChartCount());
    EXPECT_FALSE(w->ChartSelectionBox->isEnabled());
    // Deleting the first chart moved the other one to index 0, so the same index is used again.
    // The flag is cleared first because this deletion closes the window, and a changed window
    // would ask.
    w->modified = false;
    EXPECT_TRUE(w->DeleteChart(charts.GetChart(0)));
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ChartWindowTest, AxisLabelsOfAChartComeFromTheWindow) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.humiditySeries)}, false));
    PLATFORM::ChartAxis & left = w->GetChartManager().GetChart(0)->axis(PLATFORM::AxisKind::Left);
    // The label function reads the axis at the time of each call, so the switch to logarithmic and
    // back works without installing it again. 20 is blank as long as the axis is logarithmic and
    // formatted once it is linear.
    left.logarithmic = true;
    left.minimum = 0.05;
    EXPECT_EQ("0.05", left.label(0.05));
    EXPECT_EQ("100", left.label(100));
    EXPECT_EQ("", left.label(20));
    left.logarithmic = false;
    EXPECT_EQ(w->GetChartManager().GetAxisNumberFormat(2).Format(20), left.label(20));
    w->modified = false;
}

// --- field charts ----------------------------------------------------------------------

namespace {

/*! Answers the chart type dialog with \a type (4 to 7). */
void chooseChartType(PLATFORM::ScriptedModalRunner & runner, int type) {
    // The script runs later, when the dialog opens, so this must be called before the code that
    // shows it, and type is captured by value because the function has returned by then. The cast
    // is to a reference, so any other form throws std::bad_cast instead of being clicked blindly.
    runner.script([type](PLATFORM::ModalForm & form) {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
}

/*! Stretches the profile's first coordinate to \a count values (the last
    column repeated further on). */
void stretchProfile(Dim3DOutp & profile, std::uint32_t count) {
    DimValueVector & x = profile.xValues();
    DimValueMatrix & values = profile.values();
    // The spacing is taken from the first two coordinates, so the profile needs at least two. One
    // profile with x = 0, 0.5, 1 would go on with 1.5, 2 and so forth.
    const double step = profile.xValueAsDouble(1) - profile.xValueAsDouble(0);
    while (x.size() < count) {
        x.push_back(DimValue(x[x.size() - 1].value() + step));
        // Coordinates and value rows grow together, one row for each x, so the two stay the same
        // length. The last row is copied into a new vector first, so that appendRow() is not
        // handed a reference into the matrix it is enlarging.
        values.appendRow(DimValueVector(values[values.rowCount() - 1]));
    }
    profile.selectAll();
    profile.updateExtremes();
}

} // namespace

TEST_F(ChartWindowTest, ProfilesBeyondTheSizeLimitAreThinnedOnlyWhenTheUserAgrees) {
    TChart2DForm * w = makeWindow();
    std::string error;
    const int id = w->GetDataManager().addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_GE(id, 0) << error;
    // This is a reference to the data set inside the manager, not a copy. Stretching it changes
    // what Creat3DCharts() sees, and the thinning can be read back from it afterwards.
    Dim3DOutp & profile = *w->GetDataManager().data3D(id);
    // 2001 is one more than the limit of 2000, the smallest size that brings up the question.
    stretchProfile(profile, 2001);

    chooseChartType(runner, 4);
    boxes.answer(mrNo);
    // Refusing gives 19, the same code as cancelling the chart type dialog, and leaves the data at
    // 2001 values. That is why the next call with the same id asks again.
    EXPECT_EQ(19, w->Creat3DCharts({id}));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("3D field too big", boxes.calls[0].caption);
    EXPECT_EQ("Field has 2001 x-Values.\nThe maximum number is 2000.\nDo you want to rduce the x-values to 2000?",
              boxes.calls[0].text);
    EXPECT_EQ(0u, w->GetChartManager().GetChartCount());

    chooseChartType(runner, 4);
    boxes.answer(mrYes);
    EXPECT_EQ(0, w->Creat3DCharts({id}));
    // Agreeing thins the stored data set itself, not just what is drawn. The limit is checked as
    // an upper bound, since the thinning need not end at exactly 2000.
    EXPECT_LE(profile.xCount(), 2000u);
    ASSERT_EQ(1u, w->GetChartManager().GetChartCount());
    EXPECT_NE(nullptr, dynamic_cast<PLATFORM::SurfaceSeries *>(
                           ChartSeriesHelpers::GetDataSeries(*w->GetChartManager().GetChart(0), 0)));

    // Profile lines are not limited.
    stretchProfile(profile, 2001);
    boxes.calls.clear();
    chooseChartType(runner, 7);
    EXPECT_EQ(0, w->Creat3DCharts({id}));
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(2001u, profile.xCount());
    PLATFORM::ChartModel & lines = *w->GetChartManager().GetCurrentChart();
    EXPECT_EQ(SeriesEnums::stLine, ChartSeriesHelpers::GetChartKind(lines));
    EXPECT_TRUE(w->IsProfileLineChart(lines));
    // A chart of profile lines looks like a line chart but takes no further data, so being made of
    // lines is not enough to enable this command.
    EXPECT_FALSE(w->Command("act_AddData")->isEnabled());
    w->modified = false;
}

TEST_F(ChartWindowTest, FieldsBeyondTheSizeLimitAreRefused) {
    TChart2DForm * w = makeWindow();
    std::string error;
    const int id = w->GetDataManager().addFile(ZBL::Path(files.temperatureField), ZBL::Path(), error);
    ASSERT_GE(id, 0) << error;
    Dim4DOutp & field = *w->GetDataManager().data4D(id);
    DimValueVector & x = field.xValues();
    // Only the x coordinates are extended and the values are left as they were. That is enough
    // here because the number of coordinates alone is judged, and the field has to be refused
    // before anything is drawn from it.
    while (x.size() < 2001)
        x.push_back(DimValue(x[x.size() - 1].value() + 0.01));
    chooseChartType(runner, 6);
    boxes.answer(mrOk);
    // Unlike a profile, a field that is too big is not offered for thinning: the box only reports
    // the error, and the code is 4 instead of 19.
    EXPECT_EQ(4, w->Create4DCharts({id}));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
    EXPECT_EQ("Exception Chart3DFieldError \n4D-field too big (x>2000)", boxes.calls[0].text);
    EXPECT_EQ(0u, w->GetChartManager().GetChartCount());
}

/*! Every progress window made while it lives writes what it is told into
    one log: "caption <text>", "at <percent>", "hide". */
class ProgressLog {
public:
    ProgressLog() {
        // The factory belongs to the ProgressWindow class, not to one chart window, so it acts on
        // all progress windows made after this point. A log must therefore exist before the chart
        // window whose progress it is to record.
        ProgressWindow::setFactory([this]() -> std::unique_ptr<ProgressWindow> {
            return std::unique_ptr<ProgressWindow>(new Window(events));
        });
    }
    // The installed factory captures this object, so it is replaced by an empty one before the log
    // is gone.
    ~ProgressLog() { ProgressWindow::setFactory(ProgressWindow::Factory()); }

    /*! True when \a first is logged and \a then after it. */
    bool inOrder(const std::string & first, const std::string & then) const {
        // Searches for the first entry equal to first and then only behind it. For "hide", "at
        // 10", "at 20" the pair "at 10", "at 20" is found, but "at 10", "hide" is not. The end
        // test comes first because at + 1 would step past the end.
        auto at = std::find(events.begin(), events.end(), first);
        return at != events.end() && std::find(at + 1, events.end(), then) != events.end();
    }

    std::vector<std::string> events;

private:
    // Each override records the call and then passes it to the headless window, so position and
    // visibility still work as usual and the tests can ask for both.
    class Window : public HeadlessProgressWindow {
    public:
        explicit Window(std::vector<std::string> & log) : m_log(log) {}
        void setCaption(const std::string & caption) override {
            m_log.push_back("caption " + caption);
            HeadlessProgressWindow::setCaption(caption);
        }
        void setPosition(int percent) override {
            m_log.push_back("at " + std::to_string(percent));
            HeadlessProgressWindow::setPosition(percent);
        }
        void hide() override {
            m_log.push_back("hide");
            HeadlessProgressWindow::hide();
        }
    private:
        // A reference to the shared list, so entries from several windows end up in one sequence
        // in the order in which they happened.
        std::vector<std::string> & m_log;
    };
};

TEST_F(ChartWindowTest, FileReadsChartFileLoadsAndDataWritesShowTheirProgress) {
    ProgressLog log;
    TChart2DForm * w = makeWindow();
    // a file read: the read's own start and progress
    chooseChartType(runner, 6);
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureField)}, false));
    EXPECT_TRUE(log.inOrder("caption File", "caption Loading ")) << "read";
    // The final entry must be the hiding, so the progress window does not stay up once the file is
    // read and its chart is made.
    EXPECT_EQ("hide", log.events.back());

    // a chart-file load: the field's progress while its section is read
    const std::string chartFile = folder.str() + "/field.cht";
    w->SaveChartFile(ZBL::Path(chartFile));
    // Clears what the first window logged, so that the entries checked next come from loading the
    // chart file.
    log.events.clear();
    // Made directly with the fixture's seams, so that the first window stays open beside it. The
    // first one is still needed afterwards for the export.
    TChart2DForm * second = new TChart2DForm(nullptr, seams);
    ASSERT_TRUE(second->OpenChartFile(ZBL::Path(chartFile), KX::KurvexCallBacks()));
    EXPECT_TRUE(log.inOrder("caption Loading 4D-Data", "at 100")) << "chart-file load";
    EXPECT_FALSE(second->chartManagerWrapper.Progress().window().isVisible());
    second->close();
    settle();

    // a data write: the field's export
    log.events.clear();
    // The target path is queued before the command is triggered, since the command asks for the
    // file while it runs.
    dialogs.choose({folder.str() + "/field_tecplot.dat"});
    w->Command("ExportDataItem")->trigger();
    EXPECT_TRUE(ZBL::Path(folder.str() + "/field_tecplot.dat").isFile());
    EXPECT_TRUE(log.inOrder("caption Export 4D-Data", "caption Write file")) << "write";
    EXPECT_FALSE(w->chartManagerWrapper.Progress().window().isVisible());
}

TEST_F(ChartWindowTest, FieldFileBecomesAColourMapWithPaletteOverItsValues) {
    single::KurvexGlobals::instance()->options().IntPaletteEntries = true;
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    TChart2DForm * w = makeWindow();
    chooseChartType(runner, 6);
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureField)}, false));
    ChartManager & charts = w->GetChartManager();
    ASSERT_EQ(1u, charts.GetChartCount());
    PLATFORM::ChartModel & chart = *charts.GetChart(0);
    auto * map = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(w->IsFieldChart(chart));
    EXPECT_TRUE(w->CanShowCross(chart));
    EXPECT_TRUE(w->Command("mni__ProportionalMainItem")->isVisible());
    EXPECT_FALSE(w->Command("act_AddData")->isEnabled());
    if (map->usePalette) {
        // The series keeps the id of its data set in tag, which is how the field is found from the
        // chart.
        const Dim4DOutp & field = *w->GetDataManager().data4D(static_cast<int>(map->tag));
        // Works on a copy of the palette: its limits are calculated again from the lowest and
        // highest value of the field and must equal the ones already in the map. This shows that
        // the palette spans the field's own values, without fixed numbers in the test.
        ColorPalette expected = map->palette;
        calculatePaletteValues(expected, field.globalMinValue().value(), field.globalMaxValue().value());
        ASSERT_EQ(expected.size(), map->palette.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_DOUBLE_EQ(expected[i].upToValue, map->palette[i].upToValue) << i;
    }
    w->modified = false;
}

TEST_F(ChartWindowTest, ALoadThatMakesNoChartKeepsNothing) {
    TChart2DForm * w = makeWindow();
    DimDataManager * data = &w->GetDataManager();
    runner.closeWith(mrCancel);     // the chart type dialog of the profile
    EXPECT_EQ(19, w->ShowFiles({ZBL::Path(files.temperatureProfile)}, false));
    // This has to be read before settle(), because the manager belongs to the window and
    // disappears with it. The count of 0 shows that the profile was dropped by the load itself and
    // not just by closing the window.
    EXPECT_EQ(0u, data->count()) << "the profile read is dropped";
    settle();
    EXPECT_TRUE(window.isNull()) << "the window without charts closes";
}

// --- display switches, docking and dialog texts -----------------------------------------

TEST_F(ChartWindowTest, CrossAndProportionalOnlyWhereTheChartAllowsThem) {
    TChart2DForm * w = makeWindow();
    // One scripted answer is enough for the two files: the field asks for a chart type, the time
    // series does not.
    chooseChartType(runner, 4);
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureField), ZBL::Path(files.temperatureSeries)}, false));
    ChartManager & charts = w->GetChartManager();
    ASSERT_EQ(2u, charts.GetChartCount());
    QAction * cross = w->Command("mni__ShowCross");
    QAction * proportional = w->Command("mni__ProportionalMainItem");

    // the line chart (made first, as time series come first)
    ASSERT_TRUE(w->SetCurrentChart(charts.GetChart(0)));
    EXPECT_TRUE(cross->isVisible());
    EXPECT_FALSE(proportional->isVisible());
    cross->trigger();
    EXPECT_TRUE(w->showCross);
    EXPECT_TRUE(cross->isChecked());
    // The command is hidden for this chart, so the handler is called directly. It has to refuse on
    // its own and leave the check mark off, not rely on being out of reach.
    w->ProportionalClick();
    EXPECT_FALSE(proportional->isChecked()) << "a line chart refuses the equal scale";

    // the surface chart
    ASSERT_TRUE(w->SetCurrentChart(charts.GetChart(1)));
    // The cross was switched on for the line chart. Changing the current chart resets it, so it
    // cannot remain on for a surface chart that does not allow it.
    EXPECT_FALSE(w->showCross) << "a new current chart starts without cross";
    EXPECT_FALSE(cross->isVisible());
    w->ShowCrossClick();
    EXPECT_FALSE(w->showCross);
    EXPECT_FALSE(cross->isChecked());

    // The starting value is remembered instead of assumed, so the test holds whichever way the
    // switch stands at first. One trigger must flip it and keep the check mark in step.
    const bool position = w->showPosition;
    w->Command("mni__ShowPositionMainItem")->trigger();
    EXPECT_NE(position, w->showPosition);
    EXPECT_EQ(w->showPosition, w->Command("mni__ShowPositionMainItem")->isChecked());
    w->modified = false;
}

TEST_F(ChartWindowTest, TheSecondToolBarTakesTheEdgeItIsDroppedOn) {
    TChart2DForm * w = makeWindow();
    // The dock areas get their real geometry only after the window has a size, is shown and has
    // processed its events. The height and width comparisons below rely on that.
    w->resize(800, 600);
    w->show();
    QApplication::processEvents();
    ASSERT_NE(nullptr, w->ToolBar2Dock);
    EXPECT_EQ(w->ToolBar2Dock, w->ToolBar2->parentWidget());
    EXPECT_EQ(Qt::RightDockWidgetArea, w->dockWidgetArea(w->ToolBar2Dock));
    EXPECT_EQ(Qt::Vertical, w->ToolBar2->orientation());
    // dropped on a panel: the panel's edge, the bar laid out along it
    for (Qt::DockWidgetArea area : { Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea, Qt::TopDockWidgetArea,
                                     Qt::RightDockWidgetArea }) {
        // Adding a dock widget that is already docked moves it. The area tested last is the right
        // one, where the bar also started, and the check after floating counts on this.
        w->addDockWidget(area, w->ToolBar2Dock);
        QApplication::processEvents();
        EXPECT_EQ(area, w->dockWidgetArea(w->ToolBar2Dock)) << area;
        const bool upright = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
        EXPECT_EQ(upright ? Qt::Vertical : Qt::Horizontal, w->ToolBar2->orientation()) << area;
        // the bar lies along the edge: taller than wide at the sides, wider than tall above and below
        const QRect bar = w->ToolBar2Dock->geometry();
        EXPECT_EQ(upright, bar.height() > bar.width()) << area;
    }
    // floating it can be moved back but not closed
    EXPECT_TRUE(w->ToolBar2Dock->features().testFlag(QDockWidget::DockWidgetFloatable));
    w->ToolBar2Dock->setFloating(true);
    QApplication::processEvents();
    EXPECT_FALSE(w->ToolBar2Dock->features().testFlag(QDockWidget::DockWidgetClosable));
    // Floating stores the width in this property. The dock panels' DockOver handlers read the same
    // property to give a dragged control its width back.
    EXPECT_GT(w->ToolBar2Dock->property("UndockWidth").toInt(), 0);
    w->ToolBar2Dock->setFloating(false);
    QApplication::processEvents();
    // Ending the floating state returns the bar to the area it was docked in last, which is the
    // right one after the loop above.
    EXPECT_EQ(Qt::RightDockWidgetArea, w->dockWidgetArea(w->ToolBar2Dock));
}

TEST_F(ChartWindowTest, DockPanelsAlignADroppedToolBarAndThinADraggedOneOnEntering) {
    TChart2DForm * w = makeWindow();
    // only a tool bar takes the panel's alignment
    QToolBar bar;
    // The bar starts horizontal so that the first drop, on the left panel, has to change it. The
    // following drops alternate, so each of them must really turn the bar.
    bar.setOrientation(Qt::Horizontal);
    w->LeftDockPanelDockDrop(&bar);
    EXPECT_EQ(Qt::Vertical, bar.orientation());
    w->TopDockPanelDockDrop(&bar);
    EXPECT_EQ(Qt::Horizontal, bar.orientation());
    w->RightDockPanelDockDrop(&bar);
    EXPECT_EQ(Qt::Vertical, bar.orientation());
    w->BottomDockPanelDockDrop(&bar);
    EXPECT_EQ(Qt::Horizontal, bar.orientation());
    QLabel label("not a tool bar");
    label.resize(120, 40);
    w->LeftDockPanelDockDrop(&label);
    // A label has no orientation to set, so its size is compared instead to show that the drop
    // left it alone.
    EXPECT_EQ(QSize(120, 40), label.size());

    // entering a side panel makes the dragged control 23 pixels wide, a
    // top or bottom one 23 pixels high; moving on or leaving gives it back
    // its undocked width
    QWidget dragged;
    // The handlers take the width to restore from this property, so it is set to the starting
    // width of 180. Without it there would be no width to return to.
    dragged.setProperty("UndockWidth", 180);
    dragged.resize(180, 60);
    w->LeftDockPanelDockOver(&dragged, TChart2DForm::DockState::Enter);
    EXPECT_EQ(QSize(TChart2DForm::DockedThickness, 60), dragged.size());
    w->LeftDockPanelDockOver(&dragged, TChart2DForm::DockState::Move);
    // The width goes from 180 to 23 on entering and back to 180 on the first move, while the
    // height of 60 is untouched by a side panel.
    EXPECT_EQ(QSize(180, 60), dragged.size());
    w->BottomDockPanelDockOver(&dragged, TChart2DForm::DockState::Enter);
    EXPECT_EQ(QSize(180, TChart2DForm::DockedThickness), dragged.size());
    w->BottomDockPanelDockOver(&dragged, TChart2DForm::DockState::Leave);
    // Only the width is checked after leaving, because the property holds no height that could be
    // given back.
    EXPECT_EQ(180, dragged.width());
    w->RightDockPanelDockOver(&dragged, TChart2DForm::DockState::Enter);
    EXPECT_EQ(TChart2DForm::DockedThickness, dragged.width());
    // The control entered the right panel but leaves through the top one's handler. The width
    // still returns, so restoring does not depend on which panel made it thin.
    w->TopDockPanelDockOver(&dragged, TChart2DForm::DockState::Leave);
    EXPECT_EQ(180, dragged.width());

    // the panels lie along the window's edges
    w->resize(800, 600);
    w->show();
    QApplication::processEvents();
    // DockPanelAt() takes screen coordinates, hence the conversion. The points lie 5 pixels inside
    // the left and right edges of the 800 pixel wide window and at its centre, where no panel is
    // found.
    EXPECT_EQ(Qt::LeftDockWidgetArea, w->DockPanelAt(w->mapToGlobal(QPoint(5, 300))));
    EXPECT_EQ(Qt::RightDockWidgetArea, w->DockPanelAt(w->mapToGlobal(QPoint(795, 300))));
    EXPECT_EQ(Qt::NoDockWidgetArea, w->DockPanelAt(w->mapToGlobal(QPoint(400, 300))));
}

TEST(FileDialogCaptions, EachDialogGetsItsTexts) {
    struct Case {
        const char * dialog;
        const char * accept;
        const char * reject;
        const char * lookIn;
    };
    const Case cases[] = {{"ChartOpenDlg", "Open", "Cancel", "Search in:"},
                          {"DataOpenDlg", "Open", "Cancel", "Search in:"},
                          {"OpenPictureDialog", "Open", "Cancel", "Search in:"},
                          {"ChartSaveDlg", "&Save", "&Cancel", "Save in:"},
                          {"ExportDialog", "Save", "Cancel", "Save in:"}};
    for (const Case & c : cases) {
        PLATFORM::FileDialogOptions options;
        // The texts are chosen by the dialog's name. The two save dialogs differ although both
        // save: "ChartSaveDlg" has shortcut letters in its buttons and "ExportDialog" has none.
        FileDialogCaptions::Apply(c.dialog, options);
        EXPECT_EQ(c.accept, options.acceptLabel) << c.dialog;
        EXPECT_EQ(c.reject, options.rejectLabel) << c.dialog;
        EXPECT_EQ("File Type", options.fileTypeLabel) << c.dialog;
        EXPECT_EQ("File Name", options.fileNameLabel) << c.dialog;
        EXPECT_EQ(c.lookIn, options.lookInLabel) << c.dialog;
    }
    PLATFORM::FileDialogOptions other;
    // A name outside the table leaves the options as they were, so the labels tested here stay
    // empty.
    FileDialogCaptions::Apply("ColorDlg", other);
    EXPECT_TRUE(other.acceptLabel.empty() && other.fileTypeLabel.empty());
}

// --- single charts and approximations -----------------------------------------------------

TEST_F(ChartWindowTest, ApproximationsComeAndGoByMessageButTheLastLineStays) {
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries)}, false));
    DimDataManager & data = w->GetDataManager();
    const int source = data.dataIds(1).front();
    ApproximationParameterList parameters;
    approximationParameters(parameters, 1);
    const Dim2DOutp & series = *data.data2D(source);
    // The vector gives one value of 1.0 for each point of the series, so its length must follow
    // series.size().
    const int fit = data.addApproximation(series, 1, parameters, std::vector<double>(series.size(), 1.0));
    ASSERT_GT(fit, 0);
    // Kept as a reference because CreateApproChart() makes another chart current later on, and the
    // two have to be told apart.
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();

    // The 3 in the upper 16 bits must be ignored by the handler: a fit id of 2 is sent as 0x30002
    // and has to arrive as 2. This works only while the id itself fits into 16 bits.
    w->MessageWindow().post({0x8385, static_cast<std::uintptr_t>(fit) | 0x30000u, 0});
    QCoreApplication::processEvents();
    EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(chart)) << "the series, the fit's points and curve";
    w->MessageWindow().post({0x8386, static_cast<std::uintptr_t>(fit), 0});
    QCoreApplication::processEvents();
    // Hiding takes away both series of the approximation, the points and the curve, and leaves the
    // measured series, which is recognised by its tag.
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    EXPECT_EQ(source, ChartSeriesHelpers::GetDataSeries(chart, 0)->tag);

    // A chart of the approximation alone keeps its last line.
    w->CreateApproChart(fit);
    PLATFORM::ChartModel & own = *w->GetChartManager().GetCurrentChart();
    ASSERT_NE(&chart, &own);
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(own));
    w->MessageWindow().post({0x8386, static_cast<std::uintptr_t>(fit), 0});
    QCoreApplication::processEvents();
    // The same message would remove both series here too, but one is kept so that the chart does
    // not become empty.
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(own));
    w->modified = false;
}

TEST_F(ChartWindowTest, SingleLineChartsAndLinesAddedToThem) {
    TChart2DForm * w = makeWindow();
    DimDataManager & data = w->GetDataManager();
    std::string error;
    const int temperature = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    // The same file is read a second time to get another data set of the same unit, which can join
    // the first line on its axis.
    const int again = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    const int humidity = data.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
    const int profile = data.addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_GE(profile, 0) << error;

    w->CreateLineChart(temperature, true, 1);
    ChartManager & charts = w->GetChartManager();
    ASSERT_EQ(1u, charts.GetChartCount());
    PLATFORM::ChartModel & chart = *charts.GetChart(0);
    EXPECT_FALSE(chart.legend.visible);
    EXPECT_TRUE(w->IsSingleSeriesChart(chart));
    EXPECT_EQ(seriesColor(0), ChartSeriesHelpers::GetDataSeries(chart, 0)->seriesColor);
    EXPECT_EQ(1, w->ChartSelectionBox->count());

    EXPECT_TRUE(w->AddLineToChart(&chart, again));
    boxes.answer(mrOk);     // the data layer's message on the unit
    EXPECT_FALSE(w->AddLineToChart(&chart, humidity)) << "the left axis shows temperatures";
    EXPECT_EQ(1u, boxes.calls.size());
    boxes.calls.clear();
    // No answer is queued for this refusal, because it opens no box. The log was cleared just
    // before, and the count of 1 after the next failing call confirms that nothing was recorded
    // here.
    EXPECT_FALSE(w->AddLineToChart(&chart, profile)) << "only time series";
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    EXPECT_EQ(seriesColor(1), ChartSeriesHelpers::GetDataSeries(chart, 1)->seriesColor);
    // the added line is drawn in that colour, not only recorded with it
    EXPECT_EQ(seriesColor(1), ChartSeriesHelpers::GetDataSeries(chart, 1)->penColor());
    EXPECT_EQ(seriesColor(0), ChartSeriesHelpers::GetDataSeries(chart, 0)->penColor());
    EXPECT_FALSE(w->IsSingleSeriesChart(chart));

    // axis titles go into the header of the line's data set
    chart.axis(PLATFORM::AxisKind::Bottom).title = "Zeit";
    chart.axis(PLATFORM::AxisKind::Left).title = "Temperatur";
    w->StoreLineAxisTitles(ChartSeriesHelpers::GetDataSeries(chart, 0), chart);
    // The bottom title goes to header entry 10 and the left one to entry 11. The titles are read
    // from the chart, so they must be set before the call.
    EXPECT_EQ("Zeit", data.data(temperature)->header().value(10));
    EXPECT_EQ("Temperatur", data.data(temperature)->header().value(11));
    // A line series is not a field, so its titles must not be stored as field titles; the mismatch
    // is thrown, not ignored.
    EXPECT_THROW(w->StoreFieldAxisTitles(ChartSeriesHelpers::GetDataSeries(chart, 0), chart), ChartSeriesError);

    // a data set that gives no line: the box, and no chart left behind
    boxes.answer(mrOk);
    w->CreateLineChart(profile, true, 1);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error while creating LineSeries", boxes.calls[0].caption);
    EXPECT_EQ(1u, charts.GetChartCount());
    // The pointer serves only as an address that belongs to no chart of this window. It must not
    // be followed; looking it up has to fail with std::length_error.
    EXPECT_THROW(w->FillChartSelectionBox(reinterpret_cast<PLATFORM::ChartModel *>(&boxes)), std::length_error);
    w->modified = false;
}

TEST_F(ChartWindowTest, AModalWindowReturnsOnlyOnceItHasClosed) {
    TChart2DForm * w = makeWindow();
    bool shownWhileWaiting = false;
    // ShowFiles() with true does not return until the window has closed, so the timer is started
    // first and fires in the event loop that runs inside that call. It clears the changed flag
    // before closing, since the save question would otherwise come up with no answer queued.
    QTimer::singleShot(50, [&]() {
        shownWhileWaiting = !window.isNull() && window->isVisible();
        window->modified = false;
        window->close();
    });
    EXPECT_EQ(0, w->ShowFiles({ZBL::Path(files.temperatureSeries)}, true));
    EXPECT_TRUE(shownWhileWaiting);
    settle();
    EXPECT_TRUE(window.isNull());
}
