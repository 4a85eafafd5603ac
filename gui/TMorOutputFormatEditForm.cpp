/*
 * Defines the output format dialog and its global pointer; the constructor only passes set-up on
 * to StubForm::setUp.
 */
#include "gui/TMorOutputFormatEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorOutputFormatEditForm * MorOutputFormatEditForm = nullptr;

TMorOutputFormatEditForm::TMorOutputFormatEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorOutputFormatEditForm", "Output format");
}

} // namespace MORVENA
