#include "materials/SaturationPolynomial.h"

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
            return;
        }
    }
    cubic = true;
}

} // namespace MM
