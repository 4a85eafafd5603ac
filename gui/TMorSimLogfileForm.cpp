/*
 * Defines the simulation log file dialog and its global pointer, and has StubForm::setUp prepare
 * it.
 */
#include "gui/TMorSimLogfileForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSimLogfileForm * MorSimLogfileForm = nullptr;

TMorSimLogfileForm::TMorSimLogfileForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSimLogfileForm", "Simulation log file");
}

} // namespace MORVENA
