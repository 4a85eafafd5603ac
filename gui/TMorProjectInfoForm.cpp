/*
 * Gives the project information dialog its constructor, which depends on StubForm::setUp for name
 * and caption.
 */
#include "gui/TMorProjectInfoForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorProjectInfoForm * MorProjectInfoForm = nullptr;

TMorProjectInfoForm::TMorProjectInfoForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorProjectInfoForm", "Project information");
}

} // namespace MORVENA
