/*
 * Defines the boundary condition dialog and its global pointer, which the constructor does not set
 * itself.
 */
#include "gui/TMorBoundaryEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorBoundaryEditForm * MorBoundaryEditForm = nullptr;

TMorBoundaryEditForm::TMorBoundaryEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorBoundaryEditForm", "Boundary condition");
}

} // namespace MORVENA
