// process_solver_compare: runs the console solver of two builds side by side
// on the shipped examples and reports, per case and build, the CPU time
// (user + system) and wall time of the whole process, the user-space
// instructions it retired, the integrator's steps, right-hand sides and
// Jacobians and the largest deviation of every result file from a reference
// run of the same case with REL_TOL 1e-7, with the ratios b/a of CPU time,
// instructions and deviations. The timed runs write no monitor file, as the
// examples; the counters and deviations come from one untimed run per build
// that writes it.
//
//   process_solver_compare --a <solver> [--b <solver>] [--runs N]
//                          [--case wall|corner|large|all] [--days D]
//                          [--reference <solver>] [--keep <folder>]
//                          [--size N] [--threads-a T] [--threads-b T]
//                          [--instructions] [--cpu N] [--case example]
//
// Instructions are counted by the processor's counter (perf_event_open on the
// child from its exec on, all its threads, user space only) where the kernel
// offers one. Where it does not (virtual machines often expose no hardware
// counters), --instructions runs each build once more under valgrind's
// callgrind and takes its total of executed instructions (about fifty times
// slower than the native run; the runs of the two builds go side by side, as
// they count instructions, not time); without it the column reads "n/a" and
// a line says why.
//
// The runs of the two builds alternate (a, b, a, b, ...), so that a busy
// machine slows both alike; the CPU times are those of each child process
// (wait4), not wall times. The cases are
//   wall    the 1D example wall without its solar absorption, 365 days;
//   corner  the 2D example corner, 365 days;
//   large   a 100 x 100 grid of 1 cm brick made from the corner, 3 days
//           (--size N: N x N elements);
//   example the shipped 1D example as it is (two years, hourly outputs),
//           not part of "all".
// --cpu N pins every run to processor N (both builds on the same core).
// With two builds the table also gives the median of the CPU ratios of the
// pairs of runs, and whether the result files of the last timed run of each
// build are the same to the byte (but for the header lines that name the
// project file and the moment of creation).
// --days replaces the duration of the chosen case(s). --threads-a and
// --threads-b set MORVENA_SOLVER_THREADS for the runs of one build (the
// threads of the right-hand side; unset: the solver's own choice), so that
// one build can be compared with itself on 1 and N threads.

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#ifdef MORVENA_SOURCE_DIR
const fs::path EXAMPLES = fs::path(MORVENA_SOURCE_DIR) / "examples";
#else
const fs::path EXAMPLES = fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
#endif

std::string readText(const fs::path & p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string setKeyword(const std::string & text, const std::string & keyword, const std::string & value) {
    return std::regex_replace(text, std::regex(keyword + " *= [^\n]*"), keyword + " = " + value);
}

// The 1D wall for one year without its solar absorption (not part of the
// boundary fluxes yet).
std::string wallProject() {
    std::string p = readText(EXAMPLES / "projects" / "BrickWall_InteriorInsulation.qpj");
    p = setKeyword(p, "DURATION", "365 d");
    p = std::regex_replace(p, std::regex("\\[BOUND_COND\\]\n( +[A-Z_]+ += [^\n]*\n)*? +TYPE += SHWRAD\n"
                                         "( +[A-Z_]+ += [^\n]*\n)*"), "");
    p = std::regex_replace(p, std::regex("\\[SELECTION\\]\n( +[A-Z_]+ += [^\n]*\n)*? +CONDITION_TYPE += SHWRAD\n"
                                         "( +[A-Z_]+ += [^\n]*\n)*"), "");
    return p;
}

std::string cornerProject() {
    return readText(EXAMPLES / "projects" / "WallCorner_2D.qpj");
}

// 100 x 100 elements of 1 cm brick: outside on the left and top, the room on
// the right and bottom (as bench/solver_physics.cpp).
std::string largeProject(int size) {
    std::string p = cornerProject();
    std::string steps;
    for (int i = 0; i < size; ++i)
        steps += "0.01 ";
    const std::string last = std::to_string(size - 1);
    p = setKeyword(p, "X_STEPS", steps + "m");
    p = setKeyword(p, "Y_STEPS", steps + "m");
    auto selection = [](const std::string & type, const std::string & range, const std::string & name,
                        const std::string & location, const std::string & condition) {
        std::string s = "  [SELECTION]\n    TYPE = " + type + "\n    RANGE = " + range + "\n    NAME = " + name + "\n";
        if (!location.empty())
            s += "    LOCATION = " + location + "\n";
        if (!condition.empty())
            s += "    CONDITION_TYPE = " + condition + "\n";
        return s + "\n";
    };
    std::string a = "[ASSIGNMENTS]\n\n";
    const std::string all = "0 0 " + last + " " + last;
    a += selection("MATERIAL", all, "Solid clay brick", "", "");
    for (const char * side : {"LEFT", "TOP"}) {
        const std::string range = std::string(side) == "LEFT" ? "0 0 0 " + last : "0 0 " + last + " 0";
        a += selection("BOUNDARYCOND", range, "Outside heat exchange", side, "HEATCOND");
        a += selection("BOUNDARYCOND", range, "Outside vapour exchange", side, "VAPDIFF");
    }
    for (const char * side : {"RIGHT", "BOTTOM"}) {
        const std::string range = std::string(side) == "RIGHT" ? last + " 0 " + last + " " + last
                                                                : "0 " + last + " " + last + " " + last;
        a += selection("BOUNDARYCOND", range, "Inside heat exchange", side, "HEATCOND");
        a += selection("BOUNDARYCOND", range, "Inside vapour exchange", side, "VAPDIFF");
    }
    a += selection("INITIALCOND", all, "Start temperature", "", "TEMPER");
    a += selection("INITIALCOND", all, "Start humidity", "", "RELHUM");
    a += selection("FIELDOUTPUT", all, "temperature.out", "ELEMENT", "");
    a += selection("FIELDOUTPUT", all, "relhum.out", "ELEMENT", "");
    a += selection("FIELDOUTPUT", last + " " + last + " " + last + " " + last, "corner_surface_temperature.out",
                   "ELEMENT", "");
    a += selection("FLUXOUTPUT", last + " 0 " + last + " " + last, "heatflow_inside_vertical_surface.out", "RIGHT", "");
    a += selection("FLUXOUTPUT", "0 " + last + " " + last + " " + last, "heatflow_inside_horizontal_surface.out",
                   "BOTTOM", "");
    p = setKeyword(p, "DURATION", "3 d");
    return p.substr(0, p.find("[ASSIGNMENTS]")) + a;
}

/// the processor every run is pinned to (--cpu); -1: none
int g_cpu = -1;

struct RunResult {
    double user = 0, sys = 0, wall = 0;
    double instructions = -1;  // user-space instructions retired; < 0: not counted
    long steps = -1, rhs = -1, jacobians = -1;
    int exitCode = -1;
};

std::string perfEventParanoid() {
    std::string v = readText("/proc/sys/kernel/perf_event_paranoid");
    while (!v.empty() && std::isspace(static_cast<unsigned char>(v.back())))
        v.pop_back();
    return v.empty() ? "unknown" : v;
}

/*! Opens a counter of the user-space instructions retired by process \a pid
    and every thread and process it starts afterwards; with \a fromExec it
    starts counting at the process's next exec. Returns the descriptor, or -1
    with errno set. */
int openInstructionCounter(pid_t pid, bool fromExec) {
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof(attr));
    attr.size = sizeof(attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    attr.inherit = 1;
    attr.disabled = fromExec ? 1 : 0;
    attr.enable_on_exec = fromExec ? 1 : 0;
    attr.read_format = PERF_FORMAT_TOTAL_TIME_ENABLED | PERF_FORMAT_TOTAL_TIME_RUNNING;
    return static_cast<int>(syscall(SYS_perf_event_open, &attr, pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

/*! The count of a counter whose process has ended (the counts of its threads
    are added in as they exit), scaled up where the kernel shared the counter
    with other events; < 0 where it cannot be read or never ran. */
double readInstructionCounter(int fd) {
    std::uint64_t v[3] = {0, 0, 0};  // value, time enabled, time running
    if (read(fd, v, sizeof(v)) != static_cast<ssize_t>(sizeof(v)) || v[2] == 0)
        return -1;
    return v[2] < v[1] ? static_cast<double>(v[0]) * static_cast<double>(v[1]) / static_cast<double>(v[2])
                       : static_cast<double>(v[0]);
}

/*! Empty where the processor's instruction counter can be opened; otherwise
    why not. */
std::string instructionCounterUnavailable() {
    const int fd = openInstructionCounter(0, false);
    if (fd >= 0) {
        close(fd);
        return std::string();
    }
    const int err = errno;
    std::string why = std::string("perf_event_open: ") + std::strerror(err);
    if (err == ENOENT || err == EOPNOTSUPP || err == ENODEV)
        why += ": the machine exposes no hardware instruction counter";
    why += "; kernel.perf_event_paranoid = " + perfEventParanoid();
    return why;
}

/*! Starts \a argv (looked up in PATH), stdout and stderr to \a logFile,
    MORVENA_SOLVER_THREADS set to \a threads unless empty. With \a gate
    (a pipe) the child waits until the parent has closed the write end
    before it execs, so that a counter can be attached to it first. */
pid_t startProcess(const std::vector<std::string> & argv, const fs::path & logFile, const std::string & threads,
                   const int * gate = nullptr) {
    std::vector<char *> args;
    for (const std::string & a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (gate) {
            close(gate[1]);  // else the child's own copy keeps the pipe open
            char c;
            while (read(gate[0], &c, 1) < 0 && errno == EINTR) {
            }
        }
        const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (!threads.empty())
            setenv("MORVENA_SOLVER_THREADS", threads.c_str(), 1);
        if (g_cpu >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(g_cpu, &set);
            sched_setaffinity(0, sizeof(set), &set);
        }
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

/*! The last row of the monitor file of \a project: steps, time, right-hand
    sides, Jacobians. */
void readMonitor(const fs::path & project, RunResult & r) {
    std::ifstream mon(project.string() + ".cvode_monitors");
    std::string line;
    while (std::getline(mon, line)) {
        std::istringstream in(line);
        long steps = 0, rhs = 0, jac = 0;
        double t = 0;
        if (in >> steps >> t >> rhs >> jac) {
            r.steps = steps;
            r.rhs = rhs;
            r.jacobians = jac;
        }
    }
}

/*! Runs \a solver on \a project (stdout and stderr to \a logFile); with
    \a countInstructions it counts the process's instructions by the
    processor's counter. */
RunResult runSolver(const std::string & solver, const fs::path & project, const fs::path & logFile,
                    const std::string & threads, bool countInstructions) {
    RunResult r;
    int gate[2] = {-1, -1};
    if (countInstructions && pipe2(gate, O_CLOEXEC) != 0)
        countInstructions = false;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = startProcess({solver, "-x", project.string()}, logFile, threads,
                                   countInstructions ? gate : nullptr);
    int counter = -1;
    if (countInstructions) {
        close(gate[0]);
        if (pid > 0)
            counter = openInstructionCounter(pid, true);
        close(gate[1]);  // the child goes on to exec, which starts the counter
    }
    int status = 0;
    struct rusage ru;
    std::memset(&ru, 0, sizeof(ru));
    if (pid < 0 || wait4(pid, &status, 0, &ru) < 0) {
        if (counter >= 0)
            close(counter);
        return r;
    }
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.user = static_cast<double>(ru.ru_utime.tv_sec) + ru.ru_utime.tv_usec * 1e-6;
    r.sys = static_cast<double>(ru.ru_stime.tv_sec) + ru.ru_stime.tv_usec * 1e-6;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (counter >= 0) {
        r.instructions = readInstructionCounter(counter);
        close(counter);
    }
    readMonitor(project, r);
    return r;
}

/*! The total of executed instructions in a callgrind output file (its
    "totals:" line, else its "summary:" line); < 0 where there is none. */
double callgrindTotal(const fs::path & file) {
    std::ifstream in(file);
    std::string line;
    double summary = -1;
    while (std::getline(in, line)) {
        for (const char * key : {"totals:", "summary:"}) {
            const std::size_t n = std::strlen(key);
            if (line.compare(0, n, key) == 0) {
                std::istringstream v(line.substr(n));
                double x;
                if (v >> x) {
                    if (key[0] == 't')
                        return x;
                    summary = x;
                }
            }
        }
    }
    return summary;
}

/*! Runs every solver of \a runs (solver, project, log) under callgrind side
    by side and returns the instructions each executed (< 0 where the run
    failed). */
std::vector<double> callgrindInstructions(const std::vector<std::string> & solvers,
                                          const std::vector<fs::path> & projects, const fs::path & logStem,
                                          const std::vector<std::string> & threads) {
    std::vector<pid_t> pids;
    std::vector<fs::path> outs;
    for (std::size_t s = 0; s < solvers.size(); ++s) {
        const std::string stem = logStem.string() + "_" + static_cast<char>('a' + s) + "_callgrind";
        outs.push_back(stem + ".out");
        std::error_code ec;
        fs::remove(outs.back(), ec);
        pids.push_back(startProcess({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + outs.back().string(),
                                     solvers[s], "-x", projects[s].string()},
                                    stem + ".log", threads[s]));
    }
    std::vector<double> counts(solvers.size(), -1);
    for (std::size_t s = 0; s < solvers.size(); ++s) {
        int status = 0;
        if (pids[s] > 0 && waitpid(pids[s], &status, 0) == pids[s] && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0)
            counts[s] = callgrindTotal(outs[s]);
        else
            std::printf("callgrind run of %s failed: see %s_%c_callgrind.log\n", solvers[s].c_str(),
                        logStem.string().c_str(), static_cast<char>('a' + s));
    }
    return counts;
}

/*! The records of a text result file: one vector of values per output time
    (the time column left out). */
std::vector<std::vector<double> > readRecords(const fs::path & file) {
    std::vector<std::vector<double> > records;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.empty() || !(std::isdigit(static_cast<unsigned char>(line[0])) ||
                                                           line[0] == '-' || line[0] == ' '))
            continue;
        std::istringstream s(line);
        double t;
        if (!(s >> t))
            continue;
        std::vector<double> v;
        double x;
        std::istringstream rest(line.substr(tab + 1));
        while (rest >> x)
            v.push_back(x);
        if (!v.empty())
            records.push_back(v);
    }
    return records;
}

/*! Largest absolute difference of the values of \a file from those of
    \a reference; NaN when the files differ in shape. */
double maxDeviation(const fs::path & file, const fs::path & reference) {
    const auto a = readRecords(file);
    const auto b = readRecords(reference);
    if (a.size() != b.size() || a.empty())
        return std::nan("");
    double m = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return std::nan("");
        for (std::size_t k = 0; k < a[i].size(); ++k)
            m = std::max(m, std::fabs(a[i][k] - b[i][k]));
    }
    return m;
}

std::vector<std::string> resultFiles(const fs::path & folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto & e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".out")
            names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void usage() {
    std::cerr << "usage: process_solver_compare --a <solver> [--b <solver>] [--runs N] "
                 "[--case wall|corner|large|all|example] [--days D] [--reference <solver>] [--keep <folder>] "
                 "[--size N] [--threads-a T] [--threads-b T] [--instructions] [--cpu N]\n";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

/*! "b/a" with three decimals; "-" where either is missing or a is 0. */
std::string ratioText(double a, double b) {
    if (!(a > 0) || !(b >= 0))
        return "-";
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", b / a);
    return text;
}

/*! Instructions in units of 10^9, "n/a" where not counted. */
std::string instructionsText(double n) {
    if (n < 0)
        return "n/a";
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", n * 1e-9);
    return text;
}

/*! Prints one case's table: per build the medians of CPU, user, system and
    wall time of the timed runs, the instructions and the integrator's
    counters (from the run with the monitor file); with two builds
    the ratios b/a; then the largest deviation of each result file from the
    reference, per build, with its ratio b/a. Returns the failed runs. */
int printCase(const std::string & name, const std::vector<std::vector<RunResult> > & results,
              const std::vector<RunResult> & counters, const std::vector<double> & instructions,
              const std::vector<std::map<std::string, double> > & deviations) {
    int failures = 0;
    const std::size_t builds = results.size();
    const int runs = static_cast<int>(results[0].size());
    std::printf("%-8s %-6s %9s %9s %9s %9s %10s %9s %9s %9s\n", "case", "build", "cpu[s]", "user[s]", "sys[s]",
                "wall[s]", "instr[1e9]", "steps", "rhs", "jac");
    std::vector<double> cpuMedian(builds);
    for (std::size_t s = 0; s < builds; ++s) {
        std::vector<double> cpu, user, sys, wall;
        for (const RunResult & rr : results[s]) {
            if (rr.exitCode != 0)
                ++failures;
            cpu.push_back(rr.user + rr.sys);
            user.push_back(rr.user);
            sys.push_back(rr.sys);
            wall.push_back(rr.wall);
        }
        cpuMedian[s] = median(cpu);
        std::printf("%-8s %-6s %9.3f %9.3f %9.3f %9.3f %10s %9ld %9ld %9ld   (median of %d; exit %d)\n",
                    name.c_str(), s == 0 ? "a" : "b", cpuMedian[s], median(user), median(sys), median(wall),
                    instructionsText(instructions[s]).c_str(), counters[s].steps, counters[s].rhs,
                    counters[s].jacobians, runs, results[s].back().exitCode);
    }
    if (builds == 2) {
        std::printf("%-8s %-6s %9s %9s %9s %9s %10s\n", name.c_str(), "b/a", ratioText(cpuMedian[0], cpuMedian[1]).c_str(),
                    "", "", "", ratioText(instructions[0], instructions[1]).c_str());
        std::printf("%-8s CPU b/a per pair of runs:", name.c_str());
        std::vector<double> pairRatios;
        for (int r = 0; r < runs; ++r) {
            const double a = results[0][r].user + results[0][r].sys, b = results[1][r].user + results[1][r].sys;
            std::printf(" %s", ratioText(a, b).c_str());
            if (a > 0)
                pairRatios.push_back(b / a);
        }
        std::printf("\n");
        if (!pairRatios.empty())
            std::printf("%-8s CPU b/a, median of the pairs: %.3f\n", name.c_str(), median(pairRatios));
    }
    std::printf("%-8s %-40s %11s", name.c_str(), "largest |deviation| from the reference", "a");
    if (builds == 2)
        std::printf(" %11s %7s", "b", "b/a");
    std::printf("\n");
    double worst = -1;
    for (const auto & d : deviations[0]) {
        std::printf("%-8s %-40s %11.3e", name.c_str(), d.first.c_str(), d.second);
        if (builds == 2) {
            const auto other = deviations[1].find(d.first);
            const double b = other == deviations[1].end() ? std::nan("") : other->second;
            std::printf(" %11.3e %7s", b, ratioText(d.second, b).c_str());
            // where a's file differs in shape there is nothing to compare b with
            if (d.second > 0 && b >= 0)
                worst = std::max(worst, b / d.second);
            else if (d.second == 0 && b != 0)
                worst = INFINITY;  // b's file differs in shape, or b deviates where a does not
            else if (d.second > 0 && std::isnan(b))
                worst = INFINITY;
        }
        std::printf("\n");
    }
    if (builds == 2 && !deviations[0].empty())
        std::printf("%-8s largest deviation ratio b/a over the files: %s\n", name.c_str(),
                    worst < 0 ? "-" : worst == INFINITY ? "inf" : ratioText(1, worst).c_str());
    return failures;
}

} // namespace

int main(int argc, char * argv[]) {
    std::string solverA, solverB, reference, caseName = "all", keep;
    int runs = 3;
    int days = 0;
    int size = 100;
    bool callgrindWanted = false;
    std::string threads[2];
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--a") solverA = next();
        else if (a == "--b") solverB = next();
        else if (a == "--runs") runs = std::atoi(next().c_str());
        else if (a == "--case") caseName = next();
        else if (a == "--days") days = std::atoi(next().c_str());
        else if (a == "--reference") reference = next();
        else if (a == "--keep") keep = next();
        else if (a == "--size") size = std::atoi(next().c_str());
        else if (a == "--threads-a") threads[0] = next();
        else if (a == "--threads-b") threads[1] = next();
        else if (a == "--instructions") callgrindWanted = true;
        else if (a == "--cpu") g_cpu = std::atoi(next().c_str());
        else { usage(); return 2; }
    }
    if (solverA.empty() || runs < 1 || size < 2 || size > 1000) {
        usage();
        return 2;
    }
    std::vector<std::string> solvers = {fs::absolute(solverA).string()};
    if (!solverB.empty())
        solvers.push_back(fs::absolute(solverB).string());
    if (reference.empty())
        reference = solvers.back();
    const std::vector<std::string> solverThreads(threads, threads + solvers.size());

    // How instructions are counted: the processor's counter where there is
    // one, else callgrind where asked for, else not at all.
    const std::string noCounter = instructionCounterUnavailable();
    const bool useCounter = noCounter.empty();
    const bool useCallgrind = !useCounter && callgrindWanted;
    if (useCounter)
        std::printf("instructions: processor counter, user space, all threads, from exec on\n");
    else if (useCallgrind)
        std::printf("instructions: callgrind's total of one extra run per build and case (%s)\n", noCounter.c_str());
    else
        std::printf("instructions: n/a, %s; --instructions counts them under valgrind's callgrind "
                    "(about fifty times the run time)\n", noCounter.c_str());

    fs::path root = keep.empty() ? fs::temp_directory_path() / ("morvena_solver_compare_" + std::to_string(getpid()))
                                 : fs::path(keep);
    fs::create_directories(root);
    for (const char * sub : {"projects", "materials", "climate"}) {
        std::error_code ec;
        fs::remove_all(root / sub, ec);
        fs::copy(EXAMPLES / sub, root / sub, fs::copy_options::recursive);
    }

    struct Case { std::string name; std::string text; };
    std::vector<Case> cases;
    if (caseName == "wall" || caseName == "all") cases.push_back({"wall", wallProject()});
    if (caseName == "corner" || caseName == "all") cases.push_back({"corner", cornerProject()});
    if (caseName == "large" || caseName == "all") cases.push_back({"large", largeProject(size)});
    if (caseName == "example")
        cases.push_back({"example", readText(EXAMPLES / "projects" / "BrickWall_InteriorInsulation.qpj")});
    if (cases.empty()) {
        usage();
        return 2;
    }

    int failures = 0;
    for (Case & c : cases) {
        if (days > 0)
            c.text = setKeyword(c.text, "DURATION", std::to_string(days) + " d");
        // The timed runs write no monitor file, as the examples; the
        // reference and one untimed run per build write it for the
        // integrator's counters.
        auto writeProject = [&](const std::string & run, const std::string & relTol, bool monitors) {
            std::string text = setKeyword(c.text, "OUTPUT_FOLDER", "$(PROJECT_DIR)/" + c.name + "_" + run + ".results");
            text = setKeyword(text, "USE_MONITORS_FILE", monitors ? "yes" : "no");
            if (!relTol.empty())
                text = setKeyword(text, "REL_TOL", relTol);
            const fs::path file = root / "projects" / (c.name + "_" + run + ".qpj");
            std::ofstream(file) << text;
            return file;
        };
        const fs::path refProject = writeProject("reference", "1e-07", true);
        const RunResult ref = runSolver(reference, refProject, root / (c.name + "_reference.log"), "", false);
        const fs::path refFolder = root / "projects" / (c.name + "_reference.results");
        std::printf("case %s: reference (REL_TOL 1e-7) exit %d, cpu %.2f s, steps %ld\n", c.name.c_str(),
                    ref.exitCode, ref.user + ref.sys, ref.steps);

        // per build one untimed run with the monitor file: the integrator's
        // counters and the deviations of its result files
        std::vector<RunResult> counters;
        std::vector<std::map<std::string, double> > deviations(solvers.size());
        for (std::size_t s = 0; s < solvers.size(); ++s) {
            const std::string run = std::string(1, static_cast<char>('a' + s)) + "_counters";
            counters.push_back(runSolver(solvers[s], writeProject(run, "", true),
                                         root / (c.name + "_" + run + ".log"), solverThreads[s], false));
            if (counters.back().exitCode != 0)
                ++failures;
            const fs::path folder = root / "projects" / (c.name + "_" + run + ".results");
            for (const std::string & f : resultFiles(refFolder))
                deviations[s][f] = maxDeviation(folder / f, refFolder / f);
        }

        std::vector<std::vector<RunResult> > results(solvers.size());
        std::vector<fs::path> projects;
        for (std::size_t s = 0; s < solvers.size(); ++s)
            projects.push_back(writeProject(std::string(1, static_cast<char>('a' + s)), "", false));
        for (int r = 0; r < runs; ++r)
            for (std::size_t s = 0; s < solvers.size(); ++s)
                results[s].push_back(runSolver(solvers[s], projects[s],
                                               root / (c.name + "_" + static_cast<char>('a' + s) + ".log"),
                                               solverThreads[s], useCounter));

        // instructions: the median count of the runs, or callgrind's count
        std::vector<double> instructions(solvers.size(), -1);
        if (useCounter) {
            for (std::size_t s = 0; s < solvers.size(); ++s) {
                std::vector<double> n;
                for (const RunResult & rr : results[s])
                    n.push_back(rr.instructions);
                instructions[s] = median(n);
            }
        } else if (useCallgrind) {
            instructions = callgrindInstructions(solvers, projects, root / c.name, solverThreads);
        }
        failures += printCase(c.name, results, counters, instructions, deviations);
        if (solvers.size() == 2) {
            // the result files of the last timed run of each build (their
            // header names the project file, another one per build, and
            // the moment the file was created)
            auto content = [](const fs::path & file) {
                std::string text = readText(file);
                for (const char * key : {"# PROJECT_FILE", "# CREATED"}) {
                    const std::size_t line = text.find(key);
                    if (line != std::string::npos)
                        text.erase(line, text.find('\n', line) - line);
                }
                return text;
            };
            const fs::path folderA = root / "projects" / (c.name + "_a.results");
            const fs::path folderB = root / "projects" / (c.name + "_b.results");
            std::string differ;
            const std::vector<std::string> names = resultFiles(folderA);
            for (const std::string & f : names)
                if (!fs::exists(folderB / f) || content(folderA / f) != content(folderB / f))
                    differ += " " + f;
            if (resultFiles(folderB) != names)
                differ += " (other files)";
            std::printf("%-8s result files a vs b: %s\n", c.name.c_str(),
                        differ.empty() ? ("the same to the byte (" + std::to_string(names.size()) + " files)").c_str()
                                       : ("differ:" + differ).c_str());
        }
        std::fflush(stdout);
    }
    if (keep.empty()) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return failures == 0 ? 0 : 1;
}
