#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "base/Exception.h"
#include "base/Path.h"

#include "materials/Material.h"
#include "materials/MaterialFunctors.h"

#include "FunctionFixtures.h"

using MM::Material;
using MM::MaterialIdentification;
using MM::MoistureStorage;
using MM::MoistureTransport;

namespace {

const double T20 = 293.15;
/*! psat(20 C) / (rho_w R_v 293.15): saturated air as liquid volume. */
const double THETA_MAX_AIR = 1.7260434690928564e-05;
/*! Capillary pressure at RH 1e-10 and 20 C (Pa). */
const double PC_MIN = -3117770525.3578143;

/*! A prepared material with a retention table (0, 0.3) ... (12, 0) linear in
    pC, its inverse, a liquid conductivity, MEW, LAMBDA and KG. */
Material hygricMaterial(unsigned int flags = 0) {
    Material m;
    m.m_directions = 0;
    m.m_identification.flags = flags;
    setStorage(m, Material::MP_THETA_EFF, 0.3);
    setStorage(m, Material::MP_THETA_POR, 0.35);
    setTransport(m, Material::MP_MEW, 10);
    setTransport(m, Material::MP_LAMBDA, 0.5);
    setTransport(m, Material::MP_KG, 1e-6);
    m.m_moistureStorage.functions[MoistureStorage::F_THETA_L_PC_DE] = table({0, 12}, {0.3, 0});
    m.m_moistureStorage.functions[MoistureStorage::F_PC_THETA_L_DE] = table({0, 0.3}, {12, 0});
    m.m_moistureTransport[0].functions[MoistureTransport::F_LGKL_THETA_L] = table({0, 0.3}, {-15, -9});
    m.prepareCalculation();
    return m;
}

Material airMaterial() {
    Material m;
    m.m_directions = 0;
    m.m_identification.flags = MaterialIdentification::AIR;
    setTransport(m, Material::MP_MEW, 1);
    setTransport(m, Material::MP_LAMBDA, 0.025);
    setTransport(m, Material::MP_KG, 1);
    m.prepareCalculation();
    return m;
}

} // namespace


TEST(MaterialFunctors, airMaterial) {
    Material m = airMaterial();
    MM::RHFromThetal rh(m);
    MM::ThetalFromRH theta(m);
    EXPECT_NEAR(THETA_MAX_AIR, rh.thetaMax, 1e-18);
    EXPECT_NEAR(1.726043e-5, theta.thetaMax, 1e-11);
    EXPECT_EQ(0.0, rh.range().first);
    EXPECT_EQ(rh.thetaMax, rh.range().second);
    EXPECT_EQ(1.0, theta.range().second);

    EXPECT_NEAR(0.5, rh.value(rh.thetaMax / 2), 1e-15);
    EXPECT_EQ(1, rh.value(rh.thetaMax));
    EXPECT_EQ(1, rh.value(1));
    EXPECT_NEAR(rh.thetaMax / 2, theta.value(0.5), 1e-20);
    EXPECT_EQ(theta.thetaMax, theta.value(1.3));
    // from the suction: saturated content times the Kelvin humidity
    EXPECT_NEAR(THETA_MAX_AIR * std::exp(-1e6 / C20), MM::ThetalFromLgPc(m).value(6), 1e-20);

    MM::PcFromThetal pc(m, false);
    MM::PcFromThetal suction(m, true);
    EXPECT_EQ(-1, pc.value(pc.thetaMax));
    EXPECT_EQ(1, suction.value(pc.thetaMax));
    EXPECT_NEAR(C20 * std::log(0.25), pc.value(pc.thetaMax / 4), 1e-6);
    EXPECT_NEAR(PC_MIN, pc.value(0), 1e-3);

    // without storage tables: Theta_l 0, 0.01, ..., 0.99; every point but
    // the first lies above thetaMax (-1 Pa), so the first interval takes the
    // whole rise
    MM::DpcFromDThetal dpc(m);
    ASSERT_EQ(100u, dpc.pcSpline.size());
    EXPECT_NEAR((-1 - PC_MIN) / 0.01, dpc.value(0.005), 1e-3);
    EXPECT_NEAR((-1 - PC_MIN) / 0.01, dpc.value(0.01), 1e-3);    // a point takes the interval to its left
    EXPECT_EQ(0, dpc.value(0.02));
    EXPECT_EQ(0, dpc.value(0.5));

    // liquid functors are off for air
    EXPECT_EQ(0, MM::KlFromThetal(m).value(0.5));
    EXPECT_EQ(0, MM::DlFromThetal(m).value(0.5));
    // vapour: still air, at 20 C
    EXPECT_NEAR(2.662e-5 / (461.89 * 296.15) * (1 - 1e-6), MM::KvFromThetal(m).value(1e-6), 1e-20);
    // the diffusivity of vapour in air, from Kv formed at 23 C
    EXPECT_NEAR(2.662e-5 * 293.15 / 296.15 * (1 - 1e-6), MM::DvFromThetal(m).value(1e-6), 1e-15);
}


TEST(MaterialFunctors, hygricMaterial) {
    Material m = hygricMaterial();
    const MoistureStorage & ms = m.m_moistureStorage;
    MM::RHFromThetal rh(m);
    MM::ThetalFromRH theta(m);
    EXPECT_EQ(0.3, rh.thetaMax);

    // Theta_l = 0.3 (1 - pC / 12) with pC = log10(-C20 ln RH)
    for (double r : {0.3, 0.6, 0.9, 0.99}) {
        const double expected = 0.3 * (1 - std::log10(-C20 * std::log(r)) / 12);
        EXPECT_NEAR(expected, theta.value(r), 1e-12) << r;
        EXPECT_NEAR(r, rh.value(expected), 1e-9) << r;
    }
    EXPECT_EQ(0.3, theta.value(1));
    // limited Kelvin pressure: RH 0 at -3.118e9 Pa, RH near 1 at -1 Pa
    EXPECT_EQ(ms.Thetal_pl(PC_MIN, T20), theta.value(0));
    EXPECT_EQ(ms.Thetal_pl(-1, T20), theta.value(0.999999995));
    EXPECT_EQ(ms.Thetal_pl(-1e5, T20), MM::ThetalFromLgPc(m).value(5));

    MM::PcFromThetal pc(m, false);
    MM::PcFromThetal suction(m, true);
    EXPECT_NEAR(-1e5, pc.value(0.3 * (1 - 5.0 / 12)), 1e-9 * 1e5);
    EXPECT_NEAR(1e5, suction.value(0.3 * (1 - 5.0 / 12)), 1e-9 * 1e5);
    // over saturation the pressure rises with 1e7 Pa per m3/m3
    EXPECT_GT(pc.value(0.31), 0);

    // Kl = 1e-9 / sqrt(suction) on this material
    MM::KlFromThetal kl(m);
    EXPECT_FALSE(kl.useDl);
    EXPECT_NEAR(1e-12, kl.value(0.15), 1e-24);
    EXPECT_NEAR(1e-12, MM::KlFromLgPc(m).value(6), 1e-24);
    EXPECT_GT(MM::PsiFromThetal(m).value(0.15), 0);

    // Dl = Kl / rho_w times the slope of the capillary pressure of the
    // interval of pC(Theta_l) that holds Theta_l (here the single one)
    MM::DlFromThetal dl(m);
    ASSERT_EQ(2u, dl.pcSpline.size());
    const double slope = (-1 - -1e12) / 0.3;
    EXPECT_NEAR(1e-12 / 1000 * slope, dl.value(0.15), 1e-9 * 1e-12 / 1000 * slope);
    MM::DpcFromDThetal dpc(m);
    EXPECT_NEAR(slope, dpc.value(0.1), 1e-9 * slope);

    // vapour: the constant MEW at 23 C, seen at 20 C
    const double P = 0.35;
    const double thetaDry = theta.value(1e-3);
    EXPECT_NEAR(10 * 296.15 / 293.15 * P / (P - thetaDry), MM::MewFromRH(m).value(1e-3), 1e-9);
    EXPECT_NEAR(10.102336687702542, MM::MewFromRH(m).value(1e-12) * (P - theta.value(1e-12)) / P, 1e-9);
    const double kv = 2.662e-5 / (10 * 461.89 * 296.15) * (P - 0.15) / P;
    EXPECT_NEAR(kv, MM::KvFromThetal(m).value(0.15), 1e-12 * kv);
    EXPECT_NEAR(kv * 461.89 * 293.15, MM::DvFromThetal(m).value(0.15), 1e-12 * kv * 461.89 * 293.15);

    // thermal and air
    EXPECT_NEAR(0.5 + 0.56 * 0.1, MM::LambdaFromThetal(m).value(0.1), 1e-15);
    EXPECT_NEAR(0.5, MM::LambdaFromT(m).value(20), 1e-15);
    EXPECT_NEAR(1e-6 * (0.35 - 0.1) / 0.35, MM::KgFromThetal(m).value(0.1), 1e-18);
}


TEST(MaterialFunctors, flagsSwitchFunctorsOff) {
    struct Functor {
        const char * name;
        std::function<double(const Material &)> value;
    };
    const Functor functors[] = {
        {"RHFromThetal", [](const Material & m) { return MM::RHFromThetal(m).value(0.1); }},
        {"ThetalFromRH", [](const Material & m) { return MM::ThetalFromRH(m).value(0.5); }},
        {"ThetalFromLgPc", [](const Material & m) { return MM::ThetalFromLgPc(m).value(5); }},
        {"PcFromThetal", [](const Material & m) { return MM::PcFromThetal(m, false).value(0.1); }},
        {"DpcFromDThetal", [](const Material & m) { return MM::DpcFromDThetal(m).value(0.1); }},
        {"KvFromThetal", [](const Material & m) { return MM::KvFromThetal(m).value(0.1); }},
        {"DvFromThetal", [](const Material & m) { return MM::DvFromThetal(m).value(0.1); }},
        {"MewFromRH", [](const Material & m) { return MM::MewFromRH(m).value(0.5); }},
        {"KlFromThetal", [](const Material & m) { return MM::KlFromThetal(m).value(0.1); }},
        {"KlFromLgPc", [](const Material & m) { return MM::KlFromLgPc(m).value(5); }},
        {"PsiFromThetal", [](const Material & m) { return MM::PsiFromThetal(m).value(0.1); }},
        {"DlFromThetal", [](const Material & m) { return MM::DlFromThetal(m).value(0.1); }},
        {"KgFromThetal", [](const Material & m) { return MM::KgFromThetal(m).value(0.1); }},
        {"LambdaFromThetal", [](const Material & m) { return MM::LambdaFromThetal(m).value(0.1); }},
    };
    struct Case {
        const char * name;
        unsigned int flags;
        const char * zero;  ///< functors that give 0, blank-separated and blank-ended
    };
    const Case cases[] = {
        {"none", 0, ""},
        {"sealed", MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT,
         "RHFromThetal ThetalFromRH ThetalFromLgPc PcFromThetal DpcFromDThetal KvFromThetal DvFromThetal MewFromRH "
         "KlFromThetal KlFromLgPc PsiFromThetal DlFromThetal "},
        {"vapour tight", MaterialIdentification::VAPOR_TIGHT, "KvFromThetal DvFromThetal MewFromRH "},
        {"water tight", MaterialIdentification::WATER_TIGHT, "KlFromThetal KlFromLgPc PsiFromThetal DlFromThetal "},
        {"air tight", MaterialIdentification::AIR_TIGHT, "KgFromThetal "},
    };
    for (const Case & c : cases) {
        Material m = hygricMaterial(c.flags);
        for (const Functor & f : functors) {
            const bool zero = std::string(c.zero).find(std::string(f.name) + " ") != std::string::npos;
            const double v = f.value(m);
            if (zero)
                EXPECT_EQ(0, v) << c.name << ": " << f.name;
            else
                EXPECT_NE(0, v) << c.name << ": " << f.name;
        }
    }
}


TEST(MaterialFunctors, failuresAndEmptyTables) {
    // a storage function that cannot be evaluated: -1 from the guarded
    // vapour functors, the exception from the others
    Material m = hygricMaterial();
    m.m_moistureStorage.storageType = MoistureStorage::MST_NONE;
    EXPECT_EQ(-1, MM::KvFromThetal(m).value(0.1));
    EXPECT_EQ(-1, MM::DvFromThetal(m).value(0.1));
    EXPECT_THROW(MM::RHFromThetal(m).value(0.1), ZBL::Exception);
    EXPECT_THROW(MM::DpcFromDThetal pc(m), ZBL::Exception);

    // no liquid function: 0, the empty table is never read
    Material n = hygricMaterial();
    n.m_moistureTransport[0].functions[MoistureTransport::F_LGKL_THETA_L].clear();
    n.prepareCalculation();
    ASSERT_EQ(MoistureTransport::LTM_NONE, n.m_moistureTransport[0].liquidModel);
    EXPECT_EQ(0, MM::KlFromThetal(n).value(0.1));
    EXPECT_EQ(0, MM::DlFromThetal(n).value(0.1));
    EXPECT_EQ(0, MM::PsiFromThetal(n).value(0.1));
    // no inverse table: no capillary pressure spline
    n.m_moistureStorage.functions[MoistureStorage::F_PC_THETA_L_DE].clear();
    EXPECT_TRUE(MM::DlFromThetal(n).pcSpline.empty());
    EXPECT_TRUE(MM::DpcFromDThetal(n).pcSpline.empty());
    EXPECT_EQ(0, MM::DpcFromDThetal(n).value(0.1));

    // the constant MEW model without vapour model: infinite resistance
    Material w = hygricMaterial(MaterialIdentification::WATER_TIGHT);
    w.m_paraStorage[Material::MP_THETA_POR].clear();
    w.prepareCalculation();
    EXPECT_TRUE(std::isinf(MM::MewFromRH(w).value(0.5)));
}


TEST(MaterialFunctors, lambdaOverTemperature) {
    Material m;
    m.m_directions = 0;
    setTransport(m, Material::MP_LAMBDA, 0.5);
    m.m_thermalTransport[0].functions[MM::ThermalTransport::F_LAMBDA_T] = table({0, 23, 50}, {0.48, 0.5, 0.53});
    m.prepareCalculation();
    EXPECT_EQ(MM::LambdaFromT(m).value(20), MM::LambdaFromThetal(m).value(0));
    EXPECT_NEAR(0.48 + 0.02 * 20 / 23, MM::LambdaFromT(m).value(20), 1e-15);
    EXPECT_NEAR(0.515, MM::LambdaFromT(m).value(36.5), 1e-15);
}


TEST(MaterialFunctors, liquidTransportFromDiffusivity) {
    // the diffusivity that belongs to Kl = 1e-9 / sqrt(suction) on the
    // retention table linear in pC (see the moisture transport tests)
    Material m = hygricMaterial();
    MoistureTransport & mt = m.m_moistureTransport[0];
    mt.functions[MoistureTransport::F_LGKL_THETA_L].clear();
    std::vector<double> x, y;
    for (int i = 0; i <= 300; ++i) {
        x.push_back(i * 0.001);
        y.push_back(std::log10(1e-9 * std::log(10.0) / 25) + 6 - 20 * x.back());
    }
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table(x, y);
    m.prepareCalculation();
    ASSERT_EQ(MoistureTransport::LTM_DL, mt.liquidModel);

    MM::KlFromThetal kl(m);
    EXPECT_TRUE(kl.useDl);
    EXPECT_NEAR(1e-12, kl.value(0.15), 0.03e-12);
    MM::DlFromThetal dl(m);
    EXPECT_TRUE(dl.pcSpline.empty());
    EXPECT_NEAR(std::pow(10.0, y[150]), dl.value(0.15), 1e-12 * std::pow(10.0, y[150]));
}


TEST(MaterialFunctors, exampleMaterialRoundTrips) {
    Material m;
    m.read(ZBL::Path((std::filesystem::path(MORVENA_SOURCE_DIR) / "examples" / "materials" / "Brick_1.m6").string()));
    MM::RHFromThetal rh(m);
    MM::ThetalFromRH theta(m);
    for (double r = 0.05; r < 0.999; r += 0.05)
        EXPECT_NEAR(r, rh.value(theta.value(r)), 1e-9) << r;

    // Dl from the slope of the capillary pressure of the interval of
    // pC(Theta_l) that holds Theta_l, computed here from the table's points
    const ZBL::LinearSpline & inverse = m.m_moistureStorage.functions[MoistureStorage::F_PC_THETA_L_DE];
    MM::DlFromThetal dl(m);
    MM::KlFromThetal kl(m);
    for (std::size_t i = 1; i < inverse.size(); ++i) {
        const double a = inverse.x()[i - 1];
        const double b = inverse.x()[i];
        const double slope = (std::pow(10.0, inverse.y()[i - 1]) - std::pow(10.0, inverse.y()[i])) / (b - a);
        const double mid = 0.5 * (a + b);
        EXPECT_NEAR(kl.value(mid) / 1000 * slope, dl.value(mid), 1e-9 * kl.value(mid) / 1000 * slope) << mid;
    }
}
