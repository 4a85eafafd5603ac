/*
 * Checks how LinearSplineGenerator::generate turns a function into the points of a LinearSpline by
 * adding midpoints and thinning until the tolerances are met. Counted wraps the sampled function,
 * and Collector receives the progress messages, which some tests compare word for word. The
 * generated points do not yet make a usable spline, so tests that interpolate first call setValues
 * with the spline's own x and y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/LinearSpline.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/ScalarFunction.h"
#include "base/SplineGenerator.h"

using ZBL::LinearSpline;
using ZBL::LinearSplineGenerator;

namespace {

// Registers itself as the message handler on construction, so it has to exist before generate
// runs. It also checks type, level and function id of each message, so an unexpected kind of
// message fails the running test.
class Collector : public ZBL::MessageHandler {
public:
    Collector() { ZBL::MessageHandlerRegistry::instance().setMessageHandler(this); }
    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int level) override {
        texts.push_back(text);
        EXPECT_EQ(type, ZBL::MSG_PROGRESS);
        EXPECT_EQ(level, 3);
        EXPECT_STREQ(functionId, "[LinearSplineGenerator::generate]");
    }
    std::vector<std::string> texts;
};

/*! A function that counts its evaluations. */
class Counted : public ZBL::ScalarFunction {
public:
    explicit Counted(std::function<double(double)> f) : m_f(f) {}
    double operator()(double x) const override {
        // Counted before the call, so an evaluation that throws is included.
        ++evaluations;
        return m_f(x);
    }
    // Mutable because the call operator is const.
    mutable unsigned int evaluations = 0;
private:
    std::function<double(double)> m_f;
};

} // namespace


TEST(SplineGenerator, LinearFunctionConvergesWithTwoPoints) {
    Collector collector;
    Counted f([](double x) { return 2 * x + 1; });
    LinearSpline s;
    EXPECT_EQ(LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-4, 10000, false), 0);
    EXPECT_EQ(s.x(), (std::vector<double>{0, 10}));
    EXPECT_EQ(s.y(), (std::vector<double>{1, 21}));
    // Both ends and the midpoint: f(5) is 11, exactly the mean of 1 and 21, so the midpoint is
    // evaluated but not added to the table.
    EXPECT_EQ(f.evaluations, 3u);
    EXPECT_FALSE(s.valid);  // the caller makes the spline
    const std::vector<std::string> expected{
        "Starting spline generation with 2 points, reltol = 0.0001, abstol = 1e-05.\n",
        "  Intervals refined = 1, max abs. error = 1e-05, fEvals = 3, current spline size of 2",
        " [2]\n",
        "  Intervals refined = 0, max abs. error = 1e-05, fEvals = 3, current spline size of 2",
        " [2]\n"};
    // The whole list is compared, which fixes the wording, the number format and the order of the
    // messages: one at the start, then two for each pass.
    EXPECT_EQ(collector.texts, expected);
}

TEST(SplineGenerator, InvalidInterval) {
    Collector collector;
    Counted f([](double x) { return x; });
    LinearSpline s;
    try {
        LinearSplineGenerator::generate(s, f, 1, 1, 1e-5, 1e-4, 100, false);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Invalid interval (xMin must be < than xMax)!");
        EXPECT_STREQ(ex.location(), "[LinearSplineGenerator::generate]");
    }
    // The interval is checked before the function is called for the first time.
    EXPECT_EQ(f.evaluations, 0u);
    // Comparisons with not-a-number are false, so a check written as xMin >= xMax would let this
    // interval through.
    EXPECT_THROW(LinearSplineGenerator::generate(s, f, std::nan(""), 1, 1e-5, 1e-4, 100, false), ZBL::Exception);
}

TEST(SplineGenerator, PointLimitStopsAfterOnePass) {
    Collector collector;
    Counted f([](double x) { return x * x; });
    LinearSpline s;
    // With a limit of 2 points, the first pass adds the midpoint, where 25 is far from the
    // straight line's 50, and generation ends. The return value 1 reports this, and the three
    // points found so far are still delivered.
    EXPECT_EQ(LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-4, 2, false), 1);
    EXPECT_EQ(s.x(), (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(s.y(), (std::vector<double>{0, 25, 100}));
}

TEST(SplineGenerator, CurvedFunctionMeetsTolerance) {
    // the moisture retention use: abscissa 0..10, abs 1e-5, rel 1e-4
    Collector collector;
    Counted f([](double x) { return 0.4 / (1 + std::exp(2 * (x - 6))); });
    LinearSpline s;
    ASSERT_EQ(LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-4, 10000, false), 0);
    // Makes the spline valid from its own points, which value() below relies on.
    s.setValues(s.x(), s.y());
    ASSERT_TRUE(s.valid);
    EXPECT_GT(s.size(), 10u);
    EXPECT_LT(s.size(), 2000u);
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        EXPECT_LT(s.x()[i], s.x()[i + 1]);
    // the interpolation error stays within a few times the tolerance everywhere
    double worst = 0;
    for (int k = 0; k <= 10000; ++k) {
        const double x = k * 1e-3;
        const double fx = 0.4 / (1 + std::exp(2 * (x - 6)));
        // The error is divided by the tolerance at this point, so 1 means exactly at the
        // tolerance. At x = 6 the function is 0.2 and the tolerance 3e-5.
        worst = std::max(worst, std::fabs(s.value(x) - fx) / (1e-4 * fx + 1e-5));
    }
    EXPECT_LT(worst, 4.0);
}

TEST(SplineGenerator, ExistingPointsWidenTheRange) {
    Counted f([](double x) { return std::sin(x); });
    {
        Collector collector;
        LinearSpline s;
        // The existing points reach further than the requested interval 3 to 4, so the range
        // becomes 2 to 5.
        s.setValues({2, 3.5, 5}, {std::sin(2), std::sin(3.5), std::sin(5)});
        LinearSplineGenerator::generate(s, f, 3, 4, 1e-5, 1e-4, 10000, false);
        ASSERT_FALSE(collector.texts.empty());
        EXPECT_EQ(collector.texts[0], "Spline data already existing in generator, using min/max values: 2/5");
        EXPECT_EQ(s.x().front(), 2);
        EXPECT_EQ(s.x().back(), 5);
    }
    {
        Collector collector;
        LinearSpline s;
        // These zeros are not sine values, so the check of the last value below would notice if
        // old data survived.
        s.setValues({2, 5}, {0, 0});
        LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-4, 10000, false);
        EXPECT_EQ(collector.texts[0], "Spline data already existing in generator, using min/max values: 0/10");
        // the old points are dropped, sampling starts from 0 and 10
        EXPECT_EQ(s.x().front(), 0);
        EXPECT_EQ(s.x().back(), 10);
        EXPECT_EQ(s.y().front(), 0);
        EXPECT_NEAR(s.y().back(), std::sin(10), 1e-15);
    }
    {
        Collector collector;
        LinearSpline s;
        s.setValues({2, 5}, {std::sin(2), std::sin(5)});
        f.evaluations = 0;
        // With true as the last argument the existing points are kept as the starting table. The
        // message still reports 0/10, but the table stays between 2 and 5.
        LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-4, 10000, true);
        EXPECT_EQ(collector.texts[0], "Spline data already existing in generator, using min/max values: 0/10");
        EXPECT_EQ(collector.texts[1], "Starting spline generation with 2 points, reltol = 0.0001, abstol = 1e-05.\n");
        // refines between the old points only
        EXPECT_EQ(s.x().front(), 2);
        EXPECT_EQ(s.x().back(), 5);
        EXPECT_GT(s.size(), 2u);
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_NEAR(s.y()[i], std::sin(s.x()[i]), 1e-15);
    }
}

TEST(SplineGenerator, FunctionErrorLeavesSplineUnchanged) {
    Collector collector;
    Counted f([](double x) -> double {
        // The end point 20 already throws, so sampling can never complete.
        if (x > 7)
            throw ZBL::Exception(std::string("bad"), "[f]");
        return x * x;
    });
    LinearSpline s;
    s.setValues({0, 20}, {1, 1});
    EXPECT_THROW(LinearSplineGenerator::generate(s, f, 0, 20, 1e-5, 1e-4, 100, false), ZBL::Exception);
    // The old points must survive, which means generate may store its result only after all
    // evaluations have succeeded.
    EXPECT_EQ(s.x(), (std::vector<double>{0, 20}));
    EXPECT_EQ(s.y(), (std::vector<double>{1, 1}));
}

TEST(SplineGenerator, NegativeValuesAndAbscissaeConverge) {
    // negative function values and abscissae must neither hang nor stop refining
    Collector collector;
    Counted f([](double x) { return -x * x - 1; });
    LinearSpline s;
    ASSERT_EQ(LinearSplineGenerator::generate(s, f, -10, -1, 1e-5, 1e-4, 10000, false), 0);
    s.setValues(s.x(), s.y());
    EXPECT_GT(s.size(), 10u);
    double worst = 0;
    for (int k = 0; k <= 9000; ++k) {
        const double x = -10 + k * 1e-3;
        const double fx = -x * x - 1;
        // The relative part needs the absolute value here: at x = -10 the function is -101, and
        // without fabs the tolerance would be negative.
        worst = std::max(worst, std::fabs(s.value(x) - fx) / (1e-4 * std::fabs(fx) + 1e-5));
    }
    EXPECT_LT(worst, 4.0);
}

TEST(SplineGenerator, RefinementUndoneByThinningEnds) {
    // With these tolerances the thinning removes, in every pass, the very
    // midpoints that the refinement inserts (the two tests measure the
    // tolerance at the midpoint value and at the straight-line value). Such a
    // run must end, with a table that still meets the tolerance.
    for (int variant = 0; variant < 2; ++variant) {
        Collector collector;
        // The two lambdas have different types, so both are wrapped in std::function to give the
        // conditional one common type.
        Counted f(variant == 0 ? std::function<double(double)>([](double x) { return std::sin(x) + 2; })
                               : std::function<double(double)>([](double x) { return 0.4 / (1 + std::exp(2 * (x - 6))); }));
        LinearSpline s;
        ASSERT_EQ(LinearSplineGenerator::generate(s, f, 0, 10, 1e-5, 1e-2, 10000, false), 0);
        // One message at the start and two for each pass: fewer than 100 texts means at most 49
        // passes, so a run that goes round in circles fails here.
        EXPECT_LT(collector.texts.size(), 100u);
        s.setValues(s.x(), s.y());
        double worst = 0;
        for (int k = 0; k <= 10000; ++k) {
            const double x = k * 1e-3;
            worst = std::max(worst, std::fabs(s.value(x) - f(x)) / (1e-2 * std::fabs(f(x)) + 1e-5));
        }
        EXPECT_LT(worst, 4.0);
    }
}
