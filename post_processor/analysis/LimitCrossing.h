#ifndef POST_PROCESSOR_ANALYSIS_LIMITCROSSING_H
#define POST_PROCESSOR_ANALYSIS_LIMITCROSSING_H

#include <cstdint>

class Dim2DOutp;

/*! Walking a time series step by step against a condition on its values,
    as the period and section-time evaluations do. A gap in the series (a
    missing value, or a not-a-number read from a file) never meets the
    condition, and a crossing next to a gap falls back to the grid time.
*/
namespace limit_crossing {

/*! True when point \a i of \a series holds a number. */
bool known(const Dim2DOutp & series, std::uint32_t i);

/*! The time at which the step from (tPrev, vPrev) to (t, v) changes state
    against \a limit: t when the values are equal or either end is a gap;
    tPrev when the previous point met the condition (\a prevInside); else the
    linearly interpolated crossing. \a changed says whether the step can
    change the state at all (different values, or a gap at one end only). */
double transition(double tPrev, double vPrev, bool prevKnown, bool prevInside, double t, double v, bool nowKnown,
                  double limit, bool & changed);

} // namespace limit_crossing

#endif // POST_PROCESSOR_ANALYSIS_LIMITCROSSING_H
