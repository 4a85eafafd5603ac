// The conditions, discretisation, selections, assignments and outputs of an
// old project, and the lines the converter writes for them.

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "projconv/mor_env.h"
#include "projconv/mor_indisc.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_inspec.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_svconds.h"
#include "projconv/mor_svoutp.h"
#include "tests/projconv/ProjconvFixture.h"

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::errorOf;

namespace {

const std::string HEAD = "Version= 51\n";

/*! An old project in a temporary folder, read part by part. */
class OldProject : public ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        openEnvironment(pd, tmp.str());
        InitPhysConst(pd, tmp.file("no-constants"));
        pd.init.reset(new INIT);
        pd.mat.reset(new MAT);
        pd.mat->Materials = makeList<MATERIAL>("Materials");
        for (const char * name : { "Brick", "Plaster" }) {
            auto m = std::make_shared<MATERIAL>();
            m->Name = name;
            makeNode("test", nullptr, pd.mat->Materials.get(), 0, m);
        }
    }
    void TearDown() override {
        FreeInputData(&pd);
        ConverterTest::TearDown();
    }

    SPEC & spec(const std::string & text) {
        tmp.write("conditions.txt", text);
        return *HandleSpecData("test", &pd, 2, "conditions.txt");
    }
    OUTP & outp(const std::string & text) {
        tmp.write("outp.txt", text);
        return *HandleOutpData("test", &pd, 2, nullptr);
    }
    DISC & disc(const std::string & text) {
        if (!pd.spec)
            spec(HEAD);
        tmp.write("disc.txt", text);
        return *HandleDiscData("test", nullptr, &pd, 2, nullptr);
    }
    /*! A grid of \a columns x \a rows with all cells of material Brick. */
    DISC & grid(int columns, int rows, const std::string & tail = "", const std::string & version = HEAD) {
        std::string x, y;
        for (int i = 0; i < columns; ++i)
            x += " 1";
        for (int i = 0; i < rows; ++i)
            y += " 1";
        return disc(version + "XUnit=" + x + " m\nYUnit=" + y + " m\nColumnGeometry= Plane\nRowGeometry= Plane\n"
                    "InclinationMode= 1\nPlaneInclinationMode= 1\nInclination= 90 Deg\nYInclination= 90 Deg\n"
                    "Orientation= 270 Deg\nLatitude= 50 Deg\nGroundReflectivity= 0.2 ---\nZUnit= 1 m\n"
                    "[MaterialAssignments]\nElement 0 0 0 0 : Brick\n" + tail);
    }

    ProjectData pd;
};

const std::string CLIMA =
    HEAD + "[ClimateConditions]\n"
    "Climate= Temperature Name= Outside\nCourse= Constant\nConstValue= 10 C\n"
    "Climate= RelHum Name= Outside\nCourse= Constant\nConstValue= 0.8 ---\n";

std::string boundary(const std::string & body) {
    return CLIMA + "[BoundaryConditions]\n" + body;
}

} // namespace

// --- conditions --------------------------------------------------------------

TEST_F(OldProject, ClimateRecordsAreRenamedPerKind) {
    SPEC & s = spec(CLIMA + "Climate= Temperature Name= Outside\nCourse= Constant\nConstValue= 0 K\n"
                    "GeoFile= somewhere.geo\n"
                    "Klima= Temperatur Name= Outside\nVerlauf= Konstant\nKonstWert= 5 C\n"
                    "Climate= ShWRad Name= Sun\nCourse= Constant\nConstValue= 1240 W/m2\n");
    std::vector<std::string> names;
    for (ClimaCondRecord * c : records(s.climaList))
        names.push_back(c->typeText + " " + c->name);
    EXPECT_EQ((std::vector<std::string>{ "Temperature Outside", "RelHum Outside", "Temperature Outside1",
                                         "Temperature Outside2", "ShWRad Sun" }), names);
    EXPECT_DOUBLE_EQ(0.0, records(s.climaList)[2]->para[0].value);
    EXPECT_DOUBLE_EQ(278.15, records(s.climaList)[3]->para[0].value);
}

TEST_F(OldProject, ClimateValuesOutsideTheirKindsRangeAreErrors) {
    for (const char * body : { "Climate= RelHum Name= X\nCourse= Constant\nConstValue= 1.2 ---\n",
                               "Climate= ShWRad Name= X\nCourse= Constant\nConstValue= 1240.5 W/m2\n" })
        EXPECT_NE(std::string::npos, errorOf([&] { spec(HEAD + "[ClimateConditions]\n" + body); })
                  .find("Value out of range")) << body;
    EXPECT_NE(std::string::npos, errorOf([&] {
        spec(HEAD + "[ClimateConditions]\nClimate= Wind Name= X\n"); }).find("Wind"));
}

TEST_F(OldProject, InlineClimateValuesBecomeAddedConditions) {
    SPEC & s = spec(boundary(
        "Boundary= HeatCond Name= In\nSetting= Exchange\nTimeLimits= 0 s 0 s\nExCoeff= 8 W/m2K\nTemperature= 20 C\n"
        "Boundary= HeatCond Name= Out\nSetting= Exchange\nTimeLimits= 0 s 0 s\nExCoeff= 25 W/m2K\nTemperature= 5 C\n"
        "Boundary= VapDiff Name= V\nSetting= Exchange\nTimeLimits= 0 s 0 s\nExCoeff= 1e-8 s/m\n"
        "Temperatur= Outside\nRelHum= Inside\n"));
    EXPECT_EQ(2, s.addedClimaCount);
    const std::vector<ClimaCondRecord *> clima = records(s.climaList);
    ASSERT_EQ(4u, clima.size());
    EXPECT_EQ("Added_Rec1", clima[2]->name);
    EXPECT_EQ(CK_TEMPER, clima[2]->kind());
    EXPECT_DOUBLE_EQ(293.15, clima[2]->para[0].value);
    EXPECT_EQ("Added_Rec2", clima[3]->name);
    const std::vector<BoundCondRecord *> b = records(s.boundList);
    EXPECT_EQ(clima[2], b[0]->climaRefs[CK_TEMPER]);
    EXPECT_EQ(clima[0], b[2]->climaRefs[CK_TEMPER]);
    // "Inside" exists under no kind: not found, and the reference stays empty
    EXPECT_EQ(nullptr, b[2]->climaRefs[CK_RELHUM]);
    EXPECT_EQ(1, b[2]->SubCase);
    ASSERT_EQ(2u, library().warnings.size());
    EXPECT_EQ("\tClimate condition not foundRelHum.Inside\n\n", library().warnings[1]);
}

TEST_F(OldProject, TimeLimitsAndParameterRanges) {
    SPEC & s = spec(CLIMA + "[FieldConditions]\nField= VapChange Name= F\nSetting= Standard\nTimeLimit= 100 s 50 s\n"
                    "AirFlowRate= 1 m3/s\nTemperature= Outside\nRelHum= Outside\n"
                    "[ContactConditions]\nContact= VapDiff Name= C\nTimeLimits= 10 s 20 s\nResistance= 1e9 s/m\n");
    const FieldCondRecord & f = *records(s.fieldList)[0];
    EXPECT_EQ(0, f.startTime.value);
    EXPECT_EQ(1e20, f.endTime.value);
    const KontcCondRecord & k = *records(s.kontcList)[0];
    EXPECT_EQ(1e9, k.resistance.value);
    EXPECT_EQ(10, k.startTime.value);
    EXPECT_NE(std::string::npos, errorOf([&] {
        spec(boundary("Boundary= Rain Name= R\nSetting= Flux\nTimeLimits= 0 s 0 s\nExCoeff= 0 kg/m2s\n"
                      "RainExpCoeff= 0.7 ---\nMinRainTemp= 232 K\n")); }).find("Value out of range"));
}

// --- discretisation, elements and sides --------------------------------------------

TEST_F(OldProject, CellsAreNumberedAlongTheLongerDirection) {
    struct Case { int columns, rows; std::vector<int> numbers; };  // numbers of (1,1), (1,2), (2,1), (2,2)
    for (const Case & c : { Case{ 3, 2, { 1, 2, 3, 4 } }, Case{ 2, 3, { 1, 3, 2, 4 } }, Case{ 2, 2, { 1, 3, 2, 4 } } }) {
        DISC & d = grid(c.columns, c.rows);
        EXPECT_EQ(c.columns * c.rows, d.NumElem);
        EXPECT_EQ(c.numbers, (std::vector<int>{ d.elemNum(1, 1), d.elemNum(1, 2), d.elemNum(2, 1), d.elemNum(2, 2) }))
            << c.columns << " x " << c.rows;
    }
}

TEST_F(OldProject, SidesOfTheGrid) {
    DISC & d = grid(2, 2);
    ASSERT_EQ(12, d.NumSides);
    int boundary = 0;
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(i < 6 ? 1 : 2, d.Sides[static_cast<std::size_t>(i)]->Dir) << i;
        boundary += d.Sides[static_cast<std::size_t>(i)]->bcAss ? 1 : 0;
    }
    EXPECT_EQ(8, boundary);
    const ELEMENT & e1 = *d.Elements[1];
    EXPECT_EQ(d.Sides[0].get(), e1.ElemSide[SIDE_LEFT]);
    EXPECT_EQ(d.Sides[1].get(), e1.ElemSide[SIDE_RIGHT]);
    EXPECT_EQ(d.Sides[1].get(), d.Elements[2]->ElemSide[SIDE_LEFT]);
    EXPECT_EQ(d.Sides[2].get(), d.Elements[2]->ElemSide[SIDE_RIGHT]);
    EXPECT_EQ(d.Sides[3].get(), d.Elements[3]->ElemSide[SIDE_LEFT]);

    DISC & column = grid(1, 3);
    EXPECT_EQ(4, column.NumSides);
    EXPECT_EQ(0, column.XDir);
    EXPECT_EQ(2, column.Dimension);
}

TEST_F(OldProject, GeometryChecks) {
    const std::string common = "XUnit= 1 1 m\nYUnit= 1 1 m\nInclinationMode= 1\nPlaneInclinationMode= 1\n"
                               "Inclination= 90 Deg\nYInclination= 90 Deg\nOrientation= 270 Deg\nLatitude= 50 Deg\n"
                               "GroundReflectivity= 0.2 ---\n";
    EXPECT_NE(std::string::npos, errorOf([&] {
        disc(HEAD + common + "ColumnGeometry= RadSymLeft\nRowGeometry= RadSymTop\nZUnit= 1 Rad\n"); })
        .find("RadSymLeft and RadSymTop is not possible"));
    EXPECT_NE(std::string::npos, errorOf([&] {
        disc(HEAD + common + "ColumnGeometry= RadSymLeft\nRowGeometry= Plane\nZUnit= 7 Rad\n"); }).find("ZUnit"));
    DISC & d = disc(HEAD + common + "ColumnGeometry= RadSymLeft\nRowGeometry= Plane\nZUnit= 6.2832 Rad\n");
    EXPECT_EQ(1, d.XRadSym);
    EXPECT_EQ("ERROR IN mor_indisc::InitDiscret()\nGeneral error\nNumZSteps= 2 (must be 1)\n", errorOf([&] {
        disc(HEAD + common + "ColumnGeometry= Plane\nRowGeometry= Plane\nZUnit= 1 1 m\n"); }));
    // old files without angles: a vertical wall facing west
    DISC & old = disc("Version= 4\nXUnit= 1 m\nYUnit= 1 m\nColumnGeometry= Plane\nRowGeometry= Plane\nZUnit= 1 m\n");
    EXPECT_DOUBLE_EQ(M_PI / 2, old.Inclination.value);
    EXPECT_DOUBLE_EQ(3 * M_PI / 2, old.Orientation.value);
    EXPECT_EQ("Deg", old.Orientation.unit);
}

TEST_F(OldProject, UnresolvedMaterialsAreReportedAndLeaveNoElements) {
    DISC & d = grid(2, 1, "Element 2 2 1 1 : Stone\n");
    EXPECT_EQ(1, d.NumElem);
    ASSERT_EQ(2u, library().warnings.size());
    EXPECT_EQ("\tList element not foundMaterialName=Stone\n\n", library().warnings[1]);
}

// --- selections ----------------------------------------------------------------------

TEST_F(OldProject, SelectionsCollectEachObjectOnce) {
    spec(boundary("Boundary= HeatCond Name= H\nSetting= Surface\nTimeLimits= 0 s 0 s\nTemperature= Outside\n"));
    DISC & d = grid(5, 3, "[FieldOutputFiles]\nElement 2 4 1 3 , 3 5 1 1 : Temperature T\nt.dat\n"
                          "Element 4 2 1 1 : Temperature T\nu.dat\n"
                          "[BoundaryAssignments]\nLeft 1 5 1 3 : HeatCond H\n");
    (void)d;
    // without outputs the output classes are not read: read the selections directly
    tmp.write("sel.txt", "Element 2 4 1 3 , 3 5 1 1 :\nElement 4 2 1 1 :\nLeft 1 5 1 3 :\nSides 0 0 0 0 :\n"
                         "Element 1 1 1 1 ;\n");
    FilePtr f = openFile("test", nullptr, nullptr, tmp.str(), "sel.txt", "r");
    ElemSelPtr union_ = ReadElemSel(pd, &d, *f, 5, 3, DEST_ELEMENTS, 1);
    EXPECT_EQ(10u, union_->elements.size());
    EXPECT_EQ(2u, union_->rList.size());
    EXPECT_EQ(4, union_->CutMode);
    ElemSelPtr reversed = ReadElemSel(pd, &d, *f, 5, 3, DEST_ELEMENTS, 2);
    EXPECT_TRUE(reversed->elements.empty());
    EXPECT_EQ(4, reversed->CutMode);
    ElemSelPtr left = ReadElemSel(pd, &d, *f, 5, 3, DEST_BOUNDARY_SIDES, 3);
    EXPECT_EQ(3u, left->sides.size());     // only the outer column's left sides are boundary sides
    ElemSelPtr all = ReadElemSel(pd, &d, *f, 5, 3, DEST_ANY_SIDE, 4);
    EXPECT_EQ(38u, all->sides.size());
    EXPECT_EQ("ERROR IN mor_elem::ReadElemRange()\nGeneral error\nSep=; in file 5.element selection\n",
              errorOf([&] { ReadElemSel(pd, &d, *f, 5, 3, DEST_ELEMENTS, 5); }));
    library().selectionEnded = false;

    // one row: all sides are the left and right sides
    DISC & row = grid(3, 1);
    tmp.write("row.txt", "Sides 0 0 0 0 :\n");
    FilePtr r = openFile("test", nullptr, nullptr, tmp.str(), "row.txt", "r");
    ElemSelPtr sides = ReadElemSel(pd, &row, *r, 3, 1, DEST_BOUNDARY_SIDES, 1);
    EXPECT_EQ(3, sides->locationValue());
    EXPECT_EQ(2u, sides->sides.size());
}

// --- assignments and output steps ---------------------------------------------------------

TEST_F(OldProject, ConditionAssignmentsResolveInAnyLanguage) {
    spec(boundary("Boundary= HeatCond Name= H\nSetting= Surface\nTimeLimits= 0 s 0 s\nTemperature= Outside\n"
                  "Boundary= HeatCond Name= H\nSetting= Flux\nTimeLimits= 0 s 0 s\nHeatFlux= 0 W/m2\n"));
    DISC & d = grid(2, 1, "[BoundaryAssignments]\nLinks 1 1 1 1 : WaermeLeit H\nRight 2 2 1 1 : HeatCond H1\n"
                          "Right 2 2 1 1 : HeatCond Nobody\n");
    const std::vector<AssList *> a = records(d.BoundAssList);
    ASSERT_EQ(3u, a.size());
    ASSERT_NE(nullptr, a[0]->Ref);
    EXPECT_EQ("H", static_cast<const CondRecord *>(a[0]->Ref)->name);
    EXPECT_EQ(nullptr, a[2]->Ref);
    EXPECT_EQ(1, d.Elements[1]->ElemSide[SIDE_LEFT]->bcAss->flags[BK_HEATCOND]);
}

TEST_F(OldProject, SiteValuesOfOldFiles) {
    DISC & d = disc("Version= 49\nXUnit= 1 m\nYUnit= 1 m\nColumnGeometry= Plane\nRowGeometry= Plane\n"
                    "InclinationMode= 1\nPlaneInclinationMode= 1\nInclination= 90 Deg\nYInclination= 90 Deg\n"
                    "Orientation= 270 Deg\nZUnit= 1 m\n[MaterialAssignments]\nElement 1 1 1 1 : Brick\n");
    EXPECT_DOUBLE_EQ(0.2, d.GroundReflectivity.value);
    EXPECT_NEAR(50.0, d.Latitude.value * 180 / M_PI, 1e-12);
    EXPECT_EQ("Deg", d.Latitude.unit);
}

const std::string OUTPUTS =
    HEAD + "[Outputs]\nStartDate= 15.March 2001 14.30\nTimeScale= Hours\nIntervals= 1 d 2 h\nCNumOutp= 24 2\n"
    "FNumOutp= 24 2\nTime= 0 s\n[Counters]\nCount1= 0\nCount2= 0\nCount3= 0\n[FieldOutputs]\n";

std::string control(const std::string & quantity, const std::string & name, const std::string & steps,
                    const std::string & intg = "Single") {
    return "FieldOutput " + quantity + " Name= " + name + " NumSteps= " + steps + " Write= 1 Store= 0 Unit= C "
           "TimeMode= None TimeFormat= h IntgMode= " + intg + "\n";
}

TEST_F(OldProject, OutputDefinitions) {
    OUTP & o = outp(OUTPUTS + control("Temperature", "W", "24 2") + control("Temperature", "W", "24 2")
                    + control("Temperature", "W", "24 2") + control("RelHum", "W", "24 2"));
    EXPECT_DOUBLE_EQ(2001 * 31536000.0 + 5097600 + 14 * 86400 + 14 * 3600 + 1800, o.StartTime);
    EXPECT_EQ((std::vector<double>{ 86400, 7200 }), o.IntervalDurations);
    std::vector<std::string> names;
    for (ListNode<Control> * p = o.classes[1].ctList->Head; p != nullptr; p = p->Next)
        names.push_back(p->Data->recordName);
    EXPECT_EQ((std::vector<std::string>{ "W", "W1", "W2", "W" }), names);
    EXPECT_EQ(1, o.classes[1].converted);
    EXPECT_EQ("ERROR IN mor_inoutp::CheckOutputRecord()\nname Name= of list Temperature General error\n\n",
              errorOf([&] { outp(OUTPUTS + "FieldOutput Temperature NumSteps= 1 1\n"); }));
}

TEST_F(OldProject, OutputStepsAreLimited) {
    for (int steps : { 1000000, 1000001 }) {
        resetConversionState();
        outp(OUTPUTS + control("Temperature", "T", std::to_string(steps) + " 1"));
        grid(2, 1, "[FieldOutputFiles]\nElement 1 1 1 1 : Temperature T\nt.dat\nElement 2 2 1 1 : Temperature T\nt.dat\n");
        const std::string all = [] { std::string s; for (const std::string & w : library().warnings) s += w; return s; }();
        EXPECT_NE(std::string::npos, all.find("t.dat is used more than once")) << all;
        EXPECT_EQ(steps > 1000000, all.find("NumSteps=1000001 (MaxNumSteps=1000000)") != std::string::npos) << all;
        EXPECT_EQ(steps, pd.outp->stepsPerInterval[0]);
    }
}

// --- writers ------------------------------------------------------------------------------

TEST_F(OldProject, ConditionLines) {
    SPEC & s = spec(CLIMA + "Climate= CloudCov Name= Clouds\nCourse= Constant\nConstValue= 0.5 ---\n"
        "Climate= VapFlux Name= VF\nCourse= Constant\nConstValue= 0 kg/m2s\n"
        "[BoundaryConditions]\n"
        "Boundary= LoWRad Name= L\nSetting= Exchange\nTimeLimits= 0 s 0 s\nEmissivity= 0.9 ---\n"
        "Temperature= Outside\nRelHum= Outside\nCloudCov= Clouds\n"
        "Boundary= HeatCond Name= H4\nSetting= Extended\nTimeLimits= 10 s 3600 s\nExCoeff= 8 W/m2K\n"
        "Temperature= Outside\nWindCoeff= 1 ---\nWindDir= 0 Deg\nWindVel= 0 m/s\n"
        "Boundary= VapDiff Name= V2\nSetting= Flux\nTimeLimits= 0 s 0 s\nTemperature= Outside\nVapFlux= VF\n");
    DISC & d = grid(1, 1);
    std::ostringstream out;
    NoteList notes;
    SaveSpecFile("t", nullptr, out, notes, &s, &d);
    const std::string text = out.str();
    EXPECT_NE(std::string::npos, text.find("      KIND               = BOLTZMAN\n      FLAGS              = INCLUDE_RH_CLOUD\n"
                                           "      SUREMISS           = 1.800000 -\n")) << text;
    EXPECT_NE(std::string::npos, text.find("      NAME               = HEATCOND H4\n"
                                           "      START_TIME         =    10.00 s\n"
                                           "      END_TIME           =  3600.00 s\n\n")) << text;
    EXPECT_NE(std::string::npos, text.find("      ;VAPFLUX             = ;VAPFLUX VF\n")) << text;
    // the emission coefficient above 1 and the sky temperature the calculation lacks are noted
    EXPECT_EQ((NoteList{ "\tNot converted ---- [CLIMATE_COND]\tClimate\tVAPFLUX\tVF\n",
                         "\tSUREMISS = 1.800000 - is above 1, which a calculation refuses ---- [BOUND_COND]\tBoundary"
                         "\tLOWRAD\tL\n",
                         "\tClimate condition \"Sky temperature\" (SKYTEMP) not given, which a calculation needs ---- "
                         "[BOUND_COND]\tBoundary\tLOWRAD\tL\n",
                         "\tNot converted ---- [BOUND_COND]\tBoundary\tHEATCOND\tH4\n",
                         "\tClimate condition VAPFLUX \"VF\" not converted, which a calculation needs ---- "
                         "[BOUND_COND]\tBoundary\tVAPDIFF\tV2\n" }), notes);
    // a surface facing straight down: no division by zero
    d.Inclination.value = M_PI;
    std::ostringstream down;
    NoteList downNotes;
    SaveSpecFile("t", nullptr, down, downNotes, &s, &d);
    EXPECT_NE(std::string::npos, down.str().find("      SUREMISS           = 0.900000 -\n")) << down.str();
    // the uncorrected emissivity is noted, and the wall's inclination of 180 Deg
    EXPECT_EQ(6u, downNotes.size());
    EXPECT_NE(downNotes.end(), std::find(downNotes.begin(), downNotes.end(),
        "\tINCLINATION = 180.000000 Deg is outside 0 to 90 Deg, which a calculation refuses ---- [WALL_DATA]\tWall_X\n"));
}

TEST_F(OldProject, RangesAndLocations) {
    std::ostringstream out;
    SelRect r;
    r.left = 2; r.right = 5; r.top = 1; r.bottom = 3;
    PrintRange(out, "R", &r, 19, 6);
    SelRect whole;
    PrintRange(out, "R", &whole, 19, 6);
    PrintRange(out, "R", nullptr, 19, 6);
    KEYWORD loc;
    for (int v : { 2, 5, 8 }) {
        loc.value = v;
        PrintLocation(out, &loc);
    }
    EXPECT_EQ("R   1   0   4   2\nR  0  0   19   6\nR not specified\n"
              "      LOCATION           = ELEMENT\n      LOCATION           = LEFT\n      LOCATION           = BOTTOM\n",
              out.str());
}

TEST_F(OldProject, OutputLinesAndDiscretisation) {
    OUTP & o = outp(OUTPUTS + control("RelHum", "RH", "24 2") + control("PWatSat", "P", "24 2")
                    + control("Temperature", "T", "24 2", "Mean"));
    DISC & d = disc(HEAD + "XUnit= 1 1 m\nYUnit= 1 m\nColumnGeometry= RadSymRight\nInclinationMode= 1\n"
                    "PlaneInclinationMode= 1\nInclination= 90 Deg\nYInclination= 90 Deg\nOrientation= 270 Deg\n"
                    "Latitude= 50 Deg\nGroundReflectivity= 0.2 ---\nZUnit= 1 Rad\n"
                    "[MaterialAssignments]\nElement 0 0 0 0 : Brick\n"
                    "[FieldOutputFiles]\nElement 0 0 0 0 : RelHum RH\nrh.dat\nElement 1 1 1 1 : PWatSat P\nps.dat\n"
                    "Element 0 0 0 0 : Temperature T\nt\n");
    std::ostringstream out;
    NoteList notes;
    SaveOutpFile("t", nullptr, out, notes, &o, &d, "old.qpj");
    const std::string text = out.str();
    EXPECT_NE(std::string::npos, text.find("      FIELD_TYPE         = RELHUM\n")) << text;
    EXPECT_NE(std::string::npos, text.find("      INTERVAL           =    0.000000 h      1.00 h\n")) << text;
    EXPECT_NE(std::string::npos, text.find("      NAME               = rh.out\n      OUTPUT_GRID        = fields grid\n"));
    // a short name keeps its letters, the integrated output goes to the single values grid
    EXPECT_NE(std::string::npos, text.find("      NAME               = t\n      OUTPUT_GRID        = single values grid\n"));
    EXPECT_EQ((NoteList{ "\tNot converted ---- [OUTPUT_FORMAT]\tPWatSat\tP\n",
                         "\tNot converted ---- [OUTPUT_FILE]\tPWatSat\tP\tps.dat\n" }), notes);
    std::ostringstream discText;
    NoteList discNotes;
    SaveDiscFile("t", nullptr, discText, discNotes, &d);
    EXPECT_NE(std::string::npos, discText.str().find("  GEOMETRY                 = PLANE2D\n"));
    EXPECT_EQ((NoteList{ "not convertible GEOMETRY keyword -> XRSYMR\nGEOMETRY was set to PLANE2D\n" }), discNotes);
}
