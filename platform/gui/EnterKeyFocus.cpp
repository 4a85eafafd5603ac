#include "platform/gui/EnterKeyFocus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace PLATFORM {

EnterKeyFocus::EnterKeyFocus(QWidget * edit, QWidget * through, QWidget * back)
    : QObject(edit), m_edit(edit), m_through(through), m_back(back != nullptr ? back : edit) {}

EnterKeyFocus * EnterKeyFocus::install(QWidget * edit, QWidget * through, QWidget * back) {
    EnterKeyFocus * filter = new EnterKeyFocus(edit, through, back);
    edit->installEventFilter(filter);
    return filter;
}

namespace {

/*! Whether \a w lies inside a control that is the value entry itself (a
    spin box, a combo box) or inside a table (its cell editors), below
    \a form. */
bool insideAnotherEntry(const QWidget * w, const QWidget * form) {
    for (const QWidget * p = w->parentWidget(); p != nullptr && p != form; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) != nullptr || qobject_cast<const QComboBox *>(p) != nullptr
            || qobject_cast<const QAbstractItemView *>(p) != nullptr)
            return true;
    return false;
}

bool isBound(const QWidget * w) {
    return w->findChild<EnterKeyFocus *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace

void EnterKeyFocus::installInForm(QWidget * form) {
    for (QWidget * w : form->findChildren<QWidget *>()) {
        const auto * edit = qobject_cast<const QLineEdit *>(w);
        if (edit == nullptr && qobject_cast<const QAbstractSpinBox *>(w) == nullptr)
            continue;
        if ((edit != nullptr && edit->isReadOnly()) || insideAnotherEntry(w, form) || isBound(w))
            continue;
        install(w, nullptr);
    }
}

bool EnterKeyFocus::isEnterPress(const QEvent * event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool EnterKeyFocus::eventFilter(QObject * watched, QEvent * event) {
    if (watched != m_edit || !isEnterPress(event))
        return false;
    if (!m_edit->hasFocus()) {
        // a key sent to an edit of a window that is not active: the focus
        // cannot move, the edit is left all the same
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_edit, &out);
    }
    if (m_through && m_through->isEnabled() && m_through->isVisible() && m_through->focusPolicy() != Qt::NoFocus)
        m_through->setFocus(Qt::OtherFocusReason);
    if (m_edit->hasFocus())
        m_edit->clearFocus();
    QWidget * back = m_back != nullptr && m_back->isEnabled() ? m_back.data() : m_edit.data();
    back->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace PLATFORM
