// Pictures of the isopleth settings frame over the shared result files'
// temperature and humidity, of the two-file selection frame with both files
// read, and of the axis style dialog (every page) over a chart of them, with
// the chart before and after the dialog. Written as PNG files into the
// folder given on the command line; exits non-zero when a file cannot be
// read or a picture cannot be written.

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QListWidget>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/SystemDateTimeLocale.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;
using test_support::PictureRunner;
using test_support::savePng;

namespace {

// A widget grabbed before its window is exposed may not have its final layout, so each picture
// waits for that. A window that does not appear in time ends the run through the catch in
// axisPictures.
void showAndWait(QWidget & widget) {
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        throw std::runtime_error("a window is not shown");
}

/*! RH over T of the two series, the humidity raised by \a extra %. */
void fillRhOverT(Dim2DOutp & target, Dim2DOutp & t, Dim2DOutp & rh, double extra) {
    // Pairs the series by record number and stops at the shorter one: 100 temperatures and 80
    // humidities give 80 points. The extra is added in percentage points, so 60 % with an extra of
    // 15 becomes 75 %.
    std::vector<double> temps, hums;
    for (std::uint32_t i = 0; i < t.size() && i < rh.size(); ++i) {
        temps.push_back(t.valueAsDouble(i));
        hums.push_back(rh.valueAsDouble(i) + extra);
    }
    // Temperature goes first as x and humidity second as y, each with its own unit; swapping the
    // vectors would need the units swapped too.
    target.setFromVectors(temps, hums, ZBL::Unit("C"), ZBL::Unit("%"), false);
}

// The frame gets a pointer to the caller's data, which must live until this function returns; the
// frame itself ends with it.
void isoplethPicture(Dim2DOutp & rhOverT, const QString & folder, const char * name, const char * title) {
    Tfrm_isoplethSettings frame;
    frame.setWindowTitle(title);
    IsoplethSettings settings;
    // Shows every kind of curve, so that the picture leaves none out. The settings are filled
    // completely before the frame receives them.
    for (int k = 0; k < IsoplethSettings::KINDS; ++k)
        settings.SetShown(1, k, true);
    settings.SetTimeStep(1.0);
    frame.SetSettings(&rhOverT, settings);
    showAndWait(frame);
    savePng(frame, folder, name);
}

} // namespace

// Goes from the files to two isopleth frames, the two-file frame and then one chart, which both
// axis dialogs change in turn; the last chart picture thus carries the changes of the first dialog
// as well. Returns 1 when an exception ended the run, else 0.
int axisPictures(const QString & folder) {
    try {
        test_support::ResultFileCharts workspace;
        const test_support::ResultFileFixture & files = workspace.files;
        ChartManager & charts = workspace.charts;
        DimDataManager & data = workspace.data;
        std::string error;
        const int t = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
        const int rh = data.addFile(ZBL::Path(files.humiditySeries), ZBL::Path(), error);
        // A negative index means that a file was not read. This must be settled before data2D is
        // asked for the series, whose results are dereferenced below.
        if (t < 0 || rh < 0)
            throw std::runtime_error(error);

        // the isopleth frame over the climate of the files, and of a damper room
        Dim2DOutp rhOverT, damp;
        // Both data sets come from the same two series and differ only in the added 15, so the two
        // pictures can be compared directly.
        fillRhOverT(rhOverT, *data.data2D(t), *data.data2D(rh), 0.0);
        fillRhOverT(damp, *data.data2D(t), *data.data2D(rh), 15.0);
        isoplethPicture(rhOverT, folder, "isopleth_frame.png", "Isopleths: climate of the result files");
        isoplethPicture(damp, folder, "isopleth_frame_damp.png", "Isopleths: the same room 15 % damper");

        // the two-file frame with both files read
        {
            // The frame reads into a manager of its own, apart from the workspace's data. It is
            // declared before the frame so that it outlives the frame that holds its address.
            kx_lib::DataManager frameData;
            Tfrm_twoFileSelection frame;
            frame.setWindowTitle("Two files");
            // Init comes before any file name is entered, as it gives the frame its manager, units
            // and labels. The callback does nothing, since no other part here depends on the
            // frame's state.
            frame.Init(&frameData, ZBL::Path(workspace.path()), [](QObject *, bool) {},
                       ZBL::Unit("C"), ZBL::Unit("%"), "Temperature", "Relative Humidity");
            frame.SetTimeStep(1.0);
            frame.resize(640, 230);
            showAndWait(frame);
            frame.edt_XFile->setText(QString::fromStdString(files.temperatureSeries));
            // Return makes the line edit emit its signals as after typing; setText alone would
            // leave the name standing in the field without the file being taken up. The same holds
            // for the second file.
            QTest::keyClick(frame.edt_XFile, Qt::Key_Return);
            frame.edt_YFile->setText(QString::fromStdString(files.humiditySeries));
            QTest::keyClick(frame.edt_YFile, Qt::Key_Return);
            savePng(frame, folder, "two_file_frame.png");
        }

        // a chart of both series and the axis dialog over its left axis
        const int index = charts.AddChart("Climate", 0);
        // The second series is added only when the first succeeded, so the message thrown belongs
        // to the call that failed.
        if (data.Add2DDataToChart(index, t, false, true, error) < 0
            || data.Add2DDataToChart(index, rh, true, false, error) < 0)
            throw std::runtime_error(error);
        ChartModel & chart = *charts.GetChart(index);
        chart.title.text = { "Climate in the brick wall" };
        ChartView view;
        view.setWindowTitle("Chart");
        view.setModel(&chart);
        view.resize(720, 480);
        showAndWait(view);
        savePng(view, folder, "axis_chart_before.png");

        // Made without a folder: the steps below save the dialog pictures themselves, several for
        // one dialog.
        PictureRunner runner;
        // Axis information is asked for by number: 0 is the left axis here, 2 the bottom one
        // further down.
        CAxisInformation & left = charts.GetChartInfos(index).GetAxisInformation(0);
        TAxisStyleDialog dialog(&view, left, runner, SystemDateTimeLocale());
        // The step captures the dialog by reference and runs only within Execute, so both must be
        // in scope together. All values are entered before the first picture, so every page shows
        // the changed state.
        runner.step = [&](ModalForm &) {
            dialog.MaxEdit->setText("25");
            // Each limit is confirmed on its own with Return, the maximum before the minimum.
            QTest::keyClick(dialog.MaxEdit, Qt::Key_Return);
            dialog.MinEdit->setText("0");
            QTest::keyClick(dialog.MinEdit, Qt::Key_Return);
            dialog.spedt_OuterTicks->setValue(8);
            dialog.spedt_InnerTicks->setValue(4);
            dialog.spedt_MinorTicks->setValue(5);
            dialog.frm_tchrtpn_MinorGrid->chk_Visible->click();
            // The names stand in the order of the dialog's tabs, from index 0 (scale) to 5
            // (format). A page added or moved in the dialog shifts them, and the 6 in the loop
            // must match the length of this list.
            const char * pages[] = { "axis_dialog_scale.png", "axis_dialog_title.png", "axis_dialog_grid.png",
                                     "axis_dialog_lines.png", "axis_dialog_labels.png", "axis_dialog_format.png" };
            for (int page = 0; page < 6; ++page) {
                dialog.pgc_Main->setCurrentIndex(page);
                savePng(dialog, folder, pages[page]);
            }
            return int(mrOk);
        };
        // False here means that no change was taken over, in which case the picture after the
        // dialog would equal the one before it.
        if (!dialog.Execute())
            throw std::runtime_error("the axis dialog changed nothing");
        savePng(view, folder, "axis_chart_after.png");

        // the date-time page of the bottom (time) axis
        CAxisInformation & bottom = charts.GetChartInfos(index).GetAxisInformation(2);
        TAxisStyleDialog timeDialog(&view, bottom, runner, SystemDateTimeLocale());
        // Replaces the step of the first dialog before the second one runs; the old step would
        // work on the widgets of the wrong dialog.
        runner.step = [&](ModalForm &) {
            // Date-time mode is switched on first, then an entry of its list is chosen; the row
            // counts from zero, so 16 is the seventeenth entry.
            timeDialog.chk_DateTime->click();
            timeDialog.DateTimeListBox->setCurrentRow(16);     // one day
            savePng(timeDialog, folder, "axis_dialog_datetime_scale.png");
            // Page 6 lies beyond the six pages pictured above and holds the date-time format. The
            // scale picture has to be saved before this switch, the format picture after the
            // fields are filled.
            timeDialog.pgc_Main->setCurrentIndex(6);
            timeDialog.ZeroPointPicker->setDateTime(QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
            timeDialog.DateTimeEdit->setText("dd.MM. HH:mm");
            savePng(timeDialog, folder, "axis_dialog_datetime_format.png");
            return int(mrOk);
        };
        timeDialog.Execute();
        savePng(view, folder, "axis_chart_dates.png");
    } catch (std::exception & e) {
        // Every failure above, from an unread file to a window not shown, arrives here as an
        // exception; its text goes to stderr and the caller gets 1.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
