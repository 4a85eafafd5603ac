/*
 * Runs one simulation on the GUI thread and shows its messages and charts while it works.
 * execute() prepares the window, installs a message receiver and calls run(), which reads the
 * project, initialises the solver and starts it. During the run the solver reports in two ways:
 * messages go through the receiver into MemoOutputBox, and progress goes through
 * runMonitorCallback() to updateCharts(). Because the solver occupies the thread, the window
 * reacts only when one of these paths lets events run, limited by the shared pacedPump. m_solver
 * is set only while run() has a solver on its stack, and m_running keeps the window from closing
 * until the run is over.
 */
#include "gui/simulation/TMorRunMonitorForm.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/MessageHandlerRegistry.h"
#include "gui/common/MorConfig.h"
#include "gui/simulation/OutputBox.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/SolverGUIMsgReceiver.h"
#include "model/MorProject.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

// The constructor does not set this pointer; whoever creates the monitor has to. While it is null,
// the solver's progress reports are ignored.
TMorRunMonitorForm * MorRunMonitorForm = nullptr;

// 5000000 ns are 5 ms, which allows at most about 200 event passes a second.
long long TMorRunMonitorForm::eventIntervalNs = 5000000;

namespace {

// Sent as the origin of error messages; progress messages carry no origin.
const char * const RUN_ID = "TMorRunMonitorForm::run";
// Heights in pixels, handed to the model, which leaves room for the check boxes and the button row
// when it divides up the window.
const int OPTIONS_HEIGHT = 56;
const int BUTTON_HEIGHT = 28;

void progress(const std::string & text) { ZBL::message(text, ZBL::MSG_PROGRESS, nullptr, -1); }

/*! The shortest time between two pictures of the charts and of new
    messages during a run, ms. */
const int FRAME_MS = 100;

/*! The window events during a run: the program's pump, run at most once
    per TMorRunMonitorForm::eventIntervalNs. The solver reports several
    hundred times a second (a message and a chart update per output time);
    events run at the first report after the interval, so that Stop, Abort
    and the check boxes take effect within a few milliseconds without an
    event loop pass for every report. */
class PacedPump : public PLATFORM::EventPump {
public:
    // With 5 ms as the interval and reports at 0, 2, 4 and 6 ms, events run at 0 and 6. The clock
    // is restarted before the events are handled, so the time they take counts towards the
    // interval, and a nested call within it returns at once. On the very first call the clock is
    // not yet valid and events run straight away. An interval of 0 lets every call through.
    void process() override {
        if (m_clock.isValid() && m_clock.nsecsElapsed() < TMorRunMonitorForm::eventIntervalNs)
            return;
        m_clock.start();
        SimServices::pump().process();
    }

private:
    QElapsedTimer m_clock;
};

// One object for the message receiver and for updateCharts(): both kinds of report share the same
// interval instead of having one each.
PacedPump pacedPump;

} // namespace

/*! The message box of the monitor: a rich-text box with black background.
    The lines that come within one frame (FRAME_MS) are added to the box
    together when the frame is due, so that a run that sends hundreds of
    lines a second does not lay out, scroll and paint the box for each;
    until then they wait here, in their order and with their colours, and
    count as the box's last lines. flush() adds them at once. */
class MemoOutputBox : public OutputBox {
public:
    // The memo is only borrowed and must outlive this box. The timer's handler holds a pointer to
    // this object; as the timer is a member, it cannot fire after the box is gone.
    explicit MemoOutputBox(QPlainTextEdit * memo) : m_memo(memo) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { flush(); });
    }
    // Waiting lines count as well: with 10 lines in the memo and 3 waiting the result is 13, so
    // callers need not know about the delay.
    int lineCount() const override { return documentLines() + static_cast<int>(m_pending.size()); }
    std::string lastLine() const override {
        if (!m_pending.empty())
            return m_pending.back().text;
        return documentLines() == 0 ? std::string() : PLATFORM::modelText(m_memo->document()->lastBlock().text());
    }
    // Keeps the line count unchanged if there is a last line. If lines are waiting, the newest of
    // them is swapped; otherwise the last line is taken out of the memo and its replacement waits.
    // With neither, the line is simply added.
    void replaceLastLine(const std::string & line) override {
        if (m_pending.empty() && documentLines() > 0) {
            // the box's last line becomes a waiting one
            QTextCursor c(m_memo->document());
            c.movePosition(QTextCursor::End);
            c.select(QTextCursor::BlockUnderCursor);
            c.removeSelectedText();
            addLine(line);
            return;
        }
        if (!m_pending.empty())
            m_pending.pop_back();
        addLine(line);
    }
    // Colour and weight apply to one line only: they are stored with it and then reset to white
    // and normal. They must therefore be set before each line that should differ.
    void addLine(const std::string & line) override {
        m_pending.push_back(Line{ line, m_color, m_bold });
        m_color = PLATFORM::clWhite;
        m_bold = false;
        // If the last flush was 30 ms ago, the line waits and the timer is set to the remaining 70
        // ms; further lines in that time find the timer active and join it. After 100 ms or more,
        // or before the clock has ever been started, the line is shown at once. During a run this
        // also shows lines when the timer had no chance to fire, since timers need event
        // processing.
        const qint64 since = m_clock.isValid() ? m_clock.elapsed() : FRAME_MS;
        if (since >= FRAME_MS)
            flush();
        else if (!m_timer.isActive())
            m_timer.start(static_cast<int>(FRAME_MS - since));
    }
    void setSelectionColor(PLATFORM::TColor color) override { m_color = color; }
    void setSelectionBold(bool bold) override { m_bold = bold; }

    /*! Adds the waiting lines to the box and shows its end. */
    void flush() {
        // flush() is also called from addLine() and at the end of the run, when the timer may
        // still be waiting; stopping it avoids a second, needless pass.
        m_timer.stop();
        m_clock.start();
        if (m_pending.empty())
            return;
        QTextCursor c(m_memo->document());
        // The edit block joins the insertions into one change, so the memo updates its layout once
        // for all the waiting lines.
        c.beginEditBlock();
        c.movePosition(QTextCursor::End);
        for (const Line & l : m_pending) {
            // An empty document already has one block, which the first line uses; a new block here
            // would leave a blank line at the top.
            if (!m_memo->document()->isEmpty())
                c.insertBlock();
            QTextCharFormat f;
            f.setForeground(PLATFORM::toQColor(l.color));
            f.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
            c.insertText(PLATFORM::qtText(l.text), f);
        }
        c.endEditBlock();
        m_pending.clear();
        m_memo->verticalScrollBar()->setValue(m_memo->verticalScrollBar()->maximum());
    }
    /*! Forgets the waiting lines (the box is emptied). */
    void clear() {
        // Without stopping the timer and dropping the lines, output of an earlier run could still
        // turn up in the emptied memo. The memo itself has to be cleared by the caller.
        m_timer.stop();
        m_pending.clear();
    }

private:
    struct Line {
        std::string         text;
        PLATFORM::TColor    color;
        bool                bold;
    };
    int documentLines() const {
        // Qt counts one block even in an empty document, so that case is turned into 0 lines.
        return m_memo->document()->isEmpty() ? 0 : m_memo->document()->blockCount();
    }

    QPlainTextEdit *    m_memo;
    PLATFORM::TColor    m_color = PLATFORM::clWhite;
    bool                m_bold = false;
    std::vector<Line>   m_pending;
    QElapsedTimer       m_clock;    ///< since the last lines were added to the box
    QTimer              m_timer;    ///< adds the waiting lines when their frame is due
};

// The solver is given a plain function, not an object, so the form has to be found through the
// global pointer. The argument is not used; the values are read from the solver itself.
void runMonitorCallback(MORVENA_SOLVER_LIB::MorvenaCvodeSolver::FeedbackInfo) {
    if (MorRunMonitorForm != nullptr)
        MorRunMonitorForm->updateCharts();
}

TMorRunMonitorForm::TMorRunMonitorForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorRunMonitorForm");
    setWindowTitle("Solver run monitor");
    // The close button hint is left out of the title bar; other ways of closing during a run are
    // stopped by closeQuery() and closeEvent().
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint);
    setProperty("helpKeyword", "DlgMorRunMonitorForm");

    m_options = new QGroupBox("Monitor options...", this);
    m_options->setObjectName("optionsGB");
    auto * optionsLayout = new QHBoxLayout(m_options);
    solverMonitorCheck = new QCheckBox("Solver statistics", m_options);
    solverMonitorCheck->setObjectName("solverMonitorCheck");
    moistureMonitorCheck = new QCheckBox("Temperature and moisture profiles", m_options);
    moistureMonitorCheck->setObjectName("moistureMonitorCheck");
    moistureMonitorCheck->setChecked(true);
    saltMonitorCheck = new QCheckBox("Salt profiles", m_options);
    saltMonitorCheck->setObjectName("saltMonitorCheck");
    for (QCheckBox * c : { solverMonitorCheck, moistureMonitorCheck, saltMonitorCheck })
        optionsLayout->addWidget(c);
    optionsLayout->addStretch();
    // The boxes are set before they are connected: a toggle arranges the
    // panels, and those are made below.
    const bool saltAllowed = SimServices::config().options[1];
    saltMonitorCheck->setVisible(saltAllowed);
    saltMonitorCheck->setChecked(saltAllowed);

    // The indices tie the pieces together: m_views[i] sits in m_panels[i] for 0 to 5, and
    // arrangePanels() uses the same numbers. A new panel has to be entered in all these places.
    m_panels[0] = chartPanel("grp_timeSteps", "Current time step", m_model.timeSteps, m_views[0]);
    m_panels[1] = chartPanel("grp_calculationSpeed", "Current and mean calculation speed", m_model.speed, m_views[1]);
    m_panels[2] = chartPanel("grp_temperaturePv", "Temperature profile", m_model.temperature, m_views[2]);
    m_panels[3] = chartPanel("grp_moistureRHProfiles", "Moisture and relative humidity profile", m_model.moisture,
                             m_views[3]);
    m_panels[4] = chartPanel("grp_solution", "Solution composition", m_model.solution, m_views[4]);
    m_panels[5] = chartPanel("grp_molNumber", "Mol number profiles", m_model.molNumber, m_views[5]);
    // The charts get the same frame time as the message box. Values can therefore still be waiting
    // when the solver returns, which is why execute() flushes every view.
    for (PLATFORM::ChartView * view : m_views)
        view->setValuesFrameMs(FRAME_MS);
    // The first two charts, time step and speed, can be neither zoomed nor dragged with the mouse.
    for (int i = 0; i < 2; ++i) {
        m_views[i]->setInteraction(QCP::iRangeZoom, false);
        m_views[i]->setInteraction(QCP::iRangeDrag, false);
    }

    m_panels[6] = new QGroupBox("Solver messages", this);
    m_panels[6]->setObjectName("outputGB");
    outputMemo = new QPlainTextEdit(m_panels[6]);
    outputMemo->setObjectName("outputMemo");
    outputMemo->setReadOnly(true);
    outputMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    outputMemo->setStyleSheet("QPlainTextEdit { background-color: black; color: white; }");
    outputMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outputMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto * memoLayout = new QVBoxLayout(m_panels[6]);
    memoLayout->setContentsMargins(4, 4, 4, 4);
    memoLayout->addWidget(outputMemo);
    // The box is a member and is destroyed before the base class deletes the child widgets, so its
    // pointer to the memo stays valid for its whole life.
    m_box.reset(new MemoOutputBox(outputMemo));

    stopBtn = new QPushButton("&Stop", this);
    stopBtn->setObjectName("stopBtn");
    abortBtn = new QPushButton("&Abort", this);
    abortBtn->setObjectName("abortBtn");
    closeBtn = new QPushButton("&Close", this);
    closeBtn->setObjectName("closeBtn");
    connect(stopBtn, &QPushButton::clicked, this, [this]() { stopBtnClick(); });
    connect(abortBtn, &QPushButton::clicked, this, [this]() { abortBtnClick(); });
    connect(closeBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });

    for (QCheckBox * c : { solverMonitorCheck, moistureMonitorCheck, saltMonitorCheck })
        connect(c, &QCheckBox::toggled, this, [this]() { arrangePanels(); });

    // the window's frame (title bar and borders included) fills the work
    // area's height, at most 1000 pixels wide
    QRect area = PLATFORM::WindowFrame::workArea();
    if (area.isEmpty())
        area = QRect(0, 0, 1000, 700);
    // Done only after all panels and buttons exist: a change of size brings a resize event, and
    // that runs arrangePanels(), which touches each of them.
    PLATFORM::WindowFrame::place(*this, QRect(area.left(), area.top(), std::min(area.width(), 1000), area.height()));
    arrangePanels();
}

TMorRunMonitorForm::~TMorRunMonitorForm() {
    // Cleared only if it points to this window, so that destroying one monitor does not cut off
    // another that has been registered since.
    if (MorRunMonitorForm == this)
        MorRunMonitorForm = nullptr;
}

// Also sets view, which is an output parameter: the caller's entry in m_views is valid only after
// this call. The chart passed in is part of m_model.
QGroupBox * TMorRunMonitorForm::chartPanel(const char * name, const char * title, PLATFORM::ChartModel & chart,
                                           PLATFORM::ChartView *& view) {
    auto * box = new QGroupBox(title, this);
    box->setObjectName(name);
    auto * layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    view = new PLATFORM::ChartView(box);
    view->setModel(&chart);
    layout->addWidget(view);
    return box;
}

// The window has no layout of its own; the model computes all rectangles from the window size and
// the check boxes. It therefore has to run again after each change of these, and it may be called
// in the middle of a run.
void TMorRunMonitorForm::arrangePanels() {
    const bool salt = saltMonitorCheck->isChecked() && SimServices::config().options[1];
    const PanelLayout l = m_model.arrangePanels(width(), height(), OPTIONS_HEIGHT, BUTTON_HEIGHT,
                                                solverMonitorCheck->isChecked(), moistureMonitorCheck->isChecked(),
                                                salt);
    auto place = [](QWidget * w, const PanelRect & r) {
        w->setGeometry(r.left, r.top, r.width, r.height);
        w->setVisible(r.visible);
    };
    place(m_options, l.options);
    place(m_panels[0], l.timeSteps);
    place(m_panels[1], l.speed);
    place(m_panels[2], l.temperature);
    place(m_panels[3], l.moisture);
    place(m_panels[4], l.solution);
    place(m_panels[5], l.molNumber);
    place(m_panels[6], l.messages);
    m_panels[2]->setEnabled(m_model.energyChart);
    m_panels[3]->setEnabled(m_model.moistureChart);
    // Stop and Abort stand at the left, Close at the right with a margin of 8 pixels: in a window
    // 1000 wide it covers 902 to 992.
    stopBtn->setGeometry(8, l.buttonsTop, 90, BUTTON_HEIGHT);
    abortBtn->setGeometry(104, l.buttonsTop, 90, BUTTON_HEIGHT);
    closeBtn->setGeometry(width() - 98, l.buttonsTop, 90, BUTTON_HEIGHT);
    // A new size can move the visible part of the memo, so its end, with the newest messages, is
    // brought back into view.
    outputMemo->moveCursor(QTextCursor::End);
    outputMemo->ensureCursorVisible();
}

void TMorRunMonitorForm::resizeEvent(QResizeEvent * event) {
    PLATFORM::ModalForm::resizeEvent(event);
    arrangePanels();
}

// execute() and the solver are still on the call stack during a run, so closing is refused until
// m_running is false.
bool TMorRunMonitorForm::closeQuery(int result) {
    if (m_running) {
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "Solver is still running. Please use the STOP or ABORT buttons to halt the server process first!",
            PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
        return false;
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

void TMorRunMonitorForm::closeEvent(QCloseEvent * event) {
    // Asks only during a run; otherwise the event goes straight to the base class. Ignoring the
    // event is what keeps the window open in Qt.
    if (m_running && !closeQuery(PLATFORM::mrCancel)) {
        event->ignore();
        return;
    }
    PLATFORM::ModalForm::closeEvent(event);
}

// Takes only chart and message settings from project; the simulated project is read again by run()
// from flags.projectFile, so changes that are not in that file do not reach the solver.
int TMorRunMonitorForm::execute(const MorProject & project, const SolverFlags & flags) {
    m_model.start(project.disc, project.init.balanceEquations[MorInit::BE_ENERGY],
                  project.init.balanceEquations[MorInit::BE_MOISTURE]);
    for (int i = 2; i < 4; ++i)
        m_views[i]->setBackground(m_panels[i]->isEnabled() ? QBrush(Qt::white) : palette().button());
    // The waiting lines go first, then the shown ones; the box does not empty the memo by itself.
    m_box->clear();
    outputMemo->clear();
    m_running = true;
    arrangePanels();
    closeBtn->setEnabled(false);
    stopBtn->setEnabled(true);
    abortBtn->setEnabled(true);
    // Shown without a modal loop, because this function has to go on and do the work. The direct,
    // unpaced event pass gives the window a chance to appear before reading the project blocks the
    // thread.
    show();
    PLATFORM::WindowFrame::move(*this, 0, 0);
    SimServices::pump().process();

    // The receiver lives on this stack frame, so the earlier handler has to be back in place
    // before the function returns. run() catches the exceptions of the simulation, and that line
    // is therefore reached after a failed run too.
    ZBL::MessageHandler * previous = ZBL::MessageHandlerRegistry::instance().currentHandler;
    SolverGUIMsgReceiver receiver(flags.verbosityLevel, project.init.solverSettings.writeSolverOutputFile,
                                  m_box.get(), &pacedPump);
    // opened once the run owns its results folder (run())
    // a test of the start keeps the log of the earlier run (appended to)
    receiver.deferRunLog(ZBL::Path(flags.projectFile).absolutePath().str(), flags.restart, flags.testInit);
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(&receiver);
    run(flags, receiver);
    // Covers runs that ended before the solver reported its results folder as owned, for example
    // when the project file could not be read.
    receiver.openDeferredRunLog();
    // the last lines and values of the run, which may still wait for their frame
    m_box->flush();
    for (PLATFORM::ChartView * view : m_views)
        view->flushValues();
    // The built-in default handler is put back by passing null; any other earlier handler is
    // passed as it was.
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(
        previous == &ZBL::MessageHandlerRegistry::instance().defaultHandler ? nullptr : previous);
    // Has to be false before the final modal wait, or closeQuery() would refuse the Close button.
    m_running = false;
    hide();
    closeBtn->setEnabled(true);
    stopBtn->setEnabled(false);
    abortBtn->setEnabled(false);
    SimServices::runner().run(*this);
    return 1;
}

// m_solver points to a solver local to this function, so every way out sets it back to null: the
// early return, the normal end and each handler. A new exit has to do the same, or later events
// would use a solver that no longer exists.
void TMorRunMonitorForm::run(const SolverFlags & flags, SolverGUIMsgReceiver & receiver) {
    std::unique_ptr<MorProject> project;
    try {
        project.reset(new MorProject);
        project->solverFlags = flags;
        progress(".Reading project: '" + flags.projectFile + "'\n");
        std::string errorText;
        if (project->read(ZBL::Path(flags.projectFile), errorText) != 0) {
            // The detailed reason is sent first; the exception thrown next then ends the run with
            // a general message.
            ZBL::message(errorText, ZBL::MSG_ERROR, RUN_ID, -1);
            throw ZBL::Exception("Cannot read project file. Solver aborted.", RUN_ID);
        }
        progress(".Project read successfully!\n");
        MORVENA_SOLVER_LIB::MorvenaCvodeSolver solver;
        m_solver = &solver;
        // The receiver is captured by reference, which holds because it belongs to execute() and
        // outlives this solver.
        solver.m_resultsFolderOwned = [&receiver]() { receiver.openDeferredRunLog(); };
        progress(".Initialization of solver:\n");
        if (!solver.init(*project)) {
            if (solver.m_runComplete) {
                m_solver = nullptr;
                return;     // nothing to continue: said by init()
            }
            // the log belongs to the run that owns the results folder
            if (solver.m_resultsFolderBusy)
                receiver.dropDeferredRunLog();
            throw ZBL::Exception("Cannot initialize solver. Program aborted.", RUN_ID);
        }
        progress(".Initialization complete!\n");
        // Salt series can be named only now, because the names come from the initialised solver.
        // Without a salt balance the salt panels are switched off and the solver statistics are
        // shown instead.
        if (solver.m_init.balanceEquations[MorInit::BE_SALT])
            m_model.titleSaltSeries(RunSnapshot::of(solver, m_model.profileAlongX));
        else {
            solverMonitorCheck->setChecked(true);
            saltMonitorCheck->setChecked(false);
        }
        // Needed in spite of the toggled signals: the salt branch changes no check box, and a box
        // that already has the wanted state emits nothing.
        arrangePanels();
        SimServices::pump().process();
        if (flags.testInit)
            progress("\nSolver halted after successful initialization!\n");
        else {
            progress(".Starting solver:\n\n");
            // Started directly before the run, so the reported time does not include reading and
            // initialisation.
            solver.m_stopWatch.start();
            // Set only after initialisation, so the charts are not updated from a solver that is
            // still being set up.
            solver.m_progressCallback = &runMonitorCallback;
            solver.run();
            progress("\n.Simulation finished after : " + solver.m_stopWatch.diffString() + "\n");
        }
        m_solver = nullptr;
    }
    catch (std::out_of_range &) {
        // This handler stands before the one for std::exception, from which out_of_range derives;
        // in the other order it would never be reached.
        m_solver = nullptr;
        ZBL::message("Dynamic error out of range exception!", ZBL::MSG_ERROR, RUN_ID, -1);
    }
    catch (std::exception & ex) {
        m_solver = nullptr;
        ZBL::message(ex.what(), ZBL::MSG_ERROR, RUN_ID, -1);
    }
    catch (...) {
        m_solver = nullptr;
        ZBL::message("Caught unknown exception. Program aborted.", ZBL::MSG_ERROR, RUN_ID, -1);
    }
}

// Called by the solver from within run(). The model is updated first, then onUpdate is called and
// only then do window events run, so that a click or a toggle handled here already meets the new
// values.
void TMorRunMonitorForm::updateCharts() {
    if (m_solver == nullptr)
        return;
    const bool salt = SimServices::config().options[1] && saltMonitorCheck->isChecked();
    m_model.update(RunSnapshot::of(*m_solver, m_model.profileAlongX), moistureMonitorCheck->isChecked(), salt);
    if (onUpdate)
        onUpdate();
    pacedPump.process();
}

// Ends the run early but in the regular way, by moving its end to the present: with m_t at 3650
// and an end at 7200, both the end and the next output time become 3650. The button is then
// disabled until the next execute(), while Abort stays available.
void TMorRunMonitorForm::stopBtnClick() {
    ZBL::message("Stopping solver after next output.\n", ZBL::MSG_WARNING, nullptr, -1);
    SimServices::pump().process();
    // Checked after the event pass, since the click can also arrive when no solver is set.
    if (m_solver != nullptr) {
        m_solver->m_tEnd = m_solver->m_t;
        m_solver->m_nextOutputTime = m_solver->m_t;
    }
    stopBtn->setEnabled(false);
}

// Only sets a flag for the solver to act on and leaves the end time alone. The button stays
// enabled; a second click repeats the message and sets the same flag again.
void TMorRunMonitorForm::abortBtnClick() {
    ZBL::message("Aborting solver after next integration step.\n", ZBL::MSG_WARNING, nullptr, -1);
    SimServices::pump().process();
    if (m_solver != nullptr)
        m_solver->m_abortRequested = true;
}

} // namespace MORVENA
