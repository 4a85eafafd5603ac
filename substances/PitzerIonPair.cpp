/*
 * Parses one ion pair entry from a single stream, in which line breaks count as blanks. Position
 * alone decides which field a number goes to, so the order of the extractions in read() is the
 * file format. A missing number shifts all later ones and shows up as a shortage at the end.
 */
#include "substances/PitzerIonPair.h"

#include <locale>
#include <sstream>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

PitzerIonPair::PitzerIonPair() {
    clear();
}


void PitzerIonPair::clear() {
    m_cation.clear();
    m_anion.clear();
    m_beta0.fill(UNDEFINED_VALUE);
    m_beta1.fill(UNDEFINED_VALUE);
    m_beta2.fill(UNDEFINED_VALUE);
    m_beta3.fill(UNDEFINED_VALUE);
    m_c.fill(UNDEFINED_VALUE);
    m_alpha1 = UNDEFINED_VALUE;
    m_alpha2 = UNDEFINED_VALUE;
    m_alpha3 = UNDEFINED_VALUE;
    for (std::array<double, 6> & s : m_densityParameterSets)
        s.fill(UNDEFINED_VALUE);
    m_densityAlpha1 = UNDEFINED_VALUE;
    m_densityAlpha2 = UNDEFINED_VALUE;
}


bool PitzerIonPair::read(const std::string & entry, std::string & errmsg) {
    std::istringstream in(entry);
    in.imbue(std::locale::classic());
    std::string keyword;
    // The names are stored before the keyword is compared, so a wrong keyword still overwrites
    // them.
    if (!(in >> keyword >> m_cation >> m_anion) || keyword != ENTITY_KEYWORD) {
        errmsg += std::string("[PitzerIonPair::read]  Missing keyword '") + ENTITY_KEYWORD
                + "' or species id name in entry '" + entry + "'.\n";
        return false;
    }
    // Five sets of six make 30 reals, and the three alphas after them bring the count to 33.
    std::array<double, 6> * sets[] = { &m_beta0, &m_beta1, &m_beta2, &m_beta3, &m_c };
    for (std::array<double, 6> * s : sets)
        for (double & v : *s)
            in >> v;
    in >> m_alpha1 >> m_alpha2 >> m_alpha3;
    // Four sets of six and two alphas give the remaining 26.
    for (std::array<double, 6> & s : m_densityParameterSets)
        for (double & v : s)
            in >> v;
    in >> m_densityAlpha1 >> m_densityAlpha2;
    if (!in) {
        errmsg += "[PitzerIonPair::read]  Invalid or missing data in entry '" + entry + "'.\n";
        return false;
    }
    return true;
}

} // namespace SALT_LIB
