#ifndef SUBSTANCES_PITZERIONPAIR_H
#define SUBSTANCES_PITZERIONPAIR_H

#include <array>
#include <string>

namespace SALT_LIB {

/*! One entry of the PITZER_IONPAIR_DATA table: "ENTITY", cation id, anion id
    and 59 reals, read as one stream of words. The first 33 reals belong to
    the Pitzer model, the last 26 to the ion-interaction model. */
class PitzerIonPair {
public:
    PitzerIonPair();
    /*! Empty names, every real undefined. */
    void clear();
    /*! Reads one entry; on failure appends a message and returns false. */
    bool read(const std::string & entry, std::string & errmsg);

    std::string             m_cation;
    std::string             m_anion;
    std::array<double, 6>   m_beta0;
    std::array<double, 6>   m_beta1;
    std::array<double, 6>   m_beta2;
    std::array<double, 6>   m_beta3;
    std::array<double, 6>   m_c;        ///< C_MX (not C^phi)
    double                  m_alpha1;
    double                  m_alpha2;
    double                  m_alpha3;
    std::array<std::array<double, 6>, 4> m_densityParameterSets;
    double                  m_densityAlpha1;
    double                  m_densityAlpha2;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_PITZERIONPAIR_H
