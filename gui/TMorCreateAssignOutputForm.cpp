/*
 * Defines the dialog for creating and assigning outputs and its global pointer, which the
 * constructor does not set.
 */
#include "gui/TMorCreateAssignOutputForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorCreateAssignOutputForm * MorCreateAssignOutputForm = nullptr;

TMorCreateAssignOutputForm::TMorCreateAssignOutputForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorCreateAssignOutputForm", "Create and assign output");
}

} // namespace MORVENA
