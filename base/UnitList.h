#ifndef BASE_UNITLIST_H
#define BASE_UNITLIST_H

#include <string>
#include <unordered_map>
#include <vector>

#include "base/ptr_list.h"

namespace ZBL {

class Unit;

/*! One unit of the unit list.

    A value in this unit equals the value in the base unit of its group plus
    \a factor (OP_ADD), minus \a factor (OP_SUBTRACT), times \a factor
    (OP_MULTIPLY) or divided by \a factor (OP_DIVIDE). Special units
    (square-root and logarithmic units, OP_SPECIAL, factor 0) are converted
    by UnitList::convert_special(). A base unit has OP_NONE and factor 1.
*/
struct UnitData {
    /*! How a unit follows from the base unit of its group. */
    enum operation_t {
        OP_NONE     = 0,    ///< base unit
        OP_ADD      = 1,
        OP_SUBTRACT = 2,
        OP_MULTIPLY = 3,
        OP_DIVIDE   = 4,
        OP_SPECIAL  = 5     ///< square-root and logarithmic units
    };

    UnitData(unsigned int id_, const std::string & name_, unsigned int baseId, double factor_, operation_t op)
        : id(id_), name(name_), base_id(baseId), factor(factor_), operation(op) {}

    unsigned int    id;         ///< Index of the unit, equal to its position in the list.
    std::string     name;       ///< Name (UTF-8), compared byte for byte.
    unsigned int    base_id;    ///< Index of the base unit of the group.
    double          factor;     ///< Factor or offset of the operation.
    operation_t     operation;  ///< Operation that leads from the base unit to this unit.
};

/*! The built-in definition of all units.
    Groups are separated by ";". Within a group, tokens are separated by
    blanks and tabs: the base unit's name, then triples of operator ("*", "/",
    "+", "-", or "%" for a special unit), factor and unit name.
    The order of the units is part of the binary file formats, which store
    unit indices: never reorder or insert, only append groups at the end. */
extern const char * const DEFAULT_UNITS;

/*! The process-wide list of all units, built once from DEFAULT_UNITS.

    Units are held in index order; a unit's index is its position. The list
    never changes once built, so callers only read it: they hold ZBL::Unit
    values and convert through convert(), Unit::relateTo() and relatedUnits().
*/
class UnitList : protected ptr_list<UnitData> {
public:
    typedef ptr_list<UnitData>::const_iterator const_iterator;

    /*! The process-wide list; the first call builds it. When building fails,
        the exception leaves this function and the next call tries again. */
    static UnitList & instance();

    ~UnitList() override;

    /*! Fills the list from DEFAULT_UNITS (an existing content is replaced). */
    void read_default();

    /*! Number of units. */
    std::size_t size() const { return ptr_list<UnitData>::size(); }
    const_iterator begin() const { return ptr_list<UnitData>::begin(); }
    const_iterator end() const { return ptr_list<UnitData>::end(); }

    /*! The unit with index \a index. Throws ZBL::Exception
        "[UnitList::retrieve]  Unit index <i> out of range 0..<n-1>!" when the
        index is not smaller than the number of units. */
    const UnitData * retrieve(unsigned int index) const;

    /*! The unit named \a name (case-sensitive), or null when there is none. */
    const UnitData * find(const std::string & name) const;

    /*! The operation and factor that turn a value in \a src into a value in
        \a dst: OP_NONE (unchanged), OP_ADD (add \a factor), OP_MULTIPLY
        (multiply by \a factor) or OP_SPECIAL (convert_special()).
        Throws ZBL::Exception for units of different groups, for additive
        mixed with multiplicative units and for a zero divisor. */
    void relate_units(const UnitData & src, const UnitData & dst,
                      double & factor, UnitData::operation_t & operation) const;

    /*! Converts \a value in place from the unit with index \a srcId into the
        unit with index \a dstId. On an error \a value is unchanged. */
    void convert(unsigned int srcId, unsigned int dstId, double & value) const;

    /*! Converts \a value in place from \a src into \a dst.
        On an error \a value is unchanged. */
    void convert(const UnitData & src, const UnitData & dst, double & value) const;

    /*! Converts \a value in place from \a src into \a dst, where at least one
        of both is a special unit of the same group. Strict: a value that has
        no square root or logarithm throws ZBL::Exception and \a value is
        unchanged. */
    void convert_special(const UnitData & src, const UnitData & dst, double & value) const;

    /*! Fills \a units (emptied first) in index order with every unit of the
        group of \a unit, leaving out \a unit itself when \a excludeSelf is
        true. Returns true when at least one unit was added. */
    bool relatedUnits(const Unit & unit, std::vector<Unit> & units, bool excludeSelf) const;

protected:
    /*! Builds a list from the definition text \a definition (used by the
        process-wide list with DEFAULT_UNITS, and by tests of the rules). */
    explicit UnitList(const std::string & definition);

    /*! Replaces the content by the units defined in \a definition.
        Throws ZBL::Exception "Duplicate unit '<name>' defined." for a name
        defined twice, and the number conversion error for a factor that is
        no number; a unit with factor 0 that is not special is skipped with a
        warning. */
    void read(const std::string & definition);

private:
    /*! Direct access by index; the list itself is linked. */
    std::vector<const UnitData*> m_byIndex;
    /*! Direct access by name (names are unique). */
    std::unordered_map<std::string, const UnitData*> m_byName;
};

} // namespace ZBL

#endif // BASE_UNITLIST_H
