/*
 * Checks moisture storage functions, which turn a liquid pressure into a water content and back,
 * against values worked out by hand or in closed form. A typical test fills a Material's storage
 * parameters and tables or reads a [MODEL] section, calls prepareCalculation, and then looks at
 * the chosen storage type, the rewritten tables and the results of Thetal_pl and pl_Thetal.
 * Preparation has to come first, because it scales, extends or generates the tables in place and
 * selects the function in force; evaluating without it throws. Warnings and notes are observed
 * through a MessageCapture, which must exist before the call that emits them. Failures are
 * compared as a chain of messages with the innermost cause first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/ScalarFunction.h"

#include "materials/Material.h"
#include "materials/MoistureStorage.h"
#include "materials/MrcGAUSS.h"
#include "materials/MrcVG.h"
#include "materials/ScalarIntegration.h"

#include "FunctionFixtures.h"
#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

using MM::Material;
using MM::MoistureStorage;

namespace {

// Temperature in kelvin, equal to 20 °C. It matters where relative humidity is converted to
// pressure, since that conversion is proportional to temperature.
const double T20 = 293.15;

/*! A material whose retention table is (0, 0.3), (2, 0.2), (7, 0). */
Material retentionMaterial() {
    // The material is returned unprepared, so a test can still replace tables or flags before
    // calling prepareCalculation. The slot F_THETA_L_PC_DE is the one other tests address as
    // functions[0].
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.3);
    m.m_moistureStorage.functions[MoistureStorage::F_THETA_L_PC_DE] = table({0, 2, 7}, {0.3, 0.2, 0});
    return m;
}

/*! Standard normal distribution function. */
double Phi(double z) {
    // std::erf runs from -1 to 1 and is defined over exp(-t^2), hence the division by sqrt(2) and
    // the shift to the range 0 to 1. For z = 0 this gives 0.5.
    return 0.5 * (1 + std::erf(z / std::sqrt(2.0)));
}

// Integrand with the antiderivative x^3 / 3, so its integral over [0, 1] is exactly 1/3.
struct Square : ZBL::ScalarFunction {
    double operator()(double x) const override { return x * x; }
};
// Integrand that is its own antiderivative, which gives exact reference values for any pair of
// limits.
struct Exp : ZBL::ScalarFunction {
    double operator()(double x) const override { return std::exp(x); }
};

// Reads a material from the examples directory of the source tree, so editing such a file changes
// what the tests using it check. The inverse table case below evaluates the result without
// preparing it, and so relies on read() leaving the storage function ready for use.
Material example(const std::string & stem) {
    Material m;
    m.read(ZBL::Path((std::filesystem::path(MORVENA_SOURCE_DIR) / "examples" / "materials" / (stem + ".m6")).string()));
    return m;
}

} // namespace


TEST(MoistureStorage, evaluationOfARetentionTable) {
    Material m = retentionMaterial();
    MoistureStorage & ms = m.m_moistureStorage;
    // Preparation moves the last point from pC 7 to pC 12 and adds no point. This changes the
    // slope of the whole last segment, which the values below depend on.
    ms.prepareCalculation(m);
    ASSERT_EQ(MoistureStorage::MST_PC_SPLINE, ms.storageType);
    EXPECT_EQ(0, ms.type());

    // the table is extended to pC 12
    EXPECT_EQ((std::vector<double>{0, 2, 12}), ms.functions[0].x());
    EXPECT_EQ(0.3, ms.Thetal_pl(0, T20));
    EXPECT_NEAR(0.3001, ms.Thetal_pl(1000, T20), 1e-15);        // 0.3 + 1000 * 1e-7
    // With the last point still at pC 7 the result would be 0.2 - 0.2 * 1 / 5 = 0.16, so this
    // value also proves that the evaluation uses the extended table.
    EXPECT_NEAR(0.18, ms.Thetal_pl(-1000, T20), 1e-15);         // pC 3 on (2, 0.2)-(12, 0)
    // pC is the base 10 logarithm of the suction in Pa: 5e5 Pa gives 5.699, and 0.2 - 0.2 * 3.699
    // / 10 is about 0.126.
    EXPECT_NEAR(0.2 - 0.2 * (std::log10(5e5) - 2) / 10, ms.Thetal_pl(-5e5, T20), 1e-15);
    // the wet end meets the table at -100 Pa
    EXPECT_NEAR(0.2, ms.Thetal_pl(-100, T20), 1e-9);
    // Just past -100 Pa the table takes over from the wet-end curve. Both sides must give 0.2, or
    // the storage function would jump there.
    EXPECT_NEAR(0.2, ms.Thetal_pl(-100.000001, T20), 1e-9);
    EXPECT_GT(ms.Thetal_pl(-50, T20), 0.2);
    EXPECT_LT(ms.Thetal_pl(-50, T20), 0.3);

    // At exactly THETA_EFF the inverse returns 0, the border between suction and the linear
    // overpressure branch.
    EXPECT_EQ(0, ms.pl_Thetal(0.3, T20, -100));
    EXPECT_NEAR(1e6, ms.pl_Thetal(0.4, T20, -100), 1e-6);      // (0.4 - 0.3) / 1e-7
    // without the inverse table, by the iteration
    EXPECT_NEAR(-1000, ms.pl_Thetal(0.18, T20, -100), 1e-9 * 1000);
    // The tolerance is relative, 1e-9 of the expected pressure, because pressures span many
    // decades.
    EXPECT_NEAR(-5e5, ms.pl_Thetal(0.2 - 0.2 * (std::log10(5e5) - 2) / 10, T20, -0.5), 1e-9 * 5e5);
    // The table reaches 0 at pC 12, yet a dry material is answered with the fixed limit of -1e14
    // Pa, which is pC 14.
    EXPECT_EQ(-1e14, ms.pl_Thetal(0, T20, -0.5));

    // a table ending above 0 is not extended
    Material n = retentionMaterial();
    // The last value of 0.001 is what blocks the extension: the final point is moved to pC 12 when
    // the table has already come down to 0.
    n.m_moistureStorage.functions[0] = table({0, 2, 7}, {0.3, 0.2, 0.001});
    n.m_moistureStorage.prepareCalculation(n);
    EXPECT_EQ((std::vector<double>{0, 2, 7}), n.m_moistureStorage.functions[0].x());
}


TEST(MoistureStorage, inverseAgreesWithStorageFunction) {
    // on an example material, with its inverse table and by the iteration
    for (bool withInverse : {true, false}) {
        // Names the variant in failure output, since both passes run the same assertions.
        SCOPED_TRACE(withInverse ? "inverse table" : "iteration");
        Material m = example("Brick_1");
        MoistureStorage & ms = m.m_moistureStorage;
        ASSERT_FALSE(ms.functions[MoistureStorage::F_PC_THETA_L_DE].empty());
        if (!withInverse) {
            // Emptying the inverse table and preparing again leaves pl_Thetal without a
            // pC(Theta_l) table, so it has to find the pressure by iteration.
            ms.functions[MoistureStorage::F_PC_THETA_L_DE].clear();
            m.prepareCalculation();
        }
        // The iteration counter is a global shared by the whole program and is not reset here, so
        // only its change within this pass means anything.
        const int before = MM::m_mrcIterationCount;
        // below -100 Pa (table range) and at and above saturation; between
        // -100 Pa and 0 the wet-end polynomial has no inverse of its own
        for (double pC = 2.01; pC < 10.5; pC += 0.0731) {
            // The first sample, pC 2.01, is about -102.3 Pa and thus just inside the table range.
            const double pl = -std::pow(10.0, pC);
            const double theta = ms.Thetal_pl(pl, T20);
            EXPECT_NEAR(pl, ms.pl_Thetal(theta, T20, -100), 1e-9 * std::fabs(pl)) << pC;
        }
        for (double pl : {0.0, 1.0, 250.0, 1e5}) {
            const double theta = ms.Thetal_pl(pl, T20);
            // At pl = 0 a purely relative tolerance would shrink to 0 and demand an exact result,
            // so it is held at 1e-9 or more.
            EXPECT_NEAR(pl, ms.pl_Thetal(theta, T20, -100), 1e-9 * std::max(1.0, pl)) << pl;
        }
        // The counter tells the two paths apart: looking up the inverse table must leave it
        // unchanged, while the iteration must raise it. Without this check both passes could take
        // the same path unnoticed.
        if (withInverse)
            EXPECT_EQ(before, MM::m_mrcIterationCount);
        else
            EXPECT_GT(MM::m_mrcIterationCount, before);
    }
}


TEST(MoistureStorage, denormalisation) {
    MessageCapture messages;
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.25);
    MoistureStorage & ms = m.m_moistureStorage;
    // A first value of 1 marks the table as normalised, so its water contents are multiplied by
    // THETA_EFF: 0.5 * 0.25 = 0.125. The inverse table holds water content on its x axis, so there
    // the x values are scaled instead.
    ms.functions[0] = table({0, 3, 7}, {1, 0.5, 0});
    ms.functions[1] = table({0, 0.5, 1}, {7, 3, 0});
    ms.prepareCalculation(m);
    EXPECT_EQ((std::vector<double>{0.25, 0.125, 0}), ms.functions[0].y());
    EXPECT_EQ((std::vector<double>{0, 0.125, 0.25}), ms.functions[1].x());
    EXPECT_EQ(1, messages.count("Denormalizing Theta_l(pC) spline.\n"));
    EXPECT_EQ(1, messages.count("Denormalizing pC(Theta_l) spline.\n"));
    // the consistency check of the scaled tables finds nothing
    EXPECT_EQ(0u, messages.ofType(ZBL::MSG_WARNING).size());

    // a first value of 0.998 is not normalised
    Material n;
    // 0.998 is far above THETA_EFF and still left alone: the decision depends on how close the
    // first value is to 1, not on whether the values are plausible water contents.
    setStorage(n, Material::MP_THETA_EFF, 0.25);
    n.m_moistureStorage.functions[0] = table({0, 3, 12}, {0.998, 0.5, 0});
    n.m_moistureStorage.prepareCalculation(n);
    EXPECT_EQ((std::vector<double>{0.998, 0.5, 0}), n.m_moistureStorage.functions[0].y());

    // a normalised sorption isotherm runs from (0, 0) to (1, 1)
    Material r;
    setStorage(r, Material::MP_THETA_EFF, 0.2);
    // Here water content rises with humidity, so the value of 1 stands at the end of the table.
    // Scaling by 0.2 turns 0.1 into 0.02 and 1 into 0.2.
    r.m_moistureStorage.functions[MoistureStorage::F_THETA_L_RH] = table({0, 0.8, 1}, {0, 0.1, 1});
    r.m_moistureStorage.prepareCalculation(r);
    EXPECT_EQ(MoistureStorage::MST_RH_SPLINE, r.m_moistureStorage.storageType);
    const std::vector<double> & iso = r.m_moistureStorage.functions[MoistureStorage::F_THETA_L_RH].y();
    ASSERT_EQ(3u, iso.size());
    EXPECT_EQ(0, iso[0]);
    EXPECT_NEAR(0.02, iso[1], 1e-15);
    EXPECT_NEAR(0.2, iso[2], 1e-15);
    EXPECT_EQ(1, messages.count("Denormalizing Theta_l(rh) spline.\n"));
}


TEST(MoistureStorage, preparingTwiceEqualsOnce) {
    // THETA_EFF so close to 1 that the scaled table passes the normalisation
    // test again
    Material m;
    // The first preparation turns 1 into 1.0005. If that were scaled once more, it would become
    // 1.0005 * 1.0005 = 1.00100025, which the checks below would detect.
    setStorage(m, Material::MP_THETA_EFF, 1.0005);
    m.m_moistureStorage.functions[0] = table({0, 3, 7}, {1, 0.5, 0});
    m.m_moistureStorage.functions[1] = table({0, 0.5, 1}, {7, 3, 0});
    m.m_moistureStorage.prepareCalculation(m);
    // This has to be a copy, because the second preparation works on the same object in place.
    const MoistureStorage once = m.m_moistureStorage;
    m.m_moistureStorage.prepareCalculation(m);
    for (int i : {0, 1}) {
        EXPECT_EQ(once.functions[i].x(), m.m_moistureStorage.functions[i].x()) << i;
        EXPECT_EQ(once.functions[i].y(), m.m_moistureStorage.functions[i].y()) << i;
    }
    EXPECT_DOUBLE_EQ(1.0005, m.m_moistureStorage.functions[0].y().front());
    EXPECT_EQ(12, m.m_moistureStorage.functions[0].x().back());
    // The inverse table is extended together with the retention table: its pressure at water
    // content 0 moves from pC 7 to 12, so both still agree at the dry end.
    EXPECT_EQ(12, m.m_moistureStorage.functions[1].y().front());
    // The pressures cover the table range, the wet end between -100 Pa and 0, saturation and
    // overpressure.
    for (double p : {-1e7, -3000.0, -50.0, 0.0, 10.0})
        EXPECT_EQ(once.Thetal_pl(p, T20), m.m_moistureStorage.Thetal_pl(p, T20)) << p;
}


// Without THETA_EFF there is no factor to scale with and no saturation value, so preparation
// reports the missing parameter, selects no storage type and returns without throwing. The table
// starts with 1 and would otherwise have been scaled.
TEST(MoistureStorage, missingThetaEffLeavesTablesAlone) {
    MessageCapture messages;
    Material m;
    m.m_moistureStorage.functions[0] = table({0, 3, 7}, {1, 0.5, 0});
    m.m_moistureStorage.prepareCalculation(m);
    EXPECT_EQ(MoistureStorage::MST_NONE, m.m_moistureStorage.storageType);
    EXPECT_EQ((std::vector<double>{1, 0.5, 0}), m.m_moistureStorage.functions[0].y());
    EXPECT_EQ(1, messages.count("Parameter THETA_EFF missing for moisture storage models."));
}


TEST(MoistureStorage, gaussModel) {
    const char * const wrap = "Error initializing moisture storage functionality for calculation.";
    // Builds an unprepared material from weights, radii and deviations given as text lists. The
    // modality is fixed at 2 even when a list is shorter, which lets a case below show that the
    // lists decide the number of modes.
    auto gaussMaterial = [](const std::string & w, const std::string & r, const std::string & s) {
        Material m;
        setStorage(m, Material::MP_THETA_EFF, 0.3);
        m.m_moistureStorage.read("[MODEL]\nTYPE = GAUSS\nGAUSS_MODALITY = 2\nGAUSS_Wi = " + w + "\nGAUSS_Ri = " + r
                                 + "\nGAUSS_Si = " + s + "\n");
        return m;
    };

    {
        Material m = gaussMaterial("0.5 0.49", "1e-6 1e-8", "0.5 0.7");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            // The chain starts with the cause and ends with the general message added by
            // prepareCalculation.
            EXPECT_EQ((std::vector<std::string>{
                          "Weight factors for MRC Gauss model sum up to 0.99, but sum should be 1.", wrap}),
                      chain(ex));
        }
    }
    {
        Material m = gaussMaterial("0.6 0.4", "1e-6 1e-8", "0.5");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            // one deviation: one mode, whose weight does not sum up to 1
            EXPECT_EQ("Weight factors for MRC Gauss model sum up to 0.6, but sum should be 1.", chain(ex).front());
        }
    }
    {
        // two weights, three radii and two deviations: two modes
        MM::MrcGAUSS_dpC d;
        // The shortest list sets the number of modes, so the third radius is ignored. The weights
        // sum to 0.99995, which is accepted, whereas 0.99 above is refused.
        d.setData("0.5 0.49995", "1e-6 1e-8 1e-7", "0.5 0.7");
        ASSERT_EQ(2u, d.modes().size());
        EXPECT_EQ(0.49995, d.modes()[1].w);
        EXPECT_EQ(1e-8, d.modes()[1].r);
        EXPECT_EQ(0.7, d.modes()[1].s);
        // A radius of 0 has no finite pC, since the centre of a mode is log10(0.152 / r), and a
        // deviation of 0 would be a divisor in the normal density.
        EXPECT_THROW(d.setData("0.5 0.5", "1e-6 0", "0.5 0.7"), ZBL::Exception);
        EXPECT_THROW(d.setData("1", "1e-6", "0"), ZBL::Exception);
        // a mode narrower than the sampled table can resolve is refused:
        // its integral would not converge and sampling it would take hours
        EXPECT_NO_THROW(d.setData("1", "1e-6", "0.001"));
        EXPECT_THROW(d.setData("1", "1e-6", "0.0009"), ZBL::Exception);
    }
    {
        // The first mode is valid, so the message must name the second. Modes are counted from 1
        // in messages, although the vector is indexed from 0.
        Material m = gaussMaterial("0.6 0.4", "1e-6 1e-8", "0.5 0.0005");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ((std::vector<std::string>{"Invalid GAUSS model parameters in mode #2: the standard deviation "
                                                "(0.0005) must be at least 0.001.", wrap}), chain(ex));
        }
    }
    {
        Material m;
        setStorage(m, Material::MP_THETA_EFF, 0.3);
        // The deviations are left out entirely, which is reported as a parameter mismatch and not
        // as a wrong weight sum.
        m.m_moistureStorage.read("[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\nGAUSS_Ri = 1e-6\n");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ((std::vector<std::string>{"Mismatching or missing GAUSS model parameters.", wrap}), chain(ex));
        }
    }

    // Capturing starts after the failing cases, so the counts below refer to this material alone.
    MessageCapture messages;
    Material m = gaussMaterial("0.6 0.4", "1e-6 1e-8", "0.5 0.7");
    MoistureStorage & ms = m.m_moistureStorage;
    ms.prepareCalculation(m);
    // A GAUSS model is not evaluated directly later on: preparation samples it into a Theta_l(pC)
    // table, and from then on it is handled like a table given by the user.
    ASSERT_EQ(MoistureStorage::MST_PC_SPLINE, ms.storageType);
    const ZBL::LinearSpline & t = ms.functions[0];
    ASSERT_GT(t.size(), 10u);
    EXPECT_LE(t.size(), 10001u);
    EXPECT_EQ(1, messages.count("MRC spline generated with " + std::to_string(t.size()) + " points.\n"));
    EXPECT_EQ(12, t.x().back());
    EXPECT_EQ(0, t.y().back());
    EXPECT_EQ(0, t.x().front());
    EXPECT_NEAR(0.3, t.y().front(), 1e-12);

    // the model in closed form: the integral of a normal density is a
    // difference of normal distribution functions
    const double W[2] = {0.6, 0.4};
    const double S[2] = {0.5, 0.7};
    // Centre of each mode on the pC axis, the logarithm of the suction 0.152 / r. The radii 1e-6
    // and 1e-8 give about 5.18 and 7.18, so smaller pores drain at higher suction.
    const double C[2] = {std::log10(0.152 / 1e-6), std::log10(0.152 / 1e-8)};
    auto exact = [&](double pC) {
        // Sums the weighted share of pores drained between pC 0 and the given pC. Subtracting
        // Phi(-C / S) makes it 0 at pC 0, where the water content is then the full 0.3. At pC 5.18
        // half of the first mode and about 0.2 % of the second are drained, so 0.3 * (1 - 0.301)
        // is about 0.210.
        double drained = 0;
        for (int i = 0; i < 2; ++i)
            drained += W[i] * (Phi((pC - C[i]) / S[i]) - Phi(-C[i] / S[i]));
        return 0.3 * std::max(0.0, 1 - drained);
    };
    // Writing the condition as i + 1 < size keeps the access to the next point inside the table.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        EXPECT_LE(t.y()[i + 1], t.y()[i]) << i;
        // Segments ending beyond pC 10 are tested for not rising, but are not compared with the
        // closed form.
        if (t.x()[i + 1] <= 10) {
            EXPECT_NEAR(exact(t.x()[i]), t.y()[i], 1e-6) << t.x()[i];
            const double mid = 0.5 * (t.x()[i] + t.x()[i + 1]);
            // Between points the table is a straight line while the model is curved, so midpoints
            // get a wider tolerance than the points: 8e-5 near saturation instead of 1e-6.
            EXPECT_NEAR(exact(mid), t.value(mid), 2e-5 + 2e-4 * exact(mid)) << mid;
        }
    }
    // the wet end joins the generated table
    EXPECT_NEAR(t.value(2), ms.Thetal_pl(-100, T20), 1e-9);
    EXPECT_NEAR(exact(2), ms.Thetal_pl(-100, T20), 2e-5 + 2e-4 * exact(2));

    // a second preparation uses the generated table and changes nothing
    const MoistureStorage once = ms;
    ms.prepareCalculation(m);
    EXPECT_EQ(once.functions[0].x(), ms.functions[0].x());
    EXPECT_EQ(once.functions[0].y(), ms.functions[0].y());
    EXPECT_EQ(once.Thetal_pl(-50, T20), ms.Thetal_pl(-50, T20));
}


TEST(MoistureStorage, rombergIntegration) {
    EXPECT_NEAR(1.0 / 3.0, MM::integrate(Square(), 0, 1, 1e-10), 1e-8);
    EXPECT_NEAR(std::exp(1.0) - 1, MM::integrate(Exp(), 0, 1, 1e-10), 1e-8);
    // Reversed limits must give the negative integral: exp(-2) - exp(3) is about -19.95.
    EXPECT_NEAR(std::exp(-2.0) - std::exp(3.0), MM::integrate(Exp(), 3, -2, 1e-10), 1e-7);
    // An empty interval gives exactly 0, without any rounding remainder.
    EXPECT_EQ(0, MM::integrate(Exp(), 2, 2, 1e-10));
}


TEST(MoistureStorage, modelFailures) {
    const char * const wrap = "Error initializing moisture storage functionality for calculation.";
    {
        Material m;
        setStorage(m, Material::MP_THETA_EFF, 0.3);
        // The first section is complete and valid on its own, so the failure comes purely from the
        // presence of a second one.
        m.m_moistureStorage.read("[MODEL]\nTYPE = GAUSS\nGAUSS_Wi = 1\nGAUSS_Ri = 1e-6\nGAUSS_Si = 0.5\n"
                                 "[MODEL]\nTYPE = VAN_GENUCHTEN\n");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ((std::vector<std::string>{"There must not be more than one moisture storage model parameter "
                                                "section.", wrap}), chain(ex));
        }
    }
    {
        MessageCapture messages;
        Material m;
        setStorage(m, Material::MP_THETA_EFF, 0.3);
        // A van Genuchten section is reported twice: an error message says that the model is not
        // supported, and then an exception ends the preparation. An unknown type, in the next
        // case, leads to a message but no exception.
        m.m_moistureStorage.read("[MODEL]\nTYPE = VAN_GENUCHTEN\nVG_N = 2\n");
        try {
            m.m_moistureStorage.prepareCalculation(m);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ((std::vector<std::string>{"Unsupported type of moisture storage function or missing "
                                                "initialisation.", wrap}), chain(ex));
        }
        const MessageCapture::Entry * e = messages.find("VAN GENUCHTEN Model is recognized, but not supported yet.");
        // ASSERT stops the test here if the message was not found, so the null pointer is not
        // dereferenced in the next line.
        ASSERT_NE(nullptr, e);
        EXPECT_EQ(ZBL::MSG_ERROR, e->type);
    }
    {
        // an unknown model type only warns; nothing is in force
        MessageCapture messages;
        Material m;
        setStorage(m, Material::MP_THETA_EFF, 0.3);
        m.m_moistureStorage.read("[MODEL]\nTYPE = FOO\nX = 1\n");
        m.m_moistureStorage.prepareCalculation(m);
        EXPECT_EQ(MoistureStorage::MST_NONE, m.m_moistureStorage.storageType);
        EXPECT_EQ(1, messages.count("Unknown MRC model type 'FOO'."));
    }
    {
        // not prepared: the two messages are spelled differently
        MoistureStorage ms;
        try {
            ms.Thetal_pl(-1000, T20);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Unsupported type of moisture storage function or missing initialisation.", ex.what());
        }
        try {
            ms.pl_Thetal(0.1, T20, -100);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Unsupported type of moisture storage function or missing initialization.", ex.what());
        }
    }
    {
        // air has no storage tables to prepare
        Material m = retentionMaterial();
        // The retention table is still present, so it is the AIR flag that makes preparation
        // select no storage type.
        m.m_identification.flags = MM::MaterialIdentification::AIR;
        m.m_moistureStorage.prepareCalculation(m);
        EXPECT_EQ(MoistureStorage::MST_NONE, m.m_moistureStorage.storageType);
    }
}


TEST(MoistureStorage, sorptionIsothermAndKelvinLimits) {
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.25);
    MoistureStorage & ms = m.m_moistureStorage;
    ms.functions[MoistureStorage::F_THETA_L_RH] = table({0, 0.5, 1}, {0, 0.1, 0.2});
    ms.prepareCalculation(m);
    ASSERT_EQ(MoistureStorage::MST_RH_SPLINE, ms.storageType);
    // type() is 2 for a sorption isotherm, compared with 0 for a pC table.
    EXPECT_EQ(2, ms.type());
    // Preparation also builds the reverse table RH(Theta_l), whose x axis holds the water contents
    // of the isotherm. pl_Thetal needs it to get from a water content to a humidity and then to a
    // pressure.
    EXPECT_EQ((std::vector<double>{0, 0.1, 0.2}), ms.rhInverse.x());

    // Saturation returns THETA_EFF, 0.25, and not the 0.2 at which the isotherm ends.
    EXPECT_EQ(0.25, ms.Thetal_pl(0, T20));
    // Kelvin's equation links the two scales, pressure = C20 * ln(RH). The logarithm of 0.5
    // therefore leads to the table point 0.1, and that of 0.25 to 0.05, halfway along the first
    // segment.
    EXPECT_NEAR(0.1, ms.Thetal_pl(C20 * std::log(0.5), T20), 1e-12);
    EXPECT_NEAR(0.05, ms.Thetal_pl(C20 * std::log(0.25), T20), 1e-12);

    EXPECT_NEAR(C20 * std::log(0.5), ms.pl_Thetal(0.1, T20, -100), 1e-9 * C20);
    // RH 1 from the inverse table: at or above exp(-1 / C20) the pressure is -1 Pa
    EXPECT_EQ(-1, ms.pl_Thetal(0.2, T20, -100));
    // The reverse table has a slope of 5 here, so the humidity is 5e-12 below 1. The limit exp(-1
    // / C20) lies about 7.4e-9 below 1, so this state is still held at -1 Pa.
    EXPECT_EQ(-1, ms.pl_Thetal(0.2 - 1e-12, T20, -100));
    // RH below 1e-10: held at 293.15 * 1000 * 461.89 * ln(1e-10)
    EXPECT_NEAR(-3.11777e9, ms.pl_Thetal(0, T20, -100), 1e4);
    EXPECT_DOUBLE_EQ(293.15 * 1000 * 461.89 * -23.02585093, ms.pl_Thetal(0, T20, -100));
    // over saturation: linear
    EXPECT_NEAR(1e5, ms.pl_Thetal(0.26, T20, -100), 1e-6);
}


TEST(MoistureStorage, limitAndConsistencyChecks) {
    MessageCapture messages;
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.3);
    MoistureStorage & ms = m.m_moistureStorage;
    // The table rises from 0.2 to 0.21 in its second interval, reported as #1 because intervals
    // count from 0, and its maximum stays below THETA_EFF. It neither starts near 1 nor ends
    // before pC 12, so it is checked as given, without scaling or extension.
    ms.functions[0] = table({0, 2, 4, 12}, {0.28, 0.2, 0.21, 0});
    ms.functions[1] = table({0, 0.2, 0.3}, {12, 2, 0});
    ms.prepareCalculation(m);
    EXPECT_EQ(1, messages.count("Invalid spline data for Theta_l(pC), found positive slope in interval #1."));
    EXPECT_EQ(1, messages.count("Material has an invalid Theta_l(pC) spline: the maximum Thetal value (0.28 m3/m3) "
                                "should be equal to 'THETA_EFF' (0.3 m3/m3)!"));
    // pC(Theta_l) at 0.28 gives 0.4, not 0; at 0.21, 2.2 instead of 4
    EXPECT_EQ(1, messages.count("Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions "
                                "(2 errors in rMRC check)."));
    // 0.28 falls into the inverse segment from (0.2, 2) to (0.3, 0), which gives 2 * (0.3 - 0.28)
    // / 0.1 = 0.4, whereas the retention table has this water content at pC 0.
    EXPECT_EQ(1, messages.count("pC = 0 -> Theta_l = 0.28 m3/m3 --(rMRC)-> pC = 0.4.\n"));
    // checks only warn
    EXPECT_EQ(MoistureStorage::MST_PC_SPLINE, ms.storageType);
}


TEST(MoistureStorage, vanGenuchtenCurve) {
    MM::MrcVG vg;
    vg.scale = 0.4;
    vg.modes.push_back({1.0, 1e-4, 2.0});
    // (1 + (1e-4 * 1e4)^2)^(-1/2)
    EXPECT_NEAR(0.4 / std::sqrt(2.0), vg(4), 1e-15);
    // evaluate() takes a pressure in Pa and leaves out the scale, giving 0.7071. The call operator
    // above takes pC and multiplies by the scale: 0.4 * 0.7071 = 0.2828.
    EXPECT_NEAR(1 / std::sqrt(2.0), vg.evaluate(-1e4), 1e-15);
}
