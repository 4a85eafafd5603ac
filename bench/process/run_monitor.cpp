// process_run_monitor: the in-process run of Morvena5 against the console
// solver, on the 1D example wall with its hourly outputs, simulated for D
// days (default 60). Reports the CPU time (user + system) of the console
// solver process (wait4) and of the run in the editor's run monitor (this
// process, getrusage around TMorRunMonitorForm::execute: the solver, the
// monitor window with its charts and message box, and the Qt event loop the
// monitor runs at every progress update, as in the program), the medians of
// N runs of each (alternating, so that a busy machine slows both alike) and
// the ratio monitor / console. After each monitor run it checks that the
// charts hold every point: one time-step and two speed points per progress
// update, in the model and in the drawn curves, a drawn time-step point
// after every output time of the run's temperature result file, and drawn
// temperature and moisture profiles of one point per element, the
// temperatures those of the file's last output time; a run that misses one
// fails with exit code 1.
//
// Run it under a display as the program runs (xvfb-run -a); without one it
// falls back to Qt's offscreen platform.
//
//   process_run_monitor [--solver <morvena_solver>] [--days D] [--runs N]
//                       [--only console|monitor] [--keep <folder>]
//
// The solver defaults to morvena_solver in the build's bin folder beside this
// program's folder.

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
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QList>
#include <QPlainTextEdit>

#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "model/MorProject.h"
#include "model/SolverFlags.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiApplication.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/ElementFieldText.h"

namespace fs = std::filesystem;

namespace {

#ifdef MORVENA_SOURCE_DIR
const fs::path EXAMPLES = fs::path(MORVENA_SOURCE_DIR) / "examples";
#else
const fs::path EXAMPLES = fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
#endif
const char * const PROJECT = "BrickWall_InteriorInsulation.qpj";

std::string readText(const fs::path & p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double seconds(const timeval & t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; }

double processCpu() {
    struct rusage ru;
    std::memset(&ru, 0, sizeof(ru));
    getrusage(RUSAGE_SELF, &ru);
    return seconds(ru.ru_utime) + seconds(ru.ru_stime);
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

/*! A copy of the examples' projects, materials and climate in \a folder with
    the wall simulated for \a days. Returns the project file. */
fs::path prepare(const fs::path & folder, int days) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char * sub : { "projects", "materials", "climate" })
        fs::copy(EXAMPLES / sub, folder / sub, fs::copy_options::recursive);
    const fs::path project = folder / "projects" / PROJECT;
    std::string text = readText(project);
    text = std::regex_replace(text, std::regex("DURATION *= [^\n]*"), "DURATION = " + std::to_string(days) + " d");
    std::ofstream(project) << text;
    return project;
}

/*! The output times [h] and the values of the last output time of a
    field result file with one value per element of a one-row construction. */
test_support::ElementFieldText readFieldResults(const fs::path & file) {
    return test_support::readElementFieldText(readText(file));
}

struct Timing {
    double  cpu = 0;
    double  wall = 0;
    bool    ok = false;
};

/*! The console solver on \a project, its output to \a logFile. */
Timing runConsole(const std::string & solver, const fs::path & project, const fs::path & logFile) {
    Timing r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        execl(solver.c_str(), solver.c_str(), "-x", project.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage ru;
    std::memset(&ru, 0, sizeof(ru));
    if (pid < 0 || wait4(pid, &status, 0, &ru) < 0)
        return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

/*! One run of \a project in a new run monitor, as the start dialog makes it
    (verbose level 1, the project's own switches); the monitor's final wait
    is answered by closing it. Checks that the charts hold every point. */
Timing runMonitor(const fs::path & project, PLATFORM::ScriptedModalRunner & runner, int days) {
    Timing r;
    MORVENA::MorProject p;
    std::string error;
    if (p.read(ZBL::Path(project.string()), error) != 0) {
        std::cerr << "cannot read " << project << ": " << error << "\n";
        return r;
    }
    MORVENA::SolverFlags flags;
    flags.verbosityLevel = 1;
    flags.projectFile = project.string();
    flags.programPath = (fs::current_path() / "Morvena5").string();

    std::string messages;
    std::size_t updates = 0, timeSteps = 0, speeds = 0, drawnTimeSteps = 0, drawnSpeeds = 0, temperatures = 0,
                moistures = 0, drawnMoistures = 0;
    std::vector<double> drawnStepTimes, drawnTemperatures;
    runner.script([&](PLATFORM::ModalForm & form) {
        auto & monitor = dynamic_cast<MORVENA::TMorRunMonitorForm &>(form);
        MORVENA::RunMonitorModel & m = monitor.model();
        messages = monitor.outputMemo->toPlainText().toStdString();
        updates = static_cast<std::size_t>(m.updateCount);
        timeSteps = m.timeSteps.series(0).count();
        speeds = std::min(m.speed.series(0).count(), m.speed.series(1).count());
        temperatures = m.temperature.series(0).count();
        moistures = m.moisture.series(0).count();
        for (PLATFORM::ChartView * view : monitor.findChildren<PLATFORM::ChartView *>()) {
            if (view->model() == &m.timeSteps && view->curveOf(0) != nullptr) {
                drawnTimeSteps = static_cast<std::size_t>(view->curveOf(0)->dataCount());
                for (auto it = view->curveOf(0)->data()->constBegin(); it != view->curveOf(0)->data()->constEnd(); ++it)
                    drawnStepTimes.push_back(it->key);
            }
            if (view->model() == &m.temperature && view->curveOf(0) != nullptr)
                for (auto it = view->curveOf(0)->data()->constBegin(); it != view->curveOf(0)->data()->constEnd(); ++it)
                    drawnTemperatures.push_back(it->value);
            if (view->model() == &m.moisture && view->curveOf(0) != nullptr)
                drawnMoistures = static_cast<std::size_t>(view->curveOf(0)->dataCount());
            if (view->model() == &m.speed && view->curveOf(0) != nullptr && view->curveOf(1) != nullptr)
                drawnSpeeds = static_cast<std::size_t>(
                    std::min(view->curveOf(0)->dataCount(), view->curveOf(1)->dataCount()));
        }
        form.closeWith(PLATFORM::mrOk);
    });

    const auto start = std::chrono::steady_clock::now();
    const double cpu0 = processCpu();
    {
        MORVENA::TMorRunMonitorForm monitor;
        MORVENA::MorRunMonitorForm = &monitor;
        monitor.execute(p, flags);
        MORVENA::MorRunMonitorForm = nullptr;
    }
    r.cpu = processCpu() - cpu0;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const std::size_t outputs = static_cast<std::size_t>(days) * 24;
    // the drawn charts against what the run wrote: a time-step point after
    // every output time, the last output time's temperature profile
    const test_support::ElementFieldText written =
        readFieldResults(project.parent_path() / "BrickWall_InteriorInsulation.results" / "temperature.out");
    // (the solver reports after each output time it wrote, from its own time,
    // which may lie past it: for every output time after the start, at least
    // as many drawn points at or after it as output times from it on)
    std::size_t outputTimesDrawn = 0;
    std::sort(drawnStepTimes.begin(), drawnStepTimes.end());
    for (std::size_t k = 1; k < written.hours.size(); ++k) {
        const double t = written.hours[k] * 3600;
        const auto from = std::lower_bound(drawnStepTimes.begin(), drawnStepTimes.end(), t - 1e-6 * t);
        if (static_cast<std::size_t>(drawnStepTimes.end() - from) >= written.hours.size() - k)
            ++outputTimesDrawn;
    }
    bool lastProfileDrawn = written.lastRow.size() == 22 && drawnTemperatures.size() == 22;
    for (std::size_t i = 0; lastProfileDrawn && i < 22; ++i)
        lastProfileDrawn = std::abs(written.lastRow[i] - drawnTemperatures[i]) <= 1e-6;
    r.ok = messages.find(".Simulation finished after : ") != std::string::npos && updates >= outputs
           && timeSteps == updates && speeds == updates && drawnTimeSteps == updates && drawnSpeeds == updates
           && temperatures == 22 && moistures == 22 && drawnMoistures == 22 && written.hours.size() == outputs + 1
           && outputTimesDrawn == outputs && lastProfileDrawn;
    if (!r.ok)
        std::cerr << "monitor run incomplete: " << updates << " updates (" << outputs << " outputs), "
                  << timeSteps << " / " << drawnTimeSteps << " time-step points (model / drawn), " << speeds
                  << " / " << drawnSpeeds << " speed points, " << temperatures << " / " << drawnTemperatures.size()
                  << " temperature and " << moistures << " / " << drawnMoistures << " moisture points, "
                  << outputTimesDrawn << " of " << (written.hours.empty() ? 0 : written.hours.size() - 1)
                  << " output times of temperature.out drawn, its last profile "
                  << (lastProfileDrawn ? "drawn" : "not drawn") << "\n"
                  << messages.substr(messages.size() > 2000 ? messages.size() - 2000 : 0) << "\n";
    else
        std::cout << "  monitor: " << updates << " progress updates, every point in the charts, the result file's "
                  << outputs << " output times and last temperature profile drawn\n";
    return r;
}

} // namespace

int main(int argc, char * argv[]) {
    std::string solver;
    int days = 60;
    int runs = 3;
    std::string only;
    fs::path keep;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--solver")
            solver = next();
        else if (a == "--days")
            days = std::max(1, std::atoi(next().c_str()));
        else if (a == "--runs")
            runs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--only")
            only = next();
        else if (a == "--keep")
            keep = next();
        else {
            std::cerr << "usage: " << argv[0]
                      << " [--solver <morvena_solver>] [--days D] [--runs N] [--only console|monitor]"
                         " [--keep <folder>]\n";
            return 2;
        }
    }
    if (solver.empty())
        solver = (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / "morvena_solver").string();
    const bool console = only != "monitor";
    const bool monitor = only != "console";
    if (console && !fs::exists(solver)) {
        std::cerr << "no console solver at " << solver << " (--solver)\n";
        return 2;
    }

    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static char name[] = "process_run_monitor";
    static char * args[] = { name, nullptr };
    int qtArgc = 1;
    PLATFORM::GuiApplication app(qtArgc, args);

    const fs::path folder = keep.empty() ? fs::temp_directory_path() / ("run_monitor_bench_" + std::to_string(getpid()))
                                         : keep;
    fs::create_directories(folder);
    const fs::path consoleProject = prepare(folder / "console", days);
    const fs::path monitorProject = prepare(folder / "monitor", days);

    PLATFORM::IniSettingsStore store("\\Software\\ZBL\\Morvena 5.9", (folder / "settings").string());
    MORVENA::MorConfig config(&store, ZBL::Path((folder / "install").string()));
    PLATFORM::ScriptedModalRunner runner;
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    MORVENA::SimServices::setRunner(&runner);
    MORVENA::SimServices::setConfig(&config);

    std::cout << "1D example wall (" << PROJECT << "), hourly outputs, " << days << " days, " << runs
              << " runs each; platform " << QGuiApplication::platformName().toStdString() << "\n";
    std::vector<double> consoleCpu, consoleWall, monitorCpu, monitorWall;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        if (console) {
            const Timing t = runConsole(solver, consoleProject, folder / "console.log");
            ok = ok && t.ok;
            consoleCpu.push_back(t.cpu);
            consoleWall.push_back(t.wall);
            std::printf("  console run %d: CPU %.3f s, wall %.3f s%s\n", run + 1, t.cpu, t.wall,
                        t.ok ? "" : " (failed)");
        }
        if (monitor) {
            const Timing t = runMonitor(monitorProject, runner, days);
            ok = ok && t.ok;
            monitorCpu.push_back(t.cpu);
            monitorWall.push_back(t.wall);
            std::printf("  monitor run %d: CPU %.3f s, wall %.3f s%s\n", run + 1, t.cpu, t.wall,
                        t.ok ? "" : " (failed)");
        }
    }
    if (console)
        std::printf("console solver:   CPU %.3f s, wall %.3f s (medians)\n", median(consoleCpu), median(consoleWall));
    if (monitor)
        std::printf("run monitor:      CPU %.3f s, wall %.3f s (medians)\n", median(monitorCpu), median(monitorWall));
    if (console && monitor && median(consoleCpu) > 0)
        std::printf("ratio monitor / console: CPU %.2f, wall %.2f\n", median(monitorCpu) / median(consoleCpu),
                    median(monitorWall) / median(consoleWall));

    MORVENA::SimServices::setRunner(nullptr);
    MORVENA::SimServices::setConfig(nullptr);
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
    if (keep.empty())
        fs::remove_all(folder);
    return ok ? 0 : 1;
}
