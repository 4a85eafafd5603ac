#include "platform/gui/LineSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/gui/StackedLines.h"

namespace PLATFORM {

const char * const LineSeries::ClassName = "TLineSeries";

void LineSeries::assign(const ChartSeries & source) {
    ChartSeries::assign(source);
    const LineSeries * line = dynamic_cast<const LineSeries *>(&source);
    if (line == nullptr)
        return;
    stairs = line->stairs;
    invertedStairs = line->invertedStairs;
    stacked = line->stacked;
    drawArea = line->drawArea;
    dark3D = line->dark3D;
    clickableLine = line->clickableLine;
    lineHeight = line->lineHeight;
    depth = line->depth;
}

double LineSeries::drawnY(std::size_t i) const {
    return isNull(i) ? std::numeric_limits<double>::quiet_NaN() : y(i);
}

void LineSeries::drawnLine(std::vector<double> & xs, std::vector<double> & ys) const {
    xs.clear();
    ys.clear();
    const std::size_t n = count();
    xs.reserve(stairs ? 2 * n : n);
    ys.reserve(stairs ? 2 * n : n);
    for (std::size_t i = 0; i < n; ++i) {
        if (stairs && i > 0) {
            xs.push_back(invertedStairs ? x(i - 1) : x(i));
            ys.push_back(invertedStairs ? drawnY(i) : drawnY(i - 1));
        }
        xs.push_back(x(i));
        ys.push_back(drawnY(i));
    }
}

bool LineSeries::vertRange(bool positiveOnly, double & lo, double & hi) const {
    const bool stacks = stacked == LineStacking::Stack || stacked == LineStacking::Stack100;
    if (horizontal)
        return ChartSeries::vertRange(positiveOnly, lo, hi);
    std::optional<StackedLines> stacking;
    if (stacks && parentChart() != nullptr)
        stacking.emplace(*parentChart());
    bool found = false;
    for (std::size_t i = 0; i < count(); ++i) {
        if (isNull(i))
            continue;
        double values[2] = { y(i), 0.0 };
        int n = 1;
        if (stacking) {
            values[0] = stacking->stackedValue(*this, i);
            values[1] = stacking->baseValue(*this, i);
            n = drawArea ? 2 : 1;
        }
        for (int k = 0; k < n; ++k) {
            const double v = values[k];
            if (!std::isfinite(v) || (positiveOnly && v <= 0))
                continue;
            lo = found ? std::min(lo, v) : v;
            hi = found ? std::max(hi, v) : v;
            found = true;
        }
    }
    return found;
}

} // namespace PLATFORM
