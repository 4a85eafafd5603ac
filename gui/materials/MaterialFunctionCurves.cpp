/*
 * Samples a material's property functions into a map of curves, one entry per key, by evaluating
 * the MM functors at 100 points. The group methods decide from flags, bounds and storage type
 * which curves apply and over which range; sampleCurve() and sampleLogCurve() fill them through
 * the shared sample(). A skipped curve is neither created nor cleared, so a map reused for another
 * material can still hold the former one's data. scaleStorageCurves() works on finished samples
 * and therefore has to run after storageCurves().
 */
#include "gui/materials/MaterialFunctionCurves.h"

#include <cmath>

#include "base/CheckedMath.h"
#include "base/Message.h"
#include "base/Psat.h"
#include "materials/Material.h"
#include "materials/MaterialFunctors.h"

namespace MORVENA {

namespace {

// Water density (kg/m3), gas constant of water vapour (J/(kg K)) and reference temperature (K).
// Their product, about 1.354e8 Pa, is the factor of the Kelvin relation used below.
const double RHO_W = 1000.0;
const double R_V = 461.89;
const double T_REF = 293.15;

bool hasFlag(const MM::Material & m, unsigned int flag) {
    return (m.m_identification.flags & flag) != 0;
}

/*! A storage parameter in m3/m3; 0 when it is not set. */
double contentParameter(const MM::Material & m, int index) {
    const ZBL::Parameter & p = m.m_paraStorage[index];
    // An empty name marks an unset parameter, whatever its value. The resulting 0 makes the
    // callers' "> 0" checks skip the curve.
    if (p.name.empty())
        return 0.0;
    return p.value;
}

typedef MaterialFunctionCurves::Curve Curve;

template <typename F>
std::function<double(double)> fn(const F & f) {
    // The functor is captured by value, so the returned function outlives the temporary that the
    // group methods pass in.
    return [f](double v) { return f.value(v); };
}

} // namespace

const std::vector<MaterialFunctionCurves::KeyInfo> & MaterialFunctionCurves::keys() {
    // The group methods and scaleStorageCurves() repeat these keys as literals; a key changed here
    // must be changed there too.
    static const std::vector<KeyInfo> table = {
        {"Thetal(pC)", "Pa", "m3/m3"},
        {"pC(Thetal)", "m3/m3", "Pa"},
        {"Dpc(Thetal)", "m3/m3", "Pa"},
        {"Thetal(RH)", "---", "m3/m3"},
        {"RH(Thetal)", "m3/m3", "---"},
        {"Kl(Thetal)", "m3/m3", "s"},
        {"Psi(Thetal)", "m3/m3", "kg/ms"},
        {"Kl(pC)", "Pa", "s"},
        {"Dl(Thetal)", "m3/m3", "m2/s"},
        {"Kv(Thetal)", "m3/m3", "s"},
        {"Dv(Thetal)", "m3/m3", "m2/s"},
        {"lambda(Thetal)", "m3/m3", "W/mK"},
        {"lambda(T)", "C", "W/mK"},
        {"Kg(Thetal)", "m3/m3", "s"},
        {"Mew(RH)", "---", "-"},
    };
    return table;
}

const MaterialFunctionCurves::KeyInfo * MaterialFunctionCurves::keyInfo(const std::string & key) {
    for (const KeyInfo & k : keys())
        if (key == k.key)
            return &k;
    return nullptr;
}

namespace {

/*! 100 points of t = a + i/99 (b - a): x = abscissa(t), y = f(t). */
template <typename Abscissa>
void sample(double a, double b, const std::function<double(double)> & f, Abscissa abscissa,
            MaterialFunctionCurves::Curve & curve)
{
    curve.x.clear();
    curve.y.clear();
    curve.x.reserve(100);
    curve.y.reserve(100);
    for (int i = 0; i < 100; ++i) {
        // The last point is set to b itself, because rounding in the product could land beside it,
        // possibly outside the function's range.
        const double t = (i == 99) ? b : a + i * (1.0 / 99) * (b - a);
        curve.x.push_back(abscissa(t));
        curve.y.push_back(f(t));
    }
}

} // namespace

void MaterialFunctionCurves::sampleCurve(double a, double b, const std::function<double(double)> & f,
                                         Curve & curve)
{
    sample(a, b, f, [](double x) { return x; }, curve);
}

void MaterialFunctionCurves::sampleLogCurve(double a, double b, const std::function<double(double)> & f,
                                            Curve & curve)
{
    // The function receives the exponent, not the pressure: for e = 3 it is called with 3 while x
    // becomes 1000.
    sample(a, b, f, [](double e) { return std::pow(10.0, e); }, curve);
}

double MaterialFunctionCurves::porosityBound(const MM::Material & m) {
    return hasFlag(m, MM::MaterialIdentification::AIR) ? 1.0 : contentParameter(m, MM::Material::MP_THETA_POR);
}

double MaterialFunctionCurves::effectiveBound(const MM::Material & m) {
    return hasFlag(m, MM::MaterialIdentification::AIR) ? 1.0 : contentParameter(m, MM::Material::MP_THETA_EFF);
}

double MaterialFunctionCurves::airThetaMax() {
    // Vapour density by the ideal gas law divided by water density: a saturation pressure near 2.3
    // kPa gives about 1.7e-5 m3/m3.
    return ZBL::f_psat(T_REF) / (RHO_W * R_V * T_REF);
}

double MaterialFunctionCurves::plFromRH(double rh) {
    const double c = RHO_W * R_V * T_REF;
    // Keeps the logarithm finite for a humidity of 0; the lowest result is about -3.1e9 Pa.
    if (rh < 1e-10)
        return c * std::log(1e-10);
    // From here on the relation would give values between -1 Pa and 0 or above. The limit keeps
    // -pl at 1 or more, so storageCurves() can take its logarithm even at a humidity of 1.
    if (rh >= std::exp(-1.0 / c))
        return -1.0;
    return c * std::log(rh);
}

double MaterialFunctionCurves::rhFromPl(double pl) {
    return std::exp(pl / (RHO_W * R_V * T_REF));
}

int MaterialFunctionCurves::storageType(const MM::Material & m) {
    int t = m.m_moistureStorage.type();
    // Without points in the retention table a type above 4 stays as it is, and storageCurves()
    // then samples nothing unless the material is AIR.
    if (t > 4 && !m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE].empty())
        t = 0;
    return t;
}

void MaterialFunctionCurves::thermalCurves(const MM::Material & m, CurveMap & curves) {
    const double por = porosityBound(m);
    // A bound of 0 would collapse the range to 100 equal points.
    if (por > 0)
        sampleCurve(0, por, fn(MM::LambdaFromThetal(m)), curves["lambda(Thetal)"]);
    // Runs over temperature in degrees Celsius, so it needs no porosity.
    sampleCurve(-10, 60, fn(MM::LambdaFromT(m)), curves["lambda(T)"]);
}

void MaterialFunctionCurves::airCurve(const MM::Material & m, CurveMap & curves) {
    if (hasFlag(m, MM::MaterialIdentification::AIR_TIGHT))
        return;
    const double por = porosityBound(m);
    if (por > 0)
        sampleCurve(0, por, fn(MM::KgFromThetal(m)), curves["Kg(Thetal)"]);
}

void MaterialFunctionCurves::vapourCurves(const MM::Material & m, CurveMap & curves) {
    if (hasFlag(m, MM::MaterialIdentification::VAPOR_TIGHT))
        return;
    const double por = porosityBound(m);
    if (por > 0) {
        sampleCurve(0, por, fn(MM::KvFromThetal(m)), curves["Kv(Thetal)"]);
        sampleCurve(0, por, fn(MM::DvFromThetal(m)), curves["Dv(Thetal)"]);
    }
    sampleCurve(0, 1, fn(MM::MewFromRH(m)), curves["Mew(RH)"]);
}

void MaterialFunctionCurves::liquidCurves(const MM::Material & m, CurveMap & curves) {
    // Either flag suffices: a vapour-tight material gets no liquid curves either.
    if (hasFlag(m, MM::MaterialIdentification::VAPOR_TIGHT) || hasFlag(m, MM::MaterialIdentification::WATER_TIGHT))
        return;
    const double eff = effectiveBound(m);
    if (eff > 0) {
        sampleCurve(0, eff, fn(MM::KlFromThetal(m)), curves["Kl(Thetal)"]);
        sampleCurve(0, eff, fn(MM::PsiFromThetal(m)), curves["Psi(Thetal)"]);
    }
    // Covers 1 Pa to 1e12 Pa and does not depend on THETA_EFF, so it is sampled even when the two
    // curves above are skipped.
    sampleLogCurve(0, 12, fn(MM::KlFromLgPc(m)), curves["Kl(pC)"]);
}

void MaterialFunctionCurves::dlCurve(const MM::Material & m, CurveMap & curves) {
    if (hasFlag(m, MM::MaterialIdentification::VAPOR_TIGHT) || hasFlag(m, MM::MaterialIdentification::WATER_TIGHT))
        return;
    const double eff = effectiveBound(m);
    if (eff > 0)
        sampleCurve(0, eff, fn(MM::DlFromThetal(m)), curves["Dl(Thetal)"]);
}

void MaterialFunctionCurves::storageCurves(const MM::Material & m, CurveMap & curves) {
    if (hasFlag(m, MM::MaterialIdentification::VAPOR_TIGHT))
        return;
    const int t = storageType(m);
    const bool air = hasFlag(m, MM::MaterialIdentification::AIR);
    if (t == 4 && !air)
        return;
    double thetaEnd = 0;
    // Tested before the storage type, so an AIR material gets its curves whatever its type, with
    // saturated air as the upper water content.
    if (air) {
        const double thetaMax = airThetaMax();
        sampleLogCurve(0, 10, fn(MM::ThetalFromLgPc(m)), curves["Thetal(pC)"]);
        sampleCurve(0, 1, fn(MM::ThetalFromRH(m)), curves["Thetal(RH)"]);
        thetaEnd = thetaMax;
    }
    else if (t == 0) {
        const ZBL::LinearSpline & s = m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE];
        // This table's x values are lg(pC) in ascending order, so front() is the wettest point and
        // back() the driest. The table must have points.
        const double lgMax = s.x().back();
        const double lgMin = s.x().front();
        // The highest humidity belongs to the lowest capillary pressure: lgMin = 4 means 10000 Pa
        // and gives about 0.99993.
        const double rhMax = std::exp(-std::pow(10.0, lgMin) / (RHO_W * R_V * T_REF));
        sampleLogCurve(0, lgMax, fn(MM::ThetalFromLgPc(m)), curves["Thetal(pC)"]);
        sampleCurve(0, rhMax, fn(MM::ThetalFromRH(m)), curves["Thetal(RH)"]);
        thetaEnd = contentParameter(m, MM::Material::MP_THETA_EFF);
    }
    else if (t == 2) {
        const ZBL::LinearSpline & s = m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_RH];
        const double rhMin = s.x().front();
        const double rhMax = s.x().back();
        // Humidity rises from rhMin to rhMax, so the exponents fall: 0.1 to 1 gives about 8.49
        // down to 0. "Thetal(pC)" is thus sampled from dry to wet, the reverse of the table case,
        // and scaleStorageCurves() depends on that order.
        const double eA = ZBL::f_log10(-plFromRH(rhMin));
        const double eB = ZBL::f_log10(-plFromRH(rhMax));
        sampleLogCurve(eA, eB, fn(MM::ThetalFromLgPc(m)), curves["Thetal(pC)"]);
        sampleCurve(rhMin, rhMax, fn(MM::ThetalFromRH(m)), curves["Thetal(RH)"]);
        thetaEnd = contentParameter(m, MM::Material::MP_THETA_EFF);
    }
    else
        return;
    sampleCurve(0, thetaEnd, fn(MM::PcFromThetal(m, true)), curves["pC(Thetal)"]);
    sampleCurve(0, thetaEnd, fn(MM::DpcFromDThetal(m)), curves["Dpc(Thetal)"]);
    sampleCurve(0, thetaEnd, fn(MM::RHFromThetal(m)), curves["RH(Thetal)"]);
}

bool MaterialFunctionCurves::scaleStorageCurves(const MM::Material & m, CurveMap & curves) {
    if (hasFlag(m, MM::MaterialIdentification::AIR))
        return true;
    const int t = storageType(m);
    if (t != 0 && t != 2)
        return true;
    auto pc = curves.find("Thetal(pC)");
    if (pc == curves.end() || pc->second.y.empty())
        return true;
    // The isotherm is sampled from dry to wet and the retention table from 1 Pa upwards, hence
    // last against first.
    const double wetEnd = (t == 2) ? pc->second.y.back() : pc->second.y.front();
    const double thetaEff = contentParameter(m, MM::Material::MP_THETA_EFF);
    // Comes before the test for 0, so a wet end and a THETA_EFF that are both 0 count as nothing
    // to do.
    if (wetEnd == thetaEff)
        return true;
    // Dividing by such a value would spread infinities or NaN through the curves.
    if (wetEnd == 0 || !std::isfinite(wetEnd)) {
        ZBL::message("Storage curves not scaled to THETA_EFF: the water content at the wet end is 0.",
                     ZBL::MSG_WARNING, "[MaterialFunctionCurves::scaleStorageCurves]", -1);
        return false;
    }
    // With THETA_EFF = 0.30 and a wet end of 0.25 the factor is 1.2, and a water content of 0.10
    // becomes 0.12.
    const double f = thetaEff / wetEnd;
    for (const char * key : {"Thetal(pC)", "Thetal(RH)"}) {
        auto it = curves.find(key);
        if (it != curves.end())
            for (double & v : it->second.y)
                v *= f;
    }
    for (const char * key : {"pC(Thetal)", "RH(Thetal)", "Dpc(Thetal)"}) {
        auto it = curves.find(key);
        if (it != curves.end())
            for (double & v : it->second.x)
                v *= f;
    }
    return true;
}

} // namespace MORVENA
