#ifndef MATERIALS_MOISTURESTORAGE_H
#define MATERIALS_MOISTURESTORAGE_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"
#include "materials/SaturationPolynomial.h"

namespace MM {

/*! The moisture storage functions of a material (section "MOISTURE_STORAGE"):
    the moisture retention curve and its inverse, the sorption isotherm, the
    adsorption branches and mwu(T), optionally a retention model block. */
class MoistureStorage : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list MoistureStorage::Functions. */
    enum Functions {
        F_THETA_L_PC_DE,    ///< "Theta_l(pC)_de", retention curve (desorption)
        F_PC_THETA_L_DE,    ///< "pC(Theta_l)_de", its inverse
        F_THETA_L_RH,       ///< "Theta_l(RH)", sorption isotherm
        F_THETA_L_PC_AD,    ///< "Theta_l(pC)_ad", adsorption branch
        F_PC_THETA_L_AD,    ///< "pC(Theta_l)_ad", adsorption branch inverse
        F_MWU_T,            ///< "mwu(T)"
        NUM_F
    };

    /*! Storage function in force after preparation. */
    enum moistureStorageType_t {
        MST_PC_SPLINE = 0,  ///< table Theta_l(pC) in force
        MST_RH_SPLINE = 2,  ///< table Theta_l(RH) in force
        MST_NONE      = 4   ///< not prepared, or nothing to prepare
    };

    MoistureStorage();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! The direction is ignored. */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    /*! The tables, indexed by Functions. */
    ZBL::LinearSpline     functions[NUM_F];
    /*! Storage function in force. */
    moistureStorageType_t storageType;
    /*! THETA_EFF of the material (m3/m3), copied by the preparation. */
    double                thetaEff;
    /*! Slope dTheta_l/dp_l at and above the reference pressure (1/Pa). */
    double                satSlope;
    /*! Theta_l at the reference pressure (m3/m3). */
    double                thetaRef;
    /*! Reference liquid pressure (Pa). */
    double                plRef;
    /*! RH(Theta_l), the sorption isotherm with x and y exchanged. */
    ZBL::LinearSpline     rhInverse;
    /*! Theta_l(p_l) between -100 Pa and saturation. */
    SaturationPolynomial  wetEnd;

private:
    static const SectionFormat FORMAT;
};

} // namespace MM

#endif // MATERIALS_MOISTURESTORAGE_H
