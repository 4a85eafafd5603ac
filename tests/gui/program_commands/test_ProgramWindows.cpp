// Windows of Morvena5 that a user works in beside another, in the program's
// own start-up under a window manager (openbox on a virtual X server): every
// dialog runs in Qt's own modal loop; clicks and keys reach the windows
// through the window system's input (not by calling the controls), so that
// a window that the modal loop blocks does not take them.
//   - A window that a modal dialog opens takes input while the dialog stays
//     open: the batch window of the simulation start dialog (a job chosen in
//     its list and deleted with the Delete key, Save, the window manager's
//     close) and its help window (the window manager's close), the chart
//     window of the climate dialog's preview (its menu
//     opens, the window manager's close closes it).
//   - The default solver without a terminal program on PATH: its output
//     comes in a console window of the program's own, with the end and the
//     exit status; a project whose climate file is missing shows the
//     solver's message and a failing status; with "Close console window
//     after finishing simulation" the window closes itself at the end; a
//     second start of the project while its console window runs is
//     refused.
//   - The main menu's keys work in the views: Ctrl+Z and Shift+Ctrl+Z in
//     each of the five editing views undo and redo, Ctrl+S saves the
//     project; the construction view's own F1 still opens its help page.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "gui/climate/TMorClimateEditForm.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "gui/simulation/TMorSolverConsoleForm.h"
#include "platform/gui/HelpWindow.h"
#include "tests/gui/program_commands/ConsoleRun.h"
#include "tests/gui/program_commands/ProgramFixture.h"
#include "tests/gui/program_commands/WindowInput.h"
#include "tests/gui/program_commands/WindowManagerClose.h"

using namespace MORVENA;
using namespace program_test;
namespace fs = std::filesystem;


// The list starts with the two jobs of the file, and the start dialog adds a third. The steps
// delete the first job, save, and close the batch window and then the help window, checking after
// each close that the start dialog is still the modal window. What the steps see goes into locals,
// which are compared after run() has returned.
TEST_F(ProgramCommands, BatchWindowOpenedFromTheStartDialogTakesInput) {
    const std::vector<std::string> fileJobs = {
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/first.qpj\"",
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/second.qpj\"",
    };
    // Written with "\r\n" line ends, while the check after Save expects "\n" ends. The first
    // listed job must equal fileJobs[0] exactly, so no "\r" may be left in the list text.
    const std::string batch = tmp.write("jobs.bat", fileJobs[0] + "\r\n" + fileJobs[1] + "\r\n");
    dialogs.choose({ batch });
    std::vector<std::string> listedBefore, listedAfter;
    bool firstSelected = false;
    std::string statusSaved;
    bool closedWhileDialogOpen = false;
    // Found by the ready check of one step and used by that step's action and by the next step, so
    // it has to live outside the lambdas.
    PLATFORM::HelpWindow * help = nullptr;
    std::string helpPage;
    bool helpClosedWhileDialogOpen = false;
    // The lambda gets the main form and returns the script as a list of steps. A step has a
    // description, a condition that says when it may start, and an action. Conditions can be
    // called repeatedly before they hold, so they must tolerate windows that have not come up yet.
    // The steps run after this lambda has returned, so they may refer to the test's locals but not
    // to locals of the lambda.
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
            { "simulation start: Add to batch file...", modalIs(&MorSimStartForm),
              []() { MorSimStartForm->addToBatchBtn->click(); } },
            { "batch window, beside the start dialog: click the first job", []() { return onScreen(MorBatchRunForm); },
              [&]() {
                  QListWidget & list = *MorBatchRunForm->lstbox_batchLines;
                  for (int i = 0; i < list.count(); ++i)
                      listedBefore.push_back(list.item(i)->text().toStdString());
                  // Drops a selection the window may have made itself, so that firstSelected can
                  // come only from the click that follows.
                  list.clearSelection();
                  // The items are painted on the viewport and visualItemRect() is in its
                  // coordinates, so the click goes to the viewport and not to the list widget.
                  click(*list.viewport(), list.visualItemRect(list.item(0)).center());
                  firstSelected = list.count() > 0 && list.item(0)->isSelected() && list.selectedItems().size() == 1;
              } },
            activate("the batch window becomes the active window", &MorBatchRunForm),
            { "batch window: Delete, Save, the window manager's close", []() { return true; },
              [&]() {
                  QListWidget & list = *MorBatchRunForm->lstbox_batchLines;
                  // clicked once more in the active window: the list has the focus
                  click(*list.viewport(), list.visualItemRect(list.item(0)).center());
                  key(list, Qt::Key_Delete);
                  click(*MorBatchRunForm->btn_save);
                  // Read after Save but before the close, while the window still shows the state
                  // that was written to the file.
                  for (int i = 0; i < list.count(); ++i)
                      listedAfter.push_back(list.item(i)->text().toStdString());
                  statusSaved = MorBatchRunForm->EditStatus->text().toStdString();
                  EXPECT_TRUE(closeByWindowManager(*MorBatchRunForm));
              } },
            { "batch window closed by the window manager", []() { return !MorBatchRunForm->isVisible(); },
              [&]() {
                  // The start dialog must still be the modal window here. If closing the batch
                  // window had ended it too, activeModalWidget() would be null or another window.
                  closedWhileDialogOpen = QApplication::activeModalWidget() == MorSimStartForm;
                  MorSimStartForm->helpButton->click();
              } },
            // the help window of the dialog likewise
            { "help window beside the start dialog: the window manager's close",
              [&]() {
                  // The window is looked up by its class name, and the cast relies on that name
                  // being the class it is cast to. The lookup is repeated with each call of the
                  // condition until the window is on screen.
                  help = static_cast<PLATFORM::HelpWindow *>(shownWindow("PLATFORM::HelpWindow"));
                  return onScreen(help);
              },
              [&]() {
                  // Keeps just the file name, so the check does not depend on the folder the help
                  // is installed in.
                  helpPage = fs::path(help->page().toStdString()).filename().string();
                  EXPECT_TRUE(closeByWindowManager(*help));
              } },
            { "help window closed", [&]() { return !help->isVisible(); },
              [&]() {
                  helpClosedWhileDialogOpen = QApplication::activeModalWidget() == MorSimStartForm;
                  MorSimStartForm->closeButton->click();
              } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(firstSelected);
    // An ASSERT, as the lines below index entries 0 to 2: two jobs from the file and one added by
    // the start dialog.
    ASSERT_EQ(3u, listedBefore.size());
    EXPECT_EQ(fileJobs[0], listedBefore[0]);
    // With jobs A, B and C listed before, deleting A must leave B and C in that order, both in the
    // list and, further down, in the saved file.
    EXPECT_EQ((std::vector<std::string>{ listedBefore[1], listedBefore[2] }), listedAfter);
    EXPECT_EQ("ready", statusSaved);
    EXPECT_EQ(listedBefore[1] + "\n" + listedBefore[2] + "\n", readFile(batch));
    EXPECT_TRUE(closedWhileDialogOpen);
    EXPECT_EQ("DlgMorSimStartForm.htm", helpPage);
    EXPECT_TRUE(helpClosedWhileDialogOpen);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

// A menu is the probe for input: it opens from a click on the menu bar only if the modal climate
// dialog does not block the chart window. The window is then closed through the window manager
// while the dialog is still open.
TEST_F(ProgramCommands, ChartPreviewOpenedFromTheClimateDialogTakesInput) {
    QWidget * chart = nullptr;
    bool menuOpened = false;
    // The answer has to be in place before run(), because the question comes up in the middle of
    // the window's close.
    boxes.answers = { PLATFORM::mrNo };     // the chart window's close query: not saved
    bool closedWhileDialogOpen = false;
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        return {
            { "conditions view: the first climate condition, Edit",
              []() { return QApplication::activeModalWidget() == nullptr; },
              []() {
                  MorConditionsForm->setActivePage(ConditionGridModel::CLIMATE);
                  MorConditionsForm->selectRows(MorConditionsForm->grid(ConditionGridModel::CLIMATE), 1, 1);
                  // Edit opens the modal climate dialog, so it is deferred like the start dialog's
                  // command; the preview button in the next step is clicked directly, as the chart
                  // window opens beside the dialog.
                  UserSteps::later([]() { MorConditionsForm->editCondition->trigger(); });
              } },
            { "climate dialog: preview", modalIs(&MorClimateEditForm),
              []() { MorClimateEditForm->chartButton->click(); } },
            { "the chart window comes up beside the climate dialog",
              [&]() {
                  chart = shownWindow("TChart2DForm");
                  return onScreen(chart);
              },
              [&]() {
                  QMenuBar * bar = chart->findChild<QMenuBar *>();
                  // An ASSERT inside a lambda leaves only that lambda, not the test. It keeps the
                  // lines below from using a null menu bar or an empty list of actions.
                  ASSERT_NE(nullptr, bar);
                  ASSERT_FALSE(bar->actions().isEmpty());
                  // A menu title is not a widget of its own, so the click is aimed at the centre
                  // of the area that the bar gives to its first action.
                  click(*bar, bar->actionGeometry(bar->actions().first()).center());
              } },
            { "chart window: its first menu opens", [&]() { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
              [&]() {
                  menuOpened = true;
                  key(*QApplication::activePopupWidget(), Qt::Key_Escape);
                  // An open popup takes the mouse and keyboard input of the application, so it is
                  // closed here if Escape has not done so, before the window manager's close is
                  // sent.
                  if (QApplication::activePopupWidget() != nullptr)
                      QApplication::activePopupWidget()->close();
                  EXPECT_TRUE(closeByWindowManager(*chart));
              } },
            { "chart window closed by the window manager", []() { return shownWindow("TChart2DForm") == nullptr; },
              [&]() {
                  // The condition of this step looks the chart window up anew and does not ask the
                  // stored pointer, so nothing touches the window object after its close.
                  closedWhileDialogOpen = QApplication::activeModalWidget() == MorClimateEditForm;
                  MorClimateEditForm->reject();
              } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(menuOpened);
    EXPECT_TRUE(closedWhileDialogOpen);
    // the close came through: the window asked its close query
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_NE(std::string::npos, boxes.texts[0].find("Do you want to save the chart?")) << boxes.texts[0];
}


// Three runs in one program session: one that succeeds, one that fails because the climate folder
// is renamed away, and one that closes its window at the end. The helpers start, finished and
// staysOpen build the steps for a given Run, and the results are compared after run(). The folder
// is back in place before the third run starts.
TEST_F(ProgramCommands, DefaultSolverWithoutTerminalShowsItsRunInAConsoleWindow) {
    PathWithoutTerminal path;
    // a short run: two days of the example
    ASSERT_TRUE(setDuration(project, "2 d"));
    // The climate folder is a sibling of the folder that holds the project: for a/b/p the path is
    // a/climate, and it is renamed to a/climate.away for the failing run.
    const fs::path climate = fs::path(project).parent_path().parent_path() / "climate";
    const fs::path hidden = climate.string() + ".away";
    // Six answers for three runs leave room for more than one question. The loop at the end of the
    // test checks the text of the questions but not their number.
    for (int i = 0; i < 6; ++i)
        boxes.answers.push_back(PLATFORM::mrYes);   // overwrite the data of the run before

    // What one run showed. The defaults are values that the checks reject, so a step that did not
    // get to its work makes the test fail; terminal starts as "unset" because the expected value
    // is the empty string.
    struct Run {
        std::string name;
        std::string terminal = "unset";
        std::string output;
        std::string title;
        bool endShown = false;     // scrolled to the last line
        bool stillOpen = false;
        bool closedItself = false;
    };
    Run good{ "finished" }, failing{ "failed" }, closing{ "closing" };
    ShowCounter consoleShows("MorSolverConsoleForm");
    // A QPointer becomes null when the window object is destroyed. The steps use this to tell a
    // window that has gone from one that is still open, and to avoid a dangling pointer when the
    // window closes itself.
    QPointer<TMorSolverConsoleForm> consoleWindow;
    int starts = 0;     // console windows that came up
    // The returned steps outlive this call. They therefore hold closeAtEnd by value, while run
    // refers to a Run of the test that lives until the checks.
    auto start = [&](TMorMainForm & w, bool closeAtEnd, Run & run) -> std::vector<UserSteps::Step> {
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
            { "simulation start: the default solver, Run simulation from start", modalIs(&MorSimStartForm),
              [&run, closeAtEnd]() {
                  run.terminal = MorSimStartForm->terminal;
                  EXPECT_EQ("External Solver (standard)", MorSimStartForm->solverCombo->currentText().toStdString());
                  MorSimStartForm->closeOnExitCheck->setChecked(closeAtEnd);
                  UserSteps::later([]() { MorSimStartForm->runButton->click(); });
              } },
            { "the start dialog closed, a console window came up", [&, expected = ++starts]() {
                  // The initializer of expected runs when the steps are built, not when they are
                  // carried out, so the three calls of start() get 1, 2 and 3. Counting shows, and
                  // not looking for an open window, lets the step pass even if a short run has
                  // already closed its window; console() may then return null.
                  consoleWindow = console();
                  return QApplication::activeModalWidget() == nullptr && consoleShows.count == expected;
              },
              [&run]() {
                  if (QWidget * c = console())
                      run.title = c->windowTitle().toStdString();
              } },
        };
    };
    auto finished = [&](Run & run) -> UserSteps::Step {
        // Also true when the window has already gone, so that a window that closes too early does
        // not leave the step waiting. The action then leaves output empty, and the checks on its
        // text fail.
        return { "the run ends", [&]() { return consoleWindow == nullptr || !consoleWindow->running(); },
                 [&]() {
                     if (consoleWindow == nullptr) {
                         run.closedItself = true;
                         return;
                     }
                     run.output = consoleWindow->outputMemo->toPlainText().toStdString();
                 } };
    };
    auto staysOpen = [&](Run & run) -> UserSteps::Step {
        // The clock starts with the first call of the condition, not when the step is built, which
        // may be long before. A call right after the start sees about 0 ms and returns false; one
        // at 1001 ms returns true. The timer is shared because the lambda may be copied, and all
        // copies must measure from the same start.
        return { "a second later the window is still there", [clock = std::make_shared<QElapsedTimer>()]() {
                    if (!clock->isValid())
                        clock->start();
                    return clock->elapsed() > 1000;
                },
                 [&]() {
                     run.stillOpen = consoleWindow != nullptr && consoleWindow->isVisible();
                     if (consoleWindow != nullptr) {
                         const QScrollBar * bar = consoleWindow->outputMemo->verticalScrollBar();
                         // The scroll bar is at its maximum when the last line is in view, so this
                         // tells whether the output followed the text to the end without the user
                         // scrolling.
                         run.endShown = bar->value() == bar->maximum();
                         // the window as the user sees it at the end
                         const fs::path pictures = fs::path(MORVENA_PROGRAM_FOLDER).parent_path() / "screenshots";
                         fs::create_directories(pictures);
                         consoleWindow->grab().save(
                             QString::fromStdString((pictures / ("SolverConsole_" + run.name + ".png")).string()));
                     }
                     if (consoleWindow != nullptr)
                         EXPECT_TRUE(closeByWindowManager(*consoleWindow));
                 } };
    };
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        // Installed here because the main form passed in shows that the application object exists
        // by now. It must come before the first step, or the first console window would not be
        // counted and the expected numbers would be off by one.
        qApp->installEventFilter(&consoleShows);
        std::vector<UserSteps::Step> steps = start(w, false, good);
        steps.push_back(finished(good));
        steps.push_back(staysOpen(good));
        // Waits until the console window of the first run is destroyed before the folder is moved,
        // so the finished run and the failing one do not overlap.
        steps.push_back({ "the console closed; the climate files taken away", [&]() { return consoleWindow == nullptr; },
                          [&]() { fs::rename(climate, hidden); } });
        for (UserSteps::Step & s : start(w, false, failing))
            steps.push_back(s);
        steps.push_back(finished(failing));
        steps.push_back(staysOpen(failing));
        steps.push_back({ "the console closed; the climate files back", [&]() { return consoleWindow == nullptr; },
                          [&]() { fs::rename(hidden, climate); } });
        for (UserSteps::Step & s : start(w, true, closing))
            steps.push_back(s);
        // Nothing in the script closes this window, so a null pointer here means it closed itself.
        // If it stayed open, this step would not become ready and closedItself would stay false.
        steps.push_back({ "the console closes itself at the end", [&]() { return consoleWindow == nullptr; },
                          [&]() { closing.closedItself = true; } });
        return steps;
    }));
    EXPECT_EQ("", good.terminal);
    EXPECT_EQ(3, consoleShows.count);
    // The title is the full project path, converted through fs::path so that both sides have the
    // same form.
    EXPECT_EQ(fs::path(project).string(), good.title);
    // the solver's own lines, the end and the exit status
    EXPECT_NE(std::string::npos, good.output.find("Reading project '" + project + "'")) << good.output;
    EXPECT_NE(std::string::npos, good.output.find("Simulation finished after")) << good.output;
    EXPECT_NE(std::string::npos, good.output.find("The solver ended with exit code 0.")) << good.output;
    EXPECT_TRUE(good.stillOpen);
    EXPECT_TRUE(good.endShown);
    EXPECT_NE(std::string::npos, failing.output.find("Cannot initialize solver. Program aborted.")) << failing.output;
    // The first digit must be 1 to 9: "exit code 1." and "exit code 10." match, "exit code 0."
    // does not. The exact status is left open.
    EXPECT_TRUE(std::regex_search(failing.output, std::regex("The solver ended with exit code [1-9][0-9]*\\.")))
        << failing.output;
    EXPECT_TRUE(failing.stillOpen);
    EXPECT_TRUE(closing.closedItself);
    for (const std::string & t : boxes.texts)
        EXPECT_EQ("Some project data exist in the output location.\nDo you want to overwrite these data?", t);
}

// One change to the project is undone and redone once in each view. Every pair of keys ends where
// it began, with undo possible and redo not, so the next view starts from the same state. After
// the last view the flip is still applied, which is why the saved file must differ from the text
// read at the start.
TEST_F(ProgramCommands, MainMenuKeysWorkInTheViews) {
    const std::string before = readFile(project);
    struct View {
        const char *                name;
        std::function<QWidget *()>  window;
        bool                        undone = false;
        bool                        redone = false;
    };
    // The steps keep references to the elements of this vector, so it must not grow or be
    // reordered once they are built.
    std::vector<View> views = {
        { "construction view", []() -> QWidget * { return MorConstructionForm; } },
        { "assignments view", []() -> QWidget * { return MorAssignmentsForm; } },
        { "materials view", []() -> QWidget * { return MorMaterialsForm; } },
        { "conditions view", []() -> QWidget * { return MorConditionsForm; } },
        { "outputs view", []() -> QWidget * { return MorOutputsForm; } },
    };
    bool modified = false, saved = false;
    std::string helpPage;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        // canUndo and canRedo are locals of the builder and are gone when the steps run, so the
        // steps capture copies of them. The copies refer to the main form, which is still there.
        auto canUndo = [&w]() { return w.action("ActionEditUndo")->isEnabled(); };
        auto canRedo = [&w]() { return w.action("ActionEditRedo")->isEnabled(); };
        std::vector<UserSteps::Step> steps = {
            { "main window: Edit > Flip in X-direction", []() { return QApplication::activeModalWidget() == nullptr; },
              [&, canUndo, canRedo]() {
                  w.action("ActionEditFlipX")->trigger();
                  // The precondition for the views: one undoable change and nothing to redo.
                  // Without it, the checks after Ctrl+Z and Shift+Ctrl+Z would say nothing.
                  modified = currentProject->isModified() && canUndo() && !canRedo();
              } },
        };
        for (View & v : views) {
            // The view is made active again should another window have taken
            // the activation meanwhile (a window placed again once the window
            // manager framed it may be activated late on a loaded machine).
            auto active = [&v]() {
                // Asking for activation is only a request to the window manager, so false is
                // returned after it and a later call sees whether the window became active.
                if (QApplication::activeWindow() == v.window())
                    return true;
                if (onScreen(v.window()))
                    v.window()->activateWindow();
                return false;
            };
            steps.push_back({ std::string(v.name) + " becomes the active window", active, []() {} });
            steps.push_back({ std::string(v.name) + ": Ctrl+Z", active, [&v, canUndo, canRedo]() {
                                 key(*v.window(), Qt::Key_Z, Qt::ControlModifier);
                                 // Both actions are checked: Ctrl+Z must have used up the only
                                 // change, so undo is off, and must have made it available to
                                 // redo. A key that did not arrive would leave undo enabled.
                                 v.undone = !canUndo() && canRedo();
                             } });
            steps.push_back({ std::string(v.name) + ": Shift+Ctrl+Z", active, [&v, canUndo, canRedo]() {
                                 key(*v.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                                 v.redone = canUndo() && !canRedo();
                             } });
        }
        // The outputs view is the last entry of views and so is already active after the loop; the
        // condition only confirms it.
        steps.push_back({ "outputs view: Ctrl+S", []() { return QApplication::activeWindow() == MorOutputsForm; },
                          [&]() {
                              key(*MorOutputsForm, Qt::Key_S, Qt::ControlModifier);
                              saved = currentProject != nullptr && !currentProject->isModified();
                          } });
        // a view's own key stays its own: F1 in the construction view opens
        // the view's page, not the program's help
        steps.push_back({ "construction view: F1",
                          []() {
                              if (QApplication::activeWindow() == MorConstructionForm)
                                  return true;
                              MorConstructionForm->activateWindow();
                              return false;
                          },
                          []() { key(*MorConstructionForm, Qt::Key_F1); } });
        steps.push_back({ "the help window shows a page",
                          [&]() {
                              auto * help = static_cast<PLATFORM::HelpWindow *>(shownWindow("PLATFORM::HelpWindow"));
                              if (help == nullptr || help->page().isEmpty())
                                  return false;
                              // The page name is taken in the condition, at the moment the window
                              // has a page, so the action has nothing left to do.
                              helpPage = fs::path(help->page().toStdString()).filename().string();
                              return true;
                          },
                          []() {} });
        return steps;
    }));
    EXPECT_TRUE(modified);
    for (const View & v : views) {
        EXPECT_TRUE(v.undone) << v.name << ": Ctrl+Z did not undo";
        EXPECT_TRUE(v.redone) << v.name << ": Shift+Ctrl+Z did not redo";
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(before != readFile(project)) << "the project file was not written";
    EXPECT_EQ("ViewMorConstructionForm.htm", helpPage);
}

// The first run is left going in its console window while the start dialog is opened again. From
// there the project is started twice more, with the default solver and then with the in-process
// one. Both starts must be refused with the same message and leave the dialog open, and the first
// run must go on.
TEST_F(ProgramCommands, ASecondStartWhileTheConsoleWindowRunsTheProjectIsRefused) {
    PathWithoutTerminal path;
    // long enough to be still going at both second starts
    ASSERT_TRUE(setDuration(project, "7300 d"));
    ShowCounter consoleShows("MorSolverConsoleForm");
    QPointer<TMorSolverConsoleForm> first;
    bool runningAtSecondStart = false, dialogStayed = false, stillRunning = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        qApp->installEventFilter(&consoleShows);
        auto f3 = [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); };
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; }, f3 },
            { "simulation start: Run simulation from start", modalIs(&MorSimStartForm),
              []() { UserSteps::later([]() { MorSimStartForm->runButton->click(); }); } },
            { "the console window runs the project, F3 again",
              [&]() {
                  first = console();
                  return QApplication::activeModalWidget() == nullptr && first != nullptr;
              },
              f3 },
            { "simulation start: Run simulation from start once more", modalIs(&MorSimStartForm),
              [&]() {
                  runningAtSecondStart = first != nullptr && first->running();
                  // Clicked directly, unlike the first start: the refusal is expected to return
                  // here with the dialog still open, so the next line can check it at once.
                  MorSimStartForm->runButton->click();
                  dialogStayed = QApplication::activeModalWidget() == MorSimStartForm;
                  // the in-process solver likewise: it would write the same results
                  MorSimStartForm->solverCombo->setCurrentIndex(0);
                  UserSteps::later([]() { MorSimStartForm->runButton->click(); });
              } },
            { "the in-process start was answered",
              [&]() { return boxes.texts.size() == 2 || shownWindow("MORVENA::TMorRunMonitorForm") != nullptr; },
              [&]() {
                  // Combined with the earlier result, so the dialog must have stayed open after
                  // both refusals. It is read before a monitor window is closed.
                  dialogStayed = dialogStayed && QApplication::activeModalWidget() == MorSimStartForm;
                  if (QWidget * monitor = shownWindow("MORVENA::TMorRunMonitorForm"))
                      monitor->close();
                  UserSteps::later([]() { MorSimStartForm->closeButton->click(); });
              } },
            { "the first run goes on; its window closed", []() { return QApplication::activeModalWidget() == nullptr; },
              [&]() {
                  stillRunning = first != nullptr && first->running();
                  if (first != nullptr)
                      EXPECT_TRUE(closeByWindowManager(*first));
              } },
            { "the console window closed, its run ended", [&]() { return first == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(runningAtSecondStart) << "the run ended before the second start: the test shows nothing";
    EXPECT_TRUE(dialogStayed);
    EXPECT_TRUE(stillRunning);
    // Only the first start may have opened a console window.
    EXPECT_EQ(1, consoleShows.count);
    // The constructor gives two copies of the text, one for each refused start. As the whole list
    // is compared, it also shows that closing the window of the running solver put no question.
    EXPECT_EQ((std::vector<std::string>(2, "The simulation of this project is still running in its console window. "
                                           "Wait until it has finished or close that window to stop it.")),
              boxes.texts);
}

// Quit is chosen twice during one run. The first answer, No, must leave the main window and the
// solver as they were; the second, Yes, ends the program, so there is no step after it.
TEST_F(ProgramCommands, ClosingTheProgramWhileItsConsoleWindowRunsAsksFirst) {
    PathWithoutTerminal path;
    // a run long enough to be still going when the program is closed
    ASSERT_TRUE(setDuration(project, "7300 d"));
    // Taken in this order: No for the first Quit, Yes for the second.
    boxes.answers = { PLATFORM::mrNo, PLATFORM::mrYes };
    QPointer<TMorSolverConsoleForm> first;
    bool runningAtQuit = false, keptAfterNo = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        auto quit = [&w]() { UserSteps::later([&w]() { w.action("ActionFileQuit")->trigger(); }); };
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
            { "simulation start: Run simulation from start", modalIs(&MorSimStartForm),
              []() { UserSteps::later([]() { MorSimStartForm->runButton->click(); }); } },
            { "the console window runs the project: File > Quit, answered No",
              [&]() {
                  first = console();
                  return QApplication::activeModalWidget() == nullptr && first != nullptr;
              },
              [&, quit]() {
                  runningAtQuit = first->running();
                  quit();
              } },
            { "the question was answered: File > Quit again, answered Yes",
              [&]() { return boxes.texts.size() == 1; },
              [&, quit]() {
                  // Taken after the first question was recorded and before Quit is chosen again,
                  // so it shows the state that the answer No left behind.
                  keptAfterNo = w.isVisible() && first != nullptr && first->running();
                  quit();
              } },
        };
    }));
    EXPECT_TRUE(runningAtQuit) << "the run ended before the program was closed: the test shows nothing";
    EXPECT_TRUE(keptAfterNo);
    EXPECT_EQ((std::vector<std::string>(2, "The simulation is still running in its console window. Closing "
                                           "Morvena 5 stops it.\nDo you want to close Morvena 5 anyway?")),
              boxes.texts);
    // The console window must have been destroyed along with the program and not be left over
    // after run() has returned.
    EXPECT_EQ(nullptr, first);
}

// The project gets a change that can be undone before the field is typed into. Ctrl+Z then has two
// possible receivers, and the texts of the field together with the state of the undo action show
// which of them took it.
TEST_F(ProgramCommands, MainMenuKeysLeaveTheKeysOfAnEditFieldToIt) {
    std::string typed, afterUndo;
    // Both start with the value that fails the checks, so a script that did not reach its last
    // step cannot pass.
    bool projectUndoneByTheField = true, projectStillUndoable = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        auto canUndo = [&w]() { return w.action("ActionEditUndo")->isEnabled(); };
        return {
            { "main window: Edit > Flip in X-direction", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { w.action("ActionEditFlipX")->trigger(); } },
            activate("the assignments view becomes the active window", &MorAssignmentsForm),
            { "assignments view: type into the range field, Ctrl+Z", []() { return true; },
              [&, canUndo]() {
                  QLineEdit & edit = *MorAssignmentsForm->rangeTopLeftEdit;
                  click(edit);
                  // Puts the cursor at the end and drops the selection a focused field may have,
                  // so that the keys are appended and do not replace the text. A field showing "0"
                  // becomes "0x7".
                  edit.end(false);
                  const std::string before = edit.text().toStdString();
                  key(edit, Qt::Key_X);
                  key(edit, Qt::Key_7);
                  typed = edit.text().toStdString();
                  key(edit, Qt::Key_Z, Qt::ControlModifier);
                  afterUndo = edit.text().toStdString();
                  // One Ctrl+Z is expected to take back both typed characters: from "0x7" the
                  // field must return to "0", the text it had before, and not to "0x".
                  projectUndoneByTheField = afterUndo != before;
                  // The flip is the project's only change, so undo would be disabled here if the
                  // main menu had taken the key.
                  projectStillUndoable = canUndo();
              } },
        };
    }));
    // the field took both keys: its own text was typed and undone, the
    // project's change stays
    EXPECT_NE(std::string::npos, typed.find("x7")) << typed;
    EXPECT_EQ(std::string::npos, afterUndo.find("x7")) << afterUndo;
    EXPECT_FALSE(projectUndoneByTheField);
    EXPECT_TRUE(projectStillUndoable) << "Ctrl+Z in the field undid the project's change";
}
