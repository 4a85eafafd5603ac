#ifndef SUBSTANCES_POLLUTANTLIBRARY_H
#define SUBSTANCES_POLLUTANTLIBRARY_H

#include <set>
#include <string>
#include <vector>

#include "base/Matrix.h"
#include "base/Path.h"

#include "substances/VocData.h"
#include "substances/VocMaterialData.h"

namespace POLLUTANT_LIB {

/*! One pollutant database in memory, prepared for one calculation.

    Calling order: construct, readDatabase(), init(), then the accessors.
    init() may be repeated with other name lists; readDatabase() and clear()
    void a preceding init().

    init() turns the VOC and material names of a calculation into indices:
    the VOC index is the position in the VOC list, the material index the
    position in the material list. The accessors then work on indices alone
    and allocate nothing; they throw std::runtime_error (text beginning with
    the function id) for an index out of bounds and for a pair without a
    VOC-material record, which only a non-strict init() leaves.
*/
class PollutantLibrary {
public:
    PollutantLibrary() { clear(); }

    /*! Empties the record lists, the referenced-material set and everything
        init() prepared. */
    void clear();

    /*! Reads a database file (placeholders already resolved). False with a
        message in \a errmsg when it cannot be opened (the library then keeps
        its content) or a table or entry cannot be read (the library then
        holds what was read before, and no referenced materials). Tables of
        other ids are skipped with a note on the standard error stream. */
    bool readDatabase(const ZBL::Path & filename, std::string & errmsg);

    /*! Prepares a calculation, always strict: every pair of VOC and material
        needs a record whose values pass checkParameters(). \a mu (vapour
        diffusion resistance factors) and \a openPorosity (m3/m3) give one
        value per material name; they are stored before any check. False
        with a message in \a errmsg; a failed check throws ZBL::Exception. */
    bool init(const std::vector<std::string> & vocNames, const std::vector<std::string> & materialNames,
              const std::vector<double> & mu, const std::vector<double> & openPorosity, std::string & errmsg);

    /*! Prepares the name lists. Not strict: a pair without record keeps an
        empty cell and no values are checked; logKVOC() then has no material
        data. Every material name must be referenced by some VOC-material
        record in both modes. */
    bool init(const std::vector<std::string> & vocNames, const std::vector<std::string> & materialNames,
              bool strict, std::string & errmsg);

    /*! Checks the partition coefficient (>= 1) and the diffusion resistance
        correction factor (> 0) of a pair. A violation is logged and thrown as
        ZBL::Exception "Error in TABLE VOC_MATERIAL_DATA of PollutantLibrary,
        ENTITY = <VOC>, <material>". */
    void checkParameters(unsigned int voc, unsigned int mat);

    /*! Saturation mass density of the VOC's vapour at \a T (K), kg/m3. */
    double rhoSat(unsigned int voc, double T) const;
    /*! Specific gas constant of the VOC, J/(kg K). */
    double Rv(unsigned int voc) const;
    /*! Permeability of the material's pore air for the VOC vapour with
        respect to its partial pressure, kg/(m s Pa):
        Dair(T) / (mu * f * Rv * T) * (Opor - theta) / Opor, with \a theta the
        volume fraction (m3/m3) taken from the open porosity. */
    double logKVOC(unsigned int voc, unsigned int mat, double T, double theta) const;
    /*! Partition coefficient of the VOC between material and pore air. */
    double partC(unsigned int voc, unsigned int mat) const;
    /*! Diffusion resistance correction factor of the VOC in the material. */
    double muFactor(unsigned int voc, unsigned int mat) const;

    std::vector<VocData>            m_vocData;              ///< VOC records in file order.
    std::vector<VocMaterialData>    m_vocMaterialData;      ///< VOC-material records in file order.
    std::set<std::string>           m_referencedMaterials;  ///< Lower-case material names of all VOC-material records.
    std::vector<std::string>        m_vocNames;             ///< VOCs of the calculation, by VOC index.
    std::vector<std::string>        m_materialNames;        ///< Materials of the calculation, by material index.
    std::vector<double>             m_mu;                   ///< Vapour diffusion resistance factor by material index.
    std::vector<double>             m_openPorosity;         ///< Open porosity (m3/m3) by material index.
    std::vector<const VocData*>     m_vocRefs;              ///< Record of each VOC index.
    /*! Column VOC index, row material index: the pair's record, or null. */
    MORVENA::simple_matrix<const VocMaterialData*> m_vocMaterialMatrix;

private:
    /*! The record of a pair whose indices are checked; throws for an empty cell. */
    const VocMaterialData & pairData(unsigned int voc, unsigned int mat, const char * funcId) const;
};

} // namespace POLLUTANT_LIB

#endif // SUBSTANCES_POLLUTANTLIBRARY_H
