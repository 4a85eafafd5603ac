/*
 * Defines the column and row width dialog and its global pointer, which the constructor leaves
 * alone.
 */
#include "gui/TMorColRowChangeForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorColRowChangeForm * MorColRowChangeForm = nullptr;

TMorColRowChangeForm::TMorColRowChangeForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorColRowChangeForm", "Column and row widths");
}

} // namespace MORVENA
