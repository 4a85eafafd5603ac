#ifndef BASE_CHECKEDMATH_H
#define BASE_CHECKEDMATH_H

#include <cmath>

/*! Power, exponential and logarithm functions with argument checks, so that a
    material function or flux formula fed with a value outside the physical
    range stops with an exception naming the value instead of producing an
    infinite or not-a-number result; and two smooth cubic step functions.

    These lie on the solver's innermost path: the checks are plain
    comparisons, and exception objects are built only on failure.
*/
namespace ZBL {

namespace detail {
// Build and throw the ZBL::Exception of a failed check (CheckedMath.cpp).
[[noreturn]] void throwPowNegativeBase(double base);
[[noreturn]] void throwPowExponentTooLarge(double exponent);
[[noreturn]] void throwPowIntNegativeBase(double base);
[[noreturn]] void throwPowIntExponentTooLarge(int exponent);
[[noreturn]] void throwPow10ExponentTooLarge(double exponent);
[[noreturn]] void throwLogArgument(double x);
[[noreturn]] void throwLog10Argument(double x);
} // namespace detail

/*! Largest exponent the power functions accept. */
const double MAX_POW_EXPONENT = 50;

/*! \a base raised to \a exponent. Throws ZBL::Exception at "[ZBL::f_pow]" for a
    negative (or not-a-number) base and for an exponent above 50. */
inline double f_pow(double base, double exponent) {
    if (!(base >= 0))
        detail::throwPowNegativeBase(base);
    if (exponent > MAX_POW_EXPONENT)
        detail::throwPowExponentTooLarge(exponent);
    return std::pow(base, exponent);
}

/*! \a base raised to the integer \a exponent; checks as the double form
    (its messages end with a full stop). */
inline double f_pow(double base, int exponent) {
    if (!(base >= 0))
        detail::throwPowIntNegativeBase(base);
    if (exponent > MAX_POW_EXPONENT)
        detail::throwPowIntExponentTooLarge(exponent);
    return std::pow(base, static_cast<double>(exponent));
}

/*! 10 raised to \a exponent. Throws ZBL::Exception at "[ZBL::f_pow10]" for an
    exponent above 50; large negative exponents underflow to 0. */
inline double f_pow10(double exponent) {
    if (exponent > MAX_POW_EXPONENT)
        detail::throwPow10ExponentTooLarge(exponent);
    return std::pow(10.0, exponent);
}

/*! e raised to \a x, without a check. */
inline double f_exp(double x) {
    return std::exp(x);
}

/*! Natural logarithm. Throws ZBL::Exception at "[ZBL::f_log]" unless x > 0. */
inline double f_log(double x) {
    if (!(x > 0))
        detail::throwLogArgument(x);
    return std::log(x);
}

/*! Decimal logarithm. Throws ZBL::Exception at "[ZBL::f_log10]" unless x > 0. */
inline double f_log10(double x) {
    if (!(x > 0))
        detail::throwLog10Argument(x);
    return std::log10(x);
}

/*! Smooth step 3x^2 - 2x^3: 0 at x = 0, 1 at x = 1, zero slope at both ends.
    Not clamped: outside [0, 1] the cubic goes on. */
inline double scale(double x) {
    double a = 1 - x;
    return (2 * a - 3) * (a * a) + 1;
}

/*! Smooth step over [0, width], clamped: 0 for x <= 0 (and not-a-number),
    1 for x >= width, else scale(x / width). */
inline double scale2(double x, double width) {
    if (!(x > 0))
        return 0;
    if (x >= width)
        return 1;
    double c = 1 - x / width;
    return (2 * c - 3) * (c * c) + 1;
}

} // namespace ZBL

#endif // BASE_CHECKEDMATH_H
