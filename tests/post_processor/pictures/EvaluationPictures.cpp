// Pictures of the evaluation dialogs on the shared fixture's result files:
// the front depth of the 10 C isotherm in the brick wall's temperature
// profile with the chart of the depths it made, the line lengths of the
// temperature and humidity series, and how long both stay above limits.
// Written as PNG files into the folder given on the command line.

#include <cstdio>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "grid/TXRStringGrid.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"
#include "post_processor/analysis/dialogs/TFormLineLength.h"
#include "post_processor/analysis/dialogs/TFrontOnTimeForm.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "platform/gui/RadioGroupBox.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

int evaluationPictures(const QString & folder) {
    test_support::ResultFileCharts workspace;
    const test_support::ResultFileFixture & results = workspace.files;
    ChartManager & charts = workspace.charts;
    DimDataManager & data = workspace.data;
    int temperature, humidity;
    try {
        temperature = test_support::addResultFile(data, results.temperatureSeries);
        humidity = test_support::addResultFile(data, results.humiditySeries);
        test_support::addResultFile(data, results.temperatureProfile);
    } catch (const std::exception & e) {
        std::fprintf(stderr, "The fixture's data could not be read: %s\n", e.what());
        return 1;
    }
    std::string error;
    const int lines = charts.AddChart("Wall temperature and humidity", 1);
    data.Add2DDataToChart(lines, temperature, true, true, error);
    data.Add2DDataToChart(lines, humidity, true, false, error);

    ChartView view;
    view.setModel(charts.GetChart(lines));
    view.resize(760, 500);
    view.show();
    QApplication::processEvents();

    test_support::PictureRunner runner(folder, &view);
    runner.waitMs = 0;
    ScriptedMessageBoxes boxes;

    // where the wall is warmer than 10 C, counted from the outside
    int depth = -1;
    {
        TFrontOnTimeForm dialog(&view, data, runner, boxes);
        runner.name = "front_depth_dialog.png";
        runner.step = [&dialog](ModalForm &) {
            dialog.edt_Limit->setText("10");
            dialog.rb_Upper->setChecked(true);
            dialog.rg_Sides->SetItemIndex(0);
            dialog.btn_OkClick();
            return int(mrOk);
        };
        depth = dialog.Execute();
    }
    if (depth < 0) {
        std::fprintf(stderr, "The front depth made no data set.\n");
        return 1;
    }
    {
        const int chart = charts.AddChart("10 C front", 1);
        if (data.Add2DDataToChart(chart, depth, true, true, error) < 0) {
            std::fprintf(stderr, "The front depth cannot be charted: %s\n", error.c_str());
            return 1;
        }
        ChartModel & model = *charts.GetChart(chart);
        model.title.text = {"Depth of the 10 C front from the outside"};
        model.title.visible = true;
        ChartView depthView;
        depthView.setModel(&model);
        depthView.resize(760, 500);
        depthView.show();
        QApplication::processEvents();
        depthView.replot();
        test_support::savePng(depthView, folder, "front_depth_chart.png");
    }

    // lengths of both lines, the section time of the humidity above 60 %
    {
        TFormLineLength dialog(&view, data, runner);
        runner.name = "line_length_dialog.png";
        runner.step = [&dialog](ModalForm &) {
            dialog.xrstrngrd_Data->setCurrentCell(2, 0);
            dialog.edt_Value->setText("60");
            dialog.edt_ValueExit();
            return int(mrOk);
        };
        if (!dialog.ShowForChart(*charts.GetChart(lines)))
            runner.ok = false;
    }

    // how long the wall stays above 12 C and 60 % at once
    {
        TForm2SeriesTimeLength dialog(&view, humidity, temperature, data, runner, boxes);
        runner.name = "time_area_dialog.png";
        runner.step = [&dialog](ModalForm &) {
            dialog.edt_Limit1->setText("12");
            dialog.rb_Upper1->setChecked(true);
            dialog.edt_Limit2->setText("60");
            dialog.rb_Upper2->click();
            return int(mrOk);
        };
        dialog.Execute();
    }
    if (!boxes.calls.empty()) {
        std::fprintf(stderr, "Unexpected message: %s\n", boxes.calls.front().text.c_str());
        return 1;
    }
    return runner.ok && runner.pictures == 3 ? 0 : 1;
}
