/*
 * Keeps a unit as a bare index and fetches its name, base unit and conversions from the
 * process-wide UnitList on demand. Indices and names are checked once, on entry through a
 * constructor or set(); later queries use the stored index without another check here. A stored
 * index therefore keeps its meaning only while the list's entries keep their positions.
 */
#include "base/Unit.h"

#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"

namespace ZBL {

namespace {

/*! Checks an index against the unit list; throws at \a location. */
void checkIndex(unsigned int id, const char * location) {
    const std::size_t count = UnitList::instance().size();
    // The bound in the message is computed signed, so an empty list shows -1 instead of a wrapped
    // huge number.
    if (id >= count)
        throw Exception(FormatString("Unit index %1 out of range 0..%2.")
                        .arg(id).arg(static_cast<long long>(count) - 1), location);
}

/*! Index of the unit named \a name; throws at \a location when there is none. */
unsigned int indexOf(const std::string & name, const char * location) {
    const UnitData * u = UnitList::instance().find(name);
    if (u == nullptr)
        throw Exception(FormatString("Unit '%1' not found.").arg(name), location);
    return u->id;
}

} // namespace


Unit::Unit(unsigned int id) {
    checkIndex(id, "[Unit::Unit]");
    m_id = id;
}


Unit::Unit(const std::string & name)
    : m_id(indexOf(name, "[Unit::Unit]"))
{
}


void Unit::set(unsigned int id) {
    checkIndex(id, "[Unit::set]");
    m_id = id;
}


void Unit::set(const std::string & name) {
    // indexOf() throws before the assignment happens, which is what preserves the old index.
    m_id = indexOf(name, "[Unit::set]");
}


const std::string & Unit::name() const {
    return UnitList::instance().retrieve(m_id)->name;
}


unsigned int Unit::baseUnitId() const {
    return UnitList::instance().retrieve(m_id)->base_id;
}


void Unit::relateTo(const Unit & other, double & factor, UnitData::operation_t & operation) const {
    // Equal indices are answered without consulting the list, so even "undefined" relates to
    // itself.
    if (m_id == other.m_id) {
        factor = 1;
        operation = UnitData::OP_MULTIPLY;
        return;
    }
    const UnitList & list = UnitList::instance();
    list.relate_units(*list.retrieve(m_id), *list.retrieve(other.m_id), factor, operation);
}


void Unit::relateTo(const std::string & otherName, double & factor, UnitData::operation_t & operation) const {
    // The temporary Unit does the lookup, so an unknown name is reported at "[Unit::Unit]" with
    // factor and operation still untouched.
    relateTo(Unit(otherName), factor, operation);
}


std::ostream & operator<<(std::ostream & out, const Unit & unit) {
    return out << unit.name();
}


// Forwards to the text overload, so a unit fills a placeholder with its name, not its index.
FormatString & FormatString::arg(const Unit & unit) {
    return arg(unit.name());
}




} // namespace ZBL
