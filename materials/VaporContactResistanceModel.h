#ifndef MATERIALS_VAPORCONTACTRESISTANCEMODEL_H
#define MATERIALS_VAPORCONTACTRESISTANCEMODEL_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"

namespace MM {

/*! The relative-humidity dependent vapour diffusion resistance of a material
    surface (section "VAPOR_CONTACT_RESISTANCE"): sd values over relative
    humidity for the positive and the negative flow direction, with weight
    factors and scaling coefficients. It carries no model blocks. */
class VaporContactResistanceModel : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list VaporContactResistanceModel::Functions. */
    enum Functions {
        F_SD_PLUS_RH,       ///< "sd+(rh)"
        F_SD_MINUS_RH,      ///< "sd-(rh)"
        NUM_F
    };

    /*! Parameters, indexed by the keyword list VaporContactResistanceModel::Param. */
    enum Param {
        P_WEIGHT_FACTOR_POS,
        P_WEIGHT_FACTOR_NEG,
        P_SCALING_A_POS,
        P_SCALING_B_POS,
        P_SCALING_C_POS,
        P_SCALING_A_NEG,
        P_SCALING_B_NEG,
        P_SCALING_C_NEG,
        NUM_P
    };

    VaporContactResistanceModel();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! Always writes the section header; the direction is ignored. */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    ZBL::LinearSpline functions[NUM_F];
    /*! The parameters; weight factors default to 1, scaling coefficients to 0. */
    double            params[NUM_P];

private:
    template <typename NextLine>
    void readLine(const std::string & line, NextLine nextLine);
};

} // namespace MM

#endif // MATERIALS_VAPORCONTACTRESISTANCEMODEL_H
