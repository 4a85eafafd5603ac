// The construction editor's forms offscreen: the side choice dialog, the
// create-and-assign output dialog, the number entry and the direction
// frame; then the construction view in the main window with the 1D
// example: a selection dragged with the mouse and extended with
// Shift+arrows, the status bar, a material assigned from the context menu
// and taken back with Undo (the project writes the bytes it wrote before),
// the width edit, the picture export and the side dialog of a boundary
// condition. The grid set-up, column/row change and automatic
// discretisation dialogs on their own and through their commands.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <QSlider>
#include <QTableWidget>

#include "gui/construction/ConstructionCommandDialogs.h"
#include "gui/construction/ConstructionGridView.h"
#include "gui/construction/TMorAutoDiscForm.h"
#include "gui/construction/TMorColRowChangeForm.h"
#include "gui/construction/TMorGridSetupForm.h"
#include "gui/common/TMorInfoForm.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/construction/TMorCreateAssignOutputForm.h"
#include "gui/construction/TMorDiscForm.h"
#include "gui/common/TMorEditNumberForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/construction/Tfrm_DirectionSelection.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorBoundaryCond.h"
#include "model/MorFieldCond.h"
#include "model/MorProject.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/gui/ConstructionFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using PLATFORM::ScriptedModalRunner;
using test_support::TempFolder;
using test_support::readFile;
namespace fs = std::filesystem;

namespace {

/*! Scripted message boxes installed for one test. */
class Dialogs : public ::testing::Test {
protected:
    // The message boxes are installed for the whole program, not for one form. The destructor
    // takes the pointer back, since the member it refers to ends with the test.
    Dialogs() { PLATFORM::GuiServices::setMessageBoxes(&boxes); }
    ~Dialogs() override { PLATFORM::GuiServices::setMessageBoxes(nullptr); }
    // Gives an empty text when no box was shown, so a missing message fails the comparison instead
    // of reading from an empty list.
    std::string lastBox() const { return boxes.calls.empty() ? "" : boxes.calls.back().text; }

    ScriptedMessageBoxes boxes;
    ScriptedModalRunner runner;
};

std::bitset<MorSelection::NUM_L> sides(std::initializer_list<MorSelection::location_t> list) {
    std::bitset<MorSelection::NUM_L> s;
    for (MorSelection::location_t l : list)
        s.set(l);
    return s;
}

} // namespace

// --- side choice -----------------------------------------------------------------------------

TEST_F(Dialogs, SideChoiceShowsTheProposalTogglesAndConfirms) {
    TMorChooseSideForm form;
    EXPECT_EQ("Select side or sides for assignment", form.windowTitle().toStdString());
    form.chosenSides = sides({ MorSelection::LEFT });
    // The script runs while runner.run holds the form open, so the proposal has to be set before
    // that. The cast is valid because the runner hands over the form it was given.
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorChooseSideForm & f = static_cast<TMorChooseSideForm &>(m);
        EXPECT_TRUE(f.leftCheck->isChecked());
        EXPECT_FALSE(f.rightCheck->isChecked() || f.topCheck->isChecked() || f.bottomCheck->isChecked());
        // a click near the top-left corner toggles the top side
        f.show();
        QTest::mouseClick(f.demoBox, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(f.topCheck->isChecked());
        EXPECT_TRUE(f.leftCheck->isChecked());
        // none checked: refused, the dialog stays open
        f.leftCheck->setChecked(false);
        f.topCheck->setChecked(false);
        boxes.answer(PLATFORM::mrOk);
        // A refused close returns false and leaves the form open, so the script can correct the
        // input and try again within the same showing.
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("You need to select at least one side.", lastBox());
        for (QCheckBox * b : { f.leftCheck, f.rightCheck, f.topCheck, f.bottomCheck })
            b->setChecked(true);
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    EXPECT_EQ(PLATFORM::mrOk, runner.run(form));
    EXPECT_EQ(sides({ MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP, MorSelection::BOTTOM }),
              form.chosenSides);
    // The set has a bit for the element next to those for the four sides. Choosing every side must
    // not turn the assignment into one for the whole element.
    EXPECT_FALSE(form.chosenSides.test(MorSelection::ELEMENT));

    // Cancel keeps the caller's proposal and checks nothing
    form.chosenSides = sides({ MorSelection::BOTTOM });
    runner.script([](PLATFORM::ModalForm & m) {
        TMorChooseSideForm & f = static_cast<TMorChooseSideForm &>(m);
        // No side is checked now, a state that Ok would refuse. Cancel has to go through, and what
        // was changed in the dialog must not reach chosenSides.
        f.bottomCheck->setChecked(false);
        f.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(form));
    EXPECT_EQ(sides({ MorSelection::BOTTOM }), form.chosenSides);
    // The one box comes from the refused Ok in the first showing.
    EXPECT_EQ(1u, boxes.calls.size());
}

// --- create and assign ---------------------------------------------------------------------------

TEST_F(Dialogs, CreateAndAssignProposesGridsAndChecksTheName) {
    // Must live as long as the forms are used: they read grids and files from its project without
    // being handed it.
    test_support::SmallConstruction c({ 0.1 }, { 0.1 });
    const auto grid = test_support::outputGrid;
    c.project.outputs.grids = { grid("a", { 1 }), grid("b", { 24 }), grid("c", { 1, 2 }) };
    MorOutputFile existing;
    existing.name = "n.out";
    c.project.outputs.files = { existing };

    TMorCreateAssignOutputForm form;
    // The proposed grid is the middle one, so a form that simply took the first or the last would
    // fail here.
    EXPECT_EQ("b", form.defaultOutputGrid().name);
    form.outputFile.name = "x";
    form.outputFile.formatName = "Temperature";
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorCreateAssignOutputForm & f = static_cast<TMorCreateAssignOutputForm &>(m);
        // The placeholder takes entry 0 and the three grids follow, so a grid's entry is its index
        // plus one: b at 2 and c at 3.
        ASSERT_EQ(4, f.ComboBoxGrids->count());
        EXPECT_EQ("<select output grid>", f.ComboBoxGrids->itemText(0).toStdString());
        EXPECT_EQ(2, f.ComboBoxGrids->currentIndex());
        EXPECT_EQ("Temperature", f.EditFormat->text().toStdString());
        // Enter in the edit applies the extension rule
        QTest::keyClick(f.EditFileName, Qt::Key_Return);
        EXPECT_EQ("x.out", f.EditFileName->text().toStdString());
        for (const char * in : { "y.txt", "Z.OUT" }) {
            f.EditFileName->setText(in);
            f.EditFileNameExit();
        }
        // Only the extension is brought to lower case; the capital letter in the name itself
        // stays.
        EXPECT_EQ("Z.out", f.EditFileName->text().toStdString());

        // Already used by a file of the project. The name is checked while the dialog is open, so
        // the user can enter another one without starting again.
        f.EditFileName->setText("n.out");
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("An output file with the filename 'n.out' already exists. Please enter a different filename!",
                  lastBox());
        f.EditFileName->clear();
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Please enter a filename!", lastBox());
        f.EditFileName->setText("N.out");      // another letter case is another name
        // Entry 0 is the placeholder and not a grid. The name is acceptable by now, so the refusal
        // can only come from the missing grid.
        f.ComboBoxGrids->setCurrentIndex(0);
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Please select an output grid. If the list is empty, please cancel this dialog, create an output "
                  "grid and retry!",
                  lastBox());
        f.ComboBoxGrids->setCurrentIndex(3);
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    EXPECT_EQ(PLATFORM::mrOk, runner.run(form));
    EXPECT_EQ("N.out", form.outputFile.name);
    EXPECT_EQ("c", form.outputFile.gridName);
    // Remembers the entry in the box, not the index of the grid, and so counts the placeholder.
    EXPECT_EQ(3, form.lastGridIndex);

    // the grid chosen last is proposed again; Cancel checks nothing
    form.outputFile.name = "";
    runner.script([](PLATFORM::ModalForm & m) {
        TMorCreateAssignOutputForm & f = static_cast<TMorCreateAssignOutputForm &>(m);
        EXPECT_EQ(3, f.ComboBoxGrids->currentIndex());
        EXPECT_TRUE(f.closeWith(PLATFORM::mrCancel));
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(form));

    // a project without grids shows only the placeholder
    c.project.outputs.grids.clear();
    // A new form, because the first one remembers entry 3, which the emptied list no longer has.
    TMorCreateAssignOutputForm fresh;
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorCreateAssignOutputForm & f = static_cast<TMorCreateAssignOutputForm &>(m);
        EXPECT_EQ(1, f.ComboBoxGrids->count());
        EXPECT_EQ(0, f.ComboBoxGrids->currentIndex());
        f.EditFileName->setText("m.out");
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        f.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(fresh));
    // All boxes that appeared had an answer waiting; one more than scripted would be listed here.
    EXPECT_TRUE(boxes.unscripted.empty());
}

// --- number entry and direction frame -----------------------------------------------------------

TEST_F(Dialogs, NumberEntryTakesTheTypedNumberAndUnit) {
    double value = 0.1;
    ZBL::Unit unit("m");
    runner.script([](PLATFORM::ModalForm & m) {
        TMorEditNumberForm & f = static_cast<TMorEditNumberForm &>(m);
        EXPECT_EQ("Insert row", f.windowTitle().toStdString());
        EXPECT_EQ("Enter new row height", f.GroupBoxEdit->title().toStdString());
        EXPECT_EQ("0.1", f.EditValue->text().toStdString());
        EXPECT_EQ("m", f.ComboBoxUnit->currentText().toStdString());
        // findText gives -1 for a missing entry, and that as the current index would clear the
        // box. The check stops the script before it gets there.
        ASSERT_GE(f.ComboBoxUnit->findText("mm"), 0);
        f.ComboBoxUnit->setCurrentIndex(f.ComboBoxUnit->findText("mm"));
        f.EditValue->setText("250");
        f.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(PLATFORM::mrOk, editNumberWithUnit(nullptr, value, unit, "Insert row", "Enter new row height", &runner));
    // The number comes back as typed, together with its unit. 250 mm is not turned into 0.25, so
    // the caller has to do the conversion.
    EXPECT_EQ(250, value);
    EXPECT_EQ("mm", unit.name());

    // a comma is no decimal separator, also for Cancel
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorEditNumberForm & f = static_cast<TMorEditNumberForm &>(m);
        f.EditValue->setText("0,5");
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Invalid floating point value.", lastBox());
        // The text is checked for Cancel as well, so this attempt needs its own answer. The form
        // can only be left once the field holds a valid number.
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrCancel));
        f.EditValue->setText("7");
        EXPECT_TRUE(f.closeWith(PLATFORM::mrCancel));
    });
    EXPECT_EQ(PLATFORM::mrCancel, editNumberWithUnit(nullptr, value, unit, "Insert colum", "Enter new column width",
                                                     &runner));
    // The 7 typed before Cancel is not taken over; number and unit are still those of the first
    // showing.
    EXPECT_EQ(250, value);
    EXPECT_EQ("mm", unit.name());
    EXPECT_EQ(2u, boxes.calls.size());
}

TEST(DirectionFrame, SetAndGetDirection) {
    Tfrm_DirectionSelection frame;
    EXPECT_EQ(2, frame.getDirection());
    for (int d : { 0, 1, 2, 3 }) {
        frame.setDirection(d);
        EXPECT_EQ(d, frame.getDirection());
    }
    // Neither value is a direction. After either of them the left button is checked, and the frame
    // is never left without a choice.
    for (int d : { 7, -1 }) {
        frame.setDirection(3);
        frame.setDirection(d);
        EXPECT_TRUE(frame.rb_left->isChecked());
        EXPECT_FALSE(frame.rb_bottom->isChecked());
    }
    // Qt does not let the checked button of an exclusive group be unchecked directly, so the
    // direction remains 3. Only choosing another button, as below, releases it.
    frame.rb_left->setChecked(false);
    EXPECT_EQ(3, frame.getDirection());
    frame.rb_right->click();
    EXPECT_EQ(1, frame.getDirection());
    EXPECT_FALSE(frame.rb_left->isChecked());
}

// --- grid set-up, column/row change and automatic discretisation -------------------------------

TEST_F(Dialogs, GridSetupNewModeDefaultsTypesAndChecks) {
    TMorGridSetupForm form;
    // Comes before the SmallConstruction on purpose: without a project the call answers Cancel by
    // itself, and the runner has seen no form.
    EXPECT_EQ(PLATFORM::mrCancel, form.executeNew(runner));         // no project: not shown
    EXPECT_TRUE(runner.forms.empty());

    test_support::SmallConstruction c({ 0.1 }, { 0.1 });
    using Cells = std::vector<std::string>;
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorGridSetupForm & f = static_cast<TMorGridSetupForm &>(m);
        EXPECT_EQ("Setup new construction...", f.windowTitle().toStdString());
        EXPECT_EQ(3, f.typeCombo->currentIndex());
        EXPECT_EQ(3, f.colCountSpin->value());
        EXPECT_EQ(3, f.rowCountSpin->value());
        // The cells are in millimetres, while the values returned after Ok are in metres: 100 here
        // is 0.1 there.
        EXPECT_EQ(f.widthCells(), (Cells{ "100", "100", "100" }));
        EXPECT_EQ(f.heightCells(), (Cells{ "100", "100", "100" }));
        EXPECT_EQ("1", f.zEdit->text().toStdString());
        EXPECT_EQ("m", f.zUnitCombo->currentText().toStdString());
        EXPECT_EQ("0", f.angleEdit->text().toStdString());
        EXPECT_EQ("360", f.pieSliceAngleEdit->text().toStdString());
        EXPECT_FALSE(f.GroupBox2->isHidden());
        EXPECT_FALSE(f.pieSliceAngleEdit->isEnabled());

        // a rotation-symmetric type: pie slice instead of depth
        f.typeCombo->setCurrentIndex(2);
        EXPECT_EQ(f.widthCells(), (Cells{ "100", "100", "100" }));
        // Choosing a type sets up the cells anew. This one has three columns and a single row,
        // which gets 1000 mm.
        EXPECT_EQ(f.heightCells(), (Cells{ "1000" }));
        EXPECT_FALSE(f.zEdit->isEnabled());
        EXPECT_TRUE(f.pieSliceAngleEdit->isEnabled());
        // Two pixmaps with the same cache key are the same picture, so this shows later whether
        // the image was replaced.
        const qint64 picture = f.gridTypeImage->pixmap().cacheKey();
        // both counts above 1: planar 2D, picture and fields unchanged
        f.rowCountSpin->setValue(2);
        // Three columns and two rows no longer fit type 2, so the box moves to 3 by itself. The
        // depth field stays disabled here, unlike after a choice by the user further down.
        EXPECT_EQ(3, f.typeCombo->currentIndex());
        EXPECT_EQ(picture, f.gridTypeImage->pixmap().cacheKey());
        EXPECT_FALSE(f.zEdit->isEnabled());
        // Adding a row keeps the heights that are there and gives only the new one the default of
        // 100 mm.
        EXPECT_EQ(f.heightCells(), (Cells{ "1000", "100" }));

        // Tab at the ends of the value grids moves on
        f.show();
        // Qt gives the keyboard focus only within an active window. Without the activation and the
        // processed events the focus checks below could fail although the form is right.
        f.activateWindow();
        QApplication::processEvents();
        f.colWidthsGrid->setFocus();
        // The last of three columns, so Tab has no further cell and must leave the grid instead of
        // wrapping round.
        f.colWidthsGrid->setCurrentCell(0, 2);
        QTest::keyClick(f.colWidthsGrid, Qt::Key_Tab);
        EXPECT_TRUE(f.rowHeightsGrid->hasFocus());
        f.rowHeightsGrid->setCurrentCell(0, 0);
        // From the first row height, Shift+Tab goes back to the widths, and from the first width
        // to the row count.
        QTest::keyClick(f.rowHeightsGrid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(f.colWidthsGrid->hasFocus());
        f.colWidthsGrid->setCurrentCell(0, 0);
        QTest::keyClick(f.colWidthsGrid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(f.rowCountSpin->hasFocus());
        f.rowHeightsGrid->setFocus();
        // The second and last row. Tab goes on to the Ok button from here, so the whole form can
        // be filled in from the keyboard.
        f.rowHeightsGrid->setCurrentCell(1, 0);
        QTest::keyClick(f.rowHeightsGrid, Qt::Key_Tab);
        EXPECT_EQ("okBtn", QApplication::focusWidget()->objectName().toStdString());
        f.hide();

        // type 0 with one row of 500 mm asks; No keeps the dialog open
        f.typeCombo->setCurrentIndex(0);
        EXPECT_EQ(f.heightCells(), (Cells{ "1000" }));
        EXPECT_TRUE(f.zEdit->isEnabled());
        // A comma is taken as the decimal separator in these cells: 12,5 mm returns as 0.0125 m.
        // The number entry dialog refuses the same notation.
        f.colWidthsGrid->item(0, 1)->setText("12,5");
        f.rowHeightsGrid->item(0, 0)->setText("500");
        f.zEdit->setText("20");
        f.zUnitCombo->setCurrentIndex(f.zUnitCombo->findText("cm"));
        // Two attempts with the same input, one answered No and one Yes, show that the question
        // decides about closing and not the values.
        boxes.answer(PLATFORM::mrNo);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        boxes.answer(PLATFORM::mrYes);
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    GridSetupValues values;
    ConstructionCommandDialogs ui(nullptr, &runner);
    ASSERT_TRUE(ui.setupGrid(true, values));
    EXPECT_EQ(0, values.type);
    EXPECT_EQ(values.colWidths, (std::vector<double>{ 0.1, 0.0125, 0.1 }));
    EXPECT_EQ(values.rowHeights, std::vector<double>{ 0.5 });
    // Unlike the cells, the depth keeps its number and gets its unit in a separate field: 20 with
    // cm.
    EXPECT_EQ(20, values.depth);
    EXPECT_EQ("cm", values.zUnit);
    EXPECT_EQ(2u, boxes.calls.size());
}

TEST_F(Dialogs, GridSetupEditModeShowsClampedAnglesAndNoGrid) {
    test_support::SmallConstruction c({ 0.1, 0.2 }, { 1.0 });
    c.project.disc.geometry = MorDisc::RSYM;
    // Both angles lie beyond what the dialog shows: 120 appears as 90 and 400 as 360.
    c.project.disc.thetaZ = 120;
    c.project.disc.pieSliceAngle = 400;
    runner.script([](PLATFORM::ModalForm & m) {
        TMorGridSetupForm & f = static_cast<TMorGridSetupForm &>(m);
        EXPECT_EQ("Edit construction...", f.windowTitle().toStdString());
        // Editing must not touch columns and rows, so the cells are hidden and the type cannot be
        // changed. Type 2 follows from rotation symmetry with a single row.
        EXPECT_TRUE(f.GroupBox2->isHidden());
        EXPECT_FALSE(f.typeCombo->isEnabled());
        EXPECT_EQ(2, f.typeCombo->currentIndex());
        EXPECT_EQ("90", f.angleEdit->text().toStdString());
        EXPECT_EQ("360", f.pieSliceAngleEdit->text().toStdString());
        f.pieSliceAngleEdit->setText("180");
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    GridSetupValues values = ConstructionCommands::editValues(c.project.disc);
    ConstructionCommandDialogs ui(nullptr, &runner);
    ASSERT_TRUE(ui.setupGrid(false, values));
    // The angle was not edited, yet Ok returns the limited 90 and not the 120 of the project.
    EXPECT_EQ(90, values.orientationAngle);
    EXPECT_EQ(180, values.pieSliceAngle);
    EXPECT_EQ(1, values.depth);
    // The widths pass through the dialog unchanged although their cells are hidden, so the caller
    // gets a complete set of values back.
    EXPECT_EQ(values.colWidths, (std::vector<double>{ 0.1, 0.2 }));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(Dialogs, ColumnRowChangeShowsCommonSizesAndReturnsTheNewOnes) {
    // Three equal columns and two different rows: the first dialog can show a common width but no
    // common height.
    test_support::SmallConstruction c({ 0.25, 0.25, 0.25 }, { 0.1, 0.2 });
    c.project.disc.xSteps.convert(ZBL::Unit("mm"));
    ConstructionCommandDialogs ui(nullptr, &runner);
    double width = 0;
    double height = 0;
    std::string widthUnit;
    std::string heightUnit;

    runner.script([](PLATFORM::ModalForm & m) {
        // Cells are named from 1 in the text, so the range (0, 0) to (2, 1) reads [1,1] to [3,2].
        TMorColRowChangeForm & f = static_cast<TMorColRowChangeForm &>(m);
        EXPECT_EQ("You are going to change the geometry of all elements in the range: [1,1] (top left)  ...  [3,2] "
                  "(bottom right) !", f.rangeInfoLabel->text().toStdString());
        EXPECT_EQ("250", f.colEdit->text().toStdString());
        EXPECT_EQ("mm", f.colUnitCombo->currentText().toStdString());
        EXPECT_EQ("", f.rowEdit->text().toStdString());
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    ASSERT_TRUE(ui.changeColumnsAndRows(ZBL::rectangle<int>(0, 0, 2, 1), width, height, widthUnit, heightUnit));
    EXPECT_DOUBLE_EQ(0.25, width);
    // The empty field for the differing heights comes back as -1, which means "do not change". The
    // width is given in metres although it was shown as 250 mm.
    EXPECT_EQ(-1, height);
    EXPECT_EQ("mm", widthUnit);

    runner.script([this](PLATFORM::ModalForm & m) {
        TMorColRowChangeForm & f = static_cast<TMorColRowChangeForm &>(m);
        EXPECT_EQ("You are going to change the geometry of the element [1,1] !", f.rangeInfoLabel->text().toStdString());
        // The script runs only when the dialog opens, after the rows have been converted to mm
        // below. That is why 0.1 m reads 100 here.
        EXPECT_EQ("100", f.rowEdit->text().toStdString());
        f.rowEdit->setText("0");                                    // no length
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Please enter a positive value!", lastBox());
        // An emptied field is no wrong input but a wish to leave the width alone, so Ok accepts it
        // and newColWidth is -1.
        f.colEdit->clear();
        f.rowEdit->setText("0,3");
        f.rowUnitCombo->setCurrentIndex(f.rowUnitCombo->findText("m"));
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ(-1, f.newColWidth);
        EXPECT_EQ(0.3, f.newRowHeight);
    });
    c.project.disc.ySteps.convert(ZBL::Unit("mm"));
    ASSERT_TRUE(ui.changeColumnsAndRows(ZBL::rectangle<int>(0, 0, 0, 0), width, height, widthUnit, heightUnit));
    EXPECT_EQ(-1, width);
    EXPECT_DOUBLE_EQ(0.3, height);
    EXPECT_EQ("m", heightUnit);

    runner.script([](PLATFORM::ModalForm & m) {
        static_cast<TMorColRowChangeForm &>(m).colEdit->setText("7");
        m.closeWith(PLATFORM::mrCancel);
        // The typed 7 was not taken over, because the fields for the new sizes are filled by Ok
        // only.
        EXPECT_EQ(-1, static_cast<TMorColRowChangeForm &>(m).newColWidth);
    });
    EXPECT_FALSE(ui.changeColumnsAndRows(ZBL::rectangle<int>(0, 0, 0, 0), width, height, widthUnit, heightUnit));

    // no construction yet
    c.project.disc.geometry = MorDisc::NUM_G;
    runner.closeWith(PLATFORM::mrOk);
    EXPECT_THROW(ui.changeColumnsAndRows(ZBL::rectangle<int>(0, 0, 0, 0), width, height, widthUnit, heightUnit), ZBL::Exception);
}

TEST_F(Dialogs, AutomaticDiscretisationShowsItsResultsAndRefusesOkOnErrors) {
    test_support::SmallConstruction c({ 1.0 }, { 0.1, 0.05, 0.2 });
    // A covers the first two rows and B the third, so the new rows have to keep the boundary at
    // 0.15 m between the materials.
    c.material("A", 0, 0, 0, 1);
    c.material("B", 0, 2, 0, 2);
    runner.script([this](PLATFORM::ModalForm & m) {
        TMorAutoDiscForm & f = static_cast<TMorAutoDiscForm &>(m);
        EXPECT_FALSE(f.xDiscCheck->isChecked());                    // one column of 1 m: y only
        EXPECT_TRUE(f.yDiscCheck->isChecked());
        f.detailsBar->setValue(10);
        // This setting gives a stretch factor above 1.6, the limit named in the warning. At 50,
        // further down, the warning is gone.
        EXPECT_EQ("1.668", f.EditStretchFactor->text().toStdString());
        EXPECT_FALSE(f.StretchWarnLabel->isHidden());
        EXPECT_EQ("> 1.6, very coarse grid", f.StretchWarnLabel->text().toStdString());
        const std::string counts = f.EditNumElements->text().toStdString();
        // With a single column the number of elements equals the number of rows, so the same count
        // appears twice.
        EXPECT_EQ(counts, std::to_string(f.rowHeights.size()) + "/" + std::to_string(f.rowHeights.size()));
        // The direction that is not discretised keeps its steps, here one column of 1 m.
        EXPECT_EQ(f.columnWidths, std::vector<double>{ 1.0 });
        EXPECT_TRUE(f.LabelDiscError->isHidden());
        f.detailsBar->setValue(50);
        EXPECT_TRUE(f.StretchWarnLabel->isHidden());

        // both directions cleared: the label, and Ok refused
        f.yDiscCheck->click();
        EXPECT_FALSE(f.LabelDiscError->isHidden());
        EXPECT_EQ("Please select at least one discretization direction!", f.LabelDiscError->text().toStdString());
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("You need to check at least one direction for discretization.", lastBox());

        // the equidistant method disables the width limits
        f.yDiscCheck->click();
        f.equiRadio->click();
        EXPECT_FALSE(f.minEdit->isEnabled());
        EXPECT_FALSE(f.useMaxThickness->isEnabled());
        // Elements of equal size grow by the factor 1, so limits for the smallest and largest
        // width have nothing to act on and are disabled.
        EXPECT_EQ("1", f.EditStretchFactor->text().toStdString());
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    // The three lists go in empty and are filled by the dialog; the caller gets new steps and the
    // assignments that fit them together.
    MorAssignments assignments;
    std::vector<double> columns;
    std::vector<double> rows;
    ConstructionCommandDialogs ui(nullptr, &runner);
    ASSERT_TRUE(ui.autoDiscretise(assignments, columns, rows));
    EXPECT_EQ(columns, std::vector<double>{ 1.0 });
    EXPECT_GE(rows.size(), 6u);
    ASSERT_EQ(2u, assignments.size());
    // B was on row 2 of three. Its range has been moved along and still ends in the last row of
    // the finer grid.
    EXPECT_EQ(static_cast<int>(rows.size()) - 1, assignments[1].range.bottom);
}

// --- the view in the main window ----------------------------------------------------------------

namespace {

/*! The main window over fresh settings with scripted boxes and dialogs and
    the 1D example open. */
class ConstructionView : public ::testing::Test {
protected:
    // Builds the whole program around one project. The order matters: the services and settings
    // must be in place before the main window, and the window before the project is opened and the
    // view is taken from its global pointer.
    ConstructionView() {
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        fs::create_directories(install / "Morvena5_manual");
        // The example is copied to the temporary folder, so nothing the tests save can reach the
        // source tree.
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", install / "examples", fs::copy_options::recursive);
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        PLATFORM::GuiServices::setProcessLauncher(&launcher);
        {
            // A first configuration writes its settings and is closed again by the braces. The
            // second one then starts from a filled store, as on a later start of the program.
            MorConfig previous(&store, ZBL::Path(install.string()));
            previous.writeRegistry();
        }
        config.reset(new MorConfig(&store, ZBL::Path(install.string())));
        window.reset(new TMorMainForm(*config, &runner, &metrics));
        window->show();
        project = (install / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj").string();
        window->openProject(ZBL::Path(project), false);
        view = MorConstructionForm;
        view->setClipboard(&clipboard);
        // A fixed size, followed by processing the pending events, because the tests click at
        // positions that are known only once the layout is done.
        view->resize(900, 300);
        QCoreApplication::processEvents();
    }
    ~ConstructionView() override {
        // The window goes first, while the services and the configuration it works with still
        // exist. The service pointers are cleared next, before the members they refer to are
        // destroyed.
        window.reset();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        PLATFORM::GuiServices::setProcessLauncher(nullptr);
    }
    /*! What the open project writes. */
    std::string written(const char * name) {
        const fs::path file = tmp.path() / name;
        // The project is saved as the program would do it and compared byte by byte. This finds
        // any difference after an undo, also in parts that no check names.
        currentProject->write(ZBL::Path(file.string()));
        return readFile(file.string());
    }
    // The position is relative to the viewport of the grid, so mouse events have to be sent there
    // and not to the grid widget itself.
    QPoint centre(int column, int row) const { return view->discGrid->cellRect(column, row).center(); }
    std::string panel(int i) const { return view->statusPanels[i]->text().toStdString(); }
    // Finds an entry by its stored data or its visible text, as menus may use either. A missing
    // entry gives a null pointer, which callers check before they trigger it.
    QAction * entry(QMenu * menu, const std::string & text) const {
        for (QAction * a : menu->actions())
            if (a->data().toString().toStdString() == text || a->text().toStdString() == text)
                return a;
        return nullptr;
    }

    // Has to stay above the install path and the settings store, since both are initialised from
    // it.
    TempFolder tmp{ "construction" };
    const fs::path install = tmp.path() / "install";
    PLATFORM::IniSettingsStore store{ "Software\\ZBL\\Morvena 5.9", tmp.str() };
    ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::RecordingProcessLauncher launcher;
    ScriptedModalRunner runner;
    // Fixed values, so that window sizes do not depend on the screen of the machine that runs the
    // tests.
    PLATFORM::FixedScreenMetrics metrics{ PLATFORM::ScreenInfo{ 1920, 1080, 1040, 96 } };
    PLATFORM::RecordingClipboard clipboard;
    // Declared before the window, which gets a reference to it, so it would outlive the window
    // even without the explicit reset.
    std::unique_ptr<MorConfig> config;
    std::unique_ptr<TMorMainForm> window;
    std::string project;
    TMorConstructionForm * view = nullptr;
};

} // namespace

TEST_F(ConstructionView, DragShiftArrowsContextMenuMaterialAndUndo) {
    ASSERT_NE(nullptr, currentProject);
    ASSERT_TRUE(view->isVisible());
    EXPECT_FALSE(view->keepAspectRatio);        // one row
    EXPECT_EQ(22u, view->grid().columns());
    EXPECT_EQ(22u, view->discGrid->columnWidths().size());
    // Even the thinnest layer gets a pixel, or it could be neither seen nor clicked.
    for (int w : view->discGrid->columnWidths())
        EXPECT_GE(w, 1);
    const std::string before = written("before.qpj");

    QWidget * viewport = view->discGrid->viewport();
    // The drag goes from column 3 to 5. The selection counts from 0 and the status bar from 1,
    // hence 4 to 6 in the panel.
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre(3, 0));
    QTest::mouseMove(viewport, centre(5, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(5, 0));
    EXPECT_EQ(3, view->grid().selection.left);
    EXPECT_EQ(5, view->grid().selection.right);
    EXPECT_EQ("Selection: 4,1 ... 6,1", panel(1));
    // Shift with the arrow moves the right edge and keeps the left one where the drag began, so
    // two presses lead from 5 to 7.
    QTest::keyClick(view->discGrid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view->discGrid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(3, view->grid().selection.left);
    EXPECT_EQ(7, view->grid().selection.right);
    EXPECT_EQ("Selection: 4,1 ... 8,1", panel(1));
    EXPECT_EQ("Elements (sel/used/grid): 5/22/22", panel(2));
    EXPECT_EQ("155.000", view->widthEdit->text().toStdString());     // 5 + 10 + 20 + 40 + 80 mm
    // The edit shows the total of five columns here, which cannot be typed in for all of them. The
    // height belongs to the one row and stays editable.
    EXPECT_TRUE(view->widthEdit->isReadOnly());
    EXPECT_FALSE(view->heightEdit->isReadOnly());

    // the context menu inside the selection keeps it
    view->discGridContextPopup(centre(4, 0));
    EXPECT_EQ(7, view->grid().selection.right);
    EXPECT_TRUE(view->matAssignMenu->isEnabled());
    EXPECT_EQ("VOID", view->matAssignMenu->actions().front()->data().toString().toStdString());
    ASSERT_NE(nullptr, entry(view->boundCondMenu, "HEATCOND: 'Outside heat exchange'"));
    EXPECT_NE(nullptr, entry(view->fluxOutputMenu, "heatflux_inside.out"));
    EXPECT_TRUE(view->fieldCondMenu->actions().isEmpty());
    // Without field conditions in the project the submenu is empty and disabled. Another test adds
    // one and sees it enabled.
    EXPECT_FALSE(view->fieldCondMenu->isEnabled());

    // Both numbers are taken now and compared as differences, so the test does not depend on what
    // the example contains.
    const std::size_t assignments = currentProject->assignments.size();
    const std::size_t steps = undoListManager->undoCount();
    QAction * wool = entry(view->matAssignMenu, "Mineral wool");
    ASSERT_NE(nullptr, wool);
    wool->trigger();
    ASSERT_EQ(assignments + 1, currentProject->assignments.size());
    EXPECT_EQ("Mineral wool", currentProject->assignments.back().name);
    EXPECT_EQ(steps + 1, undoListManager->undoCount());
    // Compared by address: the grid refers to the materials in the project's own list, so this
    // shows exactly which entry a cell uses.
    EXPECT_EQ(&currentProject->materials[2], view->grid().material(5, 0));   // the view was refreshed
    EXPECT_NE(before, written("changed.qpj"));

    window->ActionEditUndoExecute();
    EXPECT_EQ(assignments, currentProject->assignments.size());
    // The file is the same as before the assignment, so the undo has left nothing behind.
    EXPECT_EQ(before, written("after.qpj"));
    EXPECT_EQ(&currentProject->materials[1], view->grid().material(5, 0));

    // a click outside the selection selects the clicked cell
    view->discGridContextPopup(centre(12, 0));
    EXPECT_EQ(12, view->grid().selection.left);
    EXPECT_EQ(12, view->grid().selection.right);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ConstructionView, WidthEditIsOneUndoStepAndExportGoesToTheClipboard) {
    view->setSelection(ZBL::rectangle<int>(8, 0, 8, 0));       // 0.1 m
    view->updateStatusBar();
    EXPECT_EQ("100", view->widthEdit->text().toStdString());
    EXPECT_FALSE(view->widthEdit->isReadOnly());
    const std::size_t steps = undoListManager->undoCount();
    // The unchanged width, zero, a negative number and plain text. None of them is a new width, so
    // none may leave a step that undoes nothing.
    for (const char * ignored : { "100", "0", "-1", "abc" }) {
        view->widthEdit->setText(ignored);
        view->EditDimensionChange(view->widthEdit);
    }
    EXPECT_EQ(steps, undoListManager->undoCount());
    view->widthEdit->setText("120");
    view->widthEdit->setFocus();
    // Enter applies the value through the edit itself, while the loop above called the handler
    // directly. The 120 are millimetres and arrive as 0.12 m.
    QTest::keyClick(view->widthEdit, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(0.12, currentProject->disc.xSteps[8]);
    EXPECT_EQ(steps + 1, undoListManager->undoCount());
    // The column is still selected after the view has been refreshed, so the user can go on
    // editing it.
    EXPECT_EQ(8, view->grid().selection.left);
    window->ActionEditUndoExecute();
    EXPECT_DOUBLE_EQ(0.1, currentProject->disc.xSteps[8]);

    boxes.answer(PLATFORM::mrOk);
    view->exportConstructionModelExecute();
    EXPECT_EQ("Copied construction image to clipboard.", boxes.calls.back().text);
    // The picture is offered both as pixels and as vector graphics, so the receiving program can
    // take the form it understands.
    EXPECT_TRUE(clipboard.hasFormat("image/png"));
    EXPECT_TRUE(clipboard.hasFormat("image/svg+xml"));
    EXPECT_EQ(1001, clipboard.picture.height());    // the row of 1 m is the longer side
}

TEST_F(ConstructionView, BoundaryConditionOverTheWholeRowAsksForTheSide) {
    view->selectAllExecute();
    EXPECT_EQ("Selection: 1,1 ... 22,1", panel(1));
    const std::size_t assignments = currentProject->assignments.size();
    // The row reaches from the left edge to the right one, so the program cannot know which side
    // is meant. It asks, and proposes neither.
    runner.script([](PLATFORM::ModalForm & m) {
        TMorChooseSideForm & f = static_cast<TMorChooseSideForm &>(m);
        EXPECT_EQ("Select the side or the sides where the boundary condition(s) should be assigned to (see help for "
                  "details).",
                  f.infoLabel->text().toStdString());
        EXPECT_FALSE(f.leftCheck->isChecked() || f.rightCheck->isChecked());
        f.rightCheck->setChecked(true);
        f.closeWith(PLATFORM::mrOk);
    });
    // The index refers to entries collected when the context menu opens. Until then there is no
    // entry 0, and the call raises an exception.
    EXPECT_THROW(view->bcAssignClick(0), ZBL::Exception);      // before the menu was filled
    view->discGridContextPopup(centre(3, 0));
    view->bcAssignClick(0);
    EXPECT_EQ(std::vector<std::string>{ "MorChooseSideForm" }, runner.forms);
    ASSERT_EQ(assignments + 1, currentProject->assignments.size());
    const MorSelection & r = currentProject->assignments.back();
    // The whole row was selected, but a condition on the right side belongs to the last column
    // only: 21, counted from 0. The range was narrowed after the choice.
    EXPECT_EQ(21, r.range.left);
    EXPECT_EQ("Outside heat exchange", r.name);
    EXPECT_TRUE(r.location.test(MorSelection::RIGHT));

    // the field condition entries assign like the others
    MorFieldCond source;
    source.name = "Source";
    source.type = 0;
    // Added directly to the project, so the menu learns of it only when it is filled again by the
    // next popup.
    currentProject->conditions.fieldConditions.push_back(source);
    view->discGridContextPopup(centre(3, 0));
    ASSERT_EQ(1, view->fieldCondMenu->actions().size());
    EXPECT_TRUE(view->fieldCondMenu->isEnabled());
    view->fieldCondMenu->actions().front()->trigger();
    EXPECT_EQ(MorSelection::FIELDCOND, currentProject->assignments.back().type);
    EXPECT_EQ("Source", currentProject->assignments.back().name);

    // Neither a number without an entry nor an unknown file name is ignored; both raise an
    // exception and assign nothing.
    EXPECT_THROW(view->kcAssignClick(5), ZBL::Exception);
    EXPECT_THROW(view->outputAssignClick("nothing.out"), ZBL::Exception);

    // highlights paint over the materials until the next refresh
    view->highlightAssignment(MorSelection::MATERIAL, "Mineral wool", PLATFORM::clRed, true);
    EXPECT_NE(PLATFORM::clNone, view->grid().markGrid.at(15, 0));
    view->removeMarkingExecute();
    // Removing the highlights also hides the selection, which leaves the materials in view without
    // any marking.
    EXPECT_TRUE(view->hideSelection);
    EXPECT_EQ(PLATFORM::clNone, view->grid().markGrid.at(15, 0));
}

TEST_F(ConstructionView, InsertMergeAndDeleteThroughTheActionsAreUndone) {
    const std::string before = written("before.qpj");
    const std::size_t columns = currentProject->disc.xSteps.size();
    const std::size_t steps = undoListManager->undoCount();
    const double width = currentProject->disc.xStepsInMetres()[8];

    view->setSelection(ZBL::rectangle<int>(8, 0, 8, 0));
    runner.script([](PLATFORM::ModalForm & m) {
        TMorEditNumberForm & f = static_cast<TMorEditNumberForm &>(m);
        EXPECT_EQ("Insert colum", f.windowTitle().toStdString());
        f.EditValue->setText("0.25");
        f.closeWith(PLATFORM::mrOk);
    });
    view->action("insertRight")->trigger();
    ASSERT_EQ(columns + 1, currentProject->disc.xSteps.size());
    EXPECT_DOUBLE_EQ(0.25, currentProject->disc.xStepsInMetres()[9]);
    // The new column is to the right of column 8 and is selected at once.
    EXPECT_EQ(9, view->grid().selection.left);
    EXPECT_EQ(columns + 1, view->grid().columns());

    // The new column carries the material of column 8: the two merge.
    view->setSelection(ZBL::rectangle<int>(8, 0, 9, 0));
    view->action("removeXDisc")->trigger();
    ASSERT_EQ(columns, currentProject->disc.xSteps.size());
    EXPECT_DOUBLE_EQ(width + 0.25, currentProject->disc.xStepsInMetres()[8]);

    // Column 8 is now the merged one, with its old width plus 0.25 m. Deleting it leaves one
    // column fewer than at the start.
    view->setSelection(ZBL::rectangle<int>(8, 0, 8, 0));
    view->action("deleteColumn")->trigger();
    EXPECT_EQ(columns - 1, currentProject->disc.xSteps.size());
    EXPECT_EQ(steps + 3, undoListManager->undoCount());
    // The tool tip names the latest step, so it has to follow each command.
    EXPECT_EQ("Undo: 'Delete columns'", window->action("ActionEditUndo")->toolTip().toStdString());

    for (int i = 0; i < 3; ++i)
        window->ActionEditUndoExecute();
    // Insert, merge and delete are taken back in reverse order, and the file must then match the
    // first one byte for byte.
    EXPECT_EQ(before, written("after.qpj"));
    EXPECT_EQ(columns, view->grid().columns());
}

TEST_F(ConstructionView, DiscretisationThroughItsDialogWithUndoAndRedo) {
    const std::string before = written("before.qpj");
    const std::size_t columns = currentProject->disc.xSteps.size();
    const double width = currentProject->disc.xStepsInMetres()[8];

    view->setSelection(ZBL::rectangle<int>(8, 0, 8, 0));
    runner.script([this, width](PLATFORM::ModalForm & m) {
        TMorDiscForm & f = static_cast<TMorDiscForm &>(m);
        EXPECT_EQ("Discretization in X direction", f.discGroup->title().toStdString());
        // The label counts from 1, so column 8 reads 9. The form opens with ten equal elements,
        // and the preview already shows them.
        EXPECT_EQ("9", f.rangeLabel->text().toStdString());
        EXPECT_EQ(10, f.equiNum->value());
        EXPECT_EQ(10u, f.elementWidths.size());
        EXPECT_EQ(10u, f.previewLines().size());
        // An invalid size keeps the dialog open with its message.
        f.equiSizeRadio->setChecked(true);
        f.equiSize->setText("x");
        // The refusal is checked for the text of the field, not for the widths, which are still
        // filled from the earlier setting.
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(f.closeWith(PLATFORM::mrOk));
        EXPECT_EQ("Invalid step size value!", boxes.calls.back().text);
        f.equiNumRadio->setChecked(true);
        f.equiNum->setValue(4);
        ASSERT_EQ(4u, f.elementWidths.size());
        // Four equal parts of the column. The tolerance is wider than for the stored steps,
        // because the dialog works with its own numbers.
        EXPECT_NEAR(width / 4, f.elementWidths[0], 1e-7);
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    view->action("discretiseX")->trigger();
    // One column is replaced by four, which adds three.
    ASSERT_EQ(columns + 3, currentProject->disc.xSteps.size());
    EXPECT_EQ(columns + 3, view->grid().columns());
    const std::string after = written("after.qpj");
    EXPECT_NE(before, after);

    window->ActionEditUndoExecute();
    EXPECT_EQ(before, written("undone.qpj"));
    // The redo has to reproduce the same file as the command did, and not only the same number of
    // columns.
    window->ActionEditRedoExecute();
    EXPECT_EQ(after, written("redone.qpj"));

    // Cancel: no change, no step.
    const std::size_t steps = undoListManager->undoCount();
    runner.script([](PLATFORM::ModalForm & m) { m.closeWith(PLATFORM::mrCancel); });
    // Another column than before, so that a change made in spite of Cancel could not hide behind
    // the earlier one.
    view->setSelection(ZBL::rectangle<int>(0, 0, 0, 0));
    view->action("discretiseX")->trigger();
    EXPECT_EQ(steps, undoListManager->undoCount());
    EXPECT_EQ(after, written("cancelled.qpj"));
}

TEST_F(ConstructionView, AutomaticDiscretisationAndWidthChangeThroughTheirDialogs) {
    const std::string before = written("before.qpj");
    const std::size_t steps = undoListManager->undoCount();
    runner.script([](PLATFORM::ModalForm & m) {
        TMorAutoDiscForm & f = static_cast<TMorAutoDiscForm &>(m);
        // The counterpart to the dialog test with its single column: here the one row is left
        // alone and only the columns are offered.
        EXPECT_TRUE(f.xDiscCheck->isChecked());                     // one row of 1 m: x only
        EXPECT_FALSE(f.yDiscCheck->isChecked());
        f.detailsBar->setValue(20);
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    view->action("autoDisc")->trigger();
    EXPECT_EQ(steps + 1, undoListManager->undoCount());
    EXPECT_EQ(currentProject->disc.xSteps.size(), view->grid().columns());
    const std::string after = written("after.qpj");
    EXPECT_NE(before, after);

    // a column whose width has more digits than the status edit shows: the
    // edit shows the number from its first digit, its text whole
    QWidget * viewport = view->discGrid->viewport();
    const std::vector<double> widths = currentProject->disc.xStepsInMetres();
    int longWidths = 0;
    // Every column is clicked and not just set, so the status bar is filled in the way it is for
    // the user. The edit shows millimetres, hence the factor 1000.
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, centre(c, 0));
        ASSERT_EQ(c, view->grid().selection.left);
        const QString text = view->widthEdit->text();
        EXPECT_NEAR(widths[static_cast<std::size_t>(c)] * 1000, text.toDouble(), 1e-9) << c;
        // Texts that fit with 8 pixels to spare cannot be cut off and say nothing about the
        // scrolling, so they are passed over.
        if (view->widthEdit->fontMetrics().horizontalAdvance(text) < view->widthEdit->width() - 8)
            continue;
        ++longWidths;
        // With the cursor at the end, Qt would scroll to the last digits and hide the first ones,
        // and the number would look like a different width.
        EXPECT_EQ(0, view->widthEdit->cursorPosition()) << text.toStdString();
        EXPECT_LE(view->widthEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 4)
            << text.toStdString();   // the first digit in sight
    }
    // Makes sure the loop has met at least one text that is too long; otherwise its checks would
    // have passed without being run.
    EXPECT_GT(longWidths, 0);

    view->setSelection(ZBL::rectangle<int>(0, 0, 1, 0));
    runner.script([](PLATFORM::ModalForm & m) {
        TMorColRowChangeForm & f = static_cast<TMorColRowChangeForm &>(m);
        f.colUnitCombo->setCurrentIndex(f.colUnitCombo->findText("mm"));
        // Both selected columns get 5 mm each, and the steps are stored in mm from then on.
        f.colEdit->setText("5");
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    view->action("widthHeightEdit")->trigger();
    EXPECT_EQ(steps + 2, undoListManager->undoCount());
    EXPECT_NEAR(0.005, currentProject->disc.xStepsInMetres()[0], 1e-12);
    EXPECT_NEAR(0.005, currentProject->disc.xStepsInMetres()[1], 1e-12);
    EXPECT_EQ("mm", currentProject->disc.xSteps.unit.name());

    window->ActionEditUndoExecute();
    // The first undo takes back only the new widths and leads to the file written after the
    // automatic discretisation; the second leads to the original.
    EXPECT_EQ(after, written("undone1.qpj"));
    window->ActionEditUndoExecute();
    EXPECT_EQ(before, written("undone2.qpj"));
}

TEST_F(ConstructionView, NewConstructionAfterItsNoticeEmptiesTheUndoList) {
    view->setSelection(ZBL::rectangle<int>(1, 0, 1, 0));
    view->action("deleteColumn")->trigger();                      // something to undo
    ASSERT_GT(undoListManager->undoCount(), 0u);
    // The scripts are used in the order in which they are added, so the notice must come first and
    // the set-up form second.
    runner.script([](PLATFORM::ModalForm & m) {
        EXPECT_EQ("When you setup a new construction the current discretisation and all assignments will be removed.",
                  static_cast<TMorInfoForm &>(m).infoLabel->text().toStdString());
        m.closeWith(PLATFORM::mrOk);
    });
    runner.script([](PLATFORM::ModalForm & m) {
        TMorGridSetupForm & f = static_cast<TMorGridSetupForm &>(m);
        f.typeCombo->setCurrentIndex(1);                            // 1 x 3, vertical transport
        f.colWidthsGrid->item(0, 0)->setText("1000");
        EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
    });
    view->action("setupNewConstruction")->trigger();
    // Only the last two forms are compared, as the runner also lists any that were shown earlier.
    EXPECT_EQ((std::vector<std::string>{ "MorInfoForm", "MorGridSetupForm" }),
              std::vector<std::string>(runner.forms.end() - 2, runner.forms.end()));
    EXPECT_EQ(0u, undoListManager->undoCount());
    EXPECT_EQ(0u, undoListManager->redoCount());
    // An emptied list has to reach the main window too, or the user could still choose Undo with
    // nothing behind it.
    EXPECT_FALSE(window->action("ActionEditUndo")->isEnabled());
    EXPECT_TRUE(currentProject->assignments.empty());
    EXPECT_EQ(MorDisc::PLANE2D, currentProject->disc.geometry);
    // The 1000 typed into the cell are millimetres, so the column is 1 m wide. The three rows keep
    // their proposed 100 mm.
    EXPECT_EQ(currentProject->disc.xStepsInMetres(), std::vector<double>{ 1.0 });
    EXPECT_EQ(currentProject->disc.yStepsInMetres(), (std::vector<double>{ 0.1, 0.1, 0.1 }));
    EXPECT_EQ(3u, view->grid().rows());

    // cancelled: nothing changes
    const std::string before = written("before.qpj");
    // Two answers again: the notice is confirmed so that the set-up form appears at all, and that
    // one is then cancelled.
    runner.closeWith(PLATFORM::mrOk);                               // the notice
    runner.closeWith(PLATFORM::mrCancel);
    view->action("setupNewConstruction")->trigger();
    EXPECT_EQ(before, written("after.qpj"));
}
