#ifndef TESTS_GUI_SCREENSHOTPROGRAM_H
#define TESTS_GUI_SCREENSHOTPROGRAM_H

// The frame of the programs that picture the whole program under a virtual X
// server: a copy of the examples in a folder of its own, settings and data
// folders there, the program started on one example project through its own
// start-up, the pictures taken once it runs, the copy removed afterwards.
// Arguments of such a program: examples folder, project file name, folder of
// the pictures.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "gui/Morvena5Start.h"
#include "gui/TMorMainForm.h"
#include "platform/gui/ScriptedModalRunner.h"

namespace screenshot_program {

/*! Lets the window system catch up for \a ms milliseconds. */
inline void settle(int ms = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

/*! Takes the pictures into \a pictures, named after \a stem (the project's
    name); returns how many it wrote. Exceptions end the run as a failure. */
typedef std::function<int(MORVENA::TMorMainForm & main, const std::filesystem::path & pictures,
                          const std::string & stem)>
    Pictures;

/*! Runs the program named \a name on the example of \a argv and takes
    \a expected pictures with \a take; the exit code of the program: 0 when
    all were written, 2 for wrong arguments. */
inline int run(int argc, char ** argv, const std::string & name, int expected, const Pictures & take) {
    namespace fs = std::filesystem;
    if (argc != 4) {
        std::cerr << "usage: " << name << " <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    const fs::path work = fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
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
    MORVENA::Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](MORVENA::TMorMainForm & main) {
        try {
            settle();
            written = take(main, pictures, stem);
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = MORVENA::Morvena5Start::run(3, args, hooks);
    std::error_code ec;
    fs::remove_all(work, ec);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << stem << " in " << pictures.string() << "\n";
    return code == 0 && written == expected ? 0 : 1;
}

} // namespace screenshot_program

#endif // TESTS_GUI_SCREENSHOTPROGRAM_H
