/*
 * Measures and combines time periods that share one unit with their range. intersection() first
 * brings a copy of the second set into the first one's unit, and longestPeriod() uses
 * nearlyEqual() to see whether periods reach the range ends, so small rounding differences do not
 * matter.
 */
#include "post_processor/chart_model/Time_Periods.h"

#include <algorithm>
#include <cmath>

#include "base/UnitList.h"

bool nearlyEqual(double a, double b) {
    if (a == b)
        return true;
    if (b == 0)
        return std::fabs(a) < 1e-6;
    // The deviation in percent of b: 100.0000005 against 100 gives 5e-7 and counts as equal,
    // 100.00001 gives 1e-5 and does not.
    return std::fabs(a / b - 1) * 100 < 1e-6;
}

Time_Periods::Time_Periods(const ZBL::Unit & unit, double rangeStart, double rangeEnd) :
    m_rangeStart(rangeStart), m_rangeEnd(rangeEnd), m_unit(unit)
{
}

void Time_Periods::convertTo(const ZBL::Unit & unit) {
    if (unit == m_unit)
        return;
    const ZBL::UnitList & units = ZBL::UnitList::instance();
    for (Period & p : m_periods) {
        units.convert(m_unit.id(), unit.id(), p.first);
        units.convert(m_unit.id(), unit.id(), p.second);
    }
    units.convert(m_unit.id(), unit.id(), m_rangeStart);
    units.convert(m_unit.id(), unit.id(), m_rangeEnd);
    // Set last, because each conversion above starts from the old unit.
    m_unit = unit;
}

double Time_Periods::totalLength() const {
    double sum = 0;
    for (const Period & p : m_periods)
        sum += p.second - p.first;
    return sum;
}

double Time_Periods::longestPeriod(bool cyclic) const {
    double longest = 0;
    // In a range of 0 to 24, the periods 0-3, 10-14 and 20-24 give 3 + 4 = 7 when cyclic and 4
    // otherwise. A single period spanning the range would be added to itself without the size
    // test.
    if (cyclic && m_periods.size() > 1 && nearlyEqual(m_periods.front().first, m_rangeStart)
        && nearlyEqual(m_periods.back().second, m_rangeEnd))
        longest = (m_periods.front().second - m_periods.front().first)
                + (m_periods.back().second - m_periods.back().first);
    for (const Period & p : m_periods)
        longest = std::max(longest, p.second - p.first);
    return longest;
}

Time_Periods Time_Periods::intersection(const Time_Periods & first, const Time_Periods & second) {
    Time_Periods other(second);
    other.convertTo(first.m_unit);
    Time_Periods result(first.m_unit, std::max(first.m_rangeStart, other.m_rangeStart),
                        std::min(first.m_rangeEnd, other.m_rangeEnd));
    // Compares each pair: 0-5 and 8-12 against 4-9 give 4-5 and 8-9.
    for (const Period & p : first.m_periods)
        for (const Period & q : other.m_periods)
            if (q.second > p.first && q.first < p.second)
                result.addPeriod(std::max(p.first, q.first), std::min(p.second, q.second));
    return result;
}
