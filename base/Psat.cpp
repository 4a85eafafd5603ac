#include "base/Psat.h"

#include <cmath>

namespace ZBL {

namespace {

/*! Lower end of the ice polynomial's range of use (-50 C). */
const double ICE_POLYNOMIAL_LIMIT = 223.15;

/*! Lowe's polynomial over ice, t in C, result in Pa. */
double iceLowe(double t) {
    return 100.0 * (6.109177956 + t * (0.503469897 + t * (0.01886013408 + t * (4.176223716e-4
           + t * (5.82472028e-6 + t * (4.838803174e-8 + t * 1.838826904e-10))))));
}

/*! Exponent of the Magnus formula over ice, t in C. */
double magnusIceExponent(double t) {
    return 22.46 * t / (272.62 + t);
}

} // namespace

double f_psat(double T) {
    // written as "not at least" so that a not-a-number temperature is taken
    // as the lowest temperature too
    if (!(T >= 124.6))
        T = 124.6;
    const double t = T - 273.15;
    if (T >= 273.1269) {
        // the polynomial over water is not used beyond the boiling point
        if (T > 373)
            return 109347.0;
        return 100.0 * (6.107799961 + t * (0.4436518521 + t * (0.01428945805 + t * (2.650648471e-4
               + t * (3.031240396e-6 + t * (2.034080948e-8 + t * 6.136820929e-11))))));
    }
    if (T >= ICE_POLYNOMIAL_LIMIT)
        return iceLowe(t);
    if (T >= 130) {
        // Below -50 C the ice polynomial turns and rises again (21.5 kPa at
        // 130 K). There the Magnus form over ice takes over, scaled so that
        // both meet at the limit: continuous and rising with temperature.
        const double tl = ICE_POLYNOMIAL_LIMIT - 273.15;
        return iceLowe(tl) * std::exp(magnusIceExponent(t) - magnusIceExponent(tl));
    }
    return 1.35e-15;
}

} // namespace ZBL
