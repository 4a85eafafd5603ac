#ifndef GUI_TMORSIMSTARTFORM_H
#define GUI_TMORSIMSTARTFORM_H

#include <functional>
#include <string>
#include <vector>

#include "gui/simulation/SimStartModel.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace MORVENA {

/*! The simulation start dialog: the one place from which a simulation of
    the open project starts, either as a console solver process (below
    normal priority, started without a shell) or in-process under the run
    monitor. Created once at start, shown modally by "Run Simulation...". */
class TMorSimStartForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimStartForm(QWidget * parent = nullptr);

    void formShow() override;
    /*! Both start buttons: \a continueRun for "&Continue simulation". */
    void runSimulation(bool continueRun);
    void solverComboChange();
    void addToBatchBtnClick();
    void inspectLogBtnClick();
    void solverSettingsBtnClick();

    RunOptions runOptions() const;
    /*! The absolute program of the selected external solver; empty for the
        in-process solver or without an installation folder. */
    ZBL::Path solverExecutable() const;
    void updateCommandLine();
    void runInternalSolver();

    std::vector<std::string>    solverFiles;        ///< per external solver: program relative to the installation
    std::vector<std::string>    solverCaptions;
    bool                        restartRun = false;
    /*! The terminal that external solvers run in ("": in a console window
        of the program's own, TMorSolverConsoleForm); found at construction. */
    std::string                 terminal;

    /*! The main window's save actions and its "Solver settings..." command
        (tests replace them). */
    std::function<void()>       saveProject;
    std::function<void()>       saveProjectAs;
    std::function<void()>       showSolverSettings;

    QComboBox *     solverCombo;
    QPushButton *   solverSettingsBtn;
    QCheckBox *     testInitCheck;
    QCheckBox *     chk_waitAfterOutput;
    QCheckBox *     closeOnExitCheck;
    QComboBox *     verboseLevelCombo;
    QLineEdit *     commandLineEdit;
    QPushButton *   runButton;
    QPushButton *   continueButton;
    QPushButton *   addToBatchBtn;
    QPushButton *   inspectLogBtn;
    QPushButton *   closeButton;
    QPushButton *   helpButton;

private:
    void fillSolverList();
};

/*! The one instance; null before the main window's first show. */
extern TMorSimStartForm * MorSimStartForm;

} // namespace MORVENA

#endif // GUI_TMORSIMSTARTFORM_H
