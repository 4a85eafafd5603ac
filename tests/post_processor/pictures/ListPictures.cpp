// Pictures of the data-list dialogs over a chart window's data: the shared
// result files (temperature and humidity series, a profile, a field) in a
// line chart and a field chart. Written as PNG files into the folder given
// on the command line.

#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/TDimOutpDirStruct.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"
#include "post_processor/chart_data/dialogs/TDataManagementDialog.h"
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"
#include "post_processor/chart_data/dialogs/TMissingFileDlg.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

} // namespace

// Loads four result files into one workspace, makes two charts from them and then shows five
// dialogs in turn. For each dialog the runner's name, and its step if it has one, must be set
// before Ask or Execute, because the runner uses them while the dialog is open. The dialogs work
// on the same charts and data, so a change confirmed in one would show in the next; the four steps
// therefore end with mrCancel.
int dataListPictures(const QString & folder) {
    test_support::ResultFileCharts workspace;
    ChartManager & charts = workspace.charts;
    DimDataManager & data = workspace.data;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs files;
    // Set before the first file is added, so that a message raised while loading already goes to
    // the scripted boxes.
    data.SetMessageBoxes(&boxes);

    const test_support::ResultFileFixture & results = workspace.files;
    // The returned ids are kept because the manager is later asked for its data by id, not by
    // position in a list.
    const int temperature = test_support::addResultFile(data, results.temperatureSeries);
    const int humidity = test_support::addResultFile(data, results.humiditySeries);
    const int profile = test_support::addResultFile(data, results.temperatureProfile);
    const int field = test_support::addResultFile(data, results.temperatureField);

    // A field chart first, then the line chart of both series (current).
    const int fieldChart = charts.AddChart("Wall corner", 1);
    data.Dim3DTo3DSerie(fieldChart, field, 6);
    const int lineChart = charts.AddChart("Surface climate", 1);
    std::string error;
    data.Add2DDataToChart(lineChart, temperature, true, true, error);
    data.Add2DDataToChart(lineChart, humidity, true, false, error);
    ChartModel & chart = *charts.GetChart(lineChart);
    // The field chart was made first, so the line chart is made current explicitly for the dialogs
    // that get the chart manager.
    charts.SetCurrentChart(&chart);
    // Index 1 exists only when both series were added. The cast below is unchecked and relies on
    // the chart holding line series.
    if (chart.seriesCount() > 1)
        static_cast<LineSeries &>(chart.series(1)).pointer.visible = true;

    ChartView view;
    view.setModel(&chart);
    view.resize(720, 480);
    view.show();
    QApplication::processEvents();
    try {
        view.replot();
        QApplication::processEvents();
        saveWindowPng(view, QDir(folder).filePath("data_list_line_chart.png").toStdString());
    } catch (const ZBL::Exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
    }

    test_support::PictureRunner runner(folder);
    runner.waitMs = 0;

    TMissingFileDlg missing(&view, runner);
    runner.name = "data_list_missing_file.png";
    // Cuts the last four characters and appends a new ending, so "wall.abc" would become
    // "wall_chart.cht". The cut assumes a dot and a three-letter extension; a longer one would
    // leave a part of itself in the name.
    missing.Ask(results.temperatureSeries.substr(0, results.temperatureSeries.size() - 4) + "_chart.cht");

    // Three of the four data sets are marked as changed; the field keeps the state it had after
    // loading.
    for (int id : {temperature, humidity, profile})
        data.data(id)->setModified(true);
    TDataFilesDlg dataFiles(&view, charts, data, runner, boxes, files);
    // Replaces the save action by one that does nothing, so that calling it from the dialog writes
    // no climate file.
    dataFiles.saveClimateFiles = [](DimDataManager &, const std::vector<int> &) {};
    runner.name = "data_list_data_files.png";
    runner.step = [&](ModalForm &) {
        dataFiles.FileListGrid->selectRow(2);
        // Clicked between the two row selections: row 2 is selected at the click, row 3 when the
        // step ends.
        dataFiles.SetSelectionItemClick();
        dataFiles.FileListGrid->selectRow(3);
        return int(mrCancel);
    };
    dataFiles.Execute();

    TDataManagementDialog management(&view, data, runner, boxes, files);
    management.setWindowTitle("Series Dialog");
    runner.name = "data_list_data_management.png";
    // Each dialog needs its own step. Without this assignment the previous one would run again and
    // act on the grid of dataFiles.
    runner.step = [&](ModalForm &) {
        management.strngrd_availableData->selectRow(1);
        return int(mrCancel);
    };
    management.Execute(nullptr, &chart);

    TDimOutpDirStruct dirs;
    dirs.projectPath = workspace.path() + "/BrickWall.dpj";
    // All columns are strings, so the flag in the third one is text and is compared with "true" in
    // the loop.
    const std::string scanned[][3] = {{results.temperatureProfile, "Temperature", "true"},
                                      {results.temperatureField, "Temperature", "true"},
                                      {results.temperatureSeries, "Temperature", "false"},
                                      {results.humiditySeries, "Relative humidity", "false"}};
    int key = 0;
    for (const auto & s : scanned) {
        TDimOutpClass e;
        e.path = s[0];
        e.name = QDir(QString::fromStdString(s[0])).dirName().toStdString();
        e.headerText = s[1];
        // Gives kind 2 to the profile (key 0), 3 to the field (key 1) and 1 to both series (keys 2
        // and 3).
        e.kind = key < 1 ? 2 : key < 2 ? 3 : 1;
        e.current = s[2] == "true";
        // The entry keeps the old value and key is one higher from here on. The second entry, the
        // field, thus has e.key 1 but meets key == 2 below and is the selected one. The first two
        // entries go to Fields, the last two to Fluxes.
        e.key = key++;
        e.selected = key == 2;
        dirs.entries[key <= 2 ? TDimOutpDirStruct::Fields : TDimOutpDirStruct::Fluxes].push_back(e);
    }
    TDimOutpFilesDlg resultFiles(&view, runner);
    std::vector<std::string> paths;
    runner.name = "data_list_result_files.png";
    runner.step = [&](ModalForm &) {
        resultFiles.strngrd_fileList->selectRow(3);
        return int(mrCancel);
    };
    resultFiles.Execute(dirs, paths);

    TSeriesListDialog seriesList(&view, charts, data, runner, boxes, files);
    seriesList.setWindowTitle("Line Data Dialog");
    runner.name = "data_list_series_list.png";
    runner.step = [&](ModalForm &) {
        seriesList.SelectGrid->selectRow(1);
        return int(mrCancel);
    };
    seriesList.Execute(true);

    // Five is the number of dialogs. The chart picture is written by saveWindowPng directly and
    // does not count here, so a new dialog must raise this number.
    return runner.ok && runner.pictures == 5 ? 0 : 1;
}
