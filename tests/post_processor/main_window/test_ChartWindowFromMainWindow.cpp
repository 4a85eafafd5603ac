// Chart windows as the post-processor's main window opens them from its
// command line (a result file, a chart file), with their own menus,
// dialogs and settings: what the chart draws after its axis unit was
// changed and the chart saved and opened again, after "Update Data" and
// the Data menu's update items read changed files again, after a value was
// edited in a chart with a fit, and where the window stays through the
// options and a chart file (that last one under a window manager that
// draws frames).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidgetItem>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TSpreadsheetForm.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/chart_window/TOptionsDialog.h"
#include "post_processor/chart_window/TProgressForm2.h"
#include "post_processor/chart_model/ProgressWindow.h"
#include "post_processor/chart_window/ChartFile.h"
#include "post_processor/styling/TFormChartLayouts.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/ChartTypeChoice.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace chart_window_from_main_window {

namespace fs = std::filesystem;
using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartView;
using PLATFORM::ModalForm;

class ChartWindowFromMainWindow : public KurvexFormFixture {
protected:
    ChartWindowFromMainWindow()
        : KurvexFormFixture("chart_from_main"), savedOptions(single::KurvexGlobals::instance()->options()) {}
    ~ChartWindowFromMainWindow() override {
        closeProgram();
        single::KurvexGlobals::instance()->options() = savedOptions;
    }

    /*! The program started on \a file as "Kurvex <file>" starts it; the
        chart window it opened, shown and drawn. */
    TChart2DForm & startOn(const std::string & file) {
        TChart2DForm & w = openOnCommandLine(file);
        EXPECT_TRUE(w.isVisible());
        redraw(w);
        return w;
    }
    /*! Runs the event loop until \a done or 10 s have passed. */
    static bool waitFor(const std::function<bool()> & done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    /*! The chart as drawn on the screen. */
    static QImage picture(TChart2DForm & w) {
        redraw(w);
        return view(w).toPixmap().toImage();
    }
    /*! Pixels of \a area within 60 of \a colour in each channel (lines are
        drawn smoothed). */
    static int pixelsNear(const QImage & image, const QRect & area, const QColor & colour) {
        int n = 0;
        const QRect r = area.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                n += std::abs(p.red() - colour.red()) <= 60 && std::abs(p.green() - colour.green()) <= 60
                     && std::abs(p.blue() - colour.blue()) <= 60;
            }
        return n;
    }
    static void trigger(TChart2DForm & w, const char * command) {
        QAction * action = w.Command(command);
        ASSERT_NE(nullptr, action) << command;
        ASSERT_TRUE(action->isEnabled()) << command;
        action->trigger();
    }

    /*! A copy of the temperature series (C over hours) that a test changes. */
    std::string ownSeries() {
        const std::string path = folder.file("own.out");
        fs::copy_file(files.temperatureSeries, path, fs::copy_options::overwrite_existing);
        return path;
    }
    /*! Appends hourly points of \a value after the last line of \a path. */
    static void appendPoints(const std::string & path, int count, double value) {
        std::ifstream in(path, std::ios::binary);
        std::vector<std::string> all;
        for (std::string line; std::getline(in, line);)
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                all.push_back(line);
        in.close();
        ASSERT_FALSE(all.empty());
        std::istringstream last(all.back());
        double t = 0;
        last >> t;
        ASSERT_FALSE(last.fail()) << all.back();
        const char separator = all.back().find('\t') != std::string::npos ? '\t' : ' ';
        std::ofstream out(path, std::ios::binary | std::ios::app);
        for (int i = 1; i <= count; ++i)
            out << (t + i) << separator << value << '\n';
    }

    /*! Kurvex started without a file, its main window shown and framed by
        the window manager; the work area (empty when no frame came). */
    QRect startFramed() {
        makeForm().show();
        if (!QTest::qWaitForWindowExposed(form.get())
            || !waitFor([&]() { return form->frameGeometry() != form->geometry(); }))
            return QRect();
        const PLATFORM::SurfaceRect work = single::KurvexGlobals::instance()->workArea();
        return QRect(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1));
    }
    /*! The cells of \a count chart windows below the main window's frame
        \a main in the work area \a area: side by side over the whole
        \a screenWidth ("Tile"), or in rows of ceil(sqrt(n)) whose last row's
        windows share the work area's width, the rows sharing the room below
        the main window ("Arrange All"). */
    static std::vector<QRect> cellsOf(bool tile, int count, const QRect & area, const QRect & main, int screenWidth) {
        const int top = main.top() + main.height() + area.top();
        const int room = area.height() - main.height() - main.top();
        const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        const int rows = (count + cols - 1) / cols;
        std::vector<QRect> cells;
        for (int i = 0; i < count; ++i) {
            if (tile) {
                cells.emplace_back(i * (screenWidth / count), top, screenWidth / count, room);
                continue;
            }
            const int row = i / cols;
            const int width = area.width() / (row == rows - 1 ? count - cols * (rows - 1) : cols);
            cells.emplace_back((i % cols) * width, top + row * (room / rows), width, room / rows);
        }
        return cells;
    }
    /*! Runs the event loop until every window's frame stands in its cell
        (at most 10 s), and 300 ms more. */
    static void waitForCells(const std::vector<TChart2DForm *> & windows, const std::vector<QRect> & cells) {
        waitFor([&]() {
            for (std::size_t i = 0; i < windows.size(); ++i)
                if (windows[i]->windowHandle()->frameGeometry() != cells[i])
                    return false;
            return true;
        });
        QTest::qWait(300);
    }

    OptionsStruct savedOptions;
};

// --- units of a chart saved and opened again -----------------------------------------------

TEST_F(ChartWindowFromMainWindow, AReopenedChartDrawsItsValuesInTheUnitOfItsAxis) {
    TChart2DForm & w = startOn(files.temperatureSeries);
    const std::vector<double> celsius = drawnValues(w);
    ASSERT_FALSE(celsius.empty());
    const double lowest = *std::min_element(celsius.begin(), celsius.end());
    const double highest = *std::max_element(celsius.begin(), celsius.end());
    ASSERT_LT(highest, 30.0) << "the series is in C";

    // Style > Axis > Left..., unit K, OK
    runner.script([](ModalForm & f) {
        auto & d = dynamic_cast<TAxisStyleDialog &>(f);
        const int k = d.UnitComboList->findText("K");
        ASSERT_GE(k, 0);
        d.UnitComboList->setCurrentIndex(k);
        emit d.UnitComboList->activated(k);
        QTest::mouseClick(d.OKButton, Qt::LeftButton);
    });
    trigger(w, "Left1MAItem");
    ASSERT_EQ(0u, runner.pendingScripts());
    const auto inKelvin = [&](TChart2DForm & window, const char * when) {
        SCOPED_TRACE(when);
        const std::vector<double> drawn = drawnValues(window);
        ASSERT_EQ(celsius.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_NEAR(celsius[i] + 273.15, drawn[i], 1e-6) << "point " << i;
        const QCPRange range = view(window).plotAxis(AxisKind::Left)->range();
        EXPECT_LE(range.lower, lowest + 273.15);
        EXPECT_GE(range.upper, highest + 273.15);
        EXPECT_GT(range.lower, 250.0) << "the axis is scaled to the values in K";
        EXPECT_NE(std::string::npos, chart(window).axis(AxisKind::Left).title.find("[K]"))
            << chart(window).axis(AxisKind::Left).title;
        // the line is drawn inside the plot at the height of its values
        const QImage image = picture(window);
        const QRect plot = view(window).axisRect()->rect();
        const QCPCurve * curve = view(window).curveOf(0);
        ASSERT_NE(nullptr, curve);
        const QCPAxis & y = *view(window).plotAxis(AxisKind::Left);
        const QCPAxis & x = *view(window).plotAxis(AxisKind::Bottom);
        const auto first = curve->data()->constBegin();
        const QPoint at(int(x.coordToPixel(first->key)), int(y.coordToPixel(first->value)));
        EXPECT_TRUE(plot.adjusted(-2, -2, 2, 2).contains(at)) << at.x() << "," << at.y();
        EXPECT_GT(pixelsNear(image, QRect(at - QPoint(3, 3), QSize(7, 7)), curve->pen().color()), 0)
            << "the line passes its first point";
    };
    inKelvin(w, "after the unit was changed");

    // File > Save as..., quit, and the program started on the chart file
    const std::string chartFile = folder.file("temperature.cht");
    dialogs.choose({chartFile});
    trigger(w, "act_SaveAsChart");
    ASSERT_TRUE(fs::exists(chartFile));
    closeProgram();

    TChart2DForm & reopened = startOn(chartFile);
    inKelvin(reopened, "after the chart file was opened");
    EXPECT_TRUE(boxes.unscripted.empty());
}

// --- reading the data again ----------------------------------------------------------------

TEST_F(ChartWindowFromMainWindow, UpdateDataRedrawsTheLineAndItsAxisWithWhatWasRead) {
    const std::string path = ownSeries();
    TChart2DForm & w = startOn(path);
    const std::size_t before = drawnValues(w).size();
    ASSERT_GT(before, 0u);
    ASSERT_LT(view(w).plotAxis(AxisKind::Left)->range().upper, 30.0);

    appendPoints(path, 3, 45.0);
    // the tool button and Ctrl+U run this action
    trigger(w, "act_UpdateData");
    const std::vector<double> drawn = drawnValues(w);
    ASSERT_EQ(before + 3, drawn.size()) << "the line is drawn with the points read";
    EXPECT_DOUBLE_EQ(45.0, drawn.back());
    EXPECT_GE(view(w).plotAxis(AxisKind::Left)->range().upper, 45.0) << "the automatic axis takes the new values";
    EXPECT_TRUE(w.IsModified());

    // the shortcut itself
    appendPoints(path, 2, 50.0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const std::vector<double> again = drawnValues(w);
    ASSERT_EQ(before + 5, again.size());
    EXPECT_GE(view(w).plotAxis(AxisKind::Left)->range().upper, 50.0);
}

TEST_F(ChartWindowFromMainWindow, AFailedRereadIsShownAsTheUpdateStatus) {
    single::KurvexGlobals::instance()->options().AllowAll = false;
    const std::string path = ownSeries();
    TChart2DForm & w = startOn(path);
    const std::vector<double> before = drawnValues(w);
    QMenu * data = w.findChild<QMenu *>("Daten1");
    QMenu * update = w.findChild<QMenu *>("mni_UpdateDataMain");
    ASSERT_NE(nullptr, data);
    ASSERT_NE(nullptr, update);

    // the file on the disk is damaged: a line that holds no numbers
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << "abc def\n";
    }
    emit data->aboutToShow();
    EXPECT_EQ("Update possible", w.StatusText(2));
    ASSERT_FALSE(update->actions().isEmpty());
    QAction * all = update->actions().back();
    ASSERT_EQ("Update all", all->text().toStdString());
    ASSERT_TRUE(all->isEnabled());
    all->trigger();
    // the creator's error text
    EXPECT_EQ("Read error for Q5 data", w.StatusText(2));
    EXPECT_EQ(before, drawnValues(w)) << "the chart keeps what it showed";

    // the first series' own item says the same
    emit data->aboutToShow();
    ASSERT_GE(update->actions().size(), 2);
    ASSERT_TRUE(update->actions().front()->isEnabled());
    w.SetStatusText(2, std::string());
    update->actions().front()->trigger();
    EXPECT_EQ("Read error for Q5 data", w.StatusText(2));

    // mended: the update succeeds and the status is the chart's state again
    fs::copy_file(files.temperatureSeries, path, fs::copy_options::overwrite_existing);
    appendPoints(path, 1, 30.0);
    emit data->aboutToShow();
    update->actions().back()->trigger();
    EXPECT_EQ("No Update necessary", w.StatusText(2));
    EXPECT_EQ(before.size() + 1, drawnValues(w).size());
}

// --- axis titles after an edit in a chart with a fit ------------------------------------------

TEST_F(ChartWindowFromMainWindow, EditingAValueKeepsTheAxisTitlesOfAChartWithAFit) {
    TChart2DForm & w = startOn(files.temperatureSeries);
    // Analyze > Approximations > Linear..., OK: the fit's lines join the chart
    runner.script([](ModalForm & f) { dynamic_cast<TLinRegForm &>(f).OkButton->click(); });
    trigger(w, "LinearAnalyze");
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_GE(ChartSeriesHelpers::GetDataSeriesCount(chart(w)), 2u);
    const std::string left = chart(w).axis(AxisKind::Left).title;
    const std::string bottom = chart(w).axis(AxisKind::Bottom).title;
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(bottom.empty());
    const QImage before = picture(w);
    const QRect leftBand = view(w).axisTitleBand(AxisKind::Left);
    const QRect bottomBand = view(w).axisTitleBand(AxisKind::Bottom);
    ASSERT_GT(test_support::countInk(before, leftBand), 20);
    ASSERT_GT(test_support::countInk(before, bottomBand), 20);

    // Data > Spreadsheet...: the series list, the measured series' sheet,
    // one value edited, OK, Yes, and the list closed with OK
    runner.script([this](ModalForm & f) {
        auto & list = dynamic_cast<TSeriesListDialog &>(f);
        runner.script([](ModalForm & s) {
            auto & sheet = dynamic_cast<TSpreadsheetForm &>(s);
            sheet.EditItem->trigger();
            sheet.DataGrid1->item(3, 2)->setText("19.5");
            sheet.OkBtn1->click();
        });
        boxes.answer(PLATFORM::mrYes);
        list.SpreadButton->click();
        list.OkButton->click();
    });
    trigger(w, "SpreadsheetDataItem");
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(0u, boxes.pendingAnswers());

    EXPECT_EQ(left, chart(w).axis(AxisKind::Left).title);
    EXPECT_EQ(bottom, chart(w).axis(AxisKind::Bottom).title);
    const QImage after = picture(w);
    EXPECT_GT(test_support::countInk(after, view(w).axisTitleBand(AxisKind::Left)), 20) << "the left title is drawn";
    EXPECT_GT(test_support::countInk(after, view(w).axisTitleBand(AxisKind::Bottom)), 20)
        << "the bottom title is drawn";
    const std::vector<double> drawn = drawnValues(w);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 19.5), drawn.end()) << "the edited value is drawn";

    // the edited data set is offered for saving when the program ends
    runner.closeWith(PLATFORM::mrCancel);
    closeProgram();
    EXPECT_EQ(0u, runner.pendingScripts());
}

// --- where the window stays ---------------------------------------------------------------------

/*! Under a window manager that draws frames (scripts/with-openbox): the
    options and a chart file keep the window's top, left, width and height
    exactly, however often they are applied. */
TEST_F(ChartWindowFromMainWindow, OptionsAndChartFilesKeepTheWindowWhereItIs) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    TChart2DForm & w = startOn(files.temperatureSeries);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // a frame around the window: its client area lies inside it
    ASSERT_TRUE(waitFor([&]() { return w.frameGeometry() != w.geometry(); }))
        << "the window manager draws no frame";
    w.move(0, 100);
    w.resize(880, 620);
    ASSERT_TRUE(waitFor([&]() { return w.x() == 0 && w.y() == 100 && w.width() == 880; }))
        << w.x() << "," << w.y() << " " << w.width() << "x" << w.height();
    const QRect placed(w.x(), w.y(), w.width(), w.height());

    const auto settled = [&]() {
        // what the window manager does with a move comes back later
        QTest::qWait(300);
        waitFor([&]() { return w.x() == placed.x() && w.y() == placed.y(); });
        return QRect(w.x(), w.y(), w.width(), w.height());
    };
    for (int i = 1; i <= 3; ++i) {
        // File > Options..., OK with nothing changed
        runner.script([&](ModalForm & f) {
            auto & d = dynamic_cast<TOptionsDialog &>(f);
            EXPECT_EQ(placed.y(), d.se_Top->value());
            EXPECT_EQ(placed.x(), d.se_Left->value());
            EXPECT_EQ(placed.width(), d.se_Width->value());
            EXPECT_EQ(placed.height(), d.se_Height->value());
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        trigger(w, "act_Options");
        EXPECT_EQ(placed, settled()) << "after the options' OK number " << i;
        const OptionsStruct & options = single::KurvexGlobals::instance()->options();
        EXPECT_EQ(placed, QRect(options.windowLeft, options.windowTop, options.windowWidth, options.windowHeight));
    }

    // saved, the program ended and started on the chart file, twice
    std::string chartFile = folder.file("placed.cht");
    dialogs.choose({chartFile});
    trigger(w, "act_SaveAsChart");
    for (int i = 1; i <= 2; ++i) {
        closeProgram();
        TChart2DForm & again = startOn(chartFile);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
        QTest::qWait(300);
        waitFor([&]() { return again.x() == placed.x() && again.y() == placed.y(); });
        EXPECT_EQ(placed, QRect(again.x(), again.y(), again.width(), again.height()))
            << "after opening the chart file number " << i;
        chartFile = folder.file("placed" + std::to_string(i) + ".cht");
        dialogs.choose({chartFile});
        trigger(again, "act_SaveAsChart");
    }
}

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

/*! Under a window manager that draws frames (scripts/with-openbox 1920x1080):
    "Arrange All" over three and over six chart windows, each opened with
    "New..." on a result file: every window's frame (title bar and borders
    included) stands in its cell of the grid below the main window's
    frame, within the work area, and no two frames overlap. Six windows
    give columns of a third of the screen (640 pixels on 1920). */
TEST_F(ChartWindowFromMainWindow, ArrangeAllPutsTheFramesInTheirCells) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    TChart2DForm & first = startOn(files.temperatureSeries);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_TRUE(waitFor([&]() { return first.frameGeometry() != first.geometry(); }))
        << "the window manager draws no frame";
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const std::vector<std::string> sources = { files.humiditySeries, files.temperatureSeries, files.humiditySeries,
                                               files.temperatureSeries, files.humiditySeries };
    const auto frameOf = [](const QWidget & w) { return w.windowHandle()->frameGeometry(); };
    const PLATFORM::SurfaceRect work = single::KurvexGlobals::instance()->workArea();
    const QRect area(QPoint(work.left, work.top), QPoint(work.right - 1, work.bottom - 1));
    for (const int count : { 3, 6 }) {
        while (static_cast<int>(form->ChartButtons().size()) < count) {
            // File > New..., a result file chosen in the file dialog
            dialogs.choose({ sources[form->ChartButtons().size() - 1] });
            form->Command("act_NewChart")->trigger();
            settle();
        }
        std::vector<TChart2DForm *> windows;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            windows.push_back(entry.window);
        ASSERT_EQ(count, static_cast<int>(windows.size()));
        for (TChart2DForm * w : windows)
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QTest::qWait(300);

        const std::vector<QRect> cells = cellsOf(false, count, area, frameOf(*form), area.width());
        form->Command("act_Arrange")->trigger();
        waitForCells(windows, cells);
        for (int i = 0; i < count; ++i) {
            const QRect f = frameOf(*windows[i]);
            EXPECT_EQ(cells[i], f) << count << " windows: window " << i << " (least width "
                                   << windows[i]->minimumSizeHint().width() << ")";
            EXPECT_TRUE(area.contains(f)) << count << " windows: window " << i << " leaves the work area";
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(f.intersects(frameOf(*windows[j])))
                    << count << " windows: window " << i << " overlaps window " << j;
        }
        if (count == 6) {
            EXPECT_EQ(640, cells[0].width());
        }
    }
}

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

#ifdef MORVENA_SOLVER_EXE
/*! Under a window manager that draws frames, on 1920 x 1080: the charts of
    both examples (the brick wall's profiles and heat flux, the wall
    corner's fields) in three and in six chart windows opened from chart
    collections by File > Open..., "Tile" and "Arrange All": every frame is
    as wide as its column and stands in it, none overlaps another or leaves
    the screen. */
TEST_F(ChartWindowFromMainWindow, TileAndArrangeAllGiveTheExamplesChartsTheirColumns) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    const std::vector<std::string> results =
        test_support::ResultFileFixture::runExamples(MORVENA_SOLVER_EXE, folder.str(), "2 d");
    const std::vector<std::string> sources = { results[0] + "/temperature.out", results[1] + "/temperature.out",
                                               results[0] + "/heatflux_inside.out", results[1] + "/relhum.out",
                                               results[0] + "/relhum.out", results[1] + "/temperature.out" };
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    const QRect area = startFramed();
    ASSERT_FALSE(area.isEmpty()) << "the window manager draws no frame";
    const auto frameOf = [](const QWidget & w) { return w.windowHandle()->frameGeometry(); };
    for (const int count : { 3, 6 }) {
        {
            // File > Open..., a chart collection of three result files (one a
            // line) chosen; a field or profile opens as colour map
            const std::size_t first = form->ChartButtons().size();
            const std::string collection = folder.str() + "/charts" + std::to_string(count) + ".chcol";
            std::ofstream out(collection);
            for (std::size_t i = first; i < static_cast<std::size_t>(count); ++i) {
                out << sources[i] << "\n";
                if (sources[i].find("heatflux") == std::string::npos)
                    chooseColourMap();
            }
            out.close();
            dialogs.choose({ collection });
            form->Command("act_LoadChart")->trigger();
            settle();
        }
        std::vector<TChart2DForm *> windows;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            windows.push_back(entry.window);
        ASSERT_EQ(count, static_cast<int>(windows.size()));
        for (TChart2DForm * w : windows)
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        for (const char * command : { "act_Tile", "act_Arrange" }) {
            SCOPED_TRACE(std::string(command) + ", " + std::to_string(count) + " windows");
            form->Command(command)->trigger();
            QTest::qWait(500);
            const QRect main = frameOf(*form);
            const int top = main.top() + main.height() + area.top();
            for (int i = 0; i < count; ++i) {
                const QRect f = frameOf(*windows[i]);
                int width = 0, left = 0;
                if (std::string(command) == "act_Tile") {
                    // the full screen width shared by all
                    width = QGuiApplication::primaryScreen()->geometry().width() / count;
                    left = i * width;
                } else {
                    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
                    const int rows = (count + cols - 1) / cols;
                    const int row = i / cols;
                    width = area.width() / (row == rows - 1 ? count - cols * (rows - 1) : cols);
                    left = (i % cols) * width;
                    EXPECT_EQ(top + row * ((area.height() - main.height() - main.top()) / rows), f.top()) << i;
                }
                EXPECT_EQ(width, f.width()) << "window " << i << " (least width "
                                            << windows[i]->minimumSizeHint().width() << ")";
                EXPECT_EQ(left, f.left()) << "window " << i;
                EXPECT_LE(f.right(), area.right()) << "window " << i << " leaves the screen";
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(f.intersects(frameOf(*windows[j]))) << "window " << i << " overlaps window " << j;
            }
        }
    }
}
#endif

/*! Under a window manager that draws frames: File > New... on a result
    file opens a chart window whose frame stands below the main window's
    frame at the screen's left edge, its left border on the screen (not a
    border's width left of it), and on the work area (on a low screen the
    window is shortened). */
TEST_F(ChartWindowFromMainWindow, ANewWindowsFrameStandsBelowTheMainWindowAtTheLeftEdge) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    // Kurvex started without a file
    makeForm().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(waitFor([&]() { return form->frameGeometry() != form->geometry(); }))
        << "the window manager draws no frame";
    dialogs.choose({ files.temperatureSeries });
    form->Command("act_NewChart")->trigger();
    settle();
    ASSERT_EQ(1u, form->ChartButtons().size());
    TChart2DForm & w = *form->ChartButtons().back().window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(waitFor([&]() { return w.windowHandle()->frameGeometry() != w.windowHandle()->geometry(); }));
    QTest::qWait(300);
    const QRect main = form->windowHandle()->frameGeometry();
    const QRect frame = w.windowHandle()->frameGeometry();
    EXPECT_EQ(0, frame.left()) << "frame at " << frame.left() << ", " << frame.top();
    EXPECT_EQ(main.top() + main.height(), frame.top()) << "frame at " << frame.left() << ", " << frame.top();
    // on the work area, its status bar seen, also on a low screen
    const QRect work = PLATFORM::WindowFrame::workArea();
    EXPECT_TRUE(work.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << " x "
                                      << frame.height() << " on a work area of " << work.width() << " x "
                                      << work.height();
    EXPECT_TRUE(w.StatusBar->isVisible());
}

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

#ifdef MORVENA_SOLVER_EXE
/*! Under a window manager that draws frames, on the screen the test runs on
    (1280 x 800, 1366 x 768, 1920 x 1080 and 2560 x 1440 in CTest): 1 to 16
    chart windows of both examples' results (line charts, surface charts and colour maps),
    opened from chart collections by File > Open..., then "Tile" and
    "Arrange All": every frame stands exactly in its cell on the screen and
    overlaps no other (down to columns of 80 pixels and rows of 131), and every chart
    still draws its picture there: a surface chart its box and surface, a
    line chart its line and a colour map its colours in a plot of a third
    of its width and height at least. */
TEST_F(ChartWindowFromMainWindow, TileAndArrangeAllPutEveryFrameInItsCellAtAnyCount) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    const std::vector<std::string> results =
        test_support::ResultFileFixture::runExamples(MORVENA_SOLVER_EXE, folder.str(), "2 d");
    // a profile and a field as surface charts, a field as colour map, and
    // time series as line charts
    struct Source {
        std::string file;
        int type;   // the chart type picked (0: a time series, no question)
    };
    const std::vector<Source> kinds = { { results[1] + "/temperature.out", ChartTypeChoice::Surface },
                                        { results[0] + "/heatflux_inside.out", 0 },
                                        { results[0] + "/temperature.out", ChartTypeChoice::Surface },
                                        { results[1] + "/relhum.out", ChartTypeChoice::Image } };
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    const QRect area = startFramed();
    ASSERT_FALSE(area.isEmpty()) << "the window manager draws no frame";
    const auto frameOf = [](const QWidget & w) { return w.windowHandle()->frameGeometry(); };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::vector<int> types;
    for (int count = 1; count <= 16; ++count) {
        {
            // File > Open..., a chart collection of the files still missing
            const std::size_t first = form->ChartButtons().size();
            const std::string collection = folder.str() + "/charts" + std::to_string(count) + ".chcol";
            std::ofstream out(collection);
            for (std::size_t i = first; i < static_cast<std::size_t>(count); ++i) {
                const Source & source = kinds[i % kinds.size()];
                out << source.file << "\n";
                types.push_back(source.type);
                if (source.type != 0)
                    runner.script([type = source.type](ModalForm & f) {
                        auto & dialog = dynamic_cast<TChartTypeSelection &>(f);
                        QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
                        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
                    });
            }
            out.close();
            dialogs.choose({ collection });
            form->Command("act_LoadChart")->trigger();
            settle();
            ASSERT_EQ(0u, runner.pendingScripts());
        }
        std::vector<TChart2DForm *> windows;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            windows.push_back(entry.window);
        ASSERT_EQ(count, static_cast<int>(windows.size())) << boxTexts();
        for (TChart2DForm * w : windows)
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        for (const char * command : { "act_Tile", "act_Arrange" }) {
            const std::string trace = std::string(command) + ", " + std::to_string(count) + " windows on "
                                      + std::to_string(screen.width()) + " x " + std::to_string(screen.height());
            SCOPED_TRACE(trace);
            const std::vector<QRect> cells =
                cellsOf(std::string(command) == "act_Tile", count, area, frameOf(*form), screen.width());
            form->Command(command)->trigger();
            waitForCells(windows, cells);
            for (int i = 0; i < count; ++i) {
                const QRect f = frameOf(*windows[i]);
                const QSize least = windows[i]->minimumSizeHint().expandedTo(windows[i]->minimumSize());
                EXPECT_EQ(cells[i], f) << "window " << i << " (least size " << least.width() << " x "
                                       << least.height() << ")";
                EXPECT_TRUE(screen.contains(f)) << "window " << i << " leaves the screen";
                for (int j = 0; j < i; ++j)
                    EXPECT_FALSE(f.intersects(frameOf(*windows[j]))) << "window " << i << " overlaps window " << j;
                // the chart draws what fits into its cell
                ChartView & v = view(*windows[i]);
                const QImage image = picture(*windows[i]);
                if (types[i] == ChartTypeChoice::Surface) {
                    // its box, axes and surface besides the title
                    const int ink = test_support::countInk(image, image.rect())
                                    - test_support::countInk(image, v.titleRect());
                    EXPECT_GT(ink, image.width() * image.height() / 100)
                        << "window " << i << ": the surface chart draws nothing in " << image.width() << " x "
                        << image.height();
                } else {
                    // a line chart or colour map: a plot of a third of the
                    // view each way at least, a line drawn across it in its
                    // colour, a colour map in the colours of its values
                    const QRect plot = v.axisRect()->rect();
                    EXPECT_GE(plot.width(), image.width() / 3)
                        << "window " << i << ": a plot " << plot.width() << " wide in a view of " << image.width();
                    EXPECT_GE(plot.height(), image.height() / 3)
                        << "window " << i << ": a plot " << plot.height() << " high in a view of " << image.height();
                    if (types[i] == 0) {
                        const PLATFORM::ChartSeries & line = chart(*windows[i]).series(0);
                        const int ink = plot.isValid()
                                            ? test_support::countColour(image, plot, line.penColor() & 0xFFFFFF, 60)
                                            : 0;
                        EXPECT_GE(ink, std::max(3, plot.width() / 2))
                            << "window " << i << ": the line is not drawn in a plot of " << plot.width() << " x "
                            << plot.height();
                    } else if (plot.isValid()) {
                        EXPECT_NO_THROW(test_support::checkChartPicture(v, image, chart(*windows[i]),
                                                                        "window " + std::to_string(i)));
                    } else {
                        ADD_FAILURE() << "window " << i << ": the colour map has no plot";
                    }
                }
            }
            // the screen's picture for a look, where asked for
            if (const char * shots = std::getenv("MORVENA_TEST_PICTURES"))
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    QString("%1/arrange_%2_%3_%4.png").arg(shots, command).arg(count).arg(screen.width()));
        }
    }
}
#endif

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

/*! Under a window manager that draws frames: a chart window saved to a
    chart file and the program started on that file again reopens with the
    same frame and client size, for a window left where Kurvex placed it
    (its frame right below the main window's, at the left edge) and for one
    the window manager moved and sized; and the first placement of the
    window of "Kurvex <result file>" is the same at every start. */
TEST_F(ChartWindowFromMainWindow, AChartFileReopensTheWindowWhereItWasLeft) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    const auto frameOf = [](const QWidget & w) { return w.windowHandle()->frameGeometry(); };
    // what the window manager does with a placing comes back later: the
    // frame once it has stood still for 300 ms (at most 5 s)
    const auto settledFrame = [&](const QWidget & w) {
        QRect last = frameOf(w);
        QElapsedTimer clock;
        clock.start();
        QElapsedTimer still;
        still.start();
        while (clock.elapsed() < 5000 && still.elapsed() < 300) {
            QTest::qWait(20);
            if (frameOf(w) != last) {
                last = frameOf(w);
                still.restart();
            }
        }
        return last;
    };
    struct Case {
        const char * name;
        bool moved;     // moved and sized by the window manager, else left where Kurvex put it
    };
    int n = 0;
    for (const Case & c : { Case{ "left where Kurvex placed it", false }, Case{ "moved by the window manager", true } }) {
        SCOPED_TRACE(c.name);
        std::vector<QRect> firstPlaces;
        for (int start = 0; start < (c.moved ? 1 : 3); ++start) {
            closeProgram();
            PLATFORM::WindowFrame::forgetFrame();
            TChart2DForm & w = startOn(files.temperatureSeries);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            ASSERT_TRUE(waitFor([&]() { return w.frameGeometry() != w.geometry(); }))
                << "the window manager draws no frame";
            const QRect placed = settledFrame(w);
            const QRect main = settledFrame(*form);
            firstPlaces.push_back(placed);
            if (!c.moved) {
                EXPECT_EQ(main.top() + main.height(), placed.top())
                    << "start " << start << ": frame at " << placed.left() << ", " << placed.top()
                    << ", the main window's frame " << main.top() << " + " << main.height();
                EXPECT_EQ(0, placed.left()) << "start " << start;
            }
        }
        for (std::size_t i = 1; i < firstPlaces.size(); ++i)
            EXPECT_EQ(firstPlaces[0], firstPlaces[i]) << "the first placement at start " << i;
        TChart2DForm & w = *form->ChartButtons().front().window;
        if (c.moved) {
            w.windowHandle()->setFramePosition(QPoint(37, 251));
            w.resize(870, 610);
            settledFrame(w);
        }
        const QRect frame = settledFrame(w);
        const QSize client = w.size();

        // File > Save As..., the program ended and started on the chart file, twice
        std::string chartFile = folder.file("left" + std::to_string(n++) + ".cht");
        dialogs.choose({ chartFile });
        trigger(w, "act_SaveAsChart");
        for (int i = 1; i <= 2; ++i) {
            closeProgram();
            PLATFORM::WindowFrame::forgetFrame();
            TChart2DForm & again = startOn(chartFile);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
            EXPECT_EQ(frame, settledFrame(again)) << "after opening the chart file number " << i;
            EXPECT_EQ(client, again.size()) << "after opening the chart file number " << i;
            chartFile = folder.file("left" + std::to_string(n++) + ".cht");
            dialogs.choose({ chartFile });
            trigger(again, "act_SaveAsChart");
        }
    }
}

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

/*! The real progress window, which takes a picture of itself from the
    screen each time its bar is set while it is shown (the first few times):
    the GUI thread is busy with the read or write then, as the user's is. */
class ScreenShotProgressForm : public TProgressForm2 {
public:
    struct Shot {
        std::string caption;
        int         position = 0;
        QImage      frame;      ///< the window as the screen shows it, frame included
        QRect       client;     ///< its client area within the picture
        QColor      bar;        ///< the colour of the bar's filled part
    };
    static std::vector<Shot> & shots() {
        static std::vector<Shot> all;
        return all;
    }

    /*! Every caption and position shown, in their order. */
    static std::vector<std::pair<std::string, int>> & positions() {
        static std::vector<std::pair<std::string, int>> all;
        return all;
    }

    void setPosition(int percent) override {
        TProgressForm2::setPosition(percent);
        if (QWidget::isVisible())
            positions().emplace_back(caption(), position());
        if (!QWidget::isVisible() || shots().size() >= 6)
            return;
        // the window manager, another process, draws the title bar meanwhile
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        Shot shot;
        shot.caption = caption();
        shot.position = position();
        const QRect frame = windowHandle()->frameGeometry();
        const QRect client = windowHandle()->geometry();
        shot.frame = QGuiApplication::primaryScreen()
                         ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
        shot.client = client.translated(-frame.topLeft());
        shot.bar = pb_1->palette().color(QPalette::Highlight);
        shots().push_back(shot);
    }
};

/*! Under a window manager that draws frames: the progress window of a
    read (Data > Add Data, Import Data), a write (File > Save As...) and a
    chart file's read ("Kurvex <chart file>") is drawn on the screen while
    the GUI thread works: its inside is the bar (its filled part as far as
    the position says), not black, and its title bar shows the caption. */
TEST_F(ChartWindowFromMainWindow, TheProgressWindowIsDrawnWhileTheWorkRuns) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    ProgressWindow::setFactory([]() { return std::unique_ptr<ProgressWindow>(new ScreenShotProgressForm); });
    struct FactoryReset {
        ~FactoryReset() { ProgressWindow::setFactory(nullptr); }
    } reset;
    const std::string second = folder.file("imported.out");
    fs::copy_file(files.temperatureSeries, second);
    const std::string chartFile = folder.file("progress.cht");
    const std::vector<std::pair<std::string, std::function<void()>>> paths = {
        { "Data > Add Data, Import Data", [&]() {
              TChart2DForm & w = startOn(files.temperatureSeries);
              ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
              dialogs.choose({ second });
              runner.script([](ModalForm & f) {
                  auto & dialog = dynamic_cast<TChangeDatDlg &>(f);
                  dialog.DatOpenBtn->click();
                  dialog.DatCancelBtn->click();
              });
              trigger(w, "act_AddData");
              EXPECT_EQ(0u, runner.pendingScripts());
          } },
        { "File > Save As...", [&]() {
              TChart2DForm & w = *form->ChartButtons().front().window;
              dialogs.choose({ chartFile });
              trigger(w, "act_SaveAsChart");
              ASSERT_TRUE(fs::exists(chartFile));
              // the two series' data sets written: the bar moves with them
              std::vector<int> written;
              for (const auto & p : ScreenShotProgressForm::positions())
                  if (p.first == "Saving 2D-Data")
                      written.push_back(p.second);
              EXPECT_NE(written.end(), std::find(written.begin(), written.end(), 50))
                  << "the bar stands still while the data sets are written";
          } },
        { "Kurvex <chart file>", [&]() {
              closeProgram();
              TChart2DForm & w = startOn(chartFile);
              ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
          } },
    };
    for (const auto & path : paths) {
        SCOPED_TRACE(path.first);
        ScreenShotProgressForm::shots().clear();
        ScreenShotProgressForm::positions().clear();
        path.second();
        ASSERT_FALSE(ScreenShotProgressForm::shots().empty()) << "no progress window was shown";
        for (const ScreenShotProgressForm::Shot & shot : ScreenShotProgressForm::shots()) {
            SCOPED_TRACE("\"" + shot.caption + "\" at " + std::to_string(shot.position) + " %");
            if (const char * pictures = std::getenv("MORVENA_TEST_PICTURES"))
                shot.frame.save(QString("%1/progress_%2_%3.png")
                                    .arg(pictures, QString::fromStdString(shot.caption).trimmed())
                                    .arg(shot.position));
            const QRect client = shot.client.intersected(shot.frame.rect());
            ASSERT_FALSE(client.isEmpty());
            int black = 0, filled = 0;
            const int filledEnd = client.left() + client.width() * shot.position / 100;
            for (int y = client.top(); y <= client.bottom(); ++y)
                for (int x = client.left(); x <= client.right(); ++x) {
                    const QColor p = shot.frame.pixelColor(x, y);
                    black += p.red() < 24 && p.green() < 24 && p.blue() < 24;
                    filled += x < filledEnd && std::abs(p.red() - shot.bar.red()) <= 40
                              && std::abs(p.green() - shot.bar.green()) <= 40
                              && std::abs(p.blue() - shot.bar.blue()) <= 40;
                }
            const int area = client.width() * client.height();
            EXPECT_LT(black, area / 20) << "the window's inside is black";
            if (shot.position >= 5) {
                EXPECT_GT(filled, (filledEnd - client.left()) * client.height() / 3)
                    << "the bar's filled part is not drawn";
            }
            // the caption in the title bar: pixels of other colours than the bar's own
            const QRect title(0, 0, shot.frame.width(), client.top());
            ASSERT_GT(title.height(), 4) << "no title bar";
            std::map<QRgb, int> colours;
            for (int y = title.top(); y < title.bottom(); ++y)
                for (int x = title.left(); x < title.right(); ++x)
                    ++colours[shot.frame.pixel(x, y)];
            int most = 0;
            for (const auto & c : colours)
                most = std::max(most, c.second);
            EXPECT_GT(title.width() * title.height() - most, 30) << "the title bar shows no caption";
        }
    }
}

} // namespace chart_window_from_main_window

namespace chart_window_from_main_window {

/*! Under a window manager that draws frames, on the screen the test runs on
    (1280 x 800, 1366 x 768, 1920 x 1080 and 2560 x 1440 in CTest): a chart
    window stands on the work area, its status bar seen, whichever way it was
    opened or placed: on a data file, from a chart collection, from a chart
    file (File > Open...) kept on a larger screen or at the lower edge of one
    as high as this, and after a layout of a larger screen was applied. */
TEST_F(ChartWindowFromMainWindow, EveryWayOfOpeningOrPlacingAWindowKeepsItsFrameOnTheWorkArea) {
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with a window manager that draws frames (scripts/with-openbox)";
    const QRect area = startFramed();
    ASSERT_FALSE(area.isEmpty()) << "the window manager draws no frame";
    const QRect mainFrame = form->windowHandle()->frameGeometry();
    const auto closeCharts = [&]() {
        unmodify();
        std::vector<TChart2DForm *> windows;
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
            windows.push_back(entry.window);
        for (TChart2DForm * w : windows)
            w->close();
        settle();
    };
    // a chart file of the temperature series whose window was kept at
    // \a state (saved by a window on another screen)
    const auto chartFileAt = [&](const std::string & name, const ChartFileWindowState & state) {
        dialogs.choose({ files.temperatureSeries });
        form->Command("act_NewChart")->trigger();
        settle();
        TChart2DForm & w = *form->ChartButtons().back().window;
        const std::string path = folder.file(name);
        ChartFile(w.GetChartManager(), w.GetDataManager(), boxes).SaveChartFile(ZBL::Path(path), state);
        closeCharts();
        return path;
    };
    const int low = area.height();
    std::vector<std::string> chartFiles;
    struct Way {
        const char * name;
        std::function<void()> open;
    };
    const std::vector<Way> ways = {
        { "a data file (File > New...)",
          [&]() {
              dialogs.choose({ files.temperatureSeries });
              form->Command("act_NewChart")->trigger();
          } },
        { "a chart collection of four (File > Open...)",
          [&]() {
              const std::string collection = folder.file("four.chcol");
              std::ofstream out(collection);
              for (int i = 0; i < 4; ++i)
                  out << files.temperatureSeries << "\n";
              out.close();
              dialogs.choose({ collection });
              form->Command("act_LoadChart")->trigger();
          } },
        { "chart files kept on a larger screen, below the main window as high as the screen, above and left of "
          "the screen, a few pixels higher than the screen and reaching below it (File > Open...)",
          [&]() {
              const std::vector<ChartFileWindowState> kept = {
                  { 300, 700, 2400, 1500, false },
                  { mainFrame.top() + mainFrame.height(), 0, 1200, low, false },
                  { -500, -900, 1000, 600, false },
                  { 0, 0, 1200, low - 10, false },
                  { 0, 0, 1200, low - 1, false },
                  { low / 2, 10, 900, low / 2 + 15, false } };
              for (std::size_t i = 0; i < kept.size(); ++i)
                  chartFiles.push_back(chartFileAt("kept" + std::to_string(i) + ".cht", kept[i]));
              for (const std::string & chart : chartFiles) {
                  dialogs.choose({ chart });
                  form->Command("act_LoadChart")->trigger();
                  settle();
              }
          } },
        { "a layout of a larger screen applied (Chart > Layouts > Apply Layout...)",
          [&]() {
              dialogs.choose({ files.temperatureSeries });
              form->Command("act_NewChart")->trigger();
              settle();
              TChart2DForm & w = *form->ChartButtons().back().window;
              ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
              ChartModel & chart = *w.GetChartManager().GetCurrentChart();
              const int width = chart.windowWidth;
              const int height = chart.windowHeight;
              chart.windowWidth = 2400;
              chart.windowHeight = 1500;
              w.layoutManager.StoreLayout("Large", chart);
              chart.windowWidth = width;
              chart.windowHeight = height;
              runner.script([](ModalForm & f) {
                  auto & dialog = dynamic_cast<TFormChartLayouts &>(f);
                  dialog.cbb_Layouts->setCurrentText("Large");
                  dialog.cbb_LayoutsChange();
                  QTest::mouseClick(dialog.btn_Ok, Qt::LeftButton);
              });
              w.Command("act_SetLayout")->trigger();
          } },
        { "the same chart files on the command line (\"Kurvex <file>\", each a new start)",
          [&]() {
              for (const std::string & chart : chartFiles) {
                  closeProgram();
                  makeForm();
                  ASSERT_TRUE(form->openCommandLineFile(ZBL::Path(chart), false, nullptr));
                  form->show();
                  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
                  settle();
                  ASSERT_EQ(1u, form->ChartButtons().size()) << chart;
                  TChart2DForm & w = *form->ChartButtons().front().window;
                  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
                  ASSERT_TRUE(waitFor([&]() { return w.windowHandle()->frameGeometry() != w.windowHandle()->geometry(); }));
                  QTest::qWait(400);
                  const QRect frame = w.windowHandle()->frameGeometry();
                  EXPECT_TRUE(area.contains(frame)) << chart << ": frame " << frame.x() << "," << frame.y() << " "
                                                    << frame.width() << " x " << frame.height() << " (bottom "
                                                    << frame.y() + frame.height() << ") on a work area of "
                                                    << area.width() << " x " << area.height();
              }
          } },
    };
    for (const Way & way : ways) {
        SCOPED_TRACE(std::string(way.name) + " on " + std::to_string(area.width()) + " x " + std::to_string(low));
        way.open();
        settle();
        ASSERT_FALSE(form->ChartButtons().empty()) << boxTexts();
        for (const TKurvexForm::ChartButton & entry : form->ChartButtons()) {
            TChart2DForm & w = *entry.window;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            ASSERT_TRUE(waitFor([&]() { return w.windowHandle()->frameGeometry() != w.windowHandle()->geometry(); }));
            // the frame as the window manager settles it
            QTest::qWait(400);
            const QRect frame = w.windowHandle()->frameGeometry();
            EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                              << " x " << frame.height() << " (bottom " << frame.y() + frame.height()
                                              << ") on a work area of " << area.width() << " x " << area.height();
            EXPECT_TRUE(w.StatusBar->isVisible());
        }
        closeCharts();
    }
}

} // namespace chart_window_from_main_window
