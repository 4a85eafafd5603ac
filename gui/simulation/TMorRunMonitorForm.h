#ifndef GUI_TMORRUNMONITORFORM_H
#define GUI_TMORRUNMONITORFORM_H

#include <functional>
#include <memory>

#include "gui/simulation/RunMonitorModel.h"
#include "platform/gui/ModalForm.h"
#include "solver/MorvenaCvodeSolver.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QPlainTextEdit;

namespace PLATFORM {
class ChartView;
}


namespace MORVENA {

class MorProject;
struct SolverFlags;
class MemoOutputBox;
class SolverGUIMsgReceiver;

/*! The run monitor: runs one simulation with the in-process solver on the
    GUI thread and shows its messages, step sizes, speeds and, for
    constructions one element wide, the profiles. Created by the start
    dialog for one run and destroyed after it. The solver's progress
    callback and the run's message receiver let window events run, which is
    how Stop, Abort and the check boxes act during the run. */
class TMorRunMonitorForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorRunMonitorForm(QWidget * parent = nullptr);
    ~TMorRunMonitorForm() override;

    /*! The whole run, with the final wait (modal, through the runner) until
        the user closes the window; always 1. */
    int execute(const MorProject & project, const SolverFlags & flags);
    /*! Reads the project file, initialises and runs the solver; every
        failure is reported as an error message. */
    void run(const SolverFlags & flags, SolverGUIMsgReceiver & receiver);
    /*! One progress update from the solver's state: every chart takes its
        new values at once, its curves included; the pictures of the charts
        and of new messages are drawn at most once per frame (100 ms) and
        after the run, not at each update (a run of the 1D wall makes
        several hundred updates a second, which drawing each would slow
        down a hundredfold). */
    void updateCharts();
    void arrangePanels();

    void stopBtnClick();
    void abortBtnClick();

    bool running() const { return m_running; }
    bool closeQuery(int result) override;
    RunMonitorModel & model() { return m_model; }

    /*! Called after every chart update (tests take pictures there). */
    std::function<void()> onUpdate;
    /*! During a run, window events run at most once per this many
        nanoseconds (at the solver's next message or chart update after
        it); 0: at each. */
    static long long eventIntervalNs;

    QCheckBox *     solverMonitorCheck;
    QCheckBox *     moistureMonitorCheck;
    QCheckBox *     saltMonitorCheck;
    QPushButton *   stopBtn;
    QPushButton *   abortBtn;
    QPushButton *   closeBtn;
    /*! The messages: lines with their own colour and weight in a box that
        lays out only the lines it shows (a long run sends tens of
        thousands). */
    QPlainTextEdit * outputMemo;

protected:
    void resizeEvent(QResizeEvent * event) override;
    void closeEvent(QCloseEvent * event) override;

private:
    QGroupBox * chartPanel(const char * name, const char * title, PLATFORM::ChartModel & chart,
                           PLATFORM::ChartView *& view);

    RunMonitorModel                             m_model;
    MORVENA_SOLVER_LIB::MorvenaCvodeSolver *    m_solver = nullptr;
    std::unique_ptr<MemoOutputBox>              m_box;
    bool                                        m_running = false;
    QGroupBox *                                 m_options;
    QGroupBox *                                 m_panels[7];    ///< time steps, speed, temperature, moisture, solution, mol numbers, messages
    PLATFORM::ChartView *                       m_views[6];
};

/*! The monitor of the running in-process simulation; null otherwise. */
extern TMorRunMonitorForm * MorRunMonitorForm;

/*! The solver's progress callback: updates the charts of MorRunMonitorForm. */
void runMonitorCallback(MORVENA_SOLVER_LIB::MorvenaCvodeSolver::FeedbackInfo info);

} // namespace MORVENA

#endif // GUI_TMORRUNMONITORFORM_H
