// The smoothing dialog and the data-set calculator on the temperature and
// humidity series of the shared result files in a chart window: the
// smoothing dialog over its chart on both pages with the window showing
// the smoothed line, each page of the calculator, and the chart of the
// dew point the calculator made.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/analysis/dialogs/TCalculate2DDataDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_analyzeSmoothing.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"

using namespace PLATFORM;

namespace {

// Throws instead of returning a status, so a failed step leaves calculationPictures through its
// catch block. The text is built before the call even when ok is true, so an expression passed as
// what must also be valid on success.
void check(bool ok, const std::string & what) {
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

// Runs in one chart window, in a fixed order: the smoothing dialog needs the temperature chart,
// the calculator needs both loaded series, and the last picture needs the id that Execute puts
// into ids. The dialogs are driven by steps queued on a PictureRunner before each is opened; a
// step gets the open form, operates its controls and returns the modal result. Returns 0 when the
// checks hold and 1 after an exception.
int calculationPictures(const QString & folder) {
    try {
        // Declared first and so destroyed last: the folder is removed only after the settings, the
        // result files and the window that use it are gone.
        QTemporaryDir temp;
        check(temp.isValid(), "no temporary folder");
        IniSettingsStore settings("Software\\ZBL\\Kurvex", temp.path().toStdString());
        // The global object is handed the address of a local, so both ways out of the function
        // have to set it back to null.
        single::KurvexGlobals::instance()->setSettingsStore(&settings);
        const test_support::ResultFileFixture files(temp.path().toStdString());
        FixedPrinters printers({"PDF"});
        ScriptedMessageBoxes boxes;
        ScriptedFileDialogs dialogs;
        test_support::PictureRunner runner(folder);
        ChartWindowSeams seams;
        // The seams hold plain pointers to locals. These are declared before the window, so they
        // outlive it.
        seams.printers = &printers;
        seams.boxes = &boxes;
        seams.fileDialogs = &dialogs;
        seams.modalRunner = &runner;
        seams.settings = &settings;

        TChart2DForm window(nullptr, seams);
        DimDataManager & data = window.GetDataManager();
        std::string error;
        const int temperature = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
        check(temperature >= 0, error);
        const int humidity = data.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
        check(humidity >= 0, error);
        ChartModel * chart = window.CreateChartFromDataId(temperature, 1);
        check(chart != nullptr, "no chart of the temperature");
        window.resize(900, 620);
        window.show();
        check(QTest::qWaitForWindowExposed(&window), "chart window not shown");

        // smoothing: the exponential page with alpha 0.1, then a 12-hour moving average
        test_support::PictureRunner overChart(folder, window.ViewOf(chart));
        // This step goes to a runner of its own, which leaves the count of the shared runner at
        // zero for the calculator's check further down.
        overChart.steps.push_back({"smoothing_moving_average", [&](ModalForm & form) {
            auto & dialog = dynamic_cast<Tfrm_analyzeSmoothing &>(form);
            // setValue emits valueChanged before it returns, if the value differs, so connected
            // slots have run by the time the two pictures are saved.
            dialog.trckbr_alpha->setValue(10);
            test_support::savePng(dialog, folder, "smoothing_exponential.png");
            test_support::savePng(window, folder, "smoothing_exponential_chart.png");
            dialog.pgc_1->setCurrentIndex(1);
            dialog.trckbr_movingAverage->setValue(12);
            return int(mrCancel);
        }});
        runSmoothingDialog(window, boxes, overChart);
        // The step saves two pictures itself through savePng, yet one is expected here: the count
        // covers the picture the runner takes for the named step.
        check(overChart.ok && overChart.pictures == 1, "no picture of the smoothing dialog");
        test_support::savePng(window, folder, "smoothing_moving_average_chart.png");

        // the calculator: its three pages, then the dew point of temperature and humidity
        runner.steps.push_back({"calculator_two_series", [&](ModalForm & form) {
            auto & dialog = dynamic_cast<TCalculate2DDataDialog &>(form);
            const int star = dialog.cbb_CalcOperatorList->findText("*");
            dialog.cbb_CalcOperatorList->setCurrentIndex(star);
            dialog.edt_Value->setText("2.5");
            // QLineEdit::setText does not emit editingFinished, which normally comes with Return
            // or loss of focus, so the signal is emitted by hand.
            dialog.edt_Value->editingFinished();
            // Taken before the step selects a page, so it shows the page the dialog opens on;
            // pages 0 and 2 follow.
            test_support::savePng(dialog, folder, "calculator_one_series.png");
            dialog.pgc_calculation->setCurrentIndex(0);
            // The range is given as top, left, bottom, right: rows 1 to 2 and columns 1 to 4. It
            // must be set before the double click handler is called, and is cleared afterwards to
            // keep the highlight out of the picture.
            dialog.strngrd_dataList->setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 4), true);
            dialog.strngrd_dataList->OnDblClick(*dialog.strngrd_dataList);
            dialog.strngrd_dataList->clearSelection();
            test_support::savePng(dialog, folder, "calculator_add_up.png");
            dialog.pgc_calculation->setCurrentIndex(2);
            // By default findText compares the whole entry, including case, so the path is made
            // absolute to match the text in the list.
            const int first = dialog.cbb_2SeriesCalcData1->findText(
                QString::fromStdString(ZBL::Path(files.temperatureSeries).absolutePath().str()));
            const int second = dialog.cbb_2SeriesCalcData2->findText(
                QString::fromStdString(ZBL::Path(files.humiditySeries).absolutePath().str()));
            dialog.cbb_2SeriesCalcData1->setCurrentIndex(first);
            dialog.cbb_2SeriesCalcData2->setCurrentIndex(second);
            dialog.rb_dewPoint->setChecked(true);
            return int(mrOk);
        }});
        std::vector<int> ids;
        runCalculateDialog(data, window.GetChartManager().GetCurrentChartIndex(), ids, boxes, runner, &settings);
        check(runner.ok && runner.pictures == 1, "no picture of the calculator");

        // the dew point itself, made as the two-series page makes it
        TCalculate2DDataDialog calculator(nullptr, data, boxes, runner, &settings);
        // The empty name marks a step that is run for its effect, without a picture.
        runner.steps.push_back({"", [&](ModalForm & form) {
            auto & dialog = dynamic_cast<TCalculate2DDataDialog &>(form);
            dialog.pgc_calculation->setCurrentIndex(2);
            dialog.cbb_2SeriesCalcData1->setCurrentIndex(dialog.cbb_2SeriesCalcData1->findText(
                QString::fromStdString(ZBL::Path(files.temperatureSeries).absolutePath().str())));
            dialog.cbb_2SeriesCalcData2->setCurrentIndex(dialog.cbb_2SeriesCalcData2->findText(
                QString::fromStdString(ZBL::Path(files.humiditySeries).absolutePath().str())));
            dialog.rb_dewPoint->setChecked(true);
            // click() runs the button's directly connected slots before it returns. The step then
            // passes on the result the dialog itself holds, not a fixed mrOk, so Execute sees what
            // the button led to.
            dialog.btn_OkTwoSeriesCalc->click();
            return dialog.modalResult();
        }});
        // The vector already went through runCalculateDialog, so a size of 1 also demands that no
        // id from that run is left in it.
        check(calculator.Execute(0, ids) == DataSetCalculator::rkCreated && ids.size() == 1,
              "no dew point: " + (boxes.calls.empty() ? std::string() : boxes.calls.back().text));
        window.CreateLineCharts(ids, 0, 1);
        // Lets the event loop run for 150 ms, so that pending layout and paint events of the new
        // chart are handled before the picture.
        QTest::qWait(150);
        test_support::savePng(window, folder, "calculator_dew_point_chart.png");

        window.SetModified(false);
        window.hide();
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
        return 0;
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "calculation pictures: %s\n", e.what());
        // Unwinding has already destroyed the local settings store here, so the global pointer
        // must be cleared before other code uses it. Clearing it is harmless if the failure came
        // before it was set.
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
        return 1;
    }
}
