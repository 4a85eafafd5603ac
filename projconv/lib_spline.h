#ifndef PROJCONV_LIB_SPLINE_H
#define PROJCONV_LIB_SPLINE_H

// Splines of tabulated material functions: a named pair of value vectors,
// a type (0 linear, 1 cubic with the chord slopes as end slopes, -1 not set)
// and, once set up, the coefficients of the forward function y(x) and of an
// optional reverse function x(y) built from a second pair of vectors.

#include <memory>
#include <string>
#include <vector>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_keywords.h"
#include "projconv/lib_vect.h"

namespace projconv {

struct SPLINE {
    KeywordPtr          Type;               ///< Its value: 0 linear, 1 cubic, -1 not set.
    std::string         Name;
    VectorPtr           SrcX, SrcY;         ///< As read.
    int                 OrgN = 0;
    int                 OrgReady = 0;
    VectorPtr           OrgX, OrgY;         ///< Working pairs of the forward function.
    std::vector<double> OrgA, OrgB, OrgC, OrgD, OrgIntgY;
    double              xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double              firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    int                 RevN = 0;
    int                 RevReady = 0;
    VectorPtr           RevX;               ///< Results of the reverse function.
    VectorPtr           RevY;               ///< Arguments of the reverse function.
    std::vector<double> RevA, RevB, RevC, RevD, RevIntgY;
    double              revFirstX = 0, revLastX = 0, revFirstY = 0, revLastY = 0;
};

using SplinePtr = std::unique_ptr<SPLINE>;

/*! The limits of one vector of a table: range test kinds and limits. */
struct VectorSpec {
    const char *    keyword;
    const char *    unit;
    int             minKind = 0;
    double          minLimit = 0;
    int             maxKind = 0;
    double          maxLimit = 0;
};

/*! A type record of the spline types holding \a code. */
KeywordPtr splineType(int code);

SplinePtr allocSpline(const std::string & ctx, Log log, const std::string & name);
SplinePtr freeSpline(SplinePtr & sp);

/*! Reads "SplineType=" (next entry), the x and the y vector; null when the
    type or a vector cannot be read. */
SplinePtr readSpline(const std::string & ctx, Log log, const std::string & enumsFile, InputFile & f,
                     const std::string & name, const VectorSpec & x, const VectorSpec & y);
/*! Frees \a old, reads a new spline, copies its vectors into the working
    vectors and sets it up with \a task. */
SplinePtr readSetupSpline(const std::string & ctx, Log log, const std::string & enumsFile, InputFile & f,
                          const std::string & name, const VectorSpec & x, const VectorSpec & y, int task,
                          SplinePtr old);
/*! A linear spline with the name and copies of the source vectors of \a source. */
SplinePtr copySpline(const std::string & ctx, Log log, const SPLINE & source);
/*! A linear spline whose source vectors hold one pair. */
SplinePtr onePointSpline(const std::string & ctx, Log log, const std::string & name,
                         const std::string & xName, double x, const std::string & xUnit,
                         const std::string & yName, double y, const std::string & yUnit);
/*! Gives the spline working copies of its source vectors. */
void copyToWorking(const std::string & ctx, Log log, SPLINE & sp);

/*! Sets up the forward (task 0) or the reverse (task 1) function. */
SPLINE * setupSpline(const std::string & ctx, Log log, int task, SPLINE * sp);
/*! The value (\a deriv 0), a derivative (1 to 3) or the integral from the
    first argument (-1) of the forward (\a mode 0) or reverse (1) function. */
double SplineValue(const std::string & ctx, Log log, const SPLINE * sp, int mode, int deriv, double x);

double LinSplineVal(const std::string & ctx, Log log, const std::string & name, int deriv, int n, double x,
                    const double * slopes, const double * xs, const double * ys, const double * integrals);
/*! The cubic spline through (x[i], y[i]), i = 1..n (1-based arrays); \a kind
    0 not-a-knot, 1 first, 2 second, 3 third derivatives given at the ends. */
int CubSpline(const std::string & ctx, Log log, const std::string & name, int n, const double * x,
              const std::string & xName, const double * y, const std::string & yName, double start, double end,
              int kind, double * a, double * b, double * c, double * d);
/*! Solves the tridiagonal system (1-based arrays of size \a n) without
    pivoting; \a repeat non-zero reuses the factors in \a alpha and \a gamma. */
int trdiag(const std::string & ctx, Log log, const std::string & name, int n, const double * lower,
           const double * diag, const double * upper, const double * rhs, int repeat, double * solution,
           double * alpha, double * gamma, double * work);
double CubSplineVal(const std::string & ctx, Log log, const std::string & name, int deriv, int n, double x,
                    const double * a, const double * b, const double * c, const double * d, const double * xs);

} // namespace projconv

#endif // PROJCONV_LIB_SPLINE_H
