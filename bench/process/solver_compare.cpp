// process_solver_compare: runs the console solver of two builds side by side
// on the shipped examples and reports, per case and build, the CPU time
// (user + system) and wall time of the whole process, the integrator's
// steps, right-hand sides and Jacobians (from the monitor file) and the
// largest deviation of every result file from a reference run of the same
// case with REL_TOL 1e-7.
//
//   process_solver_compare --a <solver> [--b <solver>] [--runs N]
//                          [--case wall|corner|large|all] [--days D]
//                          [--reference <solver>] [--keep <folder>]
//                          [--size N] [--threads-a T] [--threads-b T]
//
// The runs of the two builds alternate (a, b, a, b, ...), so that a busy
// machine slows both alike; the CPU times are those of each child process
// (wait4), not wall times. The cases are
//   wall    the 1D example wall without its solar absorption, 365 days;
//   corner  the 2D example corner, 365 days;
//   large   a 100 x 100 grid of 1 cm brick made from the corner, 3 days
//           (--size N: N x N elements).
// --days replaces the duration of the chosen case(s). --threads-a and
// --threads-b set MORVENA_SOLVER_THREADS for the runs of one build (the
// threads of the right-hand side; unset: the solver's own choice), so that
// one build can be compared with itself on 1 and N threads.

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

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

struct RunResult {
    double user = 0, sys = 0, wall = 0;
    long steps = -1, rhs = -1, jacobians = -1;
    int exitCode = -1;
};

/*! Runs \a solver on \a project (stdout and stderr to \a logFile). */
RunResult runSolver(const std::string & solver, const fs::path & project, const fs::path & logFile,
                    const std::string & threads = std::string()) {
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        if (!threads.empty())
            setenv("MORVENA_SOLVER_THREADS", threads.c_str(), 1);
        execl(solver.c_str(), solver.c_str(), "-x", project.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage ru;
    std::memset(&ru, 0, sizeof(ru));
    if (pid < 0 || wait4(pid, &status, 0, &ru) < 0)
        return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.user = static_cast<double>(ru.ru_utime.tv_sec) + ru.ru_utime.tv_usec * 1e-6;
    r.sys = static_cast<double>(ru.ru_stime.tv_sec) + ru.ru_stime.tv_usec * 1e-6;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // the last row of the monitor file: steps, time, RHS evaluations, Jacobians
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
    return r;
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
                 "[--case wall|corner|large|all] [--days D] [--reference <solver>] [--keep <folder>] "
                 "[--size N] [--threads-a T] [--threads-b T]\n";
}

} // namespace

int main(int argc, char * argv[]) {
    std::string solverA, solverB, reference, caseName = "all", keep;
    int runs = 3;
    int days = 0;
    int size = 100;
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
    if (cases.empty()) {
        usage();
        return 2;
    }

    int failures = 0;
    for (Case & c : cases) {
        if (days > 0)
            c.text = setKeyword(c.text, "DURATION", std::to_string(days) + " d");
        c.text = setKeyword(c.text, "USE_MONITORS_FILE", "yes");
        auto writeProject = [&](const std::string & run, const std::string & relTol) {
            std::string text = setKeyword(c.text, "OUTPUT_FOLDER", "$(PROJECT_DIR)/" + c.name + "_" + run + ".results");
            if (!relTol.empty())
                text = setKeyword(text, "REL_TOL", relTol);
            const fs::path file = root / "projects" / (c.name + "_" + run + ".qpj");
            std::ofstream(file) << text;
            return file;
        };
        const fs::path refProject = writeProject("reference", "1e-07");
        const RunResult ref = runSolver(reference, refProject, root / (c.name + "_reference.log"));
        const fs::path refFolder = root / "projects" / (c.name + "_reference.results");
        std::printf("case %s: reference (REL_TOL 1e-7) exit %d, cpu %.2f s, steps %ld\n", c.name.c_str(),
                    ref.exitCode, ref.user + ref.sys, ref.steps);

        std::vector<std::vector<RunResult> > results(solvers.size());
        std::vector<std::map<std::string, double> > deviations(solvers.size());
        for (int r = 0; r < runs; ++r)
            for (std::size_t s = 0; s < solvers.size(); ++s) {
                const std::string run = std::string(1, static_cast<char>('a' + s));
                const fs::path project = writeProject(run, "");
                results[s].push_back(runSolver(solvers[s], project, root / (c.name + "_" + run + ".log"), threads[s]));
                if (r == 0) {
                    const fs::path folder = root / "projects" / (c.name + "_" + run + ".results");
                    for (const std::string & f : resultFiles(refFolder))
                        deviations[s][f] = maxDeviation(folder / f, refFolder / f);
                }
            }

        std::printf("%-8s %-6s %9s %9s %9s %9s %9s %9s %9s\n", "case", "build", "cpu[s]", "user[s]", "sys[s]",
                    "wall[s]", "steps", "rhs", "jac");
        std::vector<double> medianCpu(solvers.size());
        for (std::size_t s = 0; s < solvers.size(); ++s) {
            std::vector<double> cpu, user, sys, wall;
            for (const RunResult & rr : results[s]) {
                if (rr.exitCode != 0)
                    ++failures;
                cpu.push_back(rr.user + rr.sys);
                user.push_back(rr.user);
                sys.push_back(rr.sys);
                wall.push_back(rr.wall);
            }
            auto median = [](std::vector<double> v) {
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            medianCpu[s] = median(cpu);
            const RunResult & last = results[s].back();
            std::printf("%-8s %-6s %9.3f %9.3f %9.3f %9.3f %9ld %9ld %9ld   (median of %d; exit %d)\n",
                        c.name.c_str(), s == 0 ? "a" : "b", medianCpu[s], median(user), median(sys), median(wall),
                        last.steps, last.rhs, last.jacobians, runs, last.exitCode);
            for (const auto & d : deviations[s])
                std::printf("%-8s %-6s   max deviation %-34s %.3e\n", c.name.c_str(), s == 0 ? "a" : "b",
                            d.first.c_str(), d.second);
        }
        if (solvers.size() == 2)
            std::printf("%-8s CPU ratio b/a (medians): %.3f; per pair:", c.name.c_str(), medianCpu[1] / medianCpu[0]);
        if (solvers.size() == 2) {
            for (int r = 0; r < runs; ++r) {
                const double a = results[0][r].user + results[0][r].sys;
                const double b = results[1][r].user + results[1][r].sys;
                std::printf(" %.3f", b / a);
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    if (keep.empty()) {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    return failures == 0 ? 0 : 1;
}
