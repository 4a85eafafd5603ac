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
    m_id = indexOf(name, "[Unit::set]");
}


const std::string & Unit::name() const {
    return UnitList::instance().retrieve(m_id)->name;
}


unsigned int Unit::baseUnitId() const {
    return UnitList::instance().retrieve(m_id)->base_id;
}


void Unit::relateTo(const Unit & other, double & factor, UnitData::operation_t & operation) const {
    if (m_id == other.m_id) {
        factor = 1;
        operation = UnitData::OP_MULTIPLY;
        return;
    }
    const UnitList & list = UnitList::instance();
    list.relate_units(*list.retrieve(m_id), *list.retrieve(other.m_id), factor, operation);
}


void Unit::relateTo(const std::string & otherName, double & factor, UnitData::operation_t & operation) const {
    relateTo(Unit(otherName), factor, operation);
}


std::ostream & operator<<(std::ostream & out, const Unit & unit) {
    return out << unit.name();
}


FormatString & FormatString::arg(const Unit & unit) {
    return arg(unit.name());
}


namespace detail {

namespace {

/*! Reads the characters of \a word (lower case) from \a sb, ignoring case.
    On a mismatch the characters taken are put back (as far as the buffer
    allows), so that the caller can read them again as a word. */
bool readWord(std::streambuf * sb, const char * word) {
    int taken = 0;
    for (; word[taken] != '\0'; ++taken) {
        const int c = sb->sgetc();
        if (c == std::char_traits<char>::eof())
            break;
        const char lc = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
        if (lc != word[taken])
            break;
        sb->sbumpc();
    }
    if (word[taken] == '\0')
        return true;
    while (taken-- > 0)
        sb->sungetc();
    return false;
}

} // namespace


bool readNumber(std::istream & in, double & value) {
    std::istream::sentry sentry(in);    // skips white space when the stream asks for it
    if (!sentry)
        return false;                   // the sentry has set the fail bit

    std::streambuf * sb = in.rdbuf();
    const int first = sb->sgetc();
    if (first == 'n' || first == 'N' || first == 'i' || first == 'I') {
        const bool isNan = (first == 'n' || first == 'N');
        bool ok = readWord(sb, isNan ? "nan" : "inf");
        const int next = sb->sgetc();
        if (ok && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
            // a word such as "nanometre" or "Infrared" is no number: give it back whole
            for (int i = 0; i < 3; ++i)
                sb->sungetc();
            ok = false;
        }
        if (!ok) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        value = isNan ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        return true;
    }

    // Extract through a second stream on the same buffer that carries the
    // classic locale, so that neither the caller's stream nor its buffer
    // change their locale.
    std::istream classic(nullptr);
    classic.imbue(std::locale::classic());
    classic.rdbuf(sb);
    double v;
    classic >> v;
    if (classic.fail()) {
        in.setstate(classic.eof() ? std::ios_base::failbit | std::ios_base::eofbit : std::ios_base::failbit);
        return false;
    }
    if (classic.eof()) {
        in.setstate(std::ios_base::eofbit);
    }
    else if (v == 1 && sb->sgetc() == '#') {
        // "1.#QNAN", the not-a-number text of our files
        if (!readWord(sb, "#qnan")) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        v = std::numeric_limits<double>::quiet_NaN();
    }
    value = v;
    return true;
}


void writeNumber(std::ostream & out, double value) {
    if (std::isnan(value)) {
        out << "1.#QNAN";
        return;
    }
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s.flags(out.flags());
    s.precision(out.precision());
    s << value;
    out << s.str();
}

} // namespace detail

} // namespace ZBL
