/*
 * Evaluates a material's moisture, heat and air functions at single points, with the temperature
 * fixed at T0 except in LambdaFromT. Most functors first test the material's flags, which settle
 * the result for tight materials and air, and only then ask the storage or transport objects. Some
 * are chained: vapour functions first derive a humidity or a water content, and KlFromLgPc goes
 * through the water content. Several constructors cache a reference content, a model choice or a
 * derived spline, so a later change of the material does not reach those cached values.
 */
#include "materials/MaterialFunctors.h"

#include <cmath>
#include <vector>

#include "base/CheckedMath.h"
#include "base/Constants.h"
#include "base/Psat.h"

#include "materials/Material.h"

namespace MM {

namespace {

/*! Temperature of every evaluation (K). */
const double T0 = ZBL::T_REF_20C;
/*! rho_w * R_v * T0 (Pa): the Kelvin relation p = RHO_RT * ln(RH). */
const double RHO_RT = ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T0;
/*! Start pressure of the inverse storage function (Pa). */
const double PL_START = -100;

// True when at least one of the bits in flag is set, so noLiquid can pass two flags at once. A
// test that needs both bits must compare with the full mask, as sealed does.
bool hasFlag(const Material & m, unsigned int flag) {
    return (m.m_identification.flags & flag) != 0;
}

/*! VAPOR_TIGHT and WATER_TIGHT: no moisture at all. */
bool sealed(const Material & m) {
    const unsigned int both = MaterialIdentification::VAPOR_TIGHT | MaterialIdentification::WATER_TIGHT;
    return (m.m_identification.flags & both) == both;
}

/*! AIR or WATER_TIGHT: no liquid transport. */
bool noLiquid(const Material & m) {
    return hasFlag(m, MaterialIdentification::AIR | MaterialIdentification::WATER_TIGHT);
}

/*! Water content at 100 % RH. */
double referenceContent(const Material & m) {
    // For air this is the saturated vapour density divided by the density of water, by the ideal
    // gas law. It is tiny: roughly 2340 Pa / 1.35e8 Pa, or about 1.7e-5.
    if (hasFlag(m, MaterialIdentification::AIR))
        return ZBL::f_psat(T0) / RHO_RT;
    return m.m_paraStorage[Material::MP_THETA_EFF].value;
}

/*! Capillary pressure (Pa) at the relative humidity \a rh by the Kelvin
    relation at T0, held at its value for 1e-10 below and at -1 Pa near
    saturation. */
double kelvinPressure(double rh) {
    // The negated comparison also sends NaN to the lower limit, and it keeps a humidity of 0 away
    // from the logarithm.
    if (!(rh >= ZBL::RELHUM_MIN))
        return T0 * ZBL::PC_RELHUM_MIN_PER_K;
    // The bound is the humidity that belongs to -1 Pa, so the result never rises above -1 and
    // saturation does not give 0. A humidity of 0.5 gives about 1.35e8 * ln(0.5), or -9.4e7 Pa.
    if (rh < ZBL::f_exp(-1 / RHO_RT))
        return RHO_RT * ZBL::f_log(rh);
    return -1;
}

/*! Relative humidity at the pressure \a p (Pa), unlimited. */
double relativeHumidity(double p) {
    return ZBL::f_exp(p / RHO_RT);
}

} // namespace


RHFromThetal::RHFromThetal(const Material & mat) : MaterialFunctorBase(mat), thetaMax(referenceContent(mat)) {
}


double RHFromThetal::value(double Thetal) const {
    if (sealed(*material))
        return 0;
    // In air the humidity is proportional to the content and capped at 1; the storage function is
    // not used.
    if (hasFlag(*material, MaterialIdentification::AIR))
        return Thetal >= thetaMax ? 1 : Thetal / thetaMax;
    // Inverts the storage function to a pressure, with PL_START as the start value, and turns that
    // pressure into a humidity by the Kelvin relation.
    return relativeHumidity(material->m_moistureStorage.pl_Thetal(Thetal, T0, PL_START));
}


ThetalFromRH::ThetalFromRH(const Material & mat) : MaterialFunctorBase(mat), thetaMax(referenceContent(mat)) {
}


double ThetalFromRH::value(double RH) const {
    if (sealed(*material))
        return 0;
    // Humidities of 1 and above are answered here for air and for porous materials alike, so the
    // storage function is only asked below saturation.
    if (RH >= 1)
        return thetaMax;
    if (hasFlag(*material, MaterialIdentification::AIR))
        return RH * thetaMax;
    return material->m_moistureStorage.Thetal_pl(kelvinPressure(RH), T0);
}


ThetalFromLgPc::ThetalFromLgPc(const Material & mat) : MaterialFunctorBase(mat), thetaMax(referenceContent(mat)) {
}


double ThetalFromLgPc::value(double lg) const {
    if (sealed(*material))
        return 0;
    // The argument is the decimal logarithm of the suction in Pa, and the minus sign makes it a
    // liquid pressure. For lg = 6, p is -1e6 Pa, which in air corresponds to a humidity of about
    // 0.993.
    const double p = -std::pow(10.0, lg);
    if (hasFlag(*material, MaterialIdentification::AIR))
        return thetaMax * relativeHumidity(p);
    return material->m_moistureStorage.Thetal_pl(p, T0);
}


PcFromThetal::PcFromThetal(const Material & mat, bool neg) :
    MaterialFunctorBase(mat), thetaMax(referenceContent(mat)), negate(neg)
{
}


double PcFromThetal::value(double Thetal) const {
    if (sealed(*material))
        return 0;
    // The flag only flips the sign of the result: for saturated air, false gives -1 Pa and true
    // gives 1 Pa.
    const double s = negate ? -1 : 1;
    if (hasFlag(*material, MaterialIdentification::AIR)) {
        // The cap keeps contents above thetaMax at saturation. A content of 0 gives humidity 0,
        // which kelvinPressure replaces by its lower limit.
        const double rh = Thetal >= thetaMax ? 1 : Thetal / thetaMax;
        return s * kelvinPressure(rh);
    }
    return s * material->m_moistureStorage.pl_Thetal(Thetal, T0, PL_START);
}


double LambdaFromThetal::value(double Thetal) const {
    return material->m_thermalTransport[0].lambda(Thetal, T0, 0);
}


double LambdaFromT::value(double celsius) const {
    // Evaluated for the dry material (content 0); the argument is in degrees Celsius and converted
    // to kelvin, so 20 becomes 293.15.
    return material->m_thermalTransport[0].lambda(0, celsius + 273.15, 0);
}


double KvFromThetal::value(double Thetal) const {
    if (hasFlag(*material, MaterialIdentification::VAPOR_TIGHT))
        return 0;
    try {
        const double rh = rhFromThetal.value(Thetal);
        return material->m_moistureTransport[0].Kv_Thetal(Thetal, rh);
    }
    catch (...) {
        // Whatever the humidity or permeability evaluation throws ends here. The value -1 marks a
        // failed evaluation, distinct from the 0 of a vapour-tight material, so callers must not
        // use it as a permeability.
        return -1;
    }
}


double DvFromThetal::value(double Thetal) const {
    if (hasFlag(*material, MaterialIdentification::VAPOR_TIGHT))
        return 0;
    try {
        const double rh = rhFromThetal.value(Thetal);
        // Multiplying by R_v * T0 changes the driving quantity from vapour pressure to vapour
        // density (p = rho * R_v * T), which makes the permeability a diffusivity.
        return material->m_moistureTransport[0].Kv_Thetal(Thetal, rh) * ZBL::GAS_CONSTANT_VAPOUR * T0;
    }
    catch (...) {
        return -1;
    }
}


double MewFromRH::value(double RH) const {
    if (hasFlag(*material, MaterialIdentification::VAPOR_TIGHT))
        return 0;
    // The permeability needs content and humidity of the same state, so the content is derived
    // from RH first. Exceptions are not caught here, unlike in KvFromThetal.
    const double theta = thetalFromRH.value(RH);
    const double kv = material->m_moistureTransport[0].Kv_Thetal(theta, RH);
    // Kv = 0 (no vapour model) gives an infinite resistance
    return ZBL::DIFFUSIVITY_VAPOUR_AIR / (kv * ZBL::GAS_CONSTANT_VAPOUR * T0);
}


KlFromThetal::KlFromThetal(const Material & mat) :
    MaterialFunctorBase(mat),
    useDl(mat.m_moistureTransport[0].liquidModel == MoistureTransport::LTM_DL)
{
}


double KlFromThetal::value(double Thetal) const {
    // Returning first keeps the storage function from being inverted for materials without liquid
    // transport.
    if (noLiquid(*material))
        return 0;
    const MoistureTransport & mt = material->m_moistureTransport[0];
    // a material without liquid function has an empty table: Kl_Thetal gives 0
    if (!useDl)
        return mt.Kl_Thetal(Thetal);
    // When the material is described by a diffusivity, the conductivity is derived from the
    // content, its pressure and the Psi value there. Without Psi points the result is 0.
    const double p = material->m_moistureStorage.pl_Thetal(Thetal, T0, PL_START);
    if (mt.psi.empty())
        return 0;
    return mt.Kl_Thetal_pl(Thetal, p, mt.Psi_Thetal(Thetal), *material);
}


double KlFromLgPc::value(double lg) const {
    if (noLiquid(*material))
        return 0;
    return klFromThetal.value(thetalFromLgPc.value(lg));
}


double PsiFromThetal::value(double Thetal) const {
    if (noLiquid(*material))
        return 0;
    const MoistureTransport & mt = material->m_moistureTransport[0];
    if (mt.psi.empty())
        return 0;
    return mt.Psi_Thetal(Thetal);
}


DlFromThetal::DlFromThetal(const Material & mat) :
    MaterialFunctorBase(mat),
    useDl(mat.m_moistureTransport[0].liquidModel == MoistureTransport::LTM_DL)
{
    const ZBL::LinearSpline & pcTable = mat.m_moistureStorage.functions[MoistureStorage::F_PC_THETA_L_DE];
    // The spline is needed only when the diffusivity must be derived from the conductivity.
    // Otherwise it stays empty, which value() answers with 0 unless the diffusivity model applies.
    if (useDl || noLiquid(mat) || pcTable.empty())
        return;
    std::vector<double> y = pcTable.y();
    // The table holds the decimal logarithm of the suction, so 5 becomes -100000 Pa. The
    // conversion must precede setValues, because the slope is needed in Pa, not in decades.
    for (double & v : y)
        v = -ZBL::f_pow10(v);
    pcSpline.setValues(pcTable.x(), y);
}


double DlFromThetal::value(double Thetal) const {
    if (noLiquid(*material))
        return 0;
    const MoistureTransport & mt = material->m_moistureTransport[0];
    if (useDl)
        return mt.Dl_Thetal(Thetal);
    if (pcSpline.empty())
        return 0;
    // The chain rule turns a pressure-driven flux into a content-driven one, and dividing by the
    // water density turns mass into volume. A conductivity of 1e-12, a density of 1000 and a slope
    // of 1e9 give 1e-6.
    return mt.Kl_Thetal(Thetal) / ZBL::DENSITY_WATER * pcSpline.slope(Thetal);
}


DpcFromDThetal::DpcFromDThetal(const Material & mat) : MaterialFunctorBase(mat) {
    const MoistureStorage & ms = mat.m_moistureStorage;
    const ZBL::LinearSpline & pcTable = ms.functions[MoistureStorage::F_PC_THETA_L_DE];
    const ZBL::LinearSpline & isotherm = ms.functions[MoistureStorage::F_THETA_L_RH];
    std::vector<double> grid;
    // The grid consists of water contents: the x values of the pressure table if there is one,
    // else the y values of the isotherm, which maps humidity to content. Without a grid the spline
    // stays empty and value() returns 0.
    if (!pcTable.empty()) {
        grid = pcTable.x();
    }
    else if (!isotherm.empty()) {
        grid = isotherm.y();
    }
    else if (hasFlag(mat, MaterialIdentification::AIR)) {
        for (int i = 0; i < 100; ++i)
            grid.push_back(i * 0.01);
    }
    if (grid.empty())
        return;
    // Pressures come from PcFromThetal without the sign change, so the spline's slope follows the
    // same flag rules and sign as that functor.
    const PcFromThetal pc(mat, false);
    std::vector<double> y;
    y.reserve(grid.size());
    for (double x : grid)
        y.push_back(pc.value(x));
    pcSpline.setValues(grid, y);
}


double DpcFromDThetal::value(double Thetal) const {
    if (sealed(*material) || pcSpline.empty())
        return 0;
    return pcSpline.slope(Thetal);
}


double KgFromThetal::value(double Thetal) const {
    // The flag takes precedence over whatever the air transport section holds.
    if (hasFlag(*material, MaterialIdentification::AIR_TIGHT))
        return 0;
    return material->m_airTransport[0].Kg_Thetal(Thetal);
}

} // namespace MM
