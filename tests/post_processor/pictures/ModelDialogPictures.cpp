// Pictures of the model dialogs on the temperature and humidity series of
// the shared fixture's result files, and of the charts they make in a chart
// window: the join of both series (RH over T), the VTT mould index (two
// class combinations in one chart), the VTT wood degradation, the WTA 6.8
// daily states with their limit line, and the isopleth mould prediction
// with three isopleths switched on, with its settings dialog. Exits
// non-zero when a chart is not made or a picture cannot be written.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/analysis/dialogs/TJoinDataDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_IsoplethSettingsDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenModel.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenWoodDegradation.h"
#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"
#include "post_processor/analysis/dialogs/Tfrm_woodDamageWTA68.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"

using namespace PLATFORM;

namespace {

// Ends the whole set at the first failed condition: the exception leaves run, and
// modelDialogPictures prints the text and returns 1.
void check(bool ok, const std::string & what) {
    if (!ok)
        throw std::runtime_error(what);
}

/*! Types the temperature and humidity files into the dialog's frame. */
void chooseSeries(TwoSeriesDialog & dialog, const test_support::ResultFileFixture & files) {
    // Both files must be accepted before a model can be calculated, and the enabled create button
    // is taken as the sign of that. A dialog whose series were not read stops the run here, under
    // its object name, and not later with a missing chart.
    Tfrm_twoFileSelection & frame = *dialog.Frame();
    frame.edt_XFile->setText(QString::fromStdString(files.temperatureSeries));
    // setText does not emit editingFinished, so the signal is sent by hand; without it the dialog
    // would not learn of the new path.
    emit frame.edt_XFile->editingFinished();
    frame.edt_YFile->setText(QString::fromStdString(files.humiditySeries));
    emit frame.edt_YFile->editingFinished();
    check(dialog.btn_CreateChart->isEnabled(), dialog.objectName().toStdString() + ": the series were not read");
}

/*! Clicks \a box on its indicator (a laid-out box is wider than its text). */
void tick(QCheckBox * box) {
    // Without a position mouseClick hits the centre of the widget, which can lie beside the text.
    // A box 20 pixels high is clicked at (6, 10).
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Gives the open form as the dialog type a step expects. A form of another type ends the run with
// its object name instead of being used through a wrong cast. The reference is valid only as long
// as the form itself.
template<class Dialog>
Dialog & as(ModalForm & form) {
    Dialog * dialog = dynamic_cast<Dialog *>(&form);
    check(dialog != nullptr, "unexpected form " + form.objectName().toStdString());
    return *dialog;
}

// Works through all dialogs on one chart window. The first five each have to add exactly one
// chart, so the expected count rises from 1 to 5 and every check builds on the ones before; a
// dialog put in between shifts all later numbers. Each step is queued before its Execute, which
// runs it while the dialog is open.
int run(const QString & folder) {
    // Declared first and so destroyed last: the settings store and the result files use this
    // folder until run ends.
    QTemporaryDir work;
    const std::string workFolder = work.path().toStdString();
    IniSettingsStore store(kurvexRegistryKey(), workFolder);
    // The global object gets a pointer to a local store, so it must be reset before the store is
    // gone. The same holds for the message boxes below.
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    const test_support::ResultFileFixture files(workFolder);

    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    GuiServices::setMessageBoxes(&boxes);
    test_support::PictureRunner runner(folder);
    // Filled completely before the window is made, since the window receives its services through
    // the constructor.
    ChartWindowSeams seams;
    seams.boxes = &boxes;
    seams.fileDialogs = &dialogs;
    seams.modalRunner = &runner;
    seams.settings = &store;
    TChart2DForm * window = new TChart2DForm(nullptr, seams);
    window->resize(1100, 720);
    window->show();
    check(QTest::qWaitForWindowExposed(window), "the chart window was not shown");
    ChartManager & charts = window->GetChartManager();
    const auto chartCount = [&charts]() { return charts.GetChartCount(); };
    const auto windowPicture = [&](const char * name) {
        // Keeps the event loop running for 150 ms, so that the new chart can be drawn before the
        // picture is taken.
        QTest::qWait(150);
        test_support::savePng(*window, folder, name);
    };

    // the join: RH over T
    runner.steps.push_back({ "", [&](ModalForm & form) {
        TJoinDataDialog & dialog = as<TJoinDataDialog>(form);
        chooseSeries(dialog, files);
        test_support::savePng(dialog, folder, "model_join_dialog.png");
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        // Passes on the result that the create button has set, instead of choosing one here.
        return dialog.modalResult();
    } });
    TJoinDataDialog::Execute(*window, runner, boxes);
    check(chartCount() == 1, "the join made no chart");
    windowPicture("model_join_chart.png");

    // VTT mould index: very sensitive and resistant material in one chart
    runner.steps.push_back({ "", [&](ModalForm & form) {
        Tfrm_ViitanenModel & dialog = as<Tfrm_ViitanenModel>(form);
        chooseSeries(dialog, files);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        // Toggled between the two clicks on the create button, so that the second class
        // combination joins the chart of the first. The check for two charts proves it: the join
        // and one mould chart. A third would mean that the second click made its own.
        tick(dialog.chk_createNewChart);
        dialog.cbb_material->setCurrentIndex(1);
        dialog.cbb_declineClass->setCurrentIndex(0);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        test_support::savePng(dialog, folder, "model_vtt_mould_dialog.png");
        // Cancel only ends the dialog; the chart made by the button has to stay, as the check
        // after Execute shows.
        return int(mrCancel);
    } });
    Tfrm_ViitanenModel::Execute(*window, runner, boxes);
    check(chartCount() == 2, "the mould index made no chart, or more than one");
    windowPicture("model_vtt_mould_chart.png");

    // VTT wood degradation
    runner.steps.push_back({ "", [&](ModalForm & form) {
        Tfrm_ViitanenWoodDegradation & dialog = as<Tfrm_ViitanenWoodDegradation>(form);
        chooseSeries(dialog, files);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        test_support::savePng(dialog, folder, "model_vtt_wood_dialog.png");
        return int(mrCancel);
    } });
    Tfrm_ViitanenWoodDegradation::Execute(*window, runner, boxes);
    check(chartCount() == 3, "the wood degradation made no chart");
    windowPicture("model_vtt_wood_chart.png");

    // WTA 6.8: the daily states and the limit line
    runner.steps.push_back({ "", [&](ModalForm & form) {
        Tfrm_woodDamageWTA68 & dialog = as<Tfrm_woodDamageWTA68>(form);
        chooseSeries(dialog, files);
        test_support::savePng(dialog, folder, "model_wta68_dialog.png");
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        return dialog.modalResult();
    } });
    Tfrm_woodDamageWTA68::Execute(*window, runner, boxes);
    check(chartCount() == 4, "the WTA 6.8 criterion made no chart");
    windowPicture("model_wta68_chart.png");

    // isopleths: one day, 16 days and the limit for germination
    runner.steps.push_back({ "", [&](ModalForm & form) {
        Tfrm_isoplethModel & dialog = as<Tfrm_isoplethModel>(form);
        chooseSeries(dialog, files);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        // Ticked after the chart was made, so the isopleths are switched on in an existing chart.
        for (QCheckBox * box : { dialog.frm_IsoSet_1->chk_OneDay, dialog.frm_IsoSet_1->chk_16Days,
                                 dialog.frm_IsoSet_1->chk_LIM })
            tick(box);
        test_support::savePng(dialog, folder, "model_isopleth_dialog.png");
        dialog.btn_CancelClick();
        return dialog.modalResult();
    } });
    Tfrm_isoplethModel::Execute(*window, runner, boxes);
    check(chartCount() == 5, "the isopleth model made no chart");
    windowPicture("model_isopleth_chart.png");

    // The only step with a name: here the runner takes the picture, which is the one counted at
    // the end. The cast is made just for its type check.
    runner.steps.push_back({ "model_isopleth_settings_dialog", [](ModalForm & form) {
        as<Tfrm_IsoplethSettingsDialog>(form);
        return int(mrOk);
    } });
    Tfrm_IsoplethSettingsDialog::Execute(*window, runner, boxes);

    // Evaluated before the window closes. A single message box fails the set, even when all charts
    // and pictures were made.
    const bool ok = runner.ok && runner.pictures == 1 && boxes.calls.empty();
    if (!boxes.calls.empty())
        std::fprintf(stderr, "unexpected message box: %s\n", boxes.calls.front().text.c_str());
    // Cleared so that close finds no unsaved changes to ask about.
    window->modified = false;
    window->close();
    // Carries out pending deferred deletions now, so that a window deleted this way is gone while
    // the store, boxes and runner it was given still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GuiServices::setMessageBoxes(nullptr);
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    return ok ? 0 : 1;
}

} // namespace

int modelDialogPictures(const QString & folder) {
    try {
        return run(folder);
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        // An exception skips the resets at the end of run, and its local store and boxes are
        // already destroyed here. Both global pointers are therefore cleared before returning.
        GuiServices::setMessageBoxes(nullptr);
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
        return 1;
    }
}
