#ifndef PROJCONV_LIB_TEXT_H
#define PROJCONV_LIB_TEXT_H

// Text helpers of the converter: printf-style formatting and number parsing
// that never depend on the process locale.

#include <string>

namespace projconv {

/*! The text that printf would write for \a format, formatted with the
    classic ("C") locale whatever locale the process uses. */
std::string cfmt(const char * format, ...) __attribute__((format(printf, 1, 2)));

/*! Parses a floating-point number at the start of \a text as strtod does,
    with the classic locale. Returns the number of characters used (0 when
    no number starts there). */
std::size_t parseDouble(const char * text, double & value);

/*! Parses an optionally signed decimal integer at the start of \a text as
    strtoll does (base 10). Returns the number of characters used (0 when
    no number starts there); \a overflow is set when the digits do not fit. */
std::size_t parseInteger(const char * text, long long & value, bool & overflow);

} // namespace projconv

#endif // PROJCONV_LIB_TEXT_H
