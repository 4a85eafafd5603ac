// Assignment from the selection without widgets: boundary conditions on
// one-row constructions with and without the side dialog, the refusals and
// their texts, several conditions as one undo step, the minimised and the
// hidden view, an empty selection, outputs of both kinds, and
// create-and-assign with its two undo steps.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/construction/ConstructionAssigner.h"
#include "gui/construction/ConstructionGrid.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorOutputFormat.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/gui/ConstructionFixture.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using test_support::SmallConstruction;

namespace {

/*! The view and its dialogs, answered by the test. */
class FakeUi : public AssignmentUi {
public:
    bool viewVisible() const override { return visible; }
    bool viewMinimized() const override { return minimized; }
    // Counts the call and also changes the state, as a real view would, so a test can check both
    // that it was shown and that it is visible afterwards.
    void showView() override { ++shown; visible = true; }
    void restoreView() override { ++restored; minimized = false; }
    // Records the text and the proposed sides before answering, so a cancelled dialog can be
    // checked as well. On Cancel the caller's sides stay as proposed; on OK they are replaced
    // completely by the prepared answer.
    bool chooseSides(const std::string & info, SideRules::Sides & sides) override {
        infos.push_back(info);
        proposals.push_back(sides);
        if (!sidesOk)
            return false;
        sides = answer;
        return true;
    }
    // Keeps the proposal as it came in and then fills in a grid name, which lets a test tell that
    // the completed file, not the proposal, reached the project.
    bool completeOutputFile(MorOutputFile & file) override {
        proposedFiles.push_back(file);
        if (!fileOk)
            return false;
        file.gridName = "hourly";
        return true;
    }
    void processEvents() override { ++events; }

    // The defaults describe a visible view whose dialogs are confirmed, so a test sets just what
    // deviates. The prepared answer starts without any side and has to be set wherever the side
    // dialog is expected.
    bool visible = true;
    bool minimized = false;
    int shown = 0;
    int restored = 0;
    int events = 0;
    bool sidesOk = true;
    SideRules::Sides answer;
    std::vector<std::string> infos;
    std::vector<SideRules::Sides> proposals;
    bool fileOk = true;
    std::vector<MorOutputFile> proposedFiles;
};

// Turns a list of locations into the set type; an empty list gives a set without sides, which
// stands for a dialog without proposal.
SideRules::Sides sides(std::initializer_list<MorSelection::location_t> list) {
    SideRules::Sides s;
    for (MorSelection::location_t l : list)
        s.set(l);
    return s;
}

MorBoundaryCond bc(const char * name, MorBoundaryCond::condition_t type = MorBoundaryCond::HEATCOND) {
    MorBoundaryCond c;
    c.name = name;
    c.type = type;
    return c;
}

MorContactCond kc(const char * name) {
    MorContactCond c;
    c.name = name;
    return c;
}

/*! A construction, its grid, fake view, scripted boxes and an undo list. */
class Assign : public ::testing::Test {
protected:
    // The whole construction is filled with material A first, since whether a condition is
    // accepted depends on the materials next to the selection. Ranges are inclusive, hence the
    // sizes less one. The grid is built last because it takes its content from the project.
    explicit Assign(std::vector<double> widths = { 0.1, 0.1, 0.1, 0.1, 0.1 }, std::vector<double> heights = { 1.0 }) :
        c(widths, heights)
    {
        c.material("A", 0, 0, static_cast<int>(widths.size()) - 1, static_cast<int>(heights.size()) - 1);
        refresh();
    }
    // The grid does not follow changes of the project by itself; a test that adds or undoes a
    // material record calls this before it relies on the grid again.
    void refresh() { grid.rebuild(&c.project); }
    void select(int l, int t, int r, int b) { grid.selection = ZBL::rectangle<int>(l, t, r, b); }
    // Each call builds a new assigner, so nothing carries over inside it; what lasts between calls
    // lives in the fixture. The construction fills two of its parameters.
    ConstructionAssigner assigner() { return ConstructionAssigner(grid, ui, boxes, c, c, &undo); }
    // Needs at least one record, which the material assigned in the constructor provides.
    const MorSelection & last() const { return c.project.assignments.back(); }
    std::size_t count() const { return c.project.assignments.size(); }
    std::string lastBox() const { return boxes.calls.empty() ? "" : boxes.calls.back().text; }

    SmallConstruction c;
    ConstructionGrid grid;
    FakeUi ui;
    ScriptedMessageBoxes boxes;
    UndoListManager undo;
};

class AssignTwoD : public Assign {
protected:
    AssignTwoD() : Assign({ 0.1, 0.1, 0.1 }, { 0.1, 0.1 }) {}
};

// The message texts are compared character by character, so a change of wording in the assigner
// has to be repeated here.
const char * const BC_REFUSAL =
    "This assignment would not lead to any valid boundary condition. This could be the case, for example, if you "
    "assigned a boundary condition to the middle of a construction. BC can only be assigned at the boundary of a "
    "construction. Please select the elements at the boundary and indicate the appropriate location!";
const char * const KC_REFUSAL =
    "This assignment would not lead to any valid contact condition. This could be the case, for example, if you "
    "assigned a contact condition on a boundary of the construction. KC can only be assigned at inside the "
    "construction between materila layers. Please select the elements at a appropriate location!";

} // namespace

TEST_F(Assign, BoundaryConditionsOnOneRow) {
    const std::size_t before = count();
    // Columns 0 to 2 touch just the left end of the row, so the side is clear without a dialog.
    // The record is cut down to column 0, the one element that lies on that boundary.
    select(0, 0, 2, 0);
    assigner().assignBoundaryCond({ bc("Out") });
    ASSERT_EQ(before + 1, count());
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_EQ(MorSelection::BOUNDARYCOND, last().type);
    EXPECT_EQ(sides({ MorSelection::LEFT }), last().location);
    EXPECT_EQ(0, last().range.left);
    EXPECT_EQ(0, last().range.right);
    EXPECT_EQ(0, last().range.bottom);
    EXPECT_EQ("Out", last().name);
    EXPECT_EQ("HEATCOND", last().conditionType);
    EXPECT_EQ(1u, undo.undoCount());
    EXPECT_TRUE(c.project.isModified());

    // The mirror case: columns 1 to 4 reach the right end, giving the right side and column 4
    // alone.
    select(1, 0, 4, 0);
    assigner().assignBoundaryCond({ bc("In") });
    EXPECT_EQ(sides({ MorSelection::RIGHT }), last().location);
    EXPECT_EQ(4, last().range.left);
    EXPECT_EQ(4, last().range.right);

    // the whole row: the dialog without proposal; Cancel assigns nothing
    select(0, 0, 4, 0);
    // The full row touches both ends, so no side can be derived and the dialog opens with nothing
    // chosen. The refusal set here also holds for the contact condition further down.
    ui.sidesOk = false;
    assigner().assignBoundaryCond({ bc("Both") });
    ASSERT_EQ(1u, ui.proposals.size());
    EXPECT_EQ(sides({}), ui.proposals[0]);
    EXPECT_EQ("Select the side or the sides where the boundary condition(s) should be assigned to (see help for "
              "details).",
              ui.infos[0]);
    EXPECT_EQ(before + 2, count());

    // a contact condition always asks, with the same proposal
    select(0, 0, 2, 0);
    assigner().assignContactCond({ kc("Foil") });
    ASSERT_EQ(2u, ui.proposals.size());
    EXPECT_EQ(sides({ MorSelection::LEFT }), ui.proposals[1]);
    EXPECT_EQ(before + 2, count());
}

TEST_F(Assign, RotationAxisAndInnerSidesAreRefused) {
    select(0, 0, 2, 0);
    // With rotational symmetry the left side is the axis. The selection would be accepted on a
    // plane construction; here it ends in an error box, without record or undo step.
    c.project.disc.geometry = MorDisc::RSYM;
    const std::size_t before = count();
    // The answer is queued before the call because the box opens inside it; the same holds for the
    // other refusals in these tests.
    boxes.answer(PLATFORM::mrOk);
    assigner().assignBoundaryCond({ bc("Out") });
    EXPECT_EQ("You cannot assign a boundary condition to the left side of a rotation symmetric structure. If you "
              "assign it to the rotation axis itself, it would not have any effect.",
              lastBox());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.back().type);
    EXPECT_EQ(before, count());
    EXPECT_EQ(0u, undo.undoCount());

    // the right side of the last column of a plane construction: no contact
    c.project.disc.geometry = MorDisc::PLANE2D;
    // A contact lies between two materials, and to the right of column 4 there is nothing. The
    // same answer is accepted for column 2, which has column 3 beside it.
    select(4, 0, 4, 0);
    ui.answer = sides({ MorSelection::RIGHT });
    boxes.answer(PLATFORM::mrOk);
    assigner().assignContactCond({ kc("Foil") });
    EXPECT_EQ(KC_REFUSAL, lastBox());
    EXPECT_EQ(before, count());
    // between two material columns it is accepted
    select(2, 0, 2, 0);
    assigner().assignContactCond({ kc("Foil") });
    ASSERT_EQ(before + 1, count());
    EXPECT_EQ(MorSelection::CONTACTCOND, last().type);
    // Unlike boundary conditions, contact conditions carry no condition type, so the field stays
    // empty.
    EXPECT_EQ("", last().conditionType);
    EXPECT_EQ(sides({ MorSelection::RIGHT }), last().location);
}

TEST_F(AssignTwoD, BoundaryInTheMiddleOfAMaterialNeedsAVoidNeighbour) {
    // Column 1 of the 3 x 2 grid has material A on both sides, so its left side is no boundary and
    // the condition is refused.
    select(1, 0, 1, 1);
    ui.answer = sides({ MorSelection::LEFT });
    boxes.answer(PLATFORM::mrOk);
    const std::size_t before = count();
    assigner().assignBoundaryCond({ bc("Out") });
    EXPECT_EQ(BC_REFUSAL, lastBox());
    EXPECT_EQ(before, count());

    // Column 0 becomes void through a later material record that covers the first one. This opens
    // the left side of column 1, and the identical call is now accepted once the grid is rebuilt.
    c.material("VOID", 0, 0, 0, 1);
    refresh();
    assigner().assignBoundaryCond({ bc("Out") });
    // Two more records than before: the void material added by the test and the boundary
    // condition.
    ASSERT_EQ(before + 2, count());
    EXPECT_EQ(1, last().range.left);
    EXPECT_EQ(1, last().range.right);
    EXPECT_EQ(1, last().range.bottom);
}

// The solver counts every record of a side: the same condition on the same
// sides is refused, with a message; another condition on those sides, or
// the same one on other sides, is still appended. The assignments list
// shows the new record.
TEST_F(AssignTwoD, SameBoundaryConditionOnSameSidesOnlyOnce) {
    select(0, 0, 0, 1);
    ui.answer = sides({ MorSelection::LEFT });
    const std::size_t before = count();
    assigner().assignBoundaryCond({ bc("Out") });
    ASSERT_EQ(before + 1, count());
    ASSERT_FALSE(c.selected.empty());
    EXPECT_EQ(last(), c.selected.back());
    EXPECT_TRUE(boxes.calls.empty());

    boxes.answer(PLATFORM::mrOk);
    assigner().assignBoundaryCond({ bc("Out") });
    EXPECT_EQ(before + 1, count());
    // A refused repeat adds no empty step; the one step belongs to the first assignment.
    EXPECT_EQ(1u, undo.undoCount());
    EXPECT_EQ("The boundary condition 'Out' is already assigned to these sides of the selected elements. It is not "
              "assigned a second time, because its flux would be counted twice.",
              lastBox());

    // of several, only the repeated one is left out; one in the call twice too
    boxes.answer(PLATFORM::mrOk);
    // Three conditions, one new record: 'Out' is already in the project, the first 'Vapour' is
    // appended, and the second repeats the first within the same call. Repeats are therefore
    // checked against records added moments before, and the message names both.
    assigner().assignBoundaryCond({ bc("Out"), bc("Vapour", MorBoundaryCond::VAPDIFF), bc("Vapour", MorBoundaryCond::VAPDIFF) });
    ASSERT_EQ(before + 2, count());
    EXPECT_EQ("Vapour", last().name);
    EXPECT_EQ("The boundary conditions 'Out', 'Vapour' are already assigned to these sides of the selected elements. "
              "They are not assigned a second time, because their fluxes would be counted twice.",
              lastBox());
    EXPECT_EQ(last(), c.selected.back());

    // the same condition on other sides is a new assignment
    ui.answer = sides({ MorSelection::TOP });
    // The top side of row 0 differs from the left side used so far, so 'Out' is appended without
    // objection.
    select(0, 0, 2, 0);
    assigner().assignBoundaryCond({ bc("Out") });
    EXPECT_EQ(before + 3, count());
}

TEST_F(AssignTwoD, SeveralConditionsAreOneUndoStep) {
    select(0, 0, 2, 1);
    ui.answer = sides({ MorSelection::TOP, MorSelection::LEFT });
    const std::size_t before = count();
    assigner().assignBoundaryCond({ bc("a"), bc("b", MorBoundaryCond::VAPDIFF), bc("c") });
    ASSERT_EQ(before + 3, count());
    EXPECT_EQ(1u, undo.undoCount());
    // The records follow the order of the call, so the second one is "b"; each has the keyword of
    // its own type.
    EXPECT_EQ("VAPDIFF", c.project.assignments[before + 1].conditionType);
    EXPECT_EQ(2, last().range.right);       // several sides: the whole selection
    undo.undo();
    EXPECT_EQ(before, count());

    // initial and field conditions go to the elements without dialog
    MorInitialCond ic;
    ic.name = "T0";
    ic.type = MorInitialCond::TEMPER;
    MorFieldCond fc;
    fc.name = "Source";
    // The type of a field condition is a plain number here, so the test just asks that some
    // keyword was found for it.
    fc.type = 0;
    assigner().assignInitialCond({ ic });
    EXPECT_EQ(MorSelection::INITIALCOND, last().type);
    EXPECT_EQ(sides({ MorSelection::ELEMENT }), last().location);
    EXPECT_EQ("TEMPER", last().conditionType);
    assigner().assignFieldCond({ fc });
    EXPECT_EQ(MorSelection::FIELDCOND, last().type);
    EXPECT_FALSE(last().conditionType.empty());
    // The one dialog came from the boundary conditions; initial and field conditions apply to the
    // elements themselves and ask for no side.
    EXPECT_EQ(1u, ui.infos.size());
    // The boundary step was taken back, which leaves one step each for the initial and the field
    // condition.
    EXPECT_EQ(2u, undo.undoCount());

    // nothing to assign: no record, no step
    assigner().assignBoundaryCond({});
    assigner().assignInitialCond({});
    EXPECT_EQ(2u, undo.undoCount());
}

TEST_F(Assign, PreconditionsOfEveryAssignment) {
    const std::size_t before = count();
    select(1, 0, 1, 0);

    // Although column 1 is selected, a minimised view stops the assignment: the view is restored,
    // the message appears and nothing is assigned, so the user has to start the command again.
    ui.minimized = true;
    boxes.answer(PLATFORM::mrOk);
    assigner().assignMaterial("A");
    EXPECT_EQ("In order to assign materials, you need to select a range of elements in the construction view first. "
              "The construction view (which is currently minimized) is now shown.",
              lastBox());
    EXPECT_EQ(PLATFORM::MsgDlgType::Information, boxes.calls.back().type);
    EXPECT_EQ(1, ui.restored);
    EXPECT_FALSE(ui.minimized);

    ui.visible = false;
    boxes.answer(PLATFORM::mrOk);
    // An empty output file is enough, as the state of the view is checked before the files are
    // looked at.
    assigner().assignOutputs({ MorOutputFile() });
    EXPECT_EQ("In order to assign output files, you need to select a range of elements in the construction view "
              "first. The construction view is now shown.",
              lastBox());
    EXPECT_EQ(1, ui.shown);

    // nothing selected, or a selection the grid has lost
    for (const ZBL::rectangle<int> & bad : { ZBL::rectangle<int>(-1, -1, -1, -1), ZBL::rectangle<int>(3, 0, 5, 0) }) {
        grid.selection = bad;
        boxes.answer(PLATFORM::mrOk);
        assigner().assignMaterial("A");
        EXPECT_EQ("In order to assign materials, you need to select a range of elements in the construction view "
                  "first.",
                  lastBox());
    }

    // The selection is still the invalid one from the loop, yet the message is about the
    // construction: that check comes before the one for the selection, and it is an error instead
    // of an information.
    c.project.disc.clear();
    boxes.answer(PLATFORM::mrOk);
    assigner().assignContactCond({ kc("Foil") });
    EXPECT_EQ("You need to setup the construction first. Before that is done you cannot assign contact conditions.",
              lastBox());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.back().type);

    EXPECT_EQ(before, count());
    EXPECT_EQ(0u, undo.undoCount());
    // Shows that no box appeared beyond those for which an answer had been queued.
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(Assign, MaterialsAreSelectedInTheAssignmentsList) {
    select(1, 0, 2, 0);
    assigner().assignMaterial("B");
    EXPECT_EQ(MorSelection::MATERIAL, last().type);
    EXPECT_EQ(sides({ MorSelection::ELEMENT }), last().location);
    EXPECT_EQ(2, last().range.right);
    ASSERT_EQ(1u, c.selected.size());
    EXPECT_EQ(last(), c.selected[0]);
    EXPECT_EQ("Insert assignment.", undo.undoDescription());
    refresh();
    // The grid hands out pointers into the project's materials, so the addresses are compared:
    // entry 1 is B and entry 0 is A.
    EXPECT_EQ(&c.project.materials[1], grid.material(2, 0));
    undo.undo();
    // Undo changes the project alone; without rebuilding, the grid would still report B for column
    // 2.
    refresh();
    EXPECT_EQ(&c.project.materials[0], grid.material(2, 0));
}

TEST_F(Assign, AConditionKindWithoutKeywordAppendsNothing) {
    select(0, 0, 2, 0);
    test_support::MessageCapture capture;
    const std::size_t before = count();
    try {
        // 999 has no keyword. The valid condition before it must not be appended either, so the
        // types have to be resolved for the whole list before the project is touched.
        assigner().assignBoundaryCond({ bc("ok"), bc("bad", static_cast<MorBoundaryCond::condition_t>(999)) });
        FAIL() << "no exception";
    }
    catch (const ZBL::Exception & e) {
        EXPECT_STREQ("Error retrieving the condition type of a choosen boundary condition!", e.what());
        EXPECT_STREQ("[TMorConstructionForm::assignBoundaryCond]", e.location());
    }
    EXPECT_EQ(before, count());
    EXPECT_EQ(0u, undo.undoCount());
}

TEST_F(Assign, OutputsTakeTheKindOfTheirOwnFormat) {
    // Whether an output is a field or a flux output is decided by its format, which the file
    // refers to by name. The format list therefore has to be in place before files are assigned.
    c.project.outputs.formats = {
        MorOutputFormat("T", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::ST_SINGLE,
                        MorOutputFormat::TT_NONE),
        MorOutputFormat("Q", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::ST_INTEGRAL,
                        MorOutputFormat::TT_NONE)
    };
    MorOutputFile field, flux, orphan;
    field.name = "t.out";
    field.formatName = "T";
    flux.name = "q.out";
    flux.formatName = "Q";
    orphan.name = "x.out";
    // No format has this name, so the kind cannot be determined; the file is left out and the
    // other two are still assigned.
    orphan.formatName = "none";
    select(4, 0, 4, 0);
    ui.answer = sides({ MorSelection::RIGHT });
    const std::size_t before = count();
    assigner().assignOutputs({ field, orphan, flux });
    ASSERT_EQ(before + 2, count());
    // A field output applies to the elements and needs no side, so just the flux output opens the
    // dialog.
    EXPECT_EQ(MorSelection::FIELDOUTPUT, c.project.assignments[before].type);
    EXPECT_EQ(sides({ MorSelection::ELEMENT }), c.project.assignments[before].location);
    EXPECT_EQ(MorSelection::FLUXOUTPUT, last().type);
    EXPECT_EQ(sides({ MorSelection::RIGHT }), last().location);
    EXPECT_EQ("q.out", last().name);
    ASSERT_EQ(1u, ui.infos.size());
    EXPECT_EQ("Select the side or the sides where the flux output should be assigned to (see help for details).",
              ui.infos[0]);
    EXPECT_EQ(1u, undo.undoCount());

    // a flux output whose side dialog is cancelled assigns nothing
    ui.sidesOk = false;
    // Cancelling drops the field output of the same call too, although it needs no side: the call
    // assigns both or neither.
    assigner().assignOutputs({ field, flux });
    EXPECT_EQ(before + 2, count());
}

// A flux output covers the edges of the selection that the side dialog
// draws: one record per chosen side, on the row or column that edge lies on
// (a record's side is summed over every element of its range).
TEST_F(AssignTwoD, FluxOutputCoversTheChosenEdgesOfTheSelectionOnly) {
    c.project.outputs.formats = { MorOutputFormat("Q", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX,
                                                  MorOutputFormat::ST_INTEGRAL, MorOutputFormat::TT_NONE) };
    MorOutputFile flux;
    flux.name = "q.out";
    flux.formatName = "Q";
    typedef ZBL::rectangle<int> R;
    struct Case {
        std::vector<MorSelection::location_t>   chosen;
        std::vector<R>                          ranges;     // in the order left, right, top, bottom
    };
    // On the 3 x 2 grid the right edge is column 2 with rows 0 to 1, and the bottom edge is row 1
    // with columns 0 to 2. The last case chooses right, bottom, top but expects right, top,
    // bottom: the records follow a fixed order of sides, not the order of choosing.
    const std::vector<Case> cases = {
        { { MorSelection::RIGHT }, { R(2, 0, 2, 1) } },
        { { MorSelection::LEFT }, { R(0, 0, 0, 1) } },
        { { MorSelection::TOP }, { R(0, 0, 2, 0) } },
        { { MorSelection::BOTTOM }, { R(0, 1, 2, 1) } },
        { { MorSelection::LEFT, MorSelection::RIGHT }, { R(0, 0, 0, 1), R(2, 0, 2, 1) } },
        { { MorSelection::RIGHT, MorSelection::BOTTOM, MorSelection::TOP },
          { R(2, 0, 2, 1), R(0, 0, 2, 0), R(0, 1, 2, 1) } },
    };
    // The records of earlier cases stay in the project, so before and steps are read anew each
    // time. The right edge occurs in three cases and gets a new record in each; repeated flux
    // outputs are not turned away as repeated boundary conditions are.
    for (const Case & k : cases) {
        select(0, 0, 2, 1);
        ui.answer.reset();
        for (MorSelection::location_t l : k.chosen)
            ui.answer.set(l);
        const std::size_t before = count();
        const std::size_t steps = undo.undoCount();
        assigner().assignOutputs({ flux });
        // Stops the test when the count is wrong, since the loop below indexes that many records.
        ASSERT_EQ(before + k.ranges.size(), count());
        // Rebuilds the order of the records from the chosen sides, so that entry i names the side
        // of record i.
        std::vector<MorSelection::location_t> order;
        for (MorSelection::location_t l : { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                            MorSelection::BOTTOM })
            if (ui.answer.test(l))
                order.push_back(l);
        for (std::size_t i = 0; i < k.ranges.size(); ++i) {
            const MorSelection & a = c.project.assignments[before + i];
            EXPECT_EQ(MorSelection::FLUXOUTPUT, a.type);
            EXPECT_EQ("q.out", a.name);
            EXPECT_EQ(sides({ order[i] }), a.location) << i;
            const R & r = k.ranges[i];
            // Compared as lists of numbers, so that a failure prints the four edges.
            EXPECT_EQ((std::vector<int>{ r.left, r.top, r.right, r.bottom }),
                      (std::vector<int>{ a.range.left, a.range.top, a.range.right, a.range.bottom }))
                << i;
        }
        EXPECT_EQ(steps + 1, undo.undoCount());
    }
}

TEST_F(Assign, CreateAndAssignIsTwoUndoSteps) {
    const MorOutputFormat format("Moisture", MorOutputFormat::FIELD, MorOutputFormat::F_MOISTURE,
                                 MorOutputFormat::ST_MEAN, MorOutputFormat::TT_NONE);
    c.project.outputs.formats = { format };
    select(0, 0, 4, 0);
    const std::size_t before = count();

    // Cancelling the file dialog ends the command before anything is created. The proposal has
    // still been recorded and shows the name made for the new file.
    ui.fileOk = false;
    assigner().createAndAssignOutput(format);
    ASSERT_EQ(1u, ui.proposedFiles.size());
    EXPECT_EQ("moist_mass_average.out", ui.proposedFiles[0].name);
    EXPECT_EQ("Moisture", ui.proposedFiles[0].formatName);
    EXPECT_TRUE(c.project.outputs.files.empty());

    ui.fileOk = true;
    assigner().createAndAssignOutput(format);
    ASSERT_EQ(1u, c.project.outputs.files.size());
    EXPECT_EQ("hourly", c.project.outputs.files[0].gridName);
    ASSERT_EQ(before + 1, count());
    EXPECT_EQ("moist_mass_average.out", last().name);
    EXPECT_EQ(MorSelection::FIELDOUTPUT, last().type);
    // One step for creating the file and a second one for assigning it; the cancelled attempt left
    // none.
    EXPECT_EQ(2u, undo.undoCount());
    // Events are processed once in total, so the cancelled attempt did not get that far.
    EXPECT_EQ(1, ui.events);

    // the next proposal is unique
    ui.fileOk = false;
    assigner().createAndAssignOutput(format);
    // The first name is taken by the file just created, so a number is put before the extension.
    EXPECT_EQ("moist_mass_average [2].out", ui.proposedFiles.back().name);

    // The later step goes first: this removes the assignment and keeps the file, and the second
    // undo removes the file. Redo runs the other way round, so the file exists again before the
    // record that names it.
    undo.undo();
    EXPECT_EQ(before, count());
    EXPECT_EQ(1u, c.project.outputs.files.size());
    undo.undo();
    EXPECT_TRUE(c.project.outputs.files.empty());
    undo.redo();
    undo.redo();
    EXPECT_EQ(1u, c.project.outputs.files.size());
    EXPECT_EQ(before + 1, count());
}
