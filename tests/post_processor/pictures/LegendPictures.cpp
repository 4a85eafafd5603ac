// Pictures of the legend dialog: each of its sheets alone and over a window
// with a line chart of the shared result files (temperature and humidity of
// the brick wall) whose legend is shown, and of the chart after the dialog
// moved the legend to a place of its own, framed it and gave it a title.
// Written as PNG files into the folder given on the command line; exits
// non-zero when a file cannot be read or a picture cannot be written.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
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
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "post_processor/styling/TLegendDlgForm.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

void save(const QImage & image, const QString & file) {
    if (image.isNull() || !image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

/*! \a top drawn over \a below, at its lower right. */
QImage over(const QImage & below, const QImage & top) {
    const int width = std::max(below.width(), top.width() + 40);
    const int height = std::max(below.height(), top.height() + 40);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.drawImage(0, 0, below);
    const int x = width - top.width() - 10;
    const int y = height - top.height() - 10;
    painter.fillRect(x + 5, y + 5, top.width(), top.height(), QColor(0, 0, 0, 90)); // a shadow
    painter.drawImage(x, y, top);
    return picture;
}

} // namespace

int legendPictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        ChartModel chart;
        test_support::addClimateLines(chart, results.temperature, results.humidity, "Brick wall");
        chart.legend.visible = true;
        chart.legend.alignment = LegendAlignment::Top;

        ChartView view;
        view.setWindowTitle("Chart");
        view.setModel(&chart);
        view.resize(1040, 640);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            throw std::runtime_error("the chart window is not shown");
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/legend_chart_before.png");

        test_support::PictureRunner runner;
        TLegendDlgForm dialog(&view, runner);
        runner.step = [&](ModalForm &) {
            // edits that show on the sheets and on the chart behind them
            dialog.CustomPosCheck->click();
            dialog.LeftCustomSpin->setValue(110);
            dialog.TopCustomSpin->setValue(70);
            dialog.TransparencyTrack->setValue(20);
            dialog.CLineColorGrid->setForegroundIndex(4);   // navy frame
            dialog.spedt_ShadowSize->setValue(4);
            QTest::mouseClick(dialog.frm_dlclrslctn_Colors->cells()[1], Qt::LeftButton);
            dialog.mmo_Title->setPlainText("Surface of the wall");
            dialog.rg_Alignment->Button(2)->click();
            const char * sheets[] = { "style", "rectangle", "lines", "colors", "text", "symbol", "title" };
            for (int page = 0; page < dialog.PageControl1->count(); ++page) {
                dialog.PageControl1->setCurrentIndex(page);
                QTest::qWait(50);
                view.replot();
                QApplication::processEvents();
                const QImage form = dialog.grab().toImage();
                save(form, folder + "/legend_dialog_" + sheets[page] + ".png");
                save(over(view.grab().toImage(), form), folder + "/legend_dialog_" + sheets[page] + "_over_chart.png");
            }
            return int(mrOk);
        };
        if (!dialog.Execute(chart))
            throw std::runtime_error("the legend dialog reported no change");
        view.replot();
        QApplication::processEvents();
        save(view.grab().toImage(), folder + "/legend_chart_after.png");
    } catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
