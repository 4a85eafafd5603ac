// Pictures of the chart window: time series of the shared fixture as line
// charts (two temperature lines with their legend), the fixture's field as
// a colour map, the chart type dialog the window asks with, and a line
// chart annotated with the mouse (an arrow drawn, a text object, the
// cross-hair and the open chart popup). Written as PNG files into the
// folder given on the command line.

#include <cstdio>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "base/Exception.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TGradientForm.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/TRVTField.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/NoteEditor.h"
#include "tests/support/ResultFileFixture.h"

namespace {

// Takes the chart window through a series of scenes and writes their pictures as PNG files. main
// puts result files and settings into a temporary folder, opens one window after another with
// shared seams and passes it to savePicture, which lets pending events and 200 ms go by before the
// capture. Dialogs opened on the way are answered by a runner, which may take their picture too. A
// failed capture is printed and becomes false, so later scenes still run, while a chart that
// cannot be made throws and ends the run. The gathered flags decide the exit code.
bool savePicture(QWidget & window, const QString & folder, const char * name) {
    QApplication::processEvents();
    QTest::qWait(200);
    try {
        PLATFORM::saveWindowPng(window, (folder + "/" + name).toStdString());
        return true;
    }
    catch (const ZBL::Exception & e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return false;
    }
}

/*! Answers the chart type dialog with the colour map, after writing its
    picture. */
class ChartTypeRunner : public PLATFORM::ModalRunner {
public:
    explicit ChartTypeRunner(const QString & folder) : m_folder(folder) {}
    bool ok = true;
    // Counted so that main can tell a dialog that never opened from one that was captured: ok
    // alone would stay true if run was never called.
    int pictures = 0;

    int run(PLATFORM::ModalForm & form) override {
        // The cast is to a reference, so any other form throws std::bad_cast instead of being
        // answered by mistake.
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        form.beginModal();
        form.show();
        QApplication::processEvents();
        // The picture is taken between this click and the one on OK, so it shows the dialog with
        // the type already chosen. QTest delivers both clicks directly, so no nested event loop is
        // needed before modalResult is read.
        QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
        if (savePicture(form, m_folder, "chart_window_chart_type_dialog.png"))
            ++pictures;
        else
            ok = false;
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        form.hide();
        return form.modalResult();
    }

private:
    QString m_folder;
};

/*! A line chart annotated through the mouse: an arrow drawn with the tool
    button down, a text object inserted and dragged beside the arrow, the
    cross-hair at the mouse and the chart popup opened by a right click. */
bool annotatedChartPictures(const ChartWindowSeams & seams, const test_support::ResultFileFixture & results,
                            const QString & folder) {
    TChart2DForm * window = new TChart2DForm(nullptr, seams);
    window->resize(1100, 720);
    if (window->ShowFiles({ZBL::Path(results.temperatureSeries)}, false) != 0)
        throw std::runtime_error("the annotated chart was not made");
    // The editor lives on this stack frame while the window may outlive it until main delivers the
    // deferred deletes, so the pointer is taken back before returning.
    test_support::NoteEditor notes;
    window->textFieldEditor = &notes;
    QApplication::processEvents();
    QTest::qWait(100);
    PLATFORM::ChartView & view = *window->ViewOf(window->GetChartManager().GetCurrentChart());
    view.replot();
    const QRect plot = view.axisRect()->rect();
    // Turns fractions of the plot area into view pixels, with y counted downwards from the top.
    // For a plot at left 50, top 20 and 1000 x 400 pixels, at(0.75, 0.25) is (800, 120). The
    // rectangle is a copy taken after the replot, so the points do not depend on the window size
    // chosen above.
    auto at = [&plot](double fx, double fy) {
        return QPoint(plot.left() + static_cast<int>(fx * plot.width()), plot.top() + static_cast<int>(fy * plot.height()));
    };

    // an arrow from the note to the warmest hours of day 3
    window->Command("tbtn_IncludeArrows")->trigger();
    QTest::mousePress(&view, Qt::LeftButton, Qt::KeyboardModifiers(), at(0.62, 0.25));
    QTest::mouseMove(&view, at(0.75, 0.12));
    QTest::mouseMove(&view, at(0.84, 0.06));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::KeyboardModifiers(), at(0.84, 0.06));
    // Triggered a second time to put the arrow tool away, so that the next drag moves the note and
    // does not draw another arrow.
    window->Command("tbtn_IncludeArrows")->trigger();

    // the note, inserted at the middle and dragged to the arrow's tail
    window->Command("act_AddText")->trigger();
    QApplication::processEvents();
    const TRVTField & note = window->GetChartManager().GetCurrentChartInfos().GetTextField(0);
    // The note is held 10 pixels inside its top left corner, and the drag ends at the same offset
    // from the target, which brings the corner onto the target. With the note at (400, 300) and
    // the target at (500, 120), the mouse goes from (410, 310) over (460, 220) to (510, 130).
    const QPoint grip(note.Left() + 10, note.Top() + 10);
    const QPoint target = at(0.62, 0.25) + QPoint(-170, 0);
    QTest::mousePress(&view, Qt::LeftButton, Qt::KeyboardModifiers(), grip);
    QTest::mouseMove(&view, grip + (target - QPoint(note.Left(), note.Top())) / 2);
    QTest::mouseMove(&view, target + QPoint(10, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::KeyboardModifiers(), target + QPoint(10, 10));

    // the cross-hair and the position at the mouse
    window->Command("mni__ShowPositionMainItem")->trigger();
    window->Command("mni__ShowCross")->trigger();
    // The move comes after both commands, and the right click below uses the same point, so the
    // cross-hair stays where the first picture shows it.
    QTest::mouseMove(&view, at(0.35, 0.7));
    bool ok = savePicture(*window, folder, "chart_window_annotated_chart.png");

    // the chart popup over the window
    QTest::mouseClick(&view, Qt::RightButton, Qt::KeyboardModifiers(), at(0.35, 0.7));
    QApplication::processEvents();
    QTest::qWait(200);
    // A popup that stays closed counts as a failure but does not return early, because the editor
    // pointer must still be reset and the window closed.
    if (!window->ChartPopup->isVisible()) {
        std::fprintf(stderr, "the chart popup did not open\n");
        ok = false;
    }
    else {
        const QImage below = window->grab().toImage();
        const QImage menu = window->ChartPopup->grab().toImage();
        // The popup is a window of its own and is missing from the grab of the chart window. Its
        // screen position is converted to window coordinates, where the two grabs can be laid over
        // each other.
        const QPoint place = window->mapFromGlobal(window->ChartPopup->pos());
        const QImage picture = test_support::pictureOver(below, menu, place.x(), place.y());
        ok = picture.save(folder + "/chart_window_annotated_chart_popup.png") && ok;
        window->ChartPopup->hide();
    }
    window->textFieldEditor = nullptr;
    window->modified = false;
    window->close();
    return ok;
}

/*! The runner of the background and series-type set: a surface from the
    chart type dialog, the gradient dialog confirmed, the series type
    dialog answered with a contour. Each dialog's picture is written. */
class StylingRunner : public PLATFORM::ModalRunner {
public:
    explicit StylingRunner(const QString & folder) : m_folder(folder) {}
    bool ok = true;

    int run(PLATFORM::ModalForm & form) override {
        form.beginModal();
        form.show();
        QApplication::processEvents();
        // The chart type dialog is answered without a picture, since ChartTypeRunner writes that
        // one. Whatever is neither of the two known dialogs is taken for the gradient dialog and
        // confirmed unchanged.
        if (auto * type = dynamic_cast<TChartTypeSelection *>(&form)) {
            QTest::mouseClick(type->imageOf(4), Qt::LeftButton);
            QTest::mouseClick(type->OkButton, Qt::LeftButton);
        }
        else if (auto * series = dynamic_cast<TChangeSerTypeDlg *>(&form)) {
            series->ContourImageClick();
            // The capture stands left of && so that it is made even after an earlier failure, and
            // that failure is still kept. The same order is used for the captures in main.
            ok = savePicture(form, m_folder, "chart_window_change_series_type_dialog.png") && ok;
            series->OkButtonClick();
        }
        else {
            ok = savePicture(form, m_folder, "chart_window_gradient_dialog.png") && ok;
            form.closeWith(PLATFORM::mrOk);
        }
        form.hide();
        return form.modalResult();
    }

private:
    QString m_folder;
};

} // namespace

int main(int argc, char ** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
    QDir().mkpath(folder);
    // Removed with its contents when main ends, so the result files, settings and background
    // picture vanish and the PNG files in the output folder remain.
    QTemporaryDir work;
    const std::string workFolder = work.path().toStdString();
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), workFolder);
    // The global object now points to a local store, which is why the pointer is cleared before
    // main returns, also after an exception.
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    test_support::ResultFileFixture results(workFolder);

    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    ChartTypeRunner runner(folder);
    // The seams hold addresses of locals of main. These are declared before the try block, so they
    // are still there while windows are being closed and deleted.
    ChartWindowSeams seams;
    seams.boxes = &boxes;
    seams.fileDialogs = &dialogs;
    seams.modalRunner = &runner;
    seams.settings = &store;
    bool ok = true;
    try {
        TChart2DForm * lines = new TChart2DForm(nullptr, seams);
        lines->resize(1100, 720);
        if (lines->ShowFiles({ZBL::Path(results.humiditySeries), ZBL::Path(results.temperatureSeries),
                              ZBL::Path(results.temperatureSeries)},
                             false) != 0)
            throw std::runtime_error("the line charts were not made");
        ok = savePicture(*lines, folder, "chart_window_line_chart_humidity.png") && ok;
        lines->ChartSelectionBox->setCurrentIndex(0);
        ok = savePicture(*lines, folder, "chart_window_line_chart_temperatures.png") && ok;
        lines->modified = false;
        lines->close();

        TChart2DForm * field = new TChart2DForm(nullptr, seams);
        field->resize(1100, 720);
        if (field->ShowFiles({ZBL::Path(results.temperatureField)}, false) != 0)
            throw std::runtime_error("the field chart was not made");
        ok = savePicture(*field, folder, "chart_window_field_chart.png") && ok;
        field->modified = false;
        field->close();
        // main never enters the event loop, and processEvents leaves deferred deletes alone, so
        // they are delivered by hand here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ok = annotatedChartPictures(seams, results, folder) && ok;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // backgrounds and a field series changed to a contour
        StylingRunner styling(folder);
        // A copy that differs in its runner alone; message boxes, file dialogs and settings stay
        // shared. The styling runner ends with the try block, so deferred deletes are delivered
        // once more before that.
        ChartWindowSeams stylingSeams = seams;
        stylingSeams.modalRunner = &styling;
        QImage picture(320, 200, QImage::Format_RGB32);
        // A checkerboard of 40 pixel squares, 8 across and 5 down. Pixel (45, 10) gives 1 + 0,
        // which is odd, and takes the first colour; (45, 50) gives 1 + 1 and takes the second.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, ((x / 40 + y / 40) % 2) != 0 ? qRgb(225, 235, 250) : qRgb(250, 240, 215));
        const std::string back = workFolder + "/background.png";
        picture.save(QString::fromStdString(back));
        TChart2DForm * backgrounds = new TChart2DForm(nullptr, stylingSeams);
        backgrounds->resize(1100, 720);
        if (backgrounds->ShowFiles({ZBL::Path(results.temperatureSeries)}, false) != 0)
            throw std::runtime_error("the background chart was not made");
        // The answer has to be lined up before the command, which asks for the file while it runs.
        dialogs.choose({back});
        backgrounds->act_BackgroundImageLoadExecute();
        ok = savePicture(*backgrounds, folder, "chart_window_background_picture.png") && ok;
        PLATFORM::ChartModel * chart = backgrounds->GetChartManager().GetCurrentChart();
        // Read as BGR, 0xF5E0C0 is blue 245, green 224 and red 192. The colours are set beforehand
        // because the runner confirms the gradient dialog without touching it.
        chart->backGradient.startColor = 0xF5E0C0;     // light blue (BGR) to white
        chart->backGradient.endColor = PLATFORM::clWhite;
        backgrounds->act_BackgroundGradientExecute();
        ok = savePicture(*backgrounds, folder, "chart_window_background_gradient.png") && ok;
        backgrounds->modified = false;
        backgrounds->close();

        TChart2DForm * contour = new TChart2DForm(nullptr, stylingSeams);
        contour->resize(1100, 720);
        if (contour->ShowFiles({ZBL::Path(results.temperatureProfile)}, false) != 0)
            throw std::runtime_error("the surface chart was not made");
        contour->ChSeries3DMItemClick();
        ok = savePicture(*contour, folder, "chart_window_series_changed_to_contour.png") && ok;
        contour->modified = false;
        contour->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ok = ok && styling.ok;
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        ok = false;
    }
    // Exactly one chart type dialog must have gone through the first runner. A line chart that
    // asked for a type as well would raise the count to 2 and fail the run.
    ok = ok && runner.ok && runner.pictures == 1;
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    return ok ? 0 : 1;
}
