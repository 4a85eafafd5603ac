/*
 * Defines the wall definition dialog and its global pointer, with set-up done by StubForm::setUp.
 */
#include "gui/TMorWallEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorWallEditForm * MorWallEditForm = nullptr;

TMorWallEditForm::TMorWallEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorWallEditForm", "Wall definition");
}

} // namespace MORVENA
