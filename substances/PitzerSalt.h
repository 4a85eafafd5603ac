#ifndef SUBSTANCES_PITZERSALT_H
#define SUBSTANCES_PITZERSALT_H

#include <array>
#include <string>

namespace SALT_LIB {

/*! One line of the PITZER_SALT_DATA table: any first word, the salt's species
    id and the six coefficients of ln K. */
class PitzerSalt {
public:
    PitzerSalt();
    void clear();
    /*! Reads one line; on failure appends a message and returns false. */
    bool read(const std::string & line, std::string & errmsg);

    std::string             m_name;
    std::array<double, 6>   m_lnKCoefficients;
    std::array<double, 2>   m_extra;    ///< not filled by any table
};

} // namespace SALT_LIB

#endif // SUBSTANCES_PITZERSALT_H
