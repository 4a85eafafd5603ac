// The fixture of the whole-program tests: Morvena5 started through its own
// start-up (the function main calls) under a virtual X server, with fresh
// settings and data folders and a copy of the examples; a user's steps act
// in it from a timer that also fires inside the program's modal loops. The
// post-processor's windows are installed behind their bridge, as the
// program's main() installs them.
#ifndef TESTS_GUI_PROGRAM_COMMANDS_PROGRAMFIXTURE_H
#define TESTS_GUI_PROGRAM_COMMANDS_PROGRAMFIXTURE_H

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
#include "gui/common/KurvexHandler.h"
#include "gui/kurvex_windows/KurvexWindows.h"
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

namespace program_test {

using namespace MORVENA;
namespace fs = std::filesystem;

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
        MORVENA_KURVEX::KurvexHandler::instance().setFactory(&postProcessor);
    }
    ~ProgramCommands() override {
        MORVENA_KURVEX::KurvexHandler::instance().setFactory(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
    }

    /*! The program folder: the build's, or the one named by the
        environment variable MORVENA_TEST_PROGRAM_FOLDER (an installation). */
    static std::string programFolder() {
        const char * folder = std::getenv("MORVENA_TEST_PROGRAM_FOLDER");
        return folder != nullptr && *folder != 0 ? std::string(folder) : std::string(MORVENA_PROGRAM_FOLDER);
    }

    /*! Starts the program; once its main window is up, \a steps act in it.
        \a options go on the command line before the project file. */
    int run(const std::function<std::vector<UserSteps::Step>(TMorMainForm &)> & steps,
            const std::vector<std::string> & options = {}) {
        std::vector<std::string> arguments = { programFolder() + "/Morvena5", "--no-splash", "--dir=" + programFolder() };
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back(project);
        std::vector<char *> argv;
        for (std::string & a : arguments)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        std::unique_ptr<UserSteps> user;
        Morvena5Start::Hooks hooks;
        hooks.runner = &runner;
        hooks.whenStarted = [&](TMorMainForm & w) {
            qApp->installEventFilter(&shown);
            user.reset(new UserSteps(steps(w)));
        };
        const int code = Morvena5Start::run(static_cast<int>(arguments.size()), argv.data(), hooks);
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
    MORVENA_KURVEX::KurvexWindows   postProcessor;
};

} // namespace program_test

#endif // TESTS_GUI_PROGRAM_COMMANDS_PROGRAMFIXTURE_H
