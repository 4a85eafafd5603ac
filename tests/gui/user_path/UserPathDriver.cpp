// The automation that the user-path build of Morvena5 compiles in (see
// gui/app/Morvena5.cpp): once the program has started on a project it acts
// as a user does, through the program's own controls and commands, with the
// program's real modal loops:
//   1. the material database browser lists the shipped materials;
//   2. "Run" from the simulation menu, "Internal Solver", "Run simulation
//      from start"; the run monitor shows the end of the run, then Close;
//   3. the result files exist and their last record lies at the end of the
//      simulated period; the main window still runs;
//   4. the post-processor on the project's results: the first result file
//      (by name) chosen in its file dialog, shown in a chart window that
//      holds data.
// Each step waits for what the user would see before acting. Any message box
// that comes up, any step that does not come within the time limit, ends the
// program with a failure and the reason on standard error. Exit code 0 only
// when every step passed.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <qcustomplot.h>

#include "gui/main_window/Morvena5Start.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "model/MorProject.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "results/Morvena5OutputData.h"

namespace {

namespace fs = std::filesystem;

/*! Longest time the whole walk may take (the simulated periods are short). */
const int TIME_LIMIT_MS = 50000;

std::string g_failure;
bool g_passed = false;

/*! The steps, polled from a timer that also fires inside the program's
    modal loops and the run's message pumps. */
class UserPath : public QObject {
public:
    UserPath() {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this]() { poll(); });
        m_timer.start(100);
    }

private:
    enum Step { START, DATABASE, OPEN_START, START_DIALOG, RUNNING, START_CLOSING, RESULTS, POST_PROCESSOR, CHART, DONE };

    void fail(const std::string & why) {
        if (m_step == DONE)
            return;
        m_step = DONE;
        g_failure = why;
        m_timer.stop();
        std::cerr << "user path failed: " << why << std::endl;
        // a failure inside a run or a modal loop: no orderly way back
        std::fflush(nullptr);
        std::_Exit(1);
    }

    void pass() {
        m_step = DONE;
        m_timer.stop();
        g_passed = true;
        std::cout << "user path passed in " << m_clock.elapsed() << " ms" << std::endl;
        QCoreApplication::exit(0);
    }

    /*! A user action that may open a modal loop: it runs from the event
        loop, so that this timer keeps coming. */
    static void later(const std::function<void()> & action) { QTimer::singleShot(0, action); }

    void poll() {
        if (m_busy || m_step == DONE)
            return;
        m_busy = true;
        if (m_clock.elapsed() > TIME_LIMIT_MS)
            fail("time limit reached at step " + std::to_string(m_step) + describe(QApplication::activeModalWidget()));
        else if (QWidget * modal = QApplication::activeModalWidget()) {
            if (auto * box = dynamic_cast<QMessageBox *>(modal))
                fail("message box \"" + box->text().toStdString() + "\" at step " + std::to_string(m_step));
            else
                act(modal);
        }
        else
            act(nullptr);
        m_busy = false;
    }

    void act(QWidget * modal) {
        using namespace MORVENA;
        switch (m_step) {
            case START:
                // the information of a first start comes as a modal window
                if (modal != nullptr && modal != MorMaterialListForm) {
                    if (auto * form = dynamic_cast<PLATFORM::ModalForm *>(modal))
                        form->closeWith(PLATFORM::mrOk);
                    return;
                }
                if (MorMainForm == nullptr || !MorMainForm->firstShowDone() || currentProject == nullptr)
                    return;
                m_project = currentProject->projectFile.absolutePath().str();
                m_endHours = currentProject->init.duration.value / 3600.0;
                m_step = DATABASE;
                later([]() { MorMaterialListForm->showForMaterials(nullptr); });
                return;
            case DATABASE: {
                if (modal != MorMaterialListForm)
                    return;
                const int rows = static_cast<int>(MorMaterialListForm->list.shown.size());
                if (rows != 6)
                    fail("the material database browser lists " + std::to_string(rows) + " materials, not 6");
                MorMaterialListForm->ButtonClose->click();
                m_step = OPEN_START;
                return;
            }
            case OPEN_START:
                if (modal != nullptr)
                    return;
                m_step = START_DIALOG;
                later([]() { MorMainForm->action("ActionSimRun")->trigger(); });
                return;
            case START_DIALOG:
                if (modal != MorSimStartForm)
                    return;
                MorSimStartForm->solverCombo->setCurrentIndex(0);
                MorSimStartForm->solverComboChange();
                MorSimStartForm->testInitCheck->setChecked(false);
                m_step = RUNNING;
                later([]() { MorSimStartForm->runButton->click(); });
                return;
            case RUNNING: {
                if (MorRunMonitorForm == nullptr || MorRunMonitorForm->running() || modal != MorRunMonitorForm)
                    return;
                const std::string messages = MorRunMonitorForm->outputMemo->toPlainText().toStdString();
                if (messages.find(".Simulation finished after : ") == std::string::npos)
                    fail("the run did not finish; its messages:\n" + messages);
                std::cout << "run finished: " << messages.substr(messages.rfind(".Simulation finished")) << std::endl;
                MorRunMonitorForm->closeBtn->click();
                m_step = START_CLOSING;
                return;
            }
            case START_CLOSING:
                if (MorRunMonitorForm != nullptr || modal != MorSimStartForm)
                    return;
                MorSimStartForm->closeButton->click();
                m_step = RESULTS;
                return;
            case RESULTS:
                if (modal != nullptr)
                    return;
                checkResults();
                m_step = POST_PROCESSOR;
                later([]() { MorMainForm->action("ActionToolsPostProc")->trigger(); });
                return;
            case POST_PROCESSOR:
                // results of the older layout come in a list, others are
                // chosen in the file dialog that opens in the results folder
                if (auto * files = dynamic_cast<TDimOutpFilesDlg *>(modal)) {
                    files->OkButton->click();
                    m_step = CHART;
                }
                else if (auto * dialog = dynamic_cast<QFileDialog *>(modal)) {
                    // the dialog lists its folder in the background: the
                    // user chooses once the files are shown
                    if (m_dialogShown < 0)
                        m_dialogShown = m_clock.elapsed();
                    if (m_clock.elapsed() - m_dialogShown < 1000)
                        return;
                    // typed into the name field, as the user does
                    if (auto * name = dialog->findChild<QLineEdit *>("fileNameEdit"))
                        name->setText(QString::fromStdString(fs::path(m_firstResult).filename().string()));
                    else
                        dialog->selectFile(QString::fromStdString(m_firstResult));
                    QPointer<QFileDialog> open(dialog);
                    later([open]() {
                        if (open != nullptr)
                            static_cast<QDialog *>(open.data())->accept();   // "Open"
                    });
                    m_step = CHART;
                }
                return;
            case CHART:
                if (modal != nullptr)
                    return;
                for (QWidget * w : QApplication::topLevelWidgets())
                    if (dynamic_cast<TChart2DForm *>(w) != nullptr && w->isVisible() && chartHasData(*w)) {
                        if (MorMainForm == nullptr || !MorMainForm->isVisible())
                            fail("the main window is gone");
                        pass();
                        return;
                    }
                return;
            case DONE:
                return;
        }
    }

    /*! The modal window the user would see, with its texts. */
    static std::string describe(QWidget * modal) {
        if (modal == nullptr)
            return ", no modal window";
        std::string text = ", modal window " + std::string(modal->metaObject()->className()) + " \""
                           + modal->windowTitle().toStdString() + "\"";
        for (QLabel * label : modal->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                text += "\n  " + label->text().toStdString();
        return text;
    }

    static bool chartHasData(QWidget & window) {
        for (QCustomPlot * plot : window.findChildren<QCustomPlot *>())
            for (int i = 0; i < plot->plottableCount(); ++i)
                if (QCPPlottableInterface1D * data = plot->plottable(i)->interface1D())
                    if (data->dataCount() > 1)
                        return true;
        return false;
    }

    /*! Every result file of the project's results folder reads back and its
        last record lies at the end of the simulated period. */
    void checkResults() {
        using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
        const fs::path project(m_project);
        const fs::path folder = project.parent_path() / (project.stem().string() + ".results");
        int count = 0;
        std::error_code ec;
        for (const fs::directory_entry & e : fs::directory_iterator(folder, ec)) {
            if (e.path().extension() != ".out")
                continue;
            Morvena5OutputData data;
            std::string error;
            if (!data.read(e.path().string(), false, error))
                fail("cannot read " + e.path().string() + ": " + error);
            if (data.m_timePoints.empty())
                fail(e.path().string() + " holds no record");
            double last = data.m_timePoints.back();
            if (data.m_timeUnit == "s")
                last /= 3600;
            else if (data.m_timeUnit == "d")
                last *= 24;
            else if (data.m_timeUnit != "h")
                fail(e.path().string() + ": unexpected time unit " + data.m_timeUnit);
            if (std::abs(last - m_endHours) > 1e-6)
                fail(e.path().string() + ": last record at " + std::to_string(last) + " h, the run ends at "
                     + std::to_string(m_endHours) + " h");
            if (m_firstResult.empty() || e.path().string() < m_firstResult)
                m_firstResult = e.path().string();
            ++count;
        }
        if (ec || count == 0)
            fail("no result files in " + folder.string());
        std::cout << count << " result files reach " << m_endHours << " h" << std::endl;
    }

    QTimer          m_timer;
    QElapsedTimer   m_clock;
    Step            m_step = START;
    bool            m_busy = false;
    std::string     m_project;
    std::string     m_firstResult;  ///< the result file charted
    qint64          m_dialogShown = -1;
    double          m_endHours = 0;
};

} // namespace

MORVENA::Morvena5Start::Hooks morvena5Automation() {
    // The walk begins with the application object: the information of a
    // first start comes as a modal window while the main window is made.
    qAddPreRoutine([]() {
        QMetaObject::invokeMethod(QCoreApplication::instance(), []() { new UserPath; }, Qt::QueuedConnection);
    });
    return MORVENA::Morvena5Start::Hooks();
}

int morvena5AutomationResult(int code) {
    if (!g_passed) {
        std::cerr << "user path failed: " << (g_failure.empty() ? "the program ended early" : g_failure) << std::endl;
        return 1;
    }
    return code;
}
