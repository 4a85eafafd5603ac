/*
 * Checks the text form of the salt settings: which values a new object holds, what write prints,
 * and how read turns lines of the form KEY = value back into fields. The fixture registers a
 * capturing message handler before each test, so a test can look at the exception of a read as
 * well as at the messages sent on the way. Write puts a header and blank lines around its lines,
 * which the helper body removes before the text goes back into read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "model/MorSaltSettings.h"
#include "tests/support/MessageCapture.h"

using MORVENA::MorSaltSettings;

namespace {

// The registry is global to the process while the handler is a member of the fixture, so TearDown
// has to put the default handler back before the fixture is destroyed. Otherwise the registry
// would keep a pointer to a dead object.
class SaltSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler); }
    void TearDown() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }

    /*! Reads \a text, expects the read to fail with one error message
        \a cause followed by the section-level exception. */
    void expectReadError(MorSaltSettings & s, const std::string & text, const std::string & cause) {
        // Dropping the earlier entries lets one test call this helper several times and still find
        // exactly one message per read.
        handler.entries.clear();
        try {
            s.read(text);
            ADD_FAILURE() << "no exception for: " << text;
        }
        catch (const ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading salt specific solver data!");
            EXPECT_EQ(std::string(ex.location()), "[MorSaltSettings::read]");
        }
        // The assertion guards the index 0 below. On failure it leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(handler.entries.size(), 1u) << text;
        EXPECT_EQ(handler.entries[0].text, cause);
        EXPECT_EQ(handler.entries[0].type, ZBL::MSG_ERROR);
        EXPECT_EQ(handler.entries[0].level, -1);
    }

    test_support::MessageCapture handler;
};

/*! The body of a written sub-section as the project reader hands it over:
    without the header line and without blank lines. */
std::string body(const std::string & written) {
    std::istringstream in(written);
    std::string line, result;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') == std::string::npos || line.find('[') != std::string::npos)
            continue;
        result += line + "\n";
    }
    return result;
}

} // namespace

TEST_F(SaltSettingsTest, DefaultsAndMinimalText) {
    MorSaltSettings s;
    EXPECT_FALSE(s.saltDatabase.isValid());
    EXPECT_TRUE(s.speciesDefinition.empty());
    EXPECT_FALSE(s.useExtraSaltOutput);
    EXPECT_TRUE(s.useDensity);
    EXPECT_EQ(s.flowResistanceFactor, 0.0);
    EXPECT_TRUE(s.usePitzerDensitySingleSalt);
    EXPECT_FALSE(s.useOversaturation);

    std::ostringstream out;
    s.write(out, 2);
    // The indent of 2 applies to the header, and the keywords stand two columns further in.
    // Database and species are unset here and get no line at all, whereas switches and the factor
    // are written even with their default values.
    EXPECT_EQ(out.str(),
              "\n  [SALT_SETTINGS]\n"
              "    USE_EXTRA_SALT_OUTPUT    = no\n"
              "    USE_OVERSATURATION       = no\n"
              "    USE_DENSITY              = yes\n"
              "    FLOW_RESISTANCE_FACTOR   = 0\n"
              "\n");
}

TEST_F(SaltSettingsTest, Switches) {
    struct Case { const char * value; bool on; };
    // Only the whole word yes, in upper or lower case, switches on. Other words, even 1 and true,
    // mean off and raise no message.
    const Case cases[] = {{"yes", true}, {"YeS", true}, {"YES", true}, {"no", false},
                          {"1", false}, {"true", false}, {"yess", false}};
    for (const char * key : {"USE_EXTRA_SALT_OUTPUT", "USE_OVERSATURATION", "USE_DENSITY"}) {
        for (const Case & c : cases) {
            MorSaltSettings s;
            // The switches start at the opposite of the expected result, so a read that assigned
            // nothing would fail the check.
            s.useExtraSaltOutput = s.useOversaturation = s.useDensity = !c.on;
            s.read(std::string(key) + " = " + c.value + "\n");
            bool v = std::string(key) == "USE_DENSITY" ? s.useDensity
                   : std::string(key) == "USE_OVERSATURATION" ? s.useOversaturation : s.useExtraSaltOutput;
            EXPECT_EQ(v, c.on) << key << " = " << c.value;
        }
    }
    EXPECT_TRUE(handler.entries.empty());
}

// Text after the number is ignored, so 0.02abc gives 0.02. A value that does not begin with a
// number, such as abc, is an error, see ReadErrors.
TEST_F(SaltSettingsTest, FlowResistanceFactorTakesTheLeadingNumber) {
    MorSaltSettings s;
    s.read("FLOW_RESISTANCE_FACTOR = 0.02abc\n");
    EXPECT_DOUBLE_EQ(s.flowResistanceFactor, 0.02);
    s.read("FLOW_RESISTANCE_FACTOR =   3.5e-2\n");
    EXPECT_DOUBLE_EQ(s.flowResistanceFactor, 0.035);
}

TEST_F(SaltSettingsTest, ReadErrors) {
    MorSaltSettings s;
    expectReadError(s, "FLOW_RESISTANCE_FACTOR = abc\n",
                    "Invalid parameter value 'abc' for keyword 'FLOW_RESISTANCE_FACTOR'!");
    expectReadError(s, "NAME =\n", "Missing value for keyword 'NAME'!");
    expectReadError(s, "USE_DENSITY\n", "Expected keyword, got 'USE_DENSITY'!");
}

TEST_F(SaltSettingsTest, EarlierLinesStaySetAfterAFailure) {
    MorSaltSettings s;
    // Lines take effect one after the other and are not rolled back. The third line fails because
    // only a blank follows its equals sign, so the first two fields are already set and the fourth
    // line is never reached.
    expectReadError(s, "USE_OVERSATURATION = yes\nSALT_SPECIES_IDS = NaCl\nUSE_DENSITY = \nUSE_EXTRA_SALT_OUTPUT = yes\n",
                    "Missing value for keyword 'USE_DENSITY'!");
    EXPECT_TRUE(s.useOversaturation);
    EXPECT_EQ(s.speciesDefinition, "NaCl");
    EXPECT_FALSE(s.useExtraSaltOutput); // after the failing line: not read
}

TEST_F(SaltSettingsTest, UnknownKeyIsWarnedAndSkipped) {
    MorSaltSettings s;
    // An unknown keyword does not stop the read: the line after it still switches the density off.
    s.read("USE_PITZER = no\nUSE_DENSITY = no\n");
    ASSERT_EQ(handler.entries.size(), 1u);
    EXPECT_EQ(handler.entries[0].text, "Invalid or deprecated keyword 'USE_PITZER' in this section!");
    EXPECT_EQ(handler.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(handler.entries[0].level, 3);
    EXPECT_FALSE(s.useDensity);
    EXPECT_TRUE(s.usePitzerDensitySingleSalt);
}

TEST_F(SaltSettingsTest, ReadDoesNotClear) {
    MorSaltSettings s;
    s.useOversaturation = true;
    s.flowResistanceFactor = 0.04;
    s.read("USE_DENSITY = no\n");
    EXPECT_TRUE(s.useOversaturation);
    EXPECT_DOUBLE_EQ(s.flowResistanceFactor, 0.04);
    // Density is on by default, so finding it still off after reading an empty text shows that
    // read resets nothing. A caller who needs defaults has to start from a new or cleared object.
    s.read("");
    EXPECT_FALSE(s.useDensity);
}

TEST_F(SaltSettingsTest, WriteAndReadBack) {
    MorSaltSettings s;
    // Switches, factor and texts all differ from their defaults, so a line lost on the way would
    // show up after reading back. The placeholder in the path is written as it stands, not
    // expanded.
    s.saltDatabase = ZBL::Path("$(SALT_DIR)/standard.sdb");
    s.speciesDefinition = "Na+ Cl- NaCl(s)";
    s.useExtraSaltOutput = true;
    s.useOversaturation = true;
    s.useDensity = false;
    s.flowResistanceFactor = 0.025;
    s.usePitzerDensitySingleSalt = false;
    s.extraParameter.set("X", 5, "m");

    std::ostringstream out;
    s.write(out, 2);
    EXPECT_EQ(out.str(),
              "\n  [SALT_SETTINGS]\n"
              "    SALT_DATABASE            = $(SALT_DIR)/standard.sdb\n"
              "    SALT_SPECIES_IDS         = Na+ Cl- NaCl(s)\n"
              "    USE_EXTRA_SALT_OUTPUT    = yes\n"
              "    USE_OVERSATURATION       = yes\n"
              "    USE_DENSITY              = no\n"
              "    FLOW_RESISTANCE_FACTOR   = 0.025\n"
              "\n");

    MorSaltSettings r;
    r.read(body(out.str()));
    EXPECT_EQ(r.saltDatabase, s.saltDatabase);
    EXPECT_EQ(r.speciesDefinition, s.speciesDefinition);
    EXPECT_TRUE(r.useExtraSaltOutput);
    EXPECT_TRUE(r.useOversaturation);
    EXPECT_FALSE(r.useDensity);
    EXPECT_DOUBLE_EQ(r.flowResistanceFactor, 0.025);
    // not stored in the file: the values of clear
    EXPECT_TRUE(r.usePitzerDensitySingleSalt);
    EXPECT_TRUE(r.extraParameter.name.empty());

    std::ostringstream again;
    r.write(again, 2);
    // Writing the object just read must give the identical text, so repeated saving does not
    // change the section.
    EXPECT_EQ(again.str(), out.str());
}
