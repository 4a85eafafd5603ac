#ifndef BASE_CONSTANTS_H
#define BASE_CONSTANTS_H

/*! Physical constants shared by every numeric part of the program.

    All values are in base SI units. Results of the material functions and
    of the solver depend on them to the last digit, so they are used exactly
    as given here (461.89, not 461.5; 9.807, not 9.81; 1.205, not 1.2).
    They are compile-time constants, so they are fixed before any code runs,
    including code that runs during static initialisation.
*/
namespace ZBL {

/*! The number pi. */
inline constexpr double PI = 3.141592653589793;
/*! Radiation constant of long-wave exchange at surfaces in W/m2K4. */
inline constexpr double STEFAN_BOLTZMANN = 5.67e-8;
/*! Faraday constant in C/mol. */
inline constexpr double FARADAY = 96485.3415;
/*! Universal gas constant in J/molK. */
inline constexpr double GAS_CONSTANT = 8.314472;
/*! Factor from degrees to radians. */
inline constexpr double DEG_TO_RAD = 0.01745329252;
/*! Specific gas constant of water vapour in J/kgK. */
inline constexpr double GAS_CONSTANT_VAPOUR = 461.89;
/*! Specific gas constant of dry air in J/kgK. */
inline constexpr double GAS_CONSTANT_AIR = 287.1;
/*! Density of liquid water in kg/m3. */
inline constexpr double DENSITY_WATER = 1000.0;
/*! Density of air in kg/m3. */
inline constexpr double DENSITY_AIR = 1.205;
/*! Density of ice in kg/m3. */
inline constexpr double DENSITY_ICE = 916.7;
/*! Reference temperature 20 C in K (material functions are evaluated at it). */
inline constexpr double T_REF_20C = 293.15;
/*! Reference temperature 23 C in K (vapour diffusion data). */
inline constexpr double T_REF_23C = 296.15;
/*! Specific heat capacity of liquid water in J/kgK. */
inline constexpr double HEAT_CAPACITY_WATER = 4180.0;
/*! Specific heat capacity of ice in J/kgK. */
inline constexpr double HEAT_CAPACITY_ICE = 2108.0;
/*! Specific heat capacity of water vapour in J/kgK. */
inline constexpr double HEAT_CAPACITY_VAPOUR = 2050.0;
/*! Specific heat capacity of dry air in J/kgK. */
inline constexpr double HEAT_CAPACITY_AIR = 1006.0;
/*! Thermal conductivity of liquid water in W/mK. */
inline constexpr double CONDUCTIVITY_WATER = 0.556;
/*! Thermal conductivity of ice in W/mK. */
inline constexpr double CONDUCTIVITY_ICE = 2.33;
/*! Thermal conductivity of air in W/mK. */
inline constexpr double CONDUCTIVITY_AIR = 0.0262;
/*! Specific enthalpy of water vapour at 0 K in J/kg, with liquid water at
    enthalpy 0 there (latent heat of evaporation extrapolated to 0 K). */
inline constexpr double ENTHALPY_VAPOUR_0K = 3080000.0;
/*! Latent heat of fusion extrapolated to 0 K in J/kg (enthalpy of liquid
    water minus that of ice at 0 K). */
inline constexpr double ENTHALPY_MELT_0K = -232417.0;
/*! Latent heat of fusion at 0 C in J/kg. */
inline constexpr double LATENT_HEAT_FUSION = 333500.0;
/*! Standard atmospheric pressure in Pa. */
inline constexpr double PRESSURE_STANDARD = 101325.0;
/*! Acceleration of gravity in m/s2. */
inline constexpr double GRAVITY = 9.807;
/*! Smallest relative humidity taken into the Kelvin relation; below it the
    capillary pressure is held at its value for this humidity. */
inline constexpr double RELHUM_MIN = 1e-10;
/*! Capillary pressure at RELHUM_MIN per kelvin of temperature in Pa/K:
    ln(1e-10) written with ten significant digits (-23.02585093) times the
    density of water times the gas constant of vapour, evaluated in double
    precision: -10635410.2860577. The ten-digit factor is deliberate; the
    solver and the material functions rely on exactly this value. */
inline constexpr double PC_RELHUM_MIN_PER_K = -23.02585093 * DENSITY_WATER * GAS_CONSTANT_VAPOUR;
/*! Diffusion coefficient of water vapour in still air in m2/s. */
inline constexpr double DIFFUSIVITY_VAPOUR_AIR = 2.662e-5;

} // namespace ZBL

#endif // BASE_CONSTANTS_H
