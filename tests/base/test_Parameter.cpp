// Parameters: setting, text and binary forms, range checks.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/Parameter.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/HexBytes.h"

using namespace ZBL;
using test_support::expectError;
using test_support::hexBytes;

namespace {

// Lays out n with its lowest byte first, whatever the byte order of the machine: 10001 is 0x2711
// and becomes 11 27 00 00. The binary cases below use it for both the name length and the unit
// index.
std::string le32(std::uint32_t n) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return s;
}

// Each call writes to a fresh stream, so the expected texts rest on the default flags and the
// default precision of six digits, with nothing left over from an earlier write.
std::string written(const Parameter & p, unsigned int indent, unsigned int width, bool writeName = true) {
    std::ostringstream os;
    p.write(os, indent, width, writeName);
    return os.str();
}

} // namespace


// --- construction and setting ----------------------------------------------------

TEST(Parameter, HoldsTheValueInTheBaseUnit) {
    // value holds the base unit while IO_unit only remembers how the number was given: 20 C is
    // stored as 20 + 273.15 = 293.15 K and converted back on the way out.
    Parameter p("T", 20, "C");
    EXPECT_DOUBLE_EQ(293.15, p.value);
    EXPECT_EQ("C", p.IO_unit.name());
    EXPECT_EQ("K", p.unit().name());
    EXPECT_DOUBLE_EQ(20, p.get_IO_value());
    EXPECT_DOUBLE_EQ(293.15, p.get_value(Unit("K")));
    EXPECT_DOUBLE_EQ(20, p.get_value(Unit("C")));

    // A default Unit has id 0 and brings no conversion, so the number is stored as given.
    Parameter u("N", 5, Unit());
    EXPECT_EQ(5, u.value);
    EXPECT_EQ(0u, u.IO_unit.id());

    Parameter d;
    EXPECT_TRUE(d.name.empty());
    EXPECT_EQ(0, d.value);
    EXPECT_EQ(Unit(), d.IO_unit);
    expectError([] { Parameter q("X", 1, "furlong"); }, "Unit 'furlong' not found.", "[Unit::Unit]");
}

TEST(Parameter, SetFromText) {
    Parameter p;
    std::string err;
    EXPECT_TRUE(p.set("X", "20 C", &err));
    EXPECT_EQ("X", p.name);
    EXPECT_DOUBLE_EQ(293.15, p.value);
    EXPECT_DOUBLE_EQ(20, p.get_IO_value());

    // Leading blanks are skipped and words after the unit are ignored; 1.5 h becomes 1.5 * 3600 =
    // 5400 s. The error pointer may be left out.
    EXPECT_TRUE(p.set("Y", "  1.5 h extra words"));
    EXPECT_EQ("Y", p.name);
    EXPECT_DOUBLE_EQ(5400, p.value);
    EXPECT_EQ("h", p.IO_unit.name());
}

TEST(Parameter, SetFromTextWithoutUnitFails) {
    Parameter p("OLD", 2, "m");
    std::string err;
    // A failed set is not all-or-nothing: the number is stored before the missing unit is noticed,
    // so value becomes 20 while name and unit stay as they were. Callers must not rely on value
    // after a false result.
    EXPECT_FALSE(p.set("X", "20", &err));
    EXPECT_EQ("Error reading parameter from string '20'.", err);
    EXPECT_EQ("OLD", p.name);
    EXPECT_EQ("m", p.IO_unit.name());
    EXPECT_EQ(20, p.value); // the number as read, unconverted

    // Here no number can be read at all, so value keeps the 20 left by the previous call.
    EXPECT_FALSE(p.set("X", "abc m", &err));
    EXPECT_EQ("Error reading parameter from string 'abc m'.", err);
    EXPECT_EQ(20, p.value);
    EXPECT_FALSE(p.set("X", "", nullptr));
}

TEST(Parameter, UnknownUnitNameThrows) {
    Parameter p("OLD", 2, "m");
    std::string err = "untouched";
    // An unknown unit name leaves set as an exception from Unit instead of a false result, so err
    // is not written. Unlike the missing unit above, this leaves value at 2 too.
    expectError([&] { p.set("X", "20 furlong", &err); }, "Unit 'furlong' not found.", "[Unit::Unit]");
    expectError([&] { p.set("X", 20, "furlong", &err); }, "Unit 'furlong' not found.", "[Unit::Unit]");
    EXPECT_EQ("untouched", err);
    EXPECT_EQ("OLD", p.name);
    EXPECT_EQ(2, p.value);
}

TEST(Parameter, SetWithAFailingConversionReportsFalse) {
    Parameter p;
    std::string err;
    // A conversion that throws inside set is caught and reported as false, with the exception's
    // text in err. In a logarithmic unit the number is an exponent, and 60 exceeds what the power
    // function accepts.
    EXPECT_FALSE(p.set("C", 60, Unit("log(kg/m3)"), &err));
    EXPECT_EQ("Exponent too large in power function, exponent = 60", err);
    EXPECT_TRUE(p.set(2, Unit("log(g/m3)"), &err));
    // 10 to the power 2 is 100 g/m3, which is 0.1 kg/m3 in the base unit. Tolerances are needed
    // because the value passes through a power and a logarithm.
    EXPECT_NEAR(0.1, p.value, 1e-15);
    EXPECT_NEAR(2, p.get_IO_value(), 1e-12);
}

TEST(Parameter, GetValueInAnotherGroupThrowsAChain) {
    Parameter p("T", 20, "C");
    try {
        p.get_value(Unit("m"));
        ADD_FAILURE() << "no exception";
    }
    catch (Exception & ex) {
        // get_value adds its own message to the one from the unit conversion: index 0 holds the
        // cause, index 1 the context with the parameter name. The cause speaks of K, not C,
        // because the conversion starts from the stored base value.
        ASSERT_EQ(2u, ex.messages().size());
        EXPECT_EQ("Can't relate unit [K] to [m]!", ex.messages()[0].text);
        EXPECT_EQ("Error converting unit in parameter 'T'.", ex.messages()[1].text);
        EXPECT_STREQ("[Parameter::get_value]", ex.location());
    }
}

// --- text form ----------------------------------------------------------------------

TEST(Parameter, Write) {
    Parameter h("HEIGHT", 0.5, "m");
    // The indent comes first, then the name padded to the width: HEIGHT has 6 characters, so 6
    // blanks fill it up to 12 before " = ".
    EXPECT_EQ("  HEIGHT       = 0.5 m\n", written(h, 2, 12));
    EXPECT_EQ("  0.5 m\n", written(h, 2, 12, false));
    EXPECT_EQ("HEIGHT = 0.5 m\n", written(h, 0, 6));       // exactly as long as the width
    EXPECT_EQ("HEIGHT = 0.5 m\n", written(h, 0, 3));       // longer: neither padded nor cut
    // An empty name drops the " = " and the padding as well, even with a width of 10.
    EXPECT_EQ("20 C\n", written(Parameter("", 20, "C"), 0, 10));
    EXPECT_EQ("1.5 undefined\n", written(Parameter("", 1.5, Unit()), 0, 0));
    // Six significant digits are written, so 1234567 loses its last digit in text form.
    EXPECT_EQ("X = 1.23457e+06 s\n", written(Parameter("X", 1234567, "s"), 0, 0));
    EXPECT_EQ("X = 1.#QNAN K\n", written(Parameter("X", std::nan(""), "K"), 0, 0));

    std::ostringstream os;
    // Precision and fixed notation set by the caller are respected, giving 0.500. write also
    // leaves the left flag set on the stream, which affects padded output that follows.
    os.precision(3);
    os.setf(std::ios_base::fixed);
    h.write(os, 0, 0);
    EXPECT_EQ("HEIGHT = 0.500 m\n", os.str());
    EXPECT_TRUE(os.flags() & std::ios_base::left);
}

TEST(Parameter, ReadLine) {
    Parameter p;
    std::istringstream a("NAME = 20 C");
    p.read(a);
    EXPECT_EQ("NAME", p.name);
    EXPECT_DOUBLE_EQ(293.15, p.value);

    // A colon separates name and value just as the equals sign does.
    std::istringstream b("OTHER : 3 mm");
    p.read(b);
    EXPECT_EQ("OTHER", p.name);
    EXPECT_DOUBLE_EQ(0.003, p.value);

    std::istringstream c("  7 h");
    // With true as second argument the line holds no name, so the one from the previous read is
    // kept; 7 h gives 7 * 3600 = 25200 s.
    p.read(c, true);
    EXPECT_EQ("OTHER", p.name);
    EXPECT_DOUBLE_EQ(25200, p.value);
    EXPECT_EQ("h", p.IO_unit.name());
}

TEST(Parameter, ReadErrorsLeaveTheParameterUnchanged) {
    // "NAME=20 C" is among the failures: the separator needs blanks around it. The other lines
    // lack a unit, a valid number, or everything after the separator.
    const std::vector<std::string> bad = { "NAME = 20", "NAME=20 C", "NAME = x C", "", "NAME =" };
    for (const std::string & line : bad) {
        Parameter p("OLD", 2, "m");
        std::istringstream in(line);
        expectError([&] { p.read(in); }, "Error reading parameter.", "[Parameter::read]");
        EXPECT_EQ("OLD", p.name) << line;
        // read keeps the old value even when only the unit is missing, where set would already
        // have stored the number.
        EXPECT_EQ(2, p.value) << line;
        EXPECT_EQ("m", p.IO_unit.name()) << line;
    }
    Parameter p("OLD", 2, "m");
    std::istringstream in("NAME = 20 furlong");
    expectError([&] { p.read(in); }, "Unit 'furlong' not found.", "[Unit::Unit]");
    EXPECT_EQ("OLD", p.name);
}

TEST(Parameter, WrittenLinesReadBack) {
    // The numbers fit in six significant digits, so the text form loses nothing that matters. The
    // not-a-number case checks that read understands the special text produced by write.
    const std::vector<Parameter> params = {
        Parameter("HEIGHT", 0.5, "m"), Parameter("T", -12.5, "C"), Parameter("X", std::nan(""), "K"),
        Parameter("P", 0.25, "kPa") };
    for (const Parameter & p : params) {
        std::stringstream s;
        p.write(s, 2, 20);
        Parameter r;
        r.read(s);
        EXPECT_EQ(p.name, r.name);
        EXPECT_EQ(p.IO_unit, r.IO_unit);
        // A not-a-number compares unequal to everything, itself included, so it needs its own
        // check.
        if (std::isnan(p.value))
            EXPECT_TRUE(std::isnan(r.value));
        else
            EXPECT_NEAR(p.value, r.value, 1e-9 * std::fabs(p.value));
    }
}

TEST(Parameter, NumbersIgnoreTheProcessLocale) {
    // A default-constructed locale copies the current global one, kept here so it can be restored
    // for the tests that follow.
    std::locale old;
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    catch (std::exception &) {
        GTEST_SKIP() << "German locale not installed";
    }
    Parameter p;
    const bool ok = p.set("X", "0.5 m");
    // A stream takes the global locale when it is created. German formatting would give 1.234,5,
    // so write has to override the stream's locale to produce 1234.5, and read has to do the same
    // for 2.5.
    std::ostringstream os; // created with the German global locale
    Parameter("Y", 1234.5, "m").write(os, 0, 0);
    std::istringstream is("Z = 2.5 s");
    Parameter z;
    z.read(is);
    std::locale::global(old);
    EXPECT_TRUE(ok);
    EXPECT_EQ(0.5, p.value);
    EXPECT_EQ("Y = 1234.5 m\n", os.str());
    EXPECT_EQ(2.5, z.value);
}

// --- binary form -----------------------------------------------------------------------

TEST(Parameter, BinaryForm) {
    Parameter t("T", 20, "C");
    std::ostringstream os;
    t.writeBinary(os);
    // The layout is a four-byte name length, the name without a closing zero, eight bytes for the
    // value in the base unit and a four-byte unit index: 4 + 1 + 8 + 4 = 17 bytes.
    EXPECT_EQ("01 00 00 00 54 66 66 66 66 66 52 72 40 B5 00 00 00", hexBytes(os.str()));

    Parameter r;
    std::istringstream is(os.str());
    r.readBinary(is);
    EXPECT_EQ("T", r.name);
    // Exact equality holds here because the bytes of the number are copied, not rounded as in the
    // text form.
    EXPECT_EQ(t.value, r.value);
    EXPECT_EQ(Unit("C"), r.IO_unit);

    // no name bytes for an empty name; a name is taken up to its first zero byte
    std::istringstream empty(le32(0) + std::string(8, '\0') + le32(1));
    r.readBinary(empty);
    EXPECT_EQ("", r.name);
    EXPECT_EQ(0, r.value);
    EXPECT_EQ(Unit("m"), r.IO_unit);
    // The explicit length 3 keeps the zero byte and the B in the test data. All three name bytes
    // must be consumed although only A is kept, or the value and unit would be read from the wrong
    // place.
    std::istringstream zero(le32(3) + std::string("A\0B", 3) + std::string(8, '\0') + le32(1));
    r.readBinary(zero);
    EXPECT_EQ("A", r.name);
}

TEST(Parameter, BinaryReadErrorsLeaveTheParameterUnchanged) {
    const std::string value(8, '\0');
    struct Case { std::string data; std::string text; std::string location; };
    // Lengths that are too large are refused as a size error; 10001 fails although all its bytes
    // are present, so this is a limit and not a shortage of data. The other cases cut the stream
    // within the length, name, value or unit, and the last uses the first index past the valid
    // range.
    const std::vector<Case> cases = {
        { le32(0xFFFFFFFFu) + "x",              "Error reading name size.", "[Parameter::readBinary]" },
        { le32(0x7FFFFFFFu) + "x",              "Error reading name size.", "[Parameter::readBinary]" },
        { le32(10001) + std::string(10001, 'a') + value + le32(1),
                                                "Error reading name size.", "[Parameter::readBinary]" },
        { std::string(),                        "Error reading name size.", "[Parameter::readBinary]" },
        { std::string("\x01\x00", 2),           "Error reading name size.", "[Parameter::readBinary]" },
        { le32(5) + "ab",                       "Error reading from input stream!", "[Parameter::readBinary]" },
        { le32(1) + "T" + "1234",               "Error reading from input stream!", "[Parameter::readBinary]" },
        { le32(1) + "T" + value + "\x01",       "Error reading from input stream!", "[Parameter::readBinary]" },
        { le32(1) + "T" + value + le32(250),    "Unit index 250 out of range 0..249.", "[Unit::set]" },
    };
    for (const Case & c : cases) {
        Parameter p("OLD", 2, "m");
        std::istringstream is(c.data);
        expectError([&] { p.readBinary(is); }, c.text, c.location);
        // The unit comes last in the stream and can still fail, so name and value must not be
        // stored until the whole record has been accepted.
        EXPECT_EQ("OLD", p.name);
        EXPECT_EQ(2, p.value);
        EXPECT_EQ(Unit("m"), p.IO_unit);
    }
}

// --- range checks ----------------------------------------------------------------------

TEST(Parameter, BoundChecks) {
    const Parameter lower("ORIENTATION", 0, "Rad");
    const Parameter upper("ORIENTATION", 2 * PI, "Rad");
    Parameter p("ORIENTATION", 7, "Rad");
    // The method names describe the parameter's side of the comparison: as upper bound, 7 must be
    // at least the limit 0; as lower bound it must not exceed 2 * PI, about 6.28319, so the next
    // check fails.
    p.checkIfValueIsUpperBound(lower, true);
    expectError([&] { p.checkIfValueIsLowerBound(upper, true); },
                "Parameter 'ORIENTATION' out of range (must be <= 6.28319 Rad).", "[Parameter::test]");

    // the limit is shown in its own unit
    const Parameter upperDeg("ORIENTATION", 360, "Deg");
    // False excludes the limit itself, which turns "<=" into "<" in the message.
    expectError([&] { p.checkIfValueIsLowerBound(upperDeg, false); },
                "Parameter 'ORIENTATION' out of range (must be < 360 Deg).", "[Parameter::test]");

    Parameter cleared = p;
    cleared.clear();
    expectError([&] { cleared.checkIfValueIsLowerBound(upper, true); },
                "ORIENTATION is required", "[Parameter::checkIfValueIsLowerBound]");
    expectError([&] { cleared.checkIfValueIsUpperBound(lower, true); },
                "ORIENTATION is required", "[Parameter::checkIfValueIsUpperBound]");
    // A parameter with another name counts as the required one being absent, and the message takes
    // its name from the limit. This is reported although 7 would satisfy the limit.
    Parameter other("LATITUDE", 7, "Rad");
    expectError([&] { other.checkIfValueIsUpperBound(lower, true); },
                "ORIENTATION is required", "[Parameter::checkIfValueIsUpperBound]");

    Parameter wrongUnit("ORIENTATION", 7, "m");
    // The message names the base unit Rad, although the limit was given in Deg.
    expectError([&] { wrongUnit.checkIfValueIsLowerBound(upperDeg, true); },
                "Invalid or unrecognized unit in parameter 'ORIENTATION' (must be convertible into Rad)",
                "[Parameter::checkIfValueIsLowerBound]");
}

TEST(Parameter, TestKindsAtTheLimit) {
    const Parameter limit("L", 10, "C");
    const Parameter at("L", 10, "C");
    const Parameter below("L", 9, "C");
    const Parameter above("L", 11, "C");
    // The kinds are 0 for <, 1 for <=, 2 for >= and 3 for >. Other numbers, such as 4 and -1,
    // check nothing and pass.
    struct Case { const Parameter * p; int kind; bool passes; };
    const std::vector<Case> cases = {
        { &at, 0, false }, { &at, 1, true }, { &at, 2, true }, { &at, 3, false },
        { &below, 0, true }, { &below, 1, true }, { &below, 2, false }, { &below, 3, false },
        { &above, 0, false }, { &above, 1, false }, { &above, 2, true }, { &above, 3, true },
        { &above, 4, true }, { &below, -1, true },
    };
    for (const Case & c : cases) {
        bool passed = true;
        try { c.p->test(limit, c.kind); }
        catch (Exception &) { passed = false; }
        EXPECT_EQ(c.passes, passed) << c.p->get_IO_value() << " kind " << c.kind;
    }
    expectError([&] { above.test(limit, 1); }, "Parameter 'L' out of range (must be <= 10 C).", "[Parameter::test]");
    expectError([&] { below.test(limit, 2); }, "Parameter 'L' out of range (must be >= 10 C).", "[Parameter::test]");
    expectError([&] { at.test(limit, 3); }, "Parameter 'L' out of range (must be > 10 C).", "[Parameter::test]");
    // a not-a-number never lies within a limit
    const Parameter nan("L", std::nan(""), "C");
    // Every ordering comparison with a not-a-number is false, so test must throw when the wanted
    // relation does not hold; throwing when the opposite holds would let this value through.
    expectError([&] { nan.test(limit, 0); }, "Parameter 'L' out of range (must be < 10 C).", "[Parameter::test]");
}

// --- system helpers -------------------------------------------------------------------

TEST(Parameter, SystemErrorText) {
    EXPECT_EQ("No such file or directory", WinErrorMessage(ENOENT));
    EXPECT_EQ("Cannot retrieve error message with id 999999", WinErrorMessage(999999));
    // Code 0 stands for the current errno, so it is set right before the call.
    errno = EACCES;
    EXPECT_EQ("Permission denied", WinErrorMessage(0));
    // The first argument is the low half and the second the high half: 2 * 2^32 + 1 = 0x200000001.
    EXPECT_EQ(0x200000001ull, combine64(1, 2));
    EXPECT_EQ(0xFFFFFFFFFFFFFFFFull, combine64(0xFFFFFFFFu, 0xFFFFFFFFu));
}
