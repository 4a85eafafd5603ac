#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/MultiLanguageString.h"

using ZBL::MultiLanguageString;

typedef std::map<std::string, std::string> TextMap;

TEST(MultiLanguageString, Parse) {
    const struct { const char * encoded; TextMap expected; } cases[] = {
        {"EN: Brick |DE: Ziegel", {{"en", "Brick"}, {"de", "Ziegel"}}},
        {"Brick", {}},                                              // no bar, no colon: nothing
        {"EN: a|b", {{"all", "EN: a|b"}}},                          // piece b is too short
        {"Ratio: 12:30", {{"all", "Ratio: 12:30"}}},                // id longer than 2
        {"EN: x|", {{"en", "x"}}},                                  // no empty piece
        {"EN: x| |DE: y", {{"all", "EN: x| |DE: y"}}},              // a blank piece is too short
        {"||EN: x||de:y", {{"en", "x"}, {"de", "y"}}},
        {"EN: first |EN: second", {{"en", "second"}}},              // later piece wins
        {"EN:  |DE: Ziegel", {{"de", "Ziegel"}}},                   // empty text skipped
        {"\tEn:\tBrick\r |DE: x", {{"en", "Brick"}, {"de", "x"}}},  // blanks, tabs, CR around parts
        {"EN: Brick |  fr : Brique", {{"all", "EN: Brick |  fr : Brique"}}},  // id "fr " is not trimmed
        {"", {}},
    };
    for (const auto & c : cases) {
        TextMap m{{"xx", "old"}};
        MultiLanguageString::parse(c.encoded, m);
        EXPECT_EQ(m, c.expected) << c.encoded;
    }
}

TEST(MultiLanguageString, StringWithAndWithoutFallback) {
    MultiLanguageString s("EN: Brick |DE: Ziegel");
    EXPECT_EQ(s.string("de", false), "Ziegel");
    EXPECT_EQ(s.string("DE", false), "Ziegel");
    EXPECT_EQ(s.string("fr", false), "");
    EXPECT_EQ(s.string("fr", true), "EN: Brick |DE: Ziegel");
    EXPECT_EQ(s.encodedString(), "EN: Brick |DE: Ziegel");
    EXPECT_EQ(s.languageIDs(), (std::vector<std::string>{"de", "en"}));

    MultiLanguageString plain("Brick");
    EXPECT_EQ(plain.string("en", true), "Brick");
    EXPECT_EQ(plain.string("de", true), "Brick");
    EXPECT_EQ(plain.string("en", false), "");
    EXPECT_TRUE(plain.languageIDs().empty());

    MultiLanguageString def;
    EXPECT_TRUE(def.empty());
    EXPECT_EQ(def.string("en", true), "");
    EXPECT_EQ(def.encodedString(), "");

    for (const char * id : {"all", "ALL", "All"}) {
        try {
            s.string(id, true);
            FAIL() << id;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(ex.what(), "Cannot use 'all' as language ID for MultiLanguageString.");
            EXPECT_STREQ(ex.location(), "[MultiLanguageString::string]");
        }
    }
}

TEST(MultiLanguageString, SetStringRebuildsTheEncodedForm) {
    MultiLanguageString s("EN: Brick |DE: Ziegel");
    s.setString("Brique", "FR");
    EXPECT_EQ(s.encodedString(), "DE: Ziegel |EN: Brick |FR: Brique");
    s.setString("  ", "en");  // blank removes
    EXPECT_EQ(s.encodedString(), "DE: Ziegel |FR: Brique");
    s.setString("Brique ", "fr");  // stored untrimmed
    EXPECT_EQ(s.string("fr", false), "Brique ");
    EXPECT_EQ(s.encodedString(), "DE: Ziegel |FR: Brique ");

    // upper-case ids written by the class read back as the same ids
    MultiLanguageString back(s.encodedString());
    EXPECT_EQ(back.string("de", false), "Ziegel");
    EXPECT_EQ(back.string("fr", false), "Brique");

    // removing the last language keeps the former encoded text
    s.setString("", "de");
    s.setString("", "fr");
    EXPECT_EQ(s.encodedString(), "FR: Brique ");
    EXPECT_TRUE(s.languageIDs().empty());

    // a plain text survives the removal of a language that was never set
    MultiLanguageString plain("Brick");
    plain.setString("", "de");
    EXPECT_EQ(plain.encodedString(), "Brick");
    plain.setString("Ziegel", "de");
    EXPECT_EQ(plain.encodedString(), "DE: Ziegel");

    try {
        plain.setString("x", "All");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.location(), "[MultiLanguageString::setString]");
    }
    EXPECT_EQ(plain.encodedString(), "DE: Ziegel");

    // an id of other than 2 characters turns the text into a plain text when read again
    MultiLanguageString odd;
    odd.setString("x", "eng");
    EXPECT_EQ(odd.encodedString(), "ENG: x");
    EXPECT_EQ(MultiLanguageString(odd.encodedString()).string("eng", false), "");
}

TEST(MultiLanguageString, EmptyAndClear) {
    MultiLanguageString s("");
    EXPECT_TRUE(s.empty());
    s.setEncodedString("EN: a b");
    EXPECT_FALSE(s.empty());
    s.clear();
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.languageIDs().empty());
    std::ostringstream os;
    os << MultiLanguageString("EN: x |DE: y");
    EXPECT_EQ(os.str(), "EN: x |DE: y");
    EXPECT_EQ(MultiLanguageString::currentLanguage(), "en");
}

TEST(MultiLanguageString, FormatStringArgument) {
    // English text without fallback, aligned like a text argument
    EXPECT_EQ(ZBL::FormatString("[%1]").arg(MultiLanguageString("EN: Brick |DE: Ziegel")).str(), "[Brick]");
    EXPECT_EQ(ZBL::FormatString("[%1]").arg(MultiLanguageString("EN: ab"), 5).str(), "[   ab]");
    EXPECT_EQ(ZBL::FormatString("[%1]").arg(MultiLanguageString("Brick")).str(), "[]");
}
