#ifndef SUBSTANCES_SALTSOLUTION_H
#define SUBSTANCES_SALTSOLUTION_H

#include <string>
#include <vector>

#include "base/LinearSpline.h"

#include "substances/IdIndex.h"
#include "substances/SaltDissociationRef.h"

namespace SALT_LIB {

class Species;

/*! Data of a dissolved salt: one entry of the SALT_SOLUTION_DATA table.

    Entry format: a line with "ENTITY" and the ID, the dissociation string
    (count and ion pairs), the IDs of the solid species, a line with Tref and
    Ea, then function blocks "Function <id>" with an x line and a y line.
*/
class SaltSolution {
public:
    SaltSolution();

    /*! Back to the state of a new record. */
    void clear();

    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    /*! Resolves the ions of the dissociation string against the species table. */
    bool updateReferences(const std::vector<Species> & species, std::string & errmsg);
    /*! The same with the IdIndex of \a species by species ID (speciesIdIndex()),
        for linking many records against one table. */
    bool updateReferences(const std::vector<Species> & species, const IdIndex & speciesIndex, std::string & errmsg);

    /*! Prepares every non-empty named function for interpolation. */
    bool init(std::string & errmsg);

    /*! Diffusion coefficient of the solution at the molality [mol/kg]; the
        temperature [K] does not enter. Throws std::runtime_error without Ds. */
    double diffusionCoefficient(double T, double molality) const;

    /*! Density of the solution [kg/m3] at the molality [mol/kg], from the
        function "density". Throws std::runtime_error without that function
        (a database need not give it when densities come from the ion-interaction
        model). */
    double density(double molality) const;

    std::string         m_id;
    std::string         m_dissociation;
    std::string         m_solidSpeciesIDs;
    ZBL::LinearSpline   m_density;          ///< solution density [kg/m3] over molality [mol/kg]
    ZBL::LinearSpline   m_cT;
    ZBL::LinearSpline   m_csat;
    ZBL::LinearSpline   m_aw;
    ZBL::LinearSpline   m_gammaw;
    ZBL::LinearSpline   m_relEta;
    ZBL::LinearSpline   m_Ds;               ///< diffusion coefficient over molality [mol/kg]
    double              m_Tref;
    double              m_Ea;
    std::vector<ZBL::LinearSpline>  m_transitionCurves;
    std::vector<dissociation_ref_t> m_dissociationRefs;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTSOLUTION_H
