/*
 * Checks numbered placeholders in a text template and exceptions that carry the messages of
 * earlier ones. The template cases share one parameterised test, which passes the arguments in
 * order and compares str() with the expected text. Single tests add field widths, number forms and
 * joining with plain strings. The exception tests build a chain, partly from a formatted text, and
 * read it back oldest first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Exception.h"
#include "base/FormatString.h"

using ZBL::Exception;
using ZBL::FormatString;

namespace {

struct TemplateCase {
    const char * templ;
    std::vector<std::string> args;
    const char * expected;
};

class FormatStringTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(FormatStringTemplates, FillsPlaceholders) {
    const TemplateCase & c = GetParam();
    FormatString f(c.templ);
    for (const std::string & a : c.args)
        f.arg(a);
    EXPECT_EQ(f.str(), c.expected);
}

// A placeholder without an argument stays as it is, and surplus arguments are dropped. The digits
// are read as one number: "%10" with nine arguments stays "%10" instead of becoming argument 1
// followed by "0".
INSTANTIATE_TEST_SUITE_P(Cases, FormatStringTemplates, ::testing::Values(
    TemplateCase{"%1 of %2", {"a", "b"}, "a of b"},
    TemplateCase{"%2 of %1", {"a", "b"}, "b of a"},
    TemplateCase{"%1 and %1", {"x"}, "x and x"},
    TemplateCase{"%1, %2, %3", {"a", "b"}, "a, b, %3"},
    TemplateCase{"%1, %2, %3", {"a", "b", "c", "d"}, "a, b, c"},
    TemplateCase{"%%1", {"a"}, "%1"},
    TemplateCase{"100%", {}, "100%"},
    TemplateCase{"%x and %", {"a"}, "%x and %"},
    TemplateCase{"%10", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "%10"},
    TemplateCase{"%10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    TemplateCase{"%01!", {"one"}, "one!"},
    TemplateCase{"%0", {"a"}, "%0"},
    TemplateCase{"", {"a"}, ""},
    TemplateCase{"no placeholders", {"a"}, "no placeholders"}
));

TEST(FormatString, ArgumentsAreAppendedAfterStr) {
    FormatString f("%1-%2");
    f.arg("a");
    EXPECT_EQ(f.str(), "a-%2");
    f.arg("b");
    EXPECT_EQ(f.str(), "a-b");
}

TEST(FormatString, FieldWidthsAlignRight) {
    // The width is a minimum: "ab" in 5 gets three blanks in front, while "toolong" in 3 is not
    // cut.
    EXPECT_EQ(FormatString("%1").arg(std::string("ab"), 5).str(), "   ab");
    EXPECT_EQ(FormatString("%1").arg(std::string("toolong"), 3).str(), "toolong");
    EXPECT_EQ(FormatString("%1").arg(-7, 4).str(), "  -7");
    EXPECT_EQ(FormatString("%1").arg(42u).str(), "42");
}

TEST(FormatString, FloatingPointForms) {
    EXPECT_EQ(FormatString("%1").arg(1.5, 10, 'f', 3).str(), "     1.500");
    EXPECT_EQ(FormatString("%1").arg(1.5, 0, 'e', 2).str(), "1.50e+00");
    EXPECT_EQ(FormatString("%1").arg(2.0, 0, 'E', 3).str(), "2.000e+00");
    EXPECT_EQ(FormatString("%1").arg(1.5).str(), "1.5");
    EXPECT_EQ(FormatString("%1").arg(1234567.0).str(), "1.23457e+06");
    EXPECT_EQ(FormatString("%1").arg(std::numeric_limits<double>::quiet_NaN()).str(), "1.#QNAN");
    // 'g' ignores width, precision and fill
    EXPECT_EQ(FormatString("%1").arg(1.5, 10, 'g', 8, '0').str(), "1.5");
    EXPECT_EQ(FormatString("%1").arg(3.25, 8, 'f', 2, '0').str(), "00003.25");
}

TEST(FormatString, PlaceholderNumberTooLargeThrows) {
    try {
        // The number is converted while the template is taken in, so the constructor throws before
        // an argument is given.
        FormatString f("%99999999999");
        FAIL() << "expected an exception";
    }
    catch (Exception & e) {
        EXPECT_STREQ(e.what(), "Could not convert '99999999999' into value.");
        EXPECT_STREQ(e.location(), "[string2val]");
    }
}

TEST(FormatString, PlusPutsTheMessageFirst) {
    FormatString f("value %1");
    f.arg(3);
    EXPECT_EQ(f + std::string(" [X::y]"), "value 3 [X::y]");
    // The string is the left operand here and still ends up behind "value 3".
    EXPECT_EQ(std::string("[X::y] ") + f, "value 3[X::y] ");
}

TEST(Exception, ChainsOldestFirst) {
    Exception e1("first", "[A::a]");
    Exception e2(e1, "second", "[B::b]");
    Exception e3(e2, FormatString("third %1").arg(3), "[C::c]");
    ASSERT_EQ(e3.messages().size(), 3u);
    EXPECT_EQ(e3.messages()[0].text, "first");
    EXPECT_EQ(e3.messages()[1].location, "[B::b]");
    EXPECT_STREQ(e3.what(), "third 3");
    EXPECT_STREQ(e3.location(), "[C::c]");
    // the previous exception is unchanged and independent
    EXPECT_EQ(e2.messages().size(), 2u);
    // Overwriting the start of the chain shows that e3 holds its own copy of "first", not a
    // reference to e1.
    e1 = Exception("changed", "[Z::z]");
    EXPECT_EQ(e3.messages()[0].text, "first");
}

TEST(Exception, EmptyChainGivesEmptyTexts) {
    Exception e;
    EXPECT_STREQ(e.what(), "");
    EXPECT_STREQ(e.location(), "");
}

} // namespace
