/*
 * Presents a widget to the layout manager through WindowFrame, which supplies and sets its
 * geometry. Without a widget the measures are 0 and setBounds() does nothing.
 */
#include "gui/common/QtLayoutForm.h"

#include "platform/gui/WindowFrame.h"

namespace MORVENA {

using PLATFORM::WindowFrame;

int QtLayoutForm::left() const {
    return m_widget ? WindowFrame::geometry(*m_widget).left() : 0;
}

int QtLayoutForm::top() const {
    return m_widget ? WindowFrame::geometry(*m_widget).top() : 0;
}

int QtLayoutForm::width() const {
    return m_widget ? WindowFrame::geometry(*m_widget).width() : 0;
}

int QtLayoutForm::height() const {
    return m_widget ? WindowFrame::geometry(*m_widget).height() : 0;
}

bool QtLayoutForm::framed() const {
    return m_widget && WindowFrame::framed(*m_widget);
}

QMargins QtLayoutForm::margins() const {
    return m_widget ? WindowFrame::margins(*m_widget) : QMargins();
}

void QtLayoutForm::setBounds(int l, int t, int w, int h) {
    if (m_widget)
        WindowFrame::setGeometry(*m_widget, QRect(l, t, w, h));
}

int QtLayoutForm::minimumWidth() const {
    // No minimum stays 0, without the margins added, so 0 keeps meaning unrestricted.
    if (!m_widget || m_widget->minimumWidth() <= 0)
        return 0;
    const QMargins m = margins();
    // With a minimum of 400 and side margins of 8 each, this gives 416.
    return m_widget->minimumWidth() + m.left() + m.right();
}

int QtLayoutForm::minimumHeight() const {
    // Same rule for the height, with the top and bottom margins.
    if (!m_widget || m_widget->minimumHeight() <= 0)
        return 0;
    const QMargins m = margins();
    return m_widget->minimumHeight() + m.top() + m.bottom();
}

} // namespace MORVENA
