/*
 * Checks how a material category is read from text, written back and turned into a display name.
 * set() fills the three slots of ids from keywords or numbers and keeps the given text, while the
 * stream operator writes the ids as keywords. A bad first part throws, but an unknown keyword
 * further on only gives a warning. Tests that call set() create a MessageCapture first, so that
 * its entries show what the call reported.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/Exception.h"

#include "materials/MaterialCategory.h"

#include "tests/support/MessageCapture.h"

using test_support::MessageCapture;

using MM::MaterialCategory;

namespace {

std::string textForm(const MaterialCategory & c) {
    std::ostringstream out;
    out << c;
    return out.str();
}

} // namespace

TEST(MaterialCategory, setFromKeywordsAndNumbers) {
    struct Case { const char * text; int id0, id1, id2; const char * written; };
    // Commas and blanks both separate parts, case is ignored, and unused slots hold 0. A lone dash
    // ends the list: in "BRICK - INSULATION" the last word is dropped without a message, giving 3,
    // 0, 0.
    const Case cases[] = {
        {"BRICK,PLASTER",      3, 2, 0, "BRICK PLASTER"},
        {"BRICK PLASTER",      3, 2, 0, "BRICK PLASTER"},
        {"brick",              3, 0, 0, "BRICK"},
        {"3 2",                3, 2, 0, "BRICK PLASTER"},
        {"BRICK - INSULATION", 3, 0, 0, "BRICK"},
        {"TIMBER, INSULATION, MISC", 8, 6, 13, "TIMBER INSULATION MISC"},
        {"13",                 13, 0, 0, "MISC"},
    };
    for (const Case & c : cases) {
        MessageCapture messages;
        MaterialCategory cat;
        cat.set(c.text);
        EXPECT_EQ(c.id0, cat.ids[0]) << c.text;
        EXPECT_EQ(c.id1, cat.ids[1]) << c.text;
        EXPECT_EQ(c.id2, cat.ids[2]) << c.text;
        EXPECT_EQ(c.written, textForm(cat)) << c.text;
        EXPECT_EQ(c.text, cat.text);
        EXPECT_TRUE(messages.entries.empty()) << c.text;
    }
}

TEST(MaterialCategory, unknownFurtherPartsAreWarnings) {
    MessageCapture messages;
    MaterialCategory cat;
    cat.set("BRICK FOO");
    EXPECT_EQ(3, cat.ids[0]);
    EXPECT_EQ(0, cat.ids[1]);
    ASSERT_EQ(1u, messages.entries.size());
    EXPECT_EQ("Couldn't parse 2nd category. Cannot determine enumeration value for enumeration type "
              "'MaterialCategory::CategoryID' and keyword 'FOO'.", messages.entries[0].text);
    EXPECT_EQ(ZBL::MSG_WARNING, messages.entries[0].type);
    EXPECT_EQ(-1, messages.entries[0].level);

    // Captured entries add up across calls, so they are cleared to keep the next count at one.
    messages.entries.clear();
    cat.set("BRICK PLASTER BAR");
    EXPECT_EQ(3, cat.ids[0]);
    EXPECT_EQ(2, cat.ids[1]);
    EXPECT_EQ(0, cat.ids[2]);
    ASSERT_EQ(1u, messages.entries.size());
    EXPECT_EQ(0u, messages.entries[0].text.find("Couldn't parse 3rd category. "));
}

TEST(MaterialCategory, invalidFirstPartOrIdThrows) {
    // Id 13 is still accepted, 14 is not. "3 14" throws although its first part is fine: an
    // out-of-range number in second place is an error, unlike an unknown keyword.
    const char * texts[] = {"xyz", "14", "99", "3 14", "-", ","};
    for (const char * t : texts) {
        MessageCapture messages;
        MaterialCategory cat;
        try {
            cat.set(t);
            FAIL() << t;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string("Invalid parameter value '") + t + "' for keyword 'CATEGORY'!", ex.what());
            EXPECT_STREQ("[MaterialCategory::set]  ", ex.location());
        }
        EXPECT_EQ(1u, messages.ofType(ZBL::MSG_ERROR).size()) << t;
        // The rejected text is stored even though set() threw.
        EXPECT_EQ(t, cat.text);
    }
}

TEST(MaterialCategory, names) {
    // The count includes id 0, so 13 is the last valid id.
    EXPECT_EQ(14u, MaterialCategory::categoryCount());
    EXPECT_EQ("Insulation materials", MaterialCategory::categoryName(6, "EN"));
    EXPECT_EQ("Building brick", MaterialCategory::categoryName(3, "en"));
    EXPECT_EQ("", MaterialCategory::categoryName(6, "de"));
    EXPECT_EQ("", MaterialCategory::categoryName(0, "en"));
    EXPECT_EQ("", MaterialCategory::categoryName(14, "en"));
    EXPECT_EQ("", MaterialCategory::categoryName(-1, "en"));

    MaterialCategory brick(3);
    EXPECT_EQ("Building brick", brick.name("en"));
    EXPECT_EQ("de", brick.language);

    // without a first id the stored text names the category
    MaterialCategory custom;
    custom.text = "EN: Clay |DE: Lehm";
    EXPECT_EQ("Lehm", custom.name("DE"));
    // The text has no "fr" entry, so it comes back whole.
    EXPECT_EQ("EN: Clay |DE: Lehm", custom.name("fr"));
    EXPECT_EQ("EN: Clay |DE: Lehm", textForm(custom));
}
