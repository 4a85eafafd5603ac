#include "base/SplineGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/LinearSpline.h"
#include "base/Message.h"
#include "base/ScalarFunction.h"

namespace ZBL {

namespace {

/*! Most refinement passes of one call. A converging run needs a few dozen
    passes (intervals are halved down to a relative width of 1e-11); the limit
    only ends a run in which thinning and refinement keep undoing each other
    in a longer cycle than the one detected in generate(). */
const unsigned int MAX_PASSES = 1000;

} // namespace


int LinearSplineGenerator::generate(LinearSpline & spline, const ScalarFunction & function,
                                    double xMin, double xMax, double absTol, double relTol,
                                    unsigned int maxPoints, bool continueExisting)
{
    const char * const FUNC_ID = "[LinearSplineGenerator::generate]";

    if (!spline.m_x.empty()) {
        xMin = std::min(xMin, spline.m_x.front());
        xMax = std::max(xMax, spline.m_x.back());
        message(FormatString("Spline data already existing in generator, using min/max values: %1/%2")
                .arg(xMin).arg(xMax), MSG_PROGRESS, FUNC_ID, 3);
    }
    // written as "not less" so that a not-a-number limit is refused as well
    if (!(xMin < xMax))
        throw Exception(std::string("Invalid interval (xMin must be < than xMax)!"), FUNC_ID);

    std::vector<double> x(spline.m_x);
    std::vector<double> y(spline.m_y);
    std::vector<unsigned int> flags;
    x.reserve(maxPoints);
    y.reserve(maxPoints);
    flags.reserve(maxPoints);

    // points and flags after the previous pass, to detect a pass that
    // changes nothing
    std::vector<double> previousX;
    std::vector<unsigned int> previousFlags;
    previousX.reserve(maxPoints);
    previousFlags.reserve(maxPoints);

    unsigned int fEvals = 0;
    if (continueExisting && x.size() >= 2 && x.size() == y.size()) {
        flags.assign(x.size() - 1, 1u);
    }
    else {
        x.clear();
        y.clear();
        x.push_back(xMin);
        y.push_back(function(xMin));
        x.push_back(xMax);
        y.push_back(function(xMax));
        flags.push_back(1u);
        fEvals = 2;
    }

    message(FormatString("Starting spline generation with %1 points, reltol = %2, abstol = %3.\n")
            .arg(static_cast<unsigned int>(x.size())).arg(relTol).arg(absTol), MSG_PROGRESS, FUNC_ID, 3);

    for (unsigned int pass = 1; ; ++pass) {
        // refinement sweep
        unsigned int refined = 0;
        double maxErr = absTol;
        for (std::size_t i = 0; i < flags.size(); ) {
            if (flags[i] != 1u) {
                ++i;
                continue;
            }
            ++refined;
            const double mid = (x[i] + x[i + 1]) * 0.5;
            if (mid == x[i])
                throw Exception(std::string("Division by zero while adding spline points!"), FUNC_ID);
            const double fmid = function(mid);
            ++fEvals;
            const double err = std::fabs(fmid - (y[i] + y[i + 1]) * 0.5);
            // tolerance from the magnitude of f: a negative value must not
            // shrink the tolerance to zero or below
            if (err / (relTol * std::fabs(fmid) + absTol) > 1) {
                if (err >= maxErr)
                    maxErr = err;
                // relative width of the halves; measured against the larger
                // magnitude so that negative abscissae are refined as well
                const double width = std::min(std::fabs(mid - x[i]), std::fabs(mid - x[i + 1]));
                const double scale = std::max(std::fabs(x[i]), std::fabs(x[i + 1]));
                if (width / scale > 1e-11) {
                    x.insert(x.begin() + static_cast<std::ptrdiff_t>(i) + 1, mid);
                    y.insert(y.begin() + static_cast<std::ptrdiff_t>(i) + 1, fmid);
                    flags.insert(flags.begin() + static_cast<std::ptrdiff_t>(i) + 1, 1u);
                    i += 2; // neither half is examined again in this sweep
                    continue;
                }
            }
            flags[i] = 0;
            ++i;
        }

        message(FormatString("  Intervals refined = %1, max abs. error = %2, fEvals = %4, current spline size of %3")
                .arg(refined).arg(maxErr).arg(static_cast<unsigned int>(x.size())).arg(fEvals),
                MSG_PROGRESS, FUNC_ID, 3);

        // thinning: remove points that the straight line through their
        // neighbours reproduces within the tolerance
        for (std::size_t j = 1; j + 1 < flags.size(); ) {
            const double s = (x[j] - x[j - 1]) / (x[j + 1] - x[j - 1]) * (y[j + 1] - y[j - 1]) + y[j - 1];
            // magnitude of s: with negative function values a signed tolerance
            // would remove every point and the refinement would never settle
            if (std::fabs(s - y[j]) / (std::fabs(s) * relTol + absTol) < 1) {
                x.erase(x.begin() + static_cast<std::ptrdiff_t>(j));
                y.erase(y.begin() + static_cast<std::ptrdiff_t>(j));
                flags.erase(flags.begin() + static_cast<std::ptrdiff_t>(j));
            }
            else {
                ++j;
            }
        }

        message(FormatString(" [%1]\n").arg(static_cast<unsigned int>(x.size())), MSG_PROGRESS, FUNC_ID, 3);

        // Converged when nothing was left to refine. A pass whose thinning
        // removed exactly the points its refinement added (the two tests
        // measure the tolerance at slightly different values) leaves the same
        // points and flags behind and would repeat for ever: the points are
        // then within the thinning tolerance, which counts as converged.
        const bool stalled = refined != 0 && x == previousX && flags == previousFlags;
        if (refined == 0 || stalled) {
            spline.m_x.swap(x);
            spline.m_y.swap(y);
            return 0;
        }
        if (x.size() > maxPoints || pass >= MAX_PASSES) {
            spline.m_x.swap(x);
            spline.m_y.swap(y);
            return 1;
        }
        previousX.assign(x.begin(), x.end());
        previousFlags.assign(flags.begin(), flags.end());
    }
}

} // namespace ZBL
