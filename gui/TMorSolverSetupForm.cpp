/*
 * Gives the solver settings dialog its constructor, passing the form, name and caption to
 * StubForm::setUp.
 */
#include "gui/TMorSolverSetupForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSolverSetupForm * MorSolverSetupForm = nullptr;

TMorSolverSetupForm::TMorSolverSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSolverSetupForm", "Solver settings");
}

} // namespace MORVENA
