#ifndef SUBSTANCES_SORVELRECORDS_H
#define SUBSTANCES_SORVELRECORDS_H

#include <array>
#include <string>

namespace SORVEL {

/*! One ion of the ion-interaction model. */
struct Ion {
    /*! Reads one entry "Cation|Anion name charge molarMass c0 .. c5" (fields
        separated by white space, fields behind c5 ignored). Returns false when
        a field is missing or invalid or the keyword is unknown. */
    bool read(const std::string & entry);

    int         kind = 0;           ///< 0 cation, 1 anion
    std::string name;               ///< e.g. "Na", "SO4"
    int         charge = 0;
    double      molarMass = 0;      ///< g/mol
    std::array<double, 6> volumeCoefficients = {};  ///< c0..c5 of V(T) in cm3/mol
};

/*! A cation-anion pair with its ion-interaction parameters. */
struct IonPair {
    /*! Reads "cation anion" followed by 24 numbers (four sets of six) and the
        two exponents. Returns false when a field is missing or invalid. */
    bool read(const std::string & entry);

    std::string cationName;
    std::string anionName;
    int cationIndex = -1;           ///< position of the cation in Sorvel::ions (set by selection)
    int anionIndex = -1;            ///< position of the anion in Sorvel::ions (set by selection)
    std::array<std::array<double, 6>, 4> parameterSets = {};
    double alpha1 = 0;
    double alpha2 = 0;
};

} // namespace SORVEL

#endif // SUBSTANCES_SORVELRECORDS_H
