// The console solver started as a user starts it, on copies of the 1D
// example wall whose input was edited as a user edits it: climate values
// that a shift moves below zero, climate files holding values that are no
// number, field-condition entries with a line the reader does not know, a
// results folder whose run lock cannot be taken, climate values far outside
// their range that stall the run, starts that cannot run to their end, and a
// continued run of a run that is complete, and input files that are no
// regular files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "results/Morvena5OutputData.h"

#include "../support/ExampleProjectCopy.h"
#include "../support/ProgramRun.h"
#include "../support/TempFolder.h"

namespace {

using test_support::TempFolder;
using test_support::folderContent;
using test_support::readFile;
using test_support::writeFile;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace fs = std::filesystem;

const std::string SOLVER = MORVENA_SOLVER_EXE;
const char * const PROJECT_NAME = "BrickWall_InteriorInsulation";

/* The example wall with its materials and climate copied into \a dir and
   its duration set to \a duration; returns the project file. */
std::string prepareWall(const TempFolder & dir, const std::string & duration) {
    return test_support::prepareExample(dir, std::string(PROJECT_NAME) + ".qpj", duration);
}

std::string resultsFolder(const TempFolder & dir) {
    return dir.file(std::string("projects/") + PROJECT_NAME + ".results");
}

/* Replaces the first match of \a pattern in the project \a file. */
void editProject(const std::string & file, const std::string & pattern, const std::string & replacement) {
    const std::string text = readFile(file);
    const std::regex re(pattern);
    ASSERT_TRUE(std::regex_search(text, re)) << pattern;
    writeFile(file, std::regex_replace(text, re, replacement, std::regex_constants::format_first_only));
}

using RunResult = test_support::ProgramResult;

/* Runs the solver with \a args as a process of its own: standard input
   /dev/null (no terminal), output and error into files of \a dir. */
RunResult run(const TempFolder & dir, const std::vector<std::string> & args) {
    return test_support::runProgram(SOLVER, dir, args);
}

/* The time points and values of every result file of \a folder. */
std::map<std::string, Morvena5OutputData> resultValues(const std::string & folder) {
    std::map<std::string, Morvena5OutputData> results;
    for (const auto & e : fs::directory_iterator(folder)) {
        if (e.path().extension() != ".out")
            continue;
        Morvena5OutputData data;
        std::string err;
        EXPECT_TRUE(data.read(e.path().string(), false, err)) << e.path() << ": " << err;
        results[e.path().filename().string()] = data;
    }
    return results;
}

/* Both folders hold the same result files with the same records, value for
   value: the two runs computed the same. */
void expectSameResults(const std::string & a, const std::string & b) {
    const std::map<std::string, Morvena5OutputData> ra = resultValues(a);
    const std::map<std::string, Morvena5OutputData> rb = resultValues(b);
    ASSERT_FALSE(ra.empty());
    ASSERT_EQ(ra.size(), rb.size());
    for (const auto & file : ra) {
        SCOPED_TRACE(file.first);
        ASSERT_EQ(rb.count(file.first), 1u);
        const Morvena5OutputData & other = rb.at(file.first);
        ASSERT_FALSE(file.second.m_values.empty());
        EXPECT_EQ(file.second.m_timePoints, other.m_timePoints);
        EXPECT_TRUE(file.second.m_values == other.m_values) << "the records differ";
    }
}

/* Whether both folders hold result files with the same records. */
bool sameResults(const std::string & a, const std::string & b) {
    const std::map<std::string, Morvena5OutputData> ra = resultValues(a);
    const std::map<std::string, Morvena5OutputData> rb = resultValues(b);
    if (ra.size() != rb.size())
        return false;
    for (const auto & file : ra)
        if (rb.count(file.first) == 0 || !(file.second.m_values == rb.at(file.first).m_values))
            return false;
    return true;
}

/* Runs the project of \a dir; the run must succeed. */
void runToTheEnd(const TempFolder & dir, const std::string & project) {
    const RunResult r = run(dir, {"-v1", "-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err << readFile(project + ".output");
}

} // namespace



// Tabulated values that a shift moves below zero are legal down to minus one
// million: a relative humidity shifted below zero is evaluated as 0.01, a
// rain below zero is no rain. Each run computes what the same project with
// the known outcome in place of the shifted data computes; a shift beyond
// minus one million is refused before the results of the earlier run change.
TEST(ConsoleSolverClimate, ShiftedValuesBelowZeroRunAsTheirKnownOutcome) {
    const struct {
        const char * what;
        const char * condition;         // NAME line of the shifted condition
        const char * shift;
        const char * known;             // its known outcome, a constant
        const char * duration;
    } cases[] = {
        // the indoor humidity of the example lies between 35 and 60 %
        {"indoor humidity shifted by -60 %", "Indoor humidity", "-60 %", "1 %", "1 d"},
        {"indoor humidity shifted by -0.9", "Indoor humidity", "-0.9 ---", "1 %", "1 d"},
        // the example's first rain falls on day 11
        {"rain shifted by -5 kg/m2s", "Rain", "-5 kg/m2s", "0 kg/m2s", "13 d"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder shifted("input_shift");
        const std::string project = prepareWall(shifted, c.duration);
        editProject(project, std::string("(NAME += ") + c.condition + "\\n(?:[^\\n]*\\n){5})",
                    std::string("$1      SHIFTVALUE               = ") + c.shift + "\n");
        runToTheEnd(shifted, project);
        EXPECT_EQ(readFile(project + ".output").find("has negative values"), std::string::npos);

        TempFolder known("input_known");
        const std::string knownProject = prepareWall(known, c.duration);
        editProject(knownProject,
                    std::string("(NAME += ") + c.condition + "\\n)(?:[^\\n]*\\n){5}",
                    std::string("$1      KIND                     = CONSTANT\n      CONSTVALUE               = ")
                        + c.known + "\n");
        runToTheEnd(known, knownProject);
        expectSameResults(resultsFolder(shifted), resultsFolder(known));

        // the condition matters: without the shift the results differ
        TempFolder plain("input_plain");
        const std::string plainProject = prepareWall(plain, c.duration);
        runToTheEnd(plain, plainProject);
        EXPECT_FALSE(sameResults(resultsFolder(plain), resultsFolder(known)));
    }

    // below minus one million the start is refused, the earlier results stay
    TempFolder dir("input_shift_refused");
    const std::string project = prepareWall(dir, "1 d");
    runToTheEnd(dir, project);
    const std::map<std::string, std::string> before = folderContent(resultsFolder(dir));
    editProject(project, "(NAME += Rain\\n(?:[^\\n]*\\n){5})", "$1      SHIFTVALUE               = -2000000 kg/m2s\n");
    const RunResult r = run(dir, {"-x", project});
    EXPECT_EQ(r.exitCode, 1);
    const std::string message = "Climate data for condition 'Rain' has negative values, most likely due to a value "
                                "shift. Please check the shifting value you have entered! ";
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_NE(readFile(project + ".output").find(message), std::string::npos);
    EXPECT_TRUE(folderContent(resultsFolder(dir)) == before) << "the results folder must stay as it was";
}


// A shift that is no number makes every value of its condition no number:
// the start is refused as for any state that cannot be evaluated, for a
// shifted relative humidity (whose clamping into [0.01, 1] must not turn the
// missing number into 0.01) as for a temperature, before any result file
// changes.
TEST(ConsoleSolverClimate, ShiftThatIsNoNumberRefusesTheStart) {
    TempFolder dir("input_shift_nan");
    const std::string project = prepareWall(dir, "1 d");
    runToTheEnd(dir, project);
    const std::map<std::string, std::string> before = folderContent(resultsFolder(dir));
    const std::string intact = readFile(project);
    const struct {
        const char * condition;
        const char * shift;
    } cases[] = {
        {"Indoor humidity", "nan %"},
        {"Outdoor humidity", "1.#QNAN ---"},
        {"Indoor temperature", "nan K"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " shifted by " + c.shift);
        writeFile(project, intact);
        editProject(project, std::string("(NAME += ") + c.condition + "\\n(?:[^\\n]*\\n){5})",
                    std::string("$1      SHIFTVALUE               = ") + c.shift + "\n");
        const RunResult r = run(dir, {"-x", project});
        EXPECT_EQ(r.exitCode, 1);
        for (const char * message : {"is not a finite number!", "Cannot initialize solver. Program aborted."}) {
            EXPECT_NE(r.err.find(message), std::string::npos) << message << "\n" << r.err;
            EXPECT_NE(readFile(project + ".output").find(message), std::string::npos) << message;
        }
        EXPECT_TRUE(folderContent(resultsFolder(dir)) == before) << "the results folder must stay as it was";
    }
}


// A climate file whose value is no number ("nan", "inf", "1.#QNAN"), in
// either climate file format, refuses the start with the file and the line,
// as an unreadable value does, before any result file changes.
TEST(ConsoleSolverClimate, ValueThatIsNoNumberIsRefusedWithFileAndLine) {
    TempFolder dir("input_nonfinite");
    const std::string project = prepareWall(dir, "1 d");
    runToTheEnd(dir, project);
    const std::map<std::string, std::string> before = folderContent(resultsFolder(dir));
    const std::string intact = readFile(project);
    const std::string ccd = dir.file("climate/Synthetic_Temperate/indoor_relhum.ccd");
    const std::string intactCCD = readFile(ccd);
    const std::string cli = dir.file("climate/Synthetic_Temperate/indoor_relhum.cli");

    const struct {
        const char * value;
        bool cliFile;
    } cases[] = {
        {"nan", false}, {"inf", false}, {"-inf", false}, {"1.#QNAN", false}, {"NaN", true}, {"1.#QNAN", true},
        // the old runtime library's other texts, which would read as 1 or -1
        {"-1.#IND", false}, {"1.#INF", false}, {"-1.#IND", true}, {"1.#INF", true},
        {"abc", false},     // the unreadable value, refused the same way
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string(c.value) + (c.cliFile ? " in a CLI file" : " in a CCD file"));
        writeFile(project, intact);
        writeFile(ccd, intactCCD);
        std::string fileLine;
        std::string file;
        if (c.cliFile) {
            // the fourth data line, line 9 of the file
            writeFile(cli, std::string("ClimaCond= RELHUM\nIO_Unit= %\nTimeFormat= HOURS\nUsage= CYCLIC\nData=\n"
                                       "0 40\n1 40\n2 40\n3 ") + c.value + "\n4 40\n");
            editProject(project, "(indoor_relhum\\.)ccd", "$1cli");
            file = cli;
            fileLine = "[read_CLI]  Missing or invalid value in line #9 of CLI-file '" + cli + "'!";
        }
        else {
            // the value of 2:00 on day 0
            const std::string dataLine = "     0  2:00:00  ";
            std::string text = intactCCD;
            const std::size_t pos = text.find(dataLine);
            ASSERT_NE(pos, std::string::npos);
            const std::size_t end = text.find('\n', pos);
            text.replace(pos, end - pos, dataLine + c.value);
            writeFile(ccd, text);
            const std::size_t line = static_cast<std::size_t>(std::count(text.begin(), text.begin() + pos, '\n')) + 1;
            file = ccd;
            fileLine = "Error reading data entry in line #" + std::to_string(line) + ", line data was '" + dataLine +
                       c.value + "'!";
        }
        const RunResult r = run(dir, {"-x", project});
        EXPECT_EQ(r.exitCode, 1);
        const std::string log = readFile(project + ".output");
        for (const std::string & message : {fileLine, "Error reading climate data file '" + file + "'!",
                                             std::string("Cannot initialize solver. Program aborted.")}) {
            EXPECT_NE(r.err.find(message), std::string::npos) << message << "\n" << r.err;
            EXPECT_NE(log.find(message), std::string::npos) << message;
        }
        EXPECT_TRUE(folderContent(resultsFolder(dir)) == before) << "the results folder must stay as it was";
    }
}


// A field-condition entry with a line its reader does not know (here a
// keyword of a later version) is read up to that line: the reader reports
// the line and the condition and the project is read on. The run goes on with
// the condition as read, and computes what the project whose entry ends
// before that line computes; the lines after it are not read (here a link
// to a climate condition that does not exist, which would refuse the run).
// For a simple source and for the convective moisture source, which reads
// its entry itself.
TEST(ConsoleSolverFieldConditions, EntryWithUnknownLineIsUsedAsRead) {
    const struct {
        const char * what;
        const char * climate;   // climate conditions the entry needs
        const char * type;
        const char * name;
        const char * lines;     // the entry's lines before the unknown one
        const char * after;     // lines after it, which would refuse the run
        const char * range;
        const char * location;  // of the messages
    } cases[] = {
        {"water source", "    [CLIMATE_COND]\n      TYPE = WATSOURCE\n      NAME = Water production\n"
                         "      KIND = CONSTANT\n      CONSTVALUE = 0.0001 kg/m3s\n\n",
         "WATSOURCE", "Source", "      WATSOURCE = Water production\n", "      WATSOURCE = No such production\n",
         "5 0 8 0", "[MorFieldCond::read]"},
        {"convective moisture source", "", "CONVECTIVE_SOURCE", "Leak",
         "      CMP_Q50 = 3 m3/m2h\n      CMP_HEIGHT = 2.5 m\n      CMP_DIFFPRESSURE_MECH = 10 Pa\n"
         "      CMC_INDOOR_TEMPER = Indoor temperature\n      CMC_OUTDOOR_TEMPER = Outdoor temperature\n"
         "      CMC_INDOOR_RELHUM = Indoor humidity\n",
         "      CMC_INDOOR_RELHUM = No such humidity\n", "13 0 18 0", "[WTAConvectionModel::read]"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        auto addCondition = [&c](const std::string & project, const std::string & rest) {
            editProject(project, "(\\[CLIMATE_CONDITIONS\\]\\n)", std::string("$1\n") + c.climate);
            editProject(project, "(\\n)(  \\[CONTACT_CONDITIONS\\])",
                        std::string("$1  [FIELD_CONDITIONS]\n    [FIELD_COND]\n      TYPE = ") + c.type +
                            "\n      NAME = " + c.name + "\n" + c.lines + rest + "\n$2");
            editProject(project, "(\\n)(  \\[SELECTION\\]\\n +TYPE += CONTACTCOND)",
                        std::string("$1  [SELECTION]\n    TYPE = FIELDCOND\n    RANGE = ") + c.range +
                            "\n    NAME = " + c.name + "\n    CONDITION_TYPE = " + c.type + "\n\n$2");
        };
        TempFolder dir("input_field");
        const std::string project = prepareWall(dir, "1 d");
        addCondition(project, std::string("      FUTURE_KEYWORD = 1\n") + c.after);
        const RunResult r = run(dir, {"-v1", "-x", project});
        const std::string log = readFile(project + ".output");
        ASSERT_EQ(r.exitCode, 0) << r.err << log;
        const std::string warning = std::string("Field condition '") + c.name + "' (" + c.type + "): reading "
                                    "stopped at the line 'FUTURE_KEYWORD = 1'; that line and the lines after it are "
                                    "not read, the entry is used as read.";
        const std::string console = r.out + r.err;
        for (const std::string & message : {std::string("Invalid keyword 'FUTURE_KEYWORD' in this section!"),
                                             std::string("Error reading field condition data!"), warning}) {
            EXPECT_NE(console.find(message), std::string::npos) << message << "\n" << console;
            EXPECT_NE(log.find(message), std::string::npos) << message << "\n" << log;
        }
        EXPECT_NE(log.find(c.location), std::string::npos);

        TempFolder reference("input_field_ref");
        const std::string referenceProject = prepareWall(reference, "1 d");
        addCondition(referenceProject, "");
        runToTheEnd(reference, referenceProject);
        EXPECT_EQ(readFile(referenceProject + ".output").find("Error reading field condition data!"),
                  std::string::npos);
        expectSameResults(resultsFolder(dir), resultsFolder(reference));

        // read, the lines after the unknown one refuse the run: the
        // comparison tells the entries apart
        TempFolder whole("input_field_whole");
        const std::string wholeProject = prepareWall(whole, "1 d");
        addCondition(wholeProject, c.after);
        EXPECT_EQ(run(whole, {"-x", wholeProject}).exitCode, 1);
    }
}


// A results folder whose run lock cannot be taken (a folder stands in the
// lock file's place) is run without the protection; the warning gives the
// reason and the consequence as two sentences.
TEST(ConsoleSolverRunLock, WarningOfAnUnlockableFolderIsTwoSentences) {
    TempFolder dir("input_lock");
    const std::string project = prepareWall(dir, "2 h");
    fs::create_directories(resultsFolder(dir) + "/.morvena_run.lock");
    const RunResult r = run(dir, {"-x", project});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string warning = "Cannot create the lock file '" + resultsFolder(dir) + "/.morvena_run.lock': Is a "
                                "directory. A second run of this results folder is not detected.";
    EXPECT_NE(readFile(project + ".output").find(warning), std::string::npos) << readFile(project + ".output");
}


namespace {

/* Replaces the value of the line of day \a day at \a hour (as "10:00:00")
   in the climate file \a name of the example with \a value. */
void setClimateValue(const TempFolder & dir, const std::string & name, int day, const std::string & hour,
                     const std::string & value) {
    const std::string file = dir.file("climate/Synthetic_Temperate/" + name);
    const std::string text = readFile(file);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("(\\n +" + std::to_string(day) + " +" + hour + " +)[^\\n]*")))
        << file << " day " << day << " " << hour;
    writeFile(file, m.prefix().str() + m[1].str() + value + m.suffix().str());
}

/* The solver started with \a args, waited for at most \a seconds; killed
   (exit code -1) when it is still running then. */
RunResult runAtMost(const TempFolder & dir, const std::vector<std::string> & args, int seconds) {
    return test_support::runProgramAtMost(SOLVER, dir, args, seconds, "bounded");
}

} // namespace


// A climate value of 1e30 to 1e308 with the example's minimum step: the
// integrator fails every step there (the error test, the corrector) and
// the tolerance recovery gives up. The message names the time and every
// climate condition with its values there and the file they come from, as
// the stall does; the results and restart point reach the last output time
// before.
TEST(ConsoleSolverStall, ClimateValueFarOutsideItsRangeIsNamedWhenTheIntegratorGivesUp) {
    const struct {
        const char * file;
        const char * value;
        const char * named;     // the condition, at the time of the failure
    } cases[] = {
        {"outdoor_rain.ccd", "1e30", "'Rain' (HORRAIN) = "},
        {"outdoor_shortwave_radiation.ccd", "1e30", "'Global radiation' (SHWRAD) = "},
        {"outdoor_temperature.ccd", "1e200", "'Outdoor temperature' (TEMPER) = "},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir("input_far");
        const std::string project = prepareWall(dir, "3 d");
        setClimateValue(dir, c.file, 1, "10:00:00", c.value);
        const RunResult r = runAtMost(dir, {"-x", project}, 120);
        ASSERT_NE(r.exitCode, -1) << "the run still went on after two minutes";
        EXPECT_EQ(r.exitCode, 1) << r.out;
        const std::size_t givingUp = r.err.find("Giving up after relative tolerance reached 1.0e-2!");
        ASSERT_NE(givingUp, std::string::npos) << r.err;
        std::smatch m;
        const std::string text = r.err.substr(givingUp);
        ASSERT_TRUE(std::regex_search(text, m, std::regex("The integrator failed at ([0-9.]+) s \\(02\\.01\\.00 +[0-9:]+\\), "
                                                          "where a climate value far outside its range would make "
                                                          "every step fail\\. Climate values at that time and 1 s "
                                                          "later:\n")))
            << text;
        const double t = std::stod(m[1]);
        EXPECT_GE(t, 86400.0 + 9 * 3600);
        EXPECT_LT(t, 86400.0 + 10 * 3600);
        const std::size_t named = text.find(std::string("\n  ") + c.named);
        ASSERT_NE(named, std::string::npos) << text;
        const std::string line = text.substr(named + 1, text.find('\n', named + 1) - named - 1);
        const std::string file = std::filesystem::canonical(dir.file(std::string("climate/Synthetic_Temperate/") + c.file)).string();
        EXPECT_NE(line.find(", from '" + file + "'"), std::string::npos) << line;
        // the value 1 s later is on its way to the bad one
        std::smatch v;
        ASSERT_TRUE(std::regex_search(line, v, std::regex(" = ([-0-9.e+]+) [^,]*, ([-0-9.e+]+) "))) << line;
        EXPECT_GT(std::fabs(std::stod(v[2])), 1e10) << line;
        EXPECT_NE(r.err.find("Simulation aborted before reaching next output time : "), std::string::npos) << r.err;
    }
}


// A climate value far outside its range (an outdoor temperature of 1e308 C,
// a short-wave radiation of 1e30 W/m2) drives the integrator to steps that
// are lost in the rounding of the time: each step succeeds and the time
// stays. The run ends through the failure path, naming the time and the
// climate values there, with its results and restart point up to the last
// output time before; once the climate data are mended, -r continues it to
// the end, computing what the uninterrupted run of the mended data computes.
// With the example's minimum step of 1e-9 s that happens from 2^24 s (194
// days) on, so the whole two-year example is run with the bad value on day
// 342; a minimum step of 1e-20 s is lost in the rounding from the first
// hours on, which brings the stall to day 1 of a short run.
TEST(ConsoleSolverStall, TimeThatStopsMovingEndsTheRunWhichContinues) {
    const struct {
        const char * what;
        const char * file;
        const char * value;
        int day;                    // the bad value lies at 10:00 of this day
        const char * duration;      // of the run
        bool tinyMinimumStep;       // MIN_DT 1e-20 s instead of the example's 1e-9 s
        double tolerance;           // of the values after the restart point, relative to 1 + |value|
        const char * named;         // the climate values named in the message (at the time, 1 s later)
    } cases[] = {
        {"outdoor temperature of 1e308 C", "outdoor_temperature.ccd", "1e308", 1, "3 d", true, 1e-3,
         "'Outdoor temperature' (TEMPER) = 275.25 K, 2.77778e+304 K"},
        {"short-wave radiation of 1e30 W/m2", "outdoor_shortwave_radiation.ccd", "1e30", 1, "3 d", true, 1e-3,
         "'Global radiation' (SHWRAD) = 67 J/m2s, 2.77778e+26 J/m2s"},
        {"outdoor temperature of 1e308 C on day 342, the example as shipped", "outdoor_temperature.ccd", "1e308",
         342, "730 d", false, 5e-2, "'Outdoor temperature' (TEMPER) = 276.85 K, 2.77778e+304 K"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir("input_stall");
        const std::string project = prepareWall(dir, c.duration);
        if (c.tinyMinimumStep)
            editProject(project, "(MIN_DT +=) [^\\n]*", "$1 1e-20 s");
        const std::string intact = readFile(dir.file(std::string("climate/Synthetic_Temperate/") + c.file));
        setClimateValue(dir, c.file, c.day, "10:00:00", c.value);

        const RunResult r = runAtMost(dir, {"-x", project}, 60);
        ASSERT_NE(r.exitCode, -1) << "the run still went on after a minute";
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.err.find("The simulation time stays at "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Simulation aborted before reaching next output time : "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Solver aborted!"), std::string::npos) << r.err;

        // the time named lies at 9:00 of the day, where the value begins to
        // be interpolated towards the bad one
        const std::smatch at = [&r]() {
            std::smatch m;
            std::regex_search(r.err, m, std::regex("The simulation time stays at ([0-9.e+]+) s"));
            return m;
        }();
        ASSERT_FALSE(at.empty()) << r.err;
        const double tStall = std::stod(at[1]);
        EXPECT_GE(tStall, c.day * 86400.0 + 9 * 3600);
        EXPECT_LT(tStall, c.day * 86400.0 + 10 * 3600);

        // results and restart point up to the last output time before it
        const std::string results = resultsFolder(dir);
        double tRestart = -1;
        std::ifstream(results + "/restart.txt") >> tRestart;
        EXPECT_EQ(tRestart, std::floor(tStall / 3600) * 3600);
        const std::map<std::string, Morvena5OutputData> stalled = resultValues(results);
        ASSERT_EQ(stalled.count("temperature.out"), 1u);
        ASSERT_FALSE(stalled.at("temperature.out").m_timePoints.empty());
        EXPECT_DOUBLE_EQ(stalled.at("temperature.out").m_timePoints.back(), tRestart / 3600);

        // the climate data mended, the run goes on to the end
        writeFile(dir.file(std::string("climate/Synthetic_Temperate/") + c.file), intact);
        const RunResult continued = runAtMost(dir, {"-x", "-r", project}, 300);
        ASSERT_EQ(continued.exitCode, 0) << continued.err;
        // what the run of the mended data computes without a stop: the same
        // records before the restart point (the last record there may come
        // from a step that took in the bad value), after it within the
        // integration error, which grows over the rest of a long run (the
        // integrator starts afresh at the restart point; a restart of a
        // healthy run differs as much)
        TempFolder whole("input_stall_whole");
        const std::string wholeProject = prepareWall(whole, c.duration);
        if (c.tinyMinimumStep)
            editProject(wholeProject, "(MIN_DT +=) [^\\n]*", "$1 1e-20 s");
        runToTheEnd(whole, wholeProject);
        const std::map<std::string, Morvena5OutputData> expected = resultValues(resultsFolder(whole));
        const std::map<std::string, Morvena5OutputData> got = resultValues(results);
        ASSERT_EQ(got.size(), expected.size());
        for (const auto & file : got) {
            SCOPED_TRACE(file.first);
            ASSERT_EQ(expected.count(file.first), 1u);
            const Morvena5OutputData & e = expected.at(file.first);
            EXPECT_EQ(file.second.m_timePoints, e.m_timePoints) << "every hour once, up to the end";
            ASSERT_EQ(file.second.m_values.size(), e.m_values.size());
            for (std::size_t r = 0; r < e.m_values.size(); ++r) {
                ASSERT_EQ(file.second.m_values[r].size(), e.m_values[r].size());
                if (e.m_timePoints[r] < tRestart / 3600 - 1e-6) {
                    ASSERT_TRUE(file.second.m_values[r] == e.m_values[r]) << "record " << r << " before the stop";
                    continue;
                }
                for (std::size_t k = 0; k < e.m_values[r].size(); ++k)
                    ASSERT_NEAR(file.second.m_values[r][k], e.m_values[r][k],
                                c.tolerance * (1 + std::fabs(e.m_values[r][k])))
                        << "record " << r << " value " << k;
            }
        }
    }
}


// Starts that cannot run to their end are refused before any file changes:
// a time-mean flux output over no side (its assignment gives the location
// ELEMENT only, so no record of it could be written) and climate data or a
// constant climate condition with a temperature below absolute zero. Each is refused naming the cause; every
// file of the earlier run stays byte for byte.
TEST(ConsoleSolverStart, StartThatCannotRunIsRefusedBeforeAnyFileChanges) {
    TempFolder dir("input_refused");
    const std::string project = prepareWall(dir, "1 d");
    runToTheEnd(dir, project);
    const std::string intactProject = readFile(project);
    const std::string climateFile = dir.file("climate/Synthetic_Temperate/outdoor_temperature.ccd");
    const std::string intactClimate = readFile(climateFile);
    const struct {
        const char * what;
        const char * pattern;       // the project edit
        const char * replacement;
        const char * temperature;   // the outdoor temperature of day 0 at 5:00, or none
        const char * reason;
    } cases[] = {
        {"time-mean flux output over no side", "(NAME += heatflux_inside.out\\n +LOCATION +=) RIGHT", "$1 ELEMENT",
         nullptr, "Output file 'heatflux_inside.out' (time mean of the flux output format 'Heat flux') covers no "
                  "side"},
        {"temperature below absolute zero", "", "", "-273.2",
         "Climate data for condition 'Outdoor temperature' (file '"},
        {"temperature below absolute zero after a shift", "(NAME += Outdoor temperature\\n(?:[^\\n]*\\n){5})",
         "$1      SHIFTVALUE               = -300 K\n", nullptr, "below absolute zero (-273.15 C)"},
        {"constant temperature below absolute zero",
         "(NAME += Outdoor temperature\\n) +KIND += DATLINEAR\\n +FILENAME += [^\\n]*\\n",
         "$1      KIND                     = CONSTANT\n      CONSTVALUE               = -273.2 C\n", nullptr,
         "Climate condition 'Outdoor temperature' gives the temperature -273.2 C (its constant value), below "
         "absolute zero (-273.15 C)."},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(project, intactProject);
        writeFile(climateFile, intactClimate);
        if (*c.pattern != '\0')
            editProject(project, c.pattern, c.replacement);
        if (c.temperature != nullptr)
            setClimateValue(dir, "outdoor_temperature.ccd", 0, "5:00:00", c.temperature);
        const std::map<std::string, std::string> before = folderContent(resultsFolder(dir));
        const RunResult r = run(dir, {"-x", project});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("Cannot initialize solver. Program aborted."), std::string::npos) << r.err;
        EXPECT_TRUE(folderContent(resultsFolder(dir)) == before) << "the results folder must stay as it was";
    }
    // the file and the time of the value below absolute zero
    writeFile(project, intactProject);
    setClimateValue(dir, "outdoor_temperature.ccd", 0, "5:00:00", "-273.2");
    const RunResult r = run(dir, {"-x", project});
    EXPECT_NE(r.err.find("outdoor_temperature.ccd') holds the temperature -273.2 C on day 0 at 5:00, below absolute "
                         "zero (-273.15 C)."), std::string::npos) << r.err;
}


// -r on a run that has reached its end continues nothing: it says that the
// run is complete and exits with 0, every file of the results folder as it
// was. Where a result file of that run is missing, empty or ends early, the
// run is not complete and nothing would write the file again: -r is refused
// naming the file, and no file changes.
TEST(ConsoleSolverRestart, CompleteRunIsNotContinued) {
    TempFolder dir("input_complete");
    const std::string project = prepareWall(dir, "1 d");
    runToTheEnd(dir, project);
    const std::string results = resultsFolder(dir);
    const std::map<std::string, std::string> complete = folderContent(results);
    ASSERT_EQ(complete.count("restart.txt"), 1u);
    ASSERT_EQ(complete.count("temperature.out"), 1u);
    const std::string temperature = complete.at("temperature.out");
    // the file cut after its record of 12 h (the last line that begins with
    // 12: the tables come before the records)
    const std::size_t noon = temperature.rfind("\n12 ");
    ASSERT_NE(noon, std::string::npos);
    const std::size_t afterNoon = temperature.find('\n', noon + 1) + 1;

    const struct {
        const char * what;
        const char * file;          // the result file changed, or none
        std::string content;        // its new content
        bool removed;               // the file removed instead
        const char * reason;        // the refusal, or none: the run is complete
    } cases[] = {
        {"intact", nullptr, "", false, nullptr},
        {"a result file cut at 12 h", "temperature.out", temperature.substr(0, afterNoon), false,
         "temperature.out' ends at 12 h, before the output time 24 h of its grid at or before the restart time "
         "86400 s of 'restart.txt', which this run wrote: its records from there on are missing (deleted or cut?)."},
        {"a result file removed", "relhum.out", "", true,
         "The run is complete, but its result file '"},
        {"a result file emptied", "moisture.out", "", false,
         "moisture.out' is missing or empty; a continued run does not write it again. Start the run from the "
         "beginning (without -r)."},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto & f : complete)
            writeFile(results + "/" + f.first, f.second);
        if (c.file != nullptr) {
            if (c.removed)
                fs::remove(results + "/" + c.file);
            else
                writeFile(results + "/" + c.file, c.content);
        }
        const std::map<std::string, std::string> before = folderContent(results);
        for (const std::vector<std::string> & args : {std::vector<std::string>{"-x", "-r", project},
                                                      std::vector<std::string>{"-x", "-t", "-r", project}}) {
            SCOPED_TRACE(args.size() == 3 ? "-r" : "-t -r");
            const RunResult r = run(dir, args);
            if (c.reason == nullptr) {
                EXPECT_EQ(r.exitCode, 0) << r.err;
                EXPECT_NE(r.out.find("The run is complete: the restart point in '"), std::string::npos)
                    << r.out << r.err;
                EXPECT_NE(r.out.find("lies at the end of the simulation time (86400 s). Nothing is continued"),
                          std::string::npos) << r.out;
                EXPECT_EQ(r.err.find("Cannot initialize solver"), std::string::npos) << r.err;
            }
            else {
                EXPECT_EQ(r.exitCode, 1) << r.out;
                EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
                EXPECT_NE(r.err.find("Cannot initialize solver. Program aborted."), std::string::npos) << r.err;
                EXPECT_EQ(r.out.find("The run is complete: the restart point"), std::string::npos) << r.out;
            }
            EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
        }
    }
}

// A run without one of the balances writes no file for the outputs of its
// quantities (the run says it skips them): complete, -r says so and changes
// nothing; a file of an output it does write, removed, is refused as ever.
TEST(ConsoleSolverRestart, CompleteRunWithoutABalanceIsNotContinued) {
    const struct {
        const char * balances;
        const char * skipped;       // a result file the run does not write
        const char * written;       // one it writes
    } cases[] = {
        {"MOISTURE", "temperature.out", "relhum.out"},
        {"ENERGY", "moisture.out", "temperature.out"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.balances);
        TempFolder dir("input_complete_balance");
        const std::string project = prepareWall(dir, "1 d");
        editProject(project, "(BALANCE_EQUATIONS +=) [^\\n]*", std::string("$1 ") + c.balances);
        runToTheEnd(dir, project);
        const std::string results = resultsFolder(dir);
        const std::map<std::string, std::string> complete = folderContent(results);
        ASSERT_EQ(complete.count(c.skipped), 0u) << "the run writes no file for it";
        ASSERT_EQ(complete.count(c.written), 1u);
        const RunResult r = run(dir, {"-x", "-r", project});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find("The run is complete: the restart point in '"), std::string::npos) << r.out << r.err;
        EXPECT_TRUE(folderContent(results) == complete) << "the results folder must stay as it was";

        fs::remove(results + "/" + c.written);
        const std::map<std::string, std::string> before = folderContent(results);
        const RunResult removed = run(dir, {"-x", "-r", project});
        EXPECT_EQ(removed.exitCode, 1) << removed.out;
        EXPECT_NE(removed.err.find(std::string(c.written) + "' is missing or empty; a continued run does not write it "
                                                           "again."), std::string::npos) << removed.err;
        EXPECT_TRUE(folderContent(results) == before) << "the results folder must stay as it was";
    }
}


// A project, material or climate file name that leads to a device or a pipe
// (a link to /dev/zero, a named pipe) is refused at once with the error that
// a file that cannot be opened gives: a device has no end, and opening a pipe
// waits for its writer. The run is bounded in time and memory, so that a
// reader that reads such a file without end fails here instead of hanging.
TEST(ConsoleSolverStart, InputThatIsNoRegularFileIsRefused) {
    if (::access("/usr/bin/prlimit", X_OK) != 0)
        GTEST_SKIP() << "prlimit (util-linux) is not installed";
    TempFolder dir("input_not_regular");
    const std::string project = prepareWall(dir, "1 d");
    const std::string intact = readFile(project);
    fs::create_symlink("/dev/zero", dir.file("zero_link"));
    ASSERT_EQ(0, ::mkfifo(dir.file("pipe").c_str(), 0600));
    const struct {
        const char * what;
        const char * target;        // the device or pipe
        const char * kind;          // "project", or the project line that names the file
        const char * pattern;
        const char * refusal;       // the start of the error
    } cases[] = {
        {"project link to a device", "zero_link", "project", "", "Cannot open project file '"},
        {"project pipe", "pipe", "project", "", "Cannot open project file '"},
        {"material link to a device", "zero_link", "material", "(EXTERNAL +=) [^\\n]*Brick_1.m6",
         "Cannot open file: '"},
        {"material pipe", "pipe", "material", "(EXTERNAL +=) [^\\n]*Brick_1.m6", "Cannot open file: '"},
        {"climate link to a device", "zero_link", "climate", "(FILENAME +=) [^\\n]*outdoor_temperature.ccd",
         "Could not open CCD file '"},
        {"climate pipe", "pipe", "climate", "(FILENAME +=) [^\\n]*outdoor_temperature.ccd",
         "Could not open CCD file '"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(project, intact);
        std::string named = project;
        std::string file = dir.file(std::string(c.target) + (std::string(c.kind) == "climate" ? ".ccd" : ".m6"));
        fs::remove(file);
        fs::create_symlink(dir.file(c.target), file);
        if (std::string(c.kind) == "project") {
            named = dir.file(std::string(c.target) + ".qpj");
            fs::remove(named);
            fs::create_symlink(dir.file(c.target), named);
            file = named;
        }
        else
            editProject(project, c.pattern, "$1 " + file);
        const RunResult r = test_support::runProgramAtMost(SOLVER, dir, {"-x", "-t", named}, 30, "bounded",
                                                           {"/usr/bin/prlimit", "--as=1500000000"});
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        EXPECT_NE(r.err.find(c.refusal + file + "'"), std::string::npos) << r.err;
    }
}
