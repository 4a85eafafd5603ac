#ifndef MATERIALS_MRCVG_H
#define MATERIALS_MRCVG_H

#include <vector>

#include "base/ScalarFunction.h"

namespace MM {

/*! The multi-modal van Genuchten retention curve over pC =
    log10(capillary pressure / Pa): scale times the sum over the modes of
    w_i * (1 + (alpha_i * 10^pC)^n_i)^((1 - n_i) / n_i).

    The moisture storage keeps one, but no material data give it modes yet:
    a "VAN_GENUCHTEN" model block is refused by the preparation. */
class MrcVG : public ZBL::ScalarFunction {
public:
    /*! One mode of the curve. */
    struct Mode {
        double w;       ///< weight (-)
        double alpha;   ///< 1/Pa
        double n;       ///< exponent (-), greater than 1
    };

    /*! The sum over the modes at the liquid pressure \a pl (Pa, negative). */
    double evaluate(double pl) const;

    /*! scale * evaluate(-10^pC). */
    double operator()(double pC) const override;

    double              scale = 1.0;
    std::vector<Mode>   modes;
};

} // namespace MM

#endif // MATERIALS_MRCVG_H
