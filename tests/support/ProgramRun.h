#ifndef TESTS_SUPPORT_PROGRAMRUN_H
#define TESTS_SUPPORT_PROGRAMRUN_H

// A program started as a user starts it from a shell, without a terminal:
// standard input is /dev/null, standard output and error go to files.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

namespace test_support {

/*! A started program: its process id and the files that receive its
    standard output and error. */
struct ProgramProcess {
    pid_t pid = -1;
    std::string out, err;
};

/*! What a program left when it ended: its exit code (-1 when it did not
    exit by itself) and its standard output and error. */
struct ProgramResult {
    int exitCode;
    std::string out, err;
};

/*! Starts \a program with \a args; output and error go to the files
    "<tag>.stdout" and "<tag>.stderr" in \a dir. A \a prefix (a program and
    its arguments) starts \a program through that program. */
inline ProgramProcess startProgram(const std::string & program, const TempFolder & dir,
                                   const std::vector<std::string> & args, const std::string & tag,
                                   const std::vector<std::string> & prefix = std::vector<std::string>())
{
    ProgramProcess p;
    p.out = dir.file(tag + ".stdout");
    p.err = dir.file(tag + ".stderr");
    std::vector<std::string> all = prefix;
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    p.pid = ::fork();
    if (p.pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(p.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char *> argv;
        for (std::string & a : all)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return p;
}

/*! Waits for \a p to end; its exit code, -1 when it did not exit by itself. */
inline int waitForProgram(const ProgramProcess & p) {
    int status = 0;
    ::waitpid(p.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/*! Runs \a program with \a args to its end (see startProgram). */
inline ProgramResult runProgram(const std::string & program, const TempFolder & dir,
                                const std::vector<std::string> & args, const std::string & tag = "run")
{
    const ProgramProcess p = startProgram(program, dir, args, tag);
    const int code = waitForProgram(p);
    return ProgramResult{code, readFile(p.out), readFile(p.err)};
}

/*! Runs \a program with \a args (see startProgram, also for \a prefix) for
    at most \a seconds: a program still running then is killed, and its exit
    code is -1. */
inline ProgramResult runProgramAtMost(const std::string & program, const TempFolder & dir,
                                      const std::vector<std::string> & args, int seconds,
                                      const std::string & tag = "run",
                                      const std::vector<std::string> & prefix = std::vector<std::string>())
{
    const ProgramProcess p = startProgram(program, dir, args, tag, prefix);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(p.pid, &status, WNOHANG) != p.pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(p.pid, SIGKILL);
            ::waitpid(p.pid, &status, 0);
            return ProgramResult{-1, readFile(p.out), readFile(p.err)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ProgramResult{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(p.out), readFile(p.err)};
}

} // namespace test_support

#endif // TESTS_SUPPORT_PROGRAMRUN_H
