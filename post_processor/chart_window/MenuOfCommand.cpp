#include "post_processor/chart_window/MenuOfCommand.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/gui/PopupMenu.h"

namespace {

// Calls \a found with each menu that shows \a item and every menu or bar
// above it, until it answers true.
template <class F>
bool walkMenus(const QObject * item, F found) {
    const QAction * action = qobject_cast<const QAction *>(item);
    if (action == nullptr)
        return false;
    for (QObject * holder : action->associatedObjects())
        for (QObject * o = holder; o != nullptr; o = o->parent())
            if (found(o))
                return true;
    return false;
}

} // namespace

PLATFORM::PopupMenu * MenuOfCommand::popupOf(const QObject * item) {
    PLATFORM::PopupMenu * popup = nullptr;
    walkMenus(item, [&popup](QObject * o) {
        popup = qobject_cast<PLATFORM::PopupMenu *>(o);
        return popup != nullptr;
    });
    return popup;
}

bool MenuOfCommand::inMainMenu(const QObject * item) {
    return walkMenus(item, [](QObject * o) { return qobject_cast<QMenuBar *>(o) != nullptr; });
}
