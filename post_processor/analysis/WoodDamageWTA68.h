#ifndef POST_PROCESSOR_ANALYSIS_WOODDAMAGEWTA68_H
#define POST_PROCESSOR_ANALYSIS_WOODDAMAGEWTA68_H

#include <string>

#include "base/Parameter.h"

class Dim2DOutp;
namespace kx_lib { class DataManager; }

/*! The wood-damage criterion of WTA leaflet 6.8 (chapter 6.4.1): a day
    counts when its temperature lies within 0 to 30 C (both included) and
    its relative humidity on or above 96 - 0.53333 T (% with T in C). The
    days are the daily states of a temperature and a humidity series (the
    join model sampled every 24 h: x the temperature, y the humidity).

    The limit line drawn beside the states is that same line, (0 C, 96 %)
    to (30 C, 80.0001 %), so that the points counted are those on or above
    the line drawn.
*/
namespace wta68 {

/*! Name of the limit line's data set. */
extern const char * const LIMIT_LINE_NAME;

/*! The humidity limit of a day at \a temperature (C). */
double limitHumidity(double temperature);
/*! Whether a day of \a temperature (C) and \a humidity (%) counts; never
    for a value that is not a number. */
bool dayCounts(double temperature, double humidity);
/*! The days of \a states (x temperature, y humidity in the series' own
    unit) that count, each worth \a stepDays. */
double daysAboveLimit(Dim2DOutp & states, double stepDays);
/*! The period from \a begin to \a end in days. */
double periodDays(const ZBL::Parameter & begin, const ZBL::Parameter & end);
/*! The title of the states' series: per year for a period of 365 days or
    more ("RH(T) - 50 days per year above limit."), otherwise the days of
    the period ("RH(T) - 12 days above limit in 200 days"). */
std::string seriesTitle(double daysAbove, double periodDays);
/*! Adds the limit line to \a manager: its id, or -1 with the text. */
int addLimitLine(kx_lib::DataManager & manager, std::string & errorText);

} // namespace wta68

#endif // POST_PROCESSOR_ANALYSIS_WOODDAMAGEWTA68_H
