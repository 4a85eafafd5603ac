#ifndef SUBSTANCES_PITZERION_H
#define SUBSTANCES_PITZERION_H

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace SALT_LIB {

/*! One entry of the PITZER_ION_DATA table: three lines
    "ENTITY <id> CATION|ANION", "<charge> <molar mass>" and six volume
    coefficients, each line read on its own. */
class PitzerIon {
public:
    /*! Sign of an ion; the file spells the first two "CATION" and "ANION". */
    enum chargeType_t {
        CATION      = 0,
        ANION       = 1,
        UNDEFINED   = 2
    };

    PitzerIon();
    /*! Defaults: empty name, UNDEFINED, charge 0, every real undefined. */
    void clear();
    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    std::string             m_name;
    chargeType_t            m_chargeType;
    std::int32_t            m_charge;
    double                  m_molarMass;            ///< g/mol
    std::array<double, 6>   m_volumeCoefficients;   ///< molar volume function of the ion-interaction model
};

/*! Reads one word: "CATION" or "ANION"; any other word sets the fail state
    and leaves the value unchanged. */
std::istream & operator>>(std::istream & in, PitzerIon::chargeType_t & chargeType);

} // namespace SALT_LIB

#endif // SUBSTANCES_PITZERION_H
