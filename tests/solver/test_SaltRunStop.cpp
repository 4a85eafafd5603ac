// A salt run whose surface element fills with water while the overfilling
// protection is on cannot scale the salt that the liquid would carry: the
// run stops with the protection's error, and its result files and restart
// file hold every output time before the stop, whole. A salt run whose
// elements never come near saturation runs to its end with the protection
// on, and keeps its water balance. Without the protection, solution taken up
// at a face fills the elements up to their limit and no further.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/Path.h"
#include "model/MorProject.h"
#include "results/Morvena5OutputData.h"
#include "solver/MorvenaCvodeSolver.h"

#include "tests/support/ColumnRunFiles.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using test_support::ColumnMoistureResults;
using test_support::MessageCapture;
using test_support::assignmentSelection;
using test_support::checkNoElementAbove;
using test_support::hourOutputFormat;
using test_support::hourlyOutputFile;
using test_support::readColumnMoistureResults;
using test_support::TempFolder;

const char * const SCALING_ERROR = "Salt scaling not implemented, turn of 'Prevent Overfilling' flag!";

/*! Water flux density of the imposed-flux contact, kg/(m2 s). */
const char * const WATER_FLUX = "1e-06";

/*! The opening of the salt run projects, up to their conditions: a run of
    heat, moisture and salt (NaCl) of \a duration from the start of 2000,
    the integrator's settings (its largest step \a maxStep, its relative
    tolerance \a relTol, the overfilling protection), the solution density
    setting, and the examples' brick as the one material. */
std::string saltRunOpening(const std::string & duration, bool solutionDensity, const std::string & maxStep,
                           const std::string & relTol, bool preventOverfilling)
{
    const std::string examples = std::string(MORVENA_SOURCE_DIR) + "/examples";
    return
        "[PROJECT_INFO]\n"
        "  FILE_VERSION             = 5.9.6\n"
        "\n"
        "[INIT]\n"
        "  [GENERAL]\n"
        "    BALANCE_EQUATIONS        = ENERGY MOISTURE SALT\n"
        "    USE_KIRCHHOFF            = yes\n"
        "    START_YEAR               = 2000\n"
        "    START_TIME               = 0\n"
        "    DURATION                 = " + duration + "\n"
        "  [SALT_SETTINGS]\n"
        "    SALT_DATABASE            = " + examples + "/salt/salt.sdb\n"
        "    SALT_SPECIES_IDS         = NaCl(aq) NaCl\n"
        "    USE_DENSITY              = " + std::string(solutionDensity ? "yes" : "no") + "\n"
        "  [SOLVER_SETTINGS]\n"
        "    [CVODE_SOLVER_SETTINGS]\n"
        "      INITIAL_DT               = 0.01 s\n"
        "      MAX_DT                   = " + maxStep + "\n"
        "      REL_TOL                  = " + relTol + "\n"
        "      ABS_TOL_ENERGY           = 1\n"
        "      ABS_TOL_MOISTURE         = 1e-06\n"
        "      ABS_TOL_SALT             = 1e-10\n"
        "      PREVENT_OVERFILLING      = " + (preventOverfilling ? "yes" : "no") + "\n"
        "\n"
        "[MATERIALS]\n"
        "  [MATERIAL]\n"
        "    EXTERNAL                 = " + examples + "/materials/Brick_1.m6\n"
        "    [IDENTIFICATION]\n"
        "      NAME                     = Brick\n"
        "      UNIQUE_ID                = 1\n"
        "\n";
}

/*! A salt run (heat, moisture and salt; NaCl, no salt in the wall) of one
    day on a brick column of six 5 mm elements, 1 m2 in section, at 20 C and
    50 % relative humidity, whose left face is in contact with water from
    \a contactStart on: under a pressure head of 0.1 m (\a pressureHead),
    else with the imposed flux WATER_FLUX. No other moisture crosses the
    surfaces. Hourly temperature and moisture outputs; the overfilling
    protection on (as by default). */
std::string saltContactProject(bool pressureHead, const std::string & contactStart) {
    const std::string duration = "1 d";
    return
        saltRunOpening(duration, false, "30 min", "1e-05", true) +
        "[CONDITIONS]\n"
        "  [CLIMATE_CONDITIONS]\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = TEMPER\n"
        "      NAME                     = Air\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = 20 C\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = PREHEAD\n"
        "      NAME                     = Head\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = 0.1 m\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = WATFLUXDENS\n"
        "      NAME                     = Flux\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = " + WATER_FLUX + " kg/m2s\n"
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
        "      KIND                     = " + (pressureHead ? "SURFVAL" : "IMPFLUX") + "\n"
        "      TEMPER                   = Air\n"
        "      PREHEAD                  = Head\n"
        "      WATFLUXDENS              = Flux\n"
        "      START_TIME               = " + contactStart + "\n"
        "  [INITIAL_CONDITIONS]\n"
        "    [INIT_COND]\n"
        "      NAME                     = T0\n"
        "      TYPE                     = TEMPER\n"
        "      VALUE                    = 20 C\n"
        "    [INIT_COND]\n"
        "      NAME                     = RH0\n"
        "      TYPE                     = RELHUM\n"
        "      VALUE                    = 50 %\n"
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
        "      INTERVAL                 = " + duration + "  1 h\n"
        "  [FORMATS]\n"
        "    [OUTPUT_FORMAT]\n"
        "      NAME                     = Temperature\n"
        "      TYPE                     = FIELD\n"
        "      FIELD_TYPE               = TEMPER\n"
        "      SPACE_TYPE               = SINGLE\n"
        "      TIME_TYPE                = NONE\n"
        "      TIME_UNIT                = h\n"
        "      VALUE_UNIT               = C\n"
        "    [OUTPUT_FORMAT]\n"
        "      NAME                     = Moisture\n"
        "      TYPE                     = FIELD\n"
        "      FIELD_TYPE               = MOISTURE\n"
        "      SPACE_TYPE               = SINGLE\n"
        "      TIME_TYPE                = NONE\n"
        "      TIME_UNIT                = h\n"
        "      VALUE_UNIT               = kg/m3\n"
        "  [FILES]\n"
        "    [OUTPUT_FILE]\n"
        "      NAME                     = temperature.out\n"
        "      OUTPUT_GRID              = hourly\n"
        "      OUTPUT_FORMAT            = Temperature\n"
        "    [OUTPUT_FILE]\n"
        "      NAME                     = moisture.out\n"
        "      OUTPUT_GRID              = hourly\n"
        "      OUTPUT_FORMAT            = Moisture\n"
        "\n"
        "[ASSIGNMENTS]\n"
        "  [SELECTION]\n"
        "    TYPE                     = MATERIAL\n"
        "    RANGE                    = 0 0 5 0\n"
        "    NAME                     = Brick\n"
        "  [SELECTION]\n"
        "    TYPE                     = BOUNDARYCOND\n"
        "    RANGE                    = 0 0 0 0\n"
        "    NAME                     = Heat\n"
        "    LOCATION                 = LEFT\n"
        "    CONDITION_TYPE           = HEATCOND\n"
        "  [SELECTION]\n"
        "    TYPE                     = BOUNDARYCOND\n"
        "    RANGE                    = 0 0 0 0\n"
        "    NAME                     = Water\n"
        "    LOCATION                 = LEFT\n"
        "    CONDITION_TYPE           = WATCONTC\n"
        "  [SELECTION]\n"
        "    TYPE                     = INITIALCOND\n"
        "    RANGE                    = 0 0 5 0\n"
        "    NAME                     = T0\n"
        "    CONDITION_TYPE           = TEMPER\n"
        "  [SELECTION]\n"
        "    TYPE                     = INITIALCOND\n"
        "    RANGE                    = 0 0 5 0\n"
        "    NAME                     = RH0\n"
        "    CONDITION_TYPE           = RELHUM\n"
        "  [SELECTION]\n"
        "    TYPE                     = FIELDOUTPUT\n"
        "    RANGE                    = 0 0 5 0\n"
        "    NAME                     = temperature.out\n"
        "    LOCATION                 = ELEMENT\n"
        "  [SELECTION]\n"
        "    TYPE                     = FIELDOUTPUT\n"
        "    RANGE                    = 0 0 5 0\n"
        "    NAME                     = moisture.out\n"
        "    LOCATION                 = ELEMENT\n";
}

class SaltRunStop : public ::testing::Test {
protected:
    TempFolder tmp{"morvena_salt_stop"};
    MessageCapture messages;

    /*! The project of saltContactProject(), written and read back. */
    MORVENA::MorProject project(bool pressureHead, const std::string & contactStart) {
        MORVENA::MorProject p;
        readProject(saltContactProject(pressureHead, contactStart), p);
        return p;
    }

    /*! \a text written as the project file and read back into \a p, quiet. */
    void readProject(const std::string & text, MORVENA::MorProject & p) {
        const std::string path = tmp.write("wall.qpj", text);
        std::string err;
        ASSERT_EQ(0, p.read(ZBL::Path(path), err)) << err;
        p.solverFlags.verbosityLevel = 0;
    }

    /*! \a s set up for \a p and run to its end without an error. */
    void runToTheEnd(MorvenaCvodeSolver & s, const MORVENA::MorProject & p) {
        ASSERT_TRUE(s.init(p)) << ::testing::PrintToString(messages.errors());
        ASSERT_NO_THROW(s.run()) << ::testing::PrintToString(messages.errors());
        EXPECT_TRUE(messages.errors().empty()) << ::testing::PrintToString(messages.errors());
    }

    /*! \a text run to its end in the fixture's folder, and again in \a dir
        into \a p, stopped after the output time \a tStop (s), its restart
        point. */
    void runWholeAndStopAt(const std::string & text, TempFolder & dir, MORVENA::MorProject & p, double tStop) {
        MORVENA::MorProject whole;
        ASSERT_NO_FATAL_FAILURE(readProject(text, whole));
        {
            MorvenaCvodeSolver s;
            ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, whole));
        }
        std::string err;
        ASSERT_EQ(0, p.read(ZBL::Path(dir.write("wall.qpj", text)), err)) << err;
        p.solverFlags.verbosityLevel = 0;
        MorvenaCvodeSolver s;
        ASSERT_TRUE(s.init(p)) << ::testing::PrintToString(messages.errors());
        s.initStep();
        s.runStep(tStop, false);
    }

    /*! A result file of the run; fails the test when it cannot be read. */
    Morvena5OutputData result(const std::string & name) const {
        Morvena5OutputData data;
        std::string err;
        EXPECT_TRUE(data.read(tmp.file("results/" + name), false, err)) << name << ": " << err;
        return data;
    }

    /*! The first line of the restart file: the time of its state, s. */
    double restartTime() const {
        std::ifstream in(tmp.file("results/restart.txt"));
        double t = -1;
        in >> t;
        return t;
    }
};

} // namespace


// The contact begins at 5.5 h; the surface element is full within minutes,
// before the output at 6 h. The run ends with the protection's text, the
// driver's two lines and "Simulation stopped!"; both result files hold the
// records of 0 h to 5 h, whole, and the restart file the state of 5 h.
TEST_F(SaltRunStop, fillingElementEndsTheRunAfterTheLastWholeRecord) {
    MorvenaCvodeSolver s;
    ASSERT_TRUE(s.init(project(true, "5.5 h"))) << ::testing::PrintToString(messages.errors());
    try {
        s.run();
        FAIL() << "the run reached its end";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Simulation stopped!", ex.what());
    }
    const std::vector<std::string> errors = messages.errors();
    ASSERT_EQ(3u, errors.size()) << ::testing::PrintToString(errors);
    EXPECT_EQ(SCALING_ERROR, errors[0]);
    EXPECT_EQ("Simulation aborted before reaching next output time : 21600 s", errors[1]);
    EXPECT_EQ("Solver aborted!", errors[2]);
    EXPECT_GT(s.m_t, 5.5 * 3600);
    EXPECT_LT(s.m_t, 6 * 3600);
    // the water contact filled the surface element (saturation 280 kg/m3)
    EXPECT_GT(s.m_wv[0], 279.9);

    for (const char * name : {"temperature.out", "moisture.out"}) {
        SCOPED_TRACE(name);
        const Morvena5OutputData data = result(name);
        ASSERT_EQ(6u, data.m_timePoints.size());
        ASSERT_EQ(6u, data.m_values.size());
        for (std::size_t i = 0; i < data.m_timePoints.size(); ++i) {
            EXPECT_DOUBLE_EQ(static_cast<double>(i), data.m_timePoints[i]);
            ASSERT_EQ(6u, data.m_values[i].size());
        }
    }
    // nothing came in before the contact began
    const Morvena5OutputData moisture = result("moisture.out");
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(moisture.m_values.front()[k], moisture.m_values.back()[k], 1e-6);
    EXPECT_DOUBLE_EQ(5 * 3600.0, restartTime());
}

// An imposed inflow of 1e-6 kg/(m2 s) raises the moisture of the 30 mm
// column by 2.9 kg/m3 in a day, far from its saturation at 280 kg/m3: the
// protection is on, but never scales, and the run ends with all 25 records;
// the column gains exactly the water that came in.
TEST_F(SaltRunStop, runThatNeverFillsAnElementEndsAndKeepsItsWater) {
    MorvenaCvodeSolver s;
    ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, project(false, "0 h")));

    const Morvena5OutputData moisture = result("moisture.out");
    ASSERT_EQ(25u, moisture.m_timePoints.size());
    EXPECT_DOUBLE_EQ(24.0, moisture.m_timePoints.back());
    auto columnWater = [&](std::size_t record) {
        double sum = 0;
        for (double m : moisture.m_values[record])
            sum += m * 0.005;      // kg/m3 x m3 of one element
        return sum;
    };
    const double inflow = 1e-6 * 86400;     // kg through 1 m2 in one day
    EXPECT_NEAR(inflow, columnWater(24) - columnWater(0), 1e-3 * inflow);
    EXPECT_LT(moisture.m_values.back()[0], 100.0);
}


namespace {

/*! A salt run (heat, moisture and salt, NaCl) of two days on a 60 mm brick
    column of twelve 5 mm elements, 1 m2 in section, at 20 C and 50 %
    relative humidity without salt, whose left face is in contact with a
    2 mol/kg NaCl solution under a head of 0.01 m. Hourly outputs: the
    moisture of every element, the moisture of the column and the moisture
    that crossed the left face since the start. With \a solutionDensity the
    solution takes the volume its density gives it (the salt setting
    USE_DENSITY), else the volume of its water; \a maxStep is the
    integrator's largest step and \a relTol its relative tolerance; the air
    at the face and the solution are at \a airTemperature. */
std::string solutionContactProject(bool preventOverfilling, bool solutionDensity = false,
                                   const std::string & maxStep = "30 min", const std::string & airTemperature = "20 C",
                                   const std::string & relTol = "1e-06")
{
    const std::string elements = "    RANGE                    = 0 0 11 0\n";
    return
        saltRunOpening("2 d", solutionDensity, maxStep, relTol, preventOverfilling) +
        "[CONDITIONS]\n"
        "  [CLIMATE_CONDITIONS]\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = TEMPER\n"
        "      NAME                     = Air\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = " + airTemperature + "\n"
        "    [CLIMATE_COND]\n"
        "      TYPE                     = PREHEAD\n"
        "      NAME                     = Head\n"
        "      KIND                     = CONSTANT\n"
        "      CONSTVALUE               = 0.01 m\n"
        "  [BOUNDARY_CONDITIONS]\n"
        "    [BOUND_COND]\n"
        "      TYPE                     = HEATCOND\n"
        "      NAME                     = Heat\n"
        "      KIND                     = EXCHANGE\n"
        "      EXCOEFF                  = 8 W/m2K\n"
        "      TEMPER                   = Air\n"
        "    [BOUND_COND]\n"
        "      TYPE                     = SOLCONTC\n"
        "      NAME                     = Brine\n"
        "      KIND                     = SURFVAL\n"
        "      TEMPER                   = Air\n"
        "      PREHEAD                  = Head\n"
        "      SOLUTION                 = Sodium chloride\n"
        "  [INITIAL_CONDITIONS]\n"
        "    [INIT_COND]\n"
        "      NAME                     = T0\n"
        "      TYPE                     = TEMPER\n"
        "      VALUE                    = 20 C\n"
        "    [INIT_COND]\n"
        "      NAME                     = RH0\n"
        "      TYPE                     = RELHUM\n"
        "      VALUE                    = 50 %\n"
        "  [SOLUTION_DEFINITIONS]\n"
        "    [SOLUTION_DEFINITION]\n"
        "      NAME                     = Sodium chloride\n"
        "      CONCENTRATION_TYPE       = MOLALITY\n"
        "      SPECIES_NAMES            = NaCl(aq)\n"
        "      SPECIES_CONCENTRATIONS   = 2\n"
        "\n"
        "[DISCRETISATION]\n"
        "  GEOMETRY                 = PLANE2D\n"
        "  X_STEPS                  = 0.005 0.005 0.005 0.005 0.005 0.005 0.005 0.005 0.005 0.005 0.005 0.005 m\n"
        "  Y_STEPS                  = 1 m\n"
        "  Z_STEPS                  = 1 m\n"
        "\n"
        "[OUTPUTS]\n"
        "  [GENERAL]\n"
        "    OUTPUT_FOLDER            = $(PROJECT_DIR)/results\n"
        "  [GRIDS]\n"
        "    [OUTPUT_GRID]\n"
        "      NAME                     = hourly\n"
        "      INTERVAL                 = 2 d  1 h\n"
        "  [FORMATS]\n" +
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
        hourlyOutputFile("moisture.out", "Moisture") + hourlyOutputFile("moisture_column.out", "Column moisture") +
        hourlyOutputFile("moisture_inflow.out", "Moisture inflow") +
        "\n"
        "[ASSIGNMENTS]\n" +
        assignmentSelection("    TYPE                     = MATERIAL\n" + elements + "    NAME                     = Brick\n") +
        assignmentSelection("    TYPE                     = BOUNDARYCOND\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = Heat\n    LOCATION                 = LEFT\n"
                            "    CONDITION_TYPE           = HEATCOND\n") +
        assignmentSelection("    TYPE                     = BOUNDARYCOND\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = Brine\n    LOCATION                 = LEFT\n"
                            "    CONDITION_TYPE           = SOLCONTC\n") +
        assignmentSelection("    TYPE                     = INITIALCOND\n" + elements +
                            "    NAME                     = T0\n    CONDITION_TYPE           = TEMPER\n") +
        assignmentSelection("    TYPE                     = INITIALCOND\n" + elements +
                            "    NAME                     = RH0\n    CONDITION_TYPE           = RELHUM\n") +
        assignmentSelection("    TYPE                     = FIELDOUTPUT\n" + elements +
                            "    NAME                     = moisture.out\n    LOCATION                 = ELEMENT\n") +
        assignmentSelection("    TYPE                     = FIELDOUTPUT\n" + elements +
                            "    NAME                     = moisture_column.out\n    LOCATION                 = ELEMENT\n") +
        assignmentSelection("    TYPE                     = FLUXOUTPUT\n    RANGE                    = 0 0 0 0\n"
                            "    NAME                     = moisture_inflow.out\n    LOCATION                 = LEFT\n");
}

} // namespace


// Brine taken up by capillary suction without the overfilling protection:
// the contact ends where the surface element's solution content reaches
// THETA_EFF (0.28 m3/m3 of Brick_1), so no element holds more water than
// that (without the solution density setting the solution takes the volume
// of its water), and the water that crossed the face is the water the column
// stores: in two days the 60 mm column fills, with 16.8 kg of water and no
// more. With the protection the run stops as soon as it would scale the
// salt-carrying inflow.
TEST_F(SaltRunStop, solutionContactFillsTheColumnUpToItsLimitAndNoMore) {
    const double limit = 280.0;             // kg/m3 of water
    const double columnLimit = 0.06 * limit; // kg in the 1 m2 column
    // The integrator's state may pass the limit within a step by a little
    // (the content is then held at the limit, as the range restriction holds
    // any excess below 1 %); the flux integral of the outputs sums the flow
    // at the end of each step.
    const double overshoot = 1e-3, quadrature = 1e-3;
    {
        SCOPED_TRACE("overfilling protection off");
        MORVENA::MorProject p;
        ASSERT_NO_FATAL_FAILURE(readProject(solutionContactProject(false), p));
        MorvenaCvodeSolver s;
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, p));
        for (int e = 0; e < s.m_nElements; ++e)
            EXPECT_LE(s.m_wv[e], limit * (1 + overshoot)) << "element " << e;

        ColumnMoistureResults r;
        ASSERT_NO_FATAL_FAILURE(readColumnMoistureResults(tmp.file("results"), 49, r));
        ASSERT_NO_FATAL_FAILURE(checkNoElementAbove(r.moisture, limit * (1 + overshoot)));
        const double in = r.inflow.m_values.back().at(0);
        const double gain = r.column.m_values.back().at(0) - r.column.m_values.front().at(0);
        EXPECT_GT(r.column.m_values.back().at(0), 0.99 * columnLimit);
        EXPECT_LE(r.column.m_values.back().at(0), columnLimit * (1 + overshoot));
        EXPECT_NEAR(in, gain, quadrature * gain);
    }
    {
        SCOPED_TRACE("overfilling protection on");
        MORVENA::MorProject p;
        ASSERT_NO_FATAL_FAILURE(readProject(solutionContactProject(true), p));
        MorvenaCvodeSolver s;
        ASSERT_TRUE(s.init(p)) << ::testing::PrintToString(messages.errors());
        EXPECT_THROW(s.run(), ZBL::Exception);
        const std::vector<std::string> errors = messages.errors();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(SCALING_ERROR, errors[0]);
    }
}


// With the solution density the brine takes more volume than its water, so
// an element is full (solution content THETA_EFF) with less than 280 kg/m3
// of water; as the column cools towards the 10 C air, its solution shrinks
// and takes up a little more. The uptake fades as an element nears its
// limit: ended with a kink, the integrator's long steps at the tolerance of
// the shipped examples carried elements past it, and the face let in 1 %
// more water than the column came to show. Whatever the largest step, the
// water that crossed the face is the water the column stores, no element
// holds more water than its limit, and the full column holds the same water.
TEST_F(SaltRunStop, solutionContactWithTheSolutionDensityKeepsItsWaterBalance) {
    const double limit = 280.0;              // kg/m3 of water
    const double columnLimit = 0.06 * limit; // kg in the 1 m2 column
    std::vector<double> finalWater;
    for (const char * maxStep : {"30 min", "1 h"}) {
        SCOPED_TRACE(::testing::Message() << "largest step " << maxStep);
        MORVENA::MorProject p;
        ASSERT_NO_FATAL_FAILURE(readProject(solutionContactProject(false, true, maxStep, "10 C", "1e-05"), p));
        MorvenaCvodeSolver s;
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, p));

        ColumnMoistureResults r;
        ASSERT_NO_FATAL_FAILURE(readColumnMoistureResults(tmp.file("results"), 49, r));
        for (std::size_t k = 1; k < r.inflow.m_values.size(); ++k) {
            const double in = r.inflow.m_values[k].at(0);
            const double gain = r.column.m_values[k].at(0) - r.column.m_values.front().at(0);
            // the flux integral of the outputs sums the flow at the end of
            // each step
            EXPECT_NEAR(in, gain, 2e-3 * gain) << "hour " << k;
        }
        // the solution takes at least the volume of its water
        ASSERT_NO_FATAL_FAILURE(checkNoElementAbove(r.moisture, limit));
        EXPECT_GT(r.column.m_values.back().at(0), 0.95 * columnLimit);
        finalWater.push_back(r.column.m_values.back().at(0));
    }
    ASSERT_EQ(2u, finalWater.size());
    EXPECT_NEAR(finalWater[0], finalWater[1], 1e-4 * finalWater[0]);
}

// A salt run counts its energy from 296.15 K, so its restart file holds
// negative energy densities at 20 C. The brine contact stopped at 17 h (its
// solver ends there, as a stopped or killed run ends after its restart
// point) and continued, as Morvena5's "Continue simulation" does, runs to the
// records of the uninterrupted run: those up to the restart point the same,
// the later ones within the integration error, with the salt the brine
// brought in before the stop.
TEST_F(SaltRunStop, stoppedRunContinuesToTheWholeRun) {
    const std::string text = solutionContactProject(false);
    TempFolder dir{"morvena_salt_continued"};
    MORVENA::MorProject p;
    std::string err;
    const double tStop = 17 * 3600.0;
    ASSERT_NO_FATAL_FAILURE(runWholeAndStopAt(text, dir, p, tStop));
    // line 1: the time, then what identifies the run; line 2: the energies
    std::ifstream restart(dir.file("results/restart.txt"));
    std::string line1;
    std::getline(restart, line1);
    double t = -1, energy = 0;
    std::istringstream(line1) >> t;
    restart >> energy;
    ASSERT_EQ(tStop, t);
    EXPECT_LT(energy, 0) << "20 C lies below the salt run's reference of 23 C";
    restart.close();

    p.solverFlags.restart = true;
    {
        MorvenaCvodeSolver s;
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, p));
        EXPECT_EQ(tStop, s.m_tStart);
        // its temperatures are the ones of 20 C, none far out of range
        for (const std::string & w : messages.warnings())
            EXPECT_EQ(w.find("(the energy densities)"), std::string::npos) << w;
    }
    // the integrator starts afresh at the restart point: the records after
    // it agree to the integration error of REL_TOL 1e-6
    for (const char * name : {"moisture.out", "moisture_column.out", "moisture_inflow.out"}) {
        SCOPED_TRACE(name);
        const Morvena5OutputData a = result(name);
        Morvena5OutputData b;
        ASSERT_TRUE(b.read(dir.file(std::string("results/") + name), false, err)) << err;
        ASSERT_EQ(a.m_timePoints, b.m_timePoints);
        ASSERT_EQ(49u, b.m_timePoints.size());
        for (std::size_t r = 0; r < a.m_values.size(); ++r) {
            ASSERT_EQ(a.m_values[r].size(), b.m_values[r].size());
            for (std::size_t i = 0; i < a.m_values[r].size(); ++i) {
                if (a.m_timePoints[r] * 3600 <= tStop)
                    ASSERT_EQ(a.m_values[r][i], b.m_values[r][i]) << "record " << r << ", value " << i;
                else
                    EXPECT_NEAR(a.m_values[r][i], b.m_values[r][i], 1e-3 * std::max(1.0, std::fabs(a.m_values[r][i])))
                        << "record " << r << ", value " << i;
            }
        }
    }
}


namespace {

/*! The solution contact run of solutionContactProject() with the predefined
    salt output files. */
std::string solutionContactProjectWithSaltFiles() {
    std::string text = solutionContactProject(false);
    const std::string settings = "  [SALT_SETTINGS]\n";
    text.insert(text.find(settings) + settings.size(), "    USE_EXTRA_SALT_OUTPUT    = yes\n");
    return text;
}

/*! The data lines of the text result file \a path (after its list of
    numbers), each with the line end it has or not. */
std::vector<std::string> dataLines(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t pos = text.find("\nELEMENTS =");
    pos = pos == std::string::npos ? text.size() : text.find('\n', pos + 1) + 1;
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end + 1 - pos);
        if (line.find_first_not_of(" \n") != std::string::npos)
            lines.push_back(line);
        pos = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string readAll(const std::string & path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace


// A stopped salt run leaves its predefined salt files with what the stop
// left after the restart point: the records of a later output time (a kill
// between the records and the restart point, or a full disk in the middle of
// the files), a last line cut off, a file emptied. The continued run cuts
// each back to its records up to the restart time and goes on, so that each
// holds every hour once, in order, the records up to the stop as the stopped
// run wrote them; an emptied file begins anew with its header. One damaged
// before the restart point is refused, and no file is changed.
TEST_F(SaltRunStop, continuedRunCutsThePredefinedSaltFilesBackToTheRestartPoint) {
    const std::string text = solutionContactProjectWithSaltFiles();
    const double tStop = 17 * 3600.0;
    // what a stop after the records of 18 h, before its restart point, can leave
    const struct {
        const char * file;
        const char * damage;        // appended; nullptr: the file emptied
        bool fromStart;             // its records begin at 0 h again
    } cases[] = {
        {"salt_rho.out", "18.00000    1000.00 1000.00 1000.00 1000.00 1000.00 1000.00 1000.00 1000.00 1000.00 1000.00 "
                         "1000.00 1000.00 \n", true},
        {"salt_eta.out", "18.00000     1.0000  1.00", true},
        {"salt_mass_integral_NaCl.out", "18.00000    1.0000000000e-03\n19.0000", true},
        {"salt_aH2O.out", nullptr, false},
    };

    TempFolder dir{"morvena_salt_files_continued"};
    MORVENA::MorProject p;
    std::string err;
    ASSERT_NO_FATAL_FAILURE(runWholeAndStopAt(text, dir, p, tStop));
    std::map<std::string, std::vector<std::string>> stopped;
    for (const auto & c : cases) {
        const std::string path = dir.file(std::string("results/") + c.file);
        stopped[c.file] = dataLines(path);
        ASSERT_EQ(18u, stopped[c.file].size()) << c.file << ": the records of 0 h to 17 h";
        if (c.damage != nullptr)
            std::ofstream(path, std::ios::binary | std::ios::app) << c.damage;
        else
            std::ofstream(path, std::ios::binary | std::ios::trunc);
    }

    // damage before the restart point, and a file of another construction,
    // are refused before any file changes
    const struct {
        const char * file;
        const char * from;          // the text replaced, in the file's data lines or header
        const char * to;
        const char * refusal;
    } refused[] = {
        {"salt_eta.out", "5.00000 ", "abc     ", "salt_eta.out' is damaged before the restart point: line "},
        {"salt_U_NaCl.out", "ELEMENTS = 0 1 2 3 4 5 6 7 8 9 10 11 ", "ELEMENTS = 0 1 2 3 4 5 6 7 8 9 10 12 ",
         "salt_U_NaCl.out' holds other records than the project asks of it now: ELEMENTS = "},
    };
    const std::string rhoDamaged = readAll(dir.file("results/salt_rho.out"));
    const std::string moistureStopped = readAll(dir.file("results/moisture.out"));
    p.solverFlags.restart = true;
    // a test of the start checks them and changes none
    p.solverFlags.testInit = true;
    {
        MorvenaCvodeSolver s;
        EXPECT_TRUE(s.init(p)) << ::testing::PrintToString(messages.errors());
    }
    EXPECT_EQ(rhoDamaged, readAll(dir.file("results/salt_rho.out")));
    EXPECT_EQ(0u, readAll(dir.file("results/salt_aH2O.out")).size());
    for (const auto & r : refused) {
        SCOPED_TRACE(r.file);
        const std::string path = dir.file(std::string("results/") + r.file);
        const std::string stoppedText = readAll(path);
        std::string edited = stoppedText;
        const std::size_t at = edited.find(r.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, std::string(r.from).size(), r.to);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
        for (bool testInit : {true, false}) {
            p.solverFlags.testInit = testInit;
            MorvenaCvodeSolver s;
            EXPECT_FALSE(s.init(p)) << "test init " << testInit;
            const std::vector<std::string> errors = messages.errors();
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(r.refusal), std::string::npos) << errors.front();
            messages.entries.clear();
        }
        EXPECT_EQ(rhoDamaged, readAll(dir.file("results/salt_rho.out")));
        EXPECT_EQ(moistureStopped, readAll(dir.file("results/moisture.out")));
        std::ofstream(path, std::ios::binary | std::ios::trunc) << stoppedText;
    }

    {
        MorvenaCvodeSolver s;
        ASSERT_NO_FATAL_FAILURE(runToTheEnd(s, p));
    }
    for (const auto & c : cases) {
        SCOPED_TRACE(c.file);
        const Morvena5OutputData a = result(c.file);
        Morvena5OutputData b;
        ASSERT_TRUE(b.read(dir.file(std::string("results/") + c.file), false, err)) << err;
        const std::vector<std::string> lines = dataLines(dir.file(std::string("results/") + c.file));
        ASSERT_EQ(b.m_timePoints.size(), lines.size()) << "every line a record";
        ASSERT_EQ(c.fromStart ? 49u : 31u, b.m_timePoints.size());
        for (std::size_t r = 0; r < b.m_timePoints.size(); ++r) {
            const std::size_t hour = c.fromStart ? r : r + 18;
            ASSERT_DOUBLE_EQ(static_cast<double>(hour), b.m_timePoints[r]) << "record " << r;
            ASSERT_EQ(lines[r].back(), '\n');
            if (hour <= 17)
                EXPECT_EQ(stopped[c.file][hour], lines[r]) << "record " << r;
            ASSERT_EQ(a.m_values[hour].size(), b.m_values[r].size());
        }
    }
}
