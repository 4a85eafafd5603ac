// Editing and running a project in Morvena5 started through its own start-up
// under a window manager (openbox on a virtual X server), with clicks and
// keys delivered through the window system:
//   - "Test init" and "Continue simulation" from the start dialog keep the
//     log of the run before: the console solver appends to it;
//   - Tab and Shift+Tab while a cell of the grid set-up dialog's value
//     grids is being typed leave the grid at its ends, as from a cell that
//     is not being edited, and keep the typed value;
//   - a flux output assigned in the construction view to the right side of
//     a selected layer of four columns gives, in a steady case, the heat
//     flux through the wall (one plane, not four).

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "gui/common/TMorInfoForm.h"
#include "gui/construction/ConstructionGridView.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/construction/TMorGridSetupForm.h"
#include "model/MorSelection.h"
#include "tests/gui/program_commands/ConsoleRun.h"
#include "tests/gui/program_commands/ProgramFixture.h"
#include "tests/gui/program_commands/WindowInput.h"
#include "tests/gui/program_commands/WindowManagerClose.h"

using namespace MORVENA;
using namespace program_test;
namespace fs = std::filesystem;

namespace {

/*! The steps of a start from the start dialog with the default solver (its
    console window, PATH without a terminal): F3, the options set by
    \a options, the start by \a button; once the run has ended \a ended gets
    the console's text and the window manager closes the console. */
std::vector<UserSteps::Step> consoleRun(TMorMainForm & w, ShowCounter & shows, int & starts,
                                        std::function<void()> options, std::function<QPushButton *()> button,
                                        std::function<void(const std::string &)> ended)
{
    auto window = std::make_shared<QPointer<TMorSolverConsoleForm>>();
    const int expected = ++starts;
    return {
        { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr && console() == nullptr; },
          [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
        { "simulation start: the options, the start",
          []() { return MorSimStartForm != nullptr && QApplication::activeModalWidget() == MorSimStartForm; },
          [options, button]() {
              EXPECT_EQ("External Solver (standard)", MorSimStartForm->solverCombo->currentText().toStdString());
              MorSimStartForm->closeOnExitCheck->setChecked(false);
              options();
              QPushButton * b = button();
              UserSteps::later([b]() { click(*b); });
          } },
        { "the start dialog closed, a console window came up",
          [&shows, window, expected]() {
              *window = console();
              return QApplication::activeModalWidget() == nullptr && shows.count == expected && *window != nullptr;
          },
          []() {} },
        { "the run ends", [window]() { return *window == nullptr || !(*window)->running(); },
          [window, ended]() {
              ASSERT_TRUE(*window != nullptr);
              ended((*window)->outputMemo->toPlainText().toStdString());
              EXPECT_TRUE(closeByWindowManager(**window));
          } },
        { "the console closed", [window]() { return *window == nullptr; }, []() {} },
    };
}

bool startsWith(const std::string & text, const std::string & start) {
    return text.compare(0, start.size(), start) == 0;
}

/*! Whether the keyboard focus is in the editor of a cell of \a grid. */
bool typingIn(const QTableWidget * grid) {
    QWidget * f = QApplication::focusWidget();
    return qobject_cast<QLineEdit *>(f) != nullptr && grid->viewport()->isAncestorOf(f);
}

} // namespace

TEST_F(ProgramCommands, TestInitAndContinueFromTheStartDialogKeepTheLogOfTheRunBefore) {
    PathWithoutTerminal path;
    ASSERT_TRUE(setDuration(project, "2 d"));
    const std::string log = project + ".output";
    // Test init and the last run from the start: overwrite the data of the run before
    boxes.answers = { PLATFORM::mrYes, PLATFORM::mrYes };
    ShowCounter shows("MorSolverConsoleForm");
    int starts = 0;
    std::string fromStart, afterTest, afterContinue, testConsole, fromStartAgain;
    auto fromTheStart = []() { return MorSimStartForm->runButton; };
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        qApp->installEventFilter(&shows);
        std::vector<UserSteps::Step> steps;
        auto add = [&steps](std::vector<UserSteps::Step> more) { steps.insert(steps.end(), more.begin(), more.end()); };
        add(consoleRun(w, shows, starts, []() { MorSimStartForm->testInitCheck->setChecked(false); }, fromTheStart,
                       [&](const std::string &) { fromStart = readFile(log); }));
        add(consoleRun(w, shows, starts, []() { MorSimStartForm->testInitCheck->setChecked(true); }, fromTheStart,
                       [&](const std::string & text) {
                           afterTest = readFile(log);
                           testConsole = text;
                       }));
        add(consoleRun(w, shows, starts, []() { MorSimStartForm->testInitCheck->setChecked(false); },
                       []() { return MorSimStartForm->continueButton; },
                       [&](const std::string &) { afterContinue = readFile(log); }));
        // a run from the start begins a new log
        add(consoleRun(w, shows, starts, []() {}, fromTheStart,
                       [&](const std::string &) { fromStartAgain = readFile(log); }));
        return steps;
    }));
    ASSERT_NE(std::string::npos, fromStart.find("Simulation finished after")) << fromStart;
    EXPECT_NE(std::string::npos, testConsole.find("Solver halted after successful initialization!")) << testConsole;
    // the test's lines follow those of the run
    EXPECT_TRUE(startsWith(afterTest, fromStart)) << afterTest;
    EXPECT_NE(std::string::npos, afterTest.find("----------- test init -------------", fromStart.size())) << afterTest;
    EXPECT_NE(std::string::npos, afterTest.find("Solver halted after successful initialization!", fromStart.size()));
    // and the continued run's after both
    EXPECT_TRUE(startsWith(afterContinue, afterTest)) << afterContinue;
    EXPECT_NE(std::string::npos, afterContinue.find("----------- continued -------------", afterTest.size()))
        << afterContinue;
    EXPECT_NE(std::string::npos, fromStartAgain.find("Simulation finished after")) << fromStartAgain;
    EXPECT_EQ(std::string::npos, fromStartAgain.find("----------- test init -------------")) << fromStartAgain;
    EXPECT_EQ(std::string::npos, fromStartAgain.find("----------- continued -------------")) << fromStartAgain;
    ASSERT_EQ(2u, boxes.texts.size());
    for (const std::string & text : boxes.texts)
        EXPECT_EQ("Some project data exist in the output location.\nDo you want to overwrite these data?", text);
}

TEST_F(ProgramCommands, TabWhileAGridSetUpCellIsTypedLeavesTheGridAtItsEnds) {
    struct Case {
        const char *                    what;
        std::function<QTableWidget *()> grid;
        int                             cell;       // column of the widths, row of the heights
        bool                            back;       // Shift+Tab
        std::function<QWidget *()>      target;     // null: the editor of the next cell
        int                             nextCell = -1;
        bool                            reached = false;
        bool                            editorClosed = false;
        std::string                     kept;
    };
    auto widths = []() { return MorGridSetupForm->colWidthsGrid; };
    auto heights = []() { return MorGridSetupForm->rowHeightsGrid; };
    std::vector<Case> cases = {
        { "widths, last column, Tab", widths, 2, false, heights },
        { "widths, first column, Shift+Tab", widths, 0, true,
          []() -> QWidget * { return MorGridSetupForm->rowCountSpin; } },
        { "heights, last row, Tab", heights, 2, false,
          []() -> QWidget * { return MorGridSetupForm->findChild<QWidget *>("okBtn"); } },
        { "heights, first row, Shift+Tab", heights, 0, true, widths },
        // inside the grid Tab goes on to the next cell, typing there
        { "widths, first column, Tab", widths, 0, false, nullptr, 1 },
        { "heights, last row, Shift+Tab", heights, 2, true, nullptr, 1 },
    };
    int columns = 0, rows = 0;
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        return {
            activate("the construction view becomes the active window", &MorConstructionForm),
            { "construction view: Setup new construction...", []() { return true; },
              []() { UserSteps::later([]() { MorConstructionForm->action("setupNewConstruction")->trigger(); }); } },
            { "the notice about the new construction: OK", modalIs(&MorInfoForm),
              []() { MorInfoForm->closeWith(PLATFORM::mrOk); } },
            { "the grid set-up dialog: a value typed into a cell, Tab or Shift+Tab",
              [] { return modalIs(&MorGridSetupForm)() && onScreen(MorGridSetupForm)
                          && QApplication::activeWindow() == MorGridSetupForm; },
              [&]() {
                  columns = MorGridSetupForm->colWidthsGrid->columnCount();
                  rows = MorGridSetupForm->rowHeightsGrid->rowCount();
                  for (Case & k : cases) {
                      QTableWidget * g = k.grid();
                      const bool inWidths = g == MorGridSetupForm->colWidthsGrid;
                      g->setFocus(Qt::OtherFocusReason);
                      g->setCurrentCell(inWidths ? 0 : k.cell, inWidths ? k.cell : 0);
                      // typed as a user types: the first key opens the cell's editor
                      for (Qt::Key digit : { Qt::Key_2, Qt::Key_5, Qt::Key_0 })
                          key(*g, digit);
                      if (!typingIn(g)) {
                          ADD_FAILURE() << k.what << ": no cell editor opened";
                          continue;
                      }
                      key(*g, k.back ? Qt::Key_Backtab : Qt::Key_Tab, k.back ? Qt::ShiftModifier : Qt::NoModifier);
                      QWidget * f = QApplication::focusWidget();
                      QTableWidgetItem * item = inWidths ? g->item(0, k.cell) : g->item(k.cell, 0);
                      k.kept = item != nullptr ? item->text().toStdString() : std::string();
                      if (k.target) {
                          QWidget * t = k.target();
                          k.reached = f != nullptr && (f == t || t->isAncestorOf(f));
                          k.editorClosed = !typingIn(g);
                      }
                      else {
                          k.reached = typingIn(g) && (inWidths ? g->currentColumn() : g->currentRow()) == k.nextCell;
                          key(*g, Qt::Key_Escape);    // leaves that cell's editor as it was
                          k.editorClosed = !typingIn(g);
                      }
                  }
                  key(*MorGridSetupForm, Qt::Key_Escape);
              } },
            { "the dialog closed", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    // the default 2D construction of three columns and three rows
    ASSERT_EQ(3, columns);
    ASSERT_EQ(3, rows);
    for (const Case & k : cases) {
        EXPECT_TRUE(k.reached) << k.what;
        EXPECT_TRUE(k.editorClosed) << k.what;
        EXPECT_EQ("250", k.kept) << k.what;
    }
}

TEST_F(ProgramCommands, FluxOutputOnTheRightSideOfALayerGivesTheHeatFluxThroughTheSteadyWall) {
    PathWithoutTerminal path;
    // brick 240 mm (columns 1 to 9), mineral wool 60 mm (10 to 15), lime
    // plaster 15 mm (16 to 19), dry, 0 C outside, 20 C inside, 30 days
    const fs::path folder = fs::path(project).parent_path();
    fs::copy_file(fs::path(MORVENA_SOURCE_DIR) / "tests/gui/program_commands/fixtures/SteadyWall.qpj",
                  folder / "SteadyWall.qpj");
    project = (folder / "SteadyWall.qpj").string();
    ShowCounter shows("MorSolverConsoleForm");
    int starts = 0;
    bool popupShown = false, rightProposed = false;
    std::string selectionText;
    std::vector<MorSelection> made;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        qApp->installEventFilter(&shows);
        auto view = []() { return MorConstructionForm->discGrid; };
        auto active = []() {
            if (QApplication::activeWindow() == MorConstructionForm)
                return true;
            if (onScreen(MorConstructionForm))
                MorConstructionForm->activateWindow();
            return false;
        };
        std::vector<UserSteps::Step> steps = {
            { "construction view: the plaster's four columns selected with the mouse and Shift+arrows", active,
              [&, view]() {
                  ConstructionGridView & g = *view();
                  click(*g.viewport(), g.cellRect(16, 0).center());
                  key(g, Qt::Key_Left);
                  for (int i = 0; i < 3; ++i)
                      key(g, Qt::Key_Right, Qt::ShiftModifier);
                  selectionText = MorConstructionForm->statusPanels[1]->text().toStdString();
                  // the context menu on the selection
                  QTest::mouseClick(g.window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                                    g.viewport()->mapTo(g.window(), g.cellRect(17, 0).center()));
              } },
            { "the context menu: Assign > Flux output > plaster_right.out",
              []() { return MorConstructionForm->gridPopup->isVisible(); },
              [&]() {
                  popupShown = true;
                  QAction * item = nullptr;
                  for (QAction * a : MorConstructionForm->fluxOutputMenu->actions())
                      if (a->text() == "plaster_right.out")
                          item = a;
                  ASSERT_TRUE(item != nullptr);
                  UserSteps::later([item]() {
                      MorConstructionForm->gridPopup->close();
                      item->trigger();
                  });
              } },
            { "Select side or sides for assignment: only Right side, Ok", modalIs(&MorChooseSideForm),
              [&]() {
                  TMorChooseSideForm & f = *MorChooseSideForm;
                  rightProposed = f.rightCheck->isChecked();
                  for (QCheckBox * c : { f.leftCheck, f.rightCheck, f.topCheck, f.bottomCheck })
                      if (c->isEnabled() && c->isChecked() != (c == f.rightCheck))
                          click(*c);
                  EXPECT_TRUE(f.rightCheck->isChecked() && !f.leftCheck->isChecked() && !f.topCheck->isChecked()
                              && !f.bottomCheck->isChecked());
                  click(*f.okBtn);
              } },
            { "the output assigned", []() { return QApplication::activeModalWidget() == nullptr; },
              [&]() {
                  for (const MorSelection & a : currentProject->assignments)
                      if (a.type == MorSelection::FLUXOUTPUT)
                          made.push_back(a);
              } },
        };
        for (const UserSteps::Step & s : consoleRun(w, shows, starts, []() {}, []() { return MorSimStartForm->runButton; },
                                                   [](const std::string &) {}))
            steps.push_back(s);
        return steps;
    }));
    EXPECT_EQ("Selection: 16,1 ... 19,1", selectionText);
    EXPECT_TRUE(popupShown);
    EXPECT_TRUE(rightProposed);
    // one assignment, on the selection's right edge
    ASSERT_EQ(1u, made.size());
    EXPECT_EQ((std::vector<int>{ 18, 0, 18, 0 }),
              (std::vector<int>{ made[0].range.left, made[0].range.top, made[0].range.right, made[0].range.bottom }));
    // the last record of the run: the steady heat flux through the wall,
    // q = (0 - 20 K) / (1/17 + 0.24/0.75 + 0.06/0.04 + 0.015/0.8 + 1/8) m2K/W
    // = -9.888 W/m2 (towards the outside, against the x direction); the
    // discretisation of the layer boundaries (0.2 mm elements) is within
    // 0.3 % of it
    std::istringstream records(readFile((folder / "SteadyWall.results" / "plaster_right.out").string()));
    std::string line, last;
    while (std::getline(records, line))
        if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) != 0))
            last = line;
    std::istringstream record(last);
    double hours = 0, flux = 0;
    ASSERT_TRUE(static_cast<bool>(record >> hours >> flux)) << last;
    EXPECT_DOUBLE_EQ(720, hours);
    const double q = -20.0 / (1.0 / 17 + 0.24 / 0.75 + 0.06 / 0.04 + 0.015 / 0.8 + 1.0 / 8);
    EXPECT_NEAR(q, flux, 0.01 * std::fabs(q)) << last;
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}
