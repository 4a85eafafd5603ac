/*
 * Implements arithmetic, text conversion and the binary form of a number that may be missing. The
 * compound operators hold the rules for missing operands, and the free operators copy one side and
 * apply them. Text input runs through fromText() into the extraction operator, which isolates one
 * word and converts it.
 */
#include "post_processor/data/DimValue.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "post_processor/data/BinaryBuffer.h"

namespace {

const char * const TRIM_CHARS = " \t\r\n";

/*! The value of one trimmed word: "NaN", a not-a-number and a text that is
    no number are invalid. */
DimValue valueOfWord(const std::string & word) {
    if (word == "NaN")
        return DimValue();
    try {
        const double x = ZBL::string2val<double>(word);
        // Text can convert to a NaN without an exception; the test keeps it from being stored as a
        // valid number.
        if (std::isnan(x))
            return DimValue();
        return DimValue(x);
    }
    catch (ZBL::Exception &) {
        return DimValue();
    }
}

} // namespace


DimValue DimValue::operator+=(const DimValue & b) {
    // A missing operand adds its number 0, so missing += 2.5 gives a valid 2.5. Two missing values
    // must skip set(), which would make them a valid 0.
    if (isValid() || b.isValid())
        set(value() + b.value());
    return *this;
}

DimValue DimValue::operator-=(const DimValue & b) {
    if (isValid() || b.isValid())
        set(value() - b.value());
    return *this;
}

DimValue DimValue::operator*=(const DimValue & b) {
    if (isValid() && b.isValid())
        set(value() * b.value());
    else
        *this = DimValue();
    return *this;
}

DimValue DimValue::operator/=(const DimValue & b) {
    // Only validity is tested; a valid zero divisor still goes through the division.
    if (isValid() && b.isValid())
        set(value() / b.value());
    else
        *this = DimValue();
    return *this;
}

DimValue DimValue::operator*=(double x) {
    if (isValid())
        set(value() * x);
    return *this;
}

// Has no validity test, unlike the product with a double: missing -= 2 becomes a valid -2.
DimValue DimValue::operator-=(double x) {
    set(value() - x);
    return *this;
}

DimValue DimValue::sum(const DimValue & a, const DimValue & b) {
    DimValue r(a);
    return r += b;
}

DimValue DimValue::product(const DimValue & a, const DimValue & b) {
    DimValue r(a);
    return r *= b;
}

DimValue DimValue::quotient(const DimValue & a, const DimValue & b) {
    DimValue r(a);
    return r /= b;
}

DimValue DimValue::difference(const DimValue & a, const DimValue & b) {
    // For a missing a and b = 3 this gives a missing value, where a - b gives a valid -3.
    if (a.isValid() && b.isValid())
        return DimValue(a.value() - b.value());
    return DimValue();
}

std::string DimValue::toString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
}

bool DimValue::fromText(const std::string & text, DimValue & v) {
    std::string t = ZBL::trim_copy(text, TRIM_CHARS);
    const std::string::size_type comma = t.find(',');
    // Accepts a decimal comma: "2,5" is read as 2.5.
    if (comma != std::string::npos)
        t[comma] = '.';
    std::istringstream in(t);
    DimValue parsed;
    in >> parsed;
    // Extraction fails only when there is no word, and v then keeps its value. Text such as "abc"
    // passes this test and makes v missing.
    if (in.fail())
        return false;
    v = parsed;
    return v.isValid();
}

DimValue & DimValue::operator=(const std::string & text) {
    fromText(text, *this);
    return *this;
}

bool DimValue::parseValuePair(const std::string & line, DimValue & a, DimValue & b) {
    std::istringstream in(line);
    std::string w1, w2;
    in >> w1 >> w2;
    // Both words are converted before the results are combined, so b is set even when a is
    // invalid. An absent word is empty and leaves its target unchanged.
    const bool va = fromText(w1, a);
    const bool vb = fromText(w2, b);
    return va && vb;
}

bool DimValue::parseValueQuad(const std::string & line, DimValue & a, DimValue & b,
                              DimValue & c, DimValue & d)
{
    std::istringstream in(line);
    std::string w[4];
    in >> w[0] >> w[1] >> w[2] >> w[3];
    const bool va = fromText(w[0], a);
    const bool vb = fromText(w[1], b);
    const bool vc = fromText(w[2], c);
    const bool vd = fromText(w[3], d);
    return va && vb && vc && vd;
}

void DimValue::serialize(std::ostream & out) const {
    binary_buffer::writeByte(out, isValid() ? 1 : 0);
    // A missing value writes 0.0 here, so its internal NaN pattern stays out of the stream.
    binary_buffer::writeDouble(out, value());
}

bool DimValue::deserialize(std::istream & in) {
    unsigned char flag;
    double x;
    if (!binary_buffer::readByte(in, flag) || !binary_buffer::readDouble(in, x))
        return false;
    // a missing value keeps no number of its own
    *this = flag != 0 ? DimValue(x) : DimValue();
    return true;
}


DimValue operator+(const DimValue & a, const DimValue & b) { return DimValue::sum(a, b); }
DimValue operator-(const DimValue & a, const DimValue & b) { DimValue r(a); return r -= b; }
DimValue operator*(const DimValue & a, const DimValue & b) { return DimValue::product(a, b); }
DimValue operator/(const DimValue & a, const DimValue & b) { return DimValue::quotient(a, b); }
DimValue operator-(const DimValue & v, double x) { DimValue r(v); return r -= x; }
// Turns x into a valid value first, so x minus a missing value is x.
DimValue operator-(double x, const DimValue & v) { DimValue r(x); return r -= v; }
DimValue operator*(const DimValue & v, double x) { DimValue r(v); return r *= x; }
DimValue operator*(double x, const DimValue & v) { DimValue r(v); return r *= x; }

bool operator==(const DimValue & a, const DimValue & b) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // The tolerance scales with the larger magnitude: 1 and 1 + 2^-52 are equal, 1 and 1 + 2^-51
    // are not.
    const double eps = 2.220446049250313e-16;
    return std::fabs(a.value() - b.value()) <= eps * std::max(std::fabs(a.value()), std::fabs(b.value()));
}

std::ostream & operator<<(std::ostream & out, const DimValue & v) {
    if (v.isValid())
        ZBL::writeNumber(out, v.value());
    else
        out << "NaN";
    // The blank is the separator that extraction splits on, so values written in a row can be read
    // back.
    out << ' ';
    return out;
}

std::istream & operator>>(std::istream & in, DimValue & v) {
    std::string word;
    // Consecutive blanks yield empty words, which are skipped. The last word needs no blank after
    // it, because it is kept when the stream ends.
    while (word.empty() && in.good()) {
        std::getline(in, word, ' ');
        word = ZBL::trim_copy(word, TRIM_CHARS);
    }
    if (word.empty()) {
        in.setstate(std::ios::failbit);
        return in;
    }
    v = valueOfWord(word);
    return in;
}
static_assert(sizeof(DimValue) == 8, "a value takes the 8 bytes of its double");
