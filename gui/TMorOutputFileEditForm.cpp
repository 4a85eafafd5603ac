/*
 * Defines the output file dialog and its global pointer; the constructor passes set-up on to
 * StubForm::setUp.
 */
#include "gui/TMorOutputFileEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorOutputFileEditForm * MorOutputFileEditForm = nullptr;

TMorOutputFileEditForm::TMorOutputFileEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorOutputFileEditForm", "Output file");
}

} // namespace MORVENA
