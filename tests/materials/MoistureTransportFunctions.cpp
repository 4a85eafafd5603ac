#include <gtest/gtest.h>

#include <cmath>

#include "base/Exception.h"
#include "base/Path.h"

#include "materials/Material.h"
#include "materials/MoistureStorage.h"
#include "materials/MoistureTransport.h"

#include "FunctionFixtures.h"
#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

using MM::Material;
using MM::MoistureStorage;
using MM::MoistureTransport;

namespace {

const char * const WRAP = "Error initializing moisture transport functionality for calculation.";

/*! Vapour permeability of still air at 23 C (s). */
const double KV_AIR = 2.662e-5 / (461.89 * 296.15);

/*! A material with THETA_EFF 0.3, THETA_POR 0.35, MEW 10 and a retention
    table linear in pC from (0, 0.3) to (12, 0): Theta_l = 0.3 (1 - pC / 12). */
Material linearRetentionMaterial() {
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.3);
    setStorage(m, Material::MP_THETA_POR, 0.35);
    setTransport(m, Material::MP_MEW, 10);
    m.m_moistureStorage.functions[MoistureStorage::F_THETA_L_PC_DE] = table({0, 12}, {0.3, 0});
    m.m_moistureStorage.functions[MoistureStorage::F_PC_THETA_L_DE] = table({0, 0.3}, {12, 0});
    m.m_moistureStorage.prepareCalculation(m);
    return m;
}

/*! The first message texts of a preparation that fails. */
std::vector<std::string> failure(Material & m, int direction = 0) {
    try {
        m.m_moistureTransport[0].prepareCalculation(m, direction);
    }
    catch (ZBL::Exception & ex) {
        return chain(ex);
    }
    return {};
}

} // namespace


TEST(MoistureTransport, denormalisation) {
    MessageCapture messages;
    Material m;
    setStorage(m, Material::MP_THETA_EFF, 0.3);
    setStorage(m, Material::MP_THETA_POR, 0.4);
    setTransport(m, Material::MP_KLEFF, 1e-9);
    setTransport(m, Material::MP_DLEFF, 1e-8);
    setTransport(m, Material::MP_MEW, 10);
    MoistureTransport & mt = m.m_moistureTransport[0];
    mt.functions[MoistureTransport::F_LGKL_THETA_L] = table({0.0004, 0.5, 1.0008}, {-9, -3, 0.0005});
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table({0, 1}, {-4.9, 0});
    mt.functions[MoistureTransport::F_LGKV_THETA_L] = table({0, 0.5, 1}, {0, -2, -6});
    mt.denormalize(m);

    const ZBL::LinearSpline & kl = mt.functions[MoistureTransport::F_LGKL_THETA_L];
    ASSERT_EQ(3u, kl.size());
    EXPECT_NEAR(0.0004 * 0.3, kl.x()[0], 1e-15);
    EXPECT_NEAR(1.0008 * 0.3, kl.x()[2], 1e-15);
    EXPECT_NEAR(-18, kl.y()[0], 1e-12);
    EXPECT_NEAR(-8.9995, kl.y()[2], 1e-12);
    EXPECT_EQ(1, messages.count("Denormalizing Kl(Theta_l) spline.\n"));
    // a first value above -5 is not normalised
    EXPECT_EQ((std::vector<double>{-4.9, 0}), mt.functions[MoistureTransport::F_LGDL_THETA_L].y());
    EXPECT_EQ(0, messages.count("Denormalizing Dl(Theta_l) spline.\n"));
    // lgKv relative to still air divided by MEW, over THETA_POR
    const ZBL::LinearSpline & kv = mt.functions[MoistureTransport::F_LGKV_THETA_L];
    EXPECT_NEAR(std::log10(KV_AIR / 10), kv.y()[0], 1e-12);
    EXPECT_NEAR(-10.71084, kv.y()[0], 1e-5);
    EXPECT_NEAR(0.4, kv.x().back(), 1e-15);
    EXPECT_EQ(1, messages.count("Denormalizing Kv(Theta_l) spline.\n"));

    // scaled tables are not scaled again, even when they pass the test again
    Material n;
    setStorage(n, Material::MP_THETA_EFF, 1.0005);
    setTransport(n, Material::MP_KLEFF, 1.001);
    n.m_moistureTransport[0].functions[0] = table({0, 1}, {-9, 0});
    n.m_moistureTransport[0].denormalize(n);
    const std::vector<double> once = n.m_moistureTransport[0].functions[0].y();
    n.m_moistureTransport[0].denormalize(n);
    EXPECT_EQ(once, n.m_moistureTransport[0].functions[0].y());
    EXPECT_NEAR(1.0005, n.m_moistureTransport[0].functions[0].x().back(), 1e-15);
}


TEST(MoistureTransport, denormalisationErrors) {
    struct Case {
        const char * name;
        double       kleff;     ///< < 0: not given
        double       thetaEff;  ///< < 0: not given
        const char * message;
    };
    const Case cases[] = {
        {"KLEFF missing", -1, 0.3, "Require KLEFF parameter for denormalization of Kl_Thetal spline."},
        {"KLEFF zero", 0, 0.3, "Invalid KLEFF value (0 s) for denormalization of Kl_Thetal spline, must be > 0 s."},
        {"THETA_EFF missing", 1e-9, -1, "Require THETA_EFF parameter for denormalization of Kl_Thetal spline."},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        Material m;
        if (c.kleff >= 0)
            setTransport(m, Material::MP_KLEFF, c.kleff);
        if (c.thetaEff >= 0)
            setStorage(m, Material::MP_THETA_EFF, c.thetaEff);
        m.m_moistureTransport[0].functions[0] = table({0, 1}, {-9, 0});
        EXPECT_EQ((std::vector<std::string>{c.message, WRAP}), failure(m));
        // the table is left as it was
        EXPECT_EQ((std::vector<double>{0, 1}), m.m_moistureTransport[0].functions[0].x());
    }

    Material d;
    setTransport(d, Material::MP_DLEFF, -1);
    setStorage(d, Material::MP_THETA_EFF, 0.3);
    d.m_moistureTransport[0].functions[1] = table({0, 1}, {-9, 0});
    EXPECT_EQ("Invalid DLEFF value (-1 m2/s) for denormalization of Dl_Thetal spline, must be > 0 m2/s.",
              failure(d).front());
    Material v;
    setTransport(v, Material::MP_MEW, 0);
    setStorage(v, Material::MP_THETA_POR, 0.3);
    v.m_moistureTransport[0].functions[2] = table({0, 1}, {0, -9});
    EXPECT_EQ("Invalid MEW value (0 -) for denormalization of Kv_Thetal spline, must be > 0.", failure(v).front());
}


TEST(MoistureTransport, modelSelection) {
    // both liquid tables: the conductivity; the constant MEW for vapour
    Material m = linearRetentionMaterial();
    MoistureTransport & mt = m.m_moistureTransport[0];
    mt.functions[MoistureTransport::F_LGKL_THETA_L] = table({0, 0.3}, {-15, -9});
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table({0, 0.3}, {-12, -8});
    mt.prepareCalculation(m, 0);
    EXPECT_EQ(MoistureTransport::LTM_KL, mt.liquidModel);
    EXPECT_EQ(0, mt.liquidType());
    EXPECT_EQ(MoistureTransport::VTM_MEW, mt.vaporModel);
    EXPECT_EQ(2, mt.vapourType());
    EXPECT_EQ(10, mt.mewConstant);
    EXPECT_EQ(0.35, mt.thetaPorVapor);

    // no liquid table: no vapour model either, even with a vapour table
    Material n = linearRetentionMaterial();
    n.m_moistureTransport[0].functions[MoistureTransport::F_LGKV_THETA_L] = table({0, 0.35}, {-10, -12});
    n.m_moistureTransport[0].prepareCalculation(n, 0);
    EXPECT_EQ(MoistureTransport::LTM_NONE, n.m_moistureTransport[0].liquidModel);
    EXPECT_EQ(MoistureTransport::VTM_NONE, n.m_moistureTransport[0].vaporModel);
    EXPECT_EQ(0, n.m_moistureTransport[0].Kv_Thetal(0.1, 0.5));

    // WATER_TIGHT: vapour only, with the tables in their order of preference
    Material w = linearRetentionMaterial();
    w.m_identification.flags = MM::MaterialIdentification::WATER_TIGHT;
    w.m_moistureTransport[0].functions[MoistureTransport::F_MEW_RH] = table({0, 1}, {20, 5});
    w.m_moistureTransport[0].prepareCalculation(w, 0);
    EXPECT_EQ(MoistureTransport::LTM_NONE, w.m_moistureTransport[0].liquidModel);
    EXPECT_EQ(MoistureTransport::VTM_MEW_RH, w.m_moistureTransport[0].vaporModel);
    w.m_moistureTransport[0].functions[MoistureTransport::F_LGKV_THETA_L] = table({0, 0.35}, {-10, -12});
    w.m_moistureTransport[0].prepareCalculation(w, 0);
    EXPECT_EQ(MoistureTransport::VTM_KV, w.m_moistureTransport[0].vaporModel);

    // the direction matters only for the constant MEW
    Material x = linearRetentionMaterial();
    x.m_identification.flags = MM::MaterialIdentification::WATER_TIGHT;
    EXPECT_EQ((std::vector<std::string>{"Invalid value for material direction.", WRAP}), failure(x, 3));
    x.m_moistureTransport[0].functions[MoistureTransport::F_LGKV_THETA_L] = table({0, 0.35}, {-10, -12});
    EXPECT_NO_THROW(x.m_moistureTransport[0].prepareCalculation(x, 3));

    // MEW_V missing for direction v: a warning, no vapour model
    MessageCapture messages;
    x.m_moistureTransport[1].prepareCalculation(x, 1);
    EXPECT_EQ(MoistureTransport::VTM_NONE, x.m_moistureTransport[1].vaporModel);
    EXPECT_EQ(1, messages.count("Parameter MEW_V missing for standard vapor diffusion model."));
}


TEST(MoistureTransport, vapourPermeability) {
    // air with MEW 1 and no table: still air
    Material air;
    air.m_identification.flags = MM::MaterialIdentification::AIR;
    setTransport(air, Material::MP_MEW, 1);
    MoistureTransport & mt = air.m_moistureTransport[0];
    mt.prepareCalculation(air, 0);
    ASSERT_EQ(MoistureTransport::VTM_MEW, mt.vaporModel);
    EXPECT_EQ(1.0, mt.thetaPorVapor);
    EXPECT_EQ(MoistureTransport::LTM_NONE, mt.liquidModel);
    EXPECT_NEAR(1.94607e-10, mt.Kv_Thetal(0, 0.5), 1e-15);
    EXPECT_NEAR(KV_AIR * 0.75, mt.Kv_Thetal(0.25, 0.5), 1e-22);
    // full pores: the lower limit, never 0 or negative
    EXPECT_EQ(1e-20, mt.Kv_Thetal(1, 0.5));
    EXPECT_EQ(1e-20, mt.Kv_Thetal(1.5, 0.5));

    // mew(RH) table
    Material w = linearRetentionMaterial();
    w.m_identification.flags = MM::MaterialIdentification::WATER_TIGHT;
    w.m_moistureTransport[0].functions[MoistureTransport::F_MEW_RH] = table({0, 1}, {20, 5});
    w.m_moistureTransport[0].prepareCalculation(w, 0);
    EXPECT_NEAR(KV_AIR / 12.5 * (0.35 - 0.07) / 0.35, w.m_moistureTransport[0].Kv_Thetal(0.07, 0.5), 1e-22);

    // lgKv table: no lower limit
    w.m_moistureTransport[0].functions[MoistureTransport::F_LGKV_THETA_L] = table({0, 0.35}, {-25, -27});
    w.m_moistureTransport[0].prepareCalculation(w, 0);
    EXPECT_NEAR(1e-25, w.m_moistureTransport[0].Kv_Thetal(0, 0.5), 1e-37);
    EXPECT_NEAR(1e-26, w.m_moistureTransport[0].Kv_Thetal(0.175, 0.5), 1e-38);
}


TEST(MoistureTransport, liquidMonotonyWarnsOnce) {
    MessageCapture messages;
    Material m = linearRetentionMaterial();
    m.m_identification.name.setEncodedString("EN: Brick");
    // slopes 0.5, -0.1, 0.3, -0.2
    m.m_moistureTransport[0].functions[0] = table({0, 1, 2, 3, 4}, {-12, -11.5, -11.6, -11.3, -11.5});
    m.m_moistureTransport[0].prepareCalculation(m, 0);
    int found = 0;
    for (const auto & e : messages.entries)
        if (e.text.find("Check for monotonic liquid conductivity function failed") != std::string::npos)
            ++found;
    EXPECT_EQ(1, found);
    EXPECT_EQ(1, messages.count("Check for monotonic liquid conductivity function failed for material 'Brick'. "
                                "Invalid spline data for lgKl(Thetal), found negative slope in interval #1."));
}


TEST(MoistureTransport, kirchhoffPotentialFromConductivity) {
    // Theta_l = 0.3 (1 - pC / 12) and lgKl = -15 + 20 Theta_l give
    // Kl = 1e-9 s^-0.5 with s = -p_l the suction, so the potential counted
    // from -1e10 Pa is 2e-9 (1e5 - sqrt(s)).
    Material m = linearRetentionMaterial();
    MoistureTransport & mt = m.m_moistureTransport[0];
    mt.functions[0] = table({0, 0.3}, {-15, -9});
    mt.prepareCalculation(m, 0);
    ASSERT_EQ(MoistureTransport::LTM_KL, mt.liquidModel);
    const ZBL::LinearSpline & psi = mt.psi;
    ASSERT_TRUE(psi.valid);
    EXPECT_EQ(0, psi.x().front());
    EXPECT_EQ(0, psi.y().front());
    for (std::size_t i = 1; i < psi.size(); ++i)
        EXPECT_GT(psi.x()[i], psi.x()[i - 1]) << i;
    // the last point lies 200000 Pa above saturation
    EXPECT_NEAR(0.3 + 0.02, psi.x().back(), 1e-12);

    const MoistureStorage & ms = m.m_moistureStorage;
    for (double e : {9.0, 7.0, 5.0, 3.0, 2.5}) {
        const double theta = ms.Thetal_pl(-std::pow(10.0, e), 293.15);
        const double exact = 2e-9 * (1e5 - std::pow(10.0, e / 2));
        EXPECT_NEAR(exact, mt.Psi_Thetal(theta), 1e-4 * exact) << e;
    }

    // under LTM_KL the state form is the plain conductivity
    EXPECT_EQ(mt.Kl_Thetal(0.15), mt.Kl_Thetal_pl(0.15, -1e6, mt.Psi_Thetal(0.15), m));
    EXPECT_NEAR(1e-12, mt.Kl_Thetal(0.15), 1e-24);

    // a second preparation gives the same potential
    const ZBL::LinearSpline once = psi;
    mt.prepareCalculation(m, 0);
    EXPECT_EQ(once.x(), mt.psi.x());
    EXPECT_EQ(once.y(), mt.psi.y());
}


TEST(MoistureTransport, kirchhoffPotentialFromDiffusivity) {
    // the same material given by its diffusivity Dl = Kl / rho_w dp/dTheta:
    // lgDl = log10(1e-9 ln10 / 25) + 6 - 20 Theta_l, whose potential counted
    // from Theta_l = 0 is 2e-3 (1 - 10^(-20 Theta_l))
    Material m = linearRetentionMaterial();
    MoistureTransport & mt = m.m_moistureTransport[0];
    std::vector<double> x, y;
    for (int i = 0; i <= 300; ++i) {
        x.push_back(i * 0.001);
        y.push_back(std::log10(1e-9 * std::log(10.0) / 25) + 6 - 20 * x.back());
    }
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table(x, y);
    MessageCapture messages;
    mt.prepareCalculation(m, 0);
    ASSERT_EQ(MoistureTransport::LTM_DL, mt.liquidModel);
    // this diffusivity falls with the water content; the warning names the
    // material by its name when it has no file
    m.m_identification.name.setEncodedString("EN: Linear");
    mt.prepareCalculation(m, 0);
    m.m_filePath = ZBL::Path("/db/Linear_12.m6");
    mt.prepareCalculation(m, 0);
    const std::string text = "'. Invalid spline data for lgDl(Thetal), found negative slope in interval #0.";
    EXPECT_EQ(1, messages.count("Check for monotonic liquid conductivity function failed for material 'Linear" + text));
    EXPECT_EQ(1, messages.count("Check for monotonic liquid conductivity function failed for material "
                                "'Linear_12.m6" + text));
    EXPECT_EQ(1, mt.liquidType());
    // The integration starts at (0, D = 0) and ignores the table's first
    // point: its first segment holds half of rho_w Dl(0.001) times 0.001
    // instead of the integral over [0, 0.001].
    auto integral = [](double theta) { return 2e-3 * (1 - std::pow(10.0, -20 * theta)); };
    const double firstSegment = 0.5 * 0.001 * 1000 * 1e-9 * std::log(10.0) / 25 * std::pow(10.0, 6 - 20 * 0.001);
    for (double theta : {0.01, 0.05, 0.15, 0.25, 0.3}) {
        const double exact = integral(theta) - integral(0.001) + firstSegment;
        EXPECT_NEAR(exact, mt.Psi_Thetal(theta), 1e-3 * exact) << theta;
    }
    // the end point at +1000 Pa
    EXPECT_NEAR(0.3 + 1e-4, mt.psi.x().back(), 1e-12);

    // Kl at a state from the potential: 1e-9 / sqrt(1e6) at -1e6 Pa (the
    // potential is piecewise linear, so within the table's resolution)
    const double theta = m.m_moistureStorage.Thetal_pl(-1e6, 293.15);
    EXPECT_NEAR(1e-12, mt.Kl_Thetal_pl(theta, -1e6, mt.Psi_Thetal(theta), m), 0.03e-12);
}


TEST(MoistureTransport, kirchhoffPotentialEdgeCases) {
    // one diffusivity point: a flat potential up to Theta_l(+1000 Pa)
    Material m = linearRetentionMaterial();
    MoistureTransport & mt = m.m_moistureTransport[0];
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table({0.1}, {-8});
    mt.prepareCalculation(m, 0);
    EXPECT_EQ((std::vector<double>{0, 0.3001}), mt.psi.x());
    EXPECT_EQ((std::vector<double>{0, 0}), mt.psi.y());

    // the table's first point is skipped: the first segment runs from (0, 0)
    mt.functions[MoistureTransport::F_LGDL_THETA_L] = table({0.02, 0.1, 0.2}, {-8, -7, -6});
    mt.prepareCalculation(m, 0);
    ASSERT_EQ(4u, mt.psi.size());
    EXPECT_EQ(0.1, mt.psi.x()[1]);
    EXPECT_NEAR(1e-4 * 0.5 * 0.1, mt.psi.y()[1], 1e-18);   // (0 + 1000 * 1e-7) / 2 * 0.1

    // a THETA_EFF above what the storage function reaches over saturation
    Material bad = linearRetentionMaterial();
    bad.m_moistureTransport[0].functions[0] = table({0, 0.3}, {-15, -9});
    setStorage(bad, Material::MP_THETA_EFF, 0.5);
    EXPECT_EQ((std::vector<std::string>{"Error while generating Psi spline!", WRAP}), failure(bad));
    EXPECT_TRUE(bad.m_moistureTransport[0].psi.empty());

    // an unprepared storage function
    Material unprepared;
    setStorage(unprepared, Material::MP_THETA_EFF, 0.3);
    unprepared.m_moistureTransport[0].functions[0] = table({0, 0.3}, {-15, -9});
    EXPECT_EQ((std::vector<std::string>{"Unsupported type of moisture storage function or missing initialisation.",
                                        "Error while generating Psi spline!", WRAP}), failure(unprepared));
}


TEST(MoistureTransport, emptyTablesGiveZero) {
    MoistureTransport mt;
    EXPECT_EQ(0, mt.Kl_Thetal(0.1));
    EXPECT_EQ(0, mt.Dl_Thetal(0.1));
    EXPECT_EQ(0, mt.Psi_Thetal(0.1));
    EXPECT_EQ(0, mt.Kv_Thetal(0.1, 0.5));
}
