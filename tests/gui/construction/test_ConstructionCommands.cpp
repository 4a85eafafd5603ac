// Column, row and discretisation commands of the construction view without
// widgets: the range rule through discretise, merge, insert and delete, the
// side collapse, the refusals and their texts, Cancel, the width and height
// change as an undo step, and the flips with Undo and Redo.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "gui/construction/ConstructionCommands.h"
#include "gui/construction/ConstructionGrid.h"
#include "gui/commands/UndoListManager.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/gui/ConstructionFixture.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using test_support::SmallConstruction;

namespace {

/*! The dialogs, answered by the test. */
class FakeCommandUi : public ConstructionCommandUi {
public:
    // Hands out the scripted widths whatever ok says, so a cancelled dialog still fills w. A
    // command that ignored the return value would therefore show up as changed steps.
    bool discretise(const ZBL::rectangle<int> & s, double size, bool x, std::vector<double> & w) override {
        ++discretiseCalls;
        lastRange = s;
        lastSize = size;
        lastX = x;
        w = widths;
        return ok;
    }
    bool editNumberWithUnit(double & value, std::string & unit, const std::string & title,
                            const std::string & label) override {
        // Recorded before ok is looked at, so a showing that is cancelled counts as well. Title
        // and label are joined with a bar to let one comparison cover both.
        titles.push_back(title + "|" + label);
        if (!ok)
            return false;
        // With an empty list each showing gets the same numberValue, which suits commands that ask
        // once. A command that asks again after a refusal needs the list, because its end turns
        // into Cancel and stops the asking.
        if (!numberAnswers.empty()) {
            // one scripted answer per showing; Cancel once they are used up
            if (numberAnswers.size() == answered)
                return false;
            // The index stays where it is between commands, so a test that gives a new list must
            // also set answered back to 0.
            value = numberAnswers[answered++];
            unit = numberUnit;
            return true;
        }
        value = numberValue;
        unit = numberUnit;
        return true;
    }
    // Writes all four results even when ok is false. A size of -1 stands for "leave this direction
    // as it is", which is why newWidth and newHeight start at that value.
    bool changeColumnsAndRows(const ZBL::rectangle<int> &, double & w, double & h, std::string & wu,
                              std::string & hu) override {
        w = newWidth;
        h = newHeight;
        wu = widthUnit;
        hu = heightUnit;
        return ok;
    }
    // Without scripted columns the lists stay as the command passed them in. That is how a test
    // gets an Ok that changes nothing.
    bool autoDiscretise(MorAssignments & a, std::vector<double> & c, std::vector<double> & r) override {
        if (!autoColumns.empty())
            c = autoColumns;
        (void)a;
        (void)r;
        return ok;
    }

    void newConstructionNotice() override { ++notices; }
    bool setupGrid(bool newMode, GridSetupValues & values) override {
        modes.push_back(newMode);
        // Copied before values is overwritten, so a test can check what the command proposed
        // separately from what the dialog gave back.
        given = values;
        if (ok)
            values = setup;
        return ok;
    }

    bool ok = true;
    int notices = 0;
    std::vector<bool> modes;
    GridSetupValues given;
    GridSetupValues setup;
    std::vector<double> widths;
    int discretiseCalls = 0;
    ZBL::rectangle<int> lastRange;
    double lastSize = 0;
    bool lastX = false;
    std::vector<std::string> titles;
    // Together with numberUnit this makes 0.1 m the answer when a test scripts nothing else.
    double numberValue = 0.1;
    std::vector<double> numberAnswers;
    std::size_t answered = 0;
    std::string numberUnit = "m";
    double newWidth = -1;
    double newHeight = -1;
    std::string widthUnit;
    std::string heightUnit;
    std::vector<double> autoColumns;
};

/*! A construction of five columns and two rows of material A, its grid,
    the commands and an undo list. */
class Commands : public ::testing::Test {
protected:
    // The commands object is declared last and takes the grid, the dialogs, the boxes, the
    // construction and the undo list. Members are built in declaration order and destroyed in
    // reverse, so all of them exist before it and outlive it; moving it up would break that.
    Commands() : c({ 0.1, 0.2, 0.3, 0.4, 0.5 }, { 1.0, 2.0 }), commands(grid, ui, boxes, c, &undo) {
        // Material A over the whole grid becomes assignment 0. The first assignment a test adds is
        // therefore range(1), the next range(2), and so on.
        c.material("A", 0, 0, 4, 1);
        // Building the construction must not count as a change, since tests read isModified to
        // tell whether a command did something.
        c.project.setModified(false);
    }

    /*! An assignment of \a type over columns c1..c2 and rows r1..r2 at
        \a location. */
    void add(MorSelection::assignment_t type, const std::string & name, int c1, int r1, int c2, int r2,
             MorSelection::location_t location = MorSelection::ELEMENT) {
        c.project.assignments.push_back(test_support::assignment(type, name, c1, r1, c2, r2, location));
    }
    // Rebuilds the grid from the project first, because tests alter the project directly and the
    // commands would otherwise work on outdated columns and rows. The rectangle counts from 0 and
    // includes its right and bottom cells: (1, 0, 2, 0) is two columns in the first row.
    void select(int l, int t, int r, int b) {
        grid.rebuild(&c.project);
        grid.selection = ZBL::rectangle<int>(l, t, r, b);
    }
    // Read in metres so that expectations hold whatever unit the steps are stored in.
    std::vector<double> xs() const { return c.project.disc.xStepsInMetres(); }
    std::vector<double> ys() const { return c.project.disc.yStepsInMetres(); }
    // Uses at(), so an assignment that a command dropped by mistake raises an exception instead of
    // reading past the end of the list.
    ZBL::rectangle<int> range(std::size_t i) const { return c.project.assignments.at(i).range; }

    SmallConstruction c;
    ConstructionGrid grid;
    FakeCommandUi ui;
    ScriptedMessageBoxes boxes;
    UndoListManager undo;
    ConstructionCommands commands;
};

void expectRange(const ZBL::rectangle<int> & r, int l, int t, int rr, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rr);
    EXPECT_EQ(r.bottom, b);
}

void expectSteps(const std::vector<double> & actual, const std::vector<double> & expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

} // namespace


// Columns 1 and 2 are replaced by four new ones, so everything to the right of them moves by two.
// The four added assignments stand in different positions to that run, and each position has its
// own rule.
TEST_F(Commands, DiscretiseFollowsTheRangeRuleAndIsOneUndoStep) {
    add(MorSelection::FIELDCOND, "all", 0, 0, 4, 1);       // covers the run
    add(MorSelection::FIELDCOND, "run", 1, 0, 2, 1);       // exactly the run
    add(MorSelection::FIELDCOND, "endsInside", 0, 0, 1, 1);
    add(MorSelection::FIELDCOND, "right", 3, 0, 4, 1);
    // A full copy, because the undo at the end has to bring back every assignment and not only the
    // ranges checked in between.
    const MorAssignments before = c.project.assignments;
    select(1, 0, 2, 0);
    ui.widths = { 0.125, 0.125, 0.125, 0.125 };
    commands.discretiseX();

    // The dialog is offered the total width of the run, 0.2 + 0.3. The comparison is exact because
    // the expectation is the same floating point sum.
    EXPECT_EQ(ui.lastSize, 0.2 + 0.3);
    EXPECT_TRUE(ui.lastX);
    expectSteps(xs(), { 0.1, 0.125, 0.125, 0.125, 0.125, 0.4, 0.5 });
    expectRange(range(1), 0, 0, 6, 1);
    // An assignment that matches the run exactly grows with it: columns 1 to 2 become 1 to 4.
    expectRange(range(2), 1, 0, 4, 1);
    // An assignment that ends inside the run loses its share of it. Of columns 0 to 1 only column
    // 0 is left, because column 1 no longer exists as such.
    expectRange(range(3), 0, 0, 0, 1);
    // Behind the run the range is only shifted: two columns became four, so 3 to 4 turns into 5 to
    // 6.
    expectRange(range(4), 5, 0, 6, 1);
    EXPECT_TRUE(c.project.isModified());
    // The command has rebuilt the grid itself: 5 - 2 + 4 = 7 columns.
    EXPECT_EQ(grid.columns(), 7u);
    ASSERT_EQ(undo.undoCount(), 1u);
    EXPECT_EQ(undo.undoDescription(), "Discretize selection");

    undo.undo();
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
    EXPECT_EQ(c.project.assignments, before);
}

TEST_F(Commands, DiscretiseRowsAndCancel) {
    select(0, 0, 0, 1);
    // Two rows of 1 m and 2 m become two of 1.5 m. The total stays 3 m and so does the number of
    // rows, so material A keeps its range.
    ui.widths = { 1.5, 1.5 };
    commands.discretiseY();
    EXPECT_FALSE(ui.lastX);
    EXPECT_EQ(ui.lastSize, 3.0);
    expectSteps(ys(), { 1.5, 1.5 });
    expectRange(range(0), 0, 0, 4, 1);

    // Cancel and an empty result change nothing.
    select(0, 0, 0, 1);
    // The fake still returns the widths of the first call here, so only the return value tells the
    // command to stop.
    ui.ok = false;
    commands.discretiseY();
    ui.ok = true;
    // Now the dialog confirms but delivers no widths at all. Replacing the rows by nothing would
    // leave a construction without rows.
    ui.widths.clear();
    commands.discretiseY();
    expectSteps(ys(), { 1.5, 1.5 });
    // The one step comes from the first call; neither of the two later calls has added another.
    EXPECT_EQ(undo.undoCount(), 1u);
}

// Splitting a column cuts it in all rows, not only in the selected ones. The check therefore has
// to look at the full height of the construction.
TEST_F(Commands, MultipleMaterialsAreRefusedEvenOutsideTheSelectedRows) {
    c.material("B", 2, 1, 2, 1);        // row 1, column 2 only
    const MorAssignments before = c.project.assignments;
    // Row 0 is material A throughout. Row 1 has A, B, A over columns 1 to 3, and that is enough
    // for the refusal.
    select(1, 0, 3, 0);
    // The answer is queued before the command runs, because the box is answered from the script
    // while the command is still working.
    boxes.answer(PLATFORM::mrOk);
    commands.discretiseX();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Operation not possible: Multiple materials in selected columns. Make sure that "
                                   "each row of the selection contains only a single material!");
    EXPECT_EQ(boxes.calls[0].type, PLATFORM::MsgDlgType::Error);
    // The check comes before the dialog, so the user is not asked for widths that could not be
    // used.
    EXPECT_EQ(ui.discretiseCalls, 0);
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_EQ(c.project.assignments, before);

    // Rows across column 2 differ as well.
    select(0, 0, 4, 1);
    // Rows 0 and 1 hold A and A in most columns but A and B in column 2, so merging them would
    // have to give one of the two up.
    boxes.answer(PLATFORM::mrOk);
    commands.mergeRows();
    EXPECT_EQ(boxes.calls.back().text, "Operation not possible: Multiple materials in selected rows. Make sure that "
                                       "each column of the selection contains only a single material!");
    expectSteps(ys(), { 1.0, 2.0 });

    // A selection outside the material grid is an error.
    grid.selection = ZBL::rectangle<int>(1, 0, 5, 0);
    EXPECT_THROW(commands.checkXDiscretizationPossible(), ZBL::Exception);
}

TEST_F(Commands, MergeJoinsColumnsAndOneColumnIsNoStep) {
    add(MorSelection::FIELDCOND, "inside", 2, 0, 3, 0);
    // A run of one column has nothing to join. The command must leave the project unmodified and
    // not put an empty step on the undo list.
    select(2, 0, 2, 1);
    commands.mergeColumns();
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_FALSE(c.project.isModified());

    // Columns 1 to 3 become one of 0.2 + 0.3 + 0.4 = 0.9 m. Material A shrinks from 0 to 4 down to
    // 0 to 2, and the assignment that lay wholly inside the run takes the merged column 1.
    select(1, 0, 3, 1);
    commands.mergeColumns();
    expectSteps(xs(), { 0.1, 0.9, 0.5 });
    expectRange(range(0), 0, 0, 2, 1);
    expectRange(range(1), 1, 0, 1, 0);
    // The selection follows the merge. Its old right edge, column 3, would lie outside the three
    // columns that remain.
    EXPECT_EQ(grid.selection.right, 1);
    EXPECT_EQ(undo.undoCount(), 1u);
}

TEST_F(Commands, RemoveDiscretisationMergesEqualMaterials) {
    c.material("B", 4, 0, 4, 1);
    // One selected cell is enough: the command works on the whole construction and not on the
    // selection.
    select(0, 0, 0, 0);
    commands.removeDiscretisation();
    // Columns 0 to 3 are all A and join to 1.0 m, while B in column 4 keeps its 0.5 m. The two
    // rows are alike in each column and join to 3 m.
    expectSteps(xs(), { 1.0, 0.5 });
    expectSteps(ys(), { 3.0 });
    expectRange(grid.selection, 0, 0, 1, 0);
    // One undo brings the columns back, although both directions were merged.
    undo.undo();
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
}

// A condition on the left or right side belongs to one column. When a column is inserted next to
// it, the condition must not widen over two but has to stay on the edge it was given for.
TEST_F(Commands, InsertKeepsASideOnOneColumnAndCancelChangesNothing) {
    add(MorSelection::BOUNDARYCOND, "left", 2, 0, 2, 1, MorSelection::LEFT);
    add(MorSelection::BOUNDARYCOND, "right", 2, 0, 2, 1, MorSelection::RIGHT);
    select(2, 0, 2, 1);
    ui.ok = false;
    commands.insertRight();
    EXPECT_EQ(c.project.disc.xSteps.size(), 5u);
    EXPECT_EQ(undo.undoCount(), 0u);
    ASSERT_EQ(ui.titles.size(), 1u);
    EXPECT_EQ(ui.titles[0], "Insert colum|Enter new column width");

    ui.ok = true;
    ui.numberValue = 50;
    ui.numberUnit = "mm";
    commands.insertRight();
    // The 50 mm arrive as 0.05 m, at index 3, directly right of the selected column 2.
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.05, 0.4, 0.5 });
    expectRange(range(0), 0, 0, 5, 1);
    // The left condition stays on column 2, whose left edge has not moved. The right condition
    // goes to the new column 3, which now forms the right edge, and material A grows over both.
    expectRange(range(1), 2, 0, 2, 1);
    expectRange(range(2), 3, 0, 3, 1);
    // The inserted column is selected over its full height, so a following command acts on it.
    expectRange(grid.selection, 3, 0, 3, 1);
    EXPECT_EQ(undo.undoDescription(), "Insert column");

    // The number dialog still answers 50 mm. The new row takes index 1 and pushes the 2 m row
    // down, and the selection spans columns 0 to 5 because the construction has six by now.
    select(0, 1, 0, 1);
    commands.insertTop();
    expectSteps(ys(), { 1.0, 0.05, 2.0 });
    expectRange(grid.selection, 0, 1, 5, 1);
    EXPECT_EQ(ui.titles.back(), "Insert row|Enter new row height");
    EXPECT_EQ(undo.undoDescription(), "Insert row");
}

TEST_F(Commands, InsertRefusesAWidthThatIsNoPositiveLengthAndAsksAgain) {
    // (entered widths in mm, the one the insertion takes: 0 when the dialog
    // is cancelled after the refusals)
    const struct {
        std::vector<double> answers;
        double inserted;
    } cases[] = {
        { { -1, 20 }, 0.02 },
        { { 0, -0.0, 30 }, 0.03 },
        { { std::numeric_limits<double>::infinity(), 40 }, 0.04 },
        { { std::nan(""), 50 }, 0.05 },
        { { -5 }, 0 },
    };
    // Each case runs once for a column and once for a row, and must leave the construction as it
    // found it for the next one.
    for (const auto & t : cases) {
        SCOPED_TRACE(t.inserted);
        for (bool columns : { true, false }) {
            select(1, 0, 1, 1);
            ui.numberAnswers = t.answers;
            ui.answered = 0;
            ui.numberUnit = "mm";
            // When a width is accepted, all answers before the last were refused: { 0, -0.0, 30 }
            // gives two refusals. When none is accepted, each answer was refused and the used-up
            // list then cancels, so { -5 } gives one.
            const std::size_t refusals = t.inserted > 0 ? t.answers.size() - 1 : t.answers.size();
            for (std::size_t i = 0; i < refusals; ++i)
                boxes.answer(PLATFORM::mrOk);
            // The boxes are shared by all cases; without this the count below would include the
            // refusals of earlier turns.
            boxes.calls.clear();
            const std::size_t before = undo.undoCount();
            if (columns)
                commands.insertRight();
            else
                commands.insertBottom();
            ASSERT_EQ(boxes.calls.size(), refusals);
            for (const auto & call : boxes.calls)
                EXPECT_EQ(call.text, "Please enter a positive value!");
            // A column goes to the right of column 1 and so to index 2. A row goes below row 1,
            // which is the last, and so to the end.
            if (t.inserted > 0) {
                EXPECT_EQ(undo.undoCount(), before + 1);
                if (columns)
                    expectSteps(xs(), { 0.1, 0.2, t.inserted, 0.3, 0.4, 0.5 });
                else
                    expectSteps(ys(), { 1.0, 2.0, t.inserted });
                // Takes the insertion back, so that the checks below hold for the accepted and the
                // cancelled cases alike.
                undo.undo();
            }
            EXPECT_EQ(undo.undoCount(), before);
            expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
            expectSteps(ys(), { 1.0, 2.0 });
        }
    }
}

TEST_F(Commands, DeleteDropsAndShiftsAssignments) {
    add(MorSelection::FIELDCOND, "run", 1, 0, 2, 1);
    add(MorSelection::FIELDCOND, "right", 3, 0, 4, 1);
    select(1, 0, 2, 1);
    // Three of five columns remain. The assignment on exactly the deleted columns 1 to 2
    // disappears, the one on 3 to 4 moves down by two, and material A shortens from 0 to 4 down to
    // 0 to 2.
    commands.deleteSelectedColumns();
    expectSteps(xs(), { 0.1, 0.4, 0.5 });
    ASSERT_EQ(c.project.assignments.size(), 2u);
    expectRange(range(0), 0, 0, 2, 1);
    EXPECT_EQ(c.project.assignments[1].name, "right");
    expectRange(range(1), 1, 0, 2, 1);
    EXPECT_EQ(undo.undoDescription(), "Delete columns");

    // All columns: one column of 0.1 m and no assignments.
    select(0, 0, 2, 1);
    commands.deleteSelectedColumns();
    expectSteps(xs(), { 0.1 });
    EXPECT_TRUE(c.project.assignments.empty());

    // The last column is refused.
    select(0, 0, 0, 1);
    boxes.answer(PLATFORM::mrOk);
    commands.deleteSelectedColumns();
    // The first message of the whole test: neither of the two earlier deletions asked or warned.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "You cannot delete the last column in the construction!");
    EXPECT_EQ(undo.undoCount(), 2u);

    // Two steps are enough because the refused deletion recorded none. Afterwards the material and
    // both added assignments are there again.
    undo.undo();
    undo.undo();
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
    EXPECT_EQ(c.project.assignments.size(), 3u);
}

TEST_F(Commands, DeleteRowsRefusesTheLastRow) {
    select(0, 0, 4, 0);
    commands.deleteSelectedRows();
    expectSteps(ys(), { 2.0 });
    // One of two rows is gone, so material A ends in row 0. That row is then the only one left,
    // and deleting it is refused.
    expectRange(range(0), 0, 0, 4, 0);
    select(0, 0, 4, 0);
    boxes.answer(PLATFORM::mrOk);
    commands.deleteSelectedRows();
    EXPECT_EQ(boxes.calls.at(0).text, "You cannot delete the last row in the construction!");
}

TEST_F(Commands, WidthHeightChangeIsAnUndoStepOnlyWhenSomethingChanges) {
    select(1, 0, 2, 0);
    // The size is in metres although the unit is mm; the unit only says how the steps are to be
    // stored and shown. Columns 1 and 2 each get 0.25 m, not 0.25 m together.
    ui.newWidth = 0.25;
    ui.widthUnit = "mm";
    ui.heightUnit = "cm";
    commands.widthHeightEdit();
    expectSteps(xs(), { 0.1, 0.25, 0.25, 0.4, 0.5 });
    expectSteps(ys(), { 1.0, 2.0 });
    EXPECT_EQ(c.project.disc.xSteps.unit.name(), "mm");     // the unit the width was entered in
    EXPECT_EQ(c.project.disc.ySteps.unit.name(), "m");      // no height given
    ASSERT_EQ(undo.undoCount(), 1u);
    EXPECT_EQ(undo.undoDescription(), "Change element dimension");

    // The same values again, and Cancel: no step.
    commands.widthHeightEdit();
    ui.ok = false;
    // The fake hands out this height even on Cancel, so using it by mistake would appear as a
    // second step.
    ui.newHeight = 5;
    commands.widthHeightEdit();
    EXPECT_EQ(undo.undoCount(), 1u);

    undo.undo();
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
}

TEST_F(Commands, AutoDiscretisationOkWithoutChangeIsNoStep) {
    select(0, 0, 0, 0);
    // The dialog is confirmed with its lists untouched. The command must notice that the steps are
    // the same and neither record a step nor mark the project as modified.
    commands.autoDiscretise();
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_FALSE(c.project.isModified());

    ui.autoColumns = { 0.05, 0.05, 0.2, 0.3, 0.4, 0.5 };
    commands.autoDiscretise();
    expectSteps(xs(), ui.autoColumns);
    EXPECT_EQ(undo.undoCount(), 1u);
    // The first column was split in two, which makes six. The single selected cell is replaced by
    // a selection of the whole new grid.
    expectRange(grid.selection, 0, 0, 5, 1);
}

TEST_F(Commands, FlipTwiceRestoresTheProjectWithTwoUndoSteps) {
    add(MorSelection::BOUNDARYCOND, "left", 0, 0, 1, 0, MorSelection::LEFT);
    add(MorSelection::BOUNDARYCOND, "top", 0, 0, 4, 0, MorSelection::TOP);
    const MorAssignments before = c.project.assignments;

    // The flip is static and gets the project and undo list passed in, so neither the selection
    // nor a dialog takes part.
    ConstructionCommands::flip(c.project, c, &undo, true);
    expectSteps(xs(), { 0.5, 0.4, 0.3, 0.2, 0.1 });
    // Mirrored over five columns, column i goes to 4 - i, so 0 to 1 becomes 3 to 4. The side has
    // to change as well, or the condition would end up on the inner edge.
    expectRange(range(1), 3, 0, 4, 0);
    EXPECT_TRUE(c.project.assignments[1].location.test(MorSelection::RIGHT));
    EXPECT_FALSE(c.project.assignments[1].location.test(MorSelection::LEFT));
    EXPECT_EQ(undo.undoDescription(), "Discretize selection");

    ConstructionCommands::flip(c.project, c, &undo, false);
    expectSteps(ys(), { 2.0, 1.0 });
    // With two rows, row 0 becomes row 1, and the top condition turns into a bottom one. Its
    // columns stay the same.
    expectRange(range(2), 0, 1, 4, 1);
    EXPECT_TRUE(c.project.assignments[2].location.test(MorSelection::BOTTOM));

    undo.undo();
    undo.undo();
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
    EXPECT_EQ(c.project.assignments, before);
    // Only the first flip is redone, so the condition is on columns 3 to 4 again, while the rows
    // are still in their old order.
    undo.redo();
    expectRange(range(1), 3, 0, 4, 0);

    // Flipping twice in x gives the original state back.
    undo.undo();
    ConstructionCommands::flip(c.project, c, &undo, true);
    ConstructionCommands::flip(c.project, c, &undo, true);
    EXPECT_EQ(c.project.assignments, before);
    expectSteps(xs(), { 0.1, 0.2, 0.3, 0.4, 0.5 });
    // Flipping back is a step of its own and does not cancel the first, so two steps are on the
    // list although the project looks untouched.
    EXPECT_EQ(undo.undoCount(), 2u);
}

TEST(CollapseSideAssignments, NarrowsSingleSidesOnly) {
    MorAssignments list;
    const MorSelection::location_t locations[] = { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                                   MorSelection::BOTTOM, MorSelection::ELEMENT };
    // The order of this list gives the indices checked below: 0 left, 1 right, 2 top, 3 bottom, 4
    // element.
    for (MorSelection::location_t l : locations) {
        MorSelection s(MorSelection::BOUNDARYCOND);
        s.location.set(l);
        s.range = ZBL::rectangle<int>(1, 2, 3, 4);
        list.push_back(s);
    }
    // With left and top set together no single column or row covers both sides, so this range has
    // to stay whole.
    MorSelection two(MorSelection::BOUNDARYCOND);
    two.location.set(MorSelection::LEFT);
    two.location.set(MorSelection::TOP);
    two.range = ZBL::rectangle<int>(1, 2, 3, 4);
    list.push_back(two);

    ConstructionCommands::collapseSideAssignments(list);
    // From the range 1, 2, 3, 4 a left side keeps only column 1 and a right side only column 3.
    // Top keeps row 2 and bottom row 4, each over the full extent in the other direction.
    expectRange(list[0].range, 1, 2, 1, 4);
    expectRange(list[1].range, 3, 2, 3, 4);
    expectRange(list[2].range, 1, 2, 3, 2);
    expectRange(list[3].range, 1, 4, 3, 4);
    expectRange(list[4].range, 1, 2, 3, 4);
    expectRange(list[5].range, 1, 2, 3, 4);
}

TEST_F(Commands, NewConstructionEmptiesAssignmentsAndUndoLists) {
    // Splits column 0 in two, which gives six columns and puts one step on the undo list. Without
    // it the check for an emptied list would prove nothing.
    select(0, 0, 0, 0);
    ui.widths = { 0.05, 0.05 };
    commands.discretiseX();
    ASSERT_EQ(undo.undoCount(), 1u);

    // Cancel changes nothing.
    ui.ok = false;
    commands.setupNewConstruction();
    // The notice is shown before the set-up dialog, so it counts even though the dialog is then
    // cancelled.
    EXPECT_EQ(ui.notices, 1);
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_EQ(c.project.disc.xSteps.size(), 6u);

    ui.ok = true;
    ui.setup.type = 2;
    ui.setup.depth = 1;
    ui.setup.zUnit = "m";
    ui.setup.pieSliceAngle = 90;
    ui.setup.colWidths = { 0.1, 0.1, 0.1 };
    ui.setup.rowHeights = { 1.0 };
    commands.setupNewConstruction();
    // The old steps refer to a construction that is gone, so both lists are emptied instead of
    // getting a new entry.
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_EQ(undo.redoCount(), 0u);
    EXPECT_TRUE(c.project.assignments.empty());
    EXPECT_EQ(c.project.disc.geometry, MorDisc::RSYM);
    EXPECT_EQ(c.project.disc.pieSliceAngle, 90);
    expectSteps(xs(), { 0.1, 0.1, 0.1 });
    // The type is not taken from a stored field but worked out again: rotation symmetry with one
    // row gives 2, the type that was chosen.
    EXPECT_EQ(ConstructionCommands::constructionType(c.project.disc), 2);
    EXPECT_EQ(grid.columns(), 3u);
}

TEST_F(Commands, EditConstructionRecordsAChangedDepth) {
    c.project.disc.thetaZ = 30;
    const std::vector<double> depth{ 250 };
    c.project.disc.zSteps = ZBL::UnitVector(depth.begin(), depth.end(), ZBL::Unit("mm"));
    // The dialog returns exactly the current values, so the first Ok must not record a step.
    ui.setup = ConstructionCommands::editValues(c.project.disc);
    commands.editConstruction();
    EXPECT_EQ(ui.modes, std::vector<bool>{ false });
    // The depth is offered in its own unit, 250 with mm, and not as 0.25 m. Type 3 follows from a
    // plane grid of five columns and two rows.
    EXPECT_EQ(ui.given.depth, 250);
    EXPECT_EQ(ui.given.zUnit, "mm");
    EXPECT_EQ(ui.given.type, 3);
    EXPECT_EQ(undo.undoCount(), 0u);            // nothing changed in the steps

    ui.setup.depth = 0.5;
    ui.setup.zUnit = "m";
    ui.setup.orientationAngle = -45;
    commands.editConstruction();
    EXPECT_EQ(c.project.disc.zStepsInMetres(), std::vector<double>{ 0.5 });
    EXPECT_EQ(c.project.disc.thetaZ, -45);
    EXPECT_EQ(undo.undoDescription(), "Change element dimension");
    undo.undo();
    // The undo restores the unit together with the number; 250 read as metres would be a different
    // depth.
    EXPECT_EQ(c.project.disc.zSteps.unit.name(), "mm");
}

TEST(ConstructionType, FromGeometryAndGrid) {
    // Plane grids give 0 for one row of several columns, 1 for one column of several rows, and 3
    // otherwise, a single cell included. Among the rotation-symmetric grids here, three columns in
    // one row give 2 and those with three rows give 4.
    const struct { MorDisc::geometry_t g; int columns, rows, type; } cases[] = {
        { MorDisc::PLANE2D, 3, 1, 0 }, { MorDisc::PLANE2D, 1, 3, 1 }, { MorDisc::PLANE2D, 3, 3, 3 },
        { MorDisc::PLANE2D, 1, 1, 3 }, { MorDisc::RSYM, 3, 1, 2 }, { MorDisc::RSYM, 1, 3, 4 },
        { MorDisc::RSYM, 3, 3, 4 },
    };
    for (const auto & k : cases) {
        MorDisc d;
        d.geometry = k.g;
        // Only the number of steps matters for the type, so the widths themselves are not set.
        d.xSteps = ZBL::UnitVector(ZBL::Unit("m"), static_cast<std::size_t>(k.columns));
        d.ySteps = ZBL::UnitVector(ZBL::Unit("m"), static_cast<std::size_t>(k.rows));
        EXPECT_EQ(ConstructionCommands::constructionType(d), k.type) << k.columns << "x" << k.rows;
    }
}
