/*
 * Tests how a material identification section is read, held in fields and written back, both in
 * the current format and in the form used before version 6. A test feeds keyword lines to one of
 * the two readers, checks the fields, and in places compares the written text or reads it into a
 * second object. A MessageCapture has to exist before the call whose messages it should collect,
 * while errors arrive as an exception whose texts chain() lists from the cause outwards. Objects
 * are often reused within a test, so a later read starts from the fields that earlier reads left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include <unistd.h>

#include "base/Exception.h"

#include "materials/MaterialIdentification.h"

#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

using MM::MaterialIdentification;

namespace {

std::string written(MaterialIdentification & id, unsigned int indent = 0) {
    std::ostringstream out;
    id.write(out, indent, false);
    return out.str();
}

/*! The keyword lines of a written section (without header and the empty
    lines around it, which the file reader drops). */
std::string body(const std::string & text, const std::string & from = "]\n") {
    // The text must contain the search string. With the default, the two characters of the
    // header's end are skipped and the result starts at the first keyword line; any other string
    // stays in the result, so "FLAGS" gives a body that begins with that keyword.
    std::string b = text.substr(text.find(from) + (from == "]\n" ? 2 : 0));
    // Cuts the newlines at the end but keeps those between lines. A text of newlines alone gives
    // an empty string, as npos + 1 wraps to 0.
    return b.substr(0, b.find_last_not_of('\n') + 1);
}

// Builds the start of a line as written with indent 0: two blanks, then the keyword padded to 24
// columns, so NAME gets 20 blanks before " = ". The keyword must not be longer than 24 characters,
// or the unsigned subtraction wraps.
std::string field(const std::string & keyword) {
    return "  " + keyword + std::string(24 - keyword.size(), ' ') + " = ";
}

} // namespace

namespace {

// The colour palette in the order in which constructions walk through it,
// starting with the colour of the first identification of a process.
const int PALETTE_FROM_FIRST[5][3] = {
    {0x40, 0x90, 0x20}, {0x50, 0x20, 0xA0}, {0x10, 0xF0, 0xF0}, {0xFF, 0x10, 0x10}, {0x40, 0x40, 0x60}};

// The position in PALETTE_FROM_FIRST of a colour, or -1.
int paletteIndex(const ZBL::Color & c) {
    // Only red, green and blue are compared; alpha is checked separately by the test.
    for (int i = 0; i < 5; ++i)
        if (c.red == PALETTE_FROM_FIRST[i][0] && c.green == PALETTE_FROM_FIRST[i][1] &&
            c.blue == PALETTE_FROM_FIRST[i][2])
            return i;
    return -1;
}

} // namespace

// The colour counter is process-wide: other tests of this program construct
// identifications too, so in-process the cycle is checked from wherever the
// counter stands, and the colours of the first constructions of a process are
// checked in a fresh process that runs this test alone.
TEST(MaterialIdentification, constructionColoursCycleThroughThePalette) {
    // The variable marks the child run started at the end of this test. The child has to return
    // before that point, otherwise each child would start another one.
    if (std::getenv("MM_IDENT_FRESH_PROCESS") != nullptr) {
        // child: nothing has constructed an identification before
        for (int i = 0; i < 6; ++i) {
            // Exactly one object per pass: a further default construction here would advance the
            // counter and shift the colours that follow.
            MaterialIdentification id;
            EXPECT_EQ(i % 5, paletteIndex(id.color)) << i;
        }
        return;
    }
    // -1 means that no position is known yet, so the first pass only records where the counter
    // stands. Six passes go once round and back to the start, for example 3, 4, 0, 1, 2, 3.
    int expected = -1;
    for (int i = 0; i < 6; ++i) {
        MaterialIdentification id;
        const int index = paletteIndex(id.color);
        // Has to stop the test, because an index of -1 would turn into the plausible expectation 0
        // for the next pass.
        ASSERT_NE(-1, index) << i;
        if (expected >= 0)
            EXPECT_EQ(expected, index) << i;
        expected = (index + 1) % 5;
        EXPECT_EQ(255, id.color.alpha);
        // copies do not advance the counter, clear keeps the colour
        MaterialIdentification copy(id);
        copy.clear();
        EXPECT_EQ(id.color.red, copy.color.red);
        EXPECT_EQ(id.color.green, copy.color.green);
        EXPECT_EQ(id.color.blue, copy.color.blue);
    }

    // readlink does not terminate the string. The zeroed buffer and the size reduced by one
    // guarantee the terminator.
    char exe[4096] = {};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    // The assignment in front of the command sets the variable for the child only, and the quotes
    // keep a path with blanks in one piece. The filter has to match this test's name exactly;
    // after a rename the child would no longer run the check.
    const std::string command = std::string("MM_IDENT_FRESH_PROCESS=1 '") + exe +
        "' --gtest_filter=MaterialIdentification.constructionColoursCycleThroughThePalette > /dev/null";
    EXPECT_EQ(0, std::system(command.c_str()));
}

TEST(MaterialIdentification, nameOnlySectionWritesDefaults) {
    MaterialIdentification id;
    // The constructor's colour depends on how many objects came before, so a fixed one is needed
    // for the text comparison. It is written with alpha first: 255, 0x40, 0x90, 0x20 becomes
    // #ff409020.
    id.color = ZBL::Color(0x40, 0x90, 0x20, 255);
    id.read("NAME = EN: Brick |DE: Ziegel");
    EXPECT_EQ("Ziegel", id.name.string("de", false));
    EXPECT_EQ(0u, id.flags);

    std::string text = written(id);
    // The brackets of the header and the bar in the name are escaped because the whole text is
    // matched as a regular expression. The date was not in the input, so only its form can be
    // checked. No FLAGS line may appear while the flags are 0.
    std::regex layout("\n\\[IDENTIFICATION\\]\n" +
                      field("NAME") + "EN: Brick \\|DE: Ziegel\n" +
                      field("AQUISITION_ID") + "-1\n" +
                      field("DATE") + "[0-9]{2}\\.[0-9]{2}\\.[0-9]{2}\n" +
                      field("COLOUR") + "#ff409020\n" +
                      field("HATCHING") + "13\n\n");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
    // the date is kept: a second write gives the same text
    EXPECT_FALSE(id.date.empty());
    EXPECT_EQ(text, written(id));
}

// Each word adds its bit to what the object already holds: AIR_TIGHT 2 and WOOD 16 give 18, and
// AIR in a second read makes it 19. The reader for old files replaces the flags instead.
TEST(MaterialIdentification, flagsAddUpAndAreWrittenWithTrailingBlank) {
    MaterialIdentification id;
    id.read("FLAGS = AIR_TIGHT WOOD");
    EXPECT_EQ(18u, id.flags);
    id.read("FLAGS = AIR");
    EXPECT_EQ(19u, id.flags);

    // Takes AIR out again, so that exactly two words are expected in the written line.
    id.flags = 18;
    std::string text = written(id);
    EXPECT_NE(std::string::npos, text.find("\n" + field("FLAGS") + "AIR_TIGHT WOOD \n")) << text;

    MaterialIdentification back;
    back.read(body(text, "FLAGS"));
    EXPECT_EQ(18u, back.flags);
}

TEST(MaterialIdentification, unknownFlagIsAnError) {
    MessageCapture messages;
    MaterialIdentification id;
    try {
        id.read("FLAGS = WOOD AIRTIGHT AIR");
        // Reached only if read did not throw; without it a missing exception would pass unnoticed.
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ("Invalid parameter value 'AIRTIGHT' for keyword 'FLAGS'!", texts[0]);
        EXPECT_EQ("Error reading material identification section!", texts[1]);
        EXPECT_STREQ("[MaterialIdentification::read]", ex.location());
    }
    const MessageCapture::Entry * e = messages.find(
        "Cannot determine enumeration value for enumeration type 'MaterialIdentification::Flags' and keyword 'AIRTIGHT'.");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_ERROR, e->type);
    EXPECT_EQ(1, e->level);
    EXPECT_EQ("[MaterialIdentification::setFlags]  ", e->functionId);
    // the words before the failing one were added
    EXPECT_EQ(16u, id.flags);
}

TEST(MaterialIdentification, numbersListsAndSynonyms) {
    MaterialIdentification id;
    // The blank and the empty entry in the DBTYPE list are tolerated, leaving 3, 5 and 7. SOURCE
    // and COLOR are accepted as synonyms, but the object is written with LABORATORY and COLOUR.
    id.read("HATCHING = 12\nDBTYPE = 3, 5,,7\nQUALITY_FLAGS = 10\nSOURCE = EN: Lab A\nCOLOR = #102030\n"
            "USE_INSTEAD = 42\nAQUISITION_ID = 7\nCATEGORY = BRICK PLASTER");
    EXPECT_EQ(12, id.hatching);
    ASSERT_EQ(3u, id.dbTypes.size());
    EXPECT_EQ(3u, static_cast<unsigned int>(id.dbTypes[0]));
    EXPECT_EQ(7u, static_cast<unsigned int>(id.dbTypes[2]));
    EXPECT_EQ(10u, id.qualityFlags);
    // QUALITY_FLAGS must not end up in the ordinary flags.
    EXPECT_EQ(0u, id.flags);
    EXPECT_EQ("Lab A", id.laboratory.string("en", false));
    EXPECT_EQ(0x10, id.color.red);
    EXPECT_EQ(0x30, id.color.blue);
    EXPECT_EQ(42, id.useInstead);
    EXPECT_EQ(7, id.acquisitionId);
    EXPECT_EQ(3, id.category.ids[0]);

    std::string text = written(id);
    EXPECT_NE(std::string::npos, text.find(field("DBTYPE") + "3,5,7\n"));
    EXPECT_NE(std::string::npos, text.find(field("LABORATORY") + "EN: Lab A\n"));
    EXPECT_NE(std::string::npos, text.find(field("COLOUR")));
    EXPECT_NE(std::string::npos, text.find(field("QUALITY_FLAGS") + "10\n" + field("HATCHING") + "12\n"));
    EXPECT_NE(std::string::npos, text.find(field("CATEGORY") + "BRICK PLASTER\n"));
    EXPECT_EQ(std::string::npos, text.find("SOURCE"));

    // A new DBTYPE line replaces the list, unlike FLAGS, which adds to the old value.
    id.read("DBTYPE = 1");
    ASSERT_EQ(1u, id.dbTypes.size());
    EXPECT_EQ(1u, static_cast<unsigned int>(id.dbTypes[0]));

    // Pairs of input and expected value. 14 and -2 are out of range and become 13 without an
    // exception, while 0 is a valid number of its own. The object held 12 before, so the first 13
    // really comes from the read.
    const char * hatchings[][2] = {{"14", "13"}, {"-2", "13"}, {"0", "0"}};
    for (auto h : hatchings) {
        id.read(std::string("HATCHING = ") + h[0]);
        EXPECT_EQ(std::stoi(h[1]), id.hatching) << h[0];
    }
}

TEST(MaterialIdentification, writtenSectionReadsBack) {
    MaterialIdentification id;
    id.read("NAME = EN: Spruce |DE: Fichte\nPRODUCER = Sawmill\nPRODUCT_ID = S-10\nINVESTIGATOR = A. Author\n"
            "LABORATORY = Lab\nDATE = 01.02.03\nSAMPLING_DATE = 2001\nPRODUCTION_DATE = 2000\nSAMPLE_ID = 4711\n"
            "SAMPLING_METHOD = S_CAST_CUT_ZBL\nCOUNTRY = Germany\nCOLOUR = #a0b0c0\nFLAGS = WOOD FOILS\n"
            "USE_INSTEAD = 3\nCOPYRIGHT = none\nCATEGORY = TIMBER\nCOMMENTS = EN: Literature values\n"
            "U_DIRECTION = radial\nV_DIRECTION = tangential\nW_DIRECTION = longitudinal\nDBTYPE = 2,4\n"
            "SIGNATURE_SOURCE = sig\nQUALITY_FLAGS = 5\nDATA_SHEET_SOURCE = sheet\nHATCHING = 6\nAQUISITION_ID = 9");
    EXPECT_EQ(3, id.samplingMethod);
    std::string text = written(id, 4);
    // The header stands at the given indent of 4 and the keyword lines two columns deeper.
    EXPECT_EQ(0u, text.find("\n    [IDENTIFICATION]\n      NAME"));
    // the sampling method is written as its number and read back (either form)
    EXPECT_NE(std::string::npos, text.find("SAMPLING_METHOD          = 3\n"));

    MaterialIdentification back;
    back.read(body(text));
    // Comparing the two texts covers every written field at once. The second object starts with a
    // colour of its own, so the colour too has to come from the text.
    EXPECT_EQ(text, written(back, 4));
    EXPECT_EQ(3, back.samplingMethod);
    // WOOD 16 plus FOILS 64.
    EXPECT_EQ(80u, back.flags);
    EXPECT_EQ("01.02.03", back.date);
}

TEST(MaterialIdentification, samplingMethodAcceptsKeywordOrNumber) {
    MaterialIdentification id;
    id.read("SAMPLING_METHOD = S_CAST_PRODUCER");
    EXPECT_EQ(2, id.samplingMethod);
    id.read("SAMPLING_METHOD = 4");
    EXPECT_EQ(4, id.samplingMethod);
    // 0 and 5 lie just outside the numbers accepted, and 4x shows that a number followed by other
    // characters is not cut down to 4.
    const char * bad[] = {"0", "5", "4x", "x"};
    for (const char * b : bad) {
        try {
            id.read(std::string("SAMPLING_METHOD = ") + b);
            FAIL() << b;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string("Cannot determine enumeration value for enumeration type "
                                  "'MaterialIdentification::SamplingMethods' and keyword '") + b + "'.",
                      chain(ex).front());
        }
    }
}

TEST(MaterialIdentification, lineErrorsAndUnknownKeywords) {
    MessageCapture messages;
    MaterialIdentification id;
    // An unknown keyword with a value is only a warning, so reading goes on; the same keyword
    // without a value is an error, as the first case below shows.
    id.read("FOO = 1");
    ASSERT_EQ(1u, messages.entries.size());
    EXPECT_EQ("Invalid keyword found in identification section 'FOO'.", messages.entries[0].text);
    EXPECT_EQ(ZBL::MSG_WARNING, messages.entries[0].type);
    EXPECT_EQ(2, messages.entries[0].level);

    struct Case { const char * text; const char * first; };
    const Case cases[] = {
        {"FOO =", "Missing value for keyword 'FOO'!"},
        {"NAME = x\nno keyword here", "Expected keyword, got 'no keyword here'!"},
        {"HATCHING = abc", "Could not convert 'abc' into value."},
        {"USE_INSTEAD = ", "Missing value for keyword 'USE_INSTEAD'!"},
    };
    for (const Case & c : cases) {
        try {
            id.read(c.text);
            FAIL() << c.text;
        }
        catch (ZBL::Exception & ex) {
            std::vector<std::string> texts = chain(ex);
            EXPECT_EQ(c.first, texts.front()) << c.text;
            EXPECT_EQ("Error reading material identification section!", texts.back());
        }
    }
    // the first line of the second case was read
    EXPECT_EQ("x", id.name.encodedString());

    try {
        id.read(std::vector<std::string>{"COLOUR = green"});
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        // Guards the index size() - 2 below. The texts are counted from the end because the number
        // of causes below them is left open.
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ("Invalid parameter value 'green' for keyword 'COLOUR'!", texts[texts.size() - 2]);
        EXPECT_EQ("Error reading material identification section!", texts.back());
    }
}

// --- files before version 6 -------------------------------------------------

TEST(MaterialIdentificationPreV6, flags) {
    MessageCapture messages;
    MaterialIdentification id;
    // The old spelling has no underscore: AIRTIGHT 2 and VAPORTIGHT 4 give 6. The current reader
    // rejects AIRTIGHT.
    id.readASCIIPreV6Parameters("FLAGS = AIRTIGHT VAPORTIGHT");
    EXPECT_EQ(6u, id.flags);

    id.readASCIIPreV6Parameters("FLAGS = ONLY_HYGROSCOPIC WOOD");
    EXPECT_EQ(16u, id.flags);  // the second FLAGS line replaces the first
    const MessageCapture::Entry * e = messages.find("Flag ONLY_HYGROSCOPIC is no longer supported! Skipping it now.");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_WARNING, e->type);
    EXPECT_EQ(-1, e->level);

    messages.entries.clear();
    // An unknown flag in an old file is reported as an error message but does not throw, and WOOD
    // before it is kept.
    id.readASCIIPreV6Parameters("FLAGS = WOOD FOO");
    EXPECT_EQ(16u, id.flags);
    EXPECT_EQ(1u, messages.ofType(ZBL::MSG_ERROR).size());

    // An empty value is allowed here and resets the flags.
    id.readASCIIPreV6Parameters("FLAGS =");
    EXPECT_EQ(0u, id.flags);
}

TEST(MaterialIdentificationPreV6, entries) {
    MessageCapture messages;
    MaterialIdentification id;
    // A value that must not survive: the reader for old files derives the hatching from the
    // category.
    id.hatching = 2;
    // The empty second NAME leaves the first in place. CLASSIFICATION sets the category,
    // DEPRICATED_STATE goes to useInstead, and the unusable colour and sampling method lead to
    // messages instead of an exception.
    id.readASCIIPreV6Parameters(std::vector<std::string>{
        "NAME = EN: Old brick", "NAME =", "UNIQUE_ID = 55", "CLASSIFICATION = 3", "SAMPLINGDATE = 1999",
        "DEPRICATED_STATE = 12", "DBTYPE = STANDARD,DEMO", "COLOR = nonsense", "MASTERFORMAT2 = x",
        "SAMPLINGMETHOD = 1", "COUNTRY = Norway", "SOURCE = Lab"});
    EXPECT_EQ("Old brick", id.name.string("en", false));
    EXPECT_EQ(3, id.category.ids[0]);
    EXPECT_EQ("1999", id.samplingDate);
    EXPECT_TRUE(id.date.empty());
    EXPECT_EQ(12, id.useInstead);
    ASSERT_EQ(2u, id.dbTypes.size());
    EXPECT_EQ(MM::MDB_STANDARD, id.dbTypes[0]);
    EXPECT_EQ(MM::MDB_DEMO, id.dbTypes[1]);
    EXPECT_EQ(0, id.samplingMethod);
    EXPECT_EQ("Norway", id.country);
    EXPECT_EQ("Lab", id.laboratory.encodedString());
    EXPECT_EQ(5, id.hatching);  // from the category BRICK
    EXPECT_EQ(1, messages.count("CLASSIFICATION is obsolete!"));
    EXPECT_EQ(1, messages.count("MASTERFORMAT2N is obsolete!"));
    EXPECT_EQ(1, messages.count("Invalid parameter value 'nonsense' for keyword 'COLOR'!"));
    EXPECT_EQ(1, messages.count("An unsigned int must be selected for sampling method! "
                                "Please check Morvena 6 material file specification!"));

    // a blank after the comma makes the second name unknown
    id.readASCIIPreV6Parameters("DBTYPE = STANDARD, DEMO");
    ASSERT_EQ(1u, id.dbTypes.size());

    id.readASCIIPreV6Parameters("CATEGORY = TIMBER");
    EXPECT_EQ(6, id.hatching);
    // Even a text without a category line sets the hatching anew, so with the category cleared it
    // falls back to 13.
    id.category.clear();
    id.readASCIIPreV6Parameters("COUNTRY = x");
    EXPECT_EQ(13, id.hatching);

    // the date of an old file is replaced by the current date and time
    id.readASCIIPreV6Parameters("DATE = 01.01.1990");
    EXPECT_TRUE(std::regex_match(id.date, std::regex("[A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} "
                                                     "[0-9]{2}:[0-9]{2}:[0-9]{2} [+-][0-9]{4}"))) << id.date;

    // an id outside the category list is not taken
    id.category = MM::MaterialCategory(2);
    id.readASCIIPreV6Parameters("CLASSIFICATION = 99");
    EXPECT_EQ(2, id.category.ids[0]);
}

TEST(MaterialIdentificationPreV6, errorsQuoteTheSection) {
    MaterialIdentification id;
    const std::string text = "NAME = x\nDEPRICATED_STATE = x";
    try {
        id.readASCIIPreV6Parameters(text);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ("Could not convert 'x' into value.", texts[0]);
        EXPECT_EQ("Error reading basic parameters from string:\n-----\n" + text + "\n-----\n", texts[1]);
        EXPECT_STREQ("[Material::readASCIIPreV6Parameters]", ex.location());
    }
    try {
        // The unknown keyword A passes; the second line fails. The list form quotes its lines
        // joined without a separator, hence "A = 1no equals".
        id.readASCIIPreV6Parameters(std::vector<std::string>{"A = 1", "no equals"});
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        EXPECT_EQ("Expected keyword, got 'no equals'!", texts[0]);
        EXPECT_EQ("Error reading basic parameters from string:\n-----\nA = 1no equals\n-----\n", texts[1]);
    }
}

TEST(MaterialIdentificationPreV6, hatchingFromCategory) {
    // Indexed by category id; id 3, for example, gives 5. Ids 0 and 9 share the value 13 with ids
    // outside the list, such as 20 below.
    const int expected[14] = {13, 11, 9, 5, 3, 3, 10, 9, 6, 13, 0, 12, 11, 8};
    for (int id = 0; id < 14; ++id)
        EXPECT_EQ(expected[id], MaterialIdentification::hatchingFromCategory(MM::MaterialCategory(id))) << id;
    EXPECT_EQ(13, MaterialIdentification::hatchingFromCategory(MM::MaterialCategory(20)));
}
