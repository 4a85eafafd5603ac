// Pictures of the chart window: time series of the shared fixture as line
// charts (two temperature lines with their legend), the fixture's field as
// a colour map, and the chart type dialog the window asks with. Written as
// PNG files into the folder given on the command line.

#include <cstdio>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QDir>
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
#include "post_processor/styling/TChartTypeSelection.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "tests/support/ResultFileFixture.h"

namespace {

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
    int pictures = 0;

    int run(PLATFORM::ModalForm & form) override {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        form.beginModal();
        form.show();
        QApplication::processEvents();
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

} // namespace

int main(int argc, char ** argv) {
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("screenshots");
    QDir().mkpath(folder);
    QTemporaryDir work;
    const std::string workFolder = work.path().toStdString();
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), workFolder);
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    test_support::ResultFileFixture results(workFolder);

    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    ChartTypeRunner runner(folder);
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
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        ok = false;
    }
    ok = ok && runner.ok && runner.pictures == 1;
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    return ok ? 0 : 1;
}
