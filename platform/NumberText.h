#ifndef PLATFORM_NUMBERTEXT_H
#define PLATFORM_NUMBERTEXT_H

#include <string>

/*! Texts of floating-point numbers as the GUI shows them: the decimal
    separator is always '.', the thousands separator ',', whatever the
    process locale says.

    Digits are taken from the value correctly rounded to 17 significant digits
    and then rounded half away from zero to the requested length, so 0.125
    with two decimals gives "0.13" while 2.675 (stored as 2.67499999...) gives
    "2.67". Not-a-number gives "NAN", infinities "INF" and "-INF".
*/
namespace PLATFORM {

/*! The formats of FloatToStrF(). */
enum TFloatFormat {
    ffGeneral,  ///< shortest of fixed and scientific notation
    ffExponent, ///< scientific notation "-d.dddE+dddd"
    ffFixed,    ///< "-ddd.ddd"
    ffNumber    ///< "-d,ddd.ddd"
};

/*! FloatToStrF(value, ffGeneral, 15, 0). */
std::string FloatToStr(double value);

/*! The value as text.
    - ffGeneral: rounded to \a precision significant digits, trailing zeros
      and a bare decimal point removed; fixed notation when the value has at
      most \a precision integer digits and is at least 0.00001 in magnitude,
      otherwise scientific notation "d.dddE-d" (a sign only for negative
      exponents) with at least \a digits (0..4) exponent digits.
    - ffExponent: one digit, the point and precision - 1 digits, "E", the
      exponent's sign and at least \a digits (0..4) exponent digits.
    - ffFixed: rounded (once) to \a precision significant digits or to
      \a digits (0..18) decimals, whichever keeps fewer; the decimals are
      always shown, padded with zeros; at least one digit
      before the point. A value with more integer digits than \a precision
      is given in the general format instead.
    - ffNumber: as ffFixed with thousands separators.
    \a precision is taken within 1..18. */
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

/*! The value formatted by a picture mask:
    - '0' a digit that is always shown, '#' a digit shown only when needed;
    - '.' the decimal point (the first one counts; shown only when decimals
      follow), ',' anywhere before the point groups the integer digits by
      thousands;
    - "E+", "E-", "e+", "e-" followed by '0's: scientific notation, the '0's
      giving the least number of exponent digits ("E+" always shows the
      exponent's sign, "E-" only a minus);
    - text in double or single quotes, and every other character, as it is;
    - up to three sections separated by ';' for positive, negative and zero
      values; the negative section gets the magnitude without a sign, an empty
      negative or zero section falls back to the positive one.
    More integer digits than the mask's placeholders are all shown. An empty
    mask (or positive section), and a value of 1E18 or above, give
    FloatToStr(). */
std::string FormatFloat(const std::string & mask, double value);

/*! The whole decimal number of \a text (an optional sign and digits, white
    space around them allowed) in \a value; false, with \a value
    unchanged, for any other text or a number beyond int. */
bool TryStrToInt(const std::string & text, int & value);

} // namespace PLATFORM

#endif // PLATFORM_NUMBERTEXT_H
