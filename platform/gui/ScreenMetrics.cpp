#include "platform/gui/ScreenMetrics.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace PLATFORM {

ScreenInfo QtScreenMetrics::screen() const {
    ScreenInfo info;
    const QScreen * s = QGuiApplication::primaryScreen();
    if (s == nullptr)
        return info;
    info.width = s->geometry().width();
    info.height = s->geometry().height();
    info.workAreaBottom = s->availableGeometry().bottom() + 1;
    info.dpi = static_cast<int>(s->logicalDotsPerInch() + 0.5);
    const QRect desktop = s->virtualGeometry();
    info.desktopLeft = desktop.left();
    info.desktopTop = desktop.top();
    info.desktopRight = desktop.right() + 1;
    info.desktopBottom = desktop.bottom() + 1;
    return info;
}

} // namespace PLATFORM
