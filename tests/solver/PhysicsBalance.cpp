// The balance equations as a whole, integrated with CVODE as the driver
// does, against analytic solutions and conservation: transient conduction,
// a layered wall in steady state, steady 2D conduction, a sorption step, and
// the heat and moisture budgets of closed and open constructions. Every
// analytic comparison is run on refined grids and must show the error fall.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "base/Psat.h"

#include "tests/solver/PhysicsFixture.h"

using namespace physics_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;

namespace {

const unsigned long ENERGY = 1, MOISTURE = 2;

// the two direct solvers of the Newton systems, forced
const MorvenaCvodeSolver::LinearSolverKind BOTH_SOLVERS[] = { MorvenaCvodeSolver::LS_BAND,
                                                              MorvenaCvodeSolver::LS_SPARSE };

// Semi-infinite body at u = 0 whose surface exchanges with a surrounding of
// u = 1 through the coefficient H (1/m, transfer coefficient over
// conductivity), diffusivity D, time t, depth x.
double robinSolution(double x, double t, double D, double H) {
    const double s = std::sqrt(D * t);
    const double xi = x / (2 * s);
    return std::erfc(xi) - std::exp(H * x + H * H * D * t) * std::erfc(xi + H * s);
}

std::vector<double> uniform(int n, double length) {
    return std::vector<double>(n, length / n);
}

// Heat and vapour exchange of the \a sides with surroundings at the
// temperature \a T (K) and relative humidity \a phi, through the heat and
// vapour transfer coefficients \a alpha (W/m2K) and \a beta (s/m); room for
// two more climate and boundary conditions must be reserved.
void exchange(PhysicsFixture & f, const std::vector<int> & sides, double T, double phi, double alpha, double beta) {
    MorClimateCond & temperature = f.climate(MorClimateCond::TEMPER, T);
    MorClimateCond & humidity = f.climate(MorClimateCond::RELHUM, phi);
    MorBoundaryCond & heat = f.boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, sides);
    heat.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", alpha, "W/m2K");
    heat.climateConds[MorClimateCond::TEMPER] = &temperature;
    MorBoundaryCond & vapour = f.boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, sides);
    vapour.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", beta, "s/m");
    vapour.climateConds[MorClimateCond::TEMPER] = &temperature;
    vapour.climateConds[MorClimateCond::RELHUM] = &humidity;
}

// run(cells) on the coarse, medium and fine grid in turn, the solver of the
// fixture reset between the runs
template <typename Run>
std::array<double, 3> onThreeGrids(PhysicsFixture & fixture, const std::array<int, 3> & cells, Run run) {
    std::array<double, 3> results{};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            fixture.s.reset();
        results[i] = run(cells[i]);
    }
    return results;
}

} // namespace


// --- transient conduction ------------------------------------------------------

class TransientConduction : public PhysicsFixture {
public:
    // largest deviation from the analytic solution within the first 0.5 m
    double maxError(int cells) {
        const double L = 1.0;
        materials({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)});
        grid(uniform(cells, L), {1.0});
        prepare(ENERGY);
        s.m_climateConds.reserve(2);
        s.m_boundaryConds.reserve(2);
        MorBoundaryCond & bc = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, leftSides());
        bc.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 10, "W/m2K");
        bc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 303.15);
        initialState();
        const double tEnd = 2e4;
        integrate(tEnd, 1e-9, 1e-4);
        double err = 0;
        for (const MORVENA::MorElement & el : s.m_elements) {
            if (el.xCenter > 0.5)
                continue;
            const double exact = 293.15 + 10 * robinSolution(el.xCenter, tEnd, 1e-6, 10);
            err = std::max(err, std::fabs(s.m_T[el.number] - exact));
        }
        return err;
    }
};

TEST_F(TransientConduction, surfaceExchangeFollowsTheAnalyticSolution) {
    const auto [coarse, medium, fine] =
        onThreeGrids(*this, {25, 50, 100}, [this](int cells) { return maxError(cells); });
    // first order: the boundary element's centre stands for the surface
    EXPECT_NEAR(0.5, medium / coarse, 0.1);
    EXPECT_NEAR(0.5, fine / medium, 0.1);
    EXPECT_LT(fine, 0.15);      // K, of a 10 K step
}


// --- layered wall, steady state ----------------------------------------------------

class LayeredWall : public PhysicsFixture {
public:
    double heatFlux(int cellsPerLayer) {
        materials({materialText("Brick", 100, 1000, 1, 0.3, 0.2), materialText("Insulation", 100, 1000, 0.1, 0.9, 0.1),
                   materialText("Plaster", 100, 1000, 0.5, 0.3, 0.2)});
        const double d[3] = {0.1, 0.2, 0.05};
        std::vector<double> dx;
        std::vector<int> layer;
        for (int l = 0; l < 3; ++l)
            for (int i = 0; i < cellsPerLayer; ++i) {
                dx.push_back(d[l] / cellsPerLayer);
                layer.push_back(l);
            }
        grid(dx, {1.0}, [&](int c, int) { return layer[c]; });
        prepare(ENERGY);
        s.m_climateConds.reserve(2);
        s.m_boundaryConds.reserve(2);
        MorBoundaryCond & outside = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, leftSides());
        outside.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 25, "W/m2K");
        outside.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 273.15);
        MorBoundaryCond & inside = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, rightSides());
        inside.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 8, "W/m2K");
        inside.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 293.15);
        initialState();
        integrate(3e6, 1e-9, 1e-4);
        // the same flow through every side in steady state, from the warm
        // inside on the right to the cold outside on the left
        const double qIn = -s.m_heatFlux[rightSides()[0]][0];
        const double qOut = -s.m_heatFlux[leftSides()[0]][0];
        EXPECT_NEAR(qIn, qOut, 1e-6 * std::fabs(qIn));
        return qIn;
    }
};

TEST_F(LayeredWall, steadyHeatFlowApproachesSeriesResistance) {
    const double exact = 20 / (1 / 25.0 + 0.1 / 1 + 0.2 / 0.1 + 0.05 / 0.5 + 1 / 8.0);
    std::vector<double> q;
    for (int cells : {4, 8, 16, 32}) {
        s.reset();
        q.push_back(heatFlux(cells));
    }
    // first order: the error halves with every refinement ...
    for (std::size_t i = 1; i < q.size(); ++i)
        EXPECT_NEAR(0.5, (q[i] - exact) / (q[i - 1] - exact), 0.05) << i;
    EXPECT_LT(std::fabs(q.back() - exact), 0.02 * exact);
    // ... so the extrapolation of the two finest grids meets the series resistance
    EXPECT_NEAR(exact, 2 * q[3] - q[2], 1e-3 * exact);
}


// --- steady 2D conduction ----------------------------------------------------------------

class SquarePlate : public PhysicsFixture {
public:
    // Unit square, one edge at 1 K above the others: series solution at
    // (x, y), y measured from the cold edge opposite the warm one.
    static double series(double x, double y) {
        double sum = 0;
        for (int n = 1; n < 2000; n += 2) {
            const double a = n * ZBL::PI;
            // sinh(a y) / sinh(a) without overflow
            const double ratio = std::exp(a * (y - 1)) * (1 - std::exp(-2 * a * y)) / (1 - std::exp(-2 * a));
            sum += 4 / a * std::sin(a * x) * ratio;
        }
        return sum;
    }

    // deviation at the centre column, a quarter below the warm edge
    double error(int cells) {
        materials({materialText("Plate", 10, 1000, 1, 0.1, 0.05)});
        grid(uniform(cells, 1), uniform(cells, 1));
        prepare(ENERGY);
        s.m_climateConds.reserve(2);
        s.m_boundaryConds.reserve(2);
        std::vector<int> cold = leftSides();
        for (const std::vector<int> & edge : {rightSides(), bottomSides()})
            cold.insert(cold.end(), edge.begin(), edge.end());
        boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::SURFVAL, topSides())
            .climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 274.15);
        boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::SURFVAL, cold)
            .climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 273.15);
        initialState();
        integrate(1e5, 1e-9, 1e-6);
        const int column = cells / 2;
        const int row = cells / 4;
        for (const MORVENA::MorElement & el : s.m_elements)
            if (el.x == column && el.y == row)
                return std::fabs(s.m_T[el.number] - 273.15 - series(el.xCenter, el.yCenter));
        return 1e30;
    }
};

TEST_F(SquarePlate, steadyFieldApproachesSeriesSolution) {
    for (const MorvenaCvodeSolver::LinearSolverKind kind : BOTH_SOLVERS) {
        SCOPED_TRACE(kind == MorvenaCvodeSolver::LS_SPARSE ? "sparse solver" : "banded solver");
        s.reset();
        s.m_linearSolverKind = kind;
        const auto [coarse, medium, fine] =
            onThreeGrids(*this, {9, 19, 39}, [this](int cells) { return error(cells); });
        EXPECT_LT(medium, 0.7 * coarse);
        EXPECT_LT(fine, 0.7 * medium);
        EXPECT_LT(fine, 0.02);
    }
}


// --- both direct solvers on a 2D heat and moisture field ---------------------------

// A wall corner of plaster and brick, cold and humid outside on the left
// edge, a warm room on the top edge, for two days: the banded and the
// sparse solver of the Newton systems give the same field within the
// integration tolerances.
class CornerField : public PhysicsFixture {
public:
    std::vector<double> run(MorvenaCvodeSolver::LinearSolverKind kind) {
        s.reset();
        s.m_linearSolverKind = kind;
        materials({exampleMaterialText("LimePlaster_2"), exampleMaterialText("Brick_1")});
        grid(std::vector<double>(12, 0.02), std::vector<double>(10, 0.03), [](int c, int) { return c < 2 ? 0 : 1; });
        prepare(ENERGY | MOISTURE);
        s.m_climateConds.reserve(4);
        s.m_boundaryConds.reserve(4);
        exchange(*this, leftSides(), 268.15, 0.95, 25, 2e-7);
        exchange(*this, topSides(), 295.15, 0.5, 8, 3e-8);
        initialState();
        integrate(2 * 86400.0, 1e-7, 1, 1e-7);
        return y;
    }
};

TEST_F(CornerField, bandedAndSparseSolverGiveTheSameField) {
    const std::vector<double> banded = run(MorvenaCvodeSolver::LS_BAND);
    const double bandedT0 = s.m_T[0];
    const std::vector<double> sparse = run(MorvenaCvodeSolver::LS_SPARSE);
    ASSERT_EQ(banded.size(), sparse.size());
    double maxU = 0, maxM = 0;
    for (std::size_t i = 0; i < banded.size(); i += 2) {
        maxU = std::max(maxU, std::fabs(sparse[i] - banded[i]) / banded[i]);
        maxM = std::max(maxM, std::fabs(sparse[i + 1] - banded[i + 1]) / banded[i + 1]);
    }
    // relative tolerance 1e-7 per step; the field has moved far from its start
    EXPECT_LT(maxU, 1e-6);
    EXPECT_LT(maxM, 1e-5);
    EXPECT_NEAR(s.m_T[0], bandedT0, 1e-3);
    EXPECT_LT(s.m_T[0], 285.0);
}


// --- sorption step -----------------------------------------------------------------------

class SorptionStep : public PhysicsFixture {
public:
    double maxError(int cells) {
        const double slope = 0.1, kv = 1e-11, beta = 2e-10;
        materials({linearSorptionMaterial("Linear", slope, kv)});
        grid(uniform(cells, 0.1), {1.0});
        prepare(MOISTURE);
        s.m_climateConds.reserve(2);
        s.m_boundaryConds.reserve(1);
        s.m_defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM].set("DEFAULT_RELHUM", 0.5, "---");
        MorBoundaryCond & bc = boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, leftSides());
        bc.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", beta, "s/m");
        bc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 293.15);
        bc.climateConds[MorClimateCond::RELHUM] = &climate(MorClimateCond::RELHUM, 0.8);
        initialState();
        const double tEnd = 1e6;
        integrate(tEnd, 1e-9, 1, 1e-9);
        // the moisture-only run stays at its initial temperature
        const double T = s.m_T[0];
        EXPECT_DOUBLE_EQ(293.15, T);
        const double D = kv * ZBL::f_psat(T) / (1000 * slope);
        double err = 0;
        for (const MORVENA::MorElement & el : s.m_elements) {
            const double exact = 0.5 + 0.3 * robinSolution(el.xCenter, tEnd, D, beta / kv);
            err = std::max(err, std::fabs(s.m_rh[el.number] - exact));
        }
        return err;
    }
};

TEST_F(SorptionStep, moistureUptakeFollowsTheAnalyticDiffusionSolution) {
    const auto [coarse, medium, fine] =
        onThreeGrids(*this, {25, 50, 100}, [this](int cells) { return maxError(cells); });
    EXPECT_LT(medium, 0.7 * coarse);
    EXPECT_LT(fine, 0.7 * medium);
    EXPECT_NEAR(0.5, medium / coarse, 0.1);
    EXPECT_NEAR(0.5, fine / medium, 0.1);
    EXPECT_LT(fine, 0.001);     // of a step of 0.3 in relative humidity
}


// --- budgets -------------------------------------------------------------------------------

class Budgets : public PhysicsFixture {
public:
    void wall() {
        materials({exampleMaterialText("LimePlaster_2"), exampleMaterialText("Brick_1")});
        std::vector<double> dx(30, 0.01);
        grid(dx, {1.0}, [](int c, int) { return c < 3 ? 0 : 1; });
        prepare(ENERGY | MOISTURE);
        // a wet plaster on a dry brick
        s.m_initialConds.reserve(2);
        s.m_initialConds.resize(2);
        s.m_initialConds[0].type = MORVENA::MorInitialCond::RELHUM;
        s.m_initialConds[0].value.set("VALUE", 0.98, "---");
        s.m_initialConds[1].type = MORVENA::MorInitialCond::RELHUM;
        s.m_initialConds[1].value.set("VALUE", 0.4, "---");
        for (MORVENA::MorElement & el : s.m_elements)
            el.initialConds.push_back(&s.m_initialConds[el.x < 3 ? 0 : 1]);
    }

    double energy() const {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += y[2 * el.number] * el.volume;
        return sum;
    }
    double moisture() const {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += y[2 * el.number + 1] * el.volume;
        return sum;
    }

    void openWallClosesItsBalances();
};

/*! The open wall between a cold humid outside and a warm room: the change of
    its heat and moisture equals the boundary inflows integrated in time. */
void Budgets::openWallClosesItsBalances() {
    wall();
    s.m_climateConds.reserve(4);
    s.m_boundaryConds.reserve(4);
    const std::vector<int> left = leftSides(), right = rightSides();
    exchange(*this, left, 268.15, 0.9, 25, 2e-7);
    exchange(*this, right, 295.15, 0.6, 8, 3e-8);
    initialState();
    const double U0 = energy();
    const double M0 = moisture();

    // the boundary inflows (W, kg/s) at the state y
    auto inflows = [&](const std::vector<double> & state, double t, double & heat, double & mass) {
        ASSERT_EQ(0, s.update(t, state.data()));
        // flows are positive to the right: in at the left side, out at the right
        heat = s.m_heatFlux[left[0]][0] - s.m_heatFlux[right[0]][0];
        mass = s.m_moistureFlux[left[0]][0] - s.m_moistureFlux[right[0]][0];
    };
    // Simpson's rule over the states CVODE interpolates within each step
    double heatIn = 0, massIn = 0;
    double tPrev = 0, hPrev = 0, mPrev = 0;
    inflows(y, 0, hPrev, mPrev);
    std::vector<double> mid(y.size());
    N_Vector dky = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
    integrate(5 * 86400.0, 1e-8, 1e-3, 1e-8, [&](double t) {
        const std::vector<double> end = y;
        MORVENA_SOLVER_LIB::CVodeGetDky(s.m_cvodeMem, 0.5 * (tPrev + t), 0, dky);
        std::copy(MORVENA_SOLVER_LIB::nvData(dky), MORVENA_SOLVER_LIB::nvData(dky) + n, mid.begin());
        double hMid, mMid, hEnd, mEnd;
        inflows(mid, 0.5 * (tPrev + t), hMid, mMid);
        inflows(end, t, hEnd, mEnd);
        heatIn += (t - tPrev) / 6 * (hPrev + 4 * hMid + hEnd);
        massIn += (t - tPrev) / 6 * (mPrev + 4 * mMid + mEnd);
        tPrev = t;
        hPrev = hEnd;
        mPrev = mEnd;
    });
    MORVENA_SOLVER_LIB::N_VDestroy_Serial(dky);
    const double dU = energy() - U0;
    const double dM = moisture() - M0;
    ASSERT_GT(std::fabs(dM), 1e-3);
    EXPECT_NEAR(dU, heatIn, 1e-6 * std::fabs(dU));
    EXPECT_NEAR(dM, massIn, 1e-6 * std::fabs(dM));
}

TEST_F(Budgets, closedConstructionKeepsItsHeatAndMoisture) {
    wall();
    initialState();
    const double U0 = energy();
    const double M0 = moisture();
    integrate(10 * 86400.0);
    EXPECT_NEAR(M0, moisture(), 1e-9 * M0);
    EXPECT_NEAR(U0, energy(), 1e-9 * U0);
    // the moisture has spread: the plaster dried, the brick took it up
    EXPECT_LT(s.m_rh[0], 0.97);
    EXPECT_GT(s.m_rh[29], 0.4);
}

TEST_F(Budgets, changeOfContentEqualsIntegratedBoundaryFlows) {
    for (const MorvenaCvodeSolver::LinearSolverKind kind : BOTH_SOLVERS) {
        SCOPED_TRACE(kind == MorvenaCvodeSolver::LS_SPARSE ? "sparse solver" : "banded solver");
        s.reset();
        s.m_linearSolverKind = kind;
        openWallClosesItsBalances();
    }
}


// --- water contact -------------------------------------------------------------------

/*! A 3 cm brick column of six 5 mm elements under a water head at its left
    surface. Brick_1: THETA_EFF 0.28, THETA_POR 0.32. */
class WaterContactBudget : public PhysicsFixture {
public:
    std::vector<int> left;

    void column(bool kirchhoff, bool preventOverfilling) {
        materials({exampleMaterialText("Brick_1")});
        grid(uniform(6, 0.03), {1.0});
        prepare(ENERGY | MOISTURE);
        s.m_init.useKirchhoff = kirchhoff;
        s.m_preventOverfilling = preventOverfilling;
        s.m_climateConds.reserve(2);
        s.m_boundaryConds.reserve(1);
        left = leftSides();
        MorBoundaryCond & wc = boundary(MorBoundaryCond::WATCONTC, MorBoundaryCond::SURFVAL, left);
        wc.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 293.15);
        wc.climateConds[MorClimateCond::PREHEAD] = &climate(MorClimateCond::PREHEAD, 0.1);
        initialState();
    }

    /*! The moisture of the column as the outputs show it: the solver's
        moisture densities of the decomposed state (kg per m2 of surface). */
    double moistureShown(const std::vector<double> & state, double t) {
        EXPECT_EQ(0, s.update(t, state.data()));
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += s.m_wv[el.number] * el.volume;
        return sum;
    }

    /*! Integrates one day; returns the inflow through the wetted surface
        integrated in time (Simpson's rule over the states within each step)
        and sets \a gain to the change of the moisture shown. */
    double runOneDay(double & gain) {
        const double M0 = moistureShown(y, 0);
        auto inflow = [&](const std::vector<double> & state, double t) {
            EXPECT_EQ(0, s.update(t, state.data()));
            return s.m_moistureFlux[left[0]][0];
        };
        double massIn = 0, tPrev = 0, mPrev = inflow(y, 0);
        std::vector<double> mid(y.size());
        N_Vector dky = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
        integrate(86400.0, 1e-6, 1e-3, 1e-8, [&](double t) {
            // within the step the contact's start ramp is that of the time
            // reached before it
            s.m_t = tPrev;
            const std::vector<double> end = y;
            MORVENA_SOLVER_LIB::CVodeGetDky(s.m_cvodeMem, 0.5 * (tPrev + t), 0, dky);
            std::copy(MORVENA_SOLVER_LIB::nvData(dky), MORVENA_SOLVER_LIB::nvData(dky) + n, mid.begin());
            const double mMid = inflow(mid, 0.5 * (tPrev + t));
            const double mEnd = inflow(end, t);
            massIn += (t - tPrev) / 6 * (mPrev + 4 * mMid + mEnd);
            s.m_t = t;
            tPrev = t;
            mPrev = inflow(end, t);
        });
        MORVENA_SOLVER_LIB::N_VDestroy_Serial(dky);
        gain = moistureShown(y, 86400.0) - M0;
        return massIn;
    }
};

/*! Without the overfilling protection the contact stops feeding an element
    that has reached the content at which its state is limited: what enters
    is what the outputs show stored, and the column ends saturated. (The
    Kirchhoff form: the liquid-pressure form cannot integrate the wetting of
    this dry column at all, with or without the protection.) */
TEST_F(WaterContactBudget, inflowWithoutOverfillingProtectionEqualsTheStorageGain) {
    column(true, false);
    double gain = 0;
    const double massIn = runOneDay(gain);
    // the column fills up to THETA_EFF from its initial 80 % humidity
    EXPECT_GT(gain, 0.03 * 270);
    EXPECT_LT(gain, 0.03 * 280);
    EXPECT_NEAR(massIn, gain, 0.01 * gain);
    for (const MORVENA::MorElement & el : s.m_elements) {
        EXPECT_NEAR(0.28, s.m_thetal[el.number], 0.001) << el.number;
        // the integrator's state stays close to what is shown (an overshoot
        // of the filling front within a step is limited like any other)
        EXPECT_LT(y[2 * el.number + 1], 1000 * 0.28 * 1.02) << el.number;
    }
}

/*! With the protection the same column closes its budget too. */
TEST_F(WaterContactBudget, inflowWithOverfillingProtectionEqualsTheStorageGain) {
    column(true, true);
    double gain = 0;
    const double massIn = runOneDay(gain);
    EXPECT_GT(gain, 0.03 * 270);
    EXPECT_NEAR(massIn, gain, 0.01 * gain);
}
