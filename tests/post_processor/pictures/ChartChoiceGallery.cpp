// Pictures of the chart overview (thumbnails of three charts of the shared
// result files, the second one picked) and of the chart type selection for
// profile and for field data, written as PNG files into the folder given on
// the command line. Exits non-zero when a file cannot be read or a picture
// cannot be written.

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/TChartOverviewForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

// Appends a chart to charts, which owns it, and returns a plain pointer to it. Each chart is
// allocated separately, so the pointer stays valid when the vector grows, until that element is
// removed. Empty data gives a series without points.
ChartModel * lineChart(std::vector<std::unique_ptr<ChartModel>> & charts, Dim2DOutp & data, const std::string & title,
                       TColor colour) {
    charts.push_back(std::make_unique<ChartModel>());
    ChartModel & chart = *charts.back();
    chart.title.text = { title };
    chart.axis(AxisKind::Bottom).title = "Time [h]";
    LineSeries & s = chart.addSeries(title);
    s.pen.color = colour;
    s.pen.width = 2;
    for (std::uint32_t i = 0; i < data.size(); ++i)
        s.addXY(data.xValueAsDouble(i), data.valueAsDouble(i));
    // Comes after the loop because the axis range is to cover the points just added.
    chart.adjustMaxMin();
    return &chart;
}

} // namespace

// Draws the three charts to images first, then opens the overview and two type selections one
// after the other. All three dialogs share one runner, whose name and step are replaced before
// each Execute.
int chartChoicePictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        const test_support::ResultFileFixture & files = results.files;
        Dim2DOutp & temperature = results.temperature;
        Dim2DOutp & humidity = results.humidity;

        std::vector<std::unique_ptr<ChartModel>> charts;
        lineChart(charts, temperature, "Temperature [C]", clRed);
        lineChart(charts, humidity, "Relative humidity [%]", clBlue);
        lineChart(charts, temperature, "Temperature again [C]", 0x00A000);
        std::vector<QImage> pictures;
        // Keeps the order of charts, so index 1 in the overview is the humidity chart.
        for (auto & chart : charts)
            pictures.push_back(TChartOverviewForm::pictureOf(*chart, QSize(720, 520)));

        test_support::PictureRunner runner(folder);
        runner.waitMs = 200;
        TChartOverviewForm overview;
        runner.name = "chart_overview.png";
        runner.step = [](ModalForm & f) {
            // The unchecked cast relies on this step being replaced before a dialog of another
            // type is opened.
            auto & form = static_cast<TChartOverviewForm &>(f);
            // Indices count from 0, so 1 is the second thumbnail. The click is sent to PaintBox,
            // so the point has to be in that widget's coordinates.
            const QPoint p = form.layoutModel().pictureRect(1).center();
            QTest::mouseClick(form.PaintBox, Qt::LeftButton, {}, p);
            return int(mrOk);
        };
        std::vector<int> order;
        int chosen = -1;
        overview.Execute(pictures, order, chosen, &runner);

        // Kind 2 gives the profile picture and kind 3 the field picture; each pass uses a new
        // dialog, so no selection carries over.
        for (int kind : { 2, 3 }) {
            TChartTypeSelection selection;
            selection.setWindowTitle(QString::fromStdString(files.temperatureSeries));
            selection.ParamLabel->setText("Temperature");
            runner.name = kind == 2 ? "chart_type_profile.png" : "chart_type_field.png";
            runner.step = [](ModalForm & f) {
                auto & form = static_cast<TChartTypeSelection &>(f);
                // Without a position, QTest clicks the centre of the widget.
                QTest::mouseClick(form.ContourImage, Qt::LeftButton);
                return int(mrOk);
            };
            // Set anew in each pass, so both dialogs start from the same value.
            int type = 4;
            selection.Execute(type, kind, &runner);
        }
        // Checked once for all three dialogs, so a picture that fails without an exception does
        // not keep the later ones from being tried.
        if (!runner.ok)
            return 1;
    }
    catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
