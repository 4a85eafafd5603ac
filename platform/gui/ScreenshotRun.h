#ifndef PLATFORM_GUI_SCREENSHOTRUN_H
#define PLATFORM_GUI_SCREENSHOTRUN_H

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QTimer>

namespace PLATFORM {

/*! A test aid of the GUI programs: "--screenshot=DIR" on the command line
    makes the program write a PNG picture of every visible window into DIR
    once its start-up is done, and quit with exit code 0.

    The option is taken out of the arguments before the program reads them
    (as Qt takes its own). While the start-up runs, a modal dialog that is
    open (a notice of the first start) is pictured and then cancelled, so
    that the start goes on. When the program reports that it is ready and
    the event loop has been idle, every visible top-level window is written
    as "<prefix>_<object name>.png" (under a caption bar with its title, as
    a virtual screen has no window manager to draw one), the whole screen as
    "<prefix>_screen.png", and the event loop ends with 0. A picture that
    cannot be written ends it with 1. */
class ScreenshotRun : public QObject {
    Q_OBJECT
public:
    /*! Removes every "--screenshot=DIR" from \a argc and \a argv and returns
        the last DIR ("" when there was none). */
    static std::string takeFromArguments(int & argc, char ** argv);

    /*! Pictures into \a folder (created when missing) once \a ready answers
        true; names start with \a prefix. */
    ScreenshotRun(const std::string & folder, const std::function<bool()> & ready,
                  const std::string & prefix = "window");

    void setPrefix(const std::string & prefix) { m_prefix = prefix; }
    /*! Starts watching; the pictures follow from the event loop. */
    void start();

    /*! The files written so far. */
    const std::vector<std::string> & written() const { return m_written; }

private:
    void poll();
    void capture(const std::string & stage);

    std::string                 m_folder;
    std::function<bool()>       m_ready;
    std::string                 m_prefix;
    QTimer                      m_timer;
    int                         m_idleRounds = 0;
    int                         m_dialogs = 0;
    std::vector<std::string>    m_written;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SCREENSHOTRUN_H
