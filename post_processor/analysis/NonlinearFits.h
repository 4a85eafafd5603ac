#ifndef POST_PROCESSOR_ANALYSIS_NONLINEARFITS_H
#define POST_PROCESSOR_ANALYSIS_NONLINEARFITS_H

#include <functional>
#include <string>
#include <vector>

#include "post_processor/data/RosenbrockFit.h"
#include "post_processor/data/Vector.h"
#include "post_processor/data/XyVector.h"

class Dim2DOutp;

/*! The fits of the exponential, cosine-wave and sorption dialogs: the
    iterative optimiser (fitRosenbrock) searches the nonlinear parameters,
    and for every trial point the linear ones follow in closed form by
    least squares (the "completions" below, the optimiser's expand step).
    A completion whose equations have no unique solution makes the trial
    point invalid; a fit whose result has none is refused with
    "Calculation not possible \n" and the reason.
*/
namespace nonlinear_fits {

// --- y = a + b x^c e^(d x), parameters (a, b, c, d) ---

double expo42Function(const LibMatrix::Vector & p, double x);
/*! a and b for the free (c, d); false when a power fails or the normal
    equations are singular. */
bool expo42Parameters(LibMatrix::Vector & result, const LibMatrix::Vector & free, const LibMatrix::Vector & fixed,
                      const LibMatrix::xyVector & data);
/*! The start values' check against the largest time \a xmax: empty, or
    the refusal ("Initial value for d too big", "Initial value for c too
    big", "Initial values for d or c too big"). */
std::string expo42PreCheck(double xmax, double c0, double d0);
/*! "No result", "Abort while minimum difference reached", "Abort while
    maximum iteration count reached" for the optimiser's codes 0, 1, 2. */
std::string expo42ResultText(int code);
/*! The whole fit over \a data from (c0, d0) with step \a h: the
    optimiser's code (an error inside counts 0 and its text goes to
    \a errorText after "Mathematical error from type:\n"); -1 with the
    refusal of the pre-check or for times not above 0. The optimiser's
    progress (thousandths) goes to \a progress with \a context when set. */
int fitExpo42(const LibMatrix::xyVector & data, double c0, double d0, double h, LibMatrix::Vector & result,
              std::string & errorText, FitProgress progress = nullptr, void * context = nullptr);

// --- y = Ym + dY cos(2 pi / T (x - ta)), parameters (Ym, dY, T, ta) ---

double cosineWaveFunction(const LibMatrix::Vector & p, double x);
/*! Ym and dY for the free (ta) and fixed (T); false when mean value and
    amplitude are not determined (Q = 0: one point, or T making every
    cosine equal). */
bool cosineWaveParameters(LibMatrix::Vector & result, const LibMatrix::Vector & free,
                          const LibMatrix::Vector & fixed, const LibMatrix::xyVector & data);
/*! The fit with the period \a T fixed, from \a ta0 with step \a h; false
    with the refusal when mean value and amplitude are not determined. */
bool fitCosineWave(const LibMatrix::xyVector & data, double T, double ta0, double h, LibMatrix::Vector & result,
                   std::string & errorText);

// --- y = w0 + wh x^m + (ws - wh - w0) x^n, parameters (wh, ws, w0, m, n) ---

double sorption2Function(const LibMatrix::Vector & p, double x);
/*! wh for the free (m, n) and fixed (ws, w0): (1e10, ws, w0, m, n) and
    false for m = n or a vanishing denominator; the power function's
    errors pass. */
bool sorption2Parameters(LibMatrix::Vector & result, const LibMatrix::Vector & free,
                         const LibMatrix::Vector & fixed, const LibMatrix::xyVector & data);

/*! Asked when the power function fails: the question's text; true for Yes. */
typedef std::function<bool(const std::string & question)> RetryQuestion;

/*! Start values and settings of the sorption fit. */
struct SorptionStart {
    double  m = 1.0;
    double  n = 200.0;      ///< changed by the retries
    double  ws = 0.0;
    double  w0 = 0.00005;
    double  step = 0.1;
    bool    weighted = false;
};

/*! The outcome of the sorption fit. */
enum SorptionOutcome { SORPTION_FITTED, SORPTION_REFUSED, SORPTION_CANCELLED };

/*! The sorption fit with the retry loop: an overflow of the power function
    asks "<text>The initial value for n will be reduced!" (Yes: n times
    0.1, and again), a negative base "<text>The initial value for n will be
    increased !" (Yes: n times 10); No cancels. Times not above 0 are
    refused before the fit starts ("One or more x-values <= 0"), so the
    question is never put in vain. \a weights receive x_i / sum x when
    weighted, else 1. */
SorptionOutcome fitSorption2(const LibMatrix::xyVector & data, SorptionStart & start, const RetryQuestion & ask,
                             LibMatrix::Vector & result, std::vector<double> & weights, std::string & errorText);

} // namespace nonlinear_fits

#endif // POST_PROCESSOR_ANALYSIS_NONLINEARFITS_H
