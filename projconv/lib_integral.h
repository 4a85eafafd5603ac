#ifndef PROJCONV_LIB_INTEGRAL_H
#define PROJCONV_LIB_INTEGRAL_H

// Numerical tools of the material reader: Romberg integration with
// polynomial extrapolation, integral tables over equal intervals and their
// linear splines, and a bisection search for the argument of a given value.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "projconv/lib_error.h"
#include "projconv/lib_spline.h"

namespace projconv {

/*! An integrand with its record and further arguments bound. */
using Integrand = std::function<double(double)>;

/*! Function kinds of the integrands: 0 f(record, x), 8 f(record, x, five integers). */
const int INTEGRAND_PLAIN = 0;
const int INTEGRAND_WITH_INTS = 8;

struct INTEGRAL {
    std::string         name;
    int                 ftype = 0;
    std::vector<double> x;      ///< n+1 interval bounds.
    std::vector<double> y;      ///< n+1 running integrals.
    int                 n = 0;
    double              a = 0, b = 0;
    double              total = 0;
};

using IntegralPtr = std::unique_ptr<INTEGRAL>;

/*! The integral of \a f from \a a to \a b; \a h hints the first step width,
    \a eps is the relative tolerance. 0 with a warning when it does not
    converge within ten levels. */
double QRomB(const std::string & ctx, Log log, int ftype, const Integrand & f, double a, double b, double h,
             double eps);
/*! Neville's interpolation through (xa[i], ya[i]), i = 1..n, at \a x;
    \a dy receives the error estimate. */
double PolInt(const std::string & ctx, Log log, const double * xa, const double * ya, int n, double x, double & dy);
/*! The running integral of \a f over \a n equal intervals of [a, b]. */
IntegralPtr MakeIntegral(const std::string & ctx, Log log, const std::string & name, int ftype, const Integrand & f,
                         int n, double a, double b, double eps, IntegralPtr existing);
/*! A linear spline over the table, set up for its forward function. */
SplinePtr IntegralSpline(const std::string & ctx, Log log, const INTEGRAL & table, SplinePtr existing,
                         const std::string & name);
/*! An x in [a, b] with f(x) = y within the tolerances (0: not used). */
double FindXForY(const std::string & ctx, Log log, const Integrand & f, double y, double a, double b,
                 double xTolerance, double yTolerance);

} // namespace projconv

#endif // PROJCONV_LIB_INTEGRAL_H
