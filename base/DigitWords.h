#ifndef BASE_DIGITWORDS_H
#define BASE_DIGITWORDS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/StringUtils.h"

/*! Decimal digits eight at a time in one 64-bit word: the characters of a
    text loaded into a word (the first character in the lowest byte), tested
    and converted together instead of one by one. Used by the number readers
    and writers of the text files.
*/
namespace ZBL {
namespace digit_words {

/// Eight characters from \a p, the first one in the lowest byte.
inline std::uint64_t load(const char * p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

/// The same byte \a c in all eight bytes.
constexpr std::uint64_t repeat(unsigned char c) {
    return 0x0101010101010101ull * c;
}

/*! The digit values of the characters in \a w: digits become 0 to 9, every
    other byte 10 or more. */
inline std::uint64_t values(std::uint64_t w) {
    return w ^ repeat('0');
}

/*! The top bits (0x80) of the bytes of \a x (as values() gives it) that were
    no digits: those of 10 or more, and those with the top bit set. */
inline std::uint64_t otherBytes(std::uint64_t x) {
    return (((x & repeat(0x7F)) + repeat(0x76)) | x) & repeat(0x80);
}

/*! The number of digits at the start of the eight characters whose values()
    are \a x (8 when all are digits). */
inline int leadingDigits(std::uint64_t x) {
    const std::uint64_t other = otherBytes(x);
    return other ? (__builtin_ctzll(other) >> 3) : 8;
}

/*! The number that the eight digit values in the bytes of \a x spell, the
    first (most significant) in the lowest byte: pairs, fours, eights
    combined by three multiplications. */
inline std::uint32_t value(std::uint64_t x) {
    x = x * 10 + (x >> 8);
    x = (((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
         + (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
    return static_cast<std::uint32_t>(x);
}

/*! The number that the first \a n (1 to 8) digit values in the bytes of \a x
    spell; the bytes after them are ignored. */
inline std::uint32_t value(std::uint64_t x, int n) {
    return value(n == 8 ? x : x << (64 - 8 * n));
}

/*! The eight decimal digits of \a n < 10^8 (leading zeros included) as
    characters, the first one in the lowest byte: the two halves of four
    digits, their pairs and their single digits split in parallel lanes by
    multiplications with the reciprocals of 100 and 10 (exact in these
    ranges). */
inline std::uint64_t characters(std::uint32_t n) {
    std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000Full;
    x = tens | ((x - tens * 10) << 8);
    return x | repeat('0');
}

/*! \a m as a double, exactly, for m <= 2^53. Below 2^52 through its bits
    (2^52 + m, less 2^52): unlike the conversion instruction this does not
    wait for the register's previous value, which would chain the divisions
    of consecutive numbers one after the other. */
inline double exactDouble(std::uint64_t m) {
    if (m >= (std::uint64_t(1) << 52))
        return static_cast<double>(m);
    const std::uint64_t bits = 0x4330000000000000ull | m;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d - 4503599627370496.0;
}

/*! Reads a short plain decimal number at \a p, which has at least eight
    characters: digits, or digits, a point and digits (at least one digit in
    all, at most seven), that ends within these eight characters, not in an
    exponent. The digits before and after the point are joined in one word
    and combined at once; the value is the one correctly rounded quotient of
    that whole number and a power of ten (both exact doubles), so the same as
    std::from_chars gives. Returns the position after the number, or nullptr
    for any other text. */
inline const char * readShortDecimal(const char * p, double & value) {
    static const double POW10[8] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7 };
    const std::uint64_t x = values(load(p));
    const std::uint64_t other = otherBytes(x);
    if (other == 0)
        return nullptr;
    const int n1 = __builtin_ctzll(other) >> 3;     // digits before the point
    const char c = p[n1];
    if (c == '.') {
        const std::uint64_t afterPoint = other & (other - 1);
        if (afterPoint == 0)
            return nullptr;
        const int n2 = __builtin_ctzll(afterPoint) >> 3;   // end of the number
        const int digits = n2 - 1;
        if (digits == 0 || p[n2] == 'e' || p[n2] == 'E')
            return nullptr;
        const std::uint64_t before = x & ((std::uint64_t(1) << (8 * n1)) - 1);
        const std::uint64_t after = (x >> (8 * (n1 + 1))) << (8 * n1);
        value = exactDouble(digit_words::value(before | after, digits)) / POW10[n2 - n1 - 1];
        return p + n2;
    }
    if (n1 == 0 || c == 'e' || c == 'E')
        return nullptr;
    value = exactDouble(digit_words::value(x, n1));
    return p + n1;
}

/*! Bytes that readPaddedDecimal() may read after the end of its text. */
const int READ_AHEAD = 16;

/*! Eight characters from \a p as load() gives them, where those at \a end
    and after it read as blanks: the text seen as if it ended at \a end,
    whatever the bytes after it are. \a p <= \a end, and the eight bytes from
    \a p must be readable. */
inline std::uint64_t loadUpTo(const char * p, const char * end) {
    const std::uint64_t w = load(p);
    const std::ptrdiff_t n = end - p;
    if (n >= 8)
        return w;
    const std::uint64_t keep = (std::uint64_t(1) << (8 * n)) - 1;   // n is 0 to 7
    return (w & keep) | (repeat(' ') & ~keep);
}

/*! Reads the digits at \a p, up to \a end, eight at a time into \a mantissa
    (times ten per digit, so that more than 19 digits wrap it around) and
    adds their number to \a digits. Returns the position after them. Up to
    eight bytes after \a end may be read. */
inline const char * readDigitsUpTo(const char * p, const char * end, std::uint64_t & mantissa, int & digits) {
    static const std::uint64_t SCALE[9] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000 };
    for (;;) {
        const std::uint64_t x = values(loadUpTo(p, end));
        const int n = leadingDigits(x);
        if (n == 0)
            return p;
        mantissa = mantissa * SCALE[n] + value(x, n);
        digits += n;
        p += n;
        if (n < 8)
            return p;
    }
}

/*! Reads the common form of a number in a text file at \a p < \a end: an
    optional sign, digits, and a point with at least one digit after it (or
    digits alone), at most 19 digits in all, not followed by an exponent, of
    a value that the digits give exactly (a whole number up to 2^53 and a
    power of ten up to 10^22). The value is then the one correctly rounded
    quotient of these two exact doubles: the same as std::from_chars gives
    for the text after the sign, negated for a minus. Returns the position
    after the number, or nullptr for any other text (which is left to the
    general reader: "5.", "1.#QNAN", exponents, long numbers).

    Digits are loaded eight at a time, and the bytes after \a end read as
    if the text ended there: up to READ_AHEAD bytes after \a end must be
    readable (a padded buffer), their content does not matter. */
inline const char * readPaddedDecimal(const char * p, const char * end, double & value) {
    static const double POW10[23] = { 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    const bool negative = *p == '-';
    if (negative || *p == '+')
        ++p;
    std::uint64_t mantissa = 0;
    int whole = 0;
    p = readDigitsUpTo(p, end, mantissa, whole);
    int fraction = 0;
    if (p != end && *p == '.') {
        p = readDigitsUpTo(p + 1, end, mantissa, fraction);
        if (fraction == 0)
            return nullptr;
    }
    else if (whole == 0) {
        return nullptr;
    }
    if (p != end && (*p == 'e' || *p == 'E'))
        return nullptr;
    if (whole + fraction > 19 || mantissa > (std::uint64_t(1) << 53))
        return nullptr;
    const double v = exactDouble(mantissa) / POW10[fraction];
    value = negative ? -v : v;
    return p;
}

/*! Reads at \a p a number of the shape "\a whole digits, a point, \a
    fraction digits" (1 to 8 of each, at most 15 in all) that a blank, a tab
    or \a end follows: the number as readPaddedDecimal() reads it, checked
    and converted in one piece from the sixteen bytes at \a p. Returns the
    position after it, or nullptr for a text of any other shape. Sixteen
    bytes from \a p must be readable (READ_AHEAD after \a end). */
inline const char * readDecimalOfShape(const char * p, const char * end, int whole, int fraction, double & value) {
    typedef unsigned __int128 Bytes16;
    static const std::uint64_t SCALE[9] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000 };
    static const double POW10[9] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8 };
    const int length = whole + 1 + fraction;
    if (end - p < length)
        return nullptr;
    const char next = p[length];
    if (end - p != length && next != ' ' && next != '\t')
        return nullptr;
    // every byte of the number a digit but the point
    const Bytes16 digits = Bytes16(values(load(p))) | (Bytes16(values(load(p + 8))) << 64);
    const Bytes16 other = Bytes16(otherBytes(std::uint64_t(digits))) | (Bytes16(otherBytes(std::uint64_t(digits >> 64))) << 64);
    const Bytes16 inNumber = length == 16 ? ~Bytes16(0) : (Bytes16(1) << (8 * length)) - 1;
    if ((other & inNumber) != (Bytes16(0x80) << (8 * whole)) || p[whole] != '.')
        return nullptr;
    // the digits without the point, joined
    const Bytes16 beforePoint = (Bytes16(1) << (8 * whole)) - 1;
    const Bytes16 joined = (digits & beforePoint) | ((digits >> 8) & ~beforePoint);
    const int n = whole + fraction;
    const std::uint64_t mantissa = n <= 8 ? digit_words::value(std::uint64_t(joined), n)
                                          : std::uint64_t(digit_words::value(std::uint64_t(joined))) * SCALE[n - 8]
                                                + digit_words::value(std::uint64_t(joined >> 64), n - 8);
    value = exactDouble(mantissa) / POW10[fraction];
    return p + length;
}

/*! The shape (see readDecimalOfShape()) of the number [\a first, \a end)
    that readPaddedDecimal() has read: true with \a whole and \a fraction
    set for digits, a point and digits (1 to 8 of each, at most 15 in all),
    false for any other. Out of line: it runs once for a column of numbers. */
__attribute__((noinline)) inline bool decimalShape(const char * first, const char * end, int & whole, int & fraction) {
    const char * point = first;
    while (point != end && *point >= '0' && *point <= '9')
        ++point;
    const int w = static_cast<int>(point - first), f = static_cast<int>(end - point) - 1;
    if (point == end || *point != '.' || w < 1 || f < 1 || w > 8 || f > 8 || w + f > 15)
        return false;
    whole = w;
    fraction = f;
    return true;
}

/*! ZBL::parseDoubles() for a text in a padded buffer: the same numbers, count
    and values, where up to READ_AHEAD (16) bytes after \a last are
    readable (their content does not matter). Numbers of the common form
    (see readPaddedDecimal()) separated by blanks and tabs are
    read eight digits at a time also at the end of the text; from the first
    other text on, ZBL::parseDoubles() reads the rest. Inline, so that the
    reading of a line's values is one loop in its caller. */
inline std::size_t parseDoublesPadded(const char * first, const char * last, double * out, std::size_t max) {
    std::size_t count = 0;
    // Value columns mostly repeat one shape of number (digits, a point,
    // digits): the shape of the second number of the text is kept, and a
    // number of that shape is read in one piece.
    int whole = 0, fraction = 0;
    for (;;) {
        while (first != last && (*first == ' ' || *first == '\t'))
            ++first;
        if (first == last)
            return count;
        double val;
        const char * end = whole != 0 ? readDecimalOfShape(first, last, whole, fraction, val) : nullptr;
        if (end == nullptr) {
            end = readPaddedDecimal(first, last, val);
            if (end == nullptr)
                break;
            if (count != 0 && whole == 0)
                decimalShape(first, end, whole, fraction);
        }
        if (count < max)
            out[count] = val;
        ++count;
        first = end;
    }
    // the general reader goes on where the common form ends: it would have
    // read the numbers so far the same way and ended at the same place
    const std::size_t stored = std::min(count, max);
    return count + ZBL::parseDoubles(first, last, out + stored, max - stored);
}

} // namespace digit_words
} // namespace ZBL

#endif // BASE_DIGITWORDS_H
