#ifndef GUI_KURVEXHANDLER_H
#define GUI_KURVEXHANDLER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Path.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA_KURVEX {

/*! The post-processor's main window as the bridge uses it. A window frees
    itself when the user closes it, after calling the close callback it
    was given. */
class KurvexWindow {
public:
    virtual ~KurvexWindow() = default;
    /*! Shows the window with \a files (none: without data), modally with
        \a modal. */
    virtual bool openFiles(const std::vector<ZBL::Path> & files, bool modal, const std::function<void()> & closed) = 0;
    /*! Scans the results of the project \a projectFile and shows itself. */
    virtual bool openPath(const ZBL::Path & projectFile, const std::function<void()> & closed) = 0;
    /*! Makes the window visible, restores its normal size and raises it. */
    virtual void showAndRaise() = 0;
    /*! Asks the questions of the window's close (every changed chart of
        its chart windows) without closing: true when it may close, and it
        then closes without asking again unless keepOpen() comes first. */
    virtual bool closeQuery() { return true; }
    /*! Stays open after closeQuery() allowed the close: asks again. */
    virtual void keepOpen() {}
    /*! Closes the window as the user does (the questions are asked unless
        closeQuery() was answered); it frees itself when it closed. */
    virtual void close() {}
};

/*! The chart window as the bridge uses it; frees itself like KurvexWindow. */
class ChartWindow {
public:
    virtual ~ChartWindow() = default;
    /*! Loads \a files into charts, shows the window and raises it; 0 on
        success. */
    virtual int showFiles(const std::vector<ZBL::Path> & files, bool modal, const std::function<void()> & closed) = 0;
    /*! As KurvexWindow::closeQuery(), keepOpen() and close(). */
    virtual bool closeQuery() { return true; }
    virtual void keepOpen() {}
    virtual void close() {}
};

/*! Makes the post-processor's windows. Either creator may throw an
    exception of the standard family; its text becomes the bridge's error. */
class KurvexWindowFactory {
public:
    virtual ~KurvexWindowFactory() = default;
    virtual std::unique_ptr<KurvexWindow> createKurvexWindow() = 0;
    virtual std::unique_ptr<ChartWindow> createChartWindow() = 0;
    /*! The post-processor's version text. */
    virtual std::string versionText() const = 0;
};

/*! The bridge between the main program and the post-processor: at most one
    post-processor window and one chart window, each created on first use
    through the installed factory, raised when it exists and forgotten when
    the user closes it. Without a factory (a program built without the
    post-processor) the version text is empty and every request fails with
    the reason that the post-processor is not available. GUI thread only. */
class KurvexHandler {
public:
    /*! The reason of a request without factory. */
    static const char * const NOT_AVAILABLE;

    static KurvexHandler & instance();
    ~KurvexHandler();

    /*! Installs \a factory (not owned; null: none). Windows that exist stay. */
    void setFactory(KurvexWindowFactory * factory);

    /*! The post-processor window, created when there is none; null when the
        creation failed (lastError() says why). */
    KurvexWindow * kurvexWindow();
    /*! The chart window, the same way. */
    ChartWindow * chartWindow();

    /*! The post-processor's version text; empty without post-processor. */
    std::string versionText() const;

    /*! The chart window shows \a files; false when there is no window or
        the files cannot be shown. */
    bool openChartFiles(const std::vector<ZBL::Path> & files);
    /*! Shows and raises the post-processor window (created when needed). */
    void showKurvexWindow();
    /*! Opens the post-processor without data; an existing window is only
        raised. */
    bool openKurvex(std::string & error, bool modal);
    /*! Opens the post-processor on the results of \a projectFile; an
        existing window is only raised and does not open the project again. */
    bool openProjectResults(const ZBL::Path & projectFile, std::string & error);

    /*! The questions of the windows' close, at the program's end: every
        changed chart of the post-processor window's chart windows and of
        the chart window, as closing those windows asks. True when all may
        close; false when the user kept one open (Cancel): then every
        window stays as it was and asks again at its next close. */
    bool queryCloseWindows();
    /*! Closes the windows that exist (after queryCloseWindows() returned
        true, without asking again); each frees itself. */
    void closeWindows();

    /*! The close callbacks: the window is forgotten (it frees itself). */
    void chartWindowClosed() { m_chart = nullptr; }
    void kurvexWindowClosed() { m_kurvex = nullptr; }

    const std::string & lastError() const { return m_lastError; }

    /*! The main window's chart request: the chart window shows \a files;
        when it cannot, the error box "Cannot open chart window.\n" and the
        reason. Never throws. */
    static void openChartWindow(const std::vector<ZBL::Path> & files, PLATFORM::MessageBoxes & boxes) noexcept;

private:
    KurvexHandler() = default;
    /*! Raises an existing post-processor window (true), or creates one and
        lets \a show open it; a failure's text goes into \a error. */
    bool open(std::string & error, const std::function<bool(KurvexWindow &)> & show);
    template <typename Window>
    Window * window(Window *& held, std::unique_ptr<Window> (KurvexWindowFactory::*create)());

    KurvexWindowFactory *   m_factory = nullptr;
    KurvexWindow *          m_kurvex = nullptr;
    ChartWindow *           m_chart = nullptr;
    std::string             m_lastError;
};

} // namespace MORVENA_KURVEX

#endif // GUI_KURVEXHANDLER_H
