/*
 * Checks how a colour with four channels converts to and from packed integers, HTML-like text and
 * keyword lines. Most results are compared through expectChannels. The tests of read use one
 * colour for several calls, so an expectation can depend on what an earlier call left behind. The
 * last test joins write and read and shows which alpha value does not survive the round trip.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

#include "base/Color.h"
#include "base/Exception.h"

using ZBL::Color;

namespace {

// Compares the channels only; the name is not looked at. The label tells which case failed.
void expectChannels(const Color & c, int r, int g, int b, int a, const std::string & what) {
    EXPECT_EQ(c.red, r) << what;
    EXPECT_EQ(c.green, g) << what;
    EXPECT_EQ(c.blue, b) << what;
    EXPECT_EQ(c.alpha, a) << what;
}

} // namespace

TEST(Color, PackedForms) {
    // Four different bytes make any swapped channel visible. The ARGB form keeps alpha in its top
    // byte; the Windows form has red in the lowest byte and drops alpha. Reading a Windows value
    // ignores the top byte, here 0xAB, and sets alpha to 255.
    const Color c(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(c.toArgb(), 0x78123456u);
    EXPECT_EQ(c.toWindowsColor(), 0x00563412u);
    expectChannels(Color::fromArgb(0x78123456u), 0x12, 0x34, 0x56, 0x78, "argb");
    expectChannels(Color::fromWindowsColor(0xAB563412u), 0x12, 0x34, 0x56, 255, "windows");
    EXPECT_TRUE(Color().name.empty());
    expectChannels(Color(), 0, 0, 0, 0, "default");
}

TEST(Color, ToHtml) {
    EXPECT_EQ(Color(255, 0, 0, 255).toHtml(), "#ffff0000");
    // Alpha 0 is left out altogether, which gives six digits. Any other alpha comes first without
    // a leading zero, so alpha 4 gives seven digits.
    EXPECT_EQ(Color(255, 0, 0, 0).toHtml(), "#ff0000");
    EXPECT_EQ(Color(0, 0, 0, 0).toHtml(), "#000000");
    EXPECT_EQ(Color(1, 2, 3, 4).toHtml(), "#4010203");
}

TEST(Color, FromHtml) {
    // Text with # is hexadecimal, text without it decimal. The length decides on alpha: "#00ff00"
    // has 7 characters and becomes opaque, "#4010203" has 8 and keeps alpha 4. Decimal values up
    // to 2147483647 have red in the low byte, so 255 is red; larger ones are read as ARGB.
    const struct { const char * text; int r, g, b, a; } cases[] = {
        {"#00ff00", 0, 255, 0, 255},
        {"#8000ff00", 0, 255, 0, 128},
        {"#FF0000FF", 0, 0, 255, 255},
        {"#4010203", 1, 2, 3, 4},            // what toHtml writes for alpha 4
        {"#ff", 0, 0, 255, 255},              // few digits: opaque
        {"#00ff00 ", 0, 255, 0, 255},         // trailing blank not counted
        {"#00ff00zz", 0, 255, 0, 0},          // stops at the first non-digit; 9 characters: no alpha added
        {"255", 255, 0, 0, 255},              // Windows colour value
        {" 255", 255, 0, 0, 255},
        {"16711680", 0, 0, 255, 255},         // 0x00FF0000: blue
        {"2147483647", 255, 255, 255, 255},   // largest Windows value
        {"4278190335", 0, 0, 255, 255},       // 0xFF0000FF: ARGB
        {"2147483648", 0, 0, 0, 128},         // 0x80000000: ARGB
    };
    for (const auto & c : cases)
        expectChannels(Color::fromHtml(c.text), c.r, c.g, c.b, c.a, c.text);

    // A blank before # is refused although one before a decimal number is accepted. "#100000000"
    // and "4294967296" are both 2^32, one more than 32 bits can hold.
    for (const char * bad : {"#", "#xyz", " #00ff00", "", "red", "-5", "#-5", "#100000000", "4294967296"}) {
        try {
            Color::fromHtml(bad);
            FAIL() << bad;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(ex.what(), "Cannot convert string into a color.") << bad;
            EXPECT_STREQ(ex.location(), "[Color::fromHtml]");
        }
    }
}

TEST(Color, ReadKeywordLines) {
    Color c;
    // NAME is not a colour keyword and is skipped without an error.
    c.read("NAME = brick\nCOLOUR = #00ff00\n");
    expectChannels(c, 0, 255, 0, 255, "COLOUR");
    c.read("COLOR = #ff0000\r\n");
    expectChannels(c, 255, 0, 0, 255, "COLOR with CRLF");
    c.read("COLOUR = #00000000\n");         // alpha 0 read as opaque
    expectChannels(c, 0, 0, 0, 255, "alpha 0");
    c.read("COLOUR = #010203\nCOLOUR = 4278190335");  // the later line wins
    expectChannels(c, 0, 0, 255, 255, "later line");
    c.read("colour = #010203\nOTHER = x");   // keywords are case-sensitive
    expectChannels(c, 0, 0, 255, 255, "no colour line");
    c.name = "kept?";
    c.read("COLOUR = #010203");
    EXPECT_TRUE(c.name.empty());             // the whole colour is replaced
}

TEST(Color, ReadErrors) {
    // The empty second line causes the failure, so the third line is never applied and the colour
    // stays green. The cause comes first in the message list, followed by the message that quotes
    // the whole data.
    const std::string data = "COLOUR = #00ff00\n\nCOLOR = #ff0000\n";
    Color c;
    try {
        c.read(data);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        ASSERT_EQ(ex.messages().size(), 2u);
        EXPECT_EQ(ex.messages()[0].text, "Keyword expected");
        EXPECT_EQ(ex.messages()[0].location, "[Color::read]");
        EXPECT_EQ(ex.messages()[1].text, "Error reading colour from data:\n" + data);
        EXPECT_EQ(ex.messages()[1].location, "[Color::read]");
    }
    // the colour keeps what the lines before the failing one set
    expectChannels(c, 0, 255, 0, 255, "before the failing line");

    try {
        c.read("COLOUR = #zz\n");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        ASSERT_EQ(ex.messages().size(), 2u);
        EXPECT_EQ(ex.messages()[0].text, "Invalid parameter for keyword COLOUR.");
    }
    expectChannels(c, 0, 255, 0, 255, "unchanged");
}

TEST(Color, WriteAndReadBack) {
    std::ostringstream os;
    // The keyword is padded to 24 characters, 6 letters and 18 blanks, after the indentation of 2.
    Color(0, 255, 0, 255).write(os, 2);
    EXPECT_EQ(os.str(), "  COLOUR                   = #ff00ff00\n");
    EXPECT_EQ(os.str(), "  COLOUR" + std::string(18, ' ') + " = #ff00ff00\n");
    // the stream's alignment is left as it was
    os.str("");
    // A left alignment remaining from write would give "7  " here.
    os << std::setw(3) << 7;
    EXPECT_EQ(os.str(), "  7");

    // Alpha 0 is written as six digits and therefore comes back as 255. Alpha 1 is written as
    // "#1000000" and is kept.
    for (const Color & original : {Color(1, 2, 3, 4), Color(255, 255, 255, 255), Color(12, 34, 56, 0), Color(0, 0, 0, 1)}) {
        std::ostringstream out;
        original.write(out, 0);
        Color back;
        back.read(out.str());
        EXPECT_EQ(back.red, original.red);
        EXPECT_EQ(back.green, original.green);
        EXPECT_EQ(back.blue, original.blue);
        EXPECT_EQ(back.alpha, original.alpha == 0 ? 255 : original.alpha) << out.str();
    }
}
