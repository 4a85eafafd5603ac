/*
 * Decides whether a step between two neighbouring points can cross a limit, and at what time, with
 * gaps treated as unknown values.
 */
#include "post_processor/analysis/LimitCrossing.h"

#include <cmath>

#include "post_processor/data/Dim2DOutp.h"

namespace limit_crossing {

bool known(const Dim2DOutp & s, std::uint32_t i) {
    return s.values()[i].isValid() && !std::isnan(s.values()[i].value());
}

double transition(double tPrev, double vPrev, bool prevKnown, bool prevInside, double t, double v, bool nowKnown,
                  double limit, bool & changed)
{
    const double d = prevKnown && nowKnown ? vPrev - v : 0;
    changed = d != 0 || prevKnown != nowKnown;
    // Linear interpolation: from (0, 0) to (10, 4) with limit 1, d is -4 and u is -10 / -4 = 2.5.
    const double u = d == 0 ? t : prevInside ? tPrev : ((vPrev - limit) * t + (limit - v) * tPrev) / d;
    // an infinite value at one end has no interpolated crossing
    return std::isfinite(u) ? u : t;
}

} // namespace limit_crossing
