#ifndef BASE_UNIT_H
#define BASE_UNIT_H

#include <iosfwd>
#include <string>

#include "base/UnitList.h"

namespace ZBL {

/*! A physical unit, named by its index in the process-wide unit list.

    A small value type: two units are equal when their indices are equal.
    The index is what binary forms of values with units store. A default
    unit is "undefined" (index 0).
*/
class Unit {
public:
    /*! The unit "undefined" (index 0). */
    Unit() = default;

    /*! The unit with index \a id. Throws ZBL::Exception
        "Unit index <id> out of range 0..<n-1>." at "[Unit::Unit]". */
    explicit Unit(unsigned int id);

    /*! The unit named \a name (case-sensitive). Throws ZBL::Exception
        "Unit '<name>' not found." at "[Unit::Unit]". */
    explicit Unit(const std::string & name);

    /*! Sets the unit by index; the same check as the constructor, at
        "[Unit::set]". On an error the unit keeps its index. */
    void set(unsigned int id);

    /*! Sets the unit by name; the same check as the constructor, at
        "[Unit::set]". On an error the unit keeps its index. */
    void set(const std::string & name);

    /*! Index of the unit in the unit list. */
    unsigned int id() const { return m_id; }

    /*! Name of the unit. */
    const std::string & name() const;

    /*! Index of the base unit of the unit's group. */
    unsigned int baseUnitId() const;

    /*! The base unit of the unit's group (the unit itself for a base unit). */
    Unit baseUnit() const { return Unit(baseUnitId()); }

    /*! The operation and factor that turn a value in this unit into a value
        in \a other (see UnitList::relate_units()). A unit related to itself
        gives factor 1 and OP_MULTIPLY. Throws ZBL::Exception when the units
        cannot be related. */
    void relateTo(const Unit & other, double & factor, UnitData::operation_t & operation) const;

    /*! As above with the other unit given by name; a name that is no unit
        throws "Unit '<name>' not found.". */
    void relateTo(const std::string & otherName, double & factor, UnitData::operation_t & operation) const;

    bool operator==(const Unit & other) const { return m_id == other.m_id; }
    bool operator!=(const Unit & other) const { return m_id != other.m_id; }

private:
    unsigned int m_id = 0;
};

/*! Writes the unit's name. */
std::ostream & operator<<(std::ostream & out, const Unit & unit);




} // namespace ZBL

#endif // BASE_UNIT_H
