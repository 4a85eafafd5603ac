/*
 * Converts a named number between the unit a user writes and the base unit it is held in, and
 * moves it to and from text and a binary record. Text input and the set() overloads end in
 * set(value, unit), which converts the member in place; text output and get_value() convert a
 * copy. The binary record holds the base value, so neither direction converts. Bound checks match
 * name and base unit first, then test() compares the held numbers directly. Failures come back as
 * false from set() or as an Exception, and an unknown unit name throws even from set().
 */
#include "base/Parameter.h"

#include <cstring>
#include <iomanip>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <vector>

#include "base/Exception.h"
#include "base/StringUtils.h"
#include "base/FormatString.h"
#include "platform/SystemError.h"

namespace ZBL {

namespace {

/*! Reads \a size bytes into \a dest; false when the stream ends early. */
bool readBytes(std::istream & in, void * dest, std::size_t size) {
    in.read(static_cast<char *>(dest), static_cast<std::streamsize>(size));
    // A short read sets the fail state, so a stream that ended early also fails later reads.
    return static_cast<bool>(in) && in.gcount() == static_cast<std::streamsize>(size);
}

/*! Writes the bytes of \a v as they lie in memory (the binary forms are
    little-endian, the byte order of the hosts this program runs on). */
template <typename T>
void writeRaw(std::ostream & out, const T & v) {
    // Copies raw memory, so T must be a plain type of fixed width; a pointer or a string object
    // would write addresses instead of content.
    out.write(reinterpret_cast<const char *>(&v), sizeof(T));
}

} // namespace


Parameter::Parameter(const std::string & name_, double value_, const Unit & unit)
    : name(name_), value(value_), IO_unit(unit)
{
    // Id 0 skips the conversion and keeps the number as given; set() has no such exception.
    if (unit.id() != 0)
        UnitList::instance().convert(unit.id(), unit.baseUnitId(), value);
}


Parameter::Parameter(const std::string & name_, double value_, const std::string & unitName)
    : Parameter(name_, value_, Unit(unitName))
{
}


bool Parameter::set(double value_, const Unit & unit, std::string * errmsg) {
    value = value_;
    // Assigned before the conversion is tried, so after a false result IO_unit is already the new
    // unit.
    IO_unit = unit;
    try {
        UnitList::instance().convert(unit.id(), unit.baseUnitId(), value);
    }
    catch (Exception & ex) {
        if (errmsg != nullptr)
            *errmsg = ex.what();
        return false;
    }
    return true;
}


bool Parameter::set(const std::string & name_, double value_, const Unit & unit, std::string * errmsg) {
    // The new name stays even when the conversion below fails.
    name = name_;
    return set(value_, unit, errmsg);
}


bool Parameter::set(const std::string & name_, double value_, const std::string & unitName,
                    std::string * errmsg)
{
    const Unit unit(unitName); // an unknown unit throws
    return set(name_, value_, unit, errmsg);
}


bool Parameter::set(const std::string & name_, const std::string & text, std::string * errmsg) {
    std::istringstream in(text);
    // A new stream takes the global locale; the classic one keeps parsing independent of it.
    in.imbue(std::locale::classic());
    double number = 0;
    std::string unitName;
    const bool numberRead = readNumber(in, number);
    if (numberRead)
        in >> unitName;
    if (!numberRead || unitName.empty() || in.fail()) {
        if (errmsg != nullptr)
            *errmsg = FormatString("Error reading parameter from string '%1'.").arg(text).str();
        if (numberRead)
            value = number; // as read, unconverted
        return false;
    }
    const Unit unit(unitName); // an unknown unit throws
    return set(name_, number, unit, errmsg);
}


double Parameter::get_value(const Unit & u) const {
    double v = value;
    try {
        // The source is the base unit, not IO_unit itself: 293.15 held for "C" is already in "K"
        // and gives 20 when asked for in "C".
        UnitList::instance().convert(IO_unit.baseUnitId(), u.id(), v);
    }
    catch (Exception & ex) {
        throw Exception(ex, FormatString("Error converting unit in parameter '%1'.").arg(name),
                        "[Parameter::get_value]");
    }
    return v;
}


double Parameter::get_IO_value() const {
    return get_value(IO_unit);
}


Unit Parameter::unit() const {
    return Unit(IO_unit.baseUnitId());
}


void Parameter::read(std::istream & in, bool valueOnly) {
    const char * const FUNC_ID = "[Parameter::read]";
    std::string newName;
    std::string separator;
    std::string unitName;
    double number = 0;
    if (!valueOnly)
        in >> newName >> separator;
    readNumber(in, number);
    in >> unitName;
    // Extraction from a failed stream reads nothing and leaves it failed, so a missing name or
    // separator still shows here, after the last token.
    if (in.fail() || in.bad())
        throw Exception("Error reading parameter.", FUNC_ID);

    const Unit unit(unitName); // an unknown unit throws
    std::string errmsg;
    if (!set(number, unit, &errmsg))
        throw Exception(errmsg, FUNC_ID);
    if (!valueOnly)
        name = newName;
}


void Parameter::write(std::ostream & out, unsigned int indent, unsigned int nameWidth, bool writeName) const {
    double v = value;
    UnitList::instance().convert(IO_unit.baseUnitId(), IO_unit.id(), v);
    out << std::string(indent, ' ');
    // The width applies to the name alone and is a minimum: "T" with nameWidth 4 gives "T", three
    // blanks and " = ", while a longer name is written in full.
    if (!name.empty() && writeName)
        out << std::left << std::setw(static_cast<int>(nameWidth)) << name << " = ";
    writeNumber(out, v);
    out << ' ' << IO_unit.name() << '\n';
}


void Parameter::writeBinary(std::ostream & out) const {
    const std::int32_t n = static_cast<std::int32_t>(name.size());
    writeRaw(out, n);
    if (n > 0)
        out.write(name.data(), n);
    writeRaw(out, value);
    // Only the index is stored, so the record reads back correctly only with a unit list that
    // numbers its units alike.
    const std::uint32_t id = IO_unit.id();
    writeRaw(out, id);
}


void Parameter::readBinary(std::istream & in) {
    const char * const FUNC_ID = "[Parameter::readBinary]";
    // Read into locals: a damaged or short stream leaves the parameter as it was.
    std::int32_t n = 0;
    // The length is checked before it sizes the buffer, so a damaged record cannot ask for a huge
    // or negative allocation.
    if (!readBytes(in, &n, sizeof(n)) || n < 0 || n > MAX_BINARY_NAME_LENGTH)
        throw Exception("Error reading name size.", FUNC_ID);
    std::string newName;
    if (n > 0) {
        // The extra zero byte ends the text for the assignment from buf.data(), since the stored
        // name has no terminator.
        std::vector<char> buf(static_cast<std::size_t>(n) + 1, '\0');
        if (!readBytes(in, buf.data(), static_cast<std::size_t>(n)))
            throw Exception("Error reading from input stream!", FUNC_ID);
        newName = buf.data(); // up to the first zero byte
    }
    double newValue = 0;
    std::uint32_t id = 0;
    if (!readBytes(in, &newValue, sizeof(newValue)) || !readBytes(in, &id, sizeof(id)))
        throw Exception("Error reading from input stream!", FUNC_ID);
    Unit newUnit;
    newUnit.set(id); // an index outside the unit list throws
    // Members change only from here on, after the reads and the unit lookup have succeeded.
    name.swap(newName);
    value = newValue;
    IO_unit = newUnit;
}


void Parameter::clear() {
    name.clear();
    value = 0;
    IO_unit = Unit();
}


namespace {

/*! The first two steps of both bound checks: the limit's name and a unit of
    the same group. */
void checkNameAndUnit(const Parameter & p, const Parameter & limit, const char * location) {
    // The empty name is tested separately so that an unset parameter fails even against a nameless
    // limit.
    if (p.name.empty() || p.name != limit.name)
        throw Exception(limit.name + " is required", location);
    // Comparing base units lets "C" be checked against a limit in "K", and makes the two held
    // values directly comparable.
    if (p.IO_unit.baseUnitId() != limit.IO_unit.baseUnitId())
        throw Exception("Invalid or unrecognized unit in parameter '" + limit.name +
                        "' (must be convertible into " + Unit(limit.IO_unit.baseUnitId()).name() + ")",
                        location);
}

} // namespace


void Parameter::checkIfValueIsLowerBound(const Parameter & limit, bool inclusive) const {
    checkNameAndUnit(*this, limit, "[Parameter::checkIfValueIsLowerBound]");
    test(limit, inclusive ? 1 : 0);
}


void Parameter::checkIfValueIsUpperBound(const Parameter & limit, bool inclusive) const {
    checkNameAndUnit(*this, limit, "[Parameter::checkIfValueIsUpperBound]");
    // Here the inclusive kind is the lower number, the reverse of the pair 1 and 0 used for the
    // other bound.
    test(limit, inclusive ? 2 : 3);
}


void Parameter::test(const Parameter & limit, int kind) const {
    const char * message = nullptr;
    // Each condition is a negated requirement, so a not-a-number value, for which every comparison
    // is false, is reported as out of range.
    switch (kind) {
        case 0 : if (!(value <  limit.value)) message = "Parameter '%1' out of range (must be < %2 %3)."; break;
        case 1 : if (!(value <= limit.value)) message = "Parameter '%1' out of range (must be <= %2 %3)."; break;
        case 2 : if (!(value >= limit.value)) message = "Parameter '%1' out of range (must be >= %2 %3)."; break;
        case 3 : if (!(value >  limit.value)) message = "Parameter '%1' out of range (must be > %2 %3)."; break;
        default : ;
    }
    // The limit is shown in its own IO_unit: one held as 293.15 with unit "C" appears as 20 C.
    if (message != nullptr)
        throw Exception(FormatString(message).arg(name).arg(limit.get_IO_value()).arg(limit.IO_unit),
                        "[Parameter::test]");
}


std::string WinErrorMessage(unsigned int errorCode) {
    int code = static_cast<int>(errorCode);
    // The last error is fetched before any other work, because later calls may overwrite it.
    if (code == 0)
        code = PLATFORM::lastSystemError();
    std::string text;
    if (PLATFORM::systemErrorText(code, text))
        return text;
    return "Cannot retrieve error message with id " + std::to_string(code);
}

} // namespace ZBL
