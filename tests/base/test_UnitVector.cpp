// Unit vectors: text form, conversion (clamped special units), binary form.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/UnitVector.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/HexBytes.h"

using namespace ZBL;
using test_support::expectError;
using test_support::hexBytes;

namespace {

// The micro sign as its two UTF-8 bytes, written as escapes so that the tests do not depend on the
// encoding of the source text.
const std::string MICRO = "\xC2\xB5";

// The values are taken as numbers already in the given unit, so 1 with "mm" is stored as 1 and not
// as 0.001.
UnitVector makeVector(std::vector<double> values, const std::string & unit) {
    return UnitVector(values.begin(), values.end(), Unit(unit));
}

// The tolerance grows with the expected value but never falls below tol, which keeps zeros
// comparable. A wrong size ends this helper early, before v is indexed, but the calling test goes
// on.
void expectValues(const std::vector<double> & expected, const UnitVector & v, double tol = 1e-12) {
    ASSERT_EQ(expected.size(), v.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(expected[i], v[i], tol * (1 + std::fabs(expected[i]))) << "value " << i;
}

} // namespace


// --- reading text ----------------------------------------------------------------

TEST(UnitVector, ReadConvertsIntoTheBaseUnit) {
    // With the second argument true, the values are scaled and the vector's unit becomes the base
    // unit of the word read: 0.1 cm is stored as 0.001 m, and 5 %/d as 0.05 ---/d. The unit may
    // follow the last number without a blank, and words after the unit are ignored.
    struct Case { std::string text; std::vector<double> values; std::string unit; };
    const std::vector<Case> cases = {
        { "0.1 0.2 0.3 cm",  { 0.001, 0.002, 0.003 }, "m" },
        { "10 20 mm",        { 0.01, 0.02 },          "m" },
        { "1 2 3mm",         { 0.001, 0.002, 0.003 }, "m" },
        { "20 25 C",         { 293.15, 298.15 },      "K" },
        { "\t1e3  2.5e-1 s\r", { 1000, 0.25 },        "s" },
        { "90 min trailing", { 5400 },                "s" },
        // unit names that begin like a number are unit words, not numbers
        { "5 6 ---",         { 5, 6 },                "---" },
        { "5 6 -",           { 5, 6 },                "-" },
        { "5 6 1/K",         { 5, 6 },                "1/K" },
        { "5 6 1/10",        { 0.5, 0.6 },            "---" },
        { "2 ---/d",         { 2 },                   "---/d" },
        { "4\t5 %/d",         { 0.04, 0.05 },          "---/d" },
    };
    for (const Case & c : cases) {
        UnitVector v;
        v.read(c.text, true);
        SCOPED_TRACE(c.text);
        expectValues(c.values, v);
        EXPECT_EQ(c.unit, v.unit.name());
    }
}

TEST(UnitVector, ReadWithoutUnitKeepsTheUnit) {
    UnitVector v = makeVector({ 1 }, "mm");
    // Without a unit word there is nothing to convert from, so 5 and 7 count as values in the unit
    // the vector already had.
    v.read("5 7", true);
    expectValues({ 5, 7 }, v);
    EXPECT_EQ("mm", v.unit.name());
}

TEST(UnitVector, ReadWithoutConversionDropsTheUnitWord) {
    UnitVector v = makeVector({ 1 }, "mm");
    v.read("10 20 cm", false);
    expectValues({ 10, 20 }, v);
    // The word cm is neither applied nor stored, and the old mm would be wrong for the new
    // numbers, so the unit becomes the undefined one.
    EXPECT_EQ(Unit(), v.unit);
}

TEST(UnitVector, ReadErrors) {
    // There are two kinds of failure. Text without a leading number empties the vector; an unknown
    // unit word is found after the numbers were stored, so these stay. In both cases the unit
    // remains s.
    UnitVector v = makeVector({ 1, 2 }, "s");
    expectError([&] { v.read("m 5", true); },
                "Error reading vector data. String was empty or did not contain any values "
                "(started with string or similar)!", "[UnitVector::read]");
    EXPECT_TRUE(v.empty());
    EXPECT_EQ("s", v.unit.name());
    expectError([&] { v.read("", true); },
                "Error reading vector data. String was empty or did not contain any values "
                "(started with string or similar)!", "[UnitVector::read]");

    expectError([&] { v.read("1 2 xyz", true); }, "Invalid vector unit 'xyz'!", "[UnitVector::read]");
    // These are the numbers just read from the failing text, as the vector was empty before.
    expectValues({ 1, 2 }, v);
    EXPECT_EQ("s", v.unit.name());
    // a word that begins like "nan" or "inf" is read back whole as the unit word
    expectError([&] { v.read("1 2 nonsense", true); }, "Invalid vector unit 'nonsense'!", "[UnitVector::read]");
    // The start "Inf" must not be taken as an infinite value, which would leave "rared" as the
    // unit.
    expectError([&] { v.read("1 2 Infrared", true); }, "Invalid vector unit 'Infrared'!", "[UnitVector::read]");
    // a word that begins with a sign but is no unit is reported whole
    expectError([&] { v.read("1 2 -x", true); }, "Invalid vector unit '-x'!", "[UnitVector::read]");
}

TEST(UnitVector, NotANumberRoundTrips) {
    UnitVector v;
    // Both spellings, 1.#QNAN and nan, are accepted on reading; writing uses the first.
    v.read("1.#QNAN 2 nan m", true);
    ASSERT_EQ(3u, v.size());
    EXPECT_TRUE(std::isnan(v[0]));
    EXPECT_EQ(2, v[1]);
    EXPECT_TRUE(std::isnan(v[2]));
    EXPECT_EQ("1.#QNAN 2 1.#QNAN m", v.toString(true));
    UnitVector w;
    w.read(v.toString(true), true);
    // The texts are compared because a not-a-number is unequal even to itself.
    EXPECT_EQ(v.toString(true), w.toString(true));
}

// --- writing text ------------------------------------------------------------------

TEST(UnitVector, Write) {
    UnitVector v;
    v.read("0.1 0.2 0.3 cm", true);
    std::ostringstream os;
    // The second argument is the number of blanks put before the first value. Each value is
    // followed by one blank, which is why the text without a unit ends in a blank.
    v.write(os, 2, true);
    EXPECT_EQ("  0.001 0.002 0.003 m", os.str());
    EXPECT_EQ("0.001 0.002 0.003 ", v.toString(false));

    UnitVector w = makeVector({ 0.0123456789, 1234567 }, "m");
    EXPECT_EQ("0.0123457 1.23457e+06 m", w.toString(true));
    std::ostringstream fixed;
    // The stream's own format flags and precision are respected: with two fixed decimals,
    // 0.0123456789 becomes 0.01, where the default form above gives six significant digits.
    fixed.setf(std::ios_base::fixed);
    fixed.precision(2);
    w.write(fixed, 0, false);
    EXPECT_EQ("0.01 1234567.00 ", fixed.str());

    // An empty vector still writes its unit, without a blank in front.
    EXPECT_EQ("mm", UnitVector(Unit("mm"), 0).toString(true));
}

// Values are held in the vector's unit: converting, then writing, keeps the
// physical values.
TEST(UnitVector, ConvertThenWriteKeepsThePhysicalValues) {
    UnitVector z = makeVector({ 0.3 }, "m");
    z.convert(Unit("mm"));
    EXPECT_EQ("300 mm", z.toString(true));
    // The second flag asks for the base unit: the 300 held in mm is written as 0.3 m.
    EXPECT_EQ("0.3 m", z.toString(true, true));
    std::ostringstream os;
    z.write(os, 1, true, true);
    EXPECT_EQ(" 0.3 m", os.str());
    EXPECT_EQ("mm", z.unit.name()); // writing in the base unit changes nothing

    // Units with an offset take the same path: -10 C becomes -10 + 273.15 = 263.15 K.
    UnitVector t = makeVector({ 20, -10 }, "C");
    EXPECT_EQ("20 -10 C", t.toString(true));
    EXPECT_EQ("293.15 263.15 K", t.toString(true, true));

    // what is written reads back to the same physical values
    UnitVector back;
    back.read(z.toString(true), true);
    expectValues({ 0.3 }, back);
    EXPECT_EQ("m", back.unit.name());
}

TEST(UnitVector, WriteReportsAConversionErrorAndWritesNothing) {
    // The recorder has to exist before the failing call, because the cause of the error goes to
    // the message handler, while the caller receives a general text.
    test_support::MessageCapture rec;
    // The first value would convert to 10 kg/m3 and the second is too large as an exponent, so an
    // empty stream proves that all values are converted before any is written.
    UnitVector v = makeVector({ 1, 60 }, "log(kg/m3)");
    std::ostringstream os;
    expectError([&] { v.write(os, 2, true, true); }, "Error writing unit vector!", "[UnitVector::write]");
    EXPECT_EQ("", os.str());
    ASSERT_EQ(1u, rec.entries.size());
    EXPECT_EQ("Exponent too large in power function, exponent = 60", rec.entries[0].text);
    EXPECT_EQ(MSG_ERROR, rec.entries[0].type);
    EXPECT_EQ("[UnitVector::write]", rec.entries[0].functionId);
    EXPECT_EQ(1, rec.entries[0].level);
}

TEST(UnitVector, NumbersIgnoreTheProcessLocale) {
    std::locale old;
    try {
        // The German locale writes a comma as decimal separator. Creating it throws where the
        // system lacks it, and the test is then skipped with the global locale still unchanged.
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    catch (std::exception &) {
        GTEST_SKIP() << "German locale not installed";
    }
    UnitVector v;
    v.read("0.5 1.25 m", true);
    std::ostringstream os; // created with the German global locale
    v.write(os, 0, true);
    // The old global locale is put back before the results are compared, so that later tests do
    // not run under the German one.
    std::locale::global(old);
    expectValues({ 0.5, 1.25 }, v);
    EXPECT_EQ("0.5 1.25 m", os.str());
}

// --- conversion ------------------------------------------------------------------

TEST(UnitVector, Convert) {
    UnitVector v = makeVector({ 1, 2.5 }, "h");
    v.convert(Unit("min"));
    expectValues({ 60, 150 }, v);
    EXPECT_EQ("min", v.unit.name());

    UnitVector t = makeVector({ 0, 100 }, "C");
    t.convert(Unit("K"));
    expectValues({ 273.15, 373.15 }, t);
}

TEST(UnitVector, ConvertToAnotherGroupLeavesTheVectorUnchanged) {
    UnitVector v = makeVector({ 1, 2 }, "m");
    // The units are related before any value changes, so the failure leaves both numbers and unit
    // as they were.
    expectError([&] { v.convert(Unit("s")); }, "Can't relate unit [m] to [s]!", "[UnitList::relate_units]");
    expectValues({ 1, 2 }, v);
    EXPECT_EQ("m", v.unit.name());
}

TEST(UnitVector, ConvertIntoTheOwnUnitChangesNothing) {
    // Going through the base unit would turn -3 into 9 s and back into 3, losing the sign.
    UnitVector v = makeVector({ -3, 2 }, "sqrt(s)");
    v.convert(Unit("sqrt(s)"));
    expectValues({ -3, 2 }, v); // not squared and rooted
}

TEST(UnitVector, SpecialUnitsClamped) {
    // Values too small for a logarithm are limited instead of refused. The limit applies to the
    // kg/m3 value before scaling: 1e-50 kg/m3 is 1e-47 g/m3, yet the result is -50 and not -47. In
    // the other direction -60 gives 1e-50. Squaring drops the sign, so -2 sqrt(h) is 4 h or 14400
    // s.
    struct Case { std::vector<double> in; std::string src, dst; std::vector<double> out; };
    const std::vector<Case> cases = {
        { { 0, 1e-50, 1e-51, 0.001 }, "kg/m3", "log(g/m3)",          { -50, -50, -50, 0 } },
        { { -60, -50, 2 },        "log(kg/m3)", "kg/m3",             { 1e-50, 1e-50, 100 } },
        { { 1e-51, 1e-3 },        "kg/m3", "log(" + MICRO + "g/m3)", { -50, 6 } },
        { { 2 },                  "log(g/m3)",  "g/m3",              { 100 } },
        { { 2, -2 },              "log(mg/m3)", "log(kg/m3)",        { -4, -8 } },
        { { 4, 9 },               "h",          "sqrt(h)",           { 2, 3 } },
        { { 3 },                  "sqrt(s)",    "min",               { 0.15 } },
        { { -2 },                 "sqrt(h)",    "s",                 { 14400 } },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.src + " -> " + c.dst);
        UnitVector v = makeVector(c.in, c.src);
        v.convert(Unit(c.dst));
        expectValues(c.out, v, 1e-12);
        EXPECT_EQ(c.dst, v.unit.name());
    }
    // a not-a-number fails both comparisons of the logarithmic limits
    UnitVector n = makeVector({ std::nan("") }, "kg/m3");
    n.convert(Unit("log(kg/m3)"));
    EXPECT_EQ(-50, n[0]);
}

TEST(UnitVector, SquareRootOfNegativeValueLeavesTheVectorUnchanged) {
    // The first value could be converted and the second cannot. The vector must still hold 4 and
    // not 2 afterwards, as otherwise it would mix values of two units.
    UnitVector v = makeVector({ 4, -4, 9 }, "s");
    expectError([&] { v.convert(Unit("sqrt(s)")); },
                "Conversion error (square-root of negative number)!", "[UnitVector::convert_special]");
    expectValues({ 4, -4, 9 }, v);
    EXPECT_EQ("s", v.unit.name());

    double x = -4;
    // This form converts a single number from the vector's own unit, here s, and leaves the vector
    // alone: 7200 s are 2 h, giving the root of 2.
    expectError([&] { v.convert_special(Unit("sqrt(h)").id(), x); },
                "Conversion error (square-root of negative number)!", "[UnitVector::convert_special]");
    EXPECT_EQ(-4, x);
    x = 7200;
    v.convert_special(Unit("sqrt(h)").id(), x);
    EXPECT_NEAR(std::sqrt(2.0), x, 1e-12);
}

TEST(UnitVector, ClearKeepsTheName) {
    UnitVector v = makeVector({ 1, 2 }, "m");
    v.name = "x";
    v.clear();
    EXPECT_TRUE(v.empty());
    // Clearing also takes away the unit, which becomes the undefined one at index 0.
    EXPECT_EQ(Unit(), v.unit);
    EXPECT_EQ("x", v.name);
}

TEST(UnitVector, Construction) {
    // A vector built with a size starts with zeros, not with unset values.
    UnitVector v(Unit("K"), 3);
    expectValues({ 0, 0, 0 }, v);
    EXPECT_EQ("K", v.unit.name());
    EXPECT_TRUE(v.name.empty());
    UnitVector d;
    EXPECT_TRUE(d.empty());
    EXPECT_EQ(0u, d.unit.id());
}

// --- binary form -------------------------------------------------------------------

TEST(UnitVector, BinaryForm) {
    UnitVector v = makeVector({ 1.0, 2.0, -0.5 }, "mm");
    v.name = "x";
    std::ostringstream os;
    v.writeBinary(os);
    // The size is 4 bytes for the name length, 1 for the name, 4 for the value count and 3 * 8 for
    // the values, 33 in all. Numbers are stored with the low byte first, so 1.0 ends in F0 3F.
    ASSERT_EQ(33u, os.str().size());
    EXPECT_EQ("01 00 00 00 78 03 00 00 00 00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 40 "
              "00 00 00 00 00 00 E0 BF", hexBytes(os.str()));

    UnitVector r = makeVector({ 9 }, "s");
    std::istringstream is(os.str());
    r.readBinary(is);
    EXPECT_EQ("x", r.name);
    expectValues({ 1.0, 2.0, -0.5 }, r);
    EXPECT_EQ("s", r.unit.name()); // the unit is not part of the binary form

    UnitVector empty;
    std::ostringstream e;
    empty.writeBinary(e);
    // With no name and no values, the two counts of zero remain.
    EXPECT_EQ("00 00 00 00 00 00 00 00", hexBytes(e.str()));
}

TEST(UnitVector, BinaryReadErrorsLeaveTheVectorUnchanged) {
    // Builds the four-byte counts of the binary form, low byte first: 10001 is 0x2711 and becomes
    // 11 27 00 00.
    auto le32 = [](std::uint32_t n) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i)
            s[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return s;
    };
    struct Case { std::string data; std::string text; };
    // The first entry supplies all 10001 characters, so its error comes from the limit and not
    // from a short stream. The second has no data after the count, so the limit must be tested
    // before values are read. In the third, 4000000 passes the limit, but 16 bytes hold just two
    // values.
    const std::vector<Case> cases = {
        { le32(10001) + std::string(10001, 'a') + le32(0), "String length exceeds given maximum!" },
        { le32(1) + "x" + le32(10000001),                  "Vector length exceeds given maximum!" },
        // a damaged count on a short stream
        { le32(1) + "x" + le32(4000000) + std::string(16, '\0'), "Error reading from input stream!" },
        { le32(1) + "x" + std::string(2, '\0'),            "Error reading from input stream!" },
        { std::string(),                                   "Error reading from input stream!" },
    };
    for (const Case & c : cases) {
        UnitVector v = makeVector({ 5, 6 }, "m");
        v.name = "old";
        std::istringstream is(c.data);
        try {
            v.readBinary(is);
            ADD_FAILURE() << "no exception: " << c.text;
        }
        catch (Exception & ex) {
            EXPECT_EQ(c.text, ex.what());
        }
        // In some cases the name "x" was read correctly before the failure. It must not replace
        // the old name, so name and values may be taken over only after the whole form has been
        // read.
        EXPECT_EQ("old", v.name);
        expectValues({ 5, 6 }, v);
    }
}
