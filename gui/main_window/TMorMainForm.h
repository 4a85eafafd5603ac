#ifndef GUI_TMORMAINFORM_H
#define GUI_TMORMAINFORM_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "base/Path.h"
#include "gui/tools/ExampleCatalog.h"
#include "gui/tools/PluginManager.h"
#include "gui/main_window/ProjectSession.h"
#include "gui/common/QtLayoutForm.h"
#include "gui/tools/RecentList.h"
#include "gui/common/MainWindowLink.h"

class QAction;
class QMenu;
class QPrinter;
class QToolBar;
class QWindow;

namespace PLATFORM {
class EventPump;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
class ProcessLauncher;
class ScreenMetrics;
}

namespace MORVENA_PROJCONV {
class TProjconv;
}

namespace RESULTCONV {
class TResultconv;
}

namespace MORVENA {

class MorConditionDialogs;
class MorConfig;
class MorvenaGUIMsgReceiver;
class UndoListManager;

/*! The main window of Morvena5: a slim window of menu bar and tool bar that
    owns the open project (through its ProjectSession, published as
    currentProject), the undo list, the message receiver and the plug-ins.
    Its first show creates every view and dialog of the program once; the
    views are separate windows that the layout manager places.

    Message boxes, file dialogs, the process launcher and the screen come
    from seams (PLATFORM::GuiServices and the setters), so that tests drive
    the window offscreen. GUI thread only. */
class TMorMainForm : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    /*! The window over \a config (its settings are loaded here), with the
        program's file name \a programName for the projects' program path.
        Modal forms run through \a runner (null: Qt's modal loop), the screen
        is measured by \a screen (null: Qt's screen); neither is owned. */
    explicit TMorMainForm(MorConfig & config, PLATFORM::ModalRunner * runner = nullptr,
                          const PLATFORM::ScreenMetrics * screen = nullptr,
                          const std::string & programName = "Morvena5");
    ~TMorMainForm() override;

    // --- start-up and views ------------------------------------------------------

    /*! Creates the 42 forms of the program, hidden, each in its global
        pointer. Runs once, from the first show. */
    void createForms();
    /*! The steps of the first show (forms, plug-ins, tool bar, layouts, the
        screen check, the project of the command line or the last one). */
    void FormShow();
    bool firstShowDone() const { return m_shown; }
    /*! The forms createForms() made, in creation order. */
    const std::vector<QWidget *> & forms() const { return m_forms; }
    /*! Whether the window may close: the save question; the settings are
        written either way. */
    bool FormCloseQuery();
    /*! The activation check for changes of the project file by another
        program; runs when the main window or the application becomes
        active. After any answer but Yes the return from the question and
        the user's work in the program's windows are no new activation: the
        question comes again once the user has left the program (for
        another program's window) and comes back to any of its windows. */
    void FormActivate();
    /*! The application's activation handler: it became active (the user
        came back to one of its windows from another program; FormActivate
        follows from the event loop) or inactive (the user left it). */
    void applicationStateChanged(Qt::ApplicationState state);

    void updateTitleAndActions();
    void updateAllViews(bool hideConsole);
    void enableViewActions(bool enabled);
    void updateToolBarCaptions();
    void showConsole(bool show);
    void storeProjectFileTime();
    bool projectFileChangedOutside() const;

    // --- project files -----------------------------------------------------------

    void openProject(const ZBL::Path & path, bool quiet);
    void writeProject(const ZBL::Path & path);
    bool askSaveChanges();
    bool closeProject(bool ask);
    void reloadProjectMaterials();

    void ActionFileNewExecute();
    void ActionFileOpenExecute();
    void ActionFileSaveExecute() override;
    void ActionFileSaveAsExecute() override;
    void ActionFileReloadExecute();
    void ActionFileCloseExecute();
    void ActionEditProjectFileExecute();
    /*! "Export Project Package...": the open project and its data files
        packed into "<name>.qpp" in a folder the user picks. */
    void act_FileExportPackageExecute();
    /*! "Import Project Package...": a package extracted into a folder and,
        when asked for, its project opened in place of the open one. */
    void act_FileImportPackageExecute();

    // --- edit and view -----------------------------------------------------------

    void ActionEditUndoExecute();
    void ActionEditRedoExecute();
    void ActionViewMaterialsExecute() override;
    void ActionViewConditionsExecute() override;
    void ActionViewOutputsExecute() override;
    void ActionViewConstructionExecute() override;
    void ActionViewAssignmentsExecute();
    void ActionViewAllExecute();
    void ActionViewDefaultLayout1Execute();
    void ActionViewDefaultLayout2Execute();
    void ActionViewSaveLayoutExecute();
    void ActionViewRestoreLayoutExecute();
    void ActionHelpCheckForUpdatesExecute();
    /*! The update check (see UpdateCheck::check) with the library beside
        the program and the update window; returns an UpdateCheck::Result. */
    int checkForUpdates(bool onDemand, bool quiet);
    /*! Once, 5 s after the start: the automatic check, or while the user has
        not decided yet the command "Check for Updates...". Nothing without
        an update server. */
    void TimerUpdateCheckerTimer();
    void ActionEditProjectInfoExecute();
    void act_convertToQ6Execute();
    void ActionToolsOutputConverterExecute();
    void ActionHelpVisitHomepageExecute();
    void ActionHelpReportExecute();
    void act_helpForumExecute();
    void ActionFilePrintSetupExecute();
    /*! Shows result files in the post-processor's chart window; when that
        fails, the error box "Cannot open chart window.\n" and the reason.
        Never throws. */
    void openChartWindow(const std::vector<ZBL::Path> & files) override;

    // --- recent files and examples ------------------------------------------------

    void fillRecentProjectsMenu();
    void addRecentProject(const ZBL::Path & path);
    void storeRecentProjects();
    void recentProjectClick(QAction * item);
    void fillExamplesMenu();
    void exampleClick(QAction * item);

    // --- access ------------------------------------------------------------------

    /*! The command of that action name ("ActionFileSave"); null when none. */
    QAction * action(const std::string & name) const override;
    ProjectSession & session() { return m_session; }
    const RecentList & recentList() const { return m_recent; }
    const std::map<QAction *, std::string> & exampleFiles() const { return m_exampleFiles; }
    QMenu * MRUlist = nullptr;
    QMenu * ExampleMenu = nullptr;
    QMenu * PluginsMenu = nullptr;
    QToolBar * ToolBar = nullptr;
    QTimer TimerUpdateChecker;
    /*! The help folder, "Morvena5_manual" beside the program. */
    ZBL::Path helpFile() const override;

    /*! The settings the window was made with. */
    MorConfig & config() override { return m_config; }
    /*! The message receiver installed for the window's life. */
    MorvenaGUIMsgReceiver & messageReceiver() override { return *m_receiver; }
    /*! The converter bindings, created on first use (nothing is loaded then). */
    MORVENA_PROJCONV::TProjconv & projconvBinding() override;
    RESULTCONV::TResultconv & resultconvBinding() override;
    /*! Replaces the output converter's binding (owned; tests bind a stand-in). */
    void setResultconvBinding(std::unique_ptr<RESULTCONV::TResultconv> binding);

    QWidget & mainWidget() override { return *this; }

    // UndoViewHooks
    MorProject * openProject() override;
    void showAssignments() override { ActionViewAssignmentsExecute(); }
    void selectAssignment(const MorSelection & assignment) override;
    void selectFirstAssignment(const std::vector<MorSelection> & assignments) override;

signals:
    /*! The window closed (the close query allowed it): the program ends. */
    void closed();

protected:
    void showEvent(QShowEvent * event) override;
    void closeEvent(QCloseEvent * event) override;
    bool event(QEvent * event) override;

private:
    class ChangeNotify;

    void buildActions();
    void buildMenus();
    void buildToolBar();
    QAction * makeAction(const char * name, const char * caption, const char * hint = "", const char * key = "");
    void connectAction(const char * name, void (TMorMainForm::*handler)());
    void runForm(QWidget * form);
    void showView(QWidget * view);
    void addExampleEntries(QMenu * parent, const std::vector<ExampleEntry> & entries);
    void buildPluginsMenu();
    /*! Places the start-up arrangement once more when the window manager
        has framed the main window (waits at most FRAME_WAIT_MS). */
    void placeLayoutsWhenFramed();
    static const int FRAME_WAIT_MS = 3000;
    PLATFORM::MessageBoxes & boxes() const;
    PLATFORM::FileDialogs & dialogs() const;
    PLATFORM::ModalRunner & runner() const;
    const PLATFORM::ScreenMetrics & screen() const;

    MorConfig &                                         m_config;
    PLATFORM::ModalRunner *                             m_runner;
    std::unique_ptr<PLATFORM::ModalRunner>              m_ownRunner;
    const PLATFORM::ScreenMetrics *                     m_screen;
    std::unique_ptr<PLATFORM::ScreenMetrics>            m_ownScreen;
    std::unique_ptr<ChangeNotify>                       m_changeNotify;
    std::unique_ptr<MorvenaGUIMsgReceiver>              m_receiver;
    std::unique_ptr<UndoListManager>                    m_undo;
    std::unique_ptr<MORVENA_PROJCONV::TProjconv>        m_projconv;
    std::unique_ptr<RESULTCONV::TResultconv>            m_resultconv;
    std::unique_ptr<QPrinter>                           m_printer;
    PluginManager                                       m_plugins;
    ProjectSession                                      m_session;
    RecentList                                          m_recent;
    std::map<QAction *, std::string>                    m_exampleFiles;
    std::map<std::string, QAction *>                    m_actions;
    std::vector<QWidget *>                              m_forms;
    std::unique_ptr<MorConditionDialogs>                m_conditionDialogs;
    QtLayoutForm                                        m_layoutForm;
    ZBL::Path                                           m_helpFile;
    bool                                                m_shown = false;
    bool                                                m_checkingExternalChange = false;
    /*! The external-change question was answered other than Yes and the
        user has not left the program since. */
    bool                                                m_returnFromQuestion = false;
};

/*! The main window while it exists. */
extern TMorMainForm * MorMainForm;

} // namespace MORVENA

#endif // GUI_TMORMAINFORM_H
