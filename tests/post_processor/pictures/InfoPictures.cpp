// Pictures of the data-set information window (a field and a time series
// with its creator page), the change-data dialog in add and change mode, the
// charts-and-data overview and the climate-file dialog, each over a window
// with charts of the shared fixture's result files. Written as PNG files
// into the folder given on the command line.

#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TClimaHeaderForm.h"
#include "post_processor/chart_data/dialogs/TFormCharts_and_Data.h"
#include "post_processor/chart_data/dialogs/TInfoForm.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/DimOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

int dataInfoDialogPictures(const QString & folder) {
    test_support::ResultFileCharts workspace;
    const std::string workFolder = workspace.path();
    const test_support::ResultFileFixture & results = workspace.files;
    ChartManager & charts = workspace.charts;
    DimDataManager & data = workspace.data;
    const int temperature = test_support::addResultFile(data, results.temperatureSeries);
    const int humidity = test_support::addResultFile(data, results.humiditySeries);
    const int profile = test_support::addResultFile(data, results.temperatureProfile);
    const int field = test_support::addResultFile(data, results.temperatureField);
    std::string error;
    // the room side at a steady 20 C, and the difference to the wall
    std::vector<double> hours, room;
    for (int h = 0; h <= 72; ++h) {
        hours.push_back(h);
        room.push_back(20.0);
    }
    const int inside = data.addFromArrays(ZBL::UnitVector(hours.begin(), hours.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(room.begin(), room.end(), ZBL::Unit("C")), "room", error);
    if (inside > 0)
        data.data(inside)->setName("Room temperature");
    const int difference = data.addFromMultipleDim2D({inside, temperature}, {morvena_data::Calculate::Minus}, error);
    if (temperature < 0 || humidity < 0 || profile < 0 || field < 0 || inside < 0 || difference < 0) {
        std::fprintf(stderr, "The fixture's data could not be made: %s\n", error.c_str());
        return 1;
    }
    data.data(difference)->setName("Room minus wall temperature");

    // a line chart of the temperature, a field chart, and a second line
    // chart of both series on their own axes
    const int lines = charts.AddChart("Wall temperature", 1);
    data.Add2DDataToChart(lines, temperature, true, true, error);
    const int fieldChart = charts.AddChart("Corner temperature field", 0);
    data.Dim3DTo3DSerie(fieldChart, field, 5);
    const int both = charts.AddChart("Temperature and humidity", 1);
    data.Add2DDataToChart(both, temperature, true, true, error);
    data.Add2DDataToChart(both, humidity, true, false, error);

    ChartView view;
    view.setModel(charts.GetChart(lines));
    view.resize(760, 500);
    view.show();
    QApplication::processEvents();

    test_support::PictureRunner runner(folder);
    runner.waitMs = 0;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs files;

    // information on the field and on the time series' creator
    {
        TInfoForm info(&view, data, runner);
        runner.name = "data_info_field.png";
        runner.step = [](ModalForm &) { return int(mrOk); };
        info.ShowDataInfo(*data.data(field));
    }
    {
        TInfoForm info(&view, data, runner);
        runner.name = "data_info_series_creator.png";
        runner.step = [&info](ModalForm &) {
            info.pgc_1->setCurrentIndex(1);
            return int(mrOk);
        };
        info.ShowDataInfo(*data.data(temperature));
    }
    {
        TInfoForm info(&view, data, runner);
        runner.name = "data_info_derived_parents.png";
        runner.step = [&info](ModalForm &) {
            info.pgc_1->setCurrentIndex(2);
            return int(mrOk);
        };
        info.ShowDataInfo(*data.data(difference));
    }

    // adding data to the line chart: the humidity goes to the right axis
    {
        TChangeDatDlg dialog(&view, data, runner, boxes, files);
        runner.name = "change_data_add.png";
        runner.step = [&dialog](ModalForm &) {
            dialog.SelectRows(2, 2);
            dialog.strngrd_availableDataClick();
            return int(mrCancel);
        };
        dialog.ShowForAdding(charts.GetChart(lines), {&data, 1, nullptr, 1});
    }
    // a time series nowhere shown fits neither axis of the two-axis chart
    {
        std::string e;
        const std::vector<double> t = {0, 24, 48, 72}, q = {12, 18, 9, 15};
        const int flux = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                            ZBL::UnitVector(q.begin(), q.end(), ZBL::Unit("W/m2")), "heat flux", e);
        data.data(flux)->setName("Heat flux at the inner surface");
        TChangeDatDlg dialog(&view, data, runner, boxes, files);
        runner.name = "change_data_no_valid_unit.png";
        runner.step = [&dialog, flux](ModalForm &) {
            const int row = dialog.Choice().FindDataRow(flux);
            dialog.SelectRows(row, row);
            dialog.strngrd_availableDataClick();
            return int(mrCancel);
        };
        dialog.ShowForAdding(charts.GetChart(both), {&data, 1, nullptr, 1});
    }
    // changing the data of the field chart's series
    {
        TChangeDatDlg dialog(&view, data, runner, boxes, files);
        runner.name = "change_data_change.png";
        runner.step = [](ModalForm &) { return int(mrCancel); };
        ChartModel & chart = *charts.GetChart(fieldChart);
        dialog.ShowForSeries(&chart, {&data, 3, &chart.series(chart.seriesCount() - 1), 3});
    }

    // the overview of charts and data
    {
        TFormCharts_and_Data overview(&view, runner);
        runner.name = "charts_and_data_overview.png";
        runner.step = [](ModalForm &) { return int(mrOk); };
        if (!overview.ShowLists(data))
            runner.ok = false;
    }

    // climate files: the version-4 type with a folder chosen
    {
        TClimaHeaderForm climate(&view, data, runner, boxes, files);
        runner.name = "climate_file_header.png";
        runner.step = [&climate, &workFolder](ModalForm &) {
            climate.CommentMemo->setPlainText("Wall temperature of the example run");
            climate.edt_outputFolder->setText(QString::fromStdString(workFolder));
            return int(mrCancel);
        };
        climate.SaveClimateFiles({temperature});
    }

    std::printf("%d pictures written to %s\n", runner.pictures, folder.toLocal8Bit().constData());
    return runner.ok && runner.pictures == 8 ? 0 : 1;
}
