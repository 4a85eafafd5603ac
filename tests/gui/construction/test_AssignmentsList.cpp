// The assignments list without widgets: filter entries and order, row
// texts and colours, the range edits with their clamping, the side boxes,
// removal of several rows as one undo step, Replace only where the new name
// names a definition, and the rename functions. Then the list window over
// it offscreen: filter, info panel, edits, side boxes, removal and Replace
// through its controls.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/commands/MorGlobals.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/commands/UndoListManager.h"
#include "gui/common/MorLayoutManager.h"
#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/KeywordList.h"
#include "model/MorOutputFile.h"
#include "tests/gui/ConstructionFixture.h"
#include "tests/support/GuiTestApplication.h"

using namespace MORVENA;
using Model = AssignmentsListModel;
using test_support::SmallConstruction;

namespace {

// Keeps the order of the list, so that comparing the result with an expected list checks the
// sorting of the records as well as which ones are there.
std::vector<std::string> names(const std::vector<MorSelection> & list) {
    std::vector<std::string> n;
    for (const MorSelection & s : list)
        n.push_back(s.name);
    return n;
}

/*! A 5 x 4 construction with assignments of several kinds. */
class List : public ::testing::Test {
protected:
    // The tests address these records by their stored index: 0 flux, 1 Wall outside, 2 material A,
    // 3 Wall inside, 4 Wall contact, 5 material B. The four numbers are left, top, right and
    // bottom, counted from zero and inclusive, so 0, 0, 4, 3 covers the whole 5 x 4 grid. Adding a
    // record anywhere but at the end shifts those indices, and the expected lists and undo checks
    // below change with them.
    List() : c({ 0.1, 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1, 0.1, 0.1 }) {
        auto & a = c.project.assignments;
        a.push_back(test_support::assignment(MorSelection::FLUXOUTPUT, "flux", 0, 0, 0, 0, MorSelection::LEFT));
        a.push_back(test_support::assignment(MorSelection::BOUNDARYCOND, "Wall outside", 0, 0, 0, 3, MorSelection::LEFT));
        a.push_back(test_support::assignment(MorSelection::MATERIAL, "A", 0, 0, 4, 3));
        a.push_back(test_support::assignment(MorSelection::BOUNDARYCOND, "Wall inside", 4, 0, 4, 3, MorSelection::RIGHT));
        a.push_back(test_support::assignment(MorSelection::CONTACTCOND, "Wall contact", 1, 0, 1, 3, MorSelection::LEFT));
        a.push_back(test_support::assignment(MorSelection::MATERIAL, "B", 1, 1, 2, 2));
        // A definition that no record uses yet. It makes "Roof outside" a name that Replace can
        // resolve, while "Roof inside" and "Roof contact" stay undefined.
        MorBoundaryCond roof;
        roof.name = "Roof outside";
        c.project.conditions.boundaryConditions.push_back(roof);
        // Cleared last, so that a modified flag found later comes from the function under test and
        // not from this setup.
        c.project.setModified(false);
    }

    // Passed to the model twice, through its project and as the receiver of selection requests;
    // those requests can be read back from c.selected.
    SmallConstruction c;
    UndoListManager undo;
};

} // namespace


TEST(AssignmentsFilter, EmptyProjectOffersTwoEntriesAndTheGreyRow) {
    const MorAssignments none;
    EXPECT_EQ(Model::filterEntries(none), (std::vector<std::string>{ "No assignments", "All assignments" }));
    const auto shown = Model::shownAssignments(none, "All assignments");
    EXPECT_TRUE(shown.empty());
    // Row 0 has a text even when the list is empty: the placeholder is produced by the row text
    // function and is not a record in the list.
    EXPECT_EQ(Model::rowText(shown, 0), "No assignments yet");
    // The second flag gives the grey text of the placeholder row, the first one the dark fill with
    // white text; with neither set the row has a pale fill and black text.
    EXPECT_EQ(Model::rowColours(false, true).text, 0x808080u);
    EXPECT_EQ(Model::rowColours(true, false).fill, 0x600000u);
    EXPECT_EQ(Model::rowColours(true, false).text, 0xFFFFFFu);
    EXPECT_EQ(Model::rowColours(false, false).fill, 0xFFE0E0u);
    EXPECT_EQ(Model::rowColours(false, false).text, 0x000000u);
}

TEST(AssignmentsFilter, EntriesOfTypes) {
    // Numbers 0 to 6 name a kind of assignment and 8 switches the list off. Numbers outside the
    // known ones, such as 7 or -3, do not fail but fall back to showing everything.
    const struct { int type; const char * entry; } cases[] = {
        { 0, "Material" }, { 1, "Boundary condition" }, { 2, "Initial condition" }, { 3, "Field condition" },
        { 4, "Contact condition" }, { 5, "Field output" }, { 6, "Flux output" }, { 8, "No assignments" },
        { 7, "All assignments" }, { -3, "All assignments" }
    };
    for (const auto & k : cases)
        EXPECT_EQ(Model::filterEntryOfType(k.type), k.entry) << k.type;
}

TEST_F(List, FilterAndOrder) {
    // The two fixed entries come first, then one entry for each kind that occurs in the project.
    // Initial condition, field condition and field output have no record here and so are not
    // offered.
    EXPECT_EQ(Model::filterEntries(c.project.assignments),
              (std::vector<std::string>{ "No assignments", "All assignments", "Material", "Boundary condition",
                                         "Contact condition", "Flux output" }));
    // Rows are grouped by kind in the order of the filter entries and keep their stored order
    // within a kind. The flux output is stored first but is shown last, so a row number must not
    // be used as an index into the project's assignments.
    EXPECT_EQ(names(Model::shownAssignments(c.project.assignments, "All assignments")),
              (std::vector<std::string>{ "A", "B", "Wall outside", "Wall inside", "Wall contact", "flux" }));
    EXPECT_EQ(names(Model::shownAssignments(c.project.assignments, "Boundary condition")),
              (std::vector<std::string>{ "Wall outside", "Wall inside" }));
    EXPECT_TRUE(Model::shownAssignments(c.project.assignments, "No assignments").empty());
}

TEST(AssignmentsRange, ParseAndClamp) {
    // The text counts columns and rows from one and the result counts from zero: "3, 2" gives
    // column 2, row 1. "0,0" stops at 0 instead of going to -1, but there is no upper limit here:
    // "9,9" gives 8, 8, and fitting that to the grid is left to editRange. A tab separates as well
    // as a comma; a single number or letters are refused.
    const struct { const char * text; bool ok; int c, r; } cases[] = {
        { "3, 2", true, 2, 1 }, { "9,9", true, 8, 8 }, { "0,0", true, 0, 0 }, { "3\t2", true, 2, 1 },
        { "7", false, 0, 0 }, { "ab", false, 0, 0 }, { "a, b", false, 0, 0 }, { "", false, 0, 0 }
    };
    for (const auto & k : cases) {
        // A start value that no successful parse can give, so an output left unwritten would show.
        // After a refused text the test makes no demand on c and r, and a caller should not rely
        // on them.
        int c = -5;
        int r = -5;
        EXPECT_EQ(Model::parseCorner(k.text, c, r), k.ok) << k.text;
        if (k.ok) {
            EXPECT_EQ(c, k.c) << k.text;
            EXPECT_EQ(r, k.r) << k.text;
        }
    }
}

TEST_F(List, RangeEditsClampAndAreUndoSteps) {
    // A copy of the record. editRange finds the stored record by it and updates both, so the same
    // copy can be handed to the next edit; a stale copy would no longer match the project.
    MorSelection a = c.project.assignments[2];     // material A over all 5 x 4
    // The last argument chooses the corner: true moves the top-left, false the bottom-right. Here
    // left becomes 2 and top becomes 1, and the other corner stays at 4, 3.
    EXPECT_TRUE(Model::editRange(c.project, c, &undo, a, "3, 2", true));
    EXPECT_EQ(c.project.assignments[2].range.left, 2);
    EXPECT_EQ(c.project.assignments[2].range.top, 1);
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_TRUE(c.project.isModified());
    ASSERT_FALSE(c.selected.empty());
    // The selection request carries the record with its new range. With the old range the list
    // could not find the row again.
    EXPECT_EQ(c.selected.back(), a);

    // "9,9" parses to 8, 8 and is cut back to 4, 3, the last element and also the bottom-right
    // corner of this range. The range shrinks to one element and never turns inside out.
    EXPECT_TRUE(Model::editRange(c.project, c, &undo, a, "9,9", true));
    EXPECT_EQ(a.range.left, 4);
    EXPECT_EQ(a.range.top, 3);
    EXPECT_TRUE(Model::editRange(c.project, c, &undo, a, "0,0", true));
    EXPECT_EQ(a.range.left, 0);
    EXPECT_EQ(a.range.top, 0);
    // Refused texts and an edit that changes nothing return false and leave no undo step. "1,1" is
    // valid, but it means 0, 0, where the corner already is.
    EXPECT_FALSE(Model::editRange(c.project, c, &undo, a, "7", true));
    EXPECT_FALSE(Model::editRange(c.project, c, &undo, a, "ab", true));
    EXPECT_FALSE(Model::editRange(c.project, c, &undo, a, "1,1", true));   // no change
    // One step each for "3, 2", "9,9" and "0,0"; the three refused edits added none.
    EXPECT_EQ(undo.undoCount(), 3u);

    // Bottom-right beyond the grid: the last column and row.
    MorSelection b = c.project.assignments[5];
    // B covers 1, 1 to 2, 2. "20, 30" parses to 19, 29 and is cut to column 4, row 3.
    EXPECT_TRUE(Model::editRange(c.project, c, &undo, b, "20, 30", false));
    EXPECT_EQ(c.project.assignments[5].range.right, 4);
    EXPECT_EQ(c.project.assignments[5].range.bottom, 3);
    // Before the top-left: the top-left itself.
    EXPECT_TRUE(Model::editRange(c.project, c, &undo, b, "1, 1", false));
    // "1, 1" means 0, 0, which lies above and left of B's top-left corner at 1, 1. The
    // bottom-right is therefore held at 1, 1 and one element remains.
    EXPECT_EQ(b.range.right, 1);
    EXPECT_EQ(b.range.bottom, 1);

    // Takes back the two edits of B, so its right edge is 2 again, while the three steps of A stay
    // on the list.
    undo.undo();
    undo.undo();
    EXPECT_EQ(c.project.assignments[5].range.right, 2);
}

TEST_F(List, SidesKeepAtLeastOne) {
    MorSelection w = c.project.assignments[1];
    // The flags start with left, and the third is top. Clearing them all is refused because a
    // record needs at least one side; the next call asks for left alone, which the record already
    // has, and so is no change either.
    EXPECT_FALSE(Model::setSides(c.project, c, &undo, w, false, false, false, false));
    EXPECT_FALSE(Model::setSides(c.project, c, &undo, w, true, false, false, false));
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_TRUE(Model::setSides(c.project, c, &undo, w, true, false, true, false));
    EXPECT_TRUE(c.project.assignments[1].location.test(MorSelection::TOP));
    EXPECT_TRUE(c.project.assignments[1].location.test(MorSelection::LEFT));
    EXPECT_EQ(undo.undoCount(), 1u);
}

TEST_F(List, RemovingSeveralRowsIsOneStepRestoredInPlace) {
    const MorAssignments before = c.project.assignments;
    const auto shown = Model::shownAssignments(c.project.assignments, "All assignments");
    // The shown rows 1, 2 and 5 are B, Wall outside and flux, stored at 5, 1 and 0. Removal has to
    // go by the record itself, since the row numbers would hit other records.
    EXPECT_EQ(Model::remove(c.project, c, &undo, { shown[1], shown[2], shown[5] }), 3u);
    EXPECT_EQ(names(c.project.assignments),
              (std::vector<std::string>{ "A", "Wall inside", "Wall contact" }));
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_TRUE(c.project.isModified());
    // The removed records were not adjacent, so the whole vector is compared: undo must put each
    // one back at its old index, not append it.
    undo.undo();
    EXPECT_EQ(c.project.assignments, before);
    // Removing nothing adds no step. The count is 0 because the single earlier step was taken back
    // above.
    EXPECT_EQ(Model::remove(c.project, c, &undo, {}), 0u);
    EXPECT_EQ(undo.undoCount(), 0u);
}

TEST_F(List, ReplaceOnlyWhereTheNewNameResolves) {
    // The text is replaced inside the names of three records, giving "Roof outside", "Roof inside"
    // and "Roof contact". Just the first is the name of a definition, so one record changes and
    // the others keep their names instead of pointing at nothing.
    EXPECT_EQ(Model::replaceText(c.project, c, &undo, "Wall", "Roof"), 1u);
    EXPECT_EQ(c.project.assignments[1].name, "Roof outside");
    EXPECT_EQ(c.project.assignments[3].name, "Wall inside");
    EXPECT_EQ(c.project.assignments[4].name, "Wall contact");
    EXPECT_EQ(undo.undoCount(), 1u);

    c.project.setModified(false);
    // "Attic outside" and its like are not defined, so no record changes and no step is added, yet
    // the project still counts as modified. The empty search text below returns earlier and leaves
    // the flag alone.
    EXPECT_EQ(Model::replaceText(c.project, c, &undo, "Wall", "Attic"), 0u);
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_TRUE(c.project.isModified());

    c.project.setModified(false);
    EXPECT_EQ(Model::replaceText(c.project, c, &undo, "", "x"), 0u);
    EXPECT_FALSE(c.project.isModified());

    undo.undo();
    EXPECT_EQ(c.project.assignments[1].name, "Wall outside");
}

TEST_F(List, ReplaceMaterialAndItsChoices) {
    // The choices come from the defined materials and not from the assigned ones: C is offered
    // although no record uses it, and the current material A is left out.
    EXPECT_EQ(Model::otherMaterials(c.project, "A"), (std::vector<std::string>{ "B", "C" }));
    EXPECT_EQ(Model::replaceMaterial(c.project, c, &undo, "A", "C"), 1u);
    EXPECT_EQ(c.project.assignments[2].name, "C");
    EXPECT_EQ(c.project.assignments[5].name, "B");
    EXPECT_EQ(undo.undoCount(), 1u);
}

TEST_F(List, RenameFunctionsChangeNamesOnly) {
    MorBoundaryCond oldCond;
    oldCond.name = "Wall outside";
    oldCond.type = MorBoundaryCond::HEATCOND;
    MorBoundaryCond newCond = oldCond;
    newCond.name = "Facade";
    newCond.type = MorBoundaryCond::RAIN;
    // Only records of the old condition's kind are renamed, and get the new kind.
    const char * kinds = "MorBoundaryCond::condition_t";
    // A record holds its condition type as keyword text, not as a number. Records 1 and 3 get the
    // same name but different types, so the rename has to compare both to tell them apart.
    c.project.assignments[1].conditionType = KeywordList::Keyword(kinds, MorBoundaryCond::HEATCOND);
    c.project.assignments[3].conditionType = KeywordList::Keyword(kinds, MorBoundaryCond::VAPDIFF);
    c.project.assignments[3].name = "Wall outside";
    Model::renameBoundaryCondAssignments(c.project.assignments, oldCond, newCond);
    EXPECT_EQ(c.project.assignments[1].name, "Facade");
    EXPECT_EQ(c.project.assignments[1].conditionType, KeywordList::Keyword(kinds, MorBoundaryCond::RAIN));
    EXPECT_EQ(c.project.assignments[3].name, "Wall outside");
    // Puts the name back by hand, so that the complete list of names can be compared at the end.
    c.project.assignments[3].name = "Wall inside";
    EXPECT_EQ(c.project.assignments[3].name, "Wall inside");

    Model::renameMaterialAssignments(c.project.assignments, "B", "C");
    Model::renameContactCondAssignments(c.project.assignments, "Wall contact", "Joint");
    Model::renameOutputAssignments(c.project.assignments, "flux", "heat flux");
    EXPECT_EQ(names(c.project.assignments),
              (std::vector<std::string>{ "heat flux", "Facade", "A", "Wall inside", "Joint", "C" }));
    // The rename functions receive just the assignments, without project or undo list. Setting the
    // modified flag and recording an undo step is therefore up to whoever calls them.
    EXPECT_FALSE(c.project.isModified());
    EXPECT_EQ(undo.undoCount(), 0u);
}


// --- the window ------------------------------------------------------------------------------

namespace {

/*! The list window over the List construction, with the undo list and
    hooks that select in the window as the main window does. */
class ListWindow : public List, public UndoViewHooks {
protected:
    // The base class has filled the project before this runs. The hooks are set before the first
    // update, and the filter comes after it because setFilter accepts an entry only when the combo
    // box already offers it.
    ListWindow() {
        undoListManager = &undo;
        form.setUndoHooks(this);
        form.updateView();
        form.setFilter("All assignments");
    }
    // The global pointer refers to a member of the base class, which is destroyed after this body.
    // Clearing it here keeps later tests from reaching a dead undo list.
    ~ListWindow() override { undoListManager = nullptr; }

    MorProject * openProject() override { return &c.project; }
    void showAssignments() override {}
    // Selection requests go straight back to the form, so after an edit the row of the changed
    // record is current again and the info panel keeps showing it.
    void selectAssignment(const MorSelection & a) override { form.selectAssignment(a); }
    void selectFirstAssignment(const std::vector<MorSelection> & a) override { form.selectFirstAssignment(a); }

    std::vector<std::string> rowTexts() const {
        std::vector<std::string> t;
        for (int r = 0; r < form.assignGrid->rowCount(); ++r)
            t.push_back(form.assignGrid->item(r, 0)->text().toStdString());
        return t;
    }
    // Sets the selection in code and then calls the click handler itself, as no mouse event takes
    // place. Without a bottom row a single row is selected; otherwise the range includes both
    // ends.
    void clickRow(int top, int bottom = -1) {
        form.assignGrid->clearSelection();
        form.assignGrid->setCurrentCell(top, 0);
        form.assignGrid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom < 0 ? top : bottom, 0), true);
        form.assignGridClick();
    }
    std::vector<std::string> filterTexts() const {
        std::vector<std::string> t;
        for (int i = 0; i < form.filterCombo->count(); ++i)
            t.push_back(form.filterCombo->itemText(i).toStdString());
        return t;
    }

    TMorAssignmentsForm form;
};

} // namespace

TEST_F(ListWindow, FilterEntriesRowsAndSetFilter) {
    EXPECT_EQ(filterTexts(), Model::filterEntries(c.project.assignments));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{ "A", "B", "Wall outside", "Wall inside", "Wall contact", "flux" }));

    form.setFilter(MorSelection::BOUNDARYCOND);
    EXPECT_EQ(form.filter(), "Boundary condition");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{ "Wall outside", "Wall inside" }));
    form.setFilter(MorSelection::FIELDCOND);                // not offered: the filter stays
    EXPECT_EQ(form.filter(), "Boundary condition");
    // "No assignments" leaves the placeholder as the single row. It can be current like a real
    // row, so the erase command that follows has to notice that no record stands behind it.
    form.setFilter(MorSelection::NUM_A);
    EXPECT_EQ(form.filter(), "No assignments");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{ "No assignments yet" }));
    form.eraseAssignmentExecute();                          // nothing to remove
    EXPECT_EQ(undo.undoCount(), 0u);
    form.setFilter(42);
    EXPECT_EQ(form.filter(), "All assignments");

    // A filter whose kind disappears falls back to "No assignments".
    form.setFilter("Contact condition");
    // Removes Wall contact, the one contact condition, directly from the project. The window
    // learns of it through updateView, which rebuilds the filter entries without that kind.
    c.project.assignments.erase(c.project.assignments.begin() + 4);
    form.updateView();
    EXPECT_EQ(form.filter(), "No assignments");
}

TEST_F(ListWindow, InfoPanelOfMaterialAndBoundaryRows) {
    clickRow(0);                                            // material A
    EXPECT_EQ(form.typeLabel->text().toStdString(), "Material");
    EXPECT_EQ(form.nameLabel->text().toStdString(), "Current: A");
    // The edits show corners counted from one: 0, 0 to 4, 3 is shown as "1,1" and "5,4", the form
    // that parseCorner reads back.
    EXPECT_EQ(form.rangeTopLeftEdit->text().toStdString(), "1,1");
    EXPECT_EQ(form.rangeBottomRightEdit->text().toStdString(), "5,4");
    // isHidden is asked and not isVisible, because the window itself is not shown here and
    // isVisible would be false for each control in it.
    EXPECT_TRUE(form.leftCheckBox->isHidden());
    EXPECT_FALSE(form.materialNameCombo->isHidden());
    ASSERT_EQ(form.materialNameCombo->count(), 2);
    EXPECT_EQ(form.materialNameCombo->itemText(0).toStdString(), "B");
    EXPECT_EQ(form.materialNameCombo->itemText(1).toStdString(), "C");
    EXPECT_TRUE(form.replaceButton->isEnabled());

    clickRow(2);                                            // a condition type that is no keyword
    EXPECT_EQ(form.condTypeLabel->text().toStdString(), "");
    c.project.assignments[3].conditionType = KeywordList::Keyword("MorBoundaryCond::condition_t",
                                                                  MorBoundaryCond::HEATCOND);
    // The record was changed behind the window's back, so the rows have to be refreshed before the
    // click reads the new condition type.
    form.updateView();
    clickRow(3);                                            // boundary "Wall inside" on the right
    EXPECT_EQ(form.typeLabel->text().toStdString(), "Boundary condition");
    EXPECT_FALSE(form.condTypeCaption->isHidden());
    EXPECT_EQ(form.condTypeLabel->text().toStdString(),
              KeywordList::Description("MorBoundaryCond::condition_t", MorBoundaryCond::HEATCOND));
    EXPECT_TRUE(form.materialNameCombo->isHidden());
    EXPECT_FALSE(form.renameSearchEdit->isHidden());
    EXPECT_FALSE(form.rightCheckBox->isHidden());
    EXPECT_TRUE(form.rightCheckBox->isChecked());
    EXPECT_FALSE(form.leftCheckBox->isChecked());

    // Unchecking the only side changes nothing and shows it checked again.
    form.rightCheckBox->click();
    EXPECT_EQ(undo.undoCount(), 0u);
    EXPECT_TRUE(form.rightCheckBox->isChecked());
    // Adding a side is one step and keeps the record selected.
    form.topCheckBox->click();
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_TRUE(c.project.assignments[3].location.test(MorSelection::TOP));
    EXPECT_EQ(form.nameLabel->text().toStdString(), "Current: Wall inside");
}

TEST_F(ListWindow, RangeEditsThroughTheEdits) {
    clickRow(0);                                            // A over columns 1-5, rows 1-4
    // The cases run one after another on the same record, so each starts from the range the last
    // one left, and steps is the running total. "7" and "ab" keep the total at 3; "2,2" then sets
    // the bottom-right to 1, 1, and "99 99" is cut back to 4, 3.
    const struct { const char * text; bool topLeft; int left, top, right, bottom; std::size_t steps; } cases[] = {
        { "3, 2", true, 2, 1, 4, 3, 1 },
        { "9,9", true, 4, 3, 4, 3, 2 },
        { "0,0", true, 0, 0, 4, 3, 3 },
        { "7", true, 0, 0, 4, 3, 3 },
        { "ab", true, 0, 0, 4, 3, 3 },
        { "2,2", false, 0, 0, 1, 1, 4 },
        { "99 99", false, 0, 0, 4, 3, 5 },
    };
    for (const auto & k : cases) {
        QLineEdit * edit = k.topLeft ? form.rangeTopLeftEdit : form.rangeBottomRightEdit;
        edit->setText(k.text);
        // Setting the text in code does not leave the field, so the exit handler that applies the
        // edit is called directly.
        if (k.topLeft)
            form.rangeTopLeftEditExit();
        else
            form.rangeBottomRightEditExit();
        const ZBL::rectangle<int> & r = c.project.assignments[2].range;
        EXPECT_EQ(r.left, k.left) << k.text;
        EXPECT_EQ(r.top, k.top) << k.text;
        EXPECT_EQ(r.right, k.right) << k.text;
        EXPECT_EQ(r.bottom, k.bottom) << k.text;
        EXPECT_EQ(undo.undoCount(), k.steps) << k.text;
        // The row has to stay selected after refused texts too, or the next case would edit
        // nothing.
        EXPECT_EQ(form.nameLabel->text().toStdString(), "Current: A") << k.text;
    }
}

TEST_F(ListWindow, RemovingSelectedRowsAndReplace) {
    const MorAssignments before = c.project.assignments;
    clickRow(1, 3);                                         // B, Wall outside, Wall inside
    form.eraseAssignmentExecute();
    EXPECT_EQ(undo.undoCount(), 1u);
    EXPECT_EQ(names(c.project.assignments), (std::vector<std::string>{ "flux", "A", "Wall contact" }));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{ "A", "Wall contact", "flux" }));
    EXPECT_EQ(form.assignGrid->currentRow(), 1);            // the old rows, within the shorter list
    undo.undo();
    EXPECT_EQ(c.project.assignments, before);

    // Undo brought the project back to six records; the rows are refilled so that row 2 is Wall
    // outside again.
    form.updateView();
    clickRow(2);                                            // Wall outside
    form.renameSearchEdit->setText("Wall");
    form.renameReplaceEdit->setText("Roof");
    form.replaceButton->click();
    EXPECT_EQ(c.project.assignments[1].name, "Roof outside");
    EXPECT_EQ(c.project.assignments[3].name, "Wall inside");
    EXPECT_EQ(undo.undoCount(), 1u);                        // the removal was taken back

    form.updateView();
    clickRow(0);                                            // material A becomes C
    // The combo box lists the other materials B and C, so index 1 is C.
    form.materialNameCombo->setCurrentIndex(1);
    form.replaceButton->click();
    EXPECT_EQ(c.project.assignments[2].name, "C");
    EXPECT_EQ(undo.undoCount(), 2u);
}

TEST_F(ListWindow, SelectAssignmentPicksItsRowOrTheLast) {
    form.selectAssignment(c.project.assignments[4]);        // Wall contact
    EXPECT_EQ(form.assignGrid->currentRow(), 4);
    EXPECT_EQ(form.nameLabel->text().toStdString(), "Current: Wall contact");
    // A record that differs from the stored one in its name matches no row, and the last row, 5,
    // becomes current instead.
    MorSelection missing = c.project.assignments[4];
    missing.name = "elsewhere";
    form.selectAssignment(missing);
    EXPECT_EQ(form.assignGrid->currentRow(), 5);
    form.selectFirstAssignment({ c.project.assignments[2] });
    EXPECT_EQ(form.assignGrid->currentRow(), 0);
    // a record that the filter hides: the filter turns to its kind, so that
    // the info panel shows the record just assigned
    form.setFilter(MorSelection::MATERIAL);
    form.selectAssignment(c.project.assignments[3]);        // Wall inside
    EXPECT_EQ(form.nameLabel->text().toStdString(), "Current: Wall inside");
    EXPECT_EQ(form.filterCombo->currentText().toStdString(), Model::filterEntryOfType(MorSelection::BOUNDARYCOND));
}

TEST_F(ListWindow, ResizeKeepsTheInfoGroupAtTheBottomAndGivesTheGridTheRest) {
    // The distances are measured before any resize and serve as the reference for the later sizes.
    // QRect's bottom() and right() are one less than the real edge, hence the + 1 throughout.
    const int margin = form.assignGrid->x();
    const int infoHeight = form.grp_info->height();
    const int gridTop = form.assignGrid->y();
    const int gap = form.grp_info->y() - (form.assignGrid->geometry().bottom() + 1);
    EXPECT_GT(margin, 0);
    EXPECT_GT(gap, 0);
    // the least size comes from the info group: its right edge and height plus the margins, and 110 pixels
    EXPECT_EQ(form.grp_info->geometry().right() + 1 + margin, form.minimumWidth());
    EXPECT_EQ(infoHeight + 2 * margin + 110, form.minimumHeight());

    // Checks one size: the info group keeps its height and sits one margin above the lower edge,
    // while the grid keeps its top and the gap below it, so extra height goes to the grid. The
    // argument names the case in a failure message.
    const auto expectLaidOut = [&](const char * what) {
        const QRect info = form.grp_info->geometry();
        const QRect grid = form.assignGrid->geometry();
        EXPECT_EQ(infoHeight, info.height()) << what;
        EXPECT_EQ(form.height() - margin, info.bottom() + 1) << what;
        EXPECT_EQ(margin, info.left()) << what;
        EXPECT_EQ(form.width() - 2 * margin, info.width()) << what;
        EXPECT_EQ(form.width() - 2 * margin, grid.width()) << what;
        EXPECT_EQ(gridTop, grid.top()) << what;
        EXPECT_EQ(gap, info.top() - (grid.bottom() + 1)) << what;
        EXPECT_EQ(form.width() - margin, form.filterCombo->geometry().right() + 1) << what;
    };
    // Qt holds back the resize event of a hidden widget until it is shown, so the handler is
    // called by hand here. Once shown, processing the events is enough.
    form.resize(form.minimumWidth() + 200, form.minimumHeight() + 150);
    form.FormResize();
    expectLaidOut("hidden, larger");

    // shown, the column fills the grid's client area less 2 pixels
    form.show();
    QCoreApplication::processEvents();
    form.resize(form.minimumWidth() + 50, form.minimumHeight() + 300);
    QCoreApplication::processEvents();
    expectLaidOut("shown");
    EXPECT_EQ(form.assignGrid->viewport()->width() - 2, form.assignGrid->columnWidth(0));
    form.hide();
}

TEST_F(ListWindow, LeastWidthIsTheDesignedOneAndTheInfoPanelFitsIt) {
    // designed at 486 pixels for 144 ppi: at most 324 at 96 dpi, so that the
    // window's arrangements give it its column
    EXPECT_LE(form.minimumWidth(), MorLayoutManager::designSize(486));
    form.show();
    form.resize(form.minimumSize());
    QCoreApplication::processEvents();
    // The checks below mean something only at the least size, so the test stops here if the window
    // got another one.
    ASSERT_EQ(form.minimumSize(), form.size());
    // at the least size every row kind's controls get their least widths
    // inside the group: material row (list of materials), boundary row
    // (sides and the two text edits), flux output (text edits only)
    for (int row : { 0, 2, 5 }) {
        clickRow(row);
        // The click shows and hides controls; their new places are settled once the pending events
        // have run.
        QCoreApplication::processEvents();
        const QRect group = form.grp_info->contentsRect();
        EXPECT_LE(form.grp_info->minimumSizeHint().width(), form.grp_info->width()) << "row " << row;
        for (QWidget * w : form.grp_info->findChildren<QWidget *>()) {
            // Controls that belong to other kinds of rows are hidden and take no part in the
            // layout, so their old geometry says nothing.
            if (!w->isVisible())
                continue;
            EXPECT_TRUE(group.contains(w->geometry())) << w->objectName().toStdString() << " row " << row;
            if (qobject_cast<QLabel *>(w) == nullptr)   // labels may clip a long name
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->metaObject()->className() << " row " << row;
        }
    }
    form.hide();
}
