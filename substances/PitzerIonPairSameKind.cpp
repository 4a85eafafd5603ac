/*
 * Parses one entry for two ions from a single stream, so its line layout does not matter. read()
 * leaves m_kind alone: it keeps the UNDEFINED from clear() unless other code sets it.
 */
#include "substances/PitzerIonPairSameKind.h"

#include <locale>
#include <sstream>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

PitzerIonPairSameKind::PitzerIonPairSameKind() {
    clear();
}


void PitzerIonPairSameKind::clear() {
    m_kind = PitzerIon::UNDEFINED;
    m_ion1.clear();
    m_ion2.clear();
    m_theta.fill(UNDEFINED_VALUE);
}


bool PitzerIonPairSameKind::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    in.imbue(std::locale::classic());
    std::string keyword;
    if (!(in >> keyword >> m_ion1 >> m_ion2) || keyword != ENTITY_KEYWORD) {
        errmsg += std::string("[PitzerIonPairSameKind::read]  Missing keyword '") + ENTITY_KEYWORD
                + "' or species id name in entry '" + entry + "'.\n";
        return false;
    }
    for (double & v : m_theta)
        in >> v;
    // The fail state sticks, so this one test covers all six coefficients; words after the sixth
    // are ignored.
    if (!in) {
        errmsg += "[PitzerIonPairSameKind::read]  Invalid or missing data in entry '" + entry + "'.\n";
        return false;
    }
    return true;
}

} // namespace SALT_LIB
