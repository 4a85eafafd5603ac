#ifndef PLATFORM_GUI_ACTIONS_H
#define PLATFORM_GUI_ACTIONS_H

#include <string>

#include <QString>

class QAction;
class QMenu;
class QObject;
class QWidget;
template <typename T> class QList;

namespace PLATFORM {

/*! A command of a window: object name = the action's name, text = caption,
    tool tip and status tip = hint, property "category"; one action serves
    menu and tool bar alike. \a shortcut in Qt's portable text ("Ctrl+S"). */
QAction * makeAction(QObject * parent, const std::string & name, const std::string & category,
                     const std::string & caption, const std::string & hint = std::string(),
                     const std::string & shortcut = std::string());

/*! A menu caption shown as it stands: every '&' is doubled, so no letter
    becomes a hot key. */
QString escapeHotkeys(const std::string & text);

/*! Appends an item whose caption is \a text shown as it stands; the raw
    text stays in the action's data(), so nothing depends on reading the
    caption back. */
QAction * addLiteralMenuItem(QMenu & menu, const std::string & text);

/*! Lets the shortcuts of \a actions (the commands of a main window's menu)
    work in \a window too, another top-level window of the program that has
    no menu of its own: Qt's window shortcuts act only in the windows their
    action is added to. An action whose key a command of \a window (or of a
    control in it) already has is left out, so that the window's own command
    keeps its key. Actions without a shortcut are left out. */
void shareShortcuts(QWidget & window, const QList<QAction *> & actions);

} // namespace PLATFORM

#endif // PLATFORM_GUI_ACTIONS_H
