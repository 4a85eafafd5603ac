/*
 * Checks how MorInit reads, writes, clears and exports its section, mostly against exact texts.
 * The fixture registers a message capture in a process-wide registry before a test and puts the
 * default handler back afterwards. A failed read shows in two places: the causes arrive in order
 * at the capture, and read() throws a single section-level exception. For round trips, general()
 * and section() produce text, and body() strips a section to the form that read() is given by the
 * project reader. The capture lives for a whole test, so loops over several inputs have to empty
 * it between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"
#include "model/MorInit.h"
#include "tests/support/MessageCapture.h"

using MORVENA::MorInit;

namespace {

class MorInitTest : public ::testing::Test {
protected:
    // The registry is given a pointer to a member of the fixture. TearDown() runs before the
    // fixture is destroyed, so resetting the handler there keeps the registry from pointing at a
    // dead object.
    void SetUp() override { ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler); }
    void TearDown() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }

    /*! Texts of the recorded error messages. */
    std::vector<std::string> errors() const { return handler.errors(); }

    /*! Reads \a text and expects the section-level failure. */
    void expectReadFailure(MorInit & init, const std::string & text) {
        // The failures recorded here are not fatal, so the calling test goes on and can still show
        // the messages that were captured. The exception must hold exactly one message; the causes
        // are looked up through errors().
        try {
            init.read(text);
            ADD_FAILURE() << "no exception for:\n" << text;
        }
        catch (const ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading modeling/simulation (init) data!");
            EXPECT_EQ(std::string(ex.location()), "[MorInit::read]");
            EXPECT_EQ(ex.messages().size(), 1u);
        }
    }

    test_support::MessageCapture handler;
};

// Starts with a line feed because the sub-section brings its own blank line before the header.
// DefaultSection embeds the same text, so both tests follow a change made here.
const std::string DEFAULT_GENERAL =
    "\n  [GENERAL]\n"
    "    USE_KIRCHHOFF            = yes\n"
    "    USE_GRAVITY              = no\n"
    "    USE_BUOYANCY             = no\n"
    "    USE_HYDROSTATIC          = no\n"
    "    PRESSURE_UPDATE_INTERVAL = 10 min\n"
    "    START_YEAR               = 2000\n"
    "    START_TIME               = 0\n"
    "    DURATION                 = 10 d\n"
    "    ISOTHERMAL_T_REF         = 20 C\n";

std::string general(const MorInit & init) {
    std::ostringstream out;
    // 2 is the indentation of the [GENERAL] header; the keyword lines stand two blanks deeper.
    init.writeGeneralParameters(out, 2);
    return out.str();
}

std::string section(const MorInit & init) {
    std::ostringstream out;
    init.write(out);
    return out.str();
}

/*! The section body as the project reader hands it over: below the
    "[INIT]" header, lines trimmed and cut at ";", blank lines dropped. */
std::string body(const std::string & written) {
    std::istringstream in(written);
    std::string line, result;
    bool first = true;
    while (std::getline(in, line)) {
        // The first line goes whatever it holds, so the text has to begin with "[INIT]". The
        // result of general(), which has no such line, must not be passed through here.
        if (first) { first = false; continue; } // the section header
        std::string::size_type c = line.find(';');
        if (c != std::string::npos)
            line.erase(c);
        std::string::size_type b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos)
            continue;
        // Both arguments refer to the untrimmed line. For "  [GENERAL]" the first character is at
        // 2 and the last at 10, so the length is 10 + 1 - 2 = 9.
        line = line.substr(b, line.find_last_not_of(" \t\r") + 1 - b);
        result += line + "\n";
    }
    return result;
}

/*! A stream buffer that refuses every character: a full disk. */
class FailingBuffer : public std::streambuf {
protected:
    // The buffer has no room of its own, so output ends up in overflow(). Returning end-of-file
    // makes the stream set badbit.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

} // namespace

TEST_F(MorInitTest, DefaultGeneralParameters) {
    MorInit init;
    EXPECT_EQ(general(init), DEFAULT_GENERAL);
    EXPECT_TRUE(init.balanceEquations.none());
    EXPECT_EQ(init.startYear, 2000);
    // The value fields hold base units while the text keeps the display unit: 10 d is 864000 s, 20
    // C is 293.15 K and 10 min is 600 s.
    EXPECT_DOUBLE_EQ(init.duration.value, 864000);
    EXPECT_DOUBLE_EQ(init.isothermalTRef.value, 293.15);
    EXPECT_DOUBLE_EQ(init.externalModelUpdateInterval.value, 600);
}

TEST_F(MorInitTest, DefaultSection) {
    MorInit init;
    const std::string stars(78, '*');
    // Blank lines count here as much as the values do. Balance equations and the VOC entries have
    // no line as long as they are empty, and USE_STRICT_RANGE_CHECKING, at 25 characters, stands
    // out by one column.
    const std::string expected =
        "[INIT]\n" + DEFAULT_GENERAL +
        "\n  [SALT_SETTINGS]\n"
        "    USE_EXTRA_SALT_OUTPUT    = no\n"
        "    USE_OVERSATURATION       = no\n"
        "    USE_DENSITY              = yes\n"
        "    FLOW_RESISTANCE_FACTOR   = 0\n"
        "\n"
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
        "\n\n"
        "\n\n; " + stars + "\n\n\n";
    EXPECT_EQ(section(init), expected);
}

TEST_F(MorInitTest, BalanceEquations) {
    MorInit init;
    init.read("[GENERAL]\nBALANCE_EQUATIONS = ENERGY MOISTURE AIR\n");
    // 1 + 2 + 8 = 11 = 0x0B.
    EXPECT_EQ(init.balanceEquations.to_ulong(), 0x0Bul); // bits 0, 1 and 3
    // Each name is followed by a blank, so the line ends in one.
    EXPECT_NE(general(init).find("\n    BALANCE_EQUATIONS        = ENERGY MOISTURE AIR \n    USE_KIRCHHOFF"),
              std::string::npos);

    // written order: AIR before ICE; a new line replaces the whole set
    init.read("GENERAL\nBALANCE_EQUATIONS = POLLUTANT ICE AIR SALT\n");
    // 4 + 8 + 16 + 32 = 60 = 0x3C. Bits 0 and 1 from the first read are gone, so the line replaces
    // the set and does not add to it. The header was accepted without its brackets.
    EXPECT_EQ(init.balanceEquations.to_ulong(), 0x3Cul);
    EXPECT_NE(general(init).find("BALANCE_EQUATIONS        = AIR ICE SALT POLLUTANT \n"), std::string::npos);
}

TEST_F(MorInitTest, UnknownBalanceEquationFails) {
    MorInit init;
    expectReadFailure(init, "[GENERAL]\nBALANCE_EQUATIONS = ENERGY HEAT\n");
    std::vector<std::string> e = errors();
    // Guards the indexed access below and leaves room for the summary of the sub-section, which
    // follows the two causes. The second cause quotes the whole value, not just the unknown word.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e[0], "Cannot determine enumeration value for enumeration type 'MorInit::balance_equations_t' "
                    "and keyword 'HEAT'.");
    EXPECT_EQ(e[1], "Invalid parameter value 'ENERGY HEAT' for keyword 'BALANCE_EQUATIONS'!");
}

TEST_F(MorInitTest, SwitchesAndOlderKeywords) {
    MorInit init;
    // The word yes is accepted in any mix of cases shown here: YES, yes and, further down, Yes.
    init.read("[GENERAL]\nUSE_KIRCHHOFF = YES\nUSE_GRAVITY = yes\n");
    EXPECT_TRUE(init.useKirchhoff);
    EXPECT_TRUE(init.useGravity);
    // A value other than yes means no, without a message. So "1" switches the flag off, and the
    // same happens with "off" for GRAVITY below.
    init.read("[GENERAL]\nUSE_KIRCHHOFF = 1\n");
    EXPECT_FALSE(init.useKirchhoff);
    EXPECT_TRUE(handler.entries.empty());

    // The older keyword draws a warning but still takes effect: it sets the AIR bit in the balance
    // equations, since there is no separate flag for it.
    init.read("[GENERAL]\nUSE_AIR_FLOW = yes\n");
    EXPECT_TRUE(init.balanceEquations.test(MorInit::BE_AIR));
    ASSERT_EQ(handler.entries.size(), 1u);
    EXPECT_EQ(handler.entries[0].text, "Invalid or deprecated keyword 'USE_AIR_FLOW' in this section!");
    EXPECT_EQ(handler.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(handler.entries[0].level, 3);
    EXPECT_EQ(handler.entries[0].functionId, "[MorInit::readGeneralParameters]");

    init.balanceEquations.reset();
    init.read("[GENERAL]\nINCLUDE_AIR_FLOW = no\n");
    EXPECT_FALSE(init.balanceEquations.test(MorInit::BE_AIR));

    // The meaning is reversed: FORCE_KL = no switches the Kirchhoff potential on, and yes switches
    // it off. The flag was false before this line, so the change is visible.
    init.read("[GENERAL]\nFORCE_KL = no\n");
    EXPECT_TRUE(init.useKirchhoff);
    init.read("[GENERAL]\nFORCE_KL = yes\n");
    EXPECT_FALSE(init.useKirchhoff);

    // One older keyword drives two present flags, gravity and buoyancy, in both directions.
    init.read("[GENERAL]\nGRAVITY = Yes\n");
    EXPECT_TRUE(init.useGravity);
    EXPECT_TRUE(init.useBuoyancy);
    init.read("[GENERAL]\nGRAVITY = off\n");
    EXPECT_FALSE(init.useGravity);
    EXPECT_FALSE(init.useBuoyancy);
}

TEST_F(MorInitTest, ParametersAndValuesNotWritten) {
    MorInit init;
    init.read("[GENERAL]\n"
              "EXTERNAL_MODEL_UPDATE_INTERVAL = 30 min\n"
              "DURATION = 2 a\n"
              "ISOTHERMAL_T_REF = 10 C\n"
              "START_YEAR = 2019\n"
              "START_TIME = 3600\n");
    // 30 min are 1800 s. This interval is read but has no line in the output, so an object read
    // back from written text holds the default of 600 s again.
    EXPECT_DOUBLE_EQ(init.externalModelUpdateInterval.value, 1800);
    EXPECT_EQ(init.startYear, 2019);
    EXPECT_EQ(init.startTime, 3600);
    const std::string g = general(init);
    EXPECT_EQ(g.find("EXTERNAL_MODEL_UPDATE_INTERVAL"), std::string::npos);
    // The display unit from the input is kept: the duration goes out as "2 a", not as seconds.
    EXPECT_NE(g.find("    DURATION                 = 2 a\n"), std::string::npos);
    EXPECT_NE(g.find("    ISOTHERMAL_T_REF         = 10 C\n"), std::string::npos);
    EXPECT_NE(g.find("    START_YEAR               = 2019\n    START_TIME               = 3600\n"),
              std::string::npos);
}

TEST_F(MorInitTest, BadIntegerFailsTheRead) {
    MorInit init;
    // The bad line stands between two good ones, which shows where reading stops.
    expectReadFailure(init, "[GENERAL]\nSTART_TIME = 60\nSTART_YEAR = abc\nDURATION = 1 d\n");
    std::vector<std::string> e = errors();
    // Three errors: the conversion, the keyword with its value, and the summary that quotes the
    // sub-section.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0], "Could not convert 'abc' into value.");
    EXPECT_EQ(e[1], "Invalid parameter value 'abc' for keyword 'START_YEAR'!");
    // the summary of the sub-section shows its text
    EXPECT_NE(e[2].find("-----\nSTART_TIME = 60\nSTART_YEAR = abc\nDURATION = 1 d\n-----"), std::string::npos);
    // The summary comes from read() itself, one step above the function that handled the line.
    EXPECT_EQ(handler.entries.back().functionId, "[MorInit::read]");
    EXPECT_EQ(handler.entries.back().level, -1);
    // values before the failing line stay set, those after it are not read
    EXPECT_EQ(init.startTime, 60);
    // Still the default of 10 d; the 1 d after the bad line would have given 86400.
    EXPECT_DOUBLE_EQ(init.duration.value, 864000);
}

// The start time is a whole number of seconds or a time with its unit; a
// unit that is no time, other text after the number, or a start beyond the
// 32-bit seconds fails the read instead of being cut to the number.
TEST_F(MorInitTest, StartTimeInSecondsOrWithItsTimeUnit) {
    struct Case { const char * value; std::int32_t seconds; };
    // The number may be negative or have a fraction, as 2.5 h = 9000 s shows, and blanks around
    // number and unit do not matter.
    const Case accepted[] = {
        {"3600", 3600}, {"-60", -60}, {"171 d", 171 * 86400}, {"2.5 h", 9000}, {"90 min", 5400},
        {"3600 s", 3600}, {"  12   h  ", 43200},
    };
    for (const Case & c : accepted) {
        MorInit init;
        init.read(std::string("[GENERAL]\nSTART_TIME = ") + c.value + "\n");
        EXPECT_EQ(init.startTime, c.seconds) << c.value;
        // written back as seconds, read back the same
        MorInit again;
        // general() has no "[INIT]" line and read() takes it as it is, leading blank line
        // included. Since the file holds plain seconds, 171 d comes back as 14774400.
        again.read(general(init));
        EXPECT_EQ(again.startTime, c.seconds) << c.value;
    }
    // "20 C" has a known unit, but not one of time. 100 a is about 3.15e9 s and 3000000000 is too
    // large as well: the limit of 32-bit seconds is 2147483647.
    for (const char * value : {"171 x", "20 C", "171 d later", "100 a", "3000000000", "soon"}) {
        // The capture is shared by all passes, and a message left from an earlier value could
        // satisfy the search below.
        handler.entries.clear();
        MorInit init;
        expectReadFailure(init, std::string("[GENERAL]\nSTART_TIME = ") + value + "\n");
        const std::vector<std::string> e = errors();
        // Searched for and not expected at a fixed place, because other causes may be reported
        // before it.
        EXPECT_NE(std::find(e.begin(), e.end(),
                            std::string("Invalid parameter value '") + value + "' for keyword 'START_TIME'!"),
                  e.end())
            << value;
        // The start time is assigned only after the value has been accepted, so a rejected one
        // leaves the default 0.
        EXPECT_EQ(init.startTime, 0) << value;
    }
}

TEST_F(MorInitTest, LineFormatErrors) {
    struct Case { const char * text; const char * cause; };
    const Case cases[] = {
        {"[GENERAL]\nUSE_GRAVITY\n", "Expected keyword, got 'USE_GRAVITY'!"},
        {"[GENERAL]\nSTART_YEAR =\n", "Missing value for keyword 'START_YEAR'!"},
        {"[GENERAL]\nDURATION = ten d\n", "Invalid parameter value 'ten d' for keyword 'DURATION'!"},
        {"[GENERAL]\nDURATION = 10 fortnights\n", "Unit 'fortnights' not found."},
    };
    for (const Case & c : cases) {
        // errors()[0] below has to be the first message of this case and not of the one before.
        handler.entries.clear();
        MorInit init;
        expectReadFailure(init, c.text);
        ASSERT_FALSE(errors().empty());
        // Only the first message is compared, since it names the real cause. With "10 fortnights"
        // the number is fine and the unit is not, yet the duration must not take over the 10.
        EXPECT_EQ(errors()[0], c.cause);
        EXPECT_DOUBLE_EQ(init.duration.value, 864000) << c.text; // a rejected parameter keeps its value
    }
}

TEST_F(MorInitTest, DataBeforeTheFirstSubsection) {
    MorInit init;
    // A line that belongs to no sub-section stops the read at once. The valid [GENERAL] header
    // after it does not help, and the flag stays off.
    expectReadFailure(init, "USE_GRAVITY = yes\n[GENERAL]\n");
    std::vector<std::string> e = errors();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0], "Expected subsection header, got: 'USE_GRAVITY = yes'![MorInit::read]");
    EXPECT_FALSE(init.useGravity);
}

TEST_F(MorInitTest, SubsectionErrorsFailTheRead) {
    MorInit salt;
    expectReadFailure(salt, "[SALT_SETTINGS]\nFLOW_RESISTANCE_FACTOR = x\n");
    // The last message names the sub-section that failed, which is how the user finds the place;
    // the general exception does not tell.
    EXPECT_EQ(errors().back(), "Error reading salt specific solver data!");

    handler.entries.clear();
    MorInit solver;
    // MAX_ORDER stands directly under [SOLVER_SETTINGS], without the inner CVODE header, and still
    // reaches the CVODE settings, as the message shows.
    expectReadFailure(solver, "[SOLVER_SETTINGS]\nMAX_ORDER = five\n");
    EXPECT_EQ(errors().back(), "Error reading CVODE solver settings!");
}

TEST_F(MorInitTest, HeadersCommentsAndBlankLines) {
    MorInit init;
    // Three header forms in one text: no brackets but a trailing comment, a stray equals sign, and
    // a header nested in another sub-section. The values set differ from their defaults (density
    // yes, hydrostatic no, order 5), so a skipped sub-section would be noticed.
    init.read("\n  ; leading comment\n"
              "SALT_SETTINGS ; without brackets\n"
              "USE_DENSITY = no ; trailing comment\n"
              "\n"
              "[GENERAL=]\n"
              "USE_HYDROSTATIC = yes\n"
              "[SOLVER_SETTINGS]\n"
              "[CVODE_SOLVER_SETTINGS]\n"
              "MAX_ORDER = 3\n");
    EXPECT_FALSE(init.saltSettings.useDensity);
    EXPECT_TRUE(init.useHydrostatic);
    EXPECT_EQ(init.solverSettings.cvodeSettings.maxOrder, 3);
    // None of these variants may cause even a warning.
    EXPECT_TRUE(handler.entries.empty());
}

TEST_F(MorInitTest, WholeSectionReadsBackByteIdentical) {
    MorInit init;
    // Equations, flags, quantities and nested settings get values other than their defaults, so
    // that a field lost on the way changes the second text.
    init.balanceEquations.set(MorInit::BE_ENERGY).set(MorInit::BE_MOISTURE).set(MorInit::BE_SALT);
    init.useKirchhoff = false;
    init.useGravity = true;
    init.useBuoyancy = true;
    init.useHydrostatic = true;
    init.pressureUpdateInterval.set("PRESSURE_UPDATE_INTERVAL", "30 s");
    init.duration.set("DURATION", "3 a");
    init.isothermalTRef.set("ISOTHERMAL_T_REF", "23 C");
    init.startYear = 1999;
    init.startTime = -3600;
    init.vocDatabase = ZBL::Path("$(VOC_DIR)/voc.db");
    init.vocIds = "12 7 33";
    init.saltSettings.speciesDefinition = "NaCl";
    init.saltSettings.flowResistanceFactor = 0.03;
    init.solverSettings.cvodeSettings.maxSteps = 5000;
    init.solverSettings.cvodeSettings.para[MORVENA::MorSolverCVODESettings::SP_MAX_DT].set("MAX_DT", "1 h");

    const std::string text = section(init);
    MorInit r;
    r.read(body(text));
    // Comparing the texts covers whatever write() puts out, without a list of members to maintain.
    // A field that is not written would go unnoticed here.
    EXPECT_EQ(section(r), text);
    EXPECT_EQ(r.vocDatabase, init.vocDatabase);
    // The reader must know each keyword that the writer uses; otherwise it would have left a
    // warning.
    EXPECT_TRUE(handler.entries.empty());
    // written directly, with its blank lines, it reads back as well
    MorInit r2;
    // Removes just the "[INIT]" line. Indentation, blank lines and the star line stay, so read()
    // has to deal with them itself.
    std::string direct = text.substr(text.find('\n') + 1);
    r2.read(direct);
    EXPECT_EQ(section(r2), text);
}

TEST_F(MorInitTest, VocDatabaseIsWrittenAbsolute) {
    MorInit init;
    init.vocDatabase = ZBL::Path("data/voc.db");
    // Computed and not spelled out, because the absolute path depends on the directory the test
    // runs in.
    const std::string expected = ZBL::Path("data/voc.db").absolutePath().str();
    ASSERT_EQ(expected[0], '/');
    EXPECT_NE(general(init).find("    VOC_DATABASE             = " + expected + "\n"), std::string::npos);
}

TEST_F(MorInitTest, ClearKeepsLocationButResetsEverythingElse) {
    MorInit init;
    init.read("[GENERAL]\nBALANCE_EQUATIONS = ENERGY\nVOC_IDS = 4\n[SALT_SETTINGS]\nUSE_DENSITY = no\n");
    // The location is set by code here and not by the text read. clear() must leave it alone while
    // equations, VOC data and the nested salt settings go back to their defaults.
    init.latitude.set("Latitude", 52.0, "Deg");
    init.clear();
    EXPECT_TRUE(init.balanceEquations.none());
    EXPECT_TRUE(init.vocIds.empty());
    EXPECT_TRUE(init.saltSettings.useDensity);
    EXPECT_EQ(init.latitude.name, "Latitude");
}

TEST_F(MorInitTest, WriteErrorsArePassedOn) {
    // a failing stream must fail the save, not leave a half section behind unnoticed
    FailingBuffer buf;
    std::ostream out(&buf);
    // With this mask the stream throws as soon as a write fails. The writers must let that
    // exception pass; catching it would make an incomplete file look saved.
    out.exceptions(std::ios_base::badbit | std::ios_base::failbit);
    MorInit init;
    init.vocDatabase = ZBL::Path("/data/voc.db");
    EXPECT_THROW(init.write(out), std::ios_base::failure);
    // The stream stays bad after the first failure, so these calls fail at their first output.
    // They check that each sub-writer passes the exception on by itself.
    EXPECT_THROW(init.writeGeneralParameters(out, 2), std::ios_base::failure);
    EXPECT_THROW(init.saltSettings.write(out, 2), std::ios_base::failure);
    EXPECT_THROW(init.solverSettings.write(out, 2), std::ios_base::failure);
}

TEST_F(MorInitTest, WriteXML) {
    MorInit init;
    init.read("[GENERAL]\nBALANCE_EQUATIONS = ENERGY MOISTURE AIR ICE POLLUTANT\nSTART_TIME = 7200\n"
              "USE_BUOYANCY = yes\n");
    init.longitude.set("Longitude", 13.5, "Deg");
    // The name given here ends up as the name attribute of the DefaultInitialCondition element
    // checked below.
    init.defaultInitialConditions[1].set("Temperature", 12.5, "C");

    TiXmlElement root("MorvenaProject");
    init.writeXML(&root);

    // Walks the direct children in order: comment, Init element, closing comment. The pointer
    // checks are fatal because the next line dereferences the node.
    TiXmlNode * n = root.FirstChild();
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_STREQ(n->Value(), "Model data, solver settings, general parameters");
    n = n->NextSibling();
    ASSERT_NE(n, nullptr);
    EXPECT_STREQ(n->Value(), "Init");
    TiXmlElement * initElem = n->ToElement();
    n = n->NextSibling();
    ASSERT_NE(n, nullptr);
    ASSERT_EQ(n->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_EQ(std::string(n->Value()), "\n" + std::string(100, '~') + "\n");
    EXPECT_EQ(n->NextSibling(), nullptr);

    TiXmlElement * sim = initElem->FirstChildElement();
    ASSERT_NE(sim, nullptr);
    EXPECT_STREQ(sim->Value(), "SimulationParameter");
    ASSERT_NE(sim->NextSiblingElement(), nullptr);
    EXPECT_STREQ(sim->NextSiblingElement()->Value(), "SolverParameter");

    std::vector<std::string> names;
    // Joins element and name attribute as "element:name", so that one comparison covers both the
    // order and the presence of the entries.
    for (TiXmlElement * e = sim->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(std::string(e->Value()) + (e->Attribute("name") ? std::string(":") + e->Attribute("name") : ""));
    // Longitude appears because it was set, while latitude, which was not, has no entry. The
    // spelling "Bouyancy" belongs to the file format and has to stay.
    const std::vector<std::string> expected = {
        "BalanceEquationModule", "Interval", "ZBL:Parameter:IsothermalTRef", "ZBL:Flag:UseKirchhoffPotential",
        "ZBL:Flag:UseBouyancyLiquid", "ZBL:Flag:UseBouyancyGas", "ZBL:Parameter:Longitude",
        "ZBL:Parameter:Height", "DefaultInitialCondition:Temperature"};
    EXPECT_EQ(names, expected);

    TiXmlElement * e = sim->FirstChildElement();
    // One module name stands for energy, moisture and air; ICE and POLLUTANT from the input do not
    // show in it.
    EXPECT_STREQ(e->GetText(), "BEHeatAirMoisture");
    TiXmlElement * interval = e->NextSiblingElement();
    TiXmlElement * start = interval->FirstChildElement();
    ASSERT_NE(start, nullptr);
    EXPECT_STREQ(start->Attribute("name"), "Start");
    EXPECT_STREQ(start->Attribute("unit"), "s");
    // The start is written as plain seconds with unit "s", while the duration keeps its display
    // unit, 10 with "d".
    EXPECT_STREQ(start->GetText(), "7200");
    TiXmlElement * dur = start->NextSiblingElement();
    ASSERT_NE(dur, nullptr);
    EXPECT_STREQ(dur->Attribute("name"), "Duration");
    EXPECT_STREQ(dur->Attribute("unit"), "d");
    EXPECT_STREQ(dur->GetText(), "10");
    e = interval->NextSiblingElement();
    EXPECT_STREQ(e->Attribute("unit"), "C");
    EXPECT_STREQ(e->GetText(), "20");
    e = e->NextSiblingElement();
    // The flags follow in the order compared above: Kirchhoff is on by default, liquid is off
    // because gravity was not set, and gas is on through USE_BUOYANCY.
    EXPECT_STREQ(e->GetText(), "true");
    e = e->NextSiblingElement();
    EXPECT_STREQ(e->GetText(), "false");
    e = e->NextSiblingElement();
    EXPECT_STREQ(e->GetText(), "true");
    // Three steps from the gas flag: longitude, height, then the initial condition. A new entry in
    // between would shift this count.
    e = e->NextSiblingElement()->NextSiblingElement()->NextSiblingElement();
    EXPECT_STREQ(e->Attribute("unit"), "C");
    EXPECT_STREQ(e->GetText(), "12.5");
}
