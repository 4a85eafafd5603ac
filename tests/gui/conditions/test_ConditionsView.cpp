// The conditions view's model and commands without widgets: grid rows,
// colours, widths and selections; unique names; climate references; the
// list commands with their undo steps on the one-dimensional example; the
// assignment hand-over; the indoor climate from a fake generator library;
// and the view itself offscreen.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>

#include "gui/commands/ClimateCondReferences.h"
#include "gui/conditions/ConditionDialogs.h"
#include "gui/conditions/ConditionEntryServices.h"
#include "gui/conditions/ConditionGridModel.h"
#include "gui/conditions/ConditionListEditor.h"
#include "gui/conditions/ConditionsViewHooks.h"
#include "gui/common/DefaultOutputFileName.h"
#include "gui/conditions/IndoorClimateGenerator.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/conditions/Tfrm_ContactEditForm.h"
#include "gui/conditions/Tfrm_FieldEditForm.h"
#include "gui/conditions/Tfrm_KCAdditionalResistanceParams.h"
#include "gui/climate/TMorClimateEditForm.h"
#include "gui/main_window/MorConditionDialogs.h"
#include "gui/conditions/BoundaryParameterText.h"
#include "gui/conditions/BoundaryReferenceRows.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/commands/UndoConditionActions.h"
#include "gui/commands/UndoListManager.h"
#include "base/NotificationHandler.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "tests/gui/ListViewFixtures.h"
#include "tests/gui/WholeTexts.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
// The tests address conditions by grid row, not by list index. Row 0 is the header, so the
// condition at index i stands in row i + 1. In recorded calls the pages appear as numbers: climate
// 0, boundary 1, initial 2, field 3, contact 4.
typedef ConditionGridModel Model;

namespace {

// Many expected values below are facts about this example: eight climate conditions, six boundary
// conditions, one contact condition and no field condition, along with their names and order.
// Editing the example project therefore means adjusting row numbers, counts and names in these
// tests.
const std::string ONE_D = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj";

/*! The main window and the other views as the commands see them: every call
    recorded as text, the assignment hand-over recorded by names. */
class FakeHooks : public ConditionsViewHooks {
public:
    // Returns whatever the fixture put into the project field. It stays null until SetUp of
    // ConditionCommands sets it, and the object is not owned here.
    MorProject * openProject() override { return project; }
    // The kind is turned into its page number, so showing the boundary list is recorded as "show
    // 1".
    void showListView(UndoListKind kind) override { calls.push_back("show " + std::to_string(Model::pageOf(kind))); }
    // The text holds page, first grid row and number of rows. "select 1 2 3" thus means rows 2 to
    // 4 on the boundary page, not a range from 2 to 3.
    void selectListRows(UndoListKind kind, int firstRow, int count) override {
        calls.push_back("select " + std::to_string(Model::pageOf(kind)) + " " + std::to_string(firstRow) + " "
                        + std::to_string(count));
    }
    // The number here is an assignment kind of MorSelection, not a page. The boundary page gives
    // "filter 1" and the field page "filter 3", but the climate page gives "filter 8".
    void setAssignmentFilter(int kind) override { calls.push_back("filter " + std::to_string(kind)); }
    void clearMarking() override { calls.push_back("clear marking"); }
    // The colour is written as a decimal number, so red, 0x0000FF, appears as 255. Expected texts
    // are built with std::to_string for the same reason. The word " clear" is appended only if the
    // earlier marking is to be dropped first.
    void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour, bool clearFirst) override {
        calls.push_back("highlight " + std::to_string(kind) + " " + name + " " + std::to_string(colour)
                        + (clearFirst ? " clear" : ""));
    }
    // The four hand-overs only record the names they receive. No assignment is made in the
    // project, so a test of assign() has to look at the recorded calls and not at
    // project.assignments.
    void assignBoundaryCond(const std::vector<MorBoundaryCond> & c) override { handOver("boundary", c); }
    void assignInitialCond(const std::vector<MorInitialCond> & c) override { handOver("initial", c); }
    void assignFieldCond(const std::vector<MorFieldCond> & c) override { handOver("field", c); }
    void assignContactCond(const std::vector<MorContactCond> & c) override { handOver("contact", c); }
    // Index 0 is the notice the removal of a climate condition raises when other conditions
    // referred to it.
    void showInfoNotice(int index) override { calls.push_back("notice " + std::to_string(index)); }
    void showConditionsView() override { calls.push_back("front"); }

    // Works for the four condition types because it needs nothing of them but a name. The names
    // are quoted and kept in the order received, which lets a test check the grid order: two
    // conditions A and B of the boundary kind give "assign boundary 'A' 'B'". An empty list leaves
    // the bare "assign boundary".
    template <class C>
    void handOver(const std::string & kind, const std::vector<C> & list) {
        std::string text = "assign " + kind;
        for (const C & c : list)
            text += " '" + c.name + "'";
        calls.push_back(text);
    }
    // Compares whole texts and says nothing about the position of the call. Where the order
    // matters, the tests compare the complete list or look at its last entry.
    bool called(const std::string & call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    MorProject * project = nullptr;
    // Grows over the whole test, including the calls made by undo and redo. Tests that expect an
    // exact sequence clear it just before the step they look at.
    std::vector<std::string> calls;
};

/*! Dialogs answered by the test: each runs its function (OK when it returns
    true) or answers Cancel. */
class FakeDialogs : public ConditionDialogs {
public:
    // An empty function counts as false, so the && answers Cancel without calling it; calling an
    // empty std::function would throw. Setting a function to nullptr is how a test switches a
    // dialog back to Cancel. The locks are not looked at.
    bool editClimateCondition(MorClimateCond & c, const ClimateDialogLocks &) override { return climate && climate(c); }
    bool editBoundaryCondition(MorBoundaryCond & c) override { return boundary && boundary(c); }
    bool editInitialCondition(MorInitialCond & c) override { return initial && initial(c); }
    // A new field condition and an edited one are answered by the same function, as are the two
    // contact dialogs. A test that wants different answers must replace the function between the
    // two commands.
    bool newFieldCondition(MorFieldCond & c) override { return field && field(c); }
    bool editFieldCondition(MorFieldCond & c) override { return field && field(c); }
    bool newContactCondition(MorContactCond & c) override { return contact && contact(c); }
    bool editContactCondition(MorContactCond & c) override { return contact && contact(c); }
    // Nothing is imported: the flag is kept so that a test can see both that the dialog was asked
    // for and with which dimension.
    void importClimate(bool oneDimensional) override { imports.push_back(oneDimensional); }

    // The functions get the condition by reference and may change it as a user would in the
    // dialog. The return value stands for the button: true is OK, false is Cancel.
    std::function<bool(MorClimateCond &)> climate;
    std::function<bool(MorBoundaryCond &)> boundary;
    std::function<bool(MorInitialCond &)> initial;
    std::function<bool(MorFieldCond &)> field;
    std::function<bool(MorContactCond &)> contact;
    std::vector<bool> imports;
};

/*! The one-dimensional example with the commands over fakes. */
class ConditionCommands : public test_support::ExampleUndoFixture {
protected:
    ConditionCommands() : ExampleUndoFixture("conditions") {}
    // Sets up state that lives outside the fixture, the open project and the hooks of the entry
    // services. Everything changed here has to be put back in TearDown, or later tests would work
    // on a fixture that is gone.
    void SetUp() override {
        ExampleUndoFixture::SetUp();
        hooks.project = &project;
        // climate conditions are entered through the shared entry services,
        // which work on the open project: their dialog and steps go to the fakes
        m_previous = currentProject;
        // From here on, code that looks up the open project through the global finds the fixture's
        // own member, the same object the hooks return.
        currentProject = &project;
        // A reference to the shared hooks, not a copy: the assignments below take effect for every
        // user of the entry services until TearDown replaces them.
        ConditionEntryServices::Hooks & entry = ConditionEntryServices::hooks();
        // The lambda goes through the dialogs member when it is called, not when it is installed.
        // A test can therefore set dialogs.climate at any time afterwards and the next climate
        // dialog uses it.
        entry.climateDialog = [this](MorClimateCond & c, const ClimateDialogLocks & l) {
            return dialogs.editClimateCondition(c, l);
        };
        // The steps are built with the fixture's hooks, so the calls they make while being undone
        // and redone land in hooks.calls, like those of the other condition kinds.
        entry.pushInsertCC = [this](const MorClimateCond & c, unsigned int i) {
            manager.add(new UndoInsertCC(hooks, c, i));
        };
        // The references emptied by a type change travel with the step. Undo needs them, since
        // after the change the slots are blank and no longer show which condition they named.
        entry.pushChangeCC = [this](const MorClimateCond & c, unsigned int i,
                                    const ClimateCondReferences::References & emptied) {
            manager.add(new UndoChangeCC(hooks, c, i, emptied));
        };
    }
    void TearDown() override {
        // The installed lambdas hold this fixture's address. Assigning default hooks drops them
        // before the fixture is destroyed; a call through a left-over lambda would reach a dead
        // object.
        ConditionEntryServices::hooks() = ConditionEntryServices::Hooks();
        currentProject = m_previous;
        ExampleUndoFixture::TearDown();
    }
    // Reads the names through the grid model, so the same helper serves all pages. The result has
    // no header entry: grid row r is element r - 1, and row 8 is at(7).
    std::vector<std::string> names(Model::Page page) const {
        std::vector<std::string> r;
        for (std::size_t i = 0; i < Model::count(&project, page); ++i)
            r.push_back(Model::name(project, page, i));
        return r;
    }

    FakeHooks hooks;
    FakeDialogs dialogs;
    // Stands after hooks and dialogs because it is constructed from them; members are built in
    // order of declaration and destroyed in reverse, so both outlive the editor. The hooks are
    // passed twice, once for the view's services and once for showing lists and selecting rows.
    // The test with the real view passes a different object as the second.
    ConditionListEditor editor{ hooks, hooks, dialogs, &manager };

private:
    MorProject * m_previous = nullptr;
};

} // namespace

// --- grid model -----------------------------------------------------------------------------

TEST(ConditionGridModel, RowsOfTheExampleAndOfEmptyLists) {
    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    // The rows include the header, so the six boundary conditions of the example give seven rows.
    const std::vector<Model::Row> b = Model::rows(&p, Model::BOUNDARY);
    ASSERT_EQ(7u, b.size());
    EXPECT_EQ((Model::Row{ "No", "Type", "Name" }), b[0]);
    EXPECT_EQ((Model::Row{ "1", "Heat conduction", "Outside heat exchange" }), b[1]);
    EXPECT_EQ("6", b[6][0]);
    EXPECT_EQ("Inside vapour exchange", b[6][2]);

    // An empty list still has one row below the header, with the message in the type column and a
    // blank number. A missing project gives the same two rows as an empty list, so the grid can be
    // filled before a project is open.
    const Model::Row empty{ "", "No conditions yet", "" };
    EXPECT_EQ(empty, Model::rows(&p, Model::FIELD).at(1));
    EXPECT_EQ(2u, Model::rows(nullptr, Model::CLIMATE).size());
    EXPECT_EQ(empty, Model::rows(nullptr, Model::CLIMATE).at(1));
}

TEST(ConditionGridModel, TypeColoursByKind) {
    // Pairs a page with a type number, because the same number means a different type, and so a
    // different colour, on another page.
    struct Case {
        Model::Page page;
        int type;
        PLATFORM::TColor colour;
    };
    // Colours are written as 0xBBGGRR, blue in the high byte and red in the low one. Sky blue
    // (166, 202, 240) is A6, CA, F0 in hexadecimal and reads 0xF0CAA6 here. Type numbers outside
    // the known range, such as -1, 10 or the NUM_ end marks, must give white rather than read past
    // a table, for a project can hold no colour for them.
    const Case cases[] = {
        { Model::CLIMATE, MorClimateCond::TEMPER, 0x0000FF },          // red (255, 0, 0)
        { Model::CLIMATE, MorClimateCond::RELHUM, 0xF0CAA6 },          // sky blue (166, 202, 240)
        { Model::CLIMATE, MorClimateCond::SHWRAD, 0x00FFFF },          // yellow
        { Model::CLIMATE, MorClimateCond::PERCENTAGE, 0x000000 },
        { Model::CLIMATE, MorClimateCond::NUM_CT, 0xFFFFFF },
        { Model::BOUNDARY, MorBoundaryCond::HEATCOND, 0x0000FF },
        { Model::BOUNDARY, MorBoundaryCond::ROOM, 0xFFFFFF },
        { Model::BOUNDARY, 10, 0xFFFFFF },
        { Model::BOUNDARY, -1, 0xFFFFFF },
        { Model::INITIAL, MorInitialCond::CAPPRESS, 0xFF0000 },        // blue (0, 0, 255)
        { Model::INITIAL, MorInitialCond::SALTMASS, 0xC0C0C0 },
        { Model::FIELD, MorFieldCond::AIRFLOW, 0x008000 },
        { Model::FIELD, MorFieldCond::NUM_C, 0xFFFFFF },
        { Model::CONTACT, MorContactCond::FOIL, 0xFF0000 },
        { Model::CONTACT, MorContactCond::ADDITIONAL_RESISTANCE, 0x000000 },
        { Model::CONTACT, 5, 0xFFFFFF },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.colour, Model::typeColour(c.page, c.type)) << c.page << " " << c.type;
}

// The arguments after the page are column, row and whether the cell is selected. Swapping column
// and row still compiles, so take care when adding cases.
TEST(ConditionGridModel, CellColours) {
    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    // column 0 shows the type whatever the selection
    EXPECT_EQ(0x0000FFu, Model::cellColours(&p, Model::CLIMATE, 0, 1, true).background);
    // Row 2 is the relative humidity condition, row 1 the temperature; their type colours are what
    // column 0 shows.
    EXPECT_EQ(0xF0CAA6u, Model::cellColours(&p, Model::CLIMATE, 0, 2, false).background);
    // the number reads on its type colour: white on red, black on sky blue
    EXPECT_EQ(0xFFFFFFu, Model::cellColours(&p, Model::CLIMATE, 0, 1, false).text);
    EXPECT_EQ(0x000000u, Model::cellColours(&p, Model::CLIMATE, 0, 2, false).text);
    // a selected cell, odd and even rows, the header
    const Model::CellColours selected = Model::cellColours(&p, Model::BOUNDARY, 2, 3, true);
    EXPECT_EQ(0x600000u, selected.background);                  // RGB (0, 0, 96)
    EXPECT_EQ(0xFFFFFFu, selected.text);
    // Odd rows are tinted and even rows white, which gives the stripes. Row 0 is the header and
    // takes the button colour of the platform before the odd and even rule applies.
    EXPECT_EQ(0xFFE0E0u, Model::cellColours(&p, Model::BOUNDARY, 1, 1, false).background);  // (224, 224, 255)
    EXPECT_EQ(0xFFFFFFu, Model::cellColours(&p, Model::BOUNDARY, 1, 2, false).background);
    EXPECT_EQ(PLATFORM::clBtnFace, Model::cellColours(&p, Model::BOUNDARY, 1, 0, false).background);
    // the row of an empty list: white number cell, grey text
    EXPECT_EQ(0xFFFFFFu, Model::cellColours(&p, Model::FIELD, 0, 1, false).background);
    EXPECT_EQ(0x808080u, Model::cellColours(&p, Model::FIELD, 1, 1, false).text);
    // Without a project the row is treated as the placeholder of an empty list. Its text stays
    // grey even when the cell is passed as selected.
    EXPECT_EQ(0x808080u, Model::cellColours(nullptr, Model::CLIMATE, 2, 1, true).text);
}

TEST(ConditionGridModel, WidthsSelectionsAndCommandStates) {
    // The type column takes 40 % of the width, held within 120 to 200 pixels. 400 gives 160; 250
    // would give 100 and is raised to 120; 600 would give 240 and is cut to 200.
    for (const auto & c : std::vector<std::pair<int, int>>{ { 250, 120 }, { 400, 160 }, { 600, 200 }, { 100, 120 } })
        EXPECT_EQ(c.second, Model::typeColumnWidth(c.first)) << c.first;

    // selectRows: clamped first row, one row for a count below 1
    EXPECT_EQ((Model::Rows{ 1, 1 }), Model::selectedRows(0, 1, 6));
    // The last argument is the row count with the header, so with 6 the last usable row is 5. The
    // wanted row 9 is pulled back to 5, and the count 0 still selects one row.
    EXPECT_EQ((Model::Rows{ 5, 5 }), Model::selectedRows(9, 0, 6));
    EXPECT_EQ((Model::Rows{ 2, 4 }), Model::selectedRows(2, 3, 6));
    // a refill keeps the selection, shrunk to the new last row
    EXPECT_EQ((Model::Rows{ 3, 5 }), Model::keptRows(3, 5, 6));
    // With four rows left the last one is 3, so 3 to 5 becomes 3 to 3. With three rows both ends
    // lie beyond the list and fall to row 2. No selection at all, -1 to -1, becomes row 1, the
    // first below the header.
    EXPECT_EQ((Model::Rows{ 3, 3 }), Model::keptRows(3, 5, 4));
    EXPECT_EQ((Model::Rows{ 2, 2 }), Model::keptRows(4, 5, 3));
    EXPECT_EQ((Model::Rows{ 1, 1 }), Model::keptRows(-1, -1, 2));

    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    const Model::ActionStates climate = Model::actionStates(&p, Model::CLIMATE);
    EXPECT_TRUE(climate.copy && climate.edit && climate.remove);
    // Climate conditions are not assigned to the construction; other conditions refer to them by
    // name. Assign therefore stays off on this page even though the list has entries.
    EXPECT_FALSE(climate.assign);
    EXPECT_TRUE(Model::actionStates(&p, Model::CONTACT).assign);
    const Model::ActionStates field = Model::actionStates(&p, Model::FIELD);
    // The one visible row of the empty field list is the placeholder, so no command may act on it.
    EXPECT_FALSE(field.copy || field.edit || field.remove || field.assign);
    EXPECT_FALSE(Model::actionStates(nullptr, Model::BOUNDARY).edit);
    // NUM_A marks that the climate page has no assignment kind of its own.
    EXPECT_EQ(MorSelection::NUM_A, Model::assignmentKind(Model::CLIMATE));
    EXPECT_EQ(MorSelection::CONTACTCOND, Model::assignmentKind(Model::CONTACT));
}

// --- climate references --------------------------------------------------------------------

TEST(ClimateCondReferences, RenameTypeChangeRemovalAndRestore) {
    // References are plain names kept in slots by climate type. The setup uses the name "A" in
    // temperature slots and in humidity slots, so that a search by name alone would give wrong
    // counts: the humidity slots mean another condition that happens to have the same name.
    MorConditions c;
    MorClimateCond a;
    a.name = "A";
    a.type = MorClimateCond::TEMPER;
    MorBoundaryCond b1, b2;
    b1.climateCondNames[MorClimateCond::TEMPER] = "A";
    b1.climateCondNames[MorClimateCond::RELHUM] = "A";
    b2.climateCondNames[MorClimateCond::TEMPER] = "A";
    c.boundaryConditions = { b1, b2 };
    MorFieldCond f;
    f.climateCondNames[MorClimateCond::TEMPER] = "A";
    f.wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER] = "A";
    f.wtaModel.climateCondNames[WTAConvectionModel::CMC_INDOOR_RELHUM] = "A";
    c.fieldConditions = { f };
    // Only the temperature slots of the two boundary conditions count here; the humidity slot of
    // b1 does not.
    EXPECT_EQ(2u, ClimateCondReferences::boundaryReferenceCount(c, a));
    // Four references match name and type: b1, b2, the field condition, and the outdoor
    // temperature of its convection model.
    EXPECT_EQ(4u, ClimateCondReferences::find(c, a).size());

    // a rename reaches boundary, field and convection references of the type only
    MorClimateCond renamed = a;
    renamed.name = "B";
    // The return value lists the references that were emptied. A rename rewrites them in place, so
    // there is nothing to hand to an undo step and the list is empty.
    EXPECT_TRUE(ClimateCondReferences::carryChange(c, a, renamed).empty());
    EXPECT_EQ("B", c.boundaryConditions[0].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("A", c.boundaryConditions[0].climateCondNames[MorClimateCond::RELHUM]);
    EXPECT_EQ("B", c.boundaryConditions[1].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("B", c.fieldConditions[0].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("B", c.fieldConditions[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER]);
    EXPECT_EQ("A", c.fieldConditions[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_INDOOR_RELHUM]);

    // a type change empties them and sets no reference of the new type
    MorClimateCond retyped = renamed;
    retyped.type = MorClimateCond::RELHUM;
    // A temperature slot cannot go on naming a condition that is now a humidity. The four slots
    // are blanked and returned, and the humidity slot that already held "A" is left as it is.
    const ClimateCondReferences::References emptied = ClimateCondReferences::carryChange(c, renamed, retyped);
    EXPECT_EQ(4u, emptied.size());
    EXPECT_EQ("", c.boundaryConditions[0].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("A", c.boundaryConditions[0].climateCondNames[MorClimateCond::RELHUM]);
    EXPECT_EQ("", c.fieldConditions[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER]);

    // Puts the remembered names back into their slots without needing the changed condition
    // itself.
    ClimateCondReferences::restore(c, emptied);
    EXPECT_EQ("B", c.boundaryConditions[1].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("B", c.fieldConditions[0].wtaModel.climateCondNames[WTAConvectionModel::CMC_OUTDOOR_TEMPER]);

    // a removal empties; restoring skips holders that are gone
    const ClimateCondReferences::References cleared = ClimateCondReferences::clear(c, renamed);
    EXPECT_EQ(4u, cleared.size());
    // One of the four remembered references now belongs to a boundary condition that no longer
    // exists. Restoring must pass over it and still fill the others, instead of writing beyond the
    // end of the list.
    c.boundaryConditions.pop_back();
    ClimateCondReferences::restore(c, cleared);
    EXPECT_EQ("B", c.boundaryConditions[0].climateCondNames[MorClimateCond::TEMPER]);
}

// --- list commands and their undo steps ------------------------------------------------------

TEST_F(ConditionCommands, NewAndCopyNameUniquelyAndSelectTheNewRow) {
    // The dialog is handed a condition that already has defaults, heat conduction with an exchange
    // coefficient, and the checks inside the function see them before anything is entered.
    dialogs.boundary = [](MorBoundaryCond & c) {
        EXPECT_EQ(MorBoundaryCond::HEATCOND, c.type);
        EXPECT_EQ(MorBoundaryCond::EXCHANGE, c.kind);
        return true;
    };
    ASSERT_TRUE(editor.newCondition(Model::BOUNDARY));
    ASSERT_TRUE(editor.newCondition(Model::BOUNDARY));
    // Six conditions exist already, so the new ones are at index 6 and 7. The first keeps the
    // proposed name; the second would be a duplicate and gets " [2]".
    EXPECT_EQ("<specify name>", names(Model::BOUNDARY).at(6));
    EXPECT_EQ("<specify name> [2]", names(Model::BOUNDARY).at(7));
    // Index 7 is grid row 8 on page 1, and one row is selected.
    EXPECT_EQ("select 1 8 1", hooks.calls.back());
    EXPECT_EQ("Insert boundary condition '<specify name> [2]'", manager.undoDescription());

    // Cancel changes nothing
    dialogs.boundary = nullptr;
    EXPECT_FALSE(editor.newCondition(Model::BOUNDARY));
    EXPECT_EQ(8u, Model::count(&project, Model::BOUNDARY));
    EXPECT_EQ(2u, manager.undoCount());

    // No dialog function is set at this point, and the copies still succeed: copying does not ask
    // the dialog.
    ASSERT_TRUE(editor.copyCondition(Model::BOUNDARY, 1, 1));
    ASSERT_TRUE(editor.copyCondition(Model::BOUNDARY, 1, 1));
    // Copies go to the end of the list, not behind their original. The number counts on from names
    // already present, so the second copy is [3].
    EXPECT_EQ("Outside heat exchange [2]", names(Model::BOUNDARY).at(8));
    EXPECT_EQ("Outside heat exchange [3]", names(Model::BOUNDARY).at(9));
    EXPECT_EQ("Insert boundary condition 'Outside heat exchange [3]'", manager.undoDescription());
    // The references to climate conditions are copied with the rest, so the copy works with the
    // same climate as its source.
    EXPECT_EQ(project.conditions.boundaryConditions[0].climateCondNames[MorClimateCond::TEMPER],
              project.conditions.boundaryConditions[9].climateCondNames[MorClimateCond::TEMPER]);

    // the "No conditions yet" row copies nothing
    EXPECT_FALSE(editor.copyCondition(Model::FIELD, 1, 1));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ConditionCommands, SeveralRowsRefuseCopyAndEdit) {
    // Each expected message box needs an answer queued beforehand, one for the refused edit and
    // one for the refused copy.
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    bool opened = false;
    // The assignment is also the return value, so the function both notes that the dialog was
    // opened and answers OK. An edit that got through would then show up in the flag and in the
    // undo count.
    dialogs.boundary = [&](MorBoundaryCond &) { return opened = true; };
    EXPECT_FALSE(editor.editCondition(Model::BOUNDARY, 2, 3));
    EXPECT_FALSE(editor.copyCondition(Model::BOUNDARY, 2, 3));
    EXPECT_FALSE(opened);
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Morvena Info", boxes.calls[0].caption);
    EXPECT_EQ("You can only edit one condition at a time. Please select only one condition!", boxes.calls[0].text);
    EXPECT_EQ("You can only copy one condition at a time. Please select only one condition!", boxes.calls[1].text);
    EXPECT_EQ(0u, manager.undoCount());
}

TEST_F(ConditionCommands, RemovingBoundaryConditionsTakesTheirAssignmentsAndUndoPutsThemBack) {
    // an assignment of a removed condition stands between others
    const MorAssignments assignmentsBefore = project.assignments;
    const std::vector<std::string> before = names(Model::BOUNDARY);
    // checkUndo runs the action with its undo and redo and returns the step's description. The
    // project is left in the state after the redo, which is what the following checks look at.
    // Rows 2 to 4 are index 1 to 3; a range is described by its first and last name.
    const std::string description = checkUndo([&]() { editor.removeConditions(Model::BOUNDARY, 2, 4); });
    EXPECT_EQ("Remove boundary conditions 'Outside vapour exchange'...'Solar absorption'", description);
    // after redo: three gone with their assignments, row 2 selected
    EXPECT_EQ((std::vector<std::string>{ before[0], before[4], before[5] }), names(Model::BOUNDARY));
    // Each of the three removed conditions had one assignment in the example.
    EXPECT_EQ(assignmentsBefore.size() - 3, project.assignments.size());
    for (const MorSelection & a : project.assignments)
        EXPECT_FALSE(a.type == MorSelection::BOUNDARYCOND && (a.name == before[1] || a.name == before[3]));
    // undo restores the exact order of the assignment list
    manager.undo();
    // Compares the lists as a whole. Appending the assignments at the end on undo would restore
    // the same set but fail here, because their order would differ.
    EXPECT_TRUE(assignmentsBefore == project.assignments);
    EXPECT_EQ(before, names(Model::BOUNDARY));
    // Undo selects everything it brought back: three rows from row 2 on.
    EXPECT_EQ("select 1 2 3", hooks.calls.back());
    EXPECT_TRUE(hooks.called("show 1"));
}

TEST_F(ConditionCommands, RemovingSelectsTheRowThatTookThePlace) {
    // Four conditions remain and the old row 5 is gone, so the selection falls back to the last
    // row, 4.
    editor.removeConditions(Model::BOUNDARY, 5, 6);
    EXPECT_EQ("select 1 4 1", hooks.calls.back());
    editor.removeConditions(Model::CONTACT, 1, 1);
    // Removing the only contact condition leaves the placeholder, and row 1 is selected all the
    // same.
    EXPECT_EQ("select 4 1 1", hooks.calls.back());
    EXPECT_EQ(0u, Model::count(&project, Model::CONTACT));
    EXPECT_EQ("Remove contact condition 'Vapour retarder'", manager.undoDescription());
    // a selection beyond the list removes nothing
    EXPECT_FALSE(editor.removeConditions(Model::CONTACT, 1, 1));
    EXPECT_EQ(2u, manager.undoCount());
}

TEST_F(ConditionCommands, RemovingAClimateConditionClearsReferencesAndUndoRestoresThem) {
    // "Outdoor temperature" is named by three boundary conditions
    const std::string description = checkUndo([&]() { editor.removeConditions(Model::CLIMATE, 1, 1); });
    EXPECT_EQ("Remove climate condition 'Outdoor temperature'", description);
    // The notice belongs to the command and not to the step: it appears once although checkUndo
    // has also gone through undo and redo.
    EXPECT_EQ(1, std::count(hooks.calls.begin(), hooks.calls.end(), "notice 0"));
    // The three conditions stay in the project with a blank slot; removing a climate condition
    // does not remove what refers to it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("", project.conditions.boundaryConditions[i].climateCondNames[MorClimateCond::TEMPER]) << i;
    manager.undo();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("Outdoor temperature",
                  project.conditions.boundaryConditions[i].climateCondNames[MorClimateCond::TEMPER]) << i;

    // a climate condition that nobody names shows no notice
    hooks.calls.clear();
    MorClimateCond unused;
    unused.name = "Unused";
    unused.type = MorClimateCond::TEMPER;
    // Added directly to the list and not through the editor, so no undo step is made. It becomes
    // the ninth climate condition and therefore stands in row 9.
    project.conditions.climateConditions.push_back(unused);
    editor.removeConditions(Model::CLIMATE, 9, 9);
    EXPECT_FALSE(hooks.called("notice 0"));
}

TEST_F(ConditionCommands, EditsCarryIntoAssignmentsAndReferences) {
    // boundary: a new name and type reach the assignments that carried the old ones
    dialogs.boundary = [](MorBoundaryCond & c) {
        c.name = "Outside heat";
        c.type = MorBoundaryCond::VAPDIFF;
        return true;
    };
    EXPECT_EQ("Edit boundary condition 'Outside heat exchange'",
              checkUndo([&]() { editor.editCondition(Model::BOUNDARY, 1, 1); }));
    // Counts assignments that carry both the new name and the new type text. An assignment keeps
    // its own copy of the two, so an edit that reached only the condition would leave it pointing
    // at nothing.
    std::size_t renamed = 0;
    for (const MorSelection & a : project.assignments)
        renamed += a.name == "Outside heat" && a.conditionType == "VAPDIFF" ? 1 : 0;
    EXPECT_EQ(1u, renamed);

    // climate: a type change empties the references; undo brings them back
    dialogs.climate = [](MorClimateCond & c) {
        c.type = MorClimateCond::RELHUM;
        return true;
    };
    // Row 7 is "Indoor temperature", which the boundary conditions at index 4 and 5 name in their
    // temperature slots.
    EXPECT_EQ("Edit climate condition 'Indoor temperature'",
              checkUndo([&]() { editor.editCondition(Model::CLIMATE, 7, 7); }));
    EXPECT_EQ("", project.conditions.boundaryConditions[4].climateCondNames[MorClimateCond::TEMPER]);
    // One step takes back the type and both references. Without the emptied list stored in the
    // step only the type could return.
    manager.undo();
    EXPECT_EQ("Indoor temperature", project.conditions.boundaryConditions[4].climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("Indoor temperature", project.conditions.boundaryConditions[5].climateCondNames[MorClimateCond::TEMPER]);

    // climate: a rename is carried and reversed
    dialogs.climate = [](MorClimateCond & c) {
        c.name = "Room air";
        return true;
    };
    checkUndo([&]() { editor.editCondition(Model::CLIMATE, 7, 7); });
    EXPECT_EQ("Room air", project.conditions.boundaryConditions[5].climateCondNames[MorClimateCond::TEMPER]);

    // initial and contact
    dialogs.initial = [](MorInitialCond & c) {
        c.name = "T0";
        return true;
    };
    EXPECT_EQ("Edit initial condition 'Start temperature'",
              checkUndo([&]() { editor.editCondition(Model::INITIAL, 1, 1); }));
    dialogs.contact = [](MorContactCond & c) {
        c.name = "Foil";
        return true;
    };
    EXPECT_EQ("Edit contact condition 'Vapour retarder'",
              checkUndo([&]() { editor.editCondition(Model::CONTACT, 1, 1); }));
    // The type is checked along with the name, because names are unique within a list but may
    // recur among the other kinds of condition.
    bool found = false;
    for (const MorSelection & a : project.assignments)
        found = found || (a.type == MorSelection::CONTACTCOND && a.name == "Foil");
    EXPECT_TRUE(found);
}

TEST_F(ConditionCommands, EveryConditionActionRestoresTheBytes) {
    // insert, change and remove of each kind on the example; field
    // conditions are first made by their dialog
    manager.setLimit(50);
    std::vector<std::string> descriptions;
    // Every page adds four steps: new, copy, edit, remove. Five pages make twenty, and the
    // description of step s on page p is found at index 4 * p + s.
    for (int page = 0; page < Model::NUM_PAGES; ++page) {
        const Model::Page p = static_cast<Model::Page>(page);
        // The functions are set anew on every pass because the previous pass left versions that
        // append " edited". With those a new condition would be named differently from what the
        // descriptions expect.
        dialogs.climate = [](MorClimateCond &) { return true; };
        dialogs.boundary = [](MorBoundaryCond &) { return true; };
        dialogs.initial = [](MorInitialCond &) { return true; };
        // The example has no field condition, so the one made here is what the later copy, edit
        // and removal on this page work on.
        dialogs.field = [](MorFieldCond & c) {
            c.name = "Source";
            c.type = MorFieldCond::ENESOURCE;
            return true;
        };
        dialogs.contact = [](MorContactCond & c) {
            c.name = "Gap";
            c.condition = MorContactCond::ADDITIONAL_RESISTANCE;
            return true;
        };
        descriptions.push_back(checkUndo([&]() { editor.newCondition(p); }));
        // The count after the insert is also the grid row of the new condition, since rows start
        // at 1.
        const int last = static_cast<int>(Model::count(&project, p));
        descriptions.push_back(checkUndo([&]() { editor.copyCondition(p, last, last); }));
        // Now the dialogs change the name, so that the edit really alters the project and its undo
        // has something to take back.
        dialogs.climate = [](MorClimateCond & c) {
            c.name += " edited";
            return true;
        };
        dialogs.boundary = [](MorBoundaryCond & c) {
            c.name += " edited";
            return true;
        };
        dialogs.initial = [](MorInitialCond & c) {
            c.name += " edited";
            return true;
        };
        dialogs.field = [](MorFieldCond & c) {
            c.name += " edited";
            return true;
        };
        dialogs.contact = [](MorContactCond & c) {
            c.name += " edited";
            return true;
        };
        // Edits the first row, not the new one. For the field page, which began empty, the first
        // row is the condition just made.
        descriptions.push_back(checkUndo([&]() { editor.editCondition(p, 1, 1); }));
        // Two rows exist on every page by now, at least the new condition and its copy, so the
        // range is valid even where the example had none or one.
        descriptions.push_back(checkUndo([&]() { editor.removeConditions(p, 1, 2); }));
    }
    EXPECT_EQ(20u, manager.undoCount());
    EXPECT_EQ("Insert climate condition '<specify name>'", descriptions[0]);
    EXPECT_EQ("Insert climate condition '<specify name> [2]'", descriptions[1]);
    EXPECT_EQ("Edit climate condition 'Outdoor temperature'", descriptions[2]);
    // The first name shows the edit of the step before; the second is the example's own second
    // condition.
    EXPECT_EQ("Remove climate conditions 'Outdoor temperature edited'...'Outdoor humidity'", descriptions[3]);
    EXPECT_EQ("Insert field condition 'Source'", descriptions[12]);
    EXPECT_EQ("Insert field condition 'Source [2]'", descriptions[13]);
    // Index 15 is the removal on the field page. Both names come from this test because the list
    // was empty at the start.
    EXPECT_EQ("Remove field conditions 'Source edited'...'Source [2]'", descriptions[15]);
    EXPECT_EQ("Remove contact conditions 'Vapour retarder edited'...'Gap'", descriptions[19]);
}

TEST_F(ConditionCommands, UndoOfAnInsertBeyondAShorterListIsDropped) {
    dialogs.initial = [](MorInitialCond &) { return true; };
    editor.newCondition(Model::INITIAL);
    // Changes the project behind the undo manager's back, so the recorded position of the insert
    // no longer exists.
    project.conditions.initialConditions.clear();
    manager.undo();
    // The step cannot be undone and does not move to the redo list either; it is gone from both.
    // Offering it for redo would insert a condition at a position that no longer fits.
    EXPECT_EQ(0u, manager.undoCount());
    EXPECT_EQ(0u, manager.redoCount());
}

TEST_F(ConditionCommands, AssignHandsOverInGridOrderAndHighlightsTheFirst) {
    hooks.calls.clear();
    editor.assign(Model::BOUNDARY, 2, 4);
    // The order matters: hand over first, then filter, bring the view to the front and select the
    // rows again, and last highlight as a click on the first row would, which is why the filter
    // call appears twice. The colour is that of the vapour type of the first condition.
    const std::vector<std::string> expected{
        "assign boundary 'Outside vapour exchange' 'Driving rain' 'Solar absorption'",
        "filter 1",
        "front",
        "select 1 2 3",
        "filter 1",
        "highlight 1 Outside vapour exchange " + std::to_string(0xF0CAA6) + " clear",
    };
    EXPECT_EQ(expected, hooks.calls);

    struct Case {
        Model::Page page;
        int top, bottom;
        const char * text;
    };
    // Each range fails in another way: the header row, a last row beyond the list, a list without
    // conditions, and the header again. The text names the view's method for the page, so a report
    // shows which hand-over failed.
    const Case errors[] = {
        { Model::BOUNDARY, 0, 1, "[TMorConditionsForm::assignBoundCond]  Grid index error!" },
        { Model::INITIAL, 1, 3, "[TMorConditionsForm::assignInitCond]  Grid index error!" },
        { Model::FIELD, 1, 1, "[TMorConditionsForm::assignFieldCond]  Grid index error!" },
        { Model::CONTACT, 0, 0, "[TMorConditionsForm::assignContCond]  Grid index error!" },
    };
    for (const Case & c : errors) {
        hooks.calls.clear();
        try {
            editor.assign(c.page, c.top, c.bottom);
            // Reached only if no exception came; without it a silent return would pass the test.
            ADD_FAILURE() << c.text;
        }
        catch (const std::runtime_error & e) {
            EXPECT_STREQ(c.text, e.what());
        }
        // The range is checked before anything is handed over, so a refused call leaves no trace
        // in the view or the assignments.
        EXPECT_TRUE(hooks.calls.empty());
    }
    // climate conditions are never assigned
    editor.assign(Model::CLIMATE, 1, 2);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(ConditionCommands, ClickHighlightsTheFirstOfAName) {
    // Gives index 3 the name index 0 already has. The colours differ, red for heat conduction and
    // yellow here, so the recorded colour tells which of the two was found.
    project.conditions.boundaryConditions[3].name = "Outside heat exchange";   // SHWRAD, yellow
    editor.click(Model::BOUNDARY, "Outside heat exchange");
    EXPECT_EQ("highlight 1 Outside heat exchange " + std::to_string(0x0000FF) + " clear", hooks.calls.back());
    hooks.calls.clear();
    editor.click(Model::INITIAL, "nothing of that name");
    // The filter is set from the page alone. With no matching condition there is no colour to
    // show, and no highlight follows.
    EXPECT_EQ(std::vector<std::string>{ "filter 2" }, hooks.calls);
}

TEST_F(ConditionCommands, ClimateImport) {
    editor.importClimate();
    EXPECT_EQ(std::vector<bool>{ true }, dialogs.imports);
    // True when exactly one of the two extents is 1. A field of 3 by 3 has two dimensions, and 1
    // by 1 has no direction to run along, so both answer false.
    EXPECT_TRUE(ConditionListEditor::oneDimensional(1, 5));
    EXPECT_TRUE(ConditionListEditor::oneDimensional(5, 1));
    EXPECT_FALSE(ConditionListEditor::oneDimensional(3, 3));
    EXPECT_FALSE(ConditionListEditor::oneDimensional(1, 1));

    // An empty discretisation stands for a project without a construction. The import then reports
    // an error before any dialog is asked, so the number of recorded imports stays at 1.
    project.disc = MorDisc();
    boxes.answer(PLATFORM::mrOk);
    editor.importClimate();
    EXPECT_EQ(1u, dialogs.imports.size());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Construction needs to be defined first!", boxes.calls[0].text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
}

// --- indoor climate from the outside generator ------------------------------------------------

class IndoorClimate : public ConditionCommands {
protected:
    // The environment belongs to the whole process. The variable is removed first so that the mode
    // of this test does not reach the next one.
    void TearDown() override {
        ::unsetenv("FAKE_AEROGEN_MODE");
        ConditionCommands::TearDown();
    }
    // One complete run of the generator. The mode goes to the fake library through the
    // environment, and the messages of earlier runs are cleared, so entries[0] and back() refer to
    // this run. The list of switches is kept and grows from run to run.
    bool run(const std::string & installDir, const char * mode) {
        ::setenv("FAKE_AEROGEN_MODE", mode, 1);
        messages.entries.clear();
        IndoorClimateGenerator generator(hooks, &manager);
        // The last argument is called with false when the command is switched off for the run and
        // with true when it is available again.
        return generator.run(project, ZBL::Path(installDir), ZBL::Path(climate.str()),
                             [this](bool on) { switches.push_back(on); });
    }
    TempFolder climate{ "climate" };
    test_support::MessageCapture messages;
    std::vector<bool> switches;
};

TEST_F(IndoorClimate, CreatesFourConditionsWithUndoSteps) {
    // The generated conditions are appended, so the counts before the run are also the index of
    // the first new climate and boundary condition.
    const std::size_t cc = project.conditions.climateConditions.size();
    const std::size_t bc = project.conditions.boundaryConditions.size();
    ASSERT_TRUE(run(MORVENA_AEROGEN_DIR, "both"));
    EXPECT_EQ((std::vector<bool>{ false, true }), switches);
    EXPECT_TRUE(messages.entries.empty());
    // A reference to the project's own data, so it also shows the results of the second run and of
    // the undo steps below.
    const MorConditions & c = project.conditions;
    ASSERT_EQ(cc + 2, c.climateConditions.size());
    ASSERT_EQ(bc + 2, c.boundaryConditions.size());
    // This reference, like heat and vapour below, points into a list that the second run extends.
    // Growing a vector may move its elements, so use them before that run and not after.
    const MorClimateCond & t = c.climateConditions[cc];
    EXPECT_EQ("t_1", t.name);
    EXPECT_EQ(MorClimateCond::TEMPER, t.type);
    EXPECT_EQ(MorClimateCond::DATLINEAR, t.kind);
    EXPECT_EQ(climate.file("t.ccd"), t.filename.str());
    // The shift has to carry a temperature unit even though the values come from a file.
    EXPECT_EQ("K", t.para[MorClimateCond::CP_SHIFTVALUE].unit().name());
    EXPECT_TRUE(t.useInterpolation && t.extendData && t.cyclicData);
    EXPECT_EQ("rh_1", c.climateConditions[cc + 1].name);
    EXPECT_EQ(MorClimateCond::RELHUM, c.climateConditions[cc + 1].type);
    const MorBoundaryCond & heat = c.boundaryConditions[bc];
    EXPECT_EQ("HeatTransfer Indoor DIN 13788_1", heat.name);
    EXPECT_EQ(MorBoundaryCond::HEATCOND, heat.type);
    EXPECT_EQ(MorBoundaryCond::EXCHANGE, heat.kind);
    EXPECT_DOUBLE_EQ(8, heat.para[MorBoundaryCond::EXCOEFF].value);
    // The boundary conditions refer to the climate conditions made in the same run by their
    // numbered names. The numbering has to be settled before they are created.
    EXPECT_EQ("t_1", heat.climateCondNames[MorClimateCond::TEMPER]);
    const MorBoundaryCond & vapour = c.boundaryConditions[bc + 1];
    EXPECT_EQ("VaporTransfer Indoor DIN 13788_1", vapour.name);
    EXPECT_EQ(MorBoundaryCond::VAPDIFF, vapour.type);
    EXPECT_DOUBLE_EQ(3e-08, vapour.para[MorBoundaryCond::EXCOEFF].value);
    EXPECT_EQ("rh_1", vapour.climateCondNames[MorClimateCond::RELHUM]);
    EXPECT_EQ(4u, manager.undoCount());
    EXPECT_EQ("Insert boundary condition 'VaporTransfer Indoor DIN 13788_1'", manager.undoDescription());

    ASSERT_TRUE(run(MORVENA_AEROGEN_DIR, "both"));
    // The second run finds "t_1" and its companions taken and moves to the next number for climate
    // and boundary conditions alike.
    EXPECT_EQ("t_2", c.climateConditions[cc + 2].name);
    EXPECT_EQ("VaporTransfer Indoor DIN 13788_2", c.boundaryConditions[bc + 3].name);

    // four undo steps take one run back, the vapour transfer first
    for (int i = 0; i < 4; ++i)
        manager.undo();
    EXPECT_EQ(cc + 2, c.climateConditions.size());
    EXPECT_EQ(bc + 2, c.boundaryConditions.size());
}

TEST_F(IndoorClimate, FailuresReportAndChangeNothing) {
    // The whole project as bytes; comparing it at the end shows that none of the failed runs left
    // a partial result.
    const std::string before = bytes();
    const TempFolder empty{ "noaerogen" };
    // The folder exists but holds no library, so loading fails before any climate file is looked
    // for.
    EXPECT_FALSE(run(empty.str(), "both"));
    ASSERT_EQ(1u, messages.entries.size());
    EXPECT_EQ("Cannot load Aerogen.", messages.entries[0].text);
    EXPECT_EQ(ZBL::MSG_ERROR, messages.entries[0].type);
    EXPECT_EQ("TMorConditionsForm::act_createIndoorClimateExecute", messages.entries[0].functionId);

    // In this mode the temperature file is absent, and the message gives the full path that was
    // expected. The humidity file is not mentioned.
    EXPECT_FALSE(run(MORVENA_AEROGEN_DIR, "humidity"));
    EXPECT_EQ("Error with created climate files.\nTemperature file not found: '" + climate.file("t.ccd") + "'\n",
              messages.entries.back().text);
    // Here the library returns no paths at all. Both files are reported, with nothing between the
    // quotes.
    EXPECT_FALSE(run(MORVENA_AEROGEN_DIR, "none"));
    EXPECT_EQ("Error with created climate files.\nTemperature file not found: ''\nHumidity file not found: ''\n",
              messages.entries.back().text);
    // buffers filled to the end are cut at their last character
    EXPECT_FALSE(run(MORVENA_AEROGEN_DIR, "fill"));
    // The path shown has 9999 characters followed by the closing quote and a line break, which
    // proves that reading stopped at the end of the buffer.
    EXPECT_NE(std::string::npos, messages.entries.back().text.find("'" + std::string(9999, 'x') + "'\n"));

    EXPECT_EQ(before, bytes());
    EXPECT_EQ(0u, manager.undoCount());
    // every run switched the command off and on again
    EXPECT_EQ((std::vector<bool>{ false, true, false, true, false, true, false, true }), switches);
}

// --- the view offscreen ------------------------------------------------------------------------

namespace {

/*! The main window's refresh of every change, for one view. */
class Refresh : public ZBL::NotificationHandler {
public:
    // Keeps a reference, so the form has to outlive this object. The test also takes it off the
    // project before both go out of scope.
    explicit Refresh(TMorConditionsForm & form) : m_form(form) {}
    void notify() override { m_form.updateView(); }

private:
    TMorConditionsForm & m_form;
};

} // namespace

TEST_F(ConditionCommands, UndoShowsTheKindsPageAndSelectsItsRows) {
    // The inner block makes sure the form is destroyed while the project is still the open one;
    // the pointer is put back after that.
    MorProject * const previous = currentProject;
    currentProject = &project;
    {
        TMorConditionsForm form;
        form.setHooks(&hooks);
        // The main window's hooks find the view through this global. It must be reset before the
        // form ends, as the block does in its last line.
        MorConditionsForm = &form;
        Refresh refresh(form);
        project.changeNotify = &refresh;
        form.updateView();
        // the undo steps reach the view through the main window's hooks
        ConditionListEditor commands(hooks, MainListViewHooks::instance(), dialogs, &manager);
        commands.removeConditions(Model::BOUNDARY, 3, 5);
        // Leaves the boundary page on purpose: undo then has to switch back by itself for the next
        // check to hold.
        form.setActivePage(Model::CLIMATE);
        manager.undo();
        EXPECT_EQ(Model::BOUNDARY, form.activePage());
        EXPECT_EQ(3, form.StringGridBoundaryConds->Selection().top);
        EXPECT_EQ(5, form.StringGridBoundaryConds->Selection().bottom);
        form.setActivePage(Model::INITIAL);
        manager.redo();
        EXPECT_EQ(Model::BOUNDARY, form.activePage());
        // After the redo rows 3 to 5 are gone again and what was row 6 has moved up to row 3. That
        // row is selected alone.
        EXPECT_EQ(3, form.StringGridBoundaryConds->Selection().top);
        EXPECT_EQ(3, form.StringGridBoundaryConds->Selection().bottom);
        EXPECT_EQ("Inside vapour exchange", form.StringGridBoundaryConds->Cells(2, 3));
        // Both links to local objects are cut before the block ends. A later change of the project
        // would otherwise notify a destroyed object.
        project.changeNotify = nullptr;
        MorConditionsForm = nullptr;
    }
    currentProject = previous;
}

TEST_F(ConditionCommands, ViewFillsPagesKeepsSelectionsAndFollowsTabs) {
    MorProject * const previous = currentProject;
    currentProject = &project;
    {
        TMorConditionsForm form;
        // Makes the form's commands use the fake dialogs. The instance is shared by the whole
        // program and is reset further down, since the fakes go away with the fixture.
        ConditionDialogs::setInstance(&dialogs);
        form.setHooks(&hooks);
        form.resize(400, 300);
        form.updateView();
        // Eight climate conditions and the header.
        EXPECT_EQ(9, form.StringGridClimateConds->RowCount());
        EXPECT_EQ("Heat conduction", form.StringGridBoundaryConds->Cells(1, 1));
        EXPECT_EQ("No conditions yet", form.StringGridFieldConds->Cells(1, 1));
        // the least size is 300 x 200 whatever the types' texts; the type
        // column takes 40 % of the width within 120..200 pixels in every
        // grid, the names the rest
        EXPECT_EQ(QSize(300, 200), form.minimumSize());
        form.show();
        // 400 and 300 give 40 % of the width, 160 and 120 pixels; 640 would give 256 and is held
        // at 200.
        for (const auto & c : std::vector<std::pair<int, int>>{ { 400, 160 }, { 300, 120 }, { 640, 200 } }) {
            form.resize(c.first, 300);
            // Resizing takes effect through queued events, so they have to run before the column
            // widths are read.
            QCoreApplication::processEvents();
            EXPECT_EQ(c.first, form.width());
            for (int p = 0; p < Model::NUM_PAGES; ++p) {
                const PLATFORM::StringGrid & g = *form.grid(static_cast<Model::Page>(p));
                EXPECT_EQ(20, g.ColWidth(0)) << c.first;
                EXPECT_EQ(c.second, g.ColWidth(1)) << c.first;
                // The names get the visible width less the type column and 24 pixels, of which the
                // number column takes 20. A grid that has not been shown yet has no final viewport
                // width, so this is checked for the active page alone.
                if (p == form.activePage())   // the other pages' grids are laid out when shown
                    EXPECT_EQ(g.viewport()->width() - c.second - 24, g.ColWidth(2)) << c.first;
            }
        }
        // a page shown later lays its names out in the rest as well
        form.setActivePage(Model::BOUNDARY);
        QCoreApplication::processEvents();
        const PLATFORM::StringGrid & boundary = *form.StringGridBoundaryConds;
        // The window is still 640 wide from the last pass of the loop, hence the 200 for the type
        // column.
        EXPECT_EQ(boundary.viewport()->width() - 200 - 24, boundary.ColWidth(2));
        form.setActivePage(Model::CLIMATE);
        form.resize(400, 300);
        EXPECT_TRUE(form.copyCondition->isEnabled());
        EXPECT_FALSE(form.assignCondition->isEnabled());

        hooks.calls.clear();
        form.setActivePage(Model::FIELD);
        // Changing the page sets the filter for that page and drops the marking in the
        // construction, in this order.
        EXPECT_EQ((std::vector<std::string>{ "filter 3", "clear marking" }), hooks.calls);
        EXPECT_FALSE(form.editCondition->isEnabled());
        form.setActivePage(Model::CLIMATE);
        // The first two entries come from the field page, so index 2 is the first call of the
        // change to the climate page.
        EXPECT_EQ("filter 8", hooks.calls[2]);

        // a selection of rows 3..5 shrinks with the list
        form.selectRows(form.StringGridBoundaryConds, 4, 3);
        // selectRows takes the first row and a count: 4 and 3 select rows 4 to 6.
        EXPECT_EQ(4, form.StringGridBoundaryConds->Selection().top);
        EXPECT_EQ(6, form.StringGridBoundaryConds->Selection().bottom);
        // Shortens the list directly, without an undo step. Four conditions leave row 4 as the
        // last one, so the selection 4 to 6 shrinks to row 4 alone.
        project.conditions.boundaryConditions.resize(4);
        form.updateView();
        EXPECT_EQ(4, form.StringGridBoundaryConds->Selection().top);
        EXPECT_EQ(4, form.StringGridBoundaryConds->Selection().bottom);
        form.setActivePage(Model::BOUNDARY);
        EXPECT_TRUE(form.assignCondition->isEnabled());

        // remove through the view's key
        form.show();
        form.activateWindow();
        // Key events reach the grid's shortcuts only in an active window with the focus, so both
        // are established before the first key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.StringGridBoundaryConds->setFocus();
        // Two rows from row 2 on. Four conditions less these two leave the two checked below.
        form.selectRows(form.StringGridBoundaryConds, 2, 2);
        QTest::keyClick(form.StringGridBoundaryConds, Qt::Key_Delete);
        EXPECT_EQ(2u, project.conditions.boundaryConditions.size());
        // Enter edits, N makes a new one (both answered Cancel here)
        int edits = 0;
        // Both the edit and the new command come through this function, so two keys count as two
        // calls. False stands for Cancel and leaves the list as it is.
        dialogs.boundary = [&](MorBoundaryCond &) {
            ++edits;
            return false;
        };
        form.selectRows(form.StringGridBoundaryConds, 1, 1);
        QTest::keyClick(form.StringGridBoundaryConds, Qt::Key_Return);
        QTest::keyClick(form.StringGridBoundaryConds, Qt::Key_N);
        EXPECT_EQ(2, edits);
        // Still inside the block: the program must not keep a pointer to the fixture's dialogs
        // after the test.
        ConditionDialogs::setInstance(nullptr);
    }
    currentProject = previous;
}

// --- the view in the main window ------------------------------------------------------------------

namespace {

/*! The main window with the 1D example open. The window installs the
    program's own condition dialogs, which the tests answer through the
    scripted runner. */
class ConditionsInMainWindow : public test_support::MainWindowFixture {
protected:
    ConditionsInMainWindow() : test_support::MainWindowFixture("conditions_window") {}
};

} // namespace

TEST_F(ConditionsInMainWindow, InstallsTheProgramsDialogsAndClimateEntry) {
    ASSERT_NE(nullptr, MorConditionsForm);
    // The cast gives null for any other implementation, so this tells the program's own dialogs
    // from the fakes and from the default.
    EXPECT_NE(nullptr, dynamic_cast<MorConditionDialogs *>(&ConditionDialogs::instance()));
    EXPECT_TRUE(static_cast<bool>(ConditionEntryServices::hooks().climateDialog));
    EXPECT_TRUE(static_cast<bool>(ConditionEntryServices::hooks().pushInsertCC));
    EXPECT_TRUE(static_cast<bool>(ConditionEntryServices::hooks().pushChangeCC));

    // New on the climate page shows the climate condition dialog; cancelled,
    // it leaves project and undo list alone
    const std::string original = written("original.qpj");
    const std::size_t steps = undoListManager->undoCount();
    MorConditionsForm->setActivePage(Model::CLIMATE);
    // Must be queued before the command, because newConditionExecute returns only after its dialog
    // has been answered.
    runner.closeWith(PLATFORM::mrCancel);
    MorConditionsForm->newConditionExecute();
    EXPECT_EQ("MorClimateEditForm", runner.forms.back());
    EXPECT_EQ(original, written("after.qpj"));
    EXPECT_EQ(steps, undoListManager->undoCount());

    // the window's end leaves no dialogs or hooks behind
    window.reset();
    EXPECT_EQ(nullptr, dynamic_cast<MorConditionDialogs *>(&ConditionDialogs::instance()));
    EXPECT_FALSE(static_cast<bool>(ConditionEntryServices::hooks().climateDialog));
}

TEST_F(ConditionsInMainWindow, NewBoundaryConditionAssignedToTheLeftSideAndUndone) {
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorConditionsForm);
    const std::string original = written("original.qpj");
    TMorConditionsForm & view = *MorConditionsForm;
    view.setActivePage(Model::BOUNDARY);
    // The script runs while newConditionExecute waits for the dialog. The reference cast throws if
    // a different dialog comes up, so a wrong form cannot pass unnoticed.
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorBoundaryEditForm &>(f);
        EXPECT_EQ("<specify name>", d.nameEdit->text().toStdString());
        EXPECT_EQ("Heat conduction", d.typeCombo->currentText().toStdString());
        EXPECT_EQ("Exchange coefficient", d.kindCombo->currentText().toStdString());
        d.nameEdit->setText("Exterior");
        // the kind with a velocity-dependent exchange coefficient
        const QString velocityKind = PLATFORM::qtText(BoundaryParameterText::kindText(MorBoundaryCond::EXCHANGE_VEL));
        ASSERT_GE(d.kindCombo->findText(velocityKind), 0);
        // Choosing the kind fills the memo with the parameters of that kind. The values are
        // therefore entered after it.
        d.kindCombo->setCurrentIndex(d.kindCombo->findText(velocityKind));
        EXPECT_NE(std::string::npos, d.parameterMemo->toPlainText().toStdString().find("EXCH_SLOPE"));
        // The parameters are entered as text with value and unit. The checks after the dialog find
        // the same numbers, 2, 0.8 and 17, in the condition.
        d.parameterMemo->setPlainText("EXCH_SLOPE = 2 J/m3K\nEXCH_EXP = 0.8 -\nEXCOEFF = 17 W/m2K");
        const int temperRow = BoundaryReferenceRows::rowIndex("ccTemperCombo");
        // at() throws for an index outside the list, so a row that is not there ends the script
        // instead of reading a wrong combo box.
        QComboBox * temper = d.rowCombos.at(static_cast<std::size_t>(temperRow));
        temper->setCurrentText("Outdoor temperature");
        d.okBtn->click();
    });
    view.newConditionExecute();
    EXPECT_EQ("MorBoundaryEditForm", runner.forms.back());
    ASSERT_EQ(7u, currentProject->conditions.boundaryConditions.size());
    // Refers to the last element of the project's list and is read before the undo steps below
    // remove it.
    const MorBoundaryCond & made = currentProject->conditions.boundaryConditions.back();
    EXPECT_EQ("Exterior", made.name);
    EXPECT_EQ(MorBoundaryCond::HEATCOND, made.type);
    EXPECT_EQ(MorBoundaryCond::EXCHANGE_VEL, made.kind);
    EXPECT_DOUBLE_EQ(17, made.para[MorBoundaryCond::EXCOEFF].value);
    EXPECT_DOUBLE_EQ(2, made.para[MorBoundaryCond::EXCH_SLOPE].value);
    EXPECT_DOUBLE_EQ(0.8, made.para[MorBoundaryCond::EXCH_EXP].value);
    EXPECT_EQ("Outdoor temperature", made.climateCondNames[MorClimateCond::TEMPER]);
    EXPECT_EQ("Exterior", view.StringGridBoundaryConds->Cells(2, 7));
    EXPECT_EQ(7, view.StringGridBoundaryConds->Selection().top);

    // the new row is assigned to the first column, whose only open side is the left
    MorConstructionForm->setSelection(ZBL::rectangle<int>(0, 0, 0, 0));
    const std::size_t assignments = currentProject->assignments.size();
    // Works on the view's selection, which the insert has set to the new row 7, and on the cells
    // selected in the construction. No dialog is involved, as the empty script queue shows.
    view.assignConditionExecute();
    EXPECT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(assignments + 1, currentProject->assignments.size());
    const MorSelection & a = currentProject->assignments.back();
    EXPECT_EQ(MorSelection::BOUNDARYCOND, a.type);
    EXPECT_EQ("Exterior", a.name);
    // The assignment stores the type as text beside the name.
    EXPECT_EQ("HEATCOND", a.conditionType);
    EXPECT_TRUE(a.location.test(MorSelection::LEFT));
    EXPECT_EQ(0, a.range.left);
    EXPECT_EQ(7, view.StringGridBoundaryConds->Selection().top);
    EXPECT_EQ("Boundary condition", MorAssignmentsForm->filter());

    // two undo steps give back the project as it was
    undoListManager->undo();
    undoListManager->undo();
    EXPECT_EQ(original, written("undone.qpj"));
    EXPECT_EQ(Model::BOUNDARY, view.activePage());
    // Brings back the condition but not yet its assignment. The text saved next therefore already
    // contains "Exterior".
    undoListManager->redo();
    EXPECT_EQ("Exterior", view.StringGridBoundaryConds->Cells(2, 7));

    // Cancel in the dialog changes nothing
    const std::string before = written("before_cancel.qpj");
    runner.closeWith(PLATFORM::mrCancel);
    view.newConditionExecute();
    EXPECT_EQ(before, written("after_cancel.qpj"));
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ConditionsInMainWindow, FieldConditionMadeAssignedEditedAndUndone) {
    ASSERT_NE(nullptr, MorConditionsForm);
    const std::string original = written("original.qpj");
    TMorConditionsForm & view = *MorConditionsForm;
    view.setActivePage(Model::FIELD);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        EXPECT_EQ("<specify name>", d.edt_name->text().toStdString());
        d.edt_name->setText("Heat source");
        d.okBtn->click();
    });
    view.newConditionExecute();
    ASSERT_EQ(1u, currentProject->conditions.fieldConditions.size());
    EXPECT_EQ("Heat source", currentProject->conditions.fieldConditions[0].name);
    EXPECT_EQ("Heat source", view.StringGridFieldConds->Cells(2, 1));

    MorConstructionForm->setSelection(ZBL::rectangle<int>(0, 0, 0, 0));
    const std::size_t assignments = currentProject->assignments.size();
    view.assignConditionExecute();
    ASSERT_EQ(assignments + 1, currentProject->assignments.size());
    EXPECT_EQ(MorSelection::FIELDCOND, currentProject->assignments.back().type);
    // A second reference text between insert and edit, so that the undo of the edit can be checked
    // apart from the other two steps.
    const std::string assigned = written("assigned.qpj");

    // the edit in the real dialog renames the condition and its assignment
    view.selectRows(view.StringGridFieldConds, 1, 1);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_FieldEditForm &>(f);
        EXPECT_EQ("Heat source", d.edt_name->text().toStdString());
        d.edt_name->setText("Radiator");
        d.okBtn->click();
    });
    view.editConditionExecute();
    EXPECT_EQ("Radiator", currentProject->conditions.fieldConditions[0].name);
    // The assignment follows the rename although the dialog only knows the condition.
    EXPECT_EQ("Radiator", currentProject->assignments.back().name);
    EXPECT_EQ("Radiator", view.StringGridFieldConds->Cells(2, 1));

    undoListManager->undo();
    EXPECT_EQ(assigned, written("edit_undone.qpj"));
    // The remaining two steps are the assignment and the insert, undone in this order.
    undoListManager->undo();
    undoListManager->undo();
    EXPECT_EQ(original, written("undone.qpj"));
    EXPECT_EQ(Model::FIELD, view.activePage());
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ConditionsInMainWindow, InitialAndContactEditsInTheirDialogsRenameTheAssignmentsAndUndo) {
    ASSERT_NE(nullptr, MorConditionsForm);
    const std::string original = written("original.qpj");
    TMorConditionsForm & view = *MorConditionsForm;
    // Counts by kind and name together, since conditions of different kinds may share a name. It
    // reads the open project at the time of the call, so the same helper serves before and after
    // an edit.
    const auto assigned = [](int kind, const std::string & name) {
        std::size_t n = 0;
        for (const MorSelection & a : currentProject->assignments)
            n += a.type == kind && a.name == name ? 1 : 0;
        return n;
    };
    const std::size_t startAssignments = assigned(MorSelection::INITIALCOND, "Start temperature");
    const std::size_t foilAssignments = assigned(MorSelection::CONTACTCOND, "Vapour retarder");
    // Without these two checks the later comparisons could hold as 0 == 0 and prove nothing.
    ASSERT_GT(startAssignments, 0u);
    ASSERT_GT(foilAssignments, 0u);

    view.setActivePage(Model::INITIAL);
    view.selectRows(view.StringGridInitialConds, 1, 1);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TMorInitialEditForm &>(f);
        EXPECT_EQ("Start temperature", d.nameEdit->text().toStdString());
        d.nameEdit->setText("T0");
        d.okBtn->click();
    });
    view.editConditionExecute();
    EXPECT_EQ("T0", currentProject->conditions.initialConditions[0].name);
    // The same number of assignments under the new name means that all of them followed the
    // rename.
    EXPECT_EQ(startAssignments, assigned(MorSelection::INITIALCOND, "T0"));

    view.setActivePage(Model::CONTACT);
    view.selectRows(view.StringGridContactConds, 1, 1);
    runner.script([](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_ContactEditForm &>(f);
        EXPECT_EQ("Vapour retarder", d.edt_name->text().toStdString());
        d.edt_name->setText("Foil");
        d.okBtn->click();
    });
    view.editConditionExecute();
    EXPECT_EQ("Foil", currentProject->conditions.contactConditions[0].name);
    EXPECT_EQ(foilAssignments, assigned(MorSelection::CONTACTCOND, "Foil"));
    EXPECT_EQ(0u, runner.pendingScripts());

    // The edits were made on two different pages; one undo list covers both, the contact condition
    // being taken back first.
    undoListManager->undo();
    undoListManager->undo();
    EXPECT_EQ(original, written("undone.qpj"));
}

namespace {

/*! Shows a dialog the scripted runner hands over as the modal run shows it,
    active, with its first focus given. */
void showAsOpened(QWidget & dialog) {
    // Showing alone does not activate the window, and without an active window no widget has the
    // focus. The last call lets pending events run, so that the focus is settled when the caller
    // looks at it.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(ConditionsInMainWindow, NewConditionDialogsProposeASelectedNameAndShowTheirCaptionsWhole) {
    ASSERT_NE(nullptr, MorConditionsForm);
    TMorConditionsForm & view = *MorConditionsForm;
    // The forms name their field differently, nameEdit or edt_name, so every entry brings a
    // function that finds it. The cast inside throws if the page opened another dialog than the
    // one listed.
    const struct {
        Model::Page                    page;
        const char *                   form;
        std::function<QLineEdit *(PLATFORM::ModalForm &)> name;
    } dialogs[] = {
        {Model::CLIMATE, "MorClimateEditForm",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TMorClimateEditForm &>(f).nameEdit; }},
        {Model::BOUNDARY, "MorBoundaryEditForm",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TMorBoundaryEditForm &>(f).nameEdit; }},
        {Model::INITIAL, "MorInitialEditForm",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TMorInitialEditForm &>(f).nameEdit; }},
        {Model::CONTACT, "frm_ContactEditForm",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<Tfrm_ContactEditForm &>(f).edt_name; }},
        {Model::FIELD, "frm_FieldEditForm",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<Tfrm_FieldEditForm &>(f).edt_name; }},
    };
    for (const auto & d : dialogs) {
        SCOPED_TRACE(d.form);
        view.setActivePage(d.page);
        // Set at the end of the script. If the command opened no dialog, the checks inside would
        // not run at all, and this flag reveals it.
        bool shown = false;
        runner.script([&](PLATFORM::ModalForm & f) {
            showAsOpened(f);
            QLineEdit * name = d.name(f);
            // the proposed name has the focus, selected: typing replaces it
            EXPECT_EQ(name, QApplication::focusWidget());
            EXPECT_EQ("<specify name>", name->selectedText().toStdString());
            // The keys go to whichever widget has the focus, as they would for a user. If the
            // proposal were not selected, "Wall" would be added to it instead of replacing it.
            QTest::keyClicks(QApplication::focusWidget(), "Wall");
            EXPECT_EQ("Wall", name->text().toStdString());
            EXPECT_NO_THROW(whole_texts::requireWholeCaptions(f, d.form));
            // a climate condition from a data file shows the file options: whole too
            if (auto * climate = dynamic_cast<TMorClimateEditForm *>(&f)) {
                // The enumeration value is used as the index, so the entries of the combo box have
                // to stand in the order of the kinds.
                climate->kindCombo->setCurrentIndex(MorClimateCond::DATLINEAR);
                QCoreApplication::processEvents();
                EXPECT_TRUE(climate->dataFileGroupBox->isVisible());
                EXPECT_NO_THROW(whole_texts::requireWholeCaptions(f, "climate data file options"));
            }
            shown = true;
            // Cancel leaves the project unchanged, so every dialog in the loop starts from the
            // same "<specify name>" without a number.
            f.closeWith(PLATFORM::mrCancel);
        });
        view.newConditionExecute();
        EXPECT_TRUE(shown);
    }
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ConditionsInMainWindow, EnterInAContactResistanceTakesTheValueAndKeepsTheDialogOpen) {
    ASSERT_NE(nullptr, MorConditionsForm);
    TMorConditionsForm & view = *MorConditionsForm;
    const std::string original = written("original.qpj");
    const std::size_t contacts = currentProject->conditions.contactConditions.size();
    view.setActivePage(Model::CONTACT);
    // An ASSERT inside the script leaves just the script and not the test. The flag shows whether
    // it ran to its last check.
    bool checked = false;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Tfrm_ContactEditForm &>(f);
        showAsOpened(d);
        auto * frame = d.findChild<Tfrm_KCAdditionalResistanceParams *>();
        ASSERT_NE(nullptr, frame);
        const int air = Tfrm_KCAdditionalResistanceParams::AIR;
        // Clicks near the left edge at half height, where the box itself is, as the empty area
        // beside the text may not react.
        QTest::mouseClick(frame->switches[air], Qt::LeftButton, {}, QPoint(6, frame->switches[air]->height() / 2));
        ASSERT_TRUE(frame->switches[air]->isChecked());
        QLineEdit * edit = frame->edits[air]->edit();
        // The switch has to be on before the value can be typed; the field would ignore the keys
        // otherwise.
        ASSERT_TRUE(edit->isEnabled());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "2e20");
        // Return has two possible meanings in a dialog, finishing the field or pressing the
        // default button. It is to do the first only, which the result mrNone and the visible
        // dialog confirm.
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
        // the value is taken: above the limit it becomes a barrier; the dialog stays
        EXPECT_EQ(PLATFORM::mrNone, d.modalResult());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(frame->barriers[air]->isChecked());
        // The typed 2e20 lies above the limit, so it is not kept as a number: the barrier box is
        // ticked and the value becomes 1e50.
        EXPECT_DOUBLE_EQ(1e50, frame->edits[air]->value());
        checked = true;
        d.closeWith(PLATFORM::mrCancel);
    });
    view.newConditionExecute();
    EXPECT_TRUE(checked);
    // The value was taken into the field but the dialog was cancelled, so neither the list nor the
    // saved text may have changed.
    EXPECT_EQ(contacts, currentProject->conditions.contactConditions.size());
    EXPECT_EQ(original, written("after.qpj"));
}
