#include <gtest/gtest.h>

#include <cmath>

#include "base/LinearSpline.h"

#include "materials/SaturationPolynomial.h"

namespace {

ZBL::LinearSpline retention() {
    // Theta_l over log10(pc): 0.3 at pC 1, 0.1 at pC 3
    ZBL::LinearSpline s;
    s.setValues(std::vector<double>{1, 3}, std::vector<double>{0.3, 0.1});
    return s;
}

// slope of the content over liquid pressure that the fit takes at -100 Pa
double wetSlope(const ZBL::LinearSpline & s) {
    return (s.value(std::log10(105.9)) - s.value(std::log10(94.406))) / (-11.494);
}

} // namespace

TEST(SaturationPolynomial, newPolynomialIsZero) {
    MM::SaturationPolynomial p;
    EXPECT_TRUE(p.cubic);
    EXPECT_EQ(0, p.value(-50));
    EXPECT_EQ(0, p.value(-100));
}

TEST(SaturationPolynomial, cubicJoinsSplineAndSaturatedLine) {
    ZBL::LinearSpline s = retention();
    MM::SaturationPolynomial p;
    const double a = 1e-6, b = 0.35;
    p.fit(s, a, b);
    ASSERT_TRUE(p.cubic);
    // meets the spline value S(2) and its slope at -100 Pa, has the slope a at 0
    EXPECT_NEAR(0.2, p.value(-100), 1e-12);
    const double x = -100;
    EXPECT_NEAR(wetSlope(s), p.c1 + 2 * p.c2 * x + 3 * p.c3 * x * x, 1e-12);
    EXPECT_DOUBLE_EQ(a, p.c1);
    EXPECT_NEAR(0.3499601, p.value(0), 1e-7);
    EXPECT_NEAR(0.2803939, p.value(-50), 1e-7);
}

TEST(SaturationPolynomial, quadraticWhereTheCubicTurnsAndBackAgain) {
    ZBL::LinearSpline s = retention();
    MM::SaturationPolynomial p;
    const double b = 0.2;  // saturation content equal to S(2): the cubic has a turning point in range
    p.fit(s, 1e-6, b);
    ASSERT_FALSE(p.cubic);
    // meets b at -1 Pa, the spline value and slope at -100 Pa
    EXPECT_NEAR(b, p.value(-1), 1e-12);
    EXPECT_NEAR(0.2, p.value(-100), 1e-12);
    EXPECT_NEAR(wetSlope(s), p.q1 + 2 * p.q2 * -100.0, 1e-12);

    p.fit(s, 1e-6, 0.35);
    EXPECT_TRUE(p.cubic);
    EXPECT_NEAR(0.2, p.value(-100), 1e-12);
}

// Retention data whose cubic or quadratic wet end would fall somewhere on
// [-100, 0] get the monotone cubic: it meets the spline at -100 Pa and the
// saturation content at 0 Pa and never falls in between.
TEST(SaturationPolynomial, monotoneCubicWhereTheFitWouldFall) {
    struct Case { double pc1, theta1, pc3, theta3, a, b; };
    const Case cases[] = {
        {1, 0.3, 3, 0.1, 1e-7, 0.2000001},  // saturation barely above S(2), steep spline
        {1.9, 0.35, 2.1, 0.05, 1e-7, 0.36}, // very steep spline at -100 Pa
        {1, 0.3, 3, 0.1, 1e-3, 0.2001},     // steep slope at saturation
        {1, 0.21, 3, 0.19, 1e-7, 0.35},     // flat spline, large rise to saturation
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " spline " << c.theta1 << ".." << c.theta3);
        ZBL::LinearSpline s;
        s.setValues(std::vector<double>{c.pc1, c.pc3}, std::vector<double>{c.theta1, c.theta3});
        MM::SaturationPolynomial p;
        p.fit(s, c.a, c.b);
        const double m = s.value(2);
        EXPECT_TRUE(p.isMonotone(m, c.b));
        EXPECT_GE(p.value(-100), m - 1e-12);
        EXPECT_LE(p.value(0), c.b + 1e-12);
        double previous = p.value(-100);
        for (double x = -99.9; x <= 0; x += 0.1) {
            ASSERT_GE(p.value(x), previous) << x;
            previous = p.value(x);
        }
    }
}

TEST(SaturationPolynomial, monotoneCubicKeepsEndValuesAndLimitedSlopes) {
    // S(2) = 0.2 with slope about 8.7e-4 /Pa at -100 Pa, saturation 0.2001:
    // the rise of 1e-4 over 100 Pa cannot take that slope, so it is limited
    ZBL::LinearSpline s;
    s.setValues(std::vector<double>{1, 3}, std::vector<double>{0.3, 0.1});
    MM::SaturationPolynomial p;
    p.fit(s, 1e-7, 0.2001);
    ASSERT_TRUE(p.cubic);
    EXPECT_NEAR(0.2, p.value(-100), 1e-13);
    EXPECT_DOUBLE_EQ(0.2001, p.value(0));
    // both end slopes scaled down together onto the circle of radius 3
    // (in units of the mean rise), keeping their ratio
    const double delta = 1e-4 / 100;
    const double slope100 = p.c1 - 200 * p.c2 + 3e4 * p.c3;
    const double g = (s.value(std::log10(105.9)) - s.value(std::log10(94.406))) / (-11.494);
    EXPECT_GT(p.c1, 0);
    EXPECT_NEAR(9, (p.c1 * p.c1 + slope100 * slope100) / (delta * delta), 1e-9);
    EXPECT_NEAR(g / 1e-7, slope100 / p.c1, 1e-6 * g / 1e-7);
}
