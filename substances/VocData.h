#ifndef SUBSTANCES_VOCDATA_H
#define SUBSTANCES_VOCDATA_H

#include <string>

#include "base/LinearSpline.h"

/*! The pollutant library: the database of volatile organic compounds (VOCs)
    and their data in building materials. */
namespace POLLUTANT_LIB {

/*! The substance data of one VOC, read from one entry of a "VOC_DATA" table:

    \code
    ENTITY <name>
    <alternative names, or "undefined">
    <formula, or "undefined">
    <molar mass in kg/mol>
    <liquid density in kg/m3>
    <temperatures in K>          \ saturation mass density of the vapour
    <densities in kg/m3>         /
    <temperatures in K>          \ diffusion coefficient in air
    <coefficients in m2/s>       /
    \endcode

    Every field is found by its line position; lines after the ninth are
    ignored. A new record is cleared: texts empty, numbers -1e-100, splines
    empty. */
class VocData {
public:
    VocData() { clear(); }

    /*! Back to the cleared state. */
    void clear();

    /*! Reads one entry text (lines ending with line feeds). On failure
        returns false after appending a message, which ends with the entry,
        to \a errmsg; the record may then hold the fields read so far. */
    bool read(const std::string & entry, std::string & errmsg);

    /*! Prepares both splines for interpolation; true when both succeed. */
    bool prepareSplines();

    /*! Saturation mass density of the vapour in kg/m3 at \a T in K: the only
        point of a one-point table, otherwise interpolated and continued by
        the first or last value outside the table. Throws std::runtime_error
        for an empty table. */
    double rhosat(double T) const;

    /*! Diffusion coefficient in air in m2/s at \a T in K, evaluated as
        rhosat(). Throws std::runtime_error for an empty table. */
    double Dair(double T) const;

    std::string         name;               ///< One word; the key by which calculations name the VOC.
    std::string         alternativeNames;   ///< Free text; empty when the database says "undefined".
    std::string         formula;            ///< Free text; empty when the database says "undefined".
    double              molarMass;          ///< kg/mol
    double              liquidDensity;      ///< kg/m3
    ZBL::LinearSpline   rhosatSpline;       ///< x in K, y in kg/m3
    ZBL::LinearSpline   dairSpline;         ///< x in K, y in m2/s
};

} // namespace POLLUTANT_LIB

#endif // SUBSTANCES_VOCDATA_H
