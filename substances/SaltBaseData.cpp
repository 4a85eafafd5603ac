#include "substances/SaltBaseData.h"

#include <locale>
#include <sstream>

#include "base/StringUtils.h"

#include "substances/SaltConstants.h"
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
    if (!(in >> v))
        return;
    a = v;
    if (in >> v)
        b = v;
}

} // namespace


bool SaltBaseData::read(const std::string & entry, std::string & errmsg) {
    const std::string FUNC_ID = "[SaltBaseData::read]  ";
    std::istringstream in(entry);
    std::string line;

    // ENTITY line with the ID
    std::getline(in, line);
    std::string::size_type pos = line.find(ENTITY_KEYWORD);
    if (pos == std::string::npos) {
        errmsg += FUNC_ID + "Expected keyword '" + ENTITY_KEYWORD + "' in line '" + line + "'.\n";
        return false;
    }
    m_id = line.substr(pos + std::string(ENTITY_KEYWORD).size());
    ZBL::trim(m_id, " \t\r");

    // dissociation string
    if (!std::getline(in, line)) {
        errmsg += FUNC_ID + "Missing dissociation information in entry '" + m_id + "'.\n";
        return false;
    }
    m_dissociation = ZBL::trim_copy(line, " \t\r");

    // molar mass, density, third value
    if (!std::getline(in, line))
        line.clear();
    {
        std::istringstream lin(line);
        lin.imbue(std::locale::classic());
        double M, rho, third;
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
    const std::string FUNC_ID = "[SaltBaseData::updateReferences]  ";
    m_dissociationRefs.clear();
    std::istringstream in(m_dissociation);
    in.imbue(std::locale::classic());
    int count;
    std::string word;
    while (in >> count >> word) {
        if (word == "H2O") {
            m_waterCount = count;
            continue;
        }
        std::size_t i = 0;
        for (; i < species.size(); ++i)
            if (species[i].m_id == word)
                break;
        if (i == species.size()) {
            errmsg += FUNC_ID + "Ion species '" + word + "' in dissoziation string is unknown in database!\n";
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


bool SaltBaseData::init(std::string & errmsg) {
    if (m_Hdiss.empty())
        return true;
    return m_Hdiss.makeSpline(errmsg);
}

} // namespace SALT_LIB
