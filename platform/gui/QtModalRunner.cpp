#include "platform/gui/QtModalRunner.h"

#include "platform/gui/ModalForm.h"

namespace PLATFORM {

int QtModalRunner::run(ModalForm & form) {
    form.beginModal();
    form.exec();
    return form.modalResult() == mrNone ? mrCancel : form.modalResult();
}

} // namespace PLATFORM
