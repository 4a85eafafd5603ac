// The right-hand side split over threads: a 2D field of two materials with
// exchange on two edges integrated with the banded and the sparse solver
// gives the same bits with one thread and with several; the choice of the
// number of threads by grid size, shape and environment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/solver/PhysicsFixture.h"

using namespace physics_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;

namespace {

const unsigned long RHS_THREADS_ENERGY = 1;
const unsigned long RHS_THREADS_MOISTURE = 2;

/*! Sets (or, for null, removes) MORVENA_SOLVER_THREADS while it lives and
    restores the earlier value. */
class RhsThreadsEnvironment {
public:
    explicit RhsThreadsEnvironment(const char * value) {
        const char * old = std::getenv("MORVENA_SOLVER_THREADS");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        if (value != nullptr)
            setenv("MORVENA_SOLVER_THREADS", value, 1);
        else
            unsetenv("MORVENA_SOLVER_THREADS");
    }
    ~RhsThreadsEnvironment() {
        if (m_had)
            setenv("MORVENA_SOLVER_THREADS", m_old.c_str(), 1);
        else
            unsetenv("MORVENA_SOLVER_THREADS");
    }
private:
    bool m_had = false;
    std::string m_old;
};

class RhsThreadsCorner : public PhysicsFixture {
public:
    void exchange(const std::vector<int> & sides, double T, double phi, double alpha, double beta) {
        MorClimateCond & temperature = climate(MorClimateCond::TEMPER, T);
        MorClimateCond & humidity = climate(MorClimateCond::RELHUM, phi);
        MorBoundaryCond & heat = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, sides);
        heat.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", alpha, "W/m2K");
        heat.climateConds[MorClimateCond::TEMPER] = &temperature;
        MorBoundaryCond & vapour = boundary(MorBoundaryCond::VAPDIFF, MorBoundaryCond::EXCHANGE, sides);
        vapour.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", beta, "s/m");
        vapour.climateConds[MorClimateCond::TEMPER] = &temperature;
        vapour.climateConds[MorClimateCond::RELHUM] = &humidity;
    }

    /*! One day of plaster and brick cooled and wetted from the left and
        dried from the top, the right-hand side on \a threads threads. */
    std::vector<double> run(unsigned int threads, MorvenaCvodeSolver::LinearSolverKind kind) {
        s.reset();
        s.m_linearSolverKind = kind;
        materials({exampleMaterialText("LimePlaster_2"), exampleMaterialText("Brick_1")});
        grid(std::vector<double>(13, 0.02), std::vector<double>(11, 0.03), [](int c, int) { return c < 3 ? 0 : 1; });
        prepare(RHS_THREADS_ENERGY | RHS_THREADS_MOISTURE);
        s.m_climateConds.reserve(4);
        s.m_boundaryConds.reserve(4);
        exchange(leftSides(), 268.15, 0.95, 25, 2e-7);
        exchange(topSides(), 295.15, 0.5, 8, 3e-8);
        initialState();
        s.useThreads(threads);
        EXPECT_EQ(threads > 1, s.m_threads != nullptr);
        integrate(86400.0, 1e-6, 1, 1e-7);
        return y;
    }
};

} // namespace

TEST_F(RhsThreadsCorner, fieldIsBitIdenticalWithOneAndSeveralThreads) {
    for (MorvenaCvodeSolver::LinearSolverKind kind : {MorvenaCvodeSolver::LS_SPARSE, MorvenaCvodeSolver::LS_BAND}) {
        const std::vector<double> one = run(1, kind);
        const long steps1 = steps;
        for (unsigned int threads : {3u, 4u}) {
            const std::vector<double> several = run(threads, kind);
            ASSERT_EQ(one.size(), several.size());
            EXPECT_EQ(steps1, steps) << threads << " threads, solver " << kind;
            EXPECT_EQ(0, std::memcmp(one.data(), several.data(), one.size() * sizeof(double)))
                << threads << " threads, solver " << kind;
        }
        // the field has moved: the check compares a real run
        EXPECT_LT(s.m_T[0], 290.0);
    }
}

TEST_F(RhsThreadsCorner, threadsFromLargeTwoDimensionalGridsOrTheEnvironment) {
    materials({exampleMaterialText("Brick_1")});
    const unsigned int many = std::max(1u, std::min(MorvenaCvodeSolver::MAX_THREADS,
                                                    std::thread::hardware_concurrency()));
    struct Case {
        int nx, ny;
        const char * environment;
        unsigned int expected;
    };
    const Case cases[] = {
        {3000, 1, nullptr, 1},          // a 1D wall, however fine
        {40, 40, nullptr, 1},           // below the size where threads pay
        {60, 60, nullptr, many},
        {10, 10, "3", 3},               // the environment decides for any grid
        {60, 60, "1", 1},
        {60, 60, "0", many},            // out of range: ignored
        {60, 60, "4x", many},
    };
    for (const Case & c : cases) {
        RhsThreadsEnvironment environment(c.environment);
        s.reset();
        materials({exampleMaterialText("Brick_1")});
        grid(std::vector<double>(c.nx, 0.01), std::vector<double>(c.ny, 0.01));
        prepare(RHS_THREADS_ENERGY | RHS_THREADS_MOISTURE);
        EXPECT_EQ(c.expected, s.rightHandSideThreads())
            << c.nx << " x " << c.ny << ", environment " << (c.environment ? c.environment : "unset");
    }
    // a combination whose side fluxes are not split stays on one thread
    RhsThreadsEnvironment environment("4");
    s.reset();
    materials({exampleMaterialText("Brick_1")});
    grid(std::vector<double>(60, 0.01), std::vector<double>(60, 0.01));
    prepare(RHS_THREADS_ENERGY | RHS_THREADS_MOISTURE | 8);    // with air flow
    EXPECT_EQ(1u, s.rightHandSideThreads());
}
