#ifndef POST_PROCESSOR_ANALYSIS_FRONTDEPTH_H
#define POST_PROCESSOR_ANALYSIS_FRONTDEPTH_H

#include <cstdint>
#include <string>

#include "post_processor/data/DimValue.h"

class DimOutp;
class Dim3DOutp;
namespace kx_lib { class DataManager; }

/*! The penetration depth of a front in a profile (first axis time, second
    axis position): for every time the position, counted from the chosen
    end, where the values first pass the limit, interpolated linearly
    between the last point not beyond it and the first point beyond it.
*/
namespace front_depth {

/*! The profile's absolute file name with "_front" before its last ".". */
std::string outputName(const DimOutp & profile);
/*! A value beyond the limit: above it (\a upper) or below it; an invalid
    value never is. */
bool isBeyond(const DimValue & v, double limit, bool upper);
/*! The depth at time index \a i. When no point is beyond, the last point
    scanned; when the first is, 0. */
DimValue depthAt(Dim3DOutp & profile, std::uint32_t i, double limit, bool upper, bool fromBegin);
/*! The time series of the depths of profile \a profileId added to
    \a manager, named \a name, with the header of a depth series; its id.
    -1 with a text for a limit that is no number ("Could not convert 'abc'
    into value.") and when there is no such profile. */
int addFrontDepth(kx_lib::DataManager & manager, int profileId, const std::string & limitText, bool upper,
                  bool fromBegin, const std::string & name, std::string & errorText);

} // namespace front_depth

#endif // POST_PROCESSOR_ANALYSIS_FRONTDEPTH_H
