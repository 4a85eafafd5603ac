#ifndef MATERIALS_MRCGAUSS_H
#define MATERIALS_MRCGAUSS_H

#include <string>
#include <vector>

#include "base/ScalarFunction.h"

namespace MM {

class ModelDataContainer;

/*! The pore-size density of the multi-modal Gaussian retention model over
    pC = log10(capillary pressure / Pa): the sum over the modes of
    W_i / (S_i * 2.506628) * exp(-(pC - pC_i)^2 / (2 S_i^2)) with
    pC_i = log10(0.152 / R_i) (R_i the pore radius in m). */
class MrcGAUSS_dpC : public ZBL::ScalarFunction {
public:
    /*! One mode of the density. */
    struct Mode {
        double w;   ///< weight (-)
        double r;   ///< pore radius (m)
        double s;   ///< standard deviation (pC units)
    };

    /*! Replaces the modes by those of three texts of numbers, read in
        parallel (one number of each text per mode) up to the end of the
        shortest list. Throws ZBL::Exception at "[MrcGAUSS_dpC::setData]" when
        a radius or a deviation is not greater than 0, when a deviation is
        below 0.001 (narrower than the generated retention table can
        resolve), or when the weights do not sum up to 1 within 1e-4. */
    void setData(const std::string & weights, const std::string & radii, const std::string & deviations);

    double operator()(double pC) const override;

    /*! The modes, in the order of the texts. */
    const std::vector<Mode> & modes() const { return m_modes; }

private:
    std::vector<Mode>   m_modes;
    /*! pC_i of every mode, computed by setData(). */
    std::vector<double> m_centres;
};


/*! The retention curve of the Gaussian model: Theta_l(pC) = scale *
    max(0, 1 - integral of the density from 0 to pC). */
class MrcGAUSS : public ZBL::ScalarFunction {
public:
    /*! Sets scale and the modes from the texts of "GAUSS_Wi", "GAUSS_Si" and
        "GAUSS_Ri" of \a block. Throws ZBL::Exception at "[MrcGAUSS::setData]"
        when one of them is missing or empty, and the errors of
        MrcGAUSS_dpC::setData(). */
    void setData(double scale, const ModelDataContainer & block);

    double operator()(double pC) const override;

    /*! Water content at pC 0 (m3/m3); THETA_EFF once set. */
    double          scale = 1.0;
    /*! The pore-size density. */
    MrcGAUSS_dpC    density;
    /*! Tolerance of the integration of the density. */
    double          tolerance = 1e-10;
};

} // namespace MM

#endif // MATERIALS_MRCGAUSS_H
