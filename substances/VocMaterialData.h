#ifndef SUBSTANCES_VOCMATERIALDATA_H
#define SUBSTANCES_VOCMATERIALDATA_H

#include <string>

namespace POLLUTANT_LIB {

/*! The data of one VOC in one material, read from one entry of a
    "VOC_MATERIAL_DATA" table:

    \code
    ENTITY ...
    <VOC name>
    <material name>
    <diffusion resistance correction factor>
    <partition coefficient between material and pore air>
    \endcode

    Lines after the fifth are ignored. The range rules of the two factors
    apply only when a calculation uses the pair (PollutantLibrary::init()).
    A new record is cleared: texts empty, numbers -1e-100. */
class VocMaterialData {
public:
    VocMaterialData() { clear(); }

    /*! Back to the cleared state. */
    void clear();

    /*! Reads one entry text; on failure returns false after appending a
        message, which ends with the entry, to \a errmsg. */
    bool read(const std::string & entry, std::string & errmsg);

    std::string vocName;        ///< Trimmed; matched exactly against VocData::name.
    std::string materialName;   ///< Trimmed; matched without regard to letter case.
    double      muFactor;       ///< Diffusion resistance correction factor (-).
    double      partCoeff;      ///< Partition coefficient (-).
};

} // namespace POLLUTANT_LIB

#endif // SUBSTANCES_VOCMATERIALDATA_H
