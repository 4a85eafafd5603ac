/*
 * Parses one entry for three ions from a single stream, with line breaks counting as blanks.
 * read() does not reset the object, so after a failure it can hold a mix of new and earlier
 * values.
 */
#include "substances/PitzerIonTriple.h"

#include <locale>
#include <sstream>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

PitzerIonTriple::PitzerIonTriple() {
    clear();
}


void PitzerIonTriple::clear() {
    m_kind = PitzerIon::UNDEFINED;
    m_ion1.clear();
    m_ion2.clear();
    m_ion3.clear();
    m_psi.fill(UNDEFINED_VALUE);
}


bool PitzerIonTriple::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    in.imbue(std::locale::classic());
    std::string keyword;
    if (!(in >> keyword >> m_ion1 >> m_ion2 >> m_ion3) || keyword != ENTITY_KEYWORD) {
        errmsg += std::string("[PitzerIonTriple::read]  Missing keyword '") + ENTITY_KEYWORD
                + "' or species id name in entry '" + entry + "'.\n";
        return false;
    }
    for (double & v : m_psi)
        in >> v;
    // Fewer than six numbers, or a word that is no number, end up here; surplus words are not
    // looked at.
    if (!in) {
        errmsg += "[PitzerIonTriple::read]  Invalid or missing data in entry '" + entry + "'.\n";
        return false;
    }
    return true;
}

} // namespace SALT_LIB
