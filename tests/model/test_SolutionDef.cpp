/*
 * Checks how a salt solution entry is read, written, exported to XML, copied and cleared. Keyword
 * lines are parsed into the entry, the entry is rendered as an indented section, and that text
 * goes through entryText before it is parsed again, so a change in the format shows up as a
 * difference between two strings. Tests that look at messages create a CaptureHandler before they
 * read and compare what it collected.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/MorSolutionDefinition.h"

#include "ConditionTestSupport.h"

using MORVENA::MorSolutionDefinition;
using condition_test::CaptureHandler;
using condition_test::entryText;
using condition_test::written;

namespace {

constexpr auto readEntry = &condition_test::readEntry<MorSolutionDefinition>;

} // namespace


TEST(SolutionDefinition, ReadsWritesAndReadsBack) {
    MorSolutionDefinition s = readEntry("NAME = Sea water\nCONCENTRATION_TYPE = MASSFRAC\n"
                                        "SPECIES_NAMES = Na+ Cl-\nSPECIES_CONCENTRATIONS = 0.5 1.25e-3\n"
                                        "PERCENTAGE = Salt share\n");
    EXPECT_EQ(s.concentrationType, MorSolutionDefinition::MASSFRAC);
    ASSERT_EQ(s.speciesNames, (std::vector<std::string>{"Na+", "Cl-"}));
    ASSERT_EQ(s.speciesConcentrations, (std::vector<double>{0.5, 1.25e-3}));
    // The section is indented by 4 and its keywords by 6. Keywords are padded to 24 characters, so
    // NAME gets 20 fill characters plus the blank before the equals sign. Lists end in a blank,
    // and 1.25e-3 is written as 0.00125.
    const std::string expected =
        "    [SOLUTION_DEFINITION]\n"
        "      NAME                     = Sea water\n"
        "      CONCENTRATION_TYPE       = MASSFRAC\n"
        "      SPECIES_NAMES            = Na+ Cl- \n"
        "      SPECIES_CONCENTRATIONS   = 0.5 0.00125 \n"
        "      PERCENTAGE               = Salt share\n"
        "\n";
    EXPECT_EQ(written(s, 4), expected);
    MorSolutionDefinition back = readEntry(entryText(expected));
    EXPECT_EQ(written(back, 4), expected);
}

// A repeated list keyword extends the list instead of replacing it. Number parsing ends at the
// first token that is no number and drops the rest of that line: "1.5 x 2" gives 1.5, the next
// line adds 3 and 4, and no message is raised.
TEST(SolutionDefinition, ListsAppendAndConcentrationsStopAtText) {
    CaptureHandler h;
    MorSolutionDefinition s = readEntry("NAME = S\nSPECIES_NAMES = A B\nSPECIES_NAMES = C\n"
                                        "SPECIES_CONCENTRATIONS = 1.5 x 2\nSPECIES_CONCENTRATIONS = 3 4\n");
    EXPECT_EQ(s.concentrationType, MorSolutionDefinition::MOLALITY);   // the default
    EXPECT_EQ(s.speciesNames, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(s.speciesConcentrations, (std::vector<double>{1.5, 3, 4}));
    EXPECT_TRUE(h.entries.empty());   // more names than concentrations is no error
}

TEST(SolutionDefinition, WithoutSpeciesNoSpeciesLines) {
    MorSolutionDefinition s;
    s.name = "Empty";
    EXPECT_EQ(written(s), "[SOLUTION_DEFINITION]\n"
                          "  NAME                     = Empty\n"
                          "  CONCENTRATION_TYPE       = MOLALITY\n"
                          "\n");
}

TEST(SolutionDefinition, WhatIsWrittenReadsBack) {
    // an empty name and species without concentrations are left out rather
    // than written with empty values that reading would reject
    MorSolutionDefinition s;
    s.speciesNames = {"NaCl"};
    std::string text = written(s);
    // The blanks around NAME are part of the search, because SPECIES_NAMES is in the text and
    // would match a bare NAME.
    EXPECT_EQ(text.find("  NAME "), std::string::npos);
    EXPECT_EQ(text.find("SPECIES_CONCENTRATIONS"), std::string::npos);
    MorSolutionDefinition back;
    ASSERT_NO_THROW(back.read(entryText(text)));
    EXPECT_EQ(back.speciesNames, s.speciesNames);
    EXPECT_EQ(written(back), text);
}

// An unknown keyword is skipped and reading goes on, so SPECIES_NAMES after COLOR still takes
// effect.
TEST(SolutionDefinition, UnknownKeywordWarnsOnceAndKeepsTheRest) {
    CaptureHandler h;
    MorSolutionDefinition s = readEntry("NAME = S\nCOLOR = blue\nSPECIES_NAMES = A\n");
    EXPECT_EQ(s.name, "S");
    EXPECT_EQ(s.speciesNames.size(), 1u);
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(h.entries[0].text, "Invalid or deprecated keyword 'COLOR' in this section!");
    EXPECT_EQ(h.entries[0].level, 3);
    EXPECT_EQ(h.entries[0].functionId, "[MorSolutionDefinition::read]");
}

// The exception text is the same for each case; the precise cause is found in the errors the
// handler collected, at level -1.
TEST(SolutionDefinition, ReaderErrors) {
    struct Case { std::string line; std::vector<std::string> errors; };
    // A bad enumeration value produces two errors in this order, first about the lookup, then
    // about the keyword. Case matters: MOLALITY is accepted when written text is read back,
    // molality is not.
    const std::vector<Case> cases = {
        {"NAME\n", {"Expected keyword, got 'NAME'!"}},
        {"NAME =\n", {"Missing value for keyword 'NAME'!"}},
        {"CONCENTRATION_TYPE = molality\n",
         {"Cannot determine enumeration value for enumeration type 'MorSolutionDefinition::concentration_t' "
          "and keyword 'molality'.",
          "Invalid parameter value 'molality' for keyword 'CONCENTRATION_TYPE'!"}},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.line);
        CaptureHandler h;
        try {
            readEntry("PERCENTAGE = p\n" + c.line);
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading salt solution definition data!");
            EXPECT_EQ(ex.messages().size(), 1u);
        }
        auto errors = h.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].text, c.errors[i]);
            EXPECT_EQ(errors[i].functionId, "[MorSolutionDefinition::read]");
            EXPECT_EQ(errors[i].level, -1);
        }
    }
}

TEST(SolutionDefinition, XmlCarriesTheNameOnly) {
    MorSolutionDefinition s = readEntry("NAME = S1\nSPECIES_NAMES = A\nSPECIES_CONCENTRATIONS = 1\n");
    TiXmlElement root("Root");
    s.writeXML(&root);
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the whole tree compares as one
    // string, including the empty comment node in front of the element.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    EXPECT_EQ(printer.Str(), "<Root><!----><SolutionDefinition name=\"S1\" /></Root>");
}

// The copy is taken before the clearing and must keep its name and concentrations, so the two
// objects share no list storage. CONCENTRATION_TYPE is read as MASSFRAC because MOLALITY would
// look the same whether clear reset it or not.
TEST(SolutionDefinition, ClearAndCopy) {
    MorSolutionDefinition s = readEntry("NAME = S\nCONCENTRATION_TYPE = MASSFRAC\nSPECIES_NAMES = A\n"
                                        "SPECIES_CONCENTRATIONS = 2\nPERCENTAGE = P\n");
    MorSolutionDefinition copy = s;
    s.clear();
    EXPECT_TRUE(s.name.empty());
    EXPECT_EQ(s.concentrationType, MorSolutionDefinition::MOLALITY);
    EXPECT_TRUE(s.speciesNames.empty());
    EXPECT_TRUE(s.speciesConcentrations.empty());
    EXPECT_TRUE(s.percentage.empty());
    EXPECT_EQ(copy.name, "S");
    EXPECT_EQ(copy.speciesConcentrations, std::vector<double>{2});
}
