/*
 * Turns typed text into doubles and doubles into display text. strToDouble() trims the text and
 * lets textToFloat() try it with '.' and then ','. textToFloat() checks the form of the number
 * itself and leaves the conversion to std::from_chars, which ignores the locale. In the other
 * direction, formatValue() picks a fixed-point layout by magnitude or hands over to
 * generalFormat().
 */
#include "platform/ValueText.h"

#include <charconv>
#include <cmath>

#include "platform/NumberText.h"

namespace PLATFORM {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool textToFloat(const std::string & text, char decimalSeparator, double & value) {
    std::string::size_type b = 0;
    std::string::size_type e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts no leading '+'; it is applied
    // again after the conversion.
    if (b < e && (text[b] == '+' || text[b] == '-')) {
        negative = text[b] == '-';
        ++b;
    }
    // normalised copy with '.' as separator, checked character by character
    std::string number;
    std::string::size_type i = b;
    int digits = 0;
    while (i < e && isDigit(text[i])) {
        number += text[i++];
        ++digits;
    }
    if (i < e && text[i] == decimalSeparator) {
        number += '.';
        ++i;
        while (i < e && isDigit(text[i])) {
            number += text[i++];
            ++digits;
        }
    }
    // The count covers both sides of the separator, so "5." and ".5" pass while "." fails.
    if (digits == 0)
        return false;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-'))
            number += text[i++];
        int expDigits = 0;
        while (i < e && isDigit(text[i])) {
            number += text[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != e)
        return false;
    double v = 0;
    const std::from_chars_result r = std::from_chars(number.data(), number.data() + number.size(), v);
    // A number outside the range of a double, such as "1e999", fails here, before value is
    // written.
    if (r.ec != std::errc() || r.ptr != number.data() + number.size())
        return false;
    value = negative ? -v : v;
    return true;
}

bool strToDouble(const std::string & text, double & value) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return false;
    std::string trimmed = text;
    trimmed.erase(0, trimmed.find_first_not_of(" \t\r\n"));
    trimmed.erase(trimmed.find_last_not_of(" \t\r\n") + 1);
    // A failed first attempt leaves value unchanged. "1,5" stops at the comma in the first attempt
    // and gives 1.5 in the second; "1.234,5" fails in both.
    return textToFloat(trimmed, '.', value) || textToFloat(trimmed, ',', value);
}

std::string generalFormat(double value) {
    return FloatToStr(value);
}

std::string formatValue(double value, bool trim) {
    const double a = std::fabs(value);
    if (value == 0)
        return trim ? " 0" : "0";
    // Below 0.000001 the first non-zero digit is at the seventh decimal or later, so ten decimals
    // would keep four significant digits at best.
    if (!trim || a < 0.000001)
        return generalFormat(value);
    int precision = 13;
    int digits = 10;
    if (a >= 1) {
        precision = 7;
        digits = 4;
    }
    else if (a >= 0.01) {
        precision = 9;
        digits = 6;
    }
    else if (a >= 0.0001) {
        precision = 11;
        digits = 8;
    }
    std::string text = FloatToStrF(value, ffFixed, precision, digits);
    if (text.find('.') != std::string::npos && text.find_first_of("eE") == std::string::npos) {
        // The test for a point keeps the zeros of a whole number: "100.0000" is cut to "100." and
        // then "100", but "100" would stay as it is.
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace PLATFORM
