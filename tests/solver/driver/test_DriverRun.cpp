// Solver driver: initialisation, time loop, outputs, restart and tolerance
// recovery, run on a physics with a known answer (DriverStubPhysics.h).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "model/MorProject.h"
#include "results/Morvena5OutputData.h"
#include "solver/MorvenaCvodeSolver.h"

#include "tests/solver/DriverStubPhysics.h"
#include "tests/solver/SetupFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::MessageCapture;
using test_support::TempFolder;
using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;

namespace {

const double HOUR = 3600;
const double DAY = 86400;

// The step and the duration are given in hours. The name is what an output file uses to refer to
// its grid.
MorOutputGrid grid(const std::string & name, double stepHours, double durationHours) {
    MorOutputGrid g;
    g.name = name;
    g.durations.push_back(ZBL::Parameter("DURATION", durationHours, "h"));
    g.stepSizes.push_back(ZBL::Parameter("STEPSIZE", stepHours, "h"));
    return g;
}

// Times are written in hours, so record i of an hourly file has the time i. Twelve digits keep the
// rounding in the text well below the bounds used when the values are read back.
MorOutputFormat format(const std::string & name, int type, int quantity, int timeType, const char * valueUnit) {
    MorOutputFormat f(name, type, quantity, MorOutputFormat::ST_SINGLE, timeType);
    f.timeUnit = ZBL::Unit("h");
    f.valueUnit = ZBL::Unit(valueUnit);
    f.precision = 12;
    return f;
}

// Format and grid are linked by name only; both names must match entries in the lists of the same
// project.
MorOutputFile file(const std::string & name, const std::string & fmt, const std::string & gridName) {
    MorOutputFile f;
    f.name = name;
    f.formatName = fmt;
    f.gridName = gridName;
    return f;
}

/*! Reads a result file; fails the test when it cannot be read. */
Morvena5OutputData readResult(const std::string & path) {
    Morvena5OutputData data;
    std::string err;
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // with a result. After a failure the caller gets whatever was read and has to check the number
    // of records before using them.
    EXPECT_TRUE(data.read(path, false, err)) << path << ": " << err;
    return data;
}

std::string fileText(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The callback receives nothing but the progress data, so the solver to be stopped and the time
// are passed through these two variables. The target has to be set before the run and must still
// exist while the callback can be called.
MorvenaCvodeSolver * stopTarget = nullptr;
double stopAt = 0;

/*! Progress callback: the run monitor's Stop at the first output time >= stopAt. */
void stopCallback(MorvenaCvodeSolver::FeedbackInfo info) {
    // Progress reports between output times are ignored. The small allowance lets a time that is a
    // rounding error below stopAt still count as reached.
    if (info.atOutputTime && info.t >= stopAt - 1e-6) {
        // Moving the end to the current time lets the time loop finish normally, without an
        // exception. The next output time is moved along because the restart file takes its time
        // from it.
        stopTarget->m_tEnd = stopTarget->m_t;
        stopTarget->m_nextOutputTime = stopTarget->m_t;
    }
}

// The test framework builds a new object for each test, so each one has its own temporary folder.
// The stub physics, however, is controlled by namespace variables that outlive the object.
class DriverRun : public ::testing::Test {
protected:
    // Tests change the stub's result, its exception switch and its rate. Resetting before each
    // test keeps an earlier one, even if it ended early, from influencing the next.
    void SetUp() override { stub_physics::resetStub(); }

    /*! Two elements of 0.1 m in one row, energy only, one day with hourly
        temperature, energy, heat flux and time-averaged heat flux outputs. */
    MorProject project() const {
        MorProject p = stub_physics::relaxationProject(2, 0.1, results(), tmp.file("wall.qpj"), 1);
        // the left surface carries a boundary condition, so that it is a side of the calculation
        p.conditions.boundaryConditions.push_back(setup_test::heatExchange("B"));
        p.assignments.push_back(setup_test::assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 0,
                                                       { MorSelection::LEFT }));
        // Both grids end at 24 h. The hourly one has 25 times with t = 0, the six-hourly one five:
        // 0, 6, 12, 18 and 24 h.
        p.outputs.grids = { grid("hourly", 1, 24), grid("sixhourly", 6, 24) };
        // The three flux formats use the same quantity and differ in the treatment of time:
        // momentary value, mean since the previous record, and sum since the start. The sum
        // therefore has the unit J/m2 and not W/m2.
        p.outputs.formats = {
            format("T", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::TT_NONE, "C"),
            format("U", MorOutputFormat::FIELD, MorOutputFormat::F_ENERGY, MorOutputFormat::TT_NONE, "J/m3"),
            format("q", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::TT_NONE, "W/m2"),
            format("qmean", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::TT_MEAN, "W/m2"),
            format("qsum", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::TT_INTEGRAL, "J/m2")
        };
        p.outputs.files = { file("temperature.out", "T", "hourly"), file("energy.out", "U", "sixhourly"),
                            file("flux.out", "q", "hourly"), file("fluxmean.out", "qmean", "sixhourly"),
                            file("fluxsum.out", "qsum", "sixhourly") };
        // The ranges reach from element 0 to element 1, so a field record has two values. The flux
        // files below refer to the left side of element 0 alone, which is the side with the
        // boundary condition.
        p.assignments.push_back(setup_test::assignment(MorSelection::FIELDOUTPUT, "temperature.out", 0, 0, 1, 0));
        p.assignments.push_back(setup_test::assignment(MorSelection::FIELDOUTPUT, "energy.out", 0, 0, 1, 0));
        for (const char * f : { "flux.out", "fluxmean.out", "fluxsum.out" })
            p.assignments.push_back(setup_test::assignment(MorSelection::FLUXOUTPUT, f, 0, 0, 0, 0,
                                                           { MorSelection::LEFT }));
        return p;
    }
    std::string results() const { return tmp.file("results"); }
    // Result files lie in the results folder below the temporary one; a test that moves the output
    // folder has to build its own paths.
    std::string result(const std::string & name) const { return tmp.file("results/" + name); }

    TempFolder tmp{"morvena_driver"};
};

} // namespace

TEST_F(DriverRun, StubRunWritesResultFilesWithTheAnalyticSolution) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    ASSERT_TRUE(solver.init(project())) << ::testing::PrintToString(messages.errors());
    ASSERT_NO_THROW(solver.run()) << ::testing::PrintToString(messages.errors());
    EXPECT_TRUE(messages.errors().empty()) << ::testing::PrintToString(messages.errors());

    Morvena5OutputData t = readResult(result("temperature.out"));
    // Checked with ASSERT, since a wrong number of records would make the comparison of record i
    // with hour i meaningless.
    ASSERT_EQ(t.m_timePoints.size(), 25u);
    for (std::size_t i = 0; i < t.m_timePoints.size(); ++i) {
        EXPECT_DOUBLE_EQ(t.m_timePoints[i], static_cast<double>(i));
        ASSERT_EQ(t.m_values[i].size(), 2u);
        // The stub's solution is in kelvin and takes seconds, the file is in degrees Celsius and
        // hours. The 0.02 K leave room for the error of the time integration.
        for (double v : t.m_values[i])
            EXPECT_NEAR(v, stub_physics::temperature(i * HOUR) - 273.15, 0.02) << "hour " << i;
    }
    // the end time is an output time of both grids and is written once
    Morvena5OutputData u = readResult(result("energy.out"));
    ASSERT_EQ(u.m_timePoints.size(), 5u);
    EXPECT_DOUBLE_EQ(u.m_timePoints.back(), 24.0);
    // The stub's energy density is 1e6 times the temperature in kelvin, so the temperature bound
    // of 0.02 K becomes 2e4 J/m3.
    EXPECT_NEAR(u.m_values.back()[0], 1e6 * stub_physics::temperature(DAY), 1e6 * 0.02);

    // flux outputs: nothing at t = 0, then q / area (area 0.1 m x 1 m)
    Morvena5OutputData q = readResult(result("flux.out"));
    ASSERT_EQ(q.m_timePoints.size(), 24u);
    EXPECT_DOUBLE_EQ(q.m_timePoints.front(), 1.0);
    EXPECT_NEAR(q.m_values.front()[0], stub_physics::q / 0.1, 1e-9);
    // time mean: every record, the first included, is the mean flux density
    Morvena5OutputData qm = readResult(result("fluxmean.out"));
    // Four and not five records: a mean needs an interval, and at t = 0 there is none. The records
    // are those of 6, 12, 18 and 24 h.
    ASSERT_EQ(qm.m_timePoints.size(), 4u);
    for (const std::vector<double> & rec : qm.m_values)
        EXPECT_NEAR(rec[0], stub_physics::q / 0.1, 1e-6);
    // time integral, also at t = 0
    Morvena5OutputData qs = readResult(result("fluxsum.out"));
    ASSERT_EQ(qs.m_timePoints.size(), 5u);
    EXPECT_DOUBLE_EQ(qs.m_values.front()[0], 0.0);
    // A constant flux density over a day of 86400 s, so the integral is a plain product and its
    // error is only that of the summation and of the text.
    EXPECT_NEAR(qs.m_values.back()[0], stub_physics::q / 0.1 * DAY, 1e-3);

    // the solver's own state at the end
    EXPECT_NEAR(solver.m_T[0], stub_physics::temperature(DAY), 0.02);
    EXPECT_DOUBLE_EQ(solver.m_nextOutputTime, DAY);
}

// A time-averaged flux output has no earlier output time at the start: no
// zero interval is reported there. A second record at the same time is one.
TEST_F(DriverRun, TimeAveragedOutputReportsOnlyRealZeroIntervals) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    ASSERT_TRUE(solver.init(project()));
    solver.run();
    const char * const zeroInterval = "Negative or zero time step encountered when calculating average outputs.\n";
    EXPECT_EQ(messages.findPart("Negative or zero time step", ZBL::MSG_WARNING), nullptr);
    // writing the last output time once more: the six-hourly mean file has
    // its record of that time already
    const std::string before = fileText(result("fluxmean.out"));
    // 24 h is an output time of the six-hourly grid. The mean since the last record now covers an
    // interval of length zero, for which there is no mean: a warning is given and no record is
    // written, so the file stays the same byte for byte.
    solver.writeOutput(DAY);
    const MessageCapture::Entry * w = messages.findPart("Negative or zero time step", ZBL::MSG_WARNING);
    // The entry is dereferenced next, so a missing warning has to end the test here.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text, zeroInterval);
    EXPECT_EQ(fileText(result("fluxmean.out")), before);
}

TEST_F(DriverRun, StoppedRunContinuedFromRestartFileEndsInTheSameState) {
    // Declared outside the block because its final state is the reference for the continued run;
    // the messages of that run are captured apart and dropped with the block.
    MorvenaCvodeSolver whole;
    {
        MessageCapture messages;
        ASSERT_TRUE(whole.init(project()));
        whole.run();
    }
    const std::string uninterrupted = fileText(result("temperature.out"));

    // A second folder, as the stopped run would otherwise write over the result files of the
    // uninterrupted one.
    TempFolder other("morvena_driver_restart");
    MorProject p = project();
    p.outputs.outputFolder = ZBL::Path(other.file("results"));
    {
        MessageCapture messages;
        // This solver ends with the block, before the second one opens the same files. The stop
        // callback belongs to it alone; the second solver is given none and runs to the end.
        MorvenaCvodeSolver first;
        ASSERT_TRUE(first.init(p));
        stopTarget = &first;
        stopAt = 12 * HOUR;
        first.m_progressCallback = stopCallback;
        first.run();
        EXPECT_NEAR(first.m_tEnd, first.m_t, 0);
    }
    std::ifstream restartIn(other.file("results/restart.txt"));
    // A missing or unreadable file leaves the time at 0, which fails the comparison with 12 h.
    double restartTime = 0;
    restartIn >> restartTime;
    EXPECT_DOUBLE_EQ(restartTime, 12 * HOUR) << "the state and the time of one instant";
    std::ifstream backupIn(other.file("results/restart.txt.backup"));
    double backupTime = 0;
    backupIn >> backupTime;
    // The restart file is rewritten at each hourly output, so the backup holds the point one hour
    // earlier.
    EXPECT_DOUBLE_EQ(backupTime, 11 * HOUR);

    p.solverFlags.restart = true;
    MessageCapture messages;
    MorvenaCvodeSolver second;
    ASSERT_TRUE(second.init(p)) << ::testing::PrintToString(messages.errors());
    // The start comes from the restart file; the project itself still describes a run from the
    // beginning.
    EXPECT_DOUBLE_EQ(second.m_tStart, 12 * HOUR);
    second.run();
    for (int e = 0; e < 2; ++e) {
        // Close but not identical: the continued run starts its integration anew from the stored
        // state, without the step history of the uninterrupted one, and the file holds rounded
        // values. For the energy the bound of 0.01 K is multiplied by 1e6.
        EXPECT_NEAR(second.m_T[e], whole.m_T[e], 0.01);
        EXPECT_NEAR(second.m_U[e], whole.m_U[e], 1e6 * 0.01);
    }
    // one record per hour, none repeated at the restart time
    Morvena5OutputData t = readResult(other.file("results/temperature.out"));
    // The records of 0 to 12 h come from the first run and those of 13 to 24 h from the second, 13
    // + 12 = 25. Writing the restart time a second time would give 26.
    ASSERT_EQ(t.m_timePoints.size(), 25u);
    for (std::size_t i = 0; i < t.m_timePoints.size(); ++i)
        EXPECT_DOUBLE_EQ(t.m_timePoints[i], static_cast<double>(i));
    EXPECT_NEAR(t.m_values.back()[0], readResult(result("temperature.out")).m_values.back()[0], 0.01);
    EXPECT_FALSE(uninterrupted.empty());
}

// A Stop between two output times writes the restart point at the time it
// stopped, which is no output time: the restart file says so, and the
// continued run goes on from there to the hourly records of the whole run.
// Without that word the same time is refused as no output time of the run.
TEST_F(DriverRun, StopBetweenOutputTimesIsContinuedFromItsTime) {
    {
        MessageCapture messages;
        MorvenaCvodeSolver whole;
        ASSERT_TRUE(whole.init(project()));
        whole.run();
    }
    TempFolder other("morvena_driver_stop");
    MorProject p = project();
    p.outputs.outputFolder = ZBL::Path(other.file("results"));
    {
        MessageCapture messages;
        MorvenaCvodeSolver first;
        ASSERT_TRUE(first.init(p));
        // runStep is called directly here, so the preparation that comes before the first step has
        // to be called by hand.
        first.initStep();
        first.runStep(12.5 * HOUR, false);     // as a Stop from the timed feedback leaves it
    }
    const std::string restart = fileText(other.file("results/restart.txt"));
    const MORVENA_SOLVER_LIB::RestartSeal seal = MORVENA_SOLVER_LIB::readRestartSeal(restart);
    // 12.5 h are 45000 s. The compared text includes the space after the time, which separates it
    // from what identifies the restart point.
    EXPECT_EQ(restart.compare(0, 10, "45000.000 "), 0) << restart.substr(0, 80);
    EXPECT_TRUE(seal.present && seal.stopped && seal.checkHolds) << restart.substr(0, restart.find('\n'));

    p.solverFlags.restart = true;
    {
        // the word of the stop taken away: no output time of the run
        std::string changed = restart;
        changed.erase(changed.find(" STOP"), 5);
        // The stream is a temporary: it is closed at the end of the statement, so the changed text
        // is on disk when init reads it. The neighbours named in the message are 12 h = 43200 s
        // and 13 h = 46800 s.
        std::ofstream(other.file("results/restart.txt"), std::ios::trunc) << changed;
        MessageCapture messages;
        MorvenaCvodeSolver refused;
        EXPECT_FALSE(refused.init(p));
        EXPECT_NE(messages.findPart("holds the restart time 45000 s, which is no output time of the run (those "
                                    "around it are 43200 s and 46800 s), and the run was not stopped there.",
                                    ZBL::MSG_ERROR), nullptr) << ::testing::PrintToString(messages.errors());
        // Puts the real restart file back for the continued run below.
        std::ofstream(other.file("results/restart.txt"), std::ios::trunc) << restart;
    }
    MessageCapture messages;
    MorvenaCvodeSolver second;
    ASSERT_TRUE(second.init(p)) << ::testing::PrintToString(messages.errors());
    EXPECT_DOUBLE_EQ(second.m_tStart, 12.5 * HOUR);
    second.run();
    Morvena5OutputData t = readResult(other.file("results/temperature.out"));
    // Whole hours only: the stop at 12.5 h leaves no record of its own, and the second run goes on
    // with 13 h.
    ASSERT_EQ(t.m_timePoints.size(), 25u);
    for (std::size_t i = 0; i < t.m_timePoints.size(); ++i)
        EXPECT_DOUBLE_EQ(t.m_timePoints[i], static_cast<double>(i));
    EXPECT_NEAR(t.m_values.back()[0], readResult(result("temperature.out")).m_values.back()[0], 0.01);
}

// Counts evaluations of the right-hand side as a measure of the work. One loosening is compared
// with 61; looser tolerances allow larger steps and so need fewer evaluations for the same day.
TEST_F(DriverRun, LoosenedTolerancesChangeTheIntegration) {
    auto countCalls = [this](int loosenings) {
        MessageCapture messages;
        MorvenaCvodeSolver solver;
        EXPECT_TRUE(solver.init(project()));
        for (int i = 0; i < loosenings; ++i) {
            solver.m_t = i;  // a new integrator time each call: no repeated-failure count
            solver.adjustTolerances(true);
        }
        // The loop used m_t for made-up times; it has to be back at the start before the run.
        solver.m_t = 0;
        solver.adjustTolerances(true);  // same time as before: counted as repeated
        EXPECT_EQ(solver.m_toleranceLevel, loosenings + 1);
        // Cleared after init, because the initialisation evaluates the balance equations too and
        // those calls are not part of the time integration.
        stub_physics::rhsCalls = 0;
        solver.run();
        // A wide bound of 0.5 K, since the same check has to hold for the strongly loosened run as
        // well.
        EXPECT_NEAR(solver.m_T[0], stub_physics::temperature(DAY), 0.5);
        return std::make_pair(stub_physics::rhsCalls, solver.m_toleranceLevel);
    };
    const auto tight = countCalls(0);
    const auto loose = countCalls(60);
    EXPECT_LT(loose.first, tight.first);
    EXPECT_LT(loose.second, 61) << "successful steps tighten the tolerance again";
}

// Each loosening multiplies the relative tolerance by 1.1. From 1e-4, 48 of them give about
// 0.0097, still below the limit of 0.01; the 49th would give about 0.0107 and is refused with an
// exception.
TEST_F(DriverRun, ToleranceRecoveryGivesUpAtTheRelativeToleranceLimit) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    MorProject p = project();
    p.init.solverSettings.cvodeSettings.relTol = 1e-4;
    ASSERT_TRUE(solver.init(p));
    for (int i = 1; i <= 48; ++i) {
        // A new time for each call, as failures at one and the same time are counted as repeated
        // and are not what is tested here.
        solver.m_t = i;
        ASSERT_NO_THROW(solver.adjustTolerances(true)) << i;
    }
    EXPECT_NEAR(solver.m_relTol, 1e-4 * std::pow(1.1, 48), 1e-12);
    solver.m_t = 49;
    try {
        solver.adjustTolerances(true);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Giving up after relative tolerance reached 1.0e-2! Maybe the tolerances are set too "
                                "low or the minimum time step limit is too large?");
    }
    const std::vector<std::string> w = messages.warnings();
    // front() on an empty list is undefined, hence the ASSERT. The first warning shows 1e-4 * 1.1
    // = 0.00011.
    ASSERT_FALSE(w.empty());
    EXPECT_EQ(w.front(), "Adjusting relative tolerance to 0.00011 (level 1) and attempting re-initialization of "
                         "solver!\n");
}

TEST_F(DriverRun, FailingRightHandSideStopsTheRunWithTheMessagesInOrder) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    MorProject p = project();
    // With recovery on, the solver would answer the failure by loosening the tolerances and trying
    // again, and the messages would be different.
    p.init.solverSettings.cvodeSettings.useAutoRecover = false;
    ASSERT_TRUE(solver.init(p));
    // Set after init, which evaluates the start state itself and would refuse a failing right-hand
    // side. To CVODE a negative result is a failure that no smaller step can cure; a positive one
    // asks for another attempt.
    stub_physics::rhsResult = -1;
    try {
        solver.run();
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Simulation stopped!");
    }
    const std::vector<std::string> e = messages.errors();
    // The last four errors are read from the end, from the innermost cause to the outermost
    // consequence: the integrator's own message, the convergence failure, the step that did not
    // reach 3600 s, and the end of the run. The size is checked first because the subtraction
    // below would wrap around.
    ASSERT_GE(e.size(), 4u);
    EXPECT_NE(messages.find(e[e.size() - 4]), nullptr);
    EXPECT_EQ(messages.find(e[e.size() - 4])->functionId, "[CVODE]");
    EXPECT_EQ(e[e.size() - 3], "Convergence error, giving up (auto-recover is disabled)! Maybe the tolerances are "
                               "set too low or the minimum time step limit is too large?");
    EXPECT_EQ(e[e.size() - 2], "Simulation aborted before reaching next output time : 3600 s");
    EXPECT_EQ(e[e.size() - 1], "Solver aborted!");
}

// The balance equations are evaluated once in the start state before any
// result file is opened: an evaluation that throws, that fails or asks for a
// smaller step (the start state is fixed, so no step could help), or whose
// change of state is not a finite number refuses the start.
TEST_F(DriverRun, StartStateThatCannotBeEvaluatedIsRefusedBeforeTheResultFiles) {
    // Each case changes one control of the stub and leaves the others harmless. In the last one
    // the evaluation reports success, and only the NaN rate spoils the change of state, so the
    // result code alone would not reveal it. Its message names the middle of element 0, 0.05 m for
    // a width of 0.1 m.
    const struct {
        const char * what;
        int result;
        bool throws;
        double k;
        const char * message;
    } cases[] = {
        {"throws", 0, true, 1e-4, "Stub physics failed on purpose!"},
        {"fails", -1, false, 1e-4, "The state at the start of the run (t = 0 s) cannot be evaluated: the "
                                   "decomposition of an element failed (code -1, see the messages above)!"},
        {"asks for a smaller step", 1, false, 1e-4, "(code 1, see the messages above)!"},
        {"no finite change", 0, false, std::nan(""),
         "The state at the start of the run (t = 0 s) cannot be evaluated: the change of balance equation 0 of "
         "element 0 (coordinates: 0.05, 0.05, material 'M') is not a finite number!"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the settings of the case, otherwise it would undo them and the case would
        // test a healthy start.
        stub_physics::resetStub();
        stub_physics::rhsResult = c.result;
        stub_physics::rhsThrows = c.throws;
        stub_physics::k = c.k;
        MessageCapture messages;
        MorvenaCvodeSolver solver;
        EXPECT_FALSE(solver.init(project()));
        const std::vector<std::string> e = messages.errors();
        ASSERT_GE(e.size(), 2u);
        // The last but one error gives the cause, the last one the general refusal. A part of the
        // text is enough, since the third case lists only the end of its message.
        EXPECT_NE(e[e.size() - 2].find(c.message), std::string::npos) << e[e.size() - 2];
        EXPECT_EQ(e.back(), "Error during initialization of solver!");
        // Holds for each case because they share the folder: a file left by one of them would
        // still be there for the next.
        EXPECT_FALSE(std::ifstream(result("temperature.out")).good()) << "no result file of a refused start";
    }
    stub_physics::resetStub();
}

TEST_F(DriverRun, ExceptionOfThePhysicsReachesTheCallerAsStop) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    ASSERT_TRUE(solver.init(project()));
    solver.initStep();
    // Switched on after the initialisation, which evaluates the physics too and would already
    // refuse the start.
    stub_physics::rhsThrows = true;
    EXPECT_THROW(solver.runStep(-1, false), ZBL::Exception);
    const std::vector<std::string> e = messages.errors();
    // Exactly two: the text of the physics itself, then the step that was given up. Repeated
    // reporting on the way to the caller would show here.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], "Stub physics failed on purpose!");
    EXPECT_EQ(e[1].rfind("Simulation aborted before reaching next output time : ", 0), 0u);
    // the solver keeps its state; a later run step from the checkpoint works
    stub_physics::rhsThrows = false;
    // The evaluation works again and the same solver is used without a new init; the result at 2 h
    // must lie on the analytic solution as if nothing had happened.
    solver.runStep(2 * HOUR, true);
    EXPECT_NEAR(solver.m_T[0], stub_physics::temperature(2 * HOUR), 0.02);
}

TEST_F(DriverRun, AbortEndsTheRunWithoutRecordForThatStep) {
    MessageCapture messages;
    MorvenaCvodeSolver solver;
    ASSERT_TRUE(solver.init(project()));
    solver.initStep();
    // The request is made before the first step, so the record at t = 0 is the one result the file
    // can have.
    solver.m_abortRequested = true;
    EXPECT_THROW(solver.runStep(-1, false), ZBL::Exception);
    EXPECT_EQ(messages.errors().front(), "Aborting solver...");
    // Read while the solver still exists, so the record must already be in the file and not just
    // in a buffer.
    EXPECT_EQ(readResult(result("temperature.out")).m_timePoints.size(), 1u) << "only the record at t = 0";
}

// Each case spoils one thing in a project that is otherwise valid. The changes are lambdas without
// captures, which convert to plain function pointers. The expected texts are compared with the end
// of the error list; an empty list means that the refusal is checked but not its wording.
TEST_F(DriverRun, InitialisationRefusals) {
    struct Case {
        const char * what;
        void (*change)(MorProject &);
        std::vector<std::string> lastErrors;
    };
    const std::vector<Case> cases = {
        { "field output integrated in time",
          [](MorProject & p) { p.outputs.formats[0].timeType = MorOutputFormat::TT_INTEGRAL; },
          { "You can only integrate flux outputs in time. Output format 'T' was defined with time integration!",
            "Error during initialization of solver!" } },
        { "no balance equation",
          [](MorProject & p) { p.init.balanceEquations.reset(); },
          { "At least one balance equation has to be specified!", "Error during initialization of solver!" } },
        { "moisture and air without energy",
          [](MorProject & p) {
              p.init.balanceEquations.reset();
              p.init.balanceEquations.set(MorInit::BE_MOISTURE);
              p.init.balanceEquations.set(MorInit::BE_AIR);
          },
          {} },  // the air-flow module refuses first
        { "salt module",
          [](MorProject & p) { p.init.balanceEquations.set(MorInit::BE_SALT); p.init.balanceEquations.set(MorInit::BE_MOISTURE); },
          { "Missing salt database filename!", "Initialization of salt module failed!" } },
        // a duration that overflows in the conversion to seconds, or is
        // given as infinite or not a number, would make a run without end
        { "duration beyond the seconds' range",
          [](MorProject & p) { p.init.duration.set("DURATION", "1e308 d"); },
          { "Invalid DURATION = inf s (given in 'd'): the simulation duration must be a finite number of seconds!",
            "Error during initialization of solver!" } },
        { "infinite duration",
          [](MorProject & p) { p.init.duration.set("DURATION", "inf h"); },
          { "Invalid DURATION = inf s (given in 'h'): the simulation duration must be a finite number of seconds!",
            "Error during initialization of solver!" } },
        { "duration not a number",
          [](MorProject & p) { p.init.duration = ZBL::Parameter("DURATION", std::nan(""), "s"); },
          { "Invalid DURATION = 1.#QNAN s (given in 's'): the simulation duration must be a finite number of "
            "seconds!", "Error during initialization of solver!" } },
    };
    for (const Case & c : cases) {
        MessageCapture messages;
        MorProject p = project();
        c.change(p);
        MorvenaCvodeSolver solver;
        EXPECT_FALSE(solver.init(p)) << c.what;
        EXPECT_FALSE(solver.m_initialized);
        const std::vector<std::string> e = messages.errors();
        // Protects the index below, which is unsigned and would wrap around if fewer errors had
        // been reported than expected. With five errors and two expected texts, entries 3 and 4
        // are compared.
        ASSERT_GE(e.size(), c.lastErrors.size()) << c.what;
        for (std::size_t i = 0; i < c.lastErrors.size(); ++i)
            EXPECT_EQ(e[e.size() - c.lastErrors.size() + i], c.lastErrors[i]) << c.what;
        // A refused solver cannot be run: run() throws instead of starting from a half-filled
        // state.
        EXPECT_THROW(solver.run(), ZBL::Exception);
    }
}

// The coefficient is set to 0.01, with a message, at a relative tolerance of 1e-4. At 1e-5 the
// message is absent unless gravity is used, which brings it back at the same tolerance.
TEST_F(DriverRun, ConvergenceCoefficientFollowsTheRelativeTolerance) {
    struct Case { double relTol; bool gravity; const char * expected; };
    for (const Case & c : { Case{ 1e-4, false, "Setting Nonlinear convergence coefficient to 0.01\n" },
                            Case{ 1e-5, false, nullptr },
                            Case{ 1e-5, true, "Setting Nonlinear convergence coefficient to 0.01\n" } }) {
        MessageCapture messages;
        MorProject p = project();
        p.init.solverSettings.cvodeSettings.relTol = c.relTol;
        p.init.useGravity = c.gravity;
        MorvenaCvodeSolver solver;
        ASSERT_TRUE(solver.init(p));
        const MessageCapture::Entry * found = messages.findPart("Nonlinear convergence coefficient");
        // A null expectation means that no such message may appear; otherwise the pointer has to
        // be checked before its text is read.
        if (c.expected == nullptr)
            EXPECT_EQ(found, nullptr);
        else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->text, c.expected);
        }
    }
}

TEST_F(DriverRun, MonitorFileHasHeaderAndRowsAndContinuedRunAppends) {
    MorProject p = project();
    p.init.solverSettings.cvodeSettings.useMonitorsFile = true;
    {
        MessageCapture messages;
        MorvenaCvodeSolver solver;
        ASSERT_TRUE(solver.init(p));
        solver.run();
    }
    // The name is that of the project file with an ending added, so the file lies beside the
    // project and not in the results folder.
    const std::string monitors = tmp.file("wall.qpj.cvode_monitors");
    std::string text = fileText(monitors);
    EXPECT_EQ(text.rfind("CVODE monitor variables, starting solver at: ", 0), 0u);
    EXPECT_NE(text.find("Project: " + tmp.file("wall.qpj") + "\n\n"), std::string::npos);
    EXPECT_NE(text.find("Steps   "), std::string::npos);
    std::size_t rows = 0;
    std::istringstream lines(text);
    // A row of values is recognised by its length and by a number with a negative exponent; header
    // lines must not be counted. The count is 24 because there is no row for t = 0.
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 100 && line.find("e-") != std::string::npos)
            ++rows;
    EXPECT_EQ(rows, 24u) << "one row per output time";

    p.solverFlags.restart = true;
    {
        MessageCapture messages;
        MorvenaCvodeSolver solver;
        // Initialisation alone writes the second header, so no run is needed.
        ASSERT_TRUE(solver.init(p));
    }
    text = fileText(monitors);
    // The search starts at position 1. If the old content had been lost, the empty line and the
    // header would stand at position 0 and not be found, so a hit also shows that the new part was
    // appended.
    const std::size_t second = text.find("\n\nCVODE monitor variables", 1);
    EXPECT_NE(second, std::string::npos) << "an empty line and a second header";
}
