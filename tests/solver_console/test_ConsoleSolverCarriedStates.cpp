// A continued run carries every state the run keeps from one step to the
// next: the console solver stopped at chosen restart points of projects with
// freeze-thaw counting, a heat pipe switched by its temperature limit and an
// air-pressure field solved at intervals, continued with -r and compared
// with the uninterrupted run; a restart point without those states (of an
// earlier version) and one whose state lines are damaged.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "results/Morvena5OutputData.h"

#include "../support/ExampleProjectCopy.h"
#include "../support/ProgramRun.h"
#include "../support/RestartFileText.h"
#include "../support/TempFolder.h"

namespace carried_states_test {

using test_support::TempFolder;
using test_support::readFile;
using test_support::writeFile;
using test_support::withoutRestartSeal;
using test_support::uncheckedRestartWarning;
using test_support::editedRestartRefusal;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace fs = std::filesystem;

const std::string SOLVER = MORVENA_SOLVER_EXE;

test_support::ProgramResult solve(const TempFolder & dir, const std::vector<std::string> & args,
                                  const std::string & tag) {
    return test_support::runProgram(SOLVER, dir, args, tag);
}

Morvena5OutputData result(const std::string & path) {
    Morvena5OutputData data;
    std::string err;
    EXPECT_TRUE(data.read(path, false, err)) << path << ": " << err;
    return data;
}

/* Replaces the first match of \a pattern in \a text (which must match). */
void edit(std::string & text, const std::string & pattern, const std::string & replacement) {
    const std::regex re(pattern);
    ASSERT_TRUE(std::regex_search(text, re)) << pattern;
    text = std::regex_replace(text, re, replacement, std::regex_constants::format_first_only);
}

/* An output format block and its file block of a field output of \a quantity. */
std::string fieldFormat(const std::string & name, const std::string & quantity, const std::string & unit) {
    return "    [OUTPUT_FORMAT]\n      NAME = " + name + "\n      TYPE = FIELD\n      FIELD_TYPE = " + quantity +
           "\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n      TIME_UNIT = h\n      VALUE_UNIT = " + unit +
           "\n      PRECISION = 9\n      WIDTH = 12\n      FORMAT = DEFAULT\n      BINARY = no\n\n";
}
std::string fieldFile(const std::string & file, const std::string & format) {
    return "    [OUTPUT_FILE]\n      NAME = " + file + "\n      OUTPUT_GRID = hourly\n      OUTPUT_FORMAT = " +
           format + "\n\n";
}
std::string wholeWall(const std::string & file) {
    return "  [SELECTION]\n    TYPE = FIELDOUTPUT\n    RANGE = 0 0 21 0\n    NAME = " + file +
           "\n    LOCATION = ELEMENT\n\n";
}

/* The 1D example wall with the ice balance, an outdoor temperature of
   -2 +- 10 C as a daily sine and hourly outputs of the freeze-thaw counts and
   the ice ratios. */
std::string freezeThawProject(const TempFolder & dir, const std::string & duration) {
    const std::string project = test_support::prepareExample(dir, "BrickWall_InteriorInsulation.qpj", duration);
    std::string text = readFile(project);
    edit(text, "(BALANCE_EQUATIONS +=) [^\\n]*", "$1 ENERGY MOISTURE ICE");
    edit(text, "(NAME += Outdoor temperature\\n) +KIND += DATLINEAR\\n +FILENAME += [^\\n]*\\n",
         "$1      KIND = SINUS\n      MEANVALUE = -2 C\n      AMPLITUDE1 = 10 K\n      OSCPERIOD1 = 1 d\n"
         "      PHASESHIFT1 = 0 s\n");
    edit(text, "  \\[FILES\\]\\n",
         fieldFormat("Freeze thaw", "FREEZE_THAW", "---") + fieldFormat("Ice ratio", "ICE_VOLUME_RATIO", "---") +
             "  [FILES]\n\n" + fieldFile("freeze_thaw.out", "Freeze thaw") + fieldFile("ice_ratio.out", "Ice ratio"));
    edit(text, "\\[ASSIGNMENTS\\]\\n", "[ASSIGNMENTS]\n\n" + wholeWall("freeze_thaw.out") + wholeWall("ice_ratio.out"));
    writeFile(project, text);
    return project;
}

/* A square of 5 x 5 brick elements of 10 cm without its centre cell, where a
   heat pipe with a 60 C supply heats the four elements around it; the flow
   stops above 25 C and comes back below 23 C (hysteresis 2 K), and the
   square's outer faces lose heat to 0 C, so that the pipe switches every
   few hours. Hourly temperatures of every element. */
std::string heatPipeProject(const TempFolder & dir, const std::string & duration) {
    const fs::path examples = fs::path(MORVENA_SOURCE_DIR) / "examples";
    fs::copy(examples / "materials", dir.path() / "materials", fs::copy_options::recursive);
    fs::create_directories(dir.path() / "projects");
    std::string assignments;
    auto assign = [&assignments](const std::string & type, const std::string & name, const std::string & range,
                                 const std::string & extra) {
        assignments += "\n  [SELECTION]\n    TYPE = " + type + "\n    RANGE = " + range + "\n    NAME = " + name +
                       "\n" + extra;
    };
    for (const char * range : {"0 0 4 1", "0 3 4 4", "0 2 1 2", "3 2 4 2"})
        assign("MATERIAL", "Solid clay brick", range, "");
    const std::string heat = "    CONDITION_TYPE = HEATCOND\n";
    assign("BOUNDARYCOND", "Pipe", "1 2 1 2", "    LOCATION = RIGHT\n" + heat);
    assign("BOUNDARYCOND", "Pipe", "3 2 3 2", "    LOCATION = LEFT\n" + heat);
    assign("BOUNDARYCOND", "Pipe", "2 1 2 1", "    LOCATION = BOTTOM\n" + heat);
    assign("BOUNDARYCOND", "Pipe", "2 3 2 3", "    LOCATION = TOP\n" + heat);
    assign("BOUNDARYCOND", "Outside", "0 0 0 4", "    LOCATION = LEFT\n" + heat);
    assign("BOUNDARYCOND", "Outside", "4 0 4 4", "    LOCATION = RIGHT\n" + heat);
    assign("BOUNDARYCOND", "Outside", "0 0 4 0", "    LOCATION = TOP\n" + heat);
    assign("BOUNDARYCOND", "Outside", "0 4 4 4", "    LOCATION = BOTTOM\n" + heat);
    assign("INITIALCOND", "Start temperature", "0 0 4 4", "    CONDITION_TYPE = TEMPER\n");
    assign("FIELDOUTPUT", "temperature.out", "0 0 4 4", "    LOCATION = ELEMENT\n");
    const std::string steps = "0.1 0.1 0.1 0.1 0.1 m";
    const std::string text =
        "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
        "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = ENERGY\n    DURATION = " + duration + "\n\n"
        "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 0.01 s\n      MAX_DT = 30 min\n"
        "      MIN_DT = 1e-09 s\n      REL_TOL = 1e-08\n      ABS_TOL_ENERGY = 1\n      MAX_ORDER = 5\n"
        "      MAX_STEPS = 1000000\n\n"
        "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = $(PROJECT_DIR)/../materials/Brick_1.m6\n"
        "    [IDENTIFICATION]\n      NAME = Solid clay brick\n      UNIQUE_ID = 1\n\n"
        "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
        "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Supply\n      KIND = CONSTANT\n      CONSTVALUE = 60 C\n"
        "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Cold\n      KIND = CONSTANT\n      CONSTVALUE = 0 C\n"
        "    [CLIMATE_COND]\n      TYPE = MASSFLUXDENS\n      NAME = Flow\n      KIND = CONSTANT\n"
        "      CONSTVALUE = 1 kg/m2s\n"
        "  [BOUNDARY_CONDITIONS]\n    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Pipe\n"
        "      KIND = HEATPIPE\n      HP_RADIUS = 1 cm\n      HP_LENGTH = 1 m\n      HP_CAPACITY = 4.18 kJ/kgK\n"
        "      HP_TRANSFER = 10 W/m2K\n      HP_TEMPER_UPPER_LIMIT = 25 C\n      HP_TEMPER_UPPER_HYST = 2 K\n"
        "      TEMPER = Supply\n      MASSFLUX = Flow\n"
        "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Outside\n      KIND = EXCHANGE\n"
        "      EXCOEFF = 0.5 W/m2K\n      TEMPER = Cold\n"
        "  [INITIAL_CONDITIONS]\n    [INIT_COND]\n      NAME = Start temperature\n      TYPE = TEMPER\n"
        "      VALUE = 20 C\n\n"
        "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = " + steps + "\n  Y_STEPS = " + steps + "\n"
        "  Z_STEPS = 1 m\n\n"
        "[OUTPUTS]\n  [GENERAL]\n    OUTPUT_FOLDER = $(PROJECT_DIR)/pipe.results\n"
        "  [GRIDS]\n    [OUTPUT_GRID]\n      NAME = hourly\n      INTERVAL = 1000 h 1 h\n"
        "  [FORMATS]\n" + fieldFormat("Temperature", "TEMPER", "C") +
        "  [FILES]\n" + fieldFile("temperature.out", "Temperature") +
        "[ASSIGNMENTS]\n" + assignments;
    return dir.write("projects/pipe.qpj", text);
}

/* The 1D example wall with the air balance: the outside air pressure swings
   by 30 Pa with a period of 47 min, the inside one is constant, and the
   pressure field is solved every 150 min; hourly gas pressures and air
   flows across every side. */
std::string airFieldProject(const TempFolder & dir, const std::string & duration) {
    const std::string project = test_support::prepareExample(dir, "BrickWall_InteriorInsulation.qpj", duration);
    std::string text = readFile(project);
    edit(text, "(BALANCE_EQUATIONS +=) [^\\n]*", "$1 ENERGY MOISTURE AIR");
    edit(text, "(PRESSURE_UPDATE_INTERVAL +=) [^\\n]*", "$1 150 min");
    edit(text, "(\\[CLIMATE_CONDITIONS\\]\\n)",
         "$1\n    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Outside pressure\n      KIND = SINUS\n"
         "      MEANVALUE = 101335 Pa\n      AMPLITUDE1 = 30 Pa\n      OSCPERIOD1 = 47 min\n      PHASESHIFT1 = 0 s\n\n"
         "    [CLIMATE_COND]\n      TYPE = GASPRESS\n      NAME = Inside pressure\n      KIND = CONSTANT\n"
         "      CONSTVALUE = 101325 Pa\n");
    const std::string exchange = "      KIND = EXCHANGE\n      EXCOEFF = 0.001 s/m\n      GASPRESS = ";
    edit(text, "(\\n)(  \\[INITIAL_CONDITIONS\\])",
         "$1    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Outside air\n" + exchange +
             "Outside pressure\n      TEMPER = Outdoor temperature\n      RELHUM = Outdoor humidity\n\n"
             "    [BOUND_COND]\n      TYPE = AIRPRESS\n      NAME = Inside air\n" + exchange +
             "Inside pressure\n      TEMPER = Indoor temperature\n      RELHUM = Indoor humidity\n\n$2");
    const std::string airFlux = "    [OUTPUT_FORMAT]\n      NAME = Air flux\n      TYPE = FLUX\n      FLUX_TYPE = AIRFLUX\n"
                                "      SPACE_TYPE = SINGLE\n      TIME_TYPE = NONE\n      TIME_UNIT = h\n"
                                "      VALUE_UNIT = kg/m2s\n      PRECISION = 9\n      WIDTH = 12\n"
                                "      FORMAT = DEFAULT\n      BINARY = no\n\n";
    edit(text, "  \\[FILES\\]\\n",
         fieldFormat("Gas pressure", "GASPRESS", "Pa") + airFlux + "  [FILES]\n\n" +
             fieldFile("gaspress.out", "Gas pressure") + fieldFile("airflux.out", "Air flux"));
    edit(text, "\\[ASSIGNMENTS\\]\\n",
         "[ASSIGNMENTS]\n\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n    RANGE = 0 0 0 0\n    NAME = Outside air\n"
         "    LOCATION = LEFT\n    CONDITION_TYPE = AIRPRESS\n\n  [SELECTION]\n    TYPE = BOUNDARYCOND\n"
         "    RANGE = 21 0 21 0\n    NAME = Inside air\n    LOCATION = RIGHT\n    CONDITION_TYPE = AIRPRESS\n\n" +
             wholeWall("gaspress.out") +
             "  [SELECTION]\n    TYPE = FLUXOUTPUT\n    RANGE = 0 0 21 0\n    NAME = airflux.out\n"
             "    LOCATION = RIGHT\n\n");
    writeFile(project, text);
    return project;
}

/* The line of the restart file \a text that starts with \a keyword. */
std::string stateLine(const std::string & text, const std::string & keyword) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, keyword.size() + 1, keyword + " ") == 0)
            return line;
    return std::string();
}

/* Largest difference of the records of \a a and \a b at the hours in
   (from, to]; both files must hold the same output times. */
double largestDifference(const Morvena5OutputData & a, const Morvena5OutputData & b, double from, double to) {
    EXPECT_EQ(a.m_timePoints, b.m_timePoints) << "no record lost or written twice at the joint";
    double worst = 0;
    for (std::size_t r = 0; r < a.m_values.size() && r < b.m_values.size(); ++r) {
        if (!(a.m_timePoints[r] > from && a.m_timePoints[r] <= to))
            continue;
        EXPECT_EQ(a.m_values[r].size(), b.m_values[r].size());
        for (std::size_t i = 0; i < a.m_values[r].size() && i < b.m_values[r].size(); ++i)
            worst = std::max(worst, std::fabs(a.m_values[r][i] - b.m_values[r][i]));
    }
    return worst;
}

using ProjectMaker = std::function<std::string(const TempFolder &, const std::string &)>;

/* One state a run keeps: a project that keeps it, the uninterrupted run's
   duration, restart points (h) where the state is there to carry, what the
   restart file holds of it there, and how closely the continued run must
   follow the uninterrupted one. */
struct CarriedCase {
    const char * what;
    ProjectMaker project;
    const char * results;       ///< results folder below the project folder
    const char * duration;
    std::vector<int> restartHours;
    const char * keyword;       ///< its line in the restart file
    std::regex there;           ///< that line when the state is there to carry
    /*! Checks the continued results in \a continued against the
        uninterrupted ones in \a whole, restarted at \a hours. */
    std::function<void(const std::string & whole, const std::string & continued, int hours)> follows;
};

const CarriedCase & carriedCase(int i) {
    static const CarriedCase cases[] = {
        // The cycles counted before the restart point stay counted, and an
        // element frozen there counts its thaw after it (405 h: the outer
        // elements are frozen). The ice ratios use the pore volume of their
        // material, not 1.
        {"freeze-thaw counts", freezeThawProject, "BrickWall_InteriorInsulation.results", "20 d", {370, 405},
         "FREEZE_THAW_COUNTS", std::regex("FREEZE_THAW_COUNTS [1-9].*"),
         [](const std::string & whole, const std::string & continued, int hours) {
             const Morvena5OutputData a = result(whole + "/freeze_thaw.out");
             const Morvena5OutputData b = result(continued + "/freeze_thaw.out");
             EXPECT_EQ(largestDifference(a, b, 0, 1e9), 0.0) << "the counts of the uninterrupted run";
             EXPECT_GT(a.m_values.back()[0], a.m_values[static_cast<std::size_t>(hours)][0])
                 << "a cycle is counted after the restart point";
             EXPECT_LE(largestDifference(result(whole + "/ice_ratio.out"), result(continued + "/ice_ratio.out"),
                                         hours, 1e9), 0.01);
         }},
        // The pipe switched off by its upper limit at the restart point stays
        // off inside the hysteresis band: the first record after it follows
        // the uninterrupted run (0.03 to 0.12 K; the switching times depend on
        // the integrator's evaluations), where a pipe switched on again
        // departs by 0.9 to 1.4 K.
        {"heat-pipe switches", heatPipeProject, "pipe.results", "60 h", {32, 35, 47}, "HEATPIPE_SWITCH",
         std::regex("HEATPIPE_SWITCH 1 0"),
         [](const std::string & whole, const std::string & continued, int hours) {
             const Morvena5OutputData a = result(whole + "/temperature.out");
             const Morvena5OutputData b = result(continued + "/temperature.out");
             EXPECT_EQ(largestDifference(a, b, -1, hours), 0.0) << "the records up to the restart point";
             EXPECT_LE(largestDifference(a, b, hours, hours + 1), 0.3) << "the first record after it";
         }},
        // The field solved before the restart point stays in force until the
        // next solution is due: the two records after it are the
        // uninterrupted run's (a field solved at the restart point gives
        // 3.5 Pa more at 42 h), its air flows too (the flows of a field not
        // yet solved, 0, until the next solution).
        {"air-pressure field", airFieldProject, "BrickWall_InteriorInsulation.results", "3 d", {41},
         "PRESSURE_FIELD", std::regex("PRESSURE_FIELD .*"),
         [](const std::string & whole, const std::string & continued, int hours) {
             EXPECT_LE(largestDifference(result(whole + "/gaspress.out"), result(continued + "/gaspress.out"), -1,
                                         hours + 2), 0.01);
             const Morvena5OutputData a = result(whole + "/airflux.out");
             const Morvena5OutputData b = result(continued + "/airflux.out");
             ASSERT_EQ(a.m_timePoints, b.m_timePoints);
             for (std::size_t r = 0; r < a.m_values.size(); ++r) {
                 if (!(a.m_timePoints[r] > hours && a.m_timePoints[r] <= hours + 2))
                     continue;
                 ASSERT_EQ(a.m_values[r].size(), b.m_values[r].size());
                 ASSERT_GT(std::fabs(a.m_values[r][0]), 0.0) << "air flows through the wall";
                 for (std::size_t i = 0; i < a.m_values[r].size(); ++i)
                     EXPECT_NEAR(b.m_values[r][i], a.m_values[r][i], 1e-6 * std::fabs(a.m_values[r][i]))
                         << "side " << i << " at " << a.m_timePoints[r] << " h";
             }
         }},
    };
    return cases[i];
}

class CarriedStates : public ::testing::TestWithParam<int> {};

// Each state: the run stopped at a restart point (a run asked for that
// duration) and continued to the uninterrupted run's end follows it.
TEST_P(CarriedStates, ContinuedRunFollowsTheUninterruptedRun) {
    const CarriedCase & c = carriedCase(GetParam());
    SCOPED_TRACE(c.what);
    TempFolder whole;
    const std::string wholeProject = c.project(whole, c.duration);
    const test_support::ProgramResult a = solve(whole, {"-v0", wholeProject}, "whole");
    ASSERT_EQ(a.exitCode, 0) << a.err << readFile(wholeProject + ".output");
    const std::string wholeResults = whole.file(std::string("projects/") + c.results);

    for (int hours : c.restartHours) {
        SCOPED_TRACE(hours);
        TempFolder dir;
        const std::string project = c.project(dir, std::to_string(hours) + " h");
        const std::string results = dir.file(std::string("projects/") + c.results);
        const test_support::ProgramResult first = solve(dir, {"-v0", project}, "first");
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::string restart = readFile(results + "/restart.txt");
        ASSERT_TRUE(std::regex_match(stateLine(restart, c.keyword), c.there))
            << "the state to carry is there: " << stateLine(restart, c.keyword);

        writeFile(project, std::regex_replace(readFile(project), std::regex("(DURATION +=) [^\\n]*"),
                                              std::string("$1 ") + c.duration));
        const test_support::ProgramResult second = solve(dir, {"-v0", "-r", project}, "second");
        ASSERT_EQ(second.exitCode, 0) << second.err;
        EXPECT_EQ(second.err.find("does not carry"), std::string::npos) << second.err;
        c.follows(wholeResults, results, hours);
    }
}

std::string caseName(const ::testing::TestParamInfo<int> & info) {
    const char * const names[] = {"FreezeThawCounts", "HeatPipeSwitches", "AirPressureField"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(ConsoleSolverContinuation, CarriedStates, ::testing::Values(0, 1, 2), caseName);


/* The freeze-thaw project run to 405 h (two cycles counted, the outer
   elements frozen), asked for 20 d; its project file. */
std::string freezeThawRestartPoint(const TempFolder & dir) {
    const std::string project = freezeThawProject(dir, "405 h");
    EXPECT_EQ(solve(dir, {"-v0", project}, "first").exitCode, 0);
    writeFile(project, std::regex_replace(readFile(project), std::regex("(DURATION +=) [^\\n]*"), "$1 20 d"));
    return project;
}

/* Writes \a edited, a restart file changed by hand, to \a file and runs -r
   on \a project: as the run wrote it (\a sealed), -r refuses it before any
   file in \a results changes; with line 1 the time alone, as an earlier
   version wrote it, -r says it could not be checked and goes on to check
   its state (a refusal there changes no file either). The run's output. */
test_support::ProgramResult continueEdited(const TempFolder & dir, const std::string & project,
                                           const std::string & results, const std::string & edited, bool sealed) {
    const std::string file = results + "/restart.txt";
    writeFile(file, sealed ? edited : withoutRestartSeal(edited));
    const auto before = test_support::folderContent(results);
    test_support::ProgramResult r = solve(dir, {"-v0", "-r", project}, sealed ? "sealed" : "unsealed");
    if (sealed) {
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.err.find(editedRestartRefusal(file)), std::string::npos) << r.err;
    }
    else {
        EXPECT_NE((r.out + r.err).find(uncheckedRestartWarning(file)), std::string::npos) << r.out << r.err;
    }
    if (r.exitCode != 0)
        EXPECT_EQ(test_support::folderContent(results), before) << "a refusal changes no file";
    return r;
}

// A restart point of an earlier version holds no state lines (and the time
// alone on line 1): it is continued as before, the counts starting at 0
// there, with a warning that names what it does not carry. The same lines
// removed from a restart file as the run wrote it are an edit: refused.
TEST(ConsoleSolverContinuation, RestartPointWithoutCarriedStatesIsContinuedWithAWarning) {
    const struct {
        const char * what;
        std::function<std::string(const std::string &)> edit;
        const char * warning;
    } cases[] = {
        {"of an earlier version",
         [](const std::string & restart) { return restart.substr(0, restart.find("\nFREEZE_THAW_MARK ") + 1); },
         "' does not carry the freeze-thaw counts (a restart point of an earlier version?): the continued run "
         "starts them anew at the restart point."},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string project = freezeThawRestartPoint(dir);
        const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
        const std::string restart = readFile(results + "/restart.txt");
        ASSERT_NE(restart.find("\nFREEZE_THAW_MARK "), std::string::npos) << restart;
        continueEdited(dir, project, results, c.edit(restart), true);

        const test_support::ProgramResult r = continueEdited(dir, project, results, c.edit(restart), false);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string warning = "The restart file '" + results + "/restart.txt" + c.warning;
        EXPECT_NE(r.out.find(warning), std::string::npos) << r.out;
        EXPECT_NE(readFile(project + ".output").find(warning), std::string::npos) << "in the run's log";
        const Morvena5OutputData counts = result(results + "/freeze_thaw.out");
        ASSERT_GT(counts.m_values.size(), 406u);
        EXPECT_EQ(counts.m_values[405][0], 2.0) << "the records before the restart point";
        EXPECT_EQ(counts.m_values[406][0], 0.0) << "the counts start anew";
    }
}

// A state line that cannot be the state it names is refused before any
// file changes, naming the file, the line and what to do: so is a line torn
// or cut to another number of values than the project's elements (which the
// element lines have shown to be the project's; the counts started at 0
// after a warning that the project changed), a freeze-thaw line without the
// others written with it, and a freeze-thaw mark beyond the restart time
// (no freeze-thaw update until the run reached it). Removing the four
// freeze-thaw lines continues the run without them. The state lines are
// checked so in a restart file of an earlier version (line 1 the time
// alone); in one as the run wrote it, each such edit is refused first as an
// edit of the file.
TEST(ConsoleSolverContinuation, DamagedStateLineIsRefusedWithTheFilesUnchanged) {
    TempFolder dir;
    const std::string project = freezeThawRestartPoint(dir);
    const std::string results = dir.file("projects/BrickWall_InteriorInsulation.results");
    const std::string restart = readFile(results + "/restart.txt");
    const struct {
        const char * pattern;
        const char * replacement;
        const char * keyword;       ///< of the line the refusal names
        const char * reason;
    } damages[] = {
        {"(FREEZE_THAW_COUNTS) [0-9]+", "$1 abc", "FREEZE_THAW_COUNTS", "a word after the keyword is no number"},
        {"(FREEZE_THAW_COUNTS) [0-9]+", "$1 -1", "FREEZE_THAW_COUNTS", "its value -1 (number 1) is not a count of cycles"},
        {"(FREEZE_THAW_COUNTS) [0-9]+", "$1 1.5", "FREEZE_THAW_COUNTS",
         "its value 1.5 (number 1) is not a count of cycles"},
        {"(FREEZE_THAW_FROZEN) [0-9]+", "$1 2", "FREEZE_THAW_FROZEN", "its value 2 (number 1) is not 0 or 1"},
        {"(FREEZE_THAW_MARK) [^\\n]+", "$1 1.#QNAN", "FREEZE_THAW_MARK", "a word after the keyword is no number"},
        {"(FREEZE_THAW_MARK) [^\\n]+", "$1 1e12", "FREEZE_THAW_MARK",
         "its value 1e+12 (number 1) is not a time of the run up to 10 s after its restart time"},
        {"(ICE_VOLUME_RATIO) [^ ]+", "$1 -0.5", "ICE_VOLUME_RATIO", "its value -0.5 (number 1) is not an ice ratio"},
        {"(FREEZE_THAW_COUNTS) [0-9]+", "$1", "FREEZE_THAW_COUNTS", "it holds 21 values, the project needs 22"},
        {"(ICE_VOLUME_RATIO [^ ]+ [^ ]+) [^\\n]*", "$1", "ICE_VOLUME_RATIO", "it holds 2 values, the project needs 22"},
        {"FREEZE_THAW_FROZEN [^\\n]*\\n", "", "FREEZE_THAW_MARK",
         "the freeze-thaw lines are written together, and the line FREEZE_THAW_FROZEN is missing"},
    };
    for (const auto & d : damages) {
        SCOPED_TRACE(d.replacement);
        const std::string damaged =
            std::regex_replace(restart, std::regex(d.pattern), d.replacement, std::regex_constants::format_first_only);
        ASSERT_NE(damaged, restart);
        continueEdited(dir, project, results, damaged, true);
        const test_support::ProgramResult r = continueEdited(dir, project, results, damaged, false);
        EXPECT_EQ(r.exitCode, 1);
        std::size_t line = 1;
        const std::string keyword = d.keyword;
        for (std::size_t i = 0; i < damaged.find("\n" + keyword); ++i)
            line += damaged[i] == '\n';
        EXPECT_NE(r.err.find("The restart file '" + results + "/restart.txt' is damaged: its line " +
                             std::to_string(line + 1) + " (" + keyword + "): " + d.reason +
                             ". Start the run from the beginning (without -r), or remove its four freeze-thaw "
                             "lines (FREEZE_THAW_MARK, FREEZE_THAW_COUNTS, FREEZE_THAW_FROZEN, ICE_VOLUME_RATIO) "
                             "to continue without what it carries."),
                  std::string::npos) << r.err;
    }
    // what the refusal says to do
    const std::string without = std::regex_replace(
        restart, std::regex("(FREEZE_THAW_MARK|FREEZE_THAW_COUNTS|FREEZE_THAW_FROZEN|ICE_VOLUME_RATIO) [^\\n]*\\n"), "");
    continueEdited(dir, project, results, without, true);
    const test_support::ProgramResult r = continueEdited(dir, project, results, without, false);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("does not carry the freeze-thaw counts"), std::string::npos) << r.out;
}

// The air-pressure field carried by a restart point is refused when its next
// solution lies more than one update interval after the restart time (the
// field would stay in force that long) or the line is cut; removed, the run
// continues and solves a new field at once. A heat-pipe line with another
// number of switches (a pipe added or removed since) is warned of once.
// So in a restart file of an earlier version (line 1 the time alone); in one
// as the run wrote it, each such edit is refused first as an edit.
TEST(ConsoleSolverContinuation, DamagedFieldAndSwitchLinesAreRefusedOrWarnedOf) {
    const struct {
        const char * what;
        ProjectMaker project;
        const char * results;
        const char * restartAt;
        const char * duration;
        const char * pattern;
        const char * replacement;
        const char * message;       ///< empty: continued without a word
        bool refused;
    } cases[] = {
        {"next field solution far ahead", airFieldProject, "BrickWall_InteriorInsulation.results", "41 h", "3 d",
         "(PRESSURE_FIELD) [^ ]+", "$1 1e9",
         ": its value 1e+09 (number 1) is not the time of the next solution (at most one update interval after "
         "the restart time), a pressure or a flow. Start the run from the beginning (without -r), or remove that "
         "line to continue without what it carries.", true},
        {"field line cut", airFieldProject, "BrickWall_InteriorInsulation.results", "41 h", "3 d",
         "(PRESSURE_FIELD( [^ ]+){10})[^\\n]*", "$1", ": it holds 10 values, the project needs 46.", true},
        {"field line removed", airFieldProject, "BrickWall_InteriorInsulation.results", "41 h", "3 d",
         "PRESSURE_FIELD [^\\n]*\\n", "", "' does not carry the air-pressure field in force", false},
        {"a switch too many", heatPipeProject, "pipe.results", "32 h", "60 h", "(HEATPIPE_SWITCH 1 0)", "$1 1 0",
         "' carries the switches of the heat pipes' temperature limits in its line 4 with 4 values, this run needs "
         "2 (the project changed since?): they are not taken.", false},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string project = c.project(dir, c.restartAt);
        ASSERT_EQ(solve(dir, {"-v0", project}, "first").exitCode, 0);
        writeFile(project, std::regex_replace(readFile(project), std::regex("(DURATION +=) [^\\n]*"),
                                              std::string("$1 ") + c.duration));
        const std::string results = dir.file(std::string("projects/") + c.results);
        const std::string restart = readFile(results + "/restart.txt");
        const std::string damaged = std::regex_replace(restart, std::regex(c.pattern), c.replacement,
                                                       std::regex_constants::format_first_only);
        ASSERT_NE(damaged, restart);
        continueEdited(dir, project, results, damaged, true);
        const test_support::ProgramResult r = continueEdited(dir, project, results, damaged, false);
        const std::string path = "The restart file '" + results + "/restart.txt";
        if (c.refused) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_NE(r.err.find(path + "' is damaged: its line 4 (PRESSURE_FIELD)" + c.message), std::string::npos)
                << r.err;
        }
        else {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_NE(r.out.find(path + c.message), std::string::npos) << r.out;
            if (std::string(c.message).find("does not carry") == std::string::npos)
                EXPECT_EQ(r.out.find("does not carry"), std::string::npos) << "one warning: " << r.out;
        }
    }
}

} // namespace carried_states_test
