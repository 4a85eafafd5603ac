#ifndef POST_PROCESSOR_CHART_MODEL_TIME_PERIODS_H
#define POST_PROCESSOR_CHART_MODEL_TIME_PERIODS_H

#include <string>
#include <utility>
#include <vector>

#include "base/Unit.h"

/*! The periods during which a time series lies beyond a limit, with the
    time range of the series and the unit of all these times. Periods are
    (start, end) pairs in insertion order, expected ascending and without
    overlaps (not checked).
*/
class Time_Periods {
public:
    typedef std::pair<double, double> Period;

    Time_Periods(const ZBL::Unit & unit, double rangeStart, double rangeEnd);

    void addPeriod(double start, double end) { m_periods.emplace_back(start, end); }
    std::size_t periodCount() const { return m_periods.size(); }
    const std::vector<Period> & periods() const { return m_periods; }
    double rangeStart() const { return m_rangeStart; }
    double rangeEnd() const { return m_rangeEnd; }
    const ZBL::Unit & unit() const { return m_unit; }
    std::string unitName() const { return m_unit.name(); }

    /*! Every time into \a unit (same base unit); nothing for the set's own
        unit. */
    void convertTo(const ZBL::Unit & unit);
    /*! The sum of the period lengths; 0 without periods. */
    double totalLength() const;
    /*! The longest period; with \a cyclic, a first period at the range
        start and a last one at the range end count as one (their lengths
        added), as a period running over the end of a cyclic series. A
        single period spanning the whole range counts once. */
    double longestPeriod(bool cyclic) const;
    /*! The periods both sets share: the first set's unit, the overlap of
        both ranges, and for every pair that overlaps (touching is no
        overlap) the common part, in the order of the first set's periods. */
    static Time_Periods intersection(const Time_Periods & first, const Time_Periods & second);

private:
    std::vector<Period> m_periods;
    double              m_rangeStart;
    double              m_rangeEnd;
    ZBL::Unit           m_unit;
};

/*! a equals b, or (b = 0) |a| < 1e-6, or |a / b - 1| * 100 < 1e-6. */
bool nearlyEqual(double a, double b);

#endif // POST_PROCESSOR_CHART_MODEL_TIME_PERIODS_H
