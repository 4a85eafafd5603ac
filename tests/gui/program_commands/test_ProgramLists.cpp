// The lists of Morvena5's views, used with the mouse in the program started
// through its own start-up under a window manager (openbox on a virtual X
// server), clicks delivered through the window system:
//   - every list that selects one range of rows (the conditions' lists, the
//     outputs' lists, the assignments list) takes a click with Ctrl as a
//     plain click, the clicked row alone, and Shift+click extends the range
//     from there;
//   - the outputs list stays where it is under the pointer after an
//     assignment, so that the next click at the same place lands on the
//     same row;
//   - the construction view's status bar keeps its height whatever the
//     selection's texts, so that the grid does not move under the pointer.

#include <set>
#include <string>
#include <vector>

#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "gui/construction/ConstructionGridView.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "model/MorSelection.h"
#include "platform/gui/StringGrid.h"
#include "tests/gui/program_commands/ProgramFixture.h"
#include "tests/gui/program_commands/WindowInput.h"

using namespace MORVENA;
using namespace program_test;

namespace {

/*! The selected rows of \a grid. */
std::set<int> selectedRows(const QTableWidget & grid) {
    // A set, because selectedRanges() can report one row in several pieces when its cells are
    // selected separately; the row then counts once, and the comparison does not depend on the
    // columns.
    std::set<int> rows;
    for (const QTableWidgetSelectionRange & r : grid.selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            rows.insert(row);
    return rows;
}

/*! A click with \a modifiers on row \a row of \a grid (its last column),
    through the window system. */
void clickRow(QTableWidget & grid, int row, Qt::KeyboardModifiers modifiers) {
    // visualRect() answers in viewport coordinates, so the row has to be scrolled into view and
    // its page shown before the click.
    const QRect cell = grid.visualRect(grid.model()->index(row, grid.columnCount() - 1));
    // The click goes to the native window and not to the widget, so the point is mapped from the
    // viewport to the top-level window; unmapped, it would miss by the offset of the widgets
    // around the list.
    QTest::mouseClick(grid.window()->windowHandle(), Qt::LeftButton, modifiers,
                      grid.viewport()->mapTo(grid.window(), cell.center()));
}

/*! A step that makes \a window the active window; \a before runs once. */
UserSteps::Step activateWindow(const std::string & what, std::function<QWidget *()> window) {
    // The work is in the step's condition, and its action is empty. While the window is not active
    // the condition requests activation and answers false; it answers true at a later call, once
    // the window manager has granted the request. The window is looked up at every call, because
    // the form need not exist when the step is built.
    return { what, [window]() {
                QWidget * w = window();
                if (w == nullptr || !onScreen(w))
                    return false;
                if (QApplication::activeWindow() == w)
                    return true;
                w->raise();
                w->activateWindow();
                return false;
            },
             []() {} };
}

} // namespace

// Each list gets four clicks, and the selection is recorded after the last three of them. The
// comparisons are made after the program has ended, from the recorded sets; a list whose step
// breaks off leaves its sets empty and fails there.
TEST_F(ProgramCommands, CtrlClickInARangeListSelectsTheClickedRowAlone) {
    struct List {
        const char *                    what;
        std::function<QWidget *()>      window;
        std::function<QTableWidget *()> grid;
    };
    // The forms are reached through functions and not through stored pointers, since this table is
    // built before the program starts and the form pointers are to be read only while it runs.
    const std::vector<List> lists = {
        { "conditions: climate", []() { return static_cast<QWidget *>(MorConditionsForm); },
          []() {
              // The page is switched before the grid is handed out, so that the clicks meet the
              // list itself and not another page in front of it.
              MorConditionsForm->conditionPages->setCurrentIndex(0);
              return static_cast<QTableWidget *>(MorConditionsForm->StringGridClimateConds);
          } },
        { "outputs: files", []() { return static_cast<QWidget *>(MorOutputsForm); },
          []() {
              MorOutputsForm->PageControlOutputs->setCurrentIndex(0);
              return static_cast<QTableWidget *>(MorOutputsForm->StringGridFiles);
          } },
        { "assignments", []() { return static_cast<QWidget *>(MorAssignmentsForm); },
          []() {
              // The filter is set explicitly, so that the rows offered do not depend on a filter
              // already in force.
              MorAssignmentsForm->setFilter("All assignments");
              return MorAssignmentsForm->assignGrid;
          } },
    };
    std::vector<std::set<int>> afterCtrl(lists.size()), afterShift(lists.size()), afterCtrlShift(lists.size());
    EXPECT_EQ(0, run([&](TMorMainForm &) {
        std::vector<UserSteps::Step> steps;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            steps.push_back(activateWindow(std::string(lists[i].what) + ": the view in front", lists[i].window));
            // The index is captured by value, as the loop has ended long before the step runs; the
            // lists and result vectors belong to the test and outlive the run.
            steps.push_back({ std::string(lists[i].what) + ": click row 1, Ctrl+click row 3, Shift+click row 4",
                              []() { return true; },
                              [&, i]() {
                                  QTableWidget & g = *lists[i].grid();
                                  // Rows 1, 3 and 4 are clicked, counted from 0, so at least five
                                  // rows are needed.
                                  ASSERT_GE(g.rowCount(), 5);
                                  // Row 1 is selected first to give Ctrl something it could
                                  // wrongly keep: were Ctrl+click to add to the selection, the
                                  // next record would be {1, 3} instead of {3}.
                                  clickRow(g, 1, Qt::NoModifier);
                                  clickRow(g, 3, Qt::ControlModifier);
                                  afterCtrl[i] = selectedRows(g);
                                  // This shows where the range starts. From row 3 it gives {3, 4};
                                  // had the Ctrl+click left the start at row 1, it would give {1,
                                  // 2, 3, 4}.
                                  clickRow(g, 4, Qt::ShiftModifier);
                                  afterShift[i] = selectedRows(g);
                                  // The start of the range is still row 3, as Shift does not move
                                  // it. The range now runs upwards to row 1, and row 4 drops out:
                                  // {1, 2, 3}.
                                  clickRow(g, 1, Qt::ShiftModifier | Qt::ControlModifier);
                                  afterCtrlShift[i] = selectedRows(g);
                              } });
        }
        return steps;
    }));
    for (std::size_t i = 0; i < lists.size(); ++i) {
        SCOPED_TRACE(lists[i].what);
        EXPECT_EQ((std::set<int>{ 3 }), afterCtrl[i]);
        EXPECT_EQ((std::set<int>{ 3, 4 }), afterShift[i]);
        EXPECT_EQ((std::set<int>{ 1, 2, 3 }), afterCtrlShift[i]);
    }
}

TEST_F(ProgramCommands, OutputsListStaysUnderThePointerAfterAnAssignment) {
    // The -1 marks "not recorded". If the steps never get that far, the vectors stay empty and
    // differ from the two-element vectors expected at the end.
    int scrollBefore = -1;
    std::vector<int> scrollAfter, rowUnderPointer;
    int rowBefore = -1;
    std::size_t assignmentsBefore = 0, assignmentsAfter = 0;
    QPoint pointer;
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        // This helper is a local of the function that builds the steps, which has returned before
        // the first step runs; the steps therefore capture it by value.
        auto files = []() { return static_cast<QTableWidget *>(MorOutputsForm->StringGridFiles); };
        std::vector<UserSteps::Step> steps = {
            activateWindow("construction view in front", []() { return static_cast<QWidget *>(MorConstructionForm); }),
            { "construction view: one element selected", []() { return true; },
              []() {
                  // One element of the construction is selected so that the outputs have a place
                  // to be assigned to later.
                  ConstructionGridView & g = *MorConstructionForm->discGrid;
                  click(*g.viewport(), g.cellRect(2, 0).center());
              } },
            activateWindow("outputs view in front", []() { return static_cast<QWidget *>(MorOutputsForm); }),
            { "outputs view: ten copies of the first file, the view low", []() { return true; },
              [&, files]() {
                  MorOutputsForm->PageControlOutputs->setCurrentIndex(0);
                  QTableWidget & g = *files();
                  // Row 1 is clicked anew before every copy, so that each round copies the same
                  // file whatever the copying has selected. The copies make the list long enough
                  // to scroll.
                  for (int n = 0; n < 10; ++n) {
                      clickRow(g, 1, Qt::NoModifier);
                      MorOutputsForm->ActionCopy->trigger();
                  }
                  ASSERT_GE(g.rowCount(), 15);
                  // the view shows a few rows of the list, the last of them cut by its lower edge
                  const int extra = MorOutputsForm->height() - g.viewport()->height();
                  const int rowHeight = g.rowHeight(1);
                  // The +1 keeps the new height above the window's minimum, so that the resize is
                  // not clamped. With rows of 20, 150 around the viewport and a minimum of 300,
                  // (300 - 150) / 20 + 1 gives 8 rows; the window becomes 150 + 160 + 10 = 320
                  // high, and the ninth row is half visible.
                  const int rows = std::max(3, (MorOutputsForm->minimumHeight() - extra) / rowHeight + 1);
                  MorOutputsForm->resize(MorOutputsForm->width(), extra + rows * rowHeight + rowHeight / 2);
              } },
            { "outputs view: scrolled down, the copy of the temperature file cut by the lower edge clicked",
              [files]() { return files()->verticalScrollBar()->maximum() > 3; },
              [&, files]() {
                  QTableWidget & g = *files();
                  g.verticalScrollBar()->setValue(3);
                  QApplication::processEvents();
                  // Two pixels above the lower edge lies the row that is only partly shown. This
                  // is the row a list would scroll to make wholly visible, which is the movement
                  // the test looks for.
                  const int row = g.rowAt(g.viewport()->height() - 2);
                  ASSERT_GT(g.visualRect(g.model()->index(row, 1)).bottom(), g.viewport()->height()) << "not cut";
                  EXPECT_EQ("temperature", g.item(row, 1)->text().left(11).toStdString());
                  clickRow(g, row, Qt::NoModifier);
                  // The position is read after the click, so that scrolling caused by the click
                  // itself belongs to the starting state and only the assignment is measured.
                  scrollBefore = g.verticalScrollBar()->value();
                  pointer = QPoint(g.visualRect(g.model()->index(row, 1)).center().x(), g.viewport()->height() - 2);
                  rowBefore = g.rowAt(pointer.y());
                  // The project can hold assignments already, so the steps count from here and not
                  // from zero.
                  assignmentsBefore = currentProject->assignments.size();
              } },
        };
        for (int n = 0; n < 2; ++n) {
            // The action is handed to UserSteps::later, and its outcome is awaited by the
            // condition of the next step.
            steps.push_back({ "Assign output definition", []() { return QApplication::activeModalWidget() == nullptr; },
                              []() { UserSteps::later([]() { MorOutputsForm->ActionAssign->trigger(); }); } });
            // The round is captured by value, and the expected count grows with it: one more than
            // before for n = 0, two more for n = 1. Without the count the record could be taken
            // before the assignment was made.
            steps.push_back({ "assigned: the list as it was under the pointer",
                              [&, n]() {
                                  return QApplication::activeModalWidget() == nullptr
                                         && currentProject->assignments.size() == assignmentsBefore + n + 1;
                              },
                              [&, files]() {
                                  // Pending events are handled first, so that a scroll or layout
                                  // still waiting in the queue shows in the values read next.
                                  QApplication::processEvents();
                                  QTableWidget & g = *files();
                                  scrollAfter.push_back(g.verticalScrollBar()->value());
                                  rowUnderPointer.push_back(g.rowAt(pointer.y()));
                                  assignmentsAfter = currentProject->assignments.size();
                              } });
        }
        return steps;
    }));
    EXPECT_EQ(assignmentsBefore + 2, assignmentsAfter);
    EXPECT_EQ(std::vector<int>(2, scrollBefore), scrollAfter);
    EXPECT_EQ(std::vector<int>(2, rowBefore), rowUnderPointer);
}

TEST_F(ProgramCommands, ConstructionStatusBarKeepsTheGridInPlaceWhateverTheSelection) {
    struct Seen {
        int         width;
        int         bar;
        int         grid;
        std::string coords;
    };
    std::vector<std::vector<Seen>> seen;    // per view width, per selection
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        return {
            activateWindow("construction view in front", []() { return static_cast<QWidget *>(MorConstructionForm); }),
            { "at widths from the least up: each element of the row selected in turn by a click, then all",
              []() { return true; },
              [&]() {
                  TMorConstructionForm & v = *MorConstructionForm;
                  ConstructionGridView & g = *v.discGrid;
                  const int columns = static_cast<int>(currentProject->disc.xSteps.size());
                  // Waits in slices of at most 20 ms, up to about 2 s in all, then handles what is
                  // left in the queue. Running out of time is not a failure here; the records
                  // carry the width actually reached.
                  const auto settle = [](const std::function<bool()> & done) {
                      QElapsedTimer t;
                      t.start();
                      while (!done() && t.elapsed() < 2000)
                          QApplication::processEvents(QEventLoop::AllEvents, 20);
                      QApplication::processEvents();
                  };
                  int shortest = 0;     // the column whose coordinates read shortest
                  for (int w = v.minimumWidth(); w <= 1800; w += 40) {
                      // the resize with the shortest texts shown, then the others
                      click(*g.viewport(), g.cellRect(shortest, 0).center());
                      QApplication::processEvents();
                      v.resize(w, v.height());
                      settle([&]() { return v.width() == w; });
                      // Every width opens its own group, since the heights are compared only among
                      // selections at the same width.
                      seen.emplace_back();
                      auto record = [&]() {
                          seen.back().push_back({ v.width(), v.statusBar->height(), g.height(),
                                                  v.statusPanels[3]->text().toStdString() });
                      };
                      // The state right after the resize comes first in the group and is the
                      // reference for all later ones.
                      record();
                      for (int c = 0; c < columns; ++c) {
                          click(*g.viewport(), g.cellRect(c, 0).center());
                          QApplication::processEvents();
                          record();
                          if (seen.back().back().coords.size() < seen.back()[static_cast<std::size_t>(shortest) + 1].coords.size())
                              shortest = c;
                      }
                      v.action("selectAll")->trigger();
                      QApplication::processEvents();
                      record();
                  }
              } },
        };
    }));
    ASSERT_FALSE(seen.empty());
    // Collects the distinct heights over all widths. The final comparison needs both to occur, so
    // the test cannot pass with widths that only ever meet one arrangement.
    std::set<int> barHeights;
    for (const std::vector<Seen> & atWidth : seen) {
        // The comparison below takes front(), which needs at least one record.
        ASSERT_FALSE(atWidth.empty());
        for (const Seen & s : atWidth) {
            barHeights.insert(s.bar);
            EXPECT_EQ(atWidth.front().bar, s.bar) << "width " << s.width << ": " << s.coords;
            EXPECT_EQ(atWidth.front().grid, s.grid) << "width " << s.width << ": " << s.coords;
        }
    }
    // the widths met both arrangements: one row where the texts fit, two where not
    EXPECT_EQ((std::set<int>{ 26, 52 }), barHeights);
}
