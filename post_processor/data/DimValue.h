#ifndef POST_PROCESSOR_DATA_DIMVALUE_H
#define POST_PROCESSOR_DATA_DIMVALUE_H

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>

/*! One number of a data set (a time, a coordinate, a value) with a flag that
    tells whether it is a real data value. Missing values, texts that did not
    convert and results of operations on missing values are invalid; they
    are written "NaN" in text.

    Arithmetic and comparisons fix how missing values propagate:
    - a += b, a -= b: valid when either side is valid (an invalid operand
      counts with its stored number); both invalid leave a unchanged;
    - a *= b, a /= b: valid only when both are; otherwise a becomes invalid 0;
    - a *= x (double): an invalid a stays invalid and unchanged;
    - a -= x (double): always valid;
    - difference(a, b): valid only when both are (unlike a - b);
    - a < b, a > b: true only when both are valid and the numbers compare so;
    - a == b: both invalid, or both valid and equal within 2^-52 relative.
    A double x takes part as a valid value of x.

    Binary form: 9 bytes, the flag (0 or 1) and the little-endian double.

    In memory a value takes the 8 bytes of its double: a missing value is
    one NaN bit pattern that no arithmetic produces (a valid value given
    with exactly that pattern is stored as the ordinary quiet NaN), and its
    number is 0. Data sets thus hold about 8 bytes per value.
*/
class DimValue {
public:
    /*! Invalid 0.0 (also every fresh element of a container). */
    DimValue() = default;
    /*! 0.0 with the validity \a valid. */
    explicit DimValue(bool valid) : m_bits(valid ? 0 : INVALID_BITS) {}
    /*! \a value, valid. */
    DimValue(double value) : m_bits(bitsOf(value)) {}
    /*! \a value as a double, valid. */
    DimValue(int value) : m_bits(bitsOf(static_cast<double>(value))) {}

    /*! The stored number, regardless of validity (0 for a missing value). */
    double value() const {
        if (m_bits == INVALID_BITS)
            return 0.0;
        double x;
        std::memcpy(&x, &m_bits, sizeof x);
        return x;
    }
    explicit operator double() const { return value(); }
    /*! The 8 bytes held as a double: value() for a valid value, a NaN for
        a missing one. */
    double storedNumber() const {
        double x;
        std::memcpy(&x, &m_bits, sizeof x);
        return x;
    }
    bool isValid() const { return m_bits != INVALID_BITS; }
    /*! Stores \a x and marks the value valid. */
    void set(double x) { m_bits = bitsOf(x); }

    DimValue operator+=(const DimValue & b);
    DimValue operator-=(const DimValue & b);
    DimValue operator*=(const DimValue & b);
    DimValue operator/=(const DimValue & b);
    DimValue operator*=(double x);
    DimValue operator-=(double x);

    static DimValue sum(const DimValue & a, const DimValue & b);
    static DimValue product(const DimValue & a, const DimValue & b);
    static DimValue quotient(const DimValue & a, const DimValue & b);
    /*! a - b, valid only when both are valid; otherwise invalid 0. */
    static DimValue difference(const DimValue & a, const DimValue & b);

    /*! What the insertion operator writes into a fresh text stream,
        trailing blank included: "2.5 " or "NaN ". */
    std::string toString() const;

    /*! Parses \a text (blanks, tabs, line ends trimmed; the first ","
        read as "."). Returns the validity of the parsed value; false with
        \a v unchanged when the text holds nothing to parse. */
    static bool fromText(const std::string & text, DimValue & v);
    /*! Runs fromText() on \a text and returns the value. */
    DimValue & operator=(const std::string & text);

    /*! The first two (four) whitespace-separated words of \a line parsed by
        fromText(); true only when all of them are valid. */
    static bool parseValuePair(const std::string & line, DimValue & a, DimValue & b);
    static bool parseValueQuad(const std::string & line, DimValue & a, DimValue & b,
                               DimValue & c, DimValue & d);

    /*! Writes the 9-byte binary form. */
    void serialize(std::ostream & out) const;
    /*! Reads the 9-byte binary form; false (value unchanged) when the
        stream ends early. */
    bool deserialize(std::istream & in);

private:
    /// The bit pattern of a missing value: a signalling NaN with a payload.
    static constexpr std::uint64_t INVALID_BITS = 0x7FF4D1A0C0FFEE01ull;
    /// The bit pattern of the quiet NaN that stands in for INVALID_BITS.
    static constexpr std::uint64_t QUIET_NAN_BITS = 0x7FF8000000000000ull;

    static std::uint64_t bitsOf(double x) {
        std::uint64_t b;
        std::memcpy(&b, &x, sizeof b);
        return b == INVALID_BITS ? QUIET_NAN_BITS : b;
    }

    std::uint64_t   m_bits = INVALID_BITS;
};

DimValue operator+(const DimValue & a, const DimValue & b);
DimValue operator-(const DimValue & a, const DimValue & b);
DimValue operator*(const DimValue & a, const DimValue & b);
DimValue operator/(const DimValue & a, const DimValue & b);
DimValue operator-(const DimValue & v, double x);
DimValue operator-(double x, const DimValue & v);
DimValue operator*(const DimValue & v, double x);
DimValue operator*(double x, const DimValue & v);

// inline: the extremes of a data set compare every value
inline bool operator<(const DimValue & a, const DimValue & b) {
    return a.isValid() && b.isValid() && a.value() < b.value();
}
inline bool operator>(const DimValue & a, const DimValue & b) {
    return a.isValid() && b.isValid() && a.value() > b.value();
}
bool operator==(const DimValue & a, const DimValue & b);
inline bool operator!=(const DimValue & a, const DimValue & b) { return !(a == b); }
inline bool operator<=(const DimValue & a, const DimValue & b) { return a < b || a == b; }
inline bool operator>=(const DimValue & a, const DimValue & b) { return a > b || a == b; }

/*! A valid value in the stream's number format (classic locale), an
    invalid one as "NaN"; one blank follows in both cases. */
std::ostream & operator<<(std::ostream & out, const DimValue & v);
/*! Reads one blank-separated word (runs of blanks skipped), trims it and
    converts it: "NaN", "1.#QNAN" and texts that are no number give an
    invalid value. Never throws. */
std::istream & operator>>(std::istream & in, DimValue & v);

#endif // POST_PROCESSOR_DATA_DIMVALUE_H
