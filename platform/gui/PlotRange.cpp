#include "platform/gui/PlotRange.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ChartModel.h"

namespace PLATFORM {

QCPRange PlotRange::of(const ChartAxis & axis) {
    double lo = axis.minimum, hi = axis.maximum;
    if (!(hi > lo)) {
        if (axis.logarithmic) {
            lo = lo > 0 ? lo / std::sqrt(10.0) : 1.0;
            hi = lo * 10.0;
        }
        else {
            // a unit about the value, a millionth of it where a unit would
            // be lost beside it or leave no countable ticks (5e15, 1e300 in
            // every record)
            const double half = std::max(0.5, std::fabs(lo) * 0.5e-6);
            hi = lo + half;
            lo -= half;
        }
    }
    lo = std::clamp(lo, -LIMIT, LIMIT);
    hi = std::clamp(hi, -LIMIT, LIMIT);
    if (axis.logarithmic && lo > 0 && !std::isfinite(hi / lo))
        lo = hi * 1e-300;
    // an extent the kit draws (above QCPRange::minRange): lost next to 0,
    // or where both ends were cut to the same limit
    const double LEAST = 1e-279;
    if (hi - lo < LEAST && !axis.logarithmic) {
        const double middle = lo / 2 + hi / 2;
        const double half = std::max(LEAST, std::fabs(middle) * 0.5e-6);
        lo = middle - half;
        hi = middle + half;
    }
    return QCPRange(lo, hi);
}

} // namespace PLATFORM
