#ifndef POST_PROCESSOR_DATA_SIZEDSTRING_H
#define POST_PROCESSOR_DATA_SIZEDSTRING_H

#include <iosfwd>
#include <string>

/*! The length-prefixed text of every binary buffer of the post-processor:
    int32 n (little-endian), the n bytes, and, in the variant with
    terminator, one zero byte. Writer and reader must agree on the variant.
*/

/*! Writes \a text; returns the bytes written (n + 4, or n + 5 with the
    terminator). */
int writeSizedString(std::ostream & buffer, const std::string & text, bool withTerminator);

/*! Reads a sized text into \a out (up to its first zero byte) and returns
    \a out. Throws std::logic_error "String size KeyStr not valid" for a
    negative length or one that exceeds the rest of the buffer, and
    std::logic_error "Unexpected end of buffer" when the buffer ends inside
    the record; \a out is unchanged then. */
std::string & readSizedString(std::string & out, std::istream & buffer, bool withTerminator);

#endif // POST_PROCESSOR_DATA_SIZEDSTRING_H
