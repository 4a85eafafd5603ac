#ifndef MATERIALS_SCALARINTEGRATION_H
#define MATERIALS_SCALARINTEGRATION_H

namespace ZBL {
class ScalarFunction;
}

namespace MM {

/*! Integral of \a f over [a, b] by Romberg integration after the
    substitution x = a + (b - a) (1 + u) / 2, u = t (3 - t^2) / 2, which
    clusters the points towards both ends and gives the integrand
    (3/4) (b - a) f(x(t)) (1 - t^2) over t in [-1, 1].

    Trapezoid sums with halved steps are extrapolated (Richardson, factors
    4, 16, 64, ...); the integration stops after a pass whose newest
    extrapolated value differs from the previous pass's by less than
    16 * tol * |value|, or after 20 passes (about a million evaluations of f).
    The end points themselves are never evaluated. b < a gives the negative
    of the integral over [b, a]; a == b gives 0.
*/
double integrate(const ZBL::ScalarFunction & f, double a, double b, double tol);

} // namespace MM

#endif // MATERIALS_SCALARINTEGRATION_H
