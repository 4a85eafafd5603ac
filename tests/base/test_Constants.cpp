// Physical constants: the computed entry and consistency with known physics.

#include <gtest/gtest.h>

#include <cmath>

#include "base/Constants.h"

using namespace ZBL;

TEST(Constants, CapillaryPressureAtMinimumHumidityUsesTheTenDigitLogarithm) {
    // exactly this double, not the one computed with the exact logarithm
    EXPECT_EQ(-10635410.2860577, PC_RELHUM_MIN_PER_K);
    EXPECT_NE(DENSITY_WATER * GAS_CONSTANT_VAPOUR * std::log(RELHUM_MIN), PC_RELHUM_MIN_PER_K);
    EXPECT_NEAR(DENSITY_WATER * GAS_CONSTANT_VAPOUR * std::log(RELHUM_MIN), PC_RELHUM_MIN_PER_K, 1e-3);
}

TEST(Constants, KelvinRelationAtHalfHumidity) {
    // capillary pressure of a material function at 50 % relative humidity and 20 C
    const double pc = DENSITY_WATER * GAS_CONSTANT_VAPOUR * T_REF_20C * std::log(0.5);
    EXPECT_NEAR(-9.385e7, pc, 0.001e7);
    // the Kelvin relation is continuous at the lower humidity limit
    EXPECT_NEAR(T_REF_20C * PC_RELHUM_MIN_PER_K,
                DENSITY_WATER * GAS_CONSTANT_VAPOUR * T_REF_20C * std::log(RELHUM_MIN), 1);
}

TEST(Constants, ConsistentWithKnownPhysics) {
    EXPECT_NEAR(PI / 180, DEG_TO_RAD, 1e-11);
    // specific gas constants = universal gas constant / molar mass
    EXPECT_NEAR(GAS_CONSTANT / 0.01801528, GAS_CONSTANT_VAPOUR, 0.001 * GAS_CONSTANT_VAPOUR);
    EXPECT_NEAR(GAS_CONSTANT / 0.0289647, GAS_CONSTANT_AIR, 0.001 * GAS_CONSTANT_AIR);
    // Faraday = Avogadro * elementary charge
    EXPECT_NEAR(6.02214076e23 * 1.602176634e-19, FARADAY, 0.02);
    // latent heat of fusion at 0 C from the enthalpies extrapolated to 0 K
    EXPECT_NEAR(333550, (HEAT_CAPACITY_WATER - HEAT_CAPACITY_ICE) * 273.15 + ENTHALPY_MELT_0K, 1);
    EXPECT_NEAR(LATENT_HEAT_FUSION, (HEAT_CAPACITY_WATER - HEAT_CAPACITY_ICE) * 273.15 + ENTHALPY_MELT_0K, 100);
    // latent heat of evaporation at 20 C, about 2.45 MJ/kg
    EXPECT_NEAR(2.45e6, ENTHALPY_VAPOUR_0K + (HEAT_CAPACITY_VAPOUR - HEAT_CAPACITY_WATER) * T_REF_20C, 0.01e6);
    EXPECT_DOUBLE_EQ(T_REF_20C + 3, T_REF_23C);
}

TEST(Constants, UsableAtCompileTime) {
    static_assert(PC_RELHUM_MIN_PER_K < 0, "fixed before the program starts");
    static_assert(DENSITY_WATER == 1000.0, "");
}
