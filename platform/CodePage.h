#ifndef PLATFORM_CODEPAGE_H
#define PLATFORM_CODEPAGE_H

#include <string>

/*! Conversion between the 8-bit code pages of the program's files and wide
    text (UTF-32 in std::wstring), through the C library's iconv.

    The "ANSI" code page is Windows-1252, the "OEM" code page is CP850.
*/
namespace PLATFORM {

/*! Converts \a bytes from the ANSI (\a oem false) or OEM (\a oem true) code
    page into \a result. A byte the code page does not define becomes U+FFFD
    and the conversion goes on. Returns false (and leaves \a result empty)
    when the converter is not available. */
bool codePageToWide(const std::string & bytes, bool oem, std::wstring & result);

/*! How a conversion into a code page ended. */
enum class CodePageOutcome {
    Converted,      ///< \a result holds the converted text
    NoConverter,    ///< the converter for the code page is not available
    Failed          ///< the converter stopped on an error of its own
};

/*! Converts \a text into the ANSI or OEM code page. A character the code page
    cannot represent is written as '?' and the conversion goes on. On any
    outcome but Converted \a result is left empty. */
CodePageOutcome wideToCodePage(const std::wstring & text, bool oem, std::string & result);

} // namespace PLATFORM

#endif // PLATFORM_CODEPAGE_H
