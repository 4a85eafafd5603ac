#include "platform/gui/StackedLines.h"

#include <cmath>
#include <limits>

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"

namespace PLATFORM {

namespace {

bool stacks(const LineSeries & s) {
    return s.stacked == LineStacking::Stack || s.stacked == LineStacking::Stack100;
}

} // namespace

StackedLines::StackedLines(const ChartModel & chart) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (const auto * l = dynamic_cast<const LineSeries *>(&chart.series(i)))
            if (l->active)
                m_lines.push_back(l);
}

double StackedLines::sumBefore(const LineSeries & s, std::size_t i, bool all) const {
    double sum = 0;
    for (const LineSeries * l : m_lines) {
        if (!all && l == &s)
            break;
        if (l->stacked != s.stacked || i >= l->count() || !std::isfinite(l->y(i)))
            continue;
        sum += l->y(i);
    }
    return sum;
}

double StackedLines::stackedValue(const LineSeries & s, std::size_t i) const {
    const double own = s.drawnY(i);
    if (!stacks(s) || !std::isfinite(own))
        return own;
    const double value = sumBefore(s, i, false) + own;
    if (s.stacked == LineStacking::Stack)
        return value;
    const double total = sumBefore(s, i, true);
    return total != 0 ? 100.0 * value / total : 0.0;
}

double StackedLines::baseValue(const LineSeries & s, std::size_t i) const {
    if (!stacks(s))
        return -std::numeric_limits<double>::infinity();
    const double below = sumBefore(s, i, false);
    if (s.stacked == LineStacking::Stack)
        return below;
    const double total = sumBefore(s, i, true);
    return total != 0 ? 100.0 * below / total : 0.0;
}

void StackedLines::drawnLine(const LineSeries & s, std::vector<double> & xs, std::vector<double> & ys,
                             std::vector<double> & bases) const {
    xs.clear();
    ys.clear();
    bases.clear();
    for (std::size_t i = 0; i < s.count(); ++i) {
        const double y = stackedValue(s, i), base = baseValue(s, i);
        if (s.stairs && i > 0) {
            xs.push_back(s.invertedStairs ? s.x(i - 1) : s.x(i));
            ys.push_back(s.invertedStairs ? y : ys.back());
            bases.push_back(s.invertedStairs ? base : bases.back());
        }
        xs.push_back(s.x(i));
        ys.push_back(y);
        bases.push_back(base);
    }
}

} // namespace PLATFORM
