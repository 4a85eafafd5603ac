/*
 * Gives the output grid dialog its constructor, which relies on StubForm::setUp for the form's
 * set-up.
 */
#include "gui/TMorOutputGridEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorOutputGridEditForm * MorOutputGridEditForm = nullptr;

TMorOutputGridEditForm::TMorOutputGridEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorOutputGridEditForm", "Output grid");
}

} // namespace MORVENA
