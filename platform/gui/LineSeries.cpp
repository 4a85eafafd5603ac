#include "platform/gui/LineSeries.h"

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

} // namespace PLATFORM
