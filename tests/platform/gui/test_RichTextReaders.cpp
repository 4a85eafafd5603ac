// The readers of foreign formatted text: the text runs of the former text
// engine's documents (RVF) in chart files, and the plain text of RTF on the
// clipboard. Both take only what they can identify and never read past the
// bytes given, however damaged (also built with AddressSanitizer).

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/RtfTextReader.h"
#include "platform/gui/RvfTextReader.h"

using PLATFORM::RtfTextReader;
using PLATFORM::RvfTextReader;
using Outcome = RvfTextReader::Outcome;

namespace {

/*! \a text as UTF-16LE bytes followed by a paragraph separator. */
std::string utf16(const std::u16string & text) {
    std::string bytes;
    // The low byte goes first: U+03BB becomes BB 03. The appended separator adds the bytes 29 20.
    for (char16_t c : text + u"\u2029") {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// Put before most of the documents below. The reader also takes a document that starts directly
// with a text record, but refuses one whose version line reads "-8 2 0".
const std::string VERSION = "-8 1 3\r\n";

TEST(RvfTextReader, TextRecordsGiveTheirParagraphs) {
    struct Case {
        const char *    what;
        std::string     bytes;
        Outcome         outcome;
        std::wstring    text;
    };
    // The explicit lengths keep the zero bytes, at which a conversion from a C string would stop.
    // Both binary blocks also contain 0x0A, which must not be taken for the end of a line.
    const std::string styles = "-9 2 0 0 2 0\r\n" + std::string("\x05\x00\x00\x00TPF0\x0A\x01\x00\xFF", 13) + "\r\n";
    const std::string picture = "-3 2 0 0 2 0\r\n\r\nTBitmap\r\n" + std::string("BM\x3A\x00\x00\x00\x00\x0A\x00", 9) +
                                "\r\n";
    const std::vector<Case> cases = {
        { "one text", VERSION + "0 1 0 0 0 0\r\nHello chart\r\n", Outcome::Complete, L"Hello chart" },
        { "without version line or final line end", "0 1 0 0 0\r\nHello", Outcome::Complete, L"Hello" },
        { "a run continues its paragraph", VERSION + "0 1 0 0 0 0\r\nq = 2 W/m\r\n3 1 0 1 0 0\r\n2\r\n",
          Outcome::Complete, L"q = 2 W/m2" },
        { "paragraph -1 continues too", "0 1 0 0 0\r\nA\r\n2 1 -1 0 0\r\nB\r\n", Outcome::Complete, L"AB" },
        { "a new paragraph and further lines", VERSION + "0 1 0 0 0 0\r\nTitle\r\n0 2 1 0 0 0\r\nline 1\r\nline 2\r\n",
          Outcome::Complete, L"Title\nline 1\nline 2" },
        { "a line break in the paragraph", VERSION + "0 1 0 0 0 0\r\nA\r\n0 1 0 5 0 0\r\nB\r\n", Outcome::Complete,
          L"A\u2028B" },
        { "Western code page", VERSION + "0 1 0 0 0 0\r\nT = 20 \xB0" "C, 5 \x80\r\n", Outcome::Complete,
          L"T = 20 \u00B0C, 5 \u20AC" },
        { "Unicode text as its bytes", VERSION + "0 1 0 8 2 0\r\n" + utf16(u"\u03BB = 0,04 W/(m\u00B7K)") + "\r\n",
          Outcome::Complete, L"\u03BB = 0,04 W/(m\u00B7K)" },
        { "Unicode text in hexadecimal", VERSION + "0 1 0 8 1 0\r\nBB0320003D0020003100\r\n", Outcome::Complete,
          L"\u03BB = 1" },
        { "tab and checkpoint", VERSION + "0 1 0 0 0 0\r\nA\r\n-12 0 -1 1 0 0\r\n-2 1 0 0 0 0\r\nmark\r\n"
          "0 1 -1 1 0 0\r\nB\r\n", Outcome::Complete, L"A\tB" },
        { "binary styles are passed over", VERSION + styles + "0 1 0 0 0 0\r\nText\r\n", Outcome::Complete, L"Text" },
        { "a picture is left out", VERSION + "0 1 0 0 0 0\r\nBefore\r\n" + picture + "0 1 0 0 0 0\r\nAfter\r\n",
          Outcome::Partial, L"Before\nAfter" },
        { "a table written as text is left out", VERSION + "-60 1 0 0 1 0\r\n0A0B0C\r\n0 1 0 0 0 0\r\nAfter\r\n",
          Outcome::Partial, L"After" },
        { "a record cut short", VERSION + "0 1 0 0 0 0\r\nKept\r\n0 3 0 0 0 0\r\nonly one\r\n", Outcome::Partial,
          L"Kept" },
        { "control characters are no text", VERSION + "0 1 0 0 0 0\r\nA\x01" "B\r\n", Outcome::Partial, L"" },
        { "a lone surrogate is no text", VERSION + "0 1 0 8 2 0\r\n" + utf16(u"x") .replace(0, 2, "\x00\xD8", 2) +
          "\r\n", Outcome::Partial, L"" },
        { "empty document", VERSION, Outcome::Complete, L"" },
        { "no RVF: RTF", "{\\rtf1 former document}", Outcome::NotRvf, L"" },
        { "no RVF: our own form", "QTD1<html></html>", Outcome::NotRvf, L"" },
        { "no RVF: a newer version line", "-8 2 0\r\n0 1 0 0 0 0\r\nX\r\n", Outcome::NotRvf, L"" },
        { "no RVF: nothing", "", Outcome::NotRvf, L"" },
    };
    for (const Case & c : cases) {
        const RvfTextReader::Result r = RvfTextReader::Read(c.bytes);
        // Compared as integers, so that a failure prints the two values.
        EXPECT_EQ(static_cast<int>(r.outcome), static_cast<int>(c.outcome)) << c.what;
        EXPECT_EQ(r.text(), c.text) << c.what;
    }
}

TEST(RvfTextReader, TheTextTakenIsBounded) {
    const std::string line(4096, 'x');
    std::string bytes = VERSION;
    // The division rounds down, so the two extra records bring the input more than one whole line
    // of 4096 characters above the limit.
    for (std::size_t i = 0; i < RvfTextReader::MAX_CHARACTERS / line.size() + 2; ++i)
        bytes += "0 1 0 0 0 0\r\n" + line + "\r\n";
    const RvfTextReader::Result r = RvfTextReader::Read(bytes);
    EXPECT_EQ(Outcome::Partial, r.outcome);
    // The allowance of one character per paragraph covers the line breaks that text() puts between
    // paragraphs.
    EXPECT_LE(r.text().size(), RvfTextReader::MAX_CHARACTERS + r.paragraphs.size());
}

TEST(RtfTextReader, TakesTheTextAndPassesOverTablesAndObjects) {
    struct Case {
        const char *    what;
        std::string     rtf;
        std::wstring    text;
    };
    const std::vector<Case> cases = {
        { "paragraphs and tables passed over",
          "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
          "\\f0\\fs20 Hello \\b bold\\b0\\par second\\line line\\par}", L"Hello bold\nsecond\nline" },
        { "escapes, code page and Unicode", "{\\rtf1 20 \\'b0C \\{x\\} a\\\\b\\tab\\u955?=\\uc2\\u8364 xx!}",
          L"20 \u00B0C {x} a\\b\t\u03BB=\u20AC!" },
        { "ignorable and binary groups", "{\\rtf1{\\*\\generator Writer;}A{\\pict\\bin4 \x01\x02}{}B}",
          L"AB" },
        { "a field shows its result", "{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}}", L"link" },
        { "cut short", "{\\rtf1 abc{\\b de", L"abcde" },
    };
    for (const Case & c : cases) {
        std::wstring text;
        EXPECT_TRUE(RtfTextReader::Read(c.rtf, text)) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    // Filled beforehand to prove that a refused document clears the caller's text instead of
    // leaving the old one.
    std::wstring text = L"old";
    EXPECT_FALSE(RtfTextReader::Read("plain text", text));
    EXPECT_TRUE(text.empty());
    // Groups nested beyond the limit, none of them closed, must neither fail the call nor exhaust
    // the stack.
    EXPECT_TRUE(RtfTextReader::Read("{\\rtf1" + std::string(RtfTextReader::MAX_DEPTH + 10, '{') + "x", text));
}

TEST(RichTextReaders, DamagedBytesNeverReadOutside) {
    // every cut and many random changes of documents that hold every kind of record
    const std::string rvf = VERSION + "-9 1 0 0 2 0\r\n\x01\x02\x0A\r\n0 1 0 0 0 0\r\nA \xB0\r\n0 1 0 8 2 0\r\n" +
                            utf16(u"\u03BB") + "\r\n-3 2 0 0 2 0\r\n\r\nTBitmap\r\nBM\r\n0 2 -1 5 0 0\r\nB\r\nC\r\n";
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\uc1\\u955?\\'b0{\\*\\x y}\\bin3 abc\\par z}";
    // Cuts at every length from the empty string to the whole document, so each record ends early
    // at each of its bytes. Nothing is compared: a read outside would show as a crash or as a
    // report of the sanitizer.
    for (std::size_t n = 0; n <= rvf.size(); ++n)
        RvfTextReader::Read(rvf.substr(0, n));
    std::wstring text;
    for (std::size_t n = 0; n <= rtf.size(); ++n)
        RtfTextReader::Read(rtf.substr(0, n), text);
    // The fixed seed gives the same changes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        std::string a = rvf;
        std::string b = rtf;
        // Up to four bytes change per round, since the same position or the same value may be
        // drawn again.
        for (int k = 0; k < 4; ++k) {
            a[random() % a.size()] = static_cast<char>(random());
            b[random() % b.size()] = static_cast<char>(random());
        }
        const RvfTextReader::Result r = RvfTextReader::Read(a);
        // Every character of the result must come from at least one byte of input, so the text
        // cannot be longer than the document.
        EXPECT_LE(r.text().size(), a.size());
        RtfTextReader::Read(b, text);
        EXPECT_LE(text.size(), b.size());
    }
}

} // namespace
