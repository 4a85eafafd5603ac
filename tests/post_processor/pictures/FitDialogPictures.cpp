// The fit dialogs on the fixture's wall temperature in a chart window: the
// linear regression over the first day, the parabola, the exponential and
// cosine-wave fits after "Calculate", the sorption isotherm on a measured-
// like isotherm; each dialog alone and over the chart, and the chart window
// with the approximation line afterwards.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "base/Exception.h"
#include "base/UnitVector.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/analysis/dialogs/RunFitDialog.h"
#include "post_processor/analysis/dialogs/TKosinWaveForm.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TSorption2Form.h"
#include "post_processor/analysis/dialogs/Texpo42Form.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"

using PLATFORM::ModalForm;

namespace {

/*! The points of time series \a id with times above 0, as a new series. */
int withoutTimeZero(DimDataManager & data, int id, const std::string & name) {
    const Dim2DOutp & source = *data.data2D(id);
    // Both vectors take over the source's units, so only the points differ from the original
    // series.
    ZBL::UnitVector t(source.header().xUnit(), 0), v(source.header().valueUnit(), 0);
    // The test is strict, so a point at exactly 0 is dropped, as is one whose value is invalid.
    // Time and value are appended in the same pass, which keeps the two vectors equally long.
    for (std::uint32_t i = 0; i < source.size(); ++i)
        if (source.xValueAsDouble(i) > 0 && source.value(i).isValid()) {
            t.values.push_back(source.xValueAsDouble(i));
            v.values.push_back(source.valueAsDouble(i));
        }
    std::string error;
    // The id is handed back even when no series was made, so the caller has to check it before
    // using it. The error text stays in this function.
    const int made = data.addFromArrays(t, v, name, error);
    if (made > 0)
        data.data(made)->setName(name);
    return made;
}

/*! A sorption isotherm of a mineral plaster: moisture content (kg/m3) over
    relative humidity (-), with a little scatter. */
int isotherm(DimDataManager & data) {
    std::vector<double> phi, w;
    // Twenty points from 0.05 to 1.0 in steps of 0.05; there is none at humidity 0.
    for (int i = 1; i <= 20; ++i) {
        const double x = 0.05 * i;
        phi.push_back(x);
        // The linear term carries the lower range and the 18th power lifts the curve only near
        // saturation: without scatter, x = 0.5 gives about 3.0 and x = 1 gives 0.00005 + 6 +
        // 53.99995 = 60. The sine factor shifts each value by at most 1 % and is the same on every
        // run, so the pictures stay comparable.
        w.push_back((0.00005 + 6 * x + (60 - 6 - 0.00005) * std::pow(x, 18)) * (1 + 0.01 * std::sin(7.0 * i)));
    }
    std::string error;
    const int id = data.addFromArrays(ZBL::UnitVector(phi.begin(), phi.end(), ZBL::Unit("-")),
                                      ZBL::UnitVector(w.begin(), w.end(), ZBL::Unit("kg/m3")), "isotherm", error);
    if (id > 0)
        data.data(id)->setName("Lime plaster isotherm");
    return id;
}

// Lets pending events and a further 150 ms pass before the capture, so the window can finish
// painting. A ZBL::Exception is reported and becomes false, which lets the caller go on with the
// next fit; other exceptions pass through.
bool saveWindow(QWidget & window, const QString & folder, const char * name) {
    QApplication::processEvents();
    QTest::qWait(150);
    try {
        PLATFORM::saveWindowPng(window, QDir(folder).filePath(QString::fromLatin1(name)).toStdString());
        return true;
    }
    catch (const ZBL::Exception & e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return false;
    }
}

} // namespace

// Builds one chart window, then runs each fit dialog on a fresh chart and saves two pictures per
// fit: one through the dialog's runner and one of the whole window afterwards. Failed pictures are
// remembered in ok while the loop goes on; an exception ends the run. Returns 0 only if everything
// succeeded.
int fitDialogPictures(const QString & folder) {
    QTemporaryDir work;
    const std::string workFolder = work.path().toStdString();
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), workFolder);
    // The global object gets a pointer to a local store, so it has to be reset before this
    // function returns.
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    bool ok = true;
    int pictures = 0;
    try {
        test_support::ResultFileFixture results(workFolder);
        PLATFORM::ScriptedMessageBoxes boxes;
        PLATFORM::ScriptedFileDialogs dialogs;
        PLATFORM::FixedPrinters printers({"PDF"});
        // Serves the dialogs the window opens by itself; its pictures are not part of the count
        // below.
        test_support::PictureRunner windowRunner(folder);
        // The seams hold plain addresses of the locals above, so those must outlive every use the
        // window makes of them.
        ChartWindowSeams seams;
        seams.boxes = &boxes;
        seams.fileDialogs = &dialogs;
        seams.printers = &printers;
        seams.modalRunner = &windowRunner;
        seams.settings = &store;
        TChart2DForm * window = new TChart2DForm(nullptr, seams);
        window->resize(1100, 720);
        if (window->ShowFiles({ZBL::Path(results.temperatureSeries)}, false) != 0)
            throw std::runtime_error("the temperature chart was not made");
        DimDataManager & data = window->GetDataManager();
        const int temperature = data.dataIds(1).front();
        const int afterStart = withoutTimeZero(data, temperature, "temperature.out (t > 0)");
        const int sorption = isotherm(data);
        if (afterStart < 0 || sorption < 0)
            throw std::runtime_error("the fits' series were not made");

        // One row per dialog: which fit, on which data set, the base name of its pictures, and the
        // step that operates the open form and returns its modal result.
        struct Fit {
            AnalysisDialogs::FitKind    kind;
            int                         data;
            const char *                name;
            test_support::PictureRunner::Step step;
        };
        // Each step casts the form to a concrete class without a check, so the fit kind and the
        // cast in a row must be changed together.
        const Fit fits[] = {
            {AnalysisDialogs::fkLinear, temperature, "fit_linear", [](ModalForm & form) {
                 static_cast<TLinRegForm &>(form).EndSpin->setValue(25);
                 return int(PLATFORM::mrOk);
             }},
            {AnalysisDialogs::fkQuadratic, temperature, "fit_quadratic", [](ModalForm &) {
                 return int(PLATFORM::mrOk);
             }},
            {AnalysisDialogs::fkExponential, afterStart, "fit_exponential", [](ModalForm & form) {
                 Texpo42Form & d = static_cast<Texpo42Form &>(form);
                 // The start values must be in the edits before the handler is called, because the
                 // calculation is started directly here and not by a mouse click.
                 d.canfEdit->setText("0.1");
                 d.danfEdit->setText("0.001");
                 d.CalcExpo42ButtonClick();
                 return int(PLATFORM::mrOk);
             }},
            {AnalysisDialogs::fkCosineWave, temperature, "fit_cosine_wave", [](ModalForm & form) {
                 TKosinWaveForm & d = static_cast<TKosinWaveForm &>(form);
                 d.edt_Duration->setText("24");
                 d.edt_ta_anf->setText("12");
                 d.CalculationButtonClick();
                 return int(PLATFORM::mrOk);
             }},
            {AnalysisDialogs::fkSorption, sorption, "fit_sorption", [](ModalForm & form) {
                 TSorption2Form & d = static_cast<TSorption2Form &>(form);
                 d.nanfEdit->setText("20");
                 d.WeightCheck->setChecked(true);
                 d.CalculationButtonClick();
                 return int(PLATFORM::mrOk);
             }},
        };
        for (const Fit & fit : fits) {
            // Every fit starts on a new chart, so an approximation line from one fit does not show
            // in the chart of the next.
            PLATFORM::ChartModel * chart = window->CreateChartFromDataId(fit.data, 1);
            if (chart == nullptr)
                throw std::runtime_error(std::string("no chart for ") + fit.name);
            QApplication::processEvents();
            // A new runner per fit keeps the picture count separate, which is what allows the
            // check for exactly one picture below.
            test_support::PictureRunner runner(folder, window->ViewOf(chart));
            runner.name = std::string(fit.name) + ".png";
            runner.step = fit.step;
            RunFitDialog(fit.kind, *window, chart, boxes, runner);
            // Once ok is false it stays false, whatever the later fits do.
            ok = ok && runner.ok && runner.pictures == 1;
            pictures += runner.pictures;
            // Taken after the dialog has returned, so that the window shows the result of the fit.
            if (saveWindow(*window, folder, (std::string(fit.name) + "_chart.png").c_str()))
                ++pictures;
            else
                ok = false;
        }
        // No step expects a message box, so a single recorded call fails the run; the text of the
        // first one is printed.
        if (!boxes.calls.empty()) {
            std::fprintf(stderr, "unexpected message: %s\n", boxes.calls.front().text.c_str());
            ok = false;
        }
        window->SetModified(false);
        window->close();
        // Deferred deletes normally wait for the event loop. Sending them here carries out any
        // deletion queued by closing while the seams' objects still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        ok = false;
    }
    // Placed after the catch block so that it runs after a failure too; the store is destroyed
    // when the function ends.
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    // Five fits with two pictures each make 10. A further row in the table raises this number by
    // 2.
    return ok && pictures == 10 ? 0 : 1;
}
