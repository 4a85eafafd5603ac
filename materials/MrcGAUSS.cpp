#include "materials/MrcGAUSS.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"

#include "materials/ModelDataContainer.h"
#include "materials/ScalarIntegration.h"

namespace MM {

namespace {

/*! Smallest standard deviation (pC units) of a mode. The retention table is
    sampled from pC 0 to 10 with at most 10000 points, so a narrower mode
    cannot be represented by it; and the Romberg integration of such a spike
    no longer converges within its 20 passes, so that sampling the model
    would take hours. Measured pore-size distributions have deviations of
    about 0.1 to 2. */
const double MIN_DEVIATION = 1e-3;

} // namespace


void MrcGAUSS_dpC::setData(const std::string & weights, const std::string & radii, const std::string & deviations) {
    const char * const loc = "[MrcGAUSS_dpC::setData]";
    m_modes.clear();
    m_centres.clear();
    std::istringstream w(weights), r(radii), s(deviations);
    for (std::istringstream * in : {&w, &r, &s})
        in->imbue(std::locale::classic());
    double sum = 0;
    for (;;) {
        Mode m;
        if (!(s >> m.s) || !(w >> m.w) || !(r >> m.r))
            break;
        // a zero deviation divides by zero and a radius of 0 or below has no
        // logarithm: either would fill the retention table with not-a-number
        if (!(m.r > 0) || !(m.s > 0))
            throw ZBL::Exception(ZBL::FormatString("Invalid GAUSS model parameters in mode #%1: pore radius "
                                                   "and standard deviation must be > 0.")
                                 .arg(static_cast<unsigned int>(m_modes.size() + 1)), loc);
        if (m.s < MIN_DEVIATION)
            throw ZBL::Exception(ZBL::FormatString("Invalid GAUSS model parameters in mode #%1: the standard "
                                                   "deviation (%2) must be at least %3.")
                                 .arg(static_cast<unsigned int>(m_modes.size() + 1)).arg(m.s).arg(MIN_DEVIATION),
                                 loc);
        m_modes.push_back(m);
        m_centres.push_back(std::log10(0.152 / m.r));
        sum += m.w;
    }
    if (std::fabs(sum - 1) > 1e-4)
        throw ZBL::Exception(ZBL::FormatString("Weight factors for MRC Gauss model sum up to %1, but sum should be 1.")
                             .arg(sum), loc);
}


double MrcGAUSS_dpC::operator()(double pC) const {
    double sum = 0;
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        const Mode & m = m_modes[i];
        const double d = pC - m_centres[i];
        sum += m.w / (m.s * 2.506628) * std::exp(-d * d / (2 * m.s * m.s));
    }
    return sum;
}


void MrcGAUSS::setData(double newScale, const ModelDataContainer & block) {
    const std::string wi = block.parameter("GAUSS_Wi");
    const std::string si = block.parameter("GAUSS_Si");
    const std::string ri = block.parameter("GAUSS_Ri");
    if (wi.empty() || si.empty() || ri.empty())
        throw ZBL::Exception("Mismatching or missing GAUSS model parameters.", "[MrcGAUSS::setData]");
    scale = newScale;
    density.setData(wi, ri, si);
}


double MrcGAUSS::operator()(double pC) const {
    const double drained = integrate(density, 0, pC, tolerance);
    return scale * std::max(0.0, 1 - drained);
}

} // namespace MM
