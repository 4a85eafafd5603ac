/*
 * Builds menu and tool bar actions from plain strings and lends a menu's shortcuts to a second
 * window. makeAction() passes its caption to Qt as given, so a single '&' marks a hot key there,
 * while addLiteralMenuItem() doubles it through escapeHotkeys(). shareShortcuts() first gathers
 * the keys that the window already uses and then adds the actions that do not clash with them.
 */
#include "platform/gui/Actions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QWidget>

namespace PLATFORM {

QAction * makeAction(QObject * parent, const std::string & name, const std::string & category,
                     const std::string & caption, const std::string & hint, const std::string & shortcut) {
    QAction * action = new QAction(QString::fromStdString(caption), parent);
    action->setObjectName(QString::fromStdString(name));
    action->setProperty("category", QString::fromStdString(category));
    // Without a hint the tool tip shows the caption, but the status tip stays empty.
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

void shareShortcuts(QWidget & window, const QList<QAction *> & actions) {
    QSet<QKeySequence> own;
    auto take = [&own](const QList<QKeySequence> & keys) {
        for (const QKeySequence & key : keys)
            own.insert(key);
    };
    for (const QAction * a : window.findChildren<QAction *>())
        take(a->shortcuts());
    for (const QShortcut * s : window.findChildren<QShortcut *>())
        take(s->keys());
    // findChildren() leaves out the window itself, so it is appended. Actions attached to a widget
    // can belong to a parent elsewhere, which the search for child actions misses.
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.append(&window);
    for (const QWidget * w : widgets)
        for (const QAction * a : w->actions())
            take(a->shortcuts());
    for (QAction * a : actions) {
        // An action already attached to the window, for example by an earlier call, is not added
        // again.
        if (a == nullptr || a->shortcuts().isEmpty() || window.actions().contains(a))
            continue;
        bool taken = false;
        for (const QKeySequence & key : a->shortcuts())
            taken = taken || own.contains(key);
        // One clashing key leaves out the whole action, including its other keys.
        if (!taken)
            window.addAction(a);
    }
}

} // namespace PLATFORM
