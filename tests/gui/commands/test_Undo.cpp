// The undo list manager and the undo actions of the construction: limits,
// the two lists, a throwing action, and every action done, undone and
// redone on both example projects, compared by the bytes the project
// writes.

#include <algorithm>
#include <functional>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/commands/UndoAction.h"
#include "gui/commands/UndoDimensionChange.h"
#include "gui/commands/UndoDiscretise.h"
#include "gui/commands/UndoInsertAssignment.h"
#include "gui/commands/UndoInsertAssignments.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoModifyAssignments.h"
#include "gui/commands/UndoRemoveAssignment.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/AssignmentRanges.h"
#include "model/GridGeneration.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
using test_support::readFile;

namespace {

/*! An action that records its calls in a shared log. */
class LoggedAction : public UndoAction {
public:
    // The log is held by reference and the destructor still writes to it, so each test declares
    // the log before the manager that owns the actions. Passing false for undoResult makes undo()
    // report that the step could not be applied.
    LoggedAction(const std::string & name, std::vector<std::string> & log, bool undoResult = true) :
        m_name(name), m_log(log), m_undoResult(undoResult) { description = name; }
    // This entry is how the tests see that the manager has deleted an action, and at which point
    // of the sequence.
    ~LoggedAction() override { m_log.push_back("~" + m_name); }
    bool undo() override {
        m_log.push_back("undo " + m_name);
        // The call is logged before the exception leaves, and the flag can be set after
        // construction, once the test holds a pointer to the action.
        if (throwing)
            throw std::runtime_error("undo failed");
        return m_undoResult;
    }
    void redo() override { m_log.push_back("redo " + m_name); }
    bool throwing = false;

private:
    std::string                 m_name;
    std::vector<std::string> &  m_log;
    bool                        m_undoResult;
};

/*! An action that offers another action while it runs. */
class ReentrantAction : public UndoAction {
public:
    ReentrantAction(UndoListManager & m, std::vector<std::string> & log) : m_manager(m), m_log(log) {}
    // Runs while the manager is inside its own undo(), so the nested add() meets a busy manager.
    // Its answer is kept for the test, and true is returned so that this action itself moves on to
    // the redo list.
    bool undo() override { accepted = m_manager.add(new LoggedAction("inner", m_log)); return true; }
    void redo() override {}
    // Starts as true, so a later false proves that undo() ran and that the nested add() refused.
    bool accepted = true;

private:
    UndoListManager &           m_manager;
    std::vector<std::string> &  m_log;
};

} // namespace

TEST(UndoListManager, LimitsAndDescriptions) {
    std::vector<std::string> log;
    UndoListManager m;
    EXPECT_EQ(20u, m.limit());
    // A limit of zero is ignored and the default of 20 stays in force.
    m.setLimit(0);
    EXPECT_EQ(20u, m.limit());
    EXPECT_EQ("", m.undoDescription());
    EXPECT_FALSE(m.add(nullptr));

    m.setLimit(150);
    // A limit of n keeps n - 1 steps. With 150, the actions a0 to a148 fill the list, and adding
    // a149 deletes the oldest one, a0. add() still returns true, because the new action was taken.
    for (int i = 0; i < 150; ++i)
        EXPECT_TRUE(m.add(new LoggedAction("a" + std::to_string(i), log)));
    EXPECT_EQ(149u, m.undoCount());
    EXPECT_EQ(std::vector<std::string>{ "~a0" }, log);
    EXPECT_EQ("a149", m.undoDescription());

    // Lowering the limit trims at once and from the oldest end: 9 steps remain, a141 to a149, so
    // a140 is the last one deleted.
    m.setLimit(10);
    EXPECT_EQ(9u, m.undoCount());
    EXPECT_EQ("~a140", log.back());

    UndoListManager one;
    // The smallest limit leaves room for 1 - 1 = 0 steps. The action is accepted and deleted in
    // the same call, so the caller must not touch its pointer after add(), even when that returned
    // true.
    one.setLimit(1);
    log.clear();
    EXPECT_TRUE(one.add(new LoggedAction("x", log)));
    EXPECT_EQ(0u, one.undoCount());
    EXPECT_EQ(std::vector<std::string>{ "~x" }, log);
}

TEST(UndoListManager, UndoAndRedoLists) {
    std::vector<std::string> log;
    UndoListManager m;
    // Both calls on empty lists must do nothing, and the counts below would show any effect.
    m.undo();
    m.redo();
    for (const char * n : { "a", "b", "c" })
        m.add(new LoggedAction(n, log));
    // After two undos the undo list holds a, and the redo list offers b before c, since the step
    // undone last is redone first.
    m.undo();
    m.undo();
    EXPECT_EQ(1u, m.undoCount());
    EXPECT_EQ(2u, m.redoCount());
    EXPECT_EQ("b", m.redoDescription());
    m.redo();
    EXPECT_EQ("b", m.undoDescription());
    EXPECT_EQ(1u, m.redoCount());
    EXPECT_EQ("c", m.redoDescription());
    // A new step makes the undone ones unreachable, so the redo list is emptied and c, the one
    // action left in it, is deleted.
    m.add(new LoggedAction("d", log));
    EXPECT_EQ(0u, m.redoCount());
    EXPECT_EQ((std::vector<std::string>{ "undo c", "undo b", "redo b", "~c" }), log);

    // an action that cannot be applied is in neither list
    m.add(new LoggedAction("e", log, false));
    // undo() of e returns false, so the manager deletes it instead of moving it to the redo list,
    // and d is on top again.
    m.undo();
    EXPECT_EQ("~e", log.back());
    EXPECT_EQ(0u, m.redoCount());
    EXPECT_EQ("d", m.undoDescription());

    // actions offered while an action runs are dropped
    ReentrantAction * r = new ReentrantAction(m, log);
    // Ownership passes to the manager, but r may still be read after the undo: the action returned
    // true and now lives in the redo list until clear() deletes it.
    m.add(r);
    m.undo();
    EXPECT_FALSE(r->accepted);
    // The refused action was deleted by the manager, so a caller whose add() returns false has
    // nothing to free.
    EXPECT_EQ("~inner", log.back());
    EXPECT_FALSE(m.isBusy());
    m.clear();
    EXPECT_EQ(0u, m.undoCount() + m.redoCount());
}

TEST(UndoListManager, ThrowingActionLeavesTheManagerUsable) {
    std::vector<std::string> log;
    UndoListManager m;
    m.add(new LoggedAction("a", log));
    LoggedAction * bad = new LoggedAction("bad", log);
    bad->throwing = true;
    m.add(bad);
    // The exception reaches the caller, but the manager first has to drop the failed action and
    // reset its busy state. The pointer bad is dangling from here on.
    EXPECT_THROW(m.undo(), std::runtime_error);
    EXPECT_FALSE(m.isBusy());
    EXPECT_EQ("~bad", log.back());
    EXPECT_EQ(1u, m.undoCount());
    EXPECT_EQ(0u, m.redoCount());
    // With a busy state left over from the exception this add() would be refused, as in the
    // reentrant case above.
    EXPECT_TRUE(m.add(new LoggedAction("b", log)));
    EXPECT_EQ(2u, m.undoCount());
}

// --- the construction's actions ------------------------------------------------

namespace {

// Replaces the windows for the undo actions: it hands out the project and records each request to
// refresh or select as text, so the tests can compare the order of calls.
class FakeViews : public UndoViewHooks {
public:
    MorProject * openProject() override { return project; }
    void showAssignments() override { calls.push_back("show"); }
    void selectAssignment(const MorSelection & a) override { calls.push_back("select " + a.name); }
    void selectFirstAssignment(const std::vector<MorSelection> & a) override {
        // Needs a list with at least one assignment, because front() of an empty vector is
        // undefined.
        calls.push_back("select first " + a.front().name);
    }
    // Null stands for no open project, which the last test relies on. The fixture sets it in
    // SetUp().
    MorProject * project = nullptr;
    std::vector<std::string> calls;
};

struct Example {
    const char * file;
};

/*! One example project, read and written into a folder of the test. */
class UndoOnExamples : public ::testing::TestWithParam<Example> {
protected:
    void SetUp() override {
        std::string err;
        const std::string path = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/" + GetParam().file;
        ASSERT_EQ(0, project.read(ZBL::Path(path), err)) << err;
        views.project = &project;
        // The tests below cut the list to five assignments and change column 1 of the grid, so
        // smaller examples would index past the end. A fatal failure here keeps the test body from
        // running.
        ASSERT_GE(project.assignments.size(), 5u);
        ASSERT_GE(project.disc.xSteps.size(), 2u);
    }
    /*! The bytes the project writes now. */
    std::string bytes() {
        // Each call writes to a new file name, p1.qpj, p2.qpj and so on, so no result depends on
        // what an earlier write left behind.
        const std::string file = tmp.file("p" + std::to_string(++m_count) + ".qpj");
        project.write(ZBL::Path(file));
        return readFile(file);
    }
    /*! Records the project before and after \a change, makes the action
        (before the change or after it, as its creator does), adds it and
        checks undo and redo against both bytes, twice. */
    void check(const std::function<UndoAction *()> & makeAction, const std::function<void()> & change,
               bool actionBeforeChange) {
        // Actions that restore an old state must be built while that state still exists. Those for
        // inserted or removed records are built afterwards, when the records are known.
        const std::string before = bytes();
        std::unique_ptr<UndoAction> action;
        if (actionBeforeChange)
            action.reset(makeAction());
        change();
        if (!actionBeforeChange)
            action.reset(makeAction());
        const std::string after = bytes();
        // Without a real difference the comparisons below would pass even for an action that does
        // nothing.
        ASSERT_TRUE(before != after) << "the change changed nothing";
        // release() gives the action to the manager, which deletes it from now on.
        manager.add(action.release());
        // The second round starts from what redo() left, so it catches an action that restores the
        // project once but loses its own data on the way.
        for (int round = 0; round < 2; ++round) {
            manager.undo();
            EXPECT_TRUE(project.isModified());
            EXPECT_EQ(before, bytes()) << round;
            manager.redo();
            EXPECT_TRUE(project.isModified());
            EXPECT_EQ(after, bytes()) << round;
        }
        // Holds only if the manager was empty before, which is why the tests call clear() ahead of
        // each further check(). The project is left in its changed state, as the last step was a
        // redo.
        EXPECT_EQ(1u, manager.undoCount());
    }

    test_support::SilentHandler & silent = test_support::SilentHandler::instance();
    TempFolder tmp{ "undo" };
    MorProject project;
    FakeViews views;
    // Declared after the project and the views, so it is destroyed before them, together with the
    // actions that refer to them.
    UndoListManager manager;

private:
    int m_count = 0;
};

} // namespace

TEST_P(UndoOnExamples, InsertAssignments) {
    MorSelection a = project.assignments[0];
    a.range.set(0, 0, 0, 0);
    check([&] { return new UndoInsertAssignment(views, a); }, [&]() { project.assignments.push_back(a); }, false);
    EXPECT_EQ("Insert assignment.", manager.undoDescription());
    // Two rounds of undo and redo: an undo only refreshes the view, while a redo refreshes it and
    // selects the inserted assignment again.
    EXPECT_EQ((std::vector<std::string>{ "show", "show", "select " + a.name, "show", "show", "select " + a.name }),
              views.calls);

    // the same material twice: undo erases the later record
    manager.clear();
    // The check above ended with a redo, so n already counts one copy of a. The second copy is
    // added by hand and a single undo must bring the count back to n.
    const std::size_t n = project.assignments.size();
    project.assignments.push_back(a);
    manager.add(new UndoInsertAssignment(views, a));
    manager.undo();
    ASSERT_EQ(n, project.assignments.size());
    EXPECT_EQ(a, project.assignments.back());

    // no equal record: nothing is erased, the step still moves to redo
    manager.clear();
    MorSelection absent = a;
    absent.name = "nowhere";
    manager.add(new UndoInsertAssignment(views, absent));
    // undo() finds no match for the changed name, yet counts as applied, unlike the action
    // returning false in the manager test.
    manager.undo();
    EXPECT_EQ(n, project.assignments.size());
    EXPECT_EQ(1u, manager.redoCount());

    manager.clear();
    MorSelection b = project.assignments[1];
    // Column 1, row 0. The arguments are left, top, right and bottom.
    b.range.set(1, 0, 1, 0);
    const std::vector<MorSelection> several{ a, b };
    check([&] { return new UndoInsertAssignments(views, several); },
          [&]() { project.assignments.insert(project.assignments.end(), several.begin(), several.end()); }, false);
    EXPECT_EQ("Insert multiple assignments.", manager.undoDescription());
    EXPECT_EQ("select first " + a.name, views.calls.back());
}

TEST_P(UndoOnExamples, ModifyAndRemoveAssignments) {
    // Built before the change, because it is given the whole list as it was.
    check([&] { return new UndoModifyAssignments(views, project.assignments); },
          [&]() {
              project.assignments[0].range.right = 0;
              project.assignments[2].name = "renamed";
          },
          true);
    EXPECT_EQ("Change several assignments.", manager.undoDescription());

    // the rows 2 to 4 of the list, removed one after another: positions 1, 1, 1
    manager.clear();
    project.assignments.resize(5);
    // Keeps the five records for comparison, since the removals below change the list itself.
    const MorAssignments five = project.assignments;
    UndoRemoveAssignment::Removals removals;
    check([&] { return new UndoRemoveAssignment(views, removals); },
          [&]() {
              for (int row = 2; row <= 4; ++row) {
                  // Each earlier removal has shifted the later rows up by one. Row 2 gives 2 - 1 -
                  // 0 = 1, row 3 gives 3 - 1 - 1 = 1 and row 4 gives 4 - 1 - 2 = 1. As the
                  // positions hold for the moment of removal, undo has to insert in reverse order.
                  const unsigned int position = static_cast<unsigned int>(row - 1 - removals.size());
                  // The record must be stored before the erase, after which this position holds
                  // the next row.
                  removals.emplace_back(project.assignments[position], position);
                  project.assignments.erase(project.assignments.begin() + position);
              }
          },
          false);
    EXPECT_EQ("Remove assignments.", manager.undoDescription());
    for (const auto & r : removals)
        EXPECT_EQ(1u, r.second);
    manager.undo();
    EXPECT_EQ(five, project.assignments);

    // a stored position beyond the end appends
    manager.clear();
    project.assignments.resize(1);
    // Position 7 in a list of one record: the insert must be limited to the end, which makes it
    // index 1.
    manager.add(new UndoRemoveAssignment(views, { { five[3], 7u } }));
    manager.undo();
    ASSERT_EQ(2u, project.assignments.size());
    EXPECT_EQ(five[3], project.assignments[1]);
}

TEST_P(UndoOnExamples, DiscretisationAndDimension) {
    // insert a column: the first one split in two
    check([&] {
              return new UndoDiscretise(views, project.assignments, project.disc.xSteps, project.disc.ySteps,
                                        project.disc.zSteps, "Insert column");
          },
          [&]() {
              // The width is read first, because the call below overwrites the step. Two halves
              // keep the total width of the construction.
              const double w = project.disc.xSteps[0];
              replace_columns({ w / 2, w / 2 }, 0, 0, project.disc.xSteps.values,
                              static_cast<unsigned int>(project.disc.ySteps.size()), project.assignments);
          },
          true);
    EXPECT_EQ("Insert column", manager.undoDescription());
    // Four undo and redo calls went by without a request to refresh or select, so this action
    // leaves the assignment view alone.
    EXPECT_TRUE(views.calls.empty());

    // a flip in x: steps reversed, ranges mirrored
    manager.clear();
    check([&] {
              return new UndoDiscretise(views, project.assignments, project.disc.xSteps, project.disc.ySteps,
                                        project.disc.zSteps);
          },
          [&]() {
              std::vector<double> & x = project.disc.xSteps.values;
              std::reverse(x.begin(), x.end());
              const int last = static_cast<int>(x.size()) - 1;
              // The old right edge becomes the new left one, which keeps left <= right. With last
              // = 4, columns 0 to 1 become 3 to 4. Ranges with a negative left are skipped, as
              // mirroring would turn them into column numbers.
              for (MorSelection & s : project.assignments)
                  if (s.range.left >= 0)
                      s.range.set(last - s.range.right, s.range.top, last - s.range.left, s.range.bottom);
          },
          true);
    EXPECT_EQ("Discretize selection", manager.undoDescription());

    // a column width between 0.10 and 0.25 m; the row stays
    manager.clear();
    project.disc.xSteps[1] = 0.10;
    const double width = project.disc.xSteps[1];
    const double height = project.disc.ySteps[0];
    // The action gets the old width and is not told about 0.25, so its undo has to keep the width
    // it replaces for the redo.
    check([&] { return new UndoDimensionChange(views, 1, 0, width, height); },
          [&]() { project.disc.xSteps[1] = 0.25; }, true);
    EXPECT_EQ("Change element dimension", manager.undoDescription());
    manager.undo();
    EXPECT_EQ(0.10, project.disc.xSteps[1]);
    EXPECT_EQ(height, project.disc.ySteps[0]);
    manager.redo();
    EXPECT_EQ(0.25, project.disc.xSteps[1]);
    EXPECT_EQ(height, project.disc.ySteps[0]);

    // a column the grid no longer has is left alone
    manager.clear();
    const std::string before = bytes();
    // Both indexes lie beyond the grid, so the undo must check them before it writes a step.
    manager.add(new UndoDimensionChange(views, 999, 999, 1.0, 1.0));
    manager.undo();
    EXPECT_EQ(before, bytes());
}

TEST(UndoActions, WithoutProjectTheyAreDropped) {
    FakeViews views;
    UndoListManager m;
    const MorSelection a(MorSelection::MATERIAL);
    m.add(new UndoInsertAssignment(views, a));
    m.add(new UndoInsertAssignments(views, { a }));
    m.add(new UndoModifyAssignments(views, MorAssignments()));
    m.add(new UndoRemoveAssignment(views, { { a, 0u } }));
    m.add(new UndoDiscretise(views, MorAssignments(), ZBL::UnitVector(), ZBL::UnitVector(), ZBL::UnitVector()));
    m.add(new UndoDimensionChange(views, 0, 0, 0.1, 0.1));
    // One undo per action added. None finds a project, so each is dropped from both lists and must
    // not reach for the project or the views.
    for (int i = 0; i < 6; ++i)
        m.undo();
    EXPECT_EQ(0u, m.undoCount() + m.redoCount());
    EXPECT_TRUE(views.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, UndoOnExamples,
                         ::testing::Values(Example{ "BrickWall_InteriorInsulation.qpj" }, Example{ "WallCorner_2D.qpj" }),
                         [](const ::testing::TestParamInfo<Example> & info) {
                             // Test names may not contain a dot, so the name ends before the first
                             // underscore: BrickWall and WallCorner. A further example needs a
                             // different first part, as the names must be unique.
                             return std::string(info.param.file).substr(0, std::string(info.param.file).find('_'));
                         });
