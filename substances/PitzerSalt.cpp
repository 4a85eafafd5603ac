/*
 * Parses one salt line into a name and six coefficients. read() never sets m_extra, which keeps
 * its undefined values.
 */
#include "substances/PitzerSalt.h"

#include <locale>
#include <sstream>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

PitzerSalt::PitzerSalt() {
    clear();
}


void PitzerSalt::clear() {
    m_name.clear();
    m_lnKCoefficients.fill(UNDEFINED_VALUE);
    m_extra.fill(UNDEFINED_VALUE);
}


bool PitzerSalt::read(const std::string & line, std::string & errmsg) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    // The first word is read only to step over it; its text is not compared with any keyword.
    std::string first;
    in >> first >> m_name;
    for (double & v : m_lnKCoefficients)
        in >> v;
    if (!in) {
        errmsg += "[PitzerSalt::read]  Invalid or missing data in entry '" + m_name + "', got '" + line + "'.\n";
        return false;
    }
    return true;
}

} // namespace SALT_LIB
