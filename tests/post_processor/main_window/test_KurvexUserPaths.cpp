// What the user of Kurvex's main window sees when a command meets a file it
// was not made for, when the charts of a window are reordered, when a window
// with relative arrows is resized, and what is kept when the program ends.
// Each starts as "Kurvex <file>" or with an empty main window, with the
// program's own settings file in a temporary folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidgetSelectionRange>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_window/PathComboBox.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TArrowLinesProperties.h"
#include "post_processor/styling/TChartOverviewForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "post_processor/styling/TTitleEditDlg.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class KurvexUserPaths : public KurvexFormFixture {
protected:
    KurvexUserPaths() : KurvexFormFixture("kurvex_user") {}

    /*! "&Open..." in the main window choosing \a file. */
    void openWithOpenCommand(const std::string & file) {
        dialogs.choose({file});
        form->Command("act_LoadChart")->trigger();
        settle();
    }
    std::vector<std::string> chartFilePaths() const {
        std::vector<std::string> paths;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            paths.push_back(entry.window != nullptr ? entry.window->GetChartManager().GetChartFilePath().str() : "");
        return paths;
    }
    static PLATFORM::ChartView & currentView(TChart2DForm & window) {
        PLATFORM::ChartView * view = window.ViewOf(window.GetChartManager().GetCurrentChart());
        if (view == nullptr)
            throw std::runtime_error("the current chart has no view");
        return *view;
    }
};

} // namespace

// --- "&Open..." with files that are not chart collections -----------------------------------

TEST_F(KurvexUserPaths, OpenRefusesAFileThatIsNoCollectionOnceAndOpensADataFileAsData) {
    makeForm();
    form->show();
    for (int i = 0; i < 50; ++i)        // answers for boxes that must not come
        boxes.answer(PLATFORM::mrOk);

    // a text file of many lines, none of them a file: one refusal naming it
    std::string notes;
    for (int i = 0; i < 300; ++i)
        notes += "row " + std::to_string(i) + "\t1.5\t2.5\n";
    const std::string text = folder.write("notes.chcol", notes);
    openWithOpenCommand(text);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(boxes.calls[0].text, "'" + text + "' is not a chart collection.\nNone of its lines names an existing file.");
    EXPECT_TRUE(form->ChartButtons().empty());

    // a result file opens as data, as "Kurvex <file>" opens it: one window, its chart
    openWithOpenCommand(files.temperatureSeries);
    EXPECT_EQ(boxes.calls.size(), 1u) << boxes.calls.back().text;
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm & window = *form->ChartButtons().front().window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.GetChartManager().GetChartCount(), 1u);
    EXPECT_EQ(chartFilePaths(), std::vector<std::string>{files.temperatureSeries});
}

TEST_F(KurvexUserPaths, OpenTellsOnceWhichEntriesOfACollectionAreMissingAndOpensTheOthers) {
    makeForm();
    form->show();
    for (int i = 0; i < 10; ++i)
        boxes.answer(PLATFORM::mrOk);
    const std::string goneA = folder.file("gone/a.out"), goneB = folder.file("gone/b.out");
    const std::string collection = folder.write(
        "two.chcol", files.temperatureSeries + "\n" + goneA + "\n" + files.humiditySeries + "\n" + goneB + "\n");
    openWithOpenCommand(collection);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Chart collection '" + collection +
                                       "': 2 files do not exist and will not be opened:\n" + goneA + "\n" + goneB);
    EXPECT_EQ(chartFilePaths(), (std::vector<std::string>{files.temperatureSeries, files.humiditySeries}));
    for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
        EXPECT_TRUE(entry.window->isVisible());
}

TEST_F(KurvexUserPaths, OpenTakesACollectionWithByteOrderMarkCrLfAndBlankLinesWithoutAWord) {
    makeForm();
    form->show();
    for (int i = 0; i < 10; ++i)        // answers for boxes that must not come
        boxes.answer(PLATFORM::mrOk);
    // as another editor leaves it: a byte order mark, CRLF, blank lines
    const std::string collection = folder.write(
        "edited.chcol", "\xEF\xBB\xBF" + files.temperatureSeries + "\r\n\r\n  \r\n" + files.humiditySeries + "\r\n\r\n");
    openWithOpenCommand(collection);
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().text;
    EXPECT_EQ(chartFilePaths(), (std::vector<std::string>{files.temperatureSeries, files.humiditySeries}));
}

// --- Chart > Overview... ----------------------------------------------------------------------------

TEST_F(KurvexUserPaths, AfterReorderingInTheOverviewTheChartListNamesTheChartDrawn) {
    // two charts in one window: "New..." with two data files of other quantities
    makeForm();
    form->show();
    dialogs.choose({files.temperatureSeries, files.humiditySeries});
    form->Command("act_NewChart")->trigger();
    settle();
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm & window = *form->ChartButtons().front().window;
    ChartManager & charts = window.GetChartManager();
    ASSERT_EQ(charts.GetChartCount(), 2u);
    const std::string firstName = charts.GetChartInfos(0).GetName();
    const std::string secondName = charts.GetChartInfos(1).GetName();
    ASSERT_NE(firstName, secondName);

    // picture 1 dragged onto picture 2, OK
    runner.script([](PLATFORM::ModalForm & f) {
        auto & overview = dynamic_cast<TChartOverviewForm &>(f);
        QTest::mousePress(overview.PaintBox, Qt::LeftButton, {},
                          overview.layoutModel().pictureRect(0).center());
        QTest::mouseRelease(overview.PaintBox, Qt::LeftButton, {},
                            overview.layoutModel().pictureRect(1).center());
        QTest::mouseClick(overview.OkButton, Qt::LeftButton);
    });
    window.Command("OverviewMCItem")->trigger();
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    ASSERT_EQ(charts.GetChartInfos(0).GetName(), secondName);

    // the list reads the charts in their new order and names the chart drawn
    const auto drawnName = [&]() {
        for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
            if (window.ViewOf(charts.GetChart(static_cast<int>(i))) == window.ChartArea->currentWidget())
                return charts.GetChartInfos(static_cast<int>(i)).GetName();
        return std::string("(no chart drawn)");
    };
    ASSERT_EQ(window.ChartSelectionBox->count(), 2);
    EXPECT_EQ(window.ChartSelectionBox->itemText(0).toStdString(), secondName);
    EXPECT_EQ(window.ChartSelectionBox->itemText(1).toStdString(), firstName);
    EXPECT_EQ(window.ChartSelectionBox->currentText().toStdString(), drawnName());
    // picking an entry draws the chart it names
    for (int pick : {0, 1}) {
        window.ChartSelectionBox->setCurrentIndex(pick);
        settle();
        EXPECT_EQ(window.ChartSelectionBox->itemText(pick).toStdString(), drawnName());
    }
}

// --- relative arrows -----------------------------------------------------------------------------

TEST_F(KurvexUserPaths, ARelativeArrowFollowsTheChartsNewSize) {
    ASSERT_TRUE(single::KurvexGlobals::instance()->options().HeightConstraint);   // "Auto Height Constraint"
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    window.resize(900, 640);
    settle();
    PLATFORM::ChartView & view = currentView(window);

    // drawn with the mouse: the arrow tool, then a drag over the chart
    window.Command("tbtn_IncludeArrows")->trigger();
    const QPoint from(view.width() / 4, view.height() / 4), to(view.width() / 2, view.height() / 2);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    std::vector<TArrowLines> & arrows = window.GetChartManager().GetCurrentChartInfos().GetArrowLines();
    ASSERT_EQ(arrows.size(), 1u);

    // Objects > Arrow > Arrow List Dialog..., the arrow, "Relative Position", OK
    runner.script([](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TArrowLinesProperties &>(f);
        dialog.ListBoxArrows->setCurrentRow(0);     // the arrow picked in the list
        dialog.ListBoxArrowsClick();
        if (!dialog.CheckBoxRelative->isChecked())
            dialog.CheckBoxRelative->click();
        f.closeWith(PLATFORM::mrOk);
    });
    window.Command("act_ArrowListDialog")->trigger();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    ASSERT_TRUE(arrows[0].relative);
    const double rx1 = arrows[0].relX1, ry1 = arrows[0].relY1, rx2 = arrows[0].relX2, ry2 = arrows[0].relY2;
    EXPECT_NEAR(rx1, 0.25, 0.02);
    EXPECT_NEAR(ry2, 0.5, 0.02);

    const auto expectPlacedFor = [&](PLATFORM::ChartView & shown, const TArrowLines & arrow) {
        const int W = shown.width(), H = shown.height();
        EXPECT_EQ(arrow.start.x, static_cast<int>(W * rx1));
        EXPECT_EQ(arrow.start.y, static_cast<int>(H * ry1));
        EXPECT_EQ(arrow.end.x, static_cast<int>(W * rx2));
        EXPECT_EQ(arrow.end.y, static_cast<int>(H * ry2));
        // and the window shows it there: the picture on screen is the one a
        // fresh drawing of the chart gives (an arrow placed after the view
        // drew itself for its new size stays where the old size put it)
        const QImage onScreen = shown.grab().toImage();
        shown.replot();
        EXPECT_TRUE(onScreen == shown.grab().toImage()) << "the arrow is drawn where the previous size put it";
    };
    // larger, then smaller: the arrow sits where the chart's new size puts it
    for (const QSize size : {QSize(1200, 900), QSize(1000, 700)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        window.resize(size);
        settle();
        expectPlacedFor(view, arrows[0]);
    }

    // Window > "&Hide", "&Tile" (the windows get their places while hidden), "&Show"
    form->Command("act_HideCharts")->trigger();
    settle();
    form->Command("act_Tile")->trigger();
    settle();
    form->Command("act_ShowCharts")->trigger();
    settle();
    {
        SCOPED_TRACE("tiled while hidden");
        expectPlacedFor(view, arrows[0]);
    }
    window.resize(1000, 700);
    settle();

    // saved at 1000 x 700, opened again in a window of 1200 x 900 (the size
    // of the chart window closed last): placed for the chart it is shown in
    const std::string chartFile = folder.file("arrow.cht");
    window.SaveChartFile(ZBL::Path(chartFile));
    window.resize(1200, 900);
    settle();
    window.modified = false;
    window.close();
    settle();
    ASSERT_TRUE(form->ChartButtons().empty());
    ASSERT_EQ(form->ChartWindowWidth(), 1200);
    openWithOpenCommand(chartFile);
    ASSERT_EQ(form->ChartButtons().size(), 1u);
    TChart2DForm & reopened = *form->ChartButtons().front().window;
    const std::vector<TArrowLines> & loaded = reopened.GetChartManager().GetCurrentChartInfos().GetArrowLines();
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_TRUE(loaded[0].relative);
    SCOPED_TRACE("loaded");
    expectPlacedFor(currentView(reopened), loaded[0]);
}

// --- the end of the program keeps the chart windows' settings ------------------------------------

TEST_F(KurvexUserPaths, ClosingTheMainWindowKeepsWhatTheUserSetInItsChartWindows) {
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    // View > Allow Zoom: a setting of the chart windows
    ASSERT_FALSE(window.GetChartManager().GetAllowZoom());
    window.Command("ItemAllowZoom")->trigger();
    ASSERT_TRUE(window.GetChartManager().GetAllowZoom());

    // the main window's "&Close", No to saving the chart; the program ends
    // without another turn of the event loop
    window.modified = true;
    boxes.answer(PLATFORM::mrNo);
    form->Command("act_Close")->trigger();
    EXPECT_TRUE(form->ChartButtons().empty());
    form.reset();
    const std::string text = test_support::readFile(settings.fileName());
    for (const char * section : {"\\ChartProperties]", "\\Options]", "\\Layouts", "\\Paths]", "\\Defaults]"})
        EXPECT_NE(text.find(section), std::string::npos) << section << " missing in\n" << text;
    EXPECT_NE(text.find("AllowZoom=dword:1"), std::string::npos) << text;
}

// --- a version-4 project's results ------------------------------------------------------------------

TEST_F(KurvexUserPaths, AVersion4ProjectListsItsResultFilesButNoOtherDatFile) {
    const std::string project = folder.write("wall.qpj", "[MORVENA-ProjectFile]\n");
    std::filesystem::create_directory(folder.file("Fields"));
    Dim2DOutp series;
    data_files_test::fillSeries(series, {0, 3600, 7200}, {20, 21, 22});
    ASSERT_EQ(1, series.write(folder.file("Fields/temperature.dat")));
    folder.write("Fields/notes.dat", "measured on site\n12.5 13.0 13.5\nno header here\n");

    // "Kurvex wall.qpj": the outputs dialog lists the result, not the notes
    std::vector<std::string> listed;
    runner.script([&listed](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TDimOutpFilesDlg &>(f);
        for (int row = 1; row < dialog.strngrd_fileList->rowCount(); ++row)
            listed.push_back(dialog.strngrd_fileList->Cells(1, row) + " " + dialog.strngrd_fileList->Cells(2, row));
        dialog.CancelButton->click();
    });
    dialogs.cancel();       // nothing chosen: the data dialog in "wall.results" comes next
    makeForm();
    EXPECT_TRUE(form->openCommandLineFile(ZBL::Path(project), false, nullptr));
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    EXPECT_EQ(listed, std::vector<std::string>{"temperature.dat 2D-Output"});
}

// --- the sheet of a profile ----------------------------------------------------------------------------

TEST_F(KurvexUserPaths, SetSelectionInTheProfileSheetShowsTheSelectionsEndAsMax) {
    // "Kurvex temperature_profile.out" as colour map
    chooseColourMap();
    TChart2DForm & window = openOnCommandLine(files.temperatureProfile);
    window.resize(900, 640);
    settle();
    PLATFORM::ChartView & view = currentView(window);

    // the series popup's "&Spreadsheet ...": rows 2 to 4 by columns 1 and 2, "&Set Selection"
    std::string xMax, yMax;
    int xStartLimit = 0, yStartLimit = 0;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & sheet = dynamic_cast<TSpreadsh3DForm &>(f);
        sheet.DataGrid1->setRangeSelected(QTableWidgetSelectionRange(2, 1, 4, 2), true);
        sheet.SetSelItem->trigger();
        xMax = sheet.Panel(ProfileSheetModel::axX).maxStartLabel->text().toStdString();
        yMax = sheet.Panel(ProfileSheetModel::axY).maxStartLabel->text().toStdString();
        xStartLimit = sheet.Panel(ProfileSheetModel::axX).startSpin->maximum();
        yStartLimit = sheet.Panel(ProfileSheetModel::axY).startSpin->maximum();
        f.closeWith(PLATFORM::mrCancel);
    });
    const QPoint p = view.axisRect()->rect().center();
    QTest::mousePress(&view, Qt::RightButton, {}, p);
    QTest::mouseRelease(&view, Qt::RightButton, {}, p);
    QApplication::processEvents();
    QAction * sheetItem = nullptr;
    for (QAction * a : window.Series3DPopup->actions())
        if (a->text() == "&Spreadsheet ...")
            sheetItem = a;
    window.Series3DPopup->hide();
    ASSERT_NE(sheetItem, nullptr);
    sheetItem->trigger();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    // the grid counts rows and columns from 1 (row 0 and column 0 hold the
    // coordinates): rows 2..4 are indexes 1..3, columns 1..2 indexes 0..1
    EXPECT_EQ(xMax, "4");
    EXPECT_EQ(yMax, "2");
    EXPECT_EQ(xStartLimit, 4);
    EXPECT_EQ(yStartLimit, 2);
}

// --- line colours through the line data dialog and the pen dialog ---------------------------------

TEST_F(KurvexUserPaths, ALineKeepsTheColourItIsDrawnInThroughCancelledDialogs) {
    // "Kurvex temperature.out", then Data > "Add Data" with a second series
    const std::string second = folder.file("temperature_b.out");
    std::filesystem::copy_file(files.temperatureSeries, second);
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    window.resize(900, 640);
    settle();
    dialogs.choose({second});
    importAndDisplayLast();
    window.Command("act_AddData")->trigger();
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    PLATFORM::ChartModel & chart = *window.GetChartManager().GetCurrentChart();
    ASSERT_EQ(ChartSeriesHelpers::GetDataSeriesCount(chart), 2u);
    PLATFORM::ChartView & view = currentView(window);
    // what the chart draws a line in
    const auto drawnColour = [&view, &chart](const PLATFORM::ChartSeries & line) {
        view.replot();
        QCPCurve * curve = view.curveOf(static_cast<std::size_t>(chart.indexOf(&line)));
        return curve != nullptr ? curve->pen().color() : QColor();
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const PLATFORM::ChartSeries & line = *ChartSeriesHelpers::GetDataSeries(chart, i);
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(line.penColor(), line.seriesColor) << "pen and series colour agree from the start";
        EXPECT_EQ(drawnColour(line), PLATFORM::toQColor(line.penColor()));
    }

    // "Data Dialog...": the first line deleted, Cancel
    runner.script([](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TSeriesListDialog &>(f);
        dialog.SelectGrid->selectRow(0);
        dialog.DeleteButton->click();
        dialog.CancelButton->click();
    });
    window.Command("act_DataDialog")->trigger();
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    ASSERT_EQ(ChartSeriesHelpers::GetDataSeriesCount(chart), 1u);
    PLATFORM::ChartSeries & line = *ChartSeriesHelpers::GetDataSeries(chart, 0);
    const QColor drawn = drawnColour(line);

    // a double-click on the line opens the pen dialog in the colour it is drawn in; Cancel
    QCPCurve * curve = view.curveOf(static_cast<std::size_t>(chart.indexOf(&line)));
    ASSERT_NE(curve, nullptr);
    const std::size_t middle = line.count() / 2;
    const QPoint at(static_cast<int>(curve->keyAxis()->coordToPixel(line.x(middle))),
                    static_cast<int>(curve->valueAxis()->coordToPixel(line.y(middle))));
    ASSERT_EQ(chart.indexOf(&line), view.lineSeriesAt(at));
    PLATFORM::TColor shown = PLATFORM::clNone;
    runner.script([&shown](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TLineDlg &>(f);
        shown = dialog.LineStyleFrame->CLineColorGrid->foregroundColor();
        dialog.closeWith(PLATFORM::mrCancel);
    });
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), at);
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    EXPECT_EQ(PLATFORM::toQColor(shown), drawn);
    EXPECT_EQ(drawnColour(line), drawn) << "Cancel leaves the line as it was";
}

// --- the title dialog ------------------------------------------------------------------------------

TEST_F(KurvexUserPaths, TheTitleDialogShowsEveryEditOnTheChartAndCancelTakesItBack) {
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    window.resize(900, 640);
    settle();
    PLATFORM::ChartView & view = currentView(window);
    view.replot();
    const std::string before = view.shownTitle();
    ASSERT_FALSE(before.empty());
    const PLATFORM::ChartModel & chart = *view.model();

    // a double-click on the title; "T2" typed, then Cancel
    std::string whileTyped;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TTitleEditDlg &>(f);
        dialog.TitleTextMemo->setPlainText("T2");
        QApplication::processEvents();
        whileTyped = view.shownTitle();
        dialog.CancelButton->click();
    });
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), view.titleRect().center());
    settle();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    EXPECT_EQ(whileTyped, "T2") << "the title shows the text while it is typed";
    EXPECT_EQ(view.shownTitle(), before) << "Cancel shows the title as it was";
    EXPECT_EQ(chart.title.text, std::vector<std::string>{before});
}

// --- the point style dialog ----------------------------------------------------------------------------

TEST_F(KurvexUserPaths, TheSmallDotSymbolStaysADotWithADashedOutline) {
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    PLATFORM::ChartModel & chart = *window.GetChartManager().GetCurrentChart();
    window.SetPopupSeries(ChartSeriesHelpers::GetDataSeries(chart, 0));

    // the line popup's Symbol > "&Dialog...": outline style "dash", then the ninth symbol
    const auto blackIn = [](const QImage & image, const QRect & area, const QRect & except) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!except.contains(x, y) && QColor(image.pixel(x, y)) == QColor(Qt::black))
                    ++count;
        return count;
    };
    int blackInCell = -1, blackInSample = -1, samplePixels = 0;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TPointStyleDialog &>(f);
        dialog.PointLineStyleEdit->setCurrentIndex(1);      // "dash", picked
        emit dialog.PointLineStyleEdit->activated(1);
        ASSERT_EQ(dialog.PointLineStyleEdit->currentText().toStdString(), "dash");
        const QImage list = dialog.PointListImage->pixmap().toImage();
        // the ninth cell (third row, third column) holds only the dot at its centre
        const int s = (list.width() - 54) / 3, at = 2 * s + 45;
        const QPoint centre(at + s / 2, at + s / 2);
        blackInCell = blackIn(list, QRect(at + 1, at + 1, s - 2, s - 2), QRect(centre - QPoint(4, 4), QSize(9, 9)));
        dialog.PointListImageMouseUp(centre.x(), centre.y());
        const QImage sample = dialog.SampleImage->pixmap().toImage();
        samplePixels = sample.width() * sample.height();
        blackInSample = blackIn(sample, sample.rect(), QRect());
        dialog.closeWith(PLATFORM::mrCancel);
    });
    window.Command("PointDialogItem")->trigger();
    ASSERT_EQ(runner.pendingScripts(), 0u);
    EXPECT_EQ(blackInCell, 0) << "the symbol's cell is not flooded";
    EXPECT_GT(blackInSample, 0) << "the sample shows the dot";
    EXPECT_LT(blackInSample, samplePixels / 20) << "and not a black sample";
}

// --- "Open Chart" in a changed window opened on a result file ------------------------------------

TEST_F(KurvexUserPaths, SavingBeforeOpenChartNeverWritesOverTheResultFileTheWindowShows) {
    // "Kurvex temperature.out", a change, then the chart window's "Open Chart"
    const std::string before = test_support::readFile(files.temperatureSeries);
    TChart2DForm & window = openOnCommandLine(files.temperatureSeries);
    window.SetModified(true);
    ASSERT_TRUE(window.modified);
    // Yes to "Do you want to save the recent Chart?": the window has no chart
    // file yet, so the chart is saved under a name the user gives; cancelled
    boxes.answer(PLATFORM::mrYes);
    dialogs.cancel();
    window.Command("act_OpenChart")->trigger();
    settle();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("Do you want to save the recent Chart?"), std::string::npos);
    ASSERT_EQ(dialogs.calls.size(), 1u) << "Save As is offered, not the result file overwritten";
    EXPECT_EQ(dialogs.calls[0].first, PLATFORM::FileDialogs::Kind::SaveFile);
    EXPECT_EQ(dialogs.calls[0].second.defaultExt, "cht");
    EXPECT_TRUE(test_support::readFile(files.temperatureSeries) == before) << "the result file is unchanged";
    EXPECT_TRUE(window.modified) << "nothing was saved";
}
