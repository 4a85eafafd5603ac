/*
 * Runs the wall list dialog: it shows the names held in the working copy `walls` and adds, edits
 * or removes entries there. A handler that changed the model calls updateList() to refill the grid
 * from it, so grid rows serve as indices into walls.walls. Adding and editing go through the
 * shared MorWallEditForm, which is filled before it is run and read back only after OK. The
 * project's own walls are not written here.
 */
#include "gui/simulation/TMorWallsForm.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorWallsForm * MorWallsForm = nullptr;

TMorWallsForm::TMorWallsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorWallsForm");
    setWindowTitle("Wall Data");
    setProperty("helpKeyword", "DlgMorWallsForm");
    // The button pointers are still unset when handed over, so this call has to come before the
    // connects that use them.
    wallDataGrid = DialogParts::listDialog(this, "Wall List", "wallDataGrid", addBtn, editBtn, removeBtn);
    connect(addBtn, &QPushButton::clicked, this, [this]() { addBtnClick(); });
    connect(editBtn, &QPushButton::clicked, this, [this]() { editBtnClick(); });
    connect(removeBtn, &QPushButton::clicked, this, [this]() { removeBtnClick(); });
}

void TMorWallsForm::formShow() {
    // The form outlives a single showing, so the grid may still hold the rows of an earlier model;
    // it is refilled before the base class takes over.
    updateList(0);
    PLATFORM::ModalForm::formShow();
}

void TMorWallsForm::updateList(int selectRow) {
    if (currentProject == nullptr)
        return;
    DialogParts::fillList(wallDataGrid, walls.names(), selectRow, editBtn, removeBtn);
}

int TMorWallsForm::selectedRow() const {
    const int row = wallDataGrid->currentRow();
    // Turns "no selection" and a row past the end of the model into the same -1, so callers need
    // to test only row < 0 before they index walls.walls.
    return row >= 0 && static_cast<std::size_t>(row) < walls.walls.size() ? row : -1;
}

void TMorWallsForm::addBtnClick() {
    if (currentProject == nullptr || MorWallEditForm == nullptr)
        return;
    MorWallEditForm->wallData.clear();
    MorWallEditForm->existingNames = walls.names();
    if (SimServices::runner().run(*MorWallEditForm) != PLATFORM::mrOk)
        return;
    walls.walls.push_back(MorWallEditForm->wallData);
    updateList(static_cast<int>(walls.walls.size()) - 1);
}

void TMorWallsForm::editBtnClick() {
    const int row = selectedRow();
    if (currentProject == nullptr || MorWallEditForm == nullptr || !editBtn->isEnabled() || row < 0)
        return;
    // This reference stays in use across the modal run, so walls.walls must not grow or shrink
    // until the assignment below.
    MorWallData & wall = walls.walls[static_cast<std::size_t>(row)];
    MorWallEditForm->wallData = wall;
    MorWallEditForm->existingNames = walls.names();
    if (SimServices::runner().run(*MorWallEditForm) == PLATFORM::mrOk) {
        const std::string oldName = wall.name;
        const std::string newName = MorWallEditForm->wallData.name;
        // Boundary conditions refer to a wall by name, so a rename has to reach their references
        // too. Answering No drops the whole edit, changed parameters included, because the return
        // skips the assignment.
        if (newName != oldName && walls.usersOf(oldName) > 0) {
            if (PLATFORM::GuiServices::messageBoxes().messageDlg(
                    "At least one boundary condition definition uses this wall data. Since it was renamed, the "
                    "references in all file definitions need to be renamed as well. Proceed?",
                    PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
                != PLATFORM::mrYes) {
                editBtn->setFocus();
                return;
            }
            walls.renameReferences(oldName, newName);
        }
        wall = MorWallEditForm->wallData;
        updateList(row);
    }
    editBtn->setFocus();
}

void TMorWallsForm::removeBtnClick() {
    const int row = selectedRow();
    if (currentProject == nullptr || row < 0)
        return;
    if (walls.usersOf(walls.walls[static_cast<std::size_t>(row)].name) > 0) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "At least one boundary condition still uses this wall data. First, please edit the boundary condition "
            "definitions and remove the reference to this wall data and then you may delete this wallwall!",
            PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    walls.walls.erase(walls.walls.begin() + row);
    // Keeps the selection near the removed row: of three walls, removing row 2 selects min(2, 1) =
    // 1, while removing the only wall passes -1.
    updateList(std::min(row, static_cast<int>(walls.walls.size()) - 1));
}

} // namespace MORVENA
