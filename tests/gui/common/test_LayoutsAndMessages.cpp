// Window layouts on injected screens, the layouts in the settings, the
// message receivers of editing and of in-process runs with their log files,
// the console view offscreen, and the helpers of the editors.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include "base/Message.h"
#include "base/Parameter.h"
#include "base/MessageHandlerRegistry.h"
#include "gui/common/ConsoleSink.h"
#include "gui/common/LayoutForm.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/common/MorvenaGUIMsgReceiver.h"
#include "gui/simulation/OutputBox.h"
#include "gui/simulation/SolverGUIMsgReceiver.h"
#include "gui/common/TMorConsoleForm.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::FixedScreenMetrics;
using PLATFORM::ScreenInfo;
using test_support::TempFolder;
using test_support::readFile;

namespace {

// A window reduced to numbers: the layout manager reads and sets its bounds, and a test can change
// its minimum size or visibility before asking for a layout.
class FakeForm : public LayoutForm {
public:
    FakeForm(int minW, int minH) : minW(minW), minH(minH) {}
    int left() const override { return l; }
    int top() const override { return t; }
    int width() const override { return w; }
    int height() const override { return h; }
    void setBounds(int nl, int nt, int nw, int nh) override { l = nl; t = nt; w = nw; h = nh; }
    int minimumWidth() const override { return minW; }
    int minimumHeight() const override { return minH; }
    bool isVisible() const override { return visible; }
    int l = 0, t = 0, w = 100, h = 100, minW, minH;
    bool visible = true;
};

typedef ZBL::rectangle<int> Rect;

// Gives the edges left, top, right and bottom, not width and height, in the order in which the
// settings store them.
std::string text(const Rect & r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " "
           + std::to_string(r.bottom);
}

/*! The seven windows with the views' minimum sizes at 96 pixels per inch
    (design sizes at 144, the conditions view's at 96). */
class Layouts : public ::testing::Test {
protected:
    // The manager keeps a pointer to the metrics, so these are declared first. The forms are
    // declared after the manager but exist by the time the constructor body registers them.
    Layouts() : metrics(ScreenInfo{ 1920, 1080, 1040, 96 }), manager(&metrics) {
        // The main window's height is where the other views start, so 86 is the top edge in most
        // expectations below.
        main.h = 86;
        console.visible = false;
        manager.setForm(MorLayoutManager::MAIN_FORM, &main);
        manager.setForm(MorLayoutManager::CONSTRUCTION_FORM, &construction);
        manager.setForm(MorLayoutManager::ASSIGNMENTS_FORM, &assignments);
        manager.setForm(MorLayoutManager::MATERIALS_FORM, &materials);
        manager.setForm(MorLayoutManager::CONDITIONS_FORM, &conditions);
        manager.setForm(MorLayoutManager::OUTPUTS_FORM, &outputs);
        manager.setForm(MorLayoutManager::CONSOLE_FORM, &console);
    }
    std::string rectOf(const char * name) { return text(manager.layout(name).rect); }

    // Converts a design size at 144 pixels per inch to 96 and drops the fraction: 81 gives 54, and
    // 154 gives 102, not 103.
    static int d(int px) { return MorLayoutManager::designSize(px); }

    // Tests assign to its info member to change the screen, and the manager sees the new values
    // with its next layout.
    FixedScreenMetrics metrics;
    MorLayoutManager manager;
    FakeForm main{ 0, 0 };
    FakeForm construction{ d(420), d(378) };
    FakeForm assignments{ d(486), 0 };
    FakeForm materials{ d(375), d(169) };
    FakeForm conditions{ 300, 200 };
    FakeForm outputs{ d(420), d(154) };
    FakeForm console{ d(81), d(81) };
};

} // namespace

TEST_F(Layouts, DefaultLayoutOneOnAFullHdScreen) {
    int x1, x2, y1, y2;
    // The column starts on this screen are 0.53 and 0.78 of the width, cut to whole pixels: 1017.6
    // becomes 1017 and 1497.6 becomes 1497.
    MorLayoutManager::defaultLayout1Start(1920, 86, 1040, x1, x2, y1, y2);
    EXPECT_EQ((std::vector<int>{ 1017, 1497, 375, 750 }), (std::vector<int>{ x1, x2, y1, y2 }));
    struct Factor { int w, x1, x2; };
    // The fractions depend on the width. 1280 gives 0.6 and 0.8, one pixel less gives 0.45 and
    // 0.75, and 1701 gives 0.53 and 0.78 as on the full-HD screen.
    for (const Factor & f : { Factor{ 1280, 768, 1024 }, Factor{ 1279, 575, 959 }, Factor{ 1701, 901, 1326 } }) {
        MorLayoutManager::defaultLayout1Start(f.w, 86, 1040, x1, x2, y1, y2);
        EXPECT_EQ(f.x1, x1) << f.w;
        EXPECT_EQ(f.x2, x2) << f.w;
    }

    manager.initLayouts();
    EXPECT_FALSE(manager.restorable());
    EXPECT_EQ("0 0 1920 86", rectOf(MorLayoutManager::MAIN_FORM));
    // With the console hidden the construction view reaches down to the end of the work area at
    // 1040.
    EXPECT_EQ("0 86 1017 1040", rectOf(MorLayoutManager::CONSTRUCTION_FORM));
    // the console's strip counts although the console is hidden, so the
    // rows move down to leave the outputs their minimum height
    EXPECT_EQ("1017 86 1497 938", rectOf(MorLayoutManager::ASSIGNMENTS_FORM));
    // Materials and conditions share the height above the outputs equally: (938 - 86) / 2 = 426,
    // so they meet at 512.
    EXPECT_EQ("1497 86 1920 512", rectOf(MorLayoutManager::MATERIALS_FORM));
    EXPECT_EQ("1497 512 1920 938", rectOf(MorLayoutManager::CONDITIONS_FORM));
    // The height is 1040 - 938 = 102, just the minimum of the outputs view.
    EXPECT_EQ("1017 938 1920 1040", rectOf(MorLayoutManager::OUTPUTS_FORM));
    EXPECT_EQ("0 884 1017 1040", rectOf(MorLayoutManager::CONSOLE_FORM));

    // the first placement itself
    manager.placeDefaultLayout1(1017, 1497, 375, 750);
    EXPECT_EQ("1497 86 1920 375", rectOf(MorLayoutManager::MATERIALS_FORM));
    EXPECT_EQ("1017 750 1920 1040", rectOf(MorLayoutManager::OUTPUTS_FORM));

    // A visible console takes its strip from the construction view, whose bottom edge moves from
    // 1040 to 884. The heights are 884 - 86 = 798 with the console and 1040 - 86 = 954 without it.
    console.visible = true;
    manager.setDefaultLayout(0);
    EXPECT_EQ("0 86 1017 884", rectOf(MorLayoutManager::CONSTRUCTION_FORM));
    EXPECT_EQ(798, manager.constructionHeightWithConsole());
    EXPECT_EQ(954, manager.constructionHeightWithoutConsole());

    // Applying turns edges into position and size for each window: 86 to 375 becomes a height of
    // 289.
    manager.applyLayouts();
    EXPECT_EQ(1497, materials.l);
    EXPECT_EQ(289, materials.h);     // the console's strip fits: no shift of the rows
}

// Views that need more than their design widths (the assignments view for
// its info group, the conditions view for its longest type) get that much
// on a full-HD screen: the construction view gives the room, and the
// materials view shares the conditions view's column.
TEST_F(Layouts, WiderViewsTakeTheirRoomFromTheConstructionView) {
    // Widths are given out from the right: 1920 - 540 = 1380 starts the conditions column, and
    // 1380 - 512 = 868 starts the assignments. The construction view keeps the 868 pixels left of
    // that, far above its minimum.
    assignments.minW = 512;
    conditions.minW = 540;
    manager.initLayouts();
    EXPECT_EQ("0 86 868 1040", rectOf(MorLayoutManager::CONSTRUCTION_FORM));
    EXPECT_EQ("868 86 1380 938", rectOf(MorLayoutManager::ASSIGNMENTS_FORM));
    EXPECT_EQ("1380 86 1920 512", rectOf(MorLayoutManager::MATERIALS_FORM));
    EXPECT_EQ("1380 512 1920 938", rectOf(MorLayoutManager::CONDITIONS_FORM));
    EXPECT_EQ("868 938 1920 1040", rectOf(MorLayoutManager::OUTPUTS_FORM));
}

TEST_F(Layouts, NarrowScreensUseDefaultLayoutTwo) {
    // The construction view beside the wider of two groups: 280 + max(324 + 300, 280) = 904
    // pixels. In layout 2, 0.7 of that is 632 and leaves 272 for the assignments, which need 324,
    // so the column starts at 904 - 324 = 580.
    const int minWidth = d(420) + std::max(d(486) + 300, d(420));
    metrics.info = ScreenInfo{ minWidth, 1080, 1040, 96 };
    manager.initLayouts();      // exactly the minimum width: layout 2
    EXPECT_EQ(minWidth, manager.minimumWidth(0));
    // Layout 2 stacks three views in one place, so equal rectangles tell it from layout 1.
    const std::string shared = rectOf(MorLayoutManager::MATERIALS_FORM);
    EXPECT_EQ(shared, rectOf(MorLayoutManager::CONDITIONS_FORM));
    EXPECT_EQ(shared, rectOf(MorLayoutManager::OUTPUTS_FORM));
    // 0.7 of the width leaves the assignments too narrow: the column moves left
    EXPECT_EQ(minWidth - d(486), manager.layout(MorLayoutManager::MATERIALS_FORM).rect.left);

    // The limit is treated differently here: initLayouts() avoids layout 1 at exactly the minimum
    // width, while an explicit request for it is granted.
    manager.setDefaultLayout(0);    // layout 1 still fits
    EXPECT_NE(rectOf(MorLayoutManager::MATERIALS_FORM), rectOf(MorLayoutManager::CONDITIONS_FORM));

    metrics.info = ScreenInfo{ 800, 600, 0, 96 };   // no work area: height - 50
    // 800 is less than the 904 that layout 1 needs, so the request for it ends in layout 2. The
    // bottom is 600 - 50 = 550, because the screen reports no work area.
    manager.setDefaultLayout(0);
    EXPECT_EQ(550, manager.workAreaBottom);
    EXPECT_EQ(rectOf(MorLayoutManager::MATERIALS_FORM), rectOf(MorLayoutManager::OUTPUTS_FORM));
    // every view keeps at least its minimum size
    for (const auto & entry : manager.layouts()) {
        const MorFormLayout & l = entry.second;
        EXPECT_GE(l.width(), l.minWidth()) << entry.first;
        EXPECT_GE(l.height(), l.minHeight()) << entry.first;
    }
}

TEST_F(Layouts, StoredLayoutsAndMovingBelowTheMainWindow) {
    TempFolder tmp("layouts");
    PLATFORM::IniSettingsStore store("Software\\ZBL\\Morvena 5.9", tmp.str());
    const std::string key = "\\Software\\ZBL\\Morvena 5.9\\Layouts";
    // The layouts must exist before they are written, and they later serve as the fallback for
    // entries that cannot be read.
    manager.initLayouts();
    manager.writeToRegistry(store, key);
    EXPECT_EQ("0 0 1920 86", store.readString(key, "MainForm"));
    EXPECT_EQ(7u, store.valueNames(key).size());

    // Three kinds of unusual entries: too few numbers, a complete rectangle below the view's
    // minimum size, and a value of the wrong type.
    store.writeString(key, "MaterialsForm", "1 2 3");
    store.writeString(key, "OutputsForm", "0 0 20 20");
    store.writeInteger(key, "ConditionsForm", 5);
    const std::string materialsBefore = rectOf(MorLayoutManager::MATERIALS_FORM);
    const std::string conditionsBefore = rectOf(MorLayoutManager::CONDITIONS_FORM);
    manager.readFromRegistry(store, key);
    // Bad entries do not spoil the rest: two windows keep their former rectangles, the outputs
    // take the small one as stored, and the layout still counts as restorable.
    EXPECT_TRUE(manager.restorable());
    EXPECT_EQ(materialsBefore, rectOf(MorLayoutManager::MATERIALS_FORM));
    EXPECT_EQ(conditionsBefore, rectOf(MorLayoutManager::CONDITIONS_FORM));
    EXPECT_EQ("0 0 20 20", rectOf(MorLayoutManager::OUTPUTS_FORM));

    // through the settings: save, read back, restore
    test_support::TempFolder data("layoutdata");
    ::setenv("XDG_DATA_HOME", data.str().c_str(), 1);
    // The configuration has a layout manager of its own, which needs its own metrics and forms.
    // Nothing set on the fixture's manager carries over.
    MorConfig config(&store, ZBL::Path(tmp.str()));
    config.layoutManager.setScreenMetrics(&metrics);
    config.layoutManager.setForm(MorLayoutManager::MATERIALS_FORM, &materials);
    config.layoutManager.initLayouts();
    materials.setBounds(10, 200, 400, 300);
    // The order matters: the window's bounds go into the layout, the layout into the settings, and
    // only then is there something to read back.
    config.layoutManager.storeCurrentLayout();
    config.writeLayouts();
    config.readLayouts();
    EXPECT_TRUE(config.layoutManager.restorable());
    // Stored as edges: 10 + 400 = 410 and 200 + 300 = 500. This also replaces the broken entry
    // from above.
    EXPECT_EQ("10 200 410 500", store.readString(key, "MaterialsForm"));

    // a view moved partly under the main window goes down and keeps its height
    materials.setBounds(5, 40, 300, 250);
    // The top edge at 40 lies above the main window's bottom at 86, so the view is shifted by 46
    // pixels rather than cut.
    manager.moveFormTo(&materials);
    EXPECT_EQ(86, materials.t);
    EXPECT_EQ(250, materials.h);
    EXPECT_EQ(5, materials.l);
}

TEST_F(Layouts, MovingBelowTheMainWindowOnASecondScreen) {
    // a second screen of 1920 x 1080 right of the primary one
    ScreenInfo twoScreens{ 1920, 1080, 1040, 96 };
    // The right edge of both screens together. The width of 1920 still describes the primary
    // screen alone, so a limit based on it would pull views back from the second screen.
    twoScreens.desktopRight = 3840;
    twoScreens.desktopBottom = 1080;
    metrics.info = twoScreens;
    manager.initLayouts();
    struct Case {
        int l, t, w, h;         // where the view was resized to
        int el, et, ew, eh;     // where it must end
    };
    // The two cut cases in numbers: 3600 + 500 = 4100 exceeds 3840, which leaves a width of 240,
    // and a view from -50 to 450 starts at 0 and keeps its right edge, which leaves 450.
    const Case cases[] = {
        { 2000, 100, 600, 400, 2000, 100, 600, 400 },      // wholly on the second screen: stays
        { 2000, 40, 600, 400, 2000, 86, 600, 400 },        // into the strip: down, same height
        { 1700, 300, 500, 300, 1700, 300, 500, 300 },      // across both screens: stays
        { 3600, 300, 500, 300, 3600, 300, 240, 300 },      // beyond the desktop: cut at its edge
        { -50, 300, 500, 300, 0, 300, 450, 300 },          // left of it: cut at its edge
    };
    for (const Case & c : cases) {
        outputs.setBounds(c.l, c.t, c.w, c.h);
        // Works on the bounds the window has now, so they have to be set before the call.
        manager.moveFormTo(&outputs);
        EXPECT_EQ(c.el, outputs.l) << c.l << " " << c.t;
        EXPECT_EQ(c.et, outputs.t) << c.l << " " << c.t;
        EXPECT_EQ(c.ew, outputs.w) << c.l << " " << c.t;
        EXPECT_EQ(c.eh, outputs.h) << c.l << " " << c.t;
    }
    // on one screen the view is cut at the screen's right edge as before
    metrics.info = ScreenInfo{ 1920, 1080, 1040, 96 };
    // This screen gives no desktop edges, so the limit falls back to its width: 1920 - 1700 = 220.
    outputs.setBounds(1700, 300, 500, 300);
    manager.moveFormTo(&outputs);
    EXPECT_EQ(1700, outputs.l);
    EXPECT_EQ(220, outputs.w);
}

// --- message receivers ---------------------------------------------------------

namespace {

// Records the lines and whether the console was asked to appear, so the receiver can be tested
// without a window.
class FakeConsole : public ConsoleSink {
public:
    void addLine(const std::string & line) override { lines.push_back(line); }
    bool isShown() const override { return shown; }
    void showConsole() override { shown = true; ++showCalls; }
    std::vector<std::string> lines;
    bool shown = false;
    int showCalls = 0;
};

class FakeOutputBox : public OutputBox {
public:
    int lineCount() const override { return static_cast<int>(lines.size()); }
    std::string lastLine() const override { return lines.empty() ? std::string() : lines.back(); }
    // Needs at least one line, as back() of an empty vector is undefined. The attributes of the
    // line stay as they were when it was added.
    void replaceLastLine(const std::string & l) override { lines.back() = l; }
    // The colour and weight in force at this moment are stored with the line, so the receiver has
    // to set them before it adds the text. Both vectors grow together and must be cleared
    // together.
    void addLine(const std::string & l) override { lines.push_back(l); attributes.push_back(colour + (bold ? "+bold" : "")); }
    void setSelectionColor(PLATFORM::TColor c) override { colour = c == PLATFORM::clYellow ? "yellow" : c == PLATFORM::clRed ? "red" : "?"; }
    void setSelectionBold(bool b) override { bold = b; }
    std::vector<std::string> lines, attributes;
    std::string colour = "plain";
    bool bold = false;
};

class Receivers : public ::testing::Test {
protected:
    // The temporary folder is a member and therefore exists before this body runs. The variable
    // has to be set before a receiver is built, because the log path depends on it.
    Receivers() { ::setenv("XDG_DATA_HOME", tmp.str().c_str(), 1); }
    std::string log() const { return readFile(MorvenaGUIMsgReceiver::programLogPath()); }
    TempFolder tmp{ "receivers" };
};

} // namespace

TEST_F(Receivers, ProgramLogAndConsole) {
    EXPECT_EQ(tmp.str() + "/ZBL/Morvena_5_8.log", MorvenaGUIMsgReceiver::programLogPath());
    // The folder must exist before the old log can be written into it.
    std::filesystem::create_directories(tmp.path() / "ZBL");
    test_support::writeFile(MorvenaGUIMsgReceiver::programLogPath(), "old run\n");
    // Creating the receiver empties the log of an earlier run. The 2 is the highest detail level
    // it lets through.
    MorvenaGUIMsgReceiver receiver(2);
    EXPECT_EQ("", log());

    // no console view yet: dropped
    receiver.msg("early", ZBL::MSG_ERROR, "[x]", 0);
    EXPECT_EQ("", log());

    FakeConsole console;
    receiver.setConsole(&console);
    // Level 3 is above the limit of 2, so the message reaches neither the log nor the console and
    // does not open the console.
    receiver.msg("too detailed", ZBL::MSG_WARNING, "[x]", 3);
    EXPECT_EQ("", log());
    EXPECT_FALSE(console.shown);

    ZBL::MessageHandlerRegistry::instance().setMessageHandler(&receiver);
    // Sent through the registry, as the program's own messages are. The prefix appears once per
    // message, not per line, and the final newline adds no empty line.
    ZBL::message("first\nsecond\n", ZBL::MSG_ERROR, "[x]", -1);
    // The registry must let go of the receiver, which is a local object of this test.
    ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
    EXPECT_EQ("ERROR: first\nsecond\n", log());
    EXPECT_EQ((std::vector<std::string>{ "ERROR: first", "second" }), console.lines);
    EXPECT_TRUE(console.shown);

    // A level equal to the limit still passes. The empty warning after it is not dropped either
    // and leaves its bare prefix in the log.
    receiver.msg("careful", ZBL::MSG_WARNING, "[x]", 2);
    receiver.msg("", ZBL::MSG_WARNING, "[x]", 2);
    EXPECT_EQ("ERROR: first\nsecond\nWARNING: careful\nWARNING: \n", log());

    // Reset so that the next two messages have to show the console again. They do, but add nothing
    // to the four lines or to the log.
    console.shown = false;
    receiver.msg("busy", ZBL::MSG_PROGRESS, "[x]", 0);
    receiver.msg("debug", ZBL::MSG_DEBUG, "[x]", 0);
    EXPECT_TRUE(console.shown);
    EXPECT_EQ(4u, console.lines.size());
    EXPECT_EQ("ERROR: first\nsecond\nWARNING: careful\nWARNING: \n", log());
}

TEST_F(Receivers, RunMessagesStarsAndRunLog) {
    const std::string project = tmp.file("wall.qpj");
    FakeOutputBox box;
    PLATFORM::CountingEventPump pump;
    {
        // Limit 2, the run log switched on, and optional targets for text and event handling. The
        // inner scope matters, since the end of the receiver closes the log.
        SolverGUIMsgReceiver receiver(2, true, &box, &pump);
        receiver.openRunLog(project, false);
        // The box breaks rows of stars after 40, so 85 give 40 + 40 + 5. The log below has them in
        // one unbroken row. Events are pumped once per star.
        for (int i = 0; i < 85; ++i)
            receiver.msg("*", ZBL::MSG_PROGRESS, "[s]", 0);
        EXPECT_EQ((std::vector<std::string>{ std::string(40, '*'), std::string(40, '*'), "*****" }), box.lines);
        EXPECT_EQ(85, pump.count);
        // An empty error is ignored completely: no line, no log entry and no pumping of events.
        receiver.msg("", ZBL::MSG_ERROR, "[s]", 0);
        EXPECT_EQ(85, pump.count);

        box.lines.clear();
        box.attributes.clear();
        // The leading newline starts a new line in the log, but the box gets the text without it.
        receiver.msg("\nTime: 1.5 days", ZBL::MSG_PROGRESS, "[s]", 0);     // 15 characters
        // The star continues the line already there, because a progress message does not end its
        // line.
        receiver.msg("*", ZBL::MSG_PROGRESS, "[s]", 0);
        EXPECT_EQ(std::vector<std::string>{ "Time: 1.5 days*" }, box.lines);
        receiver.msg("hidden", ZBL::MSG_PROGRESS, "[s]", 3);
        // In the box the tab between the letters becomes a space, while the log keeps it. A
        // message that is just a tab stays unchanged in both.
        receiver.msg("a\tb", ZBL::MSG_WARNING, "[s]", 1);
        receiver.msg("\t", ZBL::MSG_WARNING, "[s]", 1);
        receiver.msg("too detailed", ZBL::MSG_WARNING, "[s]", 3);
        // Errors pass whatever their level, here 4 against a limit of 2, while the warning before
        // it was held back at 3. Each of its lines becomes a separate red and bold line in the
        // box.
        receiver.msg("bad\nworse", ZBL::MSG_ERROR, "[s]", 4);
        // Plain messages go to the log and not to the box.
        receiver.msg("plain", ZBL::MSG_PLAIN, "[s]", 0);
        EXPECT_EQ((std::vector<std::string>{ "Time: 1.5 days*", "a b", "\t", "bad", "worse" }), box.lines);
        EXPECT_EQ((std::vector<std::string>{ "plain", "yellow", "yellow", "red+bold", "red+bold" }),
                  box.attributes);
    }
    EXPECT_FALSE(SolverGUIMsgReceiver::runLog);
    // The warning follows the star directly, because progress text is logged without a newline of
    // its own. The messages at level 3 are missing here too.
    EXPECT_EQ(std::string(85, '*') + "\nTime: 1.5 days*a\tb\n\t\nbad\nworse\nplain\n", readFile(project + ".output"));

    // a restarted run appends, a fresh run truncates
    {
        // Box and pump are left out here, and the run log is written all the same.
        SolverGUIMsgReceiver receiver(2, true);
        receiver.openRunLog(project, true);
        receiver.msg("next", ZBL::MSG_ERROR, "[s]", 0);
    }
    EXPECT_EQ(std::string(85, '*') + "\nTime: 1.5 days*a\tb\n\t\nbad\nworse\nplain\n"
                  + "\n----------- continued -------------\n\nnext\n",
              readFile(project + ".output"));
    {
        SolverGUIMsgReceiver receiver(2, true);
        receiver.openRunLog(project, false);
        receiver.msg("fresh", ZBL::MSG_ERROR, "[s]", 0);
    }
    EXPECT_EQ("fresh\n", readFile(project + ".output"));

    // without the log switch an earlier run log is still closed
    SolverGUIMsgReceiver first(2, true);
    first.openRunLog(project, false);
    SolverGUIMsgReceiver second(2, false);
    // The run log is shared by all receivers, so this call closes the one the first receiver
    // opened, and with the switch off it opens no new one.
    second.openRunLog(project, false);
    EXPECT_FALSE(SolverGUIMsgReceiver::runLog);
}

TEST(ConsoleForm, LinesCheckItemAndConstructionHeight) {
    FixedScreenMetrics metrics(ScreenInfo{ 1920, 1080, 1040, 96 });
    MorLayoutManager manager(&metrics);
    TMorConsoleForm form;
    EXPECT_EQ("Warnings and error log console (click right to delete messages)", form.windowTitle().toStdString());
    // 81 design pixels at 144 per inch are 54 at 96.
    EXPECT_EQ(54, form.minimumWidth());
    EXPECT_TRUE(form.memo()->isReadOnly());
    QAction showConsole("Show console window", nullptr);
    showConsole.setCheckable(true);
    showConsole.setChecked(true);
    // Connecting the menu item brings it in line with the window: it was checked while the console
    // is hidden, so the check is removed.
    form.setShowConsoleAction(&showConsole);
    EXPECT_FALSE(showConsole.isChecked());
    form.setLayoutManager(&manager);
    std::vector<int> heights;
    // Called with the new height of the construction view whenever the console appears or goes
    // away.
    form.setConstructionHeight = [&](int h) { heights.push_back(h); };

    // Text is split at its newlines, and the one at the end does not produce an empty row.
    form.addText("converted\nwith 2 warnings\n");
    form.addLine("ERROR: x");
    EXPECT_EQ((QStringList{ "converted", "with 2 warnings", "ERROR: x" }), form.lines());

    form.showConsole();
    EXPECT_TRUE(form.isShown());
    EXPECT_TRUE(showConsole.isChecked());
    // Closing by the user must also uncheck the menu item and give the strip back to the
    // construction view.
    form.close();
    EXPECT_FALSE(form.isShown());
    EXPECT_FALSE(showConsole.isChecked());
    // First 798 for the shown console, then 954 after closing, the same heights as in the default
    // layout test.
    EXPECT_EQ((std::vector<int>{ 798, 954 }), heights);
    // Setting the check mark by code does not show the window by itself. updateView() then makes
    // the window follow the item.
    showConsole.setChecked(true);
    form.updateView();
    EXPECT_TRUE(form.isShown());
    EXPECT_EQ(798, heights.back());

    QAction * clear = form.popupMenu()->findChild<QAction *>("ClearMessages");
    // Stops the test here if the entry is missing, because the next lines dereference it.
    ASSERT_NE(nullptr, clear);
    EXPECT_EQ("Clear messages", clear->text().toStdString());
    clear->trigger();
    EXPECT_TRUE(form.lines().isEmpty());
}

// --- helpers of the editors ------------------------------------------------------

TEST(MorGuiHelpers, KeywordsParametersAndEditor) {
    // The same tables are reached by number or by keyword, and an unknown number throws instead of
    // giving an empty text.
    EXPECT_EQ("Heat conduction", keywordCaption("MorBoundaryCond::condition_t", 0));
    EXPECT_EQ("Flux output", keywordDescription("MorSelection::assignment_t", "FLUXOUTPUT"));
    EXPECT_THROW(keywordCaption("MorBoundaryCond::condition_t", 999), std::exception);

    QLineEdit edit;
    QComboBox combo;
    combo.addItems({ "C", "K" });
    ZBL::Parameter p;
    // A decimal comma is accepted and read as 20.5. The unit is C, since a combo box selects the
    // first item it receives.
    edit.setText("20,5");
    readParameterFromEdit(p, "MorBoundaryCond::condition_t", 1, &edit, &combo);
    EXPECT_EQ("VAPDIFF", p.name);
    EXPECT_EQ(20.5, p.get_IO_value());
    EXPECT_EQ("C", p.IO_unit.name());
    // Text that is no number clears the parameter instead of leaving the 20.5 from before, so an
    // empty name tells the caller that the input failed.
    edit.setText("warm");
    readParameterFromEdit(p, "MorBoundaryCond::condition_t", 1, &edit, &combo);
    EXPECT_EQ("", p.name);
    EXPECT_EQ(0, p.value);

    TempFolder tmp("editor");
    ::setenv("XDG_DATA_HOME", tmp.str().c_str(), 1);
    PLATFORM::IniSettingsStore store("Software\\ZBL\\Morvena 5.9", tmp.str());
    MorConfig config(&store, ZBL::Path(tmp.str()));
    // The command holds a quoted path with a space and an option. The quotes keep the path in one
    // piece and are removed before the launch.
    config.setTextEditor("\"/opt/my editor/ed\" -w");
    PLATFORM::RecordingProcessLauncher launcher;
    PLATFORM::ScriptedMessageBoxes boxes;
    // The file name contains a space and quotes of its own. It must arrive as one unchanged
    // argument after the editor's options, so it may not be joined to the command and split again.
    sendFile2TextEdit(ZBL::Path("/p/wall \"1\".qpj.output"), config, launcher, boxes);
    ASSERT_EQ(1u, launcher.requests.size());
    EXPECT_EQ("/opt/my editor/ed", launcher.requests[0].program);
    EXPECT_EQ((std::vector<std::string>{ "-w", "/p/wall \"1\".qpj.output" }), launcher.requests[0].arguments);
    EXPECT_TRUE(boxes.calls.empty());
    launcher.failWith = "No such file or directory";
    // The answer has to be queued before the call, which asks for it as soon as the launch fails.
    boxes.answer(PLATFORM::mrOk);
    sendFile2TextEdit(ZBL::Path("/p/a.txt"), config, launcher, boxes);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Couldn't start editor. Set editor path manually in configuration options! Error message was: "
              "No such file or directory",
              boxes.calls[0].text);
}
