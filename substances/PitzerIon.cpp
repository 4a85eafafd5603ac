/*
 * Parses the text of one ion entry into a PitzerIon. read() first takes three lines, then parses
 * each through its own stream, so a value missing from one line cannot be borrowed from the next.
 * It stops at the first bad line and does not call clear(), so fields read before that keep their
 * new values.
 */
#include "substances/PitzerIon.h"

#include <istream>
#include <locale>
#include <sstream>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

std::istream & operator>>(std::istream & in, PitzerIon::chargeType_t & chargeType) {
    std::string word;
    // With no word left the stream is already in the fail state, which the caller tests.
    if (!(in >> word))
        return in;
    if (word == "CATION")
        chargeType = PitzerIon::CATION;
    else if (word == "ANION")
        chargeType = PitzerIon::ANION;
    else
        in.setstate(std::ios_base::failbit);
    return in;
}


PitzerIon::PitzerIon() {
    clear();
}


void PitzerIon::clear() {
    m_name.clear();
    m_chargeType = UNDEFINED;
    m_charge = 0;
    m_molarMass = UNDEFINED_VALUE;
    m_volumeCoefficients.fill(UNDEFINED_VALUE);
}


bool PitzerIon::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    std::string line1, line2, line3;
    // A short entry leaves the line empty, and the parsing below then reports it as missing data.
    if (!std::getline(in, line1))
        line1.clear();
    if (!std::getline(in, line2))
        line2.clear();
    if (!std::getline(in, line3))
        line3.clear();

    std::istringstream l1(line1);
    std::string keyword;
    l1 >> keyword;
    if (keyword != ENTITY_KEYWORD) {
        errmsg += std::string("[PitzerIon::read]  Expected keyword '") + ENTITY_KEYWORD + "' in line '" + line1 + "'.\n";
        return false;
    }
    if (!(l1 >> m_name >> m_chargeType)) {
        errmsg += "[PitzerIon::read]  Missing or invalid data in line '" + line1 + "'.\n";
        return false;
    }

    std::istringstream l2(line2);
    // The classic locale fixes the full stop as decimal separator, whatever the global locale is.
    l2.imbue(std::locale::classic());
    if (!(l2 >> m_charge >> m_molarMass)) {
        errmsg += "[PitzerIon::read]  Invalid or missing data in entry '" + m_name + "', got '" + line2 + "'.\n";
        return false;
    }

    std::istringstream l3(line3);
    l3.imbue(std::locale::classic());
    for (double & c : m_volumeCoefficients)
        l3 >> c;
    // A failed extraction makes the later ones fail too, so one test covers all six.
    if (!l3) {
        errmsg += "[PitzerIon::read]  Invalid or missing data in entry '" + m_name + "', got '" + line3 + "'.\n";
        return false;
    }
    return true;
}

} // namespace SALT_LIB
