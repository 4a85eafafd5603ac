/*
 * Turns the text entry of a dissolved salt into property curves over molality and a list of its
 * ions. read() takes the text apart, updateReferences() then links the stored dissociation string
 * to the species table, and init() prepares the curves, which must happen before values are taken
 * from them. read() does not reset the record, so clear() comes first when an object is used
 * again. The links point into the species vector, which has to outlive them unmoved.
 */
#include "substances/SaltSolution.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"

#include "substances/SaltConstants.h"
#include "substances/SaltTableReader.h"
#include "substances/Species.h"

namespace SALT_LIB {

SaltSolution::SaltSolution() {
    clear();
}


// An empty curve and UNDEFINED_VALUE both stand for "not given": init() passes over such curves,
// and density() and diffusionCoefficient() throw on them.
void SaltSolution::clear() {
    m_id.clear();
    m_dissociation.clear();
    m_solidSpeciesIDs.clear();
    m_density.clear();
    m_cT.clear();
    m_csat.clear();
    m_aw.clear();
    m_gammaw.clear();
    m_relEta.clear();
    m_Ds.clear();
    m_Tref = UNDEFINED_VALUE;
    m_Ea = UNDEFINED_VALUE;
    m_transitionCurves.clear();
    m_dissociationRefs.clear();
}


// The first lines are told apart by position alone, so their order is fixed; only the function
// blocks after them carry a name. Reading stops at the first error and keeps what was set until
// then.
bool SaltSolution::read(const std::string & entry, std::string & errmsg) {
    const std::string FUNC_ID = "[SaltSolution::read]  ";
    std::istringstream in(entry);
    std::string line;

    // 1.-3. ENTITY line, ID, dissociation string
    if (!read_entry_head(in, FUNC_ID, m_id, m_dissociation, errmsg))
        return false;

    // 4. solid species
    if (!std::getline(in, line)) {
        errmsg += FUNC_ID + "Missing solid species IDs in entry '" + m_id + "'.\n";
        return false;
    }
    // The line must exist but may be blank, which leaves the list empty. Trimming also removes the
    // carriage return of Windows line ends.
    m_solidSpeciesIDs = ZBL::trim_copy(line, " \t\r");

    // 5. Tref and Ea
    if (!std::getline(in, line))
        line.clear();
    {
        std::istringstream lin(line);
        lin.imbue(std::locale::classic());
        double Tref, Ea;
        // A missing line was made empty above and fails here with the same message. Local
        // variables take the numbers first, so the members keep their old values if only one can
        // be read.
        if (!(lin >> Tref >> Ea)) {
            errmsg += FUNC_ID + "Error reading Tref and Ea from line '" + line + "'.\n";
            return false;
        }
        m_Tref = Tref;
        m_Ea = Ea;
    }

    // 6. function blocks
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        std::istringstream lin(line);
        std::string keyword, id;
        lin >> keyword >> id;
        if (keyword != "Function") {
            errmsg += FUNC_ID + "Expected keyword 'Function' in line '" + line + "'.\n";
            return false;
        }
        ZBL::LinearSpline spline;
        // Takes the next two lines from the same stream, so the loop goes on at the following
        // block. It runs before the id is compared, and bad data is therefore reported ahead of an
        // unknown id.
        if (!read_spline_block(in, FUNC_ID, spline, errmsg))
            return false;
        // A repeated id replaces the earlier curve, whereas each TransitionCurve block adds
        // another one.
        if (id == "density")
            m_density = spline;
        else if (id == "cT")
            m_cT = spline;
        else if (id == "csat")
            m_csat = spline;
        else if (id == "aw")
            m_aw = spline;
        else if (id == "gammaw")
            m_gammaw = spline;
        else if (id == "relEta")
            m_relEta = spline;
        else if (id == "Ds")
            m_Ds = spline;
        else if (id == "TransitionCurve")
            m_transitionCurves.push_back(spline);
        else {
            errmsg += FUNC_ID + "Expected linear spline function id, got '" + id + "'!\n";
            return false;
        }
    }
    return true;
}


bool SaltSolution::updateReferences(const std::vector<Species> & species, std::string & errmsg) {
    return updateReferences(species, speciesIdIndex(species), errmsg);
}


bool SaltSolution::updateReferences(const std::vector<Species> & species, const IdIndex & speciesIndex,
                                    std::string & errmsg)
{
    const std::string FUNC_ID = "[SaltSolution::updateReferences]  ";
    // Every term has to be an ion. With nullptr for the water count, H2O gets no special treatment
    // and is looked up like any other word.
    return resolve_dissociation(m_dissociation, m_id, species, speciesIndex, FUNC_ID, true, nullptr,
                                m_dissociationRefs, errmsg);
}


bool SaltSolution::init(std::string & errmsg) {
    ZBL::LinearSpline * functions[] = { &m_density, &m_cT, &m_csat, &m_aw, &m_gammaw, &m_relEta, &m_Ds };
    for (ZBL::LinearSpline * f : functions) {
        // No curve is compulsory at this point; a missing one shows only when its value is asked
        // for.
        if (f->empty())
            continue;
        if (!f->makeSpline(errmsg))
            return false;
    }
    return true;
}


double SaltSolution::diffusionCoefficient(double /*T*/, double molality) const {
    if (m_Ds.empty())
        throw std::runtime_error("Missing diffusion coefficient function for solution species '" + m_id
                                 + "'. Please add this function to the salt database!");
    return m_Ds.value(molality);
}


double SaltSolution::density(double molality) const {
    if (m_density.empty())
        throw std::runtime_error("Missing density function for solution species '" + m_id
                                 + "'. Please add this function to the salt database!");
    return m_density.value(molality);
}

} // namespace SALT_LIB
