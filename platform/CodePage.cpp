#include "platform/CodePage.h"

#include <cerrno>
#include <iconv.h>

namespace PLATFORM {

namespace {

const char * const ANSI_NAME = "WINDOWS-1252";
const char * const OEM_NAME  = "IBM850";
// glibc's name for the host's wchar_t encoding (UTF-32 on Linux).
const char * const WIDE_NAME = "WCHAR_T";

const iconv_t INVALID_CD = reinterpret_cast<iconv_t>(-1);

/// The four converters of one thread, opened on first use and closed when the
/// thread ends (an iconv descriptor must not be shared between threads).
struct Converters {
    iconv_t cd[2][2] = { { INVALID_CD, INVALID_CD }, { INVALID_CD, INVALID_CD } };

    ~Converters() {
        for (auto & row : cd)
            for (iconv_t & c : row)
                if (c != INVALID_CD)
                    iconv_close(c);
    }

    /// \a toWide: code page -> wide, else wide -> code page.
    iconv_t get(bool oem, bool toWide) {
        iconv_t & c = cd[oem ? 1 : 0][toWide ? 1 : 0];
        if (c == INVALID_CD) {
            const char * page = oem ? OEM_NAME : ANSI_NAME;
            c = toWide ? iconv_open(WIDE_NAME, page) : iconv_open(page, WIDE_NAME);
        }
        else {
            // back to the initial state
            iconv(c, nullptr, nullptr, nullptr, nullptr);
        }
        return c;
    }
};

Converters & converters() {
    thread_local Converters conv;
    return conv;
}

} // namespace


bool codePageToWide(const std::string & bytes, bool oem, std::wstring & result) {
    result.clear();
    iconv_t cd = converters().get(oem, true);
    if (cd == INVALID_CD)
        return false;
    // Each byte of an 8-bit code page gives at most one character.
    std::wstring out(bytes.size() + 1, L'\0');
    char * in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char * dst = reinterpret_cast<char *>(&out[0]);
    std::size_t outLeft = out.size() * sizeof(wchar_t);
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if ((errno == EILSEQ || errno == EINVAL) && outLeft >= sizeof(wchar_t)) {
            // a byte the code page does not define
            const wchar_t repl = 0xFFFD;
            *reinterpret_cast<wchar_t *>(dst) = repl;
            dst += sizeof(wchar_t);
            outLeft -= sizeof(wchar_t);
            ++in;
            --inLeft;
            continue;
        }
        return false;
    }
    out.resize(out.size() - outLeft / sizeof(wchar_t));
    result.swap(out);
    return true;
}


CodePageOutcome wideToCodePage(const std::wstring & text, bool oem, std::string & result) {
    result.clear();
    iconv_t cd = converters().get(oem, false);
    if (cd == INVALID_CD)
        return CodePageOutcome::NoConverter;
    // Each character gives exactly one byte.
    std::string out(text.size() + 1, '\0');
    char * in = reinterpret_cast<char *>(const_cast<wchar_t *>(text.data()));
    std::size_t inLeft = text.size() * sizeof(wchar_t);
    char * dst = &out[0];
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if ((errno == EILSEQ || errno == EINVAL) && outLeft >= 1 && inLeft >= sizeof(wchar_t)) {
            // a character the code page cannot represent
            *dst++ = '?';
            --outLeft;
            in += sizeof(wchar_t);
            inLeft -= sizeof(wchar_t);
            continue;
        }
        return CodePageOutcome::Failed;
    }
    out.resize(out.size() - outLeft);
    result.swap(out);
    return CodePageOutcome::Converted;
}


} // namespace PLATFORM
