#ifndef PLATFORM_GUI_BOUNDEDTICKER_H
#define PLATFORM_GUI_BOUNDEDTICKER_H

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <qcustomplot.h>

namespace PLATFORM {

/*! A ticker of the chart kit (\a Base: its linear, fixed-step or
    logarithmic ticker) that makes at most MAX_TICKS ticks on any range and
    at most MAX_SUB_TICKS minor ticks between two of them, whatever the
    values, the axis' increment or its minor tick count.

    The kit's own tickers count their ticks in 32 bits from a step they
    take as given: a fixed step far below the range (an increment kept from
    ordinary values when a value near 1e30 came in) overflows that count
    into billions of ticks, which the kit then allocates. Where the base's
    step would give too many ticks (or none that can be counted, or fewer
    than two on the range), the step chosen for the range's readability
    takes its place; where no step can
    be counted on the range (a range without extent or without finite
    ends), the axis has no ticks. */
template <class Base>
class BoundedTicker : public Base {
public:
    using Base::Base;

    static constexpr int MAX_TICKS = 1000;
    static constexpr int MAX_SUB_TICKS = 100;

    /*! Whether ticks \a step apart from \a origin can be counted on
        \a range and are at most MAX_TICKS (and, with \a twoInside, at
        least two of them inside the range). */
    static bool countable(double step, double origin, const QCPRange & range, bool twoInside = false) {
        if (!(step > 0) || !std::isfinite(step) || !std::isfinite(range.lower) || !std::isfinite(range.upper))
            return false;
        const double first = std::floor((range.lower - origin) / step);
        const double last = std::ceil((range.upper - origin) / step);
        // the kit counts the steps in 64-bit integers and the ticks in 32;
        // a tick is a count of steps, exact as a double up to 2^53
        const double EXACT = 9007199254740992.0;
        if (!(std::fabs(first) < EXACT && std::fabs(last) < EXACT && last - first + 1 <= MAX_TICKS))
            return false;
        return !twoInside
               || std::floor((range.upper - origin) / step) - std::ceil((range.lower - origin) / step) >= 1;
    }

protected:
    double getTickStep(const QCPRange & range) override {
        // a step that leaves fewer than two ticks on the range (an increment
        // kept from another range) gives way to the readable one as well
        const double step = Base::getTickStep(range);
        if (countable(step, this->tickOrigin(), range, true))
            return step;
        const double readable = QCPAxisTicker::getTickStep(range);
        return countable(readable, this->tickOrigin(), range) ? readable : 0.0;
    }
    QVector<double> createTickVector(double tickStep, const QCPRange & range) override {
        // the logarithmic ticker makes its own steps (a decade or more each)
        if (!std::is_base_of<QCPAxisTickerLog, Base>::value && !countable(tickStep, this->tickOrigin(), range))
            return QVector<double>();
        if (std::is_base_of<QCPAxisTickerLog, Base>::value
            && !(range.lower > 0 && range.upper > range.lower && std::isfinite(range.upper)))
            return QVector<double>();
        QVector<double> ticks = Base::createTickVector(tickStep, range);
        if (ticks.size() > MAX_TICKS)
            ticks.clear();
        return ticks;
    }
    int getSubTickCount(double tickStep) override {
        return std::clamp(Base::getSubTickCount(tickStep), 0, MAX_SUB_TICKS);
    }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_BOUNDEDTICKER_H
