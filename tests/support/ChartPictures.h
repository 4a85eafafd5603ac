#ifndef TESTS_SUPPORT_CHARTPICTURES_H
#define TESTS_SUPPORT_CHARTPICTURES_H

// Helpers of the programs that write pictures of charts: the export of a
// chart as PNG file and the reading of result files into a data store,
// both throwing std::runtime_error on failure.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include "base/Path.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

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

/*! A line of the first \a count values of time series \a data (all by
    default) on \a axis, two pixels wide in \a colour. */
inline PLATFORM::LineSeries & addTimeSeriesLine(PLATFORM::ChartModel & chart, Dim2DOutp & data,
                                                const std::string & title, PLATFORM::TColor colour,
                                                PLATFORM::AxisKind axis, std::uint32_t count = UINT32_MAX) {
    PLATFORM::LineSeries & s = chart.addSeries(title);
    s.seriesColor = colour;
    s.pen.color = PLATFORM::clDefault;
    s.pen.width = 2;
    s.vertAxis = axis;
    for (std::uint32_t i = 0; i < data.size() && i < count; ++i)
        s.addXY(data.xValueAsDouble(i), data.valueAsDouble(i));
    return s;
}

/*! The brick wall's climate on \a chart titled \a title: the first
    \a count values (all by default) of \a temperature in red on the left
    axis and of \a humidity in blue on the right axis. */
inline void addClimateLines(PLATFORM::ChartModel & chart, Dim2DOutp & temperature, Dim2DOutp & humidity,
                            const std::string & title, std::uint32_t count = UINT32_MAX) {
    chart.title.text = { title };
    chart.axis(PLATFORM::AxisKind::Bottom).title = "Time [h]";
    chart.axis(PLATFORM::AxisKind::Left).title = "Temperature [C]";
    chart.axis(PLATFORM::AxisKind::Right).title = "Relative humidity [%]";
    addTimeSeriesLine(chart, temperature, "Temperature", PLATFORM::clRed, PLATFORM::AxisKind::Left, count);
    addTimeSeriesLine(chart, humidity, "Relative humidity", PLATFORM::clBlue, PLATFORM::AxisKind::Right, count);
}

/*! \a top (a dialog's picture) drawn with a shadow over \a below (a chart
    window's picture) at (x, y), kept inside it. */
inline QImage pictureOver(const QImage & below, const QImage & top, int x, int y) {
    QImage picture = below.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    x = std::max(0, std::min(x, picture.width() - top.width()));
    y = std::max(0, std::min(y, picture.height() - top.height()));
    painter.fillRect(x + 4, y + 4, top.width(), top.height(), QColor(0, 0, 0, 90));
    painter.drawImage(x, y, top);
    return picture;
}

} // namespace test_support

#endif // TESTS_SUPPORT_CHARTPICTURES_H
