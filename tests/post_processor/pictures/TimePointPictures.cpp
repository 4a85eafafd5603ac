// Opens the time point dialog over the temperature field of the shared
// result files in a small chart window, writes pictures of the dialog and
// of the window, then plays the film with a picture per time point and
// writes those pictures (as PNG) too, with a sheet of all of them.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/TTimePointForm.h"
#include "post_processor/chart_data/dialogs/TimepointDlgHelper.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

// Throws instead of returning a result, so run() stops at the first step that did not work, and
// timePointPictures turns the exception into a message and exit code 1. A picture that cannot be
// written goes through save() instead and lets the run go on.
void check(bool ok, const std::string & what) {
    if (!ok)
        throw std::runtime_error(what);
}

/*! A chart window of one chart: its view draws the pictures. */
class ChartWindow : public QWidget, public test_support::NoChartWindow {
public:
    // The chart is handed to the view by address. In run() it belongs to the workspace, which is
    // declared before the window and so is destroyed after it.
    explicit ChartWindow(ChartModel & chart) {
        setObjectName("ChartWindow");
        setWindowTitle("Chart window");
        view = new ChartView(this);
        view->setModel(&chart);
        auto * layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        resize(720, 520);
    }
    // The chart argument is not used, since this window has one view with one chart. The refresh
    // comes first so that the exported picture shows what the chart holds now, not what was drawn
    // last.
    void SaveChartPicture(const ChartModel &, const std::string & path, ChartPictureFormat format) override {
        view->refresh();
        view->exportPicture(path, format);
    }

    ChartView * view;
};

// A null picture counts as a failed write and returns false. Most callers write "save(...) && ok"
// with the call on the left, so later pictures are still written after one has failed.
bool save(const QPixmap & picture, const QString & folder, const QString & name) {
    const QString path = QDir(folder).filePath(name);
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Waits until the window is really on screen and then handles the pending events, so that layout
// and painting are done before a picture is grabbed. It may be called for a widget that is already
// visible, as run() does with the dialog.
bool shown(QWidget & widget) {
    widget.show();
    const bool exposed = QTest::qWaitForWindowExposed(&widget);
    QApplication::processEvents();
    return exposed;
}

// Builds the chart from the result file, opens the dialog on it, steps it by hand, plays the film
// into a temporary folder and then copies and tiles its pictures. Returns 0 when every picture was
// written and 1 when one was not; a step that fails throws.
int run(const QString & folder) {
    test_support::ResultFileCharts workspace;
    const test_support::ResultFileFixture & files = workspace.files;
    ChartManager & manager = workspace.charts;
    DimDataManager & data = workspace.data;
    ColorPalettenList palettes("PaletteNames", ZBL::Path(QDir::tempPath().toStdString()));

    const int c = manager.AddChart("Field", 0);
    ChartModel & chart = *manager.GetChart(c);
    const int id = test_support::addResultFile(data, files.temperatureField);
    check(data.Dim3DTo3DSerie(c, id, 6) == 0, "the field was not shown");
    test_support::temperatureMap(chart, palettes);
    chart.title.text = { "Temperature in the wall corner at" };
    chart.axis(AxisKind::Bottom).title = "x [m]";
    chart.axis(AxisKind::Left).title = "y [m]";
    chart.legend.alignment = LegendAlignment::Right;
    chart.legend.resizeChart = true;
    manager.SetCurrentChart(&chart);

    ChartWindow window(chart);
    check(shown(window), "the chart window was not shown");
    ScriptedFileDialogs dialogs;
    // The film's target is taken from this scripted object, so no file dialog waits for a user.
    // Only the address of a local is handed over, which is why it is withdrawn again at the end.
    GuiServices::setFileDialogs(&dialogs);
    single::KurvexGlobals::instance()->options().WaitingTime = 30;

    KX::TimepointDlgHelper helper(&data, window);
    helper.ShowForField(*data.data(id));
    TTimePointForm & form = *helper.GetDialog();
    check(helper.IsShowing(), "the dialog was not shown");
    // Puts the dialog 20 pixels to the right of the chart window, level with its top. The combined
    // picture further down leaves the same gap.
    form.move(window.geometry().right() + 20, window.geometry().top());
    form.StepSizeEdit->setText("2");
    // Two clicks at a step size of 2 bring the chart to step 4, the number in the picture's file
    // name. Changing the step size or the number of clicks means changing that name too.
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    QTest::mouseClick(form.ForButton, Qt::LeftButton);
    check(shown(form), "the dialog was not shown");
    window.view->refresh();
    bool ok = save(form.grab(), folder, "timepoint_dialog.png") && save(window.grab(), folder, "timepoint_chart_at_step_4.png");

    // the advanced options, armed to save bitmaps of the film
    QTest::mouseClick(form.ExpandButton, Qt::LeftButton);
    QTest::mouseClick(form.SaveAllCheck, Qt::LeftButton);
    // The format button is looked up by its object name, so this string has to match the name
    // given to the widget in the dialog.
    form.findChild<QWidget *>("SaveAs_Bmp")->setFocus();
    QTest::mouseClick(form.findChild<QWidget *>("SaveAs_Bmp"), Qt::LeftButton);
    QApplication::processEvents();
    ok = save(form.grab(), folder, "timepoint_dialog_advanced.png") && ok;

    // the whole film from the first time point, three steps at a time
    form.TimeSpin->setValue(0);
    form.StepSizeEdit->setText("3");
    // In spite of its ending this path is used as a folder: the single pictures are read from
    // inside it below. It lies in the workspace's temporary folder, so the bitmaps stay apart from
    // the PNG pictures.
    const QString film = QDir(workspace.folder.path()).filePath("film.bmp");
    // The answer has to be queued before the click on Play, which starts the film that needs it.
    dialogs.choose({ film.toStdString() });
    QTest::mouseClick(form.PlayButton, Qt::LeftButton);
    // A stopped timer is taken as the end of the film. qWaitFor keeps the event loop running
    // meanwhile, without which the timer could not fire, and gives up after 20 seconds.
    check(QTest::qWaitFor([&form]() { return !form.Timer1->isActive(); }, 20000), "the film did not end");
    QPixmap both(window.width() + form.width() + 20, std::max(window.height(), form.height()));
    both.fill(Qt::lightGray);
    {
        // The painter has a block of its own so that it is finished with the pixmap before the
        // pixmap is saved.
        QPainter painter(&both);
        painter.drawPixmap(0, 0, window.grab());
        painter.drawPixmap(window.width() + 20, 0, form.grab());
    }
    ok = save(both, folder, "timepoint_dialog_over_chart.png") && ok;

    const int count = form.film().count();
    std::vector<QImage> frames;
    // The step of 3 must match the step size typed into the dialog: with 10 time points the files
    // read are film0, film3, film6 and film9. The copies get two digits, as in 00 and 03, so that
    // they sort in film order.
    for (int k = 0; k < count; k += 3) {
        const QString path = QDir(film).filePath(QString("film%1.bmp").arg(k));
        QImage frame(path);
        check(!frame.isNull(), "no picture " + path.toStdString());
        ok = save(QPixmap::fromImage(frame), folder, QString("timepoint_film_%1.png").arg(k, 2, 10, QChar('0'))) && ok;
        frames.push_back(frame);
    }
    // a sheet of every picture of the film, three in a row, at half size
    const int w = frames[0].width() / 2, h = frames[0].height() / 2;
    // Rounds up to whole rows: 7 pictures give (7 + 2) / 3 = 3 rows. Picture 4 then lands in
    // column 4 % 3 = 1 and row 4 / 3 = 1, counted from 0.
    const int rows = int(frames.size() + 2) / 3;
    QPixmap sheet(3 * w, rows * h);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        for (std::size_t k = 0; k < frames.size(); ++k)
            painter.drawImage(QRect(int(k % 3) * w, int(k / 3) * h, w, h), frames[k]);
    }
    ok = save(sheet, folder, "timepoint_film_sheet.png") && ok;
    QTest::mouseClick(form.OkButton, Qt::LeftButton);
    GuiServices::setFileDialogs(nullptr);
    return ok ? 0 : 1;
}

} // namespace

// Keeps exceptions away from main(), so a failed step ends in the same exit code 1 as a picture
// that could not be written.
int timePointPictures(const QString & folder) {
    try {
        return run(folder);
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
