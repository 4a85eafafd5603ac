/*
 * Shows the names of the solution definitions in the working copy `definitions`, where the row
 * number is also the index into the vector. Adding and editing are handed to
 * MorSolutionDefEditForm, which works on the same vector, and the list is refilled when it reports
 * success. The handlers do nothing while no project is open, and removal also looks at the
 * project's conditions.
 */
#include "gui/simulation/TMorSaltSolutionsForm.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/commands/MorGlobals.h"
#include "gui/simulation/SolutionDefinitionModel.h"
#include "gui/simulation/TMorSolutionDefEditForm.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSaltSolutionsForm * MorSaltSolutionsForm = nullptr;

TMorSaltSolutionsForm::TMorSaltSolutionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorSaltSolutionsForm");
    setWindowTitle("Salt solution definitions");
    grid = DialogParts::listDialog(this, "Defined solutions", "grid", addBtn, editBtn, removeBtn);
    connect(addBtn, &QPushButton::clicked, this, [this]() { addBtnClick(); });
    connect(editBtn, &QPushButton::clicked, this, [this]() { editBtnClick(); });
    connect(removeBtn, &QPushButton::clicked, this, [this]() { removeBtnClick(); });
}

void TMorSaltSolutionsForm::formShow() {
    updateList(0);
    PLATFORM::ModalForm::formShow();
}

void TMorSaltSolutionsForm::updateList(int selectRow) {
    if (currentProject == nullptr)
        return;
    DialogParts::fillList(grid, SolutionDefinitionModel::names(definitions), selectRow, editBtn, removeBtn);
}

// Returns -1 when nothing is selected or the row lies outside `definitions`, so callers can index
// the vector after a single test for a negative value.
int TMorSaltSolutionsForm::selectedRow() const {
    const int row = grid->currentRow();
    return row >= 0 && static_cast<std::size_t>(row) < definitions.size() ? row : -1;
}

void TMorSaltSolutionsForm::addBtnClick() {
    if (currentProject == nullptr || MorSolutionDefEditForm == nullptr)
        return;
    // Selects the last row after adding: with three definitions that is row 2.
    if (MorSolutionDefEditForm->createDefinition(definitions))
        updateList(static_cast<int>(definitions.size()) - 1);
}

void TMorSaltSolutionsForm::editBtnClick() {
    const int row = selectedRow();
    if (currentProject == nullptr || MorSolutionDefEditForm == nullptr || !editBtn->isEnabled() || row < 0)
        return;
    if (MorSolutionDefEditForm->editDefinition(definitions, static_cast<std::size_t>(row)))
        updateList(row);
    editBtn->setFocus();
}

void TMorSaltSolutionsForm::removeBtnClick() {
    const int row = selectedRow();
    if (currentProject == nullptr || row < 0)
        return;
    // Conditions are searched by the definition's name, so the check runs before the entry is
    // erased.
    if (SolutionDefinitionModel::inUse(currentProject->conditions, definitions[static_cast<std::size_t>(row)].name)) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "At least one condition still uses this solution definition. First, please edit the condition "
            "definitions and remove the reference to this solution and then you may delete this solution!",
            PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    definitions.erase(definitions.begin() + row);
    // Keeps the row number, so the following entry becomes selected. Removing row 2 of three gives
    // min(2, 1) = 1, the new last row; removing the sole entry gives min(0, -1) = -1, no row.
    updateList(std::min(row, static_cast<int>(definitions.size()) - 1));
}

} // namespace MORVENA
