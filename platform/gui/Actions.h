#ifndef PLATFORM_GUI_ACTIONS_H
#define PLATFORM_GUI_ACTIONS_H

#include <string>

#include <QString>

class QAction;
class QMenu;
class QObject;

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

} // namespace PLATFORM

#endif // PLATFORM_GUI_ACTIONS_H
