/*
 * Measures the curve length of a time series and the time its value spends meeting a condition,
 * both over an inclusive index range. The length part first finds the extremes of times and
 * values, then sums the scaled steps between neighbouring known points. The section part walks the
 * same kind of steps, carries the state of the previous point along and takes its crossing times
 * from limit_crossing.
 */
#include "post_processor/analysis/LineLength.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "post_processor/analysis/LimitCrossing.h"
#include "post_processor/data/Dim2DOutp.h"

namespace line_length {

namespace {

/*! Extremes of the valid entries of \a v over i0..i1; false when none. */
bool extremes(const DimValueVector & v, std::uint32_t i0, std::uint32_t i1, double & low, double & high) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::uint32_t i = i0; i <= i1; ++i)
        if (v[i].isValid() && !std::isnan(v[i].value())) {
            low = std::min(low, v[i].value());
            high = std::max(high, v[i].value());
        }
    // With no usable entry low is still +infinity and high -infinity, so the comparison is false.
    return low <= high;
}

} // namespace

Status lengths(const Dim2DOutp & s, std::uint32_t i0, std::uint32_t i1, Lengths & result) {
    if (i0 >= i1 || i1 >= s.size())
        return LENGTH_ERROR;
    double vmin, vmax, tmin, tmax;
    // Both spans are divisors in the loop below, so a zero span has to leave here.
    if (!extremes(s.values(), i0, i1, vmin, vmax) || !extremes(s.times(), i0, i1, tmin, tmax)
        || tmax - tmin == 0 || vmax - vmin == 0)
        return LENGTH_FLAT;
    double n = 0, f = 0, d = 0;
    for (std::uint32_t k = i0 + 1; k <= i1; ++k) {
        // a step to or from a gap in the series has no length
        if (!limit_crossing::known(s, k - 1) || !limit_crossing::known(s, k))
            continue;
        const double dxn = (s.times()[k].value() - s.times()[k - 1].value()) / (tmax - tmin);
        const double dyn = (s.values()[k].value() - s.values()[k - 1].value()) / (vmax - vmin);
        const double dy = s.values()[k].value() - s.values()[k - 1].value();
        n += std::sqrt(dxn * dxn + dyn * dyn);
        f += std::sqrt(dxn * dxn + dy * dy);
        d += dxn;
    }
    if (d == 0)
        return LENGTH_FLAT;
    // d is the normalised time of the counted steps only, so time lost to gaps does not lower the
    // result. A straight line from corner to corner gives n = 1.41 and d = 1.
    result.normalised = n / d;
    result.full = f / d;
    return LENGTH_DONE;
}

bool condition(double v, double limit, int op) {
    switch (op) {
        case LESS: return v < limit;
        case LESS_EQUAL: return v <= limit;
        case GREATER: return v > limit;
        case GREATER_EQUAL: return v >= limit;
        // EQUAL and any unlisted operator compare exactly, without a tolerance.
        default: return v == limit;
    }
}

void sectionTimes(const Dim2DOutp & s, std::uint32_t i0, std::uint32_t i1, double limit, int op, double & whole,
                  double & section)
{
    whole = 0;
    section = 0;
    if (i0 >= i1 || i1 >= s.size())
        return;
    // A gap in the series never meets the condition.
    auto meets = [&](bool isKnown, double v) { return isKnown && condition(v, limit, op); };
    bool knownPrev = limit_crossing::known(s, i0);
    bool inside = meets(knownPrev, s.values()[i0].value());
    for (std::uint32_t k = i0 + 1; k <= i1; ++k) {
        const double t = s.times()[k].value(), tPrev = s.times()[k - 1].value();
        const double v = s.values()[k].value(), vPrev = s.values()[k - 1].value();
        const bool knownNow = limit_crossing::known(s, k);
        whole += t - tPrev;
        bool changed;
        const double u = limit_crossing::transition(tPrev, vPrev, knownPrev, meets(knownPrev, vPrev), t, v,
                                                    knownNow, limit, changed);
        // Values 0, 4, 0 at times 0, 10, 20 with GREATER and limit 1: the entry crossing is at
        // 2.5, so the first step adds 7.5. On the way out transition() returns tPrev, so the
        // second step adds 0, and whole becomes 20.
        if (meets(knownNow, v)) {
            if (inside)
                section += t - tPrev;
            else if (changed) {
                section += t - u;
                inside = true;
            }
        }
        else if (inside) {
            inside = false;
            if (changed && knownNow)
                section += u - tPrev;
        }
        knownPrev = knownNow;
    }
}

std::string numberText(double value) {
    return PLATFORM::FloatToStrF(value, PLATFORM::ffFixed, 4, 2);
}

} // namespace line_length
