// Pictures of the dual-colour frame and of the line, point style and line
// series dialogs, each shown over a window with a line chart of the shared
// result files (temperature and humidity of the brick wall), and of the
// chart after the dialogs changed it. Written as PNG files into the folder
// given on the command line; exits non-zero when a file cannot be read or
// a picture cannot be written.

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/TLineSeriesDialog.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

void save(const QImage & image, const QString & file) {
    if (!image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

} // namespace

int lineDialogPictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        Dim2DOutp & temperature = results.temperature;
        Dim2DOutp & humidity = results.humidity;

        ChartModel chart;
        // the first day, so that stairs and points can be seen
        test_support::addClimateLines(chart, temperature, humidity, "Brick wall, first day", 25);
        auto & t = static_cast<LineSeries &>(chart.series(0));
        auto & rh = static_cast<LineSeries &>(chart.series(1));
        chart.adjustMaxMin();

        ChartView view;
        view.setModel(&chart);
        view.resize(760, 520);
        view.show();
        QTest::qWait(150);
        save(view.grab().toImage(), folder + "/line_dialogs_chart_before.png");

        ScriptedColourChooser colours;
        ColourChooser::install(&colours);
        test_support::PictureRunner runner(folder, &view);

        // the dual-colour frame, marks of a fill outside the 16 colours and a shared cell
        {
            TFrame_DualColorSelection frame;
            frame.SetColors("Fill", "Line", "F/L", 0x00A5FF, DualColorMarks::paletteColor(3));
            frame.show();
            QTest::qWait(100);
            save(frame.grab().toImage(), folder + "/dual_colour_frame.png");
            QTest::mouseClick(frame.cells()[5], Qt::LeftButton);
            QTest::mouseClick(frame.cells()[5], Qt::RightButton);
            QApplication::processEvents();
            save(frame.grab().toImage(), folder + "/dual_colour_frame_shared.png");
        }

        // points on the temperature line: "Line and Point", circles, yellow with a black outline
        TPointStyleDialog points(&view, runner);
        runner.name = "point_style_dialog.png";
        runner.step = [&](ModalForm &) {
            points.VisibleButtons[2]->click();
            QTest::mouseClick(points.PointListImage, Qt::LeftButton, {}, QPoint(75, 20)); // circle
            QTest::mouseClick(points.frm_dlclrslctn_1->cells()[11], Qt::LeftButton);      // fill
            QTest::mouseClick(points.frm_dlclrslctn_1->cells()[0], Qt::RightButton);      // line
            points.PointLineVisibleCheck->click();
            points.horSizeSpin->setValue(4);
            points.vertSizeSpin->setValue(4);
            return int(mrOk);
        };
        points.Execute(t, "Points of Temperature");

        // stairs and a maroon pen on the humidity line
        TLineSeriesDialog series(&view, runner);
        runner.name = "line_series_dialog.png";
        runner.step = [&](ModalForm &) {
            series.StairsButtons[1]->click();
            series.CLineColorGrid->setForegroundIndex(1);
            return int(mrOk);
        };
        series.Execute(rh);
        runner.name = "line_series_dialog_style_page.png";
        runner.step = [&](ModalForm &) {
            series.PageControl->setCurrentWidget(series.TabStyle);
            QApplication::processEvents();
            return int(mrCancel);
        };
        series.Execute(rh);

        // the line dialog on the bottom axis' grid pen, with a colour of the colour dialog
        TLineDlg line(&view, runner);
        ChartPen & grid = chart.axis(AxisKind::Bottom).gridPen;
        grid.color = clSilver;
        colours.confirmWith(0x9070D0);
        runner.name = "line_dialog.png";
        runner.step = [&](ModalForm &) {
            line.LineStyleFrame->ColDlgBtnClick();
            line.LineStyleFrame->LineStyleEdit->setCurrentIndex(2);
            emit line.LineStyleFrame->LineStyleEdit->activated(2);
            return int(mrOk);
        };
        line.Execute(grid, "Grid Lines");

        view.replot();
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/line_dialogs_chart_after.png");
        ColourChooser::install(nullptr);
        if (!runner.ok)
            return 1;
    } catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
