/*
 * Gives the material editor its constructor, which hands name and caption to StubForm::setUp.
 */
#include "gui/TMorMatEditForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorMatEditForm * MorMatEditForm = nullptr;

TMorMatEditForm::TMorMatEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorMatEditForm", "Material editor");
}

} // namespace MORVENA
