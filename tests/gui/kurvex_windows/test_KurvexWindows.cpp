// The post-processor's windows behind the main program's bridge, offscreen:
// the bridge makes real windows through the factory, reuses them while they
// exist, forgets them when the user closes them, and reports a window that
// cannot be made.

#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include "gui/common/KurvexHandler.h"
#include "gui/kurvex_windows/KurvexWindows.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Searches the application's top-level widgets, so hidden windows are found too, but a widget
// placed inside a parent is not. The pointers are a snapshot that can dangle once a window is
// closed and settle() has run, so callers ask again instead of keeping the list.
template <typename Window>
std::vector<Window *> windowsOf() {
    std::vector<Window *> found;
    for (QWidget * widget : QApplication::topLevelWidgets())
        if (Window * window = qobject_cast<Window *>(widget))
            found.push_back(window);
    return found;
}

// A window that deletes itself on closing only posts a DeferredDelete event. processEvents() does
// not deliver those when no event loop is running, so they are sent explicitly first.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class KurvexWindowsTest : public ::testing::Test {
protected:
    KurvexWindowsTest() : settings(kurvexRegistryKey(), folder.str()), printers({"PDF"}) {
        single::KurvexGlobals::instance()->setSettingsStore(&settings);
        seams.printers = &printers;
        seams.boxes = &boxes;
        seams.fileDialogs = &dialogs;
        seams.modalRunner = &runner;
        seams.settings = &settings;
        windows.reset(new MORVENA_KURVEX::KurvexWindows(seams));
        // The bridge gets a raw pointer while the unique_ptr keeps ownership, so the destructor
        // has to take it back.
        handler().setFactory(windows.get());
        // A copy of an example project whose results folder holds the
        // shared fixture's result files.
        project = folder.file("BrickWall_InteriorInsulation.qpj");
        // Throws if the example cannot be copied, which fails the test before its body runs.
        std::filesystem::copy_file(std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj",
                                   project);
        const std::string results = folder.file("BrickWall_InteriorInsulation.results");
        std::filesystem::create_directory(results);
        files.reset(new test_support::ResultFileFixture(results));
    }
    ~KurvexWindowsTest() override {
        // Chart windows go first, and settle() completes their deletion before the remaining main
        // windows are listed and closed.
        for (TChart2DForm * chart : windowsOf<TChart2DForm>()) {
            chart->modified = false;
            chart->close();
        }
        settle();
        for (TKurvexForm * form : windowsOf<TKurvexForm>())
            form->close();
        settle();
        // The singletons outlive the fixture; without these resets they would keep pointers to
        // destroyed members into the next test.
        handler().setFactory(nullptr);
        single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    }
    static MORVENA_KURVEX::KurvexHandler & handler() { return MORVENA_KURVEX::KurvexHandler::instance(); }

    test_support::TempFolder        folder{"kurvex_windows"};
    PLATFORM::IniSettingsStore      settings;
    PLATFORM::FixedPrinters         printers;
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::ScriptedFileDialogs   dialogs;
    PLATFORM::ScriptedModalRunner   runner;
    KurvexFormSeams                 seams;
    std::unique_ptr<MORVENA_KURVEX::KurvexWindows>  windows;
    std::string                                     project;
    std::unique_ptr<test_support::ResultFileFixture> files;
};

} // namespace

TEST_F(KurvexWindowsTest, ProjectResultsOpenInRealWindowsAndTheWindowIsReused) {
    EXPECT_EQ(handler().versionText(), "1.4.0");
    dialogs.choose({files->temperatureSeries, files->humiditySeries});
    std::string error;
    ASSERT_TRUE(handler().openProjectResults(ZBL::Path(project), error)) << error;
    ASSERT_EQ(dialogs.calls.size(), 1u);
    // The dialog must start in the folder named after the project, with .qpj replaced by .results.
    EXPECT_EQ(dialogs.calls[0].second.initialDir, folder.file("BrickWall_InteriorInsulation.results"));
    ASSERT_EQ(windowsOf<TKurvexForm>().size(), 1u);
    // QPointer becomes null when the window is destroyed, so the later isNull() check tells
    // deletion from mere hiding.
    QPointer<TKurvexForm> form = windowsOf<TKurvexForm>().front();
    EXPECT_TRUE(form->isVisible());
    // Two chosen files give one chart window holding two curves, not two windows.
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm * chart = form->ChartButtons().front().window;
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->GetChartManager().GetChartCount(), 2u);   // temperature and humidity

    // A second request raises the same window and opens nothing again.
    ASSERT_TRUE(handler().openKurvex(error, false)) << error;
    ASSERT_TRUE(handler().openProjectResults(ZBL::Path(project), error)) << error;
    // Still the single dialog call from the first request.
    EXPECT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(windowsOf<TKurvexForm>().size(), 1u);

    // Closed by the user, the window goes and the bridge makes a new one.
    chart->modified = false;
    // close() only reports that closing was accepted; the object goes away in settle().
    EXPECT_TRUE(form->close());
    settle();
    EXPECT_TRUE(form.isNull());
    ASSERT_TRUE(handler().openKurvex(error, false)) << error;
    ASSERT_EQ(windowsOf<TKurvexForm>().size(), 1u);
    // An empty button list shows a fresh window, since the closed one had one chart.
    EXPECT_TRUE(windowsOf<TKurvexForm>().front()->ChartButtons().empty());
}

// The curve count tells reuse from renewal: it goes from 1 to 2 in the same window, then back to 1
// after closing, where a surviving window would show 3.
TEST_F(KurvexWindowsTest, ChartRequestsGoToOneChartWindowUntilItCloses) {
    ASSERT_TRUE(handler().openChartFiles({ZBL::Path(files->temperatureSeries)}));
    ASSERT_EQ(windowsOf<TChart2DForm>().size(), 1u);
    QPointer<TChart2DForm> chart = windowsOf<TChart2DForm>().front();
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->GetChartManager().GetChartCount(), 1u);
    ASSERT_TRUE(handler().openChartFiles({ZBL::Path(files->humiditySeries)}));
    EXPECT_EQ(windowsOf<TChart2DForm>().size(), 1u);
    EXPECT_EQ(chart->GetChartManager().GetChartCount(), 2u);

    chart->modified = false;
    chart->close();
    settle();
    EXPECT_TRUE(chart.isNull());
    ASSERT_TRUE(handler().openChartFiles({ZBL::Path(files->humiditySeries)}));
    ASSERT_EQ(windowsOf<TChart2DForm>().size(), 1u);
    EXPECT_EQ(windowsOf<TChart2DForm>().front()->GetChartManager().GetChartCount(), 1u);
}

TEST_F(KurvexWindowsTest, WindowThatCannotBeMadeIsTheBridgesError) {
    // Takes effect although the factory already exists, because the seams point to this same
    // object.
    printers.names.clear();
    std::string error;
    EXPECT_FALSE(handler().openKurvex(error, false));
    EXPECT_EQ(error, "No printer exists !\nThe program will be closed !\nPlease install a printer driver.");
    EXPECT_FALSE(handler().openChartFiles({ZBL::Path(files->temperatureSeries)}));
    // openChartFiles() has no error parameter, so its message is read from the bridge and must
    // match the one openKurvex() returned.
    EXPECT_EQ(handler().lastError(), error);
    // A failed attempt must leave no window behind, not even a hidden one.
    EXPECT_TRUE(windowsOf<TKurvexForm>().empty());
    EXPECT_TRUE(windowsOf<TChart2DForm>().empty());
}
