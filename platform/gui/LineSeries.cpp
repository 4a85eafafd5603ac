#include "platform/gui/LineSeries.h"

#include <algorithm>
#include <cmath>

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

void LineSeries::drawnLine(std::vector<double> & xs, std::vector<double> & ys) const {
    xs.clear();
    ys.clear();
    const std::size_t n = count();
    xs.reserve(stairs ? 2 * n : n);
    ys.reserve(stairs ? 2 * n : n);
    for (std::size_t i = 0; i < n; ++i) {
        if (stairs && i > 0) {
            xs.push_back(invertedStairs ? x(i - 1) : x(i));
            ys.push_back(invertedStairs ? y(i) : y(i - 1));
        }
        xs.push_back(x(i));
        ys.push_back(y(i));
    }
}

bool LineSeries::vertRange(bool positiveOnly, double & lo, double & hi) const {
    const bool stacks = stacked == LineStacking::Stack || stacked == LineStacking::Stack100;
    if (!stacks || horizontal || parentChart() == nullptr)
        return ChartSeries::vertRange(positiveOnly, lo, hi);
    const StackedLines stacking(*parentChart());
    bool found = false;
    for (std::size_t i = 0; i < count(); ++i) {
        double values[2] = { stacking.stackedValue(*this, i), stacking.baseValue(*this, i) };
        for (int k = 0; k < (drawArea ? 2 : 1); ++k) {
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
