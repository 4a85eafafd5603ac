// Preparation of the species set of a calculation, the model inputs from the
// Pitzer tables and the Pitzer evaluation through the library.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

#include "substances/SaltLibrary.h"

#include "tests/support/MessageCapture.h"

using namespace SALT_LIB;
using test_support::MessageCapture;

namespace {

const std::string FIXTURE = std::string(MORVENA_TEST_DATA) + "/fixture.sdb";

/*! Library with the fixture database read and linked. */
struct Fixture : public ::testing::Test {
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(lib.readDatabase(FIXTURE, err)) << err;
        ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    }
    bool prepare(std::string ids, std::string & err) {
        std::vector<const Species *> calc;
        speciesIds = ids;
        return lib.initCalculation(speciesIds, calc, err);
    }
    SaltLibrary lib;
    std::string speciesIds;
};

} // namespace


TEST_F(Fixture, singleSaltModel) {
    MessageCapture handler;
    std::string ids = "NaCl NaCl(aq)";
    std::vector<const Species *> calc = { nullptr, nullptr, nullptr };
    std::string err;
    ASSERT_TRUE(lib.initCalculation(ids, calc, err)) << err;
    EXPECT_EQ(ids, "NaCl(aq) NaCl ");
    EXPECT_TRUE(lib.m_singleSaltModel);
    EXPECT_EQ(lib.m_ionCount, 2);
    EXPECT_EQ(lib.m_solidCount, 1);
    EXPECT_EQ(lib.m_dissolvedCount, 1);
    EXPECT_EQ(lib.m_calcSpeciesCount, 2);
    ASSERT_EQ(calc.size(), 2u);
    EXPECT_EQ(calc[0]->m_id, "NaCl(aq)");
    EXPECT_EQ(calc[1]->m_id, "NaCl");
    ASSERT_EQ(lib.m_molarMasses.size(), 2u);
    EXPECT_DOUBLE_EQ(lib.m_molarMasses[0], 0.058443);
    EXPECT_DOUBLE_EQ(lib.m_molarMasses[1], 0.058443);
    EXPECT_EQ(lib.m_speciesIndices, (std::vector<int>{ -1, -1, -1, -1, 1, 0, -1, -1 }));

    std::vector<std::string> expected = {
        "      .Specified solid species: NaCl \n",
        "      .Specified solution species: NaCl(aq) \n",
        "      .Specified ions: None\n",
        "      .Using Single-Salt-Model\n",
        "      .Initializing Sorvel library using init string: Na Cl \n",
        "      .Initializing Tarnel library using init string: Na Cl NaCl \n",
    };
    EXPECT_EQ(handler.texts(), expected);
    for (const MessageCapture::Entry & e : handler.entries) {
        EXPECT_EQ(e.type, ZBL::MSG_PROGRESS);
        EXPECT_EQ(e.level, -1);
    }

    // the prepared models
    std::vector<double> lnA(2), S(1), lnK(1);
    double lnAw = 0;
    lib.calculate(298.15, { 1, 1 }, &lnAw, lnA, S, lnK);
    EXPECT_NEAR(lnAw, -0.0337211, 1e-7);
    EXPECT_DOUBLE_EQ(lnK[0], 3.63);
    EXPECT_NEAR(lib.m_sorvel->density(298.15, { 1, 1 }), 1038.108, 1e-3);
    EXPECT_TRUE(lib.querySpecies("NaCl")->saltBaseData()->m_higherHydrates.empty());
}

// Without a named solid the per-solid vectors of a calculation are empty: the
// Pitzer model must then hold no salt either, in both models, or every
// evaluation would fail on the size check of the model (or overrun ln K).
TEST_F(Fixture, withoutSolidsTheModelHasNoSalts) {
    struct Case { const char * ids; double m[3]; } cases[] = {
        { "NaCl(aq)", { 1, 1, 0 } },
        { "Na Cl SO4", { 3, 1, 1 } },   // all three salts of the database could form
    };
    for (const Case & c : cases) {
        std::string err;
        ASSERT_TRUE(prepare(c.ids, err)) << c.ids << ": " << err;
        EXPECT_EQ(lib.m_solidCount, 0) << c.ids;
        EXPECT_TRUE(lib.m_tarnel->salts.empty()) << c.ids;
        EXPECT_TRUE(lib.m_tarnel->lnK.empty()) << c.ids;
        const std::size_t ionCount = lib.m_tarnel->ions.size();
        std::vector<double> molal(c.m, c.m + ionCount), lnA(ionCount), S, lnK;
        double lnAw = 1;
        EXPECT_NO_THROW(lib.calculate(298.15, molal, &lnAw, lnA, S, lnK)) << c.ids;
        EXPECT_LT(lnAw, 0) << c.ids;
    }
    // the sodium chloride solution alone gives the water activity of the model
    std::string err;
    ASSERT_TRUE(prepare("NaCl(aq)", err)) << err;
    std::vector<double> lnA(2), none;
    double lnAw = 0;
    lib.calculate(298.15, { 1, 1 }, &lnAw, lnA, none, none);
    EXPECT_NEAR(lnAw, -0.0337211, 1e-7);
}

TEST_F(Fixture, lnKVectorTooShortIsRefused) {
    std::string err;
    ASSERT_TRUE(prepare("NaCl(aq) NaCl", err)) << err;
    std::vector<double> lnA(2), S(1), lnK;
    double lnAw = 0;
    try {
        lib.calculate(298.15, { 1, 1 }, &lnAw, lnA, S, lnK);
        FAIL() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()),
                  "[SaltLibrary::calculate]  Vector for ln K holds 0 values, but the Pitzer model has 1 salts!");
    }
    EXPECT_TRUE(lnK.empty());
}

TEST_F(Fixture, mixtureModel) {
    MessageCapture handler;
    std::string err;
    ASSERT_TRUE(prepare("Na SO4 Na2SO4 Na2SO4_10", err)) << err;
    EXPECT_FALSE(lib.m_singleSaltModel);
    ASSERT_EQ(lib.m_calcSpecies.size(), 4u);
    EXPECT_EQ(lib.m_calcSpecies[0]->m_id, "Na");
    EXPECT_EQ(lib.m_calcSpecies[1]->m_id, "SO4");
    EXPECT_EQ(lib.m_calcSpecies[2]->m_id, "Na2SO4");
    EXPECT_EQ(lib.m_calcSpecies[3]->m_id, "Na2SO4_10");
    EXPECT_EQ(lib.m_dissolvedCount, 2);
    EXPECT_EQ(lib.m_ionCount, 2);
    EXPECT_DOUBLE_EQ(lib.m_molarMasses[0], 0.02299);
    EXPECT_DOUBLE_EQ(lib.m_molarMasses[3], 0.32219);
    EXPECT_EQ(lib.querySpecies("Na2SO4")->saltBaseData()->m_higherHydrates, (std::vector<unsigned int>{ 3 }));
    EXPECT_TRUE(lib.querySpecies("Na2SO4_10")->saltBaseData()->m_higherHydrates.empty());
    ASSERT_EQ(lib.m_tarnel->salts.size(), 2u);
    const TARNEL::Salt & mirabilite = lib.m_tarnel->salts[1];
    EXPECT_EQ(mirabilite.name, "Na2SO4_10");
    EXPECT_EQ(mirabilite.ionNames, (std::vector<std::string>{ "Na", "SO4" }));
    EXPECT_EQ(mirabilite.ionCoefficients, (std::vector<unsigned int>{ 2, 1 }));
    EXPECT_EQ(mirabilite.waterCount, 10u);
    EXPECT_EQ(mirabilite.ionIndices, (std::vector<unsigned int>{ 0, 1 }));
    ASSERT_GE(handler.texts().size(), 4u);
    EXPECT_EQ(handler.texts()[3], "      .Mixture model, solution contains ions: Na SO4 \n");
    EXPECT_EQ(lib.m_sorvel->ions.size(), 2u);
}

TEST_F(Fixture, preparationErrors) {
    struct Case { const char * ids; const char * message; const char * rewritten; } cases[] = {
        { "Na NaCl(aq)", "You cannot specify a 'salt solution' species and ion species at the same time!", "Na NaCl(aq) " },
        { "Na", "Need at least 2 ion species for mixture model calculations!", "Na " },
        { " \t", "Need at least 2 ion species for mixture model calculations!", "" },
        { "H2O Na NaCl", "Need at least 2 ion species for mixture model calculations!", "Na NaCl " },
        { "NaCl(aq) NaCl(aq)", "Single salt model: Only one dissolved salt allowed in 'single salt' model!", "NaCl(aq) NaCl(aq) " },
        { "Na Cl Na2SO4",
          "Solid species 'Na2SO4' cannot crystallize if only the ions given in the init string are considered in the solution!",
          "Na Cl Na2SO4 " },
        { "NaCl(aq) Na2SO4", "Solid species 'Na2SO4' cannot crystallize from the given solution!", "NaCl(aq) Na2SO4 " },
        { "Xx",
          "[SaltLibrary::querySpecies]  Species ID 'Xx' unknown in database!\n"
          "Salt species 'Xx' not defined in data base species table!", "Xx" },
    };
    for (const Case & c : cases) {
        std::string err = "old";
        EXPECT_FALSE(prepare(c.ids, err)) << c.ids;
        EXPECT_EQ(err, c.message) << c.ids;
        EXPECT_EQ(speciesIds, c.rewritten) << c.ids;
    }
}

TEST_F(Fixture, tarnelInputs) {
    // a Pitzer salt without solid salt record of the same ID is dropped
    std::string err;
    ASSERT_TRUE(lib.readPitzerTable("PITZER_SALT_DATA", "S NaCl 3.63 0 0 0 0 0\nS Foo 0 0 0 0 0 0\nS nacl 1 0 0 0 0 0\n", err));
    EXPECT_FALSE(lib.initTarnelModel(*lib.m_tarnel, "Na Cl Foo ", err));
    EXPECT_EQ(err, "No parameterisation data for 'Foo' available!");
    ASSERT_TRUE(lib.initTarnelModel(*lib.m_tarnel, "", err)) << err;
    ASSERT_EQ(lib.m_tarnel->salts.size(), 1u);
    EXPECT_EQ(lib.m_tarnel->ions.size(), 3u);
    EXPECT_EQ(lib.m_tarnel->ions[2].kind, 1);
    EXPECT_EQ(lib.m_tarnel->ions[2].charge, -2);
    const TARNEL::IonPair & p = lib.m_tarnel->ionPairs[0];
    EXPECT_DOUBLE_EQ(p.beta0[0], 0.0765);
    EXPECT_DOUBLE_EQ(p.c[0], 0.000635);
    EXPECT_DOUBLE_EQ(p.alpha1, 2.0);

    // inside the preparation the model's text is followed by the library's line
    lib.m_saltBaseData.push_back(SaltBaseData());
    lib.m_saltBaseData.back().m_id = "Foo";
    lib.m_saltBaseData.back().m_dissociation = "1 Na 1 Cl";
    ASSERT_TRUE(lib.readPitzerTable("PITZER_SALT_DATA", "S Foo 0 0 0 0 0 0\n", err));
    ASSERT_TRUE(lib.initTarnelModel(*lib.m_tarnel, "Na Cl Foo", err)) << err;
    EXPECT_EQ(lib.m_tarnel->salts[0].ionCoefficients, (std::vector<unsigned int>{ 1, 1 }));
    EXPECT_EQ(lib.m_tarnel->salts[0].waterCount, 0u);
}

TEST_F(Fixture, sorvelInputs) {
    // an ion without molar mass reaches the Pitzer model only
    lib.m_pitzerIons[0].m_molarMass = UNDEFINED_VALUE;
    std::string err;
    EXPECT_FALSE(lib.initSorvelModel(*lib.m_sorvel, "Na Cl", err));
    EXPECT_EQ(err, "Couldn't find ion definition for 'Na'!");
    ASSERT_TRUE(lib.initTarnelModel(*lib.m_tarnel, "Na Cl", err)) << err;
    // through the preparation: the molar mass is needed for the mass balances
    EXPECT_FALSE(prepare("Na Cl NaCl", err));
    EXPECT_EQ(err, "Molar mass needed for species 'Na'!");
}

TEST_F(Fixture, solidWithoutAnhydrateName) {
    lib.m_saltBaseData[0].m_anhydrate.clear();
    std::string err;
    EXPECT_FALSE(prepare("NaCl(aq) NaCl", err));
    EXPECT_EQ(err, "Definition for solid species 'NaCl' misses chemical name of anhydrate.");
    EXPECT_FALSE(lib.m_tarnel->ions.empty());   // both models were initialised before
}


namespace {

const std::string VARIANTS = std::string(MORVENA_TEST_DATA) + "/variants.sdb";

/*! Library with the variants database: a hydrogen sulfate ion and a second
    anhydrous sodium sulfate phase written with "0 H2O". */
struct Variants : public Fixture {
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(lib.readDatabase(VARIANTS, err)) << err;
        ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    }
};

} // namespace


// The ions of a solid are compared with the given ions as whole IDs: sulfate
// is not present because hydrogen sulfate is.
TEST_F(Variants, solidCheckComparesWholeIonIds) {
    struct Case { const char * ids; const char * message; } cases[] = {
        { "Na HSO4 Na2SO4",
          "Solid species 'Na2SO4' cannot crystallize if only the ions given in the init string are considered in the solution!" },
        { "NaHSO4(aq) Na2SO4", "Solid species 'Na2SO4' cannot crystallize from the given solution!" },
    };
    for (const Case & c : cases) {
        std::string err;
        EXPECT_FALSE(prepare(c.ids, err)) << c.ids;
        EXPECT_EQ(err, c.message) << c.ids;
    }
}

// Two anhydrous phases of one anhydrate, one without a water term and one
// with "0 H2O", hold the same water: neither is a higher hydrate of the other,
// so the reaction rates see only the transitions to the decahydrate.
TEST_F(Variants, missingWaterCountCountsAsZero) {
    std::string err;
    ASSERT_TRUE(prepare("Na SO4 Na2SO4 Na2SO4_III Na2SO4_10", err)) << err;
    ASSERT_EQ(lib.m_calcSpeciesCount, 5);
    EXPECT_EQ(lib.querySpecies("Na2SO4")->saltBaseData()->m_higherHydrates, (std::vector<unsigned int>{ 4 }));
    EXPECT_EQ(lib.querySpecies("Na2SO4_III")->saltBaseData()->m_higherHydrates, (std::vector<unsigned int>{ 4 }));
    EXPECT_TRUE(lib.querySpecies("Na2SO4_10")->saltBaseData()->m_higherHydrates.empty());

    // both anhydrous phases take up water at 0.9 against an equilibrium of 0.8:
    // r = -0.001 * (0.9/0.8 - 1) = -1.25e-4 mol/(m3 s) each
    const std::vector<double> masses = { 1, 1, 1, 1, 1 }, S = { 1, 1, 1 };
    const std::vector<double> lnK = { 0, 0, 10 * std::log(0.8) };
    std::vector<double> q(5);
    double qw = 0;
    ASSERT_NO_THROW(lib.calculateReactionRates(0, 298.15, masses, 1.0, S, lnK, 0.9, 0.0, 0.2, q, qw));
    const double r = -1.25e-4;
    EXPECT_NEAR(q[2], r * 0.14204, 1e-15);
    EXPECT_NEAR(q[3], r * 0.14204, 1e-15);
    EXPECT_NEAR(q[4], -2 * r * 0.32219, 1e-15);
    EXPECT_NEAR(qw, 2 * r * 10 * 0.01801528, 1e-15);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    // mass is conserved (322.19 = 142.04 + 10 * 18.015 within the data's digits)
    EXPECT_NEAR(q[2] + q[3] + q[4] + qw, 0.0, 1e-9);
}
