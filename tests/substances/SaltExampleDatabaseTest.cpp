// The shipped example salt database: it reads, links, and its Pitzer
// parameters reproduce published properties of sodium chloride and sodium
// sulfate solutions at 25 C.

#include <gtest/gtest.h>

#include <cmath>

#include "substances/SaltLibrary.h"

using namespace SALT_LIB;

namespace {

const std::string EXAMPLE = std::string(MORVENA_SOURCE_DIR) + "/examples/salt/salt.sdb";

struct Example : public ::testing::Test {
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(lib.readDatabase(EXAMPLE, err)) << err;
        ASSERT_TRUE(lib.initSpeciesData(err)) << err;
    }
    void prepare(std::string ids) {
        std::string err;
        std::vector<const Species *> calc;
        ASSERT_TRUE(lib.initCalculation(ids, calc, err)) << err;
    }
    /*! Evaluates the mixture model for the given molalities. */
    void evaluate(const std::vector<double> & molalities, double T = 298.15) {
        lnA.assign(lib.m_tarnel->ions.size(), 0);
        S.assign(lib.m_tarnel->salts.size(), 0);
        lnK.assign(lib.m_tarnel->salts.size(), 0);
        lib.calculate(T, molalities, &lnAw, lnA, S, lnK);
    }
    SaltLibrary lib;
    std::vector<double> lnA, S, lnK;
    double lnAw = 0;
};

} // namespace


TEST_F(Example, readsAndLinks) {
    EXPECT_EQ(lib.m_species.size(), 9u);
    EXPECT_EQ(lib.m_saltBaseData.size(), 3u);
    EXPECT_EQ(lib.m_saltSolutions.size(), 2u);
    EXPECT_EQ(lib.m_pitzerIons.size(), 3u);
    EXPECT_EQ(lib.m_pitzerIonPairs.size(), 2u);
    EXPECT_EQ(lib.m_pitzerIonPairsSameKind.size(), 1u);
    EXPECT_EQ(lib.m_pitzerIonTriples.size(), 1u);
    EXPECT_EQ(lib.m_pitzerSalts.size(), 3u);
    for (const Species & s : lib.m_species) {
        if (s.m_kind == Species::ION) {
            EXPECT_NO_THROW(s.pitzerIon()) << s.m_id;
        }
        if (s.m_kind == Species::SALT || s.m_kind == Species::SOLUTION) {
            EXPECT_NO_THROW(s.saltBaseData()) << s.m_id;
        }
        if (s.m_kind == Species::SOLUTION) {
            EXPECT_NO_THROW(s.solutionData()->diffusionCoefficient(298.15, 1.0)) << s.m_id;
        }
    }
    // the solution of sodium sulfate takes the molar mass of thenardite, its first solid
    EXPECT_DOUBLE_EQ(lib.querySpecies("Na2SO4(aq)")->saltBaseData()->m_molarMass, 142.04);
}

TEST_F(Example, sodiumChlorideSolution) {
    prepare("NaCl(aq) NaCl");
    // Robinson & Stokes, Electrolyte Solutions (2nd ed. 1959), sodium chloride
    // at 25 C: gamma+- 0.657 and phi 0.9355 at 1 mol/kg, gamma+- 0.986 and
    // phi 1.2706 at 6 mol/kg; the Pitzer parameters meet them within 0.003
    struct Row { double m, gamma, phi; } rows[] = { { 1.0, 0.657, 0.9355 }, { 6.0, 0.986, 1.2706 } };
    for (const Row & r : rows) {
        evaluate({ r.m, r.m });
        const double gamma = std::exp(0.5 * (lnA[0] + lnA[1]) - std::log(r.m));
        EXPECT_NEAR(gamma, r.gamma, 0.003) << r.m;
        EXPECT_NEAR(-lnAw / (0.01801534 * 2 * r.m), r.phi, 0.003) << r.m;
    }
    // halite: solubility 6.15 mol/kg at 25 C
    evaluate({ 6.15, 6.15 });
    EXPECT_NEAR(S[0], 1.0, 0.05);
    evaluate({ 5.5, 5.5 });
    EXPECT_LT(S[0], 0.9);

    // density from the ion-interaction model and from the solution's table
    EXPECT_NEAR(lib.m_sorvel->density(298.15, { 1, 1 }), 1038.1, 0.1);
    EXPECT_NEAR(lib.querySpecies("NaCl(aq)")->solutionData()->m_density.value(1.0), 1036.3, 0.1);
}

TEST_F(Example, sodiumSulfateSolution) {
    prepare("Na SO4 Na2SO4 Na2SO4_10H2O");
    ASSERT_EQ(lib.m_tarnel->salts.size(), 2u);
    // Robinson & Stokes (1959): gamma+- of Na2SO4 is 0.204 at 1 mol/kg
    evaluate({ 2.0, 1.0 });
    const double lnGamma = (2 * (lnA[0] - std::log(2.0)) + (lnA[1] - std::log(1.0))) / 3;
    EXPECT_NEAR(std::exp(lnGamma), 0.204, 0.005);
    // mirabilite: solubility 1.96 mol/kg at 25 C
    evaluate({ 2 * 1.96, 1.96 });
    EXPECT_NEAR(S[1], 1.0, 0.08);
    // mirabilite is the stable phase at 25 C: thenardite is undersaturated there
    EXPECT_LT(S[0], 1.0);
    // the equilibrium humidity of the hydrate transition is near 0.8 at 25 C
    const double aEq = std::exp((lnK[1] - lnK[0]) / 10.0);
    EXPECT_NEAR(aEq, 0.79, 0.02);
}

TEST_F(Example, mixedSolutionWithMixingTerms) {
    prepare("Na Cl SO4 NaCl Na2SO4");
    ASSERT_EQ(lib.m_tarnel->ionPairsSameKind.size(), 1u);
    ASSERT_EQ(lib.m_tarnel->ionTriples.size(), 1u);
    evaluate({ 3.0, 1.0, 1.0 });
    EXPECT_NE(lib.m_tarnel->ionPairsSameKind[0].phiValue, 0.02);   // unsymmetrical terms (1 and 2)
    EXPECT_LT(lnAw, 0.0);
    // the ions of both salts keep their order: Na, Cl, SO4
    EXPECT_EQ(lib.m_tarnel->ions[2].name, "SO4");
    EXPECT_EQ(lib.m_sorvel->ionPairs.size(), 2u);
    // ln K of the example is given at 25 C only: the same at 50 C
    evaluate({ 1.0, 1.0, 0.0 }, 323.15);
    EXPECT_NEAR(lnK[0], 3.6151, 1e-12);
}
