// Pictures of the output editor's dialogs in the whole program under a
// virtual X server: a copy of the examples is opened through the program's
// own start-up and the wizard, the output file dialog on the first output
// file, the format dialog on its format and the grid dialog on its grid are
// shown and pictured. Arguments: examples folder, project file name, folder
// of the pictures. Exit code 0 when all four were written.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "gui/MorGlobals.h"
#include "gui/Morvena5Start.h"
#include "gui/TMorMainForm.h"
#include "gui/TMorOutputFileEditForm.h"
#include "gui/TMorOutputFormatEditForm.h"
#include "gui/TMorOutputGridEditForm.h"
#include "gui/TMorOutputWizardForm.h"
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

/*! Shows \a form as its modal run does, pictures it and hides it again. */
void picture(PLATFORM::ModalForm & form, const fs::path & file) {
    form.beginModal();
    form.show();
    form.raise();
    settle();
    PLATFORM::saveWindowPng(form, file.string());
    form.hide();
}

} // namespace

int main(int argc, char ** argv) {
    if (argc != 4) {
        std::cerr << "usage: output_screens <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / ("output_screens_" + std::to_string(::getpid()));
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
    hooks.whenStarted = [&](TMorMainForm &) {
        try {
            settle();
            if (currentProject == nullptr || currentProject->outputs.files.empty())
                throw std::runtime_error("the project did not open with its outputs");
            const MorOutputs & o = currentProject->outputs;

            picture(*MorOutputWizardForm, pictures / (stem + "_output_wizard.png"));
            ++written;

            MorOutputFileEditForm->outputFile = o.files.front();
            MorOutputFileEditForm->keepFileName = true;
            picture(*MorOutputFileEditForm, pictures / (stem + "_output_file.png"));
            ++written;

            const MorOutputFormat * format = o.files.front().findFormat(o.formats);
            MorOutputFormatEditForm->outputFormat = format != nullptr ? *format : o.formats.front();
            picture(*MorOutputFormatEditForm, pictures / (stem + "_output_format.png"));
            ++written;

            MorOutputGridEditForm->outputGrid = o.grids.front();
            picture(*MorOutputGridEditForm, pictures / (stem + "_output_grid.png"));
            ++written;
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
    return code == 0 && written == 4 ? 0 : 1;
}
