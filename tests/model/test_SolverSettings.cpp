/*
 * Checks how solver settings travel between members, text and XML, and how reading reacts to bad
 * or foreign lines. Written text carries a section header and blank lines that read is not given,
 * so the helper body strips them before a text is read back. Messages go to one handler, which the
 * fixture installs in the registry for the length of a test. The last test covers the start values
 * of the program flags and needs no handler.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "model/MorSolverSettings.h"
#include "model/SolverFlags.h"
#include "tests/support/MessageCapture.h"

using MORVENA::MorSolverCVODESettings;
using MORVENA::MorSolverSettings;

namespace {

class SolverSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler); }
    // The registry outlives the test and was given the address of a member, so the default handler
    // must be back before the fixture is destroyed.
    void TearDown() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }
    test_support::MessageCapture handler;
};

// Text of a default object, written with indentation 2. Keywords are padded to 24 characters;
// USE_STRICT_RANGE_CHECKING has 25, which moves its equals sign one column to the right. The test
// for rejected input compares against this text too, so a changed default must be entered here.
const std::string DEFAULT_TEXT =
    "\n  [SOLVER_SETTINGS]\n\n"
    "    [CVODE_SOLVER_SETTINGS]\n"
    "      INITIAL_DT               = 0.01 s\n"
    "      MAX_DT                   = 30 min\n"
    "      MIN_DT                   = 1e-09 s\n"
    "      REL_TOL                  = 1e-05\n"
    "      ABS_TOL_ENERGY           = 1\n"
    "      ABS_TOL_MOISTURE         = 1e-06\n"
    "      ABS_TOL_AIR              = 1e-06\n"
    "      ABS_TOL_SALT             = 1e-10\n"
    "      ABS_TOL_POLLUTANT        = 1e-12\n"
    "      USE_AUTO_RECOVER         = yes\n"
    "      MAX_ORDER                = 5\n"
    "      MAX_STEPS                = 1000000\n"
    "      USE_MONITORS_FILE        = no\n"
    "      USE_ONE_STEP_MONITORS    = no\n"
    "      PREVENT_OVERFILLING      = yes\n"
    "      USE_STRICT_RANGE_CHECKING = no\n"
    "\n\n";

/*! The sub-section as MorInit::read hands it over: without the
    "[SOLVER_SETTINGS]" header and without blank lines. */
std::string body(const std::string & written) {
    std::istringstream in(written);
    std::string line, result;
    while (std::getline(in, line)) {
        // The opening bracket in the search matters: "[CVODE_SOLVER_SETTINGS]" does not contain
        // "[SOLVER_SETTINGS]", so the marker of the sub-section stays in the result.
        if (line.find_first_not_of(' ') == std::string::npos || line.find("[SOLVER_SETTINGS]") != std::string::npos)
            continue;
        result += line + "\n";
    }
    return result;
}

std::string written(const MorSolverSettings & s) {
    std::ostringstream out;
    s.write(out, 2);
    return out.str();
}

} // namespace

TEST_F(SolverSettingsTest, DefaultTextAndRoundTrip) {
    MorSolverSettings s;
    EXPECT_EQ(written(s), DEFAULT_TEXT);

    MorSolverSettings r;
    // Two values are moved off their defaults first, so equal text proves that reading overwrote
    // them.
    r.cvodeSettings.maxOrder = 2;
    r.cvodeSettings.relTol = 0.1;
    r.read(body(DEFAULT_TEXT));
    EXPECT_EQ(written(r), DEFAULT_TEXT);
    EXPECT_TRUE(handler.entries.empty());
}

// Apart from MIN_DT, each setting with a text form gets a value other than its default. A line
// that is written but not read back would leave the default in r and show up as a text difference.
TEST_F(SolverSettingsTest, ChangedValuesReadBack) {
    MorSolverSettings s;
    MorSolverCVODESettings & c = s.cvodeSettings;
    c.para[MorSolverCVODESettings::SP_MAX_DT].set("MAX_DT", "2 h");
    c.para[MorSolverCVODESettings::SP_INITIAL_DT].set("INITIAL_DT", "5 ms");
    c.relTol = 1e-4;
    c.absTolEnergy = 0.5;
    c.absTolMoisture = 2e-7;
    c.absTolAir = 3e-7;
    c.absTolSalt = 4e-11;
    c.absTolPollutant = 5e-13;
    c.useAutoRecover = false;
    c.maxOrder = 3;
    c.maxSteps = 250000;
    c.useMonitorsFile = true;
    c.useOneStepMonitors = true;
    c.preventOverfilling = false;
    c.useStrictRangeChecking = true;
    s.writeSolverOutputFile = true;

    const std::string text = written(s);
    MorSolverSettings r;
    r.read(body(text));
    EXPECT_EQ(written(r), text);
    // The value is held in seconds, 2 h * 3600 = 7200, while the text keeps the unit it was set
    // with.
    EXPECT_DOUBLE_EQ(r.cvodeSettings.para[MorSolverCVODESettings::SP_MAX_DT].value, 7200);
    EXPECT_NE(text.find("      MAX_DT                   = 2 h\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(r.cvodeSettings.para[MorSolverCVODESettings::SP_INITIAL_DT].value, 0.005);
    EXPECT_EQ(r.cvodeSettings.maxSteps, 250000);
    EXPECT_TRUE(r.cvodeSettings.useStrictRangeChecking);
    // the output-file switch has no text form
    EXPECT_FALSE(r.writeSolverOutputFile);
}

// The two switches start out opposite, monitors off and overfilling prevention on, so whichever
// way a value goes, one of them has to change. "1" and "true" are taken as off without an
// exception.
TEST_F(SolverSettingsTest, SwitchesAreOnOnlyForYes) {
    struct Case { const char * value; bool on; };
    const Case cases[] = {{"yes", true}, {"yEs", true}, {"no", false}, {"1", false}, {"true", false}};
    for (const Case & c : cases) {
        MorSolverSettings s;
        s.read(std::string("USE_MONITORS_FILE = ") + c.value + "\nPREVENT_OVERFILLING = " + c.value + "\n");
        EXPECT_EQ(s.cvodeSettings.useMonitorsFile, c.on) << c.value;
        EXPECT_EQ(s.cvodeSettings.preventOverfilling, c.on) << c.value;
    }
}

TEST_F(SolverSettingsTest, ReadErrors) {
    struct Case { const char * text; const char * cause; };
    // A time step needs a number and a unit: "30" lacks the unit and "long min" the number, and
    // both are reported with the keyword, whereas an unknown unit is reported by its own name.
    // Without an equals sign the whole line is quoted.
    const Case cases[] = {
        {"MAX_ORDER = five\n", "Invalid parameter value 'five' for keyword 'MAX_ORDER'!"},
        {"REL_TOL = small\n", "Invalid parameter value 'small' for keyword 'REL_TOL'!"},
        {"MAX_DT = 30\n", "Invalid parameter value '30' for keyword 'MAX_DT'!"},
        {"MAX_DT = long min\n", "Invalid parameter value 'long min' for keyword 'MAX_DT'!"},
        {"MAX_DT = 30 lightyears\n", "Unit 'lightyears' not found."},
        {"MAX_STEPS =\n", "Missing value for keyword 'MAX_STEPS'!"},
        {"MAX_STEPS 100\n", "Expected keyword, got 'MAX_STEPS 100'!"},
    };
    for (const Case & c : cases) {
        // The handler belongs to the fixture and is shared by the cases, so entries of the
        // previous case must go before the count of one can hold.
        handler.entries.clear();
        MorSolverSettings s;
        try {
            s.read(c.text);
            ADD_FAILURE() << "no exception for " << c.text;
        }
        catch (const ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading CVODE solver settings!");
            EXPECT_EQ(std::string(ex.location()), "[MorSolverCVODESettings::read]");
        }
        ASSERT_EQ(handler.entries.size(), 1u) << c.text;
        EXPECT_EQ(handler.entries[0].text, c.cause);
        EXPECT_EQ(handler.entries[0].type, ZBL::MSG_ERROR);
        EXPECT_EQ(handler.entries[0].level, -1);
        // a rejected time step keeps its value
        EXPECT_EQ(written(s), DEFAULT_TEXT);
    }
}

// Lines take effect one by one and nothing is rolled back: MAX_STEPS is 10, MAX_ORDER throws, and
// REL_TOL is not reached and keeps 1e-5.
TEST_F(SolverSettingsTest, ValuesBeforeAFailingLineStaySet) {
    MorSolverSettings s;
    EXPECT_THROW(s.read("MAX_STEPS = 10\nMAX_ORDER = x\nREL_TOL = 0.5\n"), ZBL::Exception);
    EXPECT_EQ(s.cvodeSettings.maxSteps, 10);
    EXPECT_DOUBLE_EQ(s.cvodeSettings.relTol, 1e-5);
}

// COEFFICIENT_AVERAGING ends the block although it has no brackets, so MAX_STEPS stays at 77
// instead of 1 and OLD_KEY raises no warning there. The second read starts again outside a block,
// and the same key now warns.
TEST_F(SolverSettingsTest, BlocksAndUnknownKeys) {
    MorSolverSettings s;
    // no marker: read as integrator settings; other blocks are ignored, even bad lines
    s.read("MAX_ORDER = 4\n"
           "[GENERAL_SOLVER_OPTIONS]\n"
           "MAX_ORDER = 2\n"
           "garbage\n"
           "[CVODE_SOLVER_SETTINGS]\n"
           "MAX_STEPS = 77\n"
           "COEFFICIENT_AVERAGING\n"
           "MAX_STEPS = 1\n"
           "OLD_KEY = 1\n");
    EXPECT_EQ(s.cvodeSettings.maxOrder, 4);
    EXPECT_EQ(s.cvodeSettings.maxSteps, 77);
    EXPECT_TRUE(handler.entries.empty());

    s.read("OLD_KEY = 1\n");
    ASSERT_EQ(handler.entries.size(), 1u);
    EXPECT_EQ(handler.entries[0].text, "Invalid or deprecated keyword 'OLD_KEY' in this section!");
    EXPECT_EQ(handler.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(handler.entries[0].level, 3);
    EXPECT_EQ(handler.entries[0].functionId, "[MorSolverCVODESettings::read]");
}

// Reading merges into the present state; to get defaults plus the text, clear has to be called
// first. It restores 5 as the order, not zero.
TEST_F(SolverSettingsTest, ReadDoesNotClear) {
    MorSolverSettings s;
    s.cvodeSettings.maxOrder = 2;
    s.read("REL_TOL = 1e-3\n");
    EXPECT_EQ(s.cvodeSettings.maxOrder, 2);
    EXPECT_DOUBLE_EQ(s.cvodeSettings.relTol, 1e-3);
    s.clear();
    EXPECT_EQ(s.cvodeSettings.maxOrder, 5);
}

TEST_F(SolverSettingsTest, WriteXML) {
    MorSolverSettings s;
    s.cvodeSettings.maxOrder = 4;
    TiXmlElement init("Init");
    s.writeXML(&init);
    TiXmlElement * sp = init.FirstChildElement();
    ASSERT_NE(sp, nullptr);
    EXPECT_STREQ(sp->Value(), "SolverParameter");
    EXPECT_EQ(sp->NextSiblingElement(), nullptr);

    struct Expected { const char * name; const char * unit; const char * text; };
    // The order is part of the expectation and differs from the text form: the maximum time step
    // comes first, and pollutant precedes salt. Values without a unit carry "---". MAX_STEPS and
    // the yes/no switches have no element.
    const Expected expected[] = {
        {"MaxTimeStep", "min", "30"}, {"MinTimeStep", "s", "1e-09"}, {"InitialTimeStep", "s", "0.01"},
        {"MaxOrder", "---", "4"}, {"RelTol", "---", "1e-05"}, {"AbsTolEnergy", "---", "1"},
        {"AbsTolMoisture", "---", "1e-06"}, {"AbsTolAir", "---", "1e-06"},
        {"AbsTolPollutant", "---", "1e-12"}, {"AbsTolSalt", "---", "1e-10"},
    };
    TiXmlElement * e = sp->FirstChildElement();
    for (const Expected & x : expected) {
        // Stops the test at a missing element before e is dereferenced. After the loop e must be
        // null, so an extra element is caught as well.
        ASSERT_NE(e, nullptr) << x.name;
        EXPECT_STREQ(e->Value(), "ZBL:Parameter");
        EXPECT_STREQ(e->Attribute("name"), x.name);
        EXPECT_STREQ(e->Attribute("unit"), x.unit) << x.name;
        EXPECT_STREQ(e->GetText(), x.text) << x.name;
        e = e->NextSiblingElement();
    }
    EXPECT_EQ(e, nullptr);
}

TEST(SolverFlags, InitialValues) {
    MORVENA::SolverFlags f;
    // The flags are checked as one expression, so a failure tells that one of them is set but not
    // which.
    EXPECT_FALSE(f.closeOnExit || f.restart || f.testInit || f.help || f.disableHeaders || f.wrongOptions);
    EXPECT_EQ(f.verbosityLevel, 1);
    EXPECT_TRUE(f.programPath.empty());
    EXPECT_TRUE(f.projectFile.empty());
}
