#ifndef BASE_UNITCONVERSIONS_H
#define BASE_UNITCONVERSIONS_H

#include <string>

/*! Conversions of the special units: the square-root time units "sqrt(s)"
    and "sqrt(h)" (base unit "s") and the logarithmic concentration units
    "log(kg/m3)", "log(g/m3)", "log(mg/m3)" and "log(µg/m3)" (base unit
    "kg/m3"). A value in such a unit is not the base value plus or times a
    factor, so it is converted in two steps through the base unit.

    Two forms exist:
    - the strict form (UnitList::convert_special(), single values) refuses
      values that have no square root or logarithm;
    - the clamped form (UnitVector::convert_special(), every value of a unit
      vector) never refuses a logarithm and limits the logarithmic scale at
      -50, that is at 1e-50 kg/m3.
*/
namespace ZBL {

/*! The special units. */
enum SpecialUnit {
    SPECIAL_NONE,           ///< not one of the special units
    SPECIAL_SQRT_S,         ///< "sqrt(s)"
    SPECIAL_SQRT_H,         ///< "sqrt(h)"
    SPECIAL_LOG_KG_M3,      ///< "log(kg/m3)"
    SPECIAL_LOG_G_M3,       ///< "log(g/m3)"
    SPECIAL_LOG_MG_M3,      ///< "log(mg/m3)"
    SPECIAL_LOG_UG_M3       ///< "log(µg/m3)"
};

/*! The special unit named \a unitName, or SPECIAL_NONE. */
SpecialUnit specialUnit(const std::string & unitName);

/*! Strict form: value \a x in the special unit \a unit as a value in its base
    unit. Errors of ZBL::f_pow10 (exponent above 50) pass through. */
double strictSpecialToBase(SpecialUnit unit, double x);

/*! Strict form: value \a v in the base unit as a value in the special unit
    \a unit. Throws ZBL::Exception "Trying to take square root of negative
    number!" or "Trying to take logarithm of zero or negative number!" at
    "[UnitList::convert_special]" (also for a not-a-number). */
double strictBaseToSpecial(SpecialUnit unit, double v);

/*! Clamped form: value \a x in the special unit \a unit as a value in its
    base unit; a logarithmic value of -50 or less (or a not-a-number) gives
    1e-50 kg/m3. */
double clampedSpecialToBase(SpecialUnit unit, double x);

/*! Clamped form: value \a v in the base unit as a value in the special unit
    \a unit; a concentration of 1e-50 kg/m3 or less (or a not-a-number) gives
    -50 in every logarithmic unit. Throws ZBL::Exception "Conversion error
    (square-root of negative number)!" at "[UnitVector::convert_special]" for
    a negative (or not-a-number) value into a square-root unit. */
double clampedBaseToSpecial(SpecialUnit unit, double v);

} // namespace ZBL

#endif // BASE_UNITCONVERSIONS_H
