/*
 * Exercises the guarded power, exponential and logarithm functions and the two smooth steps at the
 * edges of their ranges. Calls that must throw are collected in a table and run by one loop, which
 * compares the full message and the location. The other tests compare returned values, including
 * infinities, underflow to zero and NaN that must come through without an exception.
 */
#include "base/CheckedMath.h"
#include "base/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace ZBL;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The call is stored as a function so that it runs inside the loop's try block, not while the
// table is built. The name only labels a failure.
struct ThrowCase {
    const char * name;
    std::function<double()> call;
    const char * text;
    const char * location;
};

} // namespace

TEST(CheckedMath, FailedChecksNameTheValue) {
    // The base is checked before the exponent: -0.5 to the power 60 breaks both rules and reports
    // the base. A NaN base or logarithm argument counts as out of range and is printed as 1.#QNAN.
    // The integer overload of f_pow ends its number with a point ("-1."), the double overload does
    // not. Numbers show six significant digits, so -1.234567e-12 appears as -1.23457e-12.
    const ThrowCase cases[] = {
        { "pow exponent", [] { return f_pow(2.0, 50.0001); }, "Exponent too large in power function, exponent = 50.0001", "[ZBL::f_pow]" },
        { "pow base", [] { return f_pow(-1.0, 2.0); }, "Negative base in power function, base = -1", "[ZBL::f_pow]" },
        { "pow base first", [] { return f_pow(-0.5, 60.0); }, "Negative base in power function, base = -0.5", "[ZBL::f_pow]" },
        { "pow NaN base", [] { return f_pow(NaN, 2.0); }, "Negative base in power function, base = 1.#QNAN", "[ZBL::f_pow]" },
        { "int pow base", [] { return f_pow(-1.0, 2); }, "Negative base in power function, base = -1.", "[ZBL::f_pow]" },
        { "int pow exponent", [] { return f_pow(1.5, 51); }, "Exponent too large in power function, exponent = 51.", "[ZBL::f_pow]" },
        { "pow10", [] { return f_pow10(51); }, "Exponent too large in power function, exponent = 51", "[ZBL::f_pow10]" },
        { "log 0", [] { return f_log(0); }, "Negative or zero value in log function, x = 0", "[ZBL::f_log]" },
        { "log NaN", [] { return f_log(NaN); }, "Negative or zero value in log function, x = 1.#QNAN", "[ZBL::f_log]" },
        { "log10 -1", [] { return f_log10(-1); }, "Negative or zero value in log function, x = -1", "[ZBL::f_log10]" },
        { "log10 small", [] { return f_log10(-1.234567e-12); }, "Negative or zero value in log function, x = -1.23457e-12", "[ZBL::f_log10]" },
    };
    for (const ThrowCase & c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no exception";
        }
        catch (const Exception & ex) {
            EXPECT_STREQ(ex.what(), c.text) << c.name;
            EXPECT_STREQ(ex.location(), c.location) << c.name;
        }
    }
}

TEST(CheckedMath, ValuesInRange) {
    // 50 is still allowed, while 50.0001 and 51 throw in the table above. Powers of two are exact
    // in a double, so ldexp gives an exact reference.
    EXPECT_EQ(f_pow(2.0, 50.0), std::ldexp(1.0, 50));
    EXPECT_EQ(f_pow(2.0, 50), std::ldexp(1.0, 50));
    EXPECT_EQ(f_pow(0.0, 0.5), 0.0);
    EXPECT_EQ(f_pow(2.0, -2000.0), 0.0) << "negative exponents of any size pass";
    EXPECT_EQ(f_pow(0.0, -1.0), std::numeric_limits<double>::infinity()) << "0 to a negative power is pow's";
    EXPECT_TRUE(std::isnan(f_pow(2.0, NaN))) << "a NaN exponent passes";
    EXPECT_DOUBLE_EQ(f_pow(9.0, 0.5), 3.0);
    EXPECT_EQ(f_pow(3.0, 2), 9.0);

    EXPECT_EQ(f_pow10(50), 1e50);
    EXPECT_EQ(f_pow10(-400), 0.0);
    EXPECT_EQ(f_pow10(2), 100.0);

    EXPECT_EQ(f_exp(0), 1.0);
    // Exceeds the largest double, and the overflow is returned as infinity instead of being
    // reported.
    EXPECT_EQ(f_exp(1000), std::numeric_limits<double>::infinity());

    EXPECT_DOUBLE_EQ(f_log(std::exp(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(f_log10(1e-300), -300);
    EXPECT_EQ(f_log10(1000), 3);
}

TEST(CheckedMath, SmoothSteps) {
    EXPECT_EQ(scale(0), 0.0);
    EXPECT_EQ(scale(1), 1.0);
    EXPECT_EQ(scale(0.5), 0.5);
    // The polynomial 3x^2 - 2x^3 gives 12 - 16 = -4 at x = 2, so callers have to keep x within 0
    // to 1 themselves.
    EXPECT_EQ(scale(2), -4.0) << "not clamped";
    for (double x : { 0.1, 0.3, 0.7, 0.9 })
        EXPECT_NEAR(scale(x), 3 * x * x - 2 * x * x * x, 1e-15) << x;

    // scale2 divides the first argument by the second and limits the result to 0 to 1: 0.3 of 2
    // gives scale(0.15). NaN compares false with everything, so a change to the limit checks must
    // still send it to 0.
    EXPECT_EQ(scale2(0, 2), 0.0);
    EXPECT_EQ(scale2(-1, 2), 0.0);
    EXPECT_EQ(scale2(NaN, 2), 0.0);
    EXPECT_EQ(scale2(2, 2), 1.0);
    EXPECT_EQ(scale2(5, 2), 1.0);
    EXPECT_EQ(scale2(1, 2), 0.5);
    EXPECT_DOUBLE_EQ(scale2(0.3, 2), scale(0.15));
}
