/*
 * Integrates a mould index over time from surface temperature and humidity. calculate() brings
 * both inputs onto one grid, mouldIndex() steps through it carrying the index and the length of
 * the unfavourable spell, and the helpers at the top supply the critical humidity, the ceiling of
 * the index and the decline rate. The integer parameters pick rows of the constant tables.
 */
#include "post_processor/data/CalcTwo2DToViitanenMouldIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "post_processor/data/Dim2DOutp.h"

namespace morvena_data {

namespace {

struct MaterialClass {
    double rhMin, A, B, C;
};

const MaterialClass MATERIAL_CLASSES[4] = {
    {80, 1, 7, 2}, {80, 0.3, 6, 1}, {85, 0, 5, 1.5}, {85, 0, 3, 1}
};
/*! k1 while M < 1 and while M >= 1. */
const double SURFACE_K1[4][2] = {
    {1, 2}, {0.578, 0.386}, {0.072, 0.097}, {0.033, 0.014}
};
const double DECLINE_FACTOR[4] = {1, 0.5, 0.25, 0.1};

/*! Index 0..3 of class \a c; \a fallback for a class outside 1..4. */
int classIndex(int c, int fallback) {
    return c >= 1 && c <= 4 ? c - 1 : fallback - 1;
}

// Follows a cubic between 0 and 20 C, but never below the minimum of the class: 10 C gives 82.03,
// so 82.03 where rhMin is 80 and 85 where it is 85.
double criticalHumidity(double T, const MaterialClass & m) {
    // Staying just below 100 keeps the divisor rhCrit - 100 in maximumIndex() from becoming zero.
    if (T <= 0 || T >= 50)
        return 99.999;
    if (T >= 20)
        return m.rhMin;
    return std::max(-0.00267 * T * T * T + 0.16 * T * T - 3.13 * T + 100, m.rhMin);
}

/*! Largest index reachable at \a RH and \a T. */
double maximumIndex(double RH, double T, const MaterialClass & m) {
    const double rhCrit = criticalHumidity(T, m);
    // x is 0 at the critical humidity and 1 at 100 %. For the first class at 20 C, RH 90 gives x =
    // 0.5 and a ceiling of 1 + 3.5 - 0.5 = 4; RH 100 gives 6.
    const double x = (rhCrit - RH) / (rhCrit - 100);
    return std::max(0.0, m.A + m.B * x - m.C * x * x);
}

/*! Decline per hour after \a u hours of unfavourable conditions. */
double declineRate(double u) {
    // The decline pauses between 6 and 24 hours: u = 3 gives -0.032 / 24, u = 12 gives 0 and u =
    // 30 gives -0.016 / 24.
    if (u <= 0)
        return 0;
    if (u < 6)
        return -0.032 / 24;
    if (u < 24)
        return 0;
    return -0.016 / 24;
}

} // namespace

CalcTwo2DToViitanenMouldIndex::CalcTwo2DToViitanenMouldIndex(CreatorBase * creator) :
    CalcTwo2DModelBase(creator, 3, 0, ZBL::Unit("C"), ZBL::Unit("%"))
{
    setOutputUnits(ZBL::Unit("d"), ZBL::Unit("%"), false);
    setParameterName(true, 0, "MaterialClass");
    setParameterName(true, 1, "SurfaceClass");
    setParameterName(true, 2, "DeclineClass");
    setIntParameter(0, 1, false);
    setIntParameter(1, 1, false);
    setIntParameter(2, 4, false);
}

std::string CalcTwo2DToViitanenMouldIndex::description() const {
    return "Create the mould index according VTT model from T and RH values";
}

double CalcTwo2DToViitanenMouldIndex::criticalHumidity(double T) const {
    // The qualified name is needed because this member hides the two-argument function.
    return morvena_data::criticalHumidity(T, MATERIAL_CLASSES[classIndex(intParameter(0), 1)]);
}

std::vector<double> CalcTwo2DToViitanenMouldIndex::mouldIndex(const std::vector<double> & hours,
                                                              const std::vector<double> & T,
                                                              const std::vector<double> & RH) const
{
    // Parameters outside 1 to 4 fall back to the constructor's defaults, so the tables are never
    // indexed out of range.
    const MaterialClass & material = MATERIAL_CLASSES[classIndex(intParameter(0), 1)];
    const double * k1 = SURFACE_K1[classIndex(intParameter(1), 1)];
    const double decline = DECLINE_FACTOR[classIndex(intParameter(2), 4)];
    const double invalid = std::numeric_limits<double>::quiet_NaN();

    const std::size_t n = std::min(hours.size(), std::min(T.size(), RH.size()));
    std::vector<double> M(n, 0.0);
    if (n == 0)
        return M;
    // Point 0 has no step before it and can only be marked; the integration starts from 0 at point
    // 1.
    if (!(RH[0] > 0))
        M[0] = invalid;
    double m = 0;           // the index carried from point to point
    double u = 0;           // hours of unfavourable conditions
    for (std::size_t i = 1; i < n; ++i) {
        const double t = T[i];
        const double rh = RH[i];
        const double dt = hours[i] - hours[i - 1];
        // The negated comparison also catches a NaN humidity. Skipping leaves m and u alone, and
        // the time up to this point adds nothing.
        if (!(rh > 0) || std::isnan(t)) {
            M[i] = invalid;
            continue;
        }
        const double rhCrit = morvena_data::criticalHumidity(t, material);
        double g = 0;
        // The guard keeps log(t) defined. The bracket is a time in days, so 1 / 24 makes the rate
        // hourly: 20 C and 90 % give about 29.4 days per index unit before the factors below.
        if (t > 0)
            g = (1.0 / 24) / (7 * std::exp(-0.68 * std::log(t) - 13.9 * std::log(rh) + 66.02));
        g *= m < 1 ? k1[0] : k1[1];
        // Growth fades out near the ceiling: one unit below it the factor is about 0.9, at it 0.
        // The clamp stops an index above the ceiling from shrinking through the growth term.
        g *= std::max(0.0, 1 - std::exp(2.3 * (m - maximumIndex(rh, t, material))));
        if (t >= 0 && rh >= rhCrit)
            u = 0;
        else
            u += dt;
        // u already includes this step, so the spell's length at the end of the step sets the rate
        // for the whole step.
        const double r = decline * declineRate(u);
        double dM;
        // From 50 C on the index holds still; at or below 0 C only the decline can act.
        if (t > 0)
            dM = t >= 50 ? 0 : (rhCrit > rh ? r : g);
        else
            dM = r;
        m = std::max(0.0, m + dM * dt);
        M[i] = m;
    }
    return M;
}

int CalcTwo2DToViitanenMouldIndex::calculate(const Dim2DOutp & input1, const Dim2DOutp & input2, Dim2DOutp & output,
                                             std::string & error)
{
    std::vector<double> hours, T, RH;
    // The grid is built only after prepare() succeeds; if either fails, the output is not touched
    // here.
    if (!prepare(input1, input2, error) || !gridClimate(hours, T, RH, error))
        return 0;
    return fillOutput(output, mouldIndex(hours, T, RH), error);
}

void CalcTwo2DToViitanenMouldIndex::setOutputHeader(const Dim2DOutp & input1, const Dim2DOutp &, Dim2DOutp & output) {
    const std::string name = "Mould index M: " + std::to_string(intParameter(0)) + " S: "
                             + std::to_string(intParameter(1)) + " D: " + std::to_string(intParameter(2));
    setStandardHeader(input1, output, name, "Mould Index", "Mould index according VTT model");
}

} // namespace morvena_data
