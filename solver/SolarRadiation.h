#ifndef SOLVER_SOLARRADIATION_H
#define SOLVER_SOLARRADIATION_H

/*  Solar radiation on an inclined surface from the direct and diffuse
    radiation on the horizontal, and the true solar time that the solar
    geometry needs. Free of the solver's arrays; the short-wave boundary flux
    calls them. Nothing here allocates or throws.
*/

namespace MORVENA_SOLVER_LIB {

/*! Length of the year of the climate data, s (365 days). */
inline constexpr double SECONDS_PER_YEAR = 3.1536e7;

/*! Equation of time in minutes on the day \a day of the year (counted from
    0, with its fraction): 9.87 sin 2B - 7.53 cos B - 1.5 sin B with
    B = (day - 81) 2 pi/365. */
double equationOfTime(double day);

/*! Day of the year (from 0, with its fraction) of the time \a t in s from
    1 January 0:00, for years of 365 days. */
double dayOfYear(double t);

/*! True solar time in s from 1 January 0:00 for the zone time \a tAbs (s
    from 1 January 0:00 of the start year). With \a locationGiven the
    difference between the longitude \a longitude (rad, positive east) and
    the meridian of the time zone \a timeZone (s ahead of universal time,
    whole hours count) and the equation of time are applied and the result is
    kept within one year; without it the zone time is the solar time. */
double trueSolarTime(double tAbs, bool locationGiven, double longitude, double timeZone);

/*! Global radiation (W/m2) on a surface of inclination \a beta and
    orientation \a gamma (rad) at latitude \a phi (rad) and the true solar
    time \a solarDay (days, see SolarGeometry.h), from the direct and diffuse
    radiation on the horizontal \a directHorizontal and \a diffuseHorizontal
    (W/m2) and the ground reflectance \a groundReflectance: the beam part
    with the direct radiation factor, the isotropic sky part cos^2(beta/2)
    and the ground-reflected part sin^2(beta/2). A horizontal surface
    (beta = 0) gets the sum of both radiations. */
double globalRadiation(double directHorizontal, double diffuseHorizontal, double beta, double gamma,
                       double phi, double solarDay, double groundReflectance);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_SOLARRADIATION_H
