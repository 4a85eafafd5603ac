#ifndef TESTS_POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWFIXTURE_H
#define TESTS_POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWFIXTURE_H

// A chart window over scripted boxes and file dialogs, a printer list and
// a settings file of its own in a temporary folder, with the shared
// fixture's result files beside it.

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

class ChartWindowTest : public ::testing::Test {
protected:
    ChartWindowTest()
        : settings("Software\\ZBL\\Kurvex", folder.str()), printers({"PDF"}), files(folder.str()) {
        single::KurvexGlobals::instance()->setSettingsStore(&settings);
        seams.printers = &printers;
        seams.boxes = &boxes;
        seams.fileDialogs = &dialogs;
        seams.settings = &settings;
        seams.modalRunner = &runner;
    }
    ~ChartWindowTest() override {
        delete window.data();
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    }

    /*! A new window (deleted by the fixture unless it went by itself). */
    TChart2DForm * makeWindow() {
        window = new TChart2DForm(nullptr, seams);
        return window.data();
    }

    /*! A new window showing the charts of \a paths at 900 x 640 pixels,
        its current chart drawn, not modified. */
    TChart2DForm & showWindow(const std::vector<std::string> & paths) {
        TChart2DForm * w = makeWindow();
        std::vector<ZBL::Path> list;
        for (const std::string & p : paths)
            list.push_back(ZBL::Path(p));
        EXPECT_EQ(0, w->ShowFiles(list, false));
        w->resize(900, 640);
        QCoreApplication::processEvents();
        if (PLATFORM::ChartView * view = w->ViewOf(w->GetChartManager().GetCurrentChart()))
            view->replot();
        QCoreApplication::processEvents();
        w->modified = false;
        return *w;
    }

    /*! Runs the deferred deletions (a closed window goes then). */
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    test_support::TempFolder        folder{"chart_window"};
    PLATFORM::IniSettingsStore      settings;
    PLATFORM::FixedPrinters         printers;
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::ScriptedFileDialogs   dialogs;
    PLATFORM::ScriptedModalRunner   runner;
    ChartWindowSeams                seams;
    test_support::ResultFileFixture files;
    QPointer<TChart2DForm>          window;
};

#endif // TESTS_POST_PROCESSOR_CHART_WINDOW_CHARTWINDOWFIXTURE_H
