#include "platform/gui/EventPump.h"

#include <QCoreApplication>

namespace PLATFORM {

void QtEventPump::process() {
    QCoreApplication::processEvents();
}

} // namespace PLATFORM
