/*
 * Defines the discretisation dialog and its global pointer, which the constructor does not set.
 */
#include "gui/TMorDiscForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorDiscForm * MorDiscForm = nullptr;

TMorDiscForm::TMorDiscForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorDiscForm", "Discretisation");
}

} // namespace MORVENA
