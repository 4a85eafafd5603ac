#include "substances/SaltSolution.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "base/StringUtils.h"

#include "substances/SaltConstants.h"
#include "substances/Species.h"

namespace SALT_LIB {

SaltSolution::SaltSolution() {
    clear();
}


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


bool SaltSolution::read(const std::string & entry, std::string & errmsg) {
    const std::string FUNC_ID = "[SaltSolution::read]  ";
    std::istringstream in(entry);
    std::string line;

    // 1. ENTITY line
    std::getline(in, line);
    std::string::size_type pos = line.find(ENTITY_KEYWORD);
    if (pos == std::string::npos) {
        errmsg += FUNC_ID + "Expected keyword '" + ENTITY_KEYWORD + "' in line '" + line + "'.\n";
        return false;
    }
    // 2. ID
    m_id = ZBL::trim_copy(line.substr(pos + std::string(ENTITY_KEYWORD).size()), " \t\r");

    // 3. dissociation string
    if (!std::getline(in, line)) {
        errmsg += FUNC_ID + "Missing dissociation information in entry '" + m_id + "'.\n";
        return false;
    }
    m_dissociation = ZBL::trim_copy(line, " \t\r");

    // 4. solid species
    if (!std::getline(in, line)) {
        errmsg += FUNC_ID + "Missing solid species IDs in entry '" + m_id + "'.\n";
        return false;
    }
    m_solidSpeciesIDs = ZBL::trim_copy(line, " \t\r");

    // 5. Tref and Ea
    if (!std::getline(in, line))
        line.clear();
    {
        std::istringstream lin(line);
        lin.imbue(std::locale::classic());
        double Tref, Ea;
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
        std::string xdata, ydata;
        if (!std::getline(in, xdata))
            xdata.clear();
        if (!std::getline(in, ydata))
            ydata.clear();
        ZBL::LinearSpline spline;
        std::string splineErr;
        if (!spline.read(xdata, ydata, &splineErr)) {
            errmsg += splineErr + "\n" + FUNC_ID + "Expected linear spline function data!\n";
            return false;
        }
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
    const std::string FUNC_ID = "[SaltSolution::updateReferences]  ";
    m_dissociationRefs.clear();
    std::istringstream in(m_dissociation);
    in.imbue(std::locale::classic());
    int count;
    std::string word;
    while (in >> count >> word) {
        std::size_t i = 0;
        for (; i < species.size(); ++i)
            if (species[i].m_id == word)
                break;
        if (i == species.size()) {
            errmsg += FUNC_ID + "Ion species '" + word + "' in dissoziation string is unknown in database!\n";
            return false;
        }
        if (species[i].m_kind != Species::ION) {
            errmsg += FUNC_ID + "Species '" + word + "' in dissoziation string is not defined as ion!\n";
            return false;
        }
        dissociation_ref_t ref;
        ref.species = &species[i];
        ref.index = static_cast<std::uint32_t>(i);
        ref.count = count;
        m_dissociationRefs.push_back(ref);
    }
    if (m_dissociationRefs.size() < 2) {
        errmsg += FUNC_ID + "Invalid dissoziation information for solution species '" + m_id + "'!\n";
        return false;
    }
    return true;
}


bool SaltSolution::init(std::string & errmsg) {
    ZBL::LinearSpline * functions[] = { &m_density, &m_cT, &m_csat, &m_aw, &m_gammaw, &m_relEta, &m_Ds };
    for (ZBL::LinearSpline * f : functions) {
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
