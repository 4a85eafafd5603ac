#ifndef PROJCONV_MOR_INOUTP_H
#define PROJCONV_MOR_INOUTP_H

// The outputs of an old project (the OUTP part).

#include <vector>

namespace projconv {

struct OUTP {
    /*! Start of the outputs in seconds from the start of year 0 (365-day
        years); the [INIT] section takes its start year and time from it. */
    double              StartTime = 0;
    /*! Durations in seconds of the output intervals; their sum is the
        duration of the simulation written into [INIT]. */
    std::vector<double> IntervalDurations;
};

} // namespace projconv

#endif // PROJCONV_MOR_INOUTP_H
