// The rules of the right-hand side one by one: stopping on a rejected
// element, active periods, range restrictions, overfilling protection, the
// flux and source formulas with their errors, the initial state and the
// restart state.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Exception.h"
#include "base/Psat.h"
#include "base/SafeFileWriter.h"

#include "solver/PhysicsFunctions.h"

#include "tests/solver/PhysicsFixture.h"
#include "tests/support/TempFolder.h"

using namespace physics_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorContactCond;
using MORVENA::MorFieldCond;
using MORVENA::MorInitialCond;

namespace {

const unsigned long ENERGY = 1, MOISTURE = 2;

// The texts of the captured messages of type \a type.
std::vector<std::string> texts(const test_support::MessageCapture & c, ZBL::msg_type_t type) {
    return c.texts(type);
}

template <typename F>
std::string exceptionText(F f) {
    try {
        f();
    }
    catch (std::exception & ex) {
        return ex.what();
    }
    return "(no exception)";
}

} // namespace


class Rules : public PhysicsFixture {
public:
    // a wall of ten 0.1 m elements
    void wall(const std::vector<std::string> & mats, unsigned long be, int cells = 10) {
        materials(mats);
        grid(std::vector<double>(cells, 0.1), {1.0});
        prepare(be);
        s.m_climateConds.reserve(10);
        s.m_boundaryConds.reserve(10);
        s.m_fieldConds.reserve(10);
        s.m_contactConds.reserve(10);
        s.m_initialConds.reserve(10);
    }
    MorInitialCond & initial(MorInitialCond::condition_t type, double value, const std::string & unit) {
        s.m_initialConds.emplace_back();
        MorInitialCond & ic = s.m_initialConds.back();
        ic.type = type;
        ic.value.set("VALUE", value, unit);
        return ic;
    }
    MorFieldCond & field(MorFieldCond::condition_t type, int element) {
        s.m_fieldConds.emplace_back();
        MorFieldCond & fc = s.m_fieldConds.back();
        fc.type = type;
        fc.name = "F1";
        fc.setActiveInterval(1e12);
        fc.totalVolume = s.m_elements[element].volume;
        fc.elementNumbers.push_back(static_cast<unsigned int>(element));
        s.m_elements[element].fieldConds.push_back(&fc);
        return fc;
    }
    /*! A fresh one-element Brick_1 wall (heat and moisture) with the liquid
        flow in Kirchhoff form or not, the overfilling protection on or off
        with its hydrostatic \a margin, its initial state set; its water
        contact under a head of 0.1 m at 293.15 K, the integrator past the
        contact's start ramp. */
    MorBoundaryCond & brickUnderWaterHead(bool kirchhoff, bool protection, double margin) {
        s.reset();
        wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 1);
        s.m_init.useKirchhoff = kirchhoff;
        s.m_preventOverfilling = protection;
        s.m_overfillingMargin = margin;
        initialState();
        MorBoundaryCond & wc = boundary(MorBoundaryCond::WATCONTC, MorBoundaryCond::SURFVAL, {});
        wc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 293.15);
        wc.climateConds[MorClimateCond::PREHEAD] = &climate(MorClimateCond::PREHEAD, 0.1);
        s.m_t = 100;   // past the start ramp
        return wc;
    }
};


// --- evaluation order ------------------------------------------------------------------

TEST_F(Rules, rejectedElementStopsTheEvaluation) {
    wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE);
    s.m_strictRangeChecking = true;
    initialState();
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    const std::vector<double> Tbefore = s.m_T;
    // a new state everywhere, and an impossible moisture mass in element 5
    for (int e = 0; e < 10; ++e)
        y[2 * e] *= 1.001;
    y[2 * 5 + 1] = 1000;
    std::fill(ydot.begin(), ydot.end(), std::numeric_limits<double>::quiet_NaN());
    messages.entries.clear();
    EXPECT_EQ(1, s.calculate(0, y.data(), ydot.data()));
    for (double d : ydot)
        EXPECT_TRUE(std::isnan(d));
    for (int e = 6; e < 10; ++e)
        EXPECT_EQ(Tbefore[e], s.m_T[e]) << e;
    EXPECT_NE(Tbefore[4], s.m_T[4]);
    const std::vector<test_support::MessageCapture::Entry> progress = messages.ofType(ZBL::MSG_PROGRESS);
    ASSERT_EQ(1u, progress.size());
    EXPECT_EQ(0u, progress[0].text.find("Decomposition algorithm reported recoverable error: 1 (time step too "
                                        "large?) in element 5 (coordinates: 0.55, 0.5)!"));
    EXPECT_EQ("[MorvenaCvodeSolver::extractStateVariables]", progress[0].functionId);
    EXPECT_EQ(1, progress[0].level);
    EXPECT_EQ((std::vector<std::string>{"Ol out of range, reattempting integration with smaller time step."}),
              texts(messages, ZBL::MSG_WARNING));
}

// A state the decomposition rejected leaves that element's derived values
// behind: offered the same state again, the element must be decomposed again
// (and rejected again), not taken as unchanged.
TEST_F(Rules, rejectedStateOfferedAgainIsRejectedAgain) {
    wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE);
    s.m_strictRangeChecking = true;
    initialState();
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    const std::vector<double> good = y;
    y[2 * 5 + 1] = 1000;
    EXPECT_EQ(1, s.calculate(0, y.data(), ydot.data()));
    EXPECT_EQ(1, s.calculate(0, y.data(), ydot.data()));
    // back to the accepted state: the derived values are those of that state
    y = good;
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    const std::vector<double> T = s.m_T;
    const std::vector<double> thetal = s.m_thetal;
    const std::vector<double> accepted = ydot;
    y[2 * 5 + 1] = 1000;
    ASSERT_EQ(1, s.calculate(0, y.data(), ydot.data()));
    y = good;
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    EXPECT_EQ(T, s.m_T);
    EXPECT_EQ(thetal, s.m_thetal);
    EXPECT_EQ(accepted, ydot);
}

TEST_F(Rules, moistureOnlyRunPassesRejectionsOn) {
    wall({exampleMaterialText("Brick_1")}, MOISTURE);
    s.m_strictRangeChecking = true;
    initialState();
    y[3] = 1000;
    EXPECT_EQ(1, s.calculate(0, y.data(), ydot.data()));
}

TEST_F(Rules, boundaryConditionActiveUntilItsEndWithinTolerance) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)}, ENERGY);
    MorBoundaryCond & bc = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::IMPFLUX, leftSides());
    bc.climateConds[MorClimateCond::HEATFLUXDENS] = &climate(MorClimateCond::HEATFLUXDENS, 5);
    bc.activeEnd = 3600;
    MorBoundaryCond & other = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::IMPFLUX, leftSides());
    other.climateConds[MorClimateCond::HEATFLUXDENS] = &climate(MorClimateCond::HEATFLUXDENS, 2);
    initialState();
    const int side = leftSides()[0];
    ASSERT_EQ(0, s.calculate(3600 + 5e-11, y.data(), ydot.data()));
    EXPECT_DOUBLE_EQ(7, s.m_heatFlux[side][1]);     // both conditions add up
    EXPECT_DOUBLE_EQ(7, s.m_heatFlux[side][0]);
    ASSERT_EQ(0, s.calculate(3600 + 2e-10, y.data(), ydot.data()));
    EXPECT_DOUBLE_EQ(2, s.m_heatFlux[side][0]);
    // the divergence: the inflow over the volume
    EXPECT_DOUBLE_EQ(2 / 0.1 + s.m_heatFlux[s.m_elements[0].rightSide->number][0] * -10, ydot[0]);
}


// --- range restrictions and overfilling -------------------------------------------------

TEST_F(Rules, rangeRestrictionsClipOrReject) {
    wall({materialText("Solid", 1000, 1000, 1, 0.4, 0.3)}, ENERGY | MOISTURE);
    struct Case { bool strict; double T; double Tresult; bool ok; const char * warning; };
    const Case tCases[] = {
        {false, 231, 233.15, true, nullptr},
        {false, 229, 233.15, true, "T = -44.15 C < -40 C in element 0 at t = 0, limiting T to -40 C"},
        {false, 220, 233.15, true, "T = -53.15 C < -40 C in element 0 at t = 0, limiting T to -40 C"},
        {true, 220, 220, false, "T out of range, reattempting integration with smaller time step."},
        {true, 300, 300, true, nullptr},
    };
    for (const Case & c : tCases) {
        SCOPED_TRACE(c.T);
        s.m_strictRangeChecking = c.strict;
        messages.entries.clear();
        double T = c.T;
        EXPECT_EQ(c.ok, s.restrictTemperatureRange(0, T));
        EXPECT_DOUBLE_EQ(c.Tresult, T);
        EXPECT_EQ(c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{},
                  texts(messages, ZBL::MSG_WARNING));
    }
    struct OlCase { bool strict; double Ol; double result; bool ok; int warnings; };
    const OlCase olCases[] = {
        {false, 0.3015, 0.3, true, 0}, {false, 0.36, 0.3, true, 1}, {false, 0.45, 0.3, true, 1},
        {true, 0.45, 0.45, false, 1}, {false, -0.0015, 0, true, 0}, {false, -0.03, 0, true, 1},
        {true, -0.09, -0.09, false, 1}, {true, 0.2, 0.2, true, 0},
    };
    for (const OlCase & c : olCases) {
        SCOPED_TRACE(c.Ol);
        s.m_strictRangeChecking = c.strict;
        messages.entries.clear();
        double Ol = c.Ol, mwv = 1000 * c.Ol;
        EXPECT_EQ(c.ok, s.restrictMoistureRange(0, 0.3, Ol, mwv));
        EXPECT_DOUBLE_EQ(c.result, Ol);
        EXPECT_DOUBLE_EQ(1000 * c.result, mwv);
        EXPECT_EQ(static_cast<std::size_t>(c.warnings), messages.entries.size());
    }
    messages.entries.clear();
    s.m_strictRangeChecking = false;
    double Ol = 0.36, mwv = 360;
    s.restrictMoistureRange(2, 0.3, Ol, mwv);
    EXPECT_EQ("Ol = 0.36 > Ol_max in element 2 at t = 0, limiting Ol to 0.3 m3/m3", messages.entries.at(0).text);
    EXPECT_EQ(3, messages.entries.at(0).level);
    // liquid: the lower edge is 1e-10
    double liquid = 0, mass = 0;
    EXPECT_TRUE(s.restrictLiquidRange(0, 0.3, liquid, mass, 1100));
    EXPECT_DOUBLE_EQ(1e-10, liquid);
    EXPECT_DOUBLE_EQ(1.1e-7, mass);
    // VOC: never rejects, warns only beyond -1e-8
    messages.entries.clear();
    double voc = -5e-9;
    EXPECT_TRUE(s.restrictVOCRange(0, voc));
    EXPECT_EQ(0, voc);
    EXPECT_TRUE(messages.entries.empty());
    voc = -1e-6;
    EXPECT_TRUE(s.restrictVOCRange(0, voc));
    EXPECT_EQ(0, voc);
    EXPECT_EQ(1u, messages.entries.size());
}

TEST_F(Rules, overfillingProtectionScalesInflowsOnly) {
    wall({materialText("Solid", 1000, 1000, 1, 0.4, 0.3)}, ENERGY | MOISTURE, 2);
    const int side = s.m_elements[0].rightSide->number;
    s.m_wv[1] = 300 - 0.04;     // 0.04 kg/m3 below saturation
    std::vector<double> & m = s.m_moistureFlux[side];
    std::vector<double> & h = s.m_heatFlux[side];
    m = {0, 2e-6, -1e-7, 3e-6, 0, 0, 0};
    m[0] = m[1] + m[2] + m[3];
    h = {0, 1, 0, 0, 4, 5, 0, 7, 8, 0};
    s.preventOverUnderfilling(s.m_sides[side]);
    EXPECT_NEAR(1e-6, m[1], 1e-15);     // scale(0.5) = 0.5
    EXPECT_NEAR(1.5e-6, m[3], 1e-15);
    EXPECT_DOUBLE_EQ(-1e-7, m[2]);      // leaves the receiving element: unchanged
    EXPECT_NEAR(2, h[4], 1e-9);
    EXPECT_NEAR(4, h[8], 1e-9);
    EXPECT_DOUBLE_EQ(5, h[5]);
    EXPECT_DOUBLE_EQ(7, h[7]);
    EXPECT_DOUBLE_EQ(m[1] + m[2] + m[3], m[0]);
    // a full element receives nothing
    s.m_wv[1] = 300;
    m[0] = m[1] + m[2] + m[3];
    s.preventOverUnderfilling(s.m_sides[side]);
    EXPECT_EQ(0, m[1]);
    EXPECT_EQ(0, m[3]);
    // salt runs cannot scale the salt flows
    m = {3e-6, 0, 0, 3e-6, 0, 0, 0};
    s.m_wv[1] = 299.96;
    s.m_combination |= MorvenaCvodeSolver::BE_S;
    EXPECT_EQ("Salt scaling not implemented, turn of 'Prevent Overfilling' flag!",
              exceptionText([&] { s.preventOverUnderfilling(s.m_sides[side]); }));
}


// --- decomposition -------------------------------------------------------------------------

TEST_F(Rules, tightMaterialAndAirCavity) {
    wall({materialText("Tight", 1000, 1000, 1, 0.1, 0.05, "VAPOR_TIGHT WATER_TIGHT"),
          materialText("Air", 1.2, 1000, 0.025, 1, 1, "AIR WATER_TIGHT")}, ENERGY | MOISTURE, 2);
    s.m_elements[1].material = &s.m_materials[1];
    s.m_rhoCe[1] = 1200;
    s.m_U[0] = 1e6 * 287;
    s.m_wv[0] = 3;
    ASSERT_EQ(0, s.decomposeHM(0));
    EXPECT_DOUBLE_EQ(1e-10, s.m_rh[0]);
    EXPECT_DOUBLE_EQ(-10635410.2860577 * s.m_T[0], s.m_pl[0]);
    EXPECT_NEAR(-3.05236275e9, ZBL::PC_RELHUM_MIN_PER_K * 287, 1e2);

    s.m_wv[1] = 0.01;
    s.m_U[1] = (1200 + 4180 * 0.01) * 293.15;
    ASSERT_EQ(0, s.decomposeHM(1));
    EXPECT_NEAR(293.15, s.m_T[1], 1e-9);
    EXPECT_NEAR(1354.0305, s.m_pv[1], 1e-3);
    EXPECT_NEAR(0.579360, s.m_rh[1], 1e-6);
    s.m_wv[1] = 0.1;
    s.m_U[1] = (1200 + 4180 * 0.1) * 293.15;
    ASSERT_EQ(0, s.decomposeHM(1));
    EXPECT_EQ(1, s.m_rh[1]);
    // the saturated cavity holds the saturation vapour density, the rest is liquid
    const double saturated = ZBL::f_psat(293.15) / (461.89 * 293.15);
    EXPECT_NEAR(saturated * (1 - 1e-4), s.m_vaporMass[1], 1e-9);
    EXPECT_NEAR(0.1 - s.m_vaporMass[1], s.m_waterMass[1], 1e-12);
}

// Also shows that the first evaluation after the initial state decomposes
// every element, although the state equals what the initial state wrote.
TEST_F(Rules, materialWithoutLiquidFunctionFailsWithItsName) {
    wall({materialText("Dry stone", 2000, 1000, 2, 0.1, 0.05, "", "[MOISTURE_STORAGE]\n  FUNCTION = Theta_l(RH)\n"
                                                          "      0  1\n      0  0.05\n")}, ENERGY | MOISTURE, 1);
    initialState();
    messages.entries.clear();
    EXPECT_EQ(-1, s.calculate(0, y.data(), ydot.data()));
    const std::vector<std::string> w = texts(messages, ZBL::MSG_WARNING);
    ASSERT_EQ(2u, w.size());
    EXPECT_EQ("Liquid conductivity required for material 'Dry stone', because either Kirchhoff potential use is "
              "disabled or gravity is included.", w[0]);
    EXPECT_EQ(0u, w[1].find("Error while calculating element 0, with material = 'Dry stone', input vars: U = "));
}


// --- fluxes between elements ---------------------------------------------------------------

TEST_F(Rules, conductionAndVapourDiffusionBetweenElements) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)}, ENERGY | MOISTURE, 2);
    MORVENA::MorSide & side = *s.m_elements[0].rightSide;
    s.m_lambda = {1, 1};
    s.m_T = {300, 290};
    s.m_Kv = {2e-11, 2e-11};
    s.m_pv = {1100, 1000};
    s.fieldFluxHM(side);
    EXPECT_DOUBLE_EQ(100, s.m_heatFlux[side.number][1]);
    EXPECT_DOUBLE_EQ(2e-11 * 100 * 10, s.m_moistureFlux[side.number][1]);
    // vapour enthalpy at the upwind temperature
    EXPECT_DOUBLE_EQ((2050 * 300 + 3080000) * 2e-8, s.m_heatFlux[side.number][4]);
    s.m_sideContactParameters[side.number][MorContactCond::CP_HEATCONDRES] = 0.1;
    s.m_sideContactParameters[side.number][MorContactCond::CP_VAPDIFFRES] = 5e9;
    s.fieldFluxHM(side);
    EXPECT_DOUBLE_EQ(50, s.m_heatFlux[side.number][1]);
    EXPECT_DOUBLE_EQ(1e-8, s.m_moistureFlux[side.number][1]);
    s.m_sideContactParameters[side.number][MorContactCond::CP_VAPDIFFRES] = 1e20;
    s.fieldFluxHM(side);
    EXPECT_EQ(0, s.m_moistureFlux[side.number][1]);
    EXPECT_EQ(0, s.m_heatFlux[side.number][4]);
    s.m_T = {295, 295};
    s.fieldFluxHM(side);
    EXPECT_EQ(0, s.m_heatFlux[side.number][1]);
}

// Liquid flow across a contact resistance Rl between two brick elements of
// different water content: the element conductance Kl/d and the contact in
// series, g = (pl1 - pl2) A / (d/Kl + Rl), with Kl the brick's liquid
// conductivity at each element's liquid content averaged over the side. The
// Kirchhoff potential carries the flow elsewhere, but across a contact it
// takes Kl as without it, so both runs give the same flow; a contact that
// dominates leaves (pl1 - pl2) A / Rl.
TEST_F(Rules, liquidFlowAcrossContactResistanceInSeries) {
    for (const double Rl : {1e9, 1e12, 1e16}) {
        double flow[2] = {0, 0};
        for (const bool kirchhoff : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "Rl " << Rl << ", Kirchhoff " << kirchhoff);
            s.reset();
            wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 2);
            s.m_init.useKirchhoff = kirchhoff;
            initialState();
            const MORVENA::MorSide & side = *s.m_elements[0].rightSide;
            s.m_sideContactParameters[side.number][MorContactCond::CP_WATCONDRES] = Rl;
            y[1] = 120;
            y[3] = 40;
            ASSERT_EQ(0, s.update(0, y.data()));
            const MM::MoistureTransport & mt = s.m_materials[0].m_moistureTransport[0];
            const double Kl = side.weight1 * mt.Kl_Thetal(s.m_waterMass[0] / 1000)
                              + side.weight2 * mt.Kl_Thetal(s.m_waterMass[1] / 1000);
            ASSERT_GT(Kl, 0);
            const double d = 1 / side.inverseDistance;
            const double dp = s.m_pl[0] - s.m_pl[1];
            ASSERT_GT(dp, 0);
            const double g = s.m_moistureFlux[side.number][3];
            EXPECT_NEAR(dp * side.area / (d / Kl + Rl), g, 1e-12 * std::fabs(g));
            if (Rl * Kl / d > 1e3)
                EXPECT_NEAR(dp * side.area / Rl, g, 1e-3 * std::fabs(g));
            flow[kirchhoff ? 0 : 1] = g;
        }
        EXPECT_EQ(flow[0], flow[1]) << "Rl " << Rl;
    }
}

TEST_F(Rules, airMaterialContact) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05), materialText("Air", 1.2, 1000, 0.025, 1, 1, "AIR")},
         ENERGY | MOISTURE, 2);
    s.m_elements[1].material = &s.m_materials[1];
    MORVENA::MorSide & side = *s.m_elements[0].rightSide;
    s.m_contactConds.emplace_back();
    MorContactCond & cc = s.m_contactConds.back();
    cc.name = "C1";
    cc.condition = MorContactCond::AIR_MAT_HEATCOND;
    cc.kind = MorContactCond::EXCHANGE;
    cc.para[MorContactCond::CP_EXCOEFF].set("EXCOEFF", 7.5, "W/m2K");
    side.contactConds.push_back(&cc);
    s.m_T = {300, 290};
    s.m_lambda = {1, 0.025};
    s.fieldFluxH(side);
    EXPECT_DOUBLE_EQ(75, s.m_heatFlux[side.number][1]);
    cc.kind = MorContactCond::DIRECTION_DEPENDENT;
    EXPECT_EQ("Invalid/unsupported model type for contact condition 'C1' between air and non-air material!",
              exceptionText([&] { s.fieldFluxH(side); }));
}


// --- boundary fluxes ---------------------------------------------------------------------------

TEST_F(Rules, boundaryFluxFormulas) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05, "WATER_TIGHT")}, ENERGY | MOISTURE, 1);
    MORVENA::MorElement & el = s.m_elements[0];
    MORVENA::MorSide & left = *el.leftSide;
    MORVENA::MorSide & right = *el.rightSide;
    left.area = right.area = 2;
    MorClimateCond & Tair = climate(MorClimateCond::TEMPER, 294.15);
    MorClimateCond & phi = climate(MorClimateCond::RELHUM, 0.5);
    s.m_T[0] = 293.15;
    s.m_pv[0] = 1000;

    MorBoundaryCond & hc = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::SURFVAL, {});
    hc.climateConds[MorClimateCond::TEMPER] = &Tair;
    s.m_heatFlux[left.number][1] = s.m_heatFlux[right.number][1] = 0;
    s.boundaryFluxHeatConduction(hc, left, el);
    s.boundaryFluxHeatConduction(hc, right, el);
    EXPECT_DOUBLE_EQ(20000, s.m_heatFlux[left.number][1]);   // element is the second of its left side
    EXPECT_DOUBLE_EQ(-20000, s.m_heatFlux[right.number][1]);

    MorBoundaryCond & vd = boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, {});
    vd.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 2e-8, "s/m");
    vd.para[MorBoundaryCond::SD_VALUE].set("SD_VALUE", 0.5, "m");
    vd.climateConds[MorClimateCond::TEMPER] = &Tair;
    vd.climateConds[MorClimateCond::RELHUM] = &phi;
    s.m_moistureFlux[left.number][1] = 0;
    s.boundaryFluxVapourDiffusion(vd, left, el);
    const double beta = 1 / (1 / 2e-8 + 0.5 / 1.9659822516484094e-10);
    EXPECT_NEAR(3.85615e-10, beta, 1e-15);
    EXPECT_NEAR((ZBL::f_psat(294.15) * 0.5 - 1000) * beta * 2, s.m_moistureFlux[left.number][1], 1e-20);
    vd.climateConds[MorClimateCond::VAPPRESS] = &climate(MorClimateCond::VAPPRESS, 1000);
    EXPECT_EQ("Vapor pressure and relative humidity simultaneously assigned in boundary condition 'B2'.",
              exceptionText([&] { s.boundaryFluxVapourDiffusion(vd, left, el); }));
    vd.climateConds[MorClimateCond::VAPPRESS] = nullptr;
    vd.kind = MorBoundaryCond::EXCHANGE_VEL;
    vd.climateConds[MorClimateCond::WINDVEL] = &climate(MorClimateCond::WINDVEL, -1);
    messages.entries.clear();
    s.boundaryFluxVapourDiffusion(vd, left, el);
    EXPECT_EQ((std::vector<std::string>{"Wind velocity < 0 m/s. Value is clipped to 0."}),
              texts(messages, ZBL::MSG_WARNING));

    // driving rain on a water-tight wall runs off completely
    MorBoundaryCond & rain = boundary(MorBoundaryCond::RAIN, MorBoundaryCond::STDRAIN, {});
    rain.name = "R1";
    rain.para[MorBoundaryCond::EXPCOEFF].set("EXPCOEFF", 1, "---");
    rain.para[MorBoundaryCond::MINRTEMP].set("MINRTEMP", 0, "K");
    rain.climateConds[MorClimateCond::TEMPER] = &Tair;
    rain.climateConds[MorClimateCond::RELHUM] = &phi;
    rain.climateConds[MorClimateCond::HORRAIN] = &climate(MorClimateCond::HORRAIN, 1.0 / 3600);
    rain.climateConds[MorClimateCond::WINDDIR] = &climate(MorClimateCond::WINDDIR, ZBL::PI);
    EXPECT_EQ("Error in boundary condition 'R1' with type 'Rain'.\nClimate condition of type 'Wind velocity' needs "
              "to be specified!", exceptionText([&] { s.boundaryFluxRain(rain, left, el); }));
    rain.climateConds[MorClimateCond::WINDVEL] = &climate(MorClimateCond::WINDVEL, 1);
    EXPECT_EQ("Error in boundary condition 'R1' with type 'Rain'.\nWall definition needs to be specified!",
              exceptionText([&] { s.boundaryFluxRain(rain, left, el); }));
    s.m_wallData.resize(1);
    s.m_wallData[0].para[MORVENA::MorWallData::ORIENTATION].set("ORIENTATION", ZBL::PI, "Rad");
    s.m_wallData[0].para[MORVENA::MorWallData::INCLINATION].set("INCLINATION", ZBL::PI / 2, "Rad");
    rain.wallData = &s.m_wallData[0];
    s.boundaryFluxRain(rain, left, el);
    EXPECT_NEAR(7.45363e-7 * 2, s.m_rainFlux[left.number][5], 1e-11);
    EXPECT_DOUBLE_EQ(s.m_rainFlux[left.number][5], s.m_rainFlux[left.number][6]);
    EXPECT_EQ(0, s.m_moistureFlux[left.number][3]);
}

// A water contact that starts inside an integrator step contributes nothing
// until the integrator has reached it, and then ramps up over 2 s.
TEST_F(Rules, waterContactRampsUpFromTheStartOfItsWindow) {
    wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 1);
    s.m_init.useKirchhoff = false;
    initialState();
    ASSERT_EQ(0, s.update(0, y.data()));
    MORVENA::MorElement & el = s.m_elements[0];
    MORVENA::MorSide & left = *el.leftSide;
    MorBoundaryCond & wc = boundary(MorBoundaryCond::WATCONTC, MorBoundaryCond::SURFVAL, {});
    wc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 293.15);
    wc.climateConds[MorClimateCond::PREHEAD] = &climate(MorClimateCond::PREHEAD, 0.1);
    wc.activeBegin = 600;
    auto flow = [&](double mt) {
        s.m_t = mt;
        s.m_moistureFlux[left.number][3] = 0;
        s.boundaryFluxWaterContact(wc, left, el);
        return s.m_moistureFlux[left.number][3];
    };
    const double full = flow(700);
    EXPECT_GT(full, 0);
    EXPECT_EQ(0, flow(0));        // window starts after the last completed step
    EXPECT_EQ(0, flow(600));
    EXPECT_DOUBLE_EQ(0.5 * full, flow(601));
    EXPECT_DOUBLE_EQ(full, flow(602));
}


// A water head stands for a content just above THETA_EFF, where the element's
// content is limited. Without the overfilling protection the contact ends at
// that limit: a full element takes no more water (in either form of the
// liquid flow); with the protection the contact is left as it is (the
// protection scales it).
TEST_F(Rules, waterContactWithoutOverfillingProtectionEndsAtTheContentLimit) {
    struct Case {
        bool kirchhoff, protection;
        double hydrostaticAllowance;
        double fullElementFlow;   // < 0: positive expected
    };
    const Case cases[] = {
        {true, false, 0, 0}, {false, false, 0, 0},       // limited
        {true, true, 0, -1}, {false, true, 0, -1},       // the protection's business
        {true, false, 0.02, -1}, {false, false, 0.02, -1},  // 0.1 m of head lies within the allowance
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(::testing::Message() << "Kirchhoff " << c.kirchhoff << ", protection " << c.protection
                                          << ", allowance " << c.hydrostaticAllowance);
        MorBoundaryCond & wc = brickUnderWaterHead(c.kirchhoff, c.protection, c.hydrostaticAllowance);
        MORVENA::MorElement & el = s.m_elements[0];
        MORVENA::MorSide & left = *el.leftSide;
        auto flowAt = [&](double moistureDensity) {
            y[1] = moistureDensity;
            EXPECT_EQ(0, s.update(s.m_t, y.data()));
            s.m_moistureFlux[left.number][3] = 0;
            s.boundaryFluxWaterContact(wc, left, el);
            return s.m_moistureFlux[left.number][3];
        };
        // a dry element takes water in every case
        EXPECT_GT(flowAt(50), 0);
        // a full element (also one the integrator has pushed a little beyond
        // its limit)
        const std::vector<double> fullStates = c.hydrostaticAllowance > 0 ? std::vector<double>{280.0}
                                                                          : std::vector<double>{280.0, 280.5};
        for (const double full : fullStates) {
            const double g = flowAt(full);
            if (c.fullElementFlow < 0)
                EXPECT_GT(g, 0) << full;
            else
                EXPECT_EQ(c.fullElementFlow, g) << full;
        }
    }
}


// Without the overfilling protection the water contact's inflow ends at the
// content limit with zero slope, not with a kink: ended abruptly, the
// integrator's long steps carried the element past the limit, where its
// content is held and no flow brings it back, while the face went on taking
// water that the results never showed. The drive alone falls near the limit
// like the free capacity to a power of 1.5 at most (the Kirchhoff potential's
// far more slowly, with no bounded slope): the last thousandth of a kg/m3
// below the limit would take 3 % or more of what the last hundredth takes.
// Faded, the inflow falls at least like the square of the free capacity, so
// the last thousandth takes less than 1 %.
TEST_F(Rules, waterContactInflowEndsAtTheContentLimitWithZeroSlope) {
    for (const bool kirchhoff : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "Kirchhoff " << kirchhoff);
        MorBoundaryCond & wc = brickUnderWaterHead(kirchhoff, false, 0);
        MORVENA::MorElement & el = s.m_elements[0];
        MORVENA::MorSide & left = *el.leftSide;
        auto flowAt = [&](double moistureDensity) {
            y[1] = moistureDensity;
            EXPECT_EQ(0, s.update(s.m_t, y.data()));
            s.m_moistureFlux[left.number][3] = 0;
            s.m_heatFlux[left.number][8] = 0;
            s.boundaryFluxWaterContact(wc, left, el);
            // the water's enthalpy goes with the water that enters
            EXPECT_NEAR(4180 * 293.15 * s.m_moistureFlux[left.number][3], s.m_heatFlux[left.number][8],
                        1e-9 * std::fabs(s.m_heatFlux[left.number][8]) + 1e-300);
            return s.m_moistureFlux[left.number][3];
        };
        const double limit = 280.0;   // Brick_1's THETA_EFF, kg/m3
        const double lastHundredth = flowAt(limit - 0.01);
        const double lastThousandth = flowAt(limit - 0.001);
        ASSERT_GT(lastHundredth, 0);
        EXPECT_GE(lastThousandth, 0);
        EXPECT_LT(lastThousandth, 0.01 * lastHundredth);
        EXPECT_EQ(0, flowAt(limit));
    }
}


// An imposed water inflow enters in full while the element has room; without
// the overfilling protection it fades over the last 0.08 kg/m3 below the
// content limit (by 3x^2 - 2x^3 of the free share x of that band, the
// protection's own factor) and ends at the limit, and its enthalpy goes with
// it. With the protection the contact leaves it as it is (the protection
// scales it). An imposed outflow fades in the same way over the element's
// last 0.08 kg/m3 of moisture, with the protection or without.
TEST_F(Rules, imposedWaterFluxFadesWhereTheElementIsFullOrDry) {
    struct Case {
        bool protection;
        double allowance;     // USE_HYDROSTATIC's allowance, m3/m3
        double flux;          // imposed, kg/(m2 s)
        double moisture;      // kg/m3 of the element
        double factor;        // expected share of the flux that enters
    };
    const Case cases[] = {
        {false, 0, 1e-3, 50, 1},   {false, 0, 1e-3, 279.92, 1},  {false, 0, 1e-3, 279.96, 0.5},
        {false, 0, 1e-3, 280, 0},  {false, 0, 1e-3, 281, 0},     // held at the limit like a full one
        {false, 0.02, 1e-3, 280, 1}, {false, 0.02, 1e-3, 299.96, 0.5},
        {true, 0, 1e-3, 280, 1},   {false, 0, -1e-3, 280, 1},
        {false, 0, -1e-3, 0.08, 1}, {false, 0, -1e-3, 0.04, 0.5}, {false, 0, -1e-3, 0, 0},
        {false, 0, -1e-3, -1, 0},  {true, 0, -1e-3, 0.04, 0.5},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(::testing::Message() << "protection " << c.protection << ", allowance " << c.allowance
                                          << ", flux " << c.flux << ", moisture " << c.moisture);
        s.reset();
        wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 1);
        s.m_preventOverfilling = c.protection;
        s.m_overfillingMargin = c.allowance;
        initialState();
        MORVENA::MorElement & el = s.m_elements[0];
        MORVENA::MorSide & left = *el.leftSide;
        MorBoundaryCond & wc = boundary(MorBoundaryCond::WATCONTC, MorBoundaryCond::IMPFLUX, {});
        const double Tair = 283.15;
        wc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, Tair);
        wc.climateConds[MorClimateCond::WATFLUXDENS] = &climate(MorClimateCond::WATFLUXDENS, c.flux);
        y[1] = c.moisture;
        ASSERT_EQ(0, s.update(0, y.data()));
        s.m_moistureFlux[left.number][3] = 0;
        s.m_heatFlux[left.number][8] = 0;
        s.boundaryFluxWaterContact(wc, left, el);
        const double g = s.m_moistureFlux[left.number][3] / left.area;
        EXPECT_NEAR(c.factor * c.flux, g, 1e-9 * std::fabs(c.flux));
        const double T = c.flux > 0 ? Tair : s.m_T[0];
        EXPECT_NEAR(4180 * g * T, s.m_heatFlux[left.number][8] / left.area, 1e-12 * std::fabs(4180 * g * T));
    }
}


// --- sources ---------------------------------------------------------------------------------

TEST_F(Rules, longWaveRadiationAcrossACavity) {
    wall({materialText("Air", 1.2, 1000, 0.025, 1, 1, "AIR")}, ENERGY, 3);
    MorFieldCond & fc = field(MorFieldCond::LW_RADIATION, 0);
    fc.setFlag(MorFieldCond::LW_RADIATION_X, true);
    fc.para[MorFieldCond::LEFT_EMISS_COEFF].set("LEFT_EMISS_COEFF", 1, "---");
    fc.para[MorFieldCond::RIGHT_EMISS_COEFF].set("RIGHT_EMISS_COEFF", 1, "---");
    s.m_elements[0].radiationPartnerRight = 2;
    s.m_T = {290, 295, 300};
    s.calculateSourcesH(0, fc);
    const double q = 5.67e-8 * (std::pow(300.0, 4) - std::pow(290.0, 4));
    EXPECT_NEAR(58.2417, q, 1e-4);
    EXPECT_DOUBLE_EQ(q / 0.1, s.m_heatSources[0][1]);
    EXPECT_DOUBLE_EQ(-q / 0.1, s.m_heatSources[2][1]);
    // emission coefficients outside (0, 1] are refused, negative ones too
    for (double eps : {0.0, -0.5, 1.2}) {
        fc.para[MorFieldCond::LEFT_EMISS_COEFF].value = eps;
        EXPECT_THROW(s.calculateSourcesH(0, fc), std::logic_error) << eps;
        EXPECT_EQ("Wrong emission coefficient in longwave radiatuion exchange",
                  exceptionText([&] { s.calculateSourcesH(0, fc); }));
    }
}

TEST_F(Rules, waterSourceFadesAtItsLimits) {
    wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 1);
    MorFieldCond & fc = field(MorFieldCond::WATSOURCE, 0);
    MorClimateCond & g = climate(MorClimateCond::WATSOURCE, -1e-6);
    fc.climateConds[MorClimateCond::WATSOURCE] = &g;
    fc.para[MorFieldCond::MIN_WATCONT].set("MIN_WATCONT", 0.05, "m3/m3");
    s.m_T[0] = 293.15;
    auto source = [&](double theta) {
        s.m_thetal[0] = theta;
        s.m_moistureSources[0] = {0, 0, 0};
        s.m_heatSources[0] = {0, 0, 0};
        s.calculateSourcesM(0, fc);
        return s.m_moistureSources[0][1];
    };
    EXPECT_NEAR(-0.5e-6, source(0.05 + 5e-7), 1e-15);
    EXPECT_EQ(0, source(0.05));
    EXPECT_DOUBLE_EQ(-1e-6, source(0.1));
    EXPECT_DOUBLE_EQ(-1e-6 * 4180 * 293.15, s.m_heatSources[0][2]);
    g.currentValue = 1e-6;
    fc.para[MorFieldCond::MAX_WATCONT].set("MAX_WATCONT", 0.5, "m3/m3");
    EXPECT_EQ(0, source(0.28));       // at saturation even when MAX_WATCONT is higher
    EXPECT_DOUBLE_EQ(1e-6, source(0.1));
}

TEST_F(Rules, airChangeUsesTheConditionsVolume) {
    wall({materialText("Air", 1.2, 1000, 0.025, 1, 1, "AIR")}, ENERGY, 1);
    MorFieldCond & fc = field(MorFieldCond::AIRCHANGE, 0);
    fc.setFlag(MorFieldCond::USE_FLOWRATE, true);
    fc.totalVolume = 3.6;
    fc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 283.15);
    fc.climateConds[MorClimateCond::AIRFLOWRATE] = &climate(MorClimateCond::AIRFLOWRATE, 0.01);
    s.m_T[0] = 293.15;
    s.calculateSourcesH(0, fc);
    EXPECT_DOUBLE_EQ(1.205 * 1006 * -10 / 360, s.m_heatSources[0][1]);
}

TEST_F(Rules, ambientRadiationSkipsAnAbsentSideAndRefusesBadDirections) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)}, ENERGY, 2);
    MorFieldCond & fc = field(MorFieldCond::AMBIENTRADIATION, 0);
    fc.climateConds[MorClimateCond::LOWRAD] = &climate(MorClimateCond::LOWRAD, 300);
    fc.para[MorFieldCond::TOP_EMISS_COEFF].set("TOP_EMISS_COEFF", 0.9, "---");
    fc.para[MorFieldCond::LEFT_EMISS_COEFF].set("LEFT_EMISS_COEFF", 0.9, "---");
    s.m_T = {280, 280};
    // a construction without a top side (a 1D row cut from a grid)
    s.m_elements[0].topSide = nullptr;
    fc.ambientRadiationModel.direction = MORVENA::FieldModelAmbientRadiation::D_TOP;
    const double q = 0.9 * (300 - 5.67e-8 * std::pow(280.0, 4));
    EXPECT_NO_THROW(s.calculateSourcesH(0, fc));
    EXPECT_NEAR(q / 1.0, s.m_heatSources[0][1], 1e-12);
    fc.ambientRadiationModel.direction = MORVENA::FieldModelAmbientRadiation::D_LEFT;
    s.calculateSourcesH(0, fc);
    EXPECT_NEAR(q * 1.0, s.m_heatFlux[s.m_elements[0].leftSide->number][3], 1e-12);
    fc.ambientRadiationModel.direction = MORVENA::FieldModelAmbientRadiation::D_NONE;
    EXPECT_THROW(s.calculateSourcesH(0, fc), ZBL::Exception);
    MorFieldCond & flow = field(MorFieldCond::AIRFLOW, 1);
    flow.climateConds[MorClimateCond::FLUIDVELOCITY] = &climate(MorClimateCond::FLUIDVELOCITY, 0.01);
    flow.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 290);
    flow.para[MorFieldCond::FLOW_DIRECTION].set("FLOW_DIRECTION", 1.9, "---");
    s.calculateSourcesH(1, flow);   // direction 1: from the left neighbour
    EXPECT_DOUBLE_EQ(1.205 * 1006 * 0.01 * 280, s.m_convHeatFluxIn[1]);
    flow.para[MorFieldCond::FLOW_DIRECTION].value = 4.5;
    EXPECT_THROW(s.calculateSourcesH(1, flow), ZBL::Exception);
}


// A flow through the elements carries heat and vapour downstream whatever its
// sign: a negative velocity or volume flow comes from the neighbour opposite
// to the one its direction names.
TEST_F(Rules, flowSourcesTakeTheUpstreamSideFromTheSignOfTheFlow) {
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)}, ENERGY | MOISTURE, 3);
    s.m_T = {300, 280, 270};
    s.m_pv = {1500, 1000, 800};
    const double dx = s.m_elements[1].dx;
    const double rc = 1.205 * 1006;
    MorFieldCond & air = field(MorFieldCond::AIRFLOW, 1);
    MorClimateCond & v = climate(MorClimateCond::FLUIDVELOCITY, 0.01);
    air.climateConds[MorClimateCond::FLUIDVELOCITY] = &v;
    air.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 290);
    air.climateConds[MorClimateCond::RELHUM] = &climate(MorClimateCond::RELHUM, 0.5);
    air.para[MorFieldCond::FLOW_DIRECTION].set("FLOW_DIRECTION", 1, "---");   // from the left neighbour
    auto heat = [&](MorFieldCond & fc) {
        s.m_heatSources[1] = {0, 0, 0};
        s.m_moistureSources[1] = {0, 0, 0};
        s.calculateSourcesHM(1, fc);
        return s.m_heatSources[1][1];
    };
    EXPECT_NEAR(rc * 0.01 * (300 - 280) / dx, heat(air), 1e-9);
    EXPECT_DOUBLE_EQ(rc * 0.01 * 300, s.m_convHeatFluxIn[1]);
    const double vapourFromLeft = s.m_moistureSources[1][1];
    EXPECT_GT(vapourFromLeft, 0);
    v.currentValue = -0.01;        // the air now comes from the right neighbour
    EXPECT_NEAR(rc * 0.01 * (270 - 280) / dx, heat(air), 1e-9);
    EXPECT_DOUBLE_EQ(rc * 0.01 * 270, s.m_convHeatFluxIn[1]);
    EXPECT_DOUBLE_EQ(rc * 0.01 * 280, s.m_convHeatFluxOut[1]);
    EXPECT_LT(s.m_moistureSources[1][1], 0) << "drier air from the right";

    MorFieldCond & medium = field(MorFieldCond::MEDIAFLOW, 1);
    MorClimateCond & flow = climate(MorClimateCond::VOLFLUIDFLUX, 1e-4);
    medium.climateConds[MorClimateCond::VOLFLUIDFLUX] = &flow;
    medium.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 290);
    medium.para[MorFieldCond::FLOW_DIRECTION].set("FLOW_DIRECTION", 1, "---");
    const double u = 1e-4 / (s.m_elements[1].volume / dx);
    s.m_heatSources[1] = {0, 0, 0};
    s.calculateSourcesH(1, medium);
    EXPECT_NEAR(1e6 * u * (300 - 280) / dx, s.m_heatSources[1][1], 1e-6);
    flow.currentValue = -1e-4;
    s.m_heatSources[1] = {0, 0, 0};
    s.calculateSourcesH(1, medium);
    EXPECT_NEAR(1e6 * u * (270 - 280) / dx, s.m_heatSources[1][1], 1e-6);
}


// --- initial state ---------------------------------------------------------------------------

TEST_F(Rules, initialStateFromConditionsAndDefaults) {
    wall({exampleMaterialText("Brick_1"), materialText("Tight", 1000, 1000, 1, 0.1, 0.05, "VAPOR_TIGHT WATER_TIGHT")},
         ENERGY | MOISTURE, 5);
    s.m_elements[4].material = &s.m_materials[1];
    s.m_rhoCe[4] = 1e6;
    MorInitialCond & rh = initial(MorInitialCond::RELHUM, 0.5, "---");
    MorInitialCond & mass = initial(MorInitialCond::MSTMASS, 20, "kg/m3");
    MorInitialCond & negative = initial(MorInitialCond::MSTCONT, -0.01, "m3/m3");
    s.m_elements[1].initialConds = {&rh, &mass};
    s.m_elements[2].initialConds = {&mass, &rh};
    s.m_elements[3].initialConds = {&negative};
    s.m_elements[4].initialConds = {&rh};
    messages.entries.clear();
    initialState();
    const double rhoCe = 1800 * 850;
    // defaults: 20 C and 80 %
    EXPECT_EQ(293.15, s.m_T[0]);
    EXPECT_DOUBLE_EQ(MORVENA_SOLVER_LIB::kelvinPc(0.8, 293.15), s.m_pl[0]);
    EXPECT_DOUBLE_EQ((4180 * s.m_wv[0] + rhoCe) * 293.15, y[0]);
    EXPECT_DOUBLE_EQ(s.m_wv[0], y[1]);
    EXPECT_EQ(20, s.m_wv[1]);                // the last assigned condition wins
    EXPECT_NEAR(1000 * s.m_materials[0].m_moistureStorage.Thetal_pl(MORVENA_SOLVER_LIB::kelvinPc(0.5, 293.15), 293.15),
                s.m_wv[2], 1e-12);
    EXPECT_EQ(0, s.m_wv[3]);
    EXPECT_EQ(0, s.m_wv[4]);                 // tight material: no moisture
    EXPECT_EQ(-100, s.m_pl[4]);
    EXPECT_DOUBLE_EQ(293.15 * 1e6, y[2 * 4]);
    const std::vector<test_support::MessageCapture::Entry> w = messages.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(1u, w.size());
    EXPECT_EQ("Initial moisture content is negative. It was automatically corrected to 0 m3/m3!", w[0].text);
    EXPECT_EQ("[MorvenaCvodeSolver::setInitialConditions]", w[0].functionId);
    EXPECT_EQ(-1, w[0].level);

    s.m_elements[3].material = nullptr;
    EXPECT_EQ("[MorvenaCvodeSolver::setInitialFields]  No material assigned to element [3,0]!",
              exceptionText([&] { initialState(); }));
}

// Heat, moisture and pollutant runs get their whole block: energy, moisture,
// and the initial VOC mass in the sorbed phase.
TEST_F(Rules, heatMoisturePollutantBlockIsWritten) {
    wall({exampleMaterialText("Brick_1")}, ENERGY | MOISTURE, 2);
    s.m_combination = 19;
    s.m_nEquations = 4;
    y.assign(8, std::numeric_limits<double>::quiet_NaN());
    MorInitialCond & voc = initial(MorInitialCond::VOCMASS, 1e-4, "kg/m3");
    s.m_elements[1].initialConds = {&voc};
    initialState();
    EXPECT_DOUBLE_EQ((4180 * s.m_wv[0] + 1800 * 850) * 293.15, y[0]);
    EXPECT_DOUBLE_EQ(s.m_wv[0], y[1]);
    EXPECT_EQ(0, y[2]);
    EXPECT_EQ(0, y[3]);
    EXPECT_EQ(0, y[6]);
    EXPECT_DOUBLE_EQ(1e-4, y[7]);
}


// --- restart -----------------------------------------------------------------------------------

TEST_F(Rules, restartFile) {
    test_support::TempFolder folder;
    wall({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)}, ENERGY, 3);
    s.m_outputDir = ZBL::Path(folder.path().string());
    s.m_duration = 10 * 86400.0;
    const std::string file = (folder.path() / "restart.txt").string();
    auto write = [&](const std::string & text) { std::ofstream(file, std::ios::binary) << text; };

    const std::string path = ZBL::Path(file).absolutePath().str();
    const std::string missing = "[MorvenaCvodeSolver::setRestartFields]  Restart file missing! Restart file '" + path
                                + "' cannot be opened or is empty.";
    EXPECT_EQ(missing, exceptionText([&] { s.setRestartFields(y.data()); }));
    write("");
    EXPECT_EQ(missing, exceptionText([&] { s.setRestartFields(y.data()); }));
    write("3600 rubbish\n3e8 3.01e8 3.02e8 \n4 5 6 \n\n");
    s.setRestartFields(y.data());
    EXPECT_EQ(3600, s.m_t);
    EXPECT_EQ((std::vector<double>{3e8, 3.01e8, 3.02e8}), y);
    EXPECT_EQ((std::vector<double>{4, 5, 6}), s.m_wv);   // the heat-only run's fixed moisture
    // and the liquid water content its conductivities are taken at, as the
    // initial state gives it
    EXPECT_EQ((std::vector<double>{0.004, 0.005, 0.006}), s.m_thetal);
    // a file saved by an editor with a byte-order mark, and with CR LF
    y.assign(3, 7.0);
    write("\xEF\xBB\xBF" "7200\r\n3e8 3.01e8 3.02e8 \r\n4 5 6 \r\n");
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_EQ(7200, s.m_t);
    EXPECT_EQ((std::vector<double>{3e8, 3.01e8, 3.02e8}), y);
    write("x\n3e8 3e8 3e8\n4 5 6\n");
    EXPECT_EQ("[MorvenaCvodeSolver::setRestartFields]  Error reading time point from restart file! Restart file '"
                  + path + "', line 1: it does not begin with a number.",
              exceptionText([&] { s.setRestartFields(y.data()); }));

    // A file of another construction or run, or with values no state of this
    // project can have, is refused before anything is taken from it. What
    // cannot be read as the file's lines of element values (a word that is
    // no number, a line of fewer or more values than elements, fewer lines)
    // keeps the reader's own text first and names the file and its line.
    // A temperature the run's decomposition takes (no step is refused for
    // it but in the salt calculation with strict range checking) is a
    // state a run reaches where its conditions take it: below -50 C, above
    // the critical temperature of water. It is taken with a warning that
    // names the line and the element (WARN).
    enum Kind { READ, MISFIT, WARN };
    struct Misfit { int combination; Kind kind; const char * text; const char * reason; bool strict = false; };
    const Misfit misfits[] = {
        { 1, READ, "3600\n3e8 abc 3e8\n4 5 6\n", "line 2: the word 'abc' (value 2 of the line) is no number." },
        { 1, READ, "3600\n3e8 3e8 3e8\n\n4 5 6 x\n", "line 4: the word 'x' (value 4 of the line) is no number." },
        { 3, READ, "3600\n3e8 3.01ee8 3e8\n4 5 6\n", "line 2: the word '3.01ee8' (value 2 of the line) is no number." },
        // a long word (a line glued to the next) is quoted by its first 40 characters
        { 1, READ, "3600\n3e8 abcdefghijabcdefghijabcdefghijabcdefghijTAIL 3e8\n4 5 6\n",
          "line 2: the word 'abcdefghijabcdefghijabcdefghijabcdefghij...' (value 2 of the line) is no number." },
        { 1, READ, "3600\n3e8 3e8\n4 5 6\n", "line 2: the line holds 2 values, the project has 3 elements." },
        { 1, READ, "3600\n3e8 3e8 3e8 3e8\n4 5 6\n", "line 2: the line holds 4 values, the project has 3 elements." },
        { 1, READ, "3600\n3e8 3e8 3e8\n4 5\n", "line 3: the line holds 2 values, the project has 3 elements." },
        { 1, READ, "3600\n3e8 3e8 3e8\n",
          "line 3: the file holds 1 lines of element values, the balance equations of the project need 2." },
        // a keyword line where a line of element values belongs
        { 1, READ, "3600\n3e8 3e8 3e8\nFREEZE_THAW 0 0 0\n", "line 3: the word 'FREEZE_THAW' (value 1 of the line)" },
        { 1, MISFIT, "3600\n3e8 3e8 3e8\n4 5 6\n1 2 3\n",
          "it holds 3 lines of element values, the balance equations of the project need 2." },
        { 1, MISFIT, "900000\n3e8 3e8 3e8\n4 5 6\n",
          "its time 900000 s lies outside the simulation time of the project (0 s up to, but not including, "
          "864000 s)." },
        { 1, MISFIT, "-1\n3e8 3e8 3e8\n4 5 6\n", "its time -1 s lies outside" },
        { 1, MISFIT, "3600\n3e8 nan 3e8\n4 5 6\n", "of line 2 (element 1) is not a finite number." },
        { 1, WARN, "3600\n3e8 3e8 1e3\n4 5 6\n",
          "line 2 (the energy densities): the value 1000 J/m3 of element 2 means a temperature of -273.149 C, below "
          "-50 C (1 element(s) in all)." },
        { 1, MISFIT, "3600\n3e8 3e8 3e8\n4 -5 6\n",
          "line 3 (the moisture mass densities): the value -5 kg/m3 of element 1 lies outside 0 to 70 kg/m3" },
        // the heat-only run's fixed moisture: at most its effective
        // saturation, as its initial state sets it
        { 1, MISFIT, "3600\n3e8 3e8 3e8\n4 5 600\n",
          "line 3 (the moisture mass densities): the value 600 kg/m3 of element 2 lies outside 0 to 70 kg/m3 of its "
          "material 'Solid'." },
        { 3, MISFIT, "3600\n3e8 3e8 3e8\n4 5 80\n",
          "line 3 (the moisture mass densities): the value 80 kg/m3 of element 2 lies outside 0 to 70 kg/m3 of its "
          "material 'Solid'." },
        { 3, MISFIT, "3600\n3e8 3e8 3e8\n4 -0.5 6\n",
          "line 3 (the moisture mass densities): the value -0.5 kg/m3 of element 1 lies outside 0 to 70 kg/m3" },
        // a moisture beyond any material is named as such, not by the
        // temperature it would give
        { 3, MISFIT, "3600\n3e8 3e8 3e8\n4 5000 6\n", "line 3 (the moisture mass densities): the value 5000 kg/m3" },
        { 3, MISFIT, "3600\n3e8 3e8 3e8\n4 1e300 6\n", "line 3 (the moisture mass densities): the value 1e+300 kg/m3" },
        // the energy density counted from the combination's own reference:
        // 0 K, 296.15 K in the salt combination
        { 3, WARN, "3600\n3e8 3e9 3e9\n4 5 6\n",
          "line 2 (the energy densities): the value 3e+09 J/m3 of element 1 (with the moisture mass density 5 kg/m3 "
          "of line 3) means a temperature of 2665.43 C, above the critical temperature of water (373.946 C) in its "
          "material 'Solid' (2 element(s) in all). A run reaches it where its conditions take the element so far; a "
          "value edited by hand (x10, a decimal point lost) gives it too. The run continues from it." },
        { 1, WARN, "3600\n3e8 3e8 7e8\n4 5 6\n", "the value 7e+08 J/m3 of element 2 means a temperature of 409.7" },
        // moisture alone: the energy densities of line 2 hold the dry
        // material's heat at the fixed temperature
        { 2, WARN, "3600\n2.93e8 1e5 2.93e8\n4 5 6\n",
          "line 2 (the energy densities): the value 100000 J/m3 of element 1 means a temperature of -273.05 C" },
        { 2, WARN, "3600\n2.93e8 7e8 2.93e8\n4 5 6\n", "the value 7e+08 J/m3 of element 1 means a temperature of 426.85" },
        { 11, WARN, "3600\n-3e6 -3e6 -8.1e7\n4 5 6\n0 0 0\n",
          "line 2 (the energy densities): the value -8.1e+07 J/m3 of element 2 (with the moisture mass density 6 "
          "kg/m3 of line 3) means a temperature of -56.01" },
        { 11, MISFIT, "3600\n-3e6 -3e6 -8.1e7\n4 5 6\n0 0 0\n",
          "line 2 (the energy densities): the value -8.1e+07 J/m3 of element 2 means a temperature of -56.01", true },
        { 11, WARN, "3600\n-3e6 -3e6 3.6e8\n4 5 6\n0 0 0\n", "of element 2 (with the moisture mass density 6 kg/m3 "
          "of line 3) means a temperature of 374.19" },
        { 11, WARN, "3600\n-3e6 -3e6 3.6e8\n4 5 6\n0 0 0\n", "means a temperature of 374.19", true },
        { 11, MISFIT, "3600\n-3e6 -3e6 -3e6\n4 5 6\n0 -1 0\n",
          "line 4 (the salt mass densities): the value -1 kg/m3 of element 1 is negative." },
        { 11, READ, "3600\n-3e6 -3e6 -3e6\n4 5 6\n", "line 4: the file holds 2 lines of element values" },
    };
    for (const Misfit & m : misfits) {
        SCOPED_TRACE(m.text);
        s.m_combination = m.combination;
        s.m_nEquations = m.combination == 11 ? 3 : m.combination == 3 ? 2 : 1;
        s.m_saltSpeciesCount = m.combination == 11 ? 1 : 0;
        s.m_strictRangeChecking = m.strict;
        y.assign(3 * s.m_nEquations, 7.0);
        s.m_t = 5;
        write(m.text);
        messages.entries.clear();
        const std::string text = exceptionText([&] { s.setRestartFields(y.data()); });
        if (m.kind == WARN) {
            EXPECT_EQ("(no exception)", text);
            EXPECT_EQ(3600, s.m_t);
            EXPECT_NE(std::vector<double>(3 * s.m_nEquations, 7.0), y) << "the state is taken";
            const std::vector<std::string> w = messages.warnings();
            ASSERT_EQ(1u, w.size()) << messages.all();
            EXPECT_EQ(0u, w[0].find("Restart file '" + path + "', line 2 (the energy densities): ")) << w[0];
            EXPECT_NE(std::string::npos, w[0].find(m.reason)) << w[0];
            continue;
        }
        EXPECT_EQ(0u, text.find(m.kind == READ ? "[MorvenaCvodeSolver::setRestartFields]  Error reading restart file! "
                                                 "Restart file '" + path + "', "
                                               : "Restart file '" + path + "' does not fit the project: ")) << text;
        EXPECT_NE(std::string::npos, text.find(m.reason)) << text;
        EXPECT_EQ(std::vector<double>(3 * s.m_nEquations, 7.0), y);
        EXPECT_EQ(5, s.m_t);
    }

    s.m_saltSpeciesCount = 0;
    s.m_strictRangeChecking = false;

    // a salt run counts its energy from 296.15 K: 20 C is a negative energy
    // density; the lines after its element lines are keyword lines of
    // states carried by the run, which this reader leaves alone
    s.m_combination = 11;
    s.m_nEquations = 3;
    s.m_saltSpeciesCount = 1;
    y.assign(9, 7.0);
    write("3600\n-3e6 -3.1e6 -3.2e6\n4 5 6\n0.1 0.2 0.3\nFREEZE_THAW 0 1 2\n1 2 3\n");
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_EQ((std::vector<double>{-3e6, 4, 0.1, -3.1e6, 5, 0.2, -3.2e6, 6, 0.3}), y);
    s.m_saltSpeciesCount = 0;
    s.m_combination = 1;
    s.m_nEquations = 1;
    y.assign(3, 7.0);
    write("3600\n3e8 3.01e8 3.02e8\n4 5 6\nHEAT_PIPE 1\n");
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_EQ((std::vector<double>{3e8, 3.01e8, 3.02e8}), y);

    // a restart point at the end of the simulation time: the run is
    // complete, nothing of the file is taken
    s.m_combination = 1;
    s.m_nEquations = 1;
    y.assign(3, 7.0);
    s.m_t = 5;
    write("864000.000\n3e8 3e8 3e8\n4 5 6\n");
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_TRUE(s.m_runComplete);
    EXPECT_EQ(std::vector<double>(3, 7.0), y);
    EXPECT_EQ(5, s.m_t);
    s.m_runComplete = false;

    // with ice, the energy density of frozen water lies below that of a
    // temperature of -50 C without ice by the latent heat
    write("3600\n2.6e8 2.6e8 2.6e8\n50 50 50\n");
    s.m_nEquations = 2;
    y.assign(6, 0);
    s.m_combination = 3;
    messages.entries.clear();
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    ASSERT_EQ(1u, messages.warnings().size()) << messages.all();
    EXPECT_NE(std::string::npos, messages.warnings()[0].find("below -50 C (3 element(s) in all)"));
    s.m_combination = 35;
    messages.entries.clear();
    EXPECT_EQ("(no exception)", exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_TRUE(messages.warnings().empty()) << messages.all();
    EXPECT_EQ(2.6e8, y[0]);
    EXPECT_EQ(50, y[1]);

    s.m_combination = 17;
    s.m_nEquations = 3;
    y.assign(9, 0);
    write("10\n3e8 3e8 3e8\n4 5 6\n");
    EXPECT_EQ("[MorvenaCvodeSolver::setRestartFields]  Restart not implemented for this BE combination!",
              exceptionText([&] { s.setRestartFields(y.data()); }));
    EXPECT_EQ(10, s.m_t);
}
