#include "materials/SaturationPolynomial.h"

#include <algorithm>
#include <cmath>

#include "base/LinearSpline.h"

namespace MM {

void SaturationPolynomial::fit(const ZBL::LinearSpline & mrc, double a, double b) {
    // content at a capillary pressure of 100 Pa, and the slope of the content
    // over liquid pressure between -105.9 Pa and -94.406 Pa
    const double m = mrc.value(2);
    const double g = (mrc.value(std::log10(105.9)) - mrc.value(std::log10(94.406))) / (-11.494);

    c1 = a;
    c0 = (151 * m + 500000 * b + 5050 * (101 * a + g)) / 500151;
    c2 = ((333333 * g + 656667 * a) / 200 + 50 * (m - b)) / 166717;
    c3 = ((m - b) + (10001 * g + 9799 * a) / 200) / 500151;

    // turning points of the cubic; the linear coefficient stands in s and the
    // quadratic one in h
    const double s = c1 / 3 / c3;
    const double h = s * s - c2 / 3 / c3;
    if (h > 0) {
        const double r1 = std::sqrt(h) - s;
        const double r2 = -s - std::sqrt(h);
        if ((r1 > -100 && r1 < 0) || (r2 > -100 && r2 < 0)) {
            q0 = ((10000 * b - 199 * m) / 99 - 100 * g) / 99;
            q1 = (200 * (b - m) / 99 - 101 * g) / 99;
            q2 = ((b - m) / 99 - g) / 99;
            cubic = false;
            if (!isMonotone(m, b))
                fitMonotoneCubic(m, g, a, b);
            return;
        }
    }
    cubic = true;
    if (!isMonotone(m, b))
        fitMonotoneCubic(m, g, a, b);
}


bool SaturationPolynomial::isMonotone(double m, double b) const {
    // The spline gives m at -100 Pa and the saturated line b at 0 Pa: a form
    // that starts below m or ends above b falls at one of the joins.
    const double tolerance = 1e-12;   // rounding of the coefficients
    if (value(-100) < m - tolerance || value(0) > b + tolerance)
        return false;
    // smallest slope over [-100, 0]: at an end, or at the vertex of the
    // slope parabola (cubic form) when it lies inside
    if (cubic) {
        auto slope = [this](double x) { return (3 * c3 * x + 2 * c2) * x + c1; };
        double smallest = std::min(slope(-100), slope(0));
        if (c3 > 0) {
            const double xv = -c2 / (3 * c3);
            if (xv > -100 && xv < 0)
                smallest = std::min(smallest, slope(xv));
        }
        return smallest >= 0;
    }
    return q1 >= 0 && q1 - 200 * q2 >= 0;
}


void SaturationPolynomial::fitMonotoneCubic(double m, double g, double a, double b) {
    const double h = 100;
    const double delta = (b - m) / h;
    // Without a rise from the spline to saturation no increasing curve joins
    // both ends; such tables are refused by the limit checks.
    if (!(delta > 0))
        return;
    // end slopes, negative ones set to 0, then limited (Fritsch-Carlson) so
    // that the Hermite cubic cannot overshoot
    double d0 = std::max(g, 0.0);
    double d1 = std::max(a, 0.0);
    const double alpha = d0 / delta;
    const double beta = d1 / delta;
    const double r2 = alpha * alpha + beta * beta;
    if (r2 > 9) {
        const double tau = 3 / std::sqrt(r2);
        d0 = tau * alpha * delta;
        d1 = tau * beta * delta;
    }
    // Hermite cubic through (-h, m) with slope d0 and (0, b) with slope d1,
    // written in powers of x
    const double P = (m - b + d1 * h) / (h * h);
    const double Q = (d0 - d1) / h;
    c0 = b;
    c1 = d1;
    c2 = 3 * P + Q;
    c3 = (Q + 2 * P) / h;
    cubic = true;
}

} // namespace MM
