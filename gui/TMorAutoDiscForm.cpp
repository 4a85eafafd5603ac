/*
 * Defines the automatic discretisation dialog and its global pointer, which the constructor does
 * not set.
 */
#include "gui/TMorAutoDiscForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorAutoDiscForm * MorAutoDiscForm = nullptr;

TMorAutoDiscForm::TMorAutoDiscForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorAutoDiscForm", "Automatic discretisation");
}

} // namespace MORVENA
