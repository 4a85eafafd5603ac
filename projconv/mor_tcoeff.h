#ifndef PROJCONV_MOR_TCOEFF_H
#define PROJCONV_MOR_TCOEFF_H

// Storage and transport functions of the old material models, evaluated on
// a prepared material record: moisture content Ol (m3/m3) over relative
// humidity f, suction height h (m), pF and capillary pressure pc (Pa), their
// inverses and derivatives; liquid conductivity Kl (s) and diffusivity Dl
// (m2/s), vapour diffusion, air permeability Kg (s) and thermal
// conductivity (W/mK). A model that is not in use gives 0.

#include "projconv/mor_inmat.h"

namespace projconv {

double Ol_f(const MATERIAL & m, double f, double T);
double Ol_h(const MATERIAL & m, double h, double T);
double f_Ol(const MATERIAL & m, double Ol, double T);
double h_Ol(const MATERIAL & m, double Ol, double T);
double dOl_df(const MATERIAL & m, double f, double T);
double dOl_dh(const MATERIAL & m, double h, double T);
double dOl_dlr(const MATERIAL & m, double lr, double T);
double Ol_pF(const MATERIAL & m, double pF, double T);
double pc_Ol(const MATERIAL & m, double Ol, double T);
double dOl_dpF(const MATERIAL & m, double pF, double T);
double dOl_dpc(const MATERIAL & m, double pc, double T);

double Kl(const MATERIAL & m, double Ol);
double Dl(const MATERIAL & m, double Ol);
/*! Vapour diffusion coefficient in air, m2/s. */
double D(double T);
double Dvn(const MATERIAL & m, double Ol, double T);
double d__Kl(const MATERIAL & m, double Ol, double T);
double __Kc(const MATERIAL & m, double Ol, double T);
double __pdf(const MATERIAL & m, double Ol, double T);
double Kg(const MATERIAL & m, double Ol, double p, double T);
double lbd(const MATERIAL & m, double Ol, double T);

} // namespace projconv

#endif // PROJCONV_MOR_TCOEFF_H
