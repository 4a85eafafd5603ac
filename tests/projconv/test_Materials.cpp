// The numerics and the old materials of the converter: physical constants
// and potentials, splines, Romberg integration and root search, the old
// initial settings, the material reader with its models, and the writing of
// the converted material files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "projconv/lib_integral.h"
#include "projconv/lib_spline.h"
#include "projconv/mor_env.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_inoutp.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_potfnc.h"
#include "projconv/mor_svmat.h"
#include "projconv/mor_tcoeff.h"
#include "tests/projconv/ProjconvFixture.h"

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::errorOf;
using projconv_test::textFile;

namespace {

bool contains(const std::string & text, const std::string & part) { return text.find(part) != std::string::npos; }

/*! A converter environment without a project index, with the built-in
    physical constants. */
class Converter : public ConverterTest {
protected:
    // The order matters: the environment is opened on the temporary directory first, then the
    // first-run state of the constants is cleared, and InitPhysConst gets a path without a
    // constants file so that the built-in values apply. The saturation pressure formula is chosen
    // outside the fixture and outlives a test, so it is set back to 0 here.
    void SetUp() override {
        ConverterTest::SetUp();
        openEnvironment(pd, tmp.str());
        resetPhysConstFirstRun();
        InitPhysConst(pd, tmp.file("no-constants"));
        selectSaturationPressure(0);
    }
    // Replaces an entry left from an earlier call, so one test can read materials of several
    // versions in turn. The version has to be set before the reader that depends on it is called.
    void setVersion(PartKind part, int version) {
        pd.versions[part].reset(new KEYWORD);
        pd.versions[part]->value = version;
    }
    // GoogleTest builds a new fixture for each test, so this object starts fresh. The constants
    // and the chosen saturation pressure formula do not live in it, which is why SetUp resets them
    // separately.
    ProjectData pd;
};

// --- physical constants and potentials ---------------------------------------

using PhysicalConstants = Converter;

// Checks the constants given directly and the limits calculated from them. HYGLR is the lg of the
// pore radius at the suction height 700 m: 2 * 0.07267 / (700 * 1000 * 9.81) = 2.1165e-8 m, whose
// lg is -7.674382. HYGF is the relative humidity at the same height, about 0.951.
TEST_F(PhysicalConstants, BuiltInValuesAndDerivedLimits) {
    const PhysConst & c = physConst();
    EXPECT_EQ(462.0, c.RVAP.value);
    EXPECT_EQ("J/kgK", c.RVAP.unit);
    EXPECT_NEAR(0.0726700, surfaceTension(293.15), 1e-7);
    EXPECT_NEAR(std::log10(2 * surfaceTension(293.15) / (700 * 1000 * 9.81)), c.HYGLR.value, 1e-12);
    EXPECT_NEAR(-7.674382, c.HYGLR.value, 1e-6);
    EXPECT_EQ(-10.829284, c.MINLR.value);
    EXPECT_EQ(1e20, c.MAXLR.value);
    EXPECT_EQ(8.0, c.MINPF.value);
    // pF is the lg of the height in cm, so -2 stands for 0.01 cm or 1e-4 m.
    EXPECT_DOUBLE_EQ(-2.0, c.CAPPF.value);
    EXPECT_NEAR(std::exp(-9.81 * 700 / (462 * 293.15)), c.HYGF.value, 1e-15);
    // A height of zero or below has no finite pore radius; the function returns the upper limit
    // 1e20 instead of dividing by zero.
    EXPECT_EQ(1e20, LR_H(0));
    EXPECT_EQ(1e20, LR_H(-5));
}

// Runs one constants file through three states: one name absent, complete, and complete with a
// limit out of bounds. An entry "not specified" counts as present and keeps the built-in value,
// while an absent name makes the reader ignore the whole file.
TEST_F(PhysicalConstants, TheFileOverridesOnlyWhenComplete) {
    const char * names[] = { "RVAP", "RAIR", "HVAP", "T0", "BOLTZM", "CWAT", "CVAP", "CAIR", "RHOW", "ALPL", "BETL",
                             "GAML", "RHOP", "ASOL", "BSOL", "DSOL", "RHINIT", "PGINIT", "CSINIT", "TINIT", "OLREF",
                             "PGREF", "CSREF", "TREF", "MINH", "HYGH", "CAPH", "MAXH" };
    // all constants but DSOL: every value stays built-in
    std::string text = "RVAP= 461.5 J/kgK\nHYGH= 0.5 km\n";
    // RVAP and HYGH already stand in the text with real values, and DSOL is left out on purpose;
    // the other names are entered without a value.
    for (const char * n : names)
        if (std::string(n) != "RVAP" && std::string(n) != "HYGH" && std::string(n) != "DSOL")
            text += std::string(n) + "= not specified\n";
    tmp.write("PhysConst.ini", text);
    InitPhysConst(pd, tmp.str());
    // The file gives 461.5 and 0.5 km, but neither may show through: a partly applied file would
    // mix two sets of constants.
    EXPECT_EQ(462.0, physConst().RVAP.value);
    EXPECT_EQ(700.0, physConst().HYGH.value);

    // complete (DSOL added): the file's values, converted into the table's unit;
    // SATH stands for a missing CAPH
    std::string complete = text + "DSOL= 0.007 1/K\n";
    // The length 20 covers the entry and its line break, so the new text must bring its own line
    // break. 0.02 cm becomes 0.0002 m in the check below.
    complete.replace(complete.find("CAPH= not specified\n"), 20, "SATH= 0.02 cm\n");
    tmp.write("PhysConst.ini", complete);
    InitPhysConst(pd, tmp.str());
    EXPECT_EQ(461.5, physConst().RVAP.value);
    EXPECT_EQ(500.0, physConst().HYGH.value);
    EXPECT_DOUBLE_EQ(0.0002, physConst().CAPH.value);
    EXPECT_EQ(0.007, physConst().DSOL.value);

    // a limit outside its bound ends the conversion
    complete.replace(complete.find("MAXH= not specified"), 19, "MAXH= 6000000 m");
    // Here the line break stays in place, since only the 19 characters before it were replaced.
    // The error text shows the value in the table's unit.
    tmp.write("PhysConst.ini", complete);
    EXPECT_TRUE(contains(errorOf([&] { InitPhysConst(pd, tmp.str()); }), "MAXH = 6.000000e+06 m"));
}

// Compares the conversions between suction height, pF, pore radius, capillary pressure and
// humidity at points that can be worked out by hand, together with both saturation pressure
// formulas and their limits.
TEST_F(PhysicalConstants, PotentialsAndSaturationPressures) {
    const PhysConst & c = physConst();
    // At 293.15 K the base of the power is 1.098 + 20/100 = 1.298, which gives about 2338.19 Pa.
    // psatM_T is the second formula and differs by some 3 Pa, enough to tell later which one is
    // selected.
    EXPECT_NEAR(288.68 * std::pow(1.2980, 8.02), psat_T(293.15), 1e-9);
    EXPECT_NEAR(2338.19, psat_T(293.15), 0.1);
    EXPECT_NEAR(2335.3, psatM_T(293.15), 0.05);
    // The formula changes its branch at 272.94529 K; the values on the two sides may differ by no
    // more than 0.01 Pa, so that a solver sees no jump.
    EXPECT_NEAR(psat_T(272.94529 - 1e-9), psat_T(272.94529), 0.01);
    EXPECT_EQ(1.35e-15, psat_T(100));
    // The power formula would give about 2.9e5 Pa at 400 K, so the expected 109347 is a fixed
    // value for temperatures beyond its range, as 1.35e-15 is at the cold end.
    EXPECT_EQ(109347.0, psat_T(400));
    EXPECT_EQ(c.CAPF.value, f_h(c.CAPH.value, 293.15));
    EXPECT_EQ(c.MINF.value, f_h(c.MINH.value, 293.15));
    // The logarithm does not exist for heights of zero or below; -1e20 stands in for it.
    EXPECT_EQ(-1.0e20, pF_h(0));
    EXPECT_EQ(-1.0e20, pF_h(-3));
    EXPECT_NEAR(1e5, h_pF(7), 1e-6);
    // Suction is a negative pressure: -1000 * 9.81 * 1 m = -9810 Pa, and h_pc turns it back.
    EXPECT_NEAR(-9810.0, pc_h(1), 1e-9);
    EXPECT_NEAR(1.0, h_pc(-9810.0), 1e-12);
    // Here the height is 10^pG - 1, so lg 3 gives 2. For a pG of -3 this would be negative, and
    // the function returns MAXH.
    EXPECT_NEAR(2.0, h_pG(std::log10(3.0)), 1e-12);
    EXPECT_EQ(c.MAXH.value, h_pG(-3));
    EXPECT_NEAR(10.0, h_lr(lr_h(10.0, 293.15), 293.15), 1e-9);
    EXPECT_TRUE(selectSaturationPressure(1));
    EXPECT_EQ(psatM_T(300), psat(300));
    // An unknown number is refused and leaves the earlier choice in force, which the next line
    // proves by still finding the second formula.
    EXPECT_FALSE(selectSaturationPressure(2));
    EXPECT_EQ(psatM_T(300), psat(300));
    selectSaturationPressure(0);

    Salt salt;
    EXPECT_EQ(1000.0, r_liq(&salt, 0));
    EXPECT_EQ(1.0, csat_T(nullptr, 293.15));
    // Both limits belong to the refused range: exactly 300 and exactly -700 already end in an
    // error, before std::exp could overflow or run down to zero.
    EXPECT_TRUE(contains(errorOf([] { GuardedExp("ctx", nullptr, 300); }), "exponent >= 300 exp domain error"));
    EXPECT_TRUE(contains(errorOf([] { GuardedExp("ctx", nullptr, -700); }), "exponent <= -700"));
}

// --- splines -------------------------------------------------------------------

SplinePtr spline(int type, std::vector<double> x, std::vector<double> y) {
    // Type 0 is linear, 1 cubic and -1 not set. The helper stops before setupSpline, because some
    // tests expect that call to fail and must wrap it in errorOf themselves.
    SplinePtr sp = allocSpline("t", nullptr, "sp");
    sp->Type = splineType(type);
    sp->SrcX = makeVector("t", nullptr, "x", 0, static_cast<int>(x.size()), x.data(), "");
    sp->SrcY = makeVector("t", nullptr, "y", 0, static_cast<int>(y.size()), y.data(), "");
    // The source vectors must be filled before this call, since the working points used by
    // setupSpline are made from them.
    copyToWorking("t", nullptr, *sp);
    return sp;
}

using Splines = ConverterTest;

// Feeds unsorted points with a repeated x. Setup has to sort them and keep the first of the two
// pairs at x = 1, so the curve runs through (0,0), (1,2), (2,2) and three points remain.
TEST_F(Splines, LinearEvaluationOutsideAndDerivatives) {
    SplinePtr sp = spline(0, { 2, 0, 1, 1 }, { 2, 0, 2, 5 });
    setupSpline("t", nullptr, 0, sp.get());
    EXPECT_EQ(3, sp->OrgN);
    auto at = [&](int deriv, double x) { return SplineValue("t", nullptr, sp.get(), 0, deriv, x); };
    // Halfway to (1,2) the value is 1; had the later pair (1,5) been kept, it would be 2.5. The
    // slope of this section is 2, and the second derivative of a linear spline is 0.
    EXPECT_DOUBLE_EQ(1.0, at(0, 0.5));
    EXPECT_DOUBLE_EQ(2.0, at(1, 0.5));
    EXPECT_DOUBLE_EQ(0.0, at(2, 0.5));
    // Derivative -1 asks for the integral from the first point: a triangle of 1 up to x = 1 and a
    // rectangle of 2 up to x = 2 make 3.
    EXPECT_DOUBLE_EQ(3.0, at(-1, 2));
    // Outside its points the spline holds the value of the nearer end and does not extrapolate.
    EXPECT_DOUBLE_EQ(0.0, at(0, -1));
    EXPECT_DOUBLE_EQ(2.0, at(0, 5));
    // Derivatives are limited to -1 to 2 in these checks; 3 is refused with the name of the spline
    // in the message.
    EXPECT_EQ("ERROR IN t\nGeneral error\nsp: Deriv=3\n", errorOf([&] { at(3, 0.5); }));
    EXPECT_TRUE(contains(errorOf([&] { SplineValue("t", nullptr, sp.get(), 1, 0, 0.5); }), "sp : reverse funktion"));

    // a copy of a cubic spline is linear; type -1 evaluates to 0
    SplinePtr cubic = spline(1, { 0, 1, 2, 3 }, { 0, 1, 8, 27 });
    // The copy needs its own copyToWorking and setupSpline before it can be evaluated. At 1.5 it
    // gives (1 + 8) / 2 = 4.5, while the cubic function behind the points would give 3.375.
    SplinePtr copy = copySpline("t", nullptr, *cubic);
    copyToWorking("t", nullptr, *copy);
    setupSpline("t", nullptr, 0, copy.get());
    EXPECT_DOUBLE_EQ(4.5, SplineValue("t", nullptr, copy.get(), 0, 0, 1.5));
    SplinePtr unset = spline(-1, { 0, 1 }, { 0, 1 });
    setupSpline("t", nullptr, 0, unset.get());
    // A linear spline would give 0.5 here, so the 0 comes from the unset type and not from the
    // points.
    EXPECT_EQ(0.0, SplineValue("t", nullptr, unset.get(), 0, 0, 0.5));
}

// The points lie on 1 + 2x, where any correct cubic spline is the line itself: 4 at 1.5, slope 2
// and no curvature.
TEST_F(Splines, CubicReproducesAStraightLineAndRefusesTooFewPoints) {
    SplinePtr sp = spline(1, { 0, 1, 2, 3, 4 }, { 1, 3, 5, 7, 9 });
    setupSpline("t", nullptr, 0, sp.get());
    EXPECT_NEAR(4.0, SplineValue("t", nullptr, sp.get(), 0, 0, 1.5), 1e-12);
    EXPECT_NEAR(2.0, SplineValue("t", nullptr, sp.get(), 0, 1, 2.5), 1e-12);
    EXPECT_NEAR(0.0, SplineValue("t", nullptr, sp.get(), 0, 2, 2.5), 1e-12);
    // a cubic through a parabola with its end slopes from the chords: exact at the knots
    SplinePtr par = spline(1, { 0, 1, 2, 3 }, { 0, 1, 4, 9 });
    setupSpline("t", nullptr, 0, par.get());
    // Only a knot is checked. The chords give the end slopes 1 and 5 where the parabola has 0 and
    // 6, so the values between the knots differ from x * x.
    EXPECT_NEAR(4.0, SplineValue("t", nullptr, par.get(), 0, 0, 2.0), 1e-12);

    // A cubic spline needs at least three points and a linear one at least two. The check sits in
    // setupSpline, so building such a spline still succeeds.
    SplinePtr two = spline(1, { 0, 1 }, { 0, 1 });
    EXPECT_EQ("ERROR IN t\nSpline missing or not set up\n\nunit element sp = 2 (must be >2)\n",
              errorOf([&] { setupSpline("t", nullptr, 0, two.get()); }));
    SplinePtr one = spline(0, { 0 }, { 0 });
    EXPECT_TRUE(contains(errorOf([&] { setupSpline("t", nullptr, 0, one.get()); }), "sp = 1 (must be >1)"));

    // The arrays count from 1 and element 0 is unused. The matrix is {0 1; 1 1}, which has an
    // inverse, but the elimination does not exchange rows and so must stop at the zero in the
    // first diagonal place.
    double lower[3] = { 0, 0, 1 }, diag[3] = { 0, 0, 1 }, upper[3] = { 0, 1, 0 }, rhs[3] = { 0, 1, 1 };
    double x[3], a[3], g[3], w[3];
    EXPECT_EQ("ERROR IN t\nSpline interpolation error\nname: alpha[1] is singular\n",
              errorOf([&] { trdiag("t", nullptr, "name", 2, lower, diag, upper, rhs, 0, x, a, g, w); }));
}

// --- Romberg integration and root search -------------------------------------

TEST_F(Splines, RombergIntegrationTablesAndRootSearch) {
    // Records each x at which the integrand is called, so the checks can see the order and number
    // of points as well as the result.
    std::vector<double> calls;
    const Integrand square = [&](double x) { calls.push_back(x); return x * x; };
    EXPECT_NEAR(1.0 / 3, QRomB("t", nullptr, 0, square, 0, 1, 0, 1e-8), 1e-9);
    // Exchanged limits change the sign of the integral. This holds for integration type 8 as well
    // as for type 0.
    EXPECT_NEAR(-1.0 / 3, QRomB("t", nullptr, 8, square, 1, 0, 0, 1e-8), 1e-9);
    calls.clear();
    // Equal limits return 0 without a single call of the integrand.
    EXPECT_EQ(0.0, QRomB("t", nullptr, 0, square, 2, 2, 0, 1e-8));
    EXPECT_TRUE(calls.empty());
    // a step hint of 0.1 on a span of 1: ten points on the first level
    QRomB("t", nullptr, 0, square, 0, 1, 0.1, 1e-8);
    ASSERT_GE(calls.size(), 10u);
    // Both ends are evaluated first, then the eight inner points 1/9 to 8/9 in rising order. Ten
    // points make nine intervals, and the next level begins in the middle of the first one, at
    // 1/18.
    EXPECT_EQ(0.0, calls[0]);
    EXPECT_EQ(1.0, calls[1]);
    EXPECT_NEAR(8.0 / 9, calls[9], 1e-12);
    EXPECT_NEAR(1.0 / 18, calls[10], 1e-12);
    EXPECT_EQ("ERROR IN t\nGeneral error\nftype=3\n", errorOf([&] { QRomB("t", nullptr, 3, square, 0, 1, 0, 1e-8); }));

    // Four intervals on 0 to 2 put the entries 0.5 apart, so y[1] is the integral up to 0.5: 0.125
    // / 3. The total is the integral over the whole span.
    IntegralPtr table = MakeIntegral("t", nullptr, "sq", 0, square, 4, 0, 2, 1e-8, nullptr);
    EXPECT_NEAR(8.0 / 3, table->total, 1e-9);
    EXPECT_NEAR(0.125 / 3, table->y[1], 1e-12);
    SplinePtr sp = IntegralSpline("t", nullptr, *table, nullptr, "sq");
    // The spline is linear between the entries at 0.5 and 1, so 0.75 gives their mean 0.1875 and
    // not the exact 0.140625. A finer table is needed where this matters.
    EXPECT_NEAR((1.0 / 24 + 1.0 / 3) / 2, SplineValue("t", nullptr, sp.get(), 0, 0, 0.75), 1e-9);
    EXPECT_TRUE(contains(errorOf([&] { MakeIntegral("t", nullptr, "sq", 0, square, 3, 0, 2, 1e-8, nullptr); }),
                         "n must be >= 4   n=3"));
    // An empty interval is refused here, unlike in QRomB, because the table needs a positive step.
    EXPECT_TRUE(contains(errorOf([&] { MakeIntegral("t", nullptr, "sq", 0, square, 5, 2, 2, 1e-8, nullptr); }),
                         "b-a must be > 0"));

    const Integrand cube = [](double x) { return x * x * x; };
    EXPECT_NEAR(2.0, FindXForY("t", nullptr, cube, 8, 0, 3, 1e-10, 0), 1e-9);
    // The cube reaches only 0.001 on this interval, so 0.5 is not enclosed. The last argument is
    // the tolerance in y, and with 1.0 the value at the lower end is close enough, so that end is
    // returned.
    EXPECT_EQ(0.0, FindXForY("t", nullptr, cube, 0.5, 0, 0.1, 0, 1.0));
    // With a y tolerance of 0 a value that is not enclosed is an error: the cube reaches 27 at the
    // most on 0 to 3, and 100 is asked for.
    EXPECT_EQ("ERROR IN t\nNo matching x-value General error\n"
              "Cannot find a matching x-value for y=100.000000 between a=0.000000 and b=3.000000\n",
              errorOf([&] { FindXForY("t", nullptr, cube, 100, 0, 3, 1e-10, 0); }));
}

// --- initial settings ----------------------------------------------------------

using InitialSettings = Converter;

std::string initText(const std::string & equations, int version = 51) {
    // Uses the key names of version 51; version 27 has TranspModel and FieldCoeffAvg in their
    // place. VapSatPress= MAGNUS makes the reader switch the saturation pressure formula for the
    // whole program, so a test that goes on to use psat has to reset it.
    return "Version= " + std::to_string(version) + "\n[Equations]\n" + equations +
           "\n[Transport]\nGradModel= PRESSURE\nCoeffAverage= HARMONIC\nVapSatPress= MAGNUS\nRetentionProc= 1\n"
           "[Solver]\nSolver= CVODE\nAccInp= 0\nATOL= 1e-5\nRTOL= 1e-3\nMAXORD= 5\nMXSTEP= 5000\nHMAX= 60\nHMIN= 0\n";
}

// Follows the settings from the old text through INIT to the written section, then repeats the
// writing with a corrected equation set.
TEST_F(InitialSettings, BalanceEquationsAndTheInitSection) {
    const std::string all = "MstEqu= 1 AirEqu= 1 SalEqu= 0 EneEqu= 1 Gravity= 1";
    FilePtr f = textFile(initText(all));
    std::unique_ptr<INIT> init = InitInitData(*f, pd, 51);
    EXPECT_EQ(EQU_MOISTURE_AIR_ENERGY, init->EquCoupl);
    EXPECT_EQ(3, init->NumBalEqu);
    EXPECT_EQ(1, init->RetentionProc);
    EXPECT_EQ(5000, init->MXSTEP);
    // Reading the settings has a side effect: it selects the formula behind psat. The choice is
    // undone at once so that the rest of the test does not depend on it.
    EXPECT_EQ(psatM_T(300), psat(300));
    selectSaturationPressure(0);

    OUTP outp;
    // Years count 365 days of 86400 s. After 2001 years, 5097600 s are the 59 days of January and
    // February, so the start is 15 March, 14:30. The writer splits this into START_YEAR 2001 and a
    // START_TIME of 6359400 s.
    outp.StartTime = 2001 * 31536000.0 + 5097600 + 14 * 86400 + 14 * 3600 + 1800;
    // The interval durations are summed: 3600 + 82800 = 86400 s, written as 24 h.
    outp.IntervalDurations = { 3600, 82800 };
    std::ostringstream out;
    NoteList notes;
    SaveInitFile("t", nullptr, out, notes, init.get(), &outp);
    const std::string s = out.str();
    // Position 0 ties the comparison to the very beginning of the output, so a changed space, line
    // order or leading text fails the test. The full text is printed on failure.
    EXPECT_EQ(0u, s.find("\n[INIT]\n\n  [GENERAL]\n    BALANCE_EQUATIONS  = ENERGY MOISTURE AIR\n"
                         "    USE_KIRCHHOFF            = yes\n    USE_GRAVITY        = yes\n"
                         "    USE_HYSTERESIS           = no\n    START_YEAR         = 2001\n"
                         "    START_TIME         = " + cfmt("%6.2f", 5097600.0 + 14 * 86400 + 14 * 3600 + 1800) +
                         "\n    DURATION           = 24.000000 h\n\n  [SOLVER_SETTINGS]\n")) << s;
    EXPECT_TRUE(contains(s, "      MAX_STEPS                 = 5000\n"));
    EXPECT_TRUE(contains(s, "      ABS_TOL                   = 1.000000e-05\n"));
    EXPECT_TRUE(contains(s, "      MAX_DT                    = 60.000000 s\n"));
    EXPECT_TRUE(notes.empty());

    // after the driver's correction of combination 8: two equations and a note
    init->EquSet = 2;
    std::ostringstream corrected;
    SaveInitFile("t", nullptr, corrected, notes, init.get(), nullptr);
    // The written equations follow EquSet here, although EquCoupl still holds the three from the
    // file. The trailing space is part of the output, and the dropped equation leaves one note.
    EXPECT_TRUE(contains(corrected.str(), "    BALANCE_EQUATIONS  = ENERGY MOISTURE \n"));
    EXPECT_EQ(1u, notes.size());
}

// Covers settings the converter can read but not carry over, and how it tells the user: warnings
// while reading, notes while writing.
TEST_F(InitialSettings, UnsupportedCombinationsWarnAndAnEmptyListIsNotWritten) {
    FilePtr f = textFile(initText("MstEqu= 1 AirEqu= 1 SalEqu= 1 EneEqu= 1 Gravity= 0"));
    std::unique_ptr<INIT> init = InitInitData(*f, pd, 51);
    EXPECT_EQ(0, init->EquCoupl);
    // Each warning arrives as two strings, the message and its error class, so two warnings fill
    // four entries.
    EXPECT_EQ((std::vector<std::string>{ "-\tNumBalEqu = 4\n", "\tGeneral error\n\n", "-\tEquCoupl=0\n",
                                         "\tGeneral error\n\n" }), library().warnings);
    EXPECT_EQ(0, init->Equations[0]);

    // The list collects over the life of the fixture and would still hold the entries of the first
    // part.
    library().warnings.clear();
    f = textFile(initText("MstEqu= 0 AirEqu= 0 SalEqu= 1 EneEqu= 0 Gravity= 0"));
    init = InitInitData(*f, pd, 51);
    // Salt alone is a valid coupling for the reader, but the writer has no equation to name for
    // it. It leaves the whole line out instead of writing an empty one, and adds two notes.
    EXPECT_EQ(EQU_SALT, init->EquCoupl);
    std::ostringstream out;
    NoteList notes;
    SaveInitFile("t", nullptr, out, notes, init.get(), nullptr);
    EXPECT_FALSE(contains(out.str(), "BALANCE_EQUATIONS"));
    EXPECT_EQ(2u, notes.size());

    // a missing section ends the conversion
    f = textFile("Version= 51\n[Transport]\n");
    EXPECT_TRUE(contains(errorOf([&] { InitInitData(*f, pd, 51); }), "Keyword [Equations]"));

    // version 27 takes 1e-6 as absolute tolerance
    f = textFile("[Equations]\nMstEqu= 1 AirEqu= 0 SalEqu= 0 EneEqu= 0 Gravity= 0\n[Transport]\n"
                 "TranspModel= PRESSURE\nFieldCoeffAvg= HARMONIC\n[Solver]\nSolver= CVODE\nATOL= 5\nRTOL= 1e-3\n"
                 "MAXORD= 5\nMXSTEP= 10\nHMAX= 60\nHMIN= 0\n");
    init = InitInitData(*f, pd, 27);
    // The file says ATOL= 5, which must not be taken over. The old key TranspModel is also stored
    // under its newer name GradModel, so later code needs only one name.
    EXPECT_EQ(1e-6, init->ATOL);
    EXPECT_EQ("GradModel", init->GradModel->name);
}

// --- old materials ---------------------------------------------------------------

class OldMaterials : public Converter {
protected:
    /*! A material part of \a version holding \a materials. */
    std::unique_ptr<MAT> read(const std::string & materials, int version) {
        // The version goes to two places that must agree: the project data and the head of the
        // text.
        setVersion(PART_MAT, version);
        // The text is held in the member, not in a local variable, so it lasts beyond this call
        // until the next read replaces it.
        part = textFile("Version= " + std::to_string(version) + "\n" + materials);
        return InitMaterials(nullptr, pd, part.get());
    }
    /*! Header and identification of material \a n for \a version. */
    static std::string header(int n, const std::string & name, int version) {
        // The header changes with the version. Version 40 gives Category, Source, Name and ProdID;
        // version 51 adds German_Name and Producer; up to 34 there is only MaterialName, and below
        // 16 MoistureHandling follows it.
        std::string s = "[Material" + std::to_string(n) + "]\n";
        if (version > 34) {
            s += "Category= Brick\nSource= lab\nName= " + name + "\n";
            if (version > 50)
                s += "German_Name= x\nProducer= y\n";
            s += "ProdID= z\n";
        }
        else
            s += "MaterialName= " + name + "\n";
        if (version < 16)
            s += "MoistureHandling= WATDIFF\n";
        return s;
    }
    static std::string base(const std::string & extra = "") {
        // Many expected numbers below rest on these values, above all Opor 0.4, Oeff and Ocap 0.3,
        // Mew 10, Keff 1e-9 and Aw 0.1. Tests that need others replace the text in place, so the
        // spelling and spacing of the entries matter too.
        return "BasPara { Opor= 0.4 m3/m3 Oeff= 0.3 m3/m3 Ocap= 0.3 m3/m3 Rho= 1600 kg/m3 CeT= 900 J/kgK "
               "Mew= 10 --- Keff= 1e-9 s Aw= 0.1 kg/m2s05 Lbd= 0.5 W/mK " + extra + "}\n";
    }
    /*! The base parameters of versions up to 40 (no Oeff, "Kcap"). */
    static std::string base40(const std::string & aw = "0.1") {
        return "BasPara { Opor= 0.4 m3/m3 Ocap= 0.3 m3/m3 Rho= 1600 kg/m3 CeT= 900 J/kgK "
               "Mew= 10 --- Kcap= 1e-9 s Aw= " + aw + " kg/m2s05 Lbd= 0.5 W/mK UseEngineering= 0 }\n";
    }
    // The index counts from 0, while the headers count from 1. The reference points into the given
    // MAT, so it must not be used after the variable holding that MAT is assigned again.
    static MATERIAL & at(MAT & mat, int nr) { return *getNodeData("t", nullptr, mat.Materials.get(), nr); }
    FilePtr part;
};

// Names must be unique after reading. The first Brick keeps its name and the later ones get a
// running number; the first material's NameCount ends at 2, the number of renamed ones. The third
// header has no BEGIN and END and still counts as a material.
TEST_F(OldMaterials, NamesHeadersAndTheDuplicateRule) {
    std::unique_ptr<MAT> mat = read(header(1, "Brick", 51) + "BEGIN END\n" + header(2, "Brick", 51) + "BEGIN END\n" + header(3, "Brick", 51), 51);
    ASSERT_EQ(3, mat->Materials->Num);
    EXPECT_EQ("Brick", at(*mat, 0).Name);
    EXPECT_EQ("Brick1", at(*mat, 1).Name);
    EXPECT_EQ("Brick2", at(*mat, 2).Name);
    EXPECT_EQ(2, at(*mat, 0).NameCount);
    EXPECT_EQ(3, at(*mat, 2).Number);
    EXPECT_EQ("x", at(*mat, 0).German_Name);

    // a generated name is checked again: Brick, Brick1, Brick -> Brick2
    mat = read(header(1, "Brick", 51) + "BEGIN END\n" + header(2, "Brick1", 51) + "BEGIN END\n" + header(3, "Brick", 51), 51);
    EXPECT_EQ("Brick2", at(*mat, 2).Name);

    // headers 1, 2, 4: two materials; version 40 leaves German_Name unspecified
    mat = read(header(1, "A", 40) + "BEGIN END\n" + header(2, "B", 40) + "BEGIN END\n" + header(4, "C", 40), 40);
    // Counting stops at the first number that is missing, so material C under header 4 is not
    // read.
    EXPECT_EQ(2, mat->Materials->Num);
    EXPECT_EQ("not specified", at(*mat, 1).German_Name);
    EXPECT_EQ("B", at(*mat, 1).Name);
}

// Checks how parameters an old version does not know are filled in, and which values are refused
// or raised.
TEST_F(OldMaterials, BaseParametersByVersion) {
    std::unique_ptr<MAT> mat = read(header(1, "Old", 10) +
        "BEGIN StorPara { rho= 1800 kg/m3 ce= 850 J/kgK Opor= 0.40 m3/m3 } END\n", 10);
    MATERIAL & m = at(*mat, 0);
    // Version 10 gives only the porosity; the capillary and the effective moisture are both set to
    // 0.9 * 0.40 = 0.36. The old entry "rho" is stored as "Rho", and the set counts as complete.
    EXPECT_NEAR(0.36, m.O_cap.value, 1e-15);
    EXPECT_NEAR(0.36, m.O_eff.value, 1e-15);
    EXPECT_EQ("Rho", m.Rho.name);
    EXPECT_EQ(1, m.BasParaComplete);
    EXPECT_EQ(3, m.PrimSet);

    EXPECT_TRUE(contains(errorOf([&] {
        read(header(1, "Old", 20) + "BEGIN StorPara { rho= 1800 kg/m3 ce= 850 J/kgK Opor= 0.40 m3/m3 "
             "Osat= 0.40 m3/m3 } END\n", 20); }), "Value out of range\nOsat = 4.000000e-01 m3/m3"));

    mat = read(header(1, "New", 45) + "BEGIN BasPara { Opor= 0.4 m3/m3 Oeff= 0.2 m3/m3 Ocap= 0.3 m3/m3 "
               "Rho= 1600 kg/m3 CeT= 900 J/kgK Mew= 10 --- Keff= not specified\nAw= 0.1 kg/m2s05 Lbd= 0.5 W/mK "
               "UseEngineering= 0 } PrimSet { TranspCoeff= 0 PhaseSep= 0 LiqDrivF= 2 } END\n", 45);
    // Oeff is given as 0.2 but may not lie below Ocap, so it is raised to 0.3. A missing Keff does
    // not make the set incomplete, and without a liquid transport function the material counts as
    // watertight.
    EXPECT_DOUBLE_EQ(0.3, at(*mat, 0).O_eff.value);
    EXPECT_EQ(1, at(*mat, 0).BasParaComplete);
    EXPECT_EQ(0, at(*mat, 0).Keff.given);
    EXPECT_EQ(0, at(*mat, 0).PrimSet);
    EXPECT_EQ(1, at(*mat, 0).WaterTight);
}

// Shows three ways to treat a block: SalzRetC is skipped silently, Foo is skipped with a warning,
// and a keyword joined to its value ends the reading. The base parameters stand behind the comment
// to prove that reading goes on after it.
TEST_F(OldMaterials, UnknownPropertiesAndComments) {
    std::string comment = "Comment {\n\n";
    for (int i = 1; i <= 60; ++i)
        comment += "line " + std::to_string(i) + "\n";
    comment += "}\n";
    std::unique_ptr<MAT> mat = read(header(1, "A", 51) + "BEGIN SalzRetC { x } Foo { y } " + comment + base() +
                                    "END\n", 51);
    MATERIAL & m = at(*mat, 0);
    ASSERT_EQ(50u, m.Comment.size());
    EXPECT_EQ("line 1", m.Comment[0]);
    EXPECT_EQ("line 50", m.Comment[49]);
    EXPECT_EQ(1, m.BasParaComplete);
    EXPECT_EQ((std::vector<std::string>{ "-\tFoo is an unknown material property\n\n", "\tGeneral errorFoo\n\n" }),
              library().warnings);
    EXPECT_TRUE(contains(errorOf([&] { read(header(1, "A", 51) + "BEGIN Foo=1 { y } END\n", 51); }),
                         "Foo=1 is not an allowed material property\n Keyword written together with its value"));
}

// Takes each retention model through reading and evaluation. The models are told apart by
// MstRetC->value, and their weights must add up to 1.
TEST_F(OldMaterials, RetentionModelsAndTheirChecks) {
    const std::string vg = "MstRetC VANGENUCHTEN { Potential= pF DrawingPot= pF VANGENUCHTEN: Ores= 0 m3/m3 N= 3 "
                           "k1= 0.5 --- a1= 0.1 1/m n1= 2 --- k2= 0.3 --- a2= 1 1/m n2= 1.5 --- k3= %s --- "
                           "a3= 0.01 1/m n3= 3 --- }\n";
    std::unique_ptr<MAT> mat = read(header(1, "VG", 51) + "BEGIN " + base() + cfmt(vg.c_str(), "0.2") + "END\n", 51);
    MATERIAL & m = at(*mat, 0);
    EXPECT_EQ(3, m.NMod);
    EXPECT_EQ(3, m.MstRetC->value);
    // MAXH lies at the wet end: there the content is the whole porosity 0.4, while at CAPH it is
    // the capillary content 0.3. The reverse function returns the same two heights.
    EXPECT_NEAR(0.3, Ol_h(m, physConst().CAPH.value, 293.15), 1e-12);
    EXPECT_NEAR(0.4, Ol_h(m, physConst().MAXH.value, 293.15), 1e-12);
    EXPECT_NEAR(physConst().MAXH.value, h_Ol(m, 0.4, 293.15), 1e-9);
    EXPECT_NEAR(physConst().CAPH.value, h_Ol(m, 0.3, 293.15), 1e-9);
    // the reverse curves invert the storage function
    const double h = 50.0;
    EXPECT_NEAR(h, h_Ol(m, Ol_h(m, h, 293.15), 293.15), 0.05 * h);
    // O95 lies on the straight line through zero and O80: 0.95 / 0.8 = 0.95 * 1.25 = 1.1875 times
    // O80.
    EXPECT_NEAR(0.95 * 1.25 * m.O80, m.O95, 1e-15);
    // With k3 = 0.3 the weights add up to 1.1 and the material is refused.
    EXPECT_TRUE(contains(errorOf([&] { read(header(1, "VG", 51) + "BEGIN " + base() + cfmt(vg.c_str(), "0.3") +
                                            "END\n", 51); }), "Sum k[i] must be = 1"));

    const std::string gauss = "MstRetC GAUSS { Potential= pF DrawingPot= pF GAUSS: N= 2 W1= 0.6 --- R1= 1e-6 m "
                              "S1= 0.5 --- W2= %s --- R2= 1e-8 m S2= 0.4 --- }\n";
    // The weights add up to 0.999995 and pass; further down 0.9999 is refused. The tolerance
    // therefore lies between 5e-6 and 1e-4.
    mat = read(header(1, "G", 51) + "BEGIN " + base() + cfmt(gauss.c_str(), "0.399995") + "END\n", 51);
    MATERIAL & g = at(*mat, 0);
    EXPECT_NEAR(0.3, Ol_pF(g, physConst().CAPPF.value + 1e-9, 293.15), 1e-3);
    // A larger pF means stronger suction and so less water.
    EXPECT_LT(Ol_pF(g, 6, 293.15), Ol_pF(g, 4, 293.15));
    EXPECT_TRUE(contains(errorOf([&] { read(header(1, "G", 51) + "BEGIN " + base() + cfmt(gauss.c_str(), "0.3999") +
                                            "END\n", 51); }), "Sum W[i] must be = 1 in Gauss function"));

    EXPECT_EQ("ERROR IN mor_inmat::ReadMaterial()\nUnknown Potential General error\nPotential=4 (must be 0-3)\n",
              errorOf([&] { read(header(1, "P", 20) + "BEGIN MstRetC HYGSQRT { Potential= 4 } END\n", 20); }));

    // the square-root model: continuous at its hygroscopic limit
    mat = read(header(1, "S", 51) + "BEGIN " + base() +
               "MstRetC HYGSQRT { Potential= pF DrawingPot= pF HYGSQRT: fhyg= 0.8 --- Ohyg= 0.1 m3/m3 } END\n", 51);
    MATERIAL & s = at(*mat, 0);
    EXPECT_NEAR(0.1, Ol_f(s, 0.8, 293), 1e-12);
    EXPECT_NEAR(0.1, s.O80, 1e-12);
    // 0.1 * 0.95 / 0.8 = 0.11875, the same line through zero as above.
    EXPECT_NEAR(0.11875, s.O95, 1e-12);

    // the air layer: proportional to f below CAPF
    mat = read(header(1, "L", 51) + "BEGIN " + base() + "MstRetC AIRLAYER { Potential= pF DrawingPot= pF AIRLAYER: } "
               "END\n", 51);
    MATERIAL & air = at(*mat, 0);
    // The content of an air layer is the vapour density over the density of water: 0.5 * 2338.19 /
    // (1000 * 462 * 293.15) = 8.63e-6.
    EXPECT_NEAR(0.5 * psat_T(293.15) / (1000 * 462 * 293.15), Ol_f(air, 0.5, 293.15), 1e-18);
    EXPECT_NEAR(8.63e-6, Ol_f(air, 0.5, 293.15), 1e-8);
    // The model number is changed after reading, to reach the error branch of the evaluation
    // itself.
    air.MstRetC->value = 7;
    EXPECT_EQ("ERROR IN mor_tcoeff::Ol_f()\nGeneral error\nL.MstRetC->Switch = 7\n",
              errorOf([&] { Ol_f(air, 0.5, 293.15); }));
}

// Dlcap and Aw describe the same property, so the reader compares them. Here Dlcap wins: Aw = Ocap
// * 1000 * sqrt(Dlcap) = 300 * 1e-4 = 0.03 in place of the given 0.1, with a warning and a line in
// MatErr.log.
TEST_F(OldMaterials, LiquidTransportAndTheAwCorrection) {
    const std::string standard = "WatDiff STANDARD { STANDARD: k1= 2 --- k2= 1 --- sh= 0.5 --- Olim= 0.05 m3/m3 "
                                 "Dlcap= 1e-8 m2/s }\n";
    const std::string ret = "MstRetC HYGSQRT { Potential= pF DrawingPot= pF mrcData= 0 1 1 HYGSQRT: fhyg= 0.8 --- "
                            "Ohyg= 0.1 m3/m3 }\n";
    std::unique_ptr<MAT> mat = read(header(1, "W", 40) + "BEGIN " + base40() + ret + standard + "END\n", 40);
    MATERIAL & m = at(*mat, 0);
    EXPECT_NEAR(0.03, m.Aw.value, 1e-15);
    ASSERT_EQ(2u, library().warnings.size());
    EXPECT_EQ("-\tParameter from WatDiff (STAND) differs from Aw (W)\n", library().warnings[0]);
    EXPECT_EQ("\tAw will be correctedChanges written in \"MatErr.log\"\n\n", library().warnings[1]);
    EXPECT_EQ("Material: W:  Aw_old= 0.1 -> Aw_new= 0.03\n", test_support::readFile(tmp.file("MatErr.log")));
    EXPECT_EQ(m.Dl_cap.value, Dl(m, 0.3));

    library().warnings.clear();
    // 0.031 is also corrected to 0.03, but so small a difference raises no warning.
    mat = read(header(1, "W", 40) + "BEGIN " + base40("0.031") + ret + standard + "END\n", 40);
    EXPECT_NEAR(0.03, at(*mat, 0).Aw.value, 1e-15);
    EXPECT_TRUE(library().warnings.empty());

    // version 50: the capillary diffusivity from Aw
    std::string v50 = base("UseEngineering= 0 ");
    v50.replace(v50.find("Ocap= 0.3"), 9, "Ocap= 0.2");
    mat = read(header(1, "W", 50) + "BEGIN " + v50 + ret + "WatDiff STANDARD { STANDARD: k2= 2 --- } END\n", 50);
    // (Aw / (Ocap * 1000))^2 = (0.1 / 200)^2 = 2.5e-7, and the expected value is 0.75 times that.
    EXPECT_NEAR(1.875e-7, at(*mat, 0).Dl_cap.value, 1e-20);
    EXPECT_TRUE(contains(errorOf([] { GuardedExp("c", nullptr, 301); }), "exp domain error"));

    // conductivity tables: relative (ending in 1.0) and absolute
    const std::string kl = "PrimSet { TranspCoeff= 0 PhaseSep= 0 LiqDrivF= 0 } WatCond TABLE { TABLE: "
                           "SplineType= linear Ol= 0 0.1 0.3 m3/m3 Kl(Ol)= 0 %s %s s }\n";
    mat = read(header(1, "K", 50) + "BEGIN " + base("UseEngineering= 0 ") + cfmt(kl.c_str(), "0.01", "1.0") + "END\n", 50);
    MATERIAL & rel = at(*mat, 0);
    // A last value of 1.0 marks the table as relative, and it is scaled with Keff = 1e-9.
    // KlLinSpline holds the plain values and KlSpline their lg, where a conductivity of 0 is kept
    // as -30.
    EXPECT_EQ(2, rel.KlKind);
    EXPECT_NEAR(1e-9, SplineValue("t", nullptr, rel.KlLinSpline.get(), 0, 0, 0.3), 1e-24);
    EXPECT_NEAR(-30, SplineValue("t", nullptr, rel.KlSpline.get(), 0, 0, 0.0), 1e-12);
    EXPECT_NEAR(1e-9, Kl(rel, 0.3), 1e-20);
    EXPECT_EQ(0, rel.WaterTight);
    mat = read(header(1, "K", 50) + "BEGIN " + base("UseEngineering= 0 ") + cfmt(kl.c_str(), "0.01", "0.5") + "END\n", 50);
    // A table ending in 0.5 is taken as absolute, so Keff has no effect and Kl returns 0.5 itself.
    EXPECT_EQ(1, at(*mat, 0).KlKind);
    EXPECT_NEAR(0.5, Kl(at(*mat, 0), 0.3), 1e-12);
}

TEST_F(OldMaterials, LiquidTablesKeepTheirOwnValueAtZeroMoisture) {
    // Each table is held as lg y and interpolated linearly; the point (0, 0)
    // put in front of it takes the place of a pair the table gives at Ol = 0
    // (lg 1e-30 = -30 instead of its own value) where the table starts there.
    struct Case { const char * entry; double (*f)(const MATERIAL &, double); };
    // Each entry has two places to fill, the moistures and the values, and is paired with the
    // function that reads its table back.
    const Case cases[] = {
        { "WatDiff TABLE { TABLE: SplineType= linear Ol= %s m3/m3 Dl(Ol)= %s m2/s }\n", Dl },
        { "WatCond TABLE { TABLE: SplineType= linear Ol= %s m3/m3 Kl(Ol)= %s s }\n", Kl },
        { "WatCond TABLE2 { TABLE2: SplineType= linear Ol= %s m3/m3 Kl(Ol)= %s s }\n", Kl },
    };
    const std::string prim = "PrimSet { TranspCoeff= 0 PhaseSep= 0 LiqDrivF= %d } ";
    for (const Case & c : cases) {
        // The driving force must suit the table: 1 for the diffusivity Dl, 0 for the conductivity
        // Kl.
        const std::string model = cfmt(prim.c_str(), c.f == Dl ? 1 : 0);
        std::unique_ptr<MAT> mat = read(header(1, "Z", 50) + "BEGIN " + base("UseEngineering= 0 ") + model
                                            + cfmt(c.entry, "0 0.1 0.3", "1e-10 1e-9 1e-7") + "END\n",
                                        50);
        const MATERIAL & m = at(*mat, 0);
        // Between lg -10 at 0 and lg -9 at 0.1 the middle is -9.5, and a tenth of the way gives
        // -9.9. With -30 at zero moisture the first value would be -19.5.
        EXPECT_NEAR(-9.5, std::log10(c.f(m, 0.05)), 1e-9) << c.entry;
        EXPECT_NEAR(-9.9, std::log10(c.f(m, 0.01)), 1e-9) << c.entry;
        EXPECT_NEAR(-8, std::log10(c.f(m, 0.2)), 1e-9) << c.entry;
        // a table that starts above 0 still runs from (0, 0)
        mat = read(header(1, "Z", 50) + "BEGIN " + base("UseEngineering= 0 ") + model
                       + cfmt(c.entry, "0.1 0.3", "1e-9 1e-7") + "END\n",
                   50);
        // Without a pair at 0 the curve starts from -30, and halfway to -9 it reaches -19.5.
        EXPECT_NEAR(-19.5, std::log10(c.f(at(*mat, 0), 0.05)), 1e-9) << c.entry;
    }
}

// Covers the flags for vapour-tight and airtight materials, the falling vapour diffusivity,
// defaults for old air permeability tables and the fitted heat conductivity model.
TEST_F(OldMaterials, VapourAirAndHeatTransport) {
    EXPECT_NEAR(2.3e-5, D(273.15), 1e-18);
    // a resistance factor of 1e20: no vapour transport, vapour-tight
    std::string tight = base("UseEngineering= 0 ");
    tight.replace(tight.find("Mew= 10"), 7, "Mew= 1e20");
    std::unique_ptr<MAT> mat = read(header(1, "V", 50) + "BEGIN " + tight +
        "PrimSet { TranspCoeff= 0 PhaseSep= 0 LiqDrivF= 1 } VapDiff CONSTANT { CONSTANT: } END\n", 50);
    EXPECT_EQ(0, at(*mat, 0).VapDiff->value);
    EXPECT_EQ(1, at(*mat, 0).VapourTight);

    // without liquid transport the vapour diffusion is kept
    mat = read(header(1, "V", 51) + "BEGIN " + base() + "VapDiff LINEAR { LINEAR: } END\n", 51);
    MATERIAL & v = at(*mat, 0);
    EXPECT_EQ(0, v.VapourTight);
    // The diffusivity in air is divided by Mew = 10 and falls in a straight line with the
    // moisture: half is left at 0.15 and nothing at 0.3.
    EXPECT_NEAR(D(293.15) / 10 * 0.5, Dvn(v, 0.15, 293.15), 1e-18);
    EXPECT_EQ(0.0, Dvn(v, 0.3, 293.15));
    EXPECT_NEAR(D(293.15) / (10 * 462 * 293.15), v.DeltaV, 1e-25);

    // air permeability table of version 10: the coefficients without entries
    mat = read(header(1, "A", 10) + "BEGIN AirPerm TABLE { TABLE: SplineType= linear Ol= 0 0.3 m3/m3 "
               "Kg(Ol)= 1e-6 0 s } END\n", 10);
    MATERIAL & a = at(*mat, 0);
    EXPECT_EQ(0, a.TakeDPFact);
    // The table gives no values for these two coefficients, so the reader fills in its defaults.
    // The last table value of 0 does not make the material airtight; a dry permeability of 0 does,
    // as the next material shows.
    EXPECT_EQ(8e-17, a.Kgka.value);
    EXPECT_EQ(6e-17, a.Kga.value);
    EXPECT_EQ(0, a.AirTight);
    mat = read(header(1, "A", 51) + "BEGIN AirPerm CONSTANT { CONSTANT: KgDry= 0 s } END\n", 51);
    EXPECT_EQ(1, at(*mat, 0).AirTight);

    // the serial-parallel conductivity model
    std::string p3 = base();
    p3.replace(p3.find("Opor= 0.4"), 9, "Opor= 0.3");
    p3.replace(p3.find("Oeff= 0.3"), 9, "Oeff= 0.2");
    p3.replace(p3.find("Ocap= 0.3"), 9, "Ocap= 0.2");
    const std::string sp = "TheCond SERIALPARALLEL { SERIALPARALLEL: lbdSol= 2.0 W/mK lbdGas= 0.026 W/mK } END\n";
    mat = read(header(1, "T", 51) + "BEGIN " + p3 + sp, 51);
    MATERIAL & t = at(*mat, 0);
    // The share is fitted so that the dry value equals Lbd. In parallel the parts give 0.7 * 2 +
    // 0.3 * 0.026 = 1.4078, in series 1 / (0.35 + 11.53846) = 0.084115. From 1 / 0.5 = (1 - a) /
    // 1.4078 + a / 0.084115 follows a = 0.115374, and lbd at zero moisture returns 0.5.
    EXPECT_NEAR(0.115374, t.albd, 1e-6);
    EXPECT_NEAR(0.5, lbd(t, 0, 293.15), 1e-9);
    // a porosity of 1 divides by zero: refused (also when the result is not a number)
    std::string p1 = p3;
    p1.replace(p1.find("Opor= 0.3"), 9, "Opor= 1.0");
    // With porosity 1 the parallel and the series value are both 0.026, so the difference in the
    // divisor vanishes.
    EXPECT_TRUE(contains(errorOf([&] { read(header(1, "T", 51) + "BEGIN " + p1 + sp, 51); }), "albd="));
    // porosity 1 with a dry conductivity equal to the gas conductivity: 0/0
    std::string nan = p1;
    // Now the numerator vanishes too. A result that is not a number fails any comparison with < or
    // >, so a plain range check would let it pass; the test makes sure it is refused as well.
    nan.replace(nan.find("Lbd= 0.5"), 8, "Lbd= 0.026");
    const std::string text = errorOf([&] { read(header(1, "T", 51) + "BEGIN " + nan + sp, 51); });
    EXPECT_TRUE(contains(text, "nan General error\nalbd<0 entry albd>1 must be in file T.TheCond=SERIALPARALLEL"))
        << text;
}

// --- converted material files --------------------------------------------------

TEST(MaterialFiles, NamesColoursAndCategories) {
    std::set<std::string> taken;
    EXPECT_EQ("Brick.mat", materialFileName("Brick", taken));
    // The name differs from the first only in case and still gets a number, because on some file
    // systems both would be the same file.
    EXPECT_EQ("brick_2.mat", materialFileName("brick", taken));
    // Path separators and colons become underscores, and a name of dots alone is replaced by
    // Material. No name from a project can therefore lead out of the target directory, which the
    // loop checks for the whole set.
    EXPECT_EQ("_.._evil.mat", materialFileName("/../evil", taken));
    EXPECT_EQ("a_b_c.mat", materialFileName("a\\b:c", taken));
    EXPECT_EQ("Material.mat", materialFileName("..", taken));
    for (const std::string & f : taken)
        EXPECT_TRUE(f.find('/') == std::string::npos && f.find('\\') == std::string::npos) << f;

    // Number 0 gives white and stands outside the cycle. From 1 on the colours repeat after 98
    // entries, so 99 equals 1 and 100 equals 2; within the cycle a colour may occur twice, as for
    // 1 and 20.
    EXPECT_EQ(16777215, materialColor(0));
    EXPECT_EQ(11448063, materialColor(1));
    EXPECT_EQ(11448063, materialColor(20));
    EXPECT_EQ(11512233, materialColor(47));
    EXPECT_EQ(12098225, materialColor(98));
    EXPECT_EQ(materialColor(1), materialColor(99));
    EXPECT_EQ(materialColor(2), materialColor(100));

    // Old category names are mapped to keywords, and "insulation" shows that lower case is
    // accepted. A name without a match gives an empty string and no error.
    EXPECT_EQ("BRICK", categoryKeyword("Masonry"));
    EXPECT_EQ("INSULATION", categoryKeyword("insulation"));
    EXPECT_EQ("NATURAL_STONES", categoryKeyword("Natural stone"));
    EXPECT_EQ("", categoryKeyword("not specified"));
    EXPECT_EQ("", categoryKeyword("Unobtainium"));
}

} // namespace
