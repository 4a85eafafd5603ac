/*
 * Defines the material database dialog, which gets its set-up from the StubForm::setUp call in its
 * constructor.
 */
#include "gui/TMorMaterialListForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorMaterialListForm * MorMaterialListForm = nullptr;

TMorMaterialListForm::TMorMaterialListForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorMaterialListForm", "Material database");
}

} // namespace MORVENA
