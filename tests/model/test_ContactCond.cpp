#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/Exception.h"
#include "model/MorContactCond.h"

#include "ConditionTestSupport.h"

using MORVENA::MorContactCond;
using condition_test::CaptureHandler;
using condition_test::line;
using condition_test::written;

namespace {

const double SD_FACTOR = 293.15 * 461.89 / 2.662e-5;

MorContactCond readCond(const std::string & text) {
    MorContactCond c;
    c.read(text);
    return c;
}

/*! The entry text without its header line, as the conditions section hands it over. */
std::string body(const std::string & entry) {
    return entry.substr(entry.find('\n') + 1);
}

std::string spline(const char * a, const char * b) {
    // each value left-aligned in 15 characters followed by two blanks
    std::string s = a;
    s.resize(15, ' ');
    std::string t = b;
    t.resize(15, ' ');
    return s + "  " + t + "  ";
}

} // namespace


TEST(ContactCond, DefaultsAndMinimalEntry) {
    MorContactCond c;
    c.name = "R";
    EXPECT_EQ(written(c, 0), "[CONTACT_COND]\n" + line(2, "TYPE", "ADDITIONAL_RESISTANCE") + line(2, "NAME", "R") + "\n");
    EXPECT_NO_THROW(c.checkParameters());

    MorContactCond r = readCond("NAME = R\n");
    EXPECT_EQ(r.condition, MorContactCond::ADDITIONAL_RESISTANCE);
    EXPECT_EQ(r.kind, MorContactCond::NUM_K);
    EXPECT_TRUE(r.sdPositiveDirection);

    EXPECT_TRUE(readCond("SD_POSITIVE_DIRECTION = YES\n").sdPositiveDirection);
    EXPECT_FALSE(readCond("SD_POSITIVE_DIRECTION = true\n").sdPositiveDirection);

    EXPECT_TRUE(MorContactCond::conditionKinds().at(MorContactCond::FOIL).empty());
    EXPECT_EQ(MorContactCond::conditionKinds().at(MorContactCond::FOIL_ADAPTIVE).size(), 2u);
}


TEST(ContactCond, AdaptiveFoilRoundTripIsExact) {
    const std::string entry =
        "    [CONTACT_COND]\n"
        + line(6, "TYPE", "FOIL_ADAPTIVE") + line(6, "NAME", "Vario") + line(6, "KIND", "DIRECTION_DEPENDENT")
        + line(6, "VAPDIFFRES", "2 m") + line(6, "WEIGHT_FACTOR_POS", "0.5 -")
        + line(6, "SCALING_A_NEG", "0.1 -") + line(6, "SCALING_B_NEG", "0 -") + line(6, "SCALING_C_NEG", "0.002 -")
        + line(6, "FUNCTION", "sd+(rh)") + "          " + spline("0", "1") + "\n          " + spline("2", "0.2") + "\n"
        + line(6, "FUNCTION", "sd-(rh)") + "          " + spline("0", "1") + "\n          " + spline("4", "0.4") + "\n"
        + line(6, "SD_POSITIVE_DIRECTION", "no") + line(6, "FOIL_NAME", "Vario KM") + "\n";
    MorContactCond c = readCond(body(entry));
    EXPECT_EQ(c.kind, MorContactCond::DIRECTION_DEPENDENT);
    EXPECT_FALSE(c.sdPositiveDirection);
    EXPECT_EQ(c.functions[MorContactCond::F_SD_NEG].y(), (std::vector<double>{ 4, 0.4 }));
    EXPECT_EQ(written(c, 4), entry);
    EXPECT_NO_THROW(c.checkParameters());
}


TEST(ContactCond, FoilWritesOnlyItsParameters) {
    MorContactCond c = readCond("TYPE = FOIL\nNAME = PE\nHEATCONDRES = 0.1 m2K/W\nVAPDIFFRES = 100 m\nFOIL_NAME = PE foil\n");
    EXPECT_EQ(c.para[MorContactCond::CP_HEATCONDRES].name, "HEATCONDRES");
    const std::string text = written(c, 0);
    EXPECT_EQ(text.find("HEATCONDRES"), std::string::npos);
    EXPECT_EQ(text.find("KIND"), std::string::npos);
    EXPECT_NE(text.find(line(2, "VAPDIFFRES", "100 m")), std::string::npos);

    // one scaling parameter brings its two partners with the value 0 -
    MorContactCond a = readCond("TYPE = FOIL_ADAPTIVE\nNAME = A\nSCALING_B_POS = 0.5 -\n");
    const std::string atext = written(a, 0);
    const std::string scaling = line(2, "SCALING_A_POS", "0 -") + line(2, "SCALING_B_POS", "0.5 -")
                              + line(2, "SCALING_C_POS", "0 -");
    EXPECT_NE(atext.find(scaling), std::string::npos);
    EXPECT_EQ(atext.find("_NEG"), std::string::npos);
    MorContactCond back = readCond(body(atext));
    for (int p : { MorContactCond::CP_SCALING_A_POS, MorContactCond::CP_SCALING_B_POS, MorContactCond::CP_SCALING_C_POS })
        EXPECT_FALSE(back.para[p].name.empty());
    EXPECT_EQ(written(back, 0), atext);
}


TEST(ContactCond, KindNoneKeepsTheLinesAfterIt) {
    // an interface type without kind has no KIND keyword: the line is left
    // out and the parameters are still written
    MorContactCond c = readCond("TYPE = AIR_MAT_HEATCOND\nNAME = H\nEXCOEFF = 8 W/m2K\n");
    EXPECT_EQ(c.kind, MorContactCond::NUM_K);
    CaptureHandler h;
    const std::string text = written(c, 0);
    EXPECT_TRUE(h.entries.empty());
    EXPECT_EQ(text, "[CONTACT_COND]\n" + line(2, "TYPE", "AIR_MAT_HEATCOND") + line(2, "NAME", "H")
                    + line(2, "EXCOEFF", "8 W/m2K") + "\n");
    EXPECT_EQ(written(readCond(body(text)), 0), text);
}


TEST(ContactCond, ReadFailures) {
    struct Case {
        const char * text;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        { "TYPE = WALL\n",
          { "Cannot determine enumeration value for enumeration type 'MorContactCond::condition_t' and keyword 'WALL'.",
            "Error reading condition type!" } },
        { "KIND = SOMETIMES\n",
          { "Cannot determine enumeration value for enumeration type 'MorContactCond::kind_t' and keyword 'SOMETIMES'." } },
        { "VAPDIFFRES = much\n", { "Invalid parameter value 'much' for keyword 'VAPDIFFRES'!" } },
        { "VAPDIFFRES = 2 parsec\n", { "Invalid parameter value '2 parsec' for keyword 'VAPDIFFRES'!" } },
        { "COLOUR = red\n", { "Invalid keyword 'COLOUR' in this section!" } },
        { "FOIL_NAME\n", { "Expected keyword, got 'FOIL_NAME'!" } },
        { "FOIL_NAME = \n", { "Missing value for keyword 'FOIL_NAME'!" } },
        { "FUNCTION = sd+(rh)\n", { "Invalid spline value keyword 'FUNCTION'!" } },
        { "FUNCTION = sd+(rh)\n 0 1\n 2\n", { "Invalid spline value keyword 'FUNCTION'!" } },
        { "FUNCTION = sd+(rh)\n 1 0\n 2 3\n", { "Invalid parameter value ' 1 0: 2 3' for keyword 'FUNCTION'!" } },
    };
    for (const Case & c : cases) {
        CaptureHandler h;
        MorContactCond cond;
        try {
            cond.read(std::string("NAME = Kept\n") + c.text);
            FAIL() << c.text;
        }
        catch (ZBL::Exception &) {
            FAIL() << "a ZBL::Exception leaves read: " << c.text;
        }
        catch (std::runtime_error & ex) {
            EXPECT_STREQ(ex.what(), "");
        }
        std::vector<std::string> expected = c.errors;
        expected.push_back("Error reading contact condition data!");
        EXPECT_EQ(h.errors(), expected) << c.text;
        for (const condition_test::Msg & m : h.entries) {
            EXPECT_EQ(m.level, -1);
            EXPECT_EQ(m.functionId, "[MorContactCond::read]");
        }
        EXPECT_EQ(cond.name, "Kept");
    }
}


TEST(ContactCond, CheckParameters) {
    struct Case {
        const char * text;
        const char * error;     // nullptr: passes
    };
    const char * const ADAPTIVE = "TYPE = FOIL_ADAPTIVE\nFOIL_NAME = F\nKIND = DIRECTION_INDEPENDENT\n";
    const Case cases[] = {
        { "TYPE = FOIL\nVAPDIFFRES = 2 m\n", "Missing FOIL_NAME parameter." },
        { "TYPE = FOIL\nFOIL_NAME = F\n", "Parameter VAPDIFFRES is required." },
        { "TYPE = FOIL\nFOIL_NAME = F\nVAPDIFFRES = 1e9 m/s\n", "Parameter VAPDIFFRES must be an sd-value in m." },
        { "TYPE = FOIL\nFOIL_NAME = F\nVAPDIFFRES = 0 m\n", "Parameter 'VAPDIFFRES' out of range (must be > 0 m)." },
        { "TYPE = FOIL\nFOIL_NAME = F\nVAPDIFFRES = 20 mm\n", nullptr },
        { "TYPE = FOIL_ADAPTIVE\nKIND = DIRECTION_INDEPENDENT\n", "Missing FOIL_NAME parameter." },
        { "TYPE = FOIL_ADAPTIVE\nFOIL_NAME = F\nKIND = DIRECTION_INDEPENDENT\n", "Missing FUNCTION 'sd+(rh)'." },
        { "TYPE = FOIL_ADAPTIVE\nFOIL_NAME = F\nFUNCTION = sd+(rh)\n0 1\n2 0.2\n", "Missing or invalid KIND parameter." },
        { "TYPE = FOIL_ADAPTIVE\nFOIL_NAME = F\nKIND = EXCHANGE\nFUNCTION = sd+(rh)\n0 1\n2 0.2\n",
          "Missing or invalid KIND parameter." },
        { "FUNCTION = sd+(rh)\n0 100\n2 0.2\n", "Invalid foil data for rh-value range in FUNCTION 'sd+(rh)'." },
        { "FUNCTION = sd+(rh)\n0 0.5 1\n2 0 0.2\n", "Invalid foil data for sd-value '0' in FUNCTION 'sd+(rh)'." },
        { "FUNCTION = sd+(rh)\n0 1\n2 0.2\n", nullptr },
        { "FUNCTION = sd+(rh)\n0 1\n2 0.2\nKIND = DIRECTION_DEPENDENT\n", "Missing FUNCTION 'sd-(rh)'." },
        { "FUNCTION = sd+(rh)\n0 1\n2 0.2\nKIND = DIRECTION_DEPENDENT\nFUNCTION = sd-(rh)\n0.1 1\n2 0.2\n",
          "Invalid foil data for rh-value range in FUNCTION 'sd-(rh)'." },
        { "TYPE = AIR_MAT_HEATCOND\nKIND = EXCHANGE\n", "EXCOEFF is required" },
        { "TYPE = AIR_MAT_HEATCOND\nKIND = EXCHANGE\nEXCOEFF = -1 W/m2K\n",
          "Parameter 'EXCOEFF' out of range (must be >= 0 W/m2K)." },
        { "TYPE = AIR_MAT_HEATCOND\nKIND = EXCHANGE_VEL\nEXCOEFF = 1 W/m2K\n", "EXCH_SLOPE is required" },
        { "TYPE = AIR_MAT_HEATCOND\n", nullptr },
        { "TYPE = AIR_MAT_VAPDIFF\nKIND = EXCHANGE\nEXCOEFF = 1 W/m2K\n",
          "Invalid or unrecognized unit in parameter 'EXCOEFF' (must be convertible into s/m)" },
        { "TYPE = AIR_MAT_VAPDIFF\nKIND = EXCHANGE_VEL\nEXCOEFF = 1e-8 s/m\nEXCH_SLOPE = 0 s2/m2\n", nullptr },
        { "HEATCONDRES = 0 m2K/W\n", "Parameter 'HEATCONDRES' out of range (must be > 0 m2K/W)." },
        { "VAPDIFFRES = 0 m/s\n", "Parameter 'VAPDIFFRES' out of range (must be > 0 m/s)." },
        { "VAPDIFFRES = 20 mm\nSALDIFFRES = 1 m2s/kg\nWATCONDRES = 1e9 m/s\n", nullptr },
    };
    for (const Case & c : cases) {
        std::string text = c.text;
        if (text.rfind("FUNCTION", 0) == 0)
            text = ADAPTIVE + text;
        MorContactCond cond = readCond("NAME = F1\n" + text);
        CaptureHandler h;
        if (c.error == nullptr) {
            EXPECT_NO_THROW(cond.checkParameters()) << c.text;
            EXPECT_TRUE(h.entries.empty()) << c.text;
            continue;
        }
        try {
            cond.checkParameters();
            FAIL() << c.text;
        }
        catch (std::runtime_error & ex) {
            EXPECT_STREQ(ex.what(), "");
        }
        EXPECT_EQ(h.errors(), (std::vector<std::string>{ c.error, "Error in contact condition 'F1'!" })) << c.text;
    }
}


TEST(ContactCond, PrepareCalculation) {
    MorContactCond foil = readCond("TYPE = FOIL\nNAME = F\nFOIL_NAME = PE\nVAPDIFFRES = 2 m\nSCALING_C_NEG = 1 -\n");
    foil.prepareCalculation();
    const ZBL::Parameter & v = foil.para[MorContactCond::CP_VAPDIFFRES];
    EXPECT_EQ(v.name, "Vapour diffusion resistance value");
    EXPECT_EQ(v.IO_unit.name(), "m/s");
    EXPECT_NEAR(v.value, 1.0173032e10, 1e3);
    EXPECT_DOUBLE_EQ(v.value, 2 * SD_FACTOR);
    EXPECT_DOUBLE_EQ(foil.para[MorContactCond::CP_WATCONDRES].value, 1e50);
    EXPECT_DOUBLE_EQ(foil.para[MorContactCond::CP_AIRCONVRES].value, 1e50);
    EXPECT_EQ(foil.para[MorContactCond::CP_SALDIFFRES].name, "SALDIFFRES");
    EXPECT_EQ(foil.para[MorContactCond::CP_SCALING_A_NEG].name, "SCALING_A_NEG");
    EXPECT_EQ(foil.para[MorContactCond::CP_SCALING_B_NEG].value, 0);
    EXPECT_TRUE(foil.para[MorContactCond::CP_SCALING_A_POS].name.empty());
    EXPECT_DOUBLE_EQ(foil.vaporDiffusionResistance(0.2, 0.9, false), 2 * SD_FACTOR);
    // parameters are written under their keywords, whatever name they carry
    const std::string text = written(foil, 0);
    EXPECT_EQ(text.find("Vapour diffusion"), std::string::npos);
    MorContactCond back = readCond(body(text));
    EXPECT_NEAR(back.para[MorContactCond::CP_VAPDIFFRES].value, 2 * SD_FACTOR, 1e5);

    MorContactCond r = readCond("VAPDIFFRES = 1e9 m/s\n");
    r.prepareCalculation();
    EXPECT_EQ(r.para[MorContactCond::CP_VAPDIFFRES].name, "VAPDIFFRES");
    EXPECT_DOUBLE_EQ(r.para[MorContactCond::CP_VAPDIFFRES].value, 1e9);
    EXPECT_TRUE(r.para[MorContactCond::CP_WATCONDRES].name.empty());

    MorContactCond sd = readCond("VAPDIFFRES = 20 mm\n");
    sd.prepareCalculation();
    EXPECT_DOUBLE_EQ(sd.para[MorContactCond::CP_VAPDIFFRES].value, 0.02 * SD_FACTOR);
}


TEST(ContactCond, AdaptiveFoilResistance) {
    MorContactCond c = readCond("TYPE = FOIL_ADAPTIVE\nKIND = DIRECTION_INDEPENDENT\nFOIL_NAME = F\n"
                                "FUNCTION = sd+(rh)\n0 1\n2 0.2\nFUNCTION = sd-(rh)\n0 1\n4 4\n");
    // no weights: the larger humidity counts, the sd-value 2 - 1.8 * 0.7 = 0.74 m
    EXPECT_NEAR(c.vaporDiffusionResistance(0.3, 0.7, false), 3.7640218e9, 1e2);
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.7, 0.3, true), 0.74 * SD_FACTOR);

    c.kind = MorContactCond::DIRECTION_DEPENDENT;
    // flow from 1 to 2 is the positive direction of sd+(rh)
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.7, 0.3, false), 0.74 * SD_FACTOR);
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.7, 0.3, true), 4 * SD_FACTOR);
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.3, 0.7, false), 4 * SD_FACTOR);
    // equal humidities: direction false, inverted by the side flag
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.5, 0.5, false), 4 * SD_FACTOR);
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.5, 0.5, true), 1.1 * SD_FACTOR);
    c.sdPositiveDirection = false;
    EXPECT_DOUBLE_EQ(c.vaporDiffusionResistance(0.5, 0.5, false), 1.1 * SD_FACTOR);

    // weight 0.5 evaluates at the mean humidity; the scale 1 + a + b dphi + c dphi^2 with dphi in %
    c.sdPositiveDirection = true;
    c.read("WEIGHT_FACTOR_POS = 0.5 -\nSCALING_A_POS = 0.1 -\nSCALING_B_POS = 0.01 -\n");
    EXPECT_NEAR(c.vaporDiffusionResistance(0.7, 0.3, false), 1.5 * 1.1 * SD_FACTOR, 1e-3);
    // without a weight the scale is not applied
    MorContactCond d = c;
    d.para[MorContactCond::CP_WEIGHT_FACTOR_POS].clear();
    EXPECT_DOUBLE_EQ(d.vaporDiffusionResistance(0.7, 0.3, false), 0.74 * SD_FACTOR);
    // equal humidities give the scale 1 + a
    c.sdPositiveDirection = false;
    EXPECT_NEAR(c.vaporDiffusionResistance(0.5, 0.5, false), 1.1 * 1.1 * SD_FACTOR, 1e-3);

    MorContactCond plain = readCond("VAPDIFFRES = 3e9 m/s\n");
    EXPECT_DOUBLE_EQ(plain.vaporDiffusionResistance(0.1, 0.9, true), 3e9);
}


TEST(ContactCond, VersionSixElement) {
    MorContactCond c = readCond("TYPE = FOIL_ADAPTIVE\nNAME = V\nKIND = DIRECTION_INDEPENDENT\nVAPDIFFRES = 2 m\n"
                                "FUNCTION = sd+(rh)\n0 1\n2 0.2\nSD_POSITIVE_DIRECTION = no\nFOIL_NAME = Vario\n");
    TiXmlElement root("Root");
    c.writeXML(&root);
    EXPECT_EQ(root.FirstChild()->Type(), TiXmlNode::TINYXML_COMMENT);
    const TiXmlElement * e = root.FirstChildElement("ContactCondition");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("name"), "V");
    EXPECT_STREQ(e->Attribute("type"), "FoilAdaptive");
    EXPECT_STREQ(e->Attribute("kind"), "DirectionIndependent");
    std::vector<std::string> children;
    for (const TiXmlElement * x = e->FirstChildElement(); x; x = x->NextSiblingElement())
        children.push_back(std::string(x->Value()) + (x->Attribute("name") ? std::string(":") + x->Attribute("name") : ""));
    EXPECT_EQ(children, (std::vector<std::string>{ "ZBL:Parameter:VaporDiffusionSD", "ZBL:LinearSpline:sd+(rh)",
                                                    "ZBL:Flag:SDPositiveDirection", "FoilName" }));
    EXPECT_STREQ(e->FirstChildElement("ZBL:Flag")->GetText(), "false");

    MorContactCond h = readCond("TYPE = AIR_MAT_HEATCOND\nNAME = H\nEXCOEFF = 8 W/m2K\n");
    TiXmlElement root2("Root");
    h.writeXML(&root2);
    const TiXmlElement * he = root2.FirstChildElement("ContactCondition");
    EXPECT_EQ(he->Attribute("kind"), nullptr);
    EXPECT_STREQ(he->FirstChildElement("ZBL:Parameter")->Attribute("name"), "HeatExchangeCoefficient");

    EXPECT_EQ(MorContactCond::para2Q6String(MorContactCond::AIR_MAT_VAPDIFF, MorContactCond::CP_EXCH_EXP),
              "VaporExchangeExponent");
    try {
        MorContactCond::condition2Q6String(5);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Unsupported contact condition type: 5");
        EXPECT_STREQ(ex.location(), "[MorContactCond::condition2Q6String]");
    }
    EXPECT_THROW(MorContactCond::kind2Q6String(4), ZBL::Exception);
    EXPECT_THROW(MorContactCond::function2Q6String(2), ZBL::Exception);
    EXPECT_THROW(MorContactCond::para2Q6String(0, 16), ZBL::Exception);
}
