/*
 * Converts suction height to and from relative humidity, pF, pG, capillary pressure and pore
 * radius, and supplies vapour pressure and salt-solution values. Many conversions clamp at heights
 * and limits kept in the shared constants, so InitPhysConst has to run first. F_H, PG_H and PC_H
 * clamp at literal heights instead, because InitPhysConst calls them while those limits are still
 * being made.
 */
#include "projconv/mor_potfnc.h"

#include <cmath>

#include "projconv/lib_math.h"
#include "projconv/lib_spline.h"
#include "projconv/lib_text.h"
#include "projconv/mor_ininit.h"
#include "projconv/mor_physconst.h"

namespace projconv {

namespace {

const double G = 9.81;
// Rounded, so the derivatives differ slightly from the exact slopes of the log10 and pow
// expressions.
const double LN10 = 2.3026;

// Shared by the whole process: a selection lasts until selectSaturationPressure changes it.
double (*g_psat)(double) = &psat_T;

} // namespace

double GuardedExp(const std::string & ctx, Log, double x) {
    if (x >= 300)
        ProjectConvertError(ctx, "exponent >= 300", "exp domain error", cfmt("exponent=%e", x));
    if (x <= -700)
        ProjectConvertError(ctx, "exponent <= -700", "exp domain error", cfmt("exponent=%e", x));
    return std::exp(x);
}

// Kelvin relation between CAPH and MINH, constant outside: 700 m at 293.15 K gives exp(-0.0507),
// about 0.951.
double f_h(double h, double T) {
    const PhysConst & c = physConst();
    if (h >= c.MINH.value)
        return c.MINF.value;
    if (h <= c.CAPH.value)
        return c.CAPF.value;
    return GuardedExp("mor_potfnc::f_h()", nullptr, -G * h / (c.RVAP.value * T));
}

double F_H(double h) {
    const PhysConst & c = physConst();
    if (h >= 1.0e6)
        return 3.488992e-32;
    if (h <= -100)
        return 1.00727;
    return GuardedExp("mor_potfnc::F_H()", nullptr, -G * h / (c.RVAP.value * c.TREF.value));
}

double df_dh(double h, double T) {
    return f_h(h, T) * (-G) / (physConst().RVAP.value * T);
}

double pF_h(double h) {
    const PhysConst & c = physConst();
    if (h >= c.MINH.value)
        return c.MINPF.value;
    // The factor 100 turns metres into centimetres; zero and negative heights have no logarithm
    // and get -1e20 below.
    if (h > 0)
        return std::log10(100 * h);
    return -1.0e20;
}

double dpF_dh(double h) {
    const PhysConst & c = physConst();
    // Clamping to CAPH keeps the divisor above zero for saturated or negative heights, as long as
    // CAPH is positive.
    const double x = h >= c.MINH.value ? c.MINH.value : (h <= c.CAPH.value ? c.CAPH.value : h);
    return 1 / (LN10 * x);
}

double h_pF(double pF) {
    const PhysConst & c = physConst();
    if (pF >= c.MINPF.value)
        return c.MINH.value;
    if (pF <= c.CAPPF.value)
        return c.CAPH.value;
    return 0.01 * safePow("mor_potfnc::h_pF()", nullptr, 10.0, pF);
}

double dh_dpF(double pF) { return LN10 * h_pF(pF); }

// Adding 1 and mirroring the sign carries the scale through zero into negative heights: 99 m gives
// 2 and -99 m gives -2.
double PG_H(double h) {
    if (h <= -100)
        return -2.004321;
    if (h >= 1.0e6)
        return 6.0;
    if (h >= 0)
        return std::log10(1 + h);
    return -std::log10(1 - h);
}

double h_pG(double pG) {
    const PhysConst & c = physConst();
    // MAXPG belongs to the wettest state and is the smallest pG, hence the comparison with <=.
    if (pG <= c.MAXPG.value)
        return c.MAXH.value;
    if (pG >= c.MINPG.value)
        return c.MINH.value;
    if (pG >= 0)
        return std::pow(10.0, pG) - 1;
    return 1 - std::pow(10.0, -pG);
}

double pc_h(double h) {
    const PhysConst & c = physConst();
    if (h >= c.MINH.value)
        return c.MINP.value;
    if (h <= c.MAXH.value)
        return c.MAXP.value;
    return -c.RHOW.value * G * h;
}

double PC_H(double h) {
    if (h >= 1.0e6)
        return -9.81e9;
    if (h <= -100)
        return 981000.0;
    return -physConst().RHOW.value * G * h;
}

// Applies no limits, so a pressure that pc_h clamped comes back as the limiting height.
double h_pc(double pc) { return -pc / (physConst().RHOW.value * G); }

double dh_dpc() { return -1 / (physConst().RHOW.value * G); }

double lr_h(double h, double T) {
    const PhysConst & c = physConst();
    // The test against 0 still protects the logarithm if CAPH is set to zero or below.
    if (h <= c.CAPH.value || h <= 0)
        return c.CAPLR.value;
    double s = surfaceTension(T);
    if (s <= 0)
        s = surfaceTension(293);
    return std::log10(2 * s / (h * c.RHOW.value * G));
}

double dlr_dh(double h) { return h > 0 ? -1 / (LN10 * h) : -1.0e20; }

// Inverse of lr_h, limited on the wet side only: a radius at or above CAPLR gives CAPH.
double h_lr(double lr, double T) {
    const PhysConst & c = physConst();
    if (lr >= c.CAPLR.value)
        return c.CAPH.value;
    return 2 * surfaceTension(T) / (std::pow(10.0, lr) * c.RHOW.value * G);
}

double dh_dlr(double lr, double T) { return -LN10 * h_lr(lr, T); }

double rhov_pv(double T, double pv) {
    return (T > 0 && pv > 0) ? pv / (physConst().RVAP.value * T) : 0;
}

double psat_T(double T) {
    // Below 124.55 K the base of the next power would be negative, and pow with a fractional
    // exponent would give NaN.
    if (T < 130)
        return 1.35e-15;
    // Both power laws give about 602 Pa at this temperature, so the curve has no jump here.
    if (T < 272.94529)
        return 4.689 * std::pow(0.01 * T - 1.2455, 12.3);
    if (T <= 373)
        return 288.68 * std::pow(0.01 * T - 1.6335, 8.02);
    return 109347.0;
}

double psatM_T(double T) {
    const double t = T - 273.15;
    if (T >= 273.15)
        return 610.5 * std::exp(17.26 * t / (237.3 + t));
    return 610.5 * std::exp(21.87 * t / (265.5 + t));
}

double psat(double T) { return g_psat(T); }

// An unknown code returns false and leaves the earlier selection in force.
bool selectSaturationPressure(int code) {
    if (code == 0)
        g_psat = &psat_T;
    else if (code == 1)
        g_psat = &psatM_T;
    else
        return false;
    return true;
}

// Falls back to the density of water without a salt, a positive concentration or a density spline.
double r_liq(const Salt * salt, double cb) {
    if (salt != nullptr && cb > 0 && salt->r_liq)
        return SplineValue("mor_potfnc::r_liq()", nullptr, salt->r_liq.get(), 0, 0, cb);
    return physConst().RHOW.value;
}

double csat_T(const Salt * salt, double T) {
    if (salt == nullptr)
        return 1.0;
    const double c = salt->csat ? SplineValue("mor_potfnc::csat_T()", nullptr, salt->csat.get(), 0, 0, T) : 0;
    if (c <= 0)
        return 0;
    // Equals cM / (1 + cM) with M the molar mass: cM = 0.25 gives 0.2.
    return c / (c + 1 / salt->m_mol.value);
}

} // namespace projconv
