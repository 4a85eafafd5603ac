#ifndef MATERIALS_THERMALTRANSPORT_H
#define MATERIALS_THERMALTRANSPORT_H

#include "base/LinearSpline.h"

#include "materials/MaterialFunctionBase.h"

namespace MM {

/*! The thermal conductivity of a material in one direction (sections
    "HEAT_TRANSPORT", "HEAT_TRANSPORT_V", "HEAT_TRANSPORT_W"), as tables over
    liquid water content and over temperature. */
class ThermalTransport : public MaterialFunctionBase {
public:
    /*! Tables, indexed by the keyword list ThermalTransport::Functions. */
    enum Functions {
        F_LAMBDA_THETA_L,   ///< "lambda(Theta_l)", W/mK over m3/m3
        F_LAMBDA_T,         ///< "lambda(T)", W/mK over degrees Celsius
        NUM_F
    };

    ThermalTransport();

    void read(const std::string & data) override;
    void read(const std::vector<std::string> & data) override;
    void readBinary(std::istream & in) override;
    /*! direction 0, 1, 2 gives the header suffix none, "_V", "_W". */
    void write(std::ostream & out, unsigned int indent, int direction, bool writeEmpty) const override;
    void writeBinary(std::ostream & out) const override;
    void clear() override;

    ZBL::LinearSpline functions[NUM_F];
    /*! Thermal transport model: 0 lambda(Theta_l), 1 lambda(T), 2 both,
        3 standard model from LAMBDA, 4 not prepared. */
    int               modelType;
    /*! LAMBDA of this direction (W/mK), copied by the preparation. */
    double            lambda;

private:
    static const SectionFormat FORMAT;
};

} // namespace MM

#endif // MATERIALS_THERMALTRANSPORT_H
