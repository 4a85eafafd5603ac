#ifndef PLATFORM_GUI_RTFTEXTREADER_H
#define PLATFORM_GUI_RTFTEXTREADER_H

#include <cstddef>
#include <string>

namespace PLATFORM {

/*! Reads the plain text of a Rich Text Format (RTF) document, as other
    programs put it on the clipboard: paragraphs, line breaks, tabs, the
    Western code page's characters (\'hh) and Unicode characters (\uN with
    their \ucN replacements). Font, colour and style tables, pictures,
    objects, fields' instructions and every group marked ignorable (\*) are
    passed over; formatting is not read. Reads stay inside the bytes given,
    nesting and the text taken are bounded. */
class RtfTextReader {
public:
    /*! More characters than this are not taken. */
    static const std::size_t MAX_CHARACTERS = 1u << 20;
    /*! Groups nested deeper than this end the reading. */
    static const int MAX_DEPTH = 256;

    /*! The text of \a bytes, paragraphs separated by '\n'; false (and an
        empty text) when \a bytes do not start as an RTF document does. */
    static bool Read(const std::string & bytes, std::wstring & text);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RTFTEXTREADER_H
