#ifndef GUI_MATERIALS_MATERIALFUNCTIONCURVES_H
#define GUI_MATERIALS_MATERIALFUNCTIONCURVES_H

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace MM {
class Material;
}

namespace MORVENA {

/*! The fifteen curves of a prepared material that the function viewer draws
    and the function export writes: storage, transport, heat conduction and
    air permeability over water content, relative humidity, capillary
    pressure or temperature, each sampled at 100 points. Every curve is kept
    by its key ("Thetal(pC)", "lambda(T)", ...). A group samples only its
    own keys; a curve whose condition does not hold keeps what it held. */
class MaterialFunctionCurves {
public:
    /*! One sampled curve. */
    struct Curve {
        std::vector<double> x;
        std::vector<double> y;
    };
    typedef std::map<std::string, Curve> CurveMap;

    /*! Key and the unit names of x and y of one function type. */
    struct KeyInfo {
        const char * key;
        const char * xUnit;
        const char * yUnit;
    };
    /*! The fifteen function types in table order. */
    static const std::vector<KeyInfo> & keys();
    /*! The entry of \a key; null for an unknown key. */
    static const KeyInfo * keyInfo(const std::string & key);

    /*! 100 points x = a + i/99 (b - a), y = f(x); the vectors are replaced. */
    static void sampleCurve(double a, double b, const std::function<double(double)> & f, Curve & curve);
    /*! 100 exponents e from a to b; x = 10^e, y = f(e). */
    static void sampleLogCurve(double a, double b, const std::function<double(double)> & f, Curve & curve);

    // Groups; the material must have been prepared for a calculation.
    static void thermalCurves(const MM::Material & m, CurveMap & curves);
    static void airCurve(const MM::Material & m, CurveMap & curves);
    static void vapourCurves(const MM::Material & m, CurveMap & curves);
    static void liquidCurves(const MM::Material & m, CurveMap & curves);
    static void dlCurve(const MM::Material & m, CurveMap & curves);
    static void storageCurves(const MM::Material & m, CurveMap & curves);
    /*! Scales the moisture contents of the five storage curves so that the
        wet end of "Thetal(pC)" equals THETA_EFF: the sample at pC = 1 Pa
        for a retention table, the wettest (last) sample for a sorption
        isotherm. A wet end of 0 cannot be scaled: a warning is reported and
        nothing changes (false). True when scaled or nothing had to be done. */
    static bool scaleStorageCurves(const MM::Material & m, CurveMap & curves);

    /*! The storage type that the curves follow: MM::MoistureStorage::type,
        a type above 4 counting as 0 when the retention table has points. */
    static int storageType(const MM::Material & m);
    /*! 1 for an AIR material, else THETA_POR in m3/m3 (0 when unset). */
    static double porosityBound(const MM::Material & m);
    /*! 1 for an AIR material, else THETA_EFF in m3/m3 (0 when unset). */
    static double effectiveBound(const MM::Material & m);
    /*! The water content of saturated air as liquid volume at 293.15 K. */
    static double airThetaMax();
    /*! Liquid pressure (Pa) of a relative humidity by the Kelvin relation at
        293.15 K: -1 Pa near saturation, the value at 1e-10 below 1e-10. */
    static double plFromRH(double rh);
    /*! Relative humidity of a liquid pressure (Pa) at 293.15 K. */
    static double rhFromPl(double pl);
};

} // namespace MORVENA

#endif // GUI_MATERIALS_MATERIALFUNCTIONCURVES_H
