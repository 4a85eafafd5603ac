// Ion-interaction density model: built-in tables, selection and densities.

#include <gtest/gtest.h>

#include <stdexcept>

#include "substances/Sorvel.h"

using namespace SORVEL;

TEST(Sorvel, pureWaterDensity) {
    Sorvel s;
    std::string err;
    ASSERT_TRUE(s.init("", err));
    EXPECT_TRUE(s.ions.empty());
    EXPECT_TRUE(s.ionPairs.empty());
    // density of pure water: 997.047 kg/m3 at 25 C, 999.972 at 4 C, 958.35 at 100 C
    // (the formula was fitted to the older temperature scale: 999.975 at 4 C)
    EXPECT_NEAR(s.density(298.15, {}), 997.048, 1e-3);
    EXPECT_NEAR(Sorvel::waterDensity(4.0) * 1000, 999.972, 4e-3);
    EXPECT_NEAR(Sorvel::waterDensity(100.0) * 1000, 958.35, 0.05);
}

TEST(Sorvel, builtInTablesAndSelection) {
    Sorvel s;
    std::string err;
    ASSERT_TRUE(s.init("Na Cl ", err));
    ASSERT_EQ(s.ions.size(), 2u);
    EXPECT_EQ(s.cationCount, 1);
    EXPECT_EQ(s.anionCount, 1);
    ASSERT_EQ(s.ionPairs.size(), 1u);
    EXPECT_EQ(s.ionPairs[0].cationIndex, 0);
    EXPECT_EQ(s.ionPairs[0].anionIndex, 1);
    EXPECT_DOUBLE_EQ(s.ionPairs[0].parameterSets[0][1], 0.016348755);
    EXPECT_DOUBLE_EQ(s.ionPairs[0].parameterSets[2][0], 0.0);     // set 3 not listed: zeros
    EXPECT_DOUBLE_EQ(s.ionPairs[0].alpha1, 2.0);
    EXPECT_NEAR(s.density(298.15, { 1, 1 }), 1038.108, 1e-3);
    // too few molalities: a failure, never a density the caller would store
    try {
        s.density(298.15, { 1 });
        FAIL() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "[Sorvel::density]  Input parameter size mismatch: "
                                          "1 molalities given, but the model has 2 ions!");
    }
    EXPECT_NEAR(s.density(298.15, { 1, 1, 5 }), 1038.108, 1e-3);  // extra entries ignored

    ASSERT_TRUE(s.init("Cl Na", err));
    EXPECT_EQ(s.ionPairs[0].cationIndex, 1);
    EXPECT_EQ(s.ionPairs[0].anionIndex, 0);

    ASSERT_TRUE(s.init("Na Cl Na", err));
    EXPECT_EQ(s.cationCount, 2);
    EXPECT_EQ(s.anionCount, 1);
    EXPECT_NEAR(s.density(298.15, { 1, 1, 1 }), 1061.887, 1e-3);

    // every built-in pair is there, with the exponents of the sulfates
    ASSERT_TRUE(s.init("Mg SO4 Ca", err));
    ASSERT_EQ(s.ionPairs.size(), 2u);
    EXPECT_DOUBLE_EQ(s.ionPairs[0].alpha1, 1.4);
    EXPECT_DOUBLE_EQ(s.ionPairs[0].alpha2, 12.0);
    EXPECT_DOUBLE_EQ(s.ionPairs[0].parameterSets[2][2], -631.2967767);
    EXPECT_DOUBLE_EQ(s.ionPairs[1].parameterSets[0][0], 0.0);      // Ca SO4: all zero

    EXPECT_FALSE(s.init("Na Br", err));
    EXPECT_EQ(err, "Couldn't find ion definition for 'Br'!");
}

TEST(Sorvel, readingTexts) {
    Sorvel s;
    std::string err;
    EXPECT_FALSE(s.readIons("Cation X 1 1 0 0 0 0 0 0; cation Y 1 1 0 0 0 0 0 0", err));
    EXPECT_EQ(err, "Error reading ion definition #2!");
    EXPECT_EQ(s.ions.size(), 1u);

    s.ions.clear();
    EXPECT_TRUE(s.readIons("Anion A -2 50.5 1 2 3 4 5 6 ignored;\n \t;", err));
    ASSERT_EQ(s.ions.size(), 1u);
    EXPECT_EQ(s.ions[0].kind, 1);
    EXPECT_EQ(s.ions[0].charge, -2);
    EXPECT_DOUBLE_EQ(s.ions[0].volumeCoefficients[5], 6.0);

    EXPECT_FALSE(s.readIons("Cation Z 1 1 0 0 0 0 0", err));   // a coefficient missing
    EXPECT_EQ(err, "Error reading ion definition #2!");

    std::string pair = "CApar A B;";
    for (int i = 0; i < 24; ++i)
        pair += " 1.5E-01";
    pair += "; 2 0;";
    EXPECT_TRUE(s.readIonPairs(pair + pair, err));
    ASSERT_EQ(s.ionPairs.size(), 2u);
    EXPECT_DOUBLE_EQ(s.ionPairs[1].parameterSets[3][5], 0.15);
    EXPECT_FALSE(s.readIonPairs("CApar A B; 1 2 3", err));
    EXPECT_EQ(err, "Error reading ion pair definition #3!");
}

TEST(Sorvel, listForm) {
    Ion na;
    na.kind = 0; na.name = "Na"; na.charge = 1; na.molarMass = 22.99;
    na.volumeCoefficients = { -1.2, 0, 0, 0, 0, 0 };    // constant molar volume
    Ion cl;
    cl.kind = 1; cl.name = "Cl"; cl.charge = -1; cl.molarMass = 35.453;
    cl.volumeCoefficients = { 17.8, 0, 0, 0, 0, 0 };
    Sorvel s;
    std::string err;
    ASSERT_TRUE(s.init("Na Cl", err, { na, cl }, {}));
    // mass and volume balance per kg of water: (1 kg + ion mass)/(water volume + ion volume)
    const double rhoW = Sorvel::waterDensity(25.0);
    const double expected = (1.0 + 0.001 * 58.443) / (1000.0 / rhoW + 16.6) * 1e6;
    EXPECT_NEAR(s.density(298.15, { 1, 1 }), expected, 1e-9);
}
