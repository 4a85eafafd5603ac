#include "base/Psat.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Published {
    double celsius;
    double pascal;  ///< tabulated saturation vapour pressure
};

} // namespace

// Lowe's polynomials reproduce the tabulated saturation vapour pressures
// (IAPWS formulation, as printed in the usual psychrometric tables) to about
// 0.1 % between -40 C and 60 C.
TEST(Psat, MatchesPublishedValues) {
    const Published overWater[] = {
        {0, 611.21}, {10, 1228.1}, {20, 2339.3}, {30, 4246.0}, {40, 7384.9}, {50, 12352}, {60, 19946},
    };
    for (const Published & p : overWater)
        EXPECT_NEAR(p.pascal, ZBL::f_psat(p.celsius + 273.15), 1.5e-3 * p.pascal) << p.celsius << " C";
    const Published overIce[] = {
        {-10, 259.90}, {-20, 103.26}, {-30, 38.01}, {-40, 12.84},
    };
    for (const Published & p : overIce)
        EXPECT_NEAR(p.pascal, ZBL::f_psat(p.celsius + 273.15), 1.5e-3 * p.pascal) << p.celsius << " C";
}

// The branches, with the polynomial values computed separately.
TEST(Psat, BranchesAndLimits) {
    EXPECT_NEAR(2337.115561889056, ZBL::f_psat(293.15), 1e-9);
    // the switch between water and ice lies at 273.1269 K
    EXPECT_NEAR(609.7559224947771, ZBL::f_psat(273.1269), 1e-9);
    EXPECT_NEAR(609.7507600454946, ZBL::f_psat(273.1268), 1e-9);
    // the water polynomial up to 373 K, a constant above
    EXPECT_NEAR(102076.09490489743, ZBL::f_psat(373), 1e-6);
    EXPECT_EQ(109347.0, ZBL::f_psat(373.0001));
    EXPECT_EQ(109347.0, ZBL::f_psat(500));
    // the ice polynomial down to 130 K, a constant below; temperatures below
    // 124.6 K (and not-a-number) count as 124.6 K
    // below -50 C the value keeps falling with the temperature
    EXPECT_LT(ZBL::f_psat(130), 1e-6);
    for (double T = 130; T < 373; T += 0.25)
        EXPECT_LT(ZBL::f_psat(T), ZBL::f_psat(T + 0.25)) << T;
    // -60 C over ice: 1.08 Pa (Murphy & Koop 2005)
    EXPECT_NEAR(1.08, ZBL::f_psat(213.15), 0.02);
    EXPECT_EQ(1.35e-15, ZBL::f_psat(129.9));
    EXPECT_EQ(1.35e-15, ZBL::f_psat(50));
    EXPECT_EQ(1.35e-15, ZBL::f_psat(-10));
    EXPECT_EQ(1.35e-15, ZBL::f_psat(std::numeric_limits<double>::quiet_NaN()));
}
