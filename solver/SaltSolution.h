#ifndef SOLVER_SALTSOLUTION_H
#define SOLVER_SALTSOLUTION_H

#include <memory>
#include <string>
#include <vector>

#include "model/MorSolutionDefinition.h"

namespace MORVENA_SOLVER_LIB {

/*! A salt solution definition of the project as a salt run works with it:
    the definition itself, the positions of its species in the run's list of
    calculation species, its molality and mass fraction (single-salt model),
    its ions with their molalities (and mass fractions in the mixture model),
    and its density at the temperature of the last evaluation.

    The solver owns its solutions (one per definition that a condition of the
    run uses) and finds them by name; boundary conditions hold plain pointers
    to them through their base class. The composition is written by the salt
    module set-up only.

    Not to be confused with SALT_LIB::SaltSolution, the database record of a
    dissolved salt.
*/
class SaltSolution : public MORVENA::MorSolutionDefinition {
public:
    /*! A copy of \a def with the defaults of clearComposition(). */
    explicit SaltSolution(const MORVENA::MorSolutionDefinition & def);
    ~SaltSolution() override;

    /*! Density 1000 kg/m3, molality and mass fraction 0, no species indices
        and ions, density temperature 0. */
    void clearComposition();

    /*! Brings m_density up to date for the temperature \a T (K) with the
        ion-interaction density model of the ions and their molalities.
        Nothing is evaluated when \a T equals the temperature of the last
        successful evaluation. On failure the cause is reported as an error,
        density and density temperature keep their values and ZBL::Exception
        "Error calculating density of solution '<name>'." is thrown at
        "[SaltSolution::updateDensity]". */
    void updateDensity(double T);

    std::vector<int>            m_speciesIndices;   ///< Positions of the species in the run's species list.
    double                      m_density;          ///< Density of the solution, kg/m3.
    double                      m_molality;         ///< Molality of the dissolved salt, mol/kg (single-salt model).
    double                      m_massFraction;     ///< Salt mass per solution mass (single-salt model).
    std::vector<std::string>    m_ionNames;         ///< ID names of the ions, in order.
    std::vector<double>         m_ionMolalities;    ///< Molality of each ion, mol/kg.
    std::vector<double>         m_ionMassFractions; ///< Mass fraction of each ion (mixture model).
    double                      m_densityTemperature; ///< Temperature of the last density evaluation, K.
};

/*! The first solution of \a solutions named \a name (exact comparison), or
    null. */
SaltSolution * findSaltSolution(const std::vector<std::shared_ptr<SaltSolution> > & solutions,
                                const std::string & name);

/*! Fading factor of salt transport between two elements by their liquid
    content \a thetal (m3/m3): 0 up to 0.00175 (and for not-a-number), 1 above
    0.00185, the smooth cubic step in between. */
double liquidContentRamp(double thetal);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_SALTSOLUTION_H
