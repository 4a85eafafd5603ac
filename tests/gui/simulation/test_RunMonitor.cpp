// An in-process run of the one-dimensional example, shortened to three
// days, started from the start dialog with the internal solver and shown in
// the run monitor: its messages, charts and results; a test
// initialisation; a run stopped with Stop and continued. With
// MORVENA_SCREENSHOT_DIR set (the screenshot test under a virtual X server)
// the monitor during and after the run and the start, set-up and solver
// dialogs are pictured there.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "base/RunLock.h"
#include "gui/common/MorConfig.h"
#include "gui/main_window/MorFormTable.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSimSetupForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorSolverSetupForm.h"
#include "model/MorProject.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/EventPump.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/gui/PictureContent.h"
#include "tests/support/ElementFieldText.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path & file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/*! Saves a picture of \a w when pictures are asked for. */
void picture(QWidget & w, const std::string & name) {
    const char * dir = std::getenv("MORVENA_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == 0)
        return;
    fs::create_directories(dir);
    const std::string path = (fs::path(dir) / (name + ".png")).string();
    ASSERT_TRUE(w.grab().save(QString::fromStdString(path)));
    // a window with frames, texts and (in the monitor) curves, not a blank
    EXPECT_GE(picture_content::distinctColours(picture_content::load(path)), 8) << path;
}

class RunMonitorTest : public ::testing::Test {
protected:
    RunMonitorTest() : store("\\Software\\ZBL\\Morvena 5.9", (tmp.path() / "settings").string()),
                       config(&store, ZBL::Path((tmp.path() / "install").string())) {
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", tmp.path() / "examples", fs::copy_options::recursive);
        projectFile = tmp.path() / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj";
        std::string text = readAll(projectFile);
        const std::string duration = "DURATION                 = 730 d";
        text.replace(text.find(duration), duration.size(), "DURATION                 = 3 d");
        std::ofstream(projectFile) << text;

        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        SimServices::setRunner(&runner);
        SimServices::setConfig(&config);
        owner.reset(new QWidget);
        MorFormTable::create(owner.get());
        project.reset(new MorProject);
        std::string error;
        EXPECT_EQ(0, project->read(ZBL::Path(projectFile.string()), error)) << error;
        project->modified = false;
        project->init.solverSettings.writeSolverOutputFile = true;
        config.placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path(projectFile.parent_path().string()));
        currentProject = project.get();
        MorSimStartForm->saveProject = []() {};
        MorSimStartForm->terminal.clear();
    }
    ~RunMonitorTest() override {
        currentProject = nullptr;
        owner.reset();
        MorFormTable::release();
        SimServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }

    /*! A start from the dialog with the internal solver; the monitor's final
        wait records its messages and closes it. */
    std::string start(bool testInit, bool continueRun) {
        MorSimStartForm->beginModal();
        MorSimStartForm->solverCombo->setCurrentIndex(0);
        MorSimStartForm->solverComboChange();
        MorSimStartForm->testInitCheck->setChecked(testInit);
        std::string messages;
        runner.script([&messages, this](PLATFORM::ModalForm & form) {
            auto & monitor = dynamic_cast<TMorRunMonitorForm &>(form);
            messages = monitor.outputMemo->toPlainText().toStdString();
            timeSteps = monitor.model().timeSteps.series(0).count();
            temperatures = monitor.model().temperature.series(0).count();
            statistics = monitor.solverMonitorCheck->isChecked();
            monitor.show();
            picture(monitor, "RunMonitor_after");
            form.closeWith(PLATFORM::mrOk);
        });
        MorSimStartForm->runSimulation(continueRun);
        return messages;
    }

    fs::path resultsFolder() const { return projectFile.parent_path() / "BrickWall_InteriorInsulation.results"; }

    test_support::TempFolder            tmp;
    PLATFORM::IniSettingsStore          store;
    MorConfig                           config;
    PLATFORM::ScriptedMessageBoxes      boxes;
    PLATFORM::ScriptedModalRunner       runner;
    std::unique_ptr<QWidget>            owner;
    std::unique_ptr<MorProject>         project;
    fs::path                            projectFile;
    std::size_t                         timeSteps = 0;
    std::size_t                         temperatures = 0;
    bool                                statistics = false;
};

} // namespace

// The program always allows salt, so the monitor is made with the salt box
// checked; every combination of the start options makes a whole monitor
// whose boxes arrange its panels.
TEST_F(RunMonitorTest, BuiltForEveryStartOption) {
    for (const bool splash : { false, true })
        for (const bool salt : { false, true }) {
            SCOPED_TRACE(std::string("splash ") + (splash ? "on" : "off") + ", salt " + (salt ? "on" : "off"));
            config.options[0] = splash;
            config.options[1] = salt;
            TMorRunMonitorForm monitor;
            EXPECT_EQ(salt, monitor.saltMonitorCheck->isChecked());
            EXPECT_EQ(salt, !monitor.saltMonitorCheck->isHidden());
            auto * statistics = monitor.findChild<QWidget *>("grp_timeSteps");
            auto * messages = monitor.findChild<QWidget *>("outputGB");
            ASSERT_NE(nullptr, statistics);
            ASSERT_NE(nullptr, messages);
            EXPECT_FALSE(messages->isHidden());
            monitor.solverMonitorCheck->setChecked(true);
            EXPECT_FALSE(statistics->isHidden());
            monitor.solverMonitorCheck->setChecked(false);
            EXPECT_TRUE(statistics->isHidden());
            monitor.saltMonitorCheck->setChecked(!salt);
            monitor.moistureMonitorCheck->setChecked(false);
            EXPECT_FALSE(messages->isHidden());
        }
}

TEST_F(RunMonitorTest, TestInitialisationOnly) {
    const std::string messages = start(true, false);
    EXPECT_NE(std::string::npos, messages.find(".Reading project: '" + projectFile.string() + "'"));
    EXPECT_NE(std::string::npos, messages.find(".Project read successfully!"));
    EXPECT_NE(std::string::npos, messages.find(".Initialization complete!"));
    EXPECT_NE(std::string::npos, messages.find("Solver halted after successful initialization!"));
    EXPECT_EQ(std::string::npos, messages.find("Simulation finished after"));
    EXPECT_EQ(0u, timeSteps);   // no callback
    EXPECT_TRUE(statistics);    // a project without salt shows the statistics
    EXPECT_EQ(nullptr, MorRunMonitorForm);
    EXPECT_TRUE(MorSimStartForm->isEnabled());
}

// "Test init" on a project with results of an earlier run (new and
// continued start) changes none of them: result files, restart files and
// the earlier log content stay as they were.
TEST_F(RunMonitorTest, TestInitialisationLeavesTheEarlierResults) {
    start(false, false);
    const fs::path results = resultsFolder();
    // the restart point an hour before the end, as a run killed then leaves
    // it: a continued start would cut the last record off
    fs::copy_file(results / "restart.txt.backup", results / "restart.txt", fs::copy_options::overwrite_existing);
    auto content = [&results]() {
        std::map<std::string, std::string> files;
        for (const auto & e : fs::directory_iterator(results))
            if (e.is_regular_file())
                files[e.path().filename().string()] = readAll(e.path());
        return files;
    };
    const std::map<std::string, std::string> before = content();
    ASSERT_EQ(1u, before.count("temperature.out"));
    const fs::path log = projectFile.string() + ".output";
    for (const bool continued : { false, true }) {
        SCOPED_TRACE(continued ? "continued" : "new");
        const std::string logBefore = readAll(log);
        ASSERT_FALSE(logBefore.empty());
        const std::string messages = start(true, continued);
        EXPECT_NE(std::string::npos, messages.find("Solver halted after successful initialization!")) << messages;
        EXPECT_TRUE(content() == before) << "the test init changed the results folder";
        const std::string logAfter = readAll(log);
        EXPECT_EQ(0, logAfter.compare(0, logBefore.size(), logBefore)) << "the earlier log was replaced";
    }
}

TEST_F(RunMonitorTest, RunsToItsEndInTheMonitor) {
    bool pictured = false;
    // the first progress update takes a picture of the running monitor
    struct Hook {
        static void install(bool & done) {
            MorRunMonitorForm->onUpdate = [&done]() {
                if (!done && MorRunMonitorForm->model().timeSteps.series(0).count() > 5) {
                    MorRunMonitorForm->show();
                    picture(*MorRunMonitorForm, "RunMonitor_running");
                    done = true;
                }
            };
        }
    };
    // the monitor is made inside the start: the hook is installed from its first message pump
    struct InstallingPump : PLATFORM::EventPump {
        bool * done;
        void process() override {
            if (MorRunMonitorForm != nullptr && !MorRunMonitorForm->onUpdate)
                Hook::install(*done);
            pump.process();
        }
        PLATFORM::QtEventPump pump;
    } installing;
    installing.done = &pictured;
    SimServices::setPump(&installing);
    const std::string messages = start(false, false);
    SimServices::setPump(nullptr);

    EXPECT_NE(std::string::npos, messages.find(".Starting solver:"));
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
    EXPECT_GT(timeSteps, 10u);
    EXPECT_EQ(22u, temperatures);
    // the results read back: 3 days of hourly temperatures and the run log
    const std::string temperaturesFile = readAll(resultsFolder() / "temperature.out");
    EXPECT_FALSE(temperaturesFile.empty());
    EXPECT_TRUE(fs::exists(resultsFolder() / "restart.txt"));
    const std::string log = readAll(projectFile.string() + ".output");
    EXPECT_NE(std::string::npos, log.find("Simulation finished after"));
    EXPECT_TRUE(boxes.unscripted.empty());
}

// A run in the program while another run (another program, or the console
// solver) owns the results folder is refused and names the folder; it leaves
// that run's log alone, also when the other run has not opened it yet.
TEST_F(RunMonitorTest, RunOfAResultsFolderThatAnotherRunOwnsIsRefused) {
    fs::create_directories(resultsFolder());
    const std::string earlier = "the log of the run that owns the folder\n";
    std::ofstream(projectFile.string() + ".output") << earlier;
    ZBL::RunLock other;
    ASSERT_TRUE(other.lockFolder(fs::canonical(resultsFolder()).string()));
    for (bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "continued" : "new");
        const std::string messages = start(false, continued);
        EXPECT_NE(std::string::npos, messages.find("Another run is using the results folder '" +
                                                   fs::canonical(resultsFolder()).string() + "'")) << messages;
        EXPECT_EQ(std::string::npos, messages.find(".Starting solver:"));
        EXPECT_EQ(earlier, readAll(projectFile.string() + ".output"));
        EXPECT_FALSE(fs::exists(resultsFolder() / "temperature.out"));
    }
    other.release();

    // once the folder is free the run goes ahead and writes its own log
    const std::string messages = start(false, false);
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
    const std::string log = readAll(projectFile.string() + ".output");
    EXPECT_NE(std::string::npos, log.find("Reading project")) << log.substr(0, 300);
    EXPECT_NE(std::string::npos, log.find("Simulation finished after"));
    EXPECT_TRUE(boxes.unscripted.empty());
}

// A run stopped in the monitor and continued ends at its end; continued once
// more, it is complete and nothing is run.
TEST_F(RunMonitorTest, StoppedAndContinuedRunEnds) {
    // events at every report, so that Stop comes at the 25th
    struct EveryReport {
        EveryReport() : saved(TMorRunMonitorForm::eventIntervalNs) { TMorRunMonitorForm::eventIntervalNs = 0; }
        ~EveryReport() { TMorRunMonitorForm::eventIntervalNs = saved; }
        long long saved;
    } everyReport;
    struct StoppingPump : PLATFORM::EventPump {
        bool stopped = false;
        void process() override {
            if (!stopped && MorRunMonitorForm != nullptr && MorRunMonitorForm->model().updateCount > 24) {
                stopped = true;
                MorRunMonitorForm->stopBtnClick();
            }
        }
    } stopping;
    SimServices::setPump(&stopping);
    std::string messages = start(false, false);
    EXPECT_TRUE(stopping.stopped);
    EXPECT_NE(std::string::npos, messages.find("Stopping solver after next output."));
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : "));
    const std::string restart = readAll(resultsFolder() / "restart.txt");
    double stoppedAt = -1;
    std::istringstream(restart) >> stoppedAt;
    EXPECT_GT(stoppedAt, 0);
    EXPECT_LT(stoppedAt, 3 * 86400.0);

    // continued: no overwrite question, the log goes on after the continuation line
    PLATFORM::CountingEventPump counting;
    SimServices::setPump(&counting);
    messages = start(false, true);
    SimServices::setPump(nullptr);
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
    double endedAt = -1;
    std::istringstream(readAll(resultsFolder() / "restart.txt")) >> endedAt;
    EXPECT_DOUBLE_EQ(3 * 86400.0, endedAt);
    EXPECT_NE(std::string::npos, readAll(projectFile.string() + ".output").find("----------- continued -------------"));
    EXPECT_TRUE(boxes.unscripted.empty());

    // continued once more: the run is complete, nothing is continued
    messages = start(false, true);
    EXPECT_NE(std::string::npos, messages.find("The run is complete: the restart point in '")) << messages;
    EXPECT_EQ(std::string::npos, messages.find("Cannot initialize solver.")) << messages;
    EXPECT_EQ(std::string::npos, messages.find(".Starting solver:")) << messages;
    EXPECT_TRUE(boxes.unscripted.empty());
}

// A start refused at the first evaluation of the balance equations (here the
// inside heat exchange without its temperature) ends in the monitor with the
// reason and leaves every result file of the earlier run, restart.txt among
// them, as it was.
TEST_F(RunMonitorTest, RefusedStartKeepsTheEarlierResults) {
    ASSERT_NE(std::string::npos, start(false, false).find(".Simulation finished after : "));
    auto content = [this]() {
        std::map<std::string, std::string> files;
        for (const auto & e : fs::directory_iterator(resultsFolder()))
            files[e.path().filename().string()] = readAll(e.path());
        return files;
    };
    const std::map<std::string, std::string> before = content();
    ASSERT_EQ(1u, before.count("restart.txt"));

    std::string text = readAll(projectFile);
    const std::string link = "      TEMPER                   = Indoor temperature\n";
    const std::size_t at = text.find(link, text.find("NAME                     = Inside heat exchange"));
    ASSERT_NE(std::string::npos, at);
    text.erase(at, link.size());
    std::ofstream(projectFile, std::ios::trunc) << text;

    if (config.checkDataAtSolverStart)
        boxes.answer(PLATFORM::mrYes);     // overwrite the earlier results
    const std::string messages = start(false, false);
    EXPECT_NE(std::string::npos, messages.find("Error in boundary condition 'Inside heat exchange'")) << messages;
    EXPECT_NE(std::string::npos, messages.find("Climate condition of type 'Temperature' needs to be specified!"));
    EXPECT_NE(std::string::npos, messages.find("Cannot initialize solver. Program aborted."));
    EXPECT_EQ(std::string::npos, messages.find(".Starting solver:"));
    EXPECT_TRUE(content() == before) << "the refused start changed the results";
    EXPECT_TRUE(boxes.unscripted.empty());
    EXPECT_TRUE(MorSimStartForm->isEnabled());
}

// At verbose level 0 the solver reports each output with a star: the stars
// go on the last line of the message box (".Starting solver:") until it
// holds 40 characters, then on new lines of 40; one star per report.
TEST_F(RunMonitorTest, StarsFillLinesOfForty) {
    MorSimStartForm->verboseLevelCombo->setCurrentIndex(0);
    const std::string messages = start(false, false);
    MorSimStartForm->verboseLevelCombo->setCurrentIndex(1);

    const std::size_t from = messages.find(".Starting solver:");
    const std::size_t to = messages.find("\n.Simulation finished after : ");
    ASSERT_NE(std::string::npos, from) << messages;
    ASSERT_NE(std::string::npos, to) << messages;
    std::istringstream in(messages.substr(from, to - from));
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    ASSERT_GE(lines.size(), 2u) << messages;
    std::size_t stars = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t own = i == 0 ? std::string(".Starting solver:").size() : 0;
        EXPECT_EQ(std::string::npos, lines[i].find_first_not_of('*', own)) << messages;
        stars += lines[i].size() - own;
        if (i + 1 < lines.size())
            EXPECT_EQ(40u, lines[i].size()) << messages;
        else
            EXPECT_LE(lines[i].size(), 40u) << messages;
    }
    EXPECT_EQ(timeSteps, stars) << messages;
}

// Stop and Abort pressed as a user presses them: mouse clicks queued while
// a run of 30 days goes, delivered by the monitor's own event processing
// (a few milliseconds later); the run ends soon after, not at its end.
TEST_F(RunMonitorTest, ButtonsClickedDuringTheRunTakeEffect) {
    std::string text = readAll(projectFile);
    const std::string duration = "DURATION                 = 3 d";
    text.replace(text.find(duration), duration.size(), "DURATION                 = 30 d");
    std::ofstream(projectFile) << text;

    struct ClickingPump : PLATFORM::EventPump {
        const char * button = nullptr;
        bool clicked = false;
        int clickedAt = 0;
        void process() override {
            if (!clicked && MorRunMonitorForm != nullptr && MorRunMonitorForm->model().updateCount > 24) {
                clicked = true;
                clickedAt = MorRunMonitorForm->model().updateCount;
                auto * b = MorRunMonitorForm->findChild<QPushButton *>(button);
                const QPointF at(b->width() / 2.0, b->height() / 2.0);
                const QPointF global = b->mapToGlobal(at);
                QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                               Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(b, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                               Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            }
            pump.process();
        }
        PLATFORM::QtEventPump pump;
    };
    for (const char * button : { "abortBtn", "stopBtn" }) {
        SCOPED_TRACE(button);
        fs::remove_all(resultsFolder());
        ClickingPump clicking;
        clicking.button = button;
        SimServices::setPump(&clicking);
        std::string abortColour;
        bool abortBold = false;
        // the error line's looks, read before start()'s own final wait
        struct ErrorLooks {
            static void read(std::string & colour, bool & bold) {
                for (QTextBlock b = MorRunMonitorForm->outputMemo->document()->begin(); b.isValid(); b = b.next())
                    if (b.text().contains("Aborting solver...")) {
                        QTextCursor c(b);
                        c.movePosition(QTextCursor::EndOfBlock);
                        colour = c.charFormat().foreground().color().name().toStdString();
                        bold = c.charFormat().fontWeight() == QFont::Bold;
                    }
            }
        };
        MorSimStartForm->beginModal();
        MorSimStartForm->solverCombo->setCurrentIndex(0);
        MorSimStartForm->solverComboChange();
        MorSimStartForm->testInitCheck->setChecked(false);
        std::string messages;
        runner.script([&](PLATFORM::ModalForm & form) {
            auto & monitor = dynamic_cast<TMorRunMonitorForm &>(form);
            messages = monitor.outputMemo->toPlainText().toStdString();
            timeSteps = monitor.model().timeSteps.series(0).count();
            ErrorLooks::read(abortColour, abortBold);
            form.closeWith(PLATFORM::mrOk);
        });
        MorSimStartForm->runSimulation(false);
        SimServices::setPump(nullptr);
        ASSERT_TRUE(clicking.clicked);
        // the run ended soon after the click: 30 days are 720 hourly updates
        EXPECT_LT(timeSteps, 600u) << messages;
        const std::string log = readAll(projectFile.string() + ".output");
        if (std::string(button) == "abortBtn") {
            EXPECT_EQ(QColor(Qt::red).name().toStdString(), abortColour);      // the error in bold red
            EXPECT_TRUE(abortBold);
            EXPECT_NE(std::string::npos, messages.find("Aborting solver after next integration step.")) << messages;
            EXPECT_NE(std::string::npos, messages.find("Aborting solver...")) << messages;
            EXPECT_EQ(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
            EXPECT_NE(std::string::npos, log.find("Aborting solver...")) << log;
        }
        else {
            EXPECT_NE(std::string::npos, messages.find("Stopping solver after next output.")) << messages;
            EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
            double stoppedAt = -1;
            std::istringstream(readAll(resultsFolder() / "restart.txt")) >> stoppedAt;
            EXPECT_GT(stoppedAt, 0);
            EXPECT_LT(stoppedAt, 25 * 86400.0);
        }
        EXPECT_EQ(nullptr, MorRunMonitorForm);
    }
    EXPECT_TRUE(boxes.unscripted.empty());
}

// The charts as drawn at the end of a run hold what the run wrote: a
// time-step point for every progress update, one after each output time of
// the result files, and the temperature profile of the last output time, although they draw new values only a few times a second. The
// statistics charts are hidden and shown again by their check box during
// the run, and the profiles switched off and on again.
TEST_F(RunMonitorTest, DrawnChartsEndWithTheResultFiles) {
    struct TogglingPump : PLATFORM::EventPump {
        int step = 0;
        void process() override {
            if (MorRunMonitorForm != nullptr) {
                // update counts at which the boxes are clicked: statistics
                // off and on, profiles off and on, statistics off to the end
                static const int at[] = { 5, 15, 20, 25, 30 };
                QCheckBox * boxes[] = { MorRunMonitorForm->solverMonitorCheck, MorRunMonitorForm->solverMonitorCheck,
                                        MorRunMonitorForm->moistureMonitorCheck,
                                        MorRunMonitorForm->moistureMonitorCheck,
                                        MorRunMonitorForm->solverMonitorCheck };
                if (step < 5 && MorRunMonitorForm->model().updateCount > at[step])
                    boxes[step++]->click();
            }
            pump.process();
        }
        PLATFORM::QtEventPump pump;
    } toggling;
    SimServices::setPump(&toggling);
    MorSimStartForm->beginModal();
    MorSimStartForm->solverCombo->setCurrentIndex(0);
    MorSimStartForm->solverComboChange();
    MorSimStartForm->testInitCheck->setChecked(false);
    std::size_t updates = 0, modelSteps = 0;
    std::vector<double> stepTimes, speeds, locations, temperatures;
    bool statisticsShown = true;
    runner.script([&](PLATFORM::ModalForm & form) {
        auto & monitor = dynamic_cast<TMorRunMonitorForm &>(form);
        RunMonitorModel & m = monitor.model();
        updates = static_cast<std::size_t>(m.updateCount);
        modelSteps = m.timeSteps.series(0).count();
        statisticsShown = monitor.solverMonitorCheck->isChecked();
        for (PLATFORM::ChartView * view : monitor.findChildren<PLATFORM::ChartView *>()) {
            if (view->curveOf(0) == nullptr)
                continue;
            const QCPCurveDataContainer & drawn = *view->curveOf(0)->data();
            for (auto p = drawn.constBegin(); p != drawn.constEnd(); ++p) {
                if (view->model() == &m.timeSteps)
                    stepTimes.push_back(p->key);
                if (view->model() == &m.speed)
                    speeds.push_back(p->value);
                if (view->model() == &m.temperature) {
                    locations.push_back(p->key);
                    temperatures.push_back(p->value);
                }
            }
        }
        form.closeWith(PLATFORM::mrOk);
    });
    MorSimStartForm->runSimulation(false);
    SimServices::setPump(nullptr);
    ASSERT_EQ(5, toggling.step);
    EXPECT_FALSE(statisticsShown);

    // the result file: element centres, then one row per output time (the
    // time in hours and one temperature per element)
    const test_support::ElementFieldText written =
        test_support::readElementFieldText(readAll(resultsFolder() / "temperature.out"));
    const std::vector<double> & centres = written.centres;
    const std::vector<double> & outputHours = written.hours;
    const std::vector<double> & lastRow = written.lastRow;
    ASSERT_EQ(22u, centres.size());
    ASSERT_EQ(73u, outputHours.size());     // 3 days of hourly outputs and the start

    // every update drawn; the solver reports after each output time it
    // wrote (from its own time, which may lie past the output time): for
    // every output time after the start, at least as many drawn points at or
    // after it as there are output times from it on
    EXPECT_GE(updates, outputHours.size() - 1);
    EXPECT_EQ(updates, modelSteps);
    EXPECT_EQ(updates, stepTimes.size());
    EXPECT_EQ(updates, speeds.size());
    std::sort(stepTimes.begin(), stepTimes.end());
    for (std::size_t k = 1; k < outputHours.size(); ++k) {
        const double t = outputHours[k] * 3600;
        const auto from = std::lower_bound(stepTimes.begin(), stepTimes.end(), t - 1e-6 * t);
        EXPECT_GE(static_cast<std::size_t>(stepTimes.end() - from), outputHours.size() - k)
            << "reports missing after " << outputHours[k] << " h";
    }
    // the last temperature profile, as written at the last output time
    ASSERT_EQ(centres.size(), temperatures.size());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_NEAR(centres[i], locations[i], 1e-9) << "element " << i;
        EXPECT_NEAR(lastRow[i], temperatures[i], 1e-6) << "element " << i;
    }
}

// Closing the monitor's window while the run goes (as its title bar's close
// button does, an event delivered by the monitor's own event processing) is
// refused with the information box; the run goes on to its end.
TEST_F(RunMonitorTest, ClosingTheWindowDuringTheRunIsRefused) {
    // events at every report, so that the close comes in the run's midst
    struct EveryReport {
        EveryReport() : saved(TMorRunMonitorForm::eventIntervalNs) { TMorRunMonitorForm::eventIntervalNs = 0; }
        ~EveryReport() { TMorRunMonitorForm::eventIntervalNs = saved; }
        long long saved;
    } everyReport;
    struct ClosingPump : PLATFORM::EventPump {
        const PLATFORM::ScriptedMessageBoxes * boxes = nullptr;
        bool posted = false;
        int checks = 0;             ///< pump calls after the refusal
        bool visibleAfter = true;   ///< the window shown at each of them
        void process() override {
            if (MorRunMonitorForm != nullptr && MorRunMonitorForm->model().updateCount > 0) {
                if (!posted && MorRunMonitorForm->model().updateCount > 10) {
                    posted = true;
                    QCoreApplication::postEvent(MorRunMonitorForm, new QCloseEvent);
                }
                else if (!boxes->calls.empty()) {
                    ++checks;
                    visibleAfter = visibleAfter && MorRunMonitorForm->isVisible();
                }
            }
            pump.process();
        }
        PLATFORM::QtEventPump pump;
    } closing;
    closing.boxes = &boxes;
    boxes.answer(PLATFORM::mrOk);
    SimServices::setPump(&closing);
    const std::string messages = start(false, false);
    SimServices::setPump(nullptr);
    ASSERT_TRUE(closing.posted);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Solver is still running. Please use the STOP or ABORT buttons to halt the server process first!",
              boxes.calls[0].text);
    EXPECT_LT(0, closing.checks);
    EXPECT_TRUE(closing.visibleAfter);
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
    EXPECT_EQ(72u, timeSteps);
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(RunMonitorTest, DialogPictures) {
    MorSimStartForm->beginModal();
    MorSimStartForm->show();
    picture(*MorSimStartForm, "SimStartForm");
    MorSimStartForm->hide();
    MorSimSetupForm->initSettings = project->init;
    MorSimSetupForm->conditions = project->conditions;
    MorSimSetupForm->beginModal();
    MorSimSetupForm->show();
    picture(*MorSimSetupForm, "SimSetupForm");
    EXPECT_EQ(" 4 Jan 2000   0:00:00", MorSimSetupForm->simEndEdit->text().toStdString().substr(0, 21));
    MorSimSetupForm->hide();
    MorSolverSetupForm->initSettings = project->init;
    MorSolverSetupForm->beginModal();
    MorSolverSetupForm->show();
    picture(*MorSolverSetupForm, "SolverSetupForm");
    MorSolverSetupForm->hide();
}
