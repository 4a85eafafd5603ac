#include "solver/SolarGeometry.h"

#include <cmath>

namespace MORVENA_SOLVER_LIB {

namespace {

const double PI = 3.141592653589793;
const double TWO_PI = 2 * PI;
// angular rate of the year, rad per day
const double YEAR_RATE = TWO_PI * 0.0027397260273972603;
const double DEG_TO_RAD = PI * 0.005555555555555556;
// day of the year (counted from 0) at which the declination phase is 0
const double DECLINATION_DAY_OFFSET = 101.25;
const double DECLINATION_AMPLITUDE_DEG = -23.5;
const double DECLINATION_AMPLITUDE = DECLINATION_AMPLITUDE_DEG * DEG_TO_RAD;
const double DECLINATION_RATE_AMPLITUDE = DECLINATION_AMPLITUDE * YEAR_RATE;

inline double declinationPhase(double t) {
    return (t + DECLINATION_DAY_OFFSET) * YEAR_RATE;
}

// declination in rad formed directly from the phase
inline double declinationRad(double t) {
    return std::sin(declinationPhase(t)) * DECLINATION_AMPLITUDE;
}

// cos A with the sign of the quadrant indicator
double cosSolarAzimuth(double phi, double t) {
    const double sinA = sinSolarAzimuth(phi, t);
    const double sign = azimuthQuadrantIndicator(phi, t) >= 0 ? 1.0 : -1.0;
    return sign * std::sqrt(1 - sinA * sinA);
}

} // namespace


double declinationDeg(double t) {
    return DECLINATION_AMPLITUDE_DEG * std::sin(declinationPhase(t));
}

double declination(double t) {
    return declinationDeg(t) * DEG_TO_RAD;
}

double declinationRate(double t) {
    return std::cos(declinationPhase(t)) * DECLINATION_RATE_AMPLITUDE;
}

double cosDeclination(double t) {
    return std::cos(declinationRad(t));
}

double sinDeclination(double t) {
    return std::sin(declinationRad(t));
}

double sinSolarAltitude(double phi, double t) {
    // held to [-1, 1]: with the sun at the zenith the sum can round to just
    // above 1, whose arc sine is no number (the sun would count as set)
    const double s = std::sin(phi) * sinDeclination(t) - std::cos(phi) * cosDeclination(t) * std::cos(TWO_PI * t);
    return s > 1 ? 1.0 : s < -1 ? -1.0 : s;
}

double cosSolarAltitude(double phi, double t) {
    const double s = sinSolarAltitude(phi, t);
    return std::sqrt(1 - s * s);
}

double sunAboveHorizon(double sinAltitude) {
    return std::asin(sinAltitude) >= 0 ? 1.0 : 0.0;
}

double sinSolarAzimuth(double phi, double t) {
    // Within a second or so of the sun's passing near the zenith the
    // altitude's cosine, formed from its sine, loses its digits and the
    // quotient can pass 1; at the zenith itself the cosine is 0 and the
    // quotient infinite. Held to [-1, 1], cos A stays a number, and the
    // incidence term, cot(altitude) cos(A - gamma), goes to 0 with the
    // cotangent whatever the azimuth: a roof keeps the direct radiation of
    // a sun overhead instead of losing it to a NaN.
    const double sinA = cosDeclination(t) * std::sin(TWO_PI * t) / cosSolarAltitude(phi, t);
    return sinA > 1 ? 1.0 : sinA < -1 ? -1.0 : sinA;
}

double azimuthQuadrantIndicator(double phi, double t) {
    // The sun's northward component as a unit vector, cos A cos(altitude):
    // cos phi sin delta - sin phi cos delta cos(hour angle), the hour angle
    // counted from noon (cos(2 pi t) = -cos(hour angle)). Its sign is the
    // sign of cos A at every latitude and time, so at noon the sun stands
    // north wherever the latitude lies south of the declination: in the
    // southern hemisphere and in the tropics in summer. (A quantity meant as
    // the rate of change of sin A served before: it is negative at every
    // noon, which placed the sun due south then at every latitude, and north
    // of the tropic it changed sign some minutes away from the sun's crossing
    // of east and west in summer.)
    return std::cos(phi) * sinDeclination(t) + std::sin(phi) * cosDeclination(t) * std::cos(TWO_PI * t);
}

double incidenceTerm(double sinAltitude, double gamma, double phi, double t) {
    const double sinA = sinSolarAzimuth(phi, t);
    const double cosA = cosSolarAzimuth(phi, t);
    return (std::sqrt(1 - sinAltitude * sinAltitude) / sinAltitude)
           * (sinA * std::sin(gamma) + cosA * std::cos(gamma));
}

double surfaceSeesSun(double sunUp, double incidence, double beta) {
    const double cosBeta = std::cos(beta);
    if (sunUp == 0 || cosBeta == 1)
        return cosBeta > 0 ? 1.0 : 0.0;
    return cosBeta + sunUp * std::sin(beta) * incidence > 0 ? 1.0 : 0.0;
}

double directRadiationFactor(double beta, double gamma, double phi, double t) {
    const double s = sinSolarAltitude(phi, t);
    const double u = sunAboveHorizon(s);
    if (u == 0)
        return 0;
    const double T = incidenceTerm(s, gamma, phi, t);
    const double v = surfaceSeesSun(u, T, beta);
    if (v == 0)
        return 0;
    const double F = u * v * (std::cos(beta) + std::sin(beta) * T);
    if (!(F >= 0))
        return 0;
    return F > 5 ? 5 : F;
}

} // namespace MORVENA_SOLVER_LIB
