// The simulation and model-option dialogs: their models without widgets
// (solver list, run options, command lines, chart arithmetic and panels,
// calendar and coupling, solver checks, log files, salt lists, solution
// names and values, VOC texts, walls) and the main window's commands of
// these dialogs with Cancel and OK.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "gui/common/MorConfig.h"
#include "gui/main_window/MorFormTable.h"
#include "gui/commands/MorGlobals.h"
#include "gui/simulation/PollutantOptionsModel.h"
#include "gui/simulation/RunMonitorModel.h"
#include "gui/simulation/SaltOptionsModel.h"
#include "gui/simulation/SimCommands.h"
#include "gui/simulation/SimLogfileModel.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/SimSetupModel.h"
#include "gui/simulation/SimStartModel.h"
#include "gui/simulation/SolutionDefinitionModel.h"
#include "gui/simulation/SolverSetupModel.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorSolverSetupForm.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "gui/simulation/TMorWallsForm.h"
#include "gui/simulation/WallListModel.h"
#include "model/MorConditions.h"
#include "model/MorDisc.h"
#include "model/MorInit.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

// Creates the parent folders first because an output stream does not create them. The stream is a
// temporary that closes at the end of its statement, so the whole text is on disk when the
// function returns and the code under test can read it at once.
void writeText(const fs::path & file, const std::string & text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The expected species, materials and numbers in the tests below come from these example databases
// in the source tree, so editing an example file can break a test without any change in the
// program.
const std::string SALT_DB = std::string(MORVENA_SOURCE_DIR) + "/examples/salt/salt.sdb";
const std::string VOC_DB = std::string(MORVENA_SOURCE_DIR) + "/examples/pollutant/voc.vdb";

} // namespace

// --- start dialog ---------------------------------------------------------------------

TEST(SimStart, SolverListFromDescriptors) {
    test_support::TempFolder tmp;
    ZBL::Path install(tmp.path().string());
    std::vector<SolverEntry> solvers = SimStartModel::externalSolvers(install);
    // An empty install folder still yields one entry, the standard solver. Descriptors found later
    // are added behind it, so index 0 stays the standard solver.
    ASSERT_EQ(1u, solvers.size());
    EXPECT_EQ("External Solver (standard)", solvers[0].caption);
    EXPECT_EQ("morvena_solver", solvers[0].executable);

    // The first line becomes the caption, without its carriage return. The executable is the
    // descriptor's path relative to the install folder with the extension removed:
    // solver_64/abc.nfo gives solver_64/abc.
    writeText(tmp.path() / "solver_64" / "abc.nfo", "Fast solver\r\nsecond line\n");
    // An empty descriptor and a folder that merely ends in .nfo must both be passed over, so three
    // candidates add one solver and the list grows from 1 to 2.
    writeText(tmp.path() / "empty.nfo", "");
    fs::create_directories(tmp.path() / "folder.nfo");
    solvers = SimStartModel::externalSolvers(install);
    ASSERT_EQ(2u, solvers.size());
    EXPECT_EQ("Fast solver", solvers[1].caption);
    EXPECT_EQ("solver_64/abc", solvers[1].executable);
}

TEST(SimStart, RunOptions) {
    struct Case { bool testInit, enabled, closeOnExit; int level; const char * expected; };
    // The close option needs both flags: the box must be enabled and ticked. The last row has it
    // ticked but disabled and expects no --closeonexit.
    const Case cases[] = {
        { true, true, true, 3, "--testinit --closeonexit -v3" },
        { true, true, false, 3, "--testinit -v3" },
        { false, true, true, 1, "--closeonexit -v1" },
        { true, false, true, 3, "--testinit -v3" },     // the in-process solver: the check box is disabled
    };
    for (const Case & c : cases) {
        RunOptions o;
        o.testInit = c.testInit;
        o.closeOnExitEnabled = c.enabled;
        o.closeOnExit = c.closeOnExit;
        o.verbosity = c.level;
        EXPECT_EQ(c.expected, SimStartModel::runOptions(o));
    }
}

TEST(SimStart, ShownAndStartedLines) {
    test_support::TempFolder tmp;
    RunOptions o;
    // The verbosity is not set here, so the -v1 in the expected lines is the default of
    // RunOptions.
    o.closeOnExitEnabled = o.closeOnExit = true;
    o.restart = true;
    // a project not saved yet: the placeholder after a blank inside the quotes
    const std::string shown = SimStartModel::shownCommandLine("morvena_solver", o, ZBL::Path());
    // The restart flag is set, yet the shown line does not carry it. Only the request that really
    // starts the solver puts --restart in front.
    EXPECT_EQ("\"$(INSTALL_DIR)/morvena_solver\" --closeonexit -v1 \" $(PROJECT_FILE)\"", shown);

    // The quote in the name is deliberate. A process request hands over its arguments as a list
    // without a shell, so the path must arrive unchanged, without added quotes or escapes.
    const ZBL::Path project((tmp.path() / "my \"wall\".qpj").string());
    PLATFORM::ProcessRequest r =
        SimStartModel::solverRequest(ZBL::Path("/inst/morvena_solver"), o, project, std::string());
    EXPECT_EQ("/inst/morvena_solver", r.program);
    const std::vector<std::string> args = { "--restart", "--closeonexit", "-v1", project.str() };
    EXPECT_EQ(args, r.arguments);
    EXPECT_EQ(PLATFORM::ProcessPriority::BelowNormal, r.priority);

    // With a terminal given, the terminal becomes the program and the solver moves into its
    // arguments. Two arguments come before -e, which puts the solver's path at index 3, directly
    // behind the switch that tells the terminal what to run.
    r = SimStartModel::solverRequest(ZBL::Path("/inst/morvena_solver"), o, project, "/usr/bin/xterm");
    EXPECT_EQ("/usr/bin/xterm", r.program);
    EXPECT_EQ("-e", r.arguments[2]);
    EXPECT_EQ("/inst/morvena_solver", r.arguments[3]);

    // a batch line keeps quotes and dollars away from the shell
    o.restart = false;
    // Unlike the request above, this line is read by a shell, so both paths are quoted and special
    // characters inside them get a backslash: a"b$(x).qpj becomes a\"b\$(x).qpj within the quotes.
    EXPECT_EQ("\"/inst/morvena_solver\" --closeonexit -v1 \"/p/a\\\"b\\$(x).qpj\"",
              SimStartModel::batchLine(ZBL::Path("/inst/morvena_solver"), o, ZBL::Path("/p/a\"b$(x).qpj")));

    const std::vector<ZBL::Path> logs =
        SimStartModel::previousLogFiles(ZBL::Path("/p/wall.results"), ZBL::Path("/p/wall.qpj"));
    // The log names are formed by appending to the full project file name, so .qpj stays in them.
    // Their order is checked at the first and last entry.
    ASSERT_EQ(4u, logs.size());
    EXPECT_EQ("/p/wall.qpj.output", logs[0].str());
    EXPECT_EQ("/p/wall.qpj.cvode_errors", logs[3].str());
}

// --- run monitor ----------------------------------------------------------------------

TEST(RunMonitor, TimeStepAxisOnlyWidens) {
    RunMonitorModel m;
    MorDisc disc;
    // Two columns and one row make a one-dimensional construction, enough for the monitor to
    // start. The step sizes themselves play no part in the time step axis.
    disc.xSteps.values = { 0.1, 0.1 };
    disc.ySteps.values = { 1 };
    m.start(disc, true, true);
    RunSnapshot s;
    s.step = 2000;
    m.update(s, true, false);
    // The upper limit is the step plus half of it: 2000 gives 3000. The lower limit stays at 1
    // because the step lies above it.
    EXPECT_DOUBLE_EQ(3000, m.timeStepMax);
    EXPECT_DOUBLE_EQ(1, m.timeStepMin);
    s.step = 0.01;
    m.update(s, true, false);
    // Downwards the limit is three quarters of the step: 0.01 gives 0.0075.
    EXPECT_DOUBLE_EQ(0.0075, m.timeStepMin);
    s.step = 0.0001;
    m.update(s, true, false);
    // Three quarters of 0.0001 would be 0.000075, but the lower limit stops at 0.001. A smaller
    // step therefore falls below the axis instead of stretching it further.
    EXPECT_DOUBLE_EQ(0.001, m.timeStepMin);
    // The large first step still sets the upper end after two small ones, and the chart's own axis
    // has to agree with the field of the model.
    EXPECT_DOUBLE_EQ(3000, m.timeSteps.axis(PLATFORM::AxisKind::Left).maximum);
    // Each update counts once and adds one point to the speed series, including updates whose
    // snapshot carries no profile data.
    EXPECT_EQ(3, m.updateCount);
    EXPECT_EQ(3u, m.speed.series(0).count());
}

TEST(RunMonitor, TemperatureAxisPadsByRange) {
    // The limits are passed in and changed in place. The first call replaces -100 and 100 although
    // the data lie inside them, so the rule that the axis only widens can be seen from the second
    // call onwards.
    double lo = -100, hi = 100;
    // The padding is 5 percent of the range, not of the values: the range from -10 to 20 is 30,
    // which gives 1.5 on both sides. Scaling the values instead would move a negative minimum
    // towards zero and cut off data.
    RunMonitorModel::widenTemperatureAxis(-10, 20, lo, hi);
    EXPECT_DOUBLE_EQ(-11.5, lo);    // the data stay inside for negative temperatures
    EXPECT_DOUBLE_EQ(21.5, hi);
    // Padded, this range would be -0.5 to 10.5, which lies within the present limits, so both stay
    // as they are.
    RunMonitorModel::widenTemperatureAxis(0, 10, lo, hi);
    EXPECT_DOUBLE_EQ(-11.5, lo);    // only widens
    EXPECT_DOUBLE_EQ(21.5, hi);
}

TEST(RunMonitor, ProfilesAndPanels) {
    RunMonitorModel m;
    MorDisc disc;
    disc.xSteps.values = { 0.1, 0.2 };
    disc.ySteps.values = { 1 };
    m.start(disc, true, true);
    // With a single row the profile runs along x over the two columns.
    EXPECT_TRUE(m.oneDimensional);
    EXPECT_TRUE(m.profileAlongX);
    RunSnapshot s;
    // Both balances are switched on in the snapshot because the checks below read the temperature
    // as well as the moisture chart.
    s.energy = s.moisture = true;
    s.coordinates = { 0.05, 0.2 };
    s.T = { 273.15, 293.15 };
    s.thetal = { 0.01, 0.2 };
    s.rh = { 0.5, 0.9 };
    s.pv = { 1000, 2000 };
    m.update(s, true, false);
    ASSERT_EQ(2u, m.temperature.series(0).count());
    // The solver delivers kelvin and the chart shows degrees Celsius: 293.15 becomes 20.
    EXPECT_DOUBLE_EQ(20, m.temperature.series(0).y(1));
    // Series 1 of the moisture chart holds the relative humidity in percent, so 0.9 is drawn as
    // 90, while the left axis is scaled by the moisture content.
    EXPECT_DOUBLE_EQ(90, m.moisture.series(1).y(1));
    EXPECT_DOUBLE_EQ(0.21, m.moisture.axis(PLATFORM::AxisKind::Left).maximum);
    // These limits are scaled by the values and not by the range, unlike the temperature axis:
    // 2000 times 1.05 is 2100 and 1000 times 0.95 is 950. Padding by range would give 2050 at the
    // top.
    EXPECT_DOUBLE_EQ(2100, m.pvAxisMax);
    EXPECT_DOUBLE_EQ(950, m.pvAxisMin);

    PanelLayout l = m.arrangePanels(1000, 900, 44, 28, true, true, false);
    EXPECT_EQ(3, l.rows);
    EXPECT_TRUE(l.temperature.visible);
    // Half of the width less 18 is 491, and with the offset of 10 the right column starts at 501.
    EXPECT_EQ((1000 - 18) / 2 + 10, l.speed.left);
    // The heights 44 and 28 passed in are taken off before the rest is shared among three rows:
    // 804 divided by 3 is 268. All of this is integer arithmetic.
    EXPECT_EQ((900 - 44 - 28 - 6 - 18) / 3, l.messages.height);

    disc.ySteps.values = { 1, 1 };
    disc.xSteps.values = { 1, 1 };
    // The dimension is determined in start, so changing the discretisation alone would leave the
    // model one-dimensional.
    m.start(disc, true, true);
    l = m.arrangePanels(1000, 900, 44, 28, false, true, true);
    EXPECT_EQ(1, l.rows);   // a two-dimensional construction shows no profiles
    EXPECT_FALSE(l.temperature.visible);
    EXPECT_FALSE(l.solution.visible);
}

// --- set-up ---------------------------------------------------------------------------

TEST(SimSetup, Calendar) {
    // Month and day count from 0 throughout this calendar, so month 2 with day 0 is 1 March. The
    // time of day is kept in seconds.
    int y = 0, m = 0, d = 0, s = 0;
    // Year 0 stands for a year not set and comes back as 2000.
    SimSetupModel::splitStart(0, 0, y, m, d, s);
    EXPECT_EQ(2000, y);
    // January and February have 31 and 28 days, and 59 times 86400 is 5097600. The start time is
    // counted from the beginning of the year, which is why no year is passed.
    EXPECT_EQ(5097600, SimSetupModel::startTime(2, 0, 0));   // 1 March, 59 days
    SimSetupModel::splitStart(2010, 5097600 + 3600, y, m, d, s);
    EXPECT_EQ(2, m);
    EXPECT_EQ(0, d);
    EXPECT_EQ(3600, s);
    // Month 1 with day 27 is 28 February, and one day later it is 1 March.
    EXPECT_EQ(" 1 Mar 2001   0:00:00", SimSetupModel::endText("1", "d", 2001, 1, 27, 0));
    // A full year of 365 days leads to the same date and time in the next year, here 4 May at
    // 2:00.
    EXPECT_EQ(SimSetupModel::endText("0", "d", 2002, 4, 3, 7200), SimSetupModel::endText("365", "d", 2001, 4, 3, 7200));
    // Guards the comparison above: if the text left out the year, that one would hold for the
    // wrong reason.
    EXPECT_NE(SimSetupModel::endText("0", "d", 2002, 4, 3, 7200), SimSetupModel::endText("0", "d", 2001, 4, 3, 7200));
    EXPECT_EQ("can't calculate", SimSetupModel::endText("", "d", 2001, 0, 0, 0));
    EXPECT_EQ("can't calculate", SimSetupModel::endText("-1", "d", 2001, 0, 0, 0));
    // a duration that is no time in seconds, or whose end year no calendar year holds
    EXPECT_EQ("can't calculate", SimSetupModel::endText("1e308", "d", 2000, 0, 0, 0));
    // This is 8.64e19 seconds, a finite double but beyond a signed 64 bit integer, and about
    // 2.7e12 years, beyond a 32 bit one. The range must be tested before any conversion to an
    // integer.
    EXPECT_EQ("can't calculate", SimSetupModel::endText("1e15", "d", 2000, 0, 0, 0));
    EXPECT_EQ("can't calculate", SimSetupModel::endText("inf", "s", 2000, 0, 0, 0));
    // 365000000 days are exactly 1000000 years of 365 days, so the date stays 1 January. Real leap
    // years would shift it. Years of more than four digits are allowed.
    EXPECT_EQ(" 1 Jan 1002000   0:00:00", SimSetupModel::endText("365000000", "d", 2000, 0, 0, 0));
    // Month 1 with day 28 is 29 February, which is refused even for 2000 because the calendar has
    // no leap days.
    EXPECT_EQ("Invalid start date!", SimSetupModel::endText("1", "d", 2000, 1, 28, 0));
}

TEST(SimSetup, Coupling) {
    BalanceChecks c;
    c.salt = true;
    c.pollutant = true;
    // Salt needs both the energy and the moisture balance, so they are ticked and locked.
    // Pollutant excludes salt and is cleared as well as locked.
    SimSetupModel::applySalt(c);
    EXPECT_TRUE(c.energy && c.moisture);
    EXPECT_FALSE(c.energyEnabled || c.moistureEnabled || c.pollutant || c.pollutantEnabled);
    // Unticking salt only unlocks the two balances. Their ticks stay, since the state before salt
    // was chosen is not restored.
    c.salt = false;
    SimSetupModel::applySalt(c);
    EXPECT_TRUE(c.energy && c.moisture && c.energyEnabled && c.moistureEnabled);

    // A fresh object is used so that moisture starts unticked. That shows that pollutant forces
    // the energy balance alone.
    BalanceChecks p;
    p.pollutant = true;
    p.salt = true;
    SimSetupModel::applyPollutant(p);
    EXPECT_TRUE(p.energy);
    EXPECT_FALSE(p.moisture);   // unchanged
    EXPECT_FALSE(p.salt || p.saltEnabled || p.energyEnabled);

    BalanceChecks e;
    e.moisture = true;
    // Ticking moisture by hand opens the options that depend on it. Buoyancy stays locked because
    // moisture alone is not enough for it.
    SimSetupModel::applyEnabling(e);
    EXPECT_TRUE(e.liquidTransportEnabled && e.iceEnabled && e.referenceTemperatureEnabled);
    EXPECT_FALSE(e.buoyancyEnabled);
}

// --- solver settings ------------------------------------------------------------------

TEST(SolverSetup, ChecksAndStores) {
    PLATFORM::ScriptedMessageBoxes boxes;
    // The services keep a bare pointer to this local object, so it has to be taken back at the
    // end. The checks in between are EXPECT and not ASSERT, because a failed ASSERT would leave
    // the test before that and the pointer would dangle.
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    MorInit init;
    init.solverSettings.cvodeSettings.maxOrder = 7;
    init.solverSettings.cvodeSettings.maxSteps = 10;
    init.solverSettings.cvodeSettings.absTolEnergy = 0.5;
    SolverSetupFields f = SolverSetupModel::fields(init);
    // Values out of range are corrected while the fields are filled: order 7 comes back as 5 and
    // 10 steps as 10000, so the dialog never starts with them.
    EXPECT_EQ(5, f.maxOrder);
    EXPECT_EQ(10000, f.maxSteps);

    f.initialDt = "0.01"; f.initialDtUnit = "s";
    f.maxDt = "30"; f.maxDtUnit = "min";
    f.minDt = "1e-13"; f.minDtUnit = "s";
    // A tolerance of zero would be refused if it were checked. It is entered here to show that a
    // field the dialog hides cannot block OK.
    f.absTolSalt = "0";
    // The answer must be queued before the check that opens the box. No sends the user back to the
    // field in question, so the check returns MIN_DT, while Yes below lets the same value pass.
    boxes.answer(PLATFORM::mrNo);
    EXPECT_EQ(SolverSetupModel::MIN_DT, SolverSetupModel::check(f, boxes));
    EXPECT_EQ("Are you sure you want to set the time step limit so low? This may cause the solver to \"freeze\".",
              boxes.calls.back().text);
    boxes.answer(PLATFORM::mrYes);
    EXPECT_EQ(SolverSetupModel::NONE, SolverSetupModel::check(f, boxes));   // hidden salt tolerance not checked

    // The comparison is made in a common unit: 40 min is 2400 s against 1800 s for the maximum.
    // The initial step of 0.01 s now lies below the minimum as well, but the maximum is what gets
    // reported.
    f.minDt = "40"; f.minDtUnit = "min";
    boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(SolverSetupModel::MAX_DT, SolverSetupModel::check(f, boxes));
    EXPECT_EQ("Maximum time step must not be smaller then minimum time step!", boxes.calls.back().text);

    f.minDt = "0.01"; f.minDtUnit = "s";
    EXPECT_EQ(SolverSetupModel::NONE, SolverSetupModel::check(f, boxes));   // initial equal to the smallest
    SolverSetupModel::store(f, init);
    // The value is stored in seconds whatever unit was typed, so 30 min becomes 1800.
    EXPECT_DOUBLE_EQ(1800, init.solverSettings.cvodeSettings.para[MorSolverCVODESettings::SP_MAX_DT].value);
    EXPECT_EQ("MAX_DT", init.solverSettings.cvodeSettings.para[MorSolverCVODESettings::SP_MAX_DT].name);
    // The unusual tolerance set at the top makes the whole way through fields and store unchanged.
    EXPECT_DOUBLE_EQ(0.5, init.solverSettings.cvodeSettings.absTolEnergy);
    EXPECT_TRUE(boxes.unscripted.empty());
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
}

// --- log viewer -----------------------------------------------------------------------

TEST(SimLogfile, RunLogsBesideTheProjectFile) {
    test_support::TempFolder tmp;
    const ZBL::Path project((tmp.path() / "wall.qpj").string());
    EXPECT_EQ(project.str() + ".output", SimLogfileModel::runLogFile(project, SimLogfileModel::SCREEN_OUTPUT).str());
    EXPECT_EQ(project.str() + ".cvode_monitors",
              SimLogfileModel::runLogFile(project, SimLogfileModel::CVODE_MONITORS).str());
    std::string text;
    // A log that does not exist yet is an ordinary case before the first run and is reported by
    // the return value alone.
    EXPECT_FALSE(SimLogfileModel::readText(SimLogfileModel::runLogFile(project, SimLogfileModel::SCREEN_OUTPUT), text));
    writeText(tmp.path() / "wall.qpj.output", "a\r\nb\n");
    EXPECT_TRUE(SimLogfileModel::readText(SimLogfileModel::runLogFile(project, SimLogfileModel::SCREEN_OUTPUT), text));
    // Line ends are unified to a single line feed and the last one is dropped, so the viewer shows
    // no empty line at the end.
    EXPECT_EQ("a\nb", text);
    writeText(tmp.path() / "empty.txt", "");
    // An empty file counts as read, unlike a missing one. The string still holds the previous
    // text, so this also shows that it is replaced.
    EXPECT_TRUE(SimLogfileModel::readText(ZBL::Path((tmp.path() / "empty.txt").string()), text));
    EXPECT_EQ("", text);
}

// --- salt options ---------------------------------------------------------------------

TEST(SaltOptions, MixtureAndSingleSaltLists) {
    PLATFORM::ScriptedMessageBoxes boxes;
    // The species text is a list in which each name, the last included, is followed by two blanks.
    // The lists are compared with exactly this form.
    SaltListState s = SaltOptionsModel::update(SALT_DB, "Na  Cl  NaCl  ", "", boxes);
    const std::vector<std::string> models = { "Salt mixture model", "NaCl(aq)", "Na2SO4(aq)" };
    EXPECT_EQ(models, s.models);
    EXPECT_EQ(0, s.selected);
    const std::vector<std::string> mixture = { "Na", "Cl", "SO4", "NaCl", "Na2SO4", "Na2SO4_10H2O" };
    EXPECT_EQ(mixture, s.species);
    EXPECT_EQ("Na  Cl  NaCl  ", s.speciesText);
    EXPECT_FALSE(s.pitzerEnabled);

    // The first name decides the model: Na2SO4(aq) is entry 2 of the list. The species are then
    // limited to the solids of that salt, and the model's name stays at the front of the text
    // without being a species itself.
    s = SaltOptionsModel::update(SALT_DB, "Na2SO4(aq)  Na2SO4  Gone  ", "", boxes);
    EXPECT_EQ(2, s.selected);
    const std::vector<std::string> single = { "Na2SO4", "Na2SO4_10H2O" };
    EXPECT_EQ(single, s.species);
    EXPECT_EQ("Na2SO4(aq)  Na2SO4  ", s.speciesText);   // the unknown species is dropped
    // The ticks run parallel to the species, so this vector needs one entry for each of the two
    // salts.
    s.checked = { true, true };
    EXPECT_EQ("Na2SO4(aq)  Na2SO4  Na2SO4_10H2O  ", SaltOptionsModel::speciesText(s));

    // No database chosen is a valid state and gives empty lists without a message. Only a path
    // that cannot be read, as below, opens a box.
    EXPECT_EQ(0u, SaltOptionsModel::update("", "", "", boxes).species.size());
    EXPECT_TRUE(boxes.calls.empty());
    boxes.answer(PLATFORM::mrOk);
    SaltOptionsModel::update("/no/such.sdb", "", "", boxes);
    // Position 0 means that the text begins with this line. What follows depends on the path and
    // the cause and is not compared.
    EXPECT_EQ(0u, boxes.calls.back().text.find("Error reading salt database file:\n"));
}

// --- solution definitions -------------------------------------------------------------

TEST(SolutionDefinitions, NamesValuesAndReferences) {
    EXPECT_EQ("Solution", SolutionDefinitionModel::uniqueSolutionName("Solution", {}));
    EXPECT_EQ("Solution [2]", SolutionDefinitionModel::uniqueSolutionName("Solution", { "Solution" }));
    // The search counts up from 2 and takes the first free number, so a gap is filled although [3]
    // is already in use.
    EXPECT_EQ("Solution [2]",
              SolutionDefinitionModel::uniqueSolutionName("Solution", { "Solution", "Solution [3]" }));
    EXPECT_EQ("Molality [mol/kg]", SolutionDefinitionModel::columnTitle(1));

    MorSolutionDefinition def;
    def.speciesNames = { "Na", "NaCl" };
    def.speciesConcentrations = { 0.5, 2 };
    // The rows follow the species of the salt options and not those of the definition. NaCl(aq)
    // has no stored value and stays blank, and the stored value 2 belongs to the solid NaCl, which
    // gets no row.
    const std::vector<ConcentrationRow> rows = SolutionDefinitionModel::rows(def, "NaCl(aq)  Na  NaCl  ", SALT_DB);
    ASSERT_EQ(2u, rows.size());     // the solid salt is not offered
    EXPECT_EQ(ConcentrationRow("NaCl(aq)", ""), rows[0]);
    EXPECT_EQ(ConcentrationRow("Na", "0.5"), rows[1]);

    // One row for each case: a decimal comma is accepted, zero and blank mean that the species is
    // absent, and text that is no number is returned to the caller. The old species of the
    // definition are replaced, so only A remains.
    const std::vector<std::string> bad =
        SolutionDefinitionModel::storeRows({ { "A", "0,5" }, { "B", "0" }, { "C", "" }, { "D", "abc" } }, def);
    EXPECT_EQ(std::vector<std::string>{ "D" }, bad);
    EXPECT_EQ(std::vector<std::string>{ "A" }, def.speciesNames);
    EXPECT_DOUBLE_EQ(0.5, def.speciesConcentrations[0]);

    MorConditions c;
    c.boundaryConditions.resize(1);
    c.boundaryConditions[0].idNames[MorBoundaryCond::ID_SOLUTION] = "Brine";
    EXPECT_TRUE(SolutionDefinitionModel::inUse(c, "Brine"));
    EXPECT_FALSE(SolutionDefinitionModel::inUse(c, "Other"));
}

// --- pollutant options and VOC chart --------------------------------------------------

TEST(PollutantOptions, DatabaseListsChartAndClipboard) {
    PollutantOptionsModel m;
    PollutantOptionsModel::ReadResult r = m.read(VOC_DB);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ("VOC-Database successfully read, it contains 2 VOC data sets and 4 VOC-Material data sets)", r.status);
    EXPECT_EQ((std::vector<std::string>{ "Toluene", "Benzene" }), r.vocs);
    EXPECT_EQ((std::vector<std::string>{ "Gypsum Board", "Concrete" }), m.materialsOf("Benzene"));
    std::string mu, part;
    ASSERT_TRUE(m.coefficients("Benzene", "Concrete", mu, part));
    EXPECT_EQ("1", mu);
    EXPECT_EQ("150", part);

    const POLLUTANT_LIB::VocData * toluene = m.vocData("Toluene");
    ASSERT_NE(nullptr, toluene);
    const std::vector<VocChartPoint> points = VocChartModel::points(*toluene);
    ASSERT_EQ(6u, points.size());
    EXPECT_NEAR(-10, points[0].x, 1e-9);
    // The largest value of the curve is 0.2791, and the axis leaves 5 percent of room above it.
    EXPECT_NEAR(0.2791 * 1.05, VocChartModel::axisMaximum(points), 1e-12);
    EXPECT_EQ(PLATFORM::generalFormat(6.992e-06), VocChartModel::dairLabel(*toluene));
    // Works on a copy so that the database entry in the model keeps its spline. Without a spline
    // there is no value to show and the label is empty.
    POLLUTANT_LIB::VocData noDair = *toluene;
    noDair.dairSpline = ZBL::LinearSpline();
    EXPECT_EQ("", VocChartModel::dairLabel(noDair));

    const std::string clip = VocChartModel::clipboardText(points, "Temperature [C]", "rhosat in [kg/m3]");
    // One heading line and six points make seven lines, the last one also ended by a line feed.
    EXPECT_EQ(7, std::count(clip.begin(), clip.end(), '\n'));
    // The first column is padded to 20 characters, here 15 of text and 5 blanks, and followed by a
    // blank and a tab, 22 characters in all.
    EXPECT_EQ(std::string("Temperature [C]     ") + " \t", clip.substr(0, 22));

    // A new model makes sure that nothing read above can hide the failure.
    PollutantOptionsModel failed;
    r = failed.read("/no/such.vdb");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ("Error reading pollutant/VOC lib!", r.status);
    EXPECT_EQ(std::vector<std::string>{ PollutantOptionsModel::NO_VOC }, r.vocs);
    // The entry shown after a failed read is no VOC name, so storing it keeps the name the project
    // had before.
    EXPECT_EQ("Toluene", PollutantOptionsModel::vocNameToStore(PollutantOptionsModel::NO_VOC, "Toluene"));
}

// --- walls ----------------------------------------------------------------------------

TEST(Walls, FieldsChecksAndStore) {
    PLATFORM::ScriptedMessageBoxes boxes;
    // Registered by bare pointer, as in the solver test, and taken back at the end, so the checks
    // here must not leave the test early.
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    MorWallData wall;
    // One list of units for each wall value, in the order of the parameters. Entry 4 has no unit
    // to choose from.
    const std::vector<std::vector<std::string>> units = { { "Deg", "Rad" }, { "Deg", "Rad" }, { "Deg", "Rad" },
                                                          { "Deg", "Rad" }, {}, { "m2" } };
    WallFields f = WallListModel::fields(wall, units);
    for (int i = 0; i < MorWallData::NUM_WP; ++i)
        EXPECT_EQ("0", f.values[i]);
    // Deg heads the list, yet Rad is selected, so the choice comes from the wall's own parameter
    // and not from the first entry.
    EXPECT_EQ("Rad", f.units[0]);
    EXPECT_EQ("m2", f.units[5]);

    boxes.answer(PLATFORM::mrOk);
    // A result of 0 refuses the name and -1 accepts the input.
    EXPECT_EQ(0, WallListModel::check(f, "", {}, boxes));
    EXPECT_EQ("Morvena Info", boxes.calls.back().caption);
    EXPECT_EQ("Every wall needs a unique identification name!", boxes.calls.back().text);
    // The blanks are trimmed before the name is compared, so this one collides with the existing
    // West, and the trimmed form is what gets stored.
    f.name = " West ";
    boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(0, WallListModel::check(f, "", { "West" }, boxes));
    // The second argument is the name the wall had when the dialog opened. Keeping it is no
    // duplicate although the list contains it.
    EXPECT_EQ(-1, WallListModel::check(f, "West", { "West" }, boxes));
    f.values[0] = "400";
    f.units[0] = "Deg";
    f.units[3] = "Deg";
    f.values[3] = "12,5";
    WallListModel::store(f, wall);
    EXPECT_EQ("West", wall.name);
    for (int p = 0; p < MorWallData::NUM_WP; ++p)
        EXPECT_FALSE(wall.para[p].name.empty());
    EXPECT_EQ("ORIENTATION", wall.para[MorWallData::ORIENTATION].name);
    // The angle is read back in the unit it was typed in. 400 degrees comes back as 400 and is not
    // brought into one turn.
    EXPECT_DOUBLE_EQ(400, wall.para[MorWallData::ORIENTATION].get_IO_value());
    EXPECT_DOUBLE_EQ(12.5, wall.para[MorWallData::LONGITUDE].get_IO_value());
    // The unit of this field was never touched, so it shows that each value keeps its own unit.
    EXPECT_EQ("Rad", wall.para[MorWallData::INCLINATION].IO_unit.name());
    EXPECT_TRUE(boxes.unscripted.empty());
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
}

TEST(Walls, RenamesReachTheConditionsOnlyWithTheList) {
    MorConditions c;
    c.walls.resize(1);
    c.walls[0].name = "W";
    c.boundaryConditions.resize(3);
    c.boundaryConditions[0].idNames[MorBoundaryCond::ID_WALLDATA] = "W";
    c.boundaryConditions[2].idNames[MorBoundaryCond::ID_WALLDATA] = "W";
    WallListModel m;
    m.load(c);
    EXPECT_EQ(2, m.usersOf("W"));
    // A rename takes two steps: the references kept by the model and the wall itself. With only
    // one of them done, conditions and wall would no longer match after apply.
    m.renameReferences("W", "East");
    m.walls[0].name = "East";
    EXPECT_EQ("W", c.boundaryConditions[0].idNames[MorBoundaryCond::ID_WALLDATA]);   // not before OK
    // Apply writes walls and references together. Both users of W follow, and the condition
    // without a wall stays empty.
    m.apply(c);
    EXPECT_EQ("East", c.boundaryConditions[0].idNames[MorBoundaryCond::ID_WALLDATA]);
    EXPECT_EQ("East", c.boundaryConditions[2].idNames[MorBoundaryCond::ID_WALLDATA]);
    EXPECT_EQ("", c.boundaryConditions[1].idNames[MorBoundaryCond::ID_WALLDATA]);
}

// --- commands of the main window ------------------------------------------------------

class SimCommandsTest : public ::testing::Test {
protected:
    // The settings store and the configuration are built from the temporary folder, which works
    // because members are initialised in the order of their declaration. The services are
    // registered before the forms are created, and the project starts unmodified so that a test
    // can tell whether a command changed it.
    SimCommandsTest() : store("\\Software\\ZBL\\Morvena 5.9", tmp.path().string()),
                        config(&store, ZBL::Path(tmp.path().string())) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        SimServices::setRunner(&runner);
        SimServices::setConfig(&config);
        owner.reset(new QWidget);
        MorFormTable::create(owner.get());
        project.reset(new MorProject);
        project->modified = false;
        currentProject = project.get();
    }
    // The global pointers are cleared in the body because the members they refer to are destroyed
    // right after it. The forms' owner goes while runner, configuration and message boxes are
    // still registered.
    ~SimCommandsTest() override {
        currentProject = nullptr;
        owner.reset();
        MorFormTable::release();
        SimServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }
    // Declared first, and so built first and destroyed last: the store and the configuration below
    // use its path.
    test_support::TempFolder            tmp;
    PLATFORM::IniSettingsStore          store;
    MorConfig                           config;
    PLATFORM::ScriptedMessageBoxes      boxes;
    PLATFORM::ScriptedModalRunner       runner;
    std::unique_ptr<QWidget>            owner;
    std::unique_ptr<MorProject>         project;
};

TEST_F(SimCommandsTest, CancelLeavesTheProjectAndOkCopiesBack) {
    // The script is queued before the command, which runs the dialog modally and returns only
    // after it is closed.
    runner.script([](PLATFORM::ModalForm & form) {
        // The cast to a reference throws if another form was opened, so it also checks that the
        // command shows the right dialog.
        auto & f = dynamic_cast<TMorSolverSetupForm &>(form);
        f.relTolEdit->setText("0.001");
        f.closeWith(PLATFORM::mrCancel);
    });
    // The dialog edits a copy, so after Cancel the tolerance is still the default of 1e-5 and not
    // the 0.001 typed in.
    EXPECT_FALSE(SimCommands::solverSettings(project.get()));
    EXPECT_DOUBLE_EQ(1e-5, project->init.solverSettings.cvodeSettings.relTol);
    EXPECT_FALSE(project->isModified());

    runner.script([](PLATFORM::ModalForm & form) {
        auto & f = dynamic_cast<TMorSolverSetupForm &>(form);
        f.relTolEdit->setText("0.001");
        // No answer to a message box is queued, so this limit has to pass the check without the
        // question about a low time step.
        f.minDtEdit->setText("1e-9");
        f.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(SimCommands::solverSettings(project.get()));
    EXPECT_DOUBLE_EQ(1e-3, project->init.solverSettings.cvodeSettings.relTol);
    EXPECT_TRUE(project->isModified());

    // walls: a new wall through the wall dialog, then Cancel of the list
    project->modified = false;
    // The wall list opens the edit dialog while its own script is running. The inner script must
    // therefore be queued before the click, which does not return until the edit dialog is closed.
    runner.script([this](PLATFORM::ModalForm & form) {
        runner.script([](PLATFORM::ModalForm & edit) {
            dynamic_cast<TMorWallEditForm &>(edit).nameEdit->setText("South");
            edit.closeWith(PLATFORM::mrOk);
        });
        dynamic_cast<TMorWallsForm &>(form).addBtnClick();
        // The new wall is already in the list of the dialog, while the project, checked below, has
        // none until OK.
        EXPECT_EQ(1u, dynamic_cast<TMorWallsForm &>(form).walls.walls.size());
        form.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_FALSE(SimCommands::editWalls(project.get()));
    EXPECT_TRUE(project->conditions.walls.empty());
    EXPECT_FALSE(project->isModified());

    runner.script([this](PLATFORM::ModalForm & form) {
        runner.script([](PLATFORM::ModalForm & edit) {
            dynamic_cast<TMorWallEditForm &>(edit).nameEdit->setText("South");
            edit.closeWith(PLATFORM::mrOk);
        });
        dynamic_cast<TMorWallsForm &>(form).addBtnClick();
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(SimCommands::editWalls(project.get()));
    ASSERT_EQ(1u, project->conditions.walls.size());
    EXPECT_EQ("South", project->conditions.walls[0].name);
    EXPECT_TRUE(project->isModified());

    // the remaining commands with Cancel change nothing
    project->modified = false;
    // The three commands share one signature, so one loop over function pointers covers them.
    for (bool (*command)(MorProject *) : { &SimCommands::simulationSettings, &SimCommands::saltOptions,
                                           &SimCommands::editSolutions }) {
        runner.closeWith(PLATFORM::mrCancel);
        EXPECT_FALSE(command(project.get()));
    }
    EXPECT_FALSE(project->isModified());
    EXPECT_TRUE(boxes.unscripted.empty());
    // A script left over would mean that one of the commands returned false without opening its
    // dialog.
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(SimCommandsTest, StartDialogNamesAnUnsavedProjectByThePlaceholderItSets) {
    ASSERT_NE(nullptr, MorSimStartForm);
    const std::string file = (tmp.path() / "new wall.qpj").string();   // not written yet
    project->projectFile = ZBL::Path(file);
    // Called directly, without the runner, so that the form fills its fields and stays readable
    // for the checks.
    MorSimStartForm->beginModal();
    const std::string shown = MorSimStartForm->commandLineEdit->text().toStdString();
    const std::string placeholder = "\" $(PROJECT_FILE)\"";
    // Must stop the test on failure: with a shorter text the subtraction of the unsigned sizes
    // below would wrap around and substr would throw.
    ASSERT_GE(shown.size(), placeholder.size());
    EXPECT_EQ(placeholder, shown.substr(shown.size() - placeholder.size())) << shown;
    // the settings' placeholder stands for that file, so the shown line can be read back
    EXPECT_EQ(file, config.placeholderPath(PathPlaceholders::PROJECT_FILE).str());
    EXPECT_EQ(file, config.replacePlaceholders(ZBL::Path("$(PROJECT_FILE)")).str());

    // a saved project is named by its file; the placeholder keeps the last unsaved one
    std::ofstream(tmp.path() / "wall.qpj") << "[PROJECT_INFO]\n";
    // This file exists on disk, unlike the first one, and that is what makes the project count as
    // saved.
    project->projectFile = ZBL::Path((tmp.path() / "wall.qpj").string());
    MorSimStartForm->beginModal();
    EXPECT_NE(std::string::npos, MorSimStartForm->commandLineEdit->text().toStdString().find(
                                     "\"" + (tmp.path() / "wall.qpj").string() + "\""));
    // The second opening used the real path and did not set the placeholder, which therefore still
    // names the first file.
    EXPECT_EQ(file, config.placeholderPath(PathPlaceholders::PROJECT_FILE).str());
}

// A salt or pollutant dialog whose program database folder is missing or
// holds no database file of its kind says so in one line naming the folder;
// a folder with such a file (any case of the extension) shows no line.
TEST_F(SimCommandsTest, SaltAndPollutantDialogsNameAMissingOrEmptyDatabaseFolder) {
    ASSERT_NE(nullptr, MorSaltOptionsForm);
    ASSERT_NE(nullptr, MorPollutantOptionsForm);
    // Holds what differs between the two dialogs, so that the same three folder cases run for
    // both.
    struct Dialog {
        PathPlaceholders::data_directories_t placeholder;
        PLATFORM::ModalForm * form;
        QLabel * notice;
        std::string example, what, files, fileName;
    };
    const Dialog dialogs[] = {
        { PathPlaceholders::SALT, MorSaltOptionsForm, MorSaltOptionsForm->lbl_databaseNotice, SALT_DB, "salt",
          "salt database file (*.sdb)", "Salts.SDB" },
        { PathPlaceholders::VOC, MorPollutantOptionsForm, MorPollutantOptionsForm->lbl_databaseNotice, VOC_DB,
          "pollutant", "pollutant database file (*.vdb)", "voc_data.vdb" },
    };
    for (const Dialog & d : dialogs) {
        // the dialog's own database file lies elsewhere and reads
        MorSaltOptionsForm->settings.saltDatabase = ZBL::Path(SALT_DB);
        // Set again for each dialog so that both own databases can be read and the notice depends
        // on the folder alone.
        MorPollutantOptionsForm->shownDatabase = ZBL::Path(VOC_DB);
        const fs::path root = tmp.path() / d.what;
        const fs::path missing = root / "missing";
        const fs::path empty = root / "empty";
        // The folder carries the extension of a database, so a search by name alone would wrongly
        // accept it.
        fs::create_directories(empty / ("folder" + fs::path(d.fileName).extension().string()));   // not a file
        writeText(empty / "readme.txt", "no database\n");
        const fs::path filled = root / "filled";
        // Copying a file does not create the target folder. The copy gets the name from the table,
        // which for salt has its extension in capitals.
        fs::create_directories(filled);
        fs::copy_file(d.example, filled / d.fileName);
        const struct {
            fs::path folder;
            std::string notice;
        } cases[] = {
            { missing, "The " + d.what + " database folder '" + missing.string() + "' does not exist." },
            { empty, "The " + d.what + " database folder '" + empty.string() + "' holds no " + d.files + "." },
            { filled, "" },
        };
        for (const auto & c : cases) {
            // The folder has to be set before the dialog opens, because the notice is worked out
            // at that moment.
            config.setPlaceholderPath(d.placeholder, ZBL::Path(c.folder.string()));
            d.form->beginModal();
            EXPECT_EQ(c.notice, d.notice->text().toStdString()) << d.what;
            // Asks for the hidden state and not for visibility, since a label inside a window that
            // is not shown is never visible in Qt, whatever the dialog set.
            EXPECT_EQ(c.notice.empty(), d.notice->isHidden()) << d.what;
            // Closes the dialog so that the next case opens it anew.
            EXPECT_TRUE(d.form->closeWith(PLATFORM::mrCancel));
        }
    }
    EXPECT_TRUE(boxes.unscripted.empty());
}
