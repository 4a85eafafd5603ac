/*
 * Checks the text helpers against exact results, among them those for empty, malformed and
 * out-of-range input. The tests of trimming, splitting, sections and replacement mostly compare
 * with literal texts, while the larger number tests run a reference beside the code:
 * std::from_chars for reading, std::to_chars or a classic-locale stream for writing. Random inputs
 * come from generators with fixed seeds, so a failure comes back on the next run of the same
 * build. checkPlainDecimal serves both tests of the fast decimal reader. The one fixture,
 * GermanLocale, changes the locale of the whole process and has to put it back, or tests that run
 * later in that process would see it.
 */
#include "base/StringUtils.h"
#include "base/DigitWords.h"
#include "base/Exception.h"
#include "base/NumberFormat.h"
#include "tests/support/ExceptionChecks.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <iomanip>
#include <limits>
#include <list>
#include <random>
#include <locale>
#include <sstream>
#include <stdexcept>

using namespace ZBL;
using test_support::exceptionText;


// ---------------------------------------------------------------------------
// Trimming and keyword lines
// ---------------------------------------------------------------------------

TEST(StringUtils, TrimRemovesOnlyGivenCharacters) {
    // With no second argument blanks and tabs are stripped, and a text made of nothing else ends
    // up empty.
    std::string s = "  \t ";
    trim(s);
    EXPECT_EQ(s, "");
    s = "\tA B\r";
    trim(s, " \t\r");
    EXPECT_EQ(s, "A B");
    s = " x\n";
    trim(s, " \t\r");
    EXPECT_EQ(s, "x\n") << "a line feed is not white space here";
    s = "\n x \n";
    trim(s, " \t\r\n");
    EXPECT_EQ(s, "x");

    // trim works in place, whereas trim_copy returns the result and must leave its source as it
    // was, which is why the source is compared again after the call.
    std::string in = "\tA B\r";
    EXPECT_EQ(trim_copy(in, " \t\r"), "A B");
    EXPECT_EQ(in, "\tA B\r");
    EXPECT_EQ(trim_copy(" \r\t", " \t\r"), "");
    EXPECT_EQ(trim_copy("", " \t\r"), "");
}

TEST(StringUtils, StripBrackets) {
    // A leading '[' and a trailing ']' and '=' are removed, whether or not the others are present:
    // "[x=]" loses three characters and gives "x". Blanks are not touched, so "KEY =" keeps the
    // one before the sign.
    const struct { const char * in; const char * out; } cases[] = {
        { "[MODEL]", "MODEL" }, { "MODEL", "MODEL" }, { "[x=]", "x" }, { "KEY =", "KEY " },
        { "[", "" }, { "[]", "" }, { "=", "" }, { "", "" },
        { "]", "" },   // must not raise a range error
        { "[=", "" }, { "=]", "" }, { "[A", "A" }, { "A]", "A" },
    };
    for (const auto & c : cases) {
        std::string s = c.in;
        EXPECT_NO_THROW(strip_brackets(s)) << c.in;
        EXPECT_EQ(s, c.out) << "input '" << c.in << "'";
    }
}

TEST(StringUtils, StripComment) {
    // The cut is made at the first ';', so a second one changes nothing, and the blank in front of
    // it stays in the result.
    std::string s = "a = 1 ; c ; d";
    EXPECT_EQ(strip_comment(s), "a = 1 ");
    s = "no comment";
    EXPECT_EQ(strip_comment(s), "no comment");
    s = ";";
    EXPECT_EQ(strip_comment(s), "");
}

TEST(StringUtils, SplitKeywordValue) {
    // Both outputs start with a text that no case expects, so a call that left one of them unset
    // would show up.
    std::string k = "old", v = "old";
    // Only the first '=' splits the line; a later one belongs to the value. Key and value are then
    // trimmed separately.
    EXPECT_TRUE(split_keyword_value(" A = b = c ", k, v));
    EXPECT_EQ(k, "A");
    EXPECT_EQ(v, "b = c");

    // A line without '=' clears the key instead of leaving the "A" of the previous call, so
    // callers can reuse the same two strings from line to line.
    EXPECT_FALSE(split_keyword_value(" KEY ", k, v));
    EXPECT_EQ(k, "");
    EXPECT_EQ(v, " KEY ") << "without '=' the value is the untrimmed line";

    EXPECT_TRUE(split_keyword_value("A =", k, v));
    EXPECT_EQ(k, "A");
    EXPECT_EQ(v, "");

    EXPECT_TRUE(split_keyword_value("\tX\t=\t1.5 m\r", k, v));
    EXPECT_EQ(k, "X");
    EXPECT_EQ(v, "1.5 m");

    // only blank, tab and carriage return are trimmed: a NUL byte is text
    EXPECT_TRUE(split_keyword_value(std::string("\0K = v\0", 7), k, v));
    // The lengths are spelled out because a std::string made from a plain literal ends at the
    // first NUL, and the expected key would then be empty.
    EXPECT_EQ(k, std::string("\0K", 2));
    EXPECT_EQ(v, std::string("v\0", 2));
}

// ---------------------------------------------------------------------------
// Case-insensitive comparison
// ---------------------------------------------------------------------------

TEST(StringUtils, NocaseCompareAndFind) {
    EXPECT_TRUE(string_nocase_equal("Hello", "hELLO"));
    EXPECT_FALSE(string_nocase_equal("Hello", "Hello "));
    // These are the UTF-8 bytes of a small and a capital a-umlaut. They differ in the second byte,
    // which lies outside ASCII and so is not folded.
    EXPECT_FALSE(string_nocase_equal("\xC3\xA4", "\xC3\x84")) << "only A-Z change case";

    // After folding, "ab" is a prefix of "ABC" and therefore less. A plain byte comparison would
    // say the opposite, since 'A' (65) comes before 'a' (97).
    EXPECT_TRUE(string_nocase_less("ab", "ABC"));
    EXPECT_FALSE(string_nocase_less("ABC", "ab"));
    EXPECT_FALSE(string_nocase_less("B", "a"));
    EXPECT_TRUE(string_nocase_less("a", "B"));
    // Texts that differ only in case must be "not less" both ways round; an ordered container
    // using this comparison then treats them as one key.
    EXPECT_FALSE(string_nocase_less("Abc", "aBC"));
    EXPECT_FALSE(string_nocase_less("", ""));
    EXPECT_TRUE(string_nocase_less("", "a"));

    EXPECT_EQ(string_nocase_find("ABC", ""), 0);
    // An empty search text is found at 0 in a non-empty text but not in an empty one.
    // std::string::find would return 0 here as well, so the two are not interchangeable.
    EXPECT_EQ(string_nocase_find("", ""), -1);
    EXPECT_EQ(string_nocase_find("", "a"), -1);
    EXPECT_EQ(string_nocase_find("aBcAbC", "CA"), 2);
    EXPECT_EQ(string_nocase_find("ab", "abc"), -1);
    EXPECT_EQ(string_nocase_find("xxAB", "ab"), 2);
    EXPECT_EQ(string_nocase_find("abc", "x"), -1);
}

TEST(StringUtils, CaseConversionIgnoresLocale) {
    // Bytes outside the ASCII letters pass through as they are, so a two-byte UTF-8 character is
    // never half converted.
    EXPECT_EQ(string_tolower("AbC-Z\xC3\x84"), "abc-z\xC3\x84");
    EXPECT_EQ(string_toupper("aBc-z\xC3\xA4"), "ABC-Z\xC3\xA4");
}

// ---------------------------------------------------------------------------
// Splitting
// ---------------------------------------------------------------------------

TEST(StringUtils, Explode) {
    // Empty pieces are dropped before trimming takes place, not after. That is why "a,,b," gives
    // two tokens while "a, ,b" with trimming gives three: its middle piece is a blank when the
    // test for emptiness is made and becomes "" only later.
    const struct { const char * in; bool trim; std::vector<std::string> tokens; } cases[] = {
        { "a,,b,", false, { "a", "b" } },
        { ",a", false, { "a" } },
        { "", false, {} },
        { ",,,", false, {} },
        { "a, ,b", true, { "a", "", "b" } },
        { "x , y ", true, { "x", "y" } },
        { "x , y ", false, { "x ", " y " } },
    };
    for (const auto & c : cases) {
        // The old element must vanish, as the container is replaced and not extended. Vector and
        // list run through the same table because the function accepts either, and the returned
        // count has to match the size.
        std::vector<std::string> vec = { "stale" };
        std::list<std::string> lst = { "stale" };
        EXPECT_EQ(explode(c.in, vec, ',', c.trim), static_cast<int>(c.tokens.size())) << c.in;
        EXPECT_EQ(vec, c.tokens) << c.in;
        EXPECT_EQ(explode(c.in, lst, ',', c.trim), static_cast<int>(c.tokens.size())) << c.in;
        EXPECT_EQ(std::vector<std::string>(lst.begin(), lst.end()), c.tokens) << c.in;
    }
}

TEST(StringUtils, ExplodeWithSeparators) {
    std::list<std::string> tokens;
    std::string record;
    // record receives one character for each token: the separator that ended it, or a blank for a
    // last token that runs to the end of the text. For "a;;b" these are ';', ';' and ' '. Unlike
    // explode, the empty token in the middle is kept.
    EXPECT_EQ(explode_with_separators("a;;b", tokens, record, ";,"), 3);
    EXPECT_EQ(std::vector<std::string>(tokens.begin(), tokens.end()), (std::vector<std::string>{ "a", "", "b" }));
    // The record has 500 places however few tokens there are, so its size does not tell their
    // number. The first place not used holds a NUL.
    ASSERT_EQ(record.size(), 500u);
    EXPECT_EQ(record.substr(0, 3), ";; ");
    EXPECT_EQ(record[3], '\0');

    record.clear();
    // A separator at the very end opens no further empty token: there are two tokens, both ended
    // by a separator, and the NUL follows at once.
    EXPECT_EQ(explode_with_separators("a;b,", tokens, record, ";,"), 2);
    EXPECT_EQ(record.substr(0, 2), ";,");
    EXPECT_EQ(record[2], '\0');

    // A record longer than 500 characters is cut to that size, and its old content is overwritten.
    record = std::string(600, 'x');
    EXPECT_EQ(explode_with_separators("ab", tokens, record, ";,"), 1);
    EXPECT_EQ(tokens.front(), "ab");
    ASSERT_EQ(record.size(), 500u);
    EXPECT_EQ(record[0], ' ');
}

TEST(StringUtils, ExplodeWithSeparatorsStopsAt500Separators) {
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += "t;";
    std::list<std::string> tokens;
    std::string record;
    // The text has 600 separators and a tail, so it would make 601 tokens. Splitting ends when the
    // 500 places of the record are used up, and the rest of the text is dropped without an error.
    // A full record has no NUL left to mark its end, so whoever scans it must also stop at its
    // size.
    EXPECT_EQ(explode_with_separators(text + "tail", tokens, record, ";"), 500);
    EXPECT_EQ(record.size(), 500u);
    EXPECT_EQ(record.find('\0'), std::string::npos);
}

TEST(StringUtils, ExtractToken) {
    std::string s = "abc";
    // Without the separator nothing is taken and the text stays whole. The result is also "" when
    // the text starts with the separator, as in "=v" below; only the change to the text tells the
    // two cases apart.
    EXPECT_EQ(extract_token(s, '='), "");
    EXPECT_EQ(s, "abc");
    s = "k=v=w";
    // The token and the separator behind it are both removed from the front, so repeated calls
    // walk through the text piece by piece.
    EXPECT_EQ(extract_token(s, '='), "k");
    EXPECT_EQ(s, "v=w");
    s = "=v";
    EXPECT_EQ(extract_token(s, '='), "");
    EXPECT_EQ(s, "v");
}

// ---------------------------------------------------------------------------
// Sections
// ---------------------------------------------------------------------------

TEST(StringUtils, ExplodeSectionsStream) {
    std::istringstream in("# note\n\n[B]\n x = 1 ; c\n[A]\ny\n[B]\nz\n");
    std::vector<std::string> sections = { "stale" };
    // Results are ordered by the list of names, not by the text: "A" is at index 0 although "[B]"
    // comes first. The second "[B]" block is appended to the first. Comment lines and empty lines
    // vanish, but a comment behind a value stays in the line.
    explode_sections(in, { "A", "B" }, sections, ";#");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0], "y\n");
    EXPECT_EQ(sections[1], " x = 1 ; c\nz\n");
}

TEST(StringUtils, ExplodeSectionsHeaderForms) {
    // header trimmed and with or without brackets; a header with a comment is content;
    // CRLF lines keep their carriage return; unknown sections stay empty
    std::istringstream in(" [A] \r\n[A] ; c\r\nB\nv\n");
    std::vector<std::string> sections;
    explode_sections(in, { "A", "B", "C" }, sections, ";");
    ASSERT_EQ(sections.size(), 3u);
    // Matching a header ignores the carriage return, so "B\r" switches sections, while the content
    // line above it keeps its own. It follows that a content line consisting of just a section
    // name is taken as a header.
    EXPECT_EQ(sections[0], "[A] ; c\r\n");
    EXPECT_EQ(sections[1], "v\n");
    // A requested name that never occurs still gets its entry, so the result can be indexed by the
    // position of the name without a check.
    EXPECT_EQ(sections[2], "");
}

TEST(StringUtils, ExplodeSectionsErrors) {
    std::string loc;
    std::vector<std::string> sections;
    {
        std::istringstream in("; c\n  x = 1\r\n[A]\n");
        // The leading comment line does not count as content, so the error falls on the second
        // line. The message quotes that line as it was read, with its blanks and carriage return.
        EXPECT_EQ(exceptionText([&] { explode_sections(in, { "A" }, sections, ";"); }, &loc),
                  "Expected section header in first non-empty line:\n'  x = 1\r'");
        EXPECT_EQ(loc, "[ZBL::explode_sections]");
    }
    {
        // a line "]" is an ordinary content line, not a crash
        std::istringstream in("[A]\n]\n");
        EXPECT_NO_THROW(explode_sections(in, { "A" }, sections, ";"));
        EXPECT_EQ(sections[0], "]\n");
        std::istringstream in2("]\n");
        // The same "]" is an error here because no section is open yet; above, it came after
        // "[A]".
        EXPECT_EQ(exceptionText([&] { explode_sections(in2, { "A" }, sections, ";"); }),
                  "Expected section header in first non-empty line:\n']'");
    }
}

TEST(StringUtils, ExplodeSectionsLines) {
    // These are the lines of the stream test as a vector. This overload returns a list of lines
    // for each section, without line feeds, where the stream overload returns one joined text.
    std::vector<std::string> lines = { "# note", "", "[B]", " x = 1 ; c", "[A]", "y", "[B]", "z" };
    std::vector<std::vector<std::string> > sections;
    explode_sections(lines, { "A", "B" }, sections, ";#");
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0], (std::vector<std::string>{ "y" }));
    EXPECT_EQ(sections[1], (std::vector<std::string>{ " x = 1 ; c", "z" }));

    std::string loc;
    EXPECT_EQ(exceptionText([&] { explode_sections(std::vector<std::string>{ " x" }, { "A" }, sections, ";"); },
                            &loc),
              "Expected section header in first non-empty line:\n' x'");
    EXPECT_EQ(loc, "[ZBL::explode_sections]");
}

TEST(StringUtils, ExplodeSection) {
    std::vector<std::string> blocks;
    // Each title starts a block of its own, so two "[MODEL]" titles give two entries, where
    // explode_sections would merge them. Comments are cut off together with the blanks before
    // them, empty lines are dropped, and each kept line ends in a line feed even if the last one
    // in the text had none.
    explode_section("[MODEL]\na = 1 ; c\n\n[MODEL]\nb = 2", "MODEL", blocks);
    EXPECT_EQ(blocks, (std::vector<std::string>{ "a = 1\n", "b = 2\n" }));

    // A title with nothing below it counts as a block with empty text, not as no block. The two
    // blocks of the previous call are replaced.
    explode_section("; only comment\r\n MODEL \r\n", "MODEL", blocks);
    EXPECT_EQ(blocks, (std::vector<std::string>{ "" }));

    std::string loc;
    EXPECT_EQ(exceptionText([&] { explode_section("a = 1\n[MODEL]\n", "MODEL", blocks); }, &loc),
              "Expected keyword/section title!");
    // Unlike the location reported by explode_sections, this one has no namespace prefix. The
    // comparison is literal, so changing the text in the code means changing it here.
    EXPECT_EQ(loc, "[explode_section]");
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

TEST(StringUtils, String2ValDouble) {
    // Reading ends at the first character that cannot continue the number and ignores the rest:
    // "12abc" gives 12 and "1,5" gives 1. A value too small for a double, such as 1e-400, becomes
    // 0, whereas one too large is an error (see "1e400" in String2ValErrors).
    const struct { const char * in; double value; } cases[] = {
        { "  2.5e3", 2500 }, { "0.5", 0.5 }, { "-1.25", -1.25 }, { "+3", 3 }, { ".5", 0.5 },
        { "12abc", 12 }, { "1.5 m", 1.5 }, { "\t\n7", 7 }, { "1e-400", 0 }, { "1,5", 1 },
        { "inf", std::numeric_limits<double>::infinity() },
        { "-1.#INF", -std::numeric_limits<double>::infinity() },
    };
    for (const auto & c : cases)
        EXPECT_EQ(string2val<double>(c.in), c.value) << c.in;

    // NaN compares unequal even to itself, so these texts need isnan and cannot stand in the table
    // above. "1.#QNAN0" shows that characters behind the special word are ignored like those
    // behind a number.
    for (const char * nanText : { "1.#QNAN", "nan", "NaN", "-nan", " 1.#QNAN", "-1.#IND", "1.#QNAN0" }) {
        EXPECT_TRUE(std::isnan(string2val<double>(nanText))) << nanText;
        EXPECT_TRUE(std::isnan(string2val<float>(nanText))) << nanText;
    }
    EXPECT_FLOAT_EQ(string2val<float>("0.1"), 0.1f);
}

TEST(StringUtils, String2ValIntegers) {
    EXPECT_EQ(string2val<int>("7x"), 7);
    // The integer ends at the point, so the fraction is cut off and not rounded.
    EXPECT_EQ(string2val<int>("1.5"), 1);
    EXPECT_EQ(string2val<int>(" -42"), -42);
    EXPECT_EQ(string2val<int>("+42"), 42);
    // Stopping at the point would give 1 here; the special word is recognised first and gives 0
    // for an integer type.
    EXPECT_EQ(string2val<int>("1.#QNAN"), 0);
    EXPECT_EQ(string2val<unsigned int>("4294967295"), 4294967295u);
    EXPECT_EQ(string2val<long long>("-9000000000"), -9000000000LL);
    EXPECT_EQ(string2val<unsigned short>("65535"), 65535);
}

TEST(StringUtils, String2ValErrors) {
    // The list covers text without any digit, two signs in a row, a point without digits before an
    // exponent, and a value beyond the range of double.
    const char * doubles[] = { "abc", "", "   ", "-", "+-1", "--1", "1e400", "#", ".e1" };
    for (const char * s : doubles) {
        std::string loc;
        // The message contains the input unchanged, so even the three blanks of "   " appear
        // between the quotes.
        EXPECT_EQ(exceptionText([&] { string2val<double>(s); }, &loc),
                  std::string("Could not convert '") + s + "' into value.");
        EXPECT_EQ(loc, "[string2val]");
    }
    // out of range, negative for unsigned (no wrap-around), no number at all
    const char * ints[] = { "abc", "2147483648", "-2147483649", "x1", "", "+-5", "-+5", "--5" };
    // 2147483648 and -2147483649 lie one step beyond the two ends of a 32-bit int, which catches a
    // range check that is off by one.
    for (const char * s : ints)
        EXPECT_THROW(string2val<int>(s), Exception) << s;
    EXPECT_THROW(string2val<unsigned int>("-1"), Exception);
    EXPECT_THROW(string2val<unsigned int>("4294967296"), Exception);
    // 40000 fits an int but exceeds 32767, the largest short, so the range has to be tested for
    // the target type itself.
    EXPECT_THROW(string2val<short>("40000"), Exception);
}

TEST(StringUtils, String2ValGenericTypeUsesClassicStream) {
    // Types other than numbers behave as with operator>>: leading white space is skipped, a char
    // takes one character and a std::string one word. An empty text leaves nothing to extract and
    // therefore throws.
    EXPECT_EQ(string2val<char>(" x"), 'x');
    EXPECT_EQ(string2val<std::string>(" word rest"), "word");
    EXPECT_THROW(string2val<char>(""), Exception);
}

TEST(StringUtils, Val2String) {
    // Floating-point values get six significant digits, with an exponent where the general
    // notation calls for one. 1234567.0 thus loses its last digit, and 0.1 + 0.2 reads "0.3"
    // although the sum is not the double 0.3.
    EXPECT_EQ(val2string(0.5), "0.5");
    EXPECT_EQ(val2string(1234567.0), "1.23457e+06");
    EXPECT_EQ(val2string(100000.0), "100000");
    EXPECT_EQ(val2string(1e-5), "1e-05");
    EXPECT_EQ(val2string(0.1 + 0.2), "0.3");
    EXPECT_EQ(val2string(-2.5), "-2.5");
    // NaN is written in the spelling that string2val reads back, and its sign is dropped.
    EXPECT_EQ(val2string(std::numeric_limits<double>::quiet_NaN()), "1.#QNAN");
    EXPECT_EQ(val2string(-std::numeric_limits<double>::quiet_NaN()), "1.#QNAN");
    EXPECT_EQ(val2string(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(val2string(0.25f), "0.25");
    // Integers keep all their digits, and a bool is written as a number, not as a word.
    EXPECT_EQ(val2string(-7), "-7");
    EXPECT_EQ(val2string(42u), "42");
    EXPECT_EQ(val2string(true), "1");
    EXPECT_EQ(val2string(false), "0");
    EXPECT_EQ(val2string(std::string("a b")), "a b");
}

TEST(StringUtils, Val2StringMatchesDefaultStream) {
    // 123456.5 and 999999.5 lie exactly between two six-digit numbers, and rounding the latter up
    // carries into a new digit and switches to an exponent. -0.0 must keep its sign, and 5e-320 is
    // a subnormal number.
    const double values[] = { 0, -0.0, 1, 3.14159265358979, 123456.5, 999999.5, 1e15, 1.5e-7, 293.15, -1e300, 5e-320 };
    for (double v : values) {
        std::ostringstream os;
        // A new stream takes over the global locale, so the reference is set to the classic one
        // explicitly.
        os.imbue(std::locale::classic());
        os << v;
        EXPECT_EQ(val2string(v), os.str()) << v;
    }
}

TEST(StringUtils, NumbersRoundTripThroughText) {
    // Exact equality holds only because the finite values have at most six significant digits.
    // 0.1234567 would come back as 0.123457.
    for (double v : { 0.5, -1.25e-3, 1e10, 293.15, std::numeric_limits<double>::infinity() })
        EXPECT_EQ(string2val<double>(val2string(v)), v) << v;
    EXPECT_TRUE(std::isnan(string2val<double>(val2string(std::nan("")))));
}

// Restores the classic locale even when a check fails.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            // The constructor throws for a name the system does not know, before the global locale
            // is touched. A machine without this locale therefore skips the test and does not fail
            // it.
            std::locale::global(std::locale("de_DE.UTF-8"));
        }
        catch (const std::runtime_error &) {
            GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
        }
        // Streams follow the C++ global locale, while functions such as snprintf and strtod follow
        // the C locale; both have to be German for the test to mean anything.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    // GoogleTest calls this after a failed check and after a skip in SetUp too, so resetting here
    // does not depend on how the test body ended.
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(GermanLocale, NumbersIgnoreProcessLocale) {
    // the German locale uses "," as decimal separator and "." for grouping
    EXPECT_EQ(string2val<double>("0.5"), 0.5);
    // With a German parser this would be 1.5, and "1.234" below could be read as 1234 with a
    // grouping point.
    EXPECT_EQ(string2val<double>("1,5"), 1.0);
    EXPECT_EQ(string2val<double>("1.234"), 1.234);
    EXPECT_EQ(string2val<int>("1.234"), 1);
    EXPECT_EQ(string2val<long double>("0.5"), 0.5L);
    EXPECT_EQ(string2val<char>("x"), 'x');
    EXPECT_EQ(val2string(0.5), "0.5");
    EXPECT_EQ(val2string(1234567.0), "1.23457e+06");
    // A stream using the German locale would group the digits as "1.234.567", which string2val
    // would read back as 1.
    EXPECT_EQ(val2string(1234567), "1234567");
    EXPECT_EQ(val2string(1234567LL), "1234567");

    std::vector<double> vec;
    string2vector("0.5 1.5", vec);
    EXPECT_EQ(vec, (std::vector<double>{ 0.5, 1.5 }));
    EXPECT_EQ(string_toupper("a\xE4"), "A\xE4");
}

TEST(StringUtils, String2Vector) {
    std::vector<double> vec = { 9 };
    // New values are appended, so the 9 stays in front. Reading ends at the first word that is no
    // number: "x" raises no error, and the 3 behind it is not read.
    string2vector("1 2 x 3", vec);
    EXPECT_EQ(vec, (std::vector<double>{ 9, 1, 2 }));

    vec.clear();
    // Tabs and line feeds separate values just as blanks do, and the special word for NaN counts
    // as a value, not as the end.
    string2vector("  0.1\t-2e2\n1.#QNAN 4", vec);
    ASSERT_EQ(vec.size(), 4u);
    EXPECT_EQ(vec[0], 0.1);
    EXPECT_EQ(vec[1], -200);
    EXPECT_TRUE(std::isnan(vec[2]));
    EXPECT_EQ(vec[3], 4);

    vec.clear();
    // Neither an empty text nor one that starts with a word throws; both simply add nothing.
    string2vector("", vec);
    string2vector("abc 1", vec);
    EXPECT_TRUE(vec.empty());
}

// ---------------------------------------------------------------------------
// Replacement
// ---------------------------------------------------------------------------

TEST(StringUtils, ReplaceString) {
    // Mode 1 replaces every match, 2 the first and 3 the last; the other modes tried, 0, 7 and -1,
    // leave the text alone. Rows whose replacement contains the search text would never end if the
    // search resumed inside the inserted part: "aaa" with "a" to "aa" has to stop at six letters.
    const struct { const char * in; const char * search; const char * repl; int mode; const char * out; } cases[] = {
        { "a b c", " ", "_", 1, "a_b_c" },
        { "aaa", "a", "aa", 1, "aaaaaa" },    // inserted text is not searched again
        { "abab", "ab", "x", 1, "xx" },
        { "abab", "ab", "x", 2, "xab" },
        { "abab", "ab", "x", 3, "abx" },
        { "abab", "ab", "x", 0, "abab" },
        { "abab", "ab", "x", 7, "abab" },
        { "abab", "ab", "x", -1, "abab" },
        { "abab", "zz", "x", 1, "abab" },
        { "${PROJECT}/x", "${PROJECT}", "/home/u", 1, "/home/u/x" },
        { "abab", "ab", "ab", 1, "abab" },
        { "abab", "ab", "ab", 2, "abab" },
        { "abab", "ab", "ab", 3, "abab" },
        { "abab", "ab", "", 1, "" },
        // an empty search text must end and leave the text alone
        { "abc", "", "x", 1, "abc" },
        { "abc", "", "x", 2, "abc" },
        { "abc", "", "x", 3, "abc" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(replace_string(c.in, c.search, c.repl, c.mode), c.out)
            << "'" << c.in << "' '" << c.search << "' -> '" << c.repl << "' mode " << c.mode;
}

// ---------------------------------------------------------------------------
// Disk space
// ---------------------------------------------------------------------------

TEST(StringUtils, FreeDiskSpace) {
    int root = freeDiskSpace("/");
    EXPECT_GT(root, 0);
    // An empty path, like the bare name in the last check, has no folder part to fall back on, yet
    // still has to give a real amount.
    int here = freeDiskSpace("");
    EXPECT_GT(here, 0);
    // a file that does not exist yet is measured at its folder
    std::string tmp = ::testing::TempDir();
    int tmpSpace = freeDiskSpace(tmp);
    EXPECT_GT(tmpSpace, 0);
    // The folders "not" and "yet" are missing too, so the lookup has to climb three levels to
    // reach the temporary folder.
    int newFile = freeDiskSpace(tmp + "/not/yet/existing.file");
    // Other processes may write to the disk between the two calls, hence a tolerance and not
    // equality.
    EXPECT_NEAR(newFile, tmpSpace, 64);
    EXPECT_GT(freeDiskSpace("relative-name-that-does-not-exist"), 0);
}

// ---------------------------------------------------------------------------
// Fast path of decimal number reading
// ---------------------------------------------------------------------------

namespace {

/*! Checks that parse_plain_decimal either declines \a text or reads it to the
    same value and end as std::from_chars. Returns whether it took the text. */
bool checkPlainDecimal(const std::string & text) {
    const char * b = text.data();
    const char * e = b + text.size();
    // No accepted text can give this value, since texts with a sign are declined. If the parser
    // returned an end but forgot to store the number, the comparison below would fail.
    double fast = -12345.0;
    const char * q = ZBL::parse_plain_decimal(b, e, fast);
    // A null result means "not handled here", not "malformed": 9007199254740993 is a proper number
    // and is still declined.
    if (q == nullptr)
        return false;
    double reference = 0;
    const std::from_chars_result res = std::from_chars(b, e, reference, std::chars_format::general);
    // The reference must succeed as well, so the fast path may not accept a text that
    // std::from_chars rejects or finds out of range.
    EXPECT_EQ(res.ec, std::errc()) << text;
    EXPECT_EQ(q, res.ptr) << text;
    // Comparing the bytes catches a difference in the last bit and tells 0.0 from -0.0, which ==
    // would treat as equal.
    EXPECT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << text << ": " << fast << " / " << reference;
    return true;
}

} // namespace

TEST(StringUtils, PlainDecimalAgreesWithFromChars) {
    // forms and ends of numbers
    const struct { const char * text; bool taken; } CASES[] = {
        {"0", true}, {"1", true}, {"1.", true}, {".5", true}, {"00.000", true}, {"12.5e3", true},
        {"1e", true}, {"1e+", true}, {"1E-3x", true}, {"2.5 7", true}, {"1.#QNAN", true},
        {"9007199254740992", true}, {"0.1", true}, {"12345678901234.5678", false},
        {".", false}, {"", false}, {"-1", false}, {"+1", false}, {"inf", false}, {"nan", false}, {"e5", false},
        {"9007199254740993", false}, {"1e23", false}, {"1e-23", false}, {"12345678901234567890", false},
        {"0.30000000000000004441", false},
    };
    // The declined numbers fit one rule: the digits without the point, read as an integer, may not
    // exceed 2^53 = 9007199254740992, and the power of ten may not pass 10^22. Up to those limits
    // a double holds both exactly, so a single multiplication or division rounds once and gives
    // the nearest double. "12345678901234.5678" fails because its 18 digits form
    // 123456789012345678. In "1e" and "1e+" the number ends before the 'e'.
    for (const auto & c : CASES)
        EXPECT_EQ(checkPlainDecimal(c.text), c.taken) << c.text;
    // the numbers result files and climate files hold: random values in
    // fixed and scientific notation with up to 17 digits
    std::uint64_t seed = 42;
    // The shift leaves 53 bits, which a double holds exactly; divided by 2^53 they give a value
    // from 0 up to but not including 1.
    auto next = [&seed]() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    int taken = 0;
    char buf[64];
    for (int i = 0; i < 200000; ++i) {
        const double v = static_cast<double>(next()) / static_cast<double>(1ULL << 53) * std::pow(10.0, static_cast<int>(next() % 30) - 15);
        const int digits = 1 + static_cast<int>(next() % 17);
        const int n = std::snprintf(buf, sizeof buf, (i % 2) ? "%.*g" : "%.*e", digits, v);
        taken += checkPlainDecimal(std::string(buf, static_cast<std::size_t>(n)));
    }
    // checkPlainDecimal also passes if every text is declined, so agreement alone proves little.
    // More than half of the 200000 texts have to be taken.
    EXPECT_GT(taken, 100000) << "the fast path takes the common numbers";
}

TEST(StringUtils, ParseDoublesGivesTheValuesOfTheGeneralParserBitForBit) {
    // Value lines as result files hold them, and the forms that leave the
    // fast path (signs, special words, long and huge numbers, words that are
    // no number): every value and the count as std::from_chars after the
    // sign and the special words would give them.
    const auto reference = [](const std::string & line) {
        std::vector<double> values;
        const char * p = line.data();
        const char * e = p + line.size();
        for (;;) {
            while (p != e && (*p == ' ' || *p == '\t'))
                ++p;
            bool negative = false;
            // std::from_chars accepts no '+', so the sign is consumed here and applied when the
            // value is stored. That also gives "-0" its negative zero.
            if (p != e && (*p == '+' || *p == '-')) {
                negative = *p == '-';
                ++p;
            }
            double v = 0;
            // This test has to come first, because std::from_chars would read the leading 1 of the
            // word and stop at '#'. The length check keeps the comparison inside the line.
            if (e - p >= 7 && std::string(p, 7) == "1.#QNAN") {
                v = std::numeric_limits<double>::quiet_NaN();
                p += 7;
            }
            else {
                const std::from_chars_result r = std::from_chars(p, e, v, std::chars_format::general);
                // The loop ends here both at a word that is no number and at the end of the line,
                // where nothing is left to convert.
                if (r.ec != std::errc())
                    break;
                p = r.ptr;
            }
            values.push_back(negative ? -v : v);
        }
        return values;
    };
    std::vector<std::string> lines = {
        "\t20.000137\t-3.5\t+7\t1e-3\t2.5E+2", " 0 -0 0.0 .5 5. 00012", "1.#QNAN -1.#QNAN 4",
        "12345678901234567890.5 1e300 -2.5e-300 0.30000000000000004441", "1 2 x 3", "3.14159265358979 2.718281828459045",
        "inf 1", "9007199254740993 9007199254740992", "1e 2", "7e+ 8",
    };
    std::mt19937_64 rng(7);
    char buf[48];
    for (int i = 0; i < 20000; ++i) {
        // Each line starts with its index, followed by five numbers that alternate between blank
        // with varying digits and tab with six decimals. Six values fit the room for eight used
        // below.
        std::string line = std::to_string(i);
        for (int k = 0; k < 5; ++k) {
            const double v = std::ldexp(static_cast<double>(rng() >> 11), -53) * std::pow(10.0, static_cast<int>(rng() % 12) - 4);
            const int n = k % 2 ? std::snprintf(buf, sizeof buf, "\t%.6f", v)
                                : std::snprintf(buf, sizeof buf, " %.*g", 1 + static_cast<int>(rng() % 17), v);
            line.append(buf, static_cast<std::size_t>(n));
        }
        lines.push_back(line);
    }
    for (const std::string & line : lines) {
        const std::vector<double> expected = reference(line);
        // The start value of -1.0 makes a place that was never written stand out.
        std::vector<double> got(8, -1.0);
        const std::size_t count = ZBL::parseDoubles(line.data(), line.data() + line.size(), got.data(), got.size());
        // A wrong count ends the test here, before the loop below would index expected with it.
        ASSERT_EQ(expected.size(), count) << line;
        for (std::size_t k = 0; k < count && k < got.size(); ++k)
            EXPECT_EQ(0, std::memcmp(&expected[k], &got[k], sizeof(double))) << line << " #" << k;
    }
}

TEST(StringUtils, ParseDoublesPaddedReadsWhatParseDoublesReadsWhateverFollowsTheText) {
    // The padded reader loads eight digits at a time past the end of its
    // text. Every prefix of each line (so numbers cut at the text's end in
    // every place) is put before padding that would continue a number
    // (digits, a point, an exponent, a separator and a number) and read with
    // room for fewer and for more numbers than it holds: the count and the
    // values are those of parseDoubles() on the text alone, bit for bit.
    std::vector<std::string> lines = {
        "12\t20.013700", "1\t20.0137", "7 -3.25 +7 -0 0.000137 5. .5 . - +-1 --2", "3 1e-3 2.5E+2 7e+ 1.5e 1e400 1e-400",
        "4 12345678901234567890.5 3.14159265358979323846 9007199254740993 9007199254740992 00012.50",
        "5 1.#QNAN -1.#IND 1.#INF 1.#SNAN nan inf", "6 1 x 2", "6 1.5.3 1-2 1+-2 0x10", "12345678\t1", "123456789012 2",
        "\t \t", "", " 0.30000000000000004441\r", "9 99999999.99999999 0.00000000000000000000001",
        "8 " + std::string(40, '9') + "." + std::string(40, '1'),
        // columns of one shape, and numbers that differ from it in one place
        "1 20.013700 20.013700\t20.013700  20.0137001 2.0013700 20.01370 20.013700x 20.013700 -20.013700 20.013700.5 "
        "20.013700e5 20.013700 20.0137 1.5 1.5 1.5 1.5e1 1.5 15 1.55 1.5 1.5-2 1.5",
        "1 0.5 0.5 0.50 00.5 0.5\t0.5 .5 0.5 0. 0.5 0.5\v0.5 0.5 1.#5 0.5",
        "2 12345678.1234567 12345678.1234567 1234567.12345678 12345678.1234567 99999999.9999999 99999999.9999999",
        "3 0.30000000000000004 0.30000000000000004 9007199.25474099 9007199.25474099",
    };
    std::mt19937_64 rng(11);
    const char * const SEPARATORS[] = { " ", "\t", "  ", "\t\t", " \t" };
    char buf[48];
    for (int i = 0; i < 2000; ++i) {
        // The leading integer has up to eight digits, so it may fill one load of the padded reader
        // exactly or end anywhere inside it.
        std::string line = std::to_string(rng() % 100000000);
        for (int k = 0; k < 4; ++k) {
            line += SEPARATORS[rng() % 5];
            const double v = std::ldexp(static_cast<double>(rng() >> 11), -53) * std::pow(10.0, static_cast<int>(rng() % 14) - 5);
            const char * sign = rng() % 4 == 0 ? "-" : "";
            int n = 0;
            switch (rng() % 5) {
                case 0: n = std::snprintf(buf, sizeof buf, "%s%.6f", sign, v); break;
                case 1: n = std::snprintf(buf, sizeof buf, "%s%.*g", sign, 1 + static_cast<int>(rng() % 17), v); break;
                // Shifting by a random 0 to 63 bits spreads the integers over every length up to
                // twenty digits; unshifted draws would nearly all be very long.
                case 2: n = std::snprintf(buf, sizeof buf, "%s%llu", sign, static_cast<unsigned long long>(rng() >> (rng() % 64))); break;
                case 3: n = std::snprintf(buf, sizeof buf, "%s%.*f", sign, static_cast<int>(rng() % 12), v * 1e6); break;
                // After "0.5x" reading must stop at the 'x' although more numbers may follow, so
                // some lines check the early end.
                default: n = std::snprintf(buf, sizeof buf, "%s", rng() % 2 ? "1.#QNAN" : "0.5x"); break;
            }
            line.append(buf, static_cast<std::size_t>(n));
        }
        lines.push_back(line);
    }
    // Each padding is 16 bytes long. If the reader let them into a number, "12" before the nines
    // would become a different value, and the tab row would raise the count.
    const std::string PADDINGS[] = { std::string(16, '9'), ".5e5.5e5.5e5.5e5", "\t1\t1\t1\t1\t1\t1\t1\t1", std::string(16, '\0') };
    for (const std::string & line : lines) {
        for (std::size_t len = 0; len <= line.size(); ++len) {
            // the text alone, and the text with exactly 16 bytes after it
            const std::vector<char> text(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(len));
            // The unpadded reader supplies the expected values; the previous test has already
            // compared it with std::from_chars.
            std::vector<double> expected(8, -1.0);
            const std::size_t count = ZBL::parseDoubles(text.data(), text.data() + len, expected.data(), expected.size());
            for (const std::string & padding : PADDINGS) {
                std::vector<char> padded(text);
                padded.insert(padded.end(), padding.begin(), padding.end());
                // The same count is expected for room 3 and room 8. It is therefore the number of
                // values in the text, not the number stored, and a caller has to compare it with
                // its own room before using the array.
                for (const std::size_t max : { std::size_t(3), std::size_t(8) }) {
                    std::vector<double> got(8, -1.0);
                    ASSERT_EQ(count, ZBL::digit_words::parseDoublesPadded(padded.data(), padded.data() + len, got.data(), max))
                        << line.substr(0, len);
                    for (std::size_t k = 0; k < 8; ++k) {
                        // Places from max onwards must still hold their -1.0, which shows that
                        // nothing is written beyond the room given.
                        const double want = k < max ? expected[k] : -1.0;
                        ASSERT_EQ(0, std::memcmp(&want, &got[k], sizeof(double))) << line.substr(0, len) << " #" << k;
                    }
                }
            }
        }
    }
}

TEST(StringUtils, PlainDecimalDigitRunsOfEveryLengthAndEnd) {
    // Digit runs are read eight characters at a time where the text has that
    // many left and one at a time before its end: runs of every length, at
    // every distance from the end, followed by every kind of character (the
    // bytes around the digits, bytes with the top bit set), exact halves
    // between neighbouring doubles, the largest exact mantissa and long runs
    // of zeros.
    std::mt19937_64 rng(2024);
    const std::string followers[] = { "", " ", "\t", "\n", "/", ":", "e", "E5", "e-7", "e+", ".", "x", "\xB3",
                                      "\xFF", "#", "0", "-" };
    // A first digit other than zero makes all n digits count; with leading zeros the number would
    // have fewer significant digits than the run is long.
    auto digitText = [&rng](std::size_t n, bool firstNonZero) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i)
            t += static_cast<char>('0' + (i == 0 && firstNonZero ? 1 + rng() % 9 : rng() % 10));
        return t;
    };
    int taken = 0;
    int total = 0;
    for (std::size_t whole = 0; whole <= 20; ++whole) {
        for (std::size_t fraction = 0; fraction <= 20; ++fraction) {
            for (int kind = 0; kind < 4; ++kind) {
                std::string number = digitText(whole, kind != 1);
                // Kind 2 without fraction digits is the only one to leave out the point, giving a
                // plain integer; the others then end in a bare point, as in "12.".
                if (kind != 2 || fraction > 0)
                    number += '.' + digitText(fraction, false);
                // Up to eleven extra zeros lengthen the run without changing the value, so the
                // limit has to depend on the value and not on the number of characters.
                if (kind == 3)
                    number = std::string(rng() % 12, '0') + number;
                for (const std::string & after : followers) {
                    // total grows once for each text, but each text is checked twice. With 21 * 21
                    // * 4 * 17 = 29988 texts there are 59976 checks, and the limit at the end asks
                    // for more than 14994 of them to be taken.
                    ++total;
                    taken += checkPlainDecimal(number + after);
                    // with room to spare behind, as inside a line
                    taken += checkPlainDecimal(number + after + "   12.5  7");
                }
            }
        }
    }
    // exact halves and near-halves between doubles, and the 2^53 limit
    const char * const edges[] = {
        "9007199254740991", "9007199254740992", "9007199254740993", "900719925474099.3", "0.9007199254740992",
        "4503599627370496.5", "2251799813685248.25", "1.00000000000000011102230246251565",
        "0.000000000000000000001", "0000000000000000000000012.5", "0.30000000000000004",
        "12345678.12345678", "99999999.99999999", "1e22", "1e-22", "123456789e-22", "4.9406564584124654e-324",
        "2.2250738585072011e-308", "1.7976931348623157e308"
    };
    for (const char * e : edges) {
        // The returned flag is ignored on purpose: near the limits the fast path may take or
        // decline, as long as it agrees when it takes.
        checkPlainDecimal(e);
        checkPlainDecimal(std::string(e) + "        ");
    }
    EXPECT_GT(taken, total / 2) << "the fast path takes the common numbers";
}

// ---------------------------------------------------------------------------
// Number text with a precision (format_double)
// ---------------------------------------------------------------------------

TEST(NumberFormat, SameTextAsToCharsForEveryKindOfValue) {
    // random bit patterns over all magnitudes, decimal values, exact halves
    // (ties of the rounding), neighbours of powers of ten and the values
    // just below where rounding carries into the next power of ten
    std::mt19937_64 rng(4711);
    std::vector<double> values = { 0.0, -0.0, std::nan(""), HUGE_VAL, -HUGE_VAL, 5e-324, 2.2250738585072014e-308,
                                   1.7976931348623157e308, 0.5, 2.5, 0.125, -0.375, 1e22, 9007199254740993.0 };
    for (int e = -30; e <= 30; ++e) {
        const double p = std::pow(10.0, e);
        // nextafter gives the doubles directly below and above the power of ten, where the count
        // of digits changes.
        values.insert(values.end(), { p, -p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL) });
        for (int k = 1; k <= 17; ++k) {
            // For p = 1 and k = 3 this is 0.9995, which at three digits lies between 0.999 and
            // 1.00. The product is rarely exact in binary, so its two neighbours are added to land
            // on both sides of the tie.
            const double below = p * (1 - 0.5 * std::pow(10.0, -k));
            values.insert(values.end(), { below, std::nextafter(below, 0.0), std::nextafter(below, HUGE_VAL) });
        }
    }
    for (int i = 0; i < 4000; ++i) {
        const std::uint64_t bits = rng();
        double v;
        // Copying the bytes turns any 64-bit pattern into a double, so infinities, NaNs and
        // subnormals can turn up as well.
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        values.push_back(static_cast<double>(static_cast<std::int64_t>(rng() % 20000000000ull) - 10000000000ll)
                         / std::pow(10.0, static_cast<double>(rng() % 25)));
        values.push_back(std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng() % 2000001) - 1000000),
                                    -static_cast<int>(rng() % 30)));
    }
    const std::chars_format formats[] = { std::chars_format::general, std::chars_format::fixed,
                                          std::chars_format::scientific };
    int differences = 0;
    for (double v : values) {
        for (std::chars_format f : formats) {
            for (int precision = 0; precision <= 19; ++precision) {
                // 400 characters hold the longest text possible here: a sign, 309 digits, a point
                // and 19 decimals make 330.
                char a[400], b[400];
                const std::to_chars_result ra = format_double(a, a + sizeof(a), v, f, precision);
                const std::to_chars_result rb = std::to_chars(b, b + sizeof(b), v, f, precision);
                ASSERT_EQ(ra.ec, rb.ec);
                const std::string got(a, ra.ptr), expected(b, rb.ptr);
                // Differences are all counted, but only the first ten are printed; a systematic
                // error would otherwise flood the log with hundreds of thousands of lines.
                if (got != expected && ++differences <= 10)
                    ADD_FAILURE() << "value " << std::hexfloat << v << ", format " << static_cast<int>(f)
                                  << ", precision " << precision << ": " << got << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(NumberFormat, GeneralScientificAndFixedUpToSixteenDigitsAsToChars) {
    // the precisions of the result, climate and restart files, on the kinds
    // of values they hold: every layout of the general notation (0.000ddd,
    // integer and fraction digits, exponent), trailing zeros in either half of
    // the digits, exact ties of the rounding, carries into the next power of
    // ten, fixed numbers around 10^16 (where the short fixed path ends), and
    // values out of the direct conversion's reach (subnormals, huge numbers)
    std::mt19937_64 rng(815);
    // Near 10^16 doubles lie 2 apart, so 9999999999999999.0 is stored as 1e16, and
    // 9999999999999998.0 is the last value below it.
    std::vector<double> values = { 9.9999995, 0.00099999995, 999999.5, 1234567.5, 0.0001, 0.00001, 1e15, 1e16,
                                   123456789012345678.0, 5e-324, 1e-310, 1e300, 0.5, 2.5, -0.000125,
                                   9999999999999999.0, 9999999999999998.0, 1e16 - 0.5, 445211313.545, 0.005, 0.015,
                                   -0.0049999999, 99999999.995, 0.12345678949999999 };
    for (int i = 0; i < 60000; ++i) {
        // decimal values as the solver writes them
        values.push_back(-10.0 + static_cast<double>(rng() % 4000000) / 100000.0);
        // values with few binary digits: many are exact ties at some precision
        values.push_back(std::ldexp(static_cast<double>(static_cast<std::int64_t>(rng() % 200001) - 100000),
                                    -static_cast<int>(rng() % 24)));
        // whole numbers with trailing zeros, spread over many magnitudes
        values.push_back(static_cast<double>(rng() % 100000) * std::pow(10.0, static_cast<int>(rng() % 30) - 12));
        // any finite bit pattern of moderate magnitude
        const double m = std::ldexp(1.0 + static_cast<double>(rng() >> 12) / 4503599627370496.0,
                                    static_cast<int>(rng() % 140) - 70);
        // m has 52 random fraction bits (4503599627370496 is 2^52) and a binary exponent from -70
        // to 69; a separate draw decides the sign.
        values.push_back((rng() & 1) ? -m : m);
        // energy densities and moisture contents as the restart file holds them
        values.push_back(2e8 + static_cast<double>(rng() % 400000000000ull) / 100.0);
    }
    int differences = 0;
    for (double v : values) {
        for (int precision = 0; precision <= 16; ++precision) {
            for (std::chars_format f : { std::chars_format::general, std::chars_format::scientific,
                                         std::chars_format::fixed }) {
                char a[128], b[128];
                const std::to_chars_result ra = format_double(a, a + sizeof(a), v, f, precision);
                const std::to_chars_result rb = std::to_chars(b, b + sizeof(b), v, f, precision);
                // With only 128 characters a value such as 1e300 overflows in fixed notation, and
                // both functions must then report the same error.
                ASSERT_EQ(ra.ec, rb.ec);
                if (ra.ec != std::errc())
                    continue;       // a huge number in fixed notation does not fit: no text to compare
                const std::string got(a, ra.ptr), expected(b, rb.ptr);
                if (got != expected && ++differences <= 10)
                    ADD_FAILURE() << "value " << std::hexfloat << v << ", format " << static_cast<int>(f)
                                  << ", precision " << precision << ": " << got << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(NumberFormat, ShortBufferAndNegativePrecisionAsToChars) {
    char a[8], b[8];
    // "123456.789" needs ten characters and the buffer has eight.
    std::to_chars_result ra = format_double(a, a + sizeof(a), 123456.789, std::chars_format::fixed, 3);
    std::to_chars_result rb = std::to_chars(b, b + sizeof(b), 123456.789, std::chars_format::fixed, 3);
    EXPECT_EQ(ra.ec, std::errc::value_too_large);
    EXPECT_EQ(ra.ec, rb.ec);
    // The two results point into different arrays, so the offsets are compared and not the
    // pointers.
    EXPECT_EQ(ra.ptr - a, rb.ptr - b);
    char c[64], d[64];
    // No literal is expected for a negative precision; whatever std::to_chars makes of it,
    // format_double has to make the same.
    ra = format_double(c, c + sizeof(c), 0.1, std::chars_format::general, -1);
    rb = std::to_chars(d, d + sizeof(d), 0.1, std::chars_format::general, -1);
    EXPECT_EQ(std::string(c, ra.ptr), std::string(d, rb.ptr));
}


// The progress line and the restart file compose their numbers without a
// stream: the same text as a classic-locale stream with std::fixed and a
// width (right-aligned), and as integers with std::setw and std::setfill.
TEST(StringUtils, AppendedFixedAndIntegerTextsAsAClassicStream) {
    // 59.9996 carries through all its nines to 60.000 at three decimals, -1e-9 becomes a zero that
    // keeps its minus sign, and the largest double needs 309 digits, far more than the widest
    // field.
    const double values[] = { 0.0, -0.0, 0.0005, 0.0015, 2.5e-4, -5.0, 59.9996, 123456.78951, 1e17, -1e-9,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::max() };
    for (double v : values)
        for (int precision : { 0, 2, 3, 8 })
            for (int width : { 0, 6, 11, 40 }) {
                std::ostringstream expected;
                expected.imbue(std::locale::classic());
                expected << std::fixed << std::setprecision(precision) << std::setw(width) << v;
                // The leading "x" proves that the function appends, and that the width counts only
                // the number and not the text already there.
                std::string text = "x";
                appendFixed(text, v, precision, width);
                EXPECT_EQ(text, "x" + expected.str()) << v << " precision " << precision << " width " << width;
            }
    std::string nan;
    appendFixed(nan, std::nan(""), 3, 9);
    // NaN is tested apart because a stream would write "nan". The seven characters of the special
    // word are padded to nine like any number.
    EXPECT_EQ(nan, "  1.#QNAN");

    // The smallest long long has no positive counterpart in its type, so code that simply negates
    // negative values would overflow on it.
    const long long integers[] = { 0, 7, -7, 42, -42, 123, 1234567890123LL, std::numeric_limits<long long>::min() };
    for (long long v : integers)
        for (int width : { 0, 2, 3, 25 })
            for (char fill : { ' ', '0' }) {
                std::ostringstream expected;
                expected.imbue(std::locale::classic());
                // With std::right the fill goes in front of the sign, so -7 with width 3 and fill
                // '0' becomes "0-7", not "-07". A number wider than the field is not cut.
                expected << std::right << std::setfill(fill) << std::setw(width) << v;
                std::string text;
                appendInteger(text, v, width, fill);
                EXPECT_EQ(text, expected.str()) << v << " width " << width << " fill " << fill;
            }
}

// writeNumber must write what a classic-locale stream writes, with the
// stream's notation, precision, width, fill and alignment.
TEST(StringUtils, WriteNumberAsAClassicStream) {
    const double values[] = { 0.0, -0.0, 1.0, -2.5, 0.1, 1.0 / 3, 123456789.125, 1e-300, 6.02e23, -1e-7, 20.123456789,
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min() };
    // Both bits together select hexadecimal floating-point notation, and neither selects the
    // general one.
    const std::ios_base::fmtflags notations[] = { std::ios_base::fmtflags(), std::ios_base::fixed,
                                                  std::ios_base::scientific,
                                                  std::ios_base::fixed | std::ios_base::scientific };
    const std::ios_base::fmtflags extras[] = { std::ios_base::fmtflags(), std::ios_base::left,
                                               std::ios_base::showpoint, std::ios_base::showpos,
                                               std::ios_base::uppercase };
    for (double v : values)
        for (std::ios_base::fmtflags notation : notations)
            for (std::ios_base::fmtflags extra : extras)
                for (int precision : { 0, 1, 6, 9, 17 }) {
                    std::ostringstream expected, written;
                    expected.imbue(std::locale::classic());
                    for (std::ostringstream * s : { &expected, &written }) {
                        s->setf(notation, std::ios_base::floatfield);
                        s->setf(extra);
                        s->precision(precision);
                        // A stream resets its width to 0 after each formatted output, so it is set
                        // anew for every value. The '.' as fill makes the padding visible and
                        // shows on which side it went.
                        s->width(15);
                        s->fill('.');
                    }
                    expected << v;
                    writeNumber(written, v);
                    EXPECT_EQ(written.str(), expected.str()) << v << " precision " << precision << " flags "
                                                             << (notation | extra);
                }
}
