#ifndef POST_PROCESSOR_DATA_MOISTAIR_H
#define POST_PROCESSOR_DATA_MOISTAIR_H

/*! Moisture quantities of air from the temperature \a T in K and the
    relative humidity \a phi as a fraction (0 to 1), as the derived series
    compute them. */
namespace moist_air {

/*! Partial pressure of water vapour in Pa: p_sat(T) phi. */
double vapourPressure(double T, double phi);
/*! Water vapour per mass of air in g/kg: p / (R_v T) * 1000 / rho_air with
    R_v 461.89 J/kgK and rho_air 1.205 kg/m3. */
double absoluteMoisture(double T, double phi);
/*! Dew-point temperature in K: phi^(1/8.02) (T - 163.35) + 163.35 at and
    above 273.15 K, phi^(1/12.3) (T - 124.55) + 124.55 below. NaN for a
    negative phi (no dew point: a reading that is no humidity). */
double dewPointTemperature(double T, double phi);

} // namespace moist_air

#endif // POST_PROCESSOR_DATA_MOISTAIR_H
