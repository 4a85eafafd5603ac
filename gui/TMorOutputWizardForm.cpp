/*
 * Defines the output wizard as one modal form, set up by a single StubForm::setUp call.
 */
#include "gui/TMorOutputWizardForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorOutputWizardForm * MorOutputWizardForm = nullptr;

TMorOutputWizardForm::TMorOutputWizardForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorOutputWizardForm", "Output wizard");
}

} // namespace MORVENA
