/*
 * Converts colours between separate channels, packed 32-bit values and text, and reads and writes
 * them as keyword lines. Text is first turned into a number by readUnsigned(), then unpacked by
 * fromArgb() or fromWindowsColor(), which place red and blue at opposite ends. read() passes the
 * value of a colour line to fromHtml(), and write() prints the result of toHtml().
 */
#include "base/Color.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/StringUtils.h"

namespace ZBL {

namespace {

/*! Reads an unsigned 32-bit number in the given base (16 or 10) from the
    start of text, as formatted extraction does: leading white space is
    skipped, reading stops at the first character that is no digit. A sign
    or a value above 32 bits is refused. Independent of the locale. */
bool readUnsigned(const std::string & text, std::size_t pos, unsigned int base, std::uint32_t & value) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'
                                 || text[pos] == '\v' || text[pos] == '\f'))
        ++pos;
    // A plus is stepped over, whereas a minus is no digit, so digits stays 0 and the text is
    // refused.
    if (pos < text.size() && text[pos] == '+')
        ++pos;
    std::uint64_t v = 0;
    std::size_t digits = 0;
    for (; pos < text.size(); ++pos, ++digits) {
        const char c = text[pos];
        unsigned int d;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned int>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = static_cast<unsigned int>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = static_cast<unsigned int>(c - 'A' + 10);
        else
            break;
        // v is at most 0xFFFFFFFF before this step, so the 64-bit product cannot overflow and the
        // check below catches the first digit too many.
        v = v * base + d;
        if (v > 0xFFFFFFFFull)
            return false;
    }
    // "12px" gives 12, but "px" fails; value is written on success alone.
    if (digits == 0)
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}

} // namespace


Color Color::fromWindowsColor(std::uint32_t value) {
    // 0x000080FF gives red 255, green 128 and blue 0.
    return Color(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                 static_cast<int>((value >> 16) & 0xFF), 255);
}


Color Color::fromArgb(std::uint32_t value) {
    return Color(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                 static_cast<int>(value & 0xFF), static_cast<int>((value >> 24) & 0xFF));
}


Color Color::fromHtml(const std::string & text) {
    const char * const FUNC_ID = "[Color::fromHtml]";
    std::uint32_t value = 0;
    // The "#" has to be the very first character: with a blank before it the text takes the
    // decimal path and is refused there.
    if (!text.empty() && text[0] == '#') {
        if (!readUnsigned(text, 1, 16, value))
            throw Exception(std::string("Cannot convert string into a color."), FUNC_ID);
        // "#" and six or fewer digits: an opaque colour
        if (trim_copy(text, " \t\r").size() < 8)
            value += 0xFF000000u;
        // "#ff8000" has 7 characters and becomes 0xFFFF8000, while "#00ff8000" has 9 and keeps its
        // alpha of 0. A text short enough for the addition holds at most 0xFFFFFF, so nothing
        // carries over.
        return fromArgb(value);
    }
    if (!readUnsigned(text, 0, 10, value))
        throw Exception(std::string("Cannot convert string into a color."), FUNC_ID);
    // The limit is the largest value with a clear top bit: 255 is opaque red as a Windows colour,
    // and 4294901760 (0xFFFF0000) is opaque red as ARGB.
    if (value <= 2147483647u)
        return fromWindowsColor(value);
    return fromArgb(value);
}


std::uint32_t Color::toArgb() const {
    // The channels are widened to unsigned before shifting, as an alpha of 128 or more would reach
    // the sign bit of an int. A channel outside 0..255 would spill into its neighbours.
    return (static_cast<std::uint32_t>(alpha) << 24) + (static_cast<std::uint32_t>(red) << 16)
           + static_cast<std::uint32_t>(green) * 256u + static_cast<std::uint32_t>(blue);
}


std::uint32_t Color::toWindowsColor() const {
    return (static_cast<std::uint32_t>(blue) << 16) + static_cast<std::uint32_t>(green) * 256u
           + static_cast<std::uint32_t>(red);
}


std::string Color::toHtml() const {
    std::ostringstream os;
    // A global locale with digit grouping could otherwise put separators between the digits.
    os.imbue(std::locale::classic());
    // The width is a minimum: alpha 0 gives six digits, which fromHtml() reads as opaque, and
    // alpha 1 gives seven, which keep their alpha.
    os << '#' << std::hex << std::nouppercase << std::setw(6) << std::setfill('0') << toArgb();
    return os.str();
}


void Color::read(const std::string & data) {
    const char * const FUNC_ID = "[Color::read]";
    try {
        std::istringstream in(data);
        std::string line;
        // With several colour lines the last one wins.
        while (std::getline(in, line)) {
            std::string keyword, value;
            if (!split_keyword_value(line, keyword, value))
                throw Exception(std::string("Keyword expected"), FUNC_ID);
            if (keyword != "COLOUR" && keyword != "COLOR")
                continue;
            Color c;
            try {
                c = fromHtml(value);
            }
            catch (Exception &) {
                // The outer handler catches this exception as well and wraps it with the complete
                // input text.
                throw Exception(std::string("Invalid parameter for keyword COLOUR."), FUNC_ID);
            }
            *this = c;
            if (alpha == 0)
                alpha = 255;
        }
    }
    catch (Exception & ex) {
        throw Exception(ex, "Error reading colour from data:\n" + data, FUNC_ID);
    }
}


void Color::write(std::ostream & out, unsigned int indent) const {
    try {
        // std::left stays set on a stream, so the caller's flags are saved and put back; the width
        // applies to the keyword alone.
        const std::ios_base::fmtflags flags = out.flags();
        out << std::string(indent, ' ') << std::left << std::setw(24) << "COLOUR";
        out.flags(flags);
        out << " = " << toHtml() << '\n';
    }
    catch (Exception & ex) {
        throw Exception(ex, std::string("Error writing ZBL::Color to output stream."), "[Color::write]");
    }
}

} // namespace ZBL
