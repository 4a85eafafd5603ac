#ifndef BASE_UNITVECTOR_H
#define BASE_UNITVECTOR_H

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Unit.h"

namespace ZBL {

/*! A named list of floating-point values with one unit.

    The values are always held in \a unit: convert() changes the values and
    the unit together, and write() writes the values as held, followed by the
    name of \a unit (or, when asked, converted into the base unit of \a unit,
    followed by the base unit's name). So converting and then writing never
    changes the physical values: 0.3 in "m" converted into "mm" writes "300 mm".

    Text form (one line): the values separated by blanks, then the unit name.
    Binary form (little-endian): uint32 length of the name, the name's bytes,
    uint32 count, then count doubles in the vector's unit. The unit is not
    part of the binary form.
*/
class UnitVector {
public:
    /*! Largest name length accepted by readBinary(). */
    static const unsigned int MAX_BINARY_NAME_LENGTH = 10000;
    /*! Largest count of values accepted by readBinary(). */
    static const unsigned int MAX_BINARY_VALUE_COUNT = 10000000;

    /*! Empty name, unit "undefined", no values. */
    UnitVector() = default;

    /*! Empty name, the unit \a u and a copy of the values in [first, last). */
    template <typename InputIt>
    UnitVector(InputIt first, InputIt last, const Unit & u) : unit(u), values(first, last) {}

    /*! Empty name, the unit \a u and \a count values 0. */
    UnitVector(const Unit & u, std::size_t count) : unit(u), values(count, 0.0) {}

    /*! True when the vector holds no values. */
    bool empty() const { return values.empty(); }
    /*! Number of values. */
    std::size_t size() const { return values.size(); }

    double & operator[](std::size_t i) { return values[i]; }
    const double & operator[](std::size_t i) const { return values[i]; }

    /*! Removes all values and sets the unit to "undefined"; the name stays. */
    void clear();

    /*! Reads values and a unit from a line of text such as "10 20 mm".
        The numbers are read until a word is met that is no number whole: a
        unit name is the unit word (also "1/K", "---" or "-"), a word that
        begins with a number gives that number and the rest as unit word
        ("3mm" gives 3, then "mm"); "1.#QNAN" and "nan" read as not-a-number.
        - No number at all: throws ZBL::Exception "Error reading vector data.
          String was empty or did not contain any values (started with string
          or similar)!"; the vector is then empty and the unit unchanged.
        - No word after the numbers: the unit stays as it was.
        - With \a convertToBaseUnit: the word must be a unit name (else
          "Invalid vector unit '<word>'!"; the values stay as read, the unit
          unchanged); the values are then converted into its base unit and
          the vector ends in the base unit ("10 20 mm" gives 0.01 0.02 "m").
        - Without \a convertToBaseUnit: the word is dropped, the values stay as
          read and the unit becomes "undefined". */
    void read(const std::string & text, bool convertToBaseUnit);

    /*! Writes \a indent blanks, every value followed by one blank and, when
        \a writeUnit is true, the name of the unit; no line end. Numbers are
        written with the stream's flags and precision (classic locale).
        With \a inBaseUnit the values are converted into the base unit of
        \a unit first, and the base unit's name is written.
        A conversion error is reported as an error message and then throws
        ZBL::Exception "Error writing unit vector!"; nothing is written then. */
    void write(std::ostream & out, unsigned int indent, bool writeUnit, bool inBaseUnit = false) const;

    /*! The text write() gives with indent 0 on a default stream (six
        significant digits, general notation). */
    std::string toString(bool writeUnit, bool inBaseUnit = false) const;

    /*! Converts every value from \a unit into \a target and makes \a target
        the vector's unit. Nothing happens when \a target is the current unit.
        Special units go through convert_special(). On an error (units of
        different groups, square root of a negative value) the vector is
        unchanged. */
    void convert(const Unit & target);

    /*! Converts \a value from the vector's unit into the unit with index
        \a dstId of the same group, where either may be a special unit
        (clamped form: logarithmic values are limited at -50). Throws
        "Conversion error (square-root of negative number)!" for a negative
        value into a square-root unit; \a value is then unchanged. */
    void convert_special(unsigned int dstId, double & value) const;

    /*! Writes the binary form. Write errors show in the stream's state. */
    void writeBinary(std::ostream & out) const;

    /*! Reads the binary form; the unit is left as it was. A name longer than
        MAX_BINARY_NAME_LENGTH, more than MAX_BINARY_VALUE_COUNT values or a
        stream that ends early throw ZBL::Exception; the vector is then
        unchanged. */
    void readBinary(std::istream & in);

    std::string         name;       ///< Free text; part of the binary and XML forms only.
    Unit                unit;       ///< Unit of the values.
    std::vector<double> values;     ///< The values, in \a unit.
};

} // namespace ZBL

#endif // BASE_UNITVECTOR_H
