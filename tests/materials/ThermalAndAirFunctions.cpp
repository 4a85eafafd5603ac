/*
 * Checks the preparation and evaluation of the thermal transport, thermal storage and air
 * transport sections, each used directly on a material filled in by hand. prepareCalculation()
 * reads the base parameters, picks a model type, scales normalised tables and checks them;
 * lambda() and Kg_Thetal() then evaluate that model, and return 0 before it. Preparation may also
 * write to the material, such as its AIR_TIGHT flag or missing storage parameters of air, so the
 * order of calls on one material matters. Findings arrive either as messages, recorded by
 * MessageCapture, or as exception chains, collected by failure().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "base/Exception.h"

#include "materials/AirTransport.h"
#include "materials/Material.h"
#include "materials/ThermalStorage.h"
#include "materials/ThermalTransport.h"

#include "FunctionFixtures.h"
#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

using MM::AirTransport;
using MM::Material;
using MM::ThermalStorage;
using MM::ThermalTransport;

namespace {

// Runs f and returns the texts of its exception chain, innermost cause first. An empty result
// means that nothing was thrown; exceptions other than ZBL::Exception pass through to the test
// framework.
std::vector<std::string> failure(std::function<void()> f) {
    try {
        f();
    }
    catch (ZBL::Exception & ex) {
        return chain(ex);
    }
    return {};
}

} // namespace


TEST(ThermalTransport, standardModelFromLambda) {
    Material m;
    setTransport(m, Material::MP_LAMBDA, 0.04);
    ThermalTransport & tt = m.m_thermalTransport[0];
    EXPECT_EQ(0, tt.lambda(0.1, 293.15, 0));    // not prepared
    tt.prepareCalculation(m, 0);
    // Type 3 is the model without tables: LAMBDA plus 0.56 per unit of liquid content plus 2.33
    // per unit of ice content.
    EXPECT_EQ(3, tt.lambdaType());
    EXPECT_NEAR(0.096, tt.lambda(0.1, 293.15, 0), 1e-15);             // 0.04 + 0.56 * 0.1
    EXPECT_NEAR(0.2125, tt.lambda(0.1, 293.15, 0.05), 1e-15);         // + 2.33 * 0.05
}


TEST(ThermalTransport, normalisedTables) {
    MessageCapture messages;
    Material m;
    m.m_identification.name.setEncodedString("EN: Stone |DE: Stein");
    setTransport(m, Material::MP_LAMBDA, 0.5);
    ThermalTransport & tt = m.m_thermalTransport[0];
    // The value 1.0 at 23 C marks the table as normalised, so preparation multiplies it by LAMBDA:
    // 0.9, 1.0 and 1.1 become 0.45, 0.5 and 0.55. The table is in Celsius while lambda() takes
    // Kelvin.
    tt.functions[ThermalTransport::F_LAMBDA_T] = table({0, 23, 50}, {0.9, 1.0, 1.1});
    tt.prepareCalculation(m, 0);
    EXPECT_EQ(1, tt.lambdaType());
    const std::vector<double> & y = tt.functions[ThermalTransport::F_LAMBDA_T].y();
    EXPECT_NEAR(0.45, y[0], 1e-15);
    EXPECT_NEAR(0.5, y[1], 1e-15);
    EXPECT_NEAR(0.55, y[2], 1e-15);
    EXPECT_EQ(1, messages.count("Denormalizing lambda(T) spline.\n"));
    EXPECT_NEAR(0.5, tt.lambda(0.3, 296.15, 0.1), 1e-15);   // no moisture and no ice term
    // 11.5 C lies halfway between the points at 0 and 23 C, hence the mean of 0.45 and 0.5.
    EXPECT_NEAR(0.475, tt.lambda(0, 273.15 + 11.5, 0), 1e-15);
    EXPECT_EQ(0u, messages.ofType(ZBL::MSG_WARNING).size());

    Material n;
    n.m_identification.name.setEncodedString("EN: Stone |DE: Stein");
    setTransport(n, Material::MP_LAMBDA, 0.6);
    setStorage(n, Material::MP_THETA_POR, 0.3);
    setStorage(n, Material::MP_THETA_EFF, 0.28);
    ThermalTransport & tn = n.m_thermalTransport[0];
    // Both axes are normalised here. The contents are scaled by THETA_POR, 1 * 0.3 = 0.3, and the
    // conductivities by LAMBDA, 1.5 * 0.6 = 0.9.
    tn.functions[ThermalTransport::F_LAMBDA_THETA_L] = table({0, 1}, {1, 1.5});
    tn.prepareCalculation(n, 0);
    EXPECT_EQ(0, tn.lambdaType());
    EXPECT_NEAR(0.3, tn.functions[0].x()[1], 1e-15);
    EXPECT_NEAR(0.6, tn.functions[0].y()[0], 1e-15);
    EXPECT_NEAR(0.9, tn.functions[0].y()[1], 1e-15);
    // The scaled table ends at THETA_POR but is compared with THETA_EFF, so the two different
    // values cause the message. It does not stop the preparation: the type is set and lambda()
    // works.
    EXPECT_EQ(1, messages.count("Material 'Stone' has an invalid lambda(Theta_l) spline:\nThe maximum Thetal value "
                                "(0.3 m3/m3) should be equal to 'THETA_EFF' (0.28 m3/m3)!"));
    // Halfway along the table gives 0.75, and the ice term is added on top. The temperature has no
    // influence on type 0.
    EXPECT_NEAR(0.75 + 2.33 * 0.01, tn.lambda(0.15, 250, 0.01), 1e-15);
}


TEST(ThermalTransport, bothTablesScaleLambda) {
    MessageCapture messages;
    Material m;
    setTransport(m, Material::MP_LAMBDA, 0.8);
    ThermalTransport & tt = m.m_thermalTransport[0];
    tt.functions[ThermalTransport::F_LAMBDA_THETA_L] = table({0, 0.2}, {1, 2});
    tt.functions[ThermalTransport::F_LAMBDA_T] = table({-20, 23, 60}, {0.9, 1, 1.2});
    tt.prepareCalculation(m, 0);
    EXPECT_EQ(2, tt.lambdaType());
    EXPECT_EQ((std::vector<double>{1, 2}), tt.functions[0].y());      // neither is scaled
    // Type 2 multiplies both factors by LAMBDA: 1.5 at a content of 0.1, 0.9 at 253.15 K or -20 C,
    // and 0.8. The ice term is added afterwards and is not scaled.
    EXPECT_NEAR(1.5 * 0.9 * 0.8 + 2.33 * 0.02, tt.lambda(0.1, 253.15, 0.02), 1e-15);
    EXPECT_EQ(0u, messages.ofType(ZBL::MSG_WARNING).size());

    // With both tables present, lambda(T) is a pure factor and has to be 1 at 23 C; a deviation of
    // 0.002 is already reported.
    tt.functions[ThermalTransport::F_LAMBDA_T] = table({-20, 23, 60}, {0.9, 1.002, 1.2});
    tt.prepareCalculation(m, 0);
    EXPECT_EQ(1, messages.count("Material '' has an invalid lambda(T) spline:\nThe lambda(T) scaling value (1.002) "
                                "at 23 C must be 1!"));
}


TEST(ThermalTransport, missingParametersAndDirections) {
    MessageCapture messages;
    Material m;
    setTransport(m, Material::MP_LAMBDA, 0.5);
    m.m_thermalTransport[1].prepareCalculation(m, 1);
    // Without its LAMBDA_V the direction gets type 4, which yields a conductivity of 0 and a
    // message instead of an exception.
    EXPECT_EQ(4, m.m_thermalTransport[1].lambdaType());
    EXPECT_EQ(0, m.m_thermalTransport[1].lambda(0.1, 293.15, 0));
    EXPECT_EQ(1, messages.count("Parameter LAMBDA_V missing for thermal transport model."));

    // Only the direction argument is out of range; the object is a valid one, so the check inside
    // prepareCalculation() is what answers.
    EXPECT_EQ((std::vector<std::string>{"Invalid value for material direction.",
                                        "Error initializing thermal transport functionality for calculation."}),
              failure([&] { m.m_thermalTransport[0].prepareCalculation(m, 3); }));

    // a normalised table without LAMBDA is not scaled by 0
    Material n;
    n.m_thermalTransport[0].functions[ThermalTransport::F_LAMBDA_T] = table({0, 23}, {0.95, 1});
    n.m_thermalTransport[0].prepareCalculation(n, 0);
    EXPECT_EQ((std::vector<double>{0.95, 1}), n.m_thermalTransport[0].functions[1].y());
}


TEST(ThermalTransport, preparingTwiceScalesOnce) {
    Material m;
    // After the first scaling the value at 23 C is 1.0005, close enough to 1 to look normalised
    // still. Scaling again would give about 1.0010, so this LAMBDA shows whether a second
    // preparation leaves the table alone.
    setTransport(m, Material::MP_LAMBDA, 1.0005);
    ThermalTransport & tt = m.m_thermalTransport[0];
    tt.functions[ThermalTransport::F_LAMBDA_T] = table({0, 23, 50}, {0.9, 1.0, 1.1});
    tt.prepareCalculation(m, 0);
    const std::vector<double> once = tt.functions[1].y();
    tt.prepareCalculation(m, 0);
    EXPECT_EQ(once, tt.functions[1].y());
    EXPECT_NEAR(1.0005, tt.lambda(0, 296.15, 0), 1e-15);
}


TEST(ThermalStorage, inverseFunction) {
    MessageCapture messages;
    Material m;
    ThermalStorage & ts = m.m_thermalStorage;
    ts.prepareCalculation(m);
    // Without u(T) there is nothing to invert, and that is not an error.
    EXPECT_TRUE(ts.functions[ThermalStorage::F_T_U].empty());

    // The inverse swaps the axes and needs strictly increasing energies. Of the two points with u
    // = 5 the first one, at 10, is kept and the one at 20 is dropped.
    ts.functions[ThermalStorage::F_U_T].setValues({0, 10, 20, 30}, {0, 5, 5, 9});
    ts.prepareCalculation(m);
    EXPECT_EQ((std::vector<double>{0, 5, 9}), ts.functions[ThermalStorage::F_T_U].x());
    EXPECT_EQ((std::vector<double>{0, 10, 30}), ts.functions[ThermalStorage::F_T_U].y());
    EXPECT_EQ(1, messages.count("Duplicate x-value 5 found (and skipped)."));

    // only u(T) is written
    std::ostringstream out;
    // The derived T(u) stays out of the output, and u(T) still has all four points, since the
    // duplicate was skipped in the inverse only.
    ts.write(out, 0, 3, false);
    EXPECT_EQ("\n[THERMAL_STORAGE]\n  FUNCTION =              u(T)\n"
              "      0                10               20               30               \n"
              "      0                5                5                9                \n\n", out.str());

    // The energy falls from 5 to 3, so no unique temperature belongs to each energy. The inverse
    // left from the previous call must not survive the failure, or it would no longer match u(T).
    ts.functions[ThermalStorage::F_U_T].setValues({0, 10, 20}, {0, 5, 3});
    EXPECT_EQ((std::vector<std::string>{"Error generating inverse thermal storage function T(u):\nX values are not "
                                        "strictly monotonic increasing (at position/index 1).",
                                        "Error initializing moisture storage functionality for calculation."}),
              failure([&] { ts.prepareCalculation(m); }));
    EXPECT_TRUE(ts.functions[ThermalStorage::F_T_U].empty());
}


TEST(AirTransport, standardModel) {
    Material m;
    setTransport(m, Material::MP_KG, 1e-5);
    setStorage(m, Material::MP_THETA_POR, 0.2);
    AirTransport & at = m.m_airTransport[0];
    EXPECT_EQ(0, at.Kg_Thetal(0));      // not prepared
    at.prepareCalculation(m, 0);
    EXPECT_EQ(1, at.kgType());
    // The permeability falls linearly as KG * (1 - Theta_l / 0.2): 0.1 gives 5e-6 and 0.199 gives
    // 5e-8. Between 0.199 and 0.2 a smooth step leads to 0, with half of 5e-8 in the middle, and
    // above 0.2 it stays 0. Negative contents are not cut off: -0.1 gives 1.5e-5.
    const double cases[][2] = {
        {0, 1e-5}, {0.1, 5e-6}, {0.199, 5e-8}, {0.1995, 2.5e-8}, {0.2, 0}, {0.3, 0}, {-0.1, 1.5e-5},
    };
    for (const auto & c : cases)
        EXPECT_NEAR(c[1], at.Kg_Thetal(c[0]), 1e-12 * 1e-5) << c[0];
    // the smooth step is continuous at both of its ends
    EXPECT_NEAR(at.Kg_Thetal(0.199), at.Kg_Thetal(0.199 + 1e-12), 1e-15);
    EXPECT_NEAR(0, at.Kg_Thetal(0.2 - 1e-12), 1e-15);
}


TEST(AirTransport, airTightAndSaturationContent) {
    MessageCapture messages;
    const std::string airTight = "No KG in base parameter section given. Material is set to air tight.";
    Material m;
    setStorage(m, Material::MP_THETA_POR, 0.2);
    setTransport(m, Material::MP_KG, 1e-5);
    // Only KG is set, so direction 2 lacks its KG_W. That makes the whole material air tight, not
    // just this direction.
    m.m_airTransport[2].prepareCalculation(m, 2);
    EXPECT_EQ(2, m.m_airTransport[2].kgType());
    EXPECT_TRUE(m.m_identification.flags & MM::MaterialIdentification::AIR_TIGHT);
    EXPECT_EQ(1, messages.count(airTight));
    EXPECT_EQ(1, messages.count("Parameter KG_W missing for standard airflow model."));
    // an air tight material stops at once in every direction
    m.m_airTransport[0].prepareCalculation(m, 0);
    // KG is present for direction 0, but the flag set by the previous call decides first. The
    // message count therefore stays at 1.
    EXPECT_EQ(2, m.m_airTransport[0].kgType());
    EXPECT_EQ(1, messages.count(airTight));

    // THETA_EFF when THETA_POR is missing
    Material e;
    setStorage(e, Material::MP_THETA_EFF, 0.15);
    setTransport(e, Material::MP_KG, 1e-5);
    e.m_airTransport[0].prepareCalculation(e, 0);
    EXPECT_EQ(0.15, e.m_airTransport[0].thetaSat);
    EXPECT_EQ(1, messages.count("Parameter THETA_POR missing for standard airflow model."));

    // neither: an error, except for air, which is given both as 1 m3/m3
    Material n;
    setTransport(n, Material::MP_KG, 1e-5);
    EXPECT_EQ((std::vector<std::string>{"THETA_POR or THETA_EFF necessary for air flow model.",
                                        "Error initializing air transport functionality for calculation."}),
              failure([&] { n.m_airTransport[0].prepareCalculation(n, 0); }));
    // The same object that has just failed now succeeds; for air both missing contents are written
    // into the material as 1, and thetaSat takes that value.
    n.m_identification.flags = MM::MaterialIdentification::AIR;
    n.m_airTransport[0].prepareCalculation(n, 0);
    EXPECT_EQ(1.0, n.m_airTransport[0].thetaSat);
    EXPECT_EQ("THETA_POR", n.m_paraStorage[Material::MP_THETA_POR].name);
    EXPECT_EQ(1.0, n.m_paraStorage[Material::MP_THETA_POR].value);
    EXPECT_EQ("m3/m3", n.m_paraStorage[Material::MP_THETA_EFF].IO_unit.name());
    EXPECT_EQ(1.0, n.m_paraStorage[Material::MP_THETA_EFF].value);

    EXPECT_EQ((std::vector<std::string>{"Invalid value for material direction.",
                                        "Error initializing air transport functionality for calculation."}),
              failure([&] { n.m_airTransport[0].prepareCalculation(n, -1); }));
}


TEST(AirTransport, tableChecks) {
    const std::string prefix = "Material 'Brick' has an invalid Kg(Theta_l) spline:\n";
    struct Case {
        std::vector<double> x, y;
        std::string         message;    ///< empty: passes
    };
    // Each failing case breaks one rule against KG = 1e-5 and THETA_POR = 0.2. A permeability of 0
    // passes and a negative one does not. The last content may fall short by 0.0005 or run on to
    // 0.25, but 0.18 is refused.
    const Case cases[] = {
        {{0, 0.2}, {1e-5, 1e-9}, ""},
        {{0, 0.1995}, {1e-5, 0}, ""},
        {{0, 0.25}, {1e-5, 0}, ""},
        {{0, 0.2}, {1e-5, -1e-9}, prefix + "the Kg spline must be higher than 0!"},
        {{0.01, 0.2}, {1e-5, 1e-9}, prefix + "the minimum Theta_l value (0.01 m3/m3) should be zero!"},
        {{0, 0.18}, {1e-5, 1e-9}, prefix + "the maximum Thetal value (0.18 m3/m3) should be equal to 'THETA_POR' "
                                           "(0.2 m3/m3)!"},
        {{0, 0.2}, {0.01, 1e-9}, prefix + "the Kg-value (0.01 s) at zero must match KG_DRY (1e-05 s)!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.message);
        Material m;
        m.m_identification.name.setEncodedString("EN: Brick");
        setTransport(m, Material::MP_KG, 1e-5);
        setStorage(m, Material::MP_THETA_POR, 0.2);
        AirTransport & at = m.m_airTransport[0];
        at.functions[0] = table(c.x, c.y);
        // Unlike the findings about lambda tables above, a failed check of a Kg table ends the
        // preparation with an exception.
        const std::vector<std::string> texts = failure([&] { at.prepareCalculation(m, 0); });
        if (c.message.empty()) {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(0, at.kgType());
            // The passing tables start at a content of 0, so the line through both points can be
            // written with x[1] alone; ending at 0.25 it gives 6e-6 at 0.1.
            EXPECT_NEAR(c.y[0] + (c.y[1] - c.y[0]) * 0.1 / c.x[1], at.Kg_Thetal(0.1), 1e-20);
        }
        else {
            EXPECT_EQ((std::vector<std::string>{c.message,
                                                "Error initializing air transport functionality for calculation."}),
                      texts);
        }
    }
}
