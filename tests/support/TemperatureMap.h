#ifndef TESTS_SUPPORT_TEMPERATUREMAP_H
#define TESTS_SUPPORT_TEMPERATUREMAP_H

// The look of the fixture's temperatures as colour maps in the picture
// programs: the built-in temperature palette over an irregular grid.

#include <stdexcept>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"

namespace test_support {

/*! The colour map of the chart's only data series, with the built-in
    temperature palette; std::runtime_error when the chart has none. */
inline CMyColorGrid & temperatureMap(PLATFORM::ChartModel & chart, const ColorPalettenList & palettes) {
    auto * map = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
    if (map == nullptr)
        throw std::runtime_error("no colour map in the chart");
    map->SetIrregularGrid(true);
    map->usePalette = palettes.GetPalette("Temper20_col", map->palette);
    map->useColorRange = !map->usePalette;
    map->pen.visible = false;
    return *map;
}

} // namespace test_support

#endif // TESTS_SUPPORT_TEMPERATUREMAP_H
