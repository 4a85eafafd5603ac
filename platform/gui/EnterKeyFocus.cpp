#include "platform/gui/EnterKeyFocus.h"

#include <QKeyEvent>

namespace PLATFORM {

EnterKeyFocus::EnterKeyFocus(QWidget * edit, QWidget * through)
    : QObject(edit), m_edit(edit), m_through(through) {}

EnterKeyFocus * EnterKeyFocus::install(QWidget * edit, QWidget * through) {
    EnterKeyFocus * filter = new EnterKeyFocus(edit, through);
    edit->installEventFilter(filter);
    return filter;
}

bool EnterKeyFocus::eventFilter(QObject * watched, QEvent * event) {
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (m_through && m_through->isEnabled() && m_through->isVisible() && m_through->focusPolicy() != Qt::NoFocus)
        m_through->setFocus(Qt::OtherFocusReason);
    if (m_edit->hasFocus())
        m_edit->clearFocus();
    m_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace PLATFORM
