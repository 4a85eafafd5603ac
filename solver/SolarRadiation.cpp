/*
 * Converts zone time to true solar time in seconds, and adds up the beam, sky and ground parts of
 * the radiation on a tilted surface for a solar time in days, so the first result must be divided
 * by 86400 before it feeds the second.
 */
#include "solver/SolarRadiation.h"

#include <cmath>

#include "base/Constants.h"

#include "solver/SolarGeometry.h"

namespace MORVENA_SOLVER_LIB {

namespace {

const double SECONDS_PER_DAY = 86400;

// back into [0, one year] after one shift
inline double wrapYear(double t) {
    // A single shift suffices only for times at most one year outside the range.
    if (t < 0)
        return t + SECONDS_PER_YEAR;
    if (t > SECONDS_PER_YEAR)
        return t - SECONDS_PER_YEAR;
    return t;
}

} // namespace


double equationOfTime(double day) {
    const double B = (day - 81) * 2 * ZBL::PI / 365;
    return 9.87 * std::sin(2 * B) - 7.53 * std::cos(B) - 1.5 * std::sin(B);
}


double dayOfYear(double t) {
    return t / SECONDS_PER_DAY - 365 * std::floor(t / (365 * SECONDS_PER_DAY));
}


double trueSolarTime(double tAbs, bool locationGiven, double longitude, double timeZone) {
    if (!locationGiven)
        return tAbs;
    // degrees between the meridian of the zone and the site (4 min per degree)
    const double zoneHours = std::trunc(timeZone / 3600);
    double D = 15 * zoneHours - longitude / ZBL::DEG_TO_RAD;
    // Zone and site can lie on either side of the date line: zone +12 with longitude -170 degrees
    // gives D = 350, corrected to -10, so solar time runs 2400 s ahead.
    if (zoneHours == 12 || zoneHours == -12) {
        if (D >= 345)
            D -= 360;
        else if (D <= -345)
            D += 360;
    }
    double t = wrapYear(tAbs - 240 * D);
    t = wrapYear(t + 60 * equationOfTime(dayOfYear(t)));
    return t;
}


double globalRadiation(double directHorizontal, double diffuseHorizontal, double beta, double gamma,
                       double phi, double solarDay, double groundReflectance)
{
    // Keeps the direct part even when the computed sun is down, where the factor would be 0.
    if (beta == 0)
        return directHorizontal + diffuseHorizontal;
    const double F = directRadiationFactor(beta, gamma, phi, solarDay);
    const double c = std::cos(beta / 2);
    const double s = std::sin(beta / 2);
    return directHorizontal * F + c * c * diffuseHorizontal
           + s * s * groundReflectance * (directHorizontal + diffuseHorizontal);
}

} // namespace MORVENA_SOLVER_LIB
