#ifndef PLATFORM_GUI_COLORGRIDSERIES_H
#define PLATFORM_GUI_COLORGRIDSERIES_H

#include "platform/gui/PaletteSeries.h"

namespace PLATFORM {

/*! The chart kit's own colour grid: one cell centred on every point. */
class ColorGridSeries : public PaletteSeries {
public:
    static const char * const ClassName;    ///< "TColorGridSeries"

    std::string className() const override { return ClassName; }
    std::unique_ptr<ChartSeries> clone() const override { return std::unique_ptr<ChartSeries>(new ColorGridSeries(*this)); }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_COLORGRIDSERIES_H
