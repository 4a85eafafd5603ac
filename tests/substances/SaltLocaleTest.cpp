// Numbers in the salt database and in the error texts of the salt models are
// the same whatever locale the process runs with.

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>

#include "substances/SaltLibrary.h"

using namespace SALT_LIB;

namespace {

/*! Number punctuation of many European locales: decimal comma, full stop
    between groups of three digits. */
struct CommaPunct : public std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

/*! Runs a test with that punctuation as the global locale. */
struct CommaLocale : public ::testing::Test {
    void SetUp() override {
        m_old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    }
    void TearDown() override {
        std::locale::global(m_old);
    }
    std::locale m_old;
};

template <typename F>
std::string errorText(F f) {
    try {
        f();
    }
    catch (std::exception & ex) {
        return ex.what();
    }
    return "no exception";
}

} // namespace


TEST_F(CommaLocale, databaseNumbers) {
    SaltLibrary lib;
    std::string err;
    ASSERT_TRUE(lib.readDatabase(std::string(MORVENA_TEST_DATA) + "/fixture.sdb", err)) << err;
    ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    EXPECT_DOUBLE_EQ(lib.querySpecies("NaCl")->saltBaseData()->m_molarMass, 58.443);
    EXPECT_DOUBLE_EQ(lib.querySpecies("NaCl")->saltBaseData()->m_K_p, 1e-3);
    EXPECT_DOUBLE_EQ(lib.querySpecies("Na")->pitzerIon()->m_molarMass, 22.99);
    EXPECT_DOUBLE_EQ(lib.m_pitzerIonPairs[0].m_beta0[0], 0.0765);
    EXPECT_DOUBLE_EQ(lib.m_pitzerSalts[0].m_lnKCoefficients[0], 3.63);
    EXPECT_NEAR(lib.querySpecies("NaCl(aq)")->solutionData()->diffusionCoefficient(298.15, 3.0), 1.35e-9, 1e-24);
}

TEST_F(CommaLocale, errorTexts) {
    // Pitzer model: temperatures and molalities
    TARNEL::Tarnel t;
    std::string err;
    TARNEL::Ion na, cl;
    na.name = "Na"; na.kind = 0; na.charge = 1;
    cl.name = "Cl"; cl.kind = 1; cl.charge = -1;
    ASSERT_TRUE(t.init("", err, { na, cl }, {}, {}, {}, {}));
    std::vector<double> lnA(2), S;
    double lnAw;
    EXPECT_EQ(errorText([&]() { t.calculate(1375.5, { 1, 1 }, &lnAw, lnA, S); }),
              "[Tarnel::calculate]  Input temperature T=1375.5K out of range!");
    EXPECT_EQ(errorText([&]() { t.calculate(298.15, { 1.5, 1234.5 }, &lnAw, lnA, S); }),
              "[Tarnel]  Ion molality out of range. Input parameters were: T = 298.15 K, "
              "molal[0] = 1.5 mol/kg, molal[1] = 1234.5 mol/kg");

    // density model: counts of ions and molalities
    SORVEL::Sorvel s;
    s.cationCount = 1234;
    EXPECT_EQ(errorText([&]() { s.density(298.15, {}); }),
              "[Sorvel::density]  Input parameter size mismatch: 0 molalities given, but the model has 1234 ions!");

    // library wrapper: ln K vector against the salts of the model
    SaltLibrary lib;
    ASSERT_TRUE(lib.m_tarnel->init("", err, { na, cl }, {}, {}, {}, {}));
    lib.m_tarnel->lnK.assign(1500, 0.0);
    std::vector<double> lnK;
    EXPECT_EQ(errorText([&]() { lib.calculate(298.15, { 1, 1 }, &lnAw, lnA, S, lnK); }),
              "[SaltLibrary::calculate]  Vector for ln K holds 0 values, but the Pitzer model has 1500 salts!");
}
