/*
 * Turns number text into doubles and ints, and doubles back into text, on raw character ranges.
 * parseDouble() tries its readers from the most specialised to std::from_chars and applies the
 * sign itself, while parseInt() leaves a minus to std::from_chars. Both store a result just on
 * success and return nullptr otherwise. writeDouble() fills the caller's buffer without a
 * terminator, and appendDouble() wraps it with a stack buffer.
 */
#include "results/Morvena5TextNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/DigitWords.h"
#include "base/NumberFormat.h"
#include "base/StringUtils.h"

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

bool startsWith(const char * p, const char * end, const char * word) {
    // The length is compared first so that memcmp() never reads past end.
    std::size_t n = std::strlen(word);
    return static_cast<std::size_t>(end - p) >= n && std::memcmp(p, word, n) == 0;
}

/// True when the number text [p, q) has a negative exponent (an underflow
/// then reads as 0 rather than failing).
bool hasNegativeExponent(const char * p, const char * q) {
    for (; p != q; ++p) {
        if (*p == 'e' || *p == 'E')
            return p + 1 != q && p[1] == '-';
    }
    return false;
}

} // namespace

const char * parseDouble(const char * p, const char * end, double & value) {
    p = skipTextSpace(p, end);
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = (*p == '-');
        // A second sign is refused because std::from_chars takes a minus of its own: "--5" would
        // come out as 5.
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            return nullptr;
    }
    if (p != end && *p == '1' && end - p > 2 && p[1] == '.' && p[2] == '#') {
        static const struct { const char * word; bool nan; } SPECIAL[] = {
            { "1.#QNAN", true }, { "1.#SNAN", true }, { "1.#IND", true }, { "1.#INF", false }
        };
        for (const auto & s : SPECIAL) {
            if (startsWith(p, end, s.word)) {
                double v = s.nan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
                value = negative ? -v : v;
                return p + std::strlen(s.word);
            }
        }
    }
    double v = 0;
    // readShortDecimal() is given no end, so it runs just when eight characters are left; null
    // passes the text on to the bounded readers.
    if (end - p >= 8) {
        if (const char * q = ZBL::digit_words::readShortDecimal(p, v)) {
            value = negative ? -v : v;
            return q;
        }
    }
    if (const char * q = ZBL::parse_plain_decimal(p, end, v)) {
        value = negative ? -v : v;
        return q;
    }
    std::from_chars_result res = std::from_chars(p, end, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // On a range error v is unchanged but ptr is past the number, so the exponent's sign
        // decides: 1e-400 becomes 0, 1e400 is refused.
        if (!hasNegativeExponent(p, res.ptr))
            return nullptr;
        v = 0;
    }
    else if (res.ec != std::errc())
        return nullptr;
    value = negative ? -v : v;
    return res.ptr;
}

const char * parseInt(const char * p, const char * end, int & value) {
    while (p != end && isTextSpace(*p))
        ++p;
    const char * start = p;
    // std::from_chars accepts a minus but no plus, so a plus is stepped over here.
    if (p != end && *p == '+') {
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            return nullptr;
        start = p;
    }
    int v = 0;
    std::from_chars_result res = std::from_chars(start, end, v, 10);
    // Catches missing digits as well as overflow: 2147483648 is refused and value stays as it was.
    if (res.ec != std::errc())
        return nullptr;
    value = v;
    return res.ptr;
}

char * writeDouble(char * out, double value, std::ios_base::fmtflags flags, std::streamsize precision) {
    if (std::isnan(value)) {
        std::memcpy(out, "1.#QNAN", 7);
        return out + 7;
    }
    if (precision < 0)
        precision = 6;
    // Bounds fixed notation: sign, 309 integer digits, point and 350 decimals make 661 characters,
    // within MAX_DOUBLE_TEXT.
    if (precision > 350)
        precision = 350;
    char * const end = out + MAX_DOUBLE_TEXT;
    char * first = out;
    // Testing signbit() rather than value < 0 keeps -0.0 from getting a plus in front of its
    // minus.
    if ((flags & std::ios_base::showpos) && !std::signbit(value))
        *first++ = '+';
    std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
    std::to_chars_result res;
    if (field == std::ios_base::fixed)
        res = ZBL::format_double(first, end, value, std::chars_format::fixed, static_cast<int>(precision));
    else if (field == std::ios_base::scientific)
        res = ZBL::format_double(first, end, value, std::chars_format::scientific, static_cast<int>(precision));
    else if (field == (std::ios_base::fixed | std::ios_base::scientific)) {
        // hexadecimal notation, "0x" in front as a stream writes it
        if (std::signbit(value) && !std::isnan(value)) {
            *first++ = '-';
            // The minus has to precede "0x", so the digits are written from the positive value.
            value = -value;
        }
        *first++ = '0';
        *first++ = 'x';
        res = std::to_chars(first, end, value, std::chars_format::hex);
    }
    else
        res = ZBL::format_double(first, end, value, std::chars_format::general, static_cast<int>(precision));
    if (res.ec != std::errc()) // cannot happen with this room; keep the value readable anyway
        res = std::to_chars(first, end, value);
    if (flags & std::ios_base::uppercase) {
        for (char * c = out; c != res.ptr; ++c) {
            if (*c >= 'a' && *c <= 'z')
                *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
    return res.ptr;
}

void appendDouble(std::string & out, double value, std::ios_base::fmtflags flags, std::streamsize precision) {
    char buf[MAX_DOUBLE_TEXT];
    out.append(buf, writeDouble(buf, value, flags, precision));
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
