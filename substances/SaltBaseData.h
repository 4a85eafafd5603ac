#ifndef SUBSTANCES_SALTBASEDATA_H
#define SUBSTANCES_SALTBASEDATA_H

#include <string>
#include <vector>

#include "base/LinearSpline.h"

#include "substances/IdIndex.h"
#include "substances/SaltDissociationRef.h"

namespace SALT_LIB {

class Species;

/*! Data of one solid salt: one entry of the SALT_BASE_DATA table.

    Entry format: a line with "ENTITY" and the ID, the dissociation string,
    a line with molar mass [g/mol], density [kg/m3] and a third number, then
    optional sections "Anhydrate <name>", "Function Hdiss" (x and y lines)
    and "Kinetics" (two lines: K_p g_p and K_sol g_sol).
*/
class SaltBaseData {
public:
    SaltBaseData();

    /*! Resets every member except m_higherHydrates to its default. */
    void clear();

    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    /*! Resolves the dissociation string against the species table into
        m_dissociationRefs and m_waterCount. */
    bool updateReferences(const std::vector<Species> & species, std::string & errmsg);
    /*! The same with the IdIndex of \a species by species ID (speciesIdIndex()),
        for linking many records against one table. */
    bool updateReferences(const std::vector<Species> & species, const IdIndex & speciesIndex, std::string & errmsg);

    /*! Prepares the Hdiss function for interpolation (nothing to do when empty). */
    bool init(std::string & errmsg);

    std::string         m_id;
    std::string         m_anhydrate;        ///< chemical name of the anhydrate
    std::string         m_dissociation;     ///< dissociation string, e.g. "2 Na 1 SO4 10 H2O"
    double              m_molarMass;        ///< g/mol
    double              m_density;          ///< kg/m3
    double              m_thirdValue;       ///< stored only
    ZBL::LinearSpline   m_Hdiss;
    double              m_waterCount;       ///< water of crystallisation (from the dissociation string)
    double              m_K_p;              ///< precipitation rate constant, kg/(m3 s)
    double              m_g_p;              ///< precipitation rate exponent
    double              m_K_sol;            ///< dissolution rate constant, kg/(m3 s)
    double              m_g_sol;            ///< dissolution rate exponent
    std::vector<dissociation_ref_t> m_dissociationRefs;
    /*! Positions in the current calculation's species list of the solids with
        the same anhydrate and a larger water count (set by
        SaltLibrary::initCalculation). */
    std::vector<unsigned int>       m_higherHydrates;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTBASEDATA_H
