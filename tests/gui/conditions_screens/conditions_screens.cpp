// Pictures of the conditions view in the whole program under a virtual X
// server: a copy of the examples is opened through the program's own
// start-up and the view is pictured on each of its five pages, with the
// first two rows selected where the page has them. Arguments: examples
// folder, project file name, folder of the pictures. Exit code 0 when all
// five were written.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QThread>

#include "gui/ConditionGridModel.h"
#include "gui/MorGlobals.h"
#include "gui/Morvena5Start.h"
#include "gui/TMorConditionsForm.h"
#include "gui/TMorMainForm.h"
#include "model/MorProject.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/WindowCapture.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! Lets the window system catch up for \a ms milliseconds. */
void settle(int ms = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

} // namespace

int main(int argc, char ** argv) {
    if (argc != 4) {
        std::cerr << "usage: conditions_screens <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("conditions_screens_" + std::to_string(::getpid()));
    fs::create_directories(work);
    fs::copy(argv[1], work / "examples", fs::copy_options::recursive);
    ::setenv("XDG_CONFIG_HOME", (work / "config").string().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (work / "data").string().c_str(), 1);
    const std::string project = (work / "examples" / "projects" / argv[2]).string();
    const std::string stem = fs::path(argv[2]).stem().string();
    const fs::path pictures = argv[3];
    fs::create_directories(pictures);

    std::string program = argv[0];
    std::string noSplash = "--no-splash";
    std::string file = project;
    char * args[] = { &program[0], &noSplash[0], &file[0], nullptr };

    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    int written = 0;
    std::string failure;
    Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](TMorMainForm & main) {
        try {
            settle();
            if (currentProject == nullptr)
                throw std::runtime_error("the project did not open");
            TMorConditionsForm & view = *MorConditionsForm;
            main.ActionViewConditionsExecute();
            view.resize(560, 360);
            view.raise();
            const char * const names[] = { "climate", "boundary", "initial", "field", "contact" };
            for (int page = 0; page < ConditionGridModel::NUM_PAGES; ++page) {
                const ConditionGridModel::Page p = static_cast<ConditionGridModel::Page>(page);
                view.setActivePage(p);
                view.selectRows(view.grid(p), 1, 2);
                settle(200);
                PLATFORM::saveWindowPng(view, (pictures / (stem + "_conditions_" + names[page] + ".png")).string());
                ++written;
            }
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = Morvena5Start::run(3, args, hooks);
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << stem << " in " << pictures.string() << "\n";
    return code == 0 && written == 5 ? 0 : 1;
}
