/*
 * Evaluates the moisture storage and transport functions of a prepared MATERIAL record. A model
 * code from the record's keywords picks a formula or spline; code 0 gives 0. Most storage models
 * split the moisture range at a limit humidity or content and reach one side through the suction
 * height, so Ol_f and Ol_h, f_Ol and h_Ol, and dOl_df and dOl_dh call each other. The conductivity
 * functions build on these, up to __Kc and __pdf, which combine vapour and liquid transport.
 * Splines and derived coefficients must be in the record before a call; Kl stores one decision
 * back into it.
 */
#include "projconv/mor_tcoeff.h"

#include <algorithm>
#include <cmath>

#include "projconv/lib_math.h"
#include "projconv/lib_text.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_potfnc.h"

namespace projconv {

namespace {

const double PI = 3.141592653589793;

double P(const char * ctx, double base, double exponent) { return safePow(ctx, nullptr, base, exponent); }

// The fourth argument of SplineValue picks the direction: 0 here reads the value or derivative at
// x, 1 in reverse() finds the x that belongs to y. One spline can therefore serve both ways, as
// GaussSpline does in Ol_h and h_Ol.
double forward(const char * ctx, const SplinePtr & sp, double x, int deriv = 0) {
    return SplineValue(ctx, nullptr, sp.get(), 0, deriv, x);
}

double reverse(const char * ctx, const SplinePtr & sp, double y) {
    return SplineValue(ctx, nullptr, sp.get(), 1, 0, y);
}

/*! The code of the model \a key, 0 when it is not in use; a code above
    \a maxCode stops the conversion with "<name>.<what>->Switch = <code>". */
int modelCode(const char * ctx, const MATERIAL & m, const KEYWORD * key, int maxCode, const char * what) {
    // a code that no model has stops the conversion (it has no list entry to be in use)
    if (key != nullptr && key->read && (key->value < 0 || key->value > maxCode))
        ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s.%s->Switch = %d", m.Name.c_str(), what, key->value));
    if (!modelInUse(key) || key->value == 0)
        return 0;
    return key->value;
}

// Kind 6 is the highest code and has no case label of its own: the switches below reach it through
// default, after kind 0 has already returned.
int retention(const char * ctx, const MATERIAL & m) { return modelCode(ctx, m, m.MstRetC.get(), 6, "MstRetC"); }

/*! Kind 6: the moisture content per relative humidity below CAPF. */
double airLayerFactor(double T) {
    // Density of saturated vapour by the ideal gas law, divided by the density of water. With
    // about 2340 Pa at 293.15 K, 1000 kg/m3 and 462 J/(kg K) this is roughly 1.7e-5.
    const PhysConst & c = physConst();
    return psat(T) / (c.RHOW.value * c.RVAP.value * T);
}

/*! The saturated content of the over-capillary range of h_Ol. */
double overCapStart(const MATERIAL & m, int kind) {
    // With RetentionProc set, h_Ol also reads kind 5 from GaussAdsorptSpline, so the limit and the
    // curve change together.
    if (kind == 5 && m.RetentionProc)
        return m.O_cap.value;
    return m.O_eff.value;
}

} // namespace

// Below the limit humidity of kinds 1 to 3 a closed formula answers; above it the humidity becomes
// a suction height and Ol_h takes over. Ol_h comes back for these kinds only with a humidity under
// the same limit, which the formula takes, so the mutual calls end.
double Ol_f(const MATERIAL & m, double f, double T) {
    const char * ctx = "mor_tcoeff::Ol_f()";
    const int kind = retention(ctx, m);
    if (kind == 0 || f <= 0)
        return 0;
    switch (kind) {
    case 1:
        return f < m.f1 ? m.a1 * f * f + m.b1 * f : Ol_h(m, SuctionHeight(f, T), T);
    case 2:
        return f <= m.f_hyg.value ? m.C2 * (1 - std::sqrt(1 - f)) : Ol_h(m, SuctionHeight(f, T), T);
    case 3:
        return f < m.f3 ? m.A3 * f * f + m.B3 * f : Ol_h(m, SuctionHeight(f, T), T);
    case 4:
    case 5:
        return Ol_h(m, SuctionHeight(f, T), T);
    default: {
        const PhysConst & c = physConst();
        const double d = airLayerFactor(T);
        if (f <= c.CAPF.value)
            return d * f;
        const double G = (1 - d) / (c.MAXF.value - c.CAPF.value);
        // This line passes through d at f = 1. When CAPF is 1 it joins the lower branch there and
        // reaches a content of 1 at MAXF.
        return G * f + (d - G);
    }
    }
}

double Ol_h(const MATERIAL & m, double h, double T) {
    const char * ctx = "mor_tcoeff::Ol_h()";
    const int kind = retention(ctx, m);
    if (kind == 0)
        return 0;
    const PhysConst & c = physConst();
    const double f = f_h(h, T);
    const bool overCap = h <= c.CAPH.value;
    // Linear law between the capillary limit CAPH and MAXH, held at O_por from MAXH downwards.
    // With O_por 0.3 and a slope of -0.5 per metre, a height 0.1 m above MAXH gives 0.3 - 0.05 =
    // 0.25.
    const double overCapValue = h <= c.MAXH.value ? m.O_por.value
                                                  : m.O_por.value + (h - c.MAXH.value) * m.OverCapSlope;
    switch (kind) {
    case 1:
        if (f < m.f1)
            return Ol_f(m, f, T);
        return overCap ? overCapValue : forward(ctx, m.OlfSpline, pF_h(h));
    case 2:
        if (f < m.f_hyg.value)
            return Ol_f(m, f, T);
        if (overCap)
            return overCapValue;
        // Straight line over humidity from O_hyg at f_hyg to O_eff at 1, so f_hyg must stay below
        // 1. With f_hyg 0.8, O_hyg 0.04 and O_eff 0.24, f = 0.9 is halfway and gives 0.14.
        return m.O_hyg.value + (f - m.f_hyg.value) / (1 - m.f_hyg.value) * (m.O_eff.value - m.O_hyg.value);
    case 3: {
        if (f < m.f3)
            return Ol_f(m, f, T);
        if (overCap)
            return overCapValue;
        // S is the relative saturation, a weighted sum of van Genuchten terms. One mode with
        // weight 1, ModA * h = 1, ModN = 2 and ModM = 0.5 gives 1 / sqrt(2) = 0.707; with O_res 0
        // and O_eff 0.4 the content is 0.283.
        double S = 0;
        for (int i = 0; i < m.NMod; ++i)
            S += m.ModK[i].value / P(ctx, P(ctx, m.ModA[i].value * h, m.ModN[i].value) + 1, m.ModM[i]);
        return m.O_res.value + (m.O_eff.value - m.O_res.value) * S;
    }
    case 4: {
        if (overCap)
            return overCapValue;
        // The sign is turned so that suction counts as a positive pressure. A pore class holds its
        // full content at p = 0 and 0.707 of it where PI * R * p / (4 * sigma) is 1.
        const double p = -pc_h(h);
        const double sigma = surfaceTension(T);
        double sum = 0;
        for (int i = 0; i < m.NPoreCl; ++i)
            sum += m.PoreClOl[i].value / std::sqrt(1 + P(ctx, PI * m.PoreClR[i].value * p / (4 * sigma), 4.0));
        return sum;
    }
    case 5:
        if (overCap)
            return overCapValue;
        return forward(ctx, m.RetentionProc ? m.GaussAdsorptSpline : m.GaussSpline, pF_h(h));
    default:
        return Ol_f(m, f, T);
    }
}

// Inverse of Ol_f. Contents up to the limit are solved directly, larger ones go through h_Ol. Both
// functions test against the same limit, so a content is not passed back and forth. Non-positive
// contents stop early for kinds 1 to 4 only.
double f_Ol(const MATERIAL & m, double Ol, double T) {
    const char * ctx = "mor_tcoeff::f_Ol()";
    const int kind = retention(ctx, m);
    if (kind == 0 || (kind <= 4 && Ol <= 0))
        return 0;
    switch (kind) {
    case 1:
        return Ol < m.Ol1 ? reverse(ctx, m.RevSorpIso1, Ol) : f_h(h_Ol(m, Ol, T), T);
    case 2:
        if (Ol <= m.O_hyg.value) {
            // Solves Ol = C2 * (1 - sqrt(1 - f)) for f. At f = 0.36 Ol_f gives 0.2 * C2; here r =
            // 0.8 and 1 - 0.64 leads back to 0.36.
            const double r = 1 - Ol / m.C2;
            return 1 - r * r;
        }
        return f_h(h_Ol(m, Ol, T), T);
    case 3:
        return Ol <= m.Ol3 ? reverse(ctx, m.RevSorpIso3, Ol) : f_h(h_Ol(m, Ol, T), T);
    case 4:
        return reverse(ctx, m.RevSorpIso4, Ol);
    case 5:
        return f_h(h_Ol(m, Ol, T), T);
    default: {
        // as written: the slope above d uses MAXF - 1, not MAXF - CAPF as Ol_f does
        const double d = airLayerFactor(T);
        // At Ol = d this branch and the line below both give f = 1, so the two parts join.
        if (Ol <= d)
            return Ol / d;
        const double G = (1 - d) / (physConst().MAXF.value - 1);
        return (Ol - (d - G)) / G;
    }
    }
}

double h_Ol(const MATERIAL & m, double Ol, double T) {
    const char * ctx = "mor_tcoeff::h_Ol()";
    const int kind = retention(ctx, m);
    if (kind == 0)
        return 0;
    const PhysConst & c = physConst();
    const double S = overCapStart(m, kind);
    const bool overCap = Ol >= S;
    // Inverts the linear law of Ol_h, so OverCapSlope must not be 0 for contents below O_por. With
    // O_por 0.3 and slope -0.5, a content of 0.25 gives MAXH + 0.1 m.
    const double overCapValue = Ol >= m.O_por.value ? c.MAXH.value
                                                    : c.MAXH.value + (Ol - m.O_por.value) / m.OverCapSlope;
    switch (kind) {
    case 1:
        if (Ol < m.Ol1)
            return SuctionHeight(f_Ol(m, Ol, T), T);
        return overCap ? overCapValue : h_pF(reverse(ctx, m.RevWatRetC1, Ol));
    case 2:
        if (overCap)
            return overCapValue;
        // The over-capillary test has to come first: past it Ol is below O_eff and here at least
        // O_hyg, so the divisor is greater than 0.
        if (Ol >= m.O_hyg.value)
            return SuctionHeight(m.f_hyg.value + (1 - m.f_hyg.value) * (Ol - m.O_hyg.value)
                                 / (m.O_eff.value - m.O_hyg.value), T);
        return SuctionHeight(f_Ol(m, Ol, T), T);
    case 3:
        if (Ol < m.Ol3)
            return SuctionHeight(f_Ol(m, Ol, T), T);
        return overCap ? overCapValue : h_pF(reverse(ctx, m.RevWatRetC3, Ol));
    case 4:
        return overCap ? overCapValue : h_pF(reverse(ctx, m.RevWatRetC4, Ol));
    case 5:
        if (overCap)
            return overCapValue;
        return h_pF(reverse(ctx, m.RetentionProc ? m.GaussAdsorptSpline : m.GaussSpline, Ol));
    default:
        return SuctionHeight(f_Ol(m, Ol, T), T);
    }
}

double dOl_df(const MATERIAL & m, double f, double T) {
    const char * ctx = "mor_tcoeff::dOl_df()";
    const int kind = retention(ctx, m);
    if (kind == 0)
        return 0;
    // Chain rule through the suction height, for the part of the curve that is defined over h.
    // dOl_dh returns to this function only where a direct slope applies.
    auto generic = [&]() { return dOl_dh(m, SuctionHeight(f, T), T) * dSuctionHeight_df(f, T); };
    switch (kind) {
    case 1:
        if (f <= 0)
            return m.b1;
        return f < m.f1 ? 2 * m.a1 * f + m.b1 : generic();
    case 2:
        // The slope of the formula below at f = 0; negative humidities get the same value. At f =
        // 0.36 the formula gives C2 / 1.6.
        if (f <= 0)
            return m.C2 / 2;
        return f <= m.f_hyg.value ? m.C2 / (2 * std::sqrt(1 - f)) : generic();
    case 3:
        if (f <= 0)
            return m.B3;
        return f < m.f3 ? 2 * m.A3 * f + m.B3 : generic();
    case 4:
    case 5:
        return generic();
    default: {
        const PhysConst & c = physConst();
        const double d = airLayerFactor(T);
        return f <= c.CAPF.value ? d : (1 - d) / (c.MAXF.value - c.CAPF.value);
    }
    }
}

// Splits the range as Ol_h does. Kinds 1 to 3 test the humidity before the capillary limit, so
// both functions must keep the same limits and order or value and slope would belong to different
// branches.
double dOl_dh(const MATERIAL & m, double h, double T) {
    const char * ctx = "mor_tcoeff::dOl_dh()";
    const int kind = retention(ctx, m);
    if (kind == 0)
        return 0;
    const PhysConst & c = physConst();
    const bool overCap = h <= c.CAPH.value;
    switch (kind) {
    case 1: {
        const double f = f_h(h, T);
        if (f < m.f1)
            return dOl_df(m, f, T) * df_dh(h, T);
        return overCap ? m.OverCapSlope : forward(ctx, m.OlfSpline, pF_h(h), 1) * dpF_dh(h);
    }
    case 2: {
        const double f = f_h(h, T);
        if (f < m.f_hyg.value)
            return dOl_df(m, f, T) * df_dh(h, T);
        return overCap ? m.OverCapSlope
                       : df_dh(h, T) * (m.O_eff.value - m.O_hyg.value) / (1 - m.f_hyg.value);
    }
    case 3: {
        const double f = f_h(h, T);
        if (f < m.f3)
            return dOl_df(m, f, T) * df_dh(h, T);
        if (overCap)
            return m.OverCapSlope;
        double sum = 0;
        for (int i = 0; i < m.NMod; ++i) {
            // The derivative of u with respect to h is ModN * u / h. The factor 1 / h is common to
            // the modes and is applied once after the loop.
            const double u = P(ctx, m.ModA[i].value * h, m.ModN[i].value);
            sum += -m.ModK[i].value * m.ModN[i].value * m.ModM[i] * u / P(ctx, u + 1, m.ModM[i] + 1);
        }
        return m.O_eff.value / h * sum;
    }
    case 4: {
        if (overCap)
            return m.OverCapSlope;
        // the derivative with respect to the capillary pressure, as the old model has it
        const double p = -pc_h(h);
        const double s4 = std::pow(surfaceTension(T), 4);
        const double pi4 = std::pow(PI, 4);
        double sum = 0;
        // The 256 is 4 to the fourth power, from the divisor 4 * sigma in Ol_h. Differentiating
        // the inverse root of a fourth power brings down a factor 2, which leaves 128.
        for (int i = 0; i < m.NPoreCl; ++i) {
            const double R4 = std::pow(m.PoreClR[i].value, 4);
            sum += m.PoreClOl[i].value * R4 * p * p * p * pi4
                 / (std::sqrt(P(ctx, pi4 * R4 * p * p * p * p / (256 * s4) + 1, 3.0)) * 128 * s4);
        }
        return -sum;
    }
    case 5:
        if (h >= c.MINH.value)
            return 0;
        if (overCap)
            return m.OverCapSlope;
        // Kind 5 takes its slope from the Gauss sum over lr. dOl_dlr must evaluate kind 5 by
        // itself, since going back through dOl_dh would not end.
        return dOl_dlr(m, lr_h(h, T), T) * dlr_dh(h);
    default:
        return dOl_df(m, f_h(h, T), T) * df_dh(h, T);
    }
}

double dOl_dlr(const MATERIAL & m, double lr, double T) {
    const char * ctx = "mor_tcoeff::dOl_dlr()";
    const int kind = retention(ctx, m);
    if (kind == 0)
        return 0;
    if (kind != 5)
        return dOl_dh(m, h_lr(lr, T), T) * dh_dlr(lr, T);
    double sum = 0;
    for (int i = 0; i < m.NGauss; ++i) {
        const double s = m.GaussS[i].value;
        // Each pore mode is a normal distribution over lr, with centre GaussLR, width s and area
        // GaussO. For s = 0.5 and area 0.2 the centre gives 0.2 / (2.507 * 0.5) = 0.16, and one
        // width away 0.097. The width must not be 0.
        const double z = -(lr - m.GaussLR[i]) * (lr - m.GaussLR[i]) / (2 * s * s);
        // exp(-700) is about 1e-304, near the lower end of a double, so skipping smaller terms
        // leaves the sum unchanged in practice.
        if (z < -700)
            continue;
        sum += m.GaussO[i] / (std::sqrt(2 * PI) * s) * std::exp(z);
    }
    return sum;
}

double Ol_pF(const MATERIAL & m, double pF, double T) { return Ol_h(m, h_pF(pF), T); }

double pc_Ol(const MATERIAL & m, double Ol, double T) { return pc_h(h_Ol(m, Ol, T)); }

double dOl_dpF(const MATERIAL & m, double pF, double T) { return dOl_dh(m, h_pF(pF), T) * dh_dpF(pF); }

// dh_dpc() takes no pressure, so the same factor applies at every pc.
double dOl_dpc(const MATERIAL & m, double pc, double T) { return dOl_dh(m, h_pc(pc), T) * dh_dpc(); }

double Kl(const MATERIAL & m, double Ol) {
    const char * ctx = "mor_tcoeff::Kl()";
    const int code = modelCode(ctx, m, m.WatCond.get(), 2, "WatCond");
    if (code == 0 || Ol <= 0)
        return 0;
    if (code == 1) {
        // KlKind 0 means undecided. The first evaluation stores 1 for absolute table values or 2
        // for values to be multiplied by Keff, and later calls reuse it. If KlSpline or O_eff
        // changes afterwards, KlKind must go back to 0.
        if (m.KlKind == 0)
            m.KlKind = forward(ctx, m.KlSpline, m.O_eff.value) == 1.0 ? 2 : 1;
        const double v = P(ctx, 10, forward(ctx, m.KlSpline, Ol)) - m.KlLogOffset;
        return m.KlKind == 2 ? v * m.Keff.value : v;
    }
    // The spline holds the decimal logarithm, and the offset is taken off after raising 10 to it.
    // A spline value of -3 with offset 0.0004 gives 0.0006.
    return P(ctx, 10, forward(ctx, m.KlSpline2, Ol)) - m.KlLogOffset;
}

double Dl(const MATERIAL & m, double Ol) {
    const char * ctx = "mor_tcoeff::Dl()";
    const int code = modelCode(ctx, m, m.WatDiff.get(), 3, "WatDiff");
    if (code == 0 || Ol <= 0)
        return 0;
    if (code == 1)
        return P(ctx, 10, forward(ctx, m.DlSpline, Ol)) - m.DlLogOffset;
    if (code == 2) {
        const double sh = m.Dl_sh.value, k1 = m.Dl_k1.value, Olim = m.Dl_Olim.value, k2 = m.Dl_k2.value;
        // Lower range: rises from 0 to DlLim at Olim for positive k1. Half of Olim with k1 = 2
        // gives 1 - 0.25 = 0.75 of DlLim.
        if (Ol <= Olim)
            return sh == 1 ? 0 : (1 - std::pow(1 - Ol / Olim, k1)) * m.DlLim;
        if (Ol >= m.O_eff.value)
            return m.Dl_cap.value;
        // Scales the content to 0..1 up to O_eff; sh moves the start from 0 (sh = 0) to Olim (sh =
        // 1). The logarithm below needs e > 0. With k2 = 2, e = 0.04 gives x = 0.2 and 0.6 - 0.08
        // = 0.52 of Dl_cap; e = 1 gives Dl_cap itself.
        const double e = (Ol - sh * Olim) / (m.O_eff.value - sh * Olim);
        if (e <= 0)
            return 0;
        const double x = std::exp(std::log(e) / k2);
        return ((k2 + 1) * x - k2 * x * x) * m.Dl_cap.value;
    }
    if (Ol < m.O80 || !m.Aw.given)
        return 0;
    // Stopping just short of O_cap keeps u above 0 and its logarithm finite. At O80 u is 1 and the
    // result 0; with Dl3Exp = 0.5 and u = 0.5 it is (0.5 - 0.0625) * Dl3Coeff.
    const double x = std::min(Ol, 0.99999 * m.O_cap.value);
    const double u = 1 - (x - m.O80) / (m.O_cap.value - m.O80);
    if (u <= 0)
        return 100.0;
    return (std::exp((1 / m.Dl3Exp - 1) * std::log(u)) - std::exp(2 * std::log(u) / m.Dl3Exp)) * m.Dl3Coeff;
}

// At 293.15 K the ratio 1.0732 to the power 1.81 is 1.136, giving 2.61e-5 m2/s.
double D(double T) { return T > 0 ? 2.3e-5 * P("mor_tcoeff::D()", T / 273.15, 1.81) : 0; }

double Dvn(const MATERIAL & m, double Ol, double T) {
    const char * ctx = "mor_tcoeff::Dvn()";
    const int code = modelCode(ctx, m, m.VapDiff.get(), 6, "VapDiff");
    if (code == 0)
        return 0;
    const double d = D(T), mu = m.Mew.value, Oeff = m.O_eff.value;
    switch (code) {
    case 1:
        return forward(ctx, m.DvnSpline, Ol);
    case 2:
        return d / mu;
    case 3:
        if (Ol <= 0)
            return d / mu;
        return Ol >= Oeff ? 0 : d / mu * (Oeff - Ol) / Oeff;
    case 4: {
        if (Ol <= 0)
            return d / mu;
        if (Ol >= Oeff)
            return 0;
        const double g = (Oeff - Ol) / Oeff;
        return d / mu * g / (0.8 * g * g + 0.2);
    }
    case 5:
        // The resistance factor is tabulated over humidity, so the content is converted first.
        // This ties code 5 to the retention model.
        return d / forward(ctx, m.MewSpline, f_Ol(m, Ol, T));
    default: {
        if (Ol <= m.O25)
            return d / mu;
        if (Ol >= m.O_por.value)
            return 0;
        // The same form as code 4, with p_tran in place of 0.2 and the drop running from O25 to
        // O_por. For h = 0.5 and p = 0.5 the factor is 0.5 / 0.625 = 0.8.
        const double h = 1 - (Ol - m.O25) / (m.O_por.value - m.O25);
        const double p = m.p_tran.value;
        return d / mu * h / (p + h * h * (1 - p));
    }
    }
}

namespace {

// The noreturn attribute lets d__Kl end its switch without a return value in the default branch.
[[noreturn]] void primSetError(const char * ctx, const MATERIAL & m) {
    ProjectConvertError(ctx, nullptr, libErr(1), cfmt("%s.PrimSet = %d", m.Name.c_str(), m.PrimSet));
}

/*! RHOW Dl(Ol) dOl/dpc: the conductivity of a diffusivity model. */
double diffusivityConductivity(const MATERIAL & m, double Ol, double T) {
    return physConst().RHOW.value * Dl(m, Ol) * dOl_dpc(m, pc_Ol(m, Ol, T), T);
}

} // namespace

// PrimSet tells which liquid model leads: 2 the conductivity, 3 the diffusivity. A content of 0 or
// less returns before PrimSet is looked at, so a wrong PrimSet is reported only for moist
// material.
double d__Kl(const MATERIAL & m, double Ol, double T) {
    if (Ol <= 0)
        return 0;
    switch (m.PrimSet) {
    case 0: return 0;
    case 2: return Kl(m, Ol);
    case 3: return diffusivityConductivity(m, Ol, T);
    default: primSetError("mor_tcoeff::d__Kl()", m);
    }
}

double __Kc(const MATERIAL & m, double Ol, double T) {
    const PhysConst & c = physConst();
    if (m.PrimSet == 0)
        return 0;
    if (m.PrimSet != 2 && m.PrimSet != 3)
        primSetError("mor_tcoeff::__Kc()", m);
    const double pv = f_Ol(m, Ol, T) * psat(T);
    const double rv = rhov_pv(T, pv);
    // Dvn / (RVAP * T) relates vapour flow to a vapour pressure gradient, and rv / RHOW is the
    // change of vapour pressure with capillary pressure by Kelvin's law. V thus refers to the same
    // gradient as the liquid part and can be added to it.
    const double V = (rv / c.RHOW.value) * Dvn(m, Ol, T) / (T * c.RVAP.value);
    return m.PrimSet == 2 ? V + Kl(m, Ol) : V + diffusivityConductivity(m, Ol, T);
}

double __pdf(const MATERIAL & m, double Ol, double T) {
    if (m.PrimSet == 0)
        return 0;
    if (m.PrimSet != 2 && m.PrimSet != 3)
        primSetError("mor_tcoeff::__pdf()", m);
    if (Ol <= 0)
        return 0;
    const double k = __Kc(m, Ol, T);
    // The liquid share of the total conductivity: 3e-10 liquid with 1e-10 vapour gives 0.75. The
    // test avoids dividing by 0 when neither moves.
    return k > 0 ? d__Kl(m, Ol, T) / k : 0;
}

double Kg(const MATERIAL & m, double Ol, double p, double T) {
    const char * ctx = "mor_tcoeff::Kg()";
    const int code = modelCode(ctx, m, m.AirPerm.get(), 2, "AirPerm");
    if (code == 0)
        return 0;
    if (code == 1) {
        double k = forward(ctx, m.KgSpline, Ol);
        if (m.TakeDPFact) {
            const PhysConst & c = physConst();
            const double rho = p > 0 ? p / (c.RAIR.value * T) : 0;
            const double rhoRef = c.PGREF.value > 0 ? c.PGREF.value / (c.RAIR.value * c.TREF.value) : 0;
            // Corrects the table value for gas density and pressure. At PGREF and TREF the density
            // ratio is 1 and the factor is 1 + Kga / (p * Kgka).
            k *= rho / rhoRef * (m.Kga.value / p + m.Kgka.value) / m.Kgka.value;
        }
        return k;
    }
    if (Ol <= 0)
        return m.KgDry.value;
    return Ol < m.O_eff.value ? m.KgDry.value * (m.O_eff.value - Ol) / m.O_eff.value : 0;
}

double lbd(const MATERIAL & m, double Ol, double T) {
    const char * ctx = "mor_tcoeff::lbd()";
    const int code = modelCode(ctx, m, m.TheCond.get(), 7, "TheCond");
    if (code == 0)
        return 0;
    const double L = m.Lbd.value;
    const double T0 = physConst().T0.value;
    switch (code) {
    case 1:
        if (Ol <= 0)
            return m.LbdDry;
        return Ol >= m.O_eff.value ? m.LbdWet : forward(ctx, m.LbdSpline, Ol);
    case 2:
        return L;
    case 3:
        return L + (T - T0) * m.klbdT.value;
    case 4:
        return Ol > 0 ? L + Ol * m.klbdM.value : L;
    case 5:
        return L + (Ol > 0 ? Ol * m.klbdM.value : 0) + (T - T0) * m.klbdT.value;
    case 6:
        if (Ol <= 0)
            return L;
        if (Ol >= m.O_eff.value)
            return m.lbdSat.value;
        // With L = 0.5, lbdSat = 1.5, half of O_eff and an exponent of 2 this gives 0.5 + 0.25 =
        // 0.75.
        return L + P(ctx, Ol / m.O_eff.value, m.klbdP.value) * (m.lbdSat.value - L);
    default: {
        const double a = m.O_por.value, s = m.albd;
        // 0.6 is the conductivity used for the water share, and 1.6667 is its reciprocal. Solid,
        // water and pore gas are combined once in series and once in parallel.
        const double series = 1 / ((1 - a) / m.lbdSol.value + 1.6666666666666667 * Ol + (a - Ol) / m.lbdGas.value);
        const double parallel = (1 - a) * m.lbdSol.value + 0.6 * Ol + (a - Ol) * m.lbdGas.value;
        // Weighted harmonic mean: s = 0 gives the parallel value, s = 1 the series value. With
        // parallel 1.0, series 0.4 and s = 0.5 the result is 1 / 1.75 = 0.571.
        return 1 / ((1 - s) / parallel + s / series);
    }
    }
}

} // namespace projconv
