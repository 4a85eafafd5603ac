/*
 * Formats doubles and parses ints on decimal digit strings rather than through printf, so the
 * process locale has no say in separators. A finite value goes through toDecimal() into a Decimal,
 * roundDigits() cuts it to the wanted length, and a layout routine places sign, point, commas and
 * exponent. Picture masks take a longer path: the mask is split into sections, the chosen section
 * is parsed into items, the magnitude is rounded to fit it, and the items are then replayed in
 * order. Infinities and NaN must be turned away before toDecimal(), which both public formatters
 * do first.
 */
#include "platform/NumberText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace PLATFORM {

namespace {

/*! A decimal number 0.digits x 10^exponent; no digits means zero. Digits
    carry no leading and no trailing zeros. */
struct Decimal {
    // Taken from the sign bit, so -0.0 sets it too; the layout routines check isZero() before they
    // write a minus.
    bool        negative = false;
    std::string digits;
    // Position of the decimal point relative to the start of digits: 1234.5 is "12345" with
    // exponent 4, and 0.05 is "5" with exponent -1.
    int         exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// Restores the invariant of Decimal after digits were cut or carried. Resetting the exponent when
// nothing is left gives zero a single form, which isZero() and the layout code rely on.
void stripTrailingZeros(Decimal & d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

/*! The value correctly rounded to 17 significant digits. */
Decimal toDecimal(double value) {
    // The value must be finite: the text of an infinity or NaN has no 'e', so the parsing below
    // would not work on it.
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0.0)
        return d;
    char buf[64];
    // Sixteen decimals after the leading digit make 17 significant digits. to_chars ignores the
    // locale and writes no terminating null, so the text is bounded by res.ptr.
    const std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), std::fabs(value),
                                                   std::chars_format::scientific, 16);
    const std::string text(buf, res.ptr);        // "d.dddddddddddddddde+XX"
    const std::string::size_type e = text.find('e');
    for (std::string::size_type i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // The text has one digit before the point while Decimal has none, hence the extra 1: 1234.5 is
    // written as 1.2345...e+03 and gets exponent 4.
    d.exponent = std::atoi(text.c_str() + e + 1) + 1;
    stripTrailingZeros(d);
    return d;
}

/*! Keeps \a count significant digits, rounding half away from zero; a
    count below 0 gives zero. */
void roundDigits(Decimal & d, int count) {
    // A negative count means that the last place kept lies more than one place above the first
    // digit, so the value is below half a unit and vanishes: 0.001 with one decimal asks for -1
    // digits.
    if (count < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    if (static_cast<std::size_t>(count) >= d.digits.size())
        return;
    // A count of 0 is meaningful here: the first digit alone decides whether the value becomes
    // zero or one unit of the next higher place. 0.6 with no decimals becomes 1, 0.4 becomes 0.
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        // The carry turns trailing nines into zeros and stops at the first digit that can be
        // raised.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        // The carry ran off the front, so a new leading 1 is needed and the point moves by one
        // place. 9.996 to three digits goes from "9996" with exponent 1 to "100" with exponent 2,
        // stored as "1", which is 10. For a count of 0 the new 1 is kept as the sole digit.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.resize(static_cast<std::size_t>(count > 0 ? count : 1));
            ++d.exponent;
        }
        else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    stripTrailingZeros(d);
}

// Expects lo to be no greater than hi.
int clampInt(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Writes the sign and pads the number with leading zeros to minDigits; longer exponents are not
// cut. For example, -7 with minDigits 2 gives "-07", and 7 gives "+07" or "07" depending on
// alwaysSign.
std::string exponentText(int exponent, bool alwaysSign, int minDigits) {
    std::string text;
    if (exponent < 0)
        text += '-';
    else if (alwaysSign)
        text += '+';
    std::string number = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(number.size()) < minDigits)
        number.insert(number.begin(), '0');
    return text + number;
}

/*! The integer digits of a rounded decimal ("" for a value below 1). */
std::string integerDigits(const Decimal & d) {
    if (d.exponent <= 0)
        return std::string();
    // Cuts the fraction off or fills up the zeros that Decimal does not store: "12345" with
    // exponent 3 gives "123", "12" with exponent 4 gives "1200".
    std::string text = d.digits.substr(0, static_cast<std::size_t>(d.exponent));
    text.resize(static_cast<std::size_t>(d.exponent), '0');
    return text;
}

/*! The first \a count decimals of a rounded decimal, padded with zeros. */
std::string fractionDigits(const Decimal & d, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // A negative index stands for a zero between the point and the first digit. For 0.0012,
        // digits "12" with exponent -2, four decimals read the indices -2 to 1 and give "0012".
        const int index = d.exponent + i;   // index into digits
        if (index >= 0 && index < static_cast<int>(d.digits.size()))
            text += d.digits[static_cast<std::size_t>(index)];
        else
            text += '0';
    }
    return text;
}

// Expects bare digits without a sign. A comma follows a digit when a multiple of three digits
// remains to its right, so "1234567" becomes "1,234,567".
std::string groupThousands(const std::string & digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        text += digits[i];
        const std::size_t remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            text += ',';
    }
    return text;
}

// For non-finite values only; NaN is tested first because it compares false with 0 and would come
// out as "INF".
std::string specialText(double value) {
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Rounds before choosing the notation, since a carry can raise the exponent past the limit. With
// precision 15, 1e14 has exponent 15 and is written out in full, while 1e15 has exponent 16 and
// becomes "1E15".
std::string generalText(Decimal d, int precision, int expDigits) {
    roundDigits(d, precision);
    if (d.isZero())
        return "0";
    std::string text = d.negative ? "-" : "";
    if (d.exponent <= precision && d.exponent >= -4) {
        // The stored exponent counts the zeros after the point: 0.00001 is "1" with exponent -4
        // and gives "0." plus four zeros plus "1".
        if (d.exponent <= 0)
            return text + "0." + std::string(static_cast<std::size_t>(-d.exponent), '0') + d.digits;
        text += integerDigits(d);
        if (static_cast<int>(d.digits.size()) > d.exponent)
            text += "." + d.digits.substr(static_cast<std::size_t>(d.exponent));
        return text;
    }
    text += d.digits[0];
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    // One digit stands before the point here, so the shown exponent is one less than the stored
    // one.
    return text + "E" + exponentText(d.exponent - 1, false, expDigits);
}

// Requires a precision of at least 1, because mantissa[0] is read. Zero has no digits, so the
// padding supplies them: precision 3 gives "0.00E+0" when no minimum of exponent digits is asked
// for.
std::string exponentFormatText(Decimal d, int precision, int expDigits) {
    roundDigits(d, precision);
    std::string mantissa = d.digits;
    mantissa.resize(static_cast<std::size_t>(precision), '0');
    std::string text = (d.negative && !d.isZero()) ? "-" : "";
    text += mantissa[0];
    if (precision > 1)
        text += "." + mantissa.substr(1);
    return text + "E" + exponentText(d.isZero() ? 0 : d.exponent - 1, true, expDigits);
}

// Rounds a copy first, just to see whether the value still fits the precision: 999.99 with
// precision 3 carries to 1000, which has four integer digits, and ends up as "1E3". The text
// itself is built from the unrounded d, because rounding twice can shift the result: 0.1246 with
// precision 3 and two decimals gives "0.12", but going through 0.125 would give "0.13".
std::string fixedText(Decimal d, int precision, int decimals, bool thousands) {
    Decimal significant = d;
    roundDigits(significant, precision);
    if (significant.exponent > precision)
        return generalText(d, precision, 0);
    // One rounding, at whichever limit comes first.
    roundDigits(d, std::min(precision, d.exponent + decimals));
    std::string integer = integerDigits(d);
    if (integer.empty())
        integer = "0";
    // Tested after rounding, so -0.001 with two decimals gives "0.00" without a minus.
    std::string text = (d.negative && !d.isZero()) ? "-" : "";
    text += thousands ? groupThousands(integer) : integer;
    if (decimals > 0)
        text += "." + fractionDigits(d, decimals);
    return text;
}

// ---------------------------------------------------------------------------
// Picture masks
// ---------------------------------------------------------------------------

/*! One section of a mask, split into its parts. */
struct MaskSection {
    enum Kind { Literal, IntegerDigit, Point, FractionDigit, Exponent };
    // One step of the output, replayed by applySection() in mask order, which is how literals may
    // stand between digits.
    struct Item {
        Kind        kind;
        std::string text;   // literal text; for Exponent "E+"/"E-"/...
        char        placeholder = '#';
        int         expDigits = 0;
    };
    std::vector<Item> items;
    int  integerPlaceholders = 0;
    int  forcedInteger = 0;     // placeholders from the first '0' to the point
    int  decimals = 0;          // placeholders after the point
    int  forcedDecimals = 0;    // up to the last '0' after the point
    // A grouping comma sets this flag and leaves no item, so its place in the mask does not
    // matter.
    bool thousands = false;
    bool scientific = false;
};

// Reads one section from left to right. Once the point or the exponent has been seen, the
// characters that only make sense before it are taken as literals, so a second '.' or a comma
// after the point is copied to the output.
MaskSection parseSection(const std::string & mask) {
    MaskSection s;
    bool afterPoint = false;
    bool seenZero = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = mask.find(c, i + 1);
            // A quote without a partner runs to the end of the mask.
            const std::size_t stop = end == std::string::npos ? mask.size() : end;
            s.items.push_back({ MaskSection::Literal, mask.substr(i + 1, stop - i - 1) });
            i = stop;
        }
        else if ((c == '0' || c == '#') && !s.scientific) {
            if (afterPoint) {
                ++s.decimals;
                if (c == '0')
                    s.forcedDecimals = s.decimals;
                s.items.push_back({ MaskSection::FractionDigit, std::string(), c });
            }
            else {
                ++s.integerPlaceholders;
                if (c == '0')
                    seenZero = true;
                // From the first '0' on, a '#' counts as forced as well: "#,##0" forces one digit,
                // "0##" forces three.
                if (seenZero)
                    ++s.forcedInteger;
                s.items.push_back({ MaskSection::IntegerDigit, std::string(), c });
            }
        }
        else if (c == '.' && !afterPoint && !s.scientific) {
            afterPoint = true;
            s.items.push_back({ MaskSection::Point, std::string() });
        }
        else if (c == ',' && !afterPoint && !s.scientific) {
            s.thousands = true;
        }
        else if ((c == 'E' || c == 'e') && i + 1 < mask.size() && (mask[i + 1] == '+' || mask[i + 1] == '-')
                 && !s.scientific) {
            MaskSection::Item item{ MaskSection::Exponent, mask.substr(i, 2) };
            i += 2;
            while (i < mask.size() && mask[i] == '0') {
                ++item.expDigits;
                ++i;
            }
            // The inner loop stopped on the first character after the zeros; stepping back lets
            // the outer loop's increment land on it.
            --i;
            item.expDigits = clampInt(item.expDigits, 0, 4);
            s.scientific = true;
            s.items.push_back(item);
        }
        else {
            s.items.push_back({ MaskSection::Literal, std::string(1, c) });
        }
    }
    return s;
}

/*! Splits at ';' outside quotes. */
std::vector<std::string> splitSections(const std::string & mask) {
    // There is always at least one section, so callers may read the first without a check. Quotes
    // stay in the text because parseSection() has to see them again, and after the third section a
    // ';' is an ordinary character.
    std::vector<std::string> sections(1);
    char quote = 0;
    for (char c : mask) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'') {
            quote = c;
        }
        else if (c == ';' && sections.size() < 3) {
            sections.emplace_back();
            continue;
        }
        sections.back() += c;
    }
    return sections;
}

/*! The value rounded as the section shows it (magnitude only). */
Decimal roundForSection(const MaskSection & s, double magnitude, int & shownExponent) {
    Decimal d = toDecimal(magnitude);
    d.negative = false;
    shownExponent = 0;
    if (s.scientific) {
        const int integerPlaces = s.integerPlaceholders > 0 ? s.integerPlaceholders : 1;
        roundDigits(d, integerPlaces + s.decimals);
        if (!d.isZero())
            shownExponent = d.exponent - integerPlaces;
        d.exponent = d.isZero() ? 0 : integerPlaces;
    }
    else {
        // Integer digits plus decimals is the number of digits to keep; for values below 0.1 the
        // stored exponent is negative and shortens it.
        roundDigits(d, d.exponent + s.decimals);
    }
    return d;
}

// The digits and shownExponent must come from roundForSection() with the same section, since
// nothing is rounded here any more.
std::string applySection(const MaskSection & s, const Decimal & d, int shownExponent) {
    std::string integer = integerDigits(d);
    while (static_cast<int>(integer.size()) < s.forcedInteger)
        integer.insert(integer.begin(), '0');
    std::string fraction = fractionDigits(d, s.decimals);
    // Drops optional zeros from the end but not the forced ones: 1.5 under "0.0##" has the
    // fraction "500" and keeps "5".
    while (static_cast<int>(fraction.size()) > s.forcedDecimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    const int n = static_cast<int>(integer.size());
    const int places = s.integerPlaceholders;
    std::string text;
    int placeholder = 0;
    int fractionIndex = 0;
    // The comma depends on the digit's place in the whole number rather than on the placeholder,
    // so digits beyond the mask are grouped too.
    auto emitDigit = [&](int index) {
        text += integer[static_cast<std::size_t>(index)];
        const int remaining = n - 1 - index;
        if (s.thousands && remaining > 0 && remaining % 3 == 0)
            text += ',';
    };
    for (const MaskSection::Item & item : s.items) {
        switch (item.kind) {
            case MaskSection::Literal:
                text += item.text;
                break;
            case MaskSection::IntegerDigit: {
                // Aligns the digits to the right of the placeholders. With two placeholders and
                // "1234", the first has index 2, so digits 0 and 1 are written ahead of it. With
                // three placeholders and "5", the indices are -2, -1 and 0, and the first two
                // write nothing.
                const int index = placeholder - (places - n);
                if (placeholder == 0)
                    for (int i = 0; i < index; ++i)     // digits beyond the placeholders
                        emitDigit(i);
                if (index >= 0)
                    emitDigit(index);
                ++placeholder;
                break;
            }
            case MaskSection::Point:
                // The point depends on the decimals left after trimming, so 3 under "0.##" gives
                // "3".
                if (!fraction.empty())
                    text += '.';
                break;
            case MaskSection::FractionDigit:
                if (fractionIndex < static_cast<int>(fraction.size()))
                    text += fraction[static_cast<std::size_t>(fractionIndex)];
                ++fractionIndex;
                break;
            case MaskSection::Exponent:
                text += item.text[0];
                text += exponentText(shownExponent, item.text[1] == '+', item.expDigits);
                break;
        }
    }
    // For example, 12.5 under ".00" has produced ".50" so far and becomes "12.50".
    if (places == 0 && n > 0 && !s.scientific) {
        // No integer placeholder: the integer digits go before the point.
        std::string::size_type pos = text.find('.');
        if (pos == std::string::npos)
            pos = 0;
        std::string digits = s.thousands ? groupThousands(integer) : integer;
        if (integer.find_first_not_of('0') != std::string::npos)
            text.insert(pos, digits);
    }
    return text;
}

} // namespace

std::string FloatToStr(double value) {
    return FloatToStrF(value, ffGeneral, 15, 0);
}

// The meaning of digits depends on the format: least exponent digits for ffGeneral and ffExponent,
// decimals for the other two, hence the different limits. A precision of 18 adds no digit beyond
// the 17 that toDecimal() delivers.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    if (!std::isfinite(value))
        return specialText(value);
    precision = clampInt(precision, 1, 18);
    const Decimal d = toDecimal(value);
    switch (format) {
        case ffExponent:
            return exponentFormatText(d, precision, clampInt(digits, 0, 4));
        case ffFixed:
            return fixedText(d, precision, clampInt(digits, 0, 18), false);
        case ffNumber:
            return fixedText(d, precision, clampInt(digits, 0, 18), true);
        case ffGeneral:
        default:
            return generalText(d, precision, clampInt(digits, 0, 4));
    }
}

std::string FormatFloat(const std::string & mask, double value) {
    if (!std::isfinite(value))
        return specialText(value);
    const std::vector<std::string> sections = splitSections(mask);
    if (sections[0].empty() || std::fabs(value) >= 1e18)
        return FloatToStr(value);

    const MaskSection positive = parseSection(sections[0]);
    const bool negative = value < 0;
    const MaskSection * section = &positive;
    // Declared out here because section may point at negativeSection until the end of the
    // function.
    MaskSection negativeSection, zeroSection;
    bool ownSign = false;   // the section shows the sign itself
    if (negative && sections.size() >= 2 && !sections[1].empty()) {
        negativeSection = parseSection(sections[1]);
        section = &negativeSection;
        ownSign = true;
    }
    int shownExponent = 0;
    Decimal d = roundForSection(*section, std::fabs(value), shownExponent);
    // The zero section is chosen by the rounded value, so 0.001 under a first section "0.00"
    // already counts as zero. The digits are then made anew, as the zero section may have other
    // placeholders.
    if (d.isZero() && sections.size() >= 3 && !sections[2].empty()) {
        zeroSection = parseSection(sections[2]);
        d = roundForSection(zeroSection, 0.0, shownExponent);
        return applySection(zeroSection, d, shownExponent);
    }
    std::string text = applySection(*section, d, shownExponent);
    // A negative value that rounds to zero loses its sign: -0.001 under "0.00" gives "0.00".
    if (negative && !ownSign && !d.isZero())
        text.insert(text.begin(), '-');
    return text;
}

bool TryStrToInt(const std::string & text, int & value) {
    // The cast matters because isspace() is undefined for negative char values other than EOF.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    std::size_t digits = begin < end && (text[begin] == '-' || text[begin] == '+') ? begin + 1 : begin;
    // Rejects empty text and a lone sign. Ten digits are enough for the int limits and cannot
    // overflow the long long below.
    if (digits == end || end - digits > 10)
        return false;
    for (std::size_t k = digits; k < end; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    const long long v = std::strtoll(text.substr(begin, end - begin).c_str(), nullptr, 10);
    // Ten digits can still exceed int, as 2147483648 does; value is assigned only after this last
    // check.
    if (v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace PLATFORM
