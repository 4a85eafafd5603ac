// What Kurvex's chart windows draw and keep, started as "Kurvex <file>"
// starts them: a colour map drawn without an error box (also after the
// field's sheet stepped it through time and was cancelled), missing values as
// gaps in every line (cuts, profiles), a profile in the unit its axis shows
// (after the change and after its chart file was opened again), a chart
// file that keeps its size when opened and saved again and again, the cut
// window's axis titles, and the reason a damaged result cannot be read.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "base/SafeFileWriter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/TCutChartForm.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_data/TDimOutpClass.h"
#include "post_processor/chart_data/dialogs/DataFileList.h"
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "results/Morvena5OutputData.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ChartPictures.h"

namespace kurvex_charts_as_drawn {

namespace fs = std::filesystem;
using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartView;

class KurvexChartsAsDrawn : public KurvexFormFixture {
protected:
    KurvexChartsAsDrawn() : KurvexFormFixture("kurvex_drawn"), savedOptions(single::KurvexGlobals::instance()->options()) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    }
    ~KurvexChartsAsDrawn() override {
        closeProgram();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        single::KurvexGlobals::instance()->options() = savedOptions;
    }

    /*! "Kurvex <file>", picking chart type \a type in the chart type
        dialog when it asks; the chart window, shown and drawn. */
    TChart2DForm & start(const std::string & file, int type = 0) { return startCharted(file, type); }

    /*! The fixture's wall-corner field 30 K warmer (so that every value is
        far above 0) without the elements of the corner's empty cells
        (columns and rows 10 to 15), as a result file has it. */
    std::string cornerWithEmptyCells() {
        MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData out;
        std::string error;
        EXPECT_TRUE(out.read(files.temperatureField, false, error)) << error;
        std::vector<int> nums;
        std::vector<std::size_t> kept;
        for (std::size_t k = 0; k < out.m_nums.size(); ++k) {
            const auto & e = out.m_elementGeometry[std::size_t(out.m_nums[k])];
            if (e.i >= 10 && e.j >= 10)
                continue;
            nums.push_back(out.m_nums[k]);
            kept.push_back(k);
        }
        out.m_nums = nums;
        std::vector<std::vector<double>> records;
        for (std::size_t r = 0; r < out.m_values.size(); ++r) {
            std::vector<double> values;
            for (std::size_t k : kept)
                values.push_back(out.m_values[r][k] + 30.0);
            records.push_back(values);
        }
        out.m_values.clear();
        for (const std::vector<double> & record : records)
            out.m_values.push_back(record);
        std::ostringstream text;
        text.precision(8);
        EXPECT_TRUE(out.write(text, error)) << error;
        const std::string path = folder.file("corner.out");
        ZBL::SafeFileWriter writer(path);
        EXPECT_TRUE(writer.open() && writer.write(text.str()) && writer.commit());
        return path;
    }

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

    OptionsStruct savedOptions;
};

/*! Pixels of \a area within 60 of \a colour in each channel. */
int pixelsNear(const QImage & image, const QRect & area, const QColor & colour) {
    return test_support::countColour(image, area, static_cast<PLATFORM::TColor>(colour.red() | colour.green() << 8
                                                                               | colour.blue() << 16), 60);
}

// --- colour map --------------------------------------------------------------------------

TEST_F(KurvexChartsAsDrawn, AColourMapIsDrawnWithoutAnErrorBoxAtAnySize) {
    // drawn at the sizes of a chart not yet laid out (a plot of a few
    // pixels, or none): its cells round to no pixel at all
    TChart2DForm & w = start(files.temperatureProfile, ChartTypeChoice::Image);
    ChartView & v = view(w);
    for (QSize size : {QSize(92, 92), QSize(120, 92), QSize(134, 106), QSize(106, 1), QSize(700, 500)}) {
        v.resize(size);
        v.replot();
        settle();
    }
    EXPECT_EQ("", boxTexts()) << "a drawn colour map raised a box";
    EXPECT_NO_THROW(test_support::checkChartPicture(v, picture(v), chart(w), "colour map"));
}

// The field's sheet steps the chart's colour map through time while it is
// open, and Cancel keeps the step last shown. The map is then drawn again
// when its geometry is made anew (an arrow drawn on the chart): with the
// colours of its values and without an error box, however the step was
// changed.
TEST_F(KurvexChartsAsDrawn, AColourMapSteppedInTheFieldSheetIsDrawnAfterCancelAndANewGeometry) {
    using Step = std::function<void(TSpreadsh4DForm &)>;
    const auto typeInto = [](QLineEdit * edit, const char * text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    struct Case {
        const char * name;
        Step step;           // what the user does in the sheet before Cancel
        int expectedStep;    // the field's time step after Cancel
    };
    const Case cases[] = {
        // typed, and left for Cancel: leaving the box applies it
        {"time point number typed, then Cancel", [&](TSpreadsh4DForm & s) { typeInto(s.TimeStepEdit, "9"); }, 9},
        {"time point number typed, Enter", [&](TSpreadsh4DForm & s) {
             typeInto(s.TimeStepEdit, "9");
             QTest::keyClick(s.TimeStepEdit, Qt::Key_Return);
         }, 9},
        {"time typed, Enter", [&](TSpreadsh4DForm & s) {
             typeInto(s.TimePointEdit, "30");
             QTest::keyClick(s.TimePointEdit, Qt::Key_Return);
         }, 5},
        {"step buttons", [](TSpreadsh4DForm & s) {
             QTest::mouseClick(s.BackButton, Qt::LeftButton);
             QTest::mouseClick(s.BackButton, Qt::LeftButton);
             QTest::mouseClick(s.ForButton, Qt::LeftButton);
         }, 11},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        TChart2DForm & w = start(files.temperatureField, ChartTypeChoice::Image);
        ChartView & v = view(w);
        w.show();
        ASSERT_NO_THROW(test_support::checkChartPicture(v, picture(v), chart(w), "before the sheet"));
        const Dim4DOutp * field = w.GetDataManager().data4D(static_cast<int>(chart(w).series(0).tag));
        ASSERT_NE(nullptr, field);
        ASSERT_EQ(12, field->timeIndex()) << "the map does not show the last time step";
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & sheet = dynamic_cast<TSpreadsh4DForm &>(f);
            sheet.show();
            QApplication::setActiveWindow(&sheet);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            c.step(sheet);
            settle();
            QTest::mouseClick(sheet.CancelBtn1, Qt::LeftButton);
        });
        w.Command("SpreadsheetDataItem")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        EXPECT_EQ(c.expectedStep, field->timeIndex()) << "the sheet did not keep the step it showed";
        settle();
        // an arrow drawn with the mouse: the map's geometry is made anew
        w.Command("tbtn_IncludeArrows")->trigger();
        settle();
        const QPoint from(v.width() / 4, v.height() / 4), to(v.width() / 2, v.height() / 2);
        QTest::mousePress(&v, Qt::LeftButton, {}, from);
        QTest::mouseMove(&v, to);
        QTest::mouseRelease(&v, Qt::LeftButton, {}, to);
        settle();
        EXPECT_EQ(1u, w.GetChartManager().GetCurrentChartInfos().GetArrowLines().size()) << "no arrow drawn";
        const QImage image = picture(v);
        EXPECT_EQ("", boxTexts()) << "the colour map raised a box";
        EXPECT_NO_THROW(test_support::checkChartPicture(v, image, chart(w), "after the sheet and the arrow"));
        boxes.calls.clear();
        closeProgram();
    }
}

// --- null points are gaps ------------------------------------------------------------------

TEST_F(KurvexChartsAsDrawn, ACutThroughEmptyCellsHasAGapAndTheAxisSpansTheValuesOnly) {
    TChart2DForm & w = start(cornerWithEmptyCells(), ChartTypeChoice::Image);
    ChartView & field = view(w);
    // Cut X dir in the lower part of the plot (y = 0.3 m), through the empty corner
    const QCPAxis & fy = *field.plotAxis(AxisKind::Left);
    const QCPAxis & fx = *field.plotAxis(AxisKind::Bottom);
    QCursor::setPos(field.mapToGlobal(QPoint(int(fx.coordToPixel(0.6)), int(fy.coordToPixel(0.3)))));
    w.Command("act_CutChartX")->trigger();
    ASSERT_TRUE(w.cutChart->isActive());
    QPointer<TCutChartForm> cut;
    for (QWidget * top : QApplication::topLevelWidgets())
        if (auto * c = dynamic_cast<TCutChartForm *>(top))
            cut = c;
    ASSERT_FALSE(cut.isNull());
    QTest::mouseMove(&field, QPoint(int(fx.coordToPixel(0.6)), int(fy.coordToPixel(0.3))));
    ChartView & line = *cut->cht_Cut;
    line.resize(600, 400);
    // the line in a colour of its own (black, as it starts, is the axes' too)
    ChartSeriesHelpers::GetDataSeries(*line.model(), 0)->pen.color = PLATFORM::clRed;
    line.refresh();
    const QImage image = picture(line);

    // the first window of the program has its axis titles
    EXPECT_NE(std::string::npos, line.model()->axis(AxisKind::Left).title.find("Temperature")) 
        << line.model()->axis(AxisKind::Left).title;
    EXPECT_NE(std::string::npos, line.model()->axis(AxisKind::Bottom).title.find("[m]"))
        << line.model()->axis(AxisKind::Bottom).title;

    const PLATFORM::ChartSeries & s = *ChartSeriesHelpers::GetDataSeries(*line.model(), 0);
    // the empty cells lie at the end of the cut: from the last value
    // before them to the last of them
    double gapFrom = std::numeric_limits<double>::max(), gapTo = -gapFrom, lowest = gapFrom, lastValue = -gapFrom;
    std::size_t valid = 0;
    for (std::size_t i = 0; i < s.count(); ++i)
        if (s.color(i) == PLATFORM::clNone) {
            gapFrom = std::min(gapFrom, s.x(i));
            gapTo = std::max(gapTo, s.x(i));
        }
        else {
            lowest = std::min(lowest, s.y(i));
            lastValue = std::max(lastValue, s.x(i));
            ++valid;
        }
    ASSERT_LT(gapFrom, gapTo) << "the cut crosses the empty cells";
    ASSERT_LT(lastValue, gapFrom) << "the empty cells end the cut";
    ASSERT_GE(valid, 3u);
    // the automatic axis spans the values, not the 0 of the missing ones
    const QCPAxis & y = *line.plotAxis(AxisKind::Left);
    const QCPAxis & x = *line.plotAxis(AxisKind::Bottom);
    EXPECT_GT(y.range().lower, lowest - 0.2 * (y.range().upper - lowest)) << y.range().lower << " " << lowest;
    ASSERT_GT(lowest, 10.0);
    EXPECT_GT(y.range().lower, 5.0) << "the axis reaches down to the 0 of a missing value";
    // no line where the values are missing: none of the line's colour
    // between the first and the last empty cell, from the top of the
    // picture to its bottom (a line at 0 may lie on the plot's edge)
    const QCPCurve * curve = line.curveOf(0);
    ASSERT_NE(nullptr, curve);
    const QRect plot = line.axisRect()->rect();
    const int left = int(std::ceil(x.coordToPixel(lastValue))) + 3, right = int(x.coordToPixel(gapTo)) - 3;
    ASSERT_LT(left, right);
    const QRect gap(QPoint(left, 0), QPoint(right, image.height() - 1));
    EXPECT_EQ(0, pixelsNear(image, gap, curve->pen().color())) << "a line is drawn through the missing values";
    // and the line is drawn where the values are
    const QRect valuesPart(QPoint(plot.left(), plot.top()), QPoint(int(x.coordToPixel(lastValue)) - 3, plot.bottom()));
    EXPECT_GT(pixelsNear(image, valuesPart, curve->pen().color()), 20) << "the line is not drawn";
    QTest::keyClick(cut.data(), Qt::Key_Escape);
    settle();
}

// --- a profile in the unit of its axis --------------------------------------------------------

TEST_F(KurvexChartsAsDrawn, AProfileChartDrawsInTheUnitOfItsAxisAfterTheChangeAndAfterReopening) {
    TChart2DForm & w = start(files.temperatureProfile, ChartTypeChoice::Profile);
    const std::vector<double> celsius = drawnValues(w);
    ASSERT_GE(celsius.size(), 3u);
    ASSERT_LT(*std::max_element(celsius.begin(), celsius.end()), 30.0) << "the profile is in C";
    leftAxisUnit(w, "K");

    const auto inKelvin = [&](TChart2DForm & window, const char * when) {
        SCOPED_TRACE(when);
        const std::vector<double> values = drawnValues(window);
        ASSERT_EQ(celsius.size(), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(celsius[i] + 273.15, values[i], 1e-6) << "point " << i;
        EXPECT_NE(std::string::npos, chart(window).axis(AxisKind::Left).title.find("[K]"));
        // the picture: the axis in K, the line inside the plot at its first value
        ChartView & v = view(window);
        const QImage image = picture(v);
        const QCPAxis & y = *v.plotAxis(AxisKind::Left);
        const QCPAxis & x = *v.plotAxis(AxisKind::Bottom);
        EXPECT_GT(y.range().lower, 250.0);
        EXPECT_LT(y.range().upper, 320.0);
        const QCPCurve * curve = v.curveOf(0);
        ASSERT_NE(nullptr, curve);
        const auto first = curve->data()->constBegin();
        const QPoint at(int(x.coordToPixel(first->key)), int(y.coordToPixel(first->value)));
        EXPECT_TRUE(v.axisRect()->rect().adjusted(-2, -2, 2, 2).contains(at)) << at.x() << "," << at.y();
        EXPECT_GT(pixelsNear(image, QRect(at - QPoint(3, 3), QSize(7, 7)), curve->pen().color()), 0)
            << "the line passes its first value in K";
    };
    inKelvin(w, "after the unit was changed");

    const std::string chartFile = folder.file("profile.cht");
    dialogs.choose({chartFile});
    w.Command("act_SaveAsChart")->trigger();
    ASSERT_TRUE(fs::exists(chartFile));
    closeProgram();
    TChart2DForm & reopened = start(chartFile);
    inKelvin(reopened, "after the chart file was opened");
    EXPECT_EQ("", boxTexts());
}

// --- a chart file opened and saved again ------------------------------------------------------

TEST_F(KurvexChartsAsDrawn, AChartFileOpenedAndSavedAgainKeepsItsSizeAndItsDataSetsOnce) {
    TChart2DForm & w = start(files.temperatureSeries);
    const std::string chartFile = folder.file("series.cht");
    dialogs.choose({chartFile});
    w.Command("act_SaveAsChart")->trigger();
    ASSERT_TRUE(fs::exists(chartFile));
    const auto firstSize = fs::file_size(chartFile);
    const std::size_t dataSets = w.GetDataManager().count();
    ASSERT_EQ(1u, dataSets);
    const std::vector<double> before = ChartSeriesHelpers::GetDataSeries(chart(w), 0)->yValues();
    // the data set is marked changed after the save (as Update Data marks
    // it, here with the same values): still the one the file stores, and
    // listed by "Output Files" on closing
    for (int id : w.GetDataManager().dataIds())
        w.GetDataManager().data(id)->setModified(true);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // File > Open Chart... of the window's own chart file, File > Save
        dialogs.choose({chartFile});
        w.Command("act_OpenChart")->trigger();
        w.Command("act_SaveChart")->trigger();
        EXPECT_EQ(firstSize, fs::file_size(chartFile));
        EXPECT_EQ(dataSets, w.GetDataManager().count()) << "a data set is held twice";
        redraw(w);
        ASSERT_NE(nullptr, ChartSeriesHelpers::GetDataSeries(chart(w), 0));
        EXPECT_EQ(before, ChartSeriesHelpers::GetDataSeries(chart(w), 0)->yValues());
    }
    EXPECT_NO_THROW(test_support::checkChartPicture(view(w), picture(view(w)), chart(w), "reopened"));
    EXPECT_EQ("", boxTexts());

    // closing the window: "Output Files" lists the modified data set once
    std::vector<std::string> listed;
    runner.script([&listed](PLATFORM::ModalForm & f) {
        auto & d = dynamic_cast<TDataFilesDlg &>(f);
        for (const TDimOutpClass & e : d.model().Entries())
            listed.push_back(e.path);
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
    unmodify();
    w.close();
    settle();
    EXPECT_EQ(0u, runner.pendingScripts()) << "no \"Output Files\" on closing";
    EXPECT_EQ(dataSets, listed.size()) << ::testing::PrintToString(listed);
}

TEST_F(KurvexChartsAsDrawn, AChartFileKeepsItsOwnDataSetWhereTheHeldOneDiffersBeyondItsValues) {
    // the held data set of the same file, kind and values, but changed
    // since the chart file was saved (its title, its selected range):
    // the chart file's data set is its own, not the held one
    struct Change {
        const char * what;
        std::string file;
        void (*change)(DimOutp &);
        bool (*stored)(const DimOutp &);
    };
    const Change changes[] = {
        { "title", files.temperatureSeries,
          [](DimOutp & d) { d.header().setParameter(DimHeader::Y_TITLE, "Edited title", false); },
          [](const DimOutp & d) { return d.header().value(DimHeader::Y_TITLE) != "Edited title"; } },
        { "selection", files.temperatureProfile,
          [](DimOutp & d) {
              auto & p = dynamic_cast<Dim3DOutp &>(d);
              ASSERT_TRUE(p.setSelection(1, p.xCount() - 2, 0, p.yCount() - 1));
          },
          [](const DimOutp & d) {
              const auto & p = dynamic_cast<const Dim3DOutp &>(d);
              return p.selectionXFirst() == 0 && p.selectionXLast() == p.xCount() - 1;
          } },
    };
    for (const Change & c : changes) {
        SCOPED_TRACE(c.what);
        TChart2DForm & w = start(c.file, c.file == files.temperatureProfile ? ChartTypeChoice::Image : 0);
        const std::string chartFile = folder.file(std::string(c.what) + ".cht");
        dialogs.choose({chartFile});
        w.Command("act_SaveAsChart")->trigger();
        ASSERT_TRUE(fs::exists(chartFile));
        ASSERT_EQ(1u, w.GetDataManager().count());
        const int heldId = w.GetDataManager().dataIds().front();
        c.change(*w.GetDataManager().data(heldId));

        dialogs.choose({chartFile});
        w.Command("act_OpenChart")->trigger();
        EXPECT_EQ(2u, w.GetDataManager().count()) << "the changed data set stands in for the stored one";
        bool storedFound = false;
        for (int id : w.GetDataManager().dataIds())
            if (id != heldId && c.stored(*w.GetDataManager().data(id)))
                storedFound = true;
        EXPECT_TRUE(storedFound);
        closeProgram();
    }
}

// --- damaged version-6 results -----------------------------------------------------------------

/*! A text geometry of one column of five cells. */
std::string columnGeometry() {
    std::string text = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1\n0.1 0.2 0.1 0.1 0.3\n1\n\n"
                       "TABLE  ELEMENT_GEOMETRY\n";
    for (int n = 0; n < 5; ++n)
        text += std::to_string(n) + " 0 0 0 " + std::to_string(n) + " 0\n";
    return text;
}

/*! The head of a temperature profile over that column. */
std::string profileHead() {
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = SINGLE\nTIME_TYPE = MEAN\n"
           "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = col.g6a\nPROJECT_FILE = /p/wall.qpj\nSTART_YEAR = 2020\n"
           "INDICES = 0 1 2 3 4\n\n";
}

TEST_F(KurvexChartsAsDrawn, ADamagedVersion6ResultShowsTheReadersReason) {
    const std::string header = "TYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = MEAN\nTIME_TYPE = NONE\n"
                               "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = none.g6a\nPROJECT_FILE = /p/wall.qpj\n"
                               "START_YEAR = 2020\nINDICES = 0\n\n";
    struct Case {
        const char * name;
        std::string  text;
        const char * reason;
    };
    folder.write("col.g6a", columnGeometry());
    // the geometry cut inside its last element row
    const std::string column = columnGeometry();
    folder.write("cut.g6a", column.substr(0, column.size() - 3));
    std::string cutHead = profileHead();
    cutHead.replace(cutHead.find("col.g6a"), 7, "cut.g6a");
    const Case cases[] = {
        {"magic.q6o", "Q6OAZIZ? 006.000\n" + header + "0 20.5\n1 21\n", "Wrong second magic number"},
        {"cutgeometry.q6o", cutHead + "0 1 2 3 4 5\n1 3 4 5 6 7\n", "Currupt element table!"},
        {"values.q6o", "Q6OAZIZ! 006.000\n" + header + "0 20.5\nabc 21\n2 22\n", "abc"},
        {"profile.q6o", profileHead() + "0 1 2 3 4 5\n1 3 abc 5 6 7\n", "Not enough values for time index 1"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(c.name, c.text);
        boxes.calls.clear();
        for (int i = 0; i < 4; ++i)
            boxes.answer(PLATFORM::mrOk);
        form.reset(new TKurvexForm(nullptr, seams));
        EXPECT_FALSE(form->openCommandLineFile(ZBL::Path(path), false, nullptr));
        settle();
        ASSERT_FALSE(boxes.calls.empty());
        EXPECT_NE(std::string::npos, boxes.calls.front().text.find(c.reason)) << boxes.calls.front().text;
        EXPECT_NE(std::string::npos, boxes.calls.front().text.find(path)) << boxes.calls.front().text;
        closeProgram();
    }
}

TEST_F(KurvexChartsAsDrawn, UpdateDataOfAProfileThatCannotBeReadShowsTheReadersReason) {
    folder.write("col.g6a", columnGeometry());
    const std::string path = folder.write("profile.q6o", profileHead() + "0 1 2 3 4 5\n1 3 4 5 6 7\n");
    TChart2DForm & w = start(path, ChartTypeChoice::Profile);
    ASSERT_EQ("", boxTexts());
    folder.write("profile.q6o", profileHead() + "0 1 2 3 4 5\n1 3 abc 5 6 7\n2 3 4 5 6 7\n");
    for (int i = 0; i < 4; ++i)
        boxes.answer(PLATFORM::mrOk);
    w.Command("act_UpdateData")->trigger();
    settle();
    EXPECT_NE(std::string::npos, boxTexts().find("Not enough values for time index 1")) << boxTexts();
}

} // namespace kurvex_charts_as_drawn
