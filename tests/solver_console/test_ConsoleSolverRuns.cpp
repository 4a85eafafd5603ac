// The console solver program run as a process on copies of the shipped
// example projects: options and exit codes, the log file, shortened runs of
// the 1D and 2D examples checked for physically plausible results, and a run
// killed mid-way and continued from its restart file.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/RunLock.h"
#include "results/Morvena5OutputData.h"

#include "../support/ColumnRunFiles.h"
#include "../support/ExampleProjectCopy.h"
#include "../support/ProgramRun.h"
#include "../support/RestartFileText.h"
#include "../support/TempFolder.h"

using test_support::ColumnMoistureResults;
using test_support::TempFolder;
using test_support::assignmentSelection;
using test_support::checkNoElementAbove;
using test_support::folderContent;
using test_support::hourOutputFormat;
using test_support::hourlyOutputFile;
using test_support::prepareExample;
using test_support::readColumnMoistureResults;
using test_support::readFile;
using test_support::writeFile;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace fs = std::filesystem;

namespace {

const std::string SOLVER = MORVENA_SOLVER_EXE;

using Process = test_support::ProgramProcess;
using RunResult = test_support::ProgramResult;

/* Starts the solver with \a args; standard input is /dev/null (no
   terminal), output and error go to files in \a dir. A \a prefix (a
   program and its arguments) starts the solver through that program. */
Process start(const TempFolder & dir, const std::vector<std::string> & args, const std::string & tag,
              const std::vector<std::string> & prefix = std::vector<std::string>()) {
    return test_support::startProgram(SOLVER, dir, args, tag, prefix);
}

int wait(const Process & p) {
    return test_support::waitForProgram(p);
}

RunResult run(const TempFolder & dir, const std::vector<std::string> & args, const std::string & tag = "run") {
    return test_support::runProgram(SOLVER, dir, args, tag);
}

Morvena5OutputData readResult(const std::string & path) {
    Morvena5OutputData data;
    std::string err;
    EXPECT_TRUE(data.read(path, false, err)) << path << ": " << err;
    return data;
}

/* Every value of every record lies in [lo, hi]. */
void expectValuesWithin(const Morvena5OutputData & d, double lo, double hi, const std::string & what) {
    ASSERT_FALSE(d.m_values.empty()) << what;
    for (std::size_t r = 0; r < d.m_values.size(); ++r)
        for (double v : d.m_values[r]) {
            ASSERT_TRUE(std::isfinite(v)) << what << " record " << r;
            ASSERT_GE(v, lo) << what << " record " << r;
            ASSERT_LE(v, hi) << what << " record " << r;
        }
}

/* The output times are strictly increasing: no record written twice. */
void expectIncreasingTimes(const Morvena5OutputData & d, const std::string & what) {
    for (std::size_t i = 1; i < d.m_timePoints.size(); ++i)
        ASSERT_LT(d.m_timePoints[i - 1], d.m_timePoints[i]) << what << " at record " << i;
}

double restartTime(const std::string & resultDir) {
    std::ifstream in(resultDir + "/restart.txt");
    double t = -1;
    if (in)
        in >> t;
    return in ? t : -1;
}

/* Waits until the run \a p has written its restart file for \a seconds in
   \a resultDir and is still running; empty then, else why not (the run
   ended first, or five minutes passed). */
std::string waitUntilRestartPasses(const Process & p, const std::string & resultDir, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(p.pid, &status, WNOHANG) == p.pid)
            return "the run ended before it got there";
        if (restartTime(resultDir) >= seconds)
            return std::string();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return "the run did not get there in five minutes";
}

/* Kills the run \a p with SIGKILL once its restart file in \a resultDir has
   passed \a seconds; empty when it was killed, else why not. */
std::string killOnceRestartPasses(const Process & p, const std::string & resultDir, double seconds) {
    const std::string notThere = waitUntilRestartPasses(p, resultDir, seconds);
    if (notThere.empty())
        ::kill(p.pid, SIGKILL);
    return notThere;
}

/* Starts the solver with \a args and kills it with SIGKILL once its restart
   file in \a resultDir has passed \a seconds; empty when it was killed (and
   has ended), else why not. */
std::string runKilledOnceRestartPasses(const TempFolder & dir, const std::vector<std::string> & args,
                                       const std::string & tag, const std::string & resultDir, double seconds) {
    const Process p = start(dir, args, tag);
    const std::string notKilled = killOnceRestartPasses(p, resultDir, seconds);
    if (notKilled.empty())
        wait(p);
    return notKilled;
}

} // namespace


TEST(ConsoleSolverProgram, WrongOptionsPrintHelpAndFail) {
    TempFolder dir;
    const RunResult r = run(dir, {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("Command line options generally supported by Morvena solvers"), std::string::npos);
    EXPECT_NE(r.err.find("Wrong or missing command line options!"), std::string::npos);

    const RunResult bad = run(dir, {"--wait", dir.file("missing.qpj")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("Cannot open project file '" + dir.file("missing.qpj") + "' !"), std::string::npos);
    for (const std::string & name : dir.entries())
        EXPECT_EQ(name.find(".output"), std::string::npos) << "no log file may be created: " << name;
}


TEST(ConsoleSolverProgram, UnreadableProjectFailsWithItsReason) {
    TempFolder dir;
    const std::string project = dir.write("broken.qpj", "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n[NO_SUCH_SECTION]\n  X = 1\n");
    const RunResult r = run(dir, {"-x", project});
    EXPECT_EQ(r.exitCode, 1);
    const std::string log = readFile(project + ".output");
    EXPECT_NE(log.find("Cannot read project file. Program aborted."), std::string::npos) << log;
    EXPECT_NE(log.find("Error reading project file"), std::string::npos) << log;
}


TEST(ConsoleSolverProgram, TestInitStopsAfterInitialisation) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    const RunResult r = run(dir, {"-t", project});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string log = readFile(project + ".output");
    EXPECT_NE(log.find("Initialization complete!"), std::string::npos);
    EXPECT_NE(log.find("\nSolver halted after successful initialization!\n"), std::string::npos);
    EXPECT_EQ(log.find("Simulation finished after"), std::string::npos);
}


TEST(ConsoleSolverProgram, OneDimensionalWallGivesPlausibleResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "10 d");
    const RunResult r = run(dir, {"-v0", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("Morvena CVODE based solver"), std::string::npos) << "no banner at -v0";
    EXPECT_NE(r.out.find("Simulation finished after : "), std::string::npos);

    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const Morvena5OutputData temperature = readResult(results + "/temperature.out");
    const Morvena5OutputData relhum = readResult(results + "/relhum.out");
    const Morvena5OutputData moisture = readResult(results + "/moisture.out");
    expectIncreasingTimes(temperature, "temperature");
    ASSERT_FALSE(temperature.m_timePoints.empty());
    EXPECT_NEAR(temperature.m_timePoints.back(), 240.0, 1e-9) << "last record at DURATION (h)";
    // Temperatures between the climate's extremes with some margin; the
    // inside surface stays near the room temperature of about 20 C.
    expectValuesWithin(temperature, -30.0, 45.0, "temperature");
    EXPECT_NEAR(temperature.m_values.back().back(), 20.0, 3.0);
    expectValuesWithin(relhum, 0.0, 100.0 + 1e-6, "relative humidity");
    // Moisture mass density: never negative, never above the pore volume
    // filled with water (at most 1000 kg/m3 for any material).
    expectValuesWithin(moisture, 0.0, 1000.0, "moisture");
}


// Derived quantities that cost material functions or powers per element are
// computed only at the output times of files that show them: a dew point file
// on a six-hourly grid beside the hourly files still holds, at each of its
// times, the dew point of that time's temperature and humidity (within 0.5 K
// of the Magnus formula over water, a = 17.625, b = 243.04 C).
TEST(ConsoleSolverProgram, DewPointFileOnItsOwnGridFollowsTheState) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "2 d");
    std::string text = readFile(project);
    const auto insertAfter = [&text](const std::string & marker, const std::string & block) {
        const std::size_t at = text.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        text.insert(at + marker.size(), block);
    };
    insertAfter("[GRIDS]\n", "\n    [OUTPUT_GRID]\n      NAME = sixhourly\n      INTERVAL = 730 d 6 h\n");
    insertAfter("[FORMATS]\n", "\n    [OUTPUT_FORMAT]\n      NAME = Dew point\n      TYPE = FIELD\n"
                               "      FIELD_TYPE = DEW_POINT\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n"
                               "      TIME_UNIT = h\n      VALUE_UNIT = C\n      PRECISION = 9\n      WIDTH = 12\n"
                               "      FORMAT = DEFAULT\n      BINARY = no\n");
    insertAfter("[FILES]\n", "\n    [OUTPUT_FILE]\n      NAME = dewpoint.out\n      OUTPUT_GRID = sixhourly\n"
                             "      OUTPUT_FORMAT = Dew point\n");
    insertAfter("[ASSIGNMENTS]\n", "\n  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 21 0\n"
                                   "    NAME = dewpoint.out\n    LOCATION = ELEMENT\n");
    writeFile(project, text);
    const RunResult r = run(dir, {"-v0", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const Morvena5OutputData dew = readResult(results + "/dewpoint.out");
    const Morvena5OutputData temperature = readResult(results + "/temperature.out");
    const Morvena5OutputData relhum = readResult(results + "/relhum.out");
    ASSERT_EQ(dew.m_timePoints.size(), 9u);     // 0, 6, ..., 48 h
    ASSERT_EQ(temperature.m_timePoints.size(), 49u);
    for (std::size_t k = 0; k < dew.m_timePoints.size(); ++k) {
        const std::size_t hour = 6 * k;
        ASSERT_DOUBLE_EQ(dew.m_timePoints[k], static_cast<double>(hour));
        ASSERT_EQ(dew.m_values[k].size(), 22u);
        for (std::size_t e = 0; e < 22; ++e) {
            const double T = temperature.m_values[hour][e];
            const double phi = relhum.m_values[hour][e] / 100;
            if (T < 0)
                continue;       // the approximations differ more over ice
            const double g = std::log(phi) + 17.625 * T / (243.04 + T);
            EXPECT_NEAR(dew.m_values[k][e], 243.04 * g / (17.625 - g), 0.5) << "hour " << hour << " element " << e;
        }
    }
}


TEST(ConsoleSolverProgram, TwoDimensionalCornerGivesPlausibleResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "2 d");
    const RunResult r = run(dir, {"-v0", "-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string results = dir.file("projects/WallCorner_2D.results");
    const Morvena5OutputData temperature = readResult(results + "/temperature.out");
    expectIncreasingTimes(temperature, "temperature");
    expectValuesWithin(temperature, -30.0, 45.0, "temperature");
    expectValuesWithin(readResult(results + "/relhum.out"), 0.0, 100.0 + 1e-6, "relative humidity");
    expectValuesWithin(readResult(results + "/corner_surface_temperature.out"), -30.0, 45.0, "corner");
}


namespace {

/* The text of a result file without its creation time. */
std::string resultWithoutCreationTime(const std::string & path) {
    std::istringstream in(readFile(path));
    std::string line, text;
    while (std::getline(in, line))
        if (line.rfind("# CREATED", 0) != 0)
            text += line + "\n";
    return text;
}

} // namespace

TEST(ConsoleSolverProgram, CornerResultsAreTheSameOnOneAndFourThreads) {
    // The right-hand side's threads are chosen by grid size; the environment
    // forces them on the example corner, whose every output must come out
    // digit for digit the same.
    // one folder for both runs: the result headers name the project's path
    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "2 d");
    std::map<std::string, std::string> first;
    for (const char * threads : {"1", "4"}) {
        ::setenv("MORVENA_SOLVER_THREADS", threads, 1);
        const RunResult r = run(dir, {"-v0", "-x", project});
        ::unsetenv("MORVENA_SOLVER_THREADS");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const fs::path results = dir.path() / "projects" / "WallCorner_2D.results";
        std::map<std::string, std::string> files;
        for (const auto & e : fs::directory_iterator(results))
            if (e.path().extension() == ".out")
                files[e.path().filename().string()] = resultWithoutCreationTime(e.path().string());
        ASSERT_GE(files.size(), 5u);
        if (first.empty()) {
            first = files;
            continue;
        }
        ASSERT_EQ(first.size(), files.size());
        for (const auto & f : files) {
            EXPECT_FALSE(f.second.empty()) << f.first;
            EXPECT_TRUE(first[f.first] == f.second) << f.first << " differs between 1 and " << threads << " threads";
        }
    }
}


namespace {

/* Sets \a keyword of the project file \a project to \a value. */
void setProjectKeyword(const std::string & project, const std::string & keyword, const std::string & value) {
    std::string text = readFile(project);
    const std::regex line("(" + keyword + " +=) [^\\n]*");
    ASSERT_TRUE(std::regex_search(text, line)) << keyword;
    writeFile(project, std::regex_replace(text, line, "$1 " + value));
}

/* How closely a continued run must follow the uninterrupted one.

   The continued run starts its integrator afresh at the restart point (first
   order, the initial step), so from there on it takes other steps than the
   uninterrupted run: the two agree only to the integration error, never digit
   for digit. With the example's own REL_TOL of 1e-5 that error is large in
   the rain-wetted exterior plaster: a rain spell wets it from about 6 to
   about 145 kg/m3 within hours and leaves an offset of some 0.2 kg/m3 that
   stays while the plaster dries: up to 2 % of its moisture content in the
   last days of the 60, 1.1 % at the end. Two uninterrupted runs that differ
   only in INITIAL_DT (0.001 s to 1 s) differ as much (6.697 to 6.754 kg/m3
   at day 60).

   The deviation shrinks with the tolerance as an integration error does; over
   restart points every 23 h (every 47 h at 1e-6 and 1e-8) from day 10 on,
   the largest deviation of any record after the restart point, relative to
   the larger of the value and a typical size of the quantity (10 C, 10 %,
   10 kg/m3, 1 kg/m2), was
       REL_TOL  1e-5    1e-6     1e-7     1e-8
                1.4e-2  1.3e-3   2.1e-4   8.8e-5  (moisture of the plaster).
   A state not carried over does not shrink with it: a restart file whose
   time was 10 min late gave 1.9e-3 to 1.1e-1 at REL_TOL 1e-8 (restarts at
   245, 360 and 400 h), one a minute late up to 1.1e-2. So both runs
   integrate with REL_TOL 1e-8, and the continued run may deviate by at most
   1e-3 of that size: ten times the integration error. */
const char * const CONTINUATION_REL_TOL = "1e-08";
const double CONTINUATION_BOUND = 1e-3;

struct ContinuationOutput {
    const char * file;
    double typicalSize;     // in the file's value unit
};
const ContinuationOutput CONTINUATION_OUTPUTS[] = {
    {"temperature.out", 10.0}, {"relhum.out", 10.0}, {"moisture.out", 10.0}, {"moisture_brick.out", 1.0},
};

/* The results of the continued run in \a continued agree with those of the
   uninterrupted run in \a whole: the same output times, every record up to
   the restart time \a tRestart (s) the same to the digit (one integration),
   every later one within the integration error. */
void expectContinuationFollows(const std::string & whole, const std::string & continued, double tRestart,
                               const std::vector<ContinuationOutput> & outputs =
                                   std::vector<ContinuationOutput>(std::begin(CONTINUATION_OUTPUTS),
                                                                   std::end(CONTINUATION_OUTPUTS))) {
    for (const ContinuationOutput & output : outputs) {
        SCOPED_TRACE(output.file);
        const Morvena5OutputData a = readResult(whole + "/" + output.file);
        const Morvena5OutputData b = readResult(continued + "/" + output.file);
        expectIncreasingTimes(b, output.file);
        ASSERT_EQ(a.m_timePoints, b.m_timePoints) << "no record lost or written twice at the joint";
        ASSERT_EQ(a.m_values.size(), b.m_values.size());
        double worst = 0, worstTime = 0;
        std::size_t worstElement = 0;
        for (std::size_t r = 0; r < a.m_values.size(); ++r) {
            ASSERT_EQ(a.m_values[r].size(), b.m_values[r].size()) << "record " << r;
            const bool beforeRestart = a.m_timePoints[r] * 3600 <= tRestart + 1e-6;    // hours
            for (std::size_t i = 0; i < a.m_values[r].size(); ++i) {
                const double va = a.m_values[r][i], vb = b.m_values[r][i];
                if (beforeRestart) {
                    ASSERT_EQ(va, vb) << "record at " << a.m_timePoints[r] << " h, element " << i;
                    continue;
                }
                const double deviation = std::fabs(va - vb) / std::max(output.typicalSize, std::fabs(va));
                if (deviation > worst) {
                    worst = deviation;
                    worstTime = a.m_timePoints[r];
                    worstElement = i;
                }
            }
        }
        EXPECT_LE(worst, CONTINUATION_BOUND) << "at " << worstTime << " h, element " << worstElement
                                             << " (restart at " << tRestart / 3600 << " h)";
    }
}

} // namespace


TEST(ConsoleSolverProgram, KilledRunContinuesFromItsRestartFile) {
    const std::string duration = "60 d";
    TempFolder whole, broken;
    const std::string projectA = prepareExample(whole, "BrickWall_InteriorInsulation.qpj", duration);
    const std::string projectB = prepareExample(broken, "BrickWall_InteriorInsulation.qpj", duration);
    setProjectKeyword(projectA, "REL_TOL", CONTINUATION_REL_TOL);
    setProjectKeyword(projectB, "REL_TOL", CONTINUATION_REL_TOL);
    const std::string resultsA = whole.file("projects/BrickWall_InteriorInsulation.results");
    const std::string resultsB = broken.file("projects/BrickWall_InteriorInsulation.results");

    ASSERT_EQ(run(whole, {"-v0", projectA}).exitCode, 0);

    // Kill the second run once it has passed 10 days; where exactly it stops
    // depends on the machine, any restart point must do.
    const std::string notKilled =
        runKilledOnceRestartPasses(broken, {"-v0", projectB}, "first", resultsB, 10 * 86400.0);
    ASSERT_TRUE(notKilled.empty()) << notKilled;
    const double tKilled = restartTime(resultsB);
    ASSERT_LT(tKilled, 60 * 86400.0);
    EXPECT_EQ(std::fmod(tKilled, 3600.0), 0.0) << "the restart point is an (hourly) output time";

    const RunResult second = run(broken, {"-v0", "-r", projectB}, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(readFile(projectB + ".output").find("----------- continued -------------"), std::string::npos);
    expectContinuationFollows(resultsA, resultsB, tKilled);
}


// The same from chosen restart points: a run that ends there is continued to
// day 60. At 245 h the plaster is dry, the restart point that left a killed
// run 1.09 % off at the example's tolerance; at 360 h a rain spell is wetting
// it, the state changes fastest.
TEST(ConsoleSolverProgram, RunContinuedFromChosenRestartPointsFollowsTheWholeRun) {
    TempFolder whole;
    const std::string projectA = prepareExample(whole, "BrickWall_InteriorInsulation.qpj", "60 d");
    setProjectKeyword(projectA, "REL_TOL", CONTINUATION_REL_TOL);
    ASSERT_EQ(run(whole, {"-v0", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("projects/BrickWall_InteriorInsulation.results");

    for (int hours : {245, 360}) {
        SCOPED_TRACE(hours);
        TempFolder dir;
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj",
                                                   std::to_string(hours) + " h");
        setProjectKeyword(project, "REL_TOL", CONTINUATION_REL_TOL);
        const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
        ASSERT_EQ(run(dir, {"-v0", project}, "first").exitCode, 0);
        ASSERT_EQ(restartTime(results), hours * 3600.0);

        setProjectKeyword(project, "DURATION", "60 d");
        const RunResult second = run(dir, {"-v0", "-r", project}, "second");
        ASSERT_EQ(second.exitCode, 0) << second.err;
        expectContinuationFollows(resultsA, results, hours * 3600.0);
    }
}


// A time mean and a time integral on a daily grid, continued from a restart
// point between two of their output times (40 h, their last record at 24 h):
// the next record (48 h) covers the whole day, the part before the restart
// point carried across it, and equals the uninterrupted run's (before, the
// mean of the 8 hours since the restart point was written as the day's mean
// and the integral missed the 16 hours before it).
TEST(ConsoleSolverContinuation, DailyMeanAndIntegralFollowTheWholeRunFromBetweenTheirOutputTimes) {
    auto dailyProject = [](const TempFolder & dir, const std::string & duration) {
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", duration);
        setProjectKeyword(project, "REL_TOL", CONTINUATION_REL_TOL);
        std::string text = readFile(project);
        auto replace = [&text](const std::string & from, const std::string & to) {
            const std::size_t at = text.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at, from.size(), to);
        };
        replace("    [OUTPUT_GRID]\n      NAME                     = hourly",
                "    [OUTPUT_GRID]\n      NAME                     = daily\n"
                "      INTERVAL                 = 730 d          1 d\n\n"
                "    [OUTPUT_GRID]\n      NAME                     = hourly");
        replace("NAME                     = heatflux_inside.out\n      OUTPUT_GRID              = hourly",
                "NAME                     = heatflux_inside.out\n      OUTPUT_GRID              = daily");
        replace("  [FILES]\n",
                "    [OUTPUT_FORMAT]\n      NAME                     = Heat integral\n"
                "      TYPE                     = FLUX\n      FLUX_TYPE                = HEATFLUX\n"
                "      SPACE_TYPE               = INTEGRAL\n      TIME_TYPE                = INTEGRAL\n"
                "      TIME_UNIT                = h\n      VALUE_UNIT               = J/m2\n"
                "      PRECISION                = 9\n\n"
                "  [FILES]\n\n    [OUTPUT_FILE]\n      NAME                     = heat_integral.out\n"
                "      OUTPUT_GRID              = daily\n      OUTPUT_FORMAT            = Heat integral\n");
        replace("    NAME                     = heatflux_inside.out\n    LOCATION                 = RIGHT \n",
                "    NAME                     = heatflux_inside.out\n    LOCATION                 = RIGHT \n\n"
                "  [SELECTION]\n    TYPE                     = FLUXOUTPUT\n"
                "    RANGE                    = 21 0 21 0\n    NAME                     = heat_integral.out\n"
                "    LOCATION                 = RIGHT \n");
        writeFile(project, text);
        return project;
    };
    TempFolder whole, dir;
    const std::string projectA = dailyProject(whole, "3 d");
    const RunResult a = run(whole, {"-v0", "-x", projectA});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    const std::string resultsA = whole.file("projects/BrickWall_InteriorInsulation.results");

    const std::string project = dailyProject(dir, "40 h");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    ASSERT_EQ(restartTime(results), 40 * 3600.0);
    setProjectKeyword(project, "DURATION", "3 d");
    const RunResult b = run(dir, {"-v0", "-x", "-r", project}, "second");
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(b.err.find("covers only the time since the restart point"), std::string::npos) << b.err;
    EXPECT_EQ(b.err.find("the flux in between is missing"), std::string::npos) << b.err;

    for (const char * name : {"heatflux_inside.out", "heat_integral.out"}) {
        SCOPED_TRACE(name);
        const Morvena5OutputData wa = readResult(resultsA + "/" + name);
        const Morvena5OutputData wb = readResult(results + "/" + name);
        ASSERT_EQ(wb.m_timePoints, wa.m_timePoints);
        ASSERT_EQ(wb.m_values.size(), wa.m_values.size());
        for (std::size_t r = 0; r < wa.m_values.size(); ++r) {
            SCOPED_TRACE(wa.m_timePoints[r]);
            ASSERT_EQ(wa.m_values[r].size(), 1u);
            ASSERT_EQ(wb.m_values[r].size(), 1u);
            const double x = wa.m_values[r][0], y = wb.m_values[r][0];
            // a day's mean of 1 to 10 W/m2, an integral of 1e5 to 1e6 J/m2
            const double size = std::string(name) == "heat_integral.out" ? 1e5 : 1.0;
            EXPECT_LE(std::fabs(x - y), CONTINUATION_BOUND * std::max(std::fabs(x), size)) << x << " vs " << y;
        }
    }
}


namespace {

/* The names of the functions and objects defined in \a program (demangled). */
std::vector<std::string> definedSymbols(const std::string & program) {
    std::vector<std::string> names;
    const std::string command = "nm -C --defined-only '" + program + "' 2>/dev/null";
    FILE * pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
        names.emplace_back(line);
    ::pclose(pipe);
    return names;
}

} // namespace


TEST(ConsoleSolverProgram, HoldsNoSaltModuleProjectWritersNorExport) {
    // The console solver only reads projects and runs without salt: the salt
    // library and the solver's salt physics, the project writers, the XML
    // export and the conversion to the next format version are left out.
    const std::vector<std::string> symbols = definedSymbols(SOLVER);
    ASSERT_GT(symbols.size(), 100u) << "nm found no symbols";
    bool readerPresent = false;
    for (const std::string & s : symbols) {
        readerPresent = readerPresent || s.find("MORVENA::MorProject::read(") != std::string::npos;
        for (const char * leftOut : {"MORVENA::MorProject::write(", "::writeXML(", "Q5toQ6Conversion",
                                     "exportProjectToQ6", "MORVENA::MorProject::removeUnused",
                                     "MORVENA::MorDisc::write(", "MORVENA::MorConditions::write(",
                                     "SALT_LIB::", "TARNEL::", "SORVEL::", "MORVENA_SOLVER_LIB::SaltSolution::",
                                     "MorvenaCvodeSolver::calculateSaltSideFlux"})
            EXPECT_EQ(s.find(leftOut), std::string::npos) << s;
    }
    EXPECT_TRUE(readerPresent);
}


TEST(ConsoleSolverProgram, RefusesSaltProjects) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    std::string text = readFile(project);
    const std::regex balance("(BALANCE_EQUATIONS +=) [^\\n]*");
    ASSERT_TRUE(std::regex_search(text, balance));
    text = std::regex_replace(text, balance, "$1 ENERGY MOISTURE SALT");
    std::ofstream(project, std::ios::binary | std::ios::trunc) << text;

    const RunResult r = run(dir, {"-x", project});
    EXPECT_EQ(r.exitCode, 1);
    const std::string log = readFile(project + ".output");
    EXPECT_NE(log.find("The salt module is not available in this build of the solver!"), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot initialize solver. Program aborted."), std::string::npos) << log;
}


namespace {

/* Every file of \a before stands in \a after with its content, and no
   other: nothing \a what did changed the folder. */
void expectFilesAsBefore(const std::map<std::string, std::string> & before,
                         const std::map<std::string, std::string> & after, const std::string & what) {
    for (const auto & entry : before) {
        SCOPED_TRACE(entry.first);
        ASSERT_EQ(after.count(entry.first), 1u);
        EXPECT_TRUE(after.at(entry.first) == entry.second) << "changed by " << what;
    }
    EXPECT_EQ(after.size(), before.size()) << "no new file may stay behind";
}

/* \a text with the first \a what on its line 1 replaced by \a with. */
std::string withLine1Edited(std::string text, const std::string & what, const std::string & with) {
    const std::size_t at = text.find(what);
    EXPECT_LT(at, text.find('\n') + 1) << what;
    return text.replace(at, what.size(), with);
}

/* \a line's values written \a times over, as a restart file of a larger
   construction would hold them. */
std::string repeatedValues(const std::string & line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

} // namespace


// "Test init" on a project with results (of a finished run, and of a killed
// one with -r too) checks the start and changes nothing of the earlier run:
// every result file, restart file and the log's earlier content stay, and
// the killed run is continued afterwards as before.
TEST(ConsoleSolverProgram, TestInitLeavesTheEarlierRunsResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "6 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const std::string notKilled = runKilledOnceRestartPasses(dir, {"-v0", project}, "first", results, 2 * 86400.0);
    ASSERT_TRUE(notKilled.empty()) << notKilled;
    const double tKilled = restartTime(results);
    ASSERT_LT(tKilled, 6 * 86400.0);

    const std::map<std::string, std::string> before = folderContent(results);
    ASSERT_EQ(before.count("restart.txt"), 1u);
    ASSERT_EQ(before.count("temperature.out"), 1u);
    for (const std::vector<std::string> & args : { std::vector<std::string>{"-t", project},
                                                   std::vector<std::string>{"-t", "-r", project} }) {
        SCOPED_TRACE(args.size() == 2 ? "-t" : "-t -r");
        const std::string logBefore = readFile(project + ".output");
        const RunResult r = run(dir, args, "testinit");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("Solver halted after successful initialization!"), std::string::npos) << r.out;
        ASSERT_NO_FATAL_FAILURE(expectFilesAsBefore(before, folderContent(results), "the test init"));
        const std::string log = readFile(project + ".output");
        EXPECT_EQ(log.compare(0, logBefore.size(), logBefore), 0) << "the earlier log was replaced";
        EXPECT_NE(log.find("Solver halted after successful initialization!", logBefore.size()), std::string::npos);
    }

    // the killed run goes on from its own restart point to the end
    const RunResult second = run(dir, {"-v0", "-r", project}, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const Morvena5OutputData t = readResult(results + "/temperature.out");
    ASSERT_FALSE(t.m_timePoints.empty());
    EXPECT_EQ(t.m_timePoints.size(), 6u * 24u + 1u);
    EXPECT_NEAR(t.m_timePoints.back(), 6 * 24.0, 1e-9);
    expectIncreasingTimes(t, "temperature.out");
}


// A restart file that does not belong to the project (another construction's
// file, or one whose time lies past the end of the run) is refused before anything in
// the results folder changes.
TEST(ConsoleSolverRestart, FileOfAnotherProjectOrPastTheEndIsRefused) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "2 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    const std::string ownRestart = readFile(results + "/restart.txt");
    ASSERT_NEAR(restartTime(results), 2 * 86400.0, 1e-6);

    struct Case { const char * what; std::string restart; const char * reason; };
    std::istringstream lines(ownRestart);
    std::string timeLine, energyLine, moistureLine;
    std::getline(lines, timeLine);
    std::getline(lines, energyLine);
    std::getline(lines, moistureLine);
    const std::vector<Case> cases = {
        // 220 values per line: the two-dimensional example's element count
        { "another construction", "3600.000\n" + repeatedValues(energyLine, 10) + "\n" +
                                  repeatedValues(moistureLine, 10) + "\n",
          "line 2: the line holds 220 values, the project has 22 elements." },
        { "past the end", "180000.000\n" + energyLine + "\n" + moistureLine + "\n",
          "its time 180000 s lies outside the simulation time of the project" },
        { "a value that is no number", "3600\n" + energyLine + "\n" +
                                       std::regex_replace(moistureLine, std::regex("^[^ ]+"), "nan") + "\n",
          "is not a finite number." },
        // a temperature a run may reach (it is said), but not the one the
        // records of that time hold
        { "frozen far below the range", "3600\n" + std::regex_replace(energyLine, std::regex("^[^ ]+"), "1000") +
                                        "\n" + moistureLine + "\n",
          "is not of these results: its state at 3600 s gives the value -273.149" },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(results + "/restart.txt", c.restart);
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult r = run(dir, {"-x", "-r", project}, "continued");
        EXPECT_EQ(r.exitCode, 1);
        // lines of more or fewer values than elements cannot be read as
        // this project's: the reader's own error, the file and the line
        const bool unreadable = std::string(c.reason).find("line 2: ") == 0;
        const bool ofOtherResults = std::string(c.reason).find("is not of these results") == 0;
        const std::string expected = unreadable ? "Error reading restart file! Restart file '" + results + "/restart.txt', "
                                   : ofOtherResults ? "BrickWall_InteriorInsulation.results/restart.txt' is not of these results"
                                                    : "BrickWall_InteriorInsulation.results/restart.txt' does not fit the project: ";
        EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(readFile(project + ".output").find(expected), std::string::npos);
        EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
    }
}


// A new run that cannot open one of its result files fails at the start and
// leaves every result file of the earlier run as it was.
TEST(ConsoleSolverStart, UnwritableResultFileLeavesTheOldResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);

    // moisture.out cannot be opened as a file (a folder of that name; a
    // read-only file would not stop a process run as root)
    fs::remove(results + "/moisture.out");
    fs::create_directory(results + "/moisture.out");
    const std::map<std::string, std::string> before = folderContent(results);
    ASSERT_EQ(before.count("temperature.out"), 1u);

    const RunResult r = run(dir, {"-x", project}, "second");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Error creating output file '"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("BrickWall_InteriorInsulation.results/moisture.out'!"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Cannot initialize solver. Program aborted."), std::string::npos) << r.err;
    ASSERT_NO_FATAL_FAILURE(expectFilesAsBefore(before, folderContent(results), "the failed start"));
}


// The log of a run killed with SIGKILL holds the run's progress up to the
// last output time before the kill.
TEST(ConsoleSolverLog, KilledRunKeepsItsProgressLines) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "60 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const std::string notKilled = runKilledOnceRestartPasses(dir, {"-x", project}, "killed", results, 2 * 86400.0);
    ASSERT_TRUE(notKilled.empty()) << notKilled;

    const std::string log = readFile(project + ".output");
    EXPECT_NE(log.find("Morvena CVODE based solver"), std::string::npos) << log;
    EXPECT_NE(log.find("Starting solver"), std::string::npos) << log;
    EXPECT_NE(log.find("Simtime     Simdate"), std::string::npos) << log;
    // the feedback lines of the output times reached: one per hour of the
    // first day at least (the hourly output grid)
    std::size_t lines = 0;
    for (std::size_t pos = log.find("/s "); pos != std::string::npos; pos = log.find("/s ", pos + 1))
        ++lines;
    EXPECT_GE(lines, 24u) << log;
}


// The two-dimensional example under constant climate (0 C outside, 20 C
// inside) until the heat flow is steady: the heat entering each inner
// surface lies between the one-dimensional flow through the layers' thermal
// resistances over the inner and over the outer length of a leg (an outside
// corner loses more than the inner length's share, less than the outer's).
TEST(ConsoleSolverProgram, CornerInnerHeatFlowMatchesTheLayersResistances) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "20 d");
    const fs::path climate = dir.path() / "climate" / "Synthetic_Temperate";
    auto constant = [&](const char * file, const char * header, double value) {
        const std::string v = std::to_string(value);
        writeFile((climate / file).string(), std::string(header) + "\n\n     0  0:00:00  " + v +
                                                 "\n   364 23:00:00  " + v + "\n");
    };
    constant("outdoor_temperature.ccd", "TEMPER   C", 0);
    constant("indoor_temperature.ccd", "TEMPER   C", 20);
    constant("outdoor_relhum.ccd", "RELHUM   %", 80);
    constant("indoor_relhum.ccd", "RELHUM   %", 50);

    const RunResult r = run(dir, {"-v0", "-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string results = dir.file("projects/WallCorner_2D.results");
    const Morvena5OutputData vertical = readResult(results + "/heatflow_inside_vertical_surface.out");
    const Morvena5OutputData horizontal = readResult(results + "/heatflow_inside_horizontal_surface.out");
    ASSERT_EQ(vertical.m_valueUnit, "W");
    ASSERT_GE(vertical.m_values.size(), 48u);
    ASSERT_EQ(horizontal.m_values.size(), vertical.m_values.size());

    // 365 mm brick (0.75 W/mK), 15 mm lime plaster (0.8 W/mK), surface
    // coefficients 25 W/m2K outside and 8 W/m2K inside; legs 1.2 m long
    // outside and 0.82 m inside, 1 m high
    const double U = 1 / (1 / 25.0 + 0.365 / 0.75 + 0.015 / 0.8 + 1 / 8.0);
    const double dT = 20;
    const double inner = U * 0.82 * dT, outer = U * 1.2 * dT;

    const double qv = vertical.m_values.back().at(0), qh = horizontal.m_values.back().at(0);
    const double qvDayBefore = vertical.m_values[vertical.m_values.size() - 25].at(0);
    EXPECT_NEAR(qv, qvDayBefore, 0.005 * std::fabs(qv)) << "not yet steady";
    // heat flows from the room into the wall: towards -x across the
    // vertical surface, towards +y across the horizontal one
    EXPECT_LT(qv, 0);
    EXPECT_GT(qh, 0);
    EXPECT_NEAR(-qv, qh, 0.01 * qh) << "the corner is symmetric";
    // the moist materials conduct a little better than dry ones
    EXPECT_GT(qh, 0.99 * inner);
    EXPECT_LT(qh, 1.02 * outer);
}


namespace {

/* How often \a part occurs in \a text. */
std::size_t occurrences(const std::string & text, const std::string & part) {
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + part.size()))
        ++n;
    return n;
}

/* Replaces the first match of \a pattern in the project file \a project. */
void editProject(const std::string & project, const std::string & pattern, const std::string & replacement) {
    std::string text = readFile(project);
    const std::regex re(pattern);
    ASSERT_TRUE(std::regex_search(text, re)) << pattern;
    writeFile(project, std::regex_replace(text, re, replacement, std::regex_constants::format_first_only));
}

} // namespace


// Failures of the set-up name their cause, each message once.
TEST(ConsoleSolverStart, SetUpFailuresNameTheirCauseOnce) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");

    // an output folder the system refuses to create (a name too long)
    const std::string longName(300, 'r');
    editProject(project, "(OUTPUT_FOLDER +=) [^\\n]*", "$1 $(PROJECT_DIR)/" + longName);
    RunResult r = run(dir, {"-x", project}, "folder");
    EXPECT_EQ(r.exitCode, 1);
    std::string log = readFile(project + ".output");
    EXPECT_NE(log.find(std::string(std::strerror(ENAMETOOLONG)) + ": '"), std::string::npos) << log;
    EXPECT_NE(log.find(longName + "'\nError in CreateDirectoryW()."), std::string::npos) << log;
    EXPECT_EQ(occurrences(log, "Error in CreateDirectoryW()."), 1u) << log;

    // a climate data file that is missing: reported once
    const TempFolder fresh;
    const std::string project2 = prepareExample(fresh, "BrickWall_InteriorInsulation.qpj", "1 d");
    fs::remove(fresh.path() / "climate" / "Synthetic_Temperate" / "outdoor_temperature.ccd");
    r = run(fresh, {"-x", project2}, "climate");
    EXPECT_EQ(r.exitCode, 1);
    log = readFile(project2 + ".output");
    EXPECT_EQ(occurrences(log, "Error reading climate data file '"), 1u) << log;
    EXPECT_EQ(occurrences(log, "Could not open CCD file '"), 1u) << log;
    EXPECT_EQ(occurrences(log, "Reading of climate data file failed!"), 1u) << log;
    EXPECT_NE(log.find("Cannot initialize solver. Program aborted."), std::string::npos) << log;
}


namespace {

/* The exit code of \a p when it ends within \a limit; otherwise it is killed
   and -2 is returned. */
int waitWithin(const Process & p, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(p.pid, &status, WNOHANG) == p.pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(p.pid, SIGKILL);
    ::waitpid(p.pid, &status, 0);
    return -2;
}

} // namespace


// A duration that is no finite number of seconds (it overflows in the unit
// conversion, or is given as infinite or not a number) is refused at the
// start, naming the keyword, instead of a run that never ends; so is one of
// 0 s or less (which ended at once with exit code 0 after emptying the
// result files) and one in a unit that is not a time (4 m, metres for
// minutes, ran 4 s). The results of the earlier run stay as they were.
TEST(ConsoleSolverStart, DurationThatIsNotAFiniteTimeIsRefused) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    const std::map<std::string, std::string> before = folderContent(results);

    const std::string notFinite = ": the simulation duration must be a finite number of seconds!";
    const std::string notPositive = ": the simulation duration must be greater than 0!";
    const std::string notTime = ": the simulation duration must be given in a unit of time (s, min, h, d or a)!";
    const struct {
        const char * duration;
        std::string message;
    } cases[] = {{"1e308 d", "Invalid DURATION = inf s (given in 'd')" + notFinite},
                 {"1e302 a", "Invalid DURATION = inf s (given in 'a')" + notFinite},
                 {"inf h", "Invalid DURATION = inf s (given in 'h')" + notFinite},
                 {"nan s", "Invalid DURATION = 1.#QNAN s (given in 's')" + notFinite},
                 {"-5 d", "Invalid DURATION = -5 d" + notPositive},
                 {"0 h", "Invalid DURATION = 0 h" + notPositive},
                 {"4 m", "Invalid DURATION = 4 m" + notTime},
                 {"2 sqrt(h)", "Invalid DURATION = 2 sqrt(h)" + notTime},
                 {"-1 kg", "Invalid DURATION = -1 kg" + notTime}};
    for (const auto & c : cases) {
        SCOPED_TRACE(c.duration);
        editProject(project, "(DURATION +=) [^\\n]*", std::string("$1 ") + c.duration);
        const Process p = start(dir, {"-x", project}, "huge");
        ASSERT_EQ(waitWithin(p, std::chrono::seconds(60)), 1) << "the run must be refused, not started";
        const std::string err = readFile(p.err);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("Cannot initialize solver. Program aborted."), std::string::npos) << err;
        EXPECT_EQ(readFile(project + ".output").find("ETC"), std::string::npos);
        const std::map<std::string, std::string> after = folderContent(results);
        EXPECT_TRUE(after == before) << "the results of the earlier run must stay as they were";
    }
}


// A time step of the integrator's settings that is not a number, an
// infinite initial or smallest step, or a step or pressure update interval
// in a unit that is not a time (30 m, metres for minutes, was 30 s) is
// refused at the start like the duration, naming the keyword as it was
// given: a largest or smallest step of nan made the run hang at the start
// time without a line of output. An infinite largest step (no limit) runs.
TEST(ConsoleSolverStart, TimeStepSettingThatIsNotATimeIsRefused) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    const std::map<std::string, std::string> before = folderContent(results);
    const std::string original = readFile(project);

    const std::string notFinite = " must be a finite number!";
    const std::string notTime = " must be given in a unit of time (s, min, h, d or a)!";
    const struct {
        const char * keyword;
        const char * value;
        const char * balances;      // nullptr: as the example
        std::string message;
    } cases[] = {
        {"MAX_DT", "nan s", nullptr, "Invalid MAX_DT = 1.#QNAN s: the largest time step" + notFinite},
        {"MIN_DT", "nan s", nullptr, "Invalid MIN_DT = 1.#QNAN s: the smallest time step" + notFinite},
        {"INITIAL_DT", "nan s", nullptr, "Invalid INITIAL_DT = 1.#QNAN s: the initial time step" + notFinite},
        {"INITIAL_DT", "inf s", nullptr, "Invalid INITIAL_DT = inf s: the initial time step" + notFinite},
        {"MIN_DT", "inf min", nullptr, "Invalid MIN_DT = inf min: the smallest time step" + notFinite},
        {"MAX_DT", "30 m", nullptr, "Invalid MAX_DT = 30 m: the largest time step" + notTime},
        {"INITIAL_DT", "1 K", nullptr, "Invalid INITIAL_DT = 1 K: the initial time step" + notTime},
        {"MIN_DT", "1 sqrt(h)", nullptr, "Invalid MIN_DT = 1 sqrt(h): the smallest time step" + notTime},
        {"PRESSURE_UPDATE_INTERVAL", "10 m", "ENERGY MOISTURE AIR",
         "Invalid PRESSURE_UPDATE_INTERVAL = 10 m: the interval of the air pressure field" + notTime},
        {"PRESSURE_UPDATE_INTERVAL", "nan min", "ENERGY MOISTURE AIR",
         "Invalid PRESSURE_UPDATE_INTERVAL = 1.#QNAN min: the interval of the air pressure field" + notFinite},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " = " + c.value);
        writeFile(project, original);
        editProject(project, std::string("(") + c.keyword + " +=) [^\\n]*", std::string("$1 ") + c.value);
        if (c.balances != nullptr)
            editProject(project, "(BALANCE_EQUATIONS +=) [^\\n]*", std::string("$1 ") + c.balances);
        const Process p = start(dir, {"-x", project}, "step");
        ASSERT_EQ(waitWithin(p, std::chrono::seconds(60)), 1) << "the run must be refused, not started";
        const std::string err = readFile(p.err);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("Cannot initialize solver. Program aborted."), std::string::npos) << err;
        EXPECT_TRUE(folderContent(results) == before) << "the results of the earlier run must stay as they were";
    }
    writeFile(project, original);
    editProject(project, "(MAX_DT +=) [^\\n]*", "$1 inf s");
    EXPECT_EQ(run(dir, {"-v0", "-x", project}, "no largest step").exitCode, 0);
}


// A project that is refused at the start leaves the results of the earlier
// run as they were, to the byte, whichever check refuses it: the output
// grids, the time integration of the output formats, the initial state and
// the checks of the first evaluation of the balance equations (the climate
// and wall links of the conditions, their coefficients) all come before a
// result file is opened.
TEST(ConsoleSolverStart, RefusedProjectLeavesTheEarlierResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    const std::map<std::string, std::string> before = folderContent(results);
    ASSERT_EQ(before.count("temperature.out"), 1u);
    ASSERT_EQ(before.count("restart.txt"), 1u);
    const std::string intact = readFile(project);

    // a climate condition of vapour pressure, for the case that links it
    const char * const vapourPressure = "$1\n    [CLIMATE_COND]\n      TYPE = VAPPRESS\n      NAME = Indoor vapour "
                                        "pressure\n      KIND = CONSTANT\n      CONSTVALUE = 1200 Pa\n";
    struct Edit {
        std::string pattern;
        std::string replacement;
    };
    // A flow through the insulation layer whose speed is 0 until 12 h, with
    // the links and the direction given in \a lines: its links are checked
    // at the start, not only once it flows.
    writeFile(dir.file("projects/cavity_speed.ccd"),
              "FLUIDVELOCITY   m/s\n\n     0  0:00:00  0\n     0 12:00:00  0\n     0 12:00:01  0.01\n");
    auto flowLater = [](const char * type, const std::string & lines) {
        return std::vector<Edit>{
            {"(\\[CLIMATE_CONDITIONS\\]\\n)",
             "$1\n    [CLIMATE_COND]\n      TYPE = FLUIDVELOCITY\n      NAME = Cavity speed\n      KIND = DATLINEAR\n"
             "      FILENAME = $$(PROJECT_DIR)/cavity_speed.ccd\n      USE_INTERPOLATION = no\n"
             "      EXTEND_DATA = yes\n      CYCLIC_DATA = no\n"},
            {"(\\n)(  \\[CONTACT_CONDITIONS\\])",
             std::string("$1  [FIELD_CONDITIONS]\n    [FIELD_COND]\n      TYPE = ") + type +
                 "\n      NAME = Cavity flow\n      FLUIDVELOCITY = Cavity speed\n" + lines + "\n$2"},
            {"(\\n)(  \\[SELECTION\\]\\n +TYPE += CONTACTCOND)",
             std::string("$1  [SELECTION]\n    TYPE = FIELDCOND\n    RANGE = 13 0 14 0\n    NAME = Cavity flow\n"
                         "    CONDITION_TYPE = ") + type + "\n\n$2"}};
    };
    const std::string outdoor = "      TEMPER = Outdoor temperature\n      RELHUM = Outdoor humidity\n";
    // The air flow switched on, with an outside air pressure 10 Pa above the
    // inside one and the outside links given in \a lines: no air flows in the
    // first evaluation, yet the links of the inflow are checked there.
    auto airFlow = [](const std::string & lines) {
        const std::string pressure = "      EXCOEFF = 0.001 s/m\n      GASPRESS = ";
        return std::vector<Edit>{
            {"(BALANCE_EQUATIONS +=) [^\\n]*", "$1 ENERGY MOISTURE AIR"},
            {"(\\[CLIMATE_CONDITIONS\\]\\n)",
             "$1\n    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Outside pressure\n      KIND = CONSTANT\n"
             "      CONSTVALUE = 101335 Pa\n\n    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Inside pressure\n"
             "      KIND = CONSTANT\n      CONSTVALUE = 101325 Pa\n"},
            {"(\\n)(  \\[INITIAL_CONDITIONS\\])",
             "$1    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Outside air\n      KIND = EXCHANGE\n" + pressure +
                 "Outside pressure\n" + lines + "\n    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Inside air\n"
                 "      KIND = EXCHANGE\n" + pressure + "Inside pressure\n      TEMPER = Indoor temperature\n"
                 "      RELHUM = Indoor humidity\n\n$2"},
            {"(\\n)(  \\[SELECTION\\]\\n +TYPE += INITIALCOND)",
             "$1  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 0\n    NAME = Outside air\n    LOCATION = LEFT\n"
             "    CONDITION_TYPE = AIRPRESS\n\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 21 0 21 0\n"
             "    NAME = Inside air\n    LOCATION = RIGHT\n    CONDITION_TYPE = AIRPRESS\n\n$2"}};
    };
    const struct {
        const char * what;
        std::vector<Edit> edits;
        const char * message;
    } cases[] = {
        {"output grid without INTERVAL", {{"\\n +INTERVAL +=[^\\n]*", ""}},
         "Output duration not specified. Error in output grid 'hourly'!"},
        {"time integral of a field output", {{"(TIME_TYPE +=) NONE", "$1 INTEGRAL"}},
         "You can only integrate flux outputs in time. Output format 'Temperature' was defined with time "
         "integration!"},
        {"initial temperature below absolute zero", {{"(VALUE +=) 20 C", "$1 -300 C"}},
         "Initial temperature -300 C of initial condition 'Start temperature' is at or below absolute zero (0 K)!"},
        {"infinite initial temperature", {{"(VALUE +=) 20 C", "$1 inf C"}},
         "Initial temperature inf C of initial condition 'Start temperature' is not a finite number!"},
        // checked by the first evaluation of the balance equations
        {"heat exchange without its temperature",
         {{"(NAME += Inside heat exchange\\n(?:[^\\n]*\\n){2}) +TEMPER += Indoor temperature\\n", "$1"}},
         "Error in boundary condition 'Inside heat exchange' with type 'Heat conduction'.\n"
         "Climate condition of type 'Temperature' needs to be specified!"},
        {"vapour exchange without its humidity",
         {{"(NAME += Inside vapour exchange\\n(?:[^\\n]*\\n){3}) +RELHUM += Indoor humidity\\n", "$1"}},
         "Climate condition of type 'Relative humidity' needs to be specified!"},
        {"vapour exchange with humidity and vapour pressure",
         {{"(\\[CLIMATE_CONDITIONS\\]\\n)", vapourPressure},
          {"(NAME += Inside vapour exchange\\n(?:[^\\n]*\\n){4})", "$1      VAPPRESS = Indoor vapour pressure\n"}},
         "Vapor pressure and relative humidity simultaneously assigned in boundary condition 'Inside vapour "
         "exchange'."},
        {"vapour exchange coefficient 0", {{"(EXCOEFF +=) 2.5e-08 s/m", "$1 0 s/m"}},
         "Invalid beta value (=0) for vapor diffusion boundary condition."},
        {"solar absorption without its radiation",
         {{"(NAME += Solar absorption\\n(?:[^\\n]*\\n){2}) +SHWRAD += Global radiation\\n", "$1"}},
         "Climate condition of type 'Short wave radiation (global)' needs to be specified!"},
        // the rain condition is checked before it rains: the example's first
        // rain comes hours after the start
        {"driving rain without its wall", {{"\\n +WALLDATA += West facade", ""}},
         "Error in boundary condition 'Driving rain' with type 'Rain'.\nWall definition needs to be specified!"},
        {"driving rain without its horizontal rain", {{"\\n +HORRAIN += Rain", ""}},
         "Climate condition of type 'Rain flux density on a horizontal plane' needs to be specified!"},
        // the flows are checked before they flow
        {"air flow without its temperature", flowLater("AIRFLOW", "      FLOW_DIRECTION = 1 ---\n"
                                                                  "      RELHUM = Outdoor humidity\n"),
         "field condition 'Cavity flow' with type 'Air flow in one direction through the material.'.\n"
         "Climate condition of type 'Temperature' needs to be specified!"},
        {"air flow without its humidity", flowLater("AIRFLOW", "      FLOW_DIRECTION = 1 ---\n"
                                                               "      TEMPER = Outdoor temperature\n"),
         "Climate condition of type 'Relative humidity' needs to be specified!"},
        {"air flow in no valid direction", flowLater("AIRFLOW", "      FLOW_DIRECTION = 5 ---\n" + outdoor),
         "Invalid direction 5 in field condition 'Cavity flow'"},
        {"water flow without its temperature", flowLater("WATERFLOW", ""),
         "Climate condition of type 'Temperature' needs to be specified!"},
        // the outside air of an air pressure condition is checked before it flows in
        {"air pressure without its temperature", airFlow("      RELHUM = Outdoor humidity\n"),
         "Error in boundary condition 'Outside air' with type 'Air pressure'.\n"
         "Climate condition of type 'Temperature' needs to be specified!"},
        {"air pressure without its humidity", airFlow("      TEMPER = Outdoor temperature\n"),
         "Error in boundary condition 'Outside air' with type 'Air pressure'.\n"
         "Climate condition of type 'Relative humidity' needs to be specified!"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(project, intact);
        for (const Edit & e : c.edits)
            editProject(project, e.pattern, e.replacement);
        const RunResult r = run(dir, {"-x", project}, "refused");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Cannot initialize solver. Program aborted."), std::string::npos) << r.err;
        EXPECT_NE(readFile(project + ".output").find(c.message), std::string::npos);
        const std::map<std::string, std::string> after = folderContent(results);
        for (const auto & entry : before) {
            SCOPED_TRACE(entry.first);
            ASSERT_EQ(after.count(entry.first), 1u);
            EXPECT_TRUE(after.at(entry.first) == entry.second) << "changed by the refused start";
        }
        EXPECT_EQ(after.size(), before.size()) << "no new file may stay behind";
    }
}


// A refused continuation leaves the results of a killed run as they were, to
// the byte, also the records written after its restart point (which only a
// continuation that starts cuts off): here the restart file is the one of
// the output time before the last, so every result file holds one record
// more, and each case is refused at a different check.
TEST(ConsoleSolverStart, RefusedContinuationLeavesTheKilledRunsResults) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "2 d");
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const std::string brick = dir.file("materials/Brick_1.m6");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    writeFile(results + "/restart.txt", readFile(results + "/restart.txt.backup"));
    ASSERT_NEAR(restartTime(results), 2 * 86400.0 - 3600, 1e-6) << "the restart point one output before the end";
    const std::string intactProject = readFile(project);
    const std::string intactBrick = readFile(brick);
    const std::string moisture = readFile(results + "/moisture.out");

    const struct {
        const char * what;
        void (*spoil)(const std::string & project, const std::string & brick, const std::string & results);
        const char * message;
    } cases[] = {
        {"a result file that cannot be opened",
         [](const std::string &, const std::string &, const std::string & results) {
             fs::remove(results + "/moisture.out");
             fs::create_directory(results + "/moisture.out");
         },
         "BrickWall_InteriorInsulation.results/moisture.out"},
        {"output grid without INTERVAL",
         [](const std::string & project, const std::string &, const std::string &) {
             editProject(project, "\\n +INTERVAL +=[^\\n]*", "");
         },
         "Output duration not specified. Error in output grid 'hourly'!"},
        {"material without RHO",
         [](const std::string &, const std::string & brick, const std::string &) {
             writeFile(brick, std::regex_replace(readFile(brick), std::regex("\\n( +)RHO "), "\n$1RHOX "));
         },
         "Material 'Solid clay brick' misses the storage parameter RHO"},
        {"heat exchange without its temperature (first evaluation)",
         [](const std::string & project, const std::string &, const std::string &) {
             editProject(project, "(NAME += Inside heat exchange\\n(?:[^\\n]*\\n){2}) +TEMPER += Indoor temperature\\n",
                         "$1");
         },
         "Climate condition of type 'Temperature' needs to be specified!"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(project, intactProject);
        writeFile(brick, intactBrick);
        c.spoil(project, brick, results);
        const std::map<std::string, std::string> before = folderContent(results);
        ASSERT_EQ(before.count("temperature.out"), 1u);
        const RunResult r = run(dir, {"-x", "-r", project}, "continued");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Cannot initialize solver. Program aborted."), std::string::npos) << r.err;
        const std::map<std::string, std::string> after = folderContent(results);
        for (const auto & entry : before) {
            SCOPED_TRACE(entry.first);
            ASSERT_EQ(after.count(entry.first), 1u);
            EXPECT_TRUE(after.at(entry.first) == entry.second) << "changed by the refused continuation";
        }
        EXPECT_EQ(after.size(), before.size()) << "no new file may stay behind";
        if (fs::is_directory(results + "/moisture.out")) {
            fs::remove(results + "/moisture.out");
            writeFile(results + "/moisture.out", moisture);
        }
    }
}


// The dry material's heat storage is RHO * CE: a material file that lacks
// either (here misspelt) is refused when the energy balance is solved,
// naming the parameter and the material's file, instead of a run whose
// material stores no heat.
TEST(ConsoleSolverStart, MaterialWithoutHeatStorageIsRefused) {
    for (const char * parameter : {"RHO", "CE"}) {
        SCOPED_TRACE(parameter);
        TempFolder dir;
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
        const std::string brick = dir.file("materials/Brick_1.m6");
        std::string text = readFile(brick);
        const std::string line = std::string("\n  ") + parameter + " ";
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + line.size() - 1, "X");     // "RHOX", "CEX": a keyword the reader passes over
        writeFile(brick, text);

        const RunResult r = run(dir, {"-x", project});
        EXPECT_EQ(r.exitCode, 1);
        const std::string log = readFile(project + ".output");
        const std::string message = std::string("Material 'Solid clay brick' misses the storage parameter ") +
                                    parameter + ", which the energy balance equation needs.\n";
        EXPECT_NE(log.find(message), std::string::npos) << log;
        EXPECT_NE(log.find(fs::path(brick).filename().string()), std::string::npos) << log;
        EXPECT_NE(log.find("Cannot initialize solver. Program aborted."), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(dir.file("projects/BrickWall_InteriorInsulation.results/temperature.out")))
            << "no result of a refused run";
    }
}


// Without the energy balance the temperature of every element stays that of
// its initial state, so the heat storage of the dry material (RHO * CE) plays
// no part: a moisture-only run whose brick lacks RHO or CE (misspelt) runs to
// its end, and its moisture and relative humidity are those of the run with
// the intact brick, also when it is continued from its restart file.
TEST(ConsoleSolverStart, MoistureOnlyRunNeedsNoHeatStorage) {
    auto moistureRun = [](const TempFolder & dir, const char * spoilt, bool continued) {
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "1 d");
        setProjectKeyword(project, "BALANCE_EQUATIONS", "MOISTURE");
        if (spoilt != nullptr) {
            const std::string brick = dir.file("materials/Brick_1.m6");
            const std::string text = readFile(brick);
            const std::string spoiltText = std::regex_replace(text, std::regex(std::string("\\n( +)") + spoilt + " "),
                                                              std::string("\n$1") + spoilt + "O ");
            EXPECT_NE(spoiltText, text);
            writeFile(brick, spoiltText);
        }
        RunResult r = run(dir, {"-x", project}, "moisture");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        if (continued) {
            setProjectKeyword(project, "DURATION", "2 d");
            r = run(dir, {"-x", "-r", project}, "continued");
            EXPECT_EQ(r.exitCode, 0) << r.err;
        }
        EXPECT_EQ(readFile(project + ".output").find("Giving up"), std::string::npos);
        return dir.file("projects/BrickWall_InteriorInsulation.results");
    };
    for (const bool continued : {false, true}) {
        TempFolder intactDir;
        const std::string intact = moistureRun(intactDir, nullptr, continued);
        for (const char * parameter : {"RHO", "CE"}) {
            SCOPED_TRACE(std::string(parameter) + (continued ? ", continued" : ""));
            TempFolder dir;
            const std::string results = moistureRun(dir, parameter, continued);
            for (const char * file : {"moisture.out", "relhum.out"}) {
                SCOPED_TRACE(file);
                const Morvena5OutputData expected = readResult(intact + "/" + file);
                const Morvena5OutputData got = readResult(results + "/" + file);
                ASSERT_EQ(got.m_timePoints, expected.m_timePoints);
                ASSERT_EQ(got.m_timePoints.size(), continued ? 49u : 25u);
                for (std::size_t i = 0; i < got.m_values.size(); ++i)
                    for (std::size_t k = 0; k < got.m_values[i].size(); ++k)
                        ASSERT_NEAR(got.m_values[i][k], expected.m_values[i][k],
                                    1e-9 * std::fabs(expected.m_values[i][k]) + 1e-12) << "record " << i;
            }
        }
    }
}


// An initial temperature at or below absolute zero is refused, naming the
// condition; so is an initial value that is no number or infinite, and a
// temperature whose energy density overflows (1e303 C), each saying why,
// before a result file is written. A cold temperature above 0 K (-60 C)
// only earns the warning and runs; a very hot finite one has no upper limit.
TEST(ConsoleSolverStart, InitialValueThatIsNoPhysicalStateIsRefused) {
    const char * const temperatureValue = "(VALUE +=) 20 C";
    const char * const humidityValue = "(VALUE +=) 80 %";
    const struct {
        const char * pattern;
        const char * value;
        const char * message;   // empty: the run goes on
    } cases[] = {
        {temperatureValue, "-300 C",
         "Initial temperature -300 C of initial condition 'Start temperature' is at or below absolute zero (0 K)!"},
        {temperatureValue, "0 K",
         "Initial temperature 0 K of initial condition 'Start temperature' is at or below absolute zero (0 K)!"},
        {temperatureValue, "nan C",
         "Initial temperature nan C of initial condition 'Start temperature' is not a finite number!"},
        {temperatureValue, "inf C",
         "Initial temperature inf C of initial condition 'Start temperature' is not a finite number!"},
        {temperatureValue, "1e303 C", "Initial temperature 1e+303 C of initial condition 'Start temperature' gives "
                                      "an energy density that is not a finite number!"},
        {humidityValue, "nan %", "Initial value nan % of initial condition 'Start humidity' is not a finite number!"},
        {temperatureValue, "-60 C", ""},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder dir;
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "2 h");
        editProject(project, c.pattern, std::string("$1 ") + c.value);
        const RunResult r = run(dir, {"-x", project});
        const std::string log = readFile(project + ".output");
        const std::string temperature = dir.file("projects/BrickWall_InteriorInsulation.results/temperature.out");
        if (*c.message != '\0') {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
            EXPECT_EQ(log.find("Initial temperature below -50 degree C"), std::string::npos)
                << "refused, not warned of";
            if (std::string(c.message).find("absolute zero") == std::string::npos)
                EXPECT_EQ(log.find("absolute zero"), std::string::npos) << "not the reason";
            EXPECT_FALSE(fs::exists(temperature));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(log.find("Initial temperature below -50 degree C. Simulation results will probably be invalid!"),
                  std::string::npos) << log;
        const Morvena5OutputData T = readResult(temperature);
        ASSERT_FALSE(T.m_values.empty());
        for (double v : T.m_values.front())
            EXPECT_NEAR(v, -60.0, 1e-6);
    }
}


namespace {

/* A square construction of n x n brick elements of 10 cm without the centre
   cell, heated by a heat pipe in that cell through the faces of the four
   elements around it (40 C supply), for ten hours; no other boundary
   condition. Returns the project file's path. */
std::string heatPipeProject(const TempFolder & dir, int n) {
    const fs::path examples = fs::path(MORVENA_SOURCE_DIR) / "examples";
    fs::copy(examples / "materials", dir.path() / "materials", fs::copy_options::recursive);
    fs::create_directories(dir.path() / "projects");
    const int c = n / 2;
    std::string steps;
    for (int i = 0; i < n; ++i)
        steps += "0.1 ";
    const auto range = [](int c1, int r1, int c2, int r2) {
        return std::to_string(c1) + " " + std::to_string(r1) + " " + std::to_string(c2) + " " + std::to_string(r2);
    };
    std::string assignments;
    const auto assign = [&assignments](const std::string & type, const std::string & name, const std::string & r,
                                       const std::string & extra) {
        assignments += "\n  [SELECTION]\n    TYPE = " + type + "\n    RANGE = " + r + "\n    NAME = " + name + "\n" +
                       extra;
    };
    // brick everywhere but in the centre cell
    if (c > 0) {
        assign("MATERIAL", "Solid clay brick", range(0, 0, n - 1, c - 1), "");
        assign("MATERIAL", "Solid clay brick", range(0, c + 1, n - 1, n - 1), "");
        assign("MATERIAL", "Solid clay brick", range(0, c, c - 1, c), "");
        assign("MATERIAL", "Solid clay brick", range(c + 1, c, n - 1, c), "");
    }
    const std::string pipe = "    CONDITION_TYPE = HEATCOND\n";
    assign("BOUNDARYCOND", "Pipe", range(c - 1, c, c - 1, c), "    LOCATION = RIGHT\n" + pipe);
    assign("BOUNDARYCOND", "Pipe", range(c + 1, c, c + 1, c), "    LOCATION = LEFT\n" + pipe);
    assign("BOUNDARYCOND", "Pipe", range(c, c - 1, c, c - 1), "    LOCATION = BOTTOM\n" + pipe);
    assign("BOUNDARYCOND", "Pipe", range(c, c + 1, c, c + 1), "    LOCATION = TOP\n" + pipe);
    assign("INITIALCOND", "Start temperature", range(0, 0, n - 1, n - 1), "    CONDITION_TYPE = TEMPER\n");
    assign("FIELDOUTPUT", "temperature.out", range(0, 0, n - 1, n - 1), "    LOCATION = ELEMENT\n");

    const std::string text =
        "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
        "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = ENERGY\n    DURATION = 10 h\n\n"
        "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 0.01 s\n      MAX_DT = 30 min\n"
        "      MIN_DT = 1e-09 s\n      REL_TOL = 1e-05\n      ABS_TOL_ENERGY = 1\n      MAX_ORDER = 5\n"
        "      MAX_STEPS = 1000000\n\n"
        "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = $(PROJECT_DIR)/../materials/Brick_1.m6\n"
        "    [IDENTIFICATION]\n      NAME = Solid clay brick\n      UNIQUE_ID = 1\n\n"
        "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
        "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Supply\n      KIND = CONSTANT\n"
        "      CONSTVALUE = 40 C\n"
        "    [CLIMATE_COND]\n      TYPE = MASSFLUXDENS\n      NAME = Flow\n      KIND = CONSTANT\n"
        "      CONSTVALUE = 1 kg/m2s\n"
        "  [BOUNDARY_CONDITIONS]\n    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Pipe\n"
        "      KIND = HEATPIPE\n      HP_RADIUS = 1 cm\n      HP_LENGTH = 1 m\n      HP_CAPACITY = 4.18 kJ/kgK\n"
        "      HP_TRANSFER = 10 W/m2K\n      TEMPER = Supply\n      MASSFLUX = Flow\n"
        "  [INITIAL_CONDITIONS]\n    [INIT_COND]\n      NAME = Start temperature\n      TYPE = TEMPER\n"
        "      VALUE = 20 C\n\n"
        "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = " + steps + "m\n  Y_STEPS = " + steps + "m\n"
        "  Z_STEPS = 1 m\n\n"
        "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/pipe.results\n"
        "  [GRIDS]\n    [OUTPUT_GRID]\n      NAME = hourly\n      INTERVAL = 10 h 1 h\n"
        "  [FORMATS]\n    [OUTPUT_FORMAT]\n      NAME = Temperature\n      TYPE = FIELD\n      FIELD_TYPE = TEMPER\n"
        "      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n      TIME_UNIT = h\n      VALUE_UNIT = C\n"
        "      PRECISION = 9\n      WIDTH = 12\n      FORMAT = DEFAULT\n      BINARY = no\n"
        "  [FILES]\n    [OUTPUT_FILE]\n      NAME = temperature.out\n      OUTPUT_GRID = hourly\n"
        "      OUTPUT_FORMAT = Temperature\n\n"
        "[ASSIGNMENTS]\n" + assignments;
    return dir.write("projects/pipe.qpj", text);
}

} // namespace


// A heat pipe whose elements all lie at the grid's edge or beside empty cells
// gets no element weights and exchanges no heat: the run says so at the
// default verbosity. Enclosed by the construction, the same pipe heats and
// earns no warning.
TEST(ConsoleSolverProgram, HeatPipeThatExchangesNoHeatIsReported) {
    const std::string warning = "Heat pipe 'Pipe' exchanges no heat with the construction: the weights of all its "
                                "4 elements are 0";
    for (int n : {3, 5}) {
        SCOPED_TRACE(n);
        TempFolder dir;
        const std::string project = heatPipeProject(dir, n);
        const RunResult r = run(dir, {"-x", project});
        ASSERT_EQ(r.exitCode, 0) << r.err << readFile(project + ".output");
        const std::string log = readFile(project + ".output");
        const Morvena5OutputData T = readResult(dir.file("projects/pipe.results/temperature.out"));
        ASSERT_EQ(T.m_values.size(), 11u);
        double warmest = -1e9;
        for (double v : T.m_values.back())
            warmest = std::max(warmest, v);
        if (n == 3) {
            EXPECT_NE(r.out.find(warning), std::string::npos) << r.out;
            EXPECT_NE(log.find(warning), std::string::npos) << log;
            EXPECT_NEAR(warmest, 20.0, 1e-6) << "the pipe does nothing";
        }
        else {
            EXPECT_EQ(log.find("Heat pipe 'Pipe'"), std::string::npos) << log;
            EXPECT_GT(warmest, 21.0) << "the enclosed pipe heats";
        }
    }
}

namespace {

/* A brick column of six 5 mm elements (1 m2 in section) at 20 C and 80 %
   relative humidity; water is imposed at its left face at \a flux (kg/(m2 s),
   1e-3 when not given, negative for an outflow) while the face exchanges
   heat with air at 20 C. Hourly outputs: the temperature and moisture of
   every element, the moisture of the column and the moisture that crossed
   the left face since the start. */
std::string imposedWaterFluxProject(const std::string & duration, bool preventOverfilling,
                                    const std::string & flux = "0.001")
{
    const std::string examples = std::string(MORVENA_SOURCE_DIR) + "/examples";
    const std::string sixElements = "    RANGE                    = 0 0 5 0\n";
    return
        "[PROJECT_INFO]\n"
        "  FILE_VERSION             = 5.9.6\n"
        "\n"
        "[INIT]\n"
        "  [GENERAL]\n"
        "    BALANCE_EQUATIONS        = ENERGY MOISTURE\n"
        "    USE_KIRCHHOFF            = yes\n"
        "    START_YEAR               = 2000\n"
        "    START_TIME               = 0\n"
        "    DURATION                 = " + duration + "\n"
        "  [SOLVER_SETTINGS]\n"
        "    [CVODE_SOLVER_SETTINGS]\n"
        "      INITIAL_DT               = 0.01 s\n"
        "      MAX_DT                   = 30 min\n"
        "      REL_TOL                  = 1e-07\n"
        "      ABS_TOL_ENERGY           = 1\n"
        "      ABS_TOL_MOISTURE         = 1e-06\n"
        "      PREVENT_OVERFILLING      = " + (preventOverfilling ? "yes" : "no") + "\n"
        "\n"
        "[MATERIALS]\n"
        "  [MATERIAL]\n"
        "    EXTERNAL                 = " + examples + "/materials/Brick_1.m6\n"
        "    [IDENTIFICATION]\n"
        "      NAME                     = Brick\n"
        "      UNIQUE_ID                = 1\n"
        "\n"
        "[CONDITIONS]\n"
        "  [CLIMATE_CONDITIONS]\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = TEMPER\n"
        "      NAME                     = Air\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = 20 C\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = WATFLUXDENS\n"
        "      NAME                     = Flux\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = " + flux + " kg/m2s\n"
        "  [BOUNDARY_CONDITIONS]\n"
        "    [BOUND_COND]\n"
        "      TYPE                     = HEATCOND\n"
        "      NAME                     = Heat\n"
        "      KIND                     = EXCHANGE\n"
        "      EXCOEFF                  = 8 W/m2K\n"
        "      TEMPER                   = Air\n"
        "    [BOUND_COND]\n"
        "      TYPE                     = WATCONTC\n"
        "      NAME                     = Water\n"
        "      KIND                     = IMPFLUX\n"
        "      TEMPER                   = Air\n"
        "      WATFLUXDENS              = Flux\n"
        "  [INITIAL_CONDITIONS]\n"
        "    [INIT_COND]\n"
        "      NAME                     = T0\n"
        "      TYPE                     = TEMPER\n"
        "      VALUE                    = 20 C\n"
        "    [INIT_COND]\n"
        "      NAME                     = RH0\n"
        "      TYPE                     = RELHUM\n"
        "      VALUE                    = 80 %\n"
        "\n"
        "[DISCRETISATION]\n"
        "  GEOMETRY                 = PLANE2D\n"
        "  X_STEPS                  = 0.005 0.005 0.005 0.005 0.005 0.005 m\n"
        "  Y_STEPS                  = 1 m\n"
        "  Z_STEPS                  = 1 m\n"
        "\n"
        "[OUTPUTS]\n"
        "  [GENERAL]\n"
        "    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n"
        "  [GRIDS]\n"
        "    [OUTPUT_GRID]\n"
        "      NAME                     = hourly\n"
        "      INTERVAL                 = 730 d  1 h\n"
        "  [FORMATS]\n" +
        hourOutputFormat("Temperature", "      TYPE                     = FIELD\n      FIELD_TYPE               = TEMPER\n"
                                        "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = NONE\n"
                                        "      VALUE_UNIT               = C\n") +
        hourOutputFormat("Moisture", "      TYPE                     = FIELD\n      FIELD_TYPE               = MOISTURE\n"
                                     "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = NONE\n"
                                     "      VALUE_UNIT               = kg/m3\n") +
        hourOutputFormat("Column moisture", "      TYPE                     = FIELD\n      FIELD_TYPE               = MOISTURE\n"
                                            "      SPACE_TYPE               = INTEGRAL\n      TIME_TYPE                = NONE\n"
                                            "      VALUE_UNIT               = kg/m3\n") +
        hourOutputFormat("Moisture inflow", "      TYPE                     = FLUX\n      FLUX_TYPE                = MOISTFLUX\n"
                                            "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = INTEGRAL\n"
                                            "      VALUE_UNIT               = kg/m2s\n") +
        "  [FILES]\n" +
        hourlyOutputFile("temperature.out", "Temperature") + hourlyOutputFile("moisture.out", "Moisture") +
        hourlyOutputFile("moisture_column.out", "Column moisture") +
        hourlyOutputFile("moisture_inflow.out", "Moisture inflow") +
        "\n"
        "[ASSIGNMENTS]\n" +
        assignmentSelection("    TYPE                     = MATERIAL\n" + sixElements + "    NAME                     = Brick\n") +
        assignmentSelection("    TYPE                     = BOUNDARYCOND\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = Heat\n    LOCATION                 = LEFT\n"
                            "    CONDITION_TYPE           = HEATCOND\n") +
        assignmentSelection("    TYPE                     = BOUNDARYCOND\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = Water\n    LOCATION                 = LEFT\n"
                            "    CONDITION_TYPE           = WATCONTC\n") +
        assignmentSelection("    TYPE                     = INITIALCOND\n" + sixElements +
                            "    NAME                     = T0\n    CONDITION_TYPE           = TEMPER\n") +
        assignmentSelection("    TYPE                     = INITIALCOND\n" + sixElements +
                            "    NAME                     = RH0\n    CONDITION_TYPE           = RELHUM\n") +
        assignmentSelection("    TYPE                     = FIELDOUTPUT\n" + sixElements +
                            "    NAME                     = temperature.out\n    LOCATION                 = ELEMENT\n") +
        assignmentSelection("    TYPE                     = FIELDOUTPUT\n" + sixElements +
                            "    NAME                     = moisture.out\n    LOCATION                 = ELEMENT\n") +
        assignmentSelection("    TYPE                     = FIELDOUTPUT\n" + sixElements +
                            "    NAME                     = moisture_column.out\n    LOCATION                 = ELEMENT\n") +
        assignmentSelection("    TYPE                     = FLUXOUTPUT\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = moisture_inflow.out\n    LOCATION                 = LEFT\n");
}

// Brick_1 takes at most THETA_EFF = 0.28 m3/m3 of water: 280 kg/m3.
const double BRICK_WATER_LIMIT = 280.0;

} // namespace


// Water imposed at a rate the brick cannot carry away fills the column. The
// imposed flux ends where the surface element is full, with the overfilling
// protection and without it: the water that crossed the face is the water
// the column stores, no element holds more than its material's limit, and
// the water's enthalpy stays with the water, so that a run continued from
// its restart file at day 1 keeps the temperatures of the uninterrupted run.
TEST(ConsoleSolverWaterBalance, ImposedWaterFluxFillsTheColumnAndNoMore) {
    for (const bool protection : {false, true}) {
        SCOPED_TRACE(protection ? "overfilling protection on" : "overfilling protection off");
        TempFolder whole;
        const std::string project = whole.write("column.qpj", imposedWaterFluxProject("2 d", protection));
        const RunResult r = run(whole, {"-v0", "-x", project});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string results = whole.file("results");

        ColumnMoistureResults c;
        ASSERT_NO_FATAL_FAILURE(readColumnMoistureResults(results, 49, c));
        for (std::size_t k : {std::size_t(24), std::size_t(48)}) {
            SCOPED_TRACE(::testing::Message() << "hour " << k);
            const double in = c.inflow.m_values[k].at(0);
            const double gain = c.column.m_values[k].at(0) - c.column.m_values[0].at(0);
            // the column (30 mm at 280 kg/m3 at most) is nearly full
            EXPECT_GT(gain, 0.03 * 0.95 * BRICK_WATER_LIMIT);
            EXPECT_LE(gain, 0.03 * BRICK_WATER_LIMIT);
            EXPECT_NEAR(in, gain, 1e-3 * gain);
        }
        ASSERT_NO_FATAL_FAILURE(checkNoElementAbove(c.moisture, BRICK_WATER_LIMIT * (1 + 1e-6)));

        // the same project, run for one day, then continued to day 2
        TempFolder broken;
        const std::string projectB = broken.write("column.qpj", imposedWaterFluxProject("1 d", protection));
        ASSERT_EQ(run(broken, {"-v0", "-x", projectB}, "first").exitCode, 0);
        writeFile(projectB, imposedWaterFluxProject("2 d", protection));
        const RunResult second = run(broken, {"-v0", "-x", "-r", projectB}, "second");
        ASSERT_EQ(second.exitCode, 0) << second.err;
        const Morvena5OutputData a = readResult(results + "/temperature.out");
        const Morvena5OutputData b = readResult(broken.file("results/temperature.out"));
        ASSERT_EQ(a.m_timePoints, b.m_timePoints);
        for (std::size_t k = 0; k < a.m_values.size(); ++k)
            for (std::size_t e = 0; e < a.m_values[k].size(); ++e) {
                // the air and the water are at 20 C: so is the column
                EXPECT_NEAR(20.0, a.m_values[k][e], 0.05) << "hour " << k << ", element " << e;
                EXPECT_NEAR(a.m_values[k][e], b.m_values[k].at(e), 0.01) << "hour " << k << ", element " << e;
            }
    }
}


namespace {

/* The column project with one more hourly output: the liquid water flux
   across the left face as a mean over each output interval. */
std::string columnProjectWithMeanFlux(const std::string & duration) {
    std::string text = imposedWaterFluxProject(duration, false);
    const auto insertBefore = [&text](const std::string & anchor, const std::string & piece) {
        const std::size_t at = text.find(anchor);
        EXPECT_NE(at, std::string::npos) << anchor;
        text.insert(at, piece);
    };
    insertBefore("  [FILES]\n",
                 hourOutputFormat("Water inflow mean",
                                  "      TYPE                     = FLUX\n      FLUX_TYPE                = WATFLUX\n"
                                  "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = MEAN\n"
                                  "      VALUE_UNIT               = kg/m2s\n"));
    insertBefore("\n[ASSIGNMENTS]", hourlyOutputFile("water_inflow_mean.out", "Water inflow mean"));
    return text + assignmentSelection("    TYPE                     = FLUXOUTPUT\n    RANGE                    = 0 0 0 0\n"
                                      "    NAME                     = water_inflow_mean.out\n"
                                      "    LOCATION                 = LEFT\n");
}

/* The records of \a name in the continued run's folder \a continued follow
   those of the uninterrupted run in \a whole: the same hours, each value
   within \a tolerance. */
void expectRecordsFollow(const std::string & whole, const std::string & continued, const std::string & name,
                         double tolerance)
{
    SCOPED_TRACE(name);
    const Morvena5OutputData a = readResult(whole + "/" + name);
    const Morvena5OutputData b = readResult(continued + "/" + name);
    ASSERT_EQ(a.m_timePoints, b.m_timePoints);
    for (std::size_t r = 0; r < a.m_values.size(); ++r)
        for (std::size_t i = 0; i < a.m_values[r].size(); ++i)
            ASSERT_NEAR(a.m_values[r][i], b.m_values[r].at(i), tolerance) << "at " << a.m_timePoints[r] << " h";
}

} // namespace


// A run continued from its restart file goes on with the time integral of
// its flux output where its last record left it (the restart file holds no
// integrals); the time means cover each output interval, also the first one
// after the restart point. Water flows in at 1e-3 kg/(m2 s) until the
// column is full (some 8 kg/m2 after about two and a half hours): the first
// run ends at hour 2, while the column fills, or at hour 24, when it is
// full; the integral at hours 24, 25 and 48 is the water the column took
// up, not 0 plus what flowed in since the restart point.
TEST(ConsoleSolverContinuation, TimeIntegralGoesOnFromTheLastRecord) {
    TempFolder whole;
    const std::string project = whole.write("column.qpj", columnProjectWithMeanFlux("2 d"));
    const RunResult r = run(whole, {"-v0", "-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string results = whole.file("results");
    const Morvena5OutputData inflow = readResult(results + "/moisture_inflow.out");
    ASSERT_EQ(inflow.m_values.size(), 49u);
    const double full = inflow.m_values[48].at(0);
    ASSERT_GT(full, 5.0);

    for (const char * firstDuration : {"2 h", "1 d"}) {
        SCOPED_TRACE(firstDuration);
        TempFolder broken;
        const std::string projectB = broken.write("column.qpj", columnProjectWithMeanFlux(firstDuration));
        const std::string resultsB = broken.file("results");
        ASSERT_EQ(run(broken, {"-v0", "-x", projectB}, "first").exitCode, 0);
        // as a run killed between its records and its restart file leaves
        // them: a record after the restart point, which the continued run
        // cuts off and must not go on from
        std::ofstream(resultsB + "/moisture_inflow.out", std::ios::app) << "100\t999\n";
        writeFile(projectB, columnProjectWithMeanFlux("2 d"));
        const RunResult second = run(broken, {"-v0", "-x", "-r", projectB}, "second");
        ASSERT_EQ(second.exitCode, 0) << second.err;

        const Morvena5OutputData b = readResult(resultsB + "/moisture_inflow.out");
        ASSERT_EQ(b.m_values.size(), 49u);
        for (std::size_t hour : {std::size_t(24), std::size_t(25), std::size_t(48)})
            EXPECT_NEAR(inflow.m_values[hour].at(0), b.m_values[hour].at(0), 1e-4 * full) << "hour " << hour;
        expectRecordsFollow(results, resultsB, "moisture_inflow.out", 1e-4 * full);
        expectRecordsFollow(results, resultsB, "water_inflow_mean.out", 1e-6);
    }
}


namespace {

/* Every result file in \a folder reads as a whole and holds each output time
   of its grid once, in order, up to \a hours: constant steps from its first
   record to its last. */
void expectEveryRecordOnce(const std::string & folder, double hours) {
    int files = 0;
    for (const auto & e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".out")
            continue;
        ++files;
        SCOPED_TRACE(e.path().filename().string());
        const Morvena5OutputData d = readResult(e.path().string());
        const std::vector<double> & t = d.m_timePoints;
        ASSERT_GE(t.size(), 3u);
        ASSERT_EQ(t.size(), d.m_values.size());
        const double step = t[1] - t[0];
        ASSERT_GT(step, 0);
        for (std::size_t i = 1; i < t.size(); ++i)
            ASSERT_NEAR(t[i] - t[i - 1], step, 1e-9 * hours) << "record " << i << " at " << t[i] << " h";
        EXPECT_NEAR(t.back(), hours, 1e-9 * hours);
    }
    EXPECT_EQ(files, 5);
}

/* Starts \a project new and continued (-r) while another run owns its
   results folder \a results: each start is refused with exit 1 and names
   the folder. */
void expectNewAndContinuedRunRefused(const TempFolder & dir, const std::string & project, const std::string & results) {
    for (const char * restart : {"", "-r"}) {
        SCOPED_TRACE(*restart ? "continued" : "new");
        std::vector<std::string> args{"-v1", "-x"};
        if (*restart)
            args.push_back(restart);
        args.push_back(project);
        const RunResult refused = run(dir, args, "refused");
        EXPECT_EQ(refused.exitCode, 1);
        const std::string said = refused.out + refused.err;
        EXPECT_NE(said.find("Another run is using the results folder '" + fs::canonical(results).string() + "'"),
                  std::string::npos) << said;
    }
}



} // namespace


// A run owns its results folder. While the corner example runs, a second
// run of the same project, new or continued, is refused at once, names the
// folder and leaves the first run's results and log alone: the first run
// ends with every record once and in order and its whole log. A run killed
// with SIGKILL leaves no lock behind: the continued run then goes ahead.
TEST(ConsoleSolverRunOwnership, SecondRunOfTheSameResultsFolderIsRefused) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "365 d");
    const std::string results = dir.file("projects/WallCorner_2D.results");

    const Process first = start(dir, {"-v1", "-x", project}, "first");
    ASSERT_EQ(waitUntilRestartPasses(first, results, 86400.0), "");
    expectNewAndContinuedRunRefused(dir, project, results);
    ASSERT_EQ(wait(first), 0) << readFile(first.err);
    expectEveryRecordOnce(results, 365 * 24);
    const std::string log = readFile(project + ".output");
    EXPECT_NE(log.find("Reading project"), std::string::npos) << "the first run's log lost its start";
    EXPECT_NE(log.find("Simulation finished after"), std::string::npos);
    EXPECT_EQ(log.find("Another run is using"), std::string::npos);
    EXPECT_EQ(log.find("----------- continued -------------"), std::string::npos);

    // killed: the lock goes with the process
    setProjectKeyword(project, "DURATION", "60 d");
    fs::remove_all(results);
    ASSERT_EQ(runKilledOnceRestartPasses(dir, {"-v0", "-x", project}, "killed", results, 86400.0), "");
    ASSERT_LT(restartTime(results), 60 * 86400.0) << "killed before its end";
    const RunResult continued = run(dir, {"-v0", "-x", "-r", project}, "continued");
    ASSERT_EQ(continued.exitCode, 0) << continued.out << continued.err;
    expectEveryRecordOnce(results, 60 * 24);
}


// Two runs started together each take the log and the results folder one
// after the other, and either may get the log first. A run refused because
// another one holds the results folder leaves the log alone, also when it
// finds the log free (the other run has not opened it yet): the log is the
// run's that owns the folder, never the refused one's few lines.
TEST(ConsoleSolverRunOwnership, RunRefusedForTheResultsFolderLeavesTheLogAlone) {
    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "2 d");
    const std::string results = dir.file("projects/WallCorner_2D.results");
    fs::create_directories(results);
    const std::string earlier = "the log of the run that owns the folder\n";
    writeFile(project + ".output", earlier);

    ZBL::RunLock other;
    ASSERT_TRUE(other.lockFolder(fs::canonical(results).string()));
    expectNewAndContinuedRunRefused(dir, project, results);
    EXPECT_EQ(readFile(project + ".output"), earlier);
    other.release();

    // the run that gets the folder writes its log, from its first line
    const RunResult owner = run(dir, {"-v1", "-x", project}, "owner");
    ASSERT_EQ(owner.exitCode, 0) << owner.err;
    const std::string log = readFile(project + ".output");
    EXPECT_EQ(log.rfind("Morvena CVODE based solver", 0), 0u) << log.substr(0, 200);
    EXPECT_NE(log.find("Reading project"), std::string::npos);
    EXPECT_NE(log.find("Simulation finished after"), std::string::npos);
}


// An imposed outflow of 1e-4 kg/(m2 s) would draw 8.64 kg in a day from a
// column that holds 0.15 kg: it ends where the column is dry, and the water
// that left through the face is the water the column lost.
TEST(ConsoleSolverWaterBalance, ImposedWaterOutflowEndsWhenTheColumnIsDry) {
    TempFolder dir;
    const std::string project = dir.write("column.qpj", imposedWaterFluxProject("1 d", false, "-0.0001"));
    const RunResult r = run(dir, {"-v0", "-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ColumnMoistureResults c;
    ASSERT_NO_FATAL_FAILURE(readColumnMoistureResults(dir.file("results"), 25, c));
    const Morvena5OutputData & inflow = c.inflow;
    const Morvena5OutputData & column = c.column;
    const double initial = column.m_values.front().at(0);
    ASSERT_GT(initial, 0.1);
    for (std::size_t k = 1; k < inflow.m_values.size(); ++k) {
        const double in = inflow.m_values[k].at(0);
        const double gain = column.m_values[k].at(0) - initial;
        EXPECT_LT(in, 0) << "hour " << k;
        // the flux integral of the outputs sums the flow at the end of each
        // step, which misses a little of an outflow that fades
        EXPECT_NEAR(in, gain, 1e-3) << "hour " << k;
    }
    // the column is dry by the end of the day
    EXPECT_LT(column.m_values.back().at(0), 0.01 * initial);
}


namespace {

/* An output format of the continuation table: \a body, hours, 12 digits. */
std::string tableFormat(const std::string & name, const std::string & body, bool binary = false) {
    return hourOutputFormat(name, body) + "      BINARY                   = " + (binary ? "yes" : "no") + "\n";
}

std::string fluxFormat(const std::string & quantity, const std::string & timeType) {
    return "      TYPE                     = FLUX\n      FLUX_TYPE                = " + quantity + "\n"
           "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = " + timeType + "\n"
           "      VALUE_UNIT               = kg/m2s\n";
}

std::string tableFile(const std::string & name, const std::string & grid, const std::string & format) {
    return "    [OUTPUT_FILE]\n      NAME                     = " + name + "\n"
           "      OUTPUT_GRID              = " + grid + "\n      OUTPUT_FORMAT            = " + format + "\n";
}

std::string tableAssignment(const std::string & type, const std::string & range, const std::string & name,
                            const std::string & location) {
    return assignmentSelection("    TYPE                     = " + type + "\n    RANGE                    = " +
                               range + "\n    NAME                     = " + name + "\n"
                               "    LOCATION                 = " + location + "\n");
}

/* Hours between the output times of the grid "T"; the grid "T2" has
   twice as many. All outputs lie on these two grids, so a run has its
   restart points at multiples of T only: a run killed once its restart
   point has reached k T stops there (the next lies T later: with steps of
   at most 1 s, some 0.1 s of computing). */
const int TABLE_T = 12;

/* The output files of the continuation table, each a kind of output (state
   value, time mean or time integral of a flux, flux at the output time) in a
   state that a run leaves: records on each grid, a grid whose first record
   lies after the restart point (only the header then), records of no value
   (a flux output of elements only: no sides), binary records. */
struct TableFile {
    const char * name;
    const char * what;
};
const TableFile TABLE_FILES[] = {
    {"state.out", "state value, every T"},
    {"state_void.out", "state value of no element (a cell without material), every T"},
    {"state_binary.out", "state value, binary, every 2T"},
    {"mean.out", "time mean of a flux, every T"},
    {"mean_2T.out", "time mean of a flux, every 2T"},
    {"mean_binary_2T.out", "time mean of two sides, binary, every 2T"},
    {"integral.out", "time integral of a flux, every T"},
    {"integral_2T.out", "time integral of a flux, every 2T"},
    {"flux_2T.out", "flux at the output time, every 2T"},
    {"integral_no_sides_2T.out", "time integral of no side, every 2T"},
    {"flux_no_sides.out", "flux at the output time of no side"},
};

/* The brick column of imposedWaterFluxProject() wetted at 5e-5 kg/(m2 s):
   the water front crosses the inner sides in the first two days and the
   column is full after about two, so that the fluxes there change from one
   output interval to the next. */
std::string continuationTableProject(const std::string & duration, const std::string & waterFlux = "0.00005") {
    std::string text = imposedWaterFluxProject(duration, false, waterFlux);
    const std::size_t outputs = text.find("[OUTPUTS]");
    const std::size_t assignments = text.find("[ASSIGNMENTS]");
    EXPECT_NE(outputs, std::string::npos);
    EXPECT_NE(assignments, std::string::npos);
    std::string head = text.substr(0, outputs);
    head = std::regex_replace(head, std::regex("(MAX_DT +=) [^\\n]*"), "$1 1 s");
    // a seventh cell without material, for an output of no element
    head = std::regex_replace(head, std::regex("(X_STEPS +=) [^\\n]*"),
                              "$1 0.005 0.005 0.005 0.005 0.005 0.005 0.005 m");
    std::string assign = text.substr(assignments);
    // keep the material, condition and initial assignments only
    assign = assign.substr(0, assign.find("  [SELECTION]\n    TYPE                     = FIELDOUTPUT"));
    const std::string T = std::to_string(TABLE_T) + " h", T2 = std::to_string(2 * TABLE_T) + " h";
    const std::string field = "      TYPE                     = FIELD\n      FIELD_TYPE               = MOISTURE\n"
                              "      SPACE_TYPE               = SINGLE\n      TIME_TYPE                = NONE\n"
                              "      VALUE_UNIT               = kg/m3\n";
    return head +
        "[OUTPUTS]\n"
        "  [GENERAL]\n"
        "    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n"
        "  [GRIDS]\n"
        "    [OUTPUT_GRID]\n      NAME                     = T\n      INTERVAL                 = 730 d  " + T + "\n"
        "    [OUTPUT_GRID]\n      NAME                     = T2\n      INTERVAL                 = 730 d  " + T2 + "\n"
        "  [FORMATS]\n" +
        tableFormat("State", field) + tableFormat("State binary", field, true) +
        tableFormat("Mean", fluxFormat("WATFLUX", "MEAN")) + tableFormat("Mean binary", fluxFormat("WATFLUX", "MEAN"), true) +
        tableFormat("Integral", fluxFormat("MOISTFLUX", "INTEGRAL")) + tableFormat("Flux", fluxFormat("MOISTFLUX", "NONE")) +
        "  [FILES]\n" +
        tableFile("state.out", "T", "State") + tableFile("state_void.out", "T", "State") +
        tableFile("state_binary.out", "T2", "State binary") +
        tableFile("mean.out", "T", "Mean") + tableFile("mean_2T.out", "T2", "Mean") +
        tableFile("mean_binary_2T.out", "T2", "Mean binary") + tableFile("integral.out", "T", "Integral") +
        tableFile("integral_2T.out", "T2", "Integral") + tableFile("flux_2T.out", "T2", "Flux") +
        tableFile("integral_no_sides_2T.out", "T2", "Integral") +
        tableFile("flux_no_sides.out", "T", "Flux") +
        "\n" + assign +
        tableAssignment("FIELDOUTPUT", "0 0 5 0", "state.out", "ELEMENT") +
        tableAssignment("FIELDOUTPUT", "6 0 6 0", "state_void.out", "ELEMENT") +
        tableAssignment("FIELDOUTPUT", "0 0 5 0", "state_binary.out", "ELEMENT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "mean.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "mean_2T.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 2 0", "mean_binary_2T.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "integral.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "integral_2T.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "flux_2T.out", "RIGHT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "integral_no_sides_2T.out", "ELEMENT") +
        tableAssignment("FLUXOUTPUT", "1 0 1 0", "flux_no_sides.out", "ELEMENT");
}

/* Every table file of the continued run in \a continued holds the records
   of the uninterrupted run in \a whole: the same output times, every value
   within 1e-4 of the largest of its file (the integration error of two runs
   that take other steps after the restart point), records up to the restart
   time \a tRestart (h) the same to the digit. The files named in
   \a uncarried (whose next record misses what a restart point did not
   carry) have only their output times and their records up to the restart
   time compared. */
void expectTableFollows(const std::string & whole, const std::string & continued, double tRestart,
                        const std::vector<std::string> & uncarried = {}) {
    for (const TableFile & f : TABLE_FILES) {
        SCOPED_TRACE(std::string(f.name) + ": " + f.what);
        const bool carried = std::find(uncarried.begin(), uncarried.end(), f.name) == uncarried.end();
        Morvena5OutputData a, b;
        a.m_acceptEmptyRecords = b.m_acceptEmptyRecords = true;
        std::string errA, errB;
        ASSERT_TRUE(a.read(whole + "/" + f.name, false, errA, false)) << errA;
        ASSERT_TRUE(b.read(continued + "/" + f.name, false, errB, false)) << errB;
        ASSERT_EQ(a.m_timePoints, b.m_timePoints) << "no record lost or written twice";
        double largest = 0;
        for (std::size_t r = 0; r < a.m_values.size(); ++r)
            for (double v : a.m_values[r])
                largest = std::max(largest, std::fabs(v));
        for (std::size_t r = 0; r < a.m_values.size(); ++r) {
            ASSERT_EQ(a.m_values[r].size(), b.m_values[r].size()) << "at " << a.m_timePoints[r] << " h";
            for (std::size_t i = 0; i < a.m_values[r].size(); ++i) {
                if (a.m_timePoints[r] <= tRestart + 1e-9)
                    ASSERT_EQ(a.m_values[r][i], b.m_values[r][i]) << "at " << a.m_timePoints[r] << " h";
                else if (carried)
                    ASSERT_NEAR(a.m_values[r][i], b.m_values[r][i], 1e-4 * largest + 1e-15)
                        << "at " << a.m_timePoints[r] << " h, value " << i << " (restart at " << tRestart << " h)";
            }
        }
    }
}

} // namespace


// A run killed with SIGKILL at any of its restart points continues with -r
// to the results of the uninterrupted run, whatever state each result file
// was left in. The kills come once the restart file has reached 0, T, 2T
// and 3T: at 0 every flux file holds only its header (and the state files
// their record of the start); at T the files of grid T hold their first
// record and those of 2T only the header; at 2T the files of 2T hold their
// first record; at 3T the files of 2T have their last record one interval
// before the restart point, so that their next time mean and integral need
// the flux between that record and the restart point, which the restart
// point carries. The flux outputs of elements only (no sides) have records
// that hold no value.
TEST(ConsoleSolverContinuation, RunKilledAtAnyRestartPointContinuesToTheWholeRun) {
    const int hours = 5 * TABLE_T;
    const std::string duration = std::to_string(hours) + " h";
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(duration));
    const RunResult r = run(whole, {"-v0", "-x", projectA});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string resultsA = whole.file("results");
    {
        // the table's files: records of each kind, and records of no value
        Morvena5OutputData d;
        d.m_acceptEmptyRecords = true;
        std::string err;
        ASSERT_TRUE(d.read(resultsA + "/flux_no_sides.out", false, err, false)) << err;
        ASSERT_EQ(d.m_timePoints.size(), 5u);
        EXPECT_TRUE(d.m_values[0].empty());
        const Morvena5OutputData mean = readResult(resultsA + "/mean_2T.out");
        ASSERT_EQ(mean.m_values.size(), 2u);
        EXPECT_GT(std::fabs(mean.m_values[1].at(0) - mean.m_values[0].at(0)), 0.1 * std::fabs(mean.m_values[1].at(0)))
            << "the flux must change from one interval to the next";
    }

    for (int k : {0, 1, 2, 3}) {
        const double restartHours = k * TABLE_T;
        SCOPED_TRACE("killed at the restart point of " + std::to_string(restartHours) + " h");
        TempFolder broken;
        const std::string project = broken.write("column.qpj", continuationTableProject(duration));
        const std::string results = broken.file("results");
        const Process p = start(broken, {"-v0", "-x", project}, "first");
        // the restart file exists from the start of the run on
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (restartTime(results) < restartHours * 3600 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        ::kill(p.pid, SIGKILL);
        wait(p);
        ASSERT_EQ(restartTime(results), restartHours * 3600) << "killed at another restart point";

        const RunResult second = run(broken, {"-v0", "-x", "-r", project}, "second");
        ASSERT_EQ(second.exitCode, 0) << second.err;
        const std::string said = second.out + second.err;
        EXPECT_EQ(said.find("not carried over"), std::string::npos) << said;
        EXPECT_EQ(said.find("is missing from them"), std::string::npos) << said;
        expectTableFollows(resultsA, results, restartHours);
    }
}


// A restart point without what the time means and integrals carry (one of
// an older version) is continued as before, with a warning for each file
// whose next mean or integral misses the time between its last record and
// the restart point, naming the file and that record.
TEST(ConsoleSolverContinuation, RestartPointWithoutCarriedOutputsIsContinuedWithAWarning) {
    TempFolder dir;
    const std::string project = dir.write("column.qpj", continuationTableProject(std::to_string(3 * TABLE_T) + " h"));
    const std::string results = dir.file("results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    ASSERT_TRUE(fs::remove(results + "/restart_outputs.txt"));
    fs::remove(results + "/restart_outputs.txt.backup");
    writeFile(project, continuationTableProject(std::to_string(5 * TABLE_T) + " h"));
    const RunResult second = run(dir, {"-v1", "-x", "-r", project}, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string said = second.out + second.err;
    EXPECT_NE(said.find("results/mean_2T.out' at 48 h, its first record after the restart point, covers only the "
                        "time since the restart point"), std::string::npos) << said;
    EXPECT_NE(said.find("results/integral_2T.out' continue from its last record, which lies before the restart "
                        "point"), std::string::npos) << said;
    EXPECT_EQ(said.find("results/mean.out' at"), std::string::npos) << "its last record is the restart point";
}


namespace {

/* Writes the files of \a content into \a folder and removes every other
   file there: the folder as folderContent() found it. */
void restoreFolder(const std::string & folder, const std::map<std::string, std::string> & content) {
    for (const auto & e : fs::directory_iterator(folder))
        if (e.is_regular_file() && content.count(e.path().filename().string()) == 0)
            fs::remove(e.path());
    for (const auto & f : content)
        writeFile(folder + "/" + f.first, f.second);
}

/* \a text with value \a index of line \a line (from 1) replaced by \a value. */
std::string withLineValue(const std::string & text, int line, std::size_t index, const std::string & value) {
    std::istringstream in(text);
    std::string out, row;
    for (int k = 1; std::getline(in, row); ++k) {
        if (k == line) {
            std::istringstream words(row);
            std::string word, changed;
            for (std::size_t i = 0; words >> word; ++i)
                changed += (i == index ? value : word) + " ";
            row = changed;
        }
        out += row + "\n";
    }
    return out;
}

} // namespace


// The restart point a continued run goes on from must be this run's own and
// hold a state an element can have. A restart point copied from another
// project (here ones of the same construction whose restart time, 12 h, this
// run's results have passed, or 36 h, where they end) or a state no element
// can hold is refused naming the file (and the line), every file of the
// results folder left as it was; what the time means and integrals carry (restart_outputs.txt) that
// is cut or altered is not taken: the run continues with the warnings of a
// restart point without it, every other file following the uninterrupted
// run. The run is stopped at 36 h, between two output times of the 2T
// grid, so that the 2T means and integrals need what the restart point
// carries. The project moved with its results, and a restart point of its
// own that its run could not replace later, are continued.
TEST(ConsoleSolverContinuation, RestartPointOfAnotherRunOrDamagedIsRefusedOrContinuedWithWarnings) {
    const std::string duration = std::to_string(5 * TABLE_T) + " h";
    TempFolder whole, other, dir;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(duration));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("results");

    // another project of the same construction (another imposed water flux)
    const std::string projectOther =
        other.write("column.qpj", continuationTableProject(std::to_string(TABLE_T) + " h", "0.00007"));
    ASSERT_EQ(run(other, {"-v0", "-x", projectOther}, "other").exitCode, 0);
    const std::string resultsOther = other.file("results");
    ASSERT_TRUE(fs::exists(resultsOther + "/restart_outputs.txt"));

    // a variant of the same construction (another imposed water flux) whose
    // run went as far as this one: its restart time is this run's
    TempFolder variant;
    const std::string projectVariant =
        variant.write("column.qpj", continuationTableProject(std::to_string(3 * TABLE_T) + " h", "0.00007"));
    ASSERT_EQ(run(variant, {"-v0", "-x", projectVariant}, "variant").exitCode, 0);
    const std::string resultsVariant = variant.file("results");

    const std::string project = dir.write("column.qpj", continuationTableProject(std::to_string(3 * TABLE_T) + " h"));
    const std::string results = dir.file("results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    ASSERT_EQ(restartTime(results), 3 * TABLE_T * 3600.0);
    ASSERT_EQ(restartTime(resultsVariant), 3 * TABLE_T * 3600.0);
    writeFile(project, continuationTableProject(duration));
    const std::map<std::string, std::string> stopped = folderContent(results);
    const std::string restart = stopped.at("restart.txt");
    const std::string carried = stopped.at("restart_outputs.txt");

    auto copyFromOther = [&](std::initializer_list<const char *> names) {
        for (const char * name : names)
            writeFile(results + "/" + name, readFile(resultsOther + "/" + name));
    };
    const std::vector<std::string> uncarriedFiles{"mean_2T.out", "mean_binary_2T.out", "integral_2T.out"};
    const std::string uncarriedWarning = "results/mean_2T.out' at 48 h, its first record after the restart point, "
                                         "covers only the time since the restart point";
    struct Case {
        const char * what;
        std::function<void()> change;
        const char * said;      // in the error output
        bool refused;
    };
    // line 1 of a restart file as an earlier version wrote it: the time alone
    auto unsealed = [&](const std::string & name) {
        writeFile(results + "/" + name, test_support::withoutRestartSeal(readFile(results + "/" + name)));
    };
    const std::string notThisRuns = "results/restart.txt' is not this run's: its line 1 names the run started ";
    const std::string notChecked = "results/restart.txt' does not name the run that wrote it (written by an earlier "
                                   "version?): it could not be checked to be this run's own restart point.";
    std::vector<Case> cases = {
        {"restart.txt and restart_outputs.txt copied from another project",
         [&] { copyFromOther({"restart.txt", "restart_outputs.txt"}); }, notThisRuns.c_str(), true},
        {"restart.txt alone copied from another project",
         [&] { copyFromOther({"restart.txt"}); }, notThisRuns.c_str(), true},
        {"restart.txt and its backup copied from a variant whose restart time is this run's",
         [&] {
             for (const char * name : {"restart.txt", "restart.txt.backup"})
                 writeFile(results + "/" + name, readFile(resultsVariant + "/" + name));
         }, notThisRuns.c_str(), true},
        {"restart.txt alone copied from another project, no record of the state at its time",
         [&] {
             copyFromOther({"restart.txt"});
             fs::remove(results + "/state.out");
         }, notThisRuns.c_str(), true},
        // restart files of an earlier version, which name no run: checked by their state
        {"restart.txt and restart_outputs.txt of an earlier version copied from another project",
         [&] {
             copyFromOther({"restart.txt", "restart_outputs.txt"});
             unsealed("restart.txt");
         }, "results/restart_outputs.txt' is not this run's: it was written by the run started", true},
        {"restart.txt of an earlier version copied from another project",
         [&] {
             copyFromOther({"restart.txt"});
             unsealed("restart.txt");
         }, "results/restart.txt' is not of these results: its state at 43200 s gives the value", true},
        {"restart.txt of an earlier version copied from a variant whose restart time is this run's",
         [&] {
             writeFile(results + "/restart.txt", readFile(resultsVariant + "/restart.txt"));
             unsealed("restart.txt");
         }, "results/restart.txt' is not of these results: its state at 129600 s gives the value", true},
        {"restart.txt of an earlier version copied from another project, no record of the state at its time",
         [&] {
             copyFromOther({"restart.txt"});
             unsealed("restart.txt");
             fs::remove(results + "/state.out");
         }, "results/restart.txt' holds the state at 43200 s, but the result file", true},
        {"the time on line 1 moved between two output times (30 h)",
         [&] { writeFile(results + "/restart.txt", "108000.000" + restart.substr(restart.find(' '))); },
         "results/restart.txt' is damaged: its line 1 holds the restart time 108000 s, which is no output time of "
         "the run (those around it are 86400 s and 129600 s), and the run was not stopped there.", true},
        {"the time on line 1 moved to the output time before (24 h)",
         [&] { writeFile(results + "/restart.txt", "86400.000" + restart.substr(restart.find(' '))); },
         "results/restart.txt' is not as its run wrote it: the check on its line 1 does not match its content", true},
        {"an energy density changed in its last digit",
         [&] {
             std::string text = restart;
             const std::size_t at = text.find(' ', text.find('\n')) - 1;
             text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
             writeFile(results + "/restart.txt", text);
         }, "results/restart.txt' is not as its run wrote it: the check on its line 1 does not match its content",
         true},
        {"the whole restart point of another project, its run file too",
         [&] { copyFromOther({"restart.txt", "restart_outputs.txt", "restart_run.txt"}); },
         "results/restart_run.txt' names the project '", true},
        // what line 1 says of the run after the time, edited or cut
        {"the check of the grids on line 1 edited",
         [&] { writeFile(results + "/restart.txt", withLine1Edited(restart, " GRIDS ", " GRIDS 0")); },
         "results/restart.txt' is not as its run wrote it: the check on its line 1 does not match its content", true},
        {"SINCE on line 1 edited",
         [&] { writeFile(results + "/restart.txt", withLine1Edited(restart, " SINCE ", " SINCE 1")); },
         "results/restart.txt' is not as its run wrote it: the check on its line 1 does not match its content", true},
        {"STOP added on line 1",
         [&] { writeFile(results + "/restart.txt", withLine1Edited(restart, " GRIDS ", " STOP GRIDS ")); },
         "results/restart.txt' is not as its run wrote it: the check on its line 1 does not match its content", true},
        {"line 1 cut before its check",
         [&] {
             writeFile(results + "/restart.txt", restart.substr(0, restart.find(" CHECK ")) +
                                                      restart.substr(restart.find('\n')));
         }, "results/restart.txt' is not as its run wrote it: its line 1 holds after the time what identifies no "
            "restart point (edited or cut?).", true},
        {"a word added at the end of line 1",
         [&] { writeFile(results + "/restart.txt", withLine1Edited(restart, "\n", " 1\n")); },
         "results/restart.txt' is not as its run wrote it: its line 1 holds after the time what identifies no "
         "restart point (edited or cut?).", true},
        // (an energy density far below -50 C is a state a run may reach: the
        // table of RestartStateNoElementCanHoldIsRefusedInEveryElement)
        {"restart.txt missing", [&] { fs::remove(results + "/restart.txt"); }, "Restart file missing!", true},
        {"a time that is no number", [&] { writeFile(results + "/restart.txt", "abc\n" + restart.substr(restart.find('\n') + 1)); },
         "Error reading time point from restart file!", true},
        {"untouched", [] {}, nullptr, false},
        {"restart.txt with CR LF line ends",
         [&] { writeFile(results + "/restart.txt", std::regex_replace(restart, std::regex("\n"), "\r\n")); }, nullptr,
         false},
        {"restart.txt saved with a UTF-8 byte-order mark and CR LF line ends",
         [&] {
             writeFile(results + "/restart.txt", "\xEF\xBB\xBF" + std::regex_replace(restart, std::regex("\n"), "\r\n"));
         }, nullptr, false},
        {"restart.txt of an earlier version (line 1 the time alone)", [&] { unsealed("restart.txt"); },
         notChecked.c_str(), false},
        {"restart_run.txt with CR LF line ends",
         [&] {
             writeFile(results + "/restart_run.txt",
                       std::regex_replace(stopped.at("restart_run.txt"), std::regex("\n"), "\r\n"));
         }, nullptr, false},
        {"a number changed in restart_outputs.txt",
         [&] {
             std::string text = carried;
             const std::size_t at = text.find_first_of("123456789", text.find("MEAN "));
             text[at] = text[at] == '9' ? '8' : static_cast<char>(text[at] + 1);
             writeFile(results + "/restart_outputs.txt", text);
         }, uncarriedWarning.c_str(), false},
        {"restart_outputs.txt cut", [&] { writeFile(results + "/restart_outputs.txt", carried.substr(0, carried.size() / 2)); },
         uncarriedWarning.c_str(), false},
        {"restart_outputs.txt without its last line end",
         [&] { writeFile(results + "/restart_outputs.txt", carried.substr(0, carried.size() - 1)); },
         uncarriedWarning.c_str(), false},
        {"restart_outputs.txt emptied", [&] { writeFile(results + "/restart_outputs.txt", ""); },
         uncarriedWarning.c_str(), false},
        {"restart_run.txt removed", [&] { fs::remove(results + "/restart_run.txt"); }, uncarriedWarning.c_str(), false},
        {"restart_run.txt removed: the run restart.txt names is not compared",
         [&] { fs::remove(results + "/restart_run.txt"); },
         "results/restart_run.txt' does not name this run (removed?): it could not be checked to be this run's own "
         "restart point. The run continues from it.", false},
    };
    // element values no element can hold, or no number: checked as the state
    // is read in a restart file of an earlier version (line 1 the time
    // alone); in one as this run wrote it, refused first as an edit
    const struct {
        const char * what;
        int line;
        std::size_t index;
        const char * value;
        const char * said;
    } stateEdits[] = {
        {"a negative moisture density", 3, 2, "-1",
         "does not fit the project: line 3 (the moisture mass densities): the value -1 kg/m3 of element 2"},
        {"a moisture density of 5000 kg/m3", 3, 2, "5000",
         "does not fit the project: line 3 (the moisture mass densities): the value 5000 kg/m3 of element 2"},
        {"a moisture density of 1e300 kg/m3", 3, 2, "1e300",
         "does not fit the project: line 3 (the moisture mass densities): the value 1e+300 kg/m3"},
        {"a value that is no number", 2, 0, "x1", "Error reading restart file!"},
    };
    const std::string edited = "results/restart.txt' is not as its run wrote it: the check on its line 1 does not "
                               "match its content";
    std::vector<std::string> whats;
    whats.reserve(2 * std::size(stateEdits));
    for (const auto & e : stateEdits) {
        const std::string text = withLineValue(restart, e.line, e.index, e.value);
        whats.push_back(std::string(e.what) + ", in a restart file of an earlier version");
        cases.push_back({whats.back().c_str(),
                         [&, text] { writeFile(results + "/restart.txt", test_support::withoutRestartSeal(text)); },
                         e.said, true});
        whats.push_back(std::string(e.what) + ", in the restart file this run wrote");
        cases.push_back({whats.back().c_str(), [&, text] { writeFile(results + "/restart.txt", text); },
                         edited.c_str(), true});
    }
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        restoreFolder(results, stopped);
        c.change();
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult r = run(dir, {"-v1", "-x", "-r", project}, "continued");
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
        }
        else {
            ASSERT_EQ(r.exitCode, 0) << r.err;
            expectTableFollows(resultsA, results, 3 * TABLE_T, c.said != nullptr ? uncarriedFiles
                                                                                 : std::vector<std::string>());
        }
        const std::string said = r.out + r.err;
        if (c.said != nullptr)
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        else
            EXPECT_EQ(said.find("not carried over"), std::string::npos) << said;
    }

    // The project folder moved (here copied) elsewhere with its results: the
    // run file names the project where the run started, and the result files
    // were written by that run. -r continues it as the uninterrupted run,
    // with what the restart point carries.
    restoreFolder(results, stopped);
    TempFolder moved;
    fs::copy(dir.path(), moved.path(), fs::copy_options::recursive);
    const RunResult r = run(moved, {"-v1", "-x", "-r", moved.file("column.qpj")}, "moved");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    expectTableFollows(resultsA, moved.file("results"), 3 * TABLE_T);
    EXPECT_EQ((r.out + r.err).find("not carried over"), std::string::npos) << r.out + r.err;

    // A run that could not replace its restart file from 12 h on (it warns
    // and keeps the one before) and went on to 36 h: the restart point is its
    // own, the records of 12 h hold its state, and -r goes on from there.
    TempFolder kept;
    const std::string projectKept = kept.write("column.qpj", continuationTableProject(std::to_string(TABLE_T) + " h"));
    const std::string resultsKept = kept.file("results");
    ASSERT_EQ(run(kept, {"-v0", "-x", projectKept}, "first").exitCode, 0);
    const std::map<std::string, std::string> at12 = folderContent(resultsKept);
    writeFile(projectKept, continuationTableProject(std::to_string(3 * TABLE_T) + " h"));
    ASSERT_EQ(run(kept, {"-v0", "-x", "-r", projectKept}, "on").exitCode, 0);
    for (const char * name : {"restart.txt", "restart.txt.backup", "restart_outputs.txt", "restart_outputs.txt.backup"}) {
        if (at12.count(name) != 0)
            writeFile(resultsKept + "/" + name, at12.at(name));
        else
            fs::remove(resultsKept + "/" + name);
    }
    ASSERT_EQ(at12.count("restart_outputs.txt"), 1u);
    writeFile(projectKept, continuationTableProject(duration));
    const RunResult k = run(kept, {"-v1", "-x", "-r", projectKept}, "kept");
    ASSERT_EQ(k.exitCode, 0) << k.err;
    expectTableFollows(resultsA, resultsKept, TABLE_T);
    EXPECT_EQ((k.out + k.err).find("not carried over"), std::string::npos) << k.out + k.err;
}


// The 2D example stopped at 30 h, between the records of its daily field
// outputs: only the corner element 153 has a record at the restart time, so
// a state edited in any other element is not compared with a record. A state
// that no element of its material can hold is refused naming the line and
// the element, a line that cannot be read keeps the reader's "Error reading
// restart file!" and names the file and the line; every file stays as it
// was. Keyword lines after the element lines (states carried by the run) are
// left alone: that restart point continues to the uninterrupted run. Each
// edit is made to the restart file as an earlier version wrote it (line 1
// the time alone: continued with a warning that it could not be checked,
// then its state checked); the same edit of the restart file as this run
// wrote it is refused as an edit, every file as it was.
TEST(ConsoleSolverContinuation, RestartStateNoElementCanHoldIsRefusedInEveryElement) {
    const std::vector<ContinuationOutput> outputs{
        {"temperature.out", 10.0}, {"relhum.out", 10.0}, {"corner_surface_temperature.out", 10.0}};
    TempFolder whole;
    const std::string projectA = prepareExample(whole, "WallCorner_2D.qpj", "2 d");
    setProjectKeyword(projectA, "REL_TOL", CONTINUATION_REL_TOL);
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("projects/WallCorner_2D.results");

    TempFolder dir;
    const std::string project = prepareExample(dir, "WallCorner_2D.qpj", "30 h");
    setProjectKeyword(project, "REL_TOL", CONTINUATION_REL_TOL);
    const std::string results = dir.file("projects/WallCorner_2D.results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    ASSERT_EQ(restartTime(results), 30 * 3600.0);
    setProjectKeyword(project, "DURATION", "2 d");
    const std::map<std::string, std::string> stopped = folderContent(results);
    const std::string restart = stopped.at("restart.txt");
    const std::string file = results + "/restart.txt";
    // the value \a index of line \a line of the restart file, times \a factor
    auto scaled = [&](int line, std::size_t index, double factor) {
        std::istringstream in(restart);
        std::string row, word;
        for (int k = 0; k < line; ++k)
            std::getline(in, row);
        std::istringstream words(row);
        for (std::size_t i = 0; i <= index; ++i)
            words >> word;
        std::ostringstream value;
        value.precision(12);
        value << std::stod(word) * factor;
        return withLineValue(restart, line, index, value.str());
    };
    auto lineWithout = [&](int line, bool extra) {
        std::istringstream in(restart);
        std::string out, row;
        for (int k = 1; std::getline(in, row); ++k) {
            if (k == line) {
                std::istringstream words(row);
                std::vector<std::string> values;
                for (std::string word; words >> word;)
                    values.push_back(word);
                if (extra)
                    values.push_back("4.2e8");
                else
                    values.pop_back();
                row.clear();
                for (const std::string & v : values)
                    row += v + " ";
            }
            out += row + "\n";
        }
        return out;
    };
    const std::string readError = "[MorvenaCvodeSolver::setRestartFields]  Error reading restart file! Restart file '";
    struct Case {
        const char * what;
        std::function<std::string()> text;
        std::vector<std::string> said;      // in the error output; none: continued
        bool warned = false;                // said, and continued from it
        double restartHours = 30;           // the time the continued run goes on from
        bool edited = true;                 // a change of the file by hand
    };
    // A temperature far from any the records show, in an element without a
    // record, is a state a run reaches where its conditions take it (the
    // decomposition takes it): continued, and said naming line and element.
    const std::string warning = "Restart file '" + file + "', line 2 (the energy densities): the value ";
    const Case cases[] = {
        {"an energy density x10 in element 0", [&] { return scaled(2, 0, 10); },
         {warning, " J/m3 of element 0 (with the moisture mass density ", " kg/m3 of line 3) means a temperature of ",
          " C, above the critical temperature of water (373.946 C) in its material 'Solid clay brick' (1 element(s) in "
          "all). A run reaches it where its conditions take the element so far; a value edited by hand (x10, a decimal "
          "point lost) gives it too. The run continues from it."}, true},
        {"an energy density x100 in element 5", [&] { return scaled(2, 5, 100); },
         {warning, " of element 5 (with the moisture mass density "}, true},
        {"a decimal point lost in element 40", [&] { return withLineValue(restart, 2, 40, "43199098374"); },
         {warning + "4.31991e+10 J/m3 of element 40 (with the moisture mass density "}, true},
        {"an energy density /10 in element 7", [&] { return scaled(2, 7, 0.1); },
         {warning, " of element 7 (with the moisture mass density ", " C, below -50 C (1 element(s) in all)."}, true},
        {"a moisture density x1000 in element 9", [&] { return scaled(3, 9, 1000); },
         {"line 3 (the moisture mass densities): the value ", " of element 9 lies outside 0 to "}},
        {"a word that is no number", [&] { return withLineValue(restart, 2, 3, "abc"); },
         {readError + file + "', line 2: the word 'abc' (value 4 of the line) is no number."}},
        {"an 'e' inserted into a number", [&] { return withLineValue(restart, 3, 11, "1.2ee1"); },
         {readError + file + "', line 3: the word '1.2ee1' (value 12 of the line) is no number."}},
        {"one value fewer on line 2", [&] { return lineWithout(2, false); },
         {readError + file + "', line 2: the line holds 219 values, the project has 220 elements."}},
        {"one value more on line 2", [&] { return lineWithout(2, true); },
         {readError + file + "', line 2: the line holds 221 values, the project has 220 elements."}},
        {"line 3 missing", [&] { return restart.substr(0, restart.find('\n', restart.find('\n') + 1) + 1); },
         {readError + file + "', line 3: the file holds 1 lines of element values, the balance equations of the "
                             "project need 2."}},
        {"untouched", [&] { return restart; }, {}, false, 30, false},
        {"keyword lines after the element lines", [&] { return restart + "FREEZE_THAW 0 0 1\nSWITCHED 1\n"; }, {}},
        {"saved by an editor, with a byte-order mark and CR LF",
         [&] { return "\xEF\xBB\xBF" + std::regex_replace(restart, std::regex("\n"), "\r\n"); }, {}, false, 30, false},
        // the restart point of the output time before (a run killed after
        // its records of 30 h, before its restart point): the records of
        // 30 h are cut, also where the time follows a byte-order mark
        {"the restart point before, with a byte-order mark",
         [&] { return "\xEF\xBB\xBF" + stopped.at("restart.txt.backup"); }, {}, false, 29, false},
    };
    const std::string dryWarning = "Restart file '" + file + "', line 3 (the moisture mass densities): 1 element(s) "
                                   "hold no moisture at all (the first: element 5 of the material ";
    for (const Case & c : cases) {
        for (const bool sealed : {true, false}) {
            if (!sealed && !c.edited)
                continue;
            SCOPED_TRACE(std::string(c.what) + (sealed ? ", as this run wrote it" : ", line 1 the time alone"));
            restoreFolder(results, stopped);
            writeFile(file, sealed ? c.text() : test_support::withoutRestartSeal(c.text()));
            const std::map<std::string, std::string> before = folderContent(results);
            const RunResult r = run(dir, {"-v1", "-x", "-r", project}, "continued");
            const std::string said = r.out + r.err;
            if (sealed && c.edited) {
                EXPECT_EQ(r.exitCode, 1) << said;
                EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
                EXPECT_NE(said.find(test_support::editedRestartRefusal(file)), std::string::npos) << said;
                continue;
            }
            if (!sealed && r.exitCode == 0)
                EXPECT_NE(said.find(test_support::uncheckedRestartWarning(file)), std::string::npos) << said;
            if (c.warned) {
                EXPECT_EQ(r.exitCode, 0) << said;
                for (const std::string & part : c.said)
                    EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
            }
            else if (!c.said.empty()) {
                EXPECT_EQ(r.exitCode, 1) << said;
                EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
                for (const std::string & part : c.said)
                    EXPECT_NE(said.find(part), std::string::npos) << part << "\n" << said;
            }
            else {
                ASSERT_EQ(r.exitCode, 0) << said;
                expectContinuationFollows(resultsA, results, c.restartHours * 3600.0, outputs);
                EXPECT_EQ(said.find("hold no moisture at all"), std::string::npos) << said;
            }
        }
    }

    // No moisture at all in an element: the state of a material dried out
    // completely, which a run may write (its decomposition limits a drying
    // element to it); taken, with a warning that names it (here in a
    // restart file of an earlier version; in this run's own, an edit).
    restoreFolder(results, stopped);
    writeFile(file, withLineValue(restart, 3, 5, "0"));
    const std::map<std::string, std::string> before = folderContent(results);
    const RunResult edited = run(dir, {"-v1", "-x", "-r", project}, "dry sealed");
    EXPECT_EQ(edited.exitCode, 1) << edited.out;
    EXPECT_NE(edited.err.find(test_support::editedRestartRefusal(file)), std::string::npos) << edited.err;
    EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
    writeFile(file, test_support::withoutRestartSeal(withLineValue(restart, 3, 5, "0")));
    const RunResult dry = run(dir, {"-v1", "-x", "-r", project}, "dry");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE((dry.out + dry.err).find(dryWarning), std::string::npos) << dry.out + dry.err;
}


// A run's own restart point always continues, wherever its conditions took
// its temperatures: the 1D example without the moisture balance (its fixed
// moisture sets the conductivities), and with an outdoor air of 450 C (no
// moisture balance) or of -70 C (a cold store), which its decomposition
// takes. Each continues to the uninterrupted run, the unusual temperatures
// said.
TEST(ConsoleSolverContinuation, OwnRestartPointContinuesAtAnyTemperatureTheRunReaches) {
    const struct {
        const char * balance;
        const char * outdoor;       // constant outdoor air, C; none: the climate file
        const char * said;
    } cases[] = {
        {"ENERGY", nullptr, nullptr},
        {"ENERGY", "450", "C, above the critical temperature of water (373.946 C) in its material 'Lime plaster'"},
        {"ENERGY MOISTURE", "-70", "C, below -50 C ("},
    };
    const std::string climateFile =
        "      KIND                     = DATLINEAR\n"
        "      FILENAME                 = $(PROJECT_DIR)/../climate/Synthetic_Temperate/outdoor_temperature.ccd\n";
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string(c.balance) + ", outdoor " + (c.outdoor != nullptr ? c.outdoor : "file"));
        auto variant = [&](const std::string & project) {
            setProjectKeyword(project, "BALANCE_EQUATIONS", c.balance);
            setProjectKeyword(project, "REL_TOL", CONTINUATION_REL_TOL);
            if (c.outdoor != nullptr) {
                std::string text = readFile(project);
                const std::size_t at = text.find(climateFile);
                ASSERT_NE(at, std::string::npos);
                text.replace(at, climateFile.size(), "      KIND                     = CONSTANT\n"
                                                     "      CONSTVALUE               = " + std::string(c.outdoor) + " C\n");
                writeFile(project, text);
            }
        };
        TempFolder whole, dir;
        const std::string projectA = prepareExample(whole, "BrickWall_InteriorInsulation.qpj", "8 d");
        ASSERT_NO_FATAL_FAILURE(variant(projectA));
        ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
        const std::string project = prepareExample(dir, "BrickWall_InteriorInsulation.qpj", "4 d");
        ASSERT_NO_FATAL_FAILURE(variant(project));
        const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
        ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
        setProjectKeyword(project, "DURATION", "8 d");
        const RunResult r = run(dir, {"-v1", "-x", "-r", project}, "continued");
        ASSERT_EQ(r.exitCode, 0) << r.out + r.err;
        if (c.said != nullptr)
            EXPECT_NE((r.out + r.err).find(c.said), std::string::npos) << r.out + r.err;
        const std::vector<ContinuationOutput> outputs =
            std::string(c.balance) == "ENERGY" ? std::vector<ContinuationOutput>{{"temperature.out", 10.0}}
                                               : std::vector<ContinuationOutput>(std::begin(CONTINUATION_OUTPUTS),
                                                                                 std::end(CONTINUATION_OUTPUTS));
        expectContinuationFollows(whole.file("projects/BrickWall_InteriorInsulation.results"), results, 4 * 86400.0,
                                  outputs);
    }
}


namespace {

/* The table project run to 3T in \a dir (its restart point at 36 h), then
   asked for 5T as the uninterrupted run; the project's path. \a edit
   changes the text of the project of both runs. */
std::string runTableToThreeT(const TempFolder & dir,
                             const std::function<std::string(const std::string &)> & edit = nullptr) {
    auto text = [&](int hours) {
        const std::string t = continuationTableProject(std::to_string(hours) + " h");
        return edit ? edit(t) : t;
    };
    const std::string project = dir.write("column.qpj", text(3 * TABLE_T));
    const RunResult first = run(dir, {"-v0", "-x", project}, "first");
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(restartTime(dir.file("results")), 3 * TABLE_T * 3600.0);
    writeFile(project, text(5 * TABLE_T));
    return project;
}

/* The offset in \a text of the start of its last line (\a text ends with a line end). */
std::size_t lastLineStart(const std::string & text) {
    const std::size_t end = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string::npos;
    return end == std::string::npos ? 0 : end + 1;
}

/* The line of \a text that starts with the time \a time (h) followed by blanks, with its line end. */
std::string recordLine(const std::string & text, const std::string & time) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end - pos + 1);
        if (line.compare(0, time.size() + 1, time + " ") == 0)
            return line;
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    ADD_FAILURE() << "no record at " << time << " h";
    return std::string();
}

/* The size of the header of the binary result file \a path. */
std::size_t binaryHeaderSize(const std::string & path, std::size_t values) {
    Morvena5OutputData d;
    std::string err;
    EXPECT_TRUE(d.read(path, false, err, false)) << err;
    return static_cast<std::size_t>(d.m_fileSize) - d.m_timePoints.size() * (values + 1) * sizeof(double);
}

/* A change to a result file between a run and its continuation: the file,
   what the change is, what it does to the file's content (\a whole is the
   same file of the uninterrupted run), and what the continued run says when
   it refuses (empty: it continues to the uninterrupted run). */
struct FileDamage {
    const char * file;
    const char * what;
    std::function<std::string(const std::string & content, const std::string & whole)> change;
    const char * refusal;
    const char * alsoSaid = nullptr;    ///< a second part of the refusal
};

const std::size_t BINARY_RECORD = 7 * sizeof(double);      // state_binary.out: the time and six values
const std::size_t BINARY_RECORD_2 = 3 * sizeof(double);    // mean_binary_2T.out: the time and two values

} // namespace


// What a failed write, a cut or a stray byte leaves in a result file is cut
// back by the continued run, which then goes on to the results of the
// uninterrupted run: the file keeps its header and its whole records up to
// the restart point (text: lines with their line end and the header's count
// of values; binary: records of the time and all values), whatever follows
// is cut. Where the record of the restart point itself, or one before it, is
// damaged, the run is refused naming the file and the record, with every
// file as it was. The restart point lies at 36 h: the files of the grid T
// (12 h) end with their record at 36 h, those of T2 (24 h) with the one at
// 24 h, the last of their grid up to the restart point.
TEST(ConsoleSolverContinuation, DamagedResultFilesAreCutBackOrRefused) {
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(std::to_string(5 * TABLE_T) + " h"));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("results");
    const std::string binaryWhole = readFile(resultsA + "/state_binary.out");
    const std::size_t binaryHeader = binaryHeaderSize(resultsA + "/state_binary.out", 6);
    ASSERT_EQ((binaryWhole.size() - binaryHeader) % BINARY_RECORD, 0u);

    auto append = [](const std::string & tail) {
        return [tail](const std::string & c, const std::string &) { return c + tail; };
    };
    auto appendOf = [](const std::string & time, std::size_t length) {
        return [time, length](const std::string & c, const std::string & w) {
            return c + recordLine(w, time).substr(0, length);
        };
    };
    auto inLastLine = [](const std::function<std::string(const std::string &)> & f) {
        return [f](const std::string & c, const std::string &) {
            const std::size_t start = lastLineStart(c);
            return c.substr(0, start) + f(c.substr(start));
        };
    };
    auto beforeLastLine = [](const std::string & line) {
        return [line](const std::string & c, const std::string &) {
            const std::size_t start = lastLineStart(c);
            return c.substr(0, start) + line + c.substr(start);
        };
    };
    auto replaceLine = [](const std::string & time, const std::function<std::string(const std::string &)> & f) {
        return [time, f](const std::string & c, const std::string &) {
            const std::string line = recordLine(c, time);
            std::string out = c;
            out.replace(c.find(line), line.size(), f(line));
            return out;
        };
    };
    auto swapRecords = [](const std::string & a, const std::string & b) {
        return [a, b](const std::string & c, const std::string &) {
            const std::string la = recordLine(c, a), lb = recordLine(c, b);
            std::string out = c;
            const std::size_t pa = out.find(la);
            out.replace(pa, la.size(), lb);
            out.replace(out.find(lb, pa + lb.size()), lb.size(), la);
            return out;
        };
    };
    auto afterRecord = [](const std::string & time, const std::string & copied) {
        return [time, copied](const std::string & c, const std::string &) {
            const std::string line = recordLine(c, time);
            std::string out = c;
            out.insert(out.find(line) + line.size(), recordLine(c, copied));
            return out;
        };
    };
    auto deleteRecords = [](const std::vector<std::string> & times) {
        return [times](const std::string & c, const std::string &) {
            std::string out = c;
            for (const std::string & time : times) {
                const std::string line = recordLine(out, time);
                out.erase(out.find(line), line.size());
            }
            return out;
        };
    };
    // the header's line of element or side numbers and the record of 12 h change places
    auto headerLineSwapped = [](const std::string & keyword) {
        return [keyword](const std::string & c, const std::string &) {
            const std::size_t at = c.find(keyword);
            const std::string list = c.substr(at, c.find('\n', at) + 1 - at);
            const std::string r12 = recordLine(c, "12");
            std::string out = c;
            out.replace(out.find(r12), r12.size(), list);
            out.replace(at, list.size(), r12);
            return out;
        };
    };
    auto cutEnd = [](std::size_t bytes) {
        return [bytes](const std::string & c, const std::string &) { return c.substr(0, c.size() - bytes); };
    };
    auto headerAlone = [](const std::string & c, const std::string &) {
        const std::size_t elements = c.find("\nELEMENTS = ");
        const std::size_t list = elements != std::string::npos ? elements : c.find("\nSIDES = ");
        return c.substr(0, c.find("\n\n", list) + 2);
    };
    // the first value of a text record line: after the time column (12 characters, " \t")
    const std::size_t firstValue = 14;
    const std::string binaryHeaderSizeText = std::to_string(binaryHeader);

    const std::vector<FileDamage> cases = {
        // after the restart point: cut, and continued
        {"state.out", "the fragment '19' of a record cut in its time", append("19"), nullptr},
        {"state.out", "the fragment '83' with a line end", append("83\n"), nullptr},
        {"state.out", "the next record cut inside its first value", appendOf("48", firstValue + 3), nullptr},
        {"state.out", "the next record cut at a value boundary", appendOf("48", firstValue + 32), nullptr},
        {"state.out", "the next record whole but without its line end",
         [](const std::string & c, const std::string & w) {
             const std::string line = recordLine(w, "48");
             return c + line.substr(0, line.size() - 1);
         }, nullptr},
        {"state.out", "the next record whole and the one after it cut",
         [](const std::string & c, const std::string & w) { return c + recordLine(w, "48") + "60 \t1.5"; }, nullptr},
        {"state.out", "a stray line '1 2 3' after the restart record", append("1 2 3\n"), nullptr},
        {"mean.out", "the fragment '19' in a time-mean file", append("19"), nullptr},
        {"integral.out", "the fragment '83' in a time-integral file", append("83"), nullptr},
        {"mean_2T.out", "a cut record after the last one of its grid", append("48          \t-"), nullptr},
        {"state_binary.out", "one stray byte after the last binary record", append(std::string(1, '\x01')), nullptr},
        {"state_binary.out", "four stray bytes after the last binary record", append("\x01\x02\x03\x04"), nullptr},
        {"state_binary.out", "seven stray bytes after the last binary record", append(std::string(7, '\x7f')),
         nullptr},
        {"state_binary.out", "the next binary record whole and a piece of the one after it",
         [binaryHeader](const std::string & c, const std::string & w) {
             return c + w.substr(binaryHeader + 2 * BINARY_RECORD, BINARY_RECORD + 20);
         }, nullptr},
        {"mean_binary_2T.out", "four stray bytes after the last binary record of two sides", append("abcd"), nullptr},

        // the record of the restart point damaged: refused
        {"state.out", "the restart record without its line end", cutEnd(1),
         "results/state.out' ends at 24 h, before the output time 36 h of its grid at or before the restart time "
         "129600 s of 'restart.txt': its line 40 is no record as the run writes it: it has no line end"},
        {"state.out", "the restart record cut at a value boundary", inLastLine([](const std::string & l) {
             return l.substr(0, firstValue + 32);
         }), "results/state.out' ends at 24 h, before the output time 36 h"},
        {"state.out", "the restart record without its last value", inLastLine([](const std::string & l) {
             return l.substr(0, l.find_last_not_of(" \n", l.find_last_not_of(" \n") - 16) + 1) + "\n";
         }), "its line 40 is no record as the run writes it: it holds 5 value(s) after its time, the header 6"},
        {"mean_2T.out", "the record of its grid at the restart point cut in its value", cutEnd(4),
         "results/mean_2T.out' holds no record, a file that ends early: its grid has the output time 24 h at or "
         "before the restart time 129600 s of 'restart.txt'; its line 13 is no record as the run writes it: it has "
         "no line end"},
        {"state_binary.out", "the last binary record cut inside its values", cutEnd(4),
         "results/state_binary.out' ends at 0 h, before the output time 24 h of its grid at or before the restart "
         "time 129600 s of 'restart.txt': its byte"},

        // damage before the restart point: refused, naming the line
        {"state.out", "a stray line '1 2 3' before the restart record", beforeLastLine("1 2 3\n"),
         "results/state.out' is damaged before the restart point: line 40 is no record as the run writes it: it "
         "holds 2 value(s) after its time, the header 6"},
        {"state.out", "a value that is no number", replaceLine("12", [firstValue](const std::string & l) {
             return l.substr(0, firstValue) + "1.#QNAN        " + l.substr(firstValue + 15);
         }), "line 38 is no record as the run writes it: its value 1 is not a finite number"},
        {"state.out", "a record written twice", replaceLine("12", [](const std::string & l) { return l + l; }),
         "line 39 is no record as the run writes it: its time 12 does not follow the time 12"},
        {"state.out", "a time that falls", beforeLastLine("0           \t1 2 3 4 5 6\n"),
         "line 40 is no record as the run writes it: its time 0 does not follow the time 24"},
        {"state.out", "a record cut inside its values with its line end", replaceLine("12", [](const std::string & l) {
             return l.substr(0, 40) + "\n";
         }), "line 38 is no record as the run writes it: it holds 2 value(s) after its time, the header 6"},
        {"state_binary.out", "four stray bytes before the last binary record",
         [binaryHeader](const std::string & c, const std::string &) {
             return c.substr(0, binaryHeader + BINARY_RECORD) + "abcd" + c.substr(binaryHeader + BINARY_RECORD);
         }, "its record 2 (byte 866) holds the time", "its data holds 4 byte(s) beyond whole records of 56 bytes: "
            "bytes inserted or cut before this record?"},
        {"mean_binary_2T.out", "two stray bytes before its first binary record",
         [](const std::string & c, const std::string &) {
             return c.substr(0, c.size() - BINARY_RECORD_2) + "ab" + c.substr(c.size() - BINARY_RECORD_2);
         }, "its record 1 (byte 781) holds the time", "its data holds 2 byte(s) beyond whole records of 24 bytes"},

        // records out of place before the restart point, each whole and in a
        // rising order: refused, naming the line (binary: the record and byte)
        {"state.out", "the records of 12 h and 24 h swapped", swapRecords("12", "24"),
         "results/state.out' is damaged before the restart point: its line 38 holds the time 24 h, where the record of "
         "the output time 12 h of its grid 'T' belongs (records missing, moved or swapped?)"},
        {"state_binary.out", "the binary records of 0 h and 24 h swapped",
         [binaryHeader](const std::string & c, const std::string &) {
             return c.substr(0, binaryHeader) + c.substr(binaryHeader + BINARY_RECORD, BINARY_RECORD) +
                    c.substr(binaryHeader, BINARY_RECORD);
         }, "results/state_binary.out' is damaged before the restart point: its record 1 (byte 810) holds the time 24 h, "
            "where the record of the output time 0 h of its grid 'T2' belongs"},
        {"state.out", "the restart record copied after the record of 12 h", afterRecord("12", "36"),
         "its line 39 holds the time 36 h, where the record of the output time 24 h of its grid 'T' belongs"},
        {"state_binary.out", "the binary record of 24 h copied before the one of 0 h",
         [binaryHeader](const std::string & c, const std::string &) {
             return c.substr(0, binaryHeader) + c.substr(binaryHeader + BINARY_RECORD, BINARY_RECORD) +
                    c.substr(binaryHeader);
         }, "its record 1 (byte 810) holds the time 24 h, where the record of the output time 0 h"},
        {"state.out", "the records of 24 h and 36 h moved before the one of 12 h",
         [](const std::string & c, const std::string &) {
             const std::string r12 = recordLine(c, "12");
             std::string out = c;
             out.erase(out.find(r12), r12.size());
             return out + r12;
         }, "its line 38 holds the time 24 h, where the record of the output time 12 h"},
        {"state.out", "the record of 12 h deleted", deleteRecords({"12"}),
         "its line 38 holds the time 24 h, where the record of the output time 12 h of its grid 'T' belongs"},
        {"state.out", "the records of 12 h and 24 h deleted", deleteRecords({"12", "24"}),
         "its line 38 holds the time 36 h, where the record of the output time 12 h"},
        {"state.out", "the records of 24 h and 36 h deleted, the last ones before the restart point",
         deleteRecords({"24", "36"}),
         "results/state.out' ends at 12 h, before the output time 36 h of its grid at or before the restart time "
         "129600 s of 'restart.txt', which this run wrote: its records from there on are missing (deleted or cut?)"},
        {"state_binary.out", "the binary record of 24 h deleted, the last one before the restart point",
         [binaryHeader](const std::string & c, const std::string &) { return c.substr(0, binaryHeader + BINARY_RECORD); },
         "results/state_binary.out' ends at 0 h, before the output time 24 h of its grid at or before the restart "
         "time 129600 s of 'restart.txt', which this run wrote: its records from there on are missing"},
        {"mean.out", "the record of 24 h deleted from a time mean", deleteRecords({"24"}),
         "results/mean.out' is damaged before the restart point: its line 14 holds the time 36 h, where the record of "
         "the output time 24 h"},
        {"state.out", "a record's length cut from the middle of the one of 12 h on",
         [](const std::string & c, const std::string &) {
             const std::size_t at = c.find(recordLine(c, "12")) + 50;
             return c.substr(0, at) + c.substr(at + recordLine(c, "12").size());
         }, "its line 39 holds the time 36 h, where the record of the output time 24 h"},
        {"state.out", "the time of 24 h edited to 23 h", replaceLine("24", [](const std::string & l) {
             return "23" + l.substr(2);
         }), "its line 39 holds the time 23 h, which is no output time of its grid 'T' (the next one after 12 h is 24 h"},
        {"mean_2T.out", "the time of the first time mean (24 h) edited to 0 h", replaceLine("24", [](const std::string & l) {
             return "0 " + l.substr(2);
         }), "results/mean_2T.out' is damaged before the restart point: its line 13 holds the time 0 h, which is no "
             "output time of its grid 'T2' (the next one after 0 h is 24 h"},
        {"state.out", "the ELEMENTS line of the header swapped with the record of 12 h", headerLineSwapped("ELEMENTS = "),
         "results/state.out' for the continued run: its header is cut or damaged"},
        {"mean.out", "the SIDES line of a header without geometry swapped with the record of 12 h",
         headerLineSwapped("SIDES = "),
         "results/mean.out' is damaged before the restart point: its line 14 holds the time 24 h, where the record of "
         "the output time 12 h of its grid 'T' belongs"},

        // no record where the grid has some before the restart point: refused as a file that ends early
        {"state.out", "an empty file", [](const std::string &, const std::string &) { return std::string(); },
         "results/state.out' is empty, a file that ends early: its grid has the output time 36 h at or before the "
         "restart time 129600 s"},
        {"state.out", "its header alone", headerAlone, "results/state.out' holds no record, a file that ends early"},
        {"mean_2T.out", "the header alone of a time mean", headerAlone, "results/mean_2T.out' holds no record, a file that ends early: its grid has the output time 24 h"},
        {"state_binary.out", "the binary header alone", [binaryHeader](const std::string & c, const std::string &) {
             return c.substr(0, binaryHeader);
         }, "results/state_binary.out' holds no record, a file that ends early"},
        {"state.out", "a header cut inside its geometry", [](const std::string & c, const std::string &) {
             return c.substr(0, c.find("ELEMENTS =") / 2);
         }, "Cannot prepare result file '"},
    };
    for (const FileDamage & c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        TempFolder dir;
        const std::string project = runTableToThreeT(dir);
        const std::string results = dir.file("results");
        const std::string path = results + "/" + c.file;
        writeFile(path, c.change(readFile(path), readFile(resultsA + "/" + c.file)));
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult second = run(dir, {"-v0", "-x", "-r", project}, "second");
        if (c.refusal == nullptr) {
            EXPECT_EQ(second.exitCode, 0) << second.err;
            if (second.exitCode != 0)
                continue;
            expectTableFollows(resultsA, results, 3 * TABLE_T);
            if (std::string(c.file) == "state_binary.out") {
                // the records up to the restart point as they were, then one of 48 h
                const std::string back = readFile(path);
                EXPECT_EQ(back.size(), binaryHeader + 3 * BINARY_RECORD);
                EXPECT_EQ(back.substr(binaryHeader, 2 * BINARY_RECORD), binaryWhole.substr(binaryHeader, 2 * BINARY_RECORD));
            }
            continue;
        }
        EXPECT_EQ(second.exitCode, 1) << second.out << second.err;
        EXPECT_NE(second.err.find(c.refusal), std::string::npos) << second.err;
        if (c.alsoSaid != nullptr)
            EXPECT_NE(second.err.find(c.alsoSaid), std::string::npos) << second.err;
        EXPECT_NE(second.err.find("Start the run from the beginning (without -r), or remove the file."),
                  std::string::npos) << second.err;
        EXPECT_TRUE(folderContent(results) == before) << "every file must stay as it was";
    }
}


// A run whose result file could not be written (here the file size limit
// of the process: each write beyond it fails, as on a full disk, after the
// part that fits) stops with exit 1; its continuation, once the writes go
// through again, runs to the results of the uninterrupted run, whatever
// part of a record the failed write left: a text record cut in its time or
// in its values, a binary record cut anywhere.
TEST(ConsoleSolverContinuation, RunStoppedByAFailedWriteContinuesToTheWholeRun) {
    if (::access("/usr/bin/prlimit", X_OK) != 0)
        GTEST_SKIP() << "prlimit (util-linux) is not installed";
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "state.out binary" : "state.out text");
        // state.out reaches the limit first: the largest text file, and as a
        // binary file written every 3 h
        auto edit = [binary](const std::string & text) {
            if (!binary)
                return text;
            std::string out = text;
            const std::string grids = "  [GRIDS]\n";
            out.insert(out.find(grids) + grids.size(),
                       "    [OUTPUT_GRID]\n      NAME                     = T3\n"
                       "      INTERVAL                 = 730 d  3 h\n");
            const std::string file = "NAME                     = state.out\n      OUTPUT_GRID              = T\n"
                                     "      OUTPUT_FORMAT            = State\n";
            EXPECT_NE(out.find(file), std::string::npos);
            out.replace(out.find(file), file.size(),
                        "NAME                     = state.out\n      OUTPUT_GRID              = T3\n"
                        "      OUTPUT_FORMAT            = State binary\n");
            return out;
        };
        TempFolder whole;
        const std::string projectA = whole.write("column.qpj", edit(continuationTableProject(std::to_string(5 * TABLE_T) + " h")));
        ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
        const std::string resultsA = whole.file("results");
        const std::string state = readFile(resultsA + "/state.out");
        std::vector<std::size_t> limits;
        if (binary) {
            // inside a record that state.out reaches when every other file is smaller
            std::size_t others = 0;
            for (const auto & f : fs::directory_iterator(resultsA))
                if (f.path().filename() != "state.out")
                    others = std::max<std::size_t>(others, fs::file_size(f.path()));
            const std::size_t header = binaryHeaderSize(resultsA + "/state.out", 6);
            std::size_t record = header;
            while (record <= others)
                record += BINARY_RECORD;
            ASSERT_LT(record + BINARY_RECORD, state.size()) << "the other files are larger: " << others;
            for (std::size_t offset : {1u, 8u, 13u, 55u})
                limits.push_back(record + offset);
        }
        else {
            const std::size_t line = state.find(recordLine(state, "24"));
            const std::size_t length = recordLine(state, "24").size();
            for (std::size_t offset : {std::size_t(1), std::size_t(15), std::size_t(60), length - 1})
                limits.push_back(line + offset);
        }
        for (std::size_t limit : limits) {
            SCOPED_TRACE("writes fail from byte " + std::to_string(limit));
            TempFolder dir;
            const std::string project = dir.write("column.qpj", edit(continuationTableProject(std::to_string(5 * TABLE_T) + " h")));
            const std::string results = dir.file("results");
            // a write beyond the limit fails (EFBIG) instead of ending the process
            const Process p = start(dir, {"-v0", "-x", project}, "failed",
                                    {"/usr/bin/prlimit", "--fsize=" + std::to_string(limit), "/bin/sh", "-c",
                                     "trap '' XFSZ; exec \"$@\"", "sh"});
            ASSERT_EQ(wait(p), 1);
            const std::string said = readFile(p.err);
            EXPECT_NE(said.find("Error writing"), std::string::npos) << said;
            ASSERT_EQ(fs::file_size(results + "/state.out"), limit) << "the write failed inside a record";
            const double tRestart = restartTime(results);
            ASSERT_GE(tRestart, 0);
            const RunResult second = run(dir, {"-v0", "-x", "-r", project}, "second");
            EXPECT_EQ(second.exitCode, 0) << second.err;
            if (second.exitCode == 0)
                expectTableFollows(resultsA, results, tRestart / 3600);
        }
    }
}


// A text record holds its time with six significant digits: on a grid
// whose output times lie closer than the last of them (here 5 s steps in
// days from 10 d on: 0.0001 d is 8.64 s) two records carry the same time,
// as the run writes them. The continued run takes them as its own records
// and goes on to the output times of the uninterrupted run.
TEST(ConsoleSolverContinuation, RecordsOfAFineGridWithTheSameTextTimeAreContinued) {
    auto text = [](const std::string & duration) {
        std::string t = continuationTableProject(duration);
        t = std::regex_replace(t, std::regex("(MAX_DT +=) [^\\n]*"), "$1 1 h");
        const std::string grid = "NAME                     = T\n      INTERVAL                 = 730 d  12 h\n";
        EXPECT_NE(t.find(grid), std::string::npos);
        t.replace(t.find(grid), grid.size(),
                  "NAME                     = T\n      INTERVAL                 = 10 d  1 d\n"
                  "      INTERVAL                 = 730 d  5 s\n");
        const std::size_t state = t.find("NAME                     = State\n");
        const std::string hours = "TIME_UNIT                = h";
        EXPECT_NE(state, std::string::npos);
        t.replace(t.find(hours, state), hours.size(), "TIME_UNIT                = d");
        return t;
    };
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", text("864120 s"));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    TempFolder dir;
    const std::string project = dir.write("column.qpj", text("864060 s"));
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    const std::string results = dir.file("results");
    ASSERT_EQ(restartTime(results), 864060.0);
    const std::vector<double> firstTimes = readResult(results + "/state.out").m_timePoints;
    ASSERT_NE(std::adjacent_find(firstTimes.begin(), firstTimes.end()), firstTimes.end())
        << "two records of the same text time before the restart point";
    writeFile(project, text("864120 s"));
    const RunResult second = run(dir, {"-v0", "-x", "-r", project}, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    for (const char * name : {"state.out", "mean.out", "integral.out", "state_binary.out"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readResult(results + "/" + name).m_timePoints,
                  readResult(whole.file("results") + "/" + name).m_timePoints);
    }
}


namespace {

/* \a text (a continuation table project) with only its flux outputs: no
   record of a state tells whose state a restart file holds. */
std::string withFluxOutputsOnly(std::string text) {
    const std::string field = "      TYPE                     = FIELD\n      FIELD_TYPE               = MOISTURE\n";
    struct Removed {
        const char * name, * grid, * format, * range;
    };
    for (const Removed & r : {Removed{"state.out", "T", "State", "0 0 5 0"}, Removed{"state_void.out", "T", "State", "6 0 6 0"},
                              Removed{"state_binary.out", "T2", "State binary", "0 0 5 0"}}) {
        const std::string file = tableFile(r.name, r.grid, r.format);
        const std::string assignment = tableAssignment("FIELDOUTPUT", r.range, r.name, "ELEMENT");
        EXPECT_NE(text.find(file), std::string::npos) << r.name;
        EXPECT_NE(text.find(assignment), std::string::npos) << r.name;
        text.erase(text.find(file), file.size());
        text.erase(text.find(assignment), assignment.size());
    }
    return text;
}

/* \a text (a continuation table project) with the step of grid \a grid set to \a step. */
std::string withGridStep(std::string text, const std::string & grid, const std::string & step) {
    const std::string old = "NAME                     = " + grid + "\n      INTERVAL                 = 730 d  ";
    const std::size_t at = text.find(old);
    EXPECT_NE(at, std::string::npos) << grid;
    const std::size_t end = text.find('\n', at + old.size());
    text.replace(at + old.size(), end - at - old.size(), step);
    return text;
}

/* Each table file in \a continued holds the records of \a before (the run
   of the grids before) up to the restart time \a tRestart (h), the same to
   the digit, and then those of \a after (the uninterrupted run of the grids
   after), within the integration error (the runs interpolate at other
   output times, so their steps differ); the files named in \a timesOnly
   (whose next time mean covers what lies since their last record under the
   grids before) only their output times. */
void expectGridChangeFollows(const std::string & before, const std::string & after, const std::string & continued,
                             double tRestart, const std::vector<std::string> & timesOnly) {
    for (const TableFile & f : TABLE_FILES) {
        SCOPED_TRACE(std::string(f.name) + ": " + f.what);
        Morvena5OutputData a, b, c;
        a.m_acceptEmptyRecords = b.m_acceptEmptyRecords = c.m_acceptEmptyRecords = true;
        std::string err;
        ASSERT_TRUE(a.read(before + "/" + f.name, false, err, false)) << err;
        ASSERT_TRUE(b.read(after + "/" + f.name, false, err, false)) << err;
        ASSERT_TRUE(c.read(continued + "/" + f.name, false, err, false)) << err;
        std::vector<double> times;
        std::vector<std::vector<double>> values;
        for (std::size_t r = 0; r < a.m_timePoints.size(); ++r)
            if (a.m_timePoints[r] <= tRestart + 1e-9) {
                times.push_back(a.m_timePoints[r]);
                values.push_back(a.m_values[r]);
            }
        const std::size_t kept = times.size();
        for (std::size_t r = 0; r < b.m_timePoints.size(); ++r)
            if (b.m_timePoints[r] > tRestart + 1e-9) {
                times.push_back(b.m_timePoints[r]);
                values.push_back(b.m_values[r]);
            }
        ASSERT_EQ(c.m_timePoints, times) << "the records of the grids before, then those of the grids after";
        const bool compared = std::find(timesOnly.begin(), timesOnly.end(), f.name) == timesOnly.end();
        double largest = 0;
        for (const std::vector<double> & v : b.m_values)
            for (double x : v)
                largest = std::max(largest, std::fabs(x));
        for (std::size_t r = 0; r < times.size(); ++r) {
            ASSERT_EQ(c.m_values[r].size(), values[r].size()) << "at " << times[r] << " h";
            for (std::size_t i = 0; i < values[r].size(); ++i) {
                if (r < kept)
                    ASSERT_EQ(c.m_values[r][i], values[r][i]) << "at " << times[r] << " h";
                else if (compared)
                    // the integrator's steps differ more where the output times do
                    ASSERT_NEAR(c.m_values[r][i], values[r][i], 5e-4 * largest + 1e-15)
                        << "at " << times[r] << " h";
            }
        }
    }
}

} // namespace


// A project with only flux outputs has no record of a state that could tell
// whose state a restart file holds: a restart file copied from a variant of
// the same construction (another imposed water flux) whose run went as far
// is refused by what identifies it on its line 1, every file left as it
// was; its own restart point is continued to the uninterrupted run.
TEST(ConsoleSolverContinuation, RestartFileOfAVariantWithOnlyFluxOutputsIsRefused) {
    const std::string duration = std::to_string(5 * TABLE_T) + " h";
    const std::string threeT = std::to_string(3 * TABLE_T) + " h";
    TempFolder whole, variant, dir;
    ASSERT_EQ(run(whole, {"-v0", "-x", whole.write("column.qpj", withFluxOutputsOnly(continuationTableProject(duration)))})
                  .exitCode, 0);
    ASSERT_EQ(run(variant, {"-v0", "-x",
                            variant.write("column.qpj", withFluxOutputsOnly(continuationTableProject(threeT, "0.00007")))},
                  "variant").exitCode, 0);
    const std::string project = dir.write("column.qpj", withFluxOutputsOnly(continuationTableProject(threeT)));
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    ASSERT_FALSE(fs::exists(dir.file("results/state.out")));
    writeFile(project, withFluxOutputsOnly(continuationTableProject(duration)));
    const std::string results = dir.file("results");
    const std::map<std::string, std::string> own = folderContent(results);

    for (const std::vector<const char *> & copied : {std::vector<const char *>{"restart.txt"},
                                                     std::vector<const char *>{"restart.txt", "restart_outputs.txt",
                                                                               "restart.txt.backup"}}) {
        SCOPED_TRACE(std::string("copied from the variant: ") + copied.front() + (copied.size() > 1 ? " and more" : ""));
        restoreFolder(results, own);
        for (const char * name : copied)
            writeFile(results + "/" + name, readFile(variant.file(std::string("results/") + name)));
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult r = run(dir, {"-v0", "-x", "-r", project}, "copied");
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("results/restart.txt' is not this run's: its line 1 names the run started "),
                  std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Start the run from the beginning (without -r), or put back the restart file this run "
                             "wrote there."), std::string::npos) << r.err;
        EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
    }

    restoreFolder(results, own);
    const RunResult r = run(dir, {"-v0", "-x", "-r", project}, "own");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const TableFile & f : TABLE_FILES) {
        if (std::string(f.name).compare(0, 5, "state") == 0)
            continue;
        SCOPED_TRACE(f.name);
        Morvena5OutputData a, b;
        a.m_acceptEmptyRecords = b.m_acceptEmptyRecords = true;
        std::string err;
        ASSERT_TRUE(a.read(whole.file(std::string("results/") + f.name), false, err, false)) << err;
        ASSERT_TRUE(b.read(results + "/" + f.name, false, err, false)) << err;
        ASSERT_EQ(a.m_timePoints, b.m_timePoints);
        double largest = 0;
        for (const std::vector<double> & v : a.m_values)
            for (double x : v)
                largest = std::max(largest, std::fabs(x));
        for (std::size_t k = 0; k < a.m_values.size(); ++k)
            for (std::size_t i = 0; i < a.m_values[k].size(); ++i)
                ASSERT_NEAR(a.m_values[k][i], b.m_values[k][i], 1e-4 * largest + 1e-15)
                    << "at " << a.m_timePoints[k] << " h";
    }
}


// A continued run of a complete run continues nothing, but what a failed
// write, a kill or a copy left after the records of the end is cut as in
// any continued run: a whole stray record after the end, stray bytes after
// the last binary record, a fragment. Afterwards every file is as the
// uninterrupted run left it.
TEST(ConsoleSolverContinuation, StrayPiecesAfterACompleteRunAreCut) {
    TempFolder dir;
    const std::string project = dir.write("column.qpj", continuationTableProject(std::to_string(5 * TABLE_T) + " h"));
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "whole").exitCode, 0);
    const std::string results = dir.file("results");
    const std::map<std::string, std::string> complete = folderContent(results);
    struct Stray {
        const char * file;
        const char * what;
        std::string piece;
    };
    const Stray cases[] = {
        {"state.out", "a whole record after the end", "72          \t1 2 3 4 5 6 \n"},
        {"mean.out", "a record of one value after the end", "72 \t1\n"},
        {"state_binary.out", "three stray bytes after the last binary record", "\x01\x02\x03"},
        {"integral.out", "the fragment '7'", "7"},
    };
    for (const Stray & c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.what);
        restoreFolder(results, complete);
        writeFile(results + "/" + c.file, complete.at(c.file) + c.piece);
        const RunResult r = run(dir, {"-v1", "-x", "-r", project}, "again");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE((r.out + r.err).find("Nothing is continued; what followed the records of the end in its result "
                                       "files was cut."), std::string::npos) << r.out;
        EXPECT_TRUE(folderContent(results) == complete) << "the file as the uninterrupted run left it";
    }
    // nothing stray: nothing changes
    restoreFolder(results, complete);
    const RunResult r = run(dir, {"-v1", "-x", "-r", project}, "untouched");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Nothing is continued and no file is changed"), std::string::npos) << r.out;
    EXPECT_TRUE(folderContent(results) == complete);
}


// A grid whose step changed between the runs: the records up to the restart
// point are those the grid before wrote, the records after it those of the
// new grid. Where every record kept is an output time of the new grid (made
// finer; or coarser only after the restart point), the run continues: its
// records after the restart point are those of the uninterrupted run of the
// new grids. Where the grid is made finer than its last record before the
// restart point (24 h, the restart point at 36 h), the file's last record is
// that of the grid before. Where a record kept is no output time of the new
// grid (made coarser), the run is refused before any file changes, naming
// the file, the grid, the record and what to do.
TEST(ConsoleSolverContinuation, GridChangedBetweenTheRunsIsContinuedWhereItsRecordsAreOnTheNewGrid) {
    const std::string duration = std::to_string(5 * TABLE_T) + " h";
    TempFolder whole;
    ASSERT_EQ(run(whole, {"-v0", "-x", whole.write("column.qpj", continuationTableProject(duration))}).exitCode, 0);
    // 12 h steps up to the restart point at 36 h, 24 h steps after it
    auto coarserAfterThreeT = [](const std::string & t) {
        std::string text = withGridStep(t, "T", "12 h");
        const std::string old = "NAME                     = T\n      INTERVAL                 = 730 d  12 h";
        const std::size_t at = text.find(old);
        EXPECT_NE(at, std::string::npos);
        text.replace(at, old.size(), "NAME                     = T\n      INTERVAL                 = 36 h  12 h\n"
                                     "      INTERVAL                 = 730 d  24 h");
        return text;
    };
    struct Change {
        const char * what;
        std::function<std::string(const std::string &)> edit;
        std::vector<std::string> timesOnly;
        const char * refused;   // the file and its record of no output time of the new grid
    };
    const std::vector<std::string> meansOfT{"mean.out"};
    const std::vector<std::string> meansOfT2{"mean_2T.out", "mean_binary_2T.out"};
    const Change changes[] = {
        {"T made finer (12 h to 6 h)", [](const std::string & t) { return withGridStep(t, "T", "6 h"); }, {}, nullptr},
        {"T2 made finer (24 h to 12 h) than its last record before the restart point",
         [](const std::string & t) { return withGridStep(t, "T2", "12 h"); }, meansOfT2, nullptr},
        {"T made coarser after the restart point (12 h to 24 h from 36 h on)", coarserAfterThreeT, meansOfT, nullptr},
        {"T made coarser (12 h to 24 h)", [](const std::string & t) { return withGridStep(t, "T", "24 h"); }, {},
         "state.out' holds records of another output grid than its grid 'T' is now: its line 38 holds the time 12 h"},
        {"T2 made coarser (24 h to 36 h)", [](const std::string & t) { return withGridStep(t, "T2", "36 h"); }, {},
         "state_binary.out' holds records of another output grid than its grid 'T2' is now: its record 2 (byte "},
    };
    for (const Change & c : changes) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string project = runTableToThreeT(dir);
        writeFile(project, c.edit(continuationTableProject(duration)));
        if (c.refused != nullptr) {
            const std::map<std::string, std::string> before = folderContent(dir.file("results"));
            const RunResult r = run(dir, {"-v0", "-x", "-r", project}, "changed");
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(c.refused), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("(the output grids changed since the restart point was written). Restore the grid "
                                 "as it was to continue the run, or start the run from the beginning (without -r)."),
                      std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("damaged"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find("another run"), std::string::npos) << r.err;
            ASSERT_NO_FATAL_FAILURE(expectFilesAsBefore(before, folderContent(dir.file("results")), "the refusal"));
            // the grid restored: the run continues to the uninterrupted run
            writeFile(project, continuationTableProject(duration));
            const RunResult again = run(dir, {"-v0", "-x", "-r", project}, "restored");
            ASSERT_EQ(again.exitCode, 0) << again.err;
            expectTableFollows(whole.file("results"), dir.file("results"), 3 * TABLE_T);
            continue;
        }
        TempFolder after;
        ASSERT_EQ(run(after, {"-v0", "-x", after.write("column.qpj", c.edit(continuationTableProject(duration)))}, "after")
                      .exitCode, 0);
        const RunResult r = run(dir, {"-v0", "-x", "-r", project}, "changed");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        expectGridChangeFollows(whole.file("results"), after.file("results"), dir.file("results"), 3 * TABLE_T,
                                c.timesOnly);
    }
}


// Grids whose last interval runs to the end of the simulation have an
// output time at its end: a run of 30 h on 12 h steps writes its last
// records at 30 h. Its DURATION extended twice (to 60 h, then to 84 h), each
// continued run keeps those records and goes on with the output times of
// the longer run.
TEST(ConsoleSolverContinuation, DurationExtendedOnAGridThatRunsToTheEndIsContinued) {
    auto text = [](int hours) {
        std::string t = continuationTableProject(std::to_string(hours) + " h");
        for (const char * grid : {"T", "T2"}) {
            const std::string old = std::string("NAME                     = ") + grid +
                                    "\n      INTERVAL                 = 730 d";
            EXPECT_NE(t.find(old), std::string::npos);
            t.replace(t.find(old), old.size(), std::string("NAME                     = ") + grid +
                                                   "\n      INTERVAL                 = 0 d");
        }
        return t;
    };
    TempFolder dir;
    const std::string project = dir.write("column.qpj", text(30));
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "first").exitCode, 0);
    TempFolder earlier;
    fs::copy(dir.file("results"), earlier.file("results"), fs::copy_options::recursive);
    for (int hours : {60, 84}) {
        SCOPED_TRACE("extended to " + std::to_string(hours) + " h");
        TempFolder whole;
        ASSERT_EQ(run(whole, {"-v0", "-x", whole.write("column.qpj", text(hours))}, "whole").exitCode, 0);
        const double tRestart = restartTime(dir.file("results")) / 3600;
        writeFile(project, text(hours));
        const RunResult r = run(dir, {"-v0", "-x", "-r", project}, "extended");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // the means and integrals after 30 h cover the time since its records
        expectGridChangeFollows(earlier.file("results"), whole.file("results"), dir.file("results"), tRestart,
                                {"mean.out", "mean_2T.out", "mean_binary_2T.out", "integral.out", "integral_2T.out",
                                 "integral_no_sides_2T.out", "flux_2T.out"});
        fs::remove_all(earlier.file("results"));
        fs::copy(dir.file("results"), earlier.file("results"), fs::copy_options::recursive);
    }
}


// A result file missing in a continued run is created again (with its
// header) and the run goes on, with a warning that names the file and the
// time its records start: the first output time of its grid after the
// restart point. Its records from there on are those of the uninterrupted
// run; the other files follow it whole.
TEST(ConsoleSolverContinuation, MissingResultFileIsCreatedAgainWithAWarning) {
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(std::to_string(5 * TABLE_T) + " h"));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("results");
    TempFolder dir;
    const std::string project = runTableToThreeT(dir);
    const std::string results = dir.file("results");
    for (const char * name : {"state.out", "mean_2T.out", "state_binary.out"})
        ASSERT_TRUE(fs::remove(results + "/" + name));
    const RunResult second = run(dir, {"-v1", "-x", "-r", project}, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string said = second.out + second.err;
    EXPECT_NE(said.find("results/state.out' is missing: it is created again, and its records start at 48 h, the "
                        "first output time after the restart point."), std::string::npos) << said;
    EXPECT_NE(said.find("results/mean_2T.out' is missing: it is created again, and its records start at 48 h"),
              std::string::npos) << said;
    for (const char * name : {"state.out", "mean_2T.out", "state_binary.out"}) {
        SCOPED_TRACE(name);
        const Morvena5OutputData a = readResult(resultsA + "/" + name);
        const Morvena5OutputData b = readResult(results + "/" + name);
        std::vector<double> after;
        for (double t : a.m_timePoints)
            if (t > 3 * TABLE_T)
                after.push_back(t);
        ASSERT_EQ(b.m_timePoints, after);
        EXPECT_EQ(b.m_nums, a.m_nums);
        for (std::size_t r = 0; r < after.size(); ++r) {
            const std::size_t ra = a.m_values.size() - after.size() + r;
            ASSERT_EQ(b.m_values[r].size(), a.m_values[ra].size());
            for (std::size_t i = 0; i < b.m_values[r].size(); ++i)
                EXPECT_NEAR(b.m_values[r][i], a.m_values[ra][i], 1e-4 * std::fabs(a.m_values[ra][i]) + 1e-12);
        }
    }
}


// Each result file of a continued run holds what its output asks for in the
// project: a project edited between the runs so that a header field of a
// file differs from the header the run writes for it now is refused before
// any file changes, naming the file, the field, both values and what to do.
// Changes that keep the files consistent (the duration, the precision of the
// values, the step of an output grid) are continued.
TEST(ConsoleSolverContinuation, ProjectEditedBetweenTheRunsIsCheckedAgainstEveryHeader) {
    // the text of the format block \a name with \a from replaced by \a to
    auto inFormat = [](const std::string & name, const std::string & from, const std::string & to) {
        return [name, from, to](const std::string & text) {
            const std::size_t block = text.find("NAME                     = " + name + "\n");
            EXPECT_NE(block, std::string::npos) << name;
            const std::size_t at = text.find(from, block);
            EXPECT_LT(at, text.find("[OUTPUT_FORMAT]", block)) << from;
            std::string out = text;
            out.replace(at, from.size(), to);
            return out;
        };
    };
    auto replaced = [](const std::string & from, const std::string & to) {
        return [from, to](const std::string & text) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            std::string out = text;
            out.replace(at, from.size(), to);
            return out;
        };
    };
    // the keyword line \a keyword of the format \a format from \a from to \a to
    auto keyword = [inFormat](const std::string & format, std::string keyword, const std::string & from,
                              const std::string & to) {
        keyword.resize(25, ' ');
        return inFormat(format, keyword + "= " + from, keyword + "= " + to);
    };
    const std::string other = "' holds other records than the project asks of it now: ";
    struct Edit {
        const char * what;
        std::function<std::string(const std::string &)> edit;
        std::string refusal;
    };
    const std::vector<Edit> edits = {
        {"the value unit", keyword("State", "VALUE_UNIT", "kg/m3", "g/m3"),
         "results/state.out" + other + "VALUE_UNIT = kg/m3, the project asks for g/m3. Start the run from the "
         "beginning (without -r), or remove the file."},
        {"the quantity", keyword("State", "FIELD_TYPE", "MOISTURE", "RELHUM"), "results/state.out" + other + "QUANTITY = "},
        {"the space type", keyword("State", "SPACE_TYPE", "SINGLE", "MEAN"),
         "results/state.out" + other + "SPACE_TYPE = SINGLE, the project asks for MEAN"},
        {"the time type", keyword("Mean", "TIME_TYPE", "MEAN", "INTEGRAL"),
         "results/mean.out" + other + "TIME_TYPE = MEAN, the project asks for INTEGRAL"},
        {"the time unit", keyword("State", "TIME_UNIT", "h", "d"),
         "results/state.out" + other + "TIME_UNIT = h, the project asks for d"},
        {"the binary flag", keyword("State", "BINARY", "no", "yes"),
         "results/state.out" + other + "it is a text file, the project asks for a binary file"},
        {"the binary flag of a binary file", keyword("State binary", "BINARY", "yes", "no"),
         "results/state_binary.out" + other + "it is a binary file, the project asks for a text file"},
        {"the elements", replaced("RANGE                    = 0 0 5 0\n    NAME                     = state.out",
                                  "RANGE                    = 0 0 4 0\n    NAME                     = state.out"),
         "results/state.out" + other + "ELEMENTS = 0 1 2 3 4 5, the project asks for 0 1 2 3 4"},
        {"the sides", replaced("RANGE                    = 1 0 2 0\n    NAME                     = mean_binary_2T.out",
                               "RANGE                    = 1 0 3 0\n    NAME                     = mean_binary_2T.out"),
         "results/mean_binary_2T.out" + other + "SIDES = "},
        {"the type", [replaced](const std::string & text) {
             std::string t = replaced("NAME                     = state_void.out\n      OUTPUT_GRID              = T\n      OUTPUT_FORMAT            = State",
                                      "NAME                     = state_void.out\n      OUTPUT_GRID              = T\n      OUTPUT_FORMAT            = Flux")(text);
             return replaced("TYPE                     = FIELDOUTPUT\n    RANGE                    = 6 0 6 0\n    NAME                     = state_void.out\n    LOCATION                 = ELEMENT",
                             "TYPE                     = FLUXOUTPUT\n    RANGE                    = 1 0 1 0\n    NAME                     = state_void.out\n    LOCATION                 = RIGHT")(t);
         },
         "results/state_void.out" + other + "TYPE = FIELD, the project asks for FLUX"},
        // consistent changes
        {"the precision", keyword("State", "PRECISION", "12", "8"), ""},
        {"the step of an output grid", replaced("NAME                     = T\n      INTERVAL                 = 730 d  12 h",
                                                "NAME                     = T\n      INTERVAL                 = 730 d  6 h"),
         ""},
    };
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(std::to_string(5 * TABLE_T) + " h"));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);
    const std::string resultsA = whole.file("results");
    for (const Edit & e : edits) {
        SCOPED_TRACE(e.what);
        TempFolder dir;
        const std::string project = runTableToThreeT(dir);
        const std::string results = dir.file("results");
        writeFile(project, e.edit(readFile(project)));
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult second = run(dir, {"-v0", "-x", "-r", project}, "second");
        if (!e.refusal.empty()) {
            EXPECT_EQ(second.exitCode, 1) << second.err;
            EXPECT_NE(second.err.find(e.refusal), std::string::npos) << second.err;
            EXPECT_EQ(second.err.find("belongs to another run"), std::string::npos) << second.err;
            EXPECT_TRUE(folderContent(results) == before) << "every file must stay as it was";
            continue;
        }
        ASSERT_EQ(second.exitCode, 0) << second.err;
        if (std::string(e.what) == "the precision") {
            expectTableFollows(resultsA, results, 3 * TABLE_T);
            continue;
        }
        // the files of the grid T go on every 6 h after the restart point
        const Morvena5OutputData state = readResult(results + "/state.out");
        const std::vector<double> times{0, 12, 24, 36, 42, 48, 54, 60};
        EXPECT_EQ(state.m_timePoints, times);
        const Morvena5OutputData a = readResult(resultsA + "/state.out");
        ASSERT_EQ(a.m_timePoints.back(), 60);
        for (std::size_t i = 0; i < a.m_values.back().size(); ++i)
            EXPECT_NEAR(state.m_values.back()[i], a.m_values.back()[i], 1e-4 * std::fabs(a.m_values.back()[i]));
    }
}


// A new run withdraws the restart point of the run before it ere it changes
// a result file, and writes its own at the start: a run stopped before its
// first output interval (here the integrator gives up at once, its smallest
// step larger than the first output interval allows) leaves no restart
// point of another run beside its fresh result files, and -r continues from
// its start. A restart file whose time the result files have not reached
// (the state a run stopped before its first restart write would have left
// beside the earlier run's restart file) is refused, naming the file.
TEST(ConsoleSolverContinuation, NewRunLeavesNoRestartPointOfAnotherRun) {
    const std::string duration = std::to_string(5 * TABLE_T) + " h";
    TempFolder whole;
    const std::string projectA = whole.write("column.qpj", continuationTableProject(duration));
    ASSERT_EQ(run(whole, {"-v0", "-x", projectA}).exitCode, 0);

    TempFolder dir;
    const std::string project = dir.write("column.qpj", continuationTableProject(std::to_string(3 * TABLE_T) + " h"));
    const std::string results = dir.file("results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "earlier").exitCode, 0);
    ASSERT_EQ(restartTime(results), 3 * TABLE_T * 3600.0);
    const std::string earlierRestart = readFile(results + "/restart.txt");

    // the new run: given up by the integrator at its start (a heat exchange
    // coefficient of 1e300 W/(m2 K) at the wetted face)
    writeFile(project, std::regex_replace(continuationTableProject(duration), std::regex("8 W/m2K"), "1e300 W/m2K"));
    const RunResult stopped = run(dir, {"-v0", "-x", project}, "stopped");
    ASSERT_EQ(stopped.exitCode, 1) << stopped.err;
    EXPECT_EQ(restartTime(results), 0.0) << "the restart point of the new run's start";
    EXPECT_FALSE(fs::exists(results + "/restart.txt.backup")) << "no restart file of the earlier run may stay";
    ASSERT_EQ(readResult(results + "/state.out").m_timePoints, std::vector<double>{0.0});

    const std::string ownRestart = readFile(results + "/restart.txt");

    // a restart point the result files have not reached
    writeFile(project, continuationTableProject(duration));
    writeFile(results + "/restart.txt", earlierRestart);
    const std::map<std::string, std::string> before = folderContent(results);
    const RunResult refused = run(dir, {"-v0", "-x", "-r", project}, "refused");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("results/restart.txt' is not this run's: its line 1 names the run started "),
              std::string::npos) << refused.err;
    EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";

    // the restart point of its own start: continued to the whole run
    writeFile(results + "/restart.txt", ownRestart);
    const RunResult continued = run(dir, {"-v0", "-x", "-r", project}, "continued");
    ASSERT_EQ(continued.exitCode, 0) << continued.err;
    expectTableFollows(whole.file("results"), results, 0);
}


// A run that cannot create and replace files in its results folder is
// refused before any file changes: it could rewrite its result files but
// never replace its restart file, and would leave the earlier run's restart
// point beside its own results. The folder is read-only (mode 555) while its
// files stay writable; the solver runs as root without the capability that
// lets root write into any folder (setpriv), as a user other than root would.
TEST(ConsoleSolverStart, ResultsFolderThatTakesNoNewFileIsRefused) {
    if (::access("/usr/bin/setpriv", X_OK) != 0)
        GTEST_SKIP() << "setpriv (util-linux) is not installed";
    TempFolder dir;
    const std::string project = dir.write("column.qpj", continuationTableProject(std::to_string(TABLE_T) + " h"));
    const std::string results = dir.file("results");
    ASSERT_EQ(run(dir, {"-v0", "-x", project}, "earlier").exitCode, 0);
    writeFile(project, continuationTableProject(std::to_string(2 * TABLE_T) + " h"));
    const std::vector<std::string> unprivileged{"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search",
                                                "--"};
    fs::permissions(results, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    struct Restore {
        std::string folder;
        ~Restore() { fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add); }
    } restore{results};
    {
        // the test's premise: the folder takes no new file, its files stay writable
        const std::string touch = "/usr/bin/setpriv --bounding-set=-dac_override,-dac_read_search -- /usr/bin/touch '" +
                                  results + "/new_file' 2>/dev/null";
        ASSERT_NE(std::system(touch.c_str()), 0) << "the folder must take no new file";
        ASSERT_FALSE(fs::exists(results + "/new_file"));
    }
    const std::map<std::string, std::string> before = folderContent(results);
    for (const char * restart : {"", "-r"}) {
        SCOPED_TRACE(*restart ? "continued" : "new");
        std::vector<std::string> args{"-v1", "-x"};
        if (*restart)
            args.push_back(restart);
        args.push_back(project);
        const Process p = start(dir, args, *restart ? "continued" : "new", unprivileged);
        EXPECT_EQ(wait(p), 1);
        const std::string said = readFile(p.out) + readFile(p.err);
        EXPECT_NE(said.find("The run cannot create a file in its results folder '" + fs::canonical(results).string() +
                            "' (Permission denied): it could not replace its restart file. This run does not start."),
                  std::string::npos) << said;
        EXPECT_EQ(said.find("Simulation finished"), std::string::npos) << said;
        EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
    }
}
