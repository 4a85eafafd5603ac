/*
 * Integrates the mass loss of wood from its temperature and humidity. After calculate() has put
 * the inputs on one grid, massLoss() updates an activation state at each valid point and then, if
 * that state is high enough, adds the loss of the step.
 */
#include "post_processor/data/CalcTwo2DToViitanenWoodDegradation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

CalcTwo2DToViitanenWoodDegradation::CalcTwo2DToViitanenWoodDegradation(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 1, 0, ZBL::Unit("C"), ZBL::Unit("%"))
{
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit("%"), false);
    setParameterName(true, 0, "Activation start");
}

std::string CalcTwo2DToViitanenWoodDegradation::description() const {
    return "Calculates wood degradation according VTT model from T and RH values";
}

double CalcTwo2DToViitanenWoodDegradation::criticalTime(double T, double RH) {
    // the critical time in months, 720 h each
    return (2.3 * T + 0.035 * RH - 0.024 * T * RH) / (0.14 * T - 42.9 + 0.45 * RH) * 720;
}

std::vector<double> CalcTwo2DToViitanenWoodDegradation::massLoss(const std::vector<double> & hours,
                                                                 const std::vector<double> & T,
                                                                 const std::vector<double> & RH) const
{
    const int start = intParameter(0);
    // A negative start acts like 1: alpha begins at 1 and loss needs full activation.
    const double alphaMin = start < 2 ? 1 : 0;
    double alpha = start == 0 || start == 2 ? 0 : 1;
    const double invalid = std::numeric_limits<double>::quiet_NaN();

    const std::size_t n = std::min(hours.size(), std::min(T.size(), RH.size()));
    std::vector<double> ML(n, 0.0);
    if (n == 0)
        return ML;
    if (!(RH[0] > 0))
        ML[0] = invalid;
    double ml = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double t = T[i];
        const double rh = RH[i];
        const double dt = hours[i] - hours[i - 1];
        if (!(rh > 0) || std::isnan(t)) {
            ML[i] = invalid;
            continue;
        }
        bool decays = true;
        double dAlpha;
        if (t > 0 && rh > 95) {
            const double tCrit = criticalTime(t, rh);
            // A zero divisor gives an infinite or NaN time; both are rejected here along with
            // negative ones.
            decays = tCrit > 0 && std::isfinite(tCrit);
            dAlpha = decays ? dt / tCrit : 0;
        }
        else {
            // The factor is 1 / 17520 h, so a dry day takes about 0.0014 off alpha.
            dAlpha = -dt * 5.7077625570776254e-05;      // back to inactive over two years
        }
        // Clamping lets alpha reach exactly 1, which the comparison with alphaMin relies on. With
        // alphaMin 1, a single dry step of positive length stops the loss until alpha is back at
        // 1.
        alpha = std::min(1.0, std::max(0.0, alpha + dAlpha));
        if (decays && alpha >= alphaMin) {
            // The rate is in % per hour: 20 C and 100 % give 0.00682, about 0.16 % a day. Cold or
            // drier wood can make it negative; that is ignored, so lost mass never returns.
            const double dML = (0.000196 * t - 0.0596 + 0.000625 * rh) * dt;
            if (dML > 0)
                ml = std::min(100.0, ml + dML);
        }
        ML[i] = ml;
    }
    return ML;
}

int CalcTwo2DToViitanenWoodDegradation::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2,
                                                  Dim2DOutp & output, std::string & error)
{
    std::vector<double> hours, T, RH;
    if (!prepare(input1, input2, error) || !gridClimate(hours, T, RH, error))
        return 0;
    return fillOutput(output, massLoss(hours, T, RH), error);
}

void CalcTwo2DToViitanenWoodDegradation::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &,
                                                         Dim2DOutp & output)
{
    setStandardHeader(input1, output, "Wood degradation A: " + std::to_string(intParameter(0)), "Degradation",
                      "Wood degradation according VTT model");
}

} // namespace morvena_data
