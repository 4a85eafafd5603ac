// Dissolution, crystallisation and hydrate transitions of solid salts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <unistd.h>

#include "base/CheckedMath.h"

#include "substances/SaltLibrary.h"

using namespace SALT_LIB;

namespace {

const std::string FIXTURE = std::string(MORVENA_TEST_DATA) + "/fixture.sdb";

struct Rates : public ::testing::Test {
    void prepare(const std::string & file, std::string ids) {
        std::string err;
        ASSERT_TRUE(lib.readDatabase(file, err)) << err;
        ASSERT_TRUE(lib.initSpeciesData(err)) << err;
        std::vector<const Species *> calc;
        ASSERT_TRUE(lib.initCalculation(ids, calc, err)) << err;
        q.assign(lib.m_calcSpeciesCount, 99.0);
        qw = 99;
    }
    void rates(std::vector<double> masses, double mw, std::vector<double> S, std::vector<double> lnK,
               double phi, double thetaL, double thetaG)
    {
        lib.calculateReactionRates(0, 293.15, masses, mw, S, lnK, phi, thetaL, thetaG, q, qw);
    }
    std::string rateError(std::vector<double> masses, double mw, std::vector<double> S, std::vector<double> lnK,
                          double phi, double thetaL, double thetaG)
    {
        try {
            rates(masses, mw, S, lnK, phi, thetaL, thetaG);
        }
        catch (std::runtime_error & ex) {
            return ex.what();
        }
        return "no exception";
    }
    SaltLibrary lib;
    std::vector<double> q;
    double qw = 0;
};

/*! Smooth switch of the rates: R(x) = scale(1 - max(0, 1e-4 - x)/1e-4). */
double R(double x) {
    return ZBL::scale(1.0 - std::max(0.0, 1e-4 - x) / 1e-4);
}

} // namespace


TEST(SaltReactionRateSwitch, values) {
    EXPECT_DOUBLE_EQ(R(0), 0.0);
    EXPECT_DOUBLE_EQ(R(2.5e-5), 0.15625);
    EXPECT_DOUBLE_EQ(R(5e-5), 0.5);
    EXPECT_DOUBLE_EQ(R(1e-4), 1.0);
    EXPECT_DOUBLE_EQ(R(1.0), 1.0);
}

TEST_F(Rates, singleSaltDissolutionAndCrystallisation) {
    prepare(FIXTURE, "NaCl(aq) NaCl");
    // dissolution: K_sol (1 - S)^g_sol
    rates({ 1, 1 }, 10, { 0.5 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_NEAR(q[0], 5e-4, 1e-15);
    EXPECT_NEAR(q[1], -5e-4, 1e-15);
    EXPECT_EQ(qw, 0.0);
    // half of the pore space filled with gas: half the rate
    rates({ 1, 1 }, 10, { 0.5 }, { 3.63 }, 0.7, 0.1, 0.1);
    EXPECT_NEAR(q[0], 2.5e-4, 1e-15);
    EXPECT_NEAR(q[1], -2.5e-4, 1e-15);
    // crystallisation: K_p (S - 1)^g_p
    rates({ 1, 1 }, 10, { 2 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_NEAR(q[0], -1e-3, 1e-15);
    EXPECT_NEAR(q[1], 1e-3, 1e-15);
    // boosted exponent above S = 10: g_p + (S - 10)
    rates({ 1, 1 }, 10, { 12 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_NEAR(q[1], 1e-3 * std::pow(11.0, 3.0), 1e-12);
    // a small amount of dissolved salt limits crystallisation
    rates({ 5e-6, 1 }, 10, { 2 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    rates({ 5e-5, 1 }, 10, { 2 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_NEAR(q[1], 0.5e-3, 1e-15);
    // a small amount of solid slows dissolution down; none at all stops it
    rates({ 1, 5e-5 }, 10, { 0.5 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_NEAR(q[1], -2.5e-4, 1e-15);
    rates({ 1, 0 }, 10, { 0.5 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_EQ(q[1], 0.0);
    // equilibrium: nothing happens
    rates({ 1, 1 }, 10, { 1 }, { 3.63 }, 0.7, 0.1, 0.0);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    // no pore space: no reaction (and no division by zero)
    rates({ 1, 1 }, 10, { 0.5 }, { 3.63 }, 0.7, 0.0, 0.0);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    EXPECT_EQ(qw, 0.0);
}

TEST_F(Rates, singleSaltWithoutSolids) {
    prepare(FIXTURE, "NaCl(aq)");
    q.assign(1, 5.0);
    rates({ 1 }, 10, { 3.0 }, { 3.63 }, 0.7, 0.1, 0.0);   // model salt present, but no solid
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(qw, 0.0);
}

TEST_F(Rates, hydrateTransitionInTheMixtureModel) {
    prepare(FIXTURE, "Na SO4 Na2SO4 Na2SO4_10");
    const std::vector<double> lnK = { 0, 10 * std::log(0.8) };  // equilibrium water activity 0.8
    rates({ 1, 1, 1, 1 }, 1, { 1, 1 }, lnK, 0.9, 0, 0.2);
    const double r = 1.25e-4;   // 0.001 (0.9/0.8 - 1)
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    EXPECT_NEAR(q[2], -r * 0.14204, 1e-15);
    EXPECT_NEAR(q[3], r * 0.32219, 1e-15);
    EXPECT_NEAR(qw, -r * 10 * 0.01801528, 1e-15);
    EXPECT_NEAR(qw, -2.25191e-5, 1e-10);

    // below the equilibrium humidity the hydrate gives its water back
    rates({ 1, 1, 1, 1 }, 1, { 1, 1 }, lnK, 0.4, 0, 0.2);
    EXPECT_NEAR(q[2], 0.0005 * 0.14204, 1e-15);
    EXPECT_NEAR(q[3], -0.0005 * 0.32219, 1e-15);
    EXPECT_NEAR(qw, 0.0005 * 10 * 0.01801528, 1e-15);
    // at equilibrium humidity nothing happens
    rates({ 1, 1, 1, 1 }, 1, { 1, 1 }, lnK, 0.8, 0, 0.2);
    EXPECT_NEAR(q[2], 0.0, 1e-18);
}

TEST_F(Rates, missingKineticsThrowsAndKeepsEarlierSums) {
    prepare(FIXTURE, "Na SO4 Na2SO4 Na2SO4_10");
    const std::vector<double> lnK = { 0, 10 * std::log(0.8) };
    EXPECT_EQ(rateError({ 1, 1, 1, 1 }, 1, { 0.5, 1 }, lnK, 0.9, 0.5, 0.5),
              "Solution kinetics parameters K_sol and g_sol missing for salt species 'Na2SO4'.");
    EXPECT_NEAR(q[2], -1.25e-4 * 0.5 * 0.14204, 1e-15);     // hydrate transition added before
    EXPECT_EQ(rateError({ 1, 1, 1, 1 }, 1, { 2, 1 }, lnK, 0.8, 0.5, 0.5),
              "Solution kinetics parameters K_p and g_p missing for salt species 'Na2SO4'.");
    // S exactly 1 or no solid to dissolve: the parameters are not looked at
    EXPECT_EQ(rateError({ 1, 1, 1, 1 }, 1, { 1, 1 }, lnK, 0.8, 0.5, 0.5), "no exception");
    EXPECT_EQ(rateError({ 1, 1, 0, 1 }, 1, { 0.5, 1 }, lnK, 0.8, 0.5, 0.5), "no exception");
    // vectors shorter than the species set are refused
    EXPECT_NE(rateError({ 1, 1, 1 }, 1, { 1, 1 }, lnK, 0.8, 0.5, 0.5).find("[SaltLibrary::calculateReactionRates]"),
              std::string::npos);
    EXPECT_NE(rateError({ 1, 1, 1, 1 }, 1, { 1 }, lnK, 0.8, 0.5, 0.5).find("[SaltLibrary::calculateReactionRates]"),
              std::string::npos);
}

TEST_F(Rates, equalWaterCountsAreInvalid) {
    prepare(FIXTURE, "Na SO4 Na2SO4 Na2SO4_10");
    lib.m_saltBaseData[2].m_waterCount = 0;            // mirabilite claims no water
    // the anhydrous salt gives no water count: taken as 0 as well
    EXPECT_EQ(rateError({ 1, 1, 1, 1 }, 1, { 1, 1 }, { 0, 0 }, 0.5, 0.5, 0.5),
              "Invalid stoechiometry for water in species 'Na2SO4' and 'Na2SO4_10'.");
}

// In the mixture model the ions of the formula and the water of
// crystallisation take the other side of every reaction: total mass is
// conserved when the molar mass of each solid is that of its formula.
TEST_F(Rates, mixtureModelConservesMass) {
    char name[] = "/tmp/salt_rates_XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    {
        std::ofstream out(name);
        out << "TABLE SPECIES\nH2O OTHER\nNa ION\nSO4 ION\nNa2SO4 SALT\nNa2SO4_10 SALT\n"
               "TABLE SALT_BASE_DATA\n"
               "ENTITY Na2SO4\n2 Na 1 SO4\n142.04 2680 0\nAnhydrate Na2SO4\nKinetics\n1e-3 1.5\n2e-3 1\n"
               "ENTITY Na2SO4_10\n2 Na 1 SO4 10 H2O\n322.1928 1464 0\nAnhydrate Na2SO4\nKinetics\n3e-3 1\n4e-3 2\n"
               "TABLE PITZER_ION_DATA\n"
               "ENTITY Na CATION\n1 22.99\n1.795907472 -294.0785093 0.0 0.0 0.0000117223 0.0\n"
               "ENTITY SO4 ANION\n-2 96.06\n409.4060315 -618.1208309 -56791.12672 -0.65897533 0.0 0.0\n"
               "TABLE PITZER_SALT_DATA\nS Na2SO4 -0.412 0 0 0 0 0\nS Na2SO4_10 -2.827 0 0 0 0 0\n";
    }
    prepare(name, "Na SO4 Na2SO4 Na2SO4_10");
    std::remove(name);
    const std::vector<double> lnK = { -0.412, -2.827 };
    struct Case { std::vector<double> masses; double mw; std::vector<double> S; double phi, thetaL, thetaG; } cases[] = {
        { { 1, 1, 1, 1 }, 5, { 2.5, 1.5 }, 0.9, 0.3, 0.1 },       // both crystallise, hydration
        { { 1, 1, 1, 1 }, 5, { 0.5, 0.2 }, 0.6, 0.3, 0.1 },       // both dissolve, dehydration
        { { 1, 1, 3e-5, 1 }, 5e-4, { 1.5, 0.8 }, 0.99, 0.2, 0.2 },// small amounts
        { { 5e-5, 1, 1, 1 }, 5, { 3.0, 3.0 }, 0.8, 0.3, 0.0 },    // a nearly exhausted ion
    };
    for (const Case & c : cases) {
        rates(c.masses, c.mw, c.S, lnK, c.phi, c.thetaL, c.thetaG);
        const double total = std::accumulate(q.begin(), q.end(), 0.0) + qw;
        const double scale = std::fabs(q[2]) + std::fabs(q[3]);
        EXPECT_GT(scale, 0.0);
        EXPECT_NEAR(total, 0.0, 1e-12 * scale);
        // sodium and sulfate change in the ratio of the formula
        EXPECT_NEAR(q[0] / 0.02299 , 2 * q[1] / 0.09606, 1e-12 * scale / 0.02299);
    }
    // crystallisation from a nearly exhausted ion is limited like that of a dissolved salt
    rates({ 5e-7, 1, 1, 1 }, 5, { 3.0, 1.0 }, lnK, 0.8, 0.3, 0.0);
    EXPECT_EQ(q[2], 0.0);
}
