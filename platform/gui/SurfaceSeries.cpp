/*
 * Decides which of a surface's values scale the chart's axes. Both range overrides ask
 * valuesStandUp() at each call: in a 3D chart the vertical range comes from the drawn values and
 * the depth range from value list 2, otherwise PaletteSeries answers.
 */
#include "platform/gui/SurfaceSeries.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ChartModel.h"

namespace PLATFORM {

const char * const SurfaceSeries::ClassName = "TSurfaceSeries";

// A source that is no surface passes on only what PaletteSeries::assign() takes; the fields below
// keep their values.
void SurfaceSeries::assign(const ChartSeries & source) {
    PaletteSeries::assign(source);
    if (const auto * s = dynamic_cast<const SurfaceSeries *>(&source)) {
        wireFrame = s->wireFrame;
        sideLines = s->sideLines;
        dotFrame = s->dotFrame;
        smoothPalette = s->smoothPalette;
        waterLinesVisible = s->waterLinesVisible;
        sideBrush = s->sideBrush;
    }
}

namespace {

// A series without a parent chart counts as flat.
bool valuesStandUp(const ChartSeries & s) {
    return s.parentChart() != nullptr && s.parentChart()->view3D.view3D;
}

} // namespace

// When false is returned, lo and hi are untouched. Values -2, 3 and 5 give -2 to 5, or 3 to 5 with
// positiveOnly.
bool SurfaceSeries::drawnValueRange(bool positiveOnly, double & lo, double & hi) const {
    bool found = false;
    for (std::size_t k = 0; k < count(); ++k) {
        const double v = y(k);
        if (!std::isfinite(v) || (positiveOnly && v <= 0) || getValueColor(k) == clNone)
            continue;
        lo = found ? std::min(lo, v) : v;
        hi = found ? std::max(hi, v) : v;
        found = true;
    }
    return found;
}

bool SurfaceSeries::vertRange(bool positiveOnly, double & lo, double & hi) const {
    return valuesStandUp(*this) ? drawnValueRange(positiveOnly, lo, hi) : PaletteSeries::vertRange(positiveOnly, lo, hi);
}

bool SurfaceSeries::depthRange(bool positiveOnly, double & lo, double & hi) const {
    return valuesStandUp(*this) ? listRange(2, positiveOnly, lo, hi) : PaletteSeries::depthRange(positiveOnly, lo, hi);
}

} // namespace PLATFORM
