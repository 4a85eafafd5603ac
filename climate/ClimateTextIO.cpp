#include "climate/ClimateTextIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>

#include <sys/stat.h>

#include "base/StringUtils.h"

namespace CCONF {

namespace {

/*! Skips a UTF-8 byte-order mark at the current (start) position of \a in. */
void skipBOM(std::istream & in) {
    char bom[3];
    in.read(bom, 3);
    if (in.gcount() == 3 && static_cast<unsigned char>(bom[0]) == 0xEF
        && static_cast<unsigned char>(bom[1]) == 0xBB && static_cast<unsigned char>(bom[2]) == 0xBF)
        return;
    in.clear();
    in.seekg(0);
}

/*! True when the text at \a p (up to \a end) begins with \a word,
    ASCII letters compared without regard to case. */
bool startsWithNoCase(const char * p, const char * end, const char * word) {
    for (; *word; ++word, ++p) {
        if (p == end)
            return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != *word)
            return false;
    }
    return true;
}

/*! True for a regular file (symbolic links followed). */
bool isRegularTextFile(const std::string & path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::u8path(path), ec);
}

} // namespace


bool openTextFile(std::ifstream & in, const std::string & path) {
    // a folder opens as a stream on some systems, but is no text file; a
    // device or a pipe would be read without end (or block the open)
    if (!isRegularTextFile(path))
        return false;
    in.open(path.c_str(), std::ios_base::in | std::ios_base::binary);
    if (!in.is_open())
        return false;
    skipBOM(in);
    return true;
}


bool readTextFile(const std::string & path, std::string & content) {
    content.clear();
    if (!isRegularTextFile(path))
        return false;
    std::FILE * f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    // room for the whole file at once (it may still grow while being read)
    struct stat st;
    if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0)
        content.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buf, 1, sizeof(buf), f);
        content.append(buf, n);
        if (n < sizeof(buf)) {
            ok = (std::ferror(f) == 0);
            break;
        }
    }
    std::fclose(f);
    if (!ok) {
        content.clear();
        return false;
    }
    if (content.size() >= 3 && static_cast<unsigned char>(content[0]) == 0xEF
        && static_cast<unsigned char>(content[1]) == 0xBB && static_cast<unsigned char>(content[2]) == 0xBF)
        content.erase(0, 3);
    return true;
}


std::istream & getTextLine(std::istream & in, std::string & line) {
    std::getline(in, line);
    dropCarriageReturn(line);
    return in;
}


const char * parseUnsigned(const char * p, const char * end, unsigned int & value) {
    while (p != end && isStreamSpace(*p))
        ++p;
    if (p != end && *p == '+')
        ++p;
    if (p == end || *p < '0' || *p > '9')
        return nullptr;
    std::from_chars_result res = std::from_chars(p, end, value, 10);
    if (res.ec != std::errc())
        return nullptr;
    return res.ptr;
}


std::size_t oldRuntimeNonNumberLength(const char * p, const char * end) {
    // a number's first characters decide at once
    if (end - p < 6 || p[0] != '1' || p[1] != '.' || p[2] != '#')
        return 0;
    static const char * const TEXTS[] = {"1.#QNAN", "1.#SNAN", "1.#IND", "1.#INF"};
    for (const char * text : TEXTS) {
        const std::size_t len = std::strlen(text);
        if (static_cast<std::size_t>(end - p) >= len && std::memcmp(p, text, len) == 0)
            return len;
    }
    return 0;
}


const char * parseDouble(const char * p, const char * end, double & value) {
    while (p != end && isStreamSpace(*p))
        ++p;
    if (p == end)
        return nullptr;
    bool negative = false;
    const char * q = p;
    if (*q == '+' || *q == '-') {
        negative = (*q == '-');
        ++q;
    }
    // the texts the runtime library of the old program wrote for values that
    // are no number: they are read as such, not as 1 and a rest
    if (const std::size_t n = oldRuntimeNonNumberLength(q, end)) {
        value = q[3] == 'I' && q[5] == 'F' ? (negative ? -HUGE_VAL : HUGE_VAL)
                                           : std::numeric_limits<double>::quiet_NaN();
        return q + n;
    }
    if (q == end)
        return nullptr;
    // from_chars takes no leading '+'; a second sign is no number
    if (*q == '+' || *q == '-')
        return nullptr;
    // accept only what a decimal number, "inf"/"infinity" or "nan" may begin with
    if (!((*q >= '0' && *q <= '9') || *q == '.' || startsWithNoCase(q, end, "inf")
          || startsWithNoCase(q, end, "nan")))
        return nullptr;
    double v = 0;
    if (const char * r = ZBL::parse_plain_decimal(q, end, v)) {
        value = negative ? -v : v;
        return r;
    }
    std::from_chars_result res = std::from_chars(q, end, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // As a stream extraction does: a number too large for a double is no
        // number, one too small to be represented reads as 0.
        const char * e = std::find_if(q, res.ptr, [](char c) { return c == 'e' || c == 'E'; });
        if (e == res.ptr || e + 1 == res.ptr || e[1] != '-')
            return nullptr;
        value = negative ? -0.0 : 0.0;
        return res.ptr;
    }
    if (res.ec != std::errc())
        return nullptr;
    value = negative ? -v : v;
    return res.ptr;
}


void appendInt(std::string & out, long long value, unsigned int width, char fill) {
    const std::string digits = ZBL::val2string<long long>(value);
    if (digits.size() < width)
        out.append(width - digits.size(), fill);
    out += digits;
}

} // namespace CCONF
