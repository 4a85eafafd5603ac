/*
 * Turns temperature and relative humidity into vapour pressure, absolute moisture and dew point by
 * closed formulas that keep no state.
 */
#include "post_processor/data/MoistAir.h"

#include <limits>

#include "base/CheckedMath.h"
#include "base/Constants.h"
#include "base/Psat.h"

namespace moist_air {

double vapourPressure(double T, double phi) {
    return ZBL::f_psat(T) * phi;
}

double absoluteMoisture(double T, double phi) {
    double x = ZBL::f_psat(T) * phi;
    x /= ZBL::GAS_CONSTANT_VAPOUR * T;
    x *= 1000;
    return x / ZBL::DENSITY_AIR;
}

double dewPointTemperature(double T, double phi) {
    // Written as a negation so that a NaN phi, which fails the comparison, also returns here.
    if (!(phi >= 0))
        return std::numeric_limits<double>::quiet_NaN();
    if (T >= 273.15)
        return ZBL::f_pow(phi, 0.12468827930174564) * (T - 163.35) + 163.35;
    return ZBL::f_pow(phi, 0.08130081300813008) * (T - 124.55) + 124.55;
}

} // namespace moist_air
