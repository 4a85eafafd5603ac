#ifndef TESTS_SUPPORT_CHARTPICTURES_H
#define TESTS_SUPPORT_CHARTPICTURES_H

// Helpers of the programs that write pictures of charts: the export of a
// chart as PNG file and the reading of result files into a data store,
// both throwing std::runtime_error on failure.

#include <stdexcept>
#include <string>

#include <QString>

#include "base/Path.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/data/DataManager.h"

namespace test_support {

/*! Writes \a chart as PNG file \a name (720 x 520 pixels) into \a folder. */
inline void saveChartPicture(PLATFORM::ChartModel & chart, const QString & folder, const char * name) {
    const int width = 720, height = 520;
    PLATFORM::ChartView view;
    view.resize(width, height);
    view.setModel(&chart);
    view.exportPicture((folder + "/" + name).toStdString(), PLATFORM::ChartPictureFormat::PNG, width, height);
    if (!chart.lastError().empty())
        throw std::runtime_error(std::string(name) + ": " + chart.lastError());
}

/*! Reads result file \a file into \a data; the new data set's id. */
inline int addResultFile(kx_lib::DataManager & data, const std::string & file) {
    std::string error;
    const int id = data.addFile(ZBL::Path(file), ZBL::Path(), error);
    if (id < 0)
        throw std::runtime_error(error);
    return id;
}

/*! The colour map of the chart's only data series over its irregular
    grid, with the built-in temperature palette and without cell borders. */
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

#endif // TESTS_SUPPORT_CHARTPICTURES_H
