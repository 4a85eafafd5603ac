/*
 * Defines the grid set-up dialog and its global pointer; StubForm::setUp does the constructor's
 * work.
 */
#include "gui/TMorGridSetupForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorGridSetupForm * MorGridSetupForm = nullptr;

TMorGridSetupForm::TMorGridSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorGridSetupForm", "Grid set-up");
}

} // namespace MORVENA
