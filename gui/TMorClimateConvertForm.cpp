/*
 * Defines the dialog for converting climate files and its global pointer, which the constructor
 * does not set.
 */
#include "gui/TMorClimateConvertForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorClimateConvertForm * MorClimateConvertForm = nullptr;

TMorClimateConvertForm::TMorClimateConvertForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorClimateConvertForm", "Convert climate data files");
}

} // namespace MORVENA
