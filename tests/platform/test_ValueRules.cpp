// Numbers typed into and shown by the dialogs, the bounds check of the
// validating number edit, and the report of a failed system call.

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "platform/BoundedValueCheck.h"
#include "platform/SystemError.h"
#include "platform/ValueText.h"

using namespace PLATFORM;

TEST(ValueText, TextToFloatReadsWholeNumbersOnly) {
    struct Case { const char * text; char sep; bool ok; double value; };
    // The separator passed in is the only one accepted, so "1,5" is refused when a point is
    // expected. Digits may be missing on one side of it but not on both, and an "e" needs digits
    // behind it.
    const Case cases[] = {
        { "1.5", '.', true, 1.5 },      { " -2.5e3 ", '.', true, -2500 }, { "+.5", '.', true, 0.5 },
        { "3.", '.', true, 3 },         { "1,5", ',', true, 1.5 },        { "1,5", '.', false, 0 },
        { "1.5", ',', false, 0 },       { "", '.', false, 0 },            { ".", '.', false, 0 },
        { "1e", '.', false, 0 },        { "12abc", '.', false, 0 },       { "inf", '.', false, 0 },
        { "1 000", '.', false, 0 },     { "1E-7", '.', true, 1e-7 },
    };
    for (const Case & c : cases) {
        // The -99 shows that a refused text leaves the variable untouched.
        double v = -99;
        EXPECT_EQ(c.ok, textToFloat(c.text, c.sep, v)) << c.text;
        EXPECT_DOUBLE_EQ(c.ok ? c.value : -99, v) << c.text;
    }
}

TEST(ValueText, StrToDoubleAcceptsBothSeparators) {
    double v = 0;
    EXPECT_TRUE(strToDouble("1,5", v));
    EXPECT_EQ(1.5, v);
    // Blanks, tabs and line ends around the number are skipped, but a text made of nothing else is
    // refused.
    EXPECT_TRUE(strToDouble("\t2.25\r\n", v));
    EXPECT_EQ(2.25, v);
    EXPECT_FALSE(strToDouble("   ", v));
    // Either separator may be used, though only one in a number, so the comma is not read as a
    // thousands sign.
    EXPECT_FALSE(strToDouble("1,5.3", v));
}

TEST(ValueText, FormatValueFollowsTheMagnitude) {
    struct Case { double value; bool trim; const char * text; };
    // Trimming shortens 1.23456789 to 1.2346 and 0.0123456789 to 0.012346, while very small and
    // very large values change to the exponent form. Without it the value keeps its digits. A
    // trimmed zero comes with a leading blank, so code that compares the texts must expect " 0".
    const Case cases[] = {
        { 1.5, true, "1.5" },          { 100, true, "100" },           { 0.000123, true, "0.000123" },
        { 0, true, " 0" },             { 0, false, "0" },              { -2.5, true, "-2.5" },
        { 1.23456789, true, "1.2346" }, { 0.0123456789, true, "0.012346" },
        { 0.00000012, true, "1.2E-7" }, { 1.23456789, false, "1.23456789" },
        { 12345678, true, "1.234568E7" }, { 0.5, true, "0.5" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.text, formatValue(c.value, c.trim)) << c.value;
    EXPECT_EQ("0.1", generalFormat(0.1));
    EXPECT_EQ("1E20", generalFormat(1e20));
}

TEST(BoundedValueCheck, StandardAndCustomMessages) {
    BoundedValueCheck c;
    // The old text makes it visible that a successful check clears the message.
    std::string msg = "old";
    EXPECT_TRUE(c.check(-1e300, msg));      // no bounds
    EXPECT_EQ("", msg);

    // An empty text as last argument selects the standard message, which is built from the kind of
    // bound and its value.
    c.setMinValue(0, BoundedValueCheck::Inclusive, "");
    c.setMaxValue(1, BoundedValueCheck::Inclusive, "");
    // Both limits themselves pass, since the bounds are inclusive.
    EXPECT_TRUE(c.check(1, msg));
    EXPECT_TRUE(c.check(0, msg));
    EXPECT_FALSE(c.check(1.5, msg));
    EXPECT_EQ("Value must be lower or equal than 1", msg);
    EXPECT_FALSE(c.check(-0.5, msg));
    EXPECT_EQ("Value must be higher or equal than 0", msg);

    // Setting a bound again replaces the former one along with its kind. The value 100 equals an
    // exclusive bound and therefore fails.
    c.setMaxValue(100, BoundedValueCheck::Exclusive, "");
    EXPECT_FALSE(c.check(100, msg));
    EXPECT_EQ("Value must be lower than 100", msg);

    BoundedValueCheck lower;
    lower.setMinValue(0, BoundedValueCheck::Exclusive, "");
    EXPECT_FALSE(lower.check(0, msg));
    EXPECT_EQ("Value must be higher than 0", msg);
    // The given text replaces the standard message as a whole, without the bound being added to
    // it.
    lower.setMinValue(0.5, BoundedValueCheck::Exclusive, "Too thin!");
    EXPECT_FALSE(lower.check(0.25, msg));
    EXPECT_EQ("Too thin!", msg);

    // both bounds fail (crossed bounds): the upper bound's text
    BoundedValueCheck crossed;
    // With a minimum of 10 and a maximum of 0, the value 5 breaks both rules, so the message shows
    // which of them is reported.
    crossed.setMinValue(10, BoundedValueCheck::Inclusive, "");
    crossed.setMaxValue(0, BoundedValueCheck::Inclusive, "");
    EXPECT_FALSE(crossed.check(5, msg));
    EXPECT_EQ("Value must be lower or equal than 0", msg);

    // a validator replaces the bounds
    crossed.validator = [](double v, std::string & m) { m = v > 3 ? "" : "at most three"; return v > 3; };
    EXPECT_TRUE(crossed.check(5, msg));
    EXPECT_FALSE(crossed.check(1, msg));
    EXPECT_EQ("at most three", msg);
}

TEST(SystemError, ReportsNameCodeAndText) {
    // errno is set directly before the call, because any library call in between may change it.
    errno = ENOENT;
    const std::string text = formatSystemError("dlopen");
    // Position 0 means that the report begins with this text. The system's own wording differs
    // between platforms, so the next check only asks that something follows the line break.
    EXPECT_EQ(0u, text.find("function: dlopen failed with error " + std::to_string(ENOENT) + "\n"));
    EXPECT_GT(text.size(), text.find('\n') + 1);
    // Set anew, since the calls and checks above may have changed errno.
    errno = ENOENT;
    EXPECT_EQ(0u, formatLastError("sendFile2TextEdit").find("function: sendFile2TextEdit falied with error "));
}
