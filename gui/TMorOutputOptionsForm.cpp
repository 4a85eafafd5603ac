/*
 * Gives the output options dialog its constructor, where StubForm::setUp receives the form, its
 * name and caption.
 */
#include "gui/TMorOutputOptionsForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorOutputOptionsForm * MorOutputOptionsForm = nullptr;

TMorOutputOptionsForm::TMorOutputOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorOutputOptionsForm", "Output related options");
}

} // namespace MORVENA
