#ifndef SOLVER_SOLARGEOMETRY_H
#define SOLVER_SOLARGEOMETRY_H

/*  Position of the sun for a latitude and a true solar time, and the factor
    that turns direct (beam) radiation on the horizontal into direct
    radiation on an inclined surface.

    Conventions of all arguments:
    - latitude phi in rad, north positive;
    - inclination beta in rad: 0 a horizontal surface facing up, pi/2 vertical;
    - orientation gamma in rad, measured like the solar azimuth: 0 facing
      north, pi/2 east, pi south, 3 pi/2 west;
    - true solar time t in days from 1 January 0:00: the integer part is the
      day index (0 for 1 January), the fraction the time of day (0.5 = solar
      noon); callers pass 0 <= t < 365. Longitude, time zone and equation of
      time are corrected by the caller.

    The functions have no state, allocate nothing and throw nothing.
*/

namespace MORVENA_SOLVER_LIB {

/*! Solar declination in degrees: -23.5 sin((t + 101.25) 2 pi/365). */
double declinationDeg(double t);
/*! Solar declination in rad. */
double declination(double t);
/*! Rate of change of the declination in rad per day. */
double declinationRate(double t);
double cosDeclination(double t);
double sinDeclination(double t);

/*! Sine of the solar altitude: sin phi sin delta - cos phi cos delta cos(2 pi t). */
double sinSolarAltitude(double phi, double t);
/*! Cosine of the solar altitude (>= 0). */
double cosSolarAltitude(double phi, double t);
/*! 1 when the sun is above (or on) the horizon, else 0 (also for NaN). */
double sunAboveHorizon(double sinAltitude);
/*! Sine of the solar azimuth (clockwise from north): positive before noon. */
double sinSolarAzimuth(double phi, double t);
/*! The sun's northward component, cos A cos(altitude), whose sign is the
    sign of the cosine of the solar azimuth in both hemispheres. */
double azimuthQuadrantIndicator(double phi, double t);
/*! cot(altitude) cos(azimuth - gamma). */
double incidenceTerm(double sinAltitude, double gamma, double phi, double t);
/*! 1 when a surface of inclination \a beta sees the sun, else 0; \a sunUp is
    the value of sunAboveHorizon(), \a incidence that of incidenceTerm(). */
double surfaceSeesSun(double sunUp, double incidence, double beta);
/*! cos(incidence angle) / sin(altitude): direct radiation on the surface per
    direct radiation on the horizontal, limited to [0, 5] (0 at night, for
    surfaces facing away and for NaN; 5 near sunrise and sunset). */
double directRadiationFactor(double beta, double gamma, double phi, double t);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_SOLARGEOMETRY_H
