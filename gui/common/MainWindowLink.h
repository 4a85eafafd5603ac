#ifndef GUI_MAINWINDOWLINK_H
#define GUI_MAINWINDOWLINK_H

#include "gui/commands/UndoViewHooks.h"

#include <string>
#include <vector>

class QAction;
class QWidget;

namespace ZBL {
class Path;
}
namespace MORVENA_PROJCONV {
class TProjconv;
}
namespace RESULTCONV {
class TResultconv;
}

namespace MORVENA {

class MorConfig;
class MorvenaGUIMsgReceiver;

/*! What the editors' windows and dialogs ask of the main window: its
    settings, help folder, message receiver, converter bindings, commands and
    views. The main window serves it while it lives (MorMainWindow); the
    editors reach the main window only through it, so they need not know the
    main window's class. */
class MainWindowLink : public UndoViewHooks {
public:
    /*! The settings the window was made with. */
    virtual MorConfig & config() = 0;
    /*! The help folder, "Morvena5_manual" beside the program. */
    virtual ZBL::Path helpFile() const = 0;
    /*! The message receiver installed for the window's life. */
    virtual MorvenaGUIMsgReceiver & messageReceiver() = 0;
    /*! The converter bindings, created on first use. */
    virtual MORVENA_PROJCONV::TProjconv & projconvBinding() = 0;
    virtual RESULTCONV::TResultconv & resultconvBinding() = 0;
    /*! The command of that action name ("ActionFileSave"); null when none. */
    virtual QAction * action(const std::string & name) const = 0;
    /*! Shows result files in the post-processor's chart window. Never throws. */
    virtual void openChartWindow(const std::vector<ZBL::Path> & files) = 0;
    virtual void ActionFileSaveExecute() = 0;
    virtual void ActionFileSaveAsExecute() = 0;
    virtual void ActionViewMaterialsExecute() = 0;
    virtual void ActionViewConditionsExecute() = 0;
    virtual void ActionViewOutputsExecute() = 0;
    virtual void ActionViewConstructionExecute() = 0;
    /*! The main window as a widget (to disable it while a run starts). */
    virtual QWidget & mainWidget() = 0;
};

/*! The main window while it lives; null before and after. */
extern MainWindowLink * MorMainWindow;

} // namespace MORVENA

#endif // GUI_MAINWINDOWLINK_H
