#include "materials/ScalarIntegration.h"

#include <cmath>

#include "base/ScalarFunction.h"

namespace MM {

namespace {

/*! Most passes; pass k evaluates f at 2^k new points. */
const int MAX_PASSES = 20;

} // namespace


double integrate(const ZBL::ScalarFunction & f, double a, double b, double tol) {
    const double half = 0.5 * (b - a);
    // the substituted integrand g(t) = f(x(t)) (1 - t^2), without the factor
    // 3/4 (b - a) which is applied to the result
    auto g = [&](double t) {
        const double u = 0.5 * t * (3 - t * t);
        return f(a + half * (1 + u)) * (1 - t * t);
    };

    // rows of the Romberg table: previous and current, at most MAX_PASSES long
    double prev[MAX_PASSES];
    double cur[MAX_PASSES];
    double trapezoid = 0;       // trapezoid sum with step 2: the end points have weight 0
    double previousBest = 0;
    double best = 0;
    double h = 2;
    int newPoints = 1;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        double sum = 0;
        for (int i = 0; i < newPoints; ++i)
            sum += g(-1 + h * (i + 0.5));
        trapezoid = (trapezoid + h * sum) * 0.5;
        cur[0] = trapezoid;
        double p = 4;
        for (int j = 0; j < pass; ++j) {
            cur[j + 1] = (p * cur[j] - prev[j]) / (p - 1);
            p *= 4;
        }
        best = cur[pass];
        if (std::fabs(best - previousBest) < 16 * tol * std::fabs(best))
            break;
        previousBest = best;
        for (int j = 0; j <= pass; ++j)
            prev[j] = cur[j];
        h *= 0.5;
        newPoints *= 2;
    }
    return (b - a) * best * 0.75;
}

} // namespace MM
