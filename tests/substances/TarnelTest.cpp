// Pitzer mixture model: selection of species, the building blocks of the
// calculation, published activity data of sodium chloride and sodium sulfate
// solutions, and the error texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "substances/Tarnel.h"
#include "substances/TarnelMath.h"

using namespace TARNEL;

namespace {

Ion makeIon(const std::string & name, int kind, int charge) {
    Ion ion;
    ion.name = name;
    ion.kind = kind;
    ion.charge = charge;
    return ion;
}

IonPair makePair(const std::string & cation, const std::string & anion,
                 double beta0 = 0, double beta1 = 0, double C = 0, double alpha1 = 2)
{
    IonPair p;
    p.cationName = cation;
    p.anionName = anion;
    p.beta0[0] = beta0;
    p.beta1[0] = beta1;
    p.c[0] = C;
    p.alpha1 = alpha1;
    return p;
}

Salt makeSalt(const std::string & name, std::vector<std::string> ions, std::vector<unsigned int> coeffs,
              double lnK = 0, unsigned int water = 0)
{
    Salt s;
    s.name = name;
    s.ionNames = ions;
    s.ionCoefficients = coeffs;
    s.waterCount = water;
    s.lnKCoefficients[0] = lnK;
    return s;
}

/*! Model of a single 1:1 or 2:1 electrolyte with the Pitzer parameters of
    Pitzer & Mayorga (1973); C is C^phi / (2 sqrt(|zM zX|)). */
struct SingleSalt {
    SingleSalt(int zCation, int zAnion, double beta0, double beta1, double Cphi, double lnK) {
        std::vector<Ion> ions = { makeIon("M", 0, zCation), makeIon("X", 1, zAnion) };
        const double C = Cphi / (2.0 * std::sqrt(double(std::abs(zCation * zAnion))));
        std::vector<IonPair> pairs = { makePair("M", "X", beta0, beta1, C, 2.0) };
        nu_M = static_cast<unsigned int>(std::abs(zAnion));
        nu_X = static_cast<unsigned int>(std::abs(zCation));
        std::vector<Salt> salts = { makeSalt("MX", {"M", "X"}, {nu_M, nu_X}, lnK) };
        std::string err;
        EXPECT_TRUE(model.init("", err, ions, pairs, {}, {}, salts)) << err;
    }

    /*! Evaluates the model at salt molality m; sets lnAw, the mean activity
        coefficient and the osmotic coefficient. */
    void evaluate(double m, double T = 298.15) {
        std::vector<double> molal = { nu_M * m, nu_X * m };
        std::vector<double> lnA(2), S(1);
        model.calculate(T, molal, &lnAw, lnA, S);
        const double nu = nu_M + nu_X;
        const double lnGammaM = lnA[0] - std::log(molal[0]);
        const double lnGammaX = lnA[1] - std::log(molal[1]);
        gammaPM = std::exp((nu_M * lnGammaM + nu_X * lnGammaX) / nu);
        phi = -lnAw / (0.01801534 * nu * m);
        saturation = S[0];
    }

    Tarnel model;
    unsigned int nu_M, nu_X;
    double lnAw = 0, gammaPM = 0, phi = 0, saturation = 0;
};

} // namespace


TEST(TarnelMath, debyeHueckelCoefficientAt25C) {
    // 0.3914 is the accepted value of A_phi at 25 C
    EXPECT_NEAR(debyeHueckelAphi(298.15), 0.391434, 1e-6);
    EXPECT_NEAR(debyeHueckelAphi(298.15), 0.3915, 2e-4);
}

TEST(TarnelMath, electrostaticIntegral) {
    double J, Jp;
    electrostaticJ(1.0, J, Jp);           // column II
    EXPECT_NEAR(J, 0.116437, 1e-6);
    EXPECT_NEAR(Jp, 0.160521, 1e-6);
    electrostaticJ(0.999, J, Jp);         // column I
    EXPECT_NEAR(J, 0.116277, 1e-6);
    // the two series meet at x = 1 within their accuracy
    double J1, Jp1, J2, Jp2;
    electrostaticJ(1.0 - 1e-9, J1, Jp1);
    electrostaticJ(1.0, J2, Jp2);
    EXPECT_NEAR(J1, J2, 1e-6);
    EXPECT_NEAR(Jp1, Jp2, 1e-5);
    // x = 0 (an ion of charge 0 in a same-sign pair): the exact limits
    // J(0) = 0 and J'(0) = 0, not the pole of the series variable
    electrostaticJ(0.0, J, Jp);
    EXPECT_EQ(J, 0.0);
    EXPECT_EQ(Jp, 0.0);
    // the derivative agrees with a difference quotient of J
    for (double x : { 0.05, 0.5, 3.0, 20.0 }) {
        double Ja, Jpa, Jb, Jpb, Jx, Jpx;
        const double h = 1e-6 * x;
        electrostaticJ(x - h, Ja, Jpa);
        electrostaticJ(x + h, Jb, Jpb);
        electrostaticJ(x, Jx, Jpx);
        EXPECT_NEAR(Jpx, (Jb - Ja) / (2 * h), 1e-5 * std::max(1.0, std::fabs(Jpx))) << "x = " << x;
    }
}

TEST(TarnelMath, electrostaticIntegralOfThreeArgumentsAtOnce) {
    // the same values, bit for bit, as one argument at a time, on both
    // series, at their seam and at 0
    const double xs[] = { 0.0, 1e-6, 0.05, 0.999, 1.0, 3.0, 20.0, 250.0 };
    for (double a : xs)
        for (double b : xs) {
            const double x[3] = { a, b, 0.5 * (a + b) };
            double J[3], Jp[3];
            electrostaticJ3(x, J, Jp);
            for (int i = 0; i < 3; ++i) {
                double J1, Jp1;
                electrostaticJ(x[i], J1, Jp1);
                EXPECT_EQ(J[i], J1) << "x = " << x[i];
                EXPECT_EQ(Jp[i], Jp1) << "x = " << x[i];
            }
        }
}

TEST(TarnelMath, temperatureFunction) {
    TemperatureCoefficients a = { 1.0, 2.0, 3.0, 4.0, 5.0, 0.0 };
    EXPECT_DOUBLE_EQ(temperatureFunction(a, 298.15), 1.0);     // all other terms vanish at Tr
    a = { 0, 0, 0, 0, 0, 1.0 };
    EXPECT_NEAR(temperatureFunction(a, 298.15), std::log(73.15), 1e-12);
    a = { 0.5, 0, 0, 1e-3, 0, 0 };
    EXPECT_NEAR(temperatureFunction(a, 308.15), 0.51, 1e-12);
    // every term on its own away from Tr, at T = 350 K:
    // 1/350 - 1/298.15, ln(350/298.15), 350 - 298.15, 350^2 - 298.15^2, ln(125)
    struct Term { int k; double value; } terms[] = {
        { 1, -4.968735775e-4 }, { 2, 0.1603364389 }, { 3, 51.85 }, { 4, 33606.5775 }, { 5, 4.828313737 },
    };
    for (const Term & t : terms) {
        TemperatureCoefficients unit = {};
        unit[t.k] = 1.0;
        EXPECT_NEAR(temperatureFunction(unit, 350.0), t.value, 1e-9 * std::fabs(t.value)) << "a" << t.k;
    }
    // the terms computed once give the same value, bit for bit
    const TemperatureCoefficients mixed = { 0.0765, -777.03, -4.4706, 0.008946, -3.3158e-6, 0.25 };
    for (double T : { 230.0, 273.15, 298.15, 350.0 })
        EXPECT_EQ(temperatureFunction(mixed, TemperatureTerms(T)), temperatureFunction(mixed, T)) << T;
    for (double x : { 0.0, 0.3, 2.0, 40.0 }) {
        EXPECT_EQ(pitzerG(x, std::exp(-x)), pitzerG(x));
        EXPECT_EQ(pitzerGPrime(x, std::exp(-x)), pitzerGPrime(x));
    }
    EXPECT_DOUBLE_EQ(pitzerG(0.0), 0.0);
    EXPECT_DOUBLE_EQ(pitzerGPrime(0.0), 0.0);
    EXPECT_NEAR(pitzerG(1e-4), 1.0, 1e-3);   // g(x) -> 1 for x -> 0
}


TEST(TarnelSelection, initStrings) {
    std::vector<Ion> ions = { makeIon("Na", 0, 1), makeIon("Cl", 1, -1), makeIon("K", 0, 1) };
    std::vector<IonPair> pairs = { makePair("Na", "Cl"), makePair("K", "Cl") };
    std::vector<Salt> salts = { makeSalt("NaCl", {"Na", "Cl"}, {1, 1}),
                                makeSalt("KCl", {"K", "Cl"}, {1, 1}),
                                makeSalt("Ice", {}, {}) };
    Tarnel t;
    std::string err;

    ASSERT_TRUE(t.init("", err, ions, pairs, {}, {}, salts));
    EXPECT_EQ(t.ions.size(), 3u);
    EXPECT_EQ(t.ionPairs.size(), 2u);
    EXPECT_EQ(t.salts.size(), 3u);
    EXPECT_EQ(t.lnK.size(), 3u);

    ASSERT_TRUE(t.init("Cl Na", err, ions, pairs, {}, {}, salts));
    ASSERT_EQ(t.ions.size(), 2u);
    EXPECT_EQ(t.ions[0].name, "Cl");
    EXPECT_EQ(t.ions[1].name, "Na");
    ASSERT_EQ(t.ionPairs.size(), 1u);
    EXPECT_EQ(t.ionPairs[0].cationIndex, 1);
    EXPECT_EQ(t.ionPairs[0].anionIndex, 0);
    ASSERT_EQ(t.salts.size(), 2u);          // NaCl and Ice (no ions needed)
    EXPECT_EQ(t.salts[0].name, "NaCl");
    EXPECT_EQ(t.salts[1].name, "Ice");
    EXPECT_EQ(t.salts[0].ionIndices, (std::vector<unsigned int>{1, 0}));
    EXPECT_EQ(t.lnK.size(), 2u);

    // named salts fix the salt list and its order; Ice counts as complete
    ASSERT_TRUE(t.init("Na Cl Ice NaCl", err, ions, pairs, {}, {}, salts));
    ASSERT_EQ(t.salts.size(), 2u);
    EXPECT_EQ(t.salts[0].name, "Ice");
    EXPECT_EQ(t.salts[1].name, "NaCl");

    // re-initialisation starts from the given vectors
    ASSERT_TRUE(t.init("K Cl", err, ions, pairs, {}, {}, salts));
    ASSERT_EQ(t.ions.size(), 2u);
    EXPECT_EQ(t.ions[0].name, "K");

    struct Case { const char * init; const char * message; } cases[] = {
        { "Na Cl Na",        "Ion 'Na' defined twice!" },
        { " \t ",            "Empty or invalid initialisation string!" },
        { "NaCl",            "Empty or invalid initialisation string!" },
        { "Na Br",           "No parameterisation data for 'Br' available!" },
        { "na Cl",           "No parameterisation data for 'na' available!" },
        { "Na Cl KCl",       "Tarnel Init Error (programming bug)!" },
        { "Na Cl NaCl NaCl", "Salt 'NaCl' defined twice!" },
    };
    for (const Case & c : cases) {
        Tarnel m;
        std::string e;
        EXPECT_FALSE(m.init(c.init, e, ions, pairs, {}, {}, salts)) << c.init;
        EXPECT_EQ(e, c.message) << c.init;
    }
}

TEST(TarnelSelection, pairsAndTriplesGetIndicesAndKinds) {
    std::vector<Ion> ions = { makeIon("Na", 0, 1), makeIon("Mg", 0, 2), makeIon("Cl", 1, -1), makeIon("SO4", 1, -2) };
    IonPairSameKind cc; cc.ion1Name = "Na"; cc.ion2Name = "Mg";
    IonPairSameKind aa; aa.ion1Name = "Cl"; aa.ion2Name = "SO4";
    IonTriple t1; t1.ion1Name = "Na"; t1.ion2Name = "Mg"; t1.ion3Name = "Cl";
    IonTriple t2; t2.ion1Name = "Na"; t2.ion2Name = "Cl"; t2.ion3Name = "SO4";
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("SO4 Cl Mg Na", err, ions, {}, {cc, aa}, {t1, t2}, {}));
    ASSERT_EQ(t.ionPairsSameKind.size(), 2u);
    EXPECT_EQ(t.ionPairsSameKind[0].kind, 0);
    EXPECT_EQ(t.ionPairsSameKind[0].ion1Index, 3);
    EXPECT_EQ(t.ionPairsSameKind[0].ion2Index, 2);
    EXPECT_EQ(t.ionPairsSameKind[1].kind, 1);
    ASSERT_EQ(t.ionTriples.size(), 2u);
    EXPECT_EQ(t.ionTriples[0].kind, 0);
    EXPECT_EQ(t.ionTriples[1].kind, 1);
    EXPECT_EQ(t.ionTriples[1].ion3Index, 0);
    // a triple or same-kind pair with one ion missing is dropped
    ASSERT_TRUE(t.init("Na Cl SO4", err, ions, {}, {cc, aa}, {t1, t2}, {}));
    EXPECT_EQ(t.ionPairsSameKind.size(), 1u);
    EXPECT_EQ(t.ionTriples.size(), 1u);
}


// Published values: R.A. Robinson, R.H. Stokes, Electrolyte Solutions, 2nd ed.
// revised (Butterworths 1959), appendix tables of sodium chloride at 25 C
// (gamma+- to three digits, phi to four). The parameters of Pitzer & Mayorga
// (1973) reproduce them within 0.003; the largest differences are at
// 6 mol/kg (phi 1.2732 against 1.2706, gamma+- 0.988 against 0.986).
TEST(TarnelPublished, sodiumChlorideAt25C) {
    SingleSalt nacl(1, -1, 0.0765, 0.2664, 0.00127, 3.63);
    struct Row { double m, gamma, phi; } rows[] = {
        { 0.1, 0.778, 0.9324 },
        { 0.5, 0.681, 0.9209 },
        { 1.0, 0.657, 0.9355 },
        { 2.0, 0.668, 0.9833 },
        { 3.0, 0.714, 1.0453 },
        { 4.0, 0.783, 1.1158 },
        { 5.0, 0.874, 1.1916 },
        { 6.0, 0.986, 1.2706 },
    };
    for (const Row & r : rows) {
        nacl.evaluate(r.m);
        EXPECT_NEAR(nacl.gammaPM, r.gamma, 0.003) << "m = " << r.m;
        EXPECT_NEAR(nacl.phi, r.phi, 0.003) << "m = " << r.m;
    }
    // water activity of 1 mol/kg and 6 mol/kg NaCl: 0.9669 and 0.7598
    nacl.evaluate(1.0);
    EXPECT_NEAR(std::exp(nacl.lnAw), 0.9669, 3e-4);
    nacl.evaluate(6.0);
    EXPECT_NEAR(std::exp(nacl.lnAw), 0.7598, 1e-3);
    // halite dissolves up to 6.15 mol/kg at 25 C: saturation ratio 1 there
    nacl.evaluate(6.15);
    EXPECT_NEAR(nacl.saturation, 1.0, 0.05);
}

// Sodium sulfate at 25 C: Robinson & Stokes, Appendix 8.10 (gamma 0.452 at
// 0.1 mol/kg, 0.270 at 0.5, 0.204 at 1.0, 0.155 at 2.0 mol/kg); compilations
// differ by up to 0.007 at low molality.
TEST(TarnelPublished, sodiumSulfateAt25C) {
    SingleSalt na2so4(1, -2, 0.01958, 1.113, 0.00497, -0.412);
    struct Row { double m, gamma; } rows[] = {
        { 0.1, 0.452 }, { 0.5, 0.270 }, { 1.0, 0.204 }, { 2.0, 0.155 },
    };
    for (const Row & r : rows) {
        na2so4.evaluate(r.m);
        EXPECT_NEAR(na2so4.gammaPM, r.gamma, 0.008) << "m = " << r.m;
    }
}

TEST(TarnelCalculation, derivedValuesOfOneSalt) {
    // one pair with the NaCl parameters: values from the equations by hand
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1) },
                       { makePair("Na", "Cl", 0.0765, 0.2664, 0.000635, 2) }, {}, {},
                       { makeSalt("NaCl", {"Na", "Cl"}, {1, 1}, 3.63) }));
    std::vector<double> m = { 1, 1 }, lnA(2), S(1);
    double lnAw = 0;
    t.calculate(298.15, m, &lnAw, lnA, S);
    EXPECT_NEAR(lnAw, -0.0337211, 1e-7);
    EXPECT_NEAR(lnA[0], -0.422228, 1e-6);
    EXPECT_NEAR(lnA[1], -0.422228, 1e-6);
    EXPECT_NEAR(S[0], 0.0113964, 1e-7);
    EXPECT_DOUBLE_EQ(t.lnK[0], 3.63);

    // all parameters zero: the Debye-Hueckel terms alone
    Tarnel dh;
    ASSERT_TRUE(dh.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1) }, {}, {}, {}, {}));
    std::vector<double> none;
    dh.calculate(298.15, m, &lnAw, lnA, none);
    EXPECT_NEAR(lnAw, -0.0296199, 1e-7);
    EXPECT_NEAR(lnA[0], -0.692306, 1e-6);
    // limiting law at high dilution: ln gamma = -A_phi z^2 sqrt(I) * 3 / ... (Debye-Hueckel)
    std::vector<double> dilute = { 1e-6, 1e-6 };
    dh.calculate(298.15, dilute, &lnAw, lnA, none);
    const double lnGamma = lnA[0] - std::log(1e-6);
    EXPECT_NEAR(lnGamma / std::sqrt(1e-6), -3.0 * 0.391434, 1e-2);  // slope 3 A_phi = 1.1744
}

TEST(TarnelCalculation, unsymmetricalMixingTerms) {
    // Na(+1), Mg(+2), Cl(-1) with a same-kind pair Na-Mg of theta 0: the
    // higher-order electrostatic terms alone make phi of the pair non-zero
    IonPairSameKind nm; nm.ion1Name = "Na"; nm.ion2Name = "Mg";
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Mg", 0, 2), makeIon("Cl", 1, -1) },
                       {}, { nm }, {}, {}));
    std::vector<double> m = { 1, 0.5, 2 }, lnA(3), S;
    double lnAw;
    t.calculate(298.15, m, &lnAw, lnA, S);
    EXPECT_NEAR(lnAw, -0.0429640, 1e-7);
    EXPECT_NE(t.ionPairsSameKind[0].phiValue, 0.0);

    // equal charges: no electrostatic mixing terms
    IonPairSameKind nk; nk.ion1Name = "Na"; nk.ion2Name = "K"; nk.theta[0] = -0.012;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("K", 0, 1), makeIon("Cl", 1, -1) },
                       {}, { nk }, {}, {}));
    t.calculate(298.15, { 1, 1, 2 }, &lnAw, lnA, S);
    EXPECT_DOUBLE_EQ(t.ionPairsSameKind[0].phiValue, -0.012);
    EXPECT_DOUBLE_EQ(t.ionPairsSameKind[0].phiPhi, -0.012);
    EXPECT_DOUBLE_EQ(t.ionPairsSameKind[0].phiPrime, 0.0);
}

TEST(TarnelCalculation, sameSignPairWithUnchargedSpecies) {
    // A species of charge 0 in a pair of the same sign: the mixing terms carry
    // the factor z_i z_j = 0, so a pair with theta = 0 changes nothing against
    // the same solution without the pair (and gives no not-a-number).
    std::vector<Ion> ions = { makeIon("Na", 0, 1), makeIon("N0", 0, 0), makeIon("Cl", 1, -1) };
    std::vector<IonPair> pairs = { makePair("Na", "Cl", 0.0765, 0.2664, 0.000635) };
    IonPairSameKind p; p.ion1Name = "Na"; p.ion2Name = "N0";
    Tarnel with, without;
    std::string err;
    ASSERT_TRUE(with.init("", err, ions, pairs, { p }, {}, {}));
    ASSERT_TRUE(without.init("", err, ions, pairs, {}, {}, {}));
    std::vector<double> m = { 1, 0.5, 1 }, lnA(3), lnB(3), S;
    double lnAwA = 0, lnAwB = 0;
    with.calculate(298.15, m, &lnAwA, lnA, S);
    without.calculate(298.15, m, &lnAwB, lnB, S);
    ASSERT_TRUE(std::isfinite(lnAwA));
    EXPECT_DOUBLE_EQ(lnAwA, lnAwB);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::isfinite(lnA[i])) << i;
        EXPECT_DOUBLE_EQ(lnA[i], lnB[i]) << i;
    }
    EXPECT_EQ(with.ionPairsSameKind[0].phiValue, 0.0);
    EXPECT_EQ(with.ionPairsSameKind[0].phiPrime, 0.0);
}

TEST(TarnelCalculation, extremelyDiluteSolutionWithMixingTerms) {
    // Na, Cl and SO4 with the Cl-SO4 pair (charges -1 and -2): far ahead of a
    // salt front the molalities can become astronomically small. The solution
    // is then ideal: ln gamma -> 0 and ln a_w = -M_w * sum m (no not-a-number).
    IonPairSameKind aa; aa.ion1Name = "Cl"; aa.ion2Name = "SO4"; aa.theta[0] = 0.02;
    IonTriple psi; psi.ion1Name = "Na"; psi.ion2Name = "Cl"; psi.ion3Name = "SO4"; psi.psi[0] = 0.0014;
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1), makeIon("SO4", 1, -2) },
                       { makePair("Na", "Cl", 0.0765, 0.2664, 0.000635), makePair("Na", "SO4", 0.01958, 1.113, 0.0017571) },
                       { aa }, { psi }, { makeSalt("Na2SO4", {"Na", "SO4"}, {2, 1}, -0.412) }));
    for (double m : { 1e-60, 1e-150, 1e-170, 1e-200, 1e-300 }) {
        const std::vector<double> molal = { 3 * m, m, m };
        std::vector<double> lnA(3), S(1);
        double lnAw = 1;
        t.calculate(298.15, molal, &lnAw, lnA, S);
        EXPECT_NEAR(lnAw / (-0.01801534 * 5 * m), 1.0, 1e-12) << "m = " << m;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(lnA[i] - std::log(molal[i]), 0.0, 1e-12) << "m = " << m << ", ion " << i;
        EXPECT_LT(S[0], 1e-100) << "m = " << m;     // (3m)^2 m / K: far from saturation
    }
}

TEST(TarnelCalculation, mixtureTermsAreSymmetricInIonOrder) {
    // The same solution with the ions in another order gives the same results.
    IonPairSameKind aa; aa.ion1Name = "Cl"; aa.ion2Name = "SO4"; aa.theta[0] = 0.02;
    IonTriple psi; psi.ion1Name = "Na"; psi.ion2Name = "Cl"; psi.ion3Name = "SO4"; psi.psi[0] = 0.0014;
    std::vector<Ion> ions = { makeIon("Na", 0, 1), makeIon("Cl", 1, -1), makeIon("SO4", 1, -2) };
    std::vector<IonPair> pairs = { makePair("Na", "Cl", 0.0765, 0.2664, 0.000635),
                                   makePair("Na", "SO4", 0.01958, 1.113, 0.0017571) };
    Tarnel a, b;
    std::string err;
    ASSERT_TRUE(a.init("Na Cl SO4", err, ions, pairs, { aa }, { psi }, {}));
    ASSERT_TRUE(b.init("SO4 Na Cl", err, ions, pairs, { aa }, { psi }, {}));
    std::vector<double> lnA(3), lnB(3), S;
    double lnAwA, lnAwB;
    a.calculate(298.15, { 3.0, 1.0, 1.0 }, &lnAwA, lnA, S);
    b.calculate(298.15, { 1.0, 3.0, 1.0 }, &lnAwB, lnB, S);
    EXPECT_NEAR(lnAwA, lnAwB, 1e-14);
    EXPECT_NEAR(lnA[0], lnB[1], 1e-12);
    EXPECT_NEAR(lnA[1], lnB[2], 1e-12);
    EXPECT_NEAR(lnA[2], lnB[0], 1e-12);
}

TEST(TarnelCalculation, zeroIonicStrengthGivesPureWater) {
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1) }, {}, {}, {},
                       { makeSalt("NaCl", {"Na", "Cl"}, {1, 1}, 3.63) }));
    std::vector<double> lnA = { 5, 5 }, S = { 7 };
    double lnAw = 9;
    t.calculate(298.15, { 0, 0 }, &lnAw, lnA, S);
    EXPECT_EQ(lnAw, 0.0);
    EXPECT_EQ(lnA[0], -1e50);
    EXPECT_EQ(lnA[1], -1e50);
    EXPECT_EQ(S[0], 0.0);
    EXPECT_DOUBLE_EQ(t.lnK[0], 3.63);

    // one ion of zero molality in a salt solution: its salt is not saturated
    t.calculate(298.15, { 1, 0 }, &lnAw, lnA, S);
    EXPECT_LT(lnA[1], -1e49);
    EXPECT_EQ(S[0], 0.0);
}

TEST(TarnelCalculation, errors) {
    Tarnel t;
    std::string err;
    std::vector<double> lnA(2), S(1);
    double lnAw;

    auto message = [&](double T, std::vector<double> m, std::vector<double> & ionRes, std::vector<double> & saltRes) {
        try {
            t.calculate(T, m, &lnAw, ionRes, saltRes);
        }
        catch (std::runtime_error & ex) {
            return std::string(ex.what());
        }
        return std::string("no exception");
    };

    EXPECT_EQ(message(298.15, { 1, 1 }, lnA, S),
              "[Tarnel::calculate]  Ions data vector is empty! Library not initialized?\n");

    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1) }, {}, {}, {},
                       { makeSalt("NaCl", {"Na", "Cl"}, {1, 1}, 3.63) }));
    std::vector<double> noSalts;
    EXPECT_EQ(message(298.15, { 1, 1 }, lnA, noSalts),
              "[Tarnel::calculate]  Input parameter size mismatch!\n"
              "[Tarnel::calculate]    ions = 2\n"
              "[Tarnel::calculate]    salts = 1\n");
    std::vector<double> oneIon(1);
    EXPECT_NE(message(298.15, { 1, 1 }, oneIon, S).find("size mismatch"), std::string::npos);

    EXPECT_EQ(message(225, { 1, 1 }, lnA, S), "[Tarnel::calculate]  Input temperature T=225K out of range!");
    EXPECT_EQ(message(375.16, { 1, 1 }, lnA, S), "[Tarnel::calculate]  Input temperature T=375.16K out of range!");
    EXPECT_EQ(message(std::numeric_limits<double>::quiet_NaN(), { 1, 1 }, lnA, S).find("Input temperature"), 21u);
    EXPECT_EQ(message(375.15, { 1, 1 }, lnA, S), "no exception");
    EXPECT_EQ(message(298.15, { 30, 30 }, lnA, S), "no exception");

    EXPECT_EQ(message(298.15, { 30.001, 1 }, lnA, S),
              "[Tarnel]  Ion molality out of range. Input parameters were: T = 298.15 K, "
              "molal[0] = 30.001 mol/kg, molal[1] = 1 mol/kg");

    // first offending ion decides, negative before too large
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1), makeIon("K", 0, 1) }, {}, {}, {}, {}));
    std::vector<double> lnA3(3), none;
    EXPECT_EQ(message(298.15, { 1, -0.5, 40 }, lnA3, none),
              "[Tarnel::calculate]  Input molality for ion (index=1) negative (m=-0.5 mol/kg)!");
}

TEST(TarnelCalculation, positiveWaterActivityLogIsAnError) {
    // a strongly attractive (negative) beta0 makes ln a_w positive
    Tarnel t;
    std::string err;
    ASSERT_TRUE(t.init("", err, { makeIon("Na", 0, 1), makeIon("Cl", 1, -1) },
                       { makePair("Na", "Cl", -5.0) }, {}, {}, {}));
    std::vector<double> lnA = { 3, 3 }, S;
    double lnAw = 0;
    try {
        t.calculate(298.15, { 2, 2 }, &lnAw, lnA, S);
        FAIL() << "no exception";
    }
    catch (std::runtime_error & ex) {
        EXPECT_EQ(std::string(ex.what()),
                  "[Tarnel]  Calculated water activity out of range. Invalid input parameters: T = 298.15 K, "
                  "molal[0] = 2 mol/kg, molal[1] = 2 mol/kg, cannot continue with calculation!");
    }
    EXPECT_GT(lnAw, 0.0);
    EXPECT_EQ(lnA[0], 3.0);     // ion results untouched
}
