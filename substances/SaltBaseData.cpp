/*
 * Turns one text entry into a salt record and links that record to the species table. read()
 * consumes the entry as a single stream, so the fixed lines at the top must come before the
 * keyword sections. updateReferences() works on the dissociation string that read() stored, and
 * init() prepares the spline. The constructor sets the numbers to UNDEFINED_VALUE through clear(),
 * and a number that the entry does not give keeps that marker.
 */
#include "substances/SaltBaseData.h"

#include <locale>
#include <sstream>

#include "base/StringUtils.h"

#include "substances/SaltConstants.h"
#include "substances/SaltTableReader.h"
#include "substances/Species.h"

namespace SALT_LIB {

SaltBaseData::SaltBaseData() {
    clear();
}


void SaltBaseData::clear() {
    m_id.clear();
    m_anhydrate.clear();
    m_dissociation.clear();
    m_molarMass = UNDEFINED_VALUE;
    m_density = UNDEFINED_VALUE;
    m_thirdValue = UNDEFINED_VALUE;
    m_Hdiss.clear();
    m_waterCount = UNDEFINED_VALUE;
    m_K_p = UNDEFINED_VALUE;
    m_g_p = UNDEFINED_VALUE;
    m_K_sol = UNDEFINED_VALUE;
    m_g_sol = UNDEFINED_VALUE;
    m_dissociationRefs.clear();
}


namespace {

/*! Reads up to two numbers of a kinetics line into a and b. A number that
    does not parse keeps its value, and so does every number after it. */
void readTwoNumbers(const std::string & line, double & a, double & b) {
    std::istringstream in(line);
    in.imbue(std::locale::classic());
    double v;
    // Numbers pass through v because a failed extraction overwrites its target with 0, which would
    // wipe out the UNDEFINED_VALUE marker in a or b. The line "5 x" sets a to 5 and leaves b as it
    // was.
    if (!(in >> v))
        return;
    a = v;
    if (in >> v)
        b = v;
}

} // namespace


// Does not call clear(): a section absent from the entry leaves its members as they were, so the
// record should be fresh. After a failure, members read up to that point stay set.
bool SaltBaseData::read(const std::string & entry, std::string & errmsg) {
    const std::string FUNC_ID = "[SaltBaseData::read]  ";
    std::istringstream in(entry);
    std::string line;

    // ENTITY line with the ID, dissociation string
    if (!read_entry_head(in, FUNC_ID, m_id, m_dissociation, errmsg))
        return false;

    // molar mass, density, third value
    if (!std::getline(in, line))
        line.clear();
    {
        std::istringstream lin(line);
        lin.imbue(std::locale::classic());
        double M, rho, third;
        // Parsing into locals keeps all three members unchanged when the line holds fewer than
        // three numbers.
        if (!(lin >> M >> rho >> third)) {
            errmsg += FUNC_ID + "Invalid or missing data in entry '" + m_id + "', got '" + line + "'.\n";
            return false;
        }
        m_molarMass = M;
        m_density = rho;
        m_thirdValue = third;
    }

    // optional sections
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::istringstream lin(line);
        std::string keyword, argument;
        lin >> keyword >> argument;
        if (keyword == "Anhydrate") {
            m_anhydrate = argument;
        }
        else if (keyword == "Function") {
            ZBL::LinearSpline spline;
            // The block is taken from in, not from lin, so the section loop carries on behind it.
            if (!read_spline_block(in, FUNC_ID, spline, errmsg))
                return false;
            if (argument == "Hdiss") {
                m_Hdiss = spline;
            }
            else {
                errmsg += FUNC_ID + "Expected linear spline function id, got '" + argument + "'!\n";
                return false;
            }
        }
        else if (keyword == "Kinetics") {
            std::string precipitation, dissolution;
            // These two lines are positional: the first is precipitation, the second dissolution.
            // A blank line here counts as one of them, since only the section loop skips blanks.
            if (!std::getline(in, precipitation) || !std::getline(in, dissolution)) {
                errmsg += FUNC_ID + "Missing data in 'Kinetics' section!\n";
                return false;
            }
            readTwoNumbers(precipitation, m_K_p, m_g_p);
            readTwoNumbers(dissolution, m_K_sol, m_g_sol);
        }
        else {
            errmsg += FUNC_ID + "Expected keyword 'Function' or 'Kinetics' in line '" + line + "'.\n";
            return false;
        }
    }
    return true;
}


bool SaltBaseData::updateReferences(const std::vector<Species> & species, std::string & errmsg) {
    return updateReferences(species, speciesIdIndex(species), errmsg);
}


bool SaltBaseData::updateReferences(const std::vector<Species> & species, const IdIndex & speciesIndex,
                                    std::string & errmsg)
{
    const std::string FUNC_ID = "[SaltBaseData::updateReferences]  ";
    // Passing the address of m_waterCount lets the water count be filled in here, not in read().
    return resolve_dissociation(m_dissociation, m_id, species, speciesIndex, FUNC_ID, false, &m_waterCount,
                                m_dissociationRefs, errmsg);
}


bool SaltBaseData::init(std::string & errmsg) {
    if (m_Hdiss.empty())
        return true;
    return m_Hdiss.makeSpline(errmsg);
}

} // namespace SALT_LIB
