/*
 * Builds the message for a failed argument check and throws it under the name of the public
 * function that made the check. The inline functions in the header do the comparing and pass the
 * offending value here, so these functions test nothing themselves.
 */
#include "base/CheckedMath.h"

#include "base/Exception.h"
#include "base/StringUtils.h"

namespace ZBL {
namespace detail {

// The offending value is written as a default text stream writes a double
// (general notation, six significant digits).

void throwPowNegativeBase(double base) {
    throw Exception("Negative base in power function, base = " + val2string(base), "[ZBL::f_pow]");
}

void throwPowExponentTooLarge(double exponent) {
    throw Exception("Exponent too large in power function, exponent = " + val2string(exponent), "[ZBL::f_pow]");
}

// Both f_pow overloads report the same function name, so the closing full stop is what tells the
// integer form apart.
void throwPowIntNegativeBase(double base) {
    throw Exception("Negative base in power function, base = " + val2string(base) + ".", "[ZBL::f_pow]");
}

void throwPowIntExponentTooLarge(int exponent) {
    throw Exception("Exponent too large in power function, exponent = " + val2string(exponent) + ".",
                    "[ZBL::f_pow]");
}

void throwPow10ExponentTooLarge(double exponent) {
    throw Exception("Exponent too large in power function, exponent = " + val2string(exponent),
                    "[ZBL::f_pow10]");
}

// Not-a-number arrives here too, since the caller tests !(x > 0).
void throwLogArgument(double x) {
    throw Exception("Negative or zero value in log function, x = " + val2string(x), "[ZBL::f_log]");
}

void throwLog10Argument(double x) {
    throw Exception("Negative or zero value in log function, x = " + val2string(x), "[ZBL::f_log10]");
}

} // namespace detail
} // namespace ZBL
