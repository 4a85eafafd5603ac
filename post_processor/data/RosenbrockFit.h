#ifndef POST_PROCESSOR_DATA_ROSENBROCKFIT_H
#define POST_PROCESSOR_DATA_ROSENBROCKFIT_H

#include <functional>

#include "post_processor/data/Notification.h"
#include "post_processor/data/Vector.h"
#include "post_processor/data/XyVector.h"

/*! Model value at x for a complete parameter vector. */
typedef std::function<double(const LibMatrix::Vector & parameters, double x)> FitModel;

/*! Builds the complete parameter vector from the free parameters (and the
    fixed ones, and the data); returns whether the point is valid. */
typedef std::function<bool(LibMatrix::Vector & parameters, const LibMatrix::Vector & free,
                           const LibMatrix::Vector & fixed, const LibMatrix::xyVector & data)> FitExpand;

/*! Progress function of fitRosenbrockExpo: a value in thousandths and the
    caller's context. */
typedef void (*FitProgress)(double value, void * context);

/*! Minimises the weighted sum of squares
        S(p) = sum_j weights[j] (y_j - model(expand(p), x_j))^2
    over the free parameters p by Rosenbrock's method of rotating
    coordinates, starting at \a start with the step \a initialStep in every
    direction (0.1 when it is 0). An invalid point (expand false, a model
    value that is no finite number or a model that throws a numeric
    overflow error) counts as 1e30 as a trial and 1e29 as the current point.

    \a parameters must be sized to the complete parameter count; on return
    it holds expand() of the final point (untouched when \a start is empty).
    \a weights needs one weight per data point (else
    LibMatrix::Vector::CalculationError).

    Returns 0 when \a start is empty or the directions degenerated, 1 when
    converged, 2 when the limit of 1000 stages was reached. Every stage is
    bounded: a stage that makes no progress in 5000 sweeps (a region where
    every point is invalid) ends, and the fit then ends with 0.
    Progress in thousandths of the stage limit goes to \a notification.
*/
int fitRosenbrock(const FitModel & model, const FitExpand & expand,
                  const LibMatrix::Vector & start, const LibMatrix::Vector & fixed,
                  double initialStep, LibMatrix::Vector & parameters,
                  const LibMatrix::Vector & weights, const LibMatrix::xyVector & data,
                  clib::Notification * notification);

/*! The same for the exponential model's dialog: progress goes to
    \a progress with \a context (when \a progress is set), and the rotation
    always renews the first two directions, so \a start needs at least two
    free parameters (fewer return 0). */
int fitRosenbrockExpo(const FitModel & model, const FitExpand & expand,
                      const LibMatrix::Vector & start, const LibMatrix::Vector & fixed,
                      double initialStep, LibMatrix::Vector & parameters,
                      const LibMatrix::Vector & weights, const LibMatrix::xyVector & data,
                      FitProgress progress, void * context);

#endif // POST_PROCESSOR_DATA_ROSENBROCKFIT_H
