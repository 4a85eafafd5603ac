/*
 * Gives the solution definition dialog its constructor, passing the form with its name and caption
 * to StubForm::setUp.
 */
#include "gui/TMorSolutionDefEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSolutionDefEditForm * MorSolutionDefEditForm = nullptr;

TMorSolutionDefEditForm::TMorSolutionDefEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSolutionDefEditForm", "Solution definition");
}

} // namespace MORVENA
