#ifndef MATERIALS_MOISTURETRANSPORT_H
#define MATERIALS_MOISTURETRANSPORT_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"

namespace MM {

/*! The moisture transport functions of a material in one direction
    (sections "MOISTURE_TRANSPORT", "MOISTURE_TRANSPORT_V",
    "MOISTURE_TRANSPORT_W"): liquid conductivity or diffusivity, vapour
    permeability or diffusion resistance factor. */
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
};

} // namespace MM

#endif // MATERIALS_MOISTURETRANSPORT_H
