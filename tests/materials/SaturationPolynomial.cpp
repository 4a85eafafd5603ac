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
