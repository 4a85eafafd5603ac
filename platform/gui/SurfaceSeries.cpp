#include "platform/gui/SurfaceSeries.h"

namespace PLATFORM {

const char * const SurfaceSeries::ClassName = "TSurfaceSeries";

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

} // namespace PLATFORM
