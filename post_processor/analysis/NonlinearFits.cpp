/*
 * Fits three curve models whose parameters split into nonlinear ones, searched by the Rosenbrock
 * optimiser, and linear ones, solved directly for each trial point. Every model has a function
 * that evaluates the curve and a completion that fills the full parameter vector from the free and
 * fixed ones; the fit routine hands both to the optimiser. Input is checked before the search
 * where powers of x are involved. The cosine and sorption fits run their completion once more on
 * the final result, because a search can end at a point where the linear part has no unique
 * solution.
 */
#include "post_processor/analysis/NonlinearFits.h"

#include <cmath>
#include <stdexcept>

#include "post_processor/analysis/RegressionFrame.h"
#include "post_processor/data/Regression.h"
#include "post_processor/data/RosenbrockFit.h"

namespace nonlinear_fits {

namespace {

const double TWO_PI = 6.283185307179586;

LibMatrix::Vector vector(std::initializer_list<double> values) {
    LibMatrix::Vector v(static_cast<std::uint32_t>(values.size()));
    std::uint32_t i = 0;
    for (double x : values)
        v.set(i++, x);
    return v;
}

std::string refusal(const std::string & reason) {
    return std::string(regression_frame::NOT_POSSIBLE) + reason;
}

// The negated comparison also refuses not-a-number; an empty set passes.
bool timesPositive(const LibMatrix::xyVector & data) {
    for (std::uint32_t i = 0; i < data.count; ++i)
        if (!(data.xValues[i] > 0))
            return false;
    return true;
}

} // namespace

// --- exponential ---

double expo42Function(const LibMatrix::Vector & p, double x) {
    return p.data[0] + p.data[1] * checkedPow(x, p.data[2]) * std::exp(p.data[3] * x);
}

// With f = x^c e^(d x) the normal equations are a n + b sf = sy and a sf + b sff = syf. Dividing
// them by sf and sff and subtracting leaves a alone; dividing by n and sf leaves b alone. For c =
// 1, d = 0 and the points (1, 3), (2, 5): sf = 3, sff = 5, t = 1/15, u = -1/6, which gives a = 1
// and b = 2.
bool expo42Parameters(LibMatrix::Vector & result, const LibMatrix::Vector & free, const LibMatrix::Vector &,
                      const LibMatrix::xyVector & data)
{
    const double c = free.data[0], d = free.data[1];
    const double n = data.count;
    double sf = 0, sff = 0, sy = 0, syf = 0;
    try {
        for (std::uint32_t i = 0; i < data.count; ++i) {
            const double x = data.xValues[i], y = data.yValues[i];
            const double f = checkedPow(x, c) * std::exp(d * x);
            sf += f;
            sff += checkedPow(x, 2 * c) * std::exp(2 * d * x);
            sy += y;
            syf += y * f;
        }
    }
    catch (std::overflow_error &) {
        // An overflow only rejects this trial point, so the search can go on elsewhere; result is
        // left untouched.
        return false;
    }
    const double t = n / sf - sf / sff;
    const double u = sf / n - sff / sf;
    // Both vanish when f is the same at every point, as for c = d = 0, where only the sum of a and
    // b matters.
    if (t == 0 || u == 0 || !std::isfinite(t) || !std::isfinite(u))
        return false;
    result.set(0, (sy / sf - syf / sff) / t);
    result.set(1, (sy / n - syf / sf) / u);
    result.set(2, c);
    result.set(3, d);
    return true;
}

std::string expo42PreCheck(double xmax, double c0, double d0) {
    // The factor 2 is there because expo42Parameters sums e^(2 d x). With d0 = 3 and xmax = 100
    // the exponent is 600, which is refused.
    if (d0 * xmax * 2 > 500)
        return refusal("Initial value for d too big");
    double p;
    try {
        p = checkedPow(xmax, c0);
    }
    catch (std::exception &) {
        return refusal("Initial values for d or c too big");
    }
    // The power is tested alone as well, since a strongly negative d0 would hide it in the
    // product: xmax = 100 and c0 = 60 give 1e120. The completion also needs the square of this
    // power.
    if (p > 1e100 || std::exp(d0 * xmax) * p > 1e100)
        return refusal("Initial value for c too big");
    return std::string();
}

std::string expo42ResultText(int code) {
    switch (code) {
        case 1: return "Abort while minimum difference reached";
        case 2: return "Abort while maximum iteration count reached";
        default: return "No result";
    }
}

int fitExpo42(const LibMatrix::xyVector & data, double c0, double d0, double h, LibMatrix::Vector & result,
              std::string & errorText, FitProgress progress, void * context)
{
    if (!timesPositive(data)) {
        errorText = refusal("One or more x-values <= 0");
        return -1;
    }
    double xmax = 0;
    for (std::uint32_t i = 0; i < data.count; ++i)
        xmax = std::max(xmax, data.xValues[i]);
    // This also clears any text left from an earlier call, so a fit that runs without an exception
    // ends with an empty errorText.
    errorText = expo42PreCheck(xmax, c0, d0);
    if (!errorText.empty())
        return -1;
    // the progress shows only once the start values passed their checks,
    // never over the box that refuses them
    if (progress != nullptr)
        progress(0, context);
    result.resize(4);
    const LibMatrix::Vector weights = [&] {
        LibMatrix::Vector w(data.count);
        for (std::uint32_t i = 0; i < data.count; ++i)
            w.set(i, 1.0);
        return w;
    }();
    try {
        // The fixed vector is a dummy, as expo42Parameters ignores that argument.
        return fitRosenbrockExpo(expo42Function, expo42Parameters, vector({c0, d0}), vector({0.0}), h, result,
                                 weights, data, progress, context);
    }
    catch (std::exception & e) {
        errorText = std::string("Mathematical error from type:\n") + e.what();
        return 0;
    }
}

// --- cosine wave ---

double cosineWaveFunction(const LibMatrix::Vector & p, double x) {
    return p.data[0] + p.data[1] * std::cos(TWO_PI / p.data[2] * (x - p.data[3]));
}

// Uses cos(w (x - ta)) = C cos(w x) + S sin(w x), so the sums over f follow from sums that do not
// contain ta. The two normal equations are then solved by Cramer's rule. For T = 4, ta = 0, x = 0
// to 3 and y = 8, 5, 2, 5: sf = 0, sff = 2, syf = 6, q = -8, hence a mean value of 5 and an
// amplitude of 3.
bool cosineWaveParameters(LibMatrix::Vector & result, const LibMatrix::Vector & free,
                          const LibMatrix::Vector & fixed, const LibMatrix::xyVector & data)
{
    const double ta = free.data[0], T = fixed.data[0];
    const double w = TWO_PI / T;
    const double C = std::cos(w * ta), S = std::sin(w * ta);
    const double n = data.count;
    double sy = 0, sc = 0, ss = 0, scc = 0, sss = 0, scs = 0, syc = 0, sys = 0;
    for (std::uint32_t i = 0; i < data.count; ++i) {
        const double x = data.xValues[i], y = data.yValues[i];
        const double cx = std::cos(w * x), sx = std::sin(w * x);
        sy += y;
        sc += cx;
        ss += sx;
        scc += cx * cx;
        sss += sx * sx;
        scs += cx * sx;
        syc += y * cx;
        sys += y * sx;
    }
    const double sf = C * sc + S * ss;
    const double sff = C * C * scc + 2 * C * S * scs + S * S * sss;
    const double syf = C * syc + S * sys;
    const double q = sf * sf - n * sff;
    result.resize(4);
    // Stored before the test on q, so a false return still leaves T and ta in result.
    result.set(2, T);
    result.set(3, ta);
    // Q vanishes (up to rounding) when every f is the same number: then
    // mean value and amplitude cannot be told apart.
    if (!(std::fabs(q) > 1e-12 * std::max(1.0, n * sff)) || !std::isfinite(q))
        return false;
    result.set(0, (sf * syf - sy * sff) / q);
    result.set(1, (sy * sf - n * syf) / q);
    return true;
}

bool fitCosineWave(const LibMatrix::xyVector & data, double T, double ta0, double h, LibMatrix::Vector & result,
                   std::string & errorText)
{
    LibMatrix::Vector weights(data.count);
    for (std::uint32_t i = 0; i < data.count; ++i)
        weights.set(i, 1.0);
    result.resize(4);
    const LibMatrix::Vector fixed = vector({T});
    fitRosenbrock(cosineWaveFunction, cosineWaveParameters, vector({ta0}), fixed, h, result, weights, data,
                  nullptr);
    // Repeats the completion at the fitted ta in a separate vector; only its verdict is used,
    // result keeps what the optimiser wrote.
    LibMatrix::Vector check(4);
    if (!cosineWaveParameters(check, vector({result.data[3]}), fixed, data)) {
        errorText = refusal("Mean value and amplitude are not determined by the data");
        return false;
    }
    return true;
}

// --- sorption isotherm ---

double sorption2Function(const LibMatrix::Vector & p, double x) {
    const double wh = p.data[0], ws = p.data[1], w0 = p.data[2], m = p.data[3], n = p.data[4];
    return checkedPow(x, m) * wh + checkedPow(x, n) * (ws - wh - w0) + w0;
}

bool sorption2Parameters(LibMatrix::Vector & result, const LibMatrix::Vector & free,
                         const LibMatrix::Vector & fixed, const LibMatrix::xyVector & data)
{
    const double m = free.data[0], n = free.data[1];
    const double ws = fixed.data[0], w0 = fixed.data[1];
    result.resize(5);
    result.set(1, ws);
    result.set(2, w0);
    result.set(3, m);
    result.set(4, n);
    // With equal exponents the terms in wh cancel, so no value of wh fits better than another.
    if (m == n) {
        result.set(0, 1e10);
        return false;
    }
    double sxm = 0, sxn = 0, sx2m = 0, sx2n = 0, sxmn = 0, sxmy = 0, sxny = 0;
    for (std::uint32_t i = 0; i < data.count; ++i) {
        const double x = data.xValues[i], y = data.yValues[i];
        const double xm = checkedPow(x, m), xn = checkedPow(x, n);
        sxm += xm;
        sxn += xn;
        sx2m += checkedPow(x, 2 * m);
        sx2n += checkedPow(x, 2 * n);
        sxmn += checkedPow(x, m + n);
        sxmy += xm * y;
        sxny += xn * y;
    }
    const double denominator = sx2n + sx2m - 2 * sxmn;
    if (denominator == 0 || !std::isfinite(denominator)) {
        result.set(0, 1e10);
        return false;
    }
    // Least squares for the one unknown wh in y - w0 - (ws - w0) x^n = wh (x^m - x^n); the
    // denominator is the sum of (x^m - x^n)^2. For the single point (0.5, 1.5) with m = 1, n = 2,
    // ws = 4, w0 = 0 this is 0.125 / 0.0625 = 2.
    result.set(0, ((sxn + sxmn - sx2n - sxm) * w0 + (sxmy - sxny) + (sx2n - sxmn) * ws) / denominator);
    return true;
}

SorptionOutcome fitSorption2(const LibMatrix::xyVector & data, SorptionStart & start, const RetryQuestion & ask,
                             LibMatrix::Vector & result, std::vector<double> & weights, std::string & errorText)
{
    if (!timesPositive(data)) {
        errorText = refusal("One or more x-values <= 0");
        return SORPTION_REFUSED;
    }
    double sx = 0;
    for (std::uint32_t i = 0; i < data.count; ++i)
        sx += data.xValues[i];
    weights.assign(data.count, 1.0);
    LibMatrix::Vector w(data.count);
    for (std::uint32_t i = 0; i < data.count; ++i) {
        // The times are known to be positive here, so sx is above 0 whenever there is a point.
        // Times 1 and 3 get the weights 0.25 and 0.75.
        if (start.weighted)
            weights[i] = data.xValues[i] / sx;
        w.set(i, weights[i]);
    }
    const LibMatrix::Vector fixed = vector({start.ws, start.w0});
    result.resize(5);
    // Each round restarts from start.m and the changed start.n; the number of retries has no limit
    // of its own. Because start is the caller's object, the last n tried stays in it, even after a
    // cancel.
    for (;;) {
        try {
            fitRosenbrock(sorption2Function, sorption2Parameters, vector({start.m, start.n}), fixed, start.step,
                          result, w, data, nullptr);
            break;
        }
        catch (MathPowerOverflow & e) {
            if (!ask(std::string(e.what()) + "The initial value for n will be reduced!"))
                return SORPTION_CANCELLED;
            // The default n = 200 goes to 20, then to 2.
            start.n *= 0.1;
        }
        catch (MathPowerBaseNegative & e) {
            if (!ask(std::string(e.what()) + "The initial value for n will be increased !"))
                return SORPTION_CANCELLED;
            start.n *= 10;
        }
    }
    LibMatrix::Vector check(5);
    if (!sorption2Parameters(check, vector({result.data[3], result.data[4]}), fixed, data)) {
        errorText = refusal("The denominator of wh is zero");
        return SORPTION_REFUSED;
    }
    return SORPTION_FITTED;
}

} // namespace nonlinear_fits
