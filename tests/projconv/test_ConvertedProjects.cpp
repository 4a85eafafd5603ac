// A conversion that succeeds gives a project that the project reader opens
// and the console solver sets up for a calculation, or "conversion.log" says
// what stands in the way: each old project is converted through the built
// library as the main program loads it, and each converted project is
// checked by a run of "morvena_solver -t".

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "tests/projconv/ProjconvFixture.h"
#include "tests/projconv/ProjconvLibrary.h"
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

/*! The fixture project without its climate data file (which it does not
    ship): the sun shines with a constant value. */
Parts runnableProject() {
    Parts parts;
    for (const char * name : PART_FILES)
        parts[name] = test_support::readFile(TEST_DATA + "/project/" + name);
    std::string & spec = parts["conditions.txt"];
    spec.replace(spec.find("Course= DataFile\nDataFile= sun.ccd\n"), 35, "Course= Constant\nConstValue= 100 W/m2\n");
    return parts;
}

void replace(std::string & text, const std::string & from, const std::string & to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from << " in\n" << text;
    text.replace(at, from.size(), to);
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

struct SolverRun {
    int         exitCode = -1;
    std::string output;
};

/*! Runs the console solver with "-t" on \a project, as a user does. */
SolverRun testSetup(const std::string & project, const std::string & folder) {
    const std::string outFile = folder + "/solver.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::string a0 = SOLVER, a1 = "-t", a2 = project;
        char * argv[] = { &a0[0], &a1[0], &a2[0], nullptr };
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    SolverRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = test_support::readFile(outFile);
    return r;
}

/*! One old project: what is changed in the runnable fixture, lines the
    converted project holds, and the lines of "conversion.log" that report
    what stands in the way of a calculation (none: the set-up passes). */
struct Case {
    const char *                        name;
    std::function<void(Parts &)>        edit;
    std::vector<std::string>            written;
    std::vector<std::string>            reported;
    std::vector<std::string>            notWritten;
    bool                                setUpPasses = false;   ///< Also with what was reported.
};

std::vector<Case> cases() {
    return {
        { "fixture", [](Parts &) {}, {}, {}, {} },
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
          { "RANGE              =   3   0   1   0", "RANGE              =   3   0   2   0" }, true },
        { "reversed rectangle after the whole construction", [](Parts & p) {
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 1 3 1 1 : Brick\n", "Element 0 0 0 0 , 5 3 1 1 : Brick\n"); },
          {},
          { "- Empty range (columns 5 to 3, rows 1 to 1) of MATERIAL \"Brick\" not written.\n" },
          { "RANGE              =   4   0   2   0" }, true },
        { "material that matches nothing", [](Parts & p) {
              // a fifth column of a material that is not there: no element, as in the old program
              replace(p["disc.txt"], "XUnit= 1 10 10 2 cm", "XUnit= 1 10 10 2 1 cm");
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 5 5 1 1 : Plaster\n"); },
          { "      NAME               = VOID\n" },
          { "- Material \"Plaster\" not found: its range is written as VOID (no elements).\n",
            "MaterialName=Plaster\n" },
          { "NAME               = Plaster" }, true },
        { "long-wave exchange of a vertical wall", [](Parts & p) {
              addClimate(p, "Climate= CloudCov Name= Clouds\nCourse= Constant\nConstValue= 0.5 ---\n");
              addBoundary(p, "Boundary= LoWRad Name= Sky\nSetting= Exchange\nTimeLimits= 0 s 0 s\nEmissivity= 0.9 ---\n"
                             "Temperature= Outside\nRelHum= Outside\nCloudCov= Clouds\n",
                          "Left 1 1 1 1 : LoWRad Sky\n"); },
          { "      KIND               = BOLTZMAN\n      FLAGS              = INCLUDE_RH_CLOUD\n"
            "      SUREMISS           = 1.800000 -\n" },
          { "\tSUREMISS = 1.800000 - is above 1, which a calculation refuses ---- [BOUND_COND]\tBoundary\tLOWRAD\tSky\n",
            "\tClimate condition \"Sky temperature\" (SKYTEMP) not given, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tLOWRAD\tSky\n" },
          {} },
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
        { "initial condition of several values", [](Parts & p) { replace(p["conditions.txt"], "Value= 20 C", "Value= 20 21 C"); },
          { "      VALUE              =   20.000000 C\n" },
          { "\tOnly the first of 2 values written: VALUE ---- [INIT_COND]\tInitial\tTEMPER\tStart\n" }, {}, true },
        { "vapour diffusion resistance of a contact", [](Parts & p) {
              replace(p["conditions.txt"], "Contact= TheCond Name= Joint\nTimeLimits= 0 s 0 s\nResistance= 0.05 m2K/W\n",
                      "Contact= VapDiff Name= Joint\nTimeLimits= 0 s 0 s\nResistance= 1e9 s/m\n");
              replace(p["disc.txt"], "TheCond Joint", "VapDiff Joint"); },
          { "      VAPDIFFRES         = 1.000000e+09 m/s\n" }, {}, {} },
        // what a calculation refuses and the conversion can tell is reported
        { "boundary condition without a setting", [](Parts & p) {
              addBoundary(p, "Boundary= HeatCond Name= Off\nSetting= None\nTimeLimits= 0 s 0 s\n",
                          "Left 1 1 1 1 : HeatCond Off\n"); },
          {}, { "\tNot converted ---- [BOUND_COND]\tBoundary\tHEATCOND\tOff\n" }, {} },
        { "vapour flux of a climate condition that is not converted", [](Parts & p) {
              addClimate(p, "Climate= VapFlux Name= Flow\nCourse= Constant\nConstValue= 0 kg/m2s\n");
              addBoundary(p, "Boundary= VapDiff Name= Flux\nSetting= Flux\nTimeLimits= 0 s 0 s\nTemperature= Outside\n"
                             "VapFlux= Flow\n",
                          "Left 1 1 1 1 : VapDiff Flux\n"); },
          {},
          { "\tClimate condition VAPFLUX \"Flow\" not converted, which a calculation needs ---- [BOUND_COND]"
            "\tBoundary\tVAPDIFF\tFlux\n" },
          {} },
        { "walls leaning over", [](Parts & p) {
              replace(p["disc.txt"], "Inclination= 90 Deg\n", "Inclination= 135 Deg\n");
              addClimate(p, "Climate= DirRad Name= Dir\nCourse= Constant\nConstValue= 100 W/m2\n"
                            "Climate= DifRad Name= Dif\nCourse= Constant\nConstValue= 50 W/m2\n");
              addBoundary(p, "Boundary= ShWRad Name= Direct\nSetting= Extended\nTimeLimits= 0 s 0 s\nAbsorptivity= 0.6 ---\n"
                             "OwnOrientation= 180 Deg\nOwnInclination= 120 Deg\nOwnWall= 1\nDirRad= Dir\nDifRad= Dif\n",
                          "Left 1 1 1 1 : ShWRad Direct\n"); },
          {},
          { "\tINCLINATION = 135.000000 Deg is outside 0 to 90 Deg, which a calculation refuses ---- [WALL_DATA]"
            "\tWall_X\n",
            "\tINCLINATION = 120.000000 Deg is outside 0 to 90 Deg, which a calculation refuses ---- [WALL_DATA]" },
          {} },
        { "long-wave exchange in a gap of one element", [](Parts & p) {
              addField(p, "Field= LWRadiation Name= Gap\nSetting= Standard\nTimeLimit= 0 s 0 s\n"
                          "EmissCoeff1= 0.9 ---\nEmissCoeff2= 0.9 ---\nDirection= 1\n",
                       "Element 2 2 1 1 : LWRadiation Gap\n"); },
          {},
          { "- Range (columns 2 to 2, rows 1 to 1) of FIELDCOND \"LW_RADIATION Gap\" has fewer than 3 elements in "
            "X-direction, which a calculation refuses.\n" },
          {} },
        // an assignment that the old program attached to no side is not written
        { "boundary condition on an inner side", [](Parts & p) {
              replace(p["disc.txt"], "Right 4 4 1 1 : HeatCond Inside heat", "Right 2 2 1 1 : HeatCond Inside heat"); },
          {},
          { "- Range (columns 2 to 2, rows 1 to 1) of BOUNDARYCOND \"HEATCOND Inside heat\" selects no sides: not "
            "written.\n" },
          { "NAME               = HEATCOND Inside heat\n      LOCATION" }, true },
        { "contact condition beside a cell without element", [](Parts & p) {
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Plaster\n"); },
          {},
          { "- Range (columns 3 to 3, rows 1 to 1) of CONTACTCOND \"THECOND Joint\" selects no sides: not written.\n" },
          { "NAME               = THECOND Joint\n      LOCATION" }, true },
        { "contact condition of two rows beside a cell without element", [](Parts & p) {
              replace(p["disc.txt"], "YUnit= 1 m\nColumnGeometry= Plane",
                      "YUnit= 0.5 0.5 m\nColumnGeometry= Plane\nRowGeometry= Plane");
              replace(p["disc.txt"], "Element 4 4 1 1 : Brick1\n", "Element 4 4 1 1 : Brick1\nElement 4 4 2 2 : Plaster\n");
              replace(p["disc.txt"], "Right 3 3 1 1 : TheCond Joint", "Right 3 3 1 2 : TheCond Joint"); },
          {},
          { "- Range (columns 3 to 3, rows 1 to 2) of CONTACTCOND \"THECOND Joint\" reaches a side without an element "
            "on both sides: a calculation refuses a contact condition there unless a boundary condition is assigned "
            "to that side.\n" },
          {} },
    };
}

void PrintTo(const Case & c, std::ostream * out) { *out << c.name; }

class ConvertedProjects : public ::testing::TestWithParam<Case> {};

TEST_P(ConvertedProjects, OpenAndSetUpOrSayWhyNot) {
    const Case & c = GetParam();
    ProjconvBinding library;
    ASSERT_TRUE(library.load());
    test_support::TempFolder tmp("projconv_run");
    Parts parts = runnableProject();
    c.edit(parts);
    for (const auto & part : parts)
        tmp.write(part.first, part.second);
    // the converter's data files beside the library, as installed
    ASSERT_TRUE(library.convert(LIBRARY_DIR.c_str(), tmp.file("old.qpj").c_str())) << library.errorMessage();
    const std::string q5 = test_support::readFile(tmp.file("Q5_old.qpj"));
    const std::string log = test_support::readFile(tmp.file("conversion.log"));
    for (const std::string & line : c.written)
        EXPECT_NE(std::string::npos, q5.find(line)) << line << "\n" << q5;
    for (const std::string & text : c.notWritten)
        EXPECT_EQ(std::string::npos, q5.find(text)) << text << "\n" << q5;
    for (const std::string & line : c.reported)
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;

    // the project reader opens every converted project
    MORVENA::MorProject converted;
    std::string errorText;
    EXPECT_EQ(0, converted.read(ZBL::Path(tmp.file("Q5_old.qpj").c_str()), errorText)) << errorText << "\n" << q5;

    // the solver's set-up passes, or what stands in its way was reported
    const SolverRun run = testSetup(tmp.file("Q5_old.qpj"), tmp.str());
    if (c.reported.empty() || c.setUpPasses)
        EXPECT_EQ(0, run.exitCode) << run.output << "\n" << q5;
    else
        EXPECT_NE(std::string::npos, log.find("  \n[")) << log;
    if (std::getenv("SHOW_SOLVER") != nullptr)
        std::cout << c.name << ": -t " << run.exitCode << "\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertedProjects, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case> & info) {
                             std::string name;
                             for (const char * p = info.param.name; *p != 0; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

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
    EXPECT_EQ(0, testSetup(tmp.file("Q5_old.qpj"), tmp.str()).exitCode);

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
