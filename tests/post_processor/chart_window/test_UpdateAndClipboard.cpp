// The chart window's data update, clipboard, line and live-update commands,
// and the rules behind them (update submenu, wind rose, field-series
// conversion codes).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PictureEncoder.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_window/BackgroundPicture.h"
#include "post_processor/chart_window/CopyDataHelper.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "platform/gui/ChartView.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/chart_window/FieldSeriesConversion.h"
#include "post_processor/chart_window/UpdateMenuModel.h"
#include "post_processor/chart_window/WindRose.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/post_processor/chart_window/PictureSamples.h"
#include "tests/support/GuiTestApplication.h"

namespace fs = std::filesystem;

namespace {

// --- rules ------------------------------------------------------------------------------

TEST(UpdateMenuModel, ItemsAreEnabledByStateUnlessNeedlessUpdatesAreAllowed) {
    // The number in each series is its update state: 0 means nothing to fetch, 1 means an update
    // is due. Only "b" in the second list is due, so a result that mixes up the two series shows
    // at once.
    const std::vector<UpdateMenuModel::Series> idle = {{"a", 0}, {"b", 0}};
    const std::vector<UpdateMenuModel::Series> oneDue = {{"a", 0}, {"b", 1}};
    struct Case {
        const std::vector<UpdateMenuModel::Series> * series;
        bool allowAll;
        std::vector<bool> enabled;      // the series' items, then "Update all"
    };
    // Expected flags are one per series plus one for the closing item. With only "b" due the
    // result is false, true, true: a single due series is enough to enable "Update all". Allowing
    // needless updates enables everything, even for the idle list.
    const std::vector<Case> cases = {
        {&idle, false, {false, false, false}},
        {&idle, true, {true, true, true}},
        {&oneDue, false, {false, true, true}},
    };
    for (const Case & c : cases) {
        const std::vector<UpdateMenuModel::Item> items = UpdateMenuModel::Items(*c.series, c.allowAll);
        ASSERT_EQ(c.enabled.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(c.enabled[i], items[i].enabled) << i << " allowAll " << c.allowAll;
        // The tag of a series' item is its index, so "b" carries 1. The closing item carries -1,
        // which can't collide with an index.
        EXPECT_EQ("b", items[1].caption);
        EXPECT_EQ(1, items[1].tag);
        EXPECT_EQ("Update all", items.back().caption);
        EXPECT_EQ(-1, items.back().tag);
    }
    EXPECT_EQ(std::vector<int>({1}), UpdateMenuModel::SeriesToUpdate(oneDue, false));
    EXPECT_TRUE(UpdateMenuModel::SeriesToUpdate(idle, false).empty());
}

TEST(FieldSeriesConversion, CodesFollowTheTableOfNewAndOldKinds) {
    // Rows are the new kinds 2 to 5 and columns the old kinds 1 to 5, hence the offsets n - 2 and
    // o - 1 below. Equal kinds give 2 and old kind 1 gives 3 throughout. The table isn't
    // symmetric: from 4 to 5 the code is 2, but from 5 to 4 it is 0.
    const int expected[4][5] = {
        {3, 2, 5, 6, 6}, {3, 4, 2, 6, 6}, {3, 4, 5, 2, 0}, {3, 4, 5, 2, 2},
    };
    for (int n = 2; n <= 5; ++n)
        for (int o = 1; o <= 5; ++o)
            EXPECT_EQ(expected[n - 2][o - 1], FieldSeriesConversion::Code(n, o)) << n << " from " << o;
    // Two entries spelled out as calls to pin the argument order, new kind first. With the
    // arguments swapped they would give 2 instead of 0 and 4 instead of 6.
    EXPECT_EQ(0, FieldSeriesConversion::Code(4, 5));
    EXPECT_EQ(6, FieldSeriesConversion::Code(2, 4));
    // Each pair has one argument just outside its range. New kind 1 is refused although old kind 1
    // is accepted, because the new kinds start at 2.
    for (auto bad : {std::make_pair(1, 2), std::make_pair(6, 2), std::make_pair(3, 0), std::make_pair(3, 6)})
        EXPECT_EQ(-1, FieldSeriesConversion::Code(bad.first, bad.second));
}

// A line break at the very end yields no extra empty element, so the row counts below hold for
// text that ends with one. A carriage return stays part of its line.
std::vector<std::string> lines(const std::string & text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

TEST(WindRose, DirectionsFallIntoTenDegreeBinsWithHalvesGoingDown) {
    WindRose rose;
    // Divided by ten these give 0, 0.4, 0.5, 0.6 and 35.5. The halves go down, so 0, 4 and 5 share
    // bin 0, 6 goes to bin 1 and 355 to bin 35. Three of five values make 60 percent, one of five
    // makes 20.
    for (double d : {0.0, 4.0, 5.0, 6.0, 355.0})
        rose.Add(d);
    const std::vector<std::string> text = lines(rose.Text());
    // There are 37 rows, for 0 to 360 in steps of ten. North has two of them, since 360 keeps a
    // row of its own and isn't added to 0.
    ASSERT_EQ(37u, text.size());
    EXPECT_EQ("0 60", text[0]);
    EXPECT_EQ("10 20", text[1]);
    for (int k = 2; k < 35; ++k)
        EXPECT_EQ(std::to_string(k * 10) + " 0", text[static_cast<std::size_t>(k)]);
    EXPECT_EQ("350 20", text[35]);
    EXPECT_EQ("360 0", text[36]);
}

TEST(WindRose, DirectionsOutsideTheCircleAreNotCountedAndNoValuesAreRefused) {
    WindRose rose;
    // -6 is -0.6 in bins and rounds to -1, while 366 is 36.6 and rounds to 37. Both lie just
    // outside the bins 0 to 36.
    for (double d : {-6.0, 366.0, 1000.0})
        rose.Add(d);
    EXPECT_EQ(0u, rose.Total());
    // The exception is caught by hand because EXPECT_THROW would check only its type, and the
    // message matters here too.
    try {
        rose.Text();
        FAIL() << "a rose without values was written";
    }
    catch (std::logic_error & e) {
        EXPECT_STREQ("No values", e.what());
    }
    rose.Add(-5.0);     // -0.5 goes down to -1: outside
    rose.Add(365.0);    // 36.5 goes down to 36
    // Of the two values at the edge only 365 counts, and it lands in the last bin, 36.
    EXPECT_EQ(1u, rose.Total());
    EXPECT_EQ(1u, rose.Count(36));
}

// --- the window -------------------------------------------------------------------------

/*! Appends \a count hourly points after the last line of result file \a path. */
void appendPoints(const std::string & path, int count) {
    // Reads the whole file to find its last row, then continues time and value from there by one
    // per new row. The file must end with a line break, because the first new row is written
    // directly behind its last byte. Binary mode keeps the existing line ends as they are.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::vector<std::string> all = lines(text);
    // Blank lines at the end are dropped from the copy in memory only, to reach the last row that
    // holds numbers. The file itself isn't shortened.
    while (!all.empty() && all.back().find_first_not_of(" \t\r") == std::string::npos)
        all.pop_back();
    // A failed ASSERT leaves only this helper, and the calling test runs on. It is also the reason
    // for the void return type, which the macro needs.
    ASSERT_FALSE(all.empty());
    std::istringstream last(all.back());
    double t = 0, v = 0;
    last >> t >> v;
    ASSERT_FALSE(last.fail()) << all.back();
    // New rows use the separator of the last row, so the grown file stays uniform: a tab if that
    // row has one, otherwise a space.
    const char separator = all.back().find('\t') != std::string::npos ? '\t' : ' ';
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int i = 1; i <= count; ++i)
        out << (t + i) << separator << (v + i) << '\n';
}

class UpdateAndClipboard : public ChartWindowTest {
protected:
    // The fixture replaces the clipboard with a recording one and sets the two options the tests
    // depend on. Windows take their seams when they are made, so this has to happen before the
    // first window is built.
    UpdateAndClipboard() {
        seams.clipboard = &clipboard;
        options().AllowAll = false;
        options().LiveUpdateTime = 20;
    }
    // The options belong to a singleton that outlives the test. Without putting them back,
    // AllowAll and LiveUpdateTime would leak into whatever test runs next.
    ~UpdateAndClipboard() override { options() = saved; }

    // Returns a reference into the singleton, so an assignment through it takes effect for the
    // windows under test at once.
    static OptionsStruct & options() { return single::KurvexGlobals::instance()->options(); }

    /*! A copy of the temperature series that the test may change. */
    std::string ownSeries(const std::string & name = "own.out") {
        // Tests that append rows or delete the file work on a copy, which leaves the common sample
        // unchanged for the others. A test that needs several files at the same time must give
        // them different names, as an existing copy is overwritten.
        const std::string path = folder.str() + "/" + name;
        fs::copy_file(files.temperatureSeries, path, fs::copy_options::overwrite_existing);
        return path;
    }
    TChart2DForm * windowWith(const std::vector<std::string> & paths) {
        TChart2DForm * w = makeWindow();
        std::vector<ZBL::Path> list;
        for (const std::string & p : paths)
            list.emplace_back(p);
        // LoadDataFiles returns 0 on success. The check is an EXPECT because ASSERT can't be used
        // in a function that returns a value, so the window is returned even after a failure.
        EXPECT_EQ(0, w->LoadDataFiles(list));
        return w;
    }
    // Looks the series up afresh on each call, so that a test needn't keep a series pointer across
    // an update. The result is null if the window has no current chart.
    static PLATFORM::ChartSeries * dataSeries(TChart2DForm & w, std::size_t i) {
        PLATFORM::ChartModel * chart = w.GetChartManager().GetCurrentChart();
        return chart != nullptr ? ChartSeriesHelpers::GetDataSeries(*chart, i) : nullptr;
    }
    /*! Runs the event loop until \a done or 10 s have passed. */
    static bool waitFor(const std::function<bool()> & done) {
        // Events are processed here because the refill has to reach the window through its event
        // loop, and the short sleep leaves time to the update thread. The condition is evaluated
        // once more at the end, so one that comes true in the last round still counts. A condition
        // that stays false costs the full 10 s.
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    PLATFORM::RecordingClipboard    clipboard;
    // Member initialisers run before the constructor body, so this copy holds the options as they
    // were before the fixture changed them.
    OptionsStruct                   saved = options();
};

TEST_F(UpdateAndClipboard, TheUpdateSubmenuFollowsTheStateOfEachSeries) {
    const std::string path = ownSeries();
    TChart2DForm * w = windowWith({path});
    QMenu * data = w->findChild<QMenu *>("Daten1");
    QMenu * update = w->findChild<QMenu *>("mni_UpdateDataMain");
    ASSERT_NE(nullptr, update);

    // The menu isn't really opened, so its signal is sent by hand. The items and their states are
    // brought up to date in response to it, and the tests therefore repeat it after every change
    // of options or file.
    emit data->aboutToShow();
    // One series gives two items: its own and "Update all".
    ASSERT_EQ(2, update->actions().size());
    EXPECT_FALSE(update->actions()[0]->isEnabled());
    EXPECT_FALSE(update->actions()[1]->isEnabled());
    EXPECT_EQ("Update all", update->actions()[1]->text().toStdString());
    EXPECT_FALSE(w->Command("mni_UpdateDataMain")->isEnabled());
    EXPECT_EQ("No Update necessary", w->StatusText(2));

    options().AllowAll = true;
    emit data->aboutToShow();
    EXPECT_TRUE(update->actions()[1]->isEnabled());
    EXPECT_TRUE(w->Command("mni_UpdateDataMain")->isEnabled());
    options().AllowAll = false;

    appendPoints(path, 3);
    emit data->aboutToShow();
    EXPECT_EQ("Update possible", w->StatusText(2));
    ASSERT_TRUE(update->actions()[0]->isEnabled());
    // The count is taken after the menu has noticed the growth. That the three points are still
    // missing here shows that opening the menu only detects them, and that the command is what
    // reads them.
    const std::size_t before = dataSeries(*w, 0)->count();
    update->actions()[1]->trigger();    // "Update all"
    EXPECT_EQ(before + 3, dataSeries(*w, 0)->count());
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ("No Update necessary", w->StatusText(2));
}

TEST_F(UpdateAndClipboard, EveryRefillOfAGrownFileShowsTheNewPointsOnAutomaticAxes) {
    // after the file grew, every way of reading it again scales the automatic
    // axes to the new points: none lies beyond the shown range
    struct Refill {
        const char * name;
        std::function<void(TChart2DForm &)> run;
    };
    // Index -1 stands for the last item, "Update all", and other values for the item of that
    // series. For -1 the bound checked is 1, so at least two items are required: one series and
    // the closing item.
    const auto updateItem = [](TChart2DForm & w, int index) {
        emit w.findChild<QMenu *>("Daten1")->aboutToShow();
        QMenu * update = w.findChild<QMenu *>("mni_UpdateDataMain");
        ASSERT_NE(nullptr, update);
        ASSERT_LT(index < 0 ? 1 : index, update->actions().size());
        update->actions()[index < 0 ? update->actions().size() - 1 : index]->trigger();
    };
    const Refill refills[] = {
        { "Update all", [&](TChart2DForm & w) { updateItem(w, -1); } },
        { "Update Data of the series", [&](TChart2DForm & w) { updateItem(w, 0); } },
        { "Update whole Chart", [](TChart2DForm & w) { w.Command("UpdatewholeChartMCItem")->trigger(); } },
        { "Live Update", [&](TChart2DForm & w) {
              // The file has already grown when live update is switched on, so the update has to
              // catch up with earlier growth and not just with later changes. The second trigger
              // switches it off again before the axes are checked.
              const std::size_t before = dataSeries(w, 0)->count();
              w.Command("CheckUpdateMainItem")->trigger();
              EXPECT_TRUE(waitFor([&]() { return dataSeries(w, 0)->count() > before; })) << w.liveUpdateErrorText;
              w.Command("CheckUpdateMainItem")->trigger();
          } },
    };
    for (const Refill & r : refills) {
        // The distance from the start of the array is the index of the entry, so the files are
        // named "grown 0.out" to "grown 3.out" and no round reads rows added by another.
        const std::string path = ownSeries(std::string("grown ") + std::to_string(&r - refills) + ".out");
        TChart2DForm * w = windowWith({path});
        PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
        ASSERT_NE(nullptr, chart);
        // Both axes are held by reference, so the checks after the refill see the new range and
        // not the one from before it.
        const PLATFORM::ChartAxis & bottom = chart->axis(PLATFORM::AxisKind::Bottom);
        const PLATFORM::ChartAxis & left = chart->axis(PLATFORM::AxisKind::Left);
        ASSERT_TRUE(bottom.automatic && left.automatic) << r.name;
        appendPoints(path, 50);     // 50 h more, each value one above the last
        r.run(*w);
        const PLATFORM::ChartSeries * s = dataSeries(*w, 0);
        ASSERT_NE(nullptr, s);
        const std::size_t n = s->count();
        ASSERT_GT(n, 50u) << r.name;
        // The last point is the one to compare, as the appended times go on rising and its time is
        // the latest of all.
        const double lastX = s->xValues()[n - 1], lastY = s->yValues()[n - 1];
        EXPECT_GE(bottom.maximum, lastX) << r.name << ": the new times lie beyond the bottom axis";
        EXPECT_GE(left.maximum, lastY) << r.name << ": the new values lie above the left axis";
        // The axes must still be automatic. A refill that set a fixed range would show these
        // points too, but the axes would no longer follow the next growth.
        EXPECT_TRUE(bottom.automatic && left.automatic) << r.name;
    }
}

TEST_F(UpdateAndClipboard, AFailedUpdateOfTheWholeChartKeepsEarlierChanges) {
    const std::string path = ownSeries();
    TChart2DForm * w = windowWith({path});
    // The flag is set before the update that fails. A refresh that cleared it regardless of its
    // result would lose the knowledge that the chart has unsaved changes.
    w->SetModified(true);
    fs::remove(path);       // the update now fails
    w->Command("UpdatewholeChartMCItem")->trigger();
    EXPECT_TRUE(w->IsModified());
}

TEST_F(UpdateAndClipboard, DataCopiedInOneWindowIsPastedIntoAChartOfAnother) {
    TChart2DForm * a = windowWith({files.temperatureSeries});
    // Both windows get the same seams and thus the same recording clipboard, which is what lets
    // one paste what the other copied. This window lives on the stack and is gone before the
    // fixture's members are.
    TChart2DForm b(nullptr, seams);
    ASSERT_EQ(0, b.LoadDataFiles({ZBL::Path(ownSeries())}));

    // popupSeries is the line the commands of the line's context menu act on. No menu is opened
    // here, so the test sets it itself.
    a->popupSeries = dataSeries(*a, 0);
    a->Command("CopyDataItem")->trigger();
    EXPECT_EQ("DIMData", clipboard.dataFormat);
    EXPECT_TRUE(b.CanPasteData());

    // Cleared first, so that the check after the paste proves that the paste itself marked the
    // chart as changed.
    b.SetModified(false);
    b.PastDataItemClick();
    PLATFORM::ChartModel * chart = b.GetChartManager().GetCurrentChart();
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    // The loaded line keeps index 0 and the pasted one is added behind it.
    const PLATFORM::ChartSeries * pasted = ChartSeriesHelpers::GetDataSeries(*chart, 1);
    EXPECT_EQ(dataSeries(*a, 0)->yValues(), pasted->yValues());
    EXPECT_EQ(dataSeries(*a, 0)->xValues(), pasted->xValues());
    EXPECT_TRUE(b.IsModified());

    // into a new chart named after the data set, which becomes current
    const std::size_t charts = b.GetChartManager().GetChartCount();
    // The clipboard still holds the data after the first paste, so the same copy can be used a
    // second time.
    b.ChartCreatenewChartClick();
    EXPECT_EQ(charts + 1, b.GetChartManager().GetChartCount());
    PLATFORM::ChartModel * added = b.GetChartManager().GetCurrentChart();
    EXPECT_NE(chart, added);
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*added));
    // No message box may have appeared without a prepared answer, which means both pastes went
    // through without a question.
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(UpdateAndClipboard, DataOfAnotherUnitIsNotPastedIntoALineChart) {
    TChart2DForm * a = windowWith({files.temperatureSeries});
    TChart2DForm b(nullptr, seams);
    ASSERT_EQ(0, b.LoadDataFiles({ZBL::Path(files.humiditySeries)}));
    a->popupSeries = dataSeries(*a, 0);
    a->CopyDataItemClick();
    // Answers are used up in the order they are given, so the one for the unit question must come
    // before the one for the error message. Confirming the conversion doesn't help: the line is
    // refused all the same.
    boxes.answer(PLATFORM::mrOk);   // the unit conversion
    boxes.answer(PLATFORM::mrOk);   // "Cannot create line from data."
    PLATFORM::ChartModel * chart = b.GetChartManager().GetCurrentChart();
    EXPECT_FALSE(b.PasteDataInChart(chart, b.GetChartManager().GetCurrentChartIndex()));
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ("Error", boxes.calls.back().caption);
    // Position 0 means that the text begins with this sentence. What follows the line break is
    // left open.
    EXPECT_EQ(0u, boxes.calls.back().text.find("Cannot create line from data.\n"));
}

TEST_F(UpdateAndClipboard, CopyDataNeedsALineSeries) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    w->popupSeries = nullptr;
    // Besides the exception, the empty format below matters: the series is checked before anything
    // reaches the clipboard, so a failed copy leaves its content alone.
    EXPECT_THROW(w->CopyDataItemClick(), ChartSeriesError);
    EXPECT_TRUE(clipboard.dataFormat.empty());
}

TEST_F(UpdateAndClipboard, DeleteLineKeepsTheLastLineOfAChart) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    w->SetModified(false);
    w->popupSeries = dataSeries(*w, 0);
    // With a single data line the command does nothing, and so it mustn't mark the chart as
    // changed either.
    w->ClearLineItemClick();
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    EXPECT_FALSE(w->IsModified());

    // a second line may go
    w->popupSeries = dataSeries(*w, 0);
    // Copying the line and pasting it into its own window is the short way to a second one, which
    // makes deletion possible.
    w->CopyDataItemClick();
    w->PastDataItemClick();
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    w->SetModified(false);
    w->popupSeries = dataSeries(*w, 1);
    w->Command("ClearLineItem")->trigger();
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    EXPECT_TRUE(w->IsModified());
}

TEST_F(UpdateAndClipboard, WindRoseOfALineIsWrittenToTheChosenFile) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    w->popupSeries = dataSeries(*w, 0);
    // Opening the submenu prepares the popup's tag for the selected line, and the command below
    // relies on it. A negative tag would mean that no line was found.
    emit w->findChild<QMenu *>("CalculationItem")->aboutToShow();
    ASSERT_GE(w->LinePopup->tag(), 0);
    // The name is given without an extension. The command adds ".dat", and the file is looked for
    // under that name.
    const std::string target = folder.str() + "/rose";
    dialogs.choose({target});
    w->Command("WindroseCalcItem")->trigger();
    std::ifstream in(target + ".dat");
    ASSERT_TRUE(in.good());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> rows = lines(text);
    ASSERT_EQ(37u, rows.size());
    // Only the start of the first and last row is compared, because the percentages depend on the
    // sample data.
    EXPECT_EQ(0u, rows[0].find("0 "));
    EXPECT_EQ(0u, rows[36].find("360 "));
}

// --- live update --------------------------------------------------------------------------

TEST_F(UpdateAndClipboard, LiveUpdateRefillsTheChartWhileTheFileGrows) {
    const std::string path = ownSeries();
    TChart2DForm * w = windowWith({path});
    const std::size_t before = dataSeries(*w, 0)->count();

    // The same command switches live update on and off, so every test has to keep track of how
    // often it has triggered it.
    w->Command("CheckUpdateMainItem")->trigger();
    EXPECT_TRUE(w->liveUpdate);
    EXPECT_TRUE(w->Command("CheckUpdateMainItem")->isChecked());
    EXPECT_EQ("Live Update", w->StatusText(2));
    ASSERT_NE(nullptr, w->updateThread);

    appendPoints(path, 2);
    // The count must match exactly. Rows that were read twice or skipped would never satisfy the
    // condition, and the wait would run out.
    EXPECT_TRUE(waitFor([&]() { return dataSeries(*w, 0)->count() == before + 2; }))
        << w->liveUpdateErrorText;
    appendPoints(path, 3);
    EXPECT_TRUE(waitFor([&]() { return dataSeries(*w, 0)->count() == before + 5; }));
    // Each of the two waits needed at least one refill. A larger number is fine, since a pass may
    // see the file between two written rows.
    EXPECT_GE(w->liveUpdateRefills, 2u);

    w->Command("CheckUpdateMainItem")->trigger();
    EXPECT_FALSE(w->liveUpdate);
    // The thread must be gone as soon as the command returns, without any further turn of the
    // event loop.
    EXPECT_EQ(nullptr, w->updateThread);
    EXPECT_EQ("No Update necessary", w->StatusText(2));
    // no refill after switching off
    appendPoints(path, 1);
    const unsigned refills = w->liveUpdateRefills;
    // The condition never comes true, so this waits the full 10 s and gives a refill that was
    // still on its way every chance to show up. The sixth appended row must stay unread.
    waitFor([]() { return false; });
    EXPECT_EQ(refills, w->liveUpdateRefills);
    EXPECT_EQ(before + 5, dataSeries(*w, 0)->count());
}

TEST_F(UpdateAndClipboard, ClosingOrDeletingDuringLiveUpdateIsClean) {
    const std::string path = ownSeries();
    const std::string second = ownSeries("second.out");
    TChart2DForm * w = windowWith({path, second});
    w->Command("CheckUpdateMainItem")->trigger();
    // Each round lets the event loop run for at most 5 ms, so writing, reading and refilling
    // overlap in changing ways rather than finishing one after the other.
    for (int i = 0; i < 5; ++i) {
        appendPoints(path, 1);
        appendPoints(second, 1);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // the data sets go while passes are under way
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    w->GetDataManager().RemoveDataSeries(*chart);
    appendPoints(path, 1);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A changed chart would bring up the save question on closing, and no answer is prepared for
    // it here.
    w->SetModified(false);
    appendPoints(second, 1);
    EXPECT_TRUE(w->close());
    // close() returns before the window object is destroyed. The pending deletion is carried out
    // here, after which the fixture's guarded pointer reads null.
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(UpdateAndClipboard, ACancelledCloseKeepsTheLiveUpdateGoing) {
    // the user closes the window of a changed chart and cancels the save
    // question: the window goes on as before, its live update too (also
    // one restored from a chart file, which still ends after its interval)
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "restored from a chart file" : "switched on by the user");
        const std::string path = ownSeries(restored ? "restored.out" : "live.out");
        TChart2DForm * w = windowWith({path});
        const std::size_t before = dataSeries(*w, 0)->count();
        if (restored) {
            // Builds the state after loading by hand: flag, check mark and running timer. With an
            // interval of 60000 ms the timer can't end the live update while the test is still
            // looking at it.
            w->liveUpdate = true;
            w->Command("CheckUpdateMainItem")->setChecked(true);
            w->LiveUpdateTimer->setInterval(60000);
            w->LiveUpdateTimer->start();
        }
        else {
            w->Command("CheckUpdateMainItem")->trigger();
        }
        w->SetModified(true);
        // The record of boxes carries over from the previous round of the loop and has to be
        // emptied for the counts below to hold.
        boxes.calls.clear();
        boxes.answer(PLATFORM::mrCancel);
        EXPECT_FALSE(w->close());
        ASSERT_EQ(1u, boxes.calls.size());
        EXPECT_NE(std::string::npos, boxes.calls[0].text.find("was changed.\nDo you want to save the chart?"));
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(w->liveUpdate);
        EXPECT_TRUE(w->Command("CheckUpdateMainItem")->isChecked());
        EXPECT_NE(nullptr, w->updateThread);
        // The timer belongs to the restored case alone. It must still run there after the
        // cancelled close, and must not have been started in the other case.
        EXPECT_EQ(restored, w->LiveUpdateTimer->isActive());
        appendPoints(path, 2);
        EXPECT_TRUE(waitFor([&]() { return dataSeries(*w, 0)->count() == before + 2; })) << w->liveUpdateErrorText;
        // the next close asks again
        boxes.answer(PLATFORM::mrNo);
        EXPECT_TRUE(w->close());
        // The record wasn't emptied in between, so two calls means one question for each attempt
        // to close. Answering No closes the window without saving.
        EXPECT_EQ(2u, boxes.calls.size());
        settle();
        EXPECT_TRUE(window.isNull());
    }
}

TEST_F(UpdateAndClipboard, LiveUpdateRestoredFromAChartFileEndsAfterOneInterval) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    w->liveUpdate = true;
    w->Command("CheckUpdateMainItem")->setChecked(true);
    // 10 ms makes the single interval pass at once. The timeout has to undo everything together:
    // flag, check mark, timer, status text and thread.
    w->LiveUpdateTimer->setInterval(10);
    w->LiveUpdateTimer->start();
    EXPECT_TRUE(waitFor([&]() { return !w->liveUpdate; }));
    EXPECT_FALSE(w->Command("CheckUpdateMainItem")->isChecked());
    EXPECT_FALSE(w->LiveUpdateTimer->isActive());
    EXPECT_EQ("No Update necessary", w->StatusText(2));
    EXPECT_EQ(nullptr, w->updateThread);
}

// --- background ---------------------------------------------------------------------------

using test_support::expectSamePixels;
using test_support::smallPicture;

TEST(ChartRecordBackground, GradientFrameAndWallsAreKeptFromVersionFourOn) {
    PLATFORM::ChartModel chart;
    chart.backGradient.visible = true;
    chart.backGradient.startColor = 0x123456;
    chart.backGradient.endColor = 0x654321;
    chart.backGradient.direction = 2;
    chart.frame.color = 0x0000FF;
    chart.frame.width = 3;
    chart.frame.style = PLATFORM::psDash;
    // Every wall has its own colour, and the visibility alternates from one entry to the next, so
    // a record that writes or reads the walls in the wrong order is noticed.
    chart.leftWall = {0x010203, false};
    chart.rightWall = {0x040506, true};
    chart.bottomWall = {0x070809, false};
    chart.backWall = {0x0A0B0C, true};
    const PLATFORM::ChartModel fresh;
    // Version 3 is the last one without these fields and version 4 the first one with them, so the
    // pair covers both sides of the boundary.
    for (std::int32_t version : {3, 4}) {
        std::stringstream bytes;
        ChartComponentRecord::Write(chart, bytes, version);
        // a chart read over one that had other values: an older record gives a new chart's
        PLATFORM::ChartModel read;
        // The target starts with values that fit neither the written chart nor a new one. Reading
        // a version 3 record must therefore reset the fields actively; merely leaving them alone
        // would fail.
        read.backGradient.visible = true;
        read.frame.width = 7;
        read.leftWall = {0x111111, false};
        read.backWall = {0x222222, false};
        ChartComponentRecord::Read(bytes, read);
        EXPECT_EQ(version >= 4, read.backGradient.visible) << version;
        EXPECT_EQ(version >= 4 ? 0x123456 : PLATFORM::ChartGradientBase().startColor, read.backGradient.startColor);
        EXPECT_EQ(version >= 4 ? 2 : 0, read.backGradient.direction);
        // For version 4 the values written are expected back, for version 3 those of a newly made
        // chart.
        const PLATFORM::ChartModel & expected = version >= 4 ? chart : fresh;
        EXPECT_EQ(expected.frame.color, read.frame.color) << version;
        EXPECT_EQ(expected.frame.width, read.frame.width) << version;
        EXPECT_EQ(expected.frame.style, read.frame.style) << version;
        // Pointers to members let one loop compare the same wall in both charts.
        const PLATFORM::ChartWall PLATFORM::ChartModel::*walls[] = {
            &PLATFORM::ChartModel::leftWall, &PLATFORM::ChartModel::rightWall, &PLATFORM::ChartModel::bottomWall,
            &PLATFORM::ChartModel::backWall};
        for (auto wall : walls) {
            EXPECT_EQ((expected.*wall).color, (read.*wall).color) << version;
            EXPECT_EQ((expected.*wall).visible, (read.*wall).visible) << version;
        }
    }
    // clDefault means that the wall has no colour of its own, which decides below whether the plot
    // stays white.
    EXPECT_EQ(PLATFORM::clDefault, fresh.backWall.color);
}

class BackgroundCommands : public UpdateAndClipboard {
protected:
    // The chooser is installed for the whole process. The destructor must take it out again,
    // because colours dies with the fixture and the pointer would be left dangling.
    BackgroundCommands() { ColourChooser::install(&colours); }
    ~BackgroundCommands() override { ColourChooser::install(nullptr); }
    ScriptedColourChooser colours;
};

TEST_F(BackgroundCommands, APictureIsLoadedAndDeletedAndAColourReplacesPictureAndGradient) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    const std::string png = folder.str() + "/back.png";
    // PNG stores pixels without loss, so the picture read back can be compared pixel by pixel.
    ASSERT_TRUE(smallPicture().save(QString::fromStdString(png)));

    w->SetModified(false);
    dialogs.choose({png});
    w->Command("act_BackgroundImageLoad")->trigger();
    ASSERT_FALSE(dialogs.calls.empty());
    EXPECT_EQ("Load Background Image", dialogs.calls.back().second.title);
    expectSamePixels(smallPicture(), chart->backImage.picture);
    EXPECT_EQ(0, chart->backImage.mode);
    EXPECT_FALSE(chart->backImage.inside);
    EXPECT_TRUE(w->Command("act_BackgroundImageDelete")->isEnabled());
    EXPECT_TRUE(w->Command("act_BackgroundImageOptions")->isEnabled());
    EXPECT_TRUE(w->IsModified());      // it stays on the chart and in its file

    w->SetModified(false);
    w->Command("act_BackgroundImageDelete")->trigger();
    EXPECT_TRUE(chart->backImage.picture.isNull());
    EXPECT_FALSE(w->Command("act_BackgroundImageDelete")->isEnabled());
    EXPECT_TRUE(w->IsModified());

    // a colour replaces picture and gradient
    dialogs.choose({png});
    w->act_BackgroundImageLoadExecute();
    chart->backGradient.visible = true;
    w->SetModified(false);
    // Cancelling the colour choice comes first and has to leave the picture and the flag as they
    // were. Only a confirmed colour removes picture and gradient.
    colours.cancel();
    w->Command("act_BackgroundColor")->trigger();
    EXPECT_FALSE(chart->backImage.picture.isNull());
    EXPECT_FALSE(w->IsModified());
    colours.confirmWith(0x00FF00);
    w->Command("act_BackgroundColor")->trigger();
    EXPECT_EQ(0x00FF00, chart->color);
    EXPECT_TRUE(chart->backImage.picture.isNull());
    EXPECT_FALSE(chart->backGradient.visible);
    EXPECT_FALSE(w->Command("act_BackgroundImageDelete")->isEnabled());
    EXPECT_FALSE(w->Command("act_BackgroundImageOptions")->isEnabled());
    EXPECT_TRUE(w->IsModified());
}

TEST_F(BackgroundCommands, AForeignMetafileIsRefusedWithAMessage) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    const std::string wmf = folder.str() + "/drawing.wmf";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. The space behind the last escape is needed too: a hex escape takes in every
    // hex digit that follows, and the "a" of "and" is one.
    std::ofstream(wmf, std::ios::binary) << "\xD7\xCD\xC6\x9A and then vectors";
    dialogs.choose({wmf});
    boxes.answer(PLATFORM::mrOk);
    w->SetModified(false);
    w->act_BackgroundImageLoadExecute();
    EXPECT_TRUE(w->GetChartManager().GetCurrentChart()->backImage.picture.isNull());
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_NE(std::string::npos, boxes.calls.back().text.find(BackgroundPicture::UnsupportedMetafileText));
    EXPECT_FALSE(w->IsModified());
}

TEST_F(BackgroundCommands, ACancelledGradientPutsThePictureBackAndAConfirmedOneIsShown) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    // The picture is set directly on the chart, without the load command, so only the gradient
    // command can change the flag afterwards.
    chart->backImage.picture = smallPicture();
    w->SetModified(false);
    runner.closeWith(PLATFORM::mrCancel);
    w->Command("act_BackgroundGradient")->trigger();
    EXPECT_FALSE(chart->backImage.picture.isNull());
    EXPECT_FALSE(chart->backGradient.visible);
    EXPECT_FALSE(w->IsModified());

    // The same command is run again, now confirmed. Picture and gradient exclude each other, so
    // the picture goes once the gradient is shown.
    runner.closeWith(PLATFORM::mrOk);
    w->Command("act_BackgroundGradient")->trigger();
    EXPECT_TRUE(chart->backImage.picture.isNull());
    EXPECT_TRUE(chart->backGradient.visible);
    EXPECT_FALSE(w->Command("act_BackgroundImageDelete")->isEnabled());
    EXPECT_TRUE(w->IsModified());
}

// --- the series type of a field chart ----------------------------------------------------

class FieldSeriesType : public UpdateAndClipboard {
protected:
    /*! A window with a surface chart of the temperature profile. */
    TChart2DForm * surfaceWindow() {
        // The type selection opens modally while the file is loading, so the script has to be in
        // place before windowWith is called. The cast to a reference throws if a different dialog
        // appears, which stops a script from clicking in the wrong form.
        runner.script([](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
            QTest::mouseClick(dialog.imageOf(4), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        return windowWith({files.temperatureProfile});
    }
    void chooseSeriesType(void (TChangeSerTypeDlg::*click)()) {
        // The member pointer is captured by value, because the script runs only when the dialog
        // opens, long after this function has returned.
        runner.script([click](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TChangeSerTypeDlg &>(form);
            (dialog.*click)();
            dialog.OkButtonClick();
        });
    }
};

TEST_F(FieldSeriesType, ASurfaceBecomesAContourWithALevelPerPaletteEntry) {
    TChart2DForm * w = surfaceWindow();
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0));
    ASSERT_NE(nullptr, surface);
    // The palette is copied because the surface series is replaced by the change of type and
    // mustn't be used after it.
    const std::vector<PLATFORM::PaletteEntry> palette = surface->palette;
    ASSERT_FALSE(palette.empty());
    // The depth axis is switched on beforehand, so that finding it hidden afterwards is the work
    // of the conversion.
    chart->axis(PLATFORM::AxisKind::Depth).visible = true;
    w->SetModified(false);

    chooseSeriesType(&TChangeSerTypeDlg::ContourImageClick);
    w->Command("ChSeries3DMItem")->trigger();
    auto * contour = dynamic_cast<PLATFORM::ContourSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0));
    ASSERT_NE(nullptr, contour);
    EXPECT_EQ(static_cast<int>(palette.size()), contour->numLevels);
    EXPECT_EQ(palette, contour->palette);
    EXPECT_FALSE(chart->axis(PLATFORM::AxisKind::Depth).visible);
    // The new series must be linked to the data set of the old one, or later commands couldn't
    // find its data.
    EXPECT_NE(nullptr, w->GetDataManager().GetDataOfSeries(chart, contour));
    EXPECT_TRUE(w->IsModified());

    // the same type again changes nothing
    w->SetModified(false);
    chooseSeriesType(&TChangeSerTypeDlg::ContourImageClick);
    w->ChSeries3DMItemClick();
    // The same pointer shows that the series was kept and not replaced by an equal one.
    EXPECT_EQ(contour, ChartSeriesHelpers::GetDataSeries(*chart, 0));
    EXPECT_FALSE(w->IsModified());
}

TEST_F(BackgroundCommands, TransparencyTogglesTheChartColour) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    // clDefault as chart colour stands for transparent. Each call flips it: the first gives
    // clWhite, the second clDefault again, and the picture's own flag and the check mark follow
    // along.
    chart->color = PLATFORM::clDefault;
    chart->backImage.picture = smallPicture();
    w->act_BackgroundTransparentExecute();
    EXPECT_EQ(PLATFORM::clWhite, chart->color);
    EXPECT_FALSE(chart->backImage.transparent);
    EXPECT_FALSE(w->Command("act_BackgroundTransparent")->isChecked());
    w->act_BackgroundTransparentExecute();
    EXPECT_EQ(PLATFORM::clDefault, chart->color);
    EXPECT_TRUE(chart->backImage.transparent);
    EXPECT_TRUE(w->Command("act_BackgroundTransparent")->isChecked());
}

} // namespace

namespace {

// --- frame and walls -----------------------------------------------------------------------

TEST_F(BackgroundCommands, TheFramePenIsEditedInTheLineDialogUnderItsCaption) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    for (const char * item : {"ChartFrameMItem", "ChartFrameItem"}) {
        // Reset in each round, since the first command leaves the frame at 0x2040C0 and the
        // cancelled edit of the second would otherwise compare against the wrong colour.
        chart->frame.color = PLATFORM::clBlack;
        w->SetModified(false);
        // A different colour is picked in the grid before cancelling. The frame stays black only
        // if the dialog works on a copy of the pen until it is confirmed.
        runner.script([&](PLATFORM::ModalForm & form) {
            EXPECT_EQ("Chart Frame", form.windowTitle().toStdString());
            auto & dialog = dynamic_cast<TLineDlg &>(form);
            QTest::mouseClick(dialog.LineStyleFrame->CLineColorGrid, Qt::LeftButton, {},
                              dialog.LineStyleFrame->CLineColorGrid->cellRect(12).center());
            QTest::mouseClick(dialog.LineCancelBtn, Qt::LeftButton);
        });
        w->Command(item)->trigger();
        EXPECT_EQ(PLATFORM::clBlack, chart->frame.color) << item;
        EXPECT_FALSE(w->IsModified()) << item;

        colours.confirmWith(0x2040C0);
        // The colour button opens the scripted chooser, so its answer must be prepared before the
        // dialog runs.
        runner.script([&](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TLineDlg &>(form);
            QTest::mouseClick(dialog.LineStyleFrame->ColDlgBtn, Qt::LeftButton);
            QTest::mouseClick(dialog.LineOkBtn, Qt::LeftButton);
        });
        w->Command(item)->trigger();
        EXPECT_EQ(0x2040C0u, chart->frame.color) << item;
        EXPECT_TRUE(w->IsModified()) << item;
    }
}

TEST_F(BackgroundCommands, EachWallItemSetsItsOwnWallAndCancelChangesNothing) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    struct Case {
        const char *            item;
        PLATFORM::ChartWall *   wall;
    };
    // The entries point into the chart itself, so the checks read the walls as the commands leave
    // them.
    const Case cases[] = {{"LeftWallItem", &chart->leftWall}, {"RightWallItem", &chart->rightWall},
                          {"BottomWallItem", &chart->bottomWall}, {"BackWallItem", &chart->backWall}};
    PLATFORM::TColor colour = 0x102030;
    for (const Case & c : cases) {
        c.wall->color = 0x445566;
        w->SetModified(false);
        colours.cancel();
        w->Command(c.item)->trigger();
        EXPECT_EQ(0x445566u, c.wall->color) << c.item;
        EXPECT_FALSE(w->IsModified()) << c.item;

        // Each item gets a colour not used before, from 0x102031 for the left wall to 0x102034 for
        // the back wall. An item that also painted another wall is therefore caught by the loop
        // below.
        colours.confirmWith(++colour);
        w->Command(c.item)->trigger();
        EXPECT_EQ(colour, c.wall->color) << c.item;
        EXPECT_TRUE(w->IsModified()) << c.item;
        for (const Case & other : cases)
            if (other.wall != c.wall)
                EXPECT_NE(colour, other.wall->color) << c.item << " set " << other.item;
    }
}

TEST_F(BackgroundCommands, TheBackWallFillsThePlotAndTheFrameSurroundsIt) {
    TChart2DForm * w = windowWith({files.temperatureSeries});
    // The layout depends on the window being shown at a known size, and it must be settled before
    // positions in the plot are turned into pixels.
    w->resize(800, 600);
    w->show();
    QCoreApplication::processEvents();
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    PLATFORM::ChartView * view = w->ViewOf(chart);
    ASSERT_NE(nullptr, view);
    // In 0x60C030 the lowest byte is red, so it reads as red 0x30, green 0xC0, blue 0x60. The
    // frame's 0x2010E0 becomes 0xE0, 0x10, 0x20 in the same way.
    const QColor wall(0x30, 0xC0, 0x60);     // TColor is BGR
    const QColor frame(0xE0, 0x10, 0x20);
    colours.confirmWith(0x60C030);
    w->Command("BackWallItem")->trigger();
    chart->frame.color = 0x2010E0;
    // Fields set directly on the chart don't reach the view by themselves, so the change is
    // announced before the plot is drawn again.
    chart->changed();
    view->replot();
    const QImage shown = view->toPixmap().toImage();
    const QRect plot = view->axisRect()->rect();
    ASSERT_GT(plot.width(), 20);
    ASSERT_GT(plot.height(), 20);

    // most points inside the plot show the wall; lines, grid and legend cover a few
    int onWall = 0;
    // Nine by nine points at tenths of the width and height make 81 samples. More than 60 must
    // have the wall's colour, which leaves up to 20 for whatever is drawn over it. The outer edge
    // is left out because the frame lies there.
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j)
            onWall += shown.pixelColor(plot.left() + plot.width() * i / 10, plot.top() + plot.height() * j / 10)
                      == wall;
    EXPECT_GT(onWall, 60);
    // outside the plot the chart keeps its white
    EXPECT_EQ(QColor(Qt::white), shown.pixelColor(2, shown.height() / 2));
    EXPECT_EQ(frame, shown.pixelColor(plot.center().x(), plot.top()));

    // without a colour of its own the back wall leaves the plot white
    chart->backWall.color = PLATFORM::clDefault;
    // The frame is hidden so that the pixel on the upper edge, which had the frame's colour
    // before, now shows the background.
    chart->frame.visible = false;
    chart->changed();
    view->replot();
    const QImage plain = view->toPixmap().toImage();
    EXPECT_EQ(QColor(Qt::white), plain.pixelColor(plot.center().x(), plot.top()));
    int white = 0;
    // Nine points along the middle row, of which at least six must be white. The rest may be
    // covered by the line or the grid.
    for (int i = 1; i < 10; ++i)
        white += plain.pixelColor(plot.left() + plot.width() * i / 10, plot.center().y()) == QColor(Qt::white);
    EXPECT_GT(white, 5);
}

} // namespace
