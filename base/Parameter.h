#ifndef BASE_PARAMETER_H
#define BASE_PARAMETER_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "base/Unit.h"

namespace ZBL {

/*! A named physical value: a keyword name, a number and the unit in which
    the number is read and shown.

    The value is always held in the base unit of IO_unit (20 "C" is held as
    293.15 in "K"), so computations never convert; conversion happens only
    when a value is set, asked for in a unit, read or written.

    Text form (one keyword line): name, " = ", number, blank, unit name.
    Binary form (little-endian): int32 length of the name, the name's bytes,
    the value as double (in the base unit), uint32 index of IO_unit.
*/
class Parameter {
public:
    /*! Largest name length accepted by readBinary(). */
    static const std::int32_t MAX_BINARY_NAME_LENGTH = 10000;

    /*! Empty name, value 0, unit "undefined". */
    Parameter() = default;

    /*! The parameter \a name with \a value given in \a unit (converted into
        the base unit of \a unit, except for the unit "undefined").
        Conversion errors throw ZBL::Exception. */
    Parameter(const std::string & name, double value, const Unit & unit);

    /*! As above with the unit given by name; a name that is no unit throws
        "Unit '<name>' not found.". */
    Parameter(const std::string & name, double value, const std::string & unitName);

    /*! Stores \a value given in \a unit: IO_unit becomes \a unit and the value
        is converted into its base unit. When the conversion fails, \a errmsg
        (if given) receives the error text and the result is false; the value
        then stays unconverted. */
    bool set(double value, const Unit & unit, std::string * errmsg = nullptr);

    /*! Assigns \a name, then as set(value, unit, errmsg). */
    bool set(const std::string & name, double value, const Unit & unit, std::string * errmsg = nullptr);

    /*! As above with the unit given by name. A name that is no unit throws
        ZBL::Exception "Unit '<name>' not found." (\a errmsg is not used). */
    bool set(const std::string & name, double value, const std::string & unitName,
             std::string * errmsg = nullptr);

    /*! Sets the parameter from a text of a number and a unit name, such as
        "20 C" (anything after the unit is ignored). Without a number or a
        unit the result is false and \a errmsg (if given) receives "Error
        reading parameter from string '<text>'."; name and unit then keep
        their contents (a number read without unit is kept, unconverted).
        A unit name that is no unit throws "Unit '<name>' not found.". */
    bool set(const std::string & name, const std::string & text, std::string * errmsg = nullptr);

    /*! The value converted into \a u. Throws ZBL::Exception "Error converting
        unit in parameter '<name>'." (with the cause before it) when \a u
        cannot be related to IO_unit. */
    double get_value(const Unit & u) const;

    /*! The value in IO_unit, the number as the user sees it. */
    double get_IO_value() const;

    /*! The base unit of IO_unit: the unit in which \a value is held. */
    Unit unit() const;

    /*! Reads "NAME = 20 C" (any single separator token), or "20 C" when
        \a valueOnly is true. Throws ZBL::Exception "Error reading parameter."
        when a token is missing or the number does not parse (the unit is
        mandatory), and "Unit '<name>' not found." for an unknown unit; the
        parameter is then unchanged. The name is assigned last. */
    void read(std::istream & in, bool valueOnly = false);

    /*! Writes one line: \a indent blanks; when the name is not empty and
        \a writeName is true, the name left-aligned in \a nameWidth characters
        and " = "; the value in IO_unit (stream's flags and precision, classic
        locale), a blank, the unit name and a line end. The stream keeps the
        left-alignment flag. */
    void write(std::ostream & out, unsigned int indent = 0, unsigned int nameWidth = 0,
               bool writeName = true) const;

    /*! Writes the binary form. Write errors show in the stream's state. */
    void writeBinary(std::ostream & out) const;

    /*! Reads the binary form (the value is taken as stored, in the base unit).
        Throws ZBL::Exception at "[Parameter::readBinary]": "Error reading name
        size." for a negative, too long (above MAX_BINARY_NAME_LENGTH) or
        unreadable length, "Error reading from input stream!" when the stream
        ends early; and "Unit index <i> out of range 0..<n>." for an unknown
        unit index. The parameter is unchanged after a failure. */
    void readBinary(std::istream & in);

    /*! Empty name, value 0, unit "undefined". */
    void clear();

    /*! Requires the value to lie below \a limit (the limit is its maximum;
        \a inclusive admits the limit). Throws "<limit name> is required"
        when the names differ (a parameter never read has an empty name),
        "Invalid or unrecognized unit in parameter '...' (must be convertible
        into ...)" for units of another group, and the messages of test(). */
    void checkIfValueIsLowerBound(const Parameter & limit, bool inclusive) const;

    /*! Requires the value to lie above \a limit (the limit is its minimum);
        otherwise as checkIfValueIsLowerBound(). */
    void checkIfValueIsUpperBound(const Parameter & limit, bool inclusive) const;

    /*! Compares the value with the value of \a limit (same base unit):
        kind 0 requires value < limit, 1 value <= limit, 2 value >= limit and
        3 value > limit; any other kind checks nothing. Throws ZBL::Exception
        "Parameter '<name>' out of range (must be <op> <limit> <unit>)." at
        "[Parameter::test]". */
    void test(const Parameter & limit, int kind) const;

    std::string name;       ///< Keyword name; empty when never given or cleared.
    double      value = 0;  ///< Value in the base unit of IO_unit.
    Unit        IO_unit;    ///< Unit of input and output.
};

/*! Text of the system error code \a errorCode (the calling thread's last
    error when 0), or "Cannot retrieve error message with id <code>" when the
    system has no text for it. */
std::string WinErrorMessage(unsigned int errorCode);

/*! The 64-bit integer made of a low and a high 32-bit half. */
inline std::uint64_t combine64(std::uint32_t low, std::uint32_t high) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

} // namespace ZBL

#endif // BASE_PARAMETER_H
