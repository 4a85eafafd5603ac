#include "gui/TMorWallsForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorWallsForm * MorWallsForm = nullptr;

TMorWallsForm::TMorWallsForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorWallsForm", "Wall definitions");
}

} // namespace MORVENA
