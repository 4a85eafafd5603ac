#include "platform/gui/Actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace PLATFORM {

QAction * makeAction(QObject * parent, const std::string & name, const std::string & category,
                     const std::string & caption, const std::string & hint, const std::string & shortcut) {
    QAction * action = new QAction(QString::fromStdString(caption), parent);
    action->setObjectName(QString::fromStdString(name));
    action->setProperty("category", QString::fromStdString(category));
    action->setToolTip(QString::fromStdString(hint.empty() ? caption : hint));
    action->setStatusTip(QString::fromStdString(hint));
    if (!shortcut.empty())
        action->setShortcut(QKeySequence(QString::fromStdString(shortcut)));
    return action;
}

QString escapeHotkeys(const std::string & text) {
    QString result = QString::fromStdString(text);
    result.replace("&", "&&");
    return result;
}

QAction * addLiteralMenuItem(QMenu & menu, const std::string & text) {
    QAction * action = menu.addAction(escapeHotkeys(text));
    action->setData(QString::fromStdString(text));
    return action;
}

} // namespace PLATFORM
