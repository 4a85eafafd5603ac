// A conversion that succeeds gives a project that the project reader opens
// and the console solver sets up for a calculation, or "conversion.log" says
// what stands in the way: each old project is converted through the built
// library as the main program loads it, and each converted project is
// checked by a run of "morvena_solver -t" started in another working folder
// than the project's (every refusal is in the converter's start check of the
// log), then run from there: its first records are the old initial state,
// and what it applies is checked against hand values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

#include "base/DllHandler.h"
#include "base/Parameter.h"
#include "base/UnitList.h"
#include "base/UnitVector.h"
#include "model/MorProject.h"
#include "projconv/lib_print.h"
#include "projconv/lib_read.h"
#include "projconv/lib_units.h"
#include "projconv/mor_check.h"
#include "results/Morvena5OutputData.h"
#include "tests/projconv/ProjconvFixture.h"
#include "tests/projconv/ProjconvLibrary.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace converted_projects {

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::DATA_DIR;
using projconv_test::LIBRARY_DIR;
using projconv_test::PART_FILES;
using projconv_test::ProjconvBinding;
using projconv_test::TEST_DATA;

const std::string SOLVER = MORVENA_SOLVER_EXE;

/*! The part files of an old project by name. */
typedef std::map<std::string, std::string> Parts;

void replace(std::string & text, const std::string & from, const std::string & to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from << " in\n" << text;
    text.replace(at, from.size(), to);
}

/*! The fixture project without its climate data file (which it does not
    ship): the sun shines with a constant value. It starts at 15 C and 60 %,
    not at a calculation's defaults, and its temperature, relative humidity
    and moisture content are written for every element: a first record
    shows which initial state a run started from. */
Parts runnableProject() {
    Parts parts;
    for (const char * name : PART_FILES)
        parts[name] = test_support::readFile(TEST_DATA + "/project/" + name);
    std::string & spec = parts["conditions.txt"];
    replace(spec, "Course= DataFile\nDataFile= sun.ccd\n", "Course= Constant\nConstValue= 100 W/m2\n");
    replace(spec, "Value= 20 C", "Value= 15 C");
    replace(spec, "Value= 0.8 ---", "Value= 60 %");
    replace(parts["disc.txt"], "Element 2 2 1 1 : RelHum RH", "Element 0 0 0 0 : RelHum RH");
    replace(parts["disc.txt"], "\n[FluxOutputFiles]", "Element 0 0 0 0 : WatCont W\nwatcont.dat\n\n[FluxOutputFiles]");
    replace(parts["outp.txt"], "\n[FluxOutputs]",
            "FieldOutput WatCont Name= W NumSteps= 24 24 Write= 1 Store= 0 Unit= m3/m3 TimeMode= None TimeFormat= h "
            "IntgMode= Single\n\n[FluxOutputs]");
    return parts;
}

/*! \a text with \a more inserted before \a before. */
void insertBefore(std::string & text, const std::string & before, const std::string & more) {
    const std::size_t at = text.find(before);
    ASSERT_NE(std::string::npos, at) << before;
    text.insert(at, more);
}

/*! Adds the climate conditions \a entries to the conditions of \a p. */
void addClimate(Parts & p, const std::string & entries) {
    insertBefore(p["conditions.txt"], "\n[BoundaryConditions]", entries);
}

/*! Adds the boundary condition \a entry to the conditions of \a p and
    \a assignment to its discretisation. */
void addBoundary(Parts & p, const std::string & entry, const std::string & assignment) {
    insertBefore(p["conditions.txt"], "\n[InitialConditions]", entry);
    insertBefore(p["disc.txt"], "Right 4 4 1 1 : HeatCond", assignment);
}

/*! Adds a section of field conditions holding \a entry to the conditions
    of \a p, and one of field assignments holding \a assignment to its
    discretisation. */
void addField(Parts & p, const std::string & entry, const std::string & assignment) {
    insertBefore(p["conditions.txt"], "\n[ContactConditions]", "\n[FieldConditions]\n" + entry);
    insertBefore(p["disc.txt"], "\n[ContactAssignments]", "\n[FieldAssignments]\n" + assignment);
}

/*! Adds the initial conditions \a entries (none: "") to the conditions of
    \a p, and the section of initial ranges \a ranges (its heading and its
    lines; none: "") to its discretisation. */
void addInitial(Parts & p, const std::string & entries, const std::string & ranges) {
    insertBefore(p["conditions.txt"], "\n[ContactConditions]", entries);
    insertBefore(p["disc.txt"], "\n[ContactAssignments]", ranges.empty() ? ranges : "\n" + ranges);
}

/*! Runs the console solver with \a option on \a project, as a user does,
    started in the working folder \a folder (which holds its output). */
test_support::ProgramResult solver(const std::string & option, const std::string & project,
                                   const test_support::TempFolder & folder)
{
    const test_support::ProgramProcess p = test_support::startProgram(
        SOLVER, folder, { option, project }, "solver" + option, { "/usr/bin/env", "-C", folder.path().string() });
    const int code = test_support::waitForProgram(p);
    return test_support::ProgramResult{ code, test_support::readFile(p.out), test_support::readFile(p.err) };
}

/*! Why "morvena_solver -t" refuses a converted project: the words of its
    refusal, and the note of "conversion.log" that names the same cause. */
struct Refusal {
    std::string solverSays;
    std::string logNote;
};

/*! The initial state of an old project, as its first output record shows it:
    the temperature in C and the relative humidity in % or the moisture
    content in m3/m3 of every element (one value for all elements, or one
    per element in the order of the result file). */
struct Start {
    std::vector<double> temperature = { 15 };
    std::string         moistureFile = "relhum.out";
    std::vector<double> moisture = { 60 };
};

/*! A start of the fixture at \a temperature C with the moisture \a moisture
    of \a file. */
Start startAt(std::vector<double> temperature, std::vector<double> moisture = { 60 },
              const std::string & file = "relhum.out")
{
    return Start{ std::move(temperature), file, std::move(moisture) };
}

/*! One old project: what is changed in the runnable fixture, lines the
    converted project holds and does not hold, lines of "conversion.log",
    why a calculation refuses it (none: its set-up passes and it is run),
    the initial state of the old project, and texts the log does not hold. */
struct Case {
    const char *                        name;
    std::function<void(Parts &)>        edit;
    std::vector<std::string>            written;
    std::vector<std::string>            reported;
    std::vector<std::string>            notWritten;
    Refusal                             refused = {};
    Start                               start = {};
    std::vector<std::string>            notReported = {};
    /*! Checks of what the run applied, on its results folder (none: only
        the first records). */
    std::function<void(const std::string &)> applied = {};
    /*! Why the run stops after its start passed (none: it ends), and the
        note of "conversion.log" that names the cause. */
    Refusal                             stops = {};
};

const std::string FIXTURE_BOUNDARIES =
    "Left 1 1 1 1 : HeatCond Outside heat\nLeft 1 1 1 1 : DampfDiff Outside vapour\nLeft 1 1 1 1 : ShWRad Sun\n"
    "Right 4 4 1 1 : HeatCond Inside heat\nRight 4 4 1 1 : VapDiff Inside vapour\n";

/*! The fixture's boundary assignments replaced by \a assignments. */
void boundaries(Parts & p, const std::string & assignments) {
    replace(p["disc.txt"], FIXTURE_BOUNDARIES, assignments);
}

/*! The outside air of the fixture at a constant 0 C (\a course: its course lines). */
void coldOutside(Parts & p, const std::string & course = "Course= Constant\nConstValue= 0 C\n") {
    replace(p["conditions.txt"],
            "Climate= Temperature Name= Outside\nCourse= Sine\nMeanValue= 10 C\nAmplitude1= 8 K\nPeriod1= 365 d\n"
            "PhaseShift1= 0 d\n",
            "Climate= Temperature Name= Outside\n" + course);
}

/*! A climate data file of the outside air at a constant 0 C. */
const std::string COLD_CCD = "TEMPER   C\n\n     0  0:00:00  0\n   365  0:00:00  0\n";

/*! The fixture in two rows of 0.5 m: eight elements. */
void twoRows(Parts & p) {
    replace(p["disc.txt"], "YUnit= 1 m\nColumnGeometry= Plane", "YUnit= 0.5 0.5 m\nColumnGeometry= Plane\nRowGeometry= Plane");
    replace(p["disc.txt"], "Element 1 3 1 1 : Brick\nElement 4 4 1 1 : Brick1\n",
            "Element 1 3 1 2 : Brick\nElement 4 4 1 2 : Brick1\n");
}

/*! Sets the balance switches of the fixture: moisture, air, energy. */
void balances(Parts & p, int moisture, int air, int energy) {
    replace(p["init.txt"], "MstEqu= 1\nAirEqu= 0\nSalEqu= 0\nEneEqu= 1\n",
            "MstEqu= " + std::to_string(moisture) + "\nAirEqu= " + std::to_string(air) + "\nSalEqu= 0\nEneEqu= "
            + std::to_string(energy) + "\n");
}

/*! The result file \a path as written. */
MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData resultFile(const std::string & path) {
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData data;
    std::string error;
    EXPECT_TRUE(data.read(path, false, error)) << path << ": " << error;
    return data;
}

/*! The temperatures of the last record of "temper.out" in \a results. */
std::vector<double> lastTemperatures(const std::string & results) {
    const auto data = resultFile(results + "temper.out");
    if (data.m_timePoints.empty())
        return {};
    const auto last = data.m_values[data.m_timePoints.size() - 1];
    return std::vector<double>(last.begin(), last.end());
}

/*! A wall of one row that exchanges heat with 0 C air on both surfaces
    (and with nothing else) cools from 15 C on both: each surface element is
    colder than its neighbour inside, and no element reaches the air's
    temperature or stays at its start. With the left surface alone the
    right element would be the warmest. */
void cooledOnBothSurfaces(const std::string & results) {
    const std::vector<double> t = lastTemperatures(results);
    ASSERT_EQ(4u, t.size());
    for (double v : t) {
        EXPECT_LT(v, 14.0);
        EXPECT_GT(v, 0.0);
    }
    EXPECT_LT(t[0], t[1]);
    EXPECT_LT(t[3], t[2]);
}

/*! Every element of the construction of two rows, each of which has a
    surface towards 0 C air, cools from 15 C (and not below the air). */
void everyElementCooled(const std::string & results) {
    const std::vector<double> t = lastTemperatures(results);
    ASSERT_EQ(8u, t.size());
    // thin enough to reach the air's temperature within the two days
    for (double v : t) {
        EXPECT_LT(v, 14.0);
        EXPECT_GT(v, -0.01);
    }
}

/*! The flux output "heatflux.out" sums \a sides sides (counted by hand). */
std::function<void(const std::string &)> fluxOverSides(std::size_t sides) {
    return [sides](const std::string & results) {
        const auto data = resultFile(results + "heatflux.out");
        EXPECT_EQ(sides, data.m_nums.size());
        ASSERT_FALSE(data.m_timePoints.empty());
        for (double v : data.m_values[0])
            EXPECT_TRUE(std::isfinite(v));
    };
}

std::vector<Case> cases() {
    return {
        // the old project's initial state is where a run starts
        { "fixture", [](Parts &) {},
          { "      TYPE               = INITIALCOND\n      RANGE              =  0  0    3   0\n"
            "      NAME               = TEMPER Start\n      LOCATION           = ELEMENT\n"
            "      CONDITION_TYPE     = TEMPER\n",
            "      TYPE               = INITIALCOND\n      RANGE              =  0  0    3   0\n"
            "      NAME               = RELHUM Start\n      LOCATION           = ELEMENT\n"
            "      CONDITION_TYPE     = RELHUM\n" },
          {}, {} },
        { "initial moisture content in Vol%", [](Parts & p) {
              replace(p["conditions.txt"], "Initial= RelHum Name= Start\nSetting= Given\nValue= 60 %",
                      "Initial= MoistCont Name= Start\nSetting= Given\nValue= 5 Vol%"); },
          { "      CONDITION_TYPE     = MSTCONT\n" }, {}, {}, {}, startAt({ 15 }, { 0.05 }, "watcont.out") },
        { "initial moisture content above the effective saturation", [](Parts & p) {
              replace(p["conditions.txt"], "Initial= RelHum Name= Start\nSetting= Given\nValue= 60 %",
                      "Initial= MoistCont Name= Start\nSetting= Given\nValue= 40 Vol%"); },
          {},
          { "- Initial moisture content 0.4 m3/m3 of \"MSTCONT Start\" is above the effective saturation 0.3 m3/m3 of "
            "material \"Brick\": a calculation starts there from the effective saturation.\n",
            "- Initial moisture content 0.4 m3/m3 of \"MSTCONT Start\" is above the effective saturation 0.35 m3/m3 "
            "of material \"Brick1\": a calculation starts there from the effective saturation.\n" },
          {}, {}, startAt({ 15 }, { 0.3, 0.3, 0.3, 0.35 }, "watcont.out") },
        { "German project", [](Parts & p) {
              replace(p["conditions.txt"],
                      "[InitialConditions]\nInitial= Temperature Name= Start\nSetting= Given\nValue= 15 C\n"
                      "Initial= RelHum Name= Start\nSetting= Given\nValue= 60 %\n",
                      "[Anfangsbedingungen]\nAnfang= Temperatur Name= Start\nEinstellung= Gegeben\nWert= 18 C\n"
                      "Anfang= RelFeu Name= Start\nEinstellung= Gegeben\nWert= 60 %\n"); },
          {}, {}, {}, {}, startAt({ 18 }) },
        { "initial ranges of the old project", [](Parts & p) {
              addInitial(p, "Initial= Temperature Name= Warm\nSetting= Given\nValue= 25 C\n",
                         "[InitialAssignments]\nElement 1 2 1 1 : Temperatur Start\n"
                         "Element 3 4 1 1 : Temperature Warm\nElement 0 0 0 0 : RelHum Start\n"); },
          { "      RANGE              =   0   0   1   0\n      NAME               = TEMPER Start\n",
            "      RANGE              =   2   0   3   0\n      NAME               = TEMPER Warm\n" },
          {}, {}, {}, startAt({ 15, 15, 25, 25 }) },
        // two rows: a range of two rectangles, the temperature given in K; the
        // elements of a result file run down each column in turn
        { "initial ranges of a construction of two rows", [](Parts & p) {
              replace(p["disc.txt"], "YUnit= 1 m\nColumnGeometry= Plane",
                      "YUnit= 0.5 0.5 m\nColumnGeometry= Plane\nRowGeometry= Plane");
              replace(p["disc.txt"], "Element 1 3 1 1 : Brick\nElement 4 4 1 1 : Brick1\n",
                      "Element 1 3 1 2 : Brick\nElement 4 4 1 2 : Brick1\n");
              addInitial(p, "Initial= Temperature Name= Cold\nSetting= Given\nValue= 263.15 K\n",
                         "[InitialAssignments]\nElement 0 0 0 0 : Temperature Start\n"
                         "Element 1 1 2 2 , 4 4 1 1 : Temperature Cold\nElement 0 0 0 0 : RelHum Start\n"); },
          { "      RANGE              =   0   1   0   1\n      NAME               = TEMPER Cold\n",
            "      RANGE              =   3   0   3   0\n      NAME               = TEMPER Cold\n" },
          {}, {}, {}, startAt({ 15, -10, 15, 15, 15, 15, -10, 15 }) },
        { "German initial ranges", [](Parts & p) {
              addInitial(p, "Anfang= Temperatur Name= Warm\nEinstellung= Gegeben\nWert= 18 C\n",
                         "[Anfangszuweisungen]\nElement 0 0 0 0 : Temperatur Start\n"
                         "Element 1 2 1 1 : Temperatur Warm\nElement 0 0 0 0 : RelFeu Start\n"); },
          {}, {}, {}, {}, startAt({ 18, 18, 15, 15 }) },
        { "initial ranges that leave elements out", [](Parts & p) {
              addInitial(p, "", "[InitialAssignments]\nElement 1 4 1 1 : Temperature Start\n"
                                "Element 1 2 1 1 : RelHum Start\n"); },
          {}, { "- 2 of 4 elements lie in no initial range of a moisture condition: they start from the default "
                "initial state.\n" },
          {}, {}, startAt({ 15 }, { 60, 60, 80, 80 }) },
        { "initial range of an unknown condition", [](Parts & p) {
              addInitial(p, "", "[InitialAssignments]\nElement 0 0 0 0 : Temperature Nowhere\n"
                                "Element 0 0 0 0 : RelHum Start\n"); },
          {}, { "Initial condition not foundTemperature.Nowhere" }, { "TEMPER Start\n      LOCATION" }, {}, startAt({ 20 }) },
        { "initial condition without a value", [](Parts & p) {
              replace(p["conditions.txt"], "Setting= Given\nValue= 15 C\n", "Setting= None\n"); },
          {}, { "- Initial condition \"TEMPER Start\" has no value: not assigned.\n"
                "- No initial temperature condition has a value: the construction starts from the default initial "
                "state.\n" },
          { "TEMPER Start\n      LOCATION" }, {}, startAt({ 20 }) },
        { "initial relative humidity out of range", [](Parts & p) { replace(p["conditions.txt"], "Value= 60 %", "Value= 150 %"); },
          {}, { "- Initial condition \"RELHUM Start\" has no value: not assigned.\n"
                "- No initial moisture condition has a value: the construction starts from the default initial "
                "state.\n" },
          {}, {}, startAt({ 15 }, { 80 }) },
        // what a range of a condition without a value starts from is what the ranges before it give
        { "initial ranges of a condition without a value", [](Parts & p) {
              addInitial(p, "Initial= Temperature Name= Empty\nSetting= None\n",
                         "[InitialAssignments]\nElement 0 0 0 0 : Temperature Start\nElement 1 2 1 1 : Temperature Empty\n"
                         "Element 4 4 1 1 : Temperature Empty\nElement 0 0 0 0 : RelHum Start\n"); },
          {}, { "[ASSIGNMENTS]\n- Initial condition \"TEMPER Empty\" has no value: not assigned.\n" },
          { "TEMPER Empty\n      LOCATION" }, {}, startAt({ 15 }),
          // one note for the condition, not one per range; its elements start from the ranges before
          { "not assigned.\n- Initial condition \"TEMPER Empty\"", "elements lie in no initial range" } },
        { "initial ranges that take no moisture condition", [](Parts & p) {
              addInitial(p, "", "[InitialAssignments]\nElement 0 0 0 0 : Temperature Start\n"); },
          {}, { "- 4 of 4 elements lie in no initial range of a moisture condition: they start from the default "
                "initial state.\n" },
          { "RELHUM Start\n      LOCATION" }, {}, startAt({ 15 }, { 80 }) },
        { "initial temperature of absolute zero", [](Parts & p) { replace(p["conditions.txt"], "Value= 15 C", "Value= -273.15 C"); },
          { "      VALUE              =  -273.150000 C\n" }, {}, {},
          { "is at or below absolute zero (0 K)!",
            "\tVALUE = 0 K is at or below absolute zero, which a calculation refuses ---- [INIT_COND]\tInitial\tTEMPER"
            "\tStart\n" } },
        { "two initial temperatures without ranges", [](Parts & p) {
              addInitial(p, "Initial= Temperature Name= Second\nSetting= Given\nValue= 25 C\n", ""); },
          {}, { "- Initial conditions \"TEMPER Start\" and \"TEMPER Second\" have no initial ranges and start the whole "
                "construction: a calculation takes the last one, \"TEMPER Second\".\n" },
          {}, {}, startAt({ 25 }) },
        { "initial gas pressure", [](Parts & p) {
              addInitial(p, "Initial= GasPress Name= Air\nSetting= Given\nValue= 101325 Pa\n", ""); },
          {}, { "\tNot converted ---- [INIT_COND]\tInitial\tGASPRESS\tAir\n" }, { "GASPRESS Air" } },
        { "period in weeks", [](Parts & p) { replace(p["conditions.txt"], "Period1= 365 d", "Period1= 52 w"); },
          { "      OSCPERIOD1         = 3.144960e+07 s\n" }, {}, {} },
        { "column widths in km", [](Parts & p) {
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 0.00001 0.0001 0.0001 0.00002 km"); },
          { "  X_STEPS                  =    0.010000   0.100000   0.100000   0.020000 m\n" }, {}, {} },
        { "row height in um", [](Parts & p) { replace(p["disc.txt"], "YUnit= 1 m", "YUnit= 1000000 um"); },
          { "  Y_STEPS                  =    1.000000 m\n" }, {}, {} },
        { "climate values in MPa, bar, km/h and kg/m2d", [](Parts & p) {
              addClimate(p,
                  "Climate= VapPress Name= Vapour\nCourse= Constant\nConstValue= 0.0012 MPa\n"
                  "Climate= GasPress Name= Air\nCourse= Constant\nConstValue= 1.01325 bar\n"
                  "Climate= WindVel Name= Wind\nCourse= Constant\nConstValue= 18 km/h\n"
                  "Climate= WatFlux Name= Water\nCourse= Constant\nConstValue= 8.64 kg/m2d\n"); },
          { "      CONSTVALUE         = 1200.000000 Pa\n", "      CONSTVALUE         = 1.013250e+05 Pa\n",
            "      CONSTVALUE         =   5.000000 m/s\n", "      CONSTVALUE         = 1.000000e-04 kg/m2s\n" },
          {}, {} },
        { "output unit kg/m2d", [](Parts & p) {
              replace(p["outp.txt"], "Unit= W/m2 TimeMode= Mean", "Unit= kg/m2d TimeMode= Mean"); },
          { "      VALUE_UNIT         = kg/m2s\n" }, {}, {} },
        { "discretisation without latitude beside a short-wave radiation boundary", [](Parts & p) {
              replace(p["disc.txt"], "Version= 51", "Version= 49");
              replace(p["disc.txt"], "Latitude= 50 Deg\nGroundReflectivity= 0.2 ---\n", ""); },
          {},
          { "\tNot specified, line left out: LATITUDE ---- [WALL_DATA]\tWall_X\n",
            "\tNot specified, line left out: GRDREFLE ---- [BOUND_COND]\tBoundary\tSHWRAD\tSun\n" },
          { "not specified" } },
        { "empty rectangles", [](Parts & p) {
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 4 2 1 1 : Brick\n");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatCond Inside heat",
                      "Right 4 4 1 1 , 4 3 1 1 : HeatCond Inside heat"); },
          {},
          { "- Empty range (columns 4 to 2, rows 1 to 1) of MATERIAL \"Brick\" not written.\n",
            "- Empty range (columns 4 to 3, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\" not written.\n" },
          { "RANGE              =   3   0   1   0", "RANGE              =   3   0   2   0" } },
        { "reversed rectangle after the whole construction", [](Parts & p) {
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 1 3 1 1 : Brick\n", "Element 0 0 0 0 , 5 3 1 1 : Brick\n"); },
          {},
          { "- Empty range (columns 5 to 3, rows 1 to 1) of MATERIAL \"Brick\" not written.\n" },
          { "RANGE              =   4   0   2   0" } },
        { "material that matches nothing", [](Parts & p) {
              // a fifth column of a material that is not there: no element, as in the old program
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 5 5 1 1 : Plaster\n"); },
          { "      NAME               = VOID\n" },
          { "- Material \"Plaster\" not found: its range is written as VOID (no elements).\n",
            "MaterialName=Plaster\n" },
          { "NAME               = Plaster" } },
        { "long-wave exchange of a vertical wall", [](Parts & p) {
              addClimate(p, "Climate= CloudCov Name= Clouds\nCourse= Constant\nConstValue= 0.5 ---\n");
              addBoundary(p, "Boundary= LoWRad Name= Sky\nSetting= Exchange\nTimeLimits= 0 s 0 s\nEmissivity= 0.9 ---\n"
                             "Temperature= Outside\nRelHum= Outside\nCloudCov= Clouds\n",
                          "Left 1 1 1 1 : LoWRad Sky\n"); },
          { "      KIND               = BOLTZMAN\n      FLAGS              = INCLUDE_RH_CLOUD\n"
            "      SUREMISS           = 1.800000 -\n" },
          { "\tClimate condition \"Sky temperature\" (SKYTEMP) not given, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tLOWRAD\tSky\n" },
          {},
          { "Parameter 'SUREMISS' out of range (must be <= 1 -).",
            "\tSUREMISS = 1.800000 - is above 1, which a calculation refuses ---- [BOUND_COND]\tBoundary\tLOWRAD\tSky\n" } },
        // type words that the project reader does not know refuse the whole project
        { "climate condition of water content", [](Parts & p) {
              addClimate(p, "Climate= WatCont Name= Wet\nCourse= Constant\nConstValue= 0.1 m3/m3\n"); },
          {}, {}, { "WATCONT" } },
        { "vapour exchange by an air flow rate", [](Parts & p) {
              addField(p, "Field= VapChange Name= Air\nSetting= Standard\nTimeLimit= 0 s 0 s\n"
                          "AirFlowRate= 0.001 m3/s\nTemperature= Outside\nRelHum= Outside\n",
                       "Element 2 2 1 1 : VapChange Air\n"); },
          { "      TYPE               = AIRCHANGE\n      NAME               = AIRCHANGE Air\n"
            "      FLAGS                    = USE_FLOWRATE\n",
            "      CONDITION_TYPE     = AIRCHANGE\n" },
          {}, { "VAPCHANGE" } },
        { "initial condition of several values", [](Parts & p) { replace(p["conditions.txt"], "Value= 15 C", "Value= 15 21 C"); },
          { "      VALUE              =   15.000000 C\n" },
          { "\tOnly the first of 2 values written: VALUE ---- [INIT_COND]\tInitial\tTEMPER\tStart\n" }, {} },
        { "vapour diffusion resistance of a contact", [](Parts & p) {
              replace(p["conditions.txt"], "Contact= TheCond Name= Joint\nTimeLimits= 0 s 0 s\nResistance= 0.05 m2K/W\n",
                      "Contact= VapDiff Name= Joint\nTimeLimits= 0 s 0 s\nResistance= 1e9 s/m\n");
              replace(p["disc.txt"], "TheCond Joint", "VapDiff Joint"); },
          { "      VAPDIFFRES         = 1.000000e+09 m/s\n" }, {}, {} },
        // what a calculation refuses and the conversion can tell is reported
        { "boundary condition without a setting", [](Parts & p) {
              addBoundary(p, "Boundary= HeatCond Name= Off\nSetting= None\nTimeLimits= 0 s 0 s\n",
                          "Left 1 1 1 1 : HeatCond Off\n"); },
          {}, {}, {},
          { "Invalid kind type of the boundary condition 'HEATCOND Off'!",
            "\tNot converted ---- [BOUND_COND]\tBoundary\tHEATCOND\tOff\n" } },
        { "vapour flux of a climate condition that is not converted", [](Parts & p) {
              addClimate(p, "Climate= VapFlux Name= Flow\nCourse= Constant\nConstValue= 0 kg/m2s\n");
              addBoundary(p, "Boundary= VapDiff Name= Flux\nSetting= Flux\nTimeLimits= 0 s 0 s\nTemperature= Outside\n"
                             "VapFlux= Flow\n",
                          "Left 1 1 1 1 : VapDiff Flux\n"); },
          {}, {}, {},
          { "Error in boundary condition 'VAPDIFF Flux' with type 'Vapor diffusion'.",
            "\tClimate condition VAPFLUX \"Flow\" not converted, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tVAPDIFF\tFlux\n" } },
        { "water contact driven by a water content climate", [](Parts & p) {
              addClimate(p, "Climate= WatCont Name= WC\nCourse= Constant\nConstValue= 0.1 m3/m3\n");
              addBoundary(p, "Boundary= WatContact Name= Wet\nSetting= Surface\nTimeLimits= 0 s 0 s\nWatCont= WC\n"
                             "Temperature= Outside\nSaltMass= 0 kg/kg\n",
                          "Left 1 1 1 1 : WatContact Wet\n"); },
          {}, {}, {},
          { "Climate condition of type 'Pressure head' needs to be specified!",
            "\tClimate condition WATCONT \"WC\" not converted, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tWATCONTC\tWet\n" } },
        { "walls leaning over", [](Parts & p) {
              replace(p["disc.txt"], "Inclination= 90 Deg\n", "Inclination= 135 Deg\n");
              addClimate(p, "Climate= DirRad Name= Dir\nCourse= Constant\nConstValue= 100 W/m2\n"
                            "Climate= DifRad Name= Dif\nCourse= Constant\nConstValue= 50 W/m2\n");
              addBoundary(p, "Boundary= ShWRad Name= Direct\nSetting= Extended\nTimeLimits= 0 s 0 s\nAbsorptivity= 0.6 ---\n"
                             "OwnOrientation= 180 Deg\nOwnInclination= 120 Deg\nOwnWall= 1\nDirRad= Dir\nDifRad= Dif\n",
                          "Left 1 1 1 1 : ShWRad Direct\n"); },
          {},
          { "\tINCLINATION = 135.000000 Deg is outside 0 to 90 Deg, which a calculation refuses ---- [WALL_DATA]"
            "\tWall_X\n" },
          {},
          // the own wall's number counts the walls of every conversion in the process
          { "Parameter 'INCLINATION' out of range (must be <= 1.5708 Rad).",
            "\tINCLINATION = 120.000000 Deg is outside 0 to 90 Deg, which a calculation refuses ---- [WALL_DATA]" } },
        { "long-wave exchange in a gap of one element", [](Parts & p) {
              addField(p, "Field= LWRadiation Name= Gap\nSetting= Standard\nTimeLimit= 0 s 0 s\n"
                          "EmissCoeff1= 0.9 ---\nEmissCoeff2= 0.9 ---\nDirection= 1\n",
                       "Element 2 2 1 1 : LWRadiation Gap\n"); },
          {}, {}, {},
          { "Range must have at least 3 elements in X-direction.",
            "- Range (columns 2 to 2, rows 1 to 1) of FIELDCOND \"LW_RADIATION Gap\" has fewer than 3 elements in "
            "X-direction, which a calculation refuses.\n" } },
        // an assignment that the old program attached to no side is not written
        { "boundary condition on an inner side", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatCond Inside heat", "Right 2 2 1 1 : HeatCond Inside heat"); },
          {},
          { "- Range (columns 2 to 2, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\" selects no sides: not "
            "written.\n" },
          { "NAME               = HEATCOND Inside heat\n      LOCATION" } },
        { "contact condition beside a cell without element", [](Parts & p) {
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Plaster\n"); },
          {},
          { "- Range (columns 3 to 3, rows 1 to 1) of CONTACTCOND \"THECOND Joint\" selects no sides: not written.\n",
            // nor is the heat flux output on the right side of the missing cell: a run refuses a file without values
            "- Output \"heatflux.out\" selects no sides: not written.\n" },
          { "NAME               = THECOND Joint\n      LOCATION", "heatflux.out" } },
        { "contact condition of two rows beside a cell without element", [](Parts & p) {
              replace(p["disc.txt"], "YUnit= 1 m\nColumnGeometry= Plane",
                      "YUnit= 0.5 0.5 m\nColumnGeometry= Plane\nRowGeometry= Plane");
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 4 4 2 2 : Plaster\n");
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Right 3 3 1 2 : TheCond Joint"); },
          {}, {}, {},
          { "Contact condition must be between material layers!",
            "- Range (columns 3 to 3, rows 1 to 2) of CONTACTCOND \"THECOND Joint\" reaches a side without an element "
            "on both sides: a calculation refuses a contact condition there unless a boundary condition is assigned "
            "to that side.\n" } },
        // an old location of several sides reaches those sides: a condition
        // the edges of its range, an output the sides of its edge columns or rows
        { "both surfaces exchanging with cold air", [](Parts & p) {
              coldOutside(p);
              boundaries(p, "LeftRight 1 4 1 1 : HeatCond Outside heat\nSides 1 4 1 1 : VapDiff Outside vapour\n"); },
          { "      RANGE              =   0   0   3   0\n      NAME               = HEATCOND Outside heat\n"
            "      LOCATION           = LEFT RIGHT\n",
            // in one row the sides of a selection of all sides are its left and right sides
            "      NAME               = VAPDIFF Outside vapour\n      LOCATION           = LEFT RIGHT\n" },
          {}, {}, {}, {}, {}, cooledOnBothSurfaces },
        { "every side of a construction of two rows", [](Parts & p) {
              coldOutside(p);
              twoRows(p);
              boundaries(p, "Sides 0 0 0 0 : HeatCond Outside heat\n"); },
          { "      RANGE              =  0  0    3   1\n      NAME               = HEATCOND Outside heat\n"
            "      LOCATION           = LEFT RIGHT TOP BOTTOM\n" },
          {}, {}, {}, {}, {}, everyElementCooled },
        { "top and bottom of a construction of two rows", [](Parts & p) {
              coldOutside(p);
              twoRows(p);
              boundaries(p, "TopBottom 0 0 0 0 : HeatCond Outside heat\n");
              // a side without a condition takes no part in a calculation
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Right 3 3 1 1 : HeatFlux Q"); },
          { "      NAME               = HEATCOND Outside heat\n      LOCATION           = TOP BOTTOM\n" },
          {}, {}, {}, {}, {}, everyElementCooled },
        { "top and bottom one by one", [](Parts & p) {
              coldOutside(p);
              twoRows(p);
              boundaries(p, "Top 0 0 0 0 : HeatCond Outside heat\nBottom 0 0 0 0 : HeatCond Outside heat\n");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Right 3 3 1 1 : HeatFlux Q"); },
          { "      NAME               = HEATCOND Outside heat\n      LOCATION           = TOP\n",
            "      NAME               = HEATCOND Outside heat\n      LOCATION           = BOTTOM\n" },
          {}, {}, {}, {}, {}, everyElementCooled },
        // the old selection took only the right side of column 3 (between two materials)
        { "contact condition on left and right", [](Parts & p) {
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "LeftRight 3 3 1 1 : TheCond Joint"); },
          { "      RANGE              =   2   0   2   0\n      NAME               = THECOND Joint\n"
            "      LOCATION           = RIGHT\n" },
          {}, { "LOCATION           = LEFT RIGHT" } },
        { "flux output on left and right", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "LeftRight 1 4 1 1 : HeatFlux Q"); },
          { "      TYPE               = FLUXOUTPUT\n      RANGE              =   0   0   0   0\n"
            "      NAME               = heatflux.out\n      LOCATION           = LEFT\n",
            "      TYPE               = FLUXOUTPUT\n      RANGE              =   3   0   3   0\n"
            "      NAME               = heatflux.out\n      LOCATION           = RIGHT\n" },
          { "- Range (columns 1 to 4, rows 1 to 1) of FLUXOUTPUT \"heatflux.out\": 3 sides inside the range that the "
            "old project took are not reached (a range reaches the sides of its edges).\n" },
          { "SIDES =" }, {}, {}, {}, fluxOverSides(2) },
        { "flux output on every side of two rows", [](Parts & p) {
              twoRows(p);
              boundaries(p, "Sides 0 0 0 0 : HeatCond Outside heat\n");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Sides 0 0 0 0 : HeatFlux Q"); },
          { "      TYPE               = FLUXOUTPUT\n      RANGE              =   0   0   0   1\n"
            "      NAME               = heatflux.out\n      LOCATION           = LEFT\n",
            "      TYPE               = FLUXOUTPUT\n      RANGE              =   0   1   3   1\n"
            "      NAME               = heatflux.out\n      LOCATION           = BOTTOM\n" },
          {}, {}, {}, startAt({ 15 }), {},
          // 2 left, 2 right, 4 top and 4 bottom sides of the grid's border
          fluxOverSides(12) },
        // the old selection took the right side of column 2 beside the cell
        // without element too; a range reaches its edge only
        { "boundary condition beside a cell without element inside its range", [](Parts & p) {
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 1 3 1 1 : Brick\nElement 4 4 1 1 : Brick1\n",
                      "Element 1 2 1 1 : Brick\nElement 3 3 1 1 : Plaster\nElement 4 5 1 1 : Brick1\n");
              boundaries(p, "Left 1 1 1 1 : HeatCond Outside heat\nRight 1 5 1 1 : HeatCond Inside heat\n");
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Right 4 4 1 1 : TheCond Joint");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Right 5 5 1 1 : HeatFlux Q"); },
          { "      RANGE              =   0   0   4   0\n      NAME               = HEATCOND Inside heat\n"
            "      LOCATION           = RIGHT\n" },
          { "- Range (columns 1 to 5, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\": 1 sides inside the range "
            "that the old project took are written as ranges of their own (a range reaches the sides of its edges).\n" },
          {}, {}, {} },
        { "boundary condition of left and right beside a cell without element only", [](Parts & p) {
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 1 3 1 1 : Brick\nElement 4 4 1 1 : Brick1\n",
                      "Element 1 2 1 1 : Brick\nElement 3 3 1 1 : Plaster\nElement 4 5 1 1 : Brick1\n");
              boundaries(p, "Left 1 1 1 1 : HeatCond Outside heat\nRight 5 5 1 1 : HeatCond Inside heat\n"
                            "LeftRight 2 4 1 1 : HeatCond Inside heat\n");
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Right 4 4 1 1 : TheCond Joint");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Right 5 5 1 1 : HeatFlux Q"); },
          { "      RANGE              =   1   0   1   0\n      NAME               = HEATCOND Inside heat\n"
            "      LOCATION           = RIGHT\n",
            "      RANGE              =   3   0   3   0\n      NAME               = HEATCOND Inside heat\n"
            "      LOCATION           = LEFT\n" },
          { "- Range (columns 2 to 4, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\": 2 sides inside the range "
            "that the old project took are written as ranges of their own (a range reaches the sides of its edges).\n" },
          { "LOCATION           = \n", "RANGE              =   1   0   3   0" }, {}, {} },
        // a condition of one side over a range reaches what the old one took
        // there, not the edge of the range (a contact condition on a border side
        // without a boundary condition is refused)
        { "contact condition of one side over a range", [](Parts & p) {
              boundaries(p, "Left 1 1 1 1 : HeatCond Outside heat\n");
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Right 1 4 1 1 : TheCond Joint");
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q", "Right 3 3 1 1 : HeatFlux Q"); },
          { "      TYPE               = CONTACTCOND\n      RANGE              =   2   0   2   0\n"
            "      NAME               = THECOND Joint\n      LOCATION           = RIGHT\n" },
          { "- Range (columns 1 to 4, rows 1 to 1) of CONTACTCOND \"THECOND Joint\": 1 sides inside the range that the "
            "old project took are written as ranges of their own (a range reaches the sides of its edges).\n" },
          { "      RANGE              =   0   0   3   0\n      NAME               = THECOND Joint\n" } },
        // a contact condition of every side takes the material interfaces inside its range
        { "contact condition of every side of two rows", [](Parts & p) {
              twoRows(p);
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Seiten 0 0 0 0 : TheCond Joint"); },
          { "      TYPE               = CONTACTCOND\n      RANGE              =   2   0   2   1\n"
            "      NAME               = THECOND Joint\n      LOCATION           = RIGHT\n" },
          { "- Range (columns 0 to 0, rows 0 to 0) of CONTACTCOND \"THECOND Joint\": 2 sides inside the range that the "
            "old project took are written as ranges of their own (a range reaches the sides of its edges).\n" },
          {}, {}, startAt({ 15 }, { 60 }) },
        // what a calculation refuses is named with the old entry it comes from
        { "flux output on a side without a condition", [](Parts & p) {
              twoRows(p);
              boundaries(p, "TopBottom 0 0 0 0 : HeatCond Outside heat\n"); },
          {}, {}, {},
          { "Output file 'heatflux.out' (time mean of the flux output format 'HeatFlux Q') covers no side",
            "- A calculation refuses to start: Output file 'heatflux.out' (time mean of the flux output format "
            "'HeatFlux Q') covers no side: its assignments give no side location (LEFT, RIGHT, TOP or BOTTOM) of an "
            "element, so it has no value to write. Assign it with the sides whose flux it shall give, or remove it. "
            "[old entry: output HeatFlux Q -> heatflux.dat (disc.txt)]\n" } },
        // a field and a flux output of one result file name: the old program kept
        // them in folders of their own
        { "one result file name in two output classes", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q\nheatflux.dat", "Right 4 4 1 1 : HeatFlux Q\ntemper.dat"); },
          { "      NAME               = temper_fluxes.out\n      OUTPUT_GRID        = single values grid\n",
            "      TYPE               = FLUXOUTPUT\n      RANGE              =   3   0   3   0\n"
            "      NAME               = temper_fluxes.out\n" },
          { "- Result file \"temper.dat\" of output \"HeatFlux Q\" is also a result file of the fields (the old "
            "program kept them in folders of their own): written as \"temper_fluxes.out\".\n" },
          {} },
        // a name made for a result file is none of the old project's names
        { "result file name made for a class that another output has", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q\nheatflux.dat",
                      "Right 4 4 1 1 : HeatFlux Q\ntemper.dat\nLeft 1 1 1 1 : HeatFlux Q\ntemper_fluxes.dat"); },
          { "      NAME               = temper_fluxes2.out\n", "      NAME               = temper_fluxes.out\n" },
          { "written as \"temper_fluxes2.out\".\n" }, {} },
        // a climate data file named relative to the old project is found from any working folder
        { "climate data file beside the project", [](Parts & p) {
              coldOutside(p, "Course= DataFile\nDataFile= outdoor.ccd\n");
              p["outdoor.ccd"] = COLD_CCD;
              boundaries(p, "LeftRight 1 4 1 1 : HeatCond Outside heat\n"); },
          { "      FILENAME           = $(PROJECT_DIR)\\outdoor.ccd\n" }, {}, {}, {}, {}, {}, cooledOnBothSurfaces },
        { "climate data file in a folder of the project", [](Parts & p) {
              coldOutside(p, "Course= DataFile\nDataFile= klima\\outdoor.ccd\n");
              p["klima/outdoor.ccd"] = COLD_CCD;
              boundaries(p, "LeftRight 1 4 1 1 : HeatCond Outside heat\n"); },
          { "      FILENAME           = $(PROJECT_DIR)\\klima\\outdoor.ccd\n" }, {}, {}, {}, {}, {},
          cooledOnBothSurfaces },
        { "climate data file by its absolute name", [](Parts & p) {
              coldOutside(p, "Course= DataFile\nDataFile= @DIR@/data/outdoor.ccd\n");
              p["data/outdoor.ccd"] = COLD_CCD;
              boundaries(p, "LeftRight 1 4 1 1 : HeatCond Outside heat\n"); },
          { "/data/outdoor.ccd\n" }, {}, { "$(PROJECT_DIR)\\/" }, {}, {}, {}, cooledOnBothSurfaces },
        { "climate data file that is not there", [](Parts & p) {
              coldOutside(p, "Course= DataFile\nDataFile= missing.ccd\n"); },
          { "      FILENAME           = $(PROJECT_DIR)\\missing.ccd\n" },
          { "/missing.ccd\" not found, which a calculation needs ---- [CLIMATE_COND]\tClimate\tTEMPER\tOutside\n" },
          {},
          { "Could not open CCD file", "[old entry: Climate= Temperature Name= Outside, DataFile= missing.ccd" } },
        // a name of the old project never leads a converted one out of its folder
        { "climate data file named out of the project folder", [](Parts & p) {
              coldOutside(p, "Course= DataFile\nDataFile= ..\\outdoor.ccd\n");
              p["outdoor.ccd"] = COLD_CCD;
              boundaries(p, "LeftRight 1 4 1 1 : HeatCond Outside heat\n"); },
          { "      FILENAME           = $(PROJECT_DIR)\\outdoor.ccd\n" },
          { "\tClimate data file \"..\\outdoor.ccd\" leads out of the project folder, which a converted project does "
            "not follow: written as \"$(PROJECT_DIR)\\outdoor.ccd\" (put the file there, or name it by its absolute "
            "path) ---- [CLIMATE_COND]\tClimate\tTEMPER\tOutside\n" },
          { "..\\outdoor.ccd" }, {}, {}, {}, cooledOnBothSurfaces },
        // a result file is written into the results folder
        { "result file name with folders", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatFlux Q\nheatflux.dat", "Right 4 4 1 1 : HeatFlux Q\n..\\..\\q.dat"); },
          { "      NAME               = q.out\n      OUTPUT_GRID        = single values grid\n",
            "      TYPE               = FLUXOUTPUT\n      RANGE              =   3   0   3   0\n"
            "      NAME               = q.out\n" },
          { "- Result file \"..\\..\\q.dat\" of output \"HeatFlux Q\" names folders, which a result file of a "
            "calculation does not have (it is written into the project's results folder): written as \"q.out\".\n" },
          { "..\\q.out" } },
        // every combination of the balances: the run starts, or the log says why not
        { "moisture balance alone", [](Parts & p) { balances(p, 1, 0, 0); },
          { "    BALANCE_EQUATIONS  = MOISTURE \n" }, {}, {}, {}, startAt({}) },
        { "energy balance alone", [](Parts & p) { balances(p, 0, 0, 1); },
          { "    BALANCE_EQUATIONS  = ENERGY \n" }, {}, {}, {}, startAt({ 15 }, {}, "") },
        { "air balance alone", [](Parts & p) { balances(p, 0, 1, 0); },
          { "    BALANCE_EQUATIONS  = AIR\n" }, {}, {},
          { "The air flow calculation needs an air pressure boundary condition",
            "- The air balance is switched on, but no air pressure boundary condition (AIRPRESS) is assigned, which a "
            "calculation needs.\n" } },
        { "moisture and air balances", [](Parts & p) { balances(p, 1, 1, 0); },
          { "    BALANCE_EQUATIONS  = MOISTURE AIR\n" }, {}, {},
          { "The air flow calculation needs an air pressure boundary condition",
            "- The air balance is switched on, but no air pressure boundary condition (AIRPRESS) is assigned" } },
        { "air and energy balances", [](Parts & p) { balances(p, 0, 1, 1); },
          { "    BALANCE_EQUATIONS  = ENERGY AIR\n" }, {}, {},
          { "The air flow calculation needs an air pressure boundary condition",
            "- The air balance is switched on, but no air pressure boundary condition (AIRPRESS) is assigned" } },
        { "moisture, air and energy balances", [](Parts & p) { balances(p, 1, 1, 1); },
          { "    BALANCE_EQUATIONS  = ENERGY MOISTURE \n" },
          { "- The air balance of the combination of moisture, air and energy balances is not converted.\n" },
          { "AIRPRESS" } },
        { "air and energy balances with an air pressure boundary", [](Parts & p) {
              balances(p, 0, 1, 1);
              addClimate(p, "Climate= GasPress Name= Air\nCourse= Constant\nConstValue= 101325 Pa\n");
              addBoundary(p, "Boundary= AirPress Name= Wind\nSetting= Exchange\nTimeLimits= 0 s 0 s\n"
                             "Temperature= Outside\nRelHum= Outside\nGasPress= Air\nExCoeff= 1e-5 s/m\n",
                          "Left 1 1 1 1 : AirPress Wind\n"); },
          { "      CONDITION_TYPE     = AIRPRESS\n" }, {}, {}, {}, startAt({ 15 }, {}, ""), {}, {},
          { "Zero element found in diagonal!",
            "- Material \"Brick\" has no air permeability and is written air-tight: with the air balance switched on "
            "a calculation stops at its first step (\"Zero element found in diagonal!\").\n" } },
    };
}

void PrintTo(const Case & c, std::ostream * out) { *out << c.name; }

/*! The first record of the result file \a path holds \a expected: one value
    for every element, or one value per element. */
void expectFirstRecord(const std::string & path, const std::vector<double> & expected, double tolerance) {
    MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData data;
    std::string error;
    ASSERT_TRUE(data.read(path, false, error)) << path << ": " << error;
    ASSERT_FALSE(data.m_timePoints.empty()) << path;
    EXPECT_EQ(0.0, data.m_timePoints[0]) << path;
    const auto first = data.m_values[0];
    if (expected.size() != 1)
        ASSERT_EQ(expected.size(), first.size()) << path;
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_NEAR(expected.size() == 1 ? expected[0] : expected[i], first[i], tolerance)
            << path << ", element " << i + 1;
}

class ConvertedProjects : public ::testing::TestWithParam<Case> {};

TEST_P(ConvertedProjects, OpenAndSetUpOrSayWhyNot) {
    const Case & c = GetParam();
    ProjconvBinding library;
    ASSERT_TRUE(library.load());
    test_support::TempFolder tmp("projconv_run");
    Parts parts = runnableProject();
    c.edit(parts);
    for (auto & part : parts) {
        // "@DIR@" stands for the old project's folder
        for (std::size_t at = part.second.find("@DIR@"); at != std::string::npos; at = part.second.find("@DIR@"))
            part.second.replace(at, 5, tmp.path().string());
        std::filesystem::create_directories(std::filesystem::path(tmp.file(part.first)).parent_path());
        tmp.write(part.first, part.second);
    }
    // the converter's data files beside the library, as installed
    ASSERT_TRUE(library.convert(LIBRARY_DIR.c_str(), tmp.file("old.qpj").c_str())) << library.errorMessage();
    const std::string q5 = test_support::readFile(tmp.file("Q5_old.qpj"));
    const std::string log = test_support::readFile(tmp.file("conversion.log"));
    // the converter's start check writes no results beside the project
    EXPECT_FALSE(std::filesystem::exists(tmp.file("old.results")));
    for (const std::string & line : c.written)
        EXPECT_NE(std::string::npos, q5.find(line)) << line << "\n" << q5;
    for (const std::string & text : c.notWritten)
        EXPECT_EQ(std::string::npos, q5.find(text)) << text << "\n" << q5;
    for (const std::string & line : c.reported)
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;
    for (const std::string & text : c.notReported)
        EXPECT_EQ(std::string::npos, log.find(text)) << text << "\n" << log;

    // the project reader opens every converted project
    MORVENA::MorProject converted;
    std::string errorText;
    EXPECT_EQ(0, converted.read(ZBL::Path(tmp.file("Q5_old.qpj").c_str()), errorText)) << errorText << "\n" << q5;

    // the solver's set-up passes, or the log names what it refuses: the
    // converter's own start check says what the console solver's test says.
    // Both run from another working folder than the project's.
    test_support::TempFolder elsewhere("projconv_elsewhere");
    const test_support::ProgramResult test = solver("-t", tmp.file("Q5_old.qpj"), elsewhere);
    if (std::getenv("SHOW_SOLVER") != nullptr)
        std::cout << c.name << ": -t " << test.exitCode << "\n" << test.out << test.err << "\n" << log;
    const std::size_t check = log.find("[START CHECK]\n");
    if (!c.refused.solverSays.empty()) {
        EXPECT_NE(0, test.exitCode) << test.out;
        EXPECT_NE(std::string::npos, (test.out + test.err).find(c.refused.solverSays)) << test.out << test.err;
        EXPECT_NE(std::string::npos, log.find(c.refused.logNote)) << c.refused.logNote << "\n" << log;
        ASSERT_NE(std::string::npos, check) << log;
        EXPECT_NE(std::string::npos, log.find("- A calculation refuses to start: ", check)) << log;
        EXPECT_NE(std::string::npos, log.find(c.refused.solverSays, check)) << c.refused.solverSays << "\n" << log;
        return;
    }
    ASSERT_EQ(0, test.exitCode) << test.out << test.err << "\n" << log << "\n" << q5;
    EXPECT_EQ(std::string::npos, check) << log;

    // and the run starts from the old project's initial state and applies what the old one did
    const test_support::ProgramResult run = solver("-x", tmp.file("Q5_old.qpj"), elsewhere);
    if (!c.stops.solverSays.empty()) {
        EXPECT_NE(0, run.exitCode) << run.out;
        EXPECT_NE(std::string::npos, (run.out + run.err).find(c.stops.solverSays)) << run.out << run.err;
        EXPECT_NE(std::string::npos, log.find(c.stops.logNote)) << c.stops.logNote << "\n" << log;
        return;
    }
    ASSERT_EQ(0, run.exitCode) << run.out << run.err;
    const std::string results = tmp.file("old.results/");
    if (!c.start.temperature.empty())
        expectFirstRecord(results + "temper.out", c.start.temperature, 1e-6);
    if (!c.start.moistureFile.empty())
        expectFirstRecord(results + c.start.moistureFile, c.start.moisture,
                          c.start.moistureFile == "relhum.out" ? 1e-4 : 1e-9);
    if (c.applied)
        c.applied(results);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertedProjects, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> & info) {
                             std::string name;
                             for (const char * p = info.param.name; *p != 0; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// The start check reads a project that is still under its temporary name:
// its messages name the project as it is put.
TEST(ConvertedProjectStartCheck, MessagesNameTheProjectAsItIsPut) {
    test_support::TempFolder tmp("projconv_check_name");
    const std::string written = tmp.file("Q5_old.qpj.tmp~1_0");
    tmp.write("Q5_old.qpj.tmp~1_0", "[PROJECT_INFO]\n  no keyword here\n");
    const std::vector<std::string> refusals = StartCheckRefusals(written, tmp.file("Q5_old.qpj"));
    ASSERT_FALSE(refusals.empty());
    bool named = false;
    for (const std::string & text : refusals) {
        EXPECT_EQ(std::string::npos, text.find(".tmp~")) << text;
        named = named || text.find(tmp.file("Q5_old.qpj") + "'") != std::string::npos;
    }
    EXPECT_TRUE(named) << refusals.front();
}

// The units table file is searched in the working folder first: its units
// are the ones a conversion started there uses.
TEST(ConvertedProjectUnits, UnitsFileOfTheWorkingFolderComesFirst) {
    ProjconvBinding library;
    ASSERT_TRUE(library.load());
    test_support::TempFolder tmp("projconv_units");
    Parts parts = runnableProject();
    replace(parts["conditions.txt"], "Period1= 365 d", "Period1= 26 fortnights");
    for (const auto & part : parts)
        tmp.write(part.first, part.second);
    std::string units = test_support::readFile(DATA_DIR + "/units.txt");
    replace(units, "  / 604800 w\n", "  / 604800 w\n  / 1209600 fortnights\n");
    tmp.write("units.txt", units);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    const bool converted = library.convert(LIBRARY_DIR.c_str(), tmp.file("old.qpj").c_str());
    std::filesystem::current_path(before);
    ASSERT_TRUE(converted) << library.errorMessage();
    EXPECT_NE(std::string::npos, test_support::readFile(tmp.file("Q5_old.qpj"))
                                     .find("      OSCPERIOD1         = 3.144960e+07 s\n"));
    EXPECT_EQ(0, solver("-t", tmp.file("Q5_old.qpj"), tmp).exitCode);

    // elsewhere the converter's own table holds: that unit is not known
    EXPECT_FALSE(library.convert(LIBRARY_DIR.c_str(), tmp.file("old.qpj").c_str()));
    EXPECT_NE(std::string::npos, std::string(library.errorMessage()).find("fortnights")) << library.errorMessage();
}

// Every unit of the shipped table that the project reader does not know is
// written as the value's base unit, by every writer of values, and reads
// back to the same value.
class UnitsOfTheTable : public ConverterTest {};

TEST_F(UnitsOfTheTable, UnknownToTheProjectReaderAreWrittenInTheBaseUnit) {
    std::vector<std::pair<std::string, std::string>> unknown;   // unit and its base unit
    UNITS & units = *HandleUnits("test", nullptr, 3);
    for (ListNode<SI_Unit> * p = units.SI_UnitList->Head; p != nullptr; p = p->Next) {
        const std::string base = p->Data->Name;
        if (base != "/" && ZBL::UnitList::instance().find(base) == nullptr)
            unknown.emplace_back(base, base);
        for (ListNode<IO_Unit> * q = p->Data->IO_UnitList ? p->Data->IO_UnitList->Head : nullptr; q; q = q->Next)
            if (ZBL::UnitList::instance().find(q->Data->Name) == nullptr)
                unknown.emplace_back(q->Data->Name, base);
    }
    std::vector<std::string> names;
    for (const auto & u : unknown)
        names.push_back(u.first);
    EXPECT_EQ((std::vector<std::string>{ "km", "um", "w", "MPa", "bar", "M%", "MJ/m3K", "mW/mK", "kg/m2d",
                                         "kg/msPa", "km/h", "g/m2", "mol/kg_aqu", "mol/kg_liq" }), names);
    for (const auto & u : unknown) {
        double si = 2.5;
        ConvertUnits("test", nullptr, "v", 1, &si, u.first, u.second);
        // a parameter, a list of widths and a vector of values
        PARAMETER p;
        setParameter(p, "P", si, u.second, u.first.c_str());
        std::ostringstream out;
        fprintpa(&out, "P =", &p);
        ListPtr<double> list = makeList<double>("L");
        makeNode("test", nullptr, list.get(), 0, std::make_shared<double>(si));
        list->SI_Unit = u.second;
        list->Unit = u.first;
        fprintll(&out, "L =", list.get());
        DVECTOR v;
        v.Name = "V";
        v.n = 1;
        v.x = { si };
        v.Unit = u.first;
        v.SI_Unit = u.second;
        fprintvv(&out, "V =", &v);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            const std::string value = line.substr(line.find('=') + 1);
            ZBL::Parameter read;
            std::string error;
            ASSERT_TRUE(read.set("P", value, &error)) << u.first << ": " << line << " " << error;
            EXPECT_NEAR(si, read.value, 1e-6 * std::fabs(si)) << u.first << ": " << line;
            ZBL::UnitVector vector;
            EXPECT_NO_THROW(vector.read(value, true)) << u.first << ": " << line;
        }
    }
}

} // namespace converted_projects
