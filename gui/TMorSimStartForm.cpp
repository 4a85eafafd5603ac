/*
 * Defines the run simulation dialog, which StubForm::setUp prepares when the form is constructed.
 */
#include "gui/TMorSimStartForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSimStartForm * MorSimStartForm = nullptr;

TMorSimStartForm::TMorSimStartForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSimStartForm", "Run simulation");
}

} // namespace MORVENA
