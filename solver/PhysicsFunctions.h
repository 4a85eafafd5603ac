#ifndef SOLVER_PHYSICSFUNCTIONS_H
#define SOLVER_PHYSICSFUNCTIONS_H

/*  Closed formulas and the ice iteration of the heat and moisture balance,
    free of the solver's arrays so that each can be checked against known
    values on its own. The solver's right-hand side, its initial state and
    its boundary fluxes call them. None of them allocates.
*/

#include <string>

#include "base/CheckedMath.h"
#include "base/Constants.h"

#include "materials/Material.h"

namespace MORVENA_SOLVER_LIB {

/*! Total number of ice iterations of all elements in the process: 0 at
    program start, never reset. The console solver reports it after a run. */
extern unsigned int m_iceIterationCount;

/*! True when the time \a t lies in the active period [\a begin, \a end] of
    a condition, with a tolerance of 1e-10 s at both ends. */
inline bool activeAt(double t, double begin, double end) {
    return !((t < begin && begin - t > 1e-10) || (t > end && t - end > 1e-10));
}

/*! Start factor of a liquid contact at the surface whose time window begins
    at \a begin, when the integrator has completed its steps up to
    \a tReached: 0 until then (a window that begins inside a step waits for
    the step to end), then rising smoothly to 1 over the first 2 s. */
inline double contactStartRamp(double tReached, double begin) {
    return ZBL::scale2(tReached - begin, 2);
}

/*! True when the material has the identification flag \a flag
    (MM::MaterialIdentification::AIR, AIR_TIGHT, VAPOR_TIGHT, WATER_TIGHT). */
inline bool hasFlag(const MM::Material & m, int flag) {
    return (m.m_identification.flags & flag) != 0;
}

/*! The material's name in English, for messages. */
inline std::string materialName(const MM::Material & m) {
    return m.m_identification.name.string("en", true);
}

/*! Temperature (K) from which the energy density of the salt combination
    (heat, moisture and salt) is counted; every other combination counts it
    from 0 K. */
inline constexpr double SALT_ENERGY_REFERENCE = ZBL::T_REF_23C;

/*! The temperature (K) from which the energy density of the balance
    equations \a combination (bits heat 1, moisture 2, salt 8, ...) is
    counted: an energy density U of an element of heat capacity C (J/(m3 K))
    means the temperature U / C plus this reference. */
inline double energyReferenceTemperature(int combination) {
    return (combination & 8) != 0 ? SALT_ENERGY_REFERENCE : 0.0;
}

/*! Critical temperature of water in K: above it no element holds liquid
    water, nor a state its moisture functions describe. */
inline constexpr double CRITICAL_TEMPERATURE_WATER = 647.096;

/*! Specific energy offset of ice in J/kg: ice of mass m at temperature T
    holds (c_ice T + ICE_ENERGY_OFFSET) m, so that liquid water at 0 C lies
    the latent heat of fusion above ice. */
inline constexpr double ICE_ENERGY_OFFSET = -ZBL::ENTHALPY_MELT_0K;

/*! Liquid pressure in Pa in equilibrium with the relative humidity \a phi at
    the temperature \a T in K (Kelvin relation): held at its value for
    phi = 1e-10 below that, -1 Pa where the humidity is within rounding of
    saturation, so that the result lies in [-10635410.29 T, -1]. */
double kelvinPc(double phi, double T);

/*! Relative humidity in equilibrium with the capillary pressure \a pc (Pa)
    at \a T (K). */
inline double kelvinRelHum(double pc, double T) {
    return ZBL::f_exp(pc / (ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T));
}

/*! Specific enthalpy of water vapour at \a T (K) in J/kg, liquid water at
    0 K having enthalpy 0. */
inline double vapourEnthalpy(double T) {
    return ZBL::HEAT_CAPACITY_VAPOUR * T + ZBL::ENTHALPY_VAPOUR_0K;
}

/*! Energy density (J/m3, referred to 0 K) of an element with the dry
    volumetric heat capacity \a rhoCe, moisture mass \a mwv and ice mass
    \a ice (kg/m3) at the temperature \a T. */
inline double energyDensity(double rhoCe, double mwv, double ice, double T) {
    return (rhoCe + ZBL::HEAT_CAPACITY_WATER * (mwv - ice) + ZBL::HEAT_CAPACITY_ICE * ice) * T
           + ICE_ENERGY_OFFSET * ice;
}

/*! Temperature (K) of an element with energy density \a U, dry heat
    capacity \a rhoCe, moisture mass \a mwv and ice mass \a ice: the inverse
    of energyDensity(). */
inline double temperatureFromEnergy(double U, double rhoCe, double mwv, double ice) {
    return (U - ICE_ENERGY_OFFSET * ice)
           / (rhoCe + ZBL::HEAT_CAPACITY_WATER * (mwv - ice) + ZBL::HEAT_CAPACITY_ICE * ice);
}

/*! Liquid pressure (Pa) of pore water in equilibrium with ice at \a T (K),
    from the Clausius-Clapeyron relation with temperature-dependent latent
    heat; 0 at 273.15 K, about -1.18e7 Pa at 263.15 K. */
double iceEquilibriumLiquidPressure(double T);

/*! Ice mass of an element in equilibrium with the liquid water left in its
    pores. \a U, \a mwv: energy and moisture mass density; \a rhoCe: dry
    volumetric heat capacity; \a storage: the material's retention function;
    \a element: its index for messages. \a T enters as the temperature
    without ice (below 273.15 K) and \a ice as the start value (the previous
    ice mass); on return 0 they hold the equilibrium (ice below 1e-8 kg/m3
    counts as none and leaves \a T unchanged). Returns 1 after 199
    iterations without convergence ("No convergence" error message); throws
    ZBL::Exception at "[MorvenaCvodeSolver::decomposeHM_ice]" when no ice
    mass keeps the temperature in 170 K .. 273.15 K, and whatever the
    retention function throws. Every iteration counts in
    m_iceIterationCount. */
int decomposeIce(double U, double mwv, double rhoCe, const MM::MoistureStorage & storage,
                 unsigned int element, double & T, double & ice);

/*! Coefficient growth of a boundary layer with the air speed \a v >= 0:
    \a slope v^\a exponent (plain \a slope v for the exponent 1). */
inline double velocityTerm(double slope, double exponent, double v) {
    return exponent == 1 ? slope * v : slope * ZBL::f_pow(v, exponent);
}

/*! Factor from the horizontal rain \a horizontalRain (kg/m2s) to the driving
    rain on a wall with the \a inclination and \a orientation (rad) under wind
    of speed \a windVelocity (m/s) from \a windDirection (rad): 1 for
    surfaces inclined less than 45 degrees, otherwise the standard driving
    rain relation, 0 without rain or wind and for wind from behind. */
double drivingRainFactor(double inclination, double orientation, double windDirection,
                         double horizontalRain, double windVelocity);

/*! Temperature (K) of rain drops falling through air of temperature \a Tair
    (K) and relative humidity \a phi (wet-bulb approximation). Throws
    ZBL::Exception for a negative humidity. */
inline double rainTemperature(double phi, double Tair) {
    return ZBL::f_pow(phi, 0.1247) * (Tair + 109.8) - 109.8;
}

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_PHYSICSFUNCTIONS_H
