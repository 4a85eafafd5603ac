#include "base/Encoding.h"

#include "base/Exception.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace ZBL {

namespace {

const wchar_t REPLACEMENT = 0xFFFD;

/// The text up to its first NUL.
inline std::size_t lengthToNul(const std::string & s) {
    std::size_t pos = s.find('\0');
    return pos == std::string::npos ? s.size() : pos;
}

inline std::size_t lengthToNul(const std::wstring & s) {
    std::size_t pos = s.find(L'\0');
    return pos == std::wstring::npos ? s.size() : pos;
}

inline bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

/// Appends \a cp as UTF-8.
inline void appendUTF8(std::string & out, unsigned long cp) {
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace


std::wstring UTF8ToWstring(const std::string & utf8) {
    const std::size_t n = lengthToNul(utf8);
    std::wstring out;
    if (n == 0)
        return out;
    out.reserve(n);
    const unsigned char * s = reinterpret_cast<const unsigned char *>(utf8.data());
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out += static_cast<wchar_t>(c);
            ++i;
            continue;
        }
        // Lead byte: number of continuation bytes and the smallest code point
        // that needs this length (shorter, "overlong" forms are invalid).
        std::size_t extra;
        unsigned long cp;
        unsigned long minCp;
        if (c >= 0xC2 && c <= 0xDF)      { extra = 1; cp = c & 0x1F; minCp = 0x80; }
        else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; minCp = 0x800; }
        else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; minCp = 0x10000; }
        else {
            // a stray continuation byte or a byte that never starts a sequence
            out += REPLACEMENT;
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= extra && i + j < n && isContinuation(s[i + j]); ++j)
            cp = (cp << 6) | (s[i + j] & 0x3F);
        if (j <= extra || cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // truncated or invalid sequence: one replacement for the lead byte,
            // the scan goes on behind it
            out += REPLACEMENT;
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(cp);
        i += extra + 1;
    }
    return out;
}


std::string WstringToUTF8(const std::wstring & wide) {
    const std::size_t n = lengthToNul(wide);
    std::string out;
    if (n == 0)
        return out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // wchar_t is signed on Linux: negative values are no code points
        unsigned long cp = static_cast<unsigned long>(static_cast<std::uint32_t>(wide[i]));
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = REPLACEMENT;
        appendUTF8(out, cp);
    }
    return out;
}


std::wstring ANSIToWstring(const std::string & text, bool oem) {
    const std::size_t n = lengthToNul(text);
    if (n == 0)
        return std::wstring();
    std::wstring out;
    if (!PLATFORM::codePageToWide(text.substr(0, n), oem, out))
        throw Exception(std::string("Cannot create wide string from Ansi (local encoding) string."),
                        "[ZBL::ANSIToWstring]");
    return out;
}


std::string WstringToANSI(const std::wstring & wide, bool oem) {
    const std::size_t n = lengthToNul(wide);
    if (n == 0)
        return std::string();
    std::string out;
    switch (PLATFORM::wideToCodePage(wide.substr(0, n), oem, out)) {
    case PLATFORM::CodePageOutcome::Converted:
        break;
    case PLATFORM::CodePageOutcome::NoConverter:
        throw std::logic_error("Cannot create wide string from UTF8 string.");
    case PLATFORM::CodePageOutcome::Failed:
        // worded as the program has always worded it, two blanks included
        throw std::logic_error("Cannot create  UTF8 string from wide string.");
    }
    return out;
}

} // namespace ZBL
