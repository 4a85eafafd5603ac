// Commands of Morvena5 as a user gives them, in the program's own start-up
// (the function main calls) under a virtual X server, with a fresh settings
// folder and a copy of the examples: every dialog runs in Qt's own modal
// loop; only the information of a first start is answered, and the message
// boxes and file dialogs through the interfaces the program asks. One
// program start per test.
//   - "Add Climate" in the climate import dialog closes at once, without
//     being shown, when the climate database holds no import configuration;
//     with one it is shown and stays open until the chosen file is added.
//   - "Add to batch file..." in the simulation start dialog, before the batch
//     window was ever opened: the chosen batch file is loaded and the job
//     appended to its jobs, and Save writes them all into the file.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "gui/climate/TMorClimateAddForm.h"
#include "gui/climate/TMorClimateImportForm.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/conditions/TMorConditionsForm.h"
#include "gui/main_window/Morvena5Start.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! The program's modal loop for every form, but the information of a first
    start, which is closed with OK; records each form's name and result. */
class ProgramRunner : public PLATFORM::ModalRunner {
public:
    int run(PLATFORM::ModalForm & form) override {
        const std::string name = form.objectName().toStdString();
        int result;
        if (name == "MorNewVersionInfoForm") {
            form.beginModal();
            form.closeWith(PLATFORM::mrOk);
            result = form.modalResult();
        }
        else
            result = m_qt.run(form);
        runs.emplace_back(name, result);
        return result;
    }
    std::vector<std::pair<std::string, int>> runs;

private:
    PLATFORM::QtModalRunner m_qt;
};

/*! Records every message box and answers it with the next of answers, or
    with OK when none is left. */
class RecordingBoxes : public PLATFORM::MessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest & request) override {
        texts.push_back(request.text);
        if (answers.empty())
            return PLATFORM::mrOk;
        const int answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::vector<std::string> texts;
    std::vector<int> answers;
};

/*! Object names of the windows that were shown. */
class ShownWindows : public QObject {
public:
    bool eventFilter(QObject * watched, QEvent * event) override {
        if (event->type() == QEvent::Show)
            if (auto * w = qobject_cast<QWidget *>(watched); w != nullptr && w->isWindow())
                names.insert(w->objectName().toStdString());
        return false;
    }
    std::set<std::string> names;
};

/*! Steps of a user, each waiting for the modal window it acts in (null: no
    modal window), polled from a timer that also fires inside the program's
    modal loops. A step that does not come within the time limit fails the
    test and ends the program. */
class UserSteps : public QObject {
public:
    struct Step {
        std::string                 what;
        std::function<bool()>       ready;
        std::function<void()>       act;
    };

    explicit UserSteps(std::vector<Step> steps) : m_steps(std::move(steps)) {
        m_clock.start();
        connect(&m_timer, &QTimer::timeout, this, [this]() { poll(); });
        m_timer.start(50);
    }

    /*! Runs \a action from the event loop, so that a modal loop it opens
        does not hold up the steps. */
    static void later(const std::function<void()> & action) { QTimer::singleShot(0, action); }

private:
    void poll() {
        if (m_busy)
            return;
        m_busy = true;
        if (m_next == m_steps.size()) {
            m_timer.stop();
            QCoreApplication::exit(0);
        }
        else if (m_steps[m_next].ready()) {
            m_clock.restart();
            const Step & s = m_steps[m_next++];
            s.act();
        }
        else if (m_clock.elapsed() > 20000) {
            ADD_FAILURE() << "no time for the step \"" << m_steps[m_next].what << "\"";
            m_timer.stop();
            // out of every modal loop, then out of the program
            while (QWidget * modal = QApplication::activeModalWidget())
                modal->close();
            QCoreApplication::exit(1);
        }
        m_busy = false;
    }

    std::vector<Step>   m_steps;
    std::size_t         m_next = 0;
    QTimer              m_timer;
    QElapsedTimer       m_clock;
    bool                m_busy = false;
};

/*! A copy of the examples, fresh settings and data folders, and the program
    started on the one-dimensional example with the program folder as its
    installation. */
class ProgramCommands : public ::testing::Test {
protected:
    ProgramCommands() {
        ::setenv("XDG_CONFIG_HOME", (tmp.path() / "config").string().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", tmp.path() / "examples", fs::copy_options::recursive);
        project = (tmp.path() / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj").string();
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    ~ProgramCommands() override {
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
    }

    /*! Starts the program; once its main window is up, \a steps act in it. */
    int run(const std::function<std::vector<UserSteps::Step>(TMorMainForm &)> & steps) {
        std::string program = std::string(MORVENA_PROGRAM_FOLDER) + "/Morvena5";
        std::string noSplash = "--no-splash";
        std::string dir = std::string("--dir=") + MORVENA_PROGRAM_FOLDER;
        std::string file = project;
        char * argv[] = { &program[0], &noSplash[0], &dir[0], &file[0], nullptr };
        std::unique_ptr<UserSteps> user;
        Morvena5Start::Hooks hooks;
        hooks.runner = &runner;
        hooks.whenStarted = [&](TMorMainForm & w) {
            qApp->installEventFilter(&shown);
            user.reset(new UserSteps(steps(w)));
        };
        const int code = Morvena5Start::run(4, argv, hooks);
        user.reset();
        return code;
    }

    /*! Whether the form that the global \a form points to is the active
        modal window. */
    template <class Form>
    static std::function<bool()> modalIs(Form * const * form) {
        return [form]() { return *form != nullptr && QApplication::activeModalWidget() == *form; };
    }

    test_support::TempFolder        tmp{ "program_commands" };
    std::string                     project;
    ProgramRunner                   runner;
    RecordingBoxes                  boxes;
    PLATFORM::ScriptedFileDialogs   dialogs;
    ShownWindows                    shown;
};

} // namespace

TEST_F(ProgramCommands, AddClimateClosesAtOnceWithoutImportConfigurations) {
    bool addDone = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        // the program's climate database holds no import configuration
        const fs::path climate = w.config().replacePlaceholders(w.config().climateDir()).str();
        EXPECT_TRUE(fs::is_directory(climate)) << climate;
        for (const auto & entry : fs::directory_iterator(climate))
            EXPECT_NE(".cfg", entry.path().extension()) << entry.path();
        return {
            { "conditions view: Import climate data ...", []() { return QApplication::activeModalWidget() == nullptr; },
              []() { UserSteps::later([]() { MorConditionsForm->importClimaConds->trigger(); }); } },
            { "climate import dialog: Add Climate", modalIs(&MorClimateImportForm),
              [&]() {
                  UserSteps::later([&]() {
                      MorClimateImportForm->btn_addClimate->click();
                      addDone = true;
                  });
              } },
            { "back in the climate import dialog: Cancel",
              [&]() {
                  // a shown "Add climate" dialog is the fault: closed, so that the test goes on
                  if (QWidget * modal = QApplication::activeModalWidget();
                      modal != nullptr && modal->objectName() == "MorClimateAddForm")
                      static_cast<PLATFORM::ModalForm *>(modal)->closeWith(PLATFORM::mrCancel);
                  return addDone && QApplication::activeModalWidget() == MorClimateImportForm;
              },
              []() { MorClimateImportForm->ButtonCancel->click(); } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(addDone);
    EXPECT_EQ(0u, shown.names.count("MorClimateAddForm"));
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{ { "MorNewVersionInfoForm", PLATFORM::mrOk },
                                                          { "MorClimateAddForm", PLATFORM::mrCancel },
                                                          { "MorClimateImportForm", PLATFORM::mrCancel } }),
              runner.runs);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(ProgramCommands, AddClimateWithAnImportConfigurationStaysOpenUntilTheFileIsAdded) {
    // the climate database of the settings holds one import configuration
    const fs::path climate = tmp.path() / "climate";
    fs::create_directories(climate);
    std::ofstream(climate / "station.cfg")
        << "<Name>Station hourly\n<Extension>dat\n<HeaderBegin>1\nStation 20 - Station\n<Location>Station\n"
           "<HeaderEnd>\n<Data>0\nTEMP 6 C10 Temper\nLeer 2\nRH 4 % RelHum\n";
    const std::string foreign = tmp.write("berlin.dat", "Berlin-Tempelhof\n   215    65\n   198    70\n");
    dialogs.choose({ foreign });
    boxes.answers = { PLATFORM::mrYes };    // proceed in spite of the conversion's warnings
    std::string kind, location, target;
    bool addShown = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        w.config().setPlaceholderPath(PathPlaceholders::CLIMATE, ZBL::Path(climate.string()));
        return {
            { "conditions view: Import climate data ...", []() { return QApplication::activeModalWidget() == nullptr; },
              []() { UserSteps::later([]() { MorConditionsForm->importClimaConds->trigger(); }); } },
            { "climate import dialog: Add Climate", modalIs(&MorClimateImportForm),
              []() { UserSteps::later([]() { MorClimateImportForm->btn_addClimate->click(); }); } },
            { "Add climate: choose the file, Add",
              []() {
                  QWidget * modal = QApplication::activeModalWidget();
                  return modal != nullptr && modal->objectName() == "MorClimateAddForm";
              },
              [&]() {
                  auto * add = static_cast<TMorClimateAddForm *>(QApplication::activeModalWidget());
                  addShown = add->isVisible();
                  add->btn_Browse->click();
                  kind = add->cbb_climateKind->currentText().toStdString();
                  location = add->edt_location->text().toStdString();
                  target = add->edt_outputDir->text().toStdString();
                  UserSteps::later([add]() { add->btn_Add->click(); });
              } },
            { "back in the climate import dialog: Cancel",
              []() { return QApplication::activeModalWidget() == MorClimateImportForm; },
              []() { MorClimateImportForm->ButtonCancel->click(); } },
            { "main window", []() { return QApplication::activeModalWidget() == nullptr; }, []() {} },
        };
    }));
    EXPECT_TRUE(addShown);
    EXPECT_EQ("Station hourly", kind);
    EXPECT_EQ("Berlin-Tempelhof", location);
    EXPECT_EQ((std::vector<std::pair<std::string, int>>{ { "MorNewVersionInfoForm", PLATFORM::mrOk },
                                                          { "MorClimateAddForm", PLATFORM::mrOk },
                                                          { "MorClimateImportForm", PLATFORM::mrCancel } }),
              runner.runs);
    ASSERT_EQ(1u, boxes.texts.size());
    EXPECT_EQ(0u, boxes.texts[0].find("Following warnings were found:\n"));
    EXPECT_TRUE(fs::exists(fs::path(target) / "Berlin-Tempelhof" / "Temper.ccd")) << target;
    EXPECT_TRUE(fs::exists(fs::path(target) / "Berlin-Tempelhof" / "RelHum.ccd")) << target;
}

TEST_F(ProgramCommands, AddToBatchBeforeTheBatchWindowWasOpenedKeepsTheFilesJobs) {
    const std::vector<std::string> fileJobs = {
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/first.qpj\"",
        "\"/opt/morvena/morvena_solver\" --closeonexit -v1 \"/home/user/second.qpj\"",
    };
    const std::string batch = tmp.write("jobs.bat", fileJobs[0] + "\r\n\r\npause\r\n" + fileJobs[1] + "\r\n");
    dialogs.choose({ batch });
    std::vector<std::string> listed;
    std::string status, name;
    std::vector<std::string> boxesAfterFirst;
    std::vector<std::string> afterSecond;
    std::string statusSaved;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        EXPECT_FALSE(MorBatchRunForm->isVisible());
        return {
            { "main window: F3", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionSimRun")->trigger(); }); } },
            { "simulation start: Add to batch file...", modalIs(&MorSimStartForm),
              [&]() {
                  MorSimStartForm->addToBatchBtn->click();
                  for (int i = 0; i < MorBatchRunForm->lstbox_batchLines->count(); ++i)
                      listed.push_back(MorBatchRunForm->lstbox_batchLines->item(i)->text().toStdString());
                  status = MorBatchRunForm->EditStatus->text().toStdString();
                  name = MorBatchRunForm->edt_batchFileName->text().toStdString();
                  boxesAfterFirst = boxes.texts;
                  // once more, the window open: the same job is refused
                  MorSimStartForm->addToBatchBtn->click();
                  for (int i = 0; i < MorBatchRunForm->lstbox_batchLines->count(); ++i)
                      afterSecond.push_back(MorBatchRunForm->lstbox_batchLines->item(i)->text().toStdString());
                  MorSimStartForm->closeButton->click();
              } },
            { "batch window: Save, Close", []() { return QApplication::activeModalWidget() == nullptr; },
              [&]() {
                  MorBatchRunForm->btn_save->click();
                  statusSaved = MorBatchRunForm->EditStatus->text().toStdString();
                  MorBatchRunForm->ButtonClose->click();
              } },
        };
    }));
    ASSERT_EQ(1u, dialogs.calls.size());
    EXPECT_EQ("Select/enter new batch file name...", dialogs.calls[0].second.title);
    EXPECT_EQ(batch, name);
    ASSERT_EQ(3u, listed.size());
    EXPECT_EQ(fileJobs[0], listed[0]);
    EXPECT_EQ(fileJobs[1], listed[1]);
    EXPECT_NE(std::string::npos, listed[2].find("--closeonexit"));
    EXPECT_NE(std::string::npos, listed[2].find(project)) << listed[2];
    EXPECT_EQ("modified", status);
    EXPECT_TRUE(boxesAfterFirst.empty()) << boxesAfterFirst.front();
    EXPECT_EQ(listed, afterSecond);
    EXPECT_EQ((std::vector<std::string>{ "Project file is already in the batch." }), boxes.texts);

    // saved: the file holds its own jobs and the new one, one a line; its
    // empty and "pause" lines were dropped when it was read
    EXPECT_EQ("ready", statusSaved);
    std::ifstream in(batch, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(fileJobs[0] + "\n" + fileJobs[1] + "\n" + listed[2] + "\n", written);
}
