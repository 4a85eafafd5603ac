// Closed formulas and the ice iteration of the heat and moisture balance,
// against values computed by hand from the physical relations.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/Exception.h"
#include "base/Psat.h"

#include "materials/Material.h"

#include "solver/PhysicsFunctions.h"

#include "tests/support/MessageCapture.h"

using namespace MORVENA_SOLVER_LIB;

namespace {

MM::Material exampleMaterial(const std::string & stem) {
    test_support::MessageCapture quiet;
    MM::Material m;
    m.read(ZBL::Path((std::filesystem::path(MORVENA_SOURCE_DIR) / "examples" / "materials" / (stem + ".m6")).string()));
    return m;
}

} // namespace


TEST(PhysicsFunctions, saturationPressureTable) {
    EXPECT_NEAR(2337.1156, ZBL::f_psat(293.15), 1e-3);
    EXPECT_NEAR(610.7799961, ZBL::f_psat(273.15), 1e-6);
    EXPECT_NEAR(609.40908, ZBL::f_psat(273.12), 1e-4);
    EXPECT_EQ(109347, ZBL::f_psat(373.5));
    EXPECT_EQ(ZBL::f_psat(124.6), ZBL::f_psat(124.0));
    EXPECT_EQ(1.35e-15, ZBL::f_psat(100));
}

TEST(PhysicsFunctions, kelvinRelation) {
    // rho_w R_v T ln(0.8) at 20 C
    EXPECT_NEAR(-3.02143e7, kelvinPc(0.8, 293.15), 30);
    EXPECT_NEAR(1000 * 461.89 * 293.15 * std::log(0.5), kelvinPc(0.5, 293.15), 1e-6);
    // below the smallest humidity the pressure stays at its value there
    EXPECT_DOUBLE_EQ(-10635410.2860577 * 293.15, kelvinPc(1e-11, 293.15));
    EXPECT_DOUBLE_EQ(-10635410.2860577 * 287, kelvinPc(0, 287));
    // within rounding of saturation: -1 Pa (threshold exp(-1/(rho_w R_v T)) = 0.9999999926)
    EXPECT_EQ(-1, kelvinPc(1.0, 293.15));
    EXPECT_EQ(-1, kelvinPc(0.99999999262, 293.15));
    EXPECT_LT(kelvinPc(0.9999999925, 293.15), -1);
    // and back
    EXPECT_NEAR(0.8, kelvinRelHum(kelvinPc(0.8, 280), 280), 1e-14);
}

TEST(PhysicsFunctions, energyDensityAndTemperatureAreInverse) {
    const double rhoCe = 1.6e6;
    // without ice: (rho c + c_w m_wv) T
    EXPECT_DOUBLE_EQ((1.6e6 + 4180 * 50) * 293.15, energyDensity(rhoCe, 50, 0, 293.15));
    // with ice: ice holds (c_ice T - 232417) less than ... i.e. (c_ice T + 232417) m
    const double U = energyDensity(rhoCe, 50, 20, 265);
    EXPECT_DOUBLE_EQ((1.6e6 + 4180 * 30 + 2108 * 20) * 265 + 232417 * 20, U);
    EXPECT_NEAR(265, temperatureFromEnergy(U, rhoCe, 50, 20), 1e-12);
    // liquid water at 0 C lies the latent heat of fusion (within 50 J/kg) above ice
    EXPECT_NEAR(333500, energyDensity(0, 1, 0, 273.15) - energyDensity(0, 1, 1, 273.15), 50);
}

TEST(PhysicsFunctions, iceEquilibriumPressure) {
    EXPECT_EQ(0, iceEquilibriumLiquidPressure(273.15));
    EXPECT_NEAR(-1.18254e7, iceEquilibriumLiquidPressure(263.15), 100);
    // falls monotonically with the temperature
    double previous = 0;
    for (double T = 272.15; T > 200; T -= 1) {
        const double p = iceEquilibriumLiquidPressure(T);
        EXPECT_LT(p, previous);
        previous = p;
    }
}

// The converged ice mass is the moisture that the liquid in equilibrium
// with ice at the final temperature leaves over, and that temperature is the
// one the energy density gives with that ice mass.
TEST(PhysicsFunctions, iceDecompositionReachesEquilibrium) {
    for (const char * stem : {"Brick_1", "LimePlaster_2", "Concrete_6"}) {
        SCOPED_TRACE(stem);
        const MM::Material mat = exampleMaterial(stem);
        const double rhoCe = mat.m_paraStorage[MM::Material::MP_RHO].value * mat.m_paraStorage[MM::Material::MP_CE].value;
        const double thetaEff = mat.m_paraStorage[MM::Material::MP_THETA_EFF].value;
        for (double fill : {0.3, 0.8, 0.98}) {
            for (double Tstart : {272.0, 265.0, 250.0, 200.0}) {
                const double mwv = 1000 * thetaEff * fill;
                const double U = energyDensity(rhoCe, mwv, 0, Tstart);
                double T = Tstart;
                double ice = 0;
                ASSERT_EQ(0, decomposeIce(U, mwv, rhoCe, mat.m_moistureStorage, 0, T, ice));
                if (ice == 0) {
                    // no ice: the liquid allowed at that temperature holds all moisture
                    EXPECT_EQ(Tstart, T);
                    EXPECT_LE(mwv, 1000 * mat.m_moistureStorage.Thetal_pl(iceEquilibriumLiquidPressure(T), T) + 1e-6);
                    continue;
                }
                EXPECT_GT(T, Tstart);     // freezing releases heat
                EXPECT_LT(T, 273.15);
                EXPECT_NEAR(T, (U - 232417 * ice) / (rhoCe + 4180 * (mwv - ice) + 2108 * ice), 1e-9);
                const double liquid = 1000 * mat.m_moistureStorage.Thetal_pl(iceEquilibriumLiquidPressure(T), T);
                // the iteration stops on a Newton step or bracket below 1e-8 kg/m3;
                // the liquid content reacts steeply to the temperature, so the
                // residual itself is a few 1e-6 kg/m3 at most
                EXPECT_NEAR(ice, mwv - liquid, 1e-5);
                // a second call starting from the result converges at once
                double T2 = temperatureFromEnergy(U, rhoCe, mwv, 0);
                double ice2 = ice;
                const unsigned int before = m_iceIterationCount;
                ASSERT_EQ(0, decomposeIce(U, mwv, rhoCe, mat.m_moistureStorage, 0, T2, ice2));
                EXPECT_LE(m_iceIterationCount - before, 2u);
                EXPECT_NEAR(ice, ice2, 1e-6);
            }
        }
    }
}

TEST(PhysicsFunctions, iceCounterMessageAtEveryMillion) {
    const MM::Material mat = exampleMaterial("Brick_1");
    const double rhoCe = 1.6e6;
    const double U = energyDensity(rhoCe, 100, 0, 260);
    test_support::MessageCapture capture;
    m_iceIterationCount = 999998;
    double T = 260, ice = 0;
    ASSERT_EQ(0, decomposeIce(U, 100, rhoCe, mat.m_moistureStorage, 3, T, ice));
    ASSERT_GE(m_iceIterationCount, 1000000u);
    ASSERT_EQ(1u, capture.entries.size());
    EXPECT_EQ("  Total ICE-Decomposition Iterations = 1000000.", capture.entries[0].text);
    EXPECT_EQ(ZBL::MSG_WARNING, capture.entries[0].type);
    EXPECT_EQ(-1, capture.entries[0].level);
    EXPECT_EQ("", capture.entries[0].functionId);
}

TEST(PhysicsFunctions, drivingRain) {
    const double pi = 3.141592653589793;
    // vertical wall facing the wind, 1 mm/h, 1 m/s
    const double Rh = 1.0 / 3600;
    EXPECT_NEAR(7.45363e-7, drivingRainFactor(pi / 2, pi, pi, Rh, 1) * Rh, 1e-11);
    // shallow roofs take the horizontal rain whatever the wind
    EXPECT_EQ(1, drivingRainFactor(0.5, pi, 0, Rh, 0));
    // wind from behind or along the wall, no wind, no rain
    EXPECT_EQ(0, drivingRainFactor(pi / 2, pi, 0, Rh, 5));
    EXPECT_EQ(0, drivingRainFactor(pi / 2, pi, pi / 2, Rh, 5));
    EXPECT_EQ(0, drivingRainFactor(pi / 2, pi, pi, Rh, 0));
    EXPECT_EQ(0, drivingRainFactor(pi / 2, pi, pi, 0, 5));
    // the angle is taken the short way round: 350 deg against 10 deg is 20 deg
    const double a = drivingRainFactor(pi / 2, 350 * pi / 180, 10 * pi / 180, Rh, 3);
    const double b = drivingRainFactor(pi / 2, pi, pi + 20 * pi / 180, Rh, 3);
    EXPECT_NEAR(a, b, 1e-15);
    EXPECT_GT(a, 0);
}

TEST(PhysicsFunctions, rainTemperatureAndVelocityTerm) {
    EXPECT_NEAR(272.3665, rainTemperature(0.8, 283.15), 1e-4);
    EXPECT_NEAR(283.15, rainTemperature(1.0, 283.15), 1e-12);
    EXPECT_THROW(rainTemperature(-0.1, 283.15), ZBL::Exception);
    EXPECT_EQ(6, velocityTerm(2, 1, 3));
    EXPECT_NEAR(2 * std::pow(3.0, 0.8), velocityTerm(2, 0.8, 3), 1e-14);
}
