// A second action on a chart of Kurvex, started as "Kurvex <file>" starts
// it, on the results of short solver runs of both shipped examples: the
// charts of a chart file added to a window keep theirs and the window's own
// chart its lines; a profile whose axis was set to another unit keeps that
// unit and a range in it through every refill of its values; the lines
// dialog lists the construction lines of a chart read from a chart file,
// and its Cancel keeps them.

#include <algorithm>
#include <chrono>
#include <functional>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/Chart3DPainter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/analysis/dialogs/FitFormBase.h"
#include "post_processor/analysis/dialogs/ProfileSheetModel.h"
#include "post_processor/analysis/dialogs/Texpo42Form.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/chart_data/dialogs/TTimePointForm.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/ChartPictures.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TProgressForm2.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TRichViewEditForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TInsertLineForm.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace kurvex_second_actions {

namespace fs = std::filesystem;
using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;

/*! The results of both examples, run once for all tests: the brick wall's
    and the wall corner's result folders. The corner also records the row
    of elements 0 .. 15 of row 5 ("row_temperature.out", hourly), which
    opens as a profile over the row and time. */
class ExampleRuns {
public:
    static ExampleRuns & instance() {
        static ExampleRuns runs;
        return runs;
    }
    bool ran() const { return !wall.empty(); }
    std::string wall;
    std::string corner;

private:
    ExampleRuns() {
#ifdef MORVENA_SOLVER_EXE
        const auto rowOutput = [](const std::string & name, std::string & text) {
            if (name != "WallCorner_2D")
                return;
            text = std::regex_replace(text, std::regex("(\\[FILES\\]\\n)"),
                                      "$1\n    [OUTPUT_FILE]\n      NAME                     = row_temperature.out\n"
                                      "      OUTPUT_GRID              = hourly\n"
                                      "      OUTPUT_FORMAT            = Temperature\n");
            text = std::regex_replace(text, std::regex("(\\[ASSIGNMENTS\\]\\n)"),
                                      "$1\n  [SELECTION]\n    TYPE                     = FIELDOUTPUT\n"
                                      "    RANGE                    = 0 5 15 5\n"
                                      "    NAME                     = row_temperature.out\n"
                                      "    LOCATION                 = ELEMENT \n");
        };
        const std::vector<std::string> results =
            test_support::ResultFileFixture::runExamples(MORVENA_SOLVER_EXE, m_folder.str(), "2 d", rowOutput);
        wall = results[0];
        corner = results[1];
#endif
    }
    test_support::TempFolder m_folder{ "kurvex_example_runs" };
};

/*! One thing the user does, named for the test's trace. */
struct NamedStep {
    const char * what;
    std::function<void()> step;
};

class KurvexSecondActions : public KurvexFormFixture {
protected:
    KurvexSecondActions() : KurvexFormFixture("kurvex_second"), savedOptions(single::KurvexGlobals::instance()->options()) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    }
    ~KurvexSecondActions() override {
        closeProgram();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        single::KurvexGlobals::instance()->options() = savedOptions;
    }
    void SetUp() override {
        if (!ExampleRuns::instance().ran())
            GTEST_SKIP() << "the console solver is not built";
    }

    static std::string wallFile(const std::string & name) { return ExampleRuns::instance().wall + "/" + name; }
    static std::string cornerFile(const std::string & name) { return ExampleRuns::instance().corner + "/" + name; }

    /*! "Kurvex <file>", picking chart type \a type in the chart type
        dialog when it asks; the chart window, shown and drawn. */
    TChart2DForm & start(const std::string & file, int type = 0) { return startCharted(file, type); }
    /*! File > Save As... \a name in the test's folder; its path. */
    std::string saveAs(TChart2DForm & w, const std::string & name) {
        const std::string path = folder.file(name);
        dialogs.choose({ path });
        w.Command("act_SaveAsChart")->trigger();
        EXPECT_TRUE(fs::exists(path)) << path;
        return path;
    }
    /*! Makes chart \a index of \a w current, as picking it in the chart list does. */
    static void pickChart(TChart2DForm & w, int index) {
        w.ChartSelectionBox->setCurrentIndex(index);
        settle();
        ASSERT_EQ(w.GetChartManager().GetChart(index), w.GetChartManager().GetCurrentChart());
    }

    /*! "Time Point (Film)..." on \a w: the dialog. */
    TTimePointForm & timePoint(TChart2DForm & w) {
        w.Command("act_TimeSet")->trigger();
        if (!w.timePointDialog.IsShowing())
            throw std::runtime_error("no time point dialog");
        return *w.timePointDialog.GetDialog();
    }
    typedef QPushButton * TTimePointForm::*FilmButton;
    /*! "Time Point (Film)..." on \a w: time point \a from, one step
        forward, then \a close (OkButton or CancelButton). */
    void stepForward(TChart2DForm & w, int from, FilmButton close) {
        TTimePointForm & d = timePoint(w);
        d.TimeSpin->setValue(from);
        QTest::mouseClick(d.ForButton, Qt::LeftButton);
        QTest::mouseClick(d.*close, Qt::LeftButton);
    }
    /*! "Time Point (Film)..." on \a w: the film played from the first time
        point to its end in steps of \a step (its ticks run here), then
        \a close. */
    void playToEnd(TChart2DForm & w, const char * step, FilmButton close) {
        TTimePointForm & d = timePoint(w);
        d.TimeSpin->setValue(0);
        d.StepSizeEdit->setText(step);
        QTest::mouseClick(d.PlayButton, Qt::LeftButton);
        for (int k = 0; k < d.film().count() && d.Timer1->isActive(); ++k)
            d.Timer1Timer();
        QTest::mouseClick(d.*close, Qt::LeftButton);
    }

    OptionsStruct savedOptions;
};

// --- File > Add Chart... ------------------------------------------------------------------------

/*! The values of every data series of every chart of a window, chart by
    chart. */
typedef std::vector<std::vector<std::vector<double>>> ChartValues;

ChartValues valuesOf(TChart2DForm & w) {
    ChartValues all;
    ChartManager & charts = w.GetChartManager();
    for (std::size_t c = 0; c < charts.GetChartCount(); ++c) {
        ChartModel & chart = *charts.GetChart(static_cast<int>(c));
        std::vector<std::vector<double>> series;
        for (std::size_t s = 0; s < ChartSeriesHelpers::GetDataSeriesCount(chart); ++s)
            series.push_back(ChartSeriesHelpers::GetDataSeries(chart, s)->yValues());
        all.push_back(series);
    }
    return all;
}

TEST_F(KurvexSecondActions, AddChartAppendsTheFilesChartsAndEveryChartKeepsItsOwnData) {
    const std::string heatFlux = wallFile("heatflux_inside.out");
    const std::string cornerSurface = cornerFile("corner_surface_temperature.out");

    // the chart files, saved earlier from other windows: the wall's heat
    // flux with an arrow (one chart), and two line charts of two units
    TChart2DForm & single = start(heatFlux);
    single.Command("tbtn_IncludeArrows")->trigger();
    PLATFORM::ChartView & singleView = view(single);
    QTest::mousePress(&singleView, Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(&singleView, QPoint(400, 300));
    QTest::mouseRelease(&singleView, Qt::LeftButton, {}, QPoint(400, 300));
    settle();
    ASSERT_EQ(1u, single.GetChartManager().GetCurrentChartInfos().GetArrowLines().size());
    const std::string withArrow = saveAs(single, "a2.cht");
    const ChartValues withArrowValues = valuesOf(single);
    closeProgram();

    makeForm();
    form->show();
    dialogs.choose({ heatFlux, cornerSurface });
    form->Command("act_NewChart")->trigger();
    settle();
    ASSERT_EQ(1u, form->ChartButtons().size());
    TChart2DForm & pair = *form->ChartButtons().front().window;
    ASSERT_EQ(2u, pair.GetChartManager().GetChartCount());
    const std::string twoCharts = saveAs(pair, "two.cht");
    const ChartValues twoChartsValues = valuesOf(pair);
    closeProgram();

    struct Window {
        const char * what;
        std::string file;
        int type;
    };
    struct Added {
        const char * what;
        std::string file;
        const ChartValues * values;
        std::size_t arrows;
    };
    const Window windows[] = {
        { "a time series", heatFlux, 0 },
        { "a colour map", cornerFile("temperature.out"), ChartTypeChoice::Image },
    };
    const Added files[] = {
        { "one chart with an arrow", withArrow, &withArrowValues, 1 },
        { "two charts", twoCharts, &twoChartsValues, 0 },
    };
    for (const Window & own : windows)
        for (const Added & added : files) {
            SCOPED_TRACE(std::string(added.what) + " added to " + own.what);
            boxes.calls.clear();
            TChart2DForm & w = start(own.file, own.type);
            const ChartValues before = valuesOf(w);
            ASSERT_EQ(1u, before.size());
            ASSERT_FALSE(before[0].empty());
            ASSERT_FALSE(before[0][0].empty());

            dialogs.choose({ added.file });
            w.Command("act_AddChart")->trigger();
            settle();
            // checked in the window, and again in the chart file saved then
            const auto check = [&](TChart2DForm & window, const char * when) {
                SCOPED_TRACE(when);
                ChartManager & charts = window.GetChartManager();
                ASSERT_EQ(1 + added.values->size(), charts.GetChartCount());
                ChartValues expected = before;
                expected.insert(expected.end(), added.values->begin(), added.values->end());
                EXPECT_EQ(expected, valuesOf(window)) << "a chart lost its lines or shows another one's";
                EXPECT_EQ(0u, charts.GetChartInfos(0).GetArrowLines().size());
                EXPECT_EQ(added.arrows, charts.GetChartInfos(1).GetArrowLines().size());
                // Data > Spreadsheet... on every chart shows its data
                for (std::size_t c = 0; c < charts.GetChartCount(); ++c) {
                    SCOPED_TRACE("chart " + std::to_string(c + 1));
                    pickChart(window, static_cast<int>(c));
                    runner.forms.clear();
                    runner.closeWith(PLATFORM::mrCancel);
                    EXPECT_NO_THROW(window.Command("SpreadsheetDataItem")->trigger());
                    ASSERT_EQ(0u, runner.pendingScripts()) << "no spreadsheet";
                }
                EXPECT_EQ("", boxTexts());
            };
            check(w, "after Add Chart");
            const std::string saved = saveAs(w, "added.cht");
            closeProgram();
            check(start(saved), "after the chart file was opened");
            closeProgram();
        }
}

// --- a profile in the unit of its axis through every refill ----------------------------------------

class ProfileUnit : public KurvexSecondActions {
protected:
    /*! Style > Axis > Left..., unit \a unit, OK. */
    void leftAxisUnit(TChart2DForm & w, const char * unit) {
        runner.script([unit](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(f);
            const int k = d.UnitComboList->findText(unit);
            ASSERT_GE(k, 0) << unit;
            d.UnitComboList->setCurrentIndex(k);
            emit d.UnitComboList->activated(k);
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        w.Command("Left1MAItem")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        redraw(w);
    }
    /*! The unit Style > Axis > Left... shows (then Cancel). */
    std::string leftAxisDialogUnit(TChart2DForm & w) {
        std::string shown = "(no dialog)";
        runner.script([&shown](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(f);
            shown = d.UnitComboList->currentText().toStdString();
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
        });
        w.Command("Left1MAItem")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        redraw(w);
        return shown;
    }
    /*! The time point the profile chart of \a w shows, as its line says. */
    static int cutIndexOf(TChart2DForm & w) {
        const ChartSeries * line = ChartSeriesHelpers::GetDataSeries(chart(w), 0);
        int cutKind = 0, cutIndex = -1;
        if (line == nullptr || !ChartSeriesHelpers::StringToIntPair(line->yValueSource, cutKind, cutIndex))
            return -1;
        return cutIndex;
    }
    /*! The chart shows the profile in K at the time point its line says,
        on an axis in K whose range holds the line, and says so. */
    void expectKelvin(TChart2DForm & w, const char * when) {
        SCOPED_TRACE(when);
        redraw(w);
        ChartModel & c = chart(w);
        const ChartSeries * line = ChartSeriesHelpers::GetDataSeries(c, 0);
        ASSERT_NE(nullptr, line);
        const Dim3DOutp * profile = dynamic_cast<const Dim3DOutp *>(w.GetDataManager().GetDataOfSeries(&c, line));
        ASSERT_NE(nullptr, profile);
        int cutKind = 0, cutIndex = 0;
        ASSERT_TRUE(ChartSeriesHelpers::StringToIntPair(line->yValueSource, cutKind, cutIndex)) << line->yValueSource;
        ASSERT_EQ(1, cutKind);
        ASSERT_GE(cutIndex, 0);
        ASSERT_LT(static_cast<std::uint32_t>(cutIndex), profile->xCount());
        // the drawn line: the profile at that time, in K
        const std::vector<double> drawn = drawnValues(w);
        ASSERT_EQ(profile->yCount(), drawn.size());
        for (std::uint32_t j = 0; j < profile->yCount(); ++j)
            EXPECT_NEAR(profile->value(static_cast<std::uint32_t>(cutIndex), j).value() + 273.15, drawn[j], 1e-6)
                << "point " << j;
        // the axis: its record, its title and its dialog in K
        CAxisInformation & left = w.GetChartManager().GetCurrentChartInfos().GetAxisInformation(0);
        EXPECT_EQ("K", left.unit.name());
        EXPECT_NE(std::string::npos, c.axis(AxisKind::Left).title.find("[K]")) << c.axis(AxisKind::Left).title;
        EXPECT_EQ("K", leftAxisDialogUnit(w));
        // its range in K: it holds the line (not the profile's range in C)
        const QCPAxis & y = *view(w).plotAxis(AxisKind::Left);
        const auto [lowest, highest] = std::minmax_element(drawn.begin(), drawn.end());
        EXPECT_LE(y.range().lower, *lowest) << y.range().lower << " .. " << y.range().upper;
        EXPECT_GE(y.range().upper, *highest) << y.range().lower << " .. " << y.range().upper;
        EXPECT_GT(y.range().lower, 200.0) << "the axis spans a range in C";
    }
};

TEST_F(ProfileUnit, AProfileInKelvinStaysInKelvinThroughEveryRefill) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;   // the test steps the film itself
    TChart2DForm * w = &start(cornerFile("row_temperature.out"), ChartTypeChoice::Profile);
    leftAxisUnit(*w, "K");
    expectKelvin(*w, "after the unit was changed");

    const NamedStep refills[] = {
        { "a time point, OK",
          [&]() {
              TTimePointForm & d = timePoint(*w);
              d.TimeSpin->setValue(d.film().count() / 2);
              QTest::mouseClick(d.OkButton, Qt::LeftButton);
          } },
        { "one step forward, OK", [&]() { stepForward(*w, 3, &TTimePointForm::OkButton); } },
        { "the film to its end, OK", [&]() { playToEnd(*w, "5", &TTimePointForm::OkButton); } },
        { "a time point, Cancel",
          [&]() {
              const int shown = cutIndexOf(*w);
              TTimePointForm & d = timePoint(*w);
              d.TimeSpin->setValue(1);
              QTest::mouseClick(d.CancelButton, Qt::LeftButton);
              EXPECT_EQ(shown, cutIndexOf(*w)) << "Cancel does not return to the time point shown before";
          } },
        { "Update Data", [&]() { w->Command("act_UpdateData")->trigger(); } },
        { "the saved chart file opened",
          [&]() {
              const std::string saved = saveAs(*w, "profile.cht");
              closeProgram();
              w = &start(saved);
          } },
        { "a time point of the opened chart file, OK",
          [&]() {
              TTimePointForm & d = timePoint(*w);
              d.TimeSpin->setValue(d.film().count() - 1);
              QTest::mouseClick(d.OkButton, Qt::LeftButton);
          } },
        { "Update Data of the opened chart file", [&]() { w->Command("act_UpdateData")->trigger(); } },
    };
    for (const NamedStep & r : refills) {
        r.step();
        settle();
        expectKelvin(*w, r.what);
    }
    EXPECT_EQ("", boxTexts());
}

/*! Update Data shows a profile line at the time point the line names
    then (the last one), whatever time point the chart showed before: in a
    new chart, in a chart file saved at another time point and opened, and
    in that file added to a window. */
TEST_F(ProfileUnit, UpdateDataShowsTheProfileAtTheTimePointItsLineNames) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;
    const auto chooseTimePoint = [&](TChart2DForm & w, int index) {
        TTimePointForm & d = timePoint(w);
        d.TimeSpin->setValue(index);
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
        settle();
        ASSERT_EQ(index, cutIndexOf(w));
        expectKelvin(w, "the time point chosen");
    };
    std::string saved;
    {
        TChart2DForm & w = start(cornerFile("row_temperature.out"), ChartTypeChoice::Profile);
        leftAxisUnit(w, "K");
        chooseTimePoint(w, 3);
        saved = saveAs(w, "profile.cht");
        closeProgram();
    }
    struct Way {
        const char * what;
        std::function<TChart2DForm &()> open;
    };
    const Way ways[] = {
        { "a new profile chart",
          [&]() -> TChart2DForm & {
              TChart2DForm & w = start(cornerFile("row_temperature.out"), ChartTypeChoice::Profile);
              leftAxisUnit(w, "K");
              chooseTimePoint(w, 3);
              return w;
          } },
        { "the chart file opened", [&]() -> TChart2DForm & { return start(saved); } },
        { "the chart file added to a window",
          [&]() -> TChart2DForm & {
              TChart2DForm & w = start(wallFile("heatflux_inside.out"));
              dialogs.choose({ saved });
              w.Command("act_AddChart")->trigger();
              settle();
              EXPECT_EQ(2u, w.GetChartManager().GetChartCount());
              return w;
          } },
    };
    for (const Way & way : ways) {
        SCOPED_TRACE(way.what);
        TChart2DForm & w = way.open();
        ASSERT_EQ(3, cutIndexOf(w));
        expectKelvin(w, "before the update");
        w.Command("act_UpdateData")->trigger();
        settle();
        const auto * profile = dynamic_cast<const Dim3DOutp *>(
            w.GetDataManager().GetDataOfSeries(&chart(w), ChartSeriesHelpers::GetDataSeries(chart(w), 0)));
        ASSERT_NE(nullptr, profile);
        EXPECT_EQ(static_cast<int>(profile->xCount()) - 1, cutIndexOf(w));
        // the line drawn is the profile at the time point it names, in K
        expectKelvin(w, "Update Data");
        closeProgram();
    }
    EXPECT_EQ("", boxTexts());
}

/*! A field's surface in K: the box it stands in spans the values drawn,
    in K, not the points of the cells without a value (which are not drawn). */
TEST_F(ProfileUnit, ASurfaceInKelvinStandsInItsValuesInKelvinThroughATimePoint) {
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Surface);
    leftAxisUnit(w, "K");
    const auto expectBoxHoldsTheSurface = [&](const char * when) {
        SCOPED_TRACE(when);
        redraw(w);
        ASSERT_NE(nullptr, view(w).layer3D());
        ASSERT_TRUE(view(w).layer3D()->active());
        const auto * surface = dynamic_cast<const PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
        ASSERT_NE(nullptr, surface);
        double lo = 1e300, hi = -1e300;
        std::size_t holes = 0;
        for (std::size_t k = 0; k < surface->count(); ++k) {
            if (surface->getValueColor(k) == PLATFORM::clNone) {
                ++holes;
                continue;
            }
            lo = std::min(lo, surface->y(k));
            hi = std::max(hi, surface->y(k));
        }
        ASSERT_GT(holes, 0u) << "the corner's field has cells without a value";
        ASSERT_GT(lo, 200.0) << "the surface is not in K";
        const PLATFORM::ChartBox3D & box = view(w).layer3D()->box();
        EXPECT_LE(box.yMin, lo);
        EXPECT_GE(box.yMax, hi);
        // the values fill most of the box's height, in K
        EXPECT_GT(box.yMin, 200.0) << box.yMin << " .. " << box.yMax;
        EXPECT_GT(hi - lo, 0.3 * (box.yMax - box.yMin)) << box.yMin << " .. " << box.yMax;
    };
    expectBoxHoldsTheSurface("after the unit was changed");
    TTimePointForm & d = timePoint(w);
    d.TimeSpin->setValue(d.film().count() / 2);
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    settle();
    expectBoxHoldsTheSurface("a time point, OK");
    // the box is the axis' global range, in K
    const PLATFORM::ChartAxis & left = chart(w).axis(AxisKind::Left);
    EXPECT_FALSE(left.automatic);
    EXPECT_NEAR(left.minimum, view(w).layer3D()->box().yMin, 1e-9);
    EXPECT_NEAR(left.maximum, view(w).layer3D()->box().yMax, 1e-9);
    EXPECT_EQ("", boxTexts());
}

// --- construction lines of a chart read from a chart file ---------------------------------------------

/*! The construction lines drawn in \a chart: position, ends and
    orientation of each, in the order of the series. */
std::vector<std::vector<double>> linesDrawn(const ChartModel & chart) {
    std::vector<std::vector<double>> lines;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        if (!ChartSeriesHelpers::IsLineSeries(s) || s.count() != 2)
            continue;
        lines.push_back({ s.x(0), s.y(0), s.x(1), s.y(1), s.active ? 1.0 : 0.0 });
    }
    return lines;
}

/*! The lines a sheet's grid of the lines dialog lists. */
int gridLines(const PLATFORM::StringGrid & grid) {
    int n = 0;
    for (int r = 1; r < grid.RowCount(); ++r)
        if (!grid.Cells(1, r).empty())
            ++n;
    return n;
}

TEST_F(KurvexSecondActions, TheLinesDialogListsTheLinesOfAChartReadFromAFileAndCancelKeepsThem) {
    // the corner's colour map with the construction lines of its results
    TChart2DForm & first = start(cornerFile("temperature.out"), ChartTypeChoice::Image);
    ASSERT_FALSE(linesDrawn(chart(first)).empty()) << "no construction lines beside the corner's results";
    const std::vector<std::vector<double>> drawn = linesDrawn(chart(first));
    const std::string saved = saveAs(first, "corner.cht");

    struct Way {
        const char * what;
        std::function<TChart2DForm &()> open;
    };
    const Way ways[] = {
        { "the window's own colour map", [&]() -> TChart2DForm & { return first; } },
        { "the chart file opened",
          [&]() -> TChart2DForm & {
              closeProgram();
              return start(saved);
          } },
        { "the chart file added to a window",
          [&]() -> TChart2DForm & {
              closeProgram();
              TChart2DForm & w = start(wallFile("heatflux_inside.out"));
              dialogs.choose({ saved });
              w.Command("act_AddChart")->trigger();
              settle();
              EXPECT_EQ(2u, w.GetChartManager().GetChartCount());
              EXPECT_EQ(1, w.GetChartManager().GetCurrentChartIndex());
              return w;
          } },
    };
    for (const Way & way : ways) {
        SCOPED_TRACE(way.what);
        TChart2DForm & w = way.open();
        ASSERT_EQ(drawn, linesDrawn(chart(w)));
        // Objects > Lines...: both sheets list the lines drawn; Cancel
        int listed = -1;
        runner.script([&listed](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<TInsertLineForm &>(f);
            listed = gridLines(*d.VerticalShowGrid) + gridLines(*d.HorizShowGrid);
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
        });
        w.Command("InsertLinesItem")->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());
        EXPECT_EQ(static_cast<int>(drawn.size()), listed) << "the dialog lists other lines than the chart draws";
        EXPECT_EQ(drawn, linesDrawn(chart(w))) << "Cancel changed the lines";
        // and the chart file saved then keeps them
        const std::string again = saveAs(w, "again.cht");
        closeProgram();
        TChart2DForm & reopened = start(again);
        EXPECT_EQ(drawn, linesDrawn(chart(reopened)));
    }
    EXPECT_EQ("", boxTexts());
}

// --- colour maps refilled ---------------------------------------------------------------------

/*! Every way a colour map is refilled or drawn anew in a window of a colour
    map of the corner's temperatures and a line chart (New Chart): afterwards
    the user pages to the line chart and back (Page Down, Home), the window
    takes another size, and the map is drawn with the colours of its values,
    its cell index made from the points it has, and no error box. */
TEST_F(KurvexSecondActions, AColourMapRefilledOnAnyPathKeepsACellIndexThatFitsItsPoints) {
    using namespace std::chrono_literals;
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;   // the test steps the film itself
    const std::string field = cornerFile("temperature.out");
    const std::string line = cornerFile("corner_surface_temperature.out");
    const auto touch = [&]() {
        for (const std::string & f : { field, line })
            fs::last_write_time(f, fs::last_write_time(f) + 2s);
    };
    const auto trigger = [](TChart2DForm & w, const char * command) {
        QAction * a = w.Command(command);
        ASSERT_NE(nullptr, a) << command;
        ASSERT_TRUE(a->isEnabled()) << command;
        a->trigger();
    };
    TChart2DForm * w = nullptr;
    // the window: the map, then File > New Chart... of the line's file, Home
    const auto open = [&]() {
        w = &start(field, ChartTypeChoice::Image);
        dialogs.choose({ line });
        w->Command("act_NewChart")->trigger();
        settle();
        ASSERT_EQ(2u, w->GetChartManager().GetChartCount());
        QTest::keyClick(&view(*w), Qt::Key_Home);
        settle();
        ASSERT_EQ(0, w->GetChartManager().GetCurrentChartIndex());
    };
    open();
    const std::string mapFile = saveAs(*w, "map.cht");
    // Data > Update Data > Update all, the result files touched
    const auto updateAll = [&]() {
        touch();
        QMenu * data = w->findChild<QMenu *>("Daten1");
        QMenu * update = w->findChild<QMenu *>("mni_UpdateDataMain");
        ASSERT_TRUE(data != nullptr && update != nullptr);
        emit data->aboutToShow();
        ASSERT_FALSE(update->actions().isEmpty());
        QAction * all = update->actions().back();
        ASSERT_EQ("Update all", all->text().toStdString());
        all->trigger();
    };
    const NamedStep paths[] = {
        { "Data > Update Data > Update all", updateAll },
        { "Update Data", [&]() { touch(); trigger(*w, "act_UpdateData"); } },
        { "a time point, one step forward, OK", [&]() { stepForward(*w, 2, &TTimePointForm::OkButton); } },
        { "the film to its end, Cancel", [&]() { playToEnd(*w, "7", &TTimePointForm::CancelButton); } },
        { "a time point, OK, then Update all",
          [&]() {
              stepForward(*w, 100, &TTimePointForm::OkButton);
              settle();
              updateAll();
          } },
        { "the field's sheet, a step back, Cancel",
          [&]() {
              runner.script([&](PLATFORM::ModalForm & f) {
                  auto & sheet = dynamic_cast<TSpreadsh4DForm &>(f);
                  QTest::mouseClick(sheet.BackButton, Qt::LeftButton);
                  QTest::mouseClick(sheet.CancelBtn1, Qt::LeftButton);
              });
              trigger(*w, "SpreadsheetDataItem");
              EXPECT_EQ(0u, runner.pendingScripts());
          } },
        { "live update",
          [&]() {
              trigger(*w, "CheckUpdateMainItem");
              ASSERT_TRUE(w->liveUpdate);
              const unsigned before = w->liveUpdateRefills;
              touch();
              for (int k = 0; k < 400 && w->liveUpdateRefills == before; ++k)
                  QTest::qWait(50);
              EXPECT_GT(w->liveUpdateRefills, before) << w->liveUpdateErrorText;
              trigger(*w, "CheckUpdateMainItem");
          } },
        { "File > Add Chart... of a chart file of the map",
          [&]() {
              dialogs.choose({ mapFile });
              trigger(*w, "act_AddChart");
              settle();
              // the file's map and line chart behind the window's own
              ASSERT_EQ(4u, w->GetChartManager().GetChartCount());
              pickChart(*w, 2);
          } },
        { "the window's chart file opened again",
          [&]() {
              const std::string saved = saveAs(*w, "again.cht");
              closeProgram();
              w = &start(saved);
              QTest::keyClick(&view(*w), Qt::Key_Home);
          } },
        { "Update all in the chart file opened again", updateAll },
    };
    for (const NamedStep & p : paths) {
        SCOPED_TRACE(p.what);
        boxes.calls.clear();
        ASSERT_NO_FATAL_FAILURE(p.step());
        settle();
        // what the window shows after the refill, before any drawing of the
        // test's, is the map drawn from the points it has now (inside the
        // plot area: the labels' text may be smoothed otherwise on screen)
        {
            const QImage onScreen = view(*w).grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage drawnNow = picture(view(*w));
            const QRect plot = view(*w).axisRect()->rect().adjusted(3, 3, -3, -3);
            ASSERT_EQ(drawnNow.size(), onScreen.size());
            int stale = 0;
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                for (int x = plot.left(); x <= plot.right(); ++x)
                    stale += onScreen.pixel(x, y) != drawnNow.pixel(x, y);
            EXPECT_EQ(0, stale) << "pixels of the plot area still show the map as it was before";
        }
        const int shown = w->GetChartManager().GetCurrentChartIndex();
        // the line chart and back, then another size
        QTest::keyClick(&view(*w), Qt::Key_PageDown);
        settle();
        ASSERT_EQ(shown + 1, w->GetChartManager().GetCurrentChartIndex());
        EXPECT_EQ("", boxTexts()) << "paging to the line chart";
        pickChart(*w, shown);
        w->resize(w->width() - 37, w->height() - 23);
        redraw(*w);
        EXPECT_EQ("", boxTexts()) << "drawing the map again";
        const auto * map = dynamic_cast<const CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart(*w), 0));
        ASSERT_NE(nullptr, map) << "chart " << w->GetChartManager().GetCurrentChartIndex() << " is no colour map";
        EXPECT_TRUE(map->GridIndexFresh());
        EXPECT_TRUE(map->GeometryValid());
        EXPECT_EQ(map->NumXValues() + 1, map->GridIndexRows());
        // the map shows the time step its field is at (the step the field
        // sheet and the film start from)
        Dim4DOutp * shownField = w->GetDataManager().data4D(static_cast<int>(map->tag));
        ASSERT_NE(nullptr, shownField);
        const Dim3DOutp * slice = shownField->current3D();
        ASSERT_NE(nullptr, slice);
        double sliceSum = 0, mapSum = 0;
        for (std::uint32_t i = 0; i < slice->xCount(); ++i)
            for (std::uint32_t j = 0; j < slice->yCount(); ++j)
                if (slice->value(i, j).isValid())
                    sliceSum += slice->value(i, j).value();
        for (std::size_t k = 0; k < map->count(); ++k)
            if (map->getValueColor(k) != PLATFORM::clNone)
                mapSum += map->y(k);
        EXPECT_NEAR(sliceSum, mapSum, 1e-6 * std::fabs(sliceSum)) << "the map is at another time step than its field ("
                                                                  << shownField->timeIndex() << ")";
        EXPECT_NO_THROW(test_support::checkChartPicture(view(*w), picture(view(*w)), chart(*w), p.what));
    }
}

// --- surface charts: axis dialogs and the film ---------------------------------------------------

/*! On a surface of the corner's temperatures, Style > Axis > Left shows
    and sets the values' axis (in C) and Style > Axis > Depth the depth
    coordinate's (in m): each dialog opens with its own axis' range and
    unit, and limits typed into it fix that axis. */
TEST_F(KurvexSecondActions, TheSurfacesAxisDialogsShowAndSetTheirOwnAxes) {
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Surface);
    ASSERT_TRUE(chart(w).view3D.view3D);
    const auto * surface = dynamic_cast<const PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
    ASSERT_NE(nullptr, surface);
    double vlo = 0, vhi = 0, zlo = 0, zhi = 0;
    ASSERT_TRUE(surface->drawnValueRange(false, vlo, vhi));
    ASSERT_TRUE(surface->listRange(2, false, zlo, zhi));
    ASSERT_LT(zhi, 5.0) << "the depth coordinate is in m";
    ASSERT_GT(vhi - vlo, 5.0) << "the temperatures span some degrees";
    struct Axis {
        const char * command;
        AxisKind kind;
        const char * unit;
        double lo, hi;          // the range the dialog must show
        const char * min, * max;  // limits typed
    };
    const Axis axes[] = {
        { "Left1MAItem", AxisKind::Left, "C", vlo, vhi, "-10", "25" },
        { "DepthMAItem", AxisKind::Depth, "m", zlo, zhi, "0.2", "1" },
    };
    for (const Axis & a : axes) {
        SCOPED_TRACE(a.command);
        std::string unit;
        double shownMin = 0, shownMax = 0;
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(f);
            unit = d.UnitComboList->currentText().toStdString();
            shownMin = d.MinEdit->text().toDouble();
            shownMax = d.MaxEdit->text().toDouble();
            for (QCheckBox * automatic : { d.MinAutoCheck, d.MaxAutoCheck })
                if (automatic->isChecked())
                    QTest::mouseClick(automatic, Qt::LeftButton);
            for (auto [edit, text] : { std::pair<QLineEdit *, const char *>(d.MinEdit, a.min), { d.MaxEdit, a.max } }) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, text);
                QTest::keyClick(edit, Qt::Key_Return);
            }
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        // Style > Axis > ... as the menu offers it
        QMenu * style = w.findChild<QMenu *>("StyleMain");
        ASSERT_NE(nullptr, style);
        emit style->aboutToShow();
        ASSERT_TRUE(w.Command(a.command)->isEnabled());
        w.Command(a.command)->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());
        redraw(w);
        EXPECT_EQ(a.unit, unit);
        const double span = a.hi - a.lo;
        EXPECT_LE(shownMin, a.lo + 1e-3 * span) << shownMin << " .. " << shownMax;
        EXPECT_GE(shownMax, a.hi - 1e-3 * span) << shownMin << " .. " << shownMax;
        EXPECT_GT(shownMin, a.lo - 0.5 * span) << shownMin << " .. " << shownMax;
        EXPECT_LT(shownMax, a.hi + 0.5 * span) << shownMin << " .. " << shownMax;
        const PLATFORM::ChartAxis & axis = chart(w).axis(a.kind);
        EXPECT_DOUBLE_EQ(std::stod(a.min), axis.minimum);
        EXPECT_DOUBLE_EQ(std::stod(a.max), axis.maximum);
    }
    // the box stands in the typed ranges
    const PLATFORM::ChartBox3D & box = view(w).layer3D()->box();
    EXPECT_DOUBLE_EQ(-10.0, box.yMin);
    EXPECT_DOUBLE_EQ(25.0, box.yMax);
    EXPECT_DOUBLE_EQ(0.2, box.zMin);
    EXPECT_DOUBLE_EQ(1.0, box.zMax);
    EXPECT_EQ("", boxTexts());
}

/*! Time Point (Film) on a surface opens at the first time point with the
    vertical axis fixed to the field's range over all time points, drawn so
    at once, before any step. */
TEST_F(KurvexSecondActions, TheFilmOfASurfaceOpensOnTheFieldsWholeRange) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;
    single::KurvexGlobals::instance()->options().BeginPoint = 0;
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Surface);
    const Dim4DOutp * field = w.GetDataManager().data4D(static_cast<int>(ChartSeriesHelpers::GetDataSeries(chart(w), 0)->tag));
    ASSERT_NE(nullptr, field);
    const double lo = field->globalMinValue().value(), hi = field->globalMaxValue().value();
    ASSERT_GT(hi - lo, 5.0);
    TTimePointForm & d = timePoint(w);
    ASSERT_EQ(0, d.film().index());
    settle();       // what the window shows now, without a step or a new drawing of the test's
    const PLATFORM::ChartAxis & left = chart(w).axis(AxisKind::Left);
    EXPECT_FALSE(left.automatic);
    EXPECT_NEAR(lo, left.minimum, 1e-9);
    EXPECT_NEAR(hi, left.maximum, 1e-9);
    const PLATFORM::ChartBox3D & box = view(w).layer3D()->box();
    EXPECT_NEAR(lo, box.yMin, 1e-9) << box.yMin << " .. " << box.yMax;
    EXPECT_NEAR(hi, box.yMax, 1e-9) << box.yMin << " .. " << box.yMax;
    QTest::mouseClick(d.OkButton, Qt::LeftButton);
    EXPECT_EQ("", boxTexts());
}

// --- the surface in its two views ------------------------------------------------------------------

/*! "View 3D" of the View menu, opened first as the user does. */
void switchView3D(TChart2DForm & w) {
    QMenu * menu = w.findChild<QMenu *>("View1");
    ASSERT_NE(nullptr, menu);
    emit menu->aboutToShow();
    w.Command("View3DMainItem")->trigger();
}

/*! The left axis of a surface shows in each view, and after the chart file
    saved in it is opened again, what stands on it: flat the second
    coordinate (title, labels, the dialog's range and unit), in 3D the
    values. */
TEST_F(KurvexSecondActions, TheLeftAxisOfASurfaceShowsWhatStandsOnItInEitherView) {
    TChart2DForm * w = &start(cornerFile("temperature.out"), ChartTypeChoice::Surface);
    ASSERT_TRUE(chart(*w).view3D.view3D);
    const Dim4DOutp * field = w->GetDataManager().data4D(static_cast<int>(ChartSeriesHelpers::GetDataSeries(chart(*w), 0)->tag));
    ASSERT_NE(nullptr, field);
    const DimHeader & header = field->header();
    struct Shown {
        std::string title, unit;
        double lo, hi;
    };
    double zlo = 0, zhi = 0, vlo = 0, vhi = 0;
    const auto * surface = dynamic_cast<const PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(chart(*w), 0));
    ASSERT_NE(nullptr, surface);
    ASSERT_TRUE(surface->listRange(2, false, zlo, zhi));
    ASSERT_TRUE(surface->drawnValueRange(false, vlo, vhi));
    const Shown flat{ header.value(DimHeader::Y_TITLE), header.valueUnit().name(), zlo, zhi };
    const Shown standing{ header.value(DimHeader::Z_TITLE), header.zUnit().name(), vlo, vhi };
    ASSERT_NE(flat.title, standing.title);
    ASSERT_NE(flat.unit, standing.unit);

    const auto expectLeftAxisShows = [&](const Shown & e) {
        redraw(*w);
        const PLATFORM::ChartAxis & left = chart(*w).axis(AxisKind::Left);
        EXPECT_EQ(e.title, left.title);
        if (!chart(*w).view3D.view3D) {
            // labelled ticks along the range drawn
            QCPAxis * axis = view(*w).plotAxis(AxisKind::Left);
            ASSERT_NE(nullptr, axis);
            int labelled = 0;
            const QVector<double> ticks = axis->tickVector();
            const QVector<QString> labels = axis->tickVectorLabels();
            for (int i = 0; i < ticks.size() && i < labels.size(); ++i)
                labelled += ticks[i] >= axis->range().lower && ticks[i] <= axis->range().upper && !labels[i].isEmpty();
            EXPECT_TRUE(axis->tickLabels());
            EXPECT_GE(labelled, 3) << axis->range().lower << " .. " << axis->range().upper;
        }
        // Style > Axis > Left...
        std::string unit;
        std::vector<std::string> units;
        double shownMin = 0, shownMax = 0;
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(f);
            unit = d.UnitComboList->currentText().toStdString();
            for (int i = 0; i < d.UnitComboList->count(); ++i)
                units.push_back(d.UnitComboList->itemText(i).toStdString());
            shownMin = d.MinEdit->text().toDouble();
            shownMax = d.MaxEdit->text().toDouble();
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
        });
        QMenu * style = w->findChild<QMenu *>("StyleMain");
        ASSERT_NE(nullptr, style);
        emit style->aboutToShow();
        w->Command("Left1MAItem")->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());
        EXPECT_EQ(e.unit, unit);
        EXPECT_EQ(units.end(), std::find(units.begin(), units.end(), e.unit == flat.unit ? standing.unit : flat.unit));
        const double span = e.hi - e.lo;
        EXPECT_LE(shownMin, e.lo + 1e-3 * span) << shownMin << " .. " << shownMax;
        EXPECT_GE(shownMax, e.hi - 1e-3 * span) << shownMin << " .. " << shownMax;
        EXPECT_GT(shownMin, e.lo - 0.5 * span) << shownMin << " .. " << shownMax;
        EXPECT_LT(shownMax, e.hi + 0.5 * span) << shownMin << " .. " << shownMax;
    };
    struct Step {
        const char * what;
        std::function<void()> step;
        const Shown & shown;
    };
    const Step steps[] = {
        { "as opened", [] {}, standing },
        { "View 3D unchecked", [&] { switchView3D(*w); }, flat },
        { "saved flat and opened again", [&] {
              const std::string path = saveAs(*w, "flat_surface.cht");
              closeProgram();
              w = &openOnCommandLine(path);
              w->resize(900, 640);
          }, flat },
        { "View 3D checked again", [&] { switchView3D(*w); }, standing },
    };
    for (const Step & s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        ASSERT_EQ(&s.shown == &standing, chart(*w).view3D.view3D);
        expectLeftAxisShows(s.shown);
    }
    EXPECT_EQ("", boxTexts());
}

// --- dialogs with the user's keys ------------------------------------------------------------------

/*! The form \a f shown and active, as the running program shows it. */
void showActive(QWidget & f) {
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    QApplication::processEvents();
}

/*! "Insert new Text": the text editor takes the keys typed at once, and
    OK puts what was typed on the chart. */
TEST_F(KurvexSecondActions, TheTextEditorTakesTheKeysTypedAtOnce) {
    TChart2DForm & w = start(wallFile("heatflux_inside.out"));
    ChartInfos & record = w.GetChartManager().GetCurrentChartInfos();
    const std::size_t before = record.GetTextFieldCount();
    std::string typed;
    bool editorFocused = false;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & editor = dynamic_cast<TRichViewEditForm &>(f);
        showActive(f);
        editorFocused = QApplication::focusWidget() == editor.rchvedt_1;
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        typed = editor.rchvedt_1->toPlainText().toStdString();
        QTest::mouseClick(editor.ToolButtonOk, Qt::LeftButton);
    });
    w.Command("act_AddText")->trigger();
    ASSERT_EQ(0u, runner.pendingScripts());
    EXPECT_TRUE(editorFocused);
    EXPECT_EQ("abc", typed);
    EXPECT_EQ(before + 1, record.GetTextFieldCount());
    EXPECT_EQ("", boxTexts());
}

/*! A colour chooser that records where it starts and is confirmed without
    a colour chosen. */
class StartingColour : public ColourChooser {
public:
    bool execute(PLATFORM::TColor & colour) override {
        started.push_back(colour);
        return true;
    }
    std::vector<PLATFORM::TColor> started;
};

/*! Background > Color... of the Style menu and of the chart popup opens at
    the colour the chart shows, and OK without choosing keeps the picture:
    on a new chart (no colour of its own), a transparent one and one of its
    own colour. */
TEST_F(KurvexSecondActions, TheBackgroundColourDialogStartsAtTheColourTheChartShows) {
    StartingColour chooser;
    ColourChooser::install(&chooser);
    struct Restore {
        ~Restore() { ColourChooser::install(nullptr); }
    } restore;
    TChart2DForm & w = start(wallFile("heatflux_inside.out"));
    QAction * popupItem = nullptr;
    if (QMenu * background = w.ChartPopup->findChild<QMenu *>("ChartBkgItem"))
        for (QAction * a : background->actions())
            if (a->text() == "Color..." && a->isEnabled())
                popupItem = a;
    ASSERT_NE(nullptr, popupItem) << "the popup's Background > Color...";
    struct Case {
        const char * what;
        PLATFORM::TColor own;       // the chart's colour before
        PLATFORM::TColor shown;     // what it shows
    };
    const Case cases[] = {
        { "new chart", PLATFORM::clDefault, PLATFORM::clWhite },
        { "transparent", PLATFORM::clNone, PLATFORM::clWhite },
        { "own colour", PLATFORM::TColor(0x80FFFF), PLATFORM::TColor(0x80FFFF) },
    };
    for (const Case & c : cases)
        for (QAction * item : { w.Command("act_BackgroundColor"), popupItem }) {
            SCOPED_TRACE(std::string(c.what) + (item == popupItem ? ", popup" : ", Style menu"));
            chart(w).color = c.own;
            chart(w).changed();
            const QImage before = picture(view(w));
            chooser.started.clear();
            item->trigger();
            ASSERT_EQ(1u, chooser.started.size());
            EXPECT_EQ(c.shown, chooser.started[0]);
            const QImage after = picture(view(w));
            EXPECT_EQ(before.pixel(3, 3), after.pixel(3, 3));
            EXPECT_EQ(PLATFORM::toQColor(c.shown).rgb() & 0xFFFFFF, after.pixel(3, 3) & 0xFFFFFF);
        }
    EXPECT_EQ("", boxTexts());
}

/*! Message boxes that note whether a progress window was on the screen
    when each box was asked for. */
class BoxesOverProgress : public PLATFORM::ScriptedMessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest & request) override {
        bool progress = false;
        for (QWidget * top : QApplication::topLevelWidgets())
            progress |= top->isVisible() && dynamic_cast<TProgressForm2 *>(top) != nullptr;
        overProgress.push_back(progress);
        return ScriptedMessageBoxes::show(request);
    }
    std::vector<bool> overProgress;
};

/*! Exponential... with start values that its checks refuse: the error box
    shows alone, no progress window over it, and the fit is not run. */
TEST_F(KurvexSecondActions, TheExponentialFitShowsItsRefusalWithoutAProgressWindow) {
    BoxesOverProgress refusals;
    seams.boxes = &refusals;
    TChart2DForm & w = start(wallFile("heatflux_inside.out"));
    refusals.answer(PLATFORM::mrOk);
    std::string result;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<Texpo42Form &>(f);
        showActive(f);
        // d = 300 over the times of a year: d * tmax * 2 beyond 500
        d.danfEdit->setFocus();
        d.danfEdit->selectAll();
        QTest::keyClicks(d.danfEdit, "300");
        QTest::mouseClick(d.CalcExpo42Button, Qt::LeftButton);
        result = d.LabelResult->text().toStdString();
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
    w.Command("Expo42Analyze")->trigger();
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(1u, refusals.calls.size());
    EXPECT_NE(std::string::npos, refusals.calls[0].text.find("Initial value for d too big")) << refusals.calls[0].text;
    EXPECT_FALSE(refusals.overProgress[0]) << "the progress window covers the error box";
    for (QWidget * top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && dynamic_cast<TProgressForm2 *>(top) != nullptr);
    closeProgram();
    seams.boxes = &boxes;
}

/*! "Time Point Number" takes what is typed: a number beyond the field's
    time points gives the "Index Error" box and the time point stays; one
    within them is shown. */
TEST_F(KurvexSecondActions, ATimePointNumberTypedBeyondTheFieldGivesTheIndexError) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;
    single::KurvexGlobals::instance()->options().BeginPoint = 0;
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Image);
    TTimePointForm & d = timePoint(w);
    showActive(d);
    const int count = d.film().count();
    ASSERT_GE(count, 2);
    ASSERT_LT(count, 99);
    struct Case {
        std::string typed;
        int index;          // the time point after Enter
        bool indexError;
        bool enter;
    };
    const Case cases[] = {
        { "999", 0, true, true },
        { "999", 0, true, false },
        { std::to_string(count), 0, true, false },
        { std::to_string(count - 1), count - 1, false, false },
        { std::to_string(count + 100), count - 1, true, true },
        { "1", 1, false, false },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t shown = boxes.calls.size();
        if (c.indexError)
            boxes.answer(PLATFORM::mrOk);
        d.TimeSpin->setFocus();
        d.TimeSpin->selectAll();
        QTest::keyClicks(d.TimeSpin, QString::fromStdString(c.typed));
        EXPECT_EQ(QString::fromStdString(c.typed), d.TimeSpin->cleanText()) << "the typing is cut";
        // taken with Enter, or when the focus leaves the box (Tab)
        QTest::keyClick(d.TimeSpin, c.enter ? Qt::Key_Return : Qt::Key_Tab);
        settle();
        ASSERT_TRUE(w.timePointDialog.IsShowing());
        EXPECT_EQ(c.enter, d.TimeSpin->hasFocus());
        ASSERT_EQ(shown + (c.indexError ? 1 : 0), boxes.calls.size());
        if (c.indexError)
            EXPECT_EQ("Index Error", boxes.calls.back().caption);
        EXPECT_EQ(c.index, d.film().index());
        EXPECT_EQ(c.index, d.TimeSpin->value());
    }
    EXPECT_EQ(0u, boxes.pendingAnswers());
    QTest::mouseClick(d.CancelButton, Qt::LeftButton);
}

/*! The chart popup of a field's chart offers "&Film...", which opens the
    time point dialog, on every kind of field chart. */
TEST_F(KurvexSecondActions, TheChartPopupsFilmOpensTheTimePointsOfAField) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;
    for (int type : { int(ChartTypeChoice::Surface), int(ChartTypeChoice::Contour), int(ChartTypeChoice::Image) }) {
        SCOPED_TRACE(type);
        closeProgram();
        TChart2DForm & w = start(cornerFile("temperature.out"), type);
        PLATFORM::ChartView & v = view(w);
        // a right click beside the plot, where no axis, title or series is
        const QPoint at(4, v.height() - 4);
        QTest::mousePress(&v, Qt::RightButton, {}, at);
        QTest::mouseRelease(&v, Qt::RightButton, {}, at);
        settle();
        ASSERT_TRUE(w.ChartPopup->isVisible()) << "no chart popup";
        QAction * film = w.Command("TimePointChartItem");
        w.ChartPopup->hide();
        ASSERT_NE(nullptr, film);
        EXPECT_TRUE(film->isEnabled());
        if (!film->isEnabled())
            continue;
        film->trigger();
        ASSERT_TRUE(w.timePointDialog.IsShowing());
        QTest::mouseClick(w.timePointDialog.GetDialog()->CancelButton, Qt::LeftButton);
        settle();
    }
    EXPECT_EQ("", boxTexts());
}

/*! Cancel on the field sheet puts back the selection the sheet opened with:
    it opens again as it did the first time. */
TEST_F(KurvexSecondActions, CancelOnTheFieldSheetPutsBackItsSelection) {
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Image);
    typedef std::vector<int> Selection;
    const auto selectionOf = [](TSpreadsh4DForm & sheet) {
        Selection s;
        for (ProfileSheetModel::Axis a : { ProfileSheetModel::axX, ProfileSheetModel::axY })
            s.insert(s.end(), { sheet.Panel(a).startSpin->value(), sheet.Panel(a).endSpin->value() });
        return s;
    };
    Selection opened, set, reopened;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & sheet = dynamic_cast<TSpreadsh4DForm &>(f);
        opened = selectionOf(sheet);
        sheet.DataGrid1->setRangeSelected(QTableWidgetSelectionRange(2, 1, 4, 2), true);
        sheet.SetSelItem->trigger();
        set = selectionOf(sheet);
        QTest::mouseClick(sheet.CancelBtn1, Qt::LeftButton);
    });
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & sheet = dynamic_cast<TSpreadsh4DForm &>(f);
        reopened = selectionOf(sheet);
        QTest::mouseClick(sheet.CancelBtn1, Qt::LeftButton);
    });
    for (int i = 0; i < 2; ++i)
        w.Command("SpreadsheetDataItem")->trigger();
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_NE(opened, set) << "Set Selection changed nothing";
    EXPECT_EQ(opened, reopened);
    EXPECT_EQ("", boxTexts());
}

// --- Update Data ----------------------------------------------------------------------------------

/*! The items of Data > Update Data as the Data menu fills them. */
std::vector<QAction *> updateItems(TChart2DForm & w) {
    QMenu * data = w.findChild<QMenu *>("Daten1");
    QMenu * update = w.findChild<QMenu *>("mni_UpdateDataMain");
    if (data == nullptr || update == nullptr)
        return {};
    emit data->aboutToShow();
    emit update->aboutToShow();
    std::vector<QAction *> items;
    for (QAction * a : update->actions())
        if (!a->isSeparator())
            items.push_back(a);
    return items;
}

/*! Data > Update Data names every data series of the chart, the curves of
    a fit by the fit's data set. */
TEST_F(KurvexSecondActions, UpdateDataNamesEverySeriesTheFitsByTheirDataSets) {
    single::KurvexGlobals::instance()->options().AllowAll = true;
    TChart2DForm & w = start(wallFile("heatflux_inside.out"));
    runner.script([](PLATFORM::ModalForm & f) {
        QTest::mouseClick(dynamic_cast<FitFormBase &>(f).OkButton, Qt::LeftButton);
    });
    w.Command("LinearAnalyze")->trigger();
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_GE(ChartSeriesHelpers::GetDataSeriesCount(chart(w)), 2u) << "no fit on the chart";
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(chart(w)); ++i) {
        const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart(w), i);
        const DimOutp * data = w.GetDataManager().GetDataOfSeriesOnly(series);
        ASSERT_NE(nullptr, data);
        expected.push_back(series->title.empty() ? data->name() : series->title);
    }
    expected.push_back("Update all");
    std::vector<std::string> captions;
    for (QAction * a : updateItems(w))
        captions.push_back(a->text().toStdString());
    EXPECT_EQ(expected, captions);
    for (const std::string & c : captions)
        EXPECT_NE(std::string::npos, c.find_first_not_of(" \t")) << "an item without a name";
    EXPECT_EQ("", boxTexts());
    // closing lists the fit's new data set: nothing is saved
    runner.script([](PLATFORM::ModalForm & f) { f.closeWith(PLATFORM::mrCancel); });
    closeProgram();
    runner.dropPendingScripts();
}

/*! Update all on a field chart whose result file has since become shorter,
    its last time point cut off whole or torn inside its line: the chart
    shows the last whole time point the file holds, drawn in full. */
TEST_F(KurvexSecondActions, UpdateAllOnAFieldFileThatBecameShorterShowsItsLastWholeTimePoint) {
    single::KurvexGlobals::instance()->options().AllowAll = true;
    struct Cut {
        const char * what;
        double keep;        // the part of the last line kept
    };
    const Cut cuts[] = { { "last line gone", 0.0 }, { "torn inside the last line", 0.5 } };
    for (const Cut & c : cuts) {
        SCOPED_TRACE(c.what);
        closeProgram();
        // a copy of the corner's field that can be cut
        const std::string path = folder.file("temperature.out");
        fs::copy_file(cornerFile("temperature.out"), path, fs::copy_options::overwrite_existing);
        TChart2DForm & w = start(path, ChartTypeChoice::Image);
        const Dim4DOutp * field = w.GetDataManager().data4D(static_cast<int>(ChartSeriesHelpers::GetDataSeries(chart(w), 0)->tag));
        ASSERT_NE(nullptr, field);
        const std::size_t before = field->timeCount();
        ASSERT_GE(before, 3u);
        const auto * map = dynamic_cast<const CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
        ASSERT_NE(nullptr, map);
        const std::size_t points = map->count();
        ASSERT_GT(points, 0u);
        std::string text = test_support::readFile(path);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const std::size_t last = text.rfind('\n');
        ASSERT_NE(std::string::npos, last);
        text.erase(last + 1 + std::size_t(c.keep * double(text.size() - last - 1)));
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        const std::vector<QAction *> items = updateItems(w);
        ASSERT_FALSE(items.empty());
        ASSERT_EQ("Update all", items.back()->text().toStdString());
        items.back()->trigger();
        settle();
        redraw(w);
        const Dim4DOutp * now = w.GetDataManager().data4D(static_cast<int>(ChartSeriesHelpers::GetDataSeries(chart(w), 0)->tag));
        ASSERT_NE(nullptr, now);
        EXPECT_EQ(before - 1, now->timeCount());
        EXPECT_EQ(int(now->timeCount()) - 1, now->timeIndex());
        const auto * after = dynamic_cast<const CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
        ASSERT_NE(nullptr, after);
        EXPECT_EQ(points, after->count()) << "the map lost cells";
        EXPECT_NO_THROW(test_support::checkChartPicture(view(w), picture(view(w)), chart(w), "updated"));
        EXPECT_EQ("", boxTexts());
    }
}
/*! The legend of a field chart, switched on, stands beside the plot and
    leaves the map free: for the first chart of the session and for a second
    one of another result, contour and colour map alike. */
TEST_F(KurvexSecondActions, TheLegendOfEveryFieldChartStandsBesideItsPlot) {
    for (const int type : { int(ChartTypeChoice::Contour), int(ChartTypeChoice::Image) }) {
        SCOPED_TRACE(type);
        closeProgram();
        TChart2DForm & first = start(cornerFile("temperature.out"), type);
        runner.script([type](PLATFORM::ModalForm & f) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(f);
            QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        form->OpenFiles(false, nullptr, { ZBL::Path(cornerFile("relhum.out")) });
        settle();
        ASSERT_EQ(0u, runner.pendingScripts());
        ASSERT_EQ(2u, form->ChartButtons().size());
        TChart2DForm & second = *form->ChartButtons().back().window;
        second.resize(900, 640);
        for (TChart2DForm * w : { &first, &second }) {
            SCOPED_TRACE(w == &first ? "first chart" : "second chart");
            redraw(*w);
            if (!chart(*w).legend.visible)
                w->Command("act_ViewLegend")->trigger();
            ASSERT_TRUE(chart(*w).legend.visible);
            picture(view(*w));
            const QRect legend = view(*w).legendRect();
            const QRect plot = view(*w).axisRect()->rect();
            ASSERT_FALSE(legend.isEmpty()) << "no legend drawn";
            EXPECT_FALSE(legend.intersects(plot)) << "the legend lies over the plot";
            EXPECT_TRUE(view(*w).rect().contains(legend)) << "the legend is cut";
        }
    }
    EXPECT_EQ("", boxTexts());
}

// --- the flat surface's left axis through the film and the views ---------------------------------

/*! The film's range of the values goes to the left axis of a surface only
    while the values stand on it: flat, that axis keeps the second
    coordinate through the film and the switch of views, and Global Max/Min
    (the values' range over all time points) is offered only on an axis
    that shows the values, not on the coordinate axis of a flat surface, a
    contour or a colour map. */
TEST_F(KurvexSecondActions, AFlatSurfaceKeepsItsCoordinateOnTheLeftAxisThroughTheFilm) {
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;
    // whether Style > Axis > Left... offers Global Max/Min (then Cancel)
    const auto leftAxisOffersGlobalMaxMin = [this](TChart2DForm & w) {
        bool offered = false;
        runner.script([&offered](PLATFORM::ModalForm & m) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(m);
            offered = d.GlobMaxMinCheck->isEnabled();
            QTest::mouseClick(d.CancelButton, Qt::LeftButton);
        });
        w.Command("Left1MAItem")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        return offered;
    };
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Surface);
    ASSERT_TRUE(chart(w).view3D.view3D);
    const auto * surface = dynamic_cast<const PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
    ASSERT_NE(nullptr, surface);
    double lo = 0, hi = 0;      // the second coordinate's range
    ASSERT_TRUE(surface->listRange(2, false, lo, hi));
    ASSERT_GT(hi, lo);
    const auto expectCoordinateOnTheLeftAxis = [&](const char * when) {
        SCOPED_TRACE(when);
        ASSERT_FALSE(chart(w).view3D.view3D);
        redraw(w);
        const QCPAxis & y = *view(w).plotAxis(AxisKind::Left);
        const double span = hi - lo;
        EXPECT_LE(y.range().lower, lo + 1e-3 * span) << y.range().lower << " .. " << y.range().upper;
        EXPECT_GE(y.range().upper, hi - 1e-3 * span) << y.range().lower << " .. " << y.range().upper;
        EXPECT_LT(y.range().upper - y.range().lower, 2 * span)
            << y.range().lower << " .. " << y.range().upper << ": the range of the values on the coordinate axis";
        EXPECT_FALSE(leftAxisOffersGlobalMaxMin(w));
    };
    const NamedStep steps[] = {
        { "the film in 3D, OK, then flat",
          [&] {
              QTest::mouseClick(timePoint(w).OkButton, Qt::LeftButton);
              switchView3D(w);
              expectCoordinateOnTheLeftAxis("flat after the film");
          } },
        { "the film flat, a time point, OK",
          [&] {
              TTimePointForm & d = timePoint(w);
              expectCoordinateOnTheLeftAxis("the film opened");
              d.TimeSpin->setValue(d.film().count() / 2);
              QTest::mouseClick(d.OkButton, Qt::LeftButton);
              expectCoordinateOnTheLeftAxis("the film closed");
          } },
        { "back in 3D",
          [&] {
              switchView3D(w);
              redraw(w);
              EXPECT_TRUE(leftAxisOffersGlobalMaxMin(w)) << "the values stand on the left axis";
          } },
    };
    for (const NamedStep & s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        settle();
    }
    closeProgram();
    for (const int type : { int(ChartTypeChoice::Contour), int(ChartTypeChoice::Image) }) {
        SCOPED_TRACE(type);
        TChart2DForm & map = start(cornerFile("temperature.out"), type);
        EXPECT_FALSE(leftAxisOffersGlobalMaxMin(map)) << "the left axis shows the second coordinate";
        closeProgram();
    }
    EXPECT_EQ("", boxTexts());
}

/*! Cancel on the field sheet after it showed another time step (which
    drew the chart in the sheet's selection) draws the chart at that step
    in the selection put back: the map has all its cells again. */
TEST_F(KurvexSecondActions, CancelOnTheFieldSheetAfterATimeStepDrawsTheChartInTheSelectionPutBack) {
    TChart2DForm & w = start(cornerFile("temperature.out"), ChartTypeChoice::Image);
    const auto cells = [&w]() -> std::size_t {
        const auto * map = dynamic_cast<const CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart(w), 0));
        return map == nullptr ? 0 : map->count();
    };
    const std::size_t whole = cells();
    ASSERT_GT(whole, 0u);
    const Dim4DOutp * field = w.GetDataManager().data4D(static_cast<int>(ChartSeriesHelpers::GetDataSeries(chart(w), 0)->tag));
    ASSERT_NE(nullptr, field);
    const int stepBefore = field->timeIndex();
    ASSERT_GT(stepBefore, 0);
    struct Close {
        const char * what;
        bool escape;
    };
    for (const Close & c : { Close{ "Cancel", false }, Close{ "Escape", true } }) {
        SCOPED_TRACE(c.what);
        std::size_t whileOpen = 0;
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & sheet = dynamic_cast<TSpreadsh4DForm &>(f);
            sheet.DataGrid1->setRangeSelected(QTableWidgetSelectionRange(2, 1, 4, 2), true);
            sheet.SetSelItem->trigger();
            QTest::mouseClick(sheet.BackButton, Qt::LeftButton);
            whileOpen = cells();
            if (c.escape)
                QTest::keyClick(&sheet, Qt::Key_Escape);
            else
                QTest::mouseClick(sheet.CancelBtn1, Qt::LeftButton);
        });
        const int shown = field->timeIndex();
        w.Command("SpreadsheetDataItem")->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());
        settle();
        ASSERT_LT(whileOpen, whole) << "the step shown in the sheet drew the whole map";
        EXPECT_EQ(shown - 1, field->timeIndex()) << "the chart keeps the step last shown";
        EXPECT_EQ(whole, cells()) << "the chart is drawn in the selection that Cancel put back";
    }
    EXPECT_EQ("", boxTexts());
}

// --- version-6 results ------------------------------------------------------------------------------

/*! A chart of a version-6 result is named after the file it was read
    from, as one of any other result file: a time series, a profile over a
    column and a field over a grid. */
TEST_F(KurvexSecondActions, AVersion6ResultsChartIsNamedAfterItsFile) {
    std::string column = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1\n0.1 0.2 0.1 0.1 0.3\n1\n\n"
                         "TABLE  ELEMENT_GEOMETRY\n";
    for (int n = 0; n < 5; ++n)
        column += std::to_string(n) + " 0 0 0 " + std::to_string(n) + " 0\n";
    folder.write("col.g6a", column);
    std::string grid = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1 0.2 0.3\n0.1 0.2\n1\n\n"
                       "TABLE  ELEMENT_GEOMETRY\n";
    for (int i = 0, n = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j, ++n)
            grid += std::to_string(n) + " 0 0 " + std::to_string(i) + " " + std::to_string(j) + " 0\n";
    folder.write("grid.g6a", grid);
    const auto head = [](const char * space, const char * geometry, const char * indices) {
        return std::string("Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = ") + space
               + "\nTIME_TYPE = NONE\nTIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = " + geometry
               + "\nPROJECT_FILE = /p/wall.qpj\nSTART_YEAR = 2020\nINDICES = " + indices + "\n\n";
    };
    struct Case {
        const char * what;
        std::string file;
        int type;
    };
    const Case cases[] = {
        { "time series", folder.write("series.q6o", head("MEAN", "col.g6a", "0") + "0 20\n1 21\n2 22\n"), 0 },
        { "profile", folder.write("profile.q6o", head("SINGLE", "col.g6a", "0 1 2 3 4")
                                                     + "0 1 2 3 4 5\n1 3 4 5 6 7\n2 4 5 6 7 8\n"),
          ChartTypeChoice::Profile },
        { "field", folder.write("field.q6o", head("SINGLE", "grid.g6a", "0 1 2 3 4 5")
                                                 + "0 1 2 3 4 5 6\n1 2 3 4 5 6 7\n2 3 4 5 6 7 8\n"),
          ChartTypeChoice::Image },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        TChart2DForm & w = start(c.file, c.type);
        ASSERT_EQ(1, w.ChartSelectionBox->count());
        EXPECT_EQ(c.file, w.ChartSelectionBox->currentText().toStdString());
        EXPECT_EQ("", boxTexts());
        closeProgram();
    }
}
} // namespace kurvex_second_actions
