#include "platform/gui/ContourSeries.h"

namespace PLATFORM {

const char * const ContourSeries::ClassName = "TContourSeries";

void ContourSeries::assign(const ChartSeries & source) {
    PaletteSeries::assign(source);
    if (const auto * c = dynamic_cast<const ContourSeries *>(&source)) {
        numLevels = c->numLevels;
        levels = c->levels;
        filled = c->filled;
        levelMarksVisible = c->levelMarksVisible;
        smoothing = c->smoothing;
        levelMarks = c->levelMarks;
    }
}

void ContourSeries::createAutoLevels() {
    PaletteSeries::doBeforeDrawChart();
    double lo = 0, hi = 1;
    if (!listRange(1, false, lo, hi) || !(hi > lo))
        hi = lo + 1.0;
    levels.assign(static_cast<std::size_t>(std::max(numLevels, 0)), ContourLevel());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i].upToValue = lo + double(i + 1) * (hi - lo) / double(levels.size());
        levels[i].color = valueColor(levels[i].upToValue);
    }
}

void ContourSeries::doBeforeDrawChart() {
    PaletteSeries::doBeforeDrawChart();
    if (levels.empty() || static_cast<int>(levels.size()) != numLevels)
        createAutoLevels();
}

} // namespace PLATFORM
