/*
 * Defines the dialog for importing climate data and its global pointer, which the constructor does
 * not set.
 */
#include "gui/TMorClimateImportForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorClimateImportForm * MorClimateImportForm = nullptr;

TMorClimateImportForm::TMorClimateImportForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorClimateImportForm", "Import climate data");
}

} // namespace MORVENA
