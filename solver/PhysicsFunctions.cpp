/*
 * Converts between humidity, temperature, pore pressure and ice mass, and scales horizontal rain
 * to the rain that hits a wall. The largest part is an iterative search for the ice mass of one
 * element: each trial mass gives a temperature through the energy balance, that temperature gives
 * a pore pressure, and the retention function turns the pressure into the liquid water that may
 * remain beside the ice. The other functions are closed formulas without state, while the search
 * also adds to a process-wide iteration counter.
 */
#include "solver/PhysicsFunctions.h"

#include <algorithm>
#include <cmath>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "materials/MoistureStorage.h"

namespace MORVENA_SOLVER_LIB {

unsigned int m_iceIterationCount = 0;

namespace {

const double T_FREEZE = 273.15;
const double T_LOWEST = 170;            // no ice mass may cool an element below this
const int    MAX_ICE_ITERATIONS = 199;
const char * const ICE_LOC = "[MorvenaCvodeSolver::decomposeHM_ice]";

} // namespace


double kelvinPc(double phi, double T) {
    const double rhoRT = ZBL::DENSITY_WATER * ZBL::GAS_CONSTANT_VAPOUR * T;
    // Returns before the logarithm, so a humidity of 0 gives a finite pressure.
    if (phi < ZBL::RELHUM_MIN)
        return ZBL::PC_RELHUM_MIN_PER_K * T;
    // From this humidity on the logarithm would give a pressure above -1 Pa, so the cap joins the
    // curve without a jump and keeps the result negative even for phi above 1.
    if (phi >= std::exp(-1 / rhoRT))
        return -1;
    return rhoRT * std::log(phi);
}


double iceEquilibriumLiquidPressure(double T) {
    const double dc = ZBL::HEAT_CAPACITY_WATER - ZBL::HEAT_CAPACITY_ICE;
    // Both parts vanish at the freezing point. The bracket behind dc is only a second-order
    // correction: at 263.15 K it is about 0.185 K, against 10 K in the latent heat term.
    return ZBL::DENSITY_WATER * (dc * (T * std::log(T / T_FREEZE) - (T - T_FREEZE))
                                 + ZBL::LATENT_HEAT_FUSION / T_FREEZE * (T - T_FREEZE));
}


int decomposeIce(double U, double mwv, double rhoCe, const MM::MoistureStorage & storage,
                 unsigned int element, double & T, double & ice)
{
    const double dc = ZBL::HEAT_CAPACITY_WATER - ZBL::HEAT_CAPACITY_ICE;
    const double capacityNoIce = rhoCe + ZBL::HEAT_CAPACITY_WATER * mwv;
    // ice masses at which the temperature reaches the freezing point and 170 K
    const double Tu = T_FREEZE - 1e-10;
    // Solves the energy balance for the mass at a given temperature. More ice means a warmer
    // element, so the warm limit yields the upper bound and the cold limit the lower one.
    double upper = (capacityNoIce * Tu - U) / (dc * Tu - ICE_ENERGY_OFFSET);
    double lower = std::max(0.0, (capacityNoIce * T_LOWEST - U) / (dc * T_LOWEST - ICE_ENERGY_OFFSET));

    auto temperature = [&](double m) { return temperatureFromEnergy(U, rhoCe, mwv, m); };
    auto liquidMass = [&](double Tm) {
        return ZBL::DENSITY_WATER * storage.Thetal_pl(iceEquilibriumLiquidPressure(Tm), Tm);
    };
    // Zero where the ice equals the moisture that the pores cannot hold as liquid; the inner
    // maximum keeps the ice target from going negative.
    auto residual = [&](double m) { return m - std::max(mwv - liquidMass(temperature(m)), 0.0); };

    double m = std::min(std::max(ice, lower), upper);
    bool converged = false;
    for (int it = 0; it < MAX_ICE_ITERATIONS && !converged; ++it) {
        ++m_iceIterationCount;
        if (m_iceIterationCount % 1000000 == 0)
            ZBL::message(ZBL::FormatString("  Total ICE-Decomposition Iterations = %1.").arg(m_iceIterationCount),
                         ZBL::MSG_WARNING, nullptr, -1);
        if (it == 19)
            ZBL::message(ZBL::FormatString("Convergence warning in ICE algorithm in element #%1.").arg(element),
                         ZBL::MSG_WARNING, nullptr, -1);

        const double Tm = temperature(m);
        // Too cold means too little ice: add up to 1 kg/m3 and make the new mass the lower bound,
        // as long as it does not exceed the moisture present.
        if (Tm < T_LOWEST) {
            m = std::min(m + 1, upper);
            if (mwv - m < 0)
                throw ZBL::Exception("Cannot compute valid rho_ice without dropping into invalid temperature range.",
                                     ICE_LOC);
            lower = m;
            continue;
        }
        if (Tm >= T_FREEZE)
            throw ZBL::Exception("Cannot compute valid rho_ice without dropping into invalid temperature range "
                                 "(T>=273.15).", ICE_LOC);

        const double ml = liquidMass(Tm);
        if (mwv >= ml) {
            const double r = m - (mwv - ml);
            if (r >= 0 && m < upper)
                upper = m;
            if (r < 0 && m > lower)
                lower = m;
            // The difference step goes downwards, away from the upper bound, except near zero,
            // where it would make the mass negative.
            const double delta = (m - 1e-10 < 0) ? 1e-10 : -1e-10;
            const double d = (residual(m + delta) - r) / delta;
            const double s = -r / d;
            // r == 0 is the exact root (and keeps 0/0 out of the step)
            if (r == 0 || std::fabs(s) < 1e-8 || std::fabs(lower - upper) < 1e-8) {
                converged = true;
                break;
            }
            // A Newton step that leaves the bracket is replaced by a move 60 % of the way to the
            // bound it crossed: from 10 with a lower bound of 5 the next mass is 7.
            const double next = m + s;
            if (next < lower)
                m = 0.4 * m + 0.6 * lower;
            else if (next > upper)
                m = 0.4 * m + 0.6 * upper;
            else
                m = next;
        }
        else {
            // more liquid water allowed than moisture present: no ice at this T
            if (m < upper) {
                if (m < 1e-8) {
                    converged = true;
                    break;
                }
                upper = m;
            }
            // Leans towards the lower bound because the solution has less ice; with bounds 0 and
            // 10 the next trial is 3.
            m = 0.7 * lower + 0.3 * upper;
        }
    }
    // T and ice are written only after convergence, so the caller's values survive this return and
    // the exceptions above.
    if (!converged) {
        ZBL::message("No convergence", ZBL::MSG_ERROR, nullptr, -1);
        return 1;
    }
    if (m >= 1e-8) {
        T = temperature(m);
        ice = m;
    }
    else
        ice = 0;
    return 0;
}


double drivingRainFactor(double inclination, double orientation, double windDirection,
                         double horizontalRain, double windVelocity)
{
    if (inclination < 0.7853981633974483)
        return 1;
    // Also keeps the divisions by wind speed and rain below away from zero.
    if (horizontalRain <= 1e-10 || windVelocity <= 1e-10)
        return 0;
    // Takes the shorter way round the circle: 350 and 10 degrees differ by 340, which becomes 20.
    double gamma = std::fabs(orientation - windDirection);
    if (gamma > ZBL::PI)
        gamma = 2 * ZBL::PI - gamma;
    // Written as a negation so that a NaN angle also gives 0.
    if (!(gamma < ZBL::PI / 2))
        return 0;
    const double rainPerHour = 3600 * horizontalRain;
    const double rootOfRain = std::sqrt(rainPerHour);
    // the fourth root as two square roots (cheaper than the general power)
    const double exponent = -12 / (5 * windVelocity * std::sqrt(rootOfRain));
    if (exponent < -700)
        return 0;
    const double v2 = windVelocity * windVelocity;
    // With 1 mm/h of rain and 5 m/s of wind straight at the wall, the exponent is -0.48 and the
    // factor about 0.37.
    return std::cos(gamma) / std::sqrt(1 + 1142 * rootOfRain / (v2 * v2)) * std::exp(exponent);
}

} // namespace MORVENA_SOLVER_LIB
