#include "gui/TMorBatchRunForm.h"

#include "gui/StubForm.h"

namespace MORVENA {

TMorBatchRunForm * MorBatchRunForm = nullptr;

TMorBatchRunForm::TMorBatchRunForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    StubForm::setUp(*this, "MorBatchRunForm", "Batch run");
}

} // namespace MORVENA
