/*
 * Lists the wall definitions and lets the user add, edit and remove them. Adding and editing run
 * MorWallEditForm modally: its wallData and existingNames are filled first, and the result is read
 * back only after mrOk. Boundary conditions refer to walls by name, so a rename updates those
 * references and a wall in use cannot be removed. Each change goes straight into walls, after
 * which updateList rebuilds the list, keeping list rows and wall indexes equal.
 */
#include "gui/TMorWallsForm.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/MorGlobals.h"
#include "gui/SimServices.h"
#include "gui/TMorWallEditForm.h"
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
    auto * group = new QGroupBox("Wall List", this);
    auto * groupLayout = new QHBoxLayout(group);
    wallDataGrid = new QListWidget(group);
    wallDataGrid->setObjectName("wallDataGrid");
    addBtn = new QPushButton("Add", group);
    editBtn = new QPushButton("Edit...", group);
    removeBtn = new QPushButton("Remove", group);
    auto * side = new QVBoxLayout;
    side->addWidget(addBtn);
    side->addWidget(editBtn);
    side->addWidget(removeBtn);
    side->addStretch();
    groupLayout->addWidget(wallDataGrid, 1);
    groupLayout->addLayout(side);
    auto * ok = new QPushButton("&Ok", this);
    auto * cancel = new QPushButton("&Cancel", this);
    auto * buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    connect(addBtn, &QPushButton::clicked, this, [this]() { addBtnClick(); });
    connect(editBtn, &QPushButton::clicked, this, [this]() { editBtnClick(); });
    connect(removeBtn, &QPushButton::clicked, this, [this]() { removeBtnClick(); });
    // A double click bypasses the Edit button, which is why editBtnClick checks the button's
    // enabled state itself.
    connect(wallDataGrid, &QListWidget::itemDoubleClicked, this, [this]() { editBtnClick(); });
}

// Fills the list before the base class handles the show, with the first row selected.
void TMorWallsForm::formShow() {
    updateList(0);
    PLATFORM::ModalForm::formShow();
}

void TMorWallsForm::updateList(int selectRow) {
    if (currentProject == nullptr)
        return;
    wallDataGrid->clear();
    for (const MorWallData & w : walls.walls)
        wallDataGrid->addItem(PLATFORM::qtText(w.name));
    // An empty blank row stands in when there are no walls, so row 0 can still be selected.
    // selectedRow maps it to -1.
    if (walls.walls.empty())
        wallDataGrid->addItem(QString());
    // Clamps the request to the existing rows: with three rows, 5 becomes 2 and -1 becomes 0.
    wallDataGrid->setCurrentRow(std::max(0, std::min(selectRow, wallDataGrid->count() - 1)));
    editBtn->setEnabled(!walls.walls.empty());
    removeBtn->setEnabled(!walls.walls.empty());
}

// Returns an index valid for walls.walls, or -1 with no selection or on the blank row of an empty
// list.
int TMorWallsForm::selectedRow() const {
    const int row = wallDataGrid->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < walls.walls.size() ? row : -1;
}

void TMorWallsForm::addBtnClick() {
    if (currentProject == nullptr || MorWallEditForm == nullptr)
        return;
    // The edit form is one shared instance, so data from its previous use must be cleared.
    MorWallEditForm->wallData.clear();
    MorWallEditForm->existingNames = walls.names();
    if (SimServices::runner().run(*MorWallEditForm) != PLATFORM::mrOk)
        return;
    walls.walls.push_back(MorWallEditForm->wallData);
    // The new wall was appended, so its row is the last one.
    updateList(static_cast<int>(walls.walls.size()) - 1);
}

void TMorWallsForm::editBtnClick() {
    const int row = selectedRow();
    if (currentProject == nullptr || MorWallEditForm == nullptr || !editBtn->isEnabled() || row < 0)
        return;
    // A reference into the vector: assigning to it after the dialog replaces the list entry in
    // place.
    MorWallData & wall = walls.walls[static_cast<std::size_t>(row)];
    MorWallEditForm->wallData = wall;
    MorWallEditForm->existingNames = walls.names();
    if (SimServices::runner().run(*MorWallEditForm) == PLATFORM::mrOk) {
        // Copied because wall is overwritten below, while the old name is still needed to find
        // references.
        const std::string oldName = wall.name;
        const std::string newName = MorWallEditForm->wallData.name;
        if (newName != oldName && walls.usersOf(oldName) > 0) {
            if (PLATFORM::GuiServices::messageBoxes().messageDlg(
                    "At least one boundary condition definition uses this wall data. Since it was renamed, the "
                    "references in all file definitions need to be renamed as well. Proceed?",
                    PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
                != PLATFORM::mrYes) {
                editBtn->setFocus();
                // Answering anything but Yes drops the whole edit, not just the new name.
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
    // Removing a wall still in use would leave boundary conditions naming a wall that no longer
    // exists.
    if (walls.usersOf(walls.walls[static_cast<std::size_t>(row)].name) > 0) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "At least one boundary condition still uses this wall data. First, please edit the boundary condition "
            "definitions and remove the reference to this wall data and then you may delete this wallwall!",
            PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    walls.walls.erase(walls.walls.begin() + row);
    // Selects the wall that moved up into the gap, or the new last one: removing row 2 of three
    // gives min(2, 1) = 1. Removing the only wall gives -1, which updateList raises to 0.
    updateList(std::min(row, static_cast<int>(walls.walls.size()) - 1));
}

} // namespace MORVENA
