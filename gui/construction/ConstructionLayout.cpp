/*
 * Converts column and row steps in metres into whole pixel sizes for the view. layout() picks one
 * scale per axis, or a common one with zoom, and pixelSizes() rounds along the running position so
 * that errors do not add up.
 */
#include "gui/construction/ConstructionLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace MORVENA {

namespace {

/*! Pixel sizes of the steps at \a scale pixels per metre. */
std::vector<int> pixelSizes(const std::vector<double> & steps, double scale, bool equidistant, bool lines) {
    std::vector<int> sizes;
    sizes.reserve(steps.size());
    const double total = std::accumulate(steps.begin(), steps.end(), 0.0);
    const double mean = total / static_cast<double>(steps.size());
    double position = 0;
    long long pixelsBefore = 0;
    for (double step : steps) {
        position += equidistant ? mean : step;
        // Steps 1, 1, 1 at scale 3.5 end at 3.5, 7 and 10.5 and give 3, 4 and 3 pixels.
        const long long w = static_cast<long long>(std::trunc(scale * position - static_cast<double>(pixelsBefore)));
        // The line's pixel comes out of the cell, while pixelsBefore keeps counting the full w.
        sizes.push_back(static_cast<int>(std::max(0LL, lines ? w - 1 : w)));
        pixelsBefore += w;
    }
    return sizes;
}

} // namespace

bool ConstructionLayout::layout(const std::vector<double> & xSteps, const std::vector<double> & ySteps,
                                int clientWidth, int clientHeight, const Options & options,
                                ConstructionLayout & result)
{
    if (xSteps.empty() || ySteps.empty()) {
        result.columnWidths.assign(1, clientWidth);
        result.rowHeights.assign(1, clientHeight);
        return true;
    }
    const double width = std::accumulate(xSteps.begin(), xSteps.end(), 0.0);
    const double height = std::accumulate(ySteps.begin(), ySteps.end(), 0.0);
    // Avoids dividing by zero; the result is left untouched.
    if (width == 0 || height == 0)
        return false;
    double sx = clientWidth / width;
    double sy = clientHeight / height;
    if (options.keepAspectRatio) {
        // The smaller scale makes both axes fit at 100 percent.
        const double s = std::min(sx, sy) * options.zoomPercent * 0.01;
        sx = sy = s;
    }
    result.columnWidths = pixelSizes(xSteps, sx, options.equidistant, options.gridLines);
    result.rowHeights = pixelSizes(ySteps, sy, options.equidistant, options.gridLines);
    return true;
}

int ConstructionLayout::wheelZoom(int percent, bool down) {
    // Integer division snaps to multiples of 25: 110 becomes 125 with down and 75 without.
    return down ? (percent + 25) / 25 * 25 : (percent - 25) / 25 * 25;
}

} // namespace MORVENA
