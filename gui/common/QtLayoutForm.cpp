#include "gui/common/QtLayoutForm.h"

#include <QWindow>

namespace MORVENA {

namespace {

/*! The frame last seen on a window of the program. */
QMargins & lastFrame() {
    static QMargins frame;
    return frame;
}

} // namespace

QMargins QtLayoutForm::ownMargins() const {
    // the window system's answer (the widget's own frame geometry is not
    // updated once the window manager has framed the window)
    if (!m_widget || m_widget->windowHandle() == nullptr)
        return QMargins();
    return m_widget->windowHandle()->frameMargins();
}

QRect QtLayoutForm::geometry() const {
    if (m_widget->isVisible() && m_widget->windowHandle() != nullptr)
        return m_widget->windowHandle()->geometry();
    return m_widget->geometry();
}

bool QtLayoutForm::framed() const {
    return !ownMargins().isNull();
}

QMargins QtLayoutForm::margins() const {
    if (!m_widget)
        return QMargins();
    const QMargins own = ownMargins();
    if (!own.isNull()) {
        lastFrame() = own;
        return own;
    }
    return lastFrame();
}

void QtLayoutForm::setBounds(int l, int t, int w, int h) {
    if (!m_widget)
        return;
    const QMargins m = margins();
    const QRect r(l + m.left(), t + m.top(), w - m.left() - m.right(), h - m.top() - m.bottom());
    m_widget->setGeometry(r);
    // Within the resize handler of a window that the window manager moved
    // as well, the widget still has its old position and may find nothing
    // to change: then the window itself is sent where it belongs.
    if (m_widget->isVisible() && m_widget->windowHandle() != nullptr && m_widget->windowHandle()->geometry() != r)
        m_widget->windowHandle()->setGeometry(r);
}

int QtLayoutForm::minimumWidth() const {
    if (!m_widget || m_widget->minimumWidth() <= 0)
        return 0;
    const QMargins m = margins();
    return m_widget->minimumWidth() + m.left() + m.right();
}

int QtLayoutForm::minimumHeight() const {
    if (!m_widget || m_widget->minimumHeight() <= 0)
        return 0;
    const QMargins m = margins();
    return m_widget->minimumHeight() + m.top() + m.bottom();
}

} // namespace MORVENA
