#ifndef POST_PROCESSOR_ANALYSIS_TIMEAREA_H
#define POST_PROCESSOR_ANALYSIS_TIMEAREA_H

#include <cstdint>
#include <string>

#include "post_processor/chart_model/Time_Periods.h"

class Dim2DOutp;

/*! How long one or two time series stay beyond their limits: the periods
    of each, their total and longest, and those during which both are.
*/
namespace time_area {

/*! The periods during which \a series lies beyond \a limit (below it with
    \a lower, else above; strictly) over the points \a first to \a last,
    in the series' time unit, with the range of the series' own selection.
    A period begins at the interpolated crossing (at the first point when
    that is beyond already) and ends at the last point beyond; one still
    open ends at the time of point \a last. */
Time_Periods periodsBeyondLimit(const Dim2DOutp & series, double limit, bool lower, std::uint32_t first,
                                std::uint32_t last);

/*! A figure and its unit: "1.5 h" (general format, 4 significant digits,
    or 15 with \a longText). */
std::string figureText(double value, const std::string & unit, bool longText = false);

/*! The labels of the common result of two series: total and longest
    period of the periods both share, in the first series' unit; "0 d"
    for both when one series has no period at all. */
void commonResult(const Time_Periods & first, const Time_Periods & second, bool cyclic, std::string & total,
                  std::string & longest);

} // namespace time_area

#endif // POST_PROCESSOR_ANALYSIS_TIMEAREA_H
