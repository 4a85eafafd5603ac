#include "gui/simulation/SolutionDefinitionModel.h"

#include <algorithm>
#include <sstream>

#include "base/StringUtils.h"
#include "model/MorConditions.h"
#include "platform/ValueText.h"
#include "substances/SaltLibrary.h"
#include "substances/Species.h"

namespace MORVENA {

std::string SolutionDefinitionModel::columnTitle(int concentrationType) {
    return concentrationType == 0 ? "Mass fraction [g/100 g]" : "Molality [mol/kg]";
}

std::string SolutionDefinitionModel::uniqueSolutionName(const std::string & base,
                                                        const std::vector<std::string> & names) {
    if (names.empty())
        return base;
    std::string stem = base;
    const std::size_t bracket = stem.rfind('[');
    if (bracket != std::string::npos && bracket != 0) {
        stem.erase(bracket);
        while (!stem.empty() && stem.back() == ' ')
            stem.pop_back();
    }
    auto taken = [&names](const std::string & n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    if (!taken(stem))
        return stem;
    for (unsigned int n = 2;; ++n) {
        const std::string candidate = stem + " [" + std::to_string(n) + "]";
        if (!taken(candidate))
            return candidate;
    }
}

std::vector<std::string> SolutionDefinitionModel::names(const std::vector<MorSolutionDefinition> & definitions) {
    std::vector<std::string> result;
    for (const MorSolutionDefinition & d : definitions)
        result.push_back(d.name);
    return result;
}

std::vector<ConcentrationRow> SolutionDefinitionModel::rows(const MorSolutionDefinition & def,
                                                            const std::string & speciesList,
                                                            const std::string & dbFile) {
    SALT_LIB::SaltLibrary lib;
    std::string error;
    const bool read = !dbFile.empty() && lib.readDatabase(dbFile, error);
    std::vector<ConcentrationRow> result;
    std::istringstream in(speciesList);
    for (std::string id; in >> id;) {
        if (read) {
            try {
                const SALT_LIB::Species * s = lib.querySpecies(id);
                if (s->m_kind == SALT_LIB::Species::SALT || s->m_kind == SALT_LIB::Species::OTHER)
                    continue;
            }
            catch (...) {
                // an ID the database does not know is offered like a dissolved species
            }
        }
        std::string value;
        const auto it = std::find(def.speciesNames.begin(), def.speciesNames.end(), id);
        const std::size_t pos = static_cast<std::size_t>(it - def.speciesNames.begin());
        if (it != def.speciesNames.end() && pos < def.speciesConcentrations.size())
            value = PLATFORM::generalFormat(def.speciesConcentrations[pos]);
        result.push_back({ id, value });
    }
    return result;
}

std::vector<std::string> SolutionDefinitionModel::storeRows(const std::vector<ConcentrationRow> & rows,
                                                            MorSolutionDefinition & def) {
    std::vector<std::string> notNumbers;
    def.speciesNames.clear();
    def.speciesConcentrations.clear();
    for (const ConcentrationRow & row : rows) {
        const std::string text = ZBL::trim_copy(row.second, " \t\r\n");
        if (text.empty())
            continue;
        double value = 0;
        if (!PLATFORM::strToDouble(text, value)) {
            notNumbers.push_back(row.first);
            continue;
        }
        if (value <= 0)
            continue;
        def.speciesNames.push_back(row.first);
        def.speciesConcentrations.push_back(value);
    }
    return notNumbers;
}

bool SolutionDefinitionModel::inUse(const MorConditions & conditions, const std::string & name) {
    if (name.empty())
        return false;
    for (const MorBoundaryCond & bc : conditions.boundaryConditions)
        if (bc.idNames[MorBoundaryCond::ID_SOLUTION] == name)
            return true;
    for (const MorInitialCond & ic : conditions.initialConditions)
        if (ic.referencedName == name)
            return true;
    return false;
}

} // namespace MORVENA
