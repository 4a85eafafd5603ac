#ifndef TESTS_GUI_SCREENSHOTPROGRAM_H
#define TESTS_GUI_SCREENSHOTPROGRAM_H

// The frame of the programs that picture the whole program under a virtual X
// server: a copy of the examples in a folder of its own, settings and data
// folders there, the program started on one example project through its own
// start-up without splash screen, the pictures taken once it runs, the copy
// removed afterwards. Arguments of such a program: examples folder, project
// file name, folder of the pictures.

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "gui/main_window/Morvena5Start.h"
#include "gui/main_window/TMorMainForm.h"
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

/*! The private copy of the examples and the program's arguments that open
    one of its projects. Arguments: examples folder, project file name,
    pictures folder. The copy lives in a temporary folder named after
    \a name and the process and is removed with the object. */
class ScreenshotProgram {
public:
    ScreenshotProgram(const std::string & name, char ** argv) :
        work(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        stem(std::filesystem::path(argv[2]).stem().string()), pictures(argv[3]), program(argv[0]),
        noSplash("--no-splash")
    {
        std::filesystem::create_directories(work);
        std::filesystem::copy(argv[1], work / "examples", std::filesystem::copy_options::recursive);
        ::setenv("XDG_CONFIG_HOME", (work / "config").string().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (work / "data").string().c_str(), 1);
        file = (work / "examples" / "projects" / argv[2]).string();
        std::filesystem::create_directories(pictures);
        args[0] = &program[0];
        args[1] = &noSplash[0];
        args[2] = &file[0];
        args[3] = nullptr;
    }
    ~ScreenshotProgram() {
        std::error_code ec;
        std::filesystem::remove_all(work, ec);
    }
    ScreenshotProgram(const ScreenshotProgram &) = delete;
    ScreenshotProgram & operator=(const ScreenshotProgram &) = delete;

    /*! The picture file "<project stem>_<what>.png". */
    std::string picture(const std::string & what) const { return (pictures / (stem + "_" + what + ".png")).string(); }

    const std::filesystem::path work;
    const std::string           stem;
    const std::filesystem::path pictures;
    char *                      args[4];

private:
    std::string program;
    std::string noSplash;
    std::string file;
};

/*! Takes the pictures into \a pictures, named after \a stem (the project's
    name); returns how many it wrote. Exceptions end the run as a failure. */
typedef std::function<int(MORVENA::TMorMainForm & main, const std::filesystem::path & pictures,
                          const std::string & stem)>
    Pictures;

/*! Runs the program named \a name on the example of \a argv and takes
    \a expected pictures with \a take; the exit code of the program: 0 when
    all were written, 2 for wrong arguments. */
inline int run(int argc, char ** argv, const std::string & name, int expected, const Pictures & take) {
    if (argc != 4) {
        std::cerr << "usage: " << name << " <examples folder> <project file name> <pictures folder>\n";
        return 2;
    }
    ScreenshotProgram copy(name, argv);
    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    int written = 0;
    std::string failure;
    MORVENA::Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](MORVENA::TMorMainForm & main) {
        try {
            settle();
            written = take(main, copy.pictures, copy.stem);
        }
        catch (const std::exception & e) {
            failure = e.what();
        }
        QCoreApplication::exit(0);
    };
    const int code = MORVENA::Morvena5Start::run(3, copy.args, hooks);
    if (!failure.empty())
        std::cerr << "failed: " << failure << "\n";
    std::cout << written << " pictures of " << copy.stem << " in " << copy.pictures.string() << "\n";
    return code == 0 && written == expected ? 0 : 1;
}

} // namespace screenshot_program

#endif // TESTS_GUI_SCREENSHOTPROGRAM_H
