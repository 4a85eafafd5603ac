// Colours, colour names and tools, font records and number texts.

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/ColorTools.h"
#include "platform/FontRecord.h"
#include "platform/NumberText.h"
#include "platform/TColor.h"

using namespace PLATFORM;

// Each pair is converted in both directions, so a colour that is found by name but printed as a
// number would fail.
TEST(TColor, NamesConvertBothWays) {
    struct Case { TColor color; const char * name; };
    // The lowest byte is red and the third is blue, so 0x0000FF is clRed and 0xFF0000 is clBlue.
    // Values with 0xFF on top are system colours, whose low byte is an index and not a channel.
    const Case cases[] = {
        { 0x000000, "clBlack" }, { 0x0000FF, "clRed" }, { 0xFF0000, "clBlue" }, { 0xFFFF00, "clAqua" },
        { 0x808080, "clGray" }, { 0xFFFFFF, "clWhite" }, { 0x1FFFFFFF, "clNone" }, { 0x20000000, "clDefault" },
        { 0xFF000005, "clWindow" }, { 0xFF00000F, "clBtnFace" }, { 0xFF000008, "clWindowText" },
    };
    for (const Case & c : cases) {
        EXPECT_EQ(c.name, ColorToString(c.color));
        EXPECT_EQ(c.color, StringToColor(c.name)) << c.name;
    }
    // The decimal form of 0x808080, as 128 * 65536 + 128 * 256 + 128 gives 8421504.
    EXPECT_EQ(8421504u, StringToColor("clGray"));
}

TEST(TColor, UnnamedValuesUseHexText) {
    EXPECT_EQ("$00804020", ColorToString(0x00804020));
    EXPECT_EQ("$FF0000FF", ColorToString(0xFF0000FF));  // no system colour 255
    EXPECT_EQ(0x00804020u, StringToColor("$00804020"));
    // Missing leading digits count as zero, so the six-digit text gives the same value as the
    // eight-digit one.
    EXPECT_EQ(0x00804020u, StringToColor("$804020"));
    EXPECT_EQ(14480885u, StringToColor("14480885"));
    // A negative number is taken as its 32-bit pattern: 4294967296 - 16777211 is 0xFF000005, the
    // value of clWindow.
    EXPECT_EQ(0xFF000005u, StringToColor("-16777211"));
    EXPECT_EQ(clRed, StringToColor("CLRED"));
}

TEST(TColor, UnreadableTextsAreRefused) {
    // Besides unknown names and bad digits, the list holds values too large for 32 bits: nine hex
    // digits and 4294967296, which is 2 to the power of 32. "red" fails because it lacks the
    // prefix.
    for (const char * text : { "", "clPink", "$", "$1G", "12a", "$123456789", "4294967296", "red" }) {
        // The variable starts with a known colour, so that a refused text which still wrote to it
        // would be noticed. The throwing form must refuse the same texts.
        TColor color = clLime;
        EXPECT_FALSE(IdentToColor(text, color)) << text;
        EXPECT_EQ(clLime, color);
        EXPECT_THROW(StringToColor(text), std::invalid_argument) << text;
    }
}

TEST(TColor, SystemColoursResolveThroughTheInstalledLookUp) {
    EXPECT_EQ(0xFFFFFFu, colorToRGB(clWindow));
    // The top byte is not that of a system colour. It is dropped and the three channels stay as
    // they are.
    EXPECT_EQ(0x123456u, colorToRGB(0x7F123456));
    // The function gets the index from the low byte, 5 for clWindow. Any other index gives a
    // different colour, so a wrong one would show in the next line.
    setSystemColorResolver([](unsigned int index) { return index == 5 ? TColor(0x202020) : TColor(0xABCDEF); });
    EXPECT_EQ(0x202020u, colorToRGB(clWindow));
    // The system colour is resolved before it is inverted: 0xFF - 0x20 is 0xDF in each channel.
    EXPECT_EQ(0xDFDFDFu, InvertColor(clWindow));
    // The look-up is shared by the whole process. An empty one brings the built-in colours back,
    // and without this step later tests would see the colours from above.
    setSystemColorResolver(SystemColorResolver());
    EXPECT_EQ(0xFFFFFFu, colorToRGB(clWindow));
    EXPECT_EQ(0x56, redOf(0x123456));
    EXPECT_EQ(0x34, greenOf(0x123456));
    EXPECT_EQ(0x12, blueOf(0x123456));
    // Channels outside 0 to 255 are clamped, so 300 becomes 255 and -5 becomes 0, with no spill
    // into the neighbouring channel.
    EXPECT_EQ(0x0000FFu, rgbColor(300, -5, 0));
}

TEST(ColorTools, InvertColourTakesTheComplementOfTheResolvedChannels) {
    EXPECT_EQ(clYellow, InvertColor(clBlue));
    EXPECT_EQ(clBlack, InvertColor(clWhite));
    EXPECT_EQ(clWhite, InvertColor(clBlack));
    // The resolved black inverts to 0xFFFFFF, and the exclusive or with 0xF5F5F5 leaves 0x0A0A0A.
    EXPECT_EQ(0x0A0A0Au, InvertColor(clInfoText | 0) ^ 0xF5F5F5u);      // black resolved
    EXPECT_EQ(0x000000u, InvertColor(clWindow));                          // white resolved
    EXPECT_EQ(complementColor(0x123456), InvertColor(0x123456));
}

TEST(ColorTools, FontColourChangesOnlyWhenTheStoredValuesAreEqual) {
    TColor font = clWhite;
    // Font and background are the same white, so the font turns into its complement. The function
    // returns the new colour and also writes it to its argument.
    EXPECT_EQ(clBlack, EnsureDistinctFontColor(font, clWhite));
    EXPECT_EQ(clBlack, font);

    // The system colour for window text is black, but the stored values differ.
    font = clWindowText;
    EXPECT_EQ(clWindowText, contrastFontColor(font, clBlack));
    EXPECT_EQ(clWindowText, font);

    // Two equal system colours count as equal too, and the replacement is the complement of the
    // resolved colour.
    font = clBtnFace;
    EXPECT_EQ(InvertColor(clBtnFace), EnsureDistinctFontColor(font, clBtnFace));
}

TEST(FontRecord, DefaultsAndStyles) {
    FontRecord font;
    EXPECT_EQ(clWindowText, font.color);
    EXPECT_FALSE(font.bold());
    FontRecord other = font;
    // Styles are single bits joined by "or". Each query looks at its own bit, so italic stays off
    // beside the other two.
    other.style = FontRecord::fsBold | FontRecord::fsUnderline;
    EXPECT_TRUE(other.bold());
    EXPECT_TRUE(other.underline());
    EXPECT_FALSE(other.italic());
    EXPECT_NE(font, other);
}

// ---------------------------------------------------------------------------
// Number texts
// ---------------------------------------------------------------------------

TEST(NumberText, GeneralFormat) {
    struct Case { double value; int precision; const char * text; };
    // Precision counts significant digits. 12345678 needs eight, so with seven it turns to the
    // exponent form 1.234568E7. Rounding comes before the choice of form: 999999.5 at six digits
    // becomes 1000000, which has seven, and so reads 1E6, while 999999.4 stays 999999. For small
    // numbers the change lies between 1e-5, still written out, and 1e-6.
    const Case cases[] = {
        { 0.1, 15, "0.1" }, { 1.0, 15, "1" }, { 1e-6, 15, "1E-6" }, { 1e20, 15, "1E20" },
        { 12345678.0, 15, "12345678" }, { 0.0, 15, "0" }, { -2.5, 15, "-2.5" },
        { 1e-5, 15, "0.00001" }, { 1.5e-5, 15, "0.000015" }, { 123456789012345.0, 15, "123456789012345" },
        { 1234567890123456.0, 15, "1.23456789012346E15" }, { 1.0 / 3.0, 15, "0.333333333333333" },
        { 12345678.0, 7, "1.234568E7" }, { 0.1 + 0.2, 15, "0.3" }, { 2.0 / 3.0, 4, "0.6667" },
        { -1.25e-7, 15, "-1.25E-7" }, { 999999.5, 6, "1E6" }, { 999999.4, 6, "999999" }, { 9999999.5, 7, "1E7" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.text, FloatToStrF(c.value, ffGeneral, c.precision, 0)) << c.value << " / " << c.precision;
    EXPECT_EQ("1E-6", FloatToStr(1e-6));
    // In the general format the last argument is the least number of exponent digits, so 2 pads
    // the 6 to 06.
    EXPECT_EQ("1E-06", FloatToStrF(1e-6, ffGeneral, 15, 2));
    EXPECT_EQ("NAN", FloatToStr(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ("-INF", FloatToStr(-std::numeric_limits<double>::infinity()));
}

TEST(NumberText, FixedNumberAndExponentFormats) {
    struct Case { double value; TFloatFormat format; int precision; int digits; const char * text; };
    // Digits counts decimals in the fixed and number formats, but exponent digits in the exponent
    // format. Precision limits the significant digits first: 3.14159265 with three becomes 3.14
    // and is then filled up to 3.14000. 0.125 is stored exactly and rounds up to 0.13, whereas
    // 2.675 is stored slightly too small and gives 2.67. A negative number that rounds to zero
    // loses its sign.
    const Case cases[] = {
        { 1.5, ffFixed, 7, 4, "1.5000" }, { 0.125, ffFixed, 15, 2, "0.13" }, { 2.675, ffFixed, 15, 2, "2.67" },
        { -0.001, ffFixed, 15, 2, "0.00" }, { 12345678.0, ffFixed, 7, 4, "1.234568E7" },
        { 1234567.0, ffFixed, 7, 4, "1234567.0000" }, { 3.14159265, ffFixed, 3, 5, "3.14000" },
        { 0.5, ffFixed, 9, 0, "1" }, { -1234.5678, ffFixed, 13, 10, "-1234.5678000000" },
        { 1234567.891, ffNumber, 15, 2, "1,234,567.89" }, { -999.0, ffNumber, 15, 1, "-999.0" },
        { 1000.0, ffNumber, 15, 0, "1,000" },
        { 1234.5, ffExponent, 4, 2, "1.235E+03" }, { 0.0, ffExponent, 4, 2, "0.000E+00" },
        { -0.00012, ffExponent, 3, 0, "-1.20E-4" }, { 1.0, ffExponent, 1, 4, "1E+0000" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.text, FloatToStrF(c.value, c.format, c.precision, c.digits))
            << c.value << " format " << c.format << " " << c.precision << "/" << c.digits;
}

TEST(NumberText, PictureMasks) {
    struct Case { const char * mask; double value; const char * text; };
    // A 0 in the mask forces a digit and a # shows one only if needed, so "##.##" turns 0 into an
    // empty text. Sections split by semicolons stand for positive, negative and zero values. The
    // zero section also applies once rounding gives zero, as for 0.01 under "0.0", and an empty
    // negative section falls back to the first with a minus sign. "00.0E+0" keeps two digits
    // before the point, so 1234 reads 12.3E+2.
    const Case cases[] = {
        { "##0.#", 10.0, "10" }, { "##0.#", 0.04, "0" }, { "##0.#", 12345.67, "12345.7" },
        { "0.##", 1.0, "1" }, { "0.##", 0.005, "0.01" }, { "0.##", -3.14159, "-3.14" },
        { "##.##", 0.5, ".5" }, { "##.##", 0.0, "" }, { "##0.##", 1.5, "1.5" },
        { "#.###", 0.5, ".5" }, { "#.###", 2.0 / 3.0, ".667" }, { "#.###", 1234.0, "1234" },
        { "0.00", 1.0, "1.00" }, { "000", 7.0, "007" }, { "#,##0.00", 1234567.891, "1,234,567.89" },
        { "#,##0", -1234.0, "-1,234" }, { "0.00E+00", 1234.5, "1.23E+03" }, { "0.0E-0", 0.00012, "1.2E-4" },
        { "0.0E-0", 12.0, "1.2E1" }, { "00.0E+0", 1234.0, "12.3E+2" },
        { "0.0 'm'", 2.25, "2.3 m" }, { "\"x=\"0", 3.0, "x=3" },
        { "0.0;(0.0);zero", -2.5, "(2.5)" }, { "0.0;(0.0);zero", 0.0, "zero" }, { "0.0;(0.0);zero", 0.01, "zero" },
        { "0.0;;zero", -2.5, "-2.5" }, { "", 0.1, "0.1" }, { "0", 1e20, "1E20" }, { "0", -0.4, "0" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.text, FormatFloat(c.mask, c.value)) << "mask '" << c.mask << "' value " << c.value;
}

TEST(NumberText, IgnoresTheProcessLocale) {
    const char * previous = std::setlocale(LC_ALL, nullptr);
    // The returned text belongs to the C library and may be overwritten by the next setlocale
    // call, so it is copied before the locale is changed.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "German locale not installed";
    // German uses a comma as decimal sign and a point for thousands, so a conversion that follows
    // the locale would give different texts here.
    EXPECT_EQ("1234.5", FloatToStr(1234.5));
    EXPECT_EQ("1,234.50", FloatToStrF(1234.5, ffNumber, 15, 2));
    EXPECT_EQ("0.5", FormatFloat("0.0", 0.5));
    // The locale belongs to the whole process and must be put back for later tests. The skip above
    // needs no such step, because a failed setlocale changes nothing.
    std::setlocale(LC_ALL, saved.c_str());
}

// --- hue, saturation and lightness ------------------------------------------------

TEST(ColorTools, HslConversionsUseBits0To7AsBlue) {
    struct Case { PLATFORM::TColor color; double h, s, l; };
    // These functions read the lowest byte as blue, opposite to the named colours: 0x0000FF has
    // hue 240 here, although its name is clRed.
    const Case cases[] = {
        {0x0000FF, 240, 1, 0.5}, {0xFF0000, 0, 1, 0.5}, {0x00FF00, 120, 1, 0.5},
        {0x808080, 0, 0, 128 / 255.0}, {0xFFFFFF, 0, 0, 1}, {0x000000, 0, 0, 0},
        {0xFF00FF, 300, 1, 0.5},
    };
    for (const Case & c : cases) {
        const PLATFORM::HSLColor hsl = PLATFORM::ColorToHSL(c.color);
        EXPECT_NEAR(c.h, hsl.hue, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(c.s, hsl.saturation, 1e-9) << std::hex << c.color;
        EXPECT_NEAR(c.l, hsl.lightness, 1e-9) << std::hex << c.color;
        if (c.color != 0x808080) { // grey loses a unit to truncation
            EXPECT_EQ(c.color, PLATFORM::HSLToColor(hsl)) << std::hex << c.color;
        }
    }
    EXPECT_EQ(0x0000FFu, PLATFORM::HSLToColor(240, 1, 0.5));
    // Channels are cut off and not rounded: 0.5 * 255 is 127.5 and becomes 127, or 0x7F.
    EXPECT_EQ(0x7F7F7Fu, PLATFORM::HSLToColor(0, 0, 0.5));
    // Within the first 60 degrees the channel rises evenly from the first value to the second, so
    // 30 gives half of 255, cut to 127. Hues outside the circle are wrapped by 360 first.
    EXPECT_EQ(127, PLATFORM::HueToChannel(0, 1, 30));
    EXPECT_EQ(255, PLATFORM::HueToChannel(0, 1, 420)); // 60 after the wrap
    EXPECT_EQ(0, PLATFORM::HueToChannel(0, 1, -60));   // 300
}

TEST(ColorTools, ContrastFontColorAndBlend) {
    EXPECT_EQ(0u, PLATFORM::ContrastFontColor(0xFFFFFF));
    // Green alone decides here: 0xDD is 221 and gets a black font, while 0xDC is 220 and gets a
    // white one.
    EXPECT_EQ(0u, PLATFORM::ContrastFontColor(0x00DD00));    // green above 220
    EXPECT_EQ(0xFFFFFFu, PLATFORM::ContrastFontColor(0x00DC00));
    // With green at 200 the sum of the channels decides. 200 + 200 + 0 is exactly 400 and still
    // gives white, and one more gives black.
    EXPECT_EQ(0xFFFFFFu, PLATFORM::ContrastFontColor(0xC8C800)); // sum 400
    EXPECT_EQ(0u, PLATFORM::ContrastFontColor(0xC8C801));        // sum 401
    EXPECT_EQ(0xFFFFFFu, PLATFORM::ContrastFontColor(0x000080));
    EXPECT_EQ(0x123456u, PLATFORM::BlendColor(0x123456, 0x123456));
    // a third of the way from hue 0 to hue 120 in the roles' red and green
    EXPECT_EQ(PLATFORM::HSLToColor(40, 1, 0.5), PLATFORM::BlendColor(0xFF0000, 0x00FF00));
}

TEST(ColorTools, ColorRangesRunFromTheFirstColourToTheSecond) {
    // The list starts with one entry, so that the refused call with a single step can be seen to
    // leave it alone, and the next call to replace it instead of appending.
    std::vector<PLATFORM::TColor> list{7};
    EXPECT_FALSE(PLATFORM::MakeColorRange(0xFF0000, 0x0000FF, 1, list, false));
    EXPECT_EQ(std::vector<PLATFORM::TColor>{7}, list);

    EXPECT_TRUE(PLATFORM::MakeColorRange(0x123456, 0x123456, 3, list, false));
    // The number given counts steps and not colours, so three steps give four entries, even
    // between equal colours.
    EXPECT_EQ(std::vector<PLATFORM::TColor>(4, 0x123456), list);

    EXPECT_TRUE(PLATFORM::MakeColorRange(0xFF0000, 0x0000FF, 2, list, false)); // hues 0, 120, 240
    EXPECT_EQ((std::vector<PLATFORM::TColor>{0xFF0000, 0x00FF00, 0x0000FF}), list);
    EXPECT_TRUE(PLATFORM::MakeColorRange(0x0000FF, 0xFF0000, 2, list, false)); // swapped, reversed back
    EXPECT_EQ((std::vector<PLATFORM::TColor>{0x0000FF, 0x00FF00, 0xFF0000}), list);

    // saturation and lightness step only on request
    EXPECT_TRUE(PLATFORM::MakeColorRange(0xFF0000, 0x00FF7F, 2, list, false));
    EXPECT_EQ(PLATFORM::ColorToHSL(0xFF0000).lightness, PLATFORM::ColorToHSL(list.back()).lightness);
    // The lightness goes from 0.5 to about 0.25, which puts the middle entry near 0.375. The
    // tolerance takes up what is lost when channels are cut to whole bytes.
    EXPECT_TRUE(PLATFORM::MakeColorRange(0xFF0000, 0x008000, 2, list, true));
    EXPECT_NEAR(0.25, PLATFORM::ColorToHSL(list.back()).lightness, 0.01);
    EXPECT_NEAR(0.375, PLATFORM::ColorToHSL(list[1]).lightness, 0.01);
}

TEST(NumberText, WholeNumbersAreTakenOnlyWhole) {
    // Blanks and tabs around the number and a leading sign are accepted, and anything else left
    // over refuses the text. 2147483648 is one above INT_MAX and must be refused, not wrapped to a
    // negative number.
    const struct {
        const char * text;
        bool ok;
        int value;
    } cases[] = {{"42", true, 42},          {" -7\t", true, -7},        {"+3", true, 3},
                 {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
                 {"12abc", false, 0},       {"1.5", false, 0},          {"", false, 0},
                 {"-", false, 0},           {"1 2", false, 0},          {"$10", false, 0}};
    for (const auto & c : cases) {
        // The 99 must survive each refused text, so a caller keeps its former value when the
        // conversion fails.
        int v = 99;
        EXPECT_EQ(c.ok, PLATFORM::TryStrToInt(c.text, v)) << c.text;
        EXPECT_EQ(c.ok ? c.value : 99, v) << c.text;
    }
}
