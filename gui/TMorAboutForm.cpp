/*
 * Defines the about box and its global pointer, which the constructor does not set.
 */
#include "gui/TMorAboutForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorAboutForm * MorAboutForm = nullptr;

TMorAboutForm::TMorAboutForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorAboutForm", "About Morvena");
}

} // namespace MORVENA
