#ifndef SUBSTANCES_PITZERIONPAIRSAMEKIND_H
#define SUBSTANCES_PITZERIONPAIRSAMEKIND_H

#include <array>
#include <string>

#include "substances/PitzerIon.h"

namespace SALT_LIB {

/*! One entry of the PITZER_IONPAIRSAMEKIND_DATA table: "ENTITY", two ion ids
    of the same sign and the six coefficients of theta. */
class PitzerIonPairSameKind {
public:
    PitzerIonPairSameKind();
    void clear();
    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    PitzerIon::chargeType_t m_kind;     ///< not given by the table; stays UNDEFINED
    std::string             m_ion1;
    std::string             m_ion2;
    std::array<double, 6>   m_theta;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_PITZERIONPAIRSAMEKIND_H
