#ifndef CLIMATE_CLIMATETEXTIO_H
#define CLIMATE_CLIMATETEXTIO_H

#include <iosfwd>
#include <string>

/*! Small text-file helpers shared by the readers and writers of the climate
    library (not meant for use outside of it).

    Files are opened in binary mode and read as a Windows text-mode stream
    would deliver them: a line ends at a line feed, and one carriage return
    directly before it is dropped. A UTF-8 byte-order mark at the start of a
    file is skipped. Numbers are parsed and formatted independently of the
    process locale.
*/
namespace CCONF {

/*! Opens \a path for reading and skips a UTF-8 byte-order mark.
    Returns false when the file cannot be opened. */
bool openTextFile(std::ifstream & in, const std::string & path);

/*! Reads the whole file \a path into \a content, without a leading UTF-8
    byte-order mark. Returns false when the file cannot be opened or read. */
bool readTextFile(const std::string & path, std::string & content);

/*! std::getline() followed by the removal of one trailing carriage return. */
std::istream & getTextLine(std::istream & in, std::string & line);

/*! Removes one trailing carriage return of \a line. */
inline void dropCarriageReturn(std::string & line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
}

/*! True for the characters a formatted stream extraction skips as white
    space in the classic locale. */
inline bool isStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

/*! Reads an unsigned integer from \a p as a formatted stream extraction
    would: leading white space is skipped, a '+' is allowed, the digits are
    read as far as they go. Returns the position after the number, or
    nullptr when no number could be read (also on overflow or a minus sign). */
const char * parseUnsigned(const char * p, const char * end, unsigned int & value);

/*! Length of the text at \a p when it is one that the runtime library of the
    old program wrote for a value that is no number ("1.#QNAN", "1.#SNAN",
    "1.#IND", "1.#INF", without sign), else 0. */
std::size_t oldRuntimeNonNumberLength(const char * p, const char * end);

/*! Reads a floating-point number from \a p: leading white space skipped, an
    optional sign, the number with "." as decimal separator and an optional
    exponent; "inf", "nan" and the old runtime library's "1.#QNAN", "1.#SNAN",
    "1.#IND" (no number) and "1.#INF" (infinity) are accepted as well. A number too
    small to be represented reads as 0, one too large is no number. Returns
    the position after the number, or nullptr when no number could be read. */
const char * parseDouble(const char * p, const char * end, double & value);

/*! Appends \a value in decimal, right-aligned in a field of \a width
    characters filled with \a fill. */
void appendInt(std::string & out, long long value, unsigned int width = 0, char fill = ' ');

} // namespace CCONF

#endif // CLIMATE_CLIMATETEXTIO_H
