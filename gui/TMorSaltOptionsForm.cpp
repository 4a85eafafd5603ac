/*
 * Gives the salt simulation options dialog its constructor, made up of one call to
 * StubForm::setUp.
 */
#include "gui/TMorSaltOptionsForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorSaltOptionsForm * MorSaltOptionsForm = nullptr;

TMorSaltOptionsForm::TMorSaltOptionsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorSaltOptionsForm", "Salt simulation options");
}

} // namespace MORVENA
