// Contact of a construction with a salt solution at its surface: the split
// of the solution flow into water and salt and the enthalpy the water
// brings, the start of the contact, the refusals, and a dry brick sample
// that takes up brine against the mass balance of salt and water. Field
// conditions in salt runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/CheckedMath.h"
#include "base/Constants.h"

#include "tests/solver/SaltFixture.h"
#include "tests/support/ExceptionChecks.h"

namespace {

using namespace salt_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorInitialCond;
using MORVENA::MorSolutionDefinition;
using test_support::exceptionText;

const char * const CONTACT_LOC = "[MorvenaCvodeSolver::boundaryFluxSolutionContact]";

class SolutionContact : public SaltFixture {
public:
    MorBoundaryCond * bc = nullptr;

    /*! Flows of the boundary side \a side after an evaluation of the state y
        with the integrator at \a mt. */
    struct Flows {
        double salt;
        double water;
        double heat;
    };

    /*! A brick column of \a n elements of \a dx in contact at its left face
        (and at its right face with \a bothFaces) with the solution "brine"
        under the pressure head \a head (m), the air at \a Tair; then the salt
        run of \a species and its initial state. The solution and the initial
        conditions are the test's. */
    void contactRun(int n, double dx, double head, double Tair, const std::string & species,
                    bool bothFaces = false)
    {
        std::vector<int> faces = leftSides();
        if (bothFaces)
            faces.push_back(rightSides()[0]);
        bc = &boundary(MorBoundaryCond::SOLCONTC, MorBoundaryCond::SURFVAL, faces);
        bc->idNames[MorBoundaryCond::ID_SOLUTION] = "brine";
        bc->climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, Tair);
        bc->climateConds[MorClimateCond::PREHEAD] = &climate(MorClimateCond::PREHEAD, head);
        saltRun(species);
        initialState();
    }

    void brick(int n, double dx) {
        materials({exampleMaterialText("Brick_1")});
        grid(std::vector<double>(n, dx), {1.0});
    }

    /*! One 0.01 m brick element holding 0.1 m3/m3 of the NaCl solution
        "brine" of molality \a b at 296.15 K, its left face in contact with
        the same brine under a head of 0.05 m; the salt run of NaCl and its
        initial state. */
    void brineInContactWithItself(double b) {
        brick(1, 0.01);
        solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {b});
        assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
        assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
        contactRun(1, 0.01, 0.05, 296.15, "NaCl(aq)");
    }

    Flows flows(int side, double mt, unsigned int species = 0) {
        s.m_t = mt;
        EXPECT_EQ(0, s.update(mt, y.data()));
        return { s.m_saltFlux[side][species], s.m_moistureFlux[side][3], s.m_heatFlux[side][8] };
    }

    int leftSide() const { return s.m_elements[0].leftSide->number; }
};


// A solution whose molality the element already has brings its salt only
// with the flow: the salt is the solution's mass fraction of the flow, the
// water the rest, and the water brings its enthalpy above 296.15 K. Without
// the solution density setting the solution takes the volume of its water,
// so that the water part is what the potential difference drives as water.
TEST_F(SolutionContact, inflowSplitsIntoWaterAndTheSaltOfTheSolution) {
    const double b = 2.0, thetaE = 0.1, head = 0.05, Tair = 300.0, dx = 0.01;
    brick(1, dx);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {b});
    assignEverywhere(initial(MorInitialCond::SOLCONT, thetaE, "m3/m3", "brine"));
    assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
    contactRun(1, dx, head, Tair, "NaCl(aq)", true);
    const double M = s.m_molarMasses[0];
    const double w = b * M / (1 + b * M);

    const Flows in = flows(leftSide(), 10);
    ASSERT_NEAR(b, s.m_molalSingleSalt[0], 1e-12);
    ASSERT_GT(in.water, 0.0);
    EXPECT_NEAR(w, in.salt / (in.salt + in.water), 1e-12);
    EXPECT_NEAR(4180 * (Tair - 296.15), in.heat / in.water, 1e-6);

    // the head stands for a content above THETA_EFF; without the overfilling
    // protection the contact drives the element only up to THETA_EFF
    const MM::Material & mat = *s.m_elements[0].material;
    const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
    const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
    const double thetaHead = mat.m_moistureStorage.Thetal_pl(1000 * 9.81 * head, 293.15);
    ASSERT_GT(thetaHead, thetaEff);
    ASSERT_FALSE(s.m_preventOverfilling);
    const double thetaS = std::min(thetaHead, thetaEff);
    const double waterDriven = (mt.Psi_Thetal(thetaS) - mt.Psi_Thetal(s.m_thetal[0])) * 2 / dx
                               * s.m_flowReductionFactor[0];
    EXPECT_NEAR(waterDriven, in.water, 1e-12 * waterDriven);
    // the reservoir's density: the solution fills the volume of its water
    EXPECT_NEAR(1000 / (1 - w), dynamic_cast<MORVENA_SOLVER_LIB::SaltSolution &>(*bc->solution).m_density, 1e-9);

    // the same element at the right face: the flows enter against the side
    // direction
    const Flows right = flows(rightSides()[0], 10);
    EXPECT_DOUBLE_EQ(-in.salt, right.salt);
    EXPECT_DOUBLE_EQ(-in.water, right.water);
    EXPECT_DOUBLE_EQ(-in.heat, right.heat);
}

// In the mixture model every ion of the solution comes in with its own mass
// fraction, and the water is what the ions leave of the flow.
TEST_F(SolutionContact, mixtureSolutionBringsEveryIon) {
    const double b = 1.5;
    brick(1, 0.01);
    solution("brine", MorSolutionDefinition::MOLALITY, {"Na", "Cl"}, {b, b});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
    assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
    contactRun(1, 0.01, 0.05, 296.15, "Na Cl");
    ASSERT_FALSE(s.m_singleSaltModel);
    const double MNa = s.m_molarMasses[0], MCl = s.m_molarMasses[1];
    const double total = 1 + b * (MNa + MCl);

    const Flows na = flows(leftSide(), 10, 0);
    const double cl = s.m_saltFlux[leftSide()][1];
    const double g = na.salt + cl + na.water;
    ASSERT_GT(g, 0.0);
    EXPECT_NEAR(b * MNa / total, na.salt / g, 1e-12);
    EXPECT_NEAR(b * MCl / total, cl / g, 1e-12);
    EXPECT_EQ(0.0, na.heat);
}

// A contact whose window begins inside an integrator step brings nothing
// until the integrator has reached the window, then rises over 2 s, salt
// exchange included.
TEST_F(SolutionContact, contactRampsUpFromTheStartOfItsWindow) {
    brick(1, 0.01);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {2.0});
    assignEverywhere(initial(MorInitialCond::RELHUM, 0.5, "---"));
    contactRun(1, 0.01, 0.0, 296.15, "NaCl(aq)");
    bc->activeBegin = 600;
    const Flows full = flows(leftSide(), 700);
    ASSERT_GT(full.water, 0.0);
    ASSERT_GT(full.salt, 0.0);
    for (double mt : { 0.0, 600.0 }) {
        const Flows none = flows(leftSide(), mt);
        EXPECT_EQ(0.0, none.salt) << mt;
        EXPECT_EQ(0.0, none.water) << mt;
    }
    const Flows half = flows(leftSide(), 601);
    EXPECT_DOUBLE_EQ(0.5 * full.salt, half.salt);
    EXPECT_DOUBLE_EQ(0.5 * full.water, half.water);
    const Flows later = flows(leftSide(), 602);
    EXPECT_DOUBLE_EQ(full.salt, later.salt);
    EXPECT_DOUBLE_EQ(full.water, later.water);
}

// The head stands for a solution content above THETA_EFF (0.28 m3/m3 of
// Brick_1), where the salt decomposition limits the element's content.
// Without the overfilling protection a full element (also one the integrator
// has pushed a little beyond the limit) takes no more solution, in either
// form of the liquid flow; with the protection the contact is left as it is
// (the protection stops the run before it would scale the salt).
TEST_F(SolutionContact, fullElementTakesNoSolutionWithoutOverfillingProtection) {
    const double b = 2.0;
    brineInContactWithItself(b);
    const double M = s.m_molarMasses[0];
    MORVENA::MorSide & left = s.m_sides[leftSide()];
    for (const bool kirchhoff : {true, false}) {
        s.m_init.useKirchhoff = kirchhoff;
        for (const double water : {200.0, 280.0, 280.5}) {
            SCOPED_TRACE(::testing::Message() << "Kirchhoff " << kirchhoff << ", water " << water << " kg/m3");
            // the element holds the brine's molality
            y[1] = water;
            y[2] = b * M * water;
            s.m_preventOverfilling = false;
            const Flows in = flows(leftSide(), 10);
            if (water < 280) {
                EXPECT_GT(in.water, 1e-6);
            }
            else {
                EXPECT_NEAR(0.0, in.water, 1e-12);
                EXPECT_NEAR(0.0, in.salt, 1e-12);
                EXPECT_NEAR(0.0, in.heat, 1e-6);
            }
            s.m_preventOverfilling = true;
            std::fill(s.m_moistureFlux[left.number].begin(), s.m_moistureFlux[left.number].end(), 0.0);
            s.boundaryFluxSolutionContact(*bc, left, s.m_elements[0]);
            EXPECT_GT(s.m_moistureFlux[left.number][3], 1e-6);
        }
    }
}

// Without the overfilling protection the solution's inflow ends at the
// content limit with zero slope, not with a kink: ended abruptly, the
// integrator's long steps carried the element past the limit, where its
// content is held and no flow brings it back, and the column came to hold
// water and salt that no flow through the face had brought. The drive alone
// falls near the limit like the free capacity to a power of 1.5 at most (the
// Kirchhoff potential's far more slowly): the last thousandth of a kg/m3
// below the limit would take 3 % or more of what the last hundredth takes.
// Faded, the inflow falls at least like the square of the free capacity, so
// the last thousandth takes less than 1 %.
TEST_F(SolutionContact, inflowEndsAtTheContentLimitWithZeroSlope) {
    const double b = 2.0;
    brineInContactWithItself(b);
    const double M = s.m_molarMasses[0];
    s.m_preventOverfilling = false;
    for (const bool kirchhoff : {true, false}) {
        SCOPED_TRACE(::testing::Message() << "Kirchhoff " << kirchhoff);
        s.m_init.useKirchhoff = kirchhoff;
        auto inflowAt = [&](double water) {
            // the element holds the brine's molality, so only the flow
            // carries salt
            y[1] = water;
            y[2] = b * M * water;
            const Flows in = flows(leftSide(), 10);
            EXPECT_NEAR(in.salt / (in.salt + in.water), b * M / (1 + b * M), 1e-9);
            return in.water;
        };
        const double limit = 280.0;   // Brick_1's THETA_EFF, kg/m3 of water
        const double lastHundredth = inflowAt(limit - 0.01);
        const double lastThousandth = inflowAt(limit - 0.001);
        ASSERT_GT(lastHundredth, 0);
        EXPECT_GE(lastThousandth, 0);
        EXPECT_LT(lastThousandth, 0.01 * lastHundredth);
    }
}

// An element without water has the molality its decomposition gives it
// (with its smallest water mass), not a division by zero.
TEST_F(SolutionContact, dryElementGivesFiniteFlows) {
    brick(1, 0.01);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {2.0});
    assignEverywhere(initial(MorInitialCond::RELHUM, 0.5, "---"));
    contactRun(1, 0.01, 0.0, 296.15, "NaCl(aq)");
    for (double water : { 0.0, -1e-6 }) {
        y[1] = water;
        y[2] = 1e-6;
        const Flows in = flows(leftSide(), 10);
        EXPECT_TRUE(std::isfinite(in.salt)) << water;
        EXPECT_GT(in.water, 0.0) << water;
        EXPECT_NEAR(1e-6 / (s.m_molarMasses[0] * 1e-4), s.m_molalSingleSalt[0], 1e-9) << water;
    }
}

// A head below the element's liquid pressure would draw solution out: that
// is not modelled, so it is reported at each evaluation and nothing flows.
TEST_F(SolutionContact, outflowIsReportedAndCarriesNothing) {
    brick(1, 0.01);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {2.0});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.25, "m3/m3", "brine"));
    contactRun(1, 0.01, -100.0, 296.15, "NaCl(aq)");
    for (int i = 0; i < 2; ++i) {
        const Flows out = flows(leftSide(), 10);
        EXPECT_EQ(0.0, out.salt);
        EXPECT_EQ(0.0, out.water);
        EXPECT_EQ(0.0, out.heat);
    }
    const std::vector<test_support::MessageCapture::Entry> warnings = messages.ofType(ZBL::MSG_WARNING);
    int outflow = 0;
    for (const test_support::MessageCapture::Entry & e : warnings)
        if (e.text == "Outflow of liquid solution is not yet supported.") {
            ++outflow;
            EXPECT_EQ(CONTACT_LOC, e.functionId);
            EXPECT_EQ(-1, e.level);
        }
    EXPECT_EQ(2, outflow);
}

// What the contact refuses, in the order it checks.
TEST_F(SolutionContact, refusesIncompleteConditions) {
    materials({exampleMaterialText("Brick_1"), stillPoreMaterial(0.2)});
    grid({0.01, 0.01}, {1.0}, [](int c, int) { return c; });
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {2.0});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
    contactRun(2, 0.01, 0.05, 296.15, "NaCl(aq)", true);
    s.m_t = 10;
    MORVENA::MorElement & brickEl = s.m_elements[0];
    MORVENA::MorElement & stillEl = s.m_elements[1];
    MORVENA::MorSide & left = *brickEl.leftSide;
    MORVENA::MorSide & right = *stillEl.rightSide;
    MorBoundaryCond & c = *bc;
    MORVENA::MorSolutionDefinition * const linked = c.solution;
    MORVENA::MorSolutionDefinition plain;
    plain.name = "brine";
    const MorClimateCond * const temperature = c.climateConds[MorClimateCond::TEMPER];
    const MorClimateCond * const head = c.climateConds[MorClimateCond::PREHEAD];

    struct Case {
        const char * what;
        std::function<void()> prepare;
        bool rightFace;
        std::string text;
    };
    const std::vector<Case> cases = {
        { "no air temperature", [&] { c.climateConds[MorClimateCond::TEMPER] = nullptr; c.solution = nullptr; },
          false, "Error in boundary condition 'B1' with type '" },
        { "no solution", [&] { c.solution = nullptr; c.kind = MorBoundaryCond::IMPFLUX; },
          false, "Missing solution information in solution contact BC." },
        { "not a salt solution", [&] { c.solution = &plain; c.kind = MorBoundaryCond::IMPFLUX; },
          false, "Bad downcast from MorvenaSolutionDefinition to SaltSolution. BC 'B1' was probably not initialized "
                 "correctly!" },
        { "wrong kind", [&] { c.kind = MorBoundaryCond::IMPFLUX; c.climateConds[MorClimateCond::PREHEAD] = nullptr; },
          false, "Invalid kind type for water contact boundary condition 'B1'!" },
        { "no pressure head", [&] { c.climateConds[MorClimateCond::PREHEAD] = nullptr; },
          false, "Error in boundary condition 'B1' with type '" },
        { "no liquid conductivity", [&] { s.m_init.useKirchhoff = false; },
          true, "[MorvenaCvodeSolver::boundaryFluxSolutionContact]  Kl(Ol)-function not yet available "
                "(m_Kl_spline is empty)!" },
    };
    for (const Case & k : cases) {
        c.solution = linked;
        c.kind = MorBoundaryCond::SURFVAL;
        c.climateConds[MorClimateCond::TEMPER] = temperature;
        c.climateConds[MorClimateCond::PREHEAD] = head;
        s.m_init.useKirchhoff = true;
        k.prepare();
        std::string location;
        const std::string text = exceptionText([&] {
            if (k.rightFace)
                s.boundaryFluxSolutionContact(c, right, stillEl);
            else
                s.boundaryFluxSolutionContact(c, left, brickEl);
        }, &location);
        EXPECT_EQ(0u, text.rfind(k.text, 0)) << k.what << ": " << text;
        EXPECT_EQ(CONTACT_LOC, location) << k.what;
    }
    // the missing links name the climate condition
    c.climateConds[MorClimateCond::PREHEAD] = nullptr;
    const std::string text = exceptionText([&] { s.boundaryFluxSolutionContact(c, left, brickEl); });
    EXPECT_NE(std::string::npos, text.find("\nClimate condition of type '")) << text;
}


// A dry brick sample in contact with brine at its left face takes it up by
// capillary suction. Salt and water enter together: the salt that came in
// with the flow is the solution's mass fraction of the solution taken up,
// to 1e-9 of the salt, once the small exchange of dissolved salt across the
// surface (by the molality difference) is accounted for.
TEST_F(SolutionContact, drySampleTakesUpBrineWithItsSalt) {
    const int N = 10;
    const double dx = 0.005, b = 2.0;
    brick(N, dx);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {b});
    assignEverywhere(initial(MorInitialCond::RELHUM, 0.3, "---"));
    assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
    contactRun(N, dx, 0.0, 296.15, "NaCl(aq)");
    const double M = s.m_molarMasses[0];
    const double w = b * M / (1 + b * M);
    const int neq = s.m_nEquations;
    const double area = s.m_sides[leftSide()].area;

    auto total = [&](int k) {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += y[el.number * neq + k] * el.volume;
        return sum;
    };
    const double water0 = total(1);
    ASSERT_EQ(0.0, total(2));
    ASSERT_GT(water0, 0.0);

    // salt exchanged across the surface by the molality difference, by the
    // trapezoidal rule over the integrator's steps
    auto exchangeRate = [&](double t) {
        const double mw = std::max(y[1], 1e-4);
        const double bE = std::max(y[2], 0.0) / (M * mw);
        return M * 1e-9 * (b - bE) * ZBL::scale2(t, 2) * area;
    };
    double exchanged = 0;
    double tPrev = 0, ratePrev = exchangeRate(0);
    integrate(4 * 3600, 1e-8, 1, 1e-9, [&](double t) {
        const double rate = exchangeRate(t);
        exchanged += (rate + ratePrev) / 2 * (t - tPrev);
        tPrev = t;
        ratePrev = rate;
    });

    const double water = total(1) - water0;
    const double salt = total(2);
    // the brine has gone a good way in
    EXPECT_GT(water, 2.0 * area * dx);
    EXPECT_GT(y[(N / 2) * neq + 2], 0.1 * y[2]);
    // near the surface the pore solution is the brine
    EXPECT_NEAR(b, s.m_molalSingleSalt[0], 0.05 * b);
    EXPECT_GT(exchanged, 0.0);
    EXPECT_NEAR(w * (salt - exchanged + water), salt - exchanged, 1e-9 * salt);
}


// Field conditions have no effect in a salt run: a water and an energy
// source, even without the climate data they would need elsewhere, leave
// the right-hand side as it is without them.
TEST_F(SolutionContact, fieldConditionsAddNoSourcesInSaltRuns) {
    brick(2, 0.01);
    solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {2.0});
    assignEverywhere(initial(MorInitialCond::SOLCONT, 0.1, "m3/m3", "brine"));
    contactRun(2, 0.01, 0.05, 300, "NaCl(aq)");
    s.m_t = 10;
    ASSERT_EQ(0, s.calculate(10, y.data(), ydot.data()));
    const std::vector<double> without = ydot;

    s.m_fieldConds.reserve(2);
    for (MORVENA::MorFieldCond::condition_t type : { MORVENA::MorFieldCond::WATSOURCE,
                                                     MORVENA::MorFieldCond::ENESOURCE }) {
        s.m_fieldConds.emplace_back();
        MORVENA::MorFieldCond & fc = s.m_fieldConds.back();
        fc.type = type;
        fc.name = "F" + std::to_string(s.m_fieldConds.size());
        fc.setActiveInterval(1e12);
        fc.totalVolume = s.m_elements[0].volume;
        fc.elementNumbers.push_back(0);
        s.m_elements[0].fieldConds.push_back(&fc);
    }
    std::fill(ydot.begin(), ydot.end(), 0.0);
    ASSERT_EQ(0, s.calculate(10, y.data(), ydot.data()));
    EXPECT_EQ(without, ydot);
    EXPECT_EQ(0.0, s.m_heatSources[0][1]);
    EXPECT_EQ(0.0, s.m_moistureSources[0][1]);
}

} // namespace
