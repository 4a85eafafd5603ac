/*
 * Runs the program's main window: a menu bar and toolbar whose commands act on one open project,
 * while the editors sit in separate windows created at the first show. User commands arrive as
 * QAction signals and end in a few shared steps: ask about changes, close, open or write through
 * the session, then refresh title, commands and views. The session publishes the project in the
 * global currentProject, which is null when none is open, so handlers test it first. Changes of
 * the project come back through ChangeNotify into updateAllViews. Actions must exist before menus
 * and toolbar, and settings must be loaded before the undo and recent lists.
 */
#include "gui/main_window/TMorMainForm.h"

#include <algorithm>
#include <exception>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/Message.h"
#include "base/MessageHandlerRegistry.h"
#include "base/NotificationHandler.h"
#include "gui/construction/ConstructionCommands.h"
#include "gui/common/MainCommandStates.h"
#include "gui/common/MorConfig.h"
#include "gui/main_window/MorConditionDialogs.h"
#include "gui/main_window/MorFormTable.h"
#include "gui/commands/MorGlobals.h"
#include "base/FormatString.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/MorvenaGUIMsgReceiver.h"
#include "gui/tools/OldProjectConversion.h"
#include "gui/simulation/SimCommands.h"
#include "gui/common/SimServices.h"
#include "gui/common/SmallDialogRules.h"
#include "gui/tools/AboutBoxLines.h"
#include "gui/tools/TMorAboutForm.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/simulation/TMorSolverConsoleForm.h"
#include "gui/climate/TMorClimateConvertForm.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/common/TMorConsoleForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/tools/TMorNewProjectForm.h"
#include "gui/tools/TMorNewVersionInfoForm.h"
#include "gui/common/KurvexHandler.h"
#include "gui/outputs/TMorOutputOptionsForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/tools/TMorPreferencesForm.h"
#include "gui/tools/TMorProjectInfoForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "gui/simulation/TMorSaltSolutionsForm.h"
#include "gui/simulation/TMorSimSetupForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorSolverSetupForm.h"
#include "gui/tools/TMorSplashForm.h"
#include "gui/tools/TMorUpdateCheckerForm.h"
#include "gui/tools/TMorUpdateInfoForm.h"
#include "gui/tools/ProjectPackage.h"
#include "gui/tools/Tfrm_importProjectPackage.h"
#include "gui/tools/UpdateCheck.h"
#include "gui/tools/ZlibFunctions.h"
#include "gui/simulation/TMorWallsForm.h"
#include "gui/tools/TProjconv.h"
#include "gui/tools/TResultconv.h"
#include "gui/tools/Tfrm_Q5ToQ6ConvertStart.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/Actions.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/ScreenMetrics.h"

namespace MORVENA {

// Global access to the main window. The constructor sets it and the destructor clears it again,
// provided it still points to that window.
TMorMainForm * MorMainForm = nullptr;

/*! The project's change notification: every change of the modified flag
    refreshes the title, the commands and all views. */
class TMorMainForm::ChangeNotify : public ZBL::NotificationHandler {
public:
    explicit ChangeNotify(TMorMainForm & form) : m_form(form) {}
    // Passing false leaves the console window as it is when no project is open, so that messages
    // about a failed read stay visible.
    void notify() override { m_form.updateAllViews(false); }
    void notify(double) override { m_form.updateAllViews(false); }

private:
    TMorMainForm & m_form;
};

namespace {

const char * const PROJECT_FILTER = "Project files (*.qpj)|*.qpj|All files (*.*)|*.*";
const char * const SAVE_FILTER = "Morvena projects (*.qpj)|*.qpj|All files (*.*|*.*";

} // namespace

// --- construction --------------------------------------------------------------------

TMorMainForm::TMorMainForm(MorConfig & config, PLATFORM::ModalRunner * runner,
                           const PLATFORM::ScreenMetrics * screen, const std::string & programName) :
    QMainWindow(nullptr),
    m_config(config),
    m_runner(runner),
    m_screen(screen),
    m_changeNotify(new ChangeNotify(*this)),
    m_receiver(new MorvenaGUIMsgReceiver(-1)),
    m_session(config, &currentProject),
    m_layoutForm(this)
{
    // Both globals are set before anything else in the body, so that code called further down can
    // already reach the window through them.
    MorMainForm = this;
    MorMainWindow = this;
    setObjectName("MorMainForm");
    setWindowTitle(MainCommandStates::PROGRAM_TITLE);
    setProperty("helpKeyword", "DlgMorMainForm");
    // A caller may hand in its own runner and screen metrics, which stay the caller's. With null
    // the Qt versions are made here and kept in m_ownRunner and m_ownScreen; the plain pointers
    // are what the rest of the class uses in both cases.
    if (m_runner == nullptr) {
        m_ownRunner.reset(new PLATFORM::QtModalRunner);
        m_runner = m_ownRunner.get();
    }
    if (m_screen == nullptr) {
        m_ownScreen.reset(new PLATFORM::QtScreenMetrics);
        m_screen = m_ownScreen.get();
    }
    m_config.layoutManager.setScreenMetrics(m_screen);
    // The session attaches the notifier to projects it opens or creates, so it has to be set
    // before the first project is opened in FormShow.
    m_session.setChangeNotify(m_changeNotify.get());
    m_session.setProgramName(programName);
    undoListManager = nullptr;
    PLATFORM::helpWindowHandle = 0;

    // The order matters: buildMenus and buildToolBar look the actions up by name, and a name that
    // is not yet registered yields a null action.
    buildActions();
    buildMenus();
    buildToolBar();

    // Numbers in files and controls use '.' whatever the user's locale.
    PLATFORM::GuiApplication::forceClassicLocale();
    // Checks that the switch above took effect. A decimal comma that remained would make numbers
    // in files and edit fields read differently, so the user is told at once.
    if (QLocale().decimalPoint() != QChar('.'))
        boxes().messageDlg("Error while setting number separators.\n", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    m_receiver->verbosityLevel = m_config.verbosityLevel();
    // From here on messages go to this window's receiver. It has no console yet; createForms
    // connects one at the first show.
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(m_receiver.get());

    m_helpFile = m_config.installDir() / "Morvena5_manual";
    if (!m_helpFile.exists())
        boxes().messageDlg("Help file not found.\n" + m_helpFile.str(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    else
        PLATFORM::setApplicationHelpFile(m_helpFile.str());
    action("ActionHelpPage")->setText(QString(MainCommandStates::PROGRAM_TITLE) + " help...");

    // The option flags, undo size and recent list read further down come from these settings, so
    // the load has to precede them.
    m_config.loadSettings(boxes());

    action("ActionSimPollutantOptions")->setVisible(true);
    // The salt and solution commands appear only when the option at index 1 of the settings is on.
    // As this is done once here, a later change of the option does not alter their visibility
    // through this code.
    action("ActionSimSaltOptions")->setVisible(m_config.options[1]);
    action("ActionEditSolution")->setVisible(m_config.options[1]);

    m_undo.reset(new UndoListManager);
    // The global pointer only borrows the list; m_undo owns it. The destructor therefore clears
    // the global before it destroys the list.
    undoListManager = m_undo.get();
    // A negative size in the settings becomes 0. Without the clamp the cast to unsigned would turn
    // -1 into 4294967295 (with a 32-bit unsigned int), in effect no limit.
    m_undo->setLimit(static_cast<unsigned int>(std::max(0, m_config.undoSize)));

    m_recent = RecentList(m_config.mruList);
    fillRecentProjectsMenu();
    fillExamplesMenu();
    updateTitleAndActions();

    // Without the post-processor its version text is empty.
    action("ActionToolsPostProc")->setEnabled(!MORVENA_KURVEX::KurvexHandler::instance().versionText().empty());

    // Shown when the version stored in the settings differs from the running one, so after an
    // update or a first start. The help page opens only if the dialog returns true.
    if (m_config.lastVersionNumber != MorConfig::VERSION) {
        TMorNewVersionInfoForm info(this);
        if (info.showInfo(m_config.installDir(), *m_runner)) {
            bool callHelp = false;
            PLATFORM::showFormHelp(15, callHelp, PLATFORM::helpWindowHandle, m_helpFile.str(), this,
                                   m_config.helpOwnedByForm);
        }
    }

    // The application's activation runs the external-change check too,
    // whichever of its windows the user comes back to; its deactivation
    // (the user went to another program) ends the return from the question
    // (see FormActivate).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &TMorMainForm::applicationStateChanged);

    // One shot, five seconds after construction: the check runs from the event loop and does not
    // hold up the start of the program.
    TimerUpdateChecker.setObjectName("TimerUpdateChecker");
    connect(&TimerUpdateChecker, &QTimer::timeout, this, &TMorMainForm::TimerUpdateCheckerTimer);
    TimerUpdateChecker.setInterval(5000);
    TimerUpdateChecker.setSingleShot(true);
    TimerUpdateChecker.start();
}

// Tears down in dependency order. Global pointers are cleared before the objects behind them go,
// and the receiver loses its console and its place as message handler before it and the console
// form are destroyed. Child windows are deleted in the body because the base class would delete
// them only after this class's members are gone.
TMorMainForm::~TMorMainForm() {
    undoListManager = nullptr;
    m_undo.reset();
    // Drops the project without remembering it as the last one; closing through FormCloseQuery has
    // already done that through closeProject.
    m_session.discard();
    if (MorSplashForm != nullptr) {
        delete MorSplashForm;
        MorSplashForm = nullptr;
    }
    m_projconv.reset();
    m_resultconv.reset();
    m_printer.reset();
    PLATFORM::closeAllHelpWindows();
    m_receiver->setConsole(nullptr);
    ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
    m_receiver.reset();
    m_plugins.clear();
    m_conditionDialogs.reset();
    // The forms are children of this window and go with it.
    for (QWidget * child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isWindow())
            delete child;
    MorFormTable::release();
    SimServices::setRunner(nullptr);
    SimServices::setConfig(nullptr);
    // The globals are reset only if they still name this window, so destroying an older window
    // does not cut off a newer one that has taken them over.
    if (MorMainForm == this)
        MorMainForm = nullptr;
    if (MorMainWindow == this)
        MorMainWindow = nullptr;
}

// Boxes and dialogs are fetched from GuiServices at each call and not kept, so a service exchanged
// at run time takes effect at once.
PLATFORM::MessageBoxes & TMorMainForm::boxes() const { return PLATFORM::GuiServices::messageBoxes(); }
PLATFORM::FileDialogs & TMorMainForm::dialogs() const { return PLATFORM::GuiServices::fileDialogs(); }
PLATFORM::ModalRunner & TMorMainForm::runner() const { return *m_runner; }
const PLATFORM::ScreenMetrics & TMorMainForm::screen() const { return *m_screen; }
ZBL::Path TMorMainForm::helpFile() const { return m_helpFile; }
// Despite its name this overload opens nothing: it hands out the current project, or null. Opening
// a file is done by the overload with a path.
MorProject * TMorMainForm::openProject() { return currentProject; }

void TMorMainForm::selectAssignment(const MorSelection & assignment) {
    // The editor forms do not exist before the first show, so calls that arrive earlier are
    // dropped.
    if (MorAssignmentsForm != nullptr)
        MorAssignmentsForm->selectAssignment(assignment);
}

void TMorMainForm::selectFirstAssignment(const std::vector<MorSelection> & assignments) {
    if (MorAssignmentsForm != nullptr)
        MorAssignmentsForm->selectFirstAssignment(assignments);
}

QAction * TMorMainForm::makeAction(const char * name, const char * caption, const char * hint, const char * key) {
    QAction * a = PLATFORM::makeAction(this, name, "", caption, hint, key);
    // Registers the action under its name, the key that menus, toolbar and command states use. A
    // second action made under the same name would replace the first in the map.
    m_actions[name] = a;
    return a;
}

// Returns null for an unknown name. Many callers use the result without a test, so renaming an
// action means changing every place that spells its name.
QAction * TMorMainForm::action(const std::string & name) const {
    const auto it = m_actions.find(name);
    return it != m_actions.end() ? it->second : nullptr;
}

void TMorMainForm::connectAction(const char * name, void (TMorMainForm::*handler)()) {
    // The lambda swallows the checked flag that the triggered signal carries, so plain handlers
    // without parameters can be used. A handler that needs the flag, such as the console switch,
    // is connected separately.
    connect(action(name), &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
}

// Runs a form given as a plain widget. A widget that is not a ModalForm makes the cast return
// null, and then nothing is shown.
void TMorMainForm::runForm(QWidget * form) {
    if (auto * modal = qobject_cast<PLATFORM::ModalForm *>(form))
        runner().run(*modal);
}

// Works in two passes: first every action is created and registered, then the handlers are
// connected. The connections look actions up by name, so a new command needs its makeAction line
// before the line that connects it.
void TMorMainForm::buildActions() {
    makeAction("ActionFileNew", "New...", "Creates a new project", "Ctrl+N");
    makeAction("ActionFileOpen", "Open...", "Opens a morvena project", "Ctrl+O");
    makeAction("ActionFileSave", "Save", "Saves the project", "Ctrl+S");
    makeAction("ActionFileSaveAs", "Save as...", "Saves the project under another name");
    makeAction("ActionFileReload", "Reload", "Reads the project file again", "Ctrl+R");
    makeAction("ActionFileExportPackage", "Export Project Package...");
    makeAction("ActionFileImportPackage", "Import Project Package...");
    makeAction("ActionFileClose", "Close", "Closes the project");
    makeAction("ActionFilePrintSetup", "Printer settings...");
    makeAction("ActionFilePrint", "Print...");
    makeAction("ActionFilePreferences", "Preferences...");
    makeAction("ActionFileQuit", "Quit", "Ends the program", "Ctrl+Q");

    makeAction("ActionEditUndo", "Undo", "", "Ctrl+Z");
    makeAction("ActionEditRedo", "Redo", "", "Shift+Ctrl+Z");
    makeAction("ActionEditProjectInfo", "Project info...");
    makeAction("act_EditWallData", "Wall definitions ...");
    makeAction("ActionEditSolution", "Solution definitions...");
    makeAction("ActionEditFlipX", "Flip in X-direction");
    makeAction("ActionEditFlipY", "Flip in Y-direction");
    makeAction("ActionEditProjectFile", "Edit project in text editor...", "Opens the project file in the text editor",
               "F2");

    makeAction("ActionViewMaterials", "Show materials", "Shows the materials window", "F5");
    makeAction("ActionViewConditions", "Show conditions", "Shows the conditions window", "F6");
    makeAction("ActionViewOutputs", "Show outputs", "Shows the outputs window", "F7");
    makeAction("ActionViewConstruction", "Show construction", "Shows the construction window", "F8");
    makeAction("ActionViewAssignments", "Show assignments", "Shows the assignments window", "F9");
    makeAction("ActionViewAll", "Show all views", "Shows all windows", "F10");
    makeAction("ActionViewDefaultLayout1", "Default layout 1 (all views)");
    makeAction("ActionViewDefaultLayout2", "Default layout 2 (small resolution)");
    makeAction("ActionViewSaveLayout", "Save view layout");
    makeAction("ActionViewRestoreLayout", "Restore view layout");
    QAction * captions = makeAction("ShowCaptions", "Show button captions");
    // These two actions carry their state themselves. FormShow later overwrites the initial check
    // marks with the stored setting and with the real visibility of the console.
    captions->setCheckable(true);
    captions->setChecked(true);
    QAction * console = makeAction("mni_ShowConsole", "Show console window");
    console->setCheckable(true);
    console->setChecked(true);

    makeAction("ActionSimSetup", "Modeling/Simulation settings...");
    makeAction("ActionSimSolverSetup", "Solver settings...");
    makeAction("ActionSimPollutantOptions", "Pollutant/VOC simulation options...");
    makeAction("ActionSimSaltOptions", "Salt simulation options...");
    makeAction("ActionSimOutputOptions", "Output related options...");
    makeAction("ActionSimRun", "Run Simulation...", "Starts a simulation", "F3");
    makeAction("ActionSimRunBatch", "Run batch file...", "Shows the batch run window", "Ctrl+F3");
    makeAction("act_convertToQ6", "Convert Q6", "Exports the project to the version-6 format");

    makeAction("ActionToolsPostProc", "Post-Processing...", "Starts the post-processor");
    makeAction("ActionToolsOutputConverter", "Start output converter  ...");
    makeAction("ActionToolsConvertClimateFiles", "Convert climate data files...");

    makeAction("ActionHelpPage", "Morvena 5 help...", "", "F1");
    makeAction("ActionHelpVisitHomepage", "Visit the Morvena home page...");
    makeAction("ActionHelpCheckForUpdates", "Check for Updates...");
    makeAction("ActionHelpReport", "Report a bug...");
    makeAction("act_helpForum", "Morvena Online Forum")->setVisible(false);
    makeAction("ActionHelpAbout", "About...");

    connectAction("ActionFileNew", &TMorMainForm::ActionFileNewExecute);
    connectAction("ActionFileOpen", &TMorMainForm::ActionFileOpenExecute);
    connectAction("ActionFileSave", &TMorMainForm::ActionFileSaveExecute);
    connectAction("ActionFileSaveAs", &TMorMainForm::ActionFileSaveAsExecute);
    connectAction("ActionFileReload", &TMorMainForm::ActionFileReloadExecute);
    connectAction("ActionFileClose", &TMorMainForm::ActionFileCloseExecute);
    // Goes through close() and thus closeEvent, so quitting from the menu asks the same questions
    // as closing the window by its frame.
    connect(action("ActionFileQuit"), &QAction::triggered, this, [this]() { close(); });
    connect(action("ActionFilePreferences"), &QAction::triggered, this, [this]() {
        TMorPreferencesForm preferences(this);
        runForm(&preferences);
    });
    connectAction("ActionEditUndo", &TMorMainForm::ActionEditUndoExecute);
    connectAction("ActionEditRedo", &TMorMainForm::ActionEditRedoExecute);
    connectAction("ActionEditProjectFile", &TMorMainForm::ActionEditProjectFileExecute);
    connectAction("ActionViewMaterials", &TMorMainForm::ActionViewMaterialsExecute);
    connectAction("ActionViewConditions", &TMorMainForm::ActionViewConditionsExecute);
    connectAction("ActionViewOutputs", &TMorMainForm::ActionViewOutputsExecute);
    connectAction("ActionViewConstruction", &TMorMainForm::ActionViewConstructionExecute);
    connectAction("ActionViewAssignments", &TMorMainForm::ActionViewAssignmentsExecute);
    connectAction("ActionViewAll", &TMorMainForm::ActionViewAllExecute);
    connectAction("ActionViewDefaultLayout1", &TMorMainForm::ActionViewDefaultLayout1Execute);
    connectAction("ActionViewDefaultLayout2", &TMorMainForm::ActionViewDefaultLayout2Execute);
    connectAction("ActionViewSaveLayout", &TMorMainForm::ActionViewSaveLayoutExecute);
    connectAction("ActionViewRestoreLayout", &TMorMainForm::ActionViewRestoreLayoutExecute);
    connectAction("ShowCaptions", &TMorMainForm::updateToolBarCaptions);
    // The triggered signal comes from the user's click and not from setChecked, so code that
    // merely corrects the check mark does not show or hide the console.
    connect(console, &QAction::triggered, this, [this](bool checked) { showConsole(checked); });
    connectAction("ActionHelpCheckForUpdates", &TMorMainForm::ActionHelpCheckForUpdatesExecute);
    connectAction("ActionFileExportPackage", &TMorMainForm::act_FileExportPackageExecute);
    connectAction("ActionFileImportPackage", &TMorMainForm::act_FileImportPackageExecute);
    for (const bool x : { true, false }) {
        // x is captured by value: each of the two connections keeps its own direction, true for X
        // and false for Y, after the loop variable is gone.
        connect(action(x ? "ActionEditFlipX" : "ActionEditFlipY"), &QAction::triggered, this, [this, x]() {
            if (MorProject * p = openProject()) {
                ConstructionCommands::flip(*p, *this, m_undo.get(), x);
                updateTitleAndActions();
            }
        });
    }
    connect(action("ActionHelpPage"), &QAction::triggered, this, [this]() {
        bool callHelp = false;
        PLATFORM::showFormHelp(0, callHelp, PLATFORM::helpWindowHandle, m_helpFile.str(), this,
                               m_config.helpOwnedByForm);
    });

    // The dialogs of the editors: each command shows its form.
    const std::pair<const char *, QWidget **> forms[] = {
        { "ActionToolsConvertClimateFiles", reinterpret_cast<QWidget **>(&MorClimateConvertForm) },
        { "ActionHelpAbout", reinterpret_cast<QWidget **>(&MorAboutForm) },
    };
    for (const auto & f : forms) {
        // Keeps the address of the global form pointer, not its value: the forms are created only
        // at the first show, long after this connection. The pointer is read at the click, and a
        // form that does not exist yet is skipped.
        QWidget ** pointer = f.second;
        connect(action(f.first), &QAction::triggered, this, [this, pointer]() {
            if (*pointer != nullptr)
                runForm(*pointer);
        });
    }
    // Walls, solutions and the simulation dialogs work on copies of the project.
    const std::pair<const char *, bool (*)(MorProject *)> simCommands[] = {
        { "act_EditWallData", &SimCommands::editWalls },
        { "ActionEditSolution", &SimCommands::editSolutions },
        { "ActionSimSetup", &SimCommands::simulationSettings },
        { "ActionSimSolverSetup", &SimCommands::solverSettings },
        { "ActionSimPollutantOptions", &SimCommands::pollutantOptions },
        { "ActionSimSaltOptions", &SimCommands::saltOptions },
    };
    for (const auto & c : simCommands) {
        // Copied into a local so that the lambda holds the function itself and not a reference
        // into the table, which ends with this method. The project, in contrast, is read when the
        // command runs.
        bool (*command)(MorProject *) = c.second;
        connect(action(c.first), &QAction::triggered, this, [command]() { command(currentProject); });
    }
    connect(action("ActionSimOutputOptions"), &QAction::triggered, this,
            []() { TMorOutputOptionsForm::outputOptions(currentProject); });
    connect(action("ActionToolsPostProc"), &QAction::triggered, this, [this]() {
        MORVENA_KURVEX::KurvexHandler & k = MORVENA_KURVEX::KurvexHandler::instance();
        std::string error;
        // With an open project the post-processor starts on that project's results, otherwise it
        // is opened empty-handed. Both paths report failure by returning false with the reason in
        // error.
        const bool opened = currentProject != nullptr
                                ? k.openProjectResults(currentProject->projectFile.absolutePath(), error)
                                : k.openKurvex(error, false);
        if (!opened)
            boxes().messageDlg("Cannot open chart window.\n" + error, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    });
    connect(action("ActionSimRun"), &QAction::triggered, this, []() { SimCommands::runSimulation(currentProject); });
    connect(action("ActionSimRunBatch"), &QAction::triggered, this, [this]() {
        if (MorBatchRunForm != nullptr)
            showView(MorBatchRunForm);
    });
    connectAction("ActionEditProjectInfo", &TMorMainForm::ActionEditProjectInfoExecute);
    connectAction("act_convertToQ6", &TMorMainForm::act_convertToQ6Execute);
    connectAction("ActionToolsOutputConverter", &TMorMainForm::ActionToolsOutputConverterExecute);
    connectAction("ActionHelpVisitHomepage", &TMorMainForm::ActionHelpVisitHomepageExecute);
    connectAction("ActionHelpReport", &TMorMainForm::ActionHelpReportExecute);
    connectAction("act_helpForum", &TMorMainForm::act_helpForumExecute);
    connectAction("ActionFilePrintSetup", &TMorMainForm::ActionFilePrintSetupExecute);
    // The makers' addresses are build settings: without them the commands
    // have nothing to open.
    if (!AboutBoxLines::homePage().empty())
        action("ActionHelpVisitHomepage")->setText(PLATFORM::qtText("Visit " + AboutBoxLines::homePage() + "..."));
    action("ActionHelpVisitHomepage")->setEnabled(!AboutBoxLines::homePage().empty());
    action("ActionHelpReport")->setEnabled(!AboutBoxLines::trackerPage().empty());
    action("act_helpForum")->setEnabled(!AboutBoxLines::forumPage().empty());
}

void TMorMainForm::buildMenus() {
    QMenuBar * bar = menuBar();
    // A name that begins with '-' stands for a separator; any other name must be one registered by
    // buildActions.
    auto add = [this](QMenu * menu, std::initializer_list<const char *> names) {
        for (const char * n : names) {
            if (n[0] == '-')
                menu->addSeparator();
            else
                menu->addAction(action(n));
        }
    };
    QMenu * file = bar->addMenu("&File");
    file->setObjectName("FileMenu");
    add(file, { "ActionFileNew", "-", "ActionFileOpen" });
    // The submenus for recent projects and examples are created empty to fix their place in the
    // menu. The constructor fills them after the settings are loaded, since their content depends
    // on those.
    MRUlist = file->addMenu("Recent projects");
    MRUlist->setObjectName("MRUlist");
    ExampleMenu = file->addMenu("Examples");
    ExampleMenu->setObjectName("ExampleMenu");
    add(file, { "-", "ActionFileSave", "ActionFileSaveAs", "ActionFileReload", "ActionFileExportPackage",
                "ActionFileImportPackage", "ActionFileClose", "-", "ActionFilePrintSetup", "ActionFilePrint", "-",
                "ActionFilePreferences", "-", "ActionFileQuit" });
    QMenu * edit = bar->addMenu("&Edit");
    add(edit, { "ActionEditUndo", "ActionEditRedo", "-", "ActionEditProjectInfo", "act_EditWallData",
                "ActionEditSolution", "ActionEditFlipX", "ActionEditFlipY", "-", "ActionEditProjectFile" });
    QMenu * view = bar->addMenu("&View");
    add(view, { "ActionViewMaterials", "ActionViewConditions", "ActionViewOutputs", "ActionViewConstruction",
                "ActionViewAssignments", "ActionViewAll", "-", "ActionViewDefaultLayout1",
                "ActionViewDefaultLayout2", "ActionViewSaveLayout", "ActionViewRestoreLayout", "-", "ShowCaptions",
                "mni_ShowConsole" });
    QMenu * sim = bar->addMenu("&Simulation");
    add(sim, { "ActionSimSetup", "ActionSimSolverSetup", "-", "ActionSimPollutantOptions", "ActionSimSaltOptions",
               "ActionSimOutputOptions", "-", "ActionSimRun", "ActionSimRunBatch" });
    QMenu * tools = bar->addMenu("&Tools");
    add(tools, { "ActionToolsPostProc", "ActionToolsOutputConverter", "ActionToolsConvertClimateFiles" });
    PluginsMenu = bar->addMenu("Plugins");
    PluginsMenu->setObjectName("PluginsMenu");
    QMenu * help = bar->addMenu("&Help");
    add(help, { "ActionHelpPage", "-", "ActionHelpVisitHomepage", "ActionHelpCheckForUpdates", "ActionHelpReport",
                "act_helpForum", "-", "ActionHelpAbout" });
}

void TMorMainForm::buildToolBar() {
    ToolBar = addToolBar("Tools");
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(16, 16));
    // Rows without a name are separators. The names refer to the same actions as the menus, so
    // enabling or disabling a command acts on both places at once.
    const struct { const char * name; QStyle::StandardPixmap icon; const char * caption; } buttons[] = {
        { "ActionFileNew", QStyle::SP_FileIcon, "New" },
        { "ActionFileOpen", QStyle::SP_DialogOpenButton, "Open" },
        { "ActionFileSave", QStyle::SP_DialogSaveButton, "Save" },
        { "ActionFileSaveAs", QStyle::SP_DriveFDIcon, "Save as" },
        { "ActionFileReload", QStyle::SP_BrowserReload, "Reload" },
        { nullptr, QStyle::SP_CustomBase, nullptr },
        { "ActionViewMaterials", QStyle::SP_FileDialogListView, "Materials" },
        { "ActionViewConditions", QStyle::SP_FileDialogDetailedView, "Conditions" },
        { "ActionViewOutputs", QStyle::SP_FileDialogContentsView, "Outputs" },
        { nullptr, QStyle::SP_CustomBase, nullptr },
        { "ActionEditUndo", QStyle::SP_ArrowBack, "Undo" },
        { "ActionEditRedo", QStyle::SP_ArrowForward, "Redo" },
        { nullptr, QStyle::SP_CustomBase, nullptr },
        { "ActionSimRun", QStyle::SP_MediaPlay, "Sim..." },
        { "ActionToolsPostProc", QStyle::SP_FileDialogInfoView, "Post-Proc" },
        { "act_convertToQ6", QStyle::SP_ArrowRight, "Convert Q6" },
    };
    for (const auto & b : buttons) {
        if (b.name == nullptr) {
            ToolBar->addSeparator();
            continue;
        }
        QAction * a = action(b.name);
        a->setIcon(style()->standardIcon(b.icon));
        // Qt shows the icon text on tool buttons and the full text in menus. The same action
        // therefore reads "Sim..." on the toolbar and "Run Simulation..." in the menu.
        a->setIconText(b.caption);
        ToolBar->addAction(a);
    }
}

// --- first show, close and activation ------------------------------------------------

void TMorMainForm::createForms() {
    // Runs once, from FormShow. The services get their runner and settings first, then the form
    // table creates the forms and the global form pointers used below become valid. Each form then
    // gets what it needs from this window.
    SimServices::setRunner(m_runner);
    SimServices::setConfig(&m_config);
    m_forms = MorFormTable::create(this);
    MorNewProjectForm->setConfig(&m_config);
    MorConstructionForm->setModalRunner(m_runner);
    MorConditionsForm->setModalRunner(m_runner);
    MorConditionsForm->setConfig(&m_config);
    m_conditionDialogs.reset(new MorConditionDialogs(*m_runner));
    m_conditionDialogs->install();
    MorConsoleForm->setShowConsoleAction(action("mni_ShowConsole"));
    MorConsoleForm->setLayoutManager(&m_config.layoutManager);
    MorConsoleForm->setConstructionHeight = [](int height) {
        // the height of the frame, as the layouts count it
        if (MorConstructionForm != nullptr) {
            // Changes the height alone: left, top and width are read from the view and handed back
            // unchanged.
            LayoutForm & view = MorConstructionForm->layoutForm();
            view.setBounds(view.left(), view.top(), view.width(), height);
        }
    };
    // From now on messages reach the console window. The settings warnings that follow depend on
    // this, as they would otherwise not be seen there.
    m_receiver->setConsole(MorConsoleForm);
    // The settings file was read before the console view existed: what
    // could not be taken of it (and why, and what to do) is said here.
    for (const std::string & warning : m_config.settingsWarnings())
        ZBL::message(warning, ZBL::MSG_WARNING, "[TMorMainForm::loadSettings]", 0);
    // The views are separate windows where the user edits: the menu's keys
    // (Ctrl+S, Ctrl+Z, F3...) work there as in this window.
    QList<QAction *> menuActions;
    // Collects every registered action, so a command added in buildActions gets its key in the
    // view windows without further work here.
    for (const auto & named : m_actions)
        menuActions.append(named.second);
    for (QWidget * view : std::initializer_list<QWidget *>{ MorConstructionForm, MorOutputsForm, MorConditionsForm,
                                                            MorMaterialsForm, MorAssignmentsForm, MorConsoleForm })
        PLATFORM::shareShortcuts(*view, menuActions);
}

void TMorMainForm::showEvent(QShowEvent * event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again. The set-up belongs to the first
    // one only, which m_shown records.
    if (!m_shown)
        FormShow();
}

// The first-show sequence: forms, plug-ins, toolbar, layouts, then the project. The project comes
// last because opening one updates and shows the views, which must exist and have their places by
// then.
void TMorMainForm::FormShow() {
    if (m_shown)
        return;
    // Set before the work starts: it blocks a second run if another show event arrives meanwhile,
    // and updateAllViews needs it to touch the views when a project is opened below.
    m_shown = true;
    createForms();
    buildPluginsMenu();
    action("ShowCaptions")->setChecked(m_config.showButtonCaptions);
    // Called explicitly because setChecked does not emit triggered, the signal this method is
    // connected to.
    updateToolBarCaptions();

    MorLayoutManager & layouts = m_config.layoutManager;
    // Each window is registered under its layout slot before the layouts are computed, read and
    // applied, since those steps work on the registered windows.
    layouts.setForm(MorLayoutManager::MAIN_FORM, &m_layoutForm);
    layouts.setForm(MorLayoutManager::CONSTRUCTION_FORM, &MorConstructionForm->layoutForm());
    layouts.setForm(MorLayoutManager::ASSIGNMENTS_FORM, &MorAssignmentsForm->layoutForm());
    layouts.setForm(MorLayoutManager::MATERIALS_FORM, &MorMaterialsForm->layoutForm());
    layouts.setForm(MorLayoutManager::CONDITIONS_FORM, &MorConditionsForm->layoutForm());
    layouts.setForm(MorLayoutManager::OUTPUTS_FORM, &MorOutputsForm->layoutForm());
    layouts.setForm(MorLayoutManager::CONSOLE_FORM, &MorConsoleForm->layoutForm());
    layouts.initLayouts();
    m_config.readLayouts();

    const PLATFORM::ScreenInfo s = screen().screen();
    // Gives up only when both hold: scaling above 96 dpi and a screen smaller than layout 1 needs
    // in width or height. At 120 dpi with enough room, or at 96 dpi on a small screen, the program
    // goes on. Returning after close() keeps a project from being opened.
    if (s.dpi > 96 && (s.width < layouts.minimumWidth(1) || s.height < layouts.minimumHeight(1))) {
        boxes().messageBox("Current screen resolution and font scaling doesn't allow display of MORVENA!"
                           "\nFont scaling is higher than 100% (control settings/display)"
                           "\nChange the font scaling to lower values (100%) can improve this situation.",
                           "Critical Error", PLATFORM::MB_OK | PLATFORM::MB_ICONERROR);
        close();
        return;
    }
    layouts.applyLayouts();
    action("ActionViewRestoreLayout")->setEnabled(layouts.restorable());
    placeLayoutsWhenFramed();

    // A project named on the command line wins over the last one. The last project is opened
    // quietly: if it cannot be read, the program starts without a project and without a box the
    // user did not cause.
    if (m_config.commandLineProject.isFile())
        openProject(m_config.commandLineProject, false);
    else if (m_config.lastProject.isFile())
        openProject(m_config.lastProject, true);

    if (currentProject != nullptr) {
        // Opening a project has already shown the five editor views; this pass also brings up the
        // console, which ActionViewAllExecute leaves alone.
        for (QWidget * view : std::initializer_list<QWidget *>{ MorConstructionForm, MorOutputsForm, MorConditionsForm,
                                                                MorMaterialsForm, MorAssignmentsForm, MorConsoleForm })
            view->show();
    }
    // The mark follows what is really on screen, as the console may have stayed hidden when no
    // project was opened.
    action("mni_ShowConsole")->setChecked(MorConsoleForm->isVisible());
    // Opening a project runs ActionViewAllExecute, which leaves the filter on "Material". The
    // session starts with everything listed instead.
    MorAssignmentsForm->setFilter("All assignments");
}

// Decides whether the window may close and does the closing work. The questions are chained with
// &&, so the project is closed only after the user has agreed to all of them; a refusal leaves it
// open. False makes closeEvent ignore the request.
bool TMorMainForm::FormCloseQuery() {
    // A solver in a console window of this program ends with the program
    // (a terminal program would keep it running): not without the user's yes.
    if (TMorSolverConsoleForm::anyRunning()
        && boxes().messageDlg("The simulation is still running in its console window. Closing Morvena 5 stops it.\n"
                              "Do you want to close Morvena 5 anyway?",
                              PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
               != PLATFORM::mrYes)
        return false;
    // The post-processor's windows end with the program: their changed
    // charts are asked about first (as closing those windows asks), and
    // Cancel in any question keeps everything open, the project too.
    const bool canClose = askSaveChanges() && MORVENA_KURVEX::KurvexHandler::instance().queryCloseWindows()
                          && closeProject(false);
    // Recent list and captions are stored whenever the questions have been asked, even if the
    // answer was to stay. The list must be copied into the settings before writeRegistry saves
    // them. A refusal at the simulation question returns earlier and stores nothing.
    storeRecentProjects();
    m_config.showButtonCaptions = action("ShowCaptions")->isChecked();
    m_config.writeRegistry();
    return canClose;
}

void TMorMainForm::closeEvent(QCloseEvent * event) {
    // FormCloseQuery has already closed the project when it returns true, so nothing after this
    // point may refuse any more. The separate windows are only hidden here; the destructor deletes
    // them.
    if (FormCloseQuery()) {
        event->accept();
        for (QWidget * child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isWindow())
                child->hide();
        MORVENA_KURVEX::KurvexHandler::instance().closeWindows();
        emit closed();
    }
    else {
        event->ignore();
    }
}

bool TMorMainForm::event(QEvent * event) {
    // The base class handles the event first, so that the window's activation is complete before a
    // question about the project file may open.
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void TMorMainForm::applicationStateChanged(Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) {
        // after the activation's own handling (the main window's, when the
        // user came back to it), outside the window system's focus change
        QTimer::singleShot(0, this, [this]() {
            // The state is looked at again because the call was queued: the user may have left the
            // program in between, and the question should not appear behind another one.
            if (QGuiApplication::applicationState() == Qt::ApplicationActive)
                FormActivate();
        });
    }
    else if (!m_checkingExternalChange) {
        // the user left the program: the next activation is a new one
        m_returnFromQuestion = false;
    }
}

// Asks whether to reload a project file that another program has changed. It is reached both from
// the window's and from the application's activation, so two flags guard it:
// m_checkingExternalChange while the question is open, m_returnFromQuestion after a refusal.
// Answering No, for instance, sets the second flag; the next activation inside the program is
// ignored, and leaving the program clears it.
void TMorMainForm::FormActivate() {
    // The window becomes active again when the question closes: that is the
    // return from the question, not a new activation.
    if (currentProject == nullptr || m_checkingExternalChange || m_returnFromQuestion)
        return;
    // Set before the box opens, because the box runs its own event loop, in which further
    // activation events arrive and would stack up the same question.
    m_checkingExternalChange = true;
    try {
        if (projectFileChangedOutside()) {
            if (boxes().messageBox("The project file has been modified by an external application. Would you like "
                                   "to reload the project? (Note: Your current changes to the project will be lost!)",
                                   "Question", PLATFORM::MB_YESNO | PLATFORM::MB_ICONQUESTION) == PLATFORM::mrYes) {
                currentProject->setModified(false);
                // A copy, not a reference: closeProject deletes the project that holds the path,
                // and openProject needs it afterwards.
                const ZBL::Path path = currentProject->projectFile;
                closeProject(false);
                openProject(path, false);
            }
            else {
                // asked again once the user has left the window and comes back
                m_returnFromQuestion = true;
            }
        }
    }
    catch (...) {
        // Without this reset an exception would leave the flag set, and outside changes would not
        // be noticed for the rest of the run.
        m_checkingExternalChange = false;
        throw;
    }
    m_checkingExternalChange = false;
}

void TMorMainForm::storeProjectFileTime() {
    m_session.recordFileTime();
}

bool TMorMainForm::projectFileChangedOutside() const {
    return m_session.fileChangedOutside();
}

// --- title, commands and views ----------------------------------------------------------

void TMorMainForm::updateTitleAndActions() {
    // The states are worked out in one place from project and undo list and merely applied here.
    // Calling this method again is harmless, so it is called after anything that could alter them.
    const MainCommandStates states = MainCommandStates::of(currentProject, m_undo.get());
    setWindowTitle(PLATFORM::qtText(states.caption));
    // Names that match no action of this window are skipped, so the state table may know more
    // commands than are built here.
    for (const auto & entry : states.enabled)
        if (QAction * a = action(entry.first))
            a->setEnabled(entry.second);
    action("ActionEditUndo")->setToolTip(PLATFORM::qtText(states.undoHint));
    action("ActionEditUndo")->setStatusTip(PLATFORM::qtText(states.undoHint));
    action("ActionEditRedo")->setToolTip(PLATFORM::qtText(states.redoHint));
    action("ActionEditRedo")->setStatusTip(PLATFORM::qtText(states.redoHint));
}

void TMorMainForm::enableViewActions(bool enabled) {
    // Unlike updateTitleAndActions this does not test the lookup: each name that viewCommands()
    // returns must have been registered in buildActions.
    for (const std::string & name : MainCommandStates::viewCommands())
        action(name)->setEnabled(enabled);
}

// Brings title, commands and views in line with the current project. With a project the views
// reload their content; without one the editor views are hidden, and the console only if
// hideConsole is set. The flag has no effect while a project is open.
void TMorMainForm::updateAllViews(bool hideConsole) {
    updateTitleAndActions();
    // A change can be reported before the first show, when there are no forms. The console form
    // stands for all of them here, as they are created together.
    if (!m_shown || MorConsoleForm == nullptr)
        return;
    if (currentProject != nullptr) {
        MorConsoleForm->updateView();
        MorConstructionForm->updateView();
        MorMaterialsForm->updateView();
        MorConditionsForm->updateView();
        MorOutputsForm->updateView();
        MorAssignmentsForm->updateView();
    }
    else {
        if (hideConsole)
            MorConsoleForm->hide();
        for (QWidget * view : std::initializer_list<QWidget *>{ MorMaterialsForm, MorConditionsForm,
                                                                MorConstructionForm, MorOutputsForm,
                                                                MorAssignmentsForm })
            view->hide();
    }
}

void TMorMainForm::placeLayoutsWhenFramed() {
    // The window manager frames the main window only after it is shown, so
    // the first arrangement was computed without its title bar and borders.
    // Once the frame is there, the arrangement is computed and placed again
    // with the main window's outer height. Only a window system with a
    // window manager draws frames; elsewhere nothing waits.
    if (m_layoutForm.framed())
        return;
    PLATFORM::WindowFrame::whenFramed(*this, [this]() {
        MorLayoutManager & layouts = m_config.layoutManager;
        layouts.initLayouts();
        m_config.readLayouts();
        layouts.applyLayouts();
        action("ActionViewRestoreLayout")->setEnabled(layouts.restorable());
    }, FRAME_WAIT_MS);
}

// Switches the toolbar between icons with text and icons alone, then fits the window to it: the
// main window is just menu bar plus toolbar, so its height follows from the buttons.
void TMorMainForm::updateToolBarCaptions() {
    const bool captions = action("ShowCaptions")->isChecked();
    ToolBar->setToolButtonStyle(captions ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Minimum sizes with and without captions. The width can grow with the text: a caption 70
    // pixels wide needs 70 + 12 = 82, which beats 67, while one of 40 gives 52 and the button
    // stays at 67.
    const QSize size = captions ? QSize(67, 38) : QSize(25, 25);
    // Buttons without a default action, such as the one a toolbar adds itself for items that do
    // not fit, keep their own size.
    for (QToolButton * button : ToolBar->findChildren<QToolButton *>())
        if (button->defaultAction() != nullptr) {
            // a caption wider than the button ("Convert Q6") widens it, so
            // that it is not cut short
            const int text = captions ? button->fontMetrics().horizontalAdvance(button->text()) + 12 : 0;
            button->setFixedSize(std::max(size.width(), text), size.height());
        }
    // Lifts the fixed height set by the previous call. setFixedHeight sets both limits, and with
    // them in force the window could not follow the toolbar when captions are switched.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    ToolBar->adjustSize();
    // Sum of the two size hints: a menu bar of 22 and a toolbar of 46 pixels, for example, give a
    // fixed height of 68.
    const int height = menuBar()->sizeHint().height() + ToolBar->sizeHint().height();
    setFixedHeight(height);
    // the views go below the main window's frame, not below its client area
    m_config.layoutManager.mainFormHeight = static_cast<unsigned int>(m_layoutForm.height());
}

void TMorMainForm::showConsole(bool show) {
    if (MorConsoleForm != nullptr)
        MorConsoleForm->setConsoleShown(show);
}

// --- project file commands -----------------------------------------------------------------

bool TMorMainForm::askSaveChanges() {
    // True means the caller may go on and drop the project: nothing was changed, the changes were
    // saved, or the user chose No. With No the project stays marked as modified; closing it is the
    // caller's task.
    if (currentProject == nullptr || !currentProject->isModified())
        return true;
    const int answer = boxes().messageDlg("The project data has been changed. Do you want to save the changes?",
                                          PLATFORM::MsgDlgType::Confirmation,
                                          PLATFORM::mbYes | PLATFORM::mbNo | PLATFORM::mbCancel);
    if (answer == PLATFORM::mrCancel)
        return false;
    if (answer == PLATFORM::mrYes) {
        ActionFileSaveExecute();
        // A save that failed (its error box has named the cause) or whose
        // file dialog was cancelled leaves the project modified: going on
        // would close it and lose the changes, so the caller stops as on
        // Cancel and the project stays open.
        if (currentProject != nullptr && currentProject->isModified())
            return false;
    }
    return true;
}

// Returns false only when ask is set and the user, or a failed save, stops the closing. Callers
// that have already asked pass false to avoid a second question. Without a project it does nothing
// and reports success.
bool TMorMainForm::closeProject(bool ask) {
    if (currentProject == nullptr)
        return true;
    if (ask && !askSaveChanges())
        return false;
    m_session.close();
    // The undo steps belong to the project just closed and must not be applied to the next one.
    if (m_undo)
        m_undo->clear();
    // The project is gone by now, so this hides the editor views and disables commands; the
    // console stays for its messages.
    updateAllViews(false);
    return true;
}

// Reads the file into the current project and shows the views. The caller closes the previous
// project first. Success or failure is not returned: a caller that must know tests currentProject
// afterwards. With quiet set, a file that cannot be read produces no box and also hides the
// console.
void TMorMainForm::openProject(const ZBL::Path & path, bool quiet) {
    // A project still open here means a caller skipped closeProject. It is discarded, because the
    // session requires that none is open when it reads, and its unsaved changes go with it.
    if (currentProject != nullptr) {
        m_session.discard();
        boxes().messageDlg("The previous project was not closed before a project was opened.",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    if (!path.isFile()) {
        boxes().messageDlg("Given file doesn't exists or Unicode conversion error!\n" + path.str(),
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    try {
        // The console is emptied before reading so that whatever it holds afterwards comes from
        // this file. The test for messages further down, which may mark the project modified,
        // relies on that.
        if (MorConsoleForm != nullptr)
            MorConsoleForm->clearMessages();
        std::string error;
        // On any result but 0 the session has no open project, so the error paths need only
        // refresh the views.
        const int result = m_session.open(path, error);
        if (result != 0) {
            if (quiet) {
                updateAllViews(true);
                return;
            }
            // Result 1 means the file exists but could not be read, so it makes sense to offer it
            // in the text editor. For 2 there is no file, and just the session's text is shown.
            if (result == 1) {
                const int answer = boxes().messageDlg(
                    "Error opening project file: " + path.absolutePath().str() + ".\n"
                    + "One can find more informations in the message window in the bottom left screen corner."
                    + "\n\nRe-open project file in text editor?",
                    PLATFORM::MsgDlgType::Error, PLATFORM::mbYes | PLATFORM::mbNo);
                if (answer == PLATFORM::mrYes) {
                    sendFile2TextEdit(path.absolutePath(), m_config, PLATFORM::GuiServices::processLauncher(),
                                      boxes());
                    showConsole(true);
                }
            }
            else if (result == 2) {
                boxes().messageBox(error, "Project open error", PLATFORM::MB_OK);
            }
            updateAllViews(false);
            return;
        }
        // Only a file that was read successfully enters the recent list, and as an absolute path,
        // so that the entry works from any working directory.
        addRecentProject(path.absolutePath());
        if (MorConstructionForm != nullptr)
            MorConstructionForm->resetAspectRatio();
        ActionViewAllExecute();
        // Messages while reading mark the project modified, so that a save
        // stores what the reading made of it; where a save would give back
        // the file as it is (the messages came from the files it refers
        // to), the project is not modified.
        if (MorConsoleForm != nullptr && !MorConsoleForm->lines().isEmpty() && !m_session.savesAsItIs())
            currentProject->setModified(true);
        updateAllViews(false);
    }
    catch (const std::exception &) {
        // Leaves no half-opened project behind: if a step after reading throws, the project is
        // dropped and the views are hidden again.
        m_session.discard();
        updateAllViews(false);
    }
}

void TMorMainForm::act_FileExportPackageExecute() {
    if (currentProject == nullptr)
        return;
    try {
        const MorProject & project = *currentProject;
        const std::string packageName = project.projectFile.filename().withoutExtension().str();
        ZBL::Path folder;
        if (!PLATFORM::browseForFolder(this, "Select folder for package file.Packe name is equal to project name "
                                             "with extension '.qpp'.",
                                       project.projectFile.absolutePath().parentPath(), folder))
            return;
        // The chosen folder may be gone or unusable by the time the dialog returns, so it is
        // checked before anything is written into it.
        if (!folder.isDirectory()) {
            boxes().messageDlg("Selected output directory not valid:\n" + folder.str()
                                   + "\nCreating of package file not possible",
                               PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            return;
        }
        const ZBL::Path package = ProjectPackage::packageFile(project, folder);
        ProjectPackage::exportPackage(project, m_config.placeholderMap(), package);
        boxes().messageDlg("Package created successfully:\n" + package.str(), PLATFORM::MsgDlgType::Information,
                           PLATFORM::mbOK);
    }
    catch (const std::exception & ex) {
        boxes().messageDlg(ex.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
}

// Unpacks a package and, if the box is ticked, opens the project inside. The order protects the
// open project: extraction and the test for the project file come first, then the question about
// changes, and only then is the project closed.
void TMorMainForm::act_FileImportPackageExecute() {
    Tfrm_importProjectPackage form(this);
    if (runner().run(form) != PLATFORM::mrOk)
        return;
    const ZBL::Path package = form.packageFile();
    const ZBL::Path folder = form.outputDirectory();
    const int code = ZLIB::unzipArchive(package.str(), folder.str(), false);
    if (code != 0) {
        boxes().messageDlg(ZBL::FormatString("The package '%1' could not be extracted (error code %2).")
                               .arg(package.str()).arg(code).str(),
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    if (!form.chk_openProject->isChecked())
        return;
    const ZBL::Path project = ProjectPackage::importedProjectFile(package, folder);
    if (!project.isFile()) {
        // checked before the open project is closed, so nothing is lost
        const std::string name = package.filename().withoutExtension().str();
        boxes().messageDlg("The package does not contain '" + name + "/" + name + ".qpj'.",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    if (!askSaveChanges())
        return;
    // Closed without asking, since the line above has already settled the unsaved changes.
    closeProject(false);
    openProject(project.absolutePath(), false);
}

// Writes the project and reports errors itself: standard exceptions are caught here. Callers see a
// failure by the modified flag, which is set again below; askSaveChanges depends on this to stop a
// closing that would lose data.
void TMorMainForm::writeProject(const ZBL::Path & path) {
    try {
        m_session.write(path);
        addRecentProject(path.absolutePath());
        updateTitleAndActions();
    }
    catch (const std::exception & e) {
        ZBL::message(e.what(), ZBL::MSG_ERROR, "TMorMainForm::writeProject", -1);
        // the box names the causes too (the section, the line of the comment
        // that cannot be stored), from the general to the first one
        std::string causes;
        if (const auto * chain = dynamic_cast<const ZBL::Exception *>(&e)) {
            const std::vector<ZBL::Exception::MsgInfo> & msgs = chain->messages();
            // Walks backwards and leaves out the last entry. With three entries i starts at 2, the
            // test lowers it to 1 and then 0, so entries 1 and 0 are added. With one entry, or
            // none, the loop body does not run.
            for (std::size_t i = msgs.size() > 0 ? msgs.size() - 1 : 0; i-- > 0;)
                causes += "\n" + msgs[i].text;
        }
        boxes().messageBox(std::string(e.what()) + " Error writing project file: '" + path.absolutePath().str() + "'"
                               + causes,
                           "Morvena Error", PLATFORM::MB_OK | PLATFORM::MB_ICONERROR);
        // Marks the project as unsaved whatever state it had, so that the next close asks again.
        if (currentProject != nullptr)
            currentProject->setModified(true);
    }
}

void TMorMainForm::reloadProjectMaterials() {
    m_session.reloadProjectMaterials();
}

// Closes the old project, lets the user choose name, folder and template, then creates, saves and
// shows the new one. The old project is closed before the dialog opens, so cancelling the dialog
// leaves no project open.
void TMorMainForm::ActionFileNewExecute() {
    if (!closeProject(true) || MorNewProjectForm == nullptr)
        return;
    if (runner().run(*MorNewProjectForm) != PLATFORM::mrOk)
        return;
    const int node = MorNewProjectForm->selectedNode();
    const std::vector<ZBL::Path> & templates = MorNewProjectForm->templateFiles();
    // A selection outside the template list, such as -1 for none, gives an invalid path, and the
    // session then makes an empty project without reading a template.
    const ZBL::Path templateFile = node >= 0 && node < static_cast<int>(templates.size()) ? templates[node]
                                                                                          : ZBL::Path();
    try {
        m_session.createNew(templateFile, MorNewProjectForm->projectDirectory(),
                            MorNewProjectForm->filenameEdit->text().toStdString());
    }
    catch (const std::exception &) {
        boxes().messageDlg("Cannot read template file '" + templateFile.str() + "'.", PLATFORM::MsgDlgType::Error,
                           PLATFORM::mbOK);
        updateAllViews(false);
        return;
    }
    // createNew writes nothing, so this is the step that puts the file on disk. A failure is shown
    // by writeProject, and the new project stays open and modified.
    ActionFileSaveExecute();
    ActionViewAllExecute();
    if (currentProject == nullptr || MorConstructionForm == nullptr)
        return;
    const MorDisc & disc = currentProject->disc;
    // A geometry other than these two gets the set-up dialog for a new construction; a template
    // that already brings one of them is only displayed suitably.
    if (disc.geometry != MorDisc::PLANE2D && disc.geometry != MorDisc::RSYM) {
        MorConstructionForm->setupNewConstructionExecute();
    }
    else {
        // True when both directions have a number of steps other than 1: 10 by 5 steps gives true,
        // 10 by 1 gives false. The command only toggles, so it is run just when the present state
        // differs.
        const bool down = disc.xSteps.size() != 1 && disc.ySteps.size() != 1;
        if (MorConstructionForm->aspectRatioDown() != down)
            MorConstructionForm->toggleAspectRatioExecute();
    }
}

void TMorMainForm::ActionFileOpenExecute() {
    // Asked before the file dialog, but the project is closed only after a file was chosen.
    // Cancelling the dialog therefore keeps the project open.
    if (!askSaveChanges())
        return;
    PLATFORM::FileDialogOptions options;
    options.title = "Open";
    options.filter = PROJECT_FILTER;
    options.defaultExt = "qpj";
    const PLATFORM::FileDialogResult chosen = dialogs().openFile(options);
    if (!chosen.accepted)
        return;
    closeProject(false);
    const ZBL::Path path(chosen.file());
    try {
        // The result picks the file to open: 1 opens the chosen file itself, 2 the converted copy
        // beside it. With any other value nothing is opened, and the window stays without a
        // project.
        const int kind = convertOldProjectFile(path, projconvBinding(), m_config.installDir(), boxes(),
                                               [](const std::string & text) {
                                                   if (MorConsoleForm != nullptr)
                                                       MorConsoleForm->addText(text);
                                               });
        if (kind == 1) {
            openProject(path, false);
        }
        else if (kind == 2) {
            // The converted file has the old name with a prefix in the same folder: "wall.qpj"
            // becomes "Q5_wall.qpj".
            openProject(path.parentPath() / ("Q5_" + path.filename().str()), false);
            boxes().messageDlg("An old project file has been converted. See conversion log messages for '"
                               + path.str() + "'.", PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
            std::vector<std::string> lines;
            // The log is put into the console after the project is opened. Earlier lines would be
            // wiped by openProject, and lines present during its check could mark the project
            // modified. A negative result means the log could not be read, and it is left out.
            if (ZBL::FileReader::readAll(path.parentPath() / "conversion.log", lines, std::vector<std::string>()) >= 0
                && MorConsoleForm != nullptr)
                for (const std::string & line : lines)
                    MorConsoleForm->addText(line);
        }
    }
    catch (const ZBL::Exception & e) {
        boxes().messageDlg("Cannot open project file: '" + path.str() + "'while: " + e.what(),
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
}

void TMorMainForm::ActionFileSaveExecute() {
    if (currentProject == nullptr)
        return;
    // A project without a file name yet cannot be written in place and goes through the "Save as"
    // dialog.
    if (currentProject->projectFile.isValid())
        writeProject(currentProject->projectFile);
    else
        ActionFileSaveAsExecute();
}

void TMorMainForm::ActionFileSaveAsExecute() {
    if (currentProject == nullptr)
        return;
    PLATFORM::FileDialogOptions options;
    options.title = "Save project file as...";
    options.filter = SAVE_FILTER;
    options.defaultExt = "qpj";
    options.initialDir = ZBL::appDataDirectory().str();
    if (currentProject->projectFile.isValid())
        options.fileName = currentProject->projectFile.filename().str();
    const PLATFORM::FileDialogResult chosen = dialogs().saveFile(options);
    // The target is the chosen name with its extension replaced, so "wall.txt" is written as
    // "wall.qpj". A cancelled dialog writes nothing and leaves the modified flag as it was, which
    // askSaveChanges takes as a refusal.
    if (chosen.accepted)
        writeProject(ProjectSession::saveAsTarget(ZBL::Path(chosen.file())));
}

void TMorMainForm::ActionFileReloadExecute() {
    if (currentProject == nullptr)
        return;
    // Copied before closing, because the path lives in the project that closeProject deletes.
    const ZBL::Path path = currentProject->projectFile;
    if (closeProject(true))
        openProject(path, false);
}

void TMorMainForm::ActionFileCloseExecute() {
    closeProject(true);
}

void TMorMainForm::ActionEditProjectFileExecute() {
    if (currentProject == nullptr)
        return;
    // Saved first so that the editor shows the present state. The path is read only afterwards,
    // since the save may have asked for a new name. Edits made there are noticed by FormActivate
    // when the user comes back.
    ActionFileSaveExecute();
    if (currentProject != nullptr)
        sendFile2TextEdit(currentProject->projectFile.absolutePath(), m_config,
                          PLATFORM::GuiServices::processLauncher(), boxes());
}

// --- edit and view commands ----------------------------------------------------------------

void TMorMainForm::ActionEditUndoExecute() {
    if (m_undo)
        m_undo->undo();
    updateTitleAndActions();
}

void TMorMainForm::ActionEditRedoExecute() {
    if (m_undo)
        m_undo->redo();
    updateTitleAndActions();
}

void TMorMainForm::showView(QWidget * view) {
    if (view == nullptr)
        return;
    // Raising is needed as well: a view that is already visible but covered by others would not
    // come to the front through show().
    view->show();
    view->raise();
}

void TMorMainForm::ActionViewMaterialsExecute() {
    showView(MorMaterialsForm);
    // Each editor narrows the assignments list to what it deals with, so the user sees at once
    // where the items are used.
    if (MorAssignmentsForm != nullptr)
        MorAssignmentsForm->setFilter("Material");
}

void TMorMainForm::ActionViewConditionsExecute() {
    showView(MorConditionsForm);
    if (MorAssignmentsForm == nullptr || MorConditionsForm == nullptr)
        return;
    // Maps the active page of the conditions window to a filter of the assignments list: with
    // "Boundary" in front the list shows "Boundary condition". "Climate" has no assignments to
    // show, and a caption missing from the map leaves the filter alone.
    static const std::map<std::string, std::string> FILTERS = {
        { "Climate", "No assignments" }, { "Boundary", "Boundary condition" }, { "Initial", "Initial condition" },
        { "Field", "Field condition" }, { "Contact", "Contact condition" }
    };
    const auto it = FILTERS.find(MorConditionsForm->activePageCaption());
    if (it != FILTERS.end())
        MorAssignmentsForm->setFilter(it->second);
}

void TMorMainForm::openChartWindow(const std::vector<ZBL::Path> & files) {
    MORVENA_KURVEX::KurvexHandler::openChartWindow(files, boxes());
}

void TMorMainForm::ActionViewOutputsExecute() {
    showView(MorOutputsForm);
    if (MorAssignmentsForm != nullptr && MorOutputsForm != nullptr)
        MorAssignmentsForm->setFilter(MorOutputsForm->filesPageActive() ? "All assignments" : "No assignments");
}

void TMorMainForm::ActionViewConstructionExecute() {
    showView(MorConstructionForm);
}

void TMorMainForm::ActionViewAssignmentsExecute() {
    showView(MorAssignmentsForm);
}

// The order counts: each show raises its window, so assignments ends on top. Conditions, outputs
// and materials each set the filter, and materials is the last of them, so "Material" is what
// remains.
void TMorMainForm::ActionViewAllExecute() {
    ActionViewConditionsExecute();
    ActionViewOutputsExecute();
    ActionViewMaterialsExecute();
    ActionViewConstructionExecute();
    ActionViewAssignmentsExecute();
}

void TMorMainForm::ActionViewDefaultLayout1Execute() {
    // The index counts from 0: default layout 1 of the menu is index 0, layout 2 is index 1.
    m_config.layoutManager.setDefaultLayout(0);
    m_config.layoutManager.applyLayouts();
    ActionViewAllExecute();
}

void TMorMainForm::ActionViewDefaultLayout2Execute() {
    m_config.layoutManager.setDefaultLayout(1);
    m_config.layoutManager.applyLayouts();
    showView(MorMaterialsForm);
    ActionViewAllExecute();
}

void TMorMainForm::ActionViewSaveLayoutExecute() {
    // Takes over the present window positions, writes them to the settings and reads them back, so
    // that the restore command is enabled according to what was really stored.
    m_config.layoutManager.storeCurrentLayout();
    m_config.writeLayouts();
    m_config.readLayouts();
    action("ActionViewRestoreLayout")->setEnabled(m_config.layoutManager.restorable());
}

void TMorMainForm::ActionViewRestoreLayoutExecute() {
    // Read again before applying, so the command returns to the saved arrangement and not to
    // positions changed since.
    m_config.readLayouts();
    m_config.layoutManager.applyLayouts();
}

void TMorMainForm::ActionEditProjectInfoExecute() {
    if (MorProject * p = openProject())
        if (MorProjectInfoForm != nullptr)
            MorProjectInfoForm->editProject(*p, runner());
}

void TMorMainForm::act_convertToQ6Execute() {
    if (currentProject == nullptr)
        return;
    // Runs modally on the open project and is destroyed on return. It gets no parent window.
    Tfrm_Q5ToQ6ConvertStart dialog(currentProject, nullptr);
    runner().run(dialog);
}

MORVENA_PROJCONV::TProjconv & TMorMainForm::projconvBinding() {
    // Created at the first use and then kept until the window is destroyed, so a session that
    // converts nothing does not need the binding.
    if (!m_projconv)
        m_projconv.reset(new MORVENA_PROJCONV::TProjconv);
    return *m_projconv;
}

RESULTCONV::TResultconv & TMorMainForm::resultconvBinding() {
    if (!m_resultconv)
        m_resultconv.reset(new RESULTCONV::TResultconv);
    return *m_resultconv;
}

void TMorMainForm::setResultconvBinding(std::unique_ptr<RESULTCONV::TResultconv> binding) {
    // Takes ownership and destroys any earlier binding. Setting null makes resultconvBinding
    // create the default one at its next call.
    m_resultconv = std::move(binding);
}

// Starts the output converter in the project's results folder if there is one. Without a project,
// with a folder that does not exist yet, or with placeholders that cannot be resolved, it starts
// without a folder.
void TMorMainForm::ActionToolsOutputConverterExecute() {
    std::string folder;
    if (currentProject != nullptr) {
        try {
            const ZBL::Path results =
                currentProject->outputs.outputFolder.withReplacedPlaceholders(m_config.placeholderMap());
            if (results.isDirectory())
                folder = results.absolutePath().str();
        }
        catch (std::exception &) {
            // an unresolvable folder opens the converter without one
        }
    }
    resultconvBinding().show(folder);   // a missing library shows nothing
}

void TMorMainForm::ActionHelpVisitHomepageExecute() {
    if (MorAboutForm != nullptr)
        MorAboutForm->homePageClick();
}

void TMorMainForm::ActionHelpReportExecute() {
    if (MorAboutForm != nullptr)
        MorAboutForm->reportBugClick();
}

void TMorMainForm::act_helpForumExecute() {
    AboutBoxLines::openAddress(AboutBoxLines::forumPage(), PLATFORM::GuiServices::processLauncher());
}

void TMorMainForm::ActionFilePrintSetupExecute() {
    // the printer set-up is kept for the window's life, as the system's is
    if (!m_printer)
        m_printer.reset(new QPrinter);
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void TMorMainForm::ActionHelpCheckForUpdatesExecute() {
    TMorUpdateCheckerForm form(m_config, this);
    const int result = runner().run(form);
    // The check box counts however the dialog was closed, so the choice is kept even when the user
    // cancels the check itself.
    m_config.automaticUpdateChecks = SmallDialogRules::automaticUpdateChecksAfter(form.CheckBoxAutoUpdate->isChecked());
    // The check runs only after OK. Just the result "not newer" is reported here; errors and a new
    // version are shown through UpdateCheckWindows while the check runs.
    if (result == PLATFORM::mrOk && checkForUpdates(true, false) == UpdateCheck::NOT_NEWER)
        boxes().messageDlg("At the current time there is no newer version available!",
                           PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
}

namespace {

/*! The update check's windows: the main window's message boxes and the
    update information form. */
class UpdateCheckWindows : public UpdateCheckDisplay {
public:
    UpdateCheckWindows(PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner, QWidget * owner) :
        m_boxes(boxes), m_runner(runner), m_owner(owner) {}
    void showError(const std::string & text) override {
        m_boxes.messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    bool showNewVersion(const UpdateInfo & info) override {
        TMorUpdateInfoForm form(m_owner);
        form.fill(info);
        m_runner.run(form);
        // The answer is read after the form has closed: true when the user wants to be told about
        // this again.
        return form.CheckBoxCheckAgain->isChecked();
    }
private:
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::ModalRunner &     m_runner;
    QWidget *                   m_owner;
};

} // namespace

int TMorMainForm::checkForUpdates(bool onDemand, bool quiet) {
    // Lives for this one call and holds references to the window's services, so the check must not
    // keep it beyond its return.
    UpdateCheckWindows windows(boxes(), runner(), this);
    return UpdateCheck::check(onDemand, quiet, m_config, UpdateCheck::now(),
                              m_config.installDir() / UpdateCheck::LIBRARY_NAME, windows);
}

void TMorMainForm::TimerUpdateCheckerTimer() {
    TimerUpdateChecker.stop();
    // Without a configured host there is nothing to ask, and neither the silent check nor the
    // dialog appears.
    if (m_config.updateHost.empty())
        return;
    // With automatic checks on, the check runs quietly in the background of the user's work. With
    // the value 0 the check dialog is opened instead, where the user can start a check and set the
    // option.
    if (m_config.automaticUpdateChecks != 0)
        checkForUpdates(false, true);
    else
        ActionHelpCheckForUpdatesExecute();
}

// --- recent files, examples and plug-ins ---------------------------------------------------

void TMorMainForm::fillRecentProjectsMenu() {
    // The menu is rebuilt as a whole from m_recent, so every change of that list has to be
    // followed by a call of this method.
    MRUlist->clear();
    for (const ZBL::Path & path : m_recent.entries()) {
        QAction * item = PLATFORM::addLiteralMenuItem(*MRUlist, path.str());
        connect(item, &QAction::triggered, this, [this, item]() { recentProjectClick(item); });
    }
    MRUlist->setEnabled(!m_recent.empty());
}

void TMorMainForm::addRecentProject(const ZBL::Path & path) {
    // The list takes the size limit from the settings with each call, so a changed limit applies
    // from the next project on.
    m_recent.add(path, m_config.mruSize);
    fillRecentProjectsMenu();
}

void TMorMainForm::storeRecentProjects() {
    // Copies the list into the settings object; it reaches the disk with writeRegistry, which
    // FormCloseQuery calls right after.
    m_config.mruList = m_recent.stored();
}

void TMorMainForm::recentProjectClick(QAction * item) {
    // The path is taken from the item by value at the start, because opening a project rebuilds
    // the menu that holds the item.
    const ZBL::Path path(item->data().toString().toStdString());
    if (!closeProject(true))
        return;
    if (path.isFile()) {
        openProject(path, false);
        return;
    }
    // A missing file is not removed on its own, since it may lie on a drive that is only
    // temporarily absent; the user decides.
    if (boxes().messageBox("The project file doesn't exist or cannot be openend. Should the entry be removed from "
                           "the list of recent projects?",
                           "Morvena Question", PLATFORM::MB_YESNO | PLATFORM::MB_ICONQUESTION) == PLATFORM::mrYes) {
        m_recent.remove(path);
        fillRecentProjectsMenu();
    }
}

// Calls itself for folders, so the menu mirrors the nesting of the catalogue at any depth.
// Captions are escaped or added literally, because Qt would take an '&' in a file name as a
// shortcut mark.
void TMorMainForm::addExampleEntries(QMenu * parent, const std::vector<ExampleEntry> & entries) {
    for (const ExampleEntry & e : entries) {
        if (e.folder) {
            addExampleEntries(parent->addMenu(PLATFORM::escapeHotkeys(e.caption)), e.children);
            continue;
        }
        QAction * item = PLATFORM::addLiteralMenuItem(*parent, e.caption);
        item->setStatusTip(PLATFORM::qtText(e.hint));
        item->setToolTip(PLATFORM::qtText(e.hint));
        // Items are tied to their files through this map, keyed by the action, as the caption
        // alone does not identify the file.
        m_exampleFiles[item] = e.path;
        connect(item, &QAction::triggered, this, [this, item]() { exampleClick(item); });
    }
}

void TMorMainForm::fillExamplesMenu() {
    ExampleMenu->clear();
    // Cleared together with the menu: the keys are the menu's actions, and stale ones would point
    // to items that no longer exist.
    m_exampleFiles.clear();
    // Problems found while scanning go through the callback into a box, and the menu is filled
    // with whatever entries the scan returned.
    const std::vector<ExampleEntry> entries = ExampleCatalog::scan(
        m_config.examplesDir(), true, m_session.programPath(), [this](const std::string & message) {
            boxes().messageDlg(message, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        });
    addExampleEntries(ExampleMenu, entries);
    ExampleMenu->setEnabled(!entries.empty());
}

void TMorMainForm::exampleClick(QAction * item) {
    if (!closeProject(true))
        return;
    const auto it = m_exampleFiles.find(item);
    const ZBL::Path path(it != m_exampleFiles.end() ? it->second : std::string());
    if (!path.isValid())
        return;
    if (!path.isFile()) {
        boxes().messageDlg("This example file does not exist any longer.", PLATFORM::MsgDlgType::Error,
                           PLATFORM::mbOK);
        return;
    }
    openProject(path, false);
    // The example is opened first and saved elsewhere afterwards, because "Save as" works on the
    // open project. With No the project keeps the example's own file, and a later save writes
    // there.
    if (currentProject != nullptr
        && boxes().messageDlg("Do you want to save the example project to another directory first, so that you can "
                              "modify the project at will and still keep the original example?",
                              PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo) == PLATFORM::mrYes)
        ActionFileSaveAsExecute();
}

void TMorMainForm::buildPluginsMenu() {
    PluginsMenu->clear();
    m_plugins.scan((m_config.installDir() / "plugins").str());
    for (std::size_t i = 0; i < m_plugins.count(); ++i) {
        QAction * item = PLATFORM::addLiteralMenuItem(*PluginsMenu, m_plugins.caption(i));
        // The index is captured, not the plug-in itself, so it holds only while m_plugins stays as
        // scanned: a new scan must rebuild the menu too. The context is put together at each click
        // and thus has the project and folders of that moment.
        connect(item, &QAction::triggered, this, [this, i]() {
            PluginContext context;
            context.installDir = m_config.installDir();
            context.projectDir = m_config.placeholderPath(PathPlaceholders::PROJECT);
            context.project = currentProject;
            context.placeholders = m_config.placeholderMap();
            m_plugins.run(i, context, boxes());
        });
    }
    // without a plug-in the menu would only be an empty title: it is left out
    PluginsMenu->menuAction()->setVisible(m_plugins.count() > 0);
}

} // namespace MORVENA
