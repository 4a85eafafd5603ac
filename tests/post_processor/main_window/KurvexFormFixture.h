#ifndef TESTS_POST_PROCESSOR_MAIN_WINDOW_KURVEXFORMFIXTURE_H
#define TESTS_POST_PROCESSOR_MAIN_WINDOW_KURVEXFORMFIXTURE_H

// The post-processor's main window over scripted boxes, file dialogs and
// modal forms, a printer list and a settings file of its own in a
// temporary folder, with the shared fixture's result files beside it.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

class KurvexFormFixture : public ::testing::Test {
protected:
    /*! The settings and result files live in a temporary folder named
        after \a folderPrefix. */
    explicit KurvexFormFixture(const std::string & folderPrefix)
        : folder(folderPrefix), settings(kurvexRegistryKey(), folder.str()), printers({"PDF"}),
          files(folder.str()) {
        single::KurvexGlobals::instance()->setSettingsStore(&settings);
        seams.printers = &printers;
        seams.boxes = &boxes;
        seams.fileDialogs = &dialogs;
        seams.modalRunner = &runner;
        seams.settings = &settings;
    }
    ~KurvexFormFixture() override {
        closeProgram();
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    }

    /*! A new main window (the one before it goes). */
    TKurvexForm & makeForm() {
        form.reset(new TKurvexForm(nullptr, seams));
        return *form;
    }
    /*! The chart windows close without asking to save. */
    void unmodify() {
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            if (entry.window != nullptr)
                entry.window->modified = false;
    }
    /*! The program ends (its chart windows close without asking). */
    void closeProgram() {
        if (form) {
            unmodify();
            form.reset();
        }
        settle();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    /*! A new main window opening \a file as "Kurvex <file>" opens it (a
        chart file opens when the main window shows); the one chart window
        it made. */
    TChart2DForm & openOnCommandLine(const std::string & file) {
        makeForm();
        EXPECT_TRUE(form->openCommandLineFile(ZBL::Path(file), false, nullptr));
        settle();
        EXPECT_EQ(form->ChartButtons().size(), 1u);
        if (form->ChartButtons().empty() || form->ChartButtons().front().window == nullptr)
            throw std::runtime_error("no chart window for " + file);
        return *form->ChartButtons().front().window;
    }

    /*! The next chart type dialog is answered with the colour map (the
        type the user picks for a profile or a field), without asking for a
        palette. */
    void chooseColourMap() {
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
        runner.script([](PLATFORM::ModalForm & f) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(f);
            QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
    }

    /*! "Kurvex <file>", picking chart type \a type in the chart type
        dialog when it asks (0: the dialog is not expected); the chart
        window at 900 x 640, drawn. */
    TChart2DForm & startCharted(const std::string & file, int type = 0) {
        if (type != 0)
            runner.script([type](PLATFORM::ModalForm & f) {
                auto & dialog = dynamic_cast<TChartTypeSelection &>(f);
                QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
                QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
            });
        TChart2DForm & w = openOnCommandLine(file);
        EXPECT_EQ(0u, runner.pendingScripts());
        w.resize(900, 640);
        redraw(w);
        return w;
    }
    /*! The next Data > Add Data dialog imports the file the next file
        dialog chooses (Import Data), selects its last data set and
        displays it. */
    void importAndDisplayLast() {
        runner.script([](PLATFORM::ModalForm & f) {
            auto & dialog = dynamic_cast<TChangeDatDlg &>(f);
            dialog.DatOpenBtn->click();
            const int last = dialog.strngrd_availableData->rowCount() - 1;
            dialog.SelectRows(last, last);
            dialog.strngrd_availableDataClick();
            dialog.DisplayBtn->click();
        });
    }
    /*! The picture \a v draws now. */
    static QImage picture(PLATFORM::ChartView & v) {
        v.replot();
        return v.toPixmap(v.width(), v.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    /*! Every box shown so far, one "caption: text" per line. */
    std::string boxTexts() const {
        std::string all;
        for (const PLATFORM::MessageBoxRequest & box : boxes.calls)
            all += box.caption + ": " + box.text + "\n";
        return all;
    }

    /*! The current chart of \a w, its view, and the view drawn anew. */
    static PLATFORM::ChartModel & chart(TChart2DForm & w) { return *w.GetChartManager().GetCurrentChart(); }
    static PLATFORM::ChartView & view(TChart2DForm & w) { return *w.ViewOf(&chart(w)); }
    static void redraw(TChart2DForm & w) {
        QCoreApplication::processEvents();
        view(w).replot();
        QCoreApplication::processEvents();
    }
    /*! The values of the first drawn line, as plotted. */
    static std::vector<double> drawnValues(TChart2DForm & w) {
        std::vector<double> values;
        const QCPCurve * curve = view(w).curveOf(0);
        if (curve == nullptr)
            return values;
        for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
            values.push_back(it->value);
        return values;
    }

    test_support::TempFolder        folder;
    PLATFORM::IniSettingsStore      settings;
    PLATFORM::FixedPrinters         printers;
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::ScriptedFileDialogs   dialogs;
    PLATFORM::ScriptedModalRunner   runner;
    KurvexFormSeams                 seams;
    test_support::ResultFileFixture files;
    std::unique_ptr<TKurvexForm>    form;
};

#endif
