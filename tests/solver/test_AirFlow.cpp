// The steady air-pressure field: Darcy flow through a layer, the three-element
// chain against its hand solution, FLOWCOEFF openings, buoyancy, air-tight
// elements, contact resistances, inactive conditions and the errors.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/Constants.h"

#include "solver/AirFlowLibrary.h"

#include "../support/ExceptionChecks.h"
#include "../support/MessageCapture.h"
#include "AirFlowGrid.h"

using AIRFLOW_LIB::AirFlowLibrary;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorSide;
using namespace test_support;

namespace {

/*! A grid with the library set up on it and the solver-side arrays. */
struct AirFlowCase {
    // Declared before the grid, because members are built in this order and the grid takes the raw
    // pointer. The case owns the material its elements point at.
    std::unique_ptr<MORVENA::MaterialDescription> material;
    TestGrid grid;
    // T, thetal and pressure hold one value per element (K, content, Pa), flux one per side
    // (kg/s). The library keeps the addresses of T and thetal, so a test may refill them but must
    // not copy or move the case.
    std::vector<double> T, thetal, pressure, flux;
    AirFlowLibrary lib;

    AirFlowCase(const std::vector<double> & dx, const std::vector<double> & dy, double kg = 1e-8,
                bool buoyancy = false) :
        material(airPermeableMaterial(kg)),
        grid(dx, dy, material.get())
    {
        T.assign(grid.elements.size(), 293.15);
        thetal.assign(grid.elements.size(), 0.0);
        pressure.assign(grid.elements.size(), ZBL::PRESSURE_STANDARD);
        flux.assign(grid.sides.size(), 0.0);
        // The library works on this very grid, so materials and conditions changed afterwards take
        // effect at the next calculate. Several tests rely on that.
        lib.init(grid.elements, grid.sides, grid.bandWidth(), buoyancy);
        lib.m_temperature = &T;
        lib.m_moistureContent = &thetal;
    }

    // Only the address is stored: the condition, and the climate values it points to, must outlive
    // each solve.
    void add(MorSide & side, MorBoundaryCond & bc) { side.boundaryConds.push_back(&bc); }
    void solve(double t = 0) { lib.calculate(t, pressure, flux); }

    /*! Net air inflow into element \a i from all its sides (kg/s). */
    double netInflow(unsigned int i) const {
        // A flow is positive from element1 to element2, that is rightwards and downwards. What
        // passes the left and top sides therefore enters the element, and what passes the right
        // and bottom sides leaves it. Missing sides are skipped.
        const MORVENA::MorElement & e = grid.elements[i];
        double in = 0;
        for (const MorSide * s : {e.leftSide, e.topSide})
            if (s != nullptr)
                in += flux[s->number];
        for (const MorSide * s : {e.rightSide, e.bottomSide})
            if (s != nullptr)
                in -= flux[s->number];
        return in;
    }
};

const double P0 = ZBL::PRESSURE_STANDARD;

} // namespace


TEST(AirFlowLibrary, ThreeElementChainMatchesHandSolution) {
    // Each of the four links has the resistance 1e7 Pa s/kg: the exchanges 1 / 1e-7, the inner
    // sides 0.1 m / 1e-8, all on 1 m2. The 10 Pa between the climates drop by 2.5 Pa per link, and
    // 10 / 4e7 gives 2.5e-7 kg/s.
    AirFlowCase c({0.1, 0.1, 0.1}, {1.0});
    MorClimateCond pLeft = climateValue(MorClimateCond::GASPRESS, 101335);
    MorClimateCond pRight = climateValue(MorClimateCond::GASPRESS, 101325);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond left = airPressureCondition("L", MorBoundaryCond::EXCHANGE, 1e-7, &pLeft, &T);
    MorBoundaryCond right = airPressureCondition("R", MorBoundaryCond::EXCHANGE, 1e-7, &pRight, &T);
    c.add(c.grid.leftBoundary(0), left);
    c.add(c.grid.rightBoundary(0), right);
    c.solve();
    EXPECT_NEAR(c.pressure[0], 101332.5, 1e-8);
    EXPECT_NEAR(c.pressure[1], 101330.0, 1e-8);
    EXPECT_NEAR(c.pressure[2], 101327.5, 1e-8);
    // both boundary flows and both inner flows: 2.5e-7 kg/s from left to right
    for (unsigned int s = 0; s < 4; ++s)
        EXPECT_NEAR(c.flux[s], 2.5e-7, 1e-18) << s;
    EXPECT_EQ(c.lib.m_updateCount, 1u);
}


TEST(AirFlowLibrary, LayerGivesDarcyFlow) {
    // two materials in series, 4 + 6 elements of unequal widths
    std::unique_ptr<MORVENA::MaterialDescription> second = airPermeableMaterial(3e-9);
    const std::vector<double> dx = {0.01, 0.02, 0.02, 0.01, 0.005, 0.01, 0.02, 0.04, 0.02, 0.005};
    AirFlowCase c(dx, {2.0}, 1e-8);
    // The material is exchanged after the library was set up. The expected flow holds only because
    // calculate uses the elements' present Kg and no value kept from init.
    for (unsigned int i = 4; i < 10; ++i)
        c.grid.elements[i].material = second.get();
    MorClimateCond pLeft = climateValue(MorClimateCond::GASPRESS, P0 + 50);
    MorClimateCond pRight = climateValue(MorClimateCond::GASPRESS, P0 - 20);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 283.15);
    const double beta = 1e-3;
    MorBoundaryCond left = airPressureCondition("L", MorBoundaryCond::EXCHANGE, beta, &pLeft, &T);
    MorBoundaryCond right = airPressureCondition("R", MorBoundaryCond::EXCHANGE, beta, &pRight, &T);
    c.add(c.grid.leftBoundary(0), left);
    c.add(c.grid.rightBoundary(0), right);
    c.solve();
    // Darcy: flow density = dp / (sum of d/Kg between the centres + 2/beta)
    double resistance = 2 / beta;
    // The exchange acts on the centre of the outermost element, so the outer half widths do not
    // enter. The first material gives 0.055 / 1e-8 = 5.5e6, the second 0.0975 / 3e-9 = 3.25e7;
    // with 2 / beta = 2000 the total is 3.8002e7. For 70 Pa and 2 m2 that makes 3.68e-6 kg/s.
    for (unsigned int i = 0; i + 1 < dx.size(); ++i) {
        const double K1 = i < 4 ? 1e-8 : 3e-9;
        const double K2 = i + 1 < 4 ? 1e-8 : 3e-9;
        resistance += dx[i] / 2 / K1 + dx[i + 1] / 2 / K2;
    }
    const double q = 70 / resistance * 2.0;     // area 2 m2
    for (const MorSide & s : c.grid.sides) {
        if (!s.horizontal) {
            EXPECT_NEAR(c.flux[s.number], q, 1e-11 * q) << s.number;
        }
    }
    for (unsigned int i = 0; i < dx.size(); ++i)
        EXPECT_NEAR(c.netInflow(i), 0, 1e-16);
    // the pressure falls linearly inside each material
    const double grad1 = (c.pressure[1] - c.pressure[0]) / 0.015;
    const double grad2 = (c.pressure[2] - c.pressure[1]) / 0.02;
    EXPECT_NEAR(grad1, grad2, 1e-6 * std::fabs(grad1));
    // Darcy's law read backwards: flow density over Kg is the pressure gradient, negative because
    // the air moves rightwards to the lower pressure.
    EXPECT_NEAR(grad1, -q / 2.0 / 1e-8, 1e-6 * std::fabs(grad1));
}


TEST(AirFlowLibrary, EqualOutsidePressuresGiveUniformFieldWithoutFlow) {
    AirFlowCase c({0.1, 0.2, 0.1}, {0.3, 0.1});
    MorClimateCond p = climateValue(MorClimateCond::GASPRESS, 101500);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond bc = airPressureCondition("B", MorBoundaryCond::EXCHANGE, 1e-6, &p, &T);
    for (MorSide & s : c.grid.sides)
        if (s.element1 == nullptr || s.element2 == nullptr)
            c.add(s, bc);
    c.solve();
    for (double pe : c.pressure)
        EXPECT_NEAR(pe, 101500, 1e-7);
    for (double f : c.flux)
        EXPECT_NEAR(f, 0, 1e-18);
}


TEST(AirFlowLibrary, FlowCoefficientOpeningIsSolvedConsistently) {
    MorClimateCond pHigh = climateValue(MorClimateCond::GASPRESS, 101425);
    MorClimateCond pLow = climateValue(MorClimateCond::GASPRESS, 101325);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    {
        // an isolated element with one opening reaches the outside pressure
        AirFlowCase c({0.1}, {1.0});
        // FLOWCOEFF lets the flow grow with the root of the pressure difference. With no second
        // opening the steady state allows no flow, so the difference has to vanish.
        MorBoundaryCond open = airPressureCondition("F", MorBoundaryCond::FLOWCOEFF, 0.6, &pHigh, &T);
        c.add(c.grid.leftBoundary(0), open);
        c.solve();
        EXPECT_NEAR(c.pressure[0], 101425, 1e-6);
        // The root magnifies a remainder: 1e-6 Pa, still within the bound above, would mean 1.55 *
        // 0.6 * 1e-3 = 9.3e-4 kg/s. This check is far stricter than the one on the pressure.
        EXPECT_NEAR(c.flux[c.grid.leftBoundary(0).number], 0, 1e-9);
    }
    // Both placements are run because the cell is element2 of its left side and element1 of its
    // right side, which changes the sign of the flow and the density used.
    for (bool openingOnLeft : {true, false}) {
        // opening on one side, exchange on the other: sqrt law against linear law
        AirFlowCase c({0.1}, {1.0});
        MorBoundaryCond open = airPressureCondition("F", MorBoundaryCond::FLOWCOEFF, 1e-4, &pHigh, &T);
        MorBoundaryCond exch = airPressureCondition("E", MorBoundaryCond::EXCHANGE, 2e-6, &pLow, &T);
        MorSide & sOpen = openingOnLeft ? c.grid.leftBoundary(0) : c.grid.rightBoundary(0);
        MorSide & sExch = openingOnLeft ? c.grid.rightBoundary(0) : c.grid.leftBoundary(0);
        c.add(sOpen, open);
        c.add(sExch, exch);
        c.solve();
        // About 101423.4 Pa: the opening passes 1.97e-4 kg/s at a difference of only 1.6 Pa, while
        // the linear exchange needs the remaining 98.4 Pa for the same flow.
        const double pe = c.pressure[0];
        // density under the root: the element's when it is element1 of the side
        const double rho = openingOnLeft ? 101425 / (287.1 * 293.15) : pe / (287.1 * 293.15);
        const double inflowSqrt = std::sqrt(2 * rho) * 1e-4 * std::sqrt(101425 - pe);
        const double outflowLinear = 2e-6 * (pe - 101325);
        EXPECT_NEAR(inflowSqrt, outflowLinear, 1e-6 * outflowLinear) << openingOnLeft;
        EXPECT_NEAR(c.netInflow(0), 0, 1e-15) << openingOnLeft;
        // Air entering through the right side runs against the positive direction, so its flow is
        // reported as negative and turned here.
        const double reported = openingOnLeft ? c.flux[sOpen.number] : -c.flux[sOpen.number];
        EXPECT_NEAR(reported, inflowSqrt, 1e-6 * inflowSqrt) << openingOnLeft;
    }
}


TEST(AirFlowLibrary, BuoyancyBalancesAndGivesHydrostaticColumn) {
    // a column of unequal rows, open only at the bottom: no flow, the
    // pressure grows downwards by rho g dz
    AirFlowCase c({0.2}, {0.1, 0.3, 0.05}, 1e-8, true);
    MorClimateCond p = climateValue(MorClimateCond::GASPRESS, P0);
    MorClimateCond Tout = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond bottom = airPressureCondition("B", MorBoundaryCond::EXCHANGE, 1e-5, &p, &Tout);
    c.add(c.grid.bottomBoundary(0), bottom);
    c.solve();
    const double rho = P0 / (287.1 * 293.15);
    // Rows 0.1 and 0.3 m high have their centres 0.05 + 0.15 = 0.2 m apart, the next pair 0.15 +
    // 0.025 = 0.175 m. Row 0 is the top one, so both differences are positive.
    EXPECT_NEAR(c.pressure[1] - c.pressure[0], rho * ZBL::GRAVITY * 0.2, 1e-6);
    EXPECT_NEAR(c.pressure[2] - c.pressure[1], rho * ZBL::GRAVITY * 0.175, 1e-6);
    for (double f : c.flux)
        EXPECT_NEAR(f, 0, 1e-15);

    // open at top and bottom with a warm, non-uniform column: the reported
    // flows of every element balance (same density weights in both places)
    AirFlowCase d({0.2}, {0.1, 0.3, 0.05}, 1e-8, true);
    // Assigning refills the vector the library already points to, so m_temperature need not be set
    // again.
    d.T = {303.15, 313.15, 283.15};
    d.pressure = {P0 + 3, P0 - 2, P0 + 1};
    MorBoundaryCond top = airPressureCondition("T", MorBoundaryCond::EXCHANGE, 1e-5, &p, &Tout);
    d.add(d.grid.bottomBoundary(0), bottom);
    d.add(d.grid.topBoundary(0), top);
    d.solve();
    // The sums close to rounding only if the flows use the densities that went into the matrix.
    // Densities renewed from the solved pressures would leave a remainder in the elements.
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_NEAR(d.netInflow(i), 0, 1e-16) << i;
    // the columns' sides get no gravity term
    AirFlowCase h({0.1, 0.3}, {0.2}, 1e-8, true);
    MorBoundaryCond l = airPressureCondition("L", MorBoundaryCond::EXCHANGE, 1e-6, &p, &Tout);
    h.add(h.grid.leftBoundary(0), l);
    h.solve();
    EXPECT_NEAR(h.pressure[0], P0, 1e-9);
    EXPECT_NEAR(h.pressure[1], P0, 1e-9);
}


TEST(AirFlowLibrary, AirTightElementAndContactResistance) {
    std::unique_ptr<MORVENA::MaterialDescription> tight = airPermeableMaterial(1e-8, true);
    AirFlowCase c({0.1, 0.1, 0.1}, {1.0});
    c.grid.elements[2].material = tight.get();
    MorClimateCond pLeft = climateValue(MorClimateCond::GASPRESS, 101335);
    MorClimateCond pRight = climateValue(MorClimateCond::GASPRESS, 101325);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond left = airPressureCondition("L", MorBoundaryCond::EXCHANGE, 1e-7, &pLeft, &T);
    MorBoundaryCond right = airPressureCondition("R", MorBoundaryCond::EXCHANGE, 1e-7, &pRight, &T);
    c.add(c.grid.leftBoundary(0), left);
    c.add(c.grid.rightBoundary(0), right);
    // A mark: a side that calculate did not write would keep 7.0 and break the check for zero flow
    // below.
    c.flux.assign(c.flux.size(), 7.0);
    c.solve();
    // the tight element closes the chain: everything at the left pressure
    EXPECT_NEAR(c.pressure[0], 101335, 1e-6);
    EXPECT_NEAR(c.pressure[1], 101335, 1e-6);
    // No air path leads to the tight element, so its pressure has no physical value to compare
    // with; it only has to be a finite number.
    EXPECT_TRUE(std::isfinite(c.pressure[2]));
    for (double f : c.flux)
        EXPECT_NEAR(f, 0, 1e-15);

    // a contact resistance R on the middle side: K / (K R f + 1)
    AirFlowCase r({0.1, 0.1, 0.1}, {1.0});
    r.add(r.grid.leftBoundary(0), left);
    r.add(r.grid.rightBoundary(0), right);
    r.lib.m_sideAirResistance[2] = 1e8;
    r.solve();
    // The factor f is 1 / 0.1 m = 10. The denominator becomes 10 + 1 = 11, so the side conducts
    // with 9.09e-10 instead of 1e-8.
    EXPECT_DOUBLE_EQ(r.lib.m_KgSide[2], 1e-8 / (1e-8 * 1e8 * 10 + 1));
    // resistances in series (Pa s/kg): two exchanges, one plain side, the resisted side
    const double resistance = 1e7 + 1e7 + 1 / (r.lib.m_KgSide[2] * 10) + 1e7;
    // The resisted side counts 1 / (9.09e-10 * 10) = 1.1e8, its plain 1e7 plus the contact
    // resistance of 1e8. The total is 1.4e8, the flow 7.14e-8 kg/s.
    EXPECT_NEAR(r.flux[1], 10 / resistance, 1e-11 * r.flux[1]);
    EXPECT_NEAR(r.flux[2], 10 / resistance, 1e-11 * r.flux[1]);
}


TEST(AirFlowLibrary, InactiveConditionLeavesNoFlowAndTwoConditionsBothCount) {
    AirFlowCase c({0.1, 0.1}, {1.0});
    MorClimateCond pLeft = climateValue(MorClimateCond::GASPRESS, 101345);
    MorClimateCond pRight = climateValue(MorClimateCond::GASPRESS, 101325);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond left = airPressureCondition("L", MorBoundaryCond::EXCHANGE, 1e-7, &pLeft, &T);
    MorBoundaryCond right = airPressureCondition("R", MorBoundaryCond::EXCHANGE, 1e-7, &pRight, &T);
    left.activeEnd = 3600;
    c.add(c.grid.leftBoundary(0), left);
    c.add(c.grid.rightBoundary(0), right);
    c.solve(3600 + 5e-11);      // still active within the tolerance
    EXPECT_NEAR(c.flux[0], 20 / 3e7, 1e-18);
    c.solve(7200);
    // the left opening is closed: no stale flow, everything at the right pressure
    EXPECT_EQ(c.flux[0], 0.0);
    EXPECT_NEAR(c.pressure[0], 101325, 1e-7);
    EXPECT_NEAR(c.flux[2], 0, 1e-18);
    EXPECT_EQ(c.lib.m_updateCount, 2u);

    // two active conditions on one side: both enter, the later one's flow is reported
    AirFlowCase d({0.1}, {1.0});
    MorBoundaryCond a = airPressureCondition("A", MorBoundaryCond::EXCHANGE, 1e-7, &pLeft, &T);
    MorBoundaryCond b = airPressureCondition("B", MorBoundaryCond::EXCHANGE, 3e-7, &pRight, &T);
    d.add(d.grid.leftBoundary(0), a);
    d.add(d.grid.leftBoundary(0), b);
    d.solve();
    const double pe = (1e-7 * 101345 + 3e-7 * 101325) / 4e-7;
    EXPECT_NEAR(d.pressure[0], pe, 1e-8);
    // The element settles at 101330 Pa. Condition b draws 3e-7 * 5 = 1.5e-6 kg/s out, and a feeds
    // in 1e-7 * 15, the same amount. The flux holds b's share alone, so netInflow would not be
    // zero here.
    EXPECT_NEAR(d.flux[0], 3e-7 * (101325 - pe), 1e-15);
}


TEST(AirFlowLibrary, Errors) {
    using test_support::expectError;
    const char * UPDATE = "[AirFlowLibrary::calculateLinearPressureGradient]";
    MessageCapture capture;
    {
        AirFlowCase c({0.1}, {1.0});
        c.lib.m_temperature = nullptr;
        expectError([&]() { c.solve(); },
                    "Missing input data. Temperature and moisture content field pointers need to be set before "
                    "calling the calculation function!", UPDATE);
        // The counter moves before the input check, so a refused call counts too.
        EXPECT_EQ(c.lib.m_updateCount, 1u);
    }
    {
        // no opening at all: singular
        AirFlowCase c({0.1}, {1.0});
        // With no opening and no neighbour the matrix has nothing in the element's diagonal. The 1
        // marks the caller's field, which a failed call must leave unchanged.
        c.pressure[0] = 1;
        expectError([&]() { c.solve(); },
                    "Error while decomposition of pressure field update matrix! Zero element found in diagonal!",
                    UPDATE);
        EXPECT_EQ(c.pressure[0], 1.0);
    }
    MorClimateCond p = climateValue(MorClimateCond::GASPRESS, P0);
    MorClimateCond T = climateValue(MorClimateCond::TEMPER, 293.15);
    MorBoundaryCond noPressure = airPressureCondition("NP", MorBoundaryCond::FLOWCOEFF, 0.5, nullptr, &T);
    MorBoundaryCond noTemperature = airPressureCondition("NT", MorBoundaryCond::EXCHANGE, 1e-6, &p, nullptr);
    MorBoundaryCond good = airPressureCondition("G", MorBoundaryCond::EXCHANGE, 1e-6, &p, &T);
    {
        AirFlowCase c({0.1}, {1.0});
        c.add(c.grid.leftBoundary(0), noPressure);
        expectError([&]() { c.solve(); }, "Missing climatic condition CC_GASPRESS for BC 'NP'.",
                    "[AirFlowLibrary::buildAirMatrix]");
        AirFlowCase d({0.1}, {1.0});
        d.add(d.grid.leftBoundary(0), noTemperature);
        expectError([&]() { d.solve(); }, "Missing climatic condition CC_TEMPER for BC 'NT'.",
                    "[AirFlowLibrary::buildAirMatrix]  ");
    }
    {
        // next to an air-tight element the flow evaluation finds the gap
        std::unique_ptr<MORVENA::MaterialDescription> tight = airPermeableMaterial(1e-8, true);
        AirFlowCase c({0.1, 0.1}, {1.0});
        c.grid.elements[1].material = tight.get();
        c.add(c.grid.leftBoundary(0), good);
        c.add(c.grid.rightBoundary(0), noPressure);
        // Building the matrix passes over the tight element's condition, so the later flow
        // evaluation meets the gap and the location differs from the cases above. The good
        // condition on the left keeps element 0 solvable; without it the call would stop at the
        // singular matrix.
        expectError([&]() { c.solve(); }, "Missing climatic condition CC_GASPRESS for BC 'NP'.", UPDATE);
    }
    // The root of the magnitude with the sign of the argument lets one formula serve both flow
    // directions through an opening.
    EXPECT_EQ(AirFlowLibrary::signedSqrt(-4), -2.0);
    EXPECT_EQ(AirFlowLibrary::signedSqrt(9), 3.0);
}
