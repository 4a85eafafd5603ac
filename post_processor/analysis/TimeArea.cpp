#include "post_processor/analysis/TimeArea.h"

#include "platform/NumberText.h"
#include "post_processor/analysis/LimitCrossing.h"
#include "post_processor/data/Dim2DOutp.h"

namespace time_area {

Time_Periods periodsBeyondLimit(const Dim2DOutp & s, double limit, bool lower, std::uint32_t first,
                                std::uint32_t last)
{
    Time_Periods periods(s.header().xUnit(), s.minX().value(), s.maxX().value());
    if (s.size() == 0)
        return periods;
    if (last >= s.size())
        last = s.size() - 1;
    if (first > last)
        return periods;
    // A gap in the series never lies beyond the limit: a period ends at the
    // last point beyond before the gap and begins again at the first point
    // beyond after it.
    auto beyond = [&](bool isKnown, double v) { return isKnown && (lower ? v < limit : v > limit); };
    double tPrev = s.times()[first].value(), vPrev = s.values()[first].value();
    bool knownPrev = limit_crossing::known(s, first);
    // A series beyond the limit at the first point is in a period from there.
    bool open = beyond(knownPrev, vPrev);
    double start = tPrev;
    for (std::uint32_t i = first + 1; i <= last; ++i) {
        const double t = s.times()[i].value(), v = s.values()[i].value();
        const bool knownNow = limit_crossing::known(s, i);
        bool changed;
        double u = limit_crossing::transition(tPrev, vPrev, knownPrev, beyond(knownPrev, vPrev), t, v, knownNow,
                                              limit, changed);
        if (beyond(knownNow, v)) {
            if (!open && changed) {
                start = u;
                open = true;
            }
        }
        else if (open && changed) {
            if (!knownNow)
                u = tPrev;
            if (u > start)
                periods.addPeriod(start, u);
            open = false;
        }
        tPrev = t;
        vPrev = v;
        knownPrev = knownNow;
    }
    if (open && s.times()[last].value() > start)
        periods.addPeriod(start, s.times()[last].value());
    return periods;
}

std::string figureText(double value, const std::string & unit, bool longText) {
    return PLATFORM::FloatToStrF(value, PLATFORM::ffGeneral, longText ? 15 : 4, 0) + " " + unit;
}

void commonResult(const Time_Periods & first, const Time_Periods & second, bool cyclic, std::string & total,
                  std::string & longest)
{
    if (first.periodCount() == 0 || second.periodCount() == 0) {
        total = "0 d";
        longest = "0 d";
        return;
    }
    const Time_Periods both = Time_Periods::intersection(first, second);
    total = figureText(both.totalLength(), first.unitName());
    longest = figureText(both.longestPeriod(cyclic), first.unitName());
}

} // namespace time_area
