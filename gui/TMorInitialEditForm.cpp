/*
 * Defines the initial condition dialog and its global pointer, with the form's set-up left to
 * StubForm::setUp.
 */
#include "gui/TMorInitialEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorInitialEditForm * MorInitialEditForm = nullptr;

TMorInitialEditForm::TMorInitialEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorInitialEditForm", "Initial condition");
}

} // namespace MORVENA
