#ifndef BASE_ENCODING_H
#define BASE_ENCODING_H

#include <string>

/*! Conversions at the borders of the program between UTF-8 (std::string, the
    encoding of all texts inside the models), wide text (std::wstring holding
    UTF-32 code points) and the 8-bit code pages of older files (ANSI =
    Windows-1252, OEM = CP850).

    Every conversion works on the text up to its first NUL character.
    Invalid input is no error: an invalid UTF-8 sequence or an undefined
    code-page byte becomes U+FFFD, a character missing from the code page is
    written as '?', and the conversion goes on.
*/
namespace ZBL {

/*! UTF-8 to wide text. Throws ZBL::Exception "Cannot create wide string from
    UTF8 string." at "[ZBL::UTF8ToWstring]" on failure. */
std::wstring UTF8ToWstring(const std::string & utf8);

/*! Wide text to UTF-8. Code units that are no Unicode scalar value
    (surrogates, values above U+10FFFF) are written as U+FFFD.
    Throws ZBL::Exception "Cannot create UTF8 string from wide string." at
    "[ZBL::WstringToUTF8]" on failure. */
std::string WstringToUTF8(const std::wstring & wide);

/*! 8-bit code-page text to wide text; \a oem false selects the ANSI code page
    (Windows-1252), true the OEM code page (CP850).
    Throws ZBL::Exception "Cannot create wide string from Ansi (local encoding)
    string." at "[ZBL::ANSIToWstring]" when the conversion is not possible. */
std::wstring ANSIToWstring(const std::string & text, bool oem);

/*! Wide text to the ANSI (\a oem false) or OEM (true) code page.
    Throws std::logic_error when the conversion is not possible. */
std::string WstringToANSI(const std::wstring & wide, bool oem);

} // namespace ZBL

#endif // BASE_ENCODING_H
