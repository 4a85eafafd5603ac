#ifndef RESULTS_MORVENA5TEXTNUMBERS_H
#define RESULTS_MORVENA5TEXTNUMBERS_H

#include <cstdint>
#include <ios>
#include <string>

#include "base/DigitWords.h"

/*! Locale-independent reading and writing of the numbers of result-file
    texts, on character ranges (no streams, no allocation).
*/
namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! White space between numbers: blank, tab, carriage return, line feed,
    vertical tab and form feed (what a stream extraction skips). */
inline bool isTextSpace(char c) {
    // tab, line feed, vertical tab, form feed and carriage return are 9 to 13
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

/*! The first position from \a p on that is no white space (isTextSpace()),
    or \a end. Runs of blanks, the padding of the number fields, are passed
    eight at a time. */
inline const char * skipTextSpace(const char * p, const char * end) {
    while (end - p >= 8) {
        // blanks become zero bytes
        const std::uint64_t w = ZBL::digit_words::load(p) ^ ZBL::digit_words::repeat(' ');
        if (w != 0) {
            p += __builtin_ctzll(w) >> 3;
            break;
        }
        p += 8;
    }
    while (p != end && isTextSpace(*p))
        ++p;
    return p;
}

/*! Reads a floating-point number as a formatted stream extraction would:
    white space first is skipped, then an optional sign and the number with
    "." as decimal separator and an optional exponent; "inf", "nan" and the
    forms "1.#QNAN", "1.#SNAN", "1.#IND" (not a number) and "1.#INF" are
    accepted as well. A value too small for a double reads as 0, one too
    large is no number. Returns the position after the number, or nullptr
    when there is none. */
const char * parseDouble(const char * p, const char * end, double & value);

/*! Reads an int the same way (optional sign, decimal digits); nullptr when
    there is no number or it does not fit an int. */
const char * parseInt(const char * p, const char * end, int & value);

/*! Room that writeDouble() needs at most. */
const std::size_t MAX_DOUBLE_TEXT = 800;

/*! Writes \a value at \a out as appendDouble() appends it and returns the
    position after the text; \a out must have MAX_DOUBLE_TEXT characters of
    room. */
char * writeDouble(char * out, double value, std::ios_base::fmtflags flags, std::streamsize precision);

/*! Appends \a value as a standard text stream with the flags \a flags and the
    precision \a precision writes it (fixed, scientific or general notation;
    upper case and show-positive are honoured), independent of any locale.
    A not-a-number is written "1.#QNAN". */
void appendDouble(std::string & out, double value, std::ios_base::fmtflags flags, std::streamsize precision);

/*! Pads the text appended since \a start with \a fill up to \a width
    characters (left-aligned field). */
inline void padField(std::string & out, std::size_t start, std::size_t width, char fill = ' ') {
    std::size_t len = out.size() - start;
    if (len < width)
        out.append(width - len, fill);
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5TEXTNUMBERS_H
