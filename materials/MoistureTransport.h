#ifndef MATERIALS_MOISTURETRANSPORT_H
#define MATERIALS_MOISTURETRANSPORT_H

#include "base/CheckedMath.h"
#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"
#include "materials/ScaledTables.h"

namespace MM {

class Material;

/*! The moisture transport functions of a material in one direction
    (sections "MOISTURE_TRANSPORT", "MOISTURE_TRANSPORT_V",
    "MOISTURE_TRANSPORT_W"): liquid conductivity or diffusivity, vapour
    permeability or diffusion resistance factor, and after preparation the
    Kirchhoff potential.

    prepareCalculation() scales normalised tables, selects the liquid and the
    vapour transport model and builds the Kirchhoff potential. The
    evaluations only read the prepared object: one table look-up, at most one
    power of ten, no allocation.
*/
class MoistureTransport : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list MoistureTransport::Functions. */
    enum Functions {
        F_LGKL_THETA_L,     ///< "lgKl(Theta_l)"
        F_LGDL_THETA_L,     ///< "lgDl(Theta_l)"
        F_LGKV_THETA_L,     ///< "lgKv(Theta_l)"
        F_MEW_RH,           ///< "mew(RH)"
        NUM_F
    };

    /*! Liquid transport model in force. */
    enum liquidTransportModel_t {
        LTM_KL   = 0,       ///< Kl from the lgKl table
        LTM_DL   = 1,       ///< from the lgDl table through the Kirchhoff potential
        LTM_NONE = 2
    };

    /*! Vapour transport model in force. */
    enum vaporTransportModel_t {
        VTM_KV     = 0,     ///< lgKv table
        VTM_MEW_RH = 1,     ///< mew(RH) table
        VTM_MEW    = 2,     ///< constant factor from the MEW parameter of the direction
        VTM_NONE   = 3
    };

    MoistureTransport();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! direction 0, 1, 2 gives the header suffix none, "_V", "_W". */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    /*! Prepares the functions of \a direction (0 u, 1 v, 2 w) for a
        calculation with the base parameters, flags and moisture storage of
        \a mat (which must be prepared). May scale tables 0 to 2 in place.
        Throws ZBL::Exception. */
    void prepareCalculation(const Material & mat, int direction);
    /*! Scales normalised lgKl, lgDl and lgKv tables. Throws ZBL::Exception. */
    void denormalize(const Material & mat);
    /*! Warns at the first falling interval of the liquid table in force. */
    void checkLiquidFunctionMonotony(const Material & mat);
    /*! Builds psi from the liquid table in force and the moisture storage of
        \a mat. Throws ZBL::Exception. */
    void prepareKichhoffPotential(const Material & mat);

    /*! Liquid water conductivity (s) at \a Thetal from the lgKl table; 0 when
        the table is empty. \a hint: the caller's remembered table interval
        (see ZBL::LinearSpline::value()). */
    double Kl_Thetal(double Thetal, std::size_t * hint = nullptr) const {
        const ZBL::LinearSpline & t = functions[F_LGKL_THETA_L];
        return t.empty() ? 0 : ZBL::f_pow10(t.value(Thetal, hint));
    }
    /*! Liquid water diffusivity (m2/s) at \a Thetal from the lgDl table; 0
        when the table is empty. */
    double Dl_Thetal(double Thetal) const {
        const ZBL::LinearSpline & t = functions[F_LGDL_THETA_L];
        return t.empty() ? 0 : ZBL::f_pow10(t.value(Thetal));
    }
    /*! Water vapour permeability (s) at \a Thetal and the relative humidity
        \a RH by the vapour model in force; 0 without one. \a hint: the
        caller's remembered table interval (see ZBL::LinearSpline::value()). */
    double Kv_Thetal(double Thetal, double RH, std::size_t * hint = nullptr) const;
    /*! Kirchhoff potential (kg/ms) at \a Thetal; 0 when it was not built.
        \a hint: the caller's remembered table interval (see
        ZBL::LinearSpline::value()). */
    double Psi_Thetal(double Thetal, std::size_t * hint = nullptr) const {
        return psi.empty() ? 0 : psi.value(Thetal, hint);
    }
    /*! Liquid water conductivity (s) at the state (\a Thetal, \a pl): Kl_Thetal()
        under LTM_KL, else the backward difference of the Kirchhoff potential
        over the liquid pressure, with \a Psi the potential at \a Thetal and
        the moisture storage of \a mat. */
    double Kl_Thetal_pl(double Thetal, double pl, double Psi, const Material & mat) const;

    /*! The liquid model in force (liquidModel): 0 Kl table, 1 Dl table, 2 none. */
    int liquidType() const { return liquidModel; }
    /*! The vapour model in force (vaporModel): 0 Kv table, 1 mew(RH) table,
        2 constant MEW, 3 none. */
    int vapourType() const { return vaporModel; }

    /*! The tables, indexed by Functions. */
    ZBL::LinearSpline      functions[NUM_F];
    /*! Kirchhoff potential over Theta_l, built by the preparation; never stored. */
    ZBL::LinearSpline      psi;
    liquidTransportModel_t liquidModel;
    vaporTransportModel_t  vaporModel;
    /*! Constant vapour diffusion resistance factor (-), for VTM_MEW. */
    double                 mewConstant;
    /*! Pore volume used by the vapour models VTM_MEW_RH and VTM_MEW (m3/m3). */
    double                 thetaPorVapor;

private:
    static const SectionFormat FORMAT;

    /*! Tables 0 to 2 as the last scaling left them. */
    ScaledTables<3>        m_scaled;
};

} // namespace MM

#endif // MATERIALS_MOISTURETRANSPORT_H
