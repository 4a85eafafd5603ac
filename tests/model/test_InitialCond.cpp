/*
 * Checks how MorInitialCond turns the text of one initial-condition entry into an object, and the
 * object back into project text and XML. The tests compare whole output strings, so column
 * padding, indentation and line order belong to the checked format. Round trips pass the written
 * text through entryText before it is read again. Where messages matter, a CaptureHandler is
 * created before the call under test and then asked for its messages by type.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/MorInitialCond.h"

#include "ConditionTestSupport.h"

using MORVENA::MorInitialCond;
using condition_test::CaptureHandler;
using condition_test::entryText;
using condition_test::written;
using condition_test::xml;

namespace {

// Binds the shared template to MorInitialCond once, so the tests can call it without a template
// argument.
constexpr auto readEntry = &condition_test::readEntry<MorInitialCond>;

} // namespace


TEST(InitialCond, RelativeHumidityEntryReadsAndWritesBack) {
    MorInitialCond c = readEntry("NAME = Start\nTYPE = RELHUM\nVALUE = 80 %\n");
    EXPECT_EQ(c.type, MorInitialCond::RELHUM);
    // The percentage is held as a fraction: 80 % is read as 0.8. The unit is remembered as well,
    // since the text below is written as "80 %" again.
    EXPECT_DOUBLE_EQ(c.value.value, 0.8);
    const std::string expected =
        "[INIT_COND]\n"
        "  NAME                     = Start\n"
        "  TYPE                     = RELHUM\n"
        "  VALUE                    = 80 %\n"
        "\n";
    EXPECT_EQ(written(c), expected);
    // the TYPE line may come first; the written order is fixed
    EXPECT_EQ(written(readEntry("TYPE = RELHUM\nVALUE = 80 %\nNAME = Start\n")), expected);
    // A second pass through writer and reader must change nothing, otherwise a file would drift
    // each time it is saved.
    EXPECT_EQ(written(readEntry(entryText(expected))), expected);
}

TEST(InitialCond, SolutionConditionRoundTrips) {
    MorInitialCond c = readEntry("NAME = Brine\nTYPE = SOLCONT\nVALUE = 0.1 m3/m3\nREFERENCED_NAME = Sea water\n");
    // The 4 shifts the whole entry: the header starts at column 4 and the keyword lines two
    // further, at 6.
    std::string text = written(c, 4);
    EXPECT_EQ(text, "    [INIT_COND]\n"
                    "      NAME                     = Brine\n"
                    "      TYPE                     = SOLCONT\n"
                    "      VALUE                    = 0.1 m3/m3\n"
                    "      REFERENCED_NAME          = Sea water\n"
                    "\n");
    MorInitialCond back = readEntry(entryText(text));
    // The blank inside the name survives, so the value is the rest of the line and not just its
    // first word.
    EXPECT_EQ(back.referencedName, "Sea water");
    EXPECT_EQ(written(back, 4), text);
}

TEST(InitialCond, EmptyNameIsNotWrittenAndReadsBack) {
    MorInitialCond c;
    c.type = MorInitialCond::TEMPER;
    c.value.set("VALUE", 20, "C");
    std::string text = written(c);
    // An empty name leaves out the NAME line altogether. A keyword with nothing after its equals
    // sign is an error for REFERENCED_NAME (see ReaderErrors), whereas a missing NAME line reads
    // back without trouble.
    EXPECT_EQ(text, "[INIT_COND]\n  TYPE                     = TEMPER\n  VALUE                    = 20 C\n\n");
    EXPECT_EQ(written(readEntry(entryText(text))), text);
}

TEST(InitialCond, ReaderErrors) {
    // One faulty line and the error messages it must cause, in the order they are reported.
    struct Case { std::string line; std::vector<std::string> errors; };
    // An unknown type gives two messages, the failed keyword lookup and then its context; the
    // other cases give one. A missing unit and an unknown unit give the same message, which quotes
    // the whole value.
    const std::vector<Case> cases = {
        {"TYPE = Temperature\n",
         {"Cannot determine enumeration value for enumeration type 'MorInitialCond::condition_t' and keyword "
          "'Temperature'.", "Error reading condition type!"}},
        {"VALUE = 80\n", {"Invalid parameter value '80' for keyword 'VALUE'!"}},
        {"VALUE = 80 percent\n", {"Invalid parameter value '80 percent' for keyword 'VALUE'!"}},
        {"VALUE 80 %\n", {"Expected keyword, got 'VALUE 80 %'!"}},
        {"REFERENCED_NAME =\n", {"Missing value for keyword 'REFERENCED_NAME'!"}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.line);
        // A new handler for each case keeps the message count free of earlier cases.
        CaptureHandler h;
        MorInitialCond ic;
        try {
            // The faulty line stands between two good ones, so the state afterwards shows how far
            // reading got.
            ic.read("NAME = N\n" + c.line + "TYPE = TEMPER\n");
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            // The exception text is the same for each case; what went wrong is found only in the
            // captured messages.
            EXPECT_EQ(std::string(ex.what()), "Error reading initial condition data!");
            EXPECT_EQ(std::string(ex.location()), "[MorInitialCond::read]");
        }
        EXPECT_EQ(ic.name, "N");
        // The closing "TYPE = TEMPER" was not applied: reading stops at the first faulty line, but
        // keeps what came before it, here the name.
        EXPECT_EQ(ic.type, MorInitialCond::NUM_IC);
        auto errors = h.ofType(ZBL::MSG_ERROR);
        // Stops the test on a wrong count, because the loop below uses one index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].text, c.errors[i]);
            EXPECT_EQ(errors[i].level, -1);
        }
    }
}

TEST(InitialCond, UnknownKeywordWarns) {
    CaptureHandler h;
    // The unknown keyword stands before TYPE on purpose: TEMPER is still read, so the line is
    // skipped and reading goes on.
    MorInitialCond c = readEntry("NAME = N\nUNIT = C\nTYPE = TEMPER\n");
    EXPECT_EQ(c.type, MorInitialCond::TEMPER);
    auto w = h.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].text, "Invalid or deprecated keyword 'UNIT' in this section!");
    EXPECT_EQ(w[0].level, 3);
}

TEST(InitialCond, UndefinedTypeWritesHeaderAndNameThenReports) {
    CaptureHandler h;
    MorInitialCond c;
    c.name = "N";
    // The text ends after NAME, with no TYPE, no VALUE and no closing blank line, so the undefined
    // type is noticed only once these two lines are out.
    EXPECT_EQ(written(c), "[INIT_COND]\n  NAME                     = N\n");
    auto errors = h.ofType(ZBL::MSG_ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].functionId, "[MorInitialCond::write]");
    EXPECT_EQ(errors[0].level, -1);
}

TEST(InitialCond, VersionSixElement) {
    MorInitialCond c = readEntry("NAME = Start\nTYPE = RELHUM\nVALUE = 80 %\n");
    // XML has its own spelling for the type, "RelativeHumidity" instead of RELHUM, and keeps
    // number and unit apart.
    EXPECT_EQ(xml(c), "<Root><!----><InitialCondition name=\"Start\" type=\"RelativeHumidity\">"
                      "<ZBL:Parameter name=\"VALUE\" unit=\"%\">80</ZBL:Parameter>"
                      "</InitialCondition></Root>");

    MorInitialCond s = readEntry("NAME = B\nTYPE = SALTMASS\nREFERENCED_NAME = Sea\nVALUE = 2 kg/m3\n");
    // ReferencedName comes before the parameter here, while the project text writes VALUE before
    // REFERENCED_NAME.
    EXPECT_EQ(xml(s), "<Root><!----><InitialCondition name=\"B\" type=\"SaltMass\">"
                      "<ReferencedName>Sea</ReferencedName>"
                      "<ZBL:Parameter name=\"VALUE\" unit=\"kg/m3\">2</ZBL:Parameter>"
                      "</InitialCondition></Root>");

    // an undefined type gives no type attribute; a value never given still
    // gives a parameter element, with an empty name
    MorInitialCond empty;
    empty.name = "E";
    TiXmlElement root("Root");
    empty.writeXML(&root);
    const TiXmlElement * e = root.FirstChildElement("InitialCondition");
    ASSERT_NE(e, nullptr);
    // TinyXML returns null for an attribute that does not exist, so this tells a missing type from
    // an empty one.
    EXPECT_EQ(e->Attribute("type"), nullptr);
    const TiXmlElement * p = e->FirstChildElement("ZBL:Parameter");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::string(p->Attribute("name")), "");
}

TEST(InitialCond, ClearResetsEverything) {
    MorInitialCond c = readEntry("NAME = Brine\nTYPE = SOLCONT\nVALUE = 0.1 m3/m3\nREFERENCED_NAME = Sea water\n");
    c.used = true;
    c.clear();
    EXPECT_EQ(c.type, MorInitialCond::NUM_IC);
    EXPECT_TRUE(c.name.empty());
    EXPECT_TRUE(c.referencedName.empty());
    // An empty value name is also the state of a value that was never given.
    EXPECT_TRUE(c.value.name.empty());
    EXPECT_EQ(c.solution, nullptr);
    EXPECT_FALSE(c.used);
}
