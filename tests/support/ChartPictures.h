#ifndef TESTS_SUPPORT_CHARTPICTURES_H
#define TESTS_SUPPORT_CHARTPICTURES_H

// Helpers of the programs that write pictures of charts: the export of a
// chart as PNG file and the reading of result files into a data store,
// both throwing std::runtime_error on failure.

#include <algorithm>
#include <cstdlib>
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
#include "platform/gui/PaletteSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"

namespace test_support {

/*! Pixels of \a area in \a image within \a tolerance (largest channel
    difference) of \a colour (0xBBGGRR). */
inline int countColour(const QImage & image, const QRect & area, PLATFORM::TColor colour, int tolerance = 0) {
    const QRect r = area.intersected(image.rect());
    const int red = int(colour & 0xFF), green = int((colour >> 8) & 0xFF), blue = int((colour >> 16) & 0xFF);
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - red) <= tolerance && std::abs(qGreen(p) - green) <= tolerance
                 && std::abs(qBlue(p) - blue) <= tolerance;
        }
    return n;
}

/*! Pixels of \a area in \a image that differ from \a background by more
    than 60 in a channel (ink of text and lines). */
inline int countInk(const QImage & image, const QRect & area, QRgb background = qRgb(255, 255, 255)) {
    const QRect r = area.intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(background)) > 60 || std::abs(qGreen(p) - qGreen(background)) > 60
                 || std::abs(qBlue(p) - qBlue(background)) > 60;
        }
    return n;
}

/*! Checks what a chart picture must show, throwing std::runtime_error
    naming the picture: the title's text where the title is; every active
    line whose points reach into the plot in its colour there; every active
    palette series in colours of its values there. */
inline void checkChartPicture(const PLATFORM::ChartView & view, const QImage & image, const PLATFORM::ChartModel & chart,
                              const std::string & name) {
    const QRect plot = view.axisRect()->rect();
    if (!view.shownTitle().empty() && countInk(image, view.titleRect()) < 10)
        throw std::runtime_error(name + ": the title '" + view.shownTitle() + "' is not drawn");
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const PLATFORM::ChartSeries & s = chart.series(i);
        if (!s.active || s.count() == 0)
            continue;
        const QCPAxis * h = view.plotAxis(s.horizAxis);
        const QCPAxis * v = view.plotAxis(s.vertAxis);
        if (h == nullptr || v == nullptr)
            continue;
        if (const auto * p = dynamic_cast<const PLATFORM::PaletteSeries *>(&s)) {
            // some of the colours of its values, over a part of the plot
            std::vector<PLATFORM::TColor> colours;
            for (std::size_t k = 0; k < p->count(); k += std::max<std::size_t>(1, p->count() / 12)) {
                const PLATFORM::TColor c = p->getValueColor(k);
                if (c != PLATFORM::clNone && c != PLATFORM::clDefault)
                    colours.push_back(c & 0xFFFFFF);
            }
            int shown = 0, kinds = 0;
            for (PLATFORM::TColor c : colours) {
                const int n = countColour(image, plot, c, 24);
                shown += n;
                kinds += n > 0;
            }
            if (!colours.empty() && (shown < plot.width() * plot.height() / 100 || kinds < 2))
                throw std::runtime_error(name + ": the colours of the values of '" + s.title + "' are not drawn");
            continue;
        }
        const bool line = s.pen.visible && s.pen.style != PLATFORM::psClear && s.count() >= 2;
        if (!line && !s.pointer.visible)
            continue;
        // points inside the axes' ranges
        std::size_t inside = 0;
        for (std::size_t k = 0; k < s.count(); ++k)
            inside += h->range().contains(s.x(k)) && v->range().contains(s.y(k));
        if (inside < 2)
            continue;
        const PLATFORM::TColor colour = line ? s.penColor()
                                             : (s.pointer.brushColor == PLATFORM::clDefault ? s.penColor()
                                                                                             : s.pointer.brushColor);
        if (countColour(image, plot, colour & 0xFFFFFF, 60) < 3)
            throw std::runtime_error(name + ": the line '" + s.title + "' is not drawn in its colour");
    }
}

/*! Writes \a chart as PNG file \a name (720 x 520 pixels) into \a folder,
    after checking what the picture shows (checkChartPicture()). */
inline void saveChartPicture(PLATFORM::ChartModel & chart, const QString & folder, const char * name) {
    const int width = 720, height = 520;
    PLATFORM::ChartView view;
    view.resize(width, height);
    view.setViewport(QRect(0, 0, width, height));
    view.setModel(&chart);
    view.exportPicture((folder + "/" + name).toStdString(), PLATFORM::ChartPictureFormat::PNG, width, height);
    if (!chart.lastError().empty())
        throw std::runtime_error(std::string(name) + ": " + chart.lastError());
    const QImage image = view.toPixmap(width, height).toImage().convertToFormat(QImage::Format_RGB32);
    checkChartPicture(view, image, chart, name);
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
