#ifndef SUBSTANCES_PITZERIONTRIPLE_H
#define SUBSTANCES_PITZERIONTRIPLE_H

#include <array>
#include <string>

#include "substances/PitzerIon.h"

namespace SALT_LIB {

/*! One entry of the PITZER_IONTRIPLE_DATA table: "ENTITY", three ion ids and
    the six coefficients of psi. */
class PitzerIonTriple {
public:
    PitzerIonTriple();
    void clear();
    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    PitzerIon::chargeType_t m_kind;     ///< not given by the table; stays UNDEFINED
    std::string             m_ion1;
    std::string             m_ion2;
    std::string             m_ion3;
    std::array<double, 6>   m_psi;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_PITZERIONTRIPLE_H
