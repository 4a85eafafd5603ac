/*
 * Defines the solution definitions dialog and its global pointer, and has StubForm::setUp prepare
 * the form.
 */
#include "gui/TMorSaltSolutionsForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSaltSolutionsForm * MorSaltSolutionsForm = nullptr;

TMorSaltSolutionsForm::TMorSaltSolutionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSaltSolutionsForm", "Solution definitions");
}

} // namespace MORVENA
