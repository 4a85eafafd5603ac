#include "post_processor/analysis/LineLength.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/NumberText.h"
#include "post_processor/data/Dim2DOutp.h"

namespace line_length {

namespace {

/*! Extremes of the valid entries of \a v over i0..i1; false when none. */
bool extremes(const DimValueVector & v, std::uint32_t i0, std::uint32_t i1, double & low, double & high) {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::uint32_t i = i0; i <= i1; ++i)
        if (v[i].isValid()) {
            low = std::min(low, v[i].value());
            high = std::max(high, v[i].value());
        }
    return low <= high;
}

} // namespace

Status lengths(const Dim2DOutp & s, std::uint32_t i0, std::uint32_t i1, Lengths & result) {
    if (i0 >= i1 || i1 >= s.size())
        return LENGTH_ERROR;
    double vmin, vmax, tmin, tmax;
    if (!extremes(s.values(), i0, i1, vmin, vmax) || !extremes(s.times(), i0, i1, tmin, tmax)
        || tmax - tmin == 0 || vmax - vmin == 0)
        return LENGTH_FLAT;
    double n = 0, f = 0, d = 0;
    for (std::uint32_t k = i0 + 1; k <= i1; ++k) {
        const double dxn = (s.times()[k].value() - s.times()[k - 1].value()) / (tmax - tmin);
        const double dyn = (s.values()[k].value() - s.values()[k - 1].value()) / (vmax - vmin);
        const double dy = s.values()[k].value() - s.values()[k - 1].value();
        n += std::sqrt(dxn * dxn + dyn * dyn);
        f += std::sqrt(dxn * dxn + dy * dy);
        d += dxn;
    }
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
    bool inside = condition(s.values()[i0].value(), limit, op);
    for (std::uint32_t k = i0 + 1; k <= i1; ++k) {
        const double t = s.times()[k].value(), tPrev = s.times()[k - 1].value();
        const double v = s.values()[k].value(), vPrev = s.values()[k - 1].value();
        whole += t - tPrev;
        const double d = vPrev - v;
        const double u = d == 0 ? t
                       : condition(vPrev, limit, op) ? tPrev
                       : ((vPrev - limit) * t + (limit - v) * tPrev) / d;
        if (condition(v, limit, op)) {
            if (inside)
                section += t - tPrev;
            else if (d != 0) {
                section += t - u;
                inside = true;
            }
        }
        else if (inside) {
            inside = false;
            if (d != 0)
                section += u - tPrev;
        }
    }
}

std::string numberText(double value) {
    return PLATFORM::FloatToStrF(value, PLATFORM::ffFixed, 4, 2);
}

} // namespace line_length
