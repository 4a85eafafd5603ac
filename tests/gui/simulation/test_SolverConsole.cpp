// The console window of an external solver run without a terminal program:
// what it shows of a program's output and end, when it closes, and that a
// run whose window is closed ends. Small system programs stand in for the
// solver (the whole program runs the real solver in
// tests/gui/program_commands).

#include <algorithm>
#include <cerrno>
#include <string>

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QThread>

#include <gtest/gtest.h>

#include "gui/simulation/TMorSolverConsoleForm.h"

using namespace MORVENA;

namespace {

PLATFORM::ProcessRequest request(const std::string & program, const std::vector<std::string> & arguments) {
    PLATFORM::ProcessRequest r;
    r.program = program;
    r.arguments = arguments;
    r.priority = PLATFORM::ProcessPriority::BelowNormal;
    return r;
}

/*! Lets events run until \a window's program has ended (or the window is
    gone); false after 10 s. */
bool waitForEnd(const QPointer<TMorSolverConsoleForm> & window) {
    QElapsedTimer clock;
    clock.start();
    while (window != nullptr && window->running() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QCoreApplication::processEvents();
    return window == nullptr || !window->running();
}

} // namespace

TEST(SolverConsole, ShowsTheOutputAsGivenAndTheExitStatus) {
    struct Case {
        std::string                 program;
        std::vector<std::string>    arguments;
        std::string                 shown;
    };
    const Case cases[] = {
        // CR LF as LF; an argument reaches the program as it stands (no shell)
        { "printf", { "first\\r\\n%s\\n", "$(id) 'a b' ; x" },
          "first\n$(id) 'a b' ; x\n\nThe solver ended with exit code 0.\n" },
        // output without a line end: the status on a line of its own
        { "printf", { "dots..." }, "dots...\n\nThe solver ended with exit code 0.\n" },
        { "false", {}, "\nThe solver ended with exit code 1.\n" },
        // a character whose bytes come in two reads (a project path with
        // "ä") is shown whole
        { "sh", { "-c", "printf 'J\\303'; sleep 0.3; printf '\\244rg\\n'" },
          "J\u00e4rg\n\nThe solver ended with exit code 0.\n" },
        // a solver killed by a signal: no exit code to give
        { "sh", { "-c", "echo started; kill -9 $$" }, "started\n\nThe solver ended abnormally.\n" },
    };
    for (const Case & c : cases) {
        QPointer<TMorSolverConsoleForm> window(new TMorSolverConsoleForm);
        std::string error;
        ASSERT_TRUE(window->start(request(c.program, c.arguments), "/projects/wall.qpj", false, error)) << error;
        EXPECT_EQ("/projects/wall.qpj", window->windowTitle().toStdString());
        ASSERT_TRUE(waitForEnd(window));
        ASSERT_NE(nullptr, window) << c.program << ": the window closed although it should stay";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(c.shown, window->outputMemo->toPlainText().toStdString()) << c.program;
        delete window.data();
    }
}

TEST(SolverConsole, RunsTheProgramBelowNormalPriority) {
    // "nice" without arguments prints its own niceness: 10, or this
    // process's when that is higher
    errno = 0;
    const int own = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(0, errno);
    QPointer<TMorSolverConsoleForm> window(new TMorSolverConsoleForm);
    std::string error;
    ASSERT_TRUE(window->start(request("nice", {}), "wall", false, error)) << error;
    ASSERT_TRUE(waitForEnd(window));
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(std::to_string(std::max(10, own)) + "\n\nThe solver ended with exit code 0.\n",
              window->outputMemo->toPlainText().toStdString());
    delete window.data();
}

TEST(SolverConsole, ClosesItselfAtTheEndWhenAsked) {
    QPointer<TMorSolverConsoleForm> window(new TMorSolverConsoleForm);
    std::string error;
    ASSERT_TRUE(window->start(request("false", {}), "wall", true, error)) << error;
    ASSERT_TRUE(waitForEnd(window));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, window);     // closed and deleted
}

TEST(SolverConsole, ClosingTheWindowEndsTheRun) {
    QPointer<TMorSolverConsoleForm> window(new TMorSolverConsoleForm);
    std::string error;
    ASSERT_TRUE(window->start(request("sleep", { "60" }), "wall", false, error)) << error;
    ASSERT_TRUE(window->running());
    QElapsedTimer clock;
    clock.start();
    window->close();
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_NE(nullptr, window);     // deleted later
    EXPECT_FALSE(window->running());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(nullptr, window);
}

TEST(SolverConsole, AProgramThatCannotStartIsReportedAndNotShown) {
    TMorSolverConsoleForm window;
    std::string error;
    EXPECT_FALSE(window.start(request("/nonexistent/morvena_solver", { "wall.qpj" }), "wall", false, error));
    EXPECT_NE(std::string::npos, error.find("Cannot start '/nonexistent/morvena_solver'")) << error;
    EXPECT_FALSE(window.isVisible());
}
