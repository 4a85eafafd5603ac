#ifndef PROJCONV_MOR_POTFNC_H
#define PROJCONV_MOR_POTFNC_H

// Moisture potentials and saturation functions of the converter: suction
// height h (m), capillary pressure pc (Pa), relative humidity f, pF
// (log cm), pG (log m) and the log10 of the equivalent pore radius lr, the
// two saturation vapour pressure formulas and the salt-solution functions.
// The functions read the physical constants (physConst()).

#include <string>

#include "projconv/lib_error.h"

namespace projconv {

struct Salt;

/*! e^x; an argument >= 300 or <= -700 stops the conversion. */
double GuardedExp(const std::string & ctx, Log log, double x);

double f_h(double h, double T);
/*! f at TREF with fixed limits (for the set-up of the constants). */
double F_H(double h);
double df_dh(double h, double T);
double pF_h(double h);
double dpF_dh(double h);
double h_pF(double pF);
double dh_dpF(double pF);
/*! pG with fixed limits (for the set-up of the constants). */
double PG_H(double h);
double h_pG(double pG);
double pc_h(double h);
/*! pc with fixed limits (for the set-up of the constants). */
double PC_H(double h);
double h_pc(double pc);
double dh_dpc();
double lr_h(double h, double T);
double dlr_dh(double h);
double h_lr(double lr, double T);
double dh_dlr(double lr, double T);
double rhov_pv(double T, double pv);

/*! Saturation vapour pressure in Pa: power law over the Celsius temperature. */
double psat_T(double T);
/*! Saturation vapour pressure in Pa: Magnus form. */
double psatM_T(double T);
/*! The selected saturation vapour pressure function. */
double psat(double T);
/*! Selects psat_T (code 0) or psatM_T (code 1); false for another code. */
bool selectSaturationPressure(int code);

/*! Liquid density in kg/m3 of a solution of \a cb mol/kg of water. */
double r_liq(const Salt * salt, double cb);
/*! Saturation mass fraction of the salt at \a T (1.0 without salt). */
double csat_T(const Salt * salt, double T);

} // namespace projconv

#endif // PROJCONV_MOR_POTFNC_H
