/*
 * Filters the application's events and, when one is a tool tip request for a widget, lets the
 * handler change, suppress or pass on the hint before Qt shows it.
 */
#include "platform/gui/HintOverride.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace PLATFORM {

HintOverride::HintOverride(const Handler & handler)
    : m_handler(handler)
{
    // Without an application object there is nothing to filter. Qt calls the filter installed last
    // first, so the newest override decides before an older one.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

HintOverride::~HintOverride() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(this);
}

bool HintOverride::decide(QWidget * control, const QPoint & pos, HintInfo & info) const {
    info = HintInfo();
    info.control = control;
    info.cursorPos = pos;
    if (control != nullptr)
        info.text = control->toolTip().toStdString();
    // An empty handler counts as not deciding; calling an empty std::function would throw.
    return m_handler && m_handler(info);
}

bool HintOverride::eventFilter(QObject * watched, QEvent * event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return false;
    QWidget * control = static_cast<QWidget *>(watched);
    QHelpEvent * help = static_cast<QHelpEvent *>(event);
    HintInfo info;
    if (!decide(control, help->pos(), info))
        return false;
    if (info.show && !info.text.empty())
        QToolTip::showText(help->globalPos(), QString::fromStdString(info.text), control, QRect(), info.hidePause);
    else
        QToolTip::hideText();
    return true;
}

} // namespace PLATFORM
