#ifndef TESTS_GUI_SCREENSHOTPROGRAM_H
#define TESTS_GUI_SCREENSHOTPROGRAM_H

// What the picture programs of the whole program share: a private copy of
// the examples with its own settings folders, the program's arguments that
// open one project without splash screen, and a pause that lets the window
// system catch up.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace test_support {

/*! Lets the window system catch up for \a ms milliseconds. */
inline void settle(int ms = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

/*! Arguments: examples folder, project file name, pictures folder. The
    copy lives in a temporary folder named after \a name and the process
    and is removed with the object. */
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

} // namespace test_support

#endif // TESTS_GUI_SCREENSHOTPROGRAM_H
