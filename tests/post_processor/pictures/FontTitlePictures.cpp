// Pictures of the font frame, the background image options, the title
// dialog (its four pages), the axis title dialog and the text object list,
// each shown over a window with a line chart of the shared result files,
// and of the chart before and after the dialogs changed it. Written as PNG
// files into the folder given on the command line; exits non-zero when a
// file cannot be read or a picture cannot be written.

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/TBackGroundImageOptions.h"
#include "post_processor/styling/TFrame_Font.h"
#include "post_processor/styling/TLineTextDialog.h"
#include "post_processor/styling/TTextObjectListDialog.h"
#include "post_processor/styling/TTitleEditDlg.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

using test_support::savePng;

namespace {

/*! A soft sky-to-sand picture for the chart's background. */
QImage backgroundPicture() {
    // The gradient runs from top to bottom over the full height of 120, and the vertical lines
    // stand at x = 0, 20, ... 140, eight in all. They make stretching of the image visible.
    QImage image(160, 120, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 120);
    g.setColorAt(0, QColor(205, 225, 245));
    g.setColorAt(1, QColor(245, 235, 205));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(180, 190, 210));
    for (int x = 0; x < 160; x += 20)
        p.drawLine(x, 0, x, 120);
    return image;
}

// Builds a framed text field of 220 by 40 at the given position. The HTML goes through a
// RichDocument into the field, and Render comes last, when size, background and text are all set.
TRVTField textObject(const ChartModel & chart, int left, int top, const std::string & html) {
    TRVTField field(&chart);
    field.SetPosition(left, top);
    field.SetSize(220, 40);
    field.frameVisible = true;
    field.SetBackgroundColor(clCream);
    RichDocument document;
    document.setHtml(html);
    field.StoreFrom(document);
    field.Render();
    return field;
}

} // namespace

// Takes one chart through the dialogs in turn, so each picture of the chart shows what the earlier
// dialogs left behind; reordering the blocks changes the pictures. Any std::exception ends the run
// with 1.
int fontTitlePictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        Dim2DOutp & temperature = results.temperature;

        // Declared before the view and the dialogs, which work on it by address, so it is
        // destroyed after them.
        ChartModel chart;
        chart.title.text = { "Temperature in the brick wall" };
        chart.title.font.size = 12;
        chart.axis(AxisKind::Bottom).title = "Time [h]";
        chart.axis(AxisKind::Left).title = "Temperature [C]";
        LineSeries & s = chart.addSeries("Temperature");
        s.pen.color = clRed;
        s.pen.width = 2;
        for (std::uint32_t i = 0; i < temperature.size(); ++i)
            s.addXY(temperature.xValueAsDouble(i), temperature.valueAsDouble(i));
        chart.backImage.picture = backgroundPicture();
        chart.backImage.mode = 3; // placed by hand: the options show no position

        ChartView view;
        view.setWindowTitle("Chart");
        view.setModel(&chart);
        view.resize(720, 480);
        view.show();
        // A grab before the window is exposed could miss its final layout, so a timeout ends the
        // run here.
        if (!QTest::qWaitForWindowExposed(&view))
            throw std::runtime_error("the chart window is not shown");
        savePng(view, folder, "background_custom_chart.png");

        // One runner serves all dialogs. Its step must be replaced before each Execute, otherwise
        // the step of the previous dialog would run again.
        test_support::PictureRunner runner;
        TBackGroundImageOptions options(&view, runner);
        // Saves the dialog twice within one modal run, before and after the clicks. The files are
        // written by the step itself, since this runner is given neither folder nor name.
        runner.step = [&](ModalForm &) {
            savePng(options, folder, "background_options_custom.png");
            options.StretchButton->click();
            options.InsideCheck->click();
            savePng(options, folder, "background_options_stretched.png");
            return int(mrOk);
        };
        // The step returns mrOk, so the clicked options are accepted and the next picture shows
        // the chart with them.
        options.Execute(chart);
        savePng(view, folder, "background_stretched_chart.png");

        TFrame_Font fontFrame;
        fontFrame.setWindowTitle("Font");
        // A copy, so the bold italic 13 point font appears only in the frame and the chart's title
        // keeps its size of 12.
        FontRecord shown = chart.title.font;
        shown.size = 13;
        shown.style = FontRecord::fsBold | FontRecord::fsItalic;
        shown.color = clNavy;
        fontFrame.ShowFont(shown);
        // The frame is a plain widget and not a modal dialog, so it is shown and hidden by hand
        // without the runner.
        fontFrame.show();
        QTest::qWaitForWindowExposed(&fontFrame);
        savePng(fontFrame, folder, "font_frame.png");
        fontFrame.hide();

        TTitleEditDlg titleDialog(&view, runner);
        runner.step = [&](ModalForm &) {
            const char * pages[] = { "title_dialog_text.png", "title_dialog_font.png", "title_dialog_frame.png",
                                     "title_dialog_position.png" };
            // The loop bound, the order of the names and the order of the tabs have to agree:
            // index 2 is the frame page and is saved as title_dialog_frame.png.
            for (int page = 0; page < 4; ++page) {
                titleDialog.PageControl->setCurrentIndex(page);
                // A click toggles the box, so it is made only when the frame is still off;
                // otherwise it would remove the frame.
                if (page == 2 && !titleDialog.FrameVisibleCheck->isChecked())
                    titleDialog.FrameVisibleCheck->click();
                savePng(titleDialog, folder, pages[page]);
            }
            return int(mrOk);
        };
        // Set before Execute so that the dialog already opens with the navy title.
        chart.title.font.color = clNavy;
        titleDialog.Execute(chart.title);
        // The dialog was given only the title, not the chart, and the colour was assigned
        // directly, so the chart is told of the change here.
        chart.changed();

        FontRecord & axisFont = chart.axis(AxisKind::Left).titleFont;
        TLineTextDialog axisTitle("Left axis title", &view, runner);
        axisTitle.Text = chart.axis(AxisKind::Left).title;
        // Points at the font inside the chart, not at a copy, so the chart has to stay alive while
        // the dialog is in use.
        axisTitle.Font = &axisFont;
        axisTitle.Angle = 90;
        axisTitle.TitleSize = 0;
        runner.step = [&](ModalForm &) {
            savePng(axisTitle, folder, "axis_title_dialog.png");
            // Cancelled on purpose: the dialog is only pictured, and the last chart picture should
            // keep its axis title.
            return int(mrCancel);
        };
        axisTitle.Execute();

        ChartInfos record(&chart, "Temperature", 1);
        // The two fields start at x = 80 and x = 400 and are 220 wide, so they do not overlap: the
        // first ends at 300.
        record.AddTextField(textObject(chart, 80, 60, "<b>Night</b> minimum"));
        record.AddTextField(textObject(chart, 400, 90, "<i>Day</i> maximum, 18 &deg;C"));
        TTextObjectListDialog list(&view, runner, record);
        runner.step = [&](ModalForm &) {
            savePng(list, folder, "text_object_list.png");
            return int(mrCancel);
        };
        list.Execute();

        // Comes after all dialogs; among them, the title dialog was confirmed with its frame
        // switched on.
        savePng(view, folder, "title_framed_chart.png");
    } catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
