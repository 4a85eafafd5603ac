/*
 * Lets the user pick a solver, shows the matching command line and starts the simulation of the
 * open project. The controls feed runOptions(), from which the shown line, the launched process
 * and the batch line are built, so that they agree. runSimulation() first has the project saved,
 * then settles the output folder and the questions about existing data, and after that branches to
 * the in-process solver or to an external process. Row 0 of solverCombo stands for the in-process
 * solver; a row n above it belongs to solverFiles[n - 1]. restartRun carries the chosen start
 * button into both branches.
 */
#include "gui/simulation/TMorSimStartForm.h"

#include <exception>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/common/MainWindowLink.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSimLogfileForm.h"
#include "gui/simulation/TMorSolverConsoleForm.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ProcessLauncher.h"
#include "platform/gui/QtConversions.h"

#include <QAction>

namespace MORVENA {

TMorSimStartForm * MorSimStartForm = nullptr;

TMorSimStartForm::TMorSimStartForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorSimStartForm");
    setWindowTitle("Start simulation");
    setProperty("helpKeyword", "DlgMorSimStartForm");
    terminal = SimStartModel::findTerminal();

    auto * settings = new QGroupBox("Solver settings", this);
    solverCombo = new QComboBox(settings);
    solverCombo->setObjectName("solverCombo");
    solverSettingsBtn = new QPushButton("Solver parameters...", settings);
    solverSettingsBtn->setObjectName("solverSettingsBtn");
    auto * settingsLayout = new QHBoxLayout(settings);
    settingsLayout->addWidget(solverCombo, 1);
    settingsLayout->addWidget(solverSettingsBtn);

    auto * start = new QGroupBox("Start options", this);
    testInitCheck = new QCheckBox("Test init", start);
    testInitCheck->setObjectName("testInitCheck");
    chk_waitAfterOutput = new QCheckBox("Wait after each output", start);
    chk_waitAfterOutput->setObjectName("chk_waitAfterOutput");
    // Hidden from the user, yet runOptions() still reads it, so the wait option stays off unless
    // code ticks the box.
    chk_waitAfterOutput->setVisible(false);
    closeOnExitCheck = new QCheckBox("Close console window after finishing simulation", start);
    closeOnExitCheck->setObjectName("closeOnExitCheck");
    verboseLevelCombo = new QComboBox(start);
    verboseLevelCombo->setObjectName("verboseLevelCombo");
    // The row index is passed on as the verbosity number by runOptions() and runInternalSolver():
    // the fourth row has index 3 and gives verbosity 3. Inserting or reordering rows would change
    // the level that the solver gets.
    verboseLevelCombo->addItems({ "0 - Minimal output (just dots)", "1 - Normal output (detailed init + output time)",
                                  "2 - More output (some additional info)", "3 - Verbose (more info)",
                                  "4 - Very verbose (detailed feedback for debugging)" });
    verboseLevelCombo->setCurrentIndex(1);
    commandLineEdit = new QLineEdit(start);
    commandLineEdit->setObjectName("commandLineEdit");
    runButton = new QPushButton("&Run simulation from start", start);
    runButton->setObjectName("runButton");
    continueButton = new QPushButton("&Continue simulation", start);
    continueButton->setObjectName("continueButton");
    addToBatchBtn = new QPushButton("&Add to batch file...", start);
    addToBatchBtn->setObjectName("addToBatchBtn");
    inspectLogBtn = new QPushButton("Check simulation log files...", start);
    inspectLogBtn->setObjectName("inspectLogBtn");
    auto * startLayout = new QGridLayout(start);
    startLayout->addWidget(testInitCheck, 0, 0);
    startLayout->addWidget(chk_waitAfterOutput, 0, 1);
    startLayout->addWidget(closeOnExitCheck, 1, 0, 1, 2);
    startLayout->addWidget(new QLabel("Verbose level:", start), 2, 0);
    startLayout->addWidget(verboseLevelCombo, 2, 1);
    startLayout->addWidget(new QLabel("Command line:", start), 3, 0, 1, 2);
    startLayout->addWidget(commandLineEdit, 4, 0, 1, 2);
    startLayout->addWidget(runButton, 5, 0);
    startLayout->addWidget(continueButton, 5, 1);
    startLayout->addWidget(addToBatchBtn, 6, 0);
    startLayout->addWidget(inspectLogBtn, 6, 1);

    closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("closeButton");
    helpButton = new QPushButton("&Help", this);
    helpButton->setObjectName("helpButton");
    auto * buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);
    buttons->addWidget(helpButton);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(settings);
    layout->addWidget(start);
    layout->addLayout(buttons);

    // activated is emitted for a choice by the user, not for setCurrentIndex(). fillSolverList()
    // and addToBatchBtnClick(), which set the row in code, therefore enable closeOnExitCheck
    // themselves.
    connect(solverCombo, QOverload<int>::of(&QComboBox::activated), this, [this]() { solverComboChange(); });
    // clicked likewise ignores setChecked(), so code that ticks a box has to call
    // updateCommandLine() afterwards, as addToBatchBtnClick() does.
    for (QCheckBox * c : { testInitCheck, chk_waitAfterOutput, closeOnExitCheck })
        connect(c, &QCheckBox::clicked, this, [this]() { updateCommandLine(); });
    connect(verboseLevelCombo, QOverload<int>::of(&QComboBox::activated), this, [this]() { updateCommandLine(); });
    connect(runButton, &QPushButton::clicked, this, [this]() { runSimulation(false); });
    connect(continueButton, &QPushButton::clicked, this, [this]() { runSimulation(true); });
    connect(addToBatchBtn, &QPushButton::clicked, this, [this]() { addToBatchBtnClick(); });
    connect(inspectLogBtn, &QPushButton::clicked, this, [this]() { inspectLogBtnClick(); });
    connect(solverSettingsBtn, &QPushButton::clicked, this, [this]() { solverSettingsBtnClick(); });
    connect(closeButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(helpButton, &QPushButton::clicked, this, [this]() {
        PLATFORM::showApplicationHelpKeyword(PLATFORM::modelText(property("helpKeyword").toString()), this);
    });

    // The main window pointer is tested when the callback runs, not when it is set up, so the
    // dialog can be built before the main window exists. The callbacks return nothing;
    // runSimulation() judges a save by the state of the project.
    saveProject = []() {
        if (MorMainWindow != nullptr)
            MorMainWindow->ActionFileSaveExecute();
    };
    saveProjectAs = []() {
        if (MorMainWindow != nullptr)
            MorMainWindow->ActionFileSaveAsExecute();
    };
    // The command is looked up by its action name, so renaming the action would leave the button
    // without effect.
    showSolverSettings = []() {
        if (MorMainWindow != nullptr && MorMainWindow->action("ActionSimSolverSetup") != nullptr)
            MorMainWindow->action("ActionSimSolverSetup")->trigger();
    };
}

// Fills the combo box and the file and caption lists in step. With two external solvers the combo
// has rows 0 to 2, and row 2 maps to solverFiles[1]. An entry added to one place but not the other
// would make solverExecutable() and updateCommandLine() pick the wrong program.
void TMorSimStartForm::fillSolverList() {
    solverCombo->clear();
    solverFiles.clear();
    solverCaptions.clear();
    solverCombo->addItem(SimStartModel::INTERNAL_SOLVER);
    for (const SolverEntry & e : SimStartModel::externalSolvers(SimServices::config().installDir())) {
        solverFiles.push_back(e.executable);
        solverCaptions.push_back(e.caption);
        solverCombo->addItem(PLATFORM::qtText(e.caption));
    }
    // Row 1, where there is one, is an external solver, for which the close option applies;
    // solverComboChange() does not run for a selection made in code.
    closeOnExitCheck->setEnabled(true);
    solverCombo->setCurrentIndex(1);
}

void TMorSimStartForm::formShow() {
    // Filled on the first show and then kept, so the solver choice survives closing and reopening
    // the dialog.
    if (solverCombo->count() == 0)
        fillSolverList();
    updateCommandLine();
    restartRun = false;
    bool resultsExist = false;
    if (currentProject != nullptr) {
        // A folder whose placeholders cannot be resolved counts as having no results: resultsExist
        // stays false and continuing is disabled, while the dialog still opens.
        try {
            resultsExist = SimServices::config().replacePlaceholders(currentProject->outputs.outputFolder).isDirectory();
        }
        catch (std::exception &) {
        }
    }
    continueButton->setEnabled(resultsExist);
    PLATFORM::ModalForm::formShow();
}

// Takes a snapshot of the controls. Whether the close box is enabled is passed separately from its
// tick, since solverComboChange() disables the box without clearing it.
RunOptions TMorSimStartForm::runOptions() const {
    RunOptions o;
    o.testInit = testInitCheck->isChecked();
    o.restart = restartRun;
    o.wait = chk_waitAfterOutput->isChecked();
    o.closeOnExitEnabled = closeOnExitCheck->isEnabled();
    o.closeOnExit = closeOnExitCheck->isChecked();
    o.verbosity = verboseLevelCombo->currentIndex();
    return o;
}

ZBL::Path TMorSimStartForm::solverExecutable() const {
    const int item = solverCombo->currentIndex();
    const ZBL::Path install = SimServices::config().installDir();
    // Row 0 and the no-selection index -1 drop out here, as does a row beyond the list, so item -
    // 1 below stays within solverFiles: row 1 reads element 0.
    if (item < 1 || static_cast<std::size_t>(item) > solverFiles.size() || !install.isValid())
        return ZBL::Path();
    return install / solverFiles[static_cast<std::size_t>(item - 1)];
}

// Rebuilds the shown text from the controls and replaces whatever the edit held. runSimulation()
// does not read the text back but builds its request from the same controls.
void TMorSimStartForm::updateCommandLine() {
    const int item = solverCombo->currentIndex();
    if (item < 1 || static_cast<std::size_t>(item) > solverFiles.size()) {
        commandLineEdit->setText(SimStartModel::INTERNAL_SOLVER_LINE);
        return;
    }
    const ZBL::Path project = currentProject != nullptr ? currentProject->projectFile : ZBL::Path();
    if (!project.isFile()) {
        // The line names the project by its placeholder; the settings' placeholder
        // holds the file it stands for.
        ZBL::Path file;
        // A path that cannot be made absolute is used as it stands. An invalid one leaves file
        // empty, and the placeholder is then set to that empty path.
        try {
            if (project.isValid())
                file = project.absolutePath();
        }
        catch (std::exception &) {
            file = project;
        }
        SimServices::config().setPlaceholderPath(PathPlaceholders::PROJECT_FILE, file);
    }
    commandLineEdit->setText(PLATFORM::qtText(
        SimStartModel::shownCommandLine(solverFiles[static_cast<std::size_t>(item - 1)], runOptions(), project)));
}

// The in-process solver has no console to close and no command to edit, so both controls are
// disabled. The tick itself is left alone and counts again once an external solver is chosen.
void TMorSimStartForm::solverComboChange() {
    if (solverCombo->currentIndex() == 0) {
        closeOnExitCheck->setEnabled(false);
        commandLineEdit->setText(SimStartModel::INTERNAL_SOLVER_LINE);
        commandLineEdit->setEnabled(false);
    }
    else {
        closeOnExitCheck->setEnabled(true);
        updateCommandLine();
        commandLineEdit->setEnabled(true);
    }
}

// A refusal at one of the checks returns with the dialog still open. Earlier log files are removed
// after the last question has been answered, so declining leaves them in place.
void TMorSimStartForm::runSimulation(bool continueRun) {
    // A non-null MorRunMonitorForm marks an in-process run under way, which a second start must
    // not join.
    if (currentProject == nullptr || MorRunMonitorForm != nullptr)
        return;
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    MorConfig & config = SimServices::config();
    // Two runs of one project would write the same results and logs: while
    // the console window of this program still runs the project, no second
    // start with any solver, the in-process one too (nothing is saved or
    // deleted). Runs in a terminal program are not seen.
    if (currentProject->projectFile.isValid()
        && TMorSolverConsoleForm::running(currentProject->projectFile.absolutePath().str())) {
        boxes.messageDlg("The simulation of this project is still running in its console window. Wait until it has "
                         "finished or close that window to stop it.",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    // Has to be set before the overwrite question, the log removal, runOptions() and
    // runInternalSolver(), which all depend on it.
    restartRun = continueRun;

    currentProject->outputs.outputFolder.clear();
    if (currentProject->projectFile.isValid()) {
        saveProject();
        // The save callback runs main window code that may change the open project, so the pointer
        // is tested again before use.
        if (currentProject == nullptr)
            return;
        // A project still marked as modified was not written. The external solver is given the
        // project file, so it would calculate with outdated input if the start went on.
        if (currentProject->isModified()) {
            boxes.messageDlg("Project file has been modified. It needs to be saved to run the solver!",
                             PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            return;
        }
    }
    else {
        saveProjectAs();
        if (currentProject == nullptr || currentProject->isModified())
            return;
    }

    // Evaluated from left to right, so the question appears just for a real run without output
    // assignments. An answer other than Yes stops the start.
    if (!testInitCheck->isChecked() && !SimStartModel::hasOutputAssignments(*currentProject)
        && boxes.messageDlg("You haven't assigned output files to the construction. The solver will calculate but "
                            "won't write any results. Do you really want to start the calculation?",
                            PLATFORM::MsgDlgType::Warning, PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
        return;

    ZBL::Path outputFolder;
    // A folder that cannot be resolved ends the start here, because restart.txt and the old logs
    // are looked up in it.
    try {
        outputFolder = config.replacePlaceholders(currentProject->outputs.outputFolder).absolutePath();
    }
    catch (ZBL::Exception & ex) {
        boxes.messageDlg(ex.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    // restart.txt serves as the sign of an earlier run. A continued run is not asked, and
    // checkDataAtSolverStart switches the question off for fresh runs too.
    if (config.checkDataAtSolverStart && !restartRun && (outputFolder / "restart.txt").isFile()
        && boxes.messageDlg("Some project data exist in the output location.\nDo you want to overwrite these data?",
                            PLATFORM::MsgDlgType::Warning, PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
        return;

    // Branches off before the log removal and before closeWith(), so this dialog stays open after
    // an in-process run.
    if (solverCombo->currentIndex() == 0) {
        runInternalSolver();
        return;
    }

    const ZBL::Path projectFile = currentProject->projectFile.absolutePath();
    // A test of the start and a continued run keep the logs of the earlier
    // run: the solver appends its lines to them.
    if (!testInitCheck->isChecked() && !restartRun)
        for (const ZBL::Path & log : SimStartModel::previousLogFiles(outputFolder, projectFile)) {
            try {
                if (log.isFile())
                    log.remove();
            }
            catch (ZBL::Exception &) {
                // a log that cannot be deleted is overwritten by the run
            }
        }
    // Composed with the same terminal value that selects the launcher below, so the request and
    // the way it is started agree.
    const PLATFORM::ProcessRequest request =
        SimStartModel::solverRequest(solverExecutable(), runOptions(), projectFile, terminal);
    std::string error;
    bool started = false;
    if (terminal.empty()) {
        // No terminal program to show the run in: the solver's output goes to
        // a console window of this program's own.
        auto * console =
            new TMorSolverConsoleForm(MorMainWindow != nullptr ? &MorMainWindow->mainWidget() : nullptr);
        // A console that did not start is deleted at once; one that did runs on while this dialog
        // closes, which is why its parent is the main window and not the dialog.
        started = console->start(request, projectFile.str(),
                                 closeOnExitCheck->isEnabled() && closeOnExitCheck->isChecked(), error);
        if (!started)
            delete console;
    }
    else
        started = PLATFORM::GuiServices::processLauncher().startDetached(request, error);
    if (started)
        closeWith(PLATFORM::mrOk);
    else
        boxes.messageDlg("Couldn't start solver. Start solver manually using the displayed command line! Error "
                         "messages was: " + error,
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

// Returns when monitor->execute() does. Relies on runSimulation() for a saved project and for the
// value of restartRun.
void TMorSimStartForm::runInternalSolver() {
    SolverFlags flags;
    flags.testInit = testInitCheck->isChecked();
    flags.restart = restartRun;
    flags.verbosityLevel = verboseLevelCombo->currentIndex();
    flags.projectFile = currentProject->projectFile.absolutePath().str();
    flags.programPath = (SimServices::config().installDir() / "Morvena5").absolutePath().str();

    // No second run while this one goes: the dialog and the main window wait.
    setEnabled(false);
    if (MorMainWindow != nullptr)
        MorMainWindow->mainWidget().setEnabled(false);
    TMorRunMonitorForm * monitor = new TMorRunMonitorForm(nullptr);
    MorRunMonitorForm = monitor;
    // Whatever execute() throws, the windows must be enabled again and the global pointer cleared;
    // otherwise the program would stay locked and runSimulation() would refuse later starts. The
    // exception then goes on to the caller.
    try {
        monitor->execute(*currentProject, flags);
    }
    catch (...) {
        delete monitor;
        MorRunMonitorForm = nullptr;
        setEnabled(true);
        if (MorMainWindow != nullptr)
            MorMainWindow->mainWidget().setEnabled(true);
        throw;
    }
    delete monitor;
    MorRunMonitorForm = nullptr;
    setEnabled(true);
    if (MorMainWindow != nullptr)
        MorMainWindow->mainWidget().setEnabled(true);
}

void TMorSimStartForm::addToBatchBtnClick() {
    if (currentProject == nullptr)
        return;
    // The first job of a project is put on row 1 even if another external solver was selected;
    // afterwards the user's external choice is kept. With row 2 selected, the first click switches
    // to row 1, while a later click with row 2 selected leaves it there.
    if (!currentProject->init.batchSolverChosen || solverCombo->currentIndex() == 0) {
        // a batch line always names an external solver
        solverCombo->setCurrentIndex(1);
        closeOnExitCheck->setEnabled(true);
        currentProject->init.batchSolverChosen = true;
    }
    // The tick and the cleared restart flag must be in place first, since runOptions() is read
    // twice below, for the shown line and for the batch line.
    closeOnExitCheck->setChecked(true);
    restartRun = false;
    updateCommandLine();
    const std::string line = SimStartModel::batchLine(solverExecutable(), runOptions(), currentProject->projectFile);
    if (MorBatchRunForm == nullptr)
        return;
    // A visible batch form just receives the line; a hidden one is opened with it.
    if (MorBatchRunForm->isVisible())
        MorBatchRunForm->addJob(line);
    else
        MorBatchRunForm->addJobAndShow(line);
}

void TMorSimStartForm::inspectLogBtnClick() {
    if (currentProject == nullptr || MorSimLogfileForm == nullptr)
        return;
    ZBL::Path path;
    // If resolving fails, the project path as stored is used, so the log window is still asked to
    // show the files.
    try {
        path = SimServices::config().replacePlaceholders(currentProject->projectFile).absolutePath();
    }
    catch (ZBL::Exception &) {
        path = currentProject->projectFile;
    }
    MorSimLogfileForm->showLogFiles(path);
}

void TMorSimStartForm::solverSettingsBtnClick() {
    // Calling an empty std::function would throw, hence the test.
    if (showSolverSettings)
        showSolverSettings();
}

} // namespace MORVENA
