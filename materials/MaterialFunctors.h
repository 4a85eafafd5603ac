#ifndef MATERIALS_MATERIALFUNCTORS_H
#define MATERIALS_MATERIALFUNCTORS_H

#include <utility>

#include "base/LinearSpline.h"

/*! The prepared functions of one material as plain functions of one
    variable, for the material editor's calculator and charts.

    Every functor refers to a material that must outlive it (and is not
    changed by it), is constructed after the material was read and prepared,
    and gives one double for one double with value(). Temperature-dependent
    functions are evaluated at 20 C (293.15 K), transport functions in the
    first material direction (u). A sealed material (VAPOR_TIGHT and
    WATER_TIGHT) has no moisture storage; VAPOR_TIGHT switches off the vapour
    functors, AIR and WATER_TIGHT the liquid ones, AIR_TIGHT the air
    permeability. Functors are values: copied freely, constant after
    construction.

    Units: water content Theta_l in m3/m3, relative humidity as a fraction,
    capillary (liquid) pressure in Pa, negative below saturation; lg means
    log10 of the suction in Pa.
*/
namespace MM {

class Material;

/*! The material that a functor evaluates. */
class MaterialFunctorBase {
public:
    explicit MaterialFunctorBase(const Material & mat) : material(&mat) {}
    /*! Not owned. */
    const Material * material;
};

/*! Relative humidity (-) over Theta_l. */
class RHFromThetal : public MaterialFunctorBase {
public:
    explicit RHFromThetal(const Material & mat);
    double value(double Thetal) const;
    /*! The accepted input range, (0, thetaMax). */
    std::pair<double, double> range() const { return std::make_pair(0.0, thetaMax); }
    /*! Water content at 100 % RH: THETA_EFF, or for air the vapour content
        at saturation as liquid volume. */
    double thetaMax;
};

/*! Theta_l over relative humidity (-). */
class ThetalFromRH : public MaterialFunctorBase {
public:
    explicit ThetalFromRH(const Material & mat);
    double value(double RH) const;
    /*! The accepted input range, (0, 1). */
    std::pair<double, double> range() const { return std::make_pair(0.0, 1.0); }
    double thetaMax;
};

/*! Theta_l over lg = log10(suction / Pa). */
class ThetalFromLgPc : public MaterialFunctorBase {
public:
    explicit ThetalFromLgPc(const Material & mat);
    double value(double lg) const;
    double thetaMax;
};

/*! Capillary pressure (Pa, negative below saturation) over Theta_l; with
    negate the sign is reversed (suction, for logarithmic axes). */
class PcFromThetal : public MaterialFunctorBase {
public:
    PcFromThetal(const Material & mat, bool negate);
    double value(double Thetal) const;
    double thetaMax;
    bool   negate;
};

/*! Thermal conductivity (W/mK) over Theta_l. */
class LambdaFromThetal : public MaterialFunctorBase {
public:
    explicit LambdaFromThetal(const Material & mat) : MaterialFunctorBase(mat) {}
    double value(double Thetal) const;
};

/*! Thermal conductivity (W/mK) of the dry material over the temperature (C). */
class LambdaFromT : public MaterialFunctorBase {
public:
    explicit LambdaFromT(const Material & mat) : MaterialFunctorBase(mat) {}
    double value(double celsius) const;
};

/*! Vapour permeability Kv (s) over Theta_l; -1 when the material functions
    cannot be evaluated there. */
class KvFromThetal : public MaterialFunctorBase {
public:
    explicit KvFromThetal(const Material & mat) : MaterialFunctorBase(mat), rhFromThetal(mat) {}
    double value(double Thetal) const;
    RHFromThetal rhFromThetal;
};

/*! Vapour diffusivity Dv (m2/s) over Theta_l; -1 when the material functions
    cannot be evaluated there. */
class DvFromThetal : public MaterialFunctorBase {
public:
    explicit DvFromThetal(const Material & mat) : MaterialFunctorBase(mat), rhFromThetal(mat) {}
    double value(double Thetal) const;
    RHFromThetal rhFromThetal;
};

/*! Vapour diffusion resistance factor (-) over relative humidity. */
class MewFromRH : public MaterialFunctorBase {
public:
    explicit MewFromRH(const Material & mat) : MaterialFunctorBase(mat), thetalFromRH(mat) {}
    double value(double RH) const;
    ThetalFromRH thetalFromRH;
};

/*! Liquid conductivity Kl (s) over Theta_l. */
class KlFromThetal : public MaterialFunctorBase {
public:
    explicit KlFromThetal(const Material & mat);
    double value(double Thetal) const;
    /*! The liquid transport is given by the diffusivity (Kl through the
        Kirchhoff potential). */
    bool useDl;
};

/*! Liquid conductivity Kl (s) over lg = log10(suction / Pa). */
class KlFromLgPc : public MaterialFunctorBase {
public:
    explicit KlFromLgPc(const Material & mat)
        : MaterialFunctorBase(mat), thetalFromLgPc(mat), klFromThetal(mat) {}
    double value(double lg) const;
    ThetalFromLgPc thetalFromLgPc;
    KlFromThetal   klFromThetal;
};

/*! Kirchhoff potential (kg/ms) over Theta_l. */
class PsiFromThetal : public MaterialFunctorBase {
public:
    explicit PsiFromThetal(const Material & mat) : MaterialFunctorBase(mat) {}
    double value(double Thetal) const;
};

/*! Liquid diffusivity Dl (m2/s) over Theta_l: the diffusivity table, or
    Kl / rho_w times the slope of the capillary pressure over Theta_l. */
class DlFromThetal : public MaterialFunctorBase {
public:
    explicit DlFromThetal(const Material & mat);
    double value(double Thetal) const;
    bool              useDl;
    /*! Capillary pressure (Pa) over Theta_l from the table pC(Theta_l)_de. */
    ZBL::LinearSpline pcSpline;
};

/*! Slope of the capillary pressure over Theta_l (Pa). */
class DpcFromDThetal : public MaterialFunctorBase {
public:
    explicit DpcFromDThetal(const Material & mat);
    double value(double Thetal) const;
    /*! Capillary pressure (Pa) over Theta_l, sampled at construction. */
    ZBL::LinearSpline pcSpline;
};

/*! Air permeability Kg (s) over Theta_l. */
class KgFromThetal : public MaterialFunctorBase {
public:
    explicit KgFromThetal(const Material & mat) : MaterialFunctorBase(mat) {}
    double value(double Thetal) const;
};

} // namespace MM

#endif // MATERIALS_MATERIALFUNCTORS_H
