/*
 * Checks what happens to a material between reading its data and using it in a calculation: the
 * derived THETA_80 value, the balance equation flags, the completeness test and the error chain of
 * a failed preparation. readASCII() and read() already run the preparation, so results are checked
 * right after reading. A test that changes a function or parameter afterwards has to call
 * prepareCalculation() itself before the flags follow. HYGRIC is the common starting point, and a
 * section repeated after it adds to the earlier one. In the masks 1 is energy, 2 vapour, 4 liquid
 * water and 8 air, so 15 means all four.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "base/Exception.h"
#include "base/Path.h"

#include "materials/Material.h"
#include "materials/MaterialFunctionUtils.h"

#include "FunctionFixtures.h"
#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

namespace fs = std::filesystem;

using MM::Material;
using MM::MaterialIdentification;
using MM::MoistureStorage;
using MM::MoistureTransport;

namespace {

/*! Storage and transport data of a complete material, as section text. */
const char * const HYGRIC =
    "[IDENTIFICATION]\n"
    "NAME = EN: Test brick |DE: Testziegel\n"
    "[STORAGE_BASE_PARAMETERS]\n"
    "THETA_POR = 0.35 m3/m3\n"
    "THETA_EFF = 0.3 m3/m3\n"
    "[TRANSPORT_BASE_PARAMETERS]\n"
    "LAMBDA = 0.6 W/mK\n"
    "MEW = 10 -\n"
    "KG = 1e-8 s\n"
    "[MOISTURE_STORAGE]\n"
    "FUNCTION = Theta_l(pC)_de\n"
    "0 12\n"
    "0.3 0\n"
    "[MOISTURE_TRANSPORT]\n"
    "FUNCTION = lgKl(Theta_l)\n"
    "0 0.3\n"
    "-15 -9\n";

/*! Gives access to the stored flags. */
struct FlagMaterial : Material {
    // Writes the mask directly, without any preparation, so that masks can be tested apart from
    // the data that would lead to them.
    void setFlags(int f) { m_balanceEquationFlags = f; }
};

fs::path examplePath(const std::string & stem) {
    return fs::path(MORVENA_SOURCE_DIR) / "examples" / "materials" / (stem + ".m6");
}

} // namespace


TEST(Preparation, theta80) {
    // air: saturated vapour content at 80 % RH as liquid volume
    Material air;
    air.readASCII("[IDENTIFICATION]\nNAME = EN: Air\nFLAGS = AIR\n[TRANSPORT_BASE_PARAMETERS]\nMEW = 1 -\n"
                  "LAMBDA = 0.025 W/mK\n[MOISTURE_STORAGE]\nFUNCTION = Theta_l(RH)\n0 1\n0 1.7e-5\n");
    // The name doubles as the mark of a present parameter: where THETA_80 cannot be derived, the
    // name stays empty, as checked at the end of this test.
    ASSERT_EQ("THETA_80", air.m_paraStorage[Material::MP_THETA_80].name);
    // 2337.1 Pa * 0.8 is the vapour pressure; the gas law with 461.89 J/kgK and 293.15 K turns it
    // into 0.0138083 kg/m3, and 1000 kg/m3 of water into 1.38083e-5 m3/m3. Reading the storage
    // table at RH 0.8 would give 1.36e-5 instead, so the value does not come from the table.
    EXPECT_NEAR(2337.115561889056 * 0.8 / (461.89 * 293.15) / 1000, air.m_paraStorage[Material::MP_THETA_80].value,
                1e-15);
    EXPECT_NEAR(1.38083e-5, air.m_paraStorage[Material::MP_THETA_80].value, 1e-9);
    EXPECT_EQ("m3/m3", air.m_paraStorage[Material::MP_THETA_80].IO_unit.name());

    // the retention function at 80 % RH and 20 C
    Material m;
    m.readASCII(HYGRIC);
    // The capillary pressure follows from the humidity as -ln(RH) * C20, and pC is its log10. The
    // table of HYGRIC falls linearly from 0.3 at pC 0 to 0 at pC 12, so pC 6, for example, would
    // give 0.15.
    const double pC80 = std::log10(-std::log(0.8) * C20);
    EXPECT_NEAR(0.3 * (1 - pC80 / 12), m.m_paraStorage[Material::MP_THETA_80].value, 1e-12);

    // a given value is kept
    Material given;
    given.readASCII(std::string(HYGRIC) + "[STORAGE_BASE_PARAMETERS]\nTHETA_80 = 0.01 m3/m3\n");
    EXPECT_EQ(0.01, given.m_paraStorage[Material::MP_THETA_80].value);

    // no storage function: nothing to derive it from
    Material none;
    none.readASCII("[IDENTIFICATION]\nNAME = EN: Steel\n[TRANSPORT_BASE_PARAMETERS]\nLAMBDA = 50 W/mK\n");
    EXPECT_TRUE(none.m_paraStorage[Material::MP_THETA_80].name.empty());
    Material airWithout;
    // The AIR flag alone is not enough: a storage function has to be present, although its numbers
    // do not enter the value for air.
    airWithout.readASCII("[IDENTIFICATION]\nNAME = EN: Air\nFLAGS = AIR\n");
    EXPECT_TRUE(airWithout.m_paraStorage[Material::MP_THETA_80].name.empty());
}


TEST(Preparation, balanceEquationFlags) {
    Material m;
    m.readASCII(HYGRIC);
    EXPECT_EQ(15, m.balanceEquationFlags());
    // Computing the mask again on the prepared material must give the one already stored.
    EXPECT_EQ(15, m.computeBalanceEquationFlags());
    EXPECT_TRUE(m.usableForHygrothermal());

    // sealed and air tight with a thermal conductivity: energy only
    Material sealed;
    sealed.readASCII(std::string(HYGRIC) + "[IDENTIFICATION]\nFLAGS = AIR_TIGHT VAPOR_TIGHT WATER_TIGHT\n");
    // All transport data of HYGRIC are still there; the three tight flags alone take 2, 4 and 8
    // out of 15. The material stays usable because the missing vapour and liquid bits are
    // explained by the flags.
    EXPECT_EQ(Material::BE_ENERGY, sealed.balanceEquationFlags());
    EXPECT_TRUE(sealed.usableForHygrothermal());

    // without KG: made air tight
    MessageCapture messages;
    Material noKg;
    noKg.readASCII("[IDENTIFICATION]\nNAME = EN: No KG\n[STORAGE_BASE_PARAMETERS]\nTHETA_POR = 0.35 m3/m3\n"
                   "THETA_EFF = 0.3 m3/m3\n[TRANSPORT_BASE_PARAMETERS]\nLAMBDA = 0.6 W/mK\nMEW = 10 -\n"
                   "[MOISTURE_STORAGE]\nFUNCTION = Theta_l(pC)_de\n0 12\n0.3 0\n"
                   "[MOISTURE_TRANSPORT]\nFUNCTION = lgKl(Theta_l)\n0 0.3\n-15 -9\n");
    // The flag is not in the text that was read: preparation changes the material itself. With it
    // the air bit drops out, 15 - 8 = 7.
    EXPECT_TRUE(noKg.m_identification.flags & MaterialIdentification::AIR_TIGHT);
    EXPECT_EQ(1, messages.count("No KG in base parameter section given. Material is set to air tight."));
    EXPECT_EQ(7, noKg.balanceEquationFlags());

    // two directions, v without a liquid function: no liquid transport (and
    // then no vapour transport in v either)
    Material aniso;
    aniso.readASCII(std::string(HYGRIC) + "[TRANSPORT_BASE_PARAMETERS]\nLAMBDA_V = 0.7 W/mK\nKG_V = 1e-8 s\n"
                    "MEW_V = 12 -\n[HEAT_TRANSPORT_V]\nFUNCTION = lambda(T)\n0 50\n0.7 0.7\n");
    // The value 1 stands for two directions, so it is the highest direction index and not a count.
    ASSERT_EQ(1, aniso.m_directions);
    EXPECT_EQ(MoistureTransport::LTM_NONE, aniso.m_moistureTransport[1].liquidModel);
    EXPECT_EQ(Material::BE_ENERGY | Material::BE_AIR, aniso.balanceEquationFlags());
    // Vapour and liquid bits are both missing here and no tight flag accounts for them, unlike in
    // the sealed material.
    EXPECT_FALSE(aniso.usableForHygrothermal());
    // with the liquid function in v as well
    aniso.m_moistureTransport[1].functions[0] = table({0, 0.3}, {-15, -9});
    // Setting the function does not touch the stored mask; only this call brings the flags up to
    // date.
    aniso.prepareCalculation();
    EXPECT_EQ(15, aniso.balanceEquationFlags());

    // no moisture storage function: no moisture transport bits
    Material thermal;
    // THETA_POR has to accompany KG, since air transport with a KG but neither THETA_POR nor
    // THETA_EFF is an error.
    thermal.readASCII("[IDENTIFICATION]\nNAME = EN: Steel\n[TRANSPORT_BASE_PARAMETERS]\nLAMBDA = 50 W/mK\n"
                      "KG = 1e-20 s\n[STORAGE_BASE_PARAMETERS]\nTHETA_POR = 0.001 m3/m3\n");
    EXPECT_EQ(Material::BE_ENERGY | Material::BE_AIR, thermal.balanceEquationFlags());
    // missing LAMBDA clears the energy bit
    thermal.m_paraTransport[Material::MP_LAMBDA].clear();
    thermal.prepareCalculation();
    EXPECT_EQ(Material::BE_AIR, thermal.balanceEquationFlags());
}


TEST(Preparation, exampleMaterials) {
    struct Case {
        const char * stem;
        int          flags;
    };
    // mineral wool is WATER_TIGHT: no liquid transport
    const Case cases[] = {
        {"Brick_1", 15}, {"LimePlaster_2", 15}, {"MineralWool_3", 11}, {"Spruce_4", 15}, {"GypsumBoard_5", 15},
        {"Concrete_6", 15},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.stem);
        MessageCapture messages;
        Material m;
        m.read(ZBL::Path(examplePath(c.stem).string()));
        EXPECT_EQ(c.flags, m.balanceEquationFlags());
        EXPECT_TRUE(m.usableForHygrothermal());
        EXPECT_TRUE(MM::isCompleteForCalculation(m));
        // the example data pass every check
        EXPECT_EQ(0u, messages.ofType(ZBL::MSG_WARNING).size());
        EXPECT_EQ(0u, messages.ofType(ZBL::MSG_ERROR).size());

        // a second preparation changes nothing
        const std::string once = m.writeASCII(0, false);
        m.prepareCalculation();
        EXPECT_EQ(once, m.writeASCII(0, false));
        EXPECT_EQ(c.flags, m.balanceEquationFlags());
    }
}


TEST(Preparation, completenessTest) {
    struct Case {
        int          mask;
        unsigned int flags;
        bool         usable;
    };
    // Energy is required in any case, a missing 2 is accepted with VAPOR_TIGHT and a missing 4
    // with WATER_TIGHT. The air bit does not count: 1 | 2 | 4 passes without it. The last case
    // fails because WATER_TIGHT does not excuse the missing vapour bit.
    const Case cases[] = {
        {1 | 2 | 4, 0, true},
        {1, MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT, true},
        {2 | 4 | 8, 0, false},
        {1 | 2 | 8, 0, false},
        {1 | 4, MaterialIdentification::VAPOR_TIGHT, true},
        {1 | 2, MaterialIdentification::WATER_TIGHT, true},
        {1, MaterialIdentification::WATER_TIGHT, false},
    };
    for (const Case & c : cases) {
        FlagMaterial m;
        m.setFlags(c.mask);
        m.m_identification.flags = c.flags;
        EXPECT_EQ(c.usable, m.usableForHygrothermal()) << c.mask << " " << c.flags;
        EXPECT_EQ(c.usable, MM::isCompleteForCalculation(m)) << c.mask << " " << c.flags;
    }
}


TEST(Preparation, failures) {
    // a transport section fails: the chain names the material and the file
    const fs::path dir = fs::temp_directory_path() / ("morvena_preparation_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Broken_3.m6";
    {
        // The enclosing block closes the stream, so the text is on disk before the material is
        // read.
        std::ofstream out(file);
        out << "Q6MAZIZ! 006.001\n[IDENTIFICATION]\nNAME = EN: Broken |DE: Kaputt\n"
               "[TRANSPORT_BASE_PARAMETERS]\nKG = 1e-8 s\n";
    }
    Material m;
    try {
        m.read(ZBL::Path(file.string()));
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        // The chain runs from the innermost cause to the outermost context; each level that passes
        // the error on adds one text.
        EXPECT_EQ((std::vector<std::string>{"THETA_POR or THETA_EFF necessary for air flow model.",
                                            "Error initializing air transport functionality for calculation.",
                                            "Error initializing material 'Broken'.",
                                            "Error reading material file '" + file.string() + "'.",
                                            "Error reading material from file '" + file.string() + "'."}),
                  chain(ex));
    }
    fs::remove_all(dir);

    // a failed preparation keeps the flags of the previous one
    Material ok;
    ok.readASCII(HYGRIC);
    ASSERT_EQ(15, ok.balanceEquationFlags());
    ok.m_moistureTransport[0].functions[0] = table({0, 1}, {-9, 0});     // normalised, without KLEFF
    // A table ending at 1 with lgKl 0 holds relative values, which need KLEFF to become absolute.
    EXPECT_THROW(ok.prepareCalculation(), ZBL::Exception);
    EXPECT_EQ(15, ok.balanceEquationFlags());

    // a storage section's error passes unchanged
    Material vg;
    vg.readASCII(HYGRIC);
    vg.m_moistureStorage.clear();
    vg.m_moistureStorage.read("[MODEL]\nTYPE = VAN_GENUCHTEN\nVG_N = 2\n");
    try {
        vg.prepareCalculation();
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        // The caught text is the storage section's own, without the "Error initializing material"
        // level that the air transport error above receives.
        EXPECT_STREQ("Error initializing moisture storage functionality for calculation.", ex.what());
    }
}
