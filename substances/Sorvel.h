#ifndef SUBSTANCES_SORVEL_H
#define SUBSTANCES_SORVEL_H

#include <string>
#include <vector>

#include "substances/SorvelRecords.h"

/*! The ion-interaction model that gives densities of salt solutions. */
namespace SORVEL {

/*! Version of the ion-interaction model, listed in the about dialog. */
extern const char * const VERSION;

/*! Built-in ion parameter text: entries separated by ";". */
extern const char * const BUILTIN_ION_TEXT;
/*! Built-in cation-anion pair parameter text: entries begin with "CApar". */
extern const char * const BUILTIN_ION_PAIR_TEXT;

/*! Ion-interaction model of a salt solution: ions with charge, molar mass and
    molar volume function, and cation-anion pairs. It yields the density of a
    solution from the masses and volumes of water and ions.
*/
class Sorvel {
public:
    /*! Fills the model from the built-in parameter texts and selects the ions
        named in \a selection. */
    bool init(const std::string & selection, std::string & errmsg);
    /*! Fills the model from the given lists and selects the ions named in \a selection. */
    bool init(const std::string & selection, std::string & errmsg,
              const std::vector<Ion> & ionVec, const std::vector<IonPair> & ionPairVec);

    /*! Appends the ions of an ion parameter text. */
    bool readIons(const std::string & text, std::string & errmsg);
    /*! Appends the pairs of a pair parameter text. */
    bool readIonPairs(const std::string & text, std::string & errmsg);
    /*! Narrows ions and pairs to the ions named in \a selection, in its order. */
    bool selectIons(const std::string & selection, std::string & errmsg);

    /*! Density of the solution in kg/m3 at temperature T [K] for the ion
        molalities [mol/kg] in selection order (entries behind the model's
        ions are ignored). Throws std::runtime_error when the vector holds
        fewer molalities than the model has ions. */
    double density(double T, const std::vector<double> & molalities) const;

    /*! Molar volume of an ion in cm3/mol at temperature T [K]. */
    static double molarVolume(const Ion & ion, double T);
    /*! Density of pure water in g/cm3 at the temperature theta [C]. */
    static double waterDensity(double theta);

    std::vector<Ion>        ions;
    std::vector<IonPair>    ionPairs;
    int cationCount = 0;
    int anionCount = 0;
};

} // namespace SORVEL

#endif // SUBSTANCES_SORVEL_H
