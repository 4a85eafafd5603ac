#ifndef BASE_NUMBERFORMAT_H
#define BASE_NUMBERFORMAT_H

#include <charconv>

namespace ZBL {

/*! Writes \a value into [first, last) exactly as
    std::to_chars(first, last, value, fmt, precision) does (fixed, scientific
    or general notation with a precision; correctly rounded, ties to even),
    and returns what it returns.

    The numbers of result and climate files (up to 17 significant digits, not
    too far from 1) are converted directly with exact integer arithmetic,
    several times faster than the general conversion; every other number
    (zero, infinities, not-a-number, very large or small magnitudes, high
    precisions, hexadecimal notation, a short buffer) is handed to
    std::to_chars itself.
*/
std::to_chars_result format_double(char * first, char * last, double value, std::chars_format fmt, int precision);

} // namespace ZBL

#endif // BASE_NUMBERFORMAT_H
