#ifndef POST_PROCESSOR_CHART_WINDOW_MENUOFCOMMAND_H
#define POST_PROCESSOR_CHART_WINDOW_MENUOFCOMMAND_H

class QAction;
class QObject;

namespace PLATFORM { class PopupMenu; }

/*! Where a menu command was started: the popup menu that holds its item
    (directly or in a sub-menu), or the window's main menu. */
class MenuOfCommand {
public:
    /*! The popup menu holding \a item; null when it is in none. */
    static PLATFORM::PopupMenu * popupOf(const QObject * item);
    /*! Whether \a item sits in a menu of a menu bar. */
    static bool inMainMenu(const QObject * item);
};

#endif // POST_PROCESSOR_CHART_WINDOW_MENUOFCOMMAND_H
