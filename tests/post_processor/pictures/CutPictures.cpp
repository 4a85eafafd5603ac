// Pictures of the cut dialogs over the shared fixture's result files,
// written as PNG files into the folder given on the command line: the
// temperature field of the wall corner as colour map with a vertical cut
// line and the window of that cut; the temperature profile across the
// brick wall with a horizontal cut line and its cut; the choice of profile
// lines for cuts; the two cut lists filled with cuts of the profile and
// the field. Exits non-zero when a file cannot be read, a cut fails or a
// picture cannot be written.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TCutChartForm.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"
#include "post_processor/chart_data/dialogs/TSelectCutLineForm.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

void check(bool ok, const std::string & what) {
    if (!ok)
        throw std::runtime_error(what);
}

void save(QWidget & widget, const QString & folder, const char * name) {
    widget.show();
    check(QTest::qWaitForWindowExposed(&widget), std::string(name) + ": the window was not shown");
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    check(widget.grab().save(path), "cannot write " + path.toStdString());
}

/*! The look of a temperature colour map with its titles. */
void dress(ChartModel & chart, const ColorPalettenList & palettes, const char * title, const char * bottom,
           const char * left) {
    test_support::temperatureMap(chart, palettes);
    chart.title.text = {title};
    chart.axis(AxisKind::Bottom).title = bottom;
    chart.axis(AxisKind::Left).title = left;
    chart.legend.resizeChart = true;
}

/*! Cuts \a chart, shown in a view, at the data point (first, second), and
    writes the chart with its line and the cut window. */
void cutPictures(ChartModel & chart, DimDataManager & data, int direction, double first, double second,
                 const QString & folder, const char * chartPicture, const char * cutPicture) {
    test_support::NoChartWindow window;
    ChartView view;
    view.resize(720, 520);
    view.setModel(&chart);
    view.show();
    check(QTest::qWaitForWindowExposed(&view), "the chart was not shown");
    view.refresh();
    view.replot();
    QApplication::processEvents();

    CutChart cut(&window, &data);
    cut.SetCursorValues(TCutChartForm::cursorValues(view));
    cut.SetWindowFactory(TCutChartForm::factory());
    const int x = int(view.plotAxis(AxisKind::Bottom)->coordToPixel(first));
    const int y = int(view.plotAxis(AxisKind::Left)->coordToPixel(second));
    cut.Toggle();
    check(cut.Begin(&chart, direction), "the cut did not start");
    cut.DrawCutLine(x, y, true);
    check(cut.isInside(), "the cut lies outside the data");
    view.refresh();
    view.replot();
    save(view, folder, chartPicture);
    auto * form = dynamic_cast<TCutChartForm *>(cut.cutWindow());
    check(form != nullptr, "no cut window");
    form->resize(560, 380);
    form->cht_Cut->replot();
    save(*form, folder, cutPicture);
    cut.Toggle();
    check(!cut.isActive(), "the cut did not end");
}

void pictures(const test_support::ResultFileFixture & files, const QString & folder) {
    QTemporaryDir settingsFolder;
    IniSettingsStore store(kurvexRegistryKey(), settingsFolder.path().toStdString());
    ChartManager manager(store);
    DimDataManager data(&manager);
    ScriptedMessageBoxes boxes;
    data.SetMessageBoxes(&boxes);
    ColorPalettenList palettes("PaletteNames", ZBL::Path(QDir::tempPath().toStdString()));
    test_support::NoChartWindow window;

    // the field of the wall corner at its last time step, cut at x = 0.3 m
    const int field = test_support::addResultFile(data, files.temperatureField);
    {
        const int c = manager.AddChart("Field", 0);
        ChartModel & chart = *manager.GetChart(c);
        check(data.Dim3DTo3DSerie(c, field, 6) == 0, "the field was not shown");
        dress(chart, palettes, "Temperature in the wall corner at 72 h", "x [m]", "y [m]");
        check(data.Refill3DSeries(chart, field), "the field could not be refilled");
        const Dim3DOutp & slice = *data.data4D(field)->current3D();
        const double x = 0.3 * slice.xValueAsDouble(slice.xCount() - 1);
        const double y = 0.5 * slice.yValueAsDouble(slice.yCount() - 1);
        cutPictures(chart, data, 1, x, y, folder, "cut_field_chart.png", "cut_field_cut_window.png");
    }

    // the profile across the brick wall over time, cut at about 30 h
    const int profile = test_support::addResultFile(data, files.temperatureProfile);
    {
        const int c = manager.AddChart("Profile", 0);
        ChartModel & chart = *manager.GetChart(c);
        check(data.Dim3DTo3DSerie(c, profile, "Temperature [C]", 6) == 0, "the profile was not shown");
        dress(chart, palettes, "Temperature across the brick wall over time", "Time [h]", "Position [m]");
        check(data.RefillProfileSeries(chart, profile), "the profile could not be refilled");
        const Dim3DOutp & p = *data.data3D(profile);
        const double t = 0.4 * p.xValueAsDouble(p.xCount() - 1);
        const double position = 0.6 * p.yValueAsDouble(p.yCount() - 1);
        cutPictures(chart, data, 0, t, position, folder, "cut_profile_chart.png", "cut_profile_cut_window.png");
    }

    // the positions across the wall to cut, every third one in the middle
    {
        test_support::PictureRunner runner;
        runner.waitMs = 0;
        runner.step = [&folder](ModalForm & form) {
            auto & f = dynamic_cast<TSelectCutLineForm &>(form);
            f.BeginSpin->setValue(4);
            f.EndSpin->setValue(16);
            f.NumberSpin->setValue(3);
            f.AddSelButton->click();
            f.ListGrid->selectRow(9);
            save(f, folder, "cut_line_selection.png");
            return int(mrCancel);
        };
        TSelectCutLineForm form(nullptr, runner, boxes);
        form.Execute(data.data3D(profile), &window, 2);
    }

    // the cut lists
    PLATFORM::ScriptedFileDialogs fileDialogs;
    {
        TCutSelectDlg list(&data, fileDialogs);
        bool first = true;
        for (unsigned at : {2u, 6u, 10u}) {
            const int id = data.add2DFromDim3D(profile, 1, at);
            check(id >= 0, "the profile could not be cut");
            if (first)
                list.ShowWithData(id, &window);
            else
                list.AddData(id);
            first = false;
        }
        list.resize(520, 240);
        save(list, folder, "cut_list_profile_sheet.png");
    }
    {
        TCutSelect3DDlg list(&data, fileDialogs);
        const int series = data.addCutFromDim4D(field, 6, 3, 5);
        const int plane = data.add3DCutFromDim4D(field, 3, 4);
        const int line = data.addCutFromDim4D(field, 7, 8, 12);
        check(series >= 0 && plane >= 0 && line >= 0, "the field could not be cut");
        list.ShowWithData(series, &window);
        list.AddData(plane);
        list.AddData(line);
        list.resize(640, 240);
        save(list, folder, "cut_list_chart_window.png");
    }
}

} // namespace

int chartDataCutPictures(const QString & folder) {
    try {
        QTemporaryDir results;
        check(results.isValid(), "no temporary folder");
        const test_support::ResultFileFixture files(results.path().toStdString());
        pictures(files, folder);
    }
    catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
