/*
 * Keeps a salt solution's run state on top of its project definition and caches its density by
 * temperature. clearComposition() sets the defaults, the ions are filled in from outside, and
 * updateDensity() then evaluates them when the temperature changes.
 */
#include "solver/SaltSolution.h"

#include <exception>
#include <stdexcept>

#include "base/CheckedMath.h"
#include "base/Exception.h"
#include "base/Message.h"

#include "substances/Sorvel.h"

namespace MORVENA_SOLVER_LIB {

SaltSolution::SaltSolution(const MORVENA::MorSolutionDefinition & def) :
    MORVENA::MorSolutionDefinition(def)
{
    clearComposition();
}


SaltSolution::~SaltSolution() = default;


void SaltSolution::clearComposition() {
    m_speciesIndices.clear();
    m_density = 1000.0;
    m_molality = 0;
    m_massFraction = 0;
    m_ionNames.clear();
    m_ionMolalities.clear();
    m_ionMassFractions.clear();
    m_densityTemperature = 0;
}


void SaltSolution::updateDensity(double T) {
    // Only the temperature is compared: ions changed at the same T need clearComposition() first,
    // which resets it to 0.
    if (T == m_densityTemperature)
        return;
    try {
        SORVEL::Sorvel model;
        std::string ions;
        for (const std::string & ion : m_ionNames)
            ions += ion + " ";
        std::string errmsg;
        if (!model.init(ions, errmsg))
            throw std::runtime_error(errmsg);
        // Both members are set only after the model has returned, so a throw leaves the old pair
        // matching.
        const double density = model.density(T, m_ionMolalities);
        m_density = density;
        m_densityTemperature = T;
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "SaltSolution::updateDensity", -1);
        throw ZBL::Exception("Error calculating density of solution '" + name + "'.",
                             "[SaltSolution::updateDensity]");
    }
}


SaltSolution * findSaltSolution(const std::vector<std::shared_ptr<SaltSolution> > & solutions,
                                const std::string & name)
{
    for (const std::shared_ptr<SaltSolution> & s : solutions)
        if (s->name == name)
            return s.get();
    return nullptr;
}


double liquidContentRamp(double thetal) {
    // For example, 0.0018 lies 0.00005 above the start, halfway up the ramp.
    return ZBL::scale2(thetal - 0.00175, 1e-4);
}

} // namespace MORVENA_SOLVER_LIB
