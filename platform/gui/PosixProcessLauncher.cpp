#include "platform/gui/PosixProcessLauncher.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/SystemError.h"

namespace PLATFORM {

namespace {

const int BELOW_NORMAL_NICE = 10;

std::string errorOf(const std::string & what, int code) {
    std::string text;
    if (!systemErrorText(code, text))
        text = "error " + std::to_string(code);
    return what + ": " + text;
}

// Writes errno into the pipe and ends the child; only async-signal-safe calls.
[[noreturn]] void failChild(int fd, int code) {
    ssize_t ignored = ::write(fd, &code, sizeof(code));
    (void)ignored;
    ::_exit(127);
}

} // namespace

bool PosixProcessLauncher::lowerOwnPriority() {
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, 0);
    return errno != 0 || current >= BELOW_NORMAL_NICE || ::setpriority(PRIO_PROCESS, 0, BELOW_NORMAL_NICE) == 0;
}

bool PosixProcessLauncher::startDetached(const ProcessRequest & request, std::string & errorText) {
    errorText.clear();
    if (request.program.empty()) {
        errorText = "No program to start.";
        return false;
    }
    // Everything the child needs is prepared before fork.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(request.program.c_str()));
    for (const std::string & a : request.arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const char * workingDir = request.workingDir.empty() ? nullptr : request.workingDir.c_str();
    const bool lower = request.priority == ProcessPriority::BelowNormal;

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        errorText = errorOf("Cannot start '" + request.program + "'", errno);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        const int code = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        errorText = errorOf("Cannot start '" + request.program + "'", code);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        ::setsid();
        const pid_t grandChild = ::fork();
        if (grandChild < 0)
            failChild(fds[1], errno);
        if (grandChild > 0)
            ::_exit(0);
        if (workingDir != nullptr && ::chdir(workingDir) != 0)
            failChild(fds[1], errno);
        if (lower && !lowerOwnPriority())
            failChild(fds[1], errno);
        ::execvp(argv[0], argv.data());
        failChild(fds[1], errno);
    }
    ::close(fds[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int code = 0;
    ssize_t got;
    do {
        got = ::read(fds[0], &code, sizeof(code));
    } while (got < 0 && errno == EINTR);
    ::close(fds[0]);
    if (got == static_cast<ssize_t>(sizeof(code))) {
        errorText = errorOf("Cannot start '" + request.program + "'", code);
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        errorText = "Cannot start '" + request.program + "': the start-up process failed.";
        return false;
    }
    return true;
}

} // namespace PLATFORM
