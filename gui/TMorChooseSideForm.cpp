/*
 * Defines the side chooser and its global pointer, which the constructor does not set itself.
 */
#include "gui/TMorChooseSideForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorChooseSideForm * MorChooseSideForm = nullptr;

TMorChooseSideForm::TMorChooseSideForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorChooseSideForm", "Choose side");
}

} // namespace MORVENA
