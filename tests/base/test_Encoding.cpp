/*
 * Checks the conversions between UTF-8, wide strings and two single-byte code pages, in both
 * directions. The flag of the code page functions selects CP850 when true and Windows-1252 when
 * false. Input that cannot be converted does not throw: a replacement character takes its place
 * and the rest is still converted. Text goes from UTF-8 to a code page by way of the wide form,
 * which holds one element per code point and so needs a wchar_t of 32 bits.
 */
#include "base/Encoding.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ZBL;

TEST(Encoding, EmptyInputs) {
    EXPECT_EQ(UTF8ToWstring(""), L"");
    EXPECT_EQ(WstringToUTF8(L""), "");
    EXPECT_EQ(ANSIToWstring("", false), L"");
    EXPECT_EQ(WstringToANSI(L"", true), "");
}

TEST(Encoding, UTF8ToWideIsUTF32) {
    // C3 carries the bits 00011 and A4 the bits 100100; joined they are 0xE4.
    EXPECT_EQ(UTF8ToWstring("\xC3\xA4"), std::wstring(1, wchar_t(0x00E4)));
    EXPECT_EQ(WstringToUTF8(std::wstring(1, wchar_t(0x00E4))), "\xC3\xA4");
    // outside the basic plane: one wide character, not a surrogate pair
    EXPECT_EQ(UTF8ToWstring("\xF0\x9F\x98\x80"), std::wstring(1, wchar_t(0x1F600)));
    EXPECT_EQ(WstringToUTF8(std::wstring(1, wchar_t(0x1F600))), "\xF0\x9F\x98\x80");
    EXPECT_EQ(UTF8ToWstring("\xE2\x82\xAC"), std::wstring(1, wchar_t(0x20AC)));
}

TEST(Encoding, UTF8RoundTrip) {
    // The last text visits the limits of the encoded lengths: U+007F, U+0080, U+07FF, U+0800,
    // U+FFFF and U+10FFFF.
    const char * texts[] = { "plain ASCII", "W\xC3\xA4rme \xC2\xB5g/m\xC2\xB3", "\xE2\x82\xAC 5",
                             "\xF0\x9F\x98\x80 \xE6\x97\xA5\xE6\x9C\xAC", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF" };
    for (const char * t : texts)
        EXPECT_EQ(WstringToUTF8(UTF8ToWstring(t)), t);
}

TEST(Encoding, InvalidUTF8GoesOn) {
    std::wstring w;
    // The literal is split because b is a hexadecimal digit and would otherwise become part of the
    // escape.
    ASSERT_NO_THROW(w = UTF8ToWstring("a\xFF" "b"));
    EXPECT_EQ(w, (std::wstring{ L'a', wchar_t(0xFFFD), L'b' }));
    // truncated sequence, overlong form, encoded surrogate, stray continuation byte
    for (const char * bad : { "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\x80", "\xF5\x80\x80\x80", "\xE2\x82" }) {
        // The letters around the bad bytes must survive, so a truncated sequence may not swallow
        // the y after it. How many replacement characters appear is left open.
        ASSERT_NO_THROW(w = UTF8ToWstring(std::string("x") + bad + "y")) << bad;
        EXPECT_EQ(w.front(), L'x');
        EXPECT_EQ(w.back(), L'y');
        EXPECT_NE(w.find(wchar_t(0xFFFD)), std::wstring::npos);
    }
    // code units that are no code points become U+FFFD
    EXPECT_EQ(WstringToUTF8(std::wstring{ L'a', wchar_t(0xD800), wchar_t(0x110000), wchar_t(-1) }),
              "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Encoding, EmbeddedNulTruncates) {
    // The explicit length 5 puts the NUL inside the string. Conversion stops there, and the "cd"
    // behind it is lost without an error.
    EXPECT_EQ(UTF8ToWstring(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(WstringToUTF8(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(ANSIToWstring(std::string("ab\0cd", 5), false), L"ab");
    EXPECT_EQ(WstringToANSI(std::wstring(L"ab\0cd", 5), false), "ab");
    EXPECT_EQ(UTF8ToWstring(std::string("\0x", 2)), L"");
}

TEST(Encoding, AnsiIsWindows1252) {
    // 0x80 euro sign, 0xE4 a-umlaut, 0x9F Y-diaeresis
    EXPECT_EQ(ANSIToWstring("\x80\xE4\x9F", false), (std::wstring{ wchar_t(0x20AC), wchar_t(0xE4), wchar_t(0x178) }));
    EXPECT_EQ(WstringToANSI(std::wstring{ wchar_t(0x20AC), wchar_t(0xE4) }, false), "\x80\xE4");
    std::string all;
    // Starts at 1 because a NUL would cut the text off. The skipped codes have no character, so
    // they could not come back as the same byte.
    for (int c = 1; c < 256; ++c) {
        if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            continue; // not defined in Windows-1252
        all += static_cast<char>(c);
    }
    EXPECT_EQ(WstringToANSI(ANSIToWstring(all, false), false), all);
}

TEST(Encoding, OemIsCP850) {
    // 0x84 a-umlaut, 0xE1 sharp s, 0xB0 light shade
    EXPECT_EQ(ANSIToWstring("\x84\xE1\xB0", true), (std::wstring{ wchar_t(0xE4), wchar_t(0xDF), wchar_t(0x2591) }));
    std::string all;
    // No code is skipped, since CP850 gives each of these 255 bytes a character of its own.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(WstringToANSI(ANSIToWstring(all, true), true), all);
}

TEST(Encoding, CodePageGapsAndMissingCharactersGoOn) {
    std::wstring w;
    // The replacement depends on the direction: an undefined byte becomes U+FFFD in the wide text,
    // while a character that the code page lacks becomes a question mark.
    ASSERT_NO_THROW(w = ANSIToWstring("a\x81z", false));
    EXPECT_EQ(w, (std::wstring{ L'a', wchar_t(0xFFFD), L'z' }));
    std::string s;
    ASSERT_NO_THROW(s = WstringToANSI(std::wstring{ L'a', wchar_t(0x65E5), L'z' }, false));
    EXPECT_EQ(s, "a?z");
    ASSERT_NO_THROW(s = WstringToANSI(std::wstring{ wchar_t(0x20AC) }, true));
    EXPECT_EQ(s, "?") << "CP850 has no euro sign";
}

TEST(Encoding, UTF8ToAnsiThroughWide) {
    // the way files in the local code page are written from model texts
    EXPECT_EQ(WstringToANSI(UTF8ToWstring("W\xC3\xA4rme"), false), "W\xE4rme");
    EXPECT_EQ(WstringToUTF8(ANSIToWstring("W\xE4rme", false)), "W\xC3\xA4rme");
}
