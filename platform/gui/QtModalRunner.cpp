#include "platform/gui/QtModalRunner.h"

#include "platform/gui/ModalForm.h"

namespace PLATFORM {

int QtModalRunner::run(ModalForm & form) {
    form.beginModal();
    // A form that closed itself while showing (its show steps found nothing
    // to do) is not shown: exec() would show it again and wait.
    if (form.modalResult() != mrNone)
        return form.modalResult();
    form.exec();
    return form.modalResult() == mrNone ? mrCancel : form.modalResult();
}

} // namespace PLATFORM
