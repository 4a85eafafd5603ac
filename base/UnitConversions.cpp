/*
 * Converts single numbers between a special unit and its base unit, which is s for the square-root
 * units and kg/m3 for the logarithmic ones. A caller first maps the unit name to a SpecialUnit,
 * then uses the strict or the clamped pair of functions. Both pairs share the same unit factors
 * and differ in how they treat values outside the domain of the logarithm. No state is kept
 * between calls.
 */
#include "base/UnitConversions.h"

#include <cmath>

#include "base/CheckedMath.h"
#include "base/Exception.h"

namespace ZBL {

namespace {

/*! Lower limit of the logarithmic scale of the clamped form. */
const double LOG_MIN = -50;
/*! Concentration in kg/m3 that corresponds to LOG_MIN. */
const double CONCENTRATION_MIN = 1e-50;

/*! Factor from kg/m3 into the concentration unit inside the logarithm. */
double logUnitFactor(SpecialUnit unit) {
    // The factor multiplies before the logarithm and divides after the power, so one table serves
    // both directions: 0.001 kg/m3 in log(mg/m3) is log10(0.001 * 1000000) = 3, and 10^3 / 1000000
    // leads back to 0.001.
    switch (unit) {
        case SPECIAL_LOG_G_M3   : return 1000;
        case SPECIAL_LOG_MG_M3  : return 1000000;
        case SPECIAL_LOG_UG_M3  : return 1000000000;
        default                 : return 1;
    }
}

bool isLogUnit(SpecialUnit unit) {
    return unit == SPECIAL_LOG_KG_M3 || unit == SPECIAL_LOG_G_M3 ||
           unit == SPECIAL_LOG_MG_M3 || unit == SPECIAL_LOG_UG_M3;
}

} // namespace


SpecialUnit specialUnit(const std::string & unitName) {
    if (unitName == "sqrt(s)")              return SPECIAL_SQRT_S;
    if (unitName == "sqrt(h)")              return SPECIAL_SQRT_H;
    if (unitName == "log(kg/m3)")           return SPECIAL_LOG_KG_M3;
    if (unitName == "log(g/m3)")            return SPECIAL_LOG_G_M3;
    if (unitName == "log(mg/m3)")           return SPECIAL_LOG_MG_M3;
    // The micro sign is spelled as its two UTF-8 bytes because names are compared byte for byte,
    // whatever the encoding of the source file.
    if (unitName == "log(\xC2\xB5g/m3)")    return SPECIAL_LOG_UG_M3;
    return SPECIAL_NONE;
}


// The caller must rule out SPECIAL_NONE first, since the default branch would treat it like
// log(kg/m3).
double strictSpecialToBase(SpecialUnit unit, double x) {
    switch (unit) {
        case SPECIAL_SQRT_S : return x * x;
        case SPECIAL_SQRT_H : return x * x * 3600;
        default :
            return f_pow10(x) / logUnitFactor(unit);
    }
}


double strictBaseToSpecial(SpecialUnit unit, double v) {
    if (unit == SPECIAL_SQRT_S || unit == SPECIAL_SQRT_H) {
        // The negated test also catches a not-a-number, which fails every comparison and would
        // pass a plain v < 0.
        if (!(v >= 0))
            throw Exception("Trying to take square root of negative number!", "[UnitList::convert_special]");
        return (unit == SPECIAL_SQRT_S) ? std::sqrt(v) : std::sqrt(v / 3600);
    }
    // the test is made in kg/m3, before the factor is applied
    if (!(v > 0))
        throw Exception("Trying to take logarithm of zero or negative number!", "[UnitList::convert_special]");
    return f_log10(v * logUnitFactor(unit));
}


double clampedSpecialToBase(SpecialUnit unit, double x) {
    switch (unit) {
        case SPECIAL_SQRT_S : return x * x;
        case SPECIAL_SQRT_H : return x * x * 3600;
        default :
            if (x > LOG_MIN)
                return f_pow10(x) / logUnitFactor(unit);
            return CONCENTRATION_MIN;
    }
}


double clampedBaseToSpecial(SpecialUnit unit, double v) {
    if (isLogUnit(unit)) {
        // the limit is tested in kg/m3 for all logarithmic units
        if (v > CONCENTRATION_MIN)
            return f_log10(v * logUnitFactor(unit));
        return LOG_MIN;
    }
    if (!(v >= 0))
        throw Exception("Conversion error (square-root of negative number)!", "[UnitVector::convert_special]");
    // Hours need the division under the root: 14400 s gives sqrt(14400 / 3600) = 2 sqrt(h).
    return (unit == SPECIAL_SQRT_S) ? std::sqrt(v) : std::sqrt(v / 3600);
}

} // namespace ZBL
