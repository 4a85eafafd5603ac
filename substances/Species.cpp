/*
 * Parses species lines of the salt database and guards access to the cross references of a
 * species. read() uses the stream operator for the kind, so an unknown keyword makes the whole
 * line fail. The references are plain pointers that are handed out and reset here but never
 * deleted.
 */
#include "substances/Species.h"

#include <istream>
#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"

namespace SALT_LIB {

std::istream & operator>>(std::istream & in, Species::kind_t & kind) {
    std::string word;
    in >> word;
    if (word == "ION")
        kind = Species::ION;
    else if (word == "SOLUTION")
        kind = Species::SOLUTION;
    else if (word == "SALT")
        kind = Species::SALT;
    else if (word == "OTHER")
        kind = Species::OTHER;
    else {
        kind = Species::UNDEFINED;
        in.setstate(std::ios_base::failbit);
    }
    return in;
}


bool Species::read(const std::string & line, std::string & errmsg) {
    std::istringstream in(line);
    std::string id;
    kind_t kind = UNDEFINED;
    if (!(in >> id >> kind)) {
        errmsg += "[Species::read]  Undefined or invalid species entry: \n  " + line + "\n";
        return false;
    }
    m_id = id;
    m_kind = kind;
    std::string rest;
    // Takes the remainder with its leading blank, hence the trim. Without a description nothing is
    // read and rest stays empty, which is accepted.
    std::getline(in, rest);
    ZBL::trim(rest, " \t\r");
    m_description = rest;
    return true;
}


// Throws instead of returning null, so callers can use the result without a test of their own.
const SaltSolution * Species::solutionData() const {
    if (m_solutionData == nullptr)
        throw std::runtime_error("[Species::solutionData]  Missing cross reference or data for species '" + m_id + "'!");
    return m_solutionData;
}


const SaltBaseData * Species::saltBaseData() const {
    if (m_saltBaseData == nullptr)
        throw std::runtime_error("[Species::saltBaseData]  Missing cross reference or data for species '" + m_id + "'!");
    return m_saltBaseData;
}


const PitzerIon * Species::pitzerIon() const {
    if (m_pitzerIon == nullptr)
        throw std::runtime_error("[Species::pitzerIon]  Missing cross reference or data for species '" + m_id + "'!");
    return m_pitzerIon;
}


void Species::resetReferences() {
    m_solutionData = nullptr;
    m_saltBaseData = nullptr;
    m_pitzerSalt = nullptr;
    m_pitzerIon = nullptr;
}

} // namespace SALT_LIB
