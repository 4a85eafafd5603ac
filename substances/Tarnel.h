#ifndef SUBSTANCES_TARNEL_H
#define SUBSTANCES_TARNEL_H

#include <string>
#include <vector>

#include "substances/TarnelRecords.h"

/*! The Pitzer mixture model of salt solutions. */
namespace TARNEL {

/*! Version of the Pitzer model, listed in the about dialog. */
extern const char * const VERSION;

/*! Pitzer mixture model: for a temperature and the ion molalities it yields
    ln of the water activity, ln of every ion activity, ln K and the saturation
    ratio of every salt.

    The model is filled by init() with parameter records and narrowed to the
    ions (and salts) of one calculation; calculate() then works on positions
    only. A model whose ions vector is empty was never initialised.
*/
class Tarnel {
public:
    /*! Initialises the model: copies the given records and selects the species
        named in initString (selectSpecies()). On failure errmsg holds the reason. */
    bool init(const std::string & initString, std::string & errmsg,
              const std::vector<Ion> & ionVec,
              const std::vector<IonPair> & ionPairVec,
              const std::vector<IonPairSameKind> & ionPairSameKindVec,
              const std::vector<IonTriple> & ionTripleVec,
              const std::vector<Salt> & saltVec);

    /*! Narrows the held records to the ions and salts named in initString
        (white-space separated names; empty string: all ions) and replaces all
        references by name with positions. */
    bool selectSpecies(const std::string & initString, std::string & errmsg);

    /*! Evaluates the model at temperature T [K] for the ion molalities
        [mol/kg], in ion order. Writes ln a_w, ln a_i of every ion and the
        saturation ratio of every salt; lnK afterwards holds ln K(T) of every
        salt. The caller sizes the vectors. Throws std::runtime_error on bad
        input. Allocates nothing on success. */
    void calculate(double T, const std::vector<double> & molalities,
                   double * lnWaterActivity,
                   std::vector<double> & lnIonActivities,
                   std::vector<double> & saturationRatios);

    /*! ln K(T) of every salt, parallel to salts. */
    std::vector<double>             lnK;
    std::vector<Ion>                ions;
    std::vector<IonPair>            ionPairs;
    std::vector<IonPairSameKind>    ionPairsSameKind;
    std::vector<IonTriple>          ionTriples;
    std::vector<Salt>               salts;
};

} // namespace TARNEL

#endif // SUBSTANCES_TARNEL_H
