#include "platform/gui/PopupMenu.h"

namespace PLATFORM {

PopupMenu::PopupMenu(QWidget * parent)
    : QMenu(parent)
{
}

void PopupMenu::attachTo(QWidget * control) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint & pos) {
        if (prepare(control))
            popup(control->mapToGlobal(pos));
    });
}

bool PopupMenu::prepare(QWidget * control) {
    if (!m_autoPopup)
        return false;
    m_popupComponent = control;
    if (onPopup)
        onPopup(*this);
    return true;
}

} // namespace PLATFORM
