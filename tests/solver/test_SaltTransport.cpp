// Salt transport against known answers: diffusion of a dissolved salt in a
// 1D pore solution against the analytic series solution; conservation of
// the total salt (dissolved and crystallised) over drying with advection to
// the surface and crystallisation; the onset of halite crystallisation in a
// slowly drying brick sample at the saturation molality of the Pitzer model.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Constants.h"

#include "tests/solver/SaltFixture.h"

namespace {

using namespace salt_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorInitialCond;
using MORVENA::MorSolutionDefinition;

const double PI = 3.14159265358979323846;


// --- diffusion ---------------------------------------------------------------------------------

class SaltDiffusion : public SaltFixture {};

// A column of still pore solution, the left half with a dilute NaCl solution,
// the right half with water, closed on all sides: the dissolved salt mass
// density follows rho0/2 + sum 2 rho0/(n pi) sin(n pi/2) cos(n pi x/L)
// exp(-D n^2 pi^2 t/L^2), with D = Ds / (MEW THETA_EFF) the diffusivity of
// the salt mass density (the pore solution fills a fixed share of the pores).
TEST_F(SaltDiffusion, dissolvedSaltFollowsTheAnalyticSolution) {
    const int N = 40;
    const double L = 0.01;
    const double thetaEff = 0.2, thetaL = 0.1, b = 0.02;
    materials({stillPoreMaterial(thetaEff)});
    grid(std::vector<double>(N, L / N), {1.0});
    solution("dilute", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {b});
    MORVENA::MorInitialCond & salty = initial(MorInitialCond::SOLCONT, thetaL, "m3/m3", "dilute");
    MORVENA::MorInitialCond & water = initial(MorInitialCond::MSTCONT, thetaL, "m3/m3");
    for (MORVENA::MorElement & el : s.m_elements)
        el.initialConds.push_back(el.x < N / 2 ? &salty : &water);
    saltRun("NaCl(aq)");
    initialState();

    const double M = s.m_molarMasses[0];
    const double rho0 = b * thetaL * ZBL::DENSITY_WATER * M;
    EXPECT_NEAR(rho0, y[2], 1e-12);
    EXPECT_EQ(0.0, y[(N - 1) * s.m_nEquations + 2]);

    // diffusion coefficient of the database at the mean molality, in the
    // pore solution of a material with MEW 10
    const double Ds = 1.61e-9 + (1.48e-9 - 1.61e-9) * (b / 2);
    const double D = Ds / (10 * thetaEff);
    const double t = 2e4;
    const double total0 = totalSalt();
    integrate(t, 1e-8, 1, 1e-10);

    double maxError = 0;
    for (int i = 0; i < N; ++i) {
        const double x = (i + 0.5) * L / N;
        double exact = rho0 / 2;
        for (int n = 1; n < 200; ++n)
            exact += 2 * rho0 / (n * PI) * std::sin(n * PI / 2) * std::cos(n * PI * x / L)
                     * std::exp(-D * n * n * PI * PI * t / (L * L));
        maxError = std::max(maxError, std::fabs(y[i * s.m_nEquations + 2] - exact));
    }
    EXPECT_LT(maxError, 0.005 * rho0);
    // the profile has moved: far from the initial step
    EXPECT_GT(y[(N - 1) * s.m_nEquations + 2], 0.1 * rho0);
    EXPECT_NEAR(total0, totalSalt(), 1e-9 * total0);
    // the water that makes room for the salt moves the other way and stays
    EXPECT_LT(s.m_moistureFlux[s.m_elements[N / 2].leftSide->number][4], 0.0);
}


// --- drying with crystallisation --------------------------------------------------------------

class SaltDrying : public SaltFixture {
public:
    /*! A brick sample of \a n elements of \a dx filled to \a thetaS with a
        NaCl solution of molality \a b, drying at its left face into air of
        296.15 K and relative humidity \a phiAir through the vapour exchange
        coefficient \a beta (s/m); the other faces are closed. */
    void brickSample(int n, double dx, double thetaS, double b, double phiAir, double beta) {
        materials({exampleMaterialText("Brick_1")});
        grid(std::vector<double>(n, dx), {1.0});
        solution("brine", MorSolutionDefinition::MOLALITY, {"NaCl(aq)"}, {b});
        assignEverywhere(initial(MorInitialCond::SOLCONT, thetaS, "m3/m3", "brine"));
        assignEverywhere(initial(MorInitialCond::TEMPER, 296.15, "K"));
        MorClimateCond & T = climate(MorClimateCond::TEMPER, 296.15);
        MorClimateCond & phi = climate(MorClimateCond::RELHUM, phiAir);
        MorBoundaryCond & heat = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, leftSides());
        heat.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 8, "W/m2K");
        heat.climateConds[MorClimateCond::TEMPER] = &T;
        MorBoundaryCond & vapour = boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, leftSides());
        vapour.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", beta, "s/m");
        vapour.climateConds[MorClimateCond::TEMPER] = &T;
        vapour.climateConds[MorClimateCond::RELHUM] = &phi;
        saltRun("NaCl(aq) NaCl", true);
        initialState();
    }

    double solidSalt() const {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += y[el.number * s.m_nEquations + 3] * el.volume;
        return sum;
    }

    /*! Molality at which the Pitzer model of the run gives halite the
        saturation ratio 1 at \a T (bisection). */
    double haliteSaturationMolality(double T) {
        double lo = 1, hi = 12;
        std::vector<double> lnAct(2), sat(1), lnK(1);
        double lnAw = 0;
        for (int i = 0; i < 60; ++i) {
            const double m = (lo + hi) / 2;
            s.m_saltLib.calculate(T, {m, m}, &lnAw, lnAct, sat, lnK);
            (sat[0] > 1 ? hi : lo) = m;
        }
        return (lo + hi) / 2;
    }
};

// Fast drying draws the brine to the surface, where the salt crystallises;
// dissolved plus crystallised salt stays what it was, and the water lost is
// what left through the surface.
TEST_F(SaltDrying, totalSaltIsConservedThroughDryingAndCrystallisation) {
    brickSample(12, 0.002, 0.2, 5.0, 0.3, 2e-8);
    const double salt0 = totalSalt();
    ASSERT_GT(salt0, 0.0);
    integrate(4 * 86400.0, 1e-6, 1, 1e-8);

    EXPECT_NEAR(salt0, totalSalt(), 1e-9 * salt0);
    // a good part crystallised, most of it at the drying surface
    EXPECT_GT(solidSalt(), 0.05 * salt0);
    EXPECT_GT(y[3], y[11 * s.m_nEquations + 3]);
    EXPECT_GT(s.m_molalSingleSalt[0], s.m_molalSingleSalt[11]);
}

// A brick sample that dries so slowly that its brine stays uniform: halite
// appears when the molality reaches the saturation of the Pitzer model, and
// while it crystallises the solution stays close to saturation.
TEST_F(SaltDrying, haliteCrystallisesAtThePredictedSaturation) {
    brickSample(3, 0.004, 0.2, 4.0, 0.7, 2e-10);
    const double salt0 = totalSalt();
    const double mSat = haliteSaturationMolality(296.15);
    EXPECT_NEAR(6.1, mSat, 0.3);    // published halite solubility 6.15 mol/kg at 25 C

    double maxBeforeOnset = 0;
    double onsetMolality = -1;
    double minWhileCrystallising = 1e9, maxWhileCrystallising = 0;
    integrate(360 * 86400.0, 1e-6, 1, 1e-9, [&](double) {
        for (unsigned int e = 0; e < 3; ++e) {
            const double * block = &y[e * s.m_nEquations];
            const double b = block[2] / (s.m_molarMasses[0] * block[1]);
            const double solid = y[e * s.m_nEquations + 3];
            if (solid < 1e-6) {
                if (onsetMolality < 0)
                    maxBeforeOnset = std::max(maxBeforeOnset, b);
                continue;
            }
            if (onsetMolality < 0)
                onsetMolality = b;
            if (solid > 0.1) {
                minWhileCrystallising = std::min(minWhileCrystallising, b);
                maxWhileCrystallising = std::max(maxWhileCrystallising, b);
            }
        }
    });
    ASSERT_GT(onsetMolality, 0.0) << "no halite crystallised";
    EXPECT_GT(solidSalt(), 0.2 * salt0);
    EXPECT_LT(maxBeforeOnset, 1.01 * mSat);
    EXPECT_NEAR(mSat, onsetMolality, 0.01 * mSat);
    EXPECT_NEAR(mSat, minWhileCrystallising, 0.02 * mSat);
    EXPECT_NEAR(mSat, maxWhileCrystallising, 0.02 * mSat);
    EXPECT_NEAR(salt0, totalSalt(), 1e-9 * salt0);
}

} // namespace
