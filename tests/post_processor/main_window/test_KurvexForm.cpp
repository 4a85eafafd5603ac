// The post-processor's main window offscreen: construction and settings,
// chart buttons and their numbers, opening by extension, chart collections,
// arrangement, failures to make a chart window, and the about box.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <set>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/main_window/ChartCollection.h"
#include "post_processor/chart_window/TAboutBox.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class KurvexFormTest : public KurvexFormFixture {
protected:
    KurvexFormTest() : KurvexFormFixture("kurvex_form") {}

    std::vector<int> numbers() const {
        std::vector<int> result;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            result.push_back(entry.window->Number);
        return result;
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> result;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            result.push_back(entry.button->text().toStdString());
        return result;
    }
    /*! A chart file of the fixture's temperature series. */
    std::string savedChartFile(const std::string & name) {
        ChartWindowSeams chartSeams;
        chartSeams.printers = &printers;
        chartSeams.boxes = &boxes;
        chartSeams.fileDialogs = &dialogs;
        chartSeams.modalRunner = &runner;
        chartSeams.settings = &settings;
        TChart2DForm window(nullptr, chartSeams);
        EXPECT_EQ(window.LoadDataFiles({ZBL::Path(files.temperatureSeries)}), 0);
        const std::string path = folder.file(name);
        window.SaveChartFile(ZBL::Path(path));
        return path;
    }
};

} // namespace

// --- construction and settings ------------------------------------------------------

TEST_F(KurvexFormTest, WithoutPrinterNoWindowIsMade) {
    printers.names.clear();
    try {
        makeForm();
        FAIL() << "no exception";
    }
    catch (const TKurvexForm::no_printer_error & e) {
        EXPECT_STREQ(e.what(), "No printer exists !\nThe program will be closed !\nPlease install a printer driver.");
    }
    EXPECT_FALSE(form);
}

TEST_F(KurvexFormTest, DesignActionsAndSettingsReadAndWritten) {
    PLATFORM::IniFileView ini(settings);
    ini.WriteInteger("Defaults", "LastHeight", 500);
    ini.WriteInteger("Defaults", "LastWidth", 700);
    ini.WriteString("Paths", "RecentPath", folder.str());
    makeForm();
    EXPECT_EQ(form->windowTitle().toStdString(), "Kurvex for Morvena Outputs");
    EXPECT_EQ(form->ChartWindowHeight(), 500);
    EXPECT_EQ(form->ChartWindowWidth(), 700);
    EXPECT_EQ(single::KurvexGlobals::instance()->lastDataDirectory().str(), folder.str());
    EXPECT_EQ(single::KurvexGlobals::instance()->lastChartDirectory().str(), folder.str());
    EXPECT_FALSE(form->Command("act_DataTree")->isEnabled());
    EXPECT_FALSE(form->Command("act_ProjectFile")->isVisible());
    EXPECT_EQ(form->Command("act_LoadChart")->toolTip().toStdString(),
              "Load a chart file (*.cht) or chart collection file (*.chcol)");
    // "&Save Collection..." follows the chart windows when the menu opens.
    emit form->Datei1->aboutToShow();
    EXPECT_FALSE(form->Command("act_SaveChartCollection")->isEnabled());
    form->NewChartWindow(ZBL::Path(files.temperatureSeries));
    emit form->Datei1->aboutToShow();
    EXPECT_TRUE(form->Command("act_SaveChartCollection")->isEnabled());

    // A closed chart window's size is the next one's; written when the main window goes.
    TChart2DForm * window = form->ChartButtons().front().window;
    window->resize(640, 480);
    window->close();
    settle();
    EXPECT_EQ(form->ChartWindowWidth(), 640);
    EXPECT_EQ(form->ChartWindowHeight(), 480);
    single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(files.humiditySeries));
    bool hostHeard = false;
    form->OpenFiles(false, [&hostHeard](TKurvexForm *) { hostHeard = true; }, {});
    form.reset();
    EXPECT_TRUE(hostHeard);
    EXPECT_EQ(ini.ReadInteger("Defaults", "LastHeight", 0), 480);
    EXPECT_EQ(ini.ReadInteger("Defaults", "LastWidth", 0), 640);
    EXPECT_EQ(ini.ReadString("Paths", "RecentPath", ""), folder.str());
}

// --- chart buttons ------------------------------------------------------------------------

TEST_F(KurvexFormTest, ButtonsInRowsAndRenumberedWhenAWindowCloses) {
    makeForm();
    form->resize(617, form->height());
    form->show();
    for (int i = 0; i < 5; ++i)
        form->NewChartWindow(ZBL::Path(files.temperatureSeries));
    ASSERT_EQ(form->ButtonArea->width(), 617);
    std::vector<std::pair<int, int>> places;
    for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
        places.emplace_back(entry.button->x(), entry.button->y());
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{0, 0}, {200, 0}, {400, 0}, {0, 25}, {200, 25}}));
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4}));
    const int twoRows = form->height();

    // Button names stay unique although the count repeats.
    auto second = std::next(form->ChartButtons().begin());
    QPushButton * closedButton = second->button;
    const std::string closedName = closedButton->objectName().toStdString();
    EXPECT_EQ(closedName, "Btntemperature1");
    QPointer<QPushButton> gone(closedButton);
    second->window->close();
    settle();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3}));
    form->NewChartWindow(ZBL::Path(files.humiditySeries));
    std::set<std::string> names;
    for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
        names.insert(entry.button->objectName().toStdString());
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(captions().back(), "humidity");

    // Three windows fit one row: the window gets lower.
    form->ChartButtons().back().window->close();
    form->ChartButtons().back().window->close();
    settle();
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(form->height(), twoRows - 25);
    // The last window closing leaves the height as it was.
    while (!form->ChartButtons().empty()) {
        form->ChartButtons().front().window->close();
        settle();
    }
    EXPECT_EQ(form->height(), twoRows - 25);
}

TEST_F(KurvexFormTest, CaptionChangeRenamesTheButton) {
    makeForm();
    form->NewChartWindow(ZBL::Path(files.temperatureSeries));
    TChart2DForm * window = form->ChartButtons().front().window;
    window->setWindowTitle("/data/run 2/wall.cht");
    TKurvexForm::chartCaptionChanged(window->Number, form.get());
    EXPECT_EQ(captions(), std::vector<std::string>{"wall"});
    // User data that is no main window is ignored.
    int notAForm = 0;
    TKurvexForm::chartCaptionChanged(0, &notAForm);
    TKurvexForm::chartWindowClosed(0, &notAForm);
    EXPECT_EQ(form->ChartButtons().size(), 1u);
}

TEST_F(KurvexFormTest, ARefusedChartWindowCloseKeepsTheMainWindowOpen) {
    makeForm();
    ASSERT_EQ(form->OpenFiles(false, nullptr, {ZBL::Path(files.temperatureSeries)}), 1);
    EXPECT_TRUE(form->isVisible());
    form->ChartButtons().front().window->modified = true;
    boxes.answer(PLATFORM::mrCancel);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ChartButtons().size(), 1u);
    boxes.answer(PLATFORM::mrNo);
    EXPECT_TRUE(form->close());
    settle();
    EXPECT_TRUE(form->ChartButtons().empty());
}

// --- opening by extension ---------------------------------------------------------------------

TEST_F(KurvexFormTest, CommandLineDataFileOpensInAChartWindow) {
    makeForm();
    ASSERT_TRUE(form->openCommandLineFile(ZBL::Path(files.temperatureSeries), false, nullptr));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->y(), 0);
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm * window = form->ChartButtons().front().window;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetChartManager().GetChartCount(), 1u);
    EXPECT_EQ(captions(), std::vector<std::string>{"temperature"});
}

TEST_F(KurvexFormTest, CommandLineFileThatCannotBeLoadedClosesTheMainWindow) {
    makeForm();
    // Upper-case extensions are data files: a chart file named so is no data.
    const std::string chart = savedChartFile("wall.CHT");
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(form->openCommandLineFile(ZBL::Path(chart), false, nullptr));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(boxes.calls.empty());
}

TEST_F(KurvexFormTest, CommandLineChartFileOpensWhenShown) {
    const std::string chart = savedChartFile("wall.cht");
    makeForm();
    ASSERT_TRUE(form->openCommandLineFile(ZBL::Path(chart), false, nullptr));
    EXPECT_FALSE(form->openChartAtShow);
    EXPECT_EQ(form->chartFileAtShow, chart);
    settle();
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm * window = form->ChartButtons().front().window;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetChartManager().GetChartCount(), 1u);
    EXPECT_EQ(window->GetChartManager().GetChartFilePath().str(), chart);
    EXPECT_EQ(single::KurvexGlobals::instance()->lastChartDirectory().str(), folder.str());
    // Showing the window again does not open the file again.
    form->hide();
    form->show();
    settle();
    EXPECT_EQ(form->ChartButtons().size(), 1u);
}

TEST_F(KurvexFormTest, CommandLineProjectWithoutResultsOffersTheResultsFolder) {
    const std::string project = folder.write("wall.qpj", "[PROJECT_INFO]\n  FILE_VERSION = 5.9\n");
    makeForm();
    dialogs.cancel();
    ASSERT_TRUE(form->openCommandLineFile(ZBL::Path(project), false, nullptr));
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].first, PLATFORM::FileDialogs::Kind::OpenFiles);
    EXPECT_EQ(dialogs.calls[0].second.title, "Load Data");
    EXPECT_EQ(dialogs.calls[0].second.initialDir, folder.file("wall.results"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->ChartButtons().empty());
}

// --- chart collections ------------------------------------------------------------------------

TEST_F(KurvexFormTest, CollectionWrittenAndReopenedWithChartFilesAsCharts) {
    const std::string chart = savedChartFile("wall.cht");
    makeForm();
    form->OpenFiles(false, nullptr, {ZBL::Path(files.humiditySeries)});
    ASSERT_TRUE(form->LoadChartFile(ZBL::Path(chart)));
    ASSERT_EQ(form->ChartButtons().size(), 2u);
    // A window whose chart file path was emptied lists its data files.
    form->NewChartWindow(ZBL::Path(files.temperatureSeries))
        .window->ShowFiles({ZBL::Path(files.temperatureSeries), ZBL::Path(files.humiditySeries)}, false);
    form->ChartButtons().back().window->GetChartManager().SetChartFilePath(ZBL::Path());

    const std::string collection = folder.file("all.chcol");
    dialogs.choose({collection});
    form->Command("act_SaveChartCollection")->setEnabled(true);
    form->Command("act_SaveChartCollection")->trigger();
    EXPECT_EQ(dialogs.calls.back().second.defaultExt, "chcol");
    EXPECT_EQ(test_support::readFile(collection), files.humiditySeries + "\n" + chart + "\n" +
                                                      files.temperatureSeries + "\n" + files.humiditySeries + "\n");

    unmodify();
    ASSERT_TRUE(form->CloseChartWindows() == false);
    settle();
    ASSERT_TRUE(form->ChartButtons().empty());
    dialogs.choose({collection});
    form->Command("act_LoadChart")->trigger();
    settle();
    ASSERT_EQ(form->ChartButtons().size(), 4u);
    std::vector<std::string> paths;
    std::vector<std::size_t> charts;
    for (const TKurvexForm::ChartButton & entry : form->ChartButtons()) {
        paths.push_back(entry.window->GetChartManager().GetChartFilePath().str());
        charts.push_back(entry.window->GetChartManager().GetChartCount());
        EXPECT_TRUE(entry.window->isVisible());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{files.humiditySeries, chart, files.temperatureSeries,
                                               files.humiditySeries}));
    EXPECT_EQ(charts, (std::vector<std::size_t>{1, 1, 1, 1}));
    // Arranged: two rows of two below the main window.
    const auto first = form->ChartButtons().begin();
    EXPECT_EQ(std::next(first, 2)->window->geometry().width(), first->window->geometry().width());
    EXPECT_GT(std::next(first, 2)->window->geometry().top(), first->window->geometry().top());
}

TEST_F(KurvexFormTest, CollectionThatCannotBeWrittenIsReported) {
    makeForm();
    form->NewChartWindow(ZBL::Path(files.temperatureSeries));
    const std::string target = folder.file("missing/c.chcol");
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(form->SaveCollection(ZBL::Path(target)));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Cannot write file '" + target + "'.");
}

TEST_F(KurvexFormTest, OpenCommandRefusesFoldersAndReportsDamagedCollections) {
    makeForm();
    dialogs.choose({folder.str()});
    boxes.answer(PLATFORM::mrOk);
    form->Command("act_LoadChart")->trigger();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(boxes.calls[0].text, "Given file is not valid.\n" + folder.str());
    EXPECT_EQ(dialogs.calls[0].second.filter, "Chart Files| *.cht|Chart Collections| *.chcol");

    const std::string damaged = folder.write("bad.chcol", std::string(5000, 'x') + "\n");
    dialogs.choose({damaged});
    boxes.answer(PLATFORM::mrOk);
    form->Command("act_LoadChart")->trigger();
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_NE(boxes.calls[1].text.find("line 1: line longer than"), std::string::npos) << boxes.calls[1].text;
    EXPECT_TRUE(form->ChartButtons().empty());
}

// --- window creation failures ------------------------------------------------------------------

TEST_F(KurvexFormTest, ChartWindowThatCannotBeMadeIsReported) {
    seams.newChartWindow = [](const ChartWindowSeams &) -> TChart2DForm * {
        throw TChart2DForm::no_printer_error("no chart window today");
    };
    makeForm();
    dialogs.choose({files.temperatureSeries});
    boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(form->OpenDataFiles(ZBL::Path(folder.str())), 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Invalid data file\nno chart window today");
    EXPECT_TRUE(form->ChartButtons().empty());
    // The start-up's own routes pass the failure on to the program's entry.
    EXPECT_THROW(form->openCommandLineFile(ZBL::Path(files.temperatureSeries), false, nullptr), std::logic_error);
    EXPECT_THROW(form->OpenFiles(false, nullptr, {ZBL::Path(files.temperatureSeries)}), std::logic_error);
    EXPECT_TRUE(form->ChartButtons().empty());
}

TEST_F(KurvexFormTest, DataFileThatCannotBeReadGivesTheWarning) {
    makeForm();
    const std::string bad = folder.write("bad.out", "no result file\n");
    dialogs.choose({bad});
    for (int i = 0; i < 4; ++i)
        boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(form->OpenDataFiles(ZBL::Path(folder.str())), 1);
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ(boxes.calls.back().text, "Invalid data file\nCannot create chart");
}

// --- arrangement and about box ---------------------------------------------------------------

TEST_F(KurvexFormTest, ArrangeAllPlacesEveryWindowBelowTheMainWindow) {
    makeForm();
    form->show();
    for (int i = 0; i < 3; ++i)
        form->NewChartWindow(ZBL::Path(files.temperatureSeries));
    form->Command("act_Arrange")->trigger();
    const PLATFORM::SurfaceRect area = single::KurvexGlobals::instance()->workArea();
    // the windows' frames below the main window's frame
    const QRect main = PLATFORM::WindowFrame::geometry(*form);
    const int top = main.top() + main.height() + area.top;
    std::vector<QRect> places;
    for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
        places.push_back(PLATFORM::WindowFrame::geometry(*entry.window));
    const int width = area.right - area.left;
    const int rowHeight = (area.bottom - area.top - main.height() - main.top()) / 2;
    EXPECT_EQ(places[0], QRect(0, top, width / 2, rowHeight));
    EXPECT_EQ(places[1], QRect(width / 2, top, width / 2, rowHeight));
    EXPECT_EQ(places[2], QRect(0, top + rowHeight, width, rowHeight));
}

TEST_F(KurvexFormTest, AboutBoxShowsTheShortVersion) {
    EXPECT_EQ(TAboutBox::VersionText("1.4.0"), "1.4");
    EXPECT_EQ(TAboutBox::VersionText("2"), "2");
    makeForm();
    std::string shown;
    runner.script([&shown](PLATFORM::ModalForm & box) {
        shown = dynamic_cast<TAboutBox &>(box).Version->text().toStdString();
        EXPECT_EQ(box.windowTitle().toStdString(), "Info");
        QTest::mouseClick(dynamic_cast<TAboutBox &>(box).OKButton, Qt::LeftButton);
    });
    form->Command("act_About")->trigger();
    EXPECT_EQ(shown, "1.4");
}
