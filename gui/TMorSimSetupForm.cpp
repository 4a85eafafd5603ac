/*
 * Defines the modeling and simulation settings dialog, which StubForm::setUp prepares when the
 * form is constructed.
 */
#include "gui/TMorSimSetupForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSimSetupForm * MorSimSetupForm = nullptr;

TMorSimSetupForm::TMorSimSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSimSetupForm", "Modeling/Simulation settings");
}

} // namespace MORVENA
