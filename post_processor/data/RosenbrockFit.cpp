/*
 * Fits parameters by minimising a weighted sum of squared residuals with Rosenbrock's direct
 * search, which needs no derivatives. Each stage steps along a set of directions, growing
 * successful steps and reversing failed ones, then turns the first two directions towards the
 * progress made. Both public functions wrap their progress callback and run the same search; they
 * differ in whether a single free parameter is accepted. The search works on the free parameters,
 * and the expand callback turns them, with the fixed ones, into the full model parameters.
 */
#include "post_processor/data/RosenbrockFit.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// An invalid trial ranks worse than an invalid current point, so when neither can be evaluated the
// trial is rejected and the search stays where it is. A valid trial below 1e29 still replaces an
// invalid current point.
const double INVALID_TRIAL   = 1e30;
const double INVALID_CURRENT = 1e29;
// Absolute limit on the change of the sum over one stage, so its effect depends on the scale of
// data and weights.
const double THRESHOLD       = 1e-20;
const int    MAX_STAGES      = 1000;
const int    MAX_SWEEPS      = 5000;

/*! The objective of one fit. */
class Objective {
public:
    Objective(const FitModel & model, const FitExpand & expand, const LibMatrix::Vector & fixed,
              const LibMatrix::Vector & parameters, const LibMatrix::Vector & weights,
              const LibMatrix::xyVector & data) :
        m_model(model), m_expand(expand), m_fixed(fixed), m_work(parameters),
        m_weights(weights), m_data(data)
    {
        // The sum indexes the weights by data point, so fewer weights than points would read past
        // their end; surplus weights are ignored.
        if (weights.count < data.count)
            throw LibMatrix::Vector::CalculationError();
    }

    /*! S(p); \a valid tells whether the point could be evaluated. */
    double operator()(const LibMatrix::Vector & p, bool & valid) {
        valid = m_expand(m_work, p, m_fixed, m_data);
        if (!valid)
            return 0.0;
        double s = 0.0;
        try {
            // Weights multiply the squared residual: residual 2 with weight 3 adds 12. Without
            // data points the sum is 0, which counts as valid.
            for (std::uint32_t j = 0; j < m_data.count; ++j) {
                const double r = m_data.yValues[j] - m_model(m_work, m_data.xValues[j]);
                s += m_weights.data[j] * r * r;
            }
        }
        catch (std::overflow_error &) {
            valid = false;      // checkedPow outside the model's domain
            return 0.0;
        }
        // A NaN sum must be flagged here, because the search's test st > sc would be false for NaN
        // and accept the point.
        if (!std::isfinite(s))
            valid = false;
        return s;
    }

private:
    const FitModel &            m_model;
    const FitExpand &           m_expand;
    const LibMatrix::Vector &   m_fixed;
    // Receives the expanded parameters of whichever point was evaluated last, so it is scratch
    // space and not the best point found.
    LibMatrix::Vector           m_work;
    const LibMatrix::Vector &   m_weights;
    const LibMatrix::xyVector & m_data;
};

/*! c + s * e */
LibMatrix::Vector stepped(const LibMatrix::Vector & c, double s, const LibMatrix::Vector & e) {
    return LibMatrix::Vector::sum(c, e.scaled(s));
}

// Returns 1 when a stage changes the sum by less than THRESHOLD, 2 when the stage limit ends the
// search first, and 0 when there are too few free parameters or a new direction has length zero.
int rosenbrock(const FitModel & model, const FitExpand & expand,
               const LibMatrix::Vector & start, const LibMatrix::Vector & fixed,
               double initialStep, LibMatrix::Vector & parameters,
               const LibMatrix::Vector & weights, const LibMatrix::xyVector & data,
               const std::function<void(double)> & progress, bool alwaysTwoDirections)
{
    const std::uint32_t n = start.count;
    if (n == 0 || (alwaysTwoDirections && n < 2))
        return 0;
    Objective objective(model, expand, fixed, parameters, weights, data);

    std::vector<LibMatrix::Vector> E(n);
    for (std::uint32_t k = 0; k < n; ++k) {
        E[k].resize(n);
        E[k].data[k] = 1.0;
    }
    LibMatrix::Vector c(start);
    int it = 0;
    bool degenerate = false;
    double d = 0.0;
    std::vector<double> lambda(n), step(n);
    std::vector<bool> success(n), pending(n);

    do {
        // Step sizes and success marks start afresh in every stage, since they belong to
        // directions that have just been turned. An initial step of 0 would never move the point,
        // hence the 0.1.
        for (std::uint32_t k = 0; k < n; ++k) {
            lambda[k] = 0.0;
            step[k] = initialStep != 0.0 ? initialStep : 0.1;
            success[k] = false;
            pending[k] = true;
        }
        // The stage's starting point, kept to measure afterwards how much the whole stage gained.
        const LibMatrix::Vector s(c);
        // Reports the stage count scaled to thousandths of the limit: stage counter 500 gives
        // 500.5, cut to 500.
        if (progress)
            progress(static_cast<int>(it * 1.0 * (1.0 / 999.0) * 1000.0));
        ++it;

        // A direction stops being pending once it has had a success followed by a failure. The
        // sweep limit ends stages in which that never happens.
        int sweeps = 0;
        do {
            for (std::uint32_t k = 0; k < n; ++k) {
                const LibMatrix::Vector t = stepped(c, step[k], E[k]);
                bool trialValid, currentValid;
                double st = objective(t, trialValid);
                double sc = objective(c, currentValid);
                if (!trialValid)
                    st = INVALID_TRIAL;
                if (!currentValid)
                    sc = INVALID_CURRENT;
                // Equal sums count as success. From step 0.1, two successes add 0.1 and 0.3 to
                // lambda; if the next step of 0.9 fails, it becomes -0.45 and lambda stays at 0.4.
                if (st > sc) {
                    step[k] = -0.5 * step[k];
                    if (success[k])
                        pending[k] = false;
                }
                else {
                    c = t;
                    lambda[k] += step[k];
                    step[k] = 3.0 * step[k];
                    success[k] = true;
                }
            }
        } while ((pending[0] || (n >= 2 && pending[1])) && ++sweeps < MAX_SWEEPS);

        bool validS, validC;
        const double ss = objective(s, validS);
        const double sc = objective(c, validC);
        // If either end of the stage cannot be evaluated, the large value keeps the search from
        // being taken as converged.
        d = validS && validC ? std::fabs(ss - sc) : INVALID_TRIAL;

        if (d >= THRESHOLD) {
            // With one parameter K is 0, so g is twice the movement along E[0] and normalising it
            // can only keep or flip that direction.
            const std::uint32_t K = (alwaysTwoDirections || n >= 2) ? 1 : 0;
            const LibMatrix::Vector h = E[K].scaled(lambda[K]);
            const LibMatrix::Vector g = LibMatrix::Vector::sum(E[0].scaled(lambda[0]), h);
            const double gn = g.norm();
            if (gn == 0.0)
                degenerate = true;
            else
                E[0] = g.scaled(1.0 / gn);
            // Gram-Schmidt step: removing the part of h along the new E[0] leaves the second
            // direction perpendicular to it. No movement along E[1] makes h and f zero, which ends
            // the search as degenerate.
            const LibMatrix::Vector f = LibMatrix::Vector::difference(h, E[0].scaled(h.scalarProduct(E[0])));
            if (alwaysTwoDirections || n >= 2) {
                const double fn = f.norm();
                if (fn == 0.0)
                    degenerate = true;
                else
                    E[1] = f.scaled(1.0 / fn);
            }
        }
    } while (!(d < THRESHOLD || it >= MAX_STAGES || degenerate));

    // Done before the result is chosen, so the last accepted point reaches the caller's parameters
    // even when 0 is returned for a degenerate direction.
    expand(parameters, c, fixed, data);
    if (degenerate)
        return 0;
    return d >= THRESHOLD ? 2 : 1;
}

} // namespace

int fitRosenbrock(const FitModel & model, const FitExpand & expand,
                  const LibMatrix::Vector & start, const LibMatrix::Vector & fixed,
                  double initialStep, LibMatrix::Vector & parameters,
                  const LibMatrix::Vector & weights, const LibMatrix::xyVector & data,
                  clib::Notification * notification)
{
    // Stays empty without a notification, and the search tests for that before each report.
    std::function<void(double)> progress;
    if (notification != nullptr)
        progress = [notification](double value) { notification->progress(value); };
    return rosenbrock(model, expand, start, fixed, initialStep, parameters, weights, data, progress, false);
}

int fitRosenbrockExpo(const FitModel & model, const FitExpand & expand,
                      const LibMatrix::Vector & start, const LibMatrix::Vector & fixed,
                      double initialStep, LibMatrix::Vector & parameters,
                      const LibMatrix::Vector & weights, const LibMatrix::xyVector & data,
                      FitProgress progress, void * context)
{
    std::function<void(double)> report;
    if (progress != nullptr)
        report = [progress, context](double value) { progress(value, context); };
    // The final true makes the search return 0 at once for fewer than two free parameters, before
    // anything is evaluated or written.
    return rosenbrock(model, expand, start, fixed, initialStep, parameters, weights, data, report, true);
}
