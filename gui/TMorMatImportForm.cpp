/*
 * Gives the material import dialog its constructor, a single call to the shared StubForm::setUp.
 */
#include "gui/TMorMatImportForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorMatImportForm * MorMatImportForm = nullptr;

TMorMatImportForm::TMorMatImportForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorMatImportForm", "Material import");
}

} // namespace MORVENA
