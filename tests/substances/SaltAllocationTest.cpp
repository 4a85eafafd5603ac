// The per-element calculations (Pitzer model, density, reaction rates) run in
// every evaluation of the balance equations and must not allocate memory.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "substances/SaltLibrary.h"

namespace {
// Constant-initialised, so it is ready even for allocations made while other global objects are
// constructed.
std::atomic<long> g_allocations(0);
}

// Replaces the global operator for the whole program, so allocations inside the library are
// counted too.
void * operator new(std::size_t size) {
    ++g_allocations;
    // malloc(0) may return null, but operator new must not, so size 0 requests one byte.
    if (void * p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void * p) noexcept { std::free(p); }
void operator delete(void * p, std::size_t) noexcept { std::free(p); }

using namespace SALT_LIB;

TEST(SaltAllocation, perElementCalculationsAllocateNothing) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(std::string(MORVENA_SOURCE_DIR) + "/examples/salt/salt.sdb", err)) << err;
    ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    std::string ids = "Na Cl SO4 NaCl Na2SO4 Na2SO4_10H2O";
    std::vector<const Species *> calc;
    ASSERT_TRUE(lib.initCalculation(ids, calc, err)) << err;

    // Electrically neutral: 3 Na against 1 Cl plus twice 1 SO4. The output vectors get their size
    // before counting starts.
    std::vector<double> molal = { 3.0, 1.0, 1.0 }, lnA(3), S(3), lnK(3);
    std::vector<double> masses = { 1, 1, 1, 1, 1, 1 }, q(6);
    double lnAw = 0, qw = 0, rho = 0;

    const long before = g_allocations.load();
    for (int i = 0; i < 10; ++i) {
        lib.calculate(293.15 + i, molal, &lnAw, lnA, S, lnK);
        rho += lib.m_sorvel->density(293.15, molal);
        // Uses S and lnK from calculate, so the order matters.
        lib.calculateReactionRates(0, 293.15, masses, 10, S, lnK, 0.75, 0.2, 0.1, q, qw);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(rho, 0);
    EXPECT_TRUE(std::isfinite(qw));
}
