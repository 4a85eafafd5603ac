/*
 * Defines the pollutant and VOC options dialog and its global pointer, with set-up left to
 * StubForm::setUp.
 */
#include "gui/TMorPollutantOptionsForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorPollutantOptionsForm * MorPollutantOptionsForm = nullptr;

TMorPollutantOptionsForm::TMorPollutantOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorPollutantOptionsForm", "Pollutant/VOC simulation options");
}

} // namespace MORVENA
