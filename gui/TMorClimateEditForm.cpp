/*
 * Defines the climate condition dialog and its global pointer, which the constructor does not set
 * itself.
 */
#include "gui/TMorClimateEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorClimateEditForm * MorClimateEditForm = nullptr;

TMorClimateEditForm::TMorClimateEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorClimateEditForm", "Climate condition");
}

} // namespace MORVENA
