// The front-depth, line-length and time-area dialogs driven offscreen on
// constructed data sets whose answers are known by hand: depths of a
// three-point profile, lengths of a straight line, section times and
// periods of a hump, and the refusals of each dialog.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "grid/TXRStringGrid.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/analysis/dialogs/AnalysisToolDialogs.h"
#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"
#include "post_processor/analysis/dialogs/TFormLineLength.h"
#include "post_processor/analysis/dialogs/TFrontOnTimeForm.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "platform/gui/RadioGroupBox.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ModalForm;

namespace {

/*! A data manager with its chart manager, scripted boxes and runner. */
class EvaluationTest : public ::testing::Test {
protected:
    EvaluationTest() : settings("Software\\ZBL\\Kurvex", folder.str()), charts(settings), data(&charts) {}

    /*! A time series named \a file (hours, degrees). */
    int addSeries(const std::vector<double> & t, const std::vector<double> & v, const std::string & file,
                  const char * tu = "h", const char * vu = "C") {
        const int id = data.addEmpty2D(static_cast<std::uint32_t>(t.size()));
        Dim2DOutp & s = *data.data2D(id);
        s.setFromVectors(t, v, ZBL::Unit(tu), ZBL::Unit(vu), false);
        s.setHeaderFileName(ZBL::Path(file));
        s.header().setParameter(DimHeader::X_TITLE, "Time in [h]", false);
        return id;
    }

    /*! A profile at positions 0, 0.1, 0.2 m with one row of values per
        hour. */
    int addProfile(const std::vector<std::vector<double>> & rows, const std::string & file) {
        Dim3DOutp * p = new Dim3DOutp(static_cast<std::uint32_t>(rows.size()), 3);
        for (std::uint32_t j = 0; j < 3; ++j)
            p->yValues().set(j, 0.1 * j);
        for (std::uint32_t i = 0; i < rows.size(); ++i) {
            p->xValues().set(i, 3600.0 * i);
            for (std::uint32_t j = 0; j < 3; ++j)
                p->values()[i].set(j, rows[i][j]);
        }
        p->header().setParameter(DimHeader::X_TITLE, "Time in [s]", false);
        p->header().setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
        p->header().setParameter(DimHeader::Z_TITLE, "Moisture in [%]", false);
        p->header().unitsFromParameters();
        p->selectAll();
        p->updateExtremes();
        p->setHeaderFileName(ZBL::Path(file));
        return data.add(p);
    }

    /*! A line chart of the time series \a ids. */
    PLATFORM::ChartModel & lineChart(const std::vector<int> & ids) {
        const int index = charts.AddChart("Lines", 1);
        std::string error;
        for (int id : ids)
            EXPECT_GE(data.Add2DDataToChart(index, id, true, true, error), 0) << error;
        return *charts.GetChart(index);
    }

    test_support::TempFolder        folder{"evaluation_dialogs"};
    PLATFORM::IniSettingsStore      settings;
    ChartManager                    charts;
    DimDataManager                  data;
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::ScriptedModalRunner   runner;
};

std::string text(const QLabel * label) { return label->text().toStdString(); }
std::string text(const QLineEdit * edit) { return edit->text().toStdString(); }

} // namespace

// --- front depth ---------------------------------------------------------------------

TEST_F(EvaluationTest, FrontDepthListsProfilesAndMakesTheDepthSeriesOfTheChosenOne) {
    addSeries({0, 1}, {1, 2}, "/d/t.out");
    addProfile({{12, 22, 32}}, "/d/q.out");
    const int profile = addProfile({{10, 20, 30}, {10, 10, 10}}, "/d/p.out");

    // "> Limit" from begin crosses between the first two points; from end
    // the last point is beyond at once; "< Limit" from end crosses at 0.05
    struct Case { bool upper; int side; double depth0, depth1; };
    const Case cases[] = {{true, 0, 0.05, 0.2}, {true, 1, 0.0, 0.2}, {false, 1, 0.15, 0.0}};
    for (const Case & c : cases) {
        TFrontOnTimeForm dialog(nullptr, data, runner, boxes);
        ASSERT_EQ(2, dialog.cbb_Data->count());
        EXPECT_EQ("/d/q.out", dialog.cbb_Data->itemText(0).toStdString());
        EXPECT_EQ("12 ", text(dialog.lbl_Minimum));
        EXPECT_EQ("/d/q_front.out", text(dialog.edt_OutputFileName));
        EXPECT_EQ("0.0", text(dialog.edt_Limit));
        EXPECT_TRUE(dialog.rb_Lower->isChecked());
        EXPECT_EQ(0, dialog.rg_Sides->ItemIndex());

        runner.script([&](ModalForm &) {
            dialog.cbb_Data->setCurrentIndex(1);
            dialog.cbb_DataChange();
            EXPECT_EQ("10 ", text(dialog.lbl_Minimum));
            EXPECT_EQ("30 ", text(dialog.lbl_Maximum));
            EXPECT_EQ("/d/p_front.out", text(dialog.edt_OutputFileName));
            dialog.edt_Limit->setText("15");
            (c.upper ? dialog.rb_Upper : dialog.rb_Lower)->setChecked(true);
            dialog.rg_Sides->SetItemIndex(c.side);
            dialog.btn_Ok->click();
        });
        const int id = dialog.Execute();
        ASSERT_GT(id, 0);
        const Dim2DOutp & depth = *data.data2D(id);
        ASSERT_EQ(2u, depth.size());
        EXPECT_NEAR(c.depth0, depth.valueAsDouble(0), 1e-12) << c.upper << c.side;
        EXPECT_NEAR(c.depth1, depth.valueAsDouble(1), 1e-12) << c.upper << c.side;
        EXPECT_DOUBLE_EQ(3600, depth.xValueAsDouble(1));
        EXPECT_EQ("/d/p_front.out", depth.name());
        EXPECT_EQ("Penetration depth in [m]", depth.header().value(DimHeader::Y_TITLE));
    }
    EXPECT_TRUE(boxes.calls.empty());
    (void)profile;
}

TEST_F(EvaluationTest, FrontDepthRefusesWithoutProfileAndOnALimitThatIsNoNumber) {
    addSeries({0, 1}, {1, 2}, "/d/t.out");
    {
        // nothing to compute on: OK stays disabled, and pressing it makes nothing
        TFrontOnTimeForm dialog(nullptr, data, runner, boxes);
        EXPECT_EQ(0, dialog.cbb_Data->count());
        EXPECT_FALSE(dialog.btn_Ok->isEnabled());
        runner.script([&](ModalForm & form) {
            dialog.btn_OkClick();
            form.closeWith(PLATFORM::mrCancel);
        });
        EXPECT_EQ(-1, dialog.Execute());
    }
    addProfile({{10, 20, 30}}, "/d/p.out");
    const std::size_t count = data.count();
    {
        TFrontOnTimeForm dialog(nullptr, data, runner, boxes);
        EXPECT_TRUE(dialog.btn_Ok->isEnabled());
        boxes.answer(PLATFORM::mrOk);
        runner.script([&](ModalForm &) {
            dialog.edt_Limit->setText("abc");
            dialog.btn_Ok->click();
        });
        EXPECT_EQ(-1, dialog.Execute());
        ASSERT_EQ(1u, boxes.calls.size());
        EXPECT_EQ("Could not convert 'abc' into value.", boxes.calls[0].text);
        EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
        EXPECT_EQ(count, data.count());
    }
    {
        TFrontOnTimeForm dialog(nullptr, data, runner, boxes);
        runner.script([&](ModalForm &) { dialog.btn_Cancel->click(); });
        EXPECT_EQ(-1, dialog.Execute());
        EXPECT_EQ(count, data.count());
    }
}

// --- line length ---------------------------------------------------------------------------

TEST_F(EvaluationTest, LineLengthFillsRowsAndComputesLengthsAndSectionTimes) {
    const int line = addSeries({0, 5, 10}, {0, 2.5, 5}, "/d/line.out");
    const int hump = addSeries({0, 1, 2, 3}, {0, 2, 2, 0}, "/d/hump.out");
    PLATFORM::ChartModel & chart = lineChart({line, hump});

    TFormLineLength dialog(nullptr, data, runner);
    runner.script([&](ModalForm & form) {
        PLATFORM::StringGrid & grid = *dialog.xrstrngrd_Data;
        ASSERT_EQ(3, grid.RowCount());
        EXPECT_EQ("Series Name", grid.Cells(0, 0));
        EXPECT_EQ("full Length", grid.Cells(4, 0));
        EXPECT_EQ("/d/line.out", grid.Cells(1, 1));
        EXPECT_EQ("3", grid.Cells(2, 1));
        EXPECT_EQ("4", grid.Cells(2, 2));
        // sqrt(2) and sqrt(1 + 25) per unit of normalised time
        EXPECT_EQ("1.41", grid.Cells(3, 1));
        EXPECT_EQ("5.10", grid.Cells(4, 1));
        // 2 sqrt(1/9 + 1) + 1/3 and 2 sqrt(1/9 + 4) + 1/3
        EXPECT_EQ("2.44", grid.Cells(3, 2));
        EXPECT_EQ("4.39", grid.Cells(4, 2));
        // the first row: above 1.0 from the crossing at t = 2 to 10
        EXPECT_EQ(">", dialog.cbb_Operator->currentText().toStdString());
        EXPECT_EQ("8.00", text(dialog.lbl_Value));
        EXPECT_EQ("10.00", text(dialog.lbl_WholeTime));
        // the working selection is the last series' (1-based indices)
        EXPECT_EQ(1, dialog.spedt_Start->value());
        EXPECT_EQ(4, dialog.spedt_End->value());
        EXPECT_EQ("4", text(dialog.lbl_MaxEnd));

        // choosing the hump changes only the section figures
        grid.setCurrentCell(2, 0);
        EXPECT_EQ("1.50", text(dialog.lbl_Value));
        EXPECT_EQ("3.00", text(dialog.lbl_WholeTime));
        EXPECT_EQ("1.41", grid.Cells(3, 1));
        EXPECT_EQ("2.44", grid.Cells(3, 2));

        // "<=" 1: left at once (the leaving is not interpolated), entered
        // again at the crossing at 2.5
        dialog.cbb_Operator->setCurrentIndex(1);
        dialog.cbb_OperatorChange();
        EXPECT_EQ("0.50", text(dialog.lbl_Value));
        // a new limit is read when the edit is left; text that is no number is ignored
        dialog.edt_Value->setText("2.5");
        dialog.edt_ValueExit();
        EXPECT_EQ("3.00", text(dialog.lbl_Value));
        dialog.edt_Value->setText("x");
        dialog.edt_ValueExit();
        EXPECT_EQ("2.5", text(dialog.edt_Value));
        dialog.edt_Value->setText("1");
        dialog.edt_ValueExit();
        dialog.cbb_Operator->setCurrentIndex(2);
        dialog.cbb_OperatorChange();

        // the end at index 3 (1-based): the hump's rise and plateau
        dialog.spedt_End->setValue(3);
        EXPECT_EQ("2", text(dialog.edt_XEnd));
        EXPECT_EQ(3, dialog.spedt_Start->maximum());
        EXPECT_EQ("2.00", text(dialog.lbl_WholeTime));
        EXPECT_EQ("1.50", text(dialog.lbl_Value));
        // a start time between points lands on the next point
        dialog.edt_XStart->setText("0.4");
        dialog.edt_XStartExit();
        EXPECT_EQ("1", text(dialog.edt_XStart));
        EXPECT_EQ(2, dialog.spedt_Start->value());
        // the plateau alone is flat: the recompute stops, the times stay
        EXPECT_EQ("2.00", text(dialog.lbl_WholeTime));
        // text that is no number restores the time
        dialog.edt_XEnd->setText("late");
        dialog.edt_XEndExit();
        EXPECT_EQ("2", text(dialog.edt_XEnd));
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(dialog.ShowForChart(chart));
    EXPECT_EQ(0u, runner.pendingScripts());
    // every listed series keeps the working selection
    EXPECT_EQ(1u, data.data2D(hump)->selection().start(0));
    EXPECT_EQ(2u, data.data2D(hump)->selection().end(0));
    EXPECT_EQ(2u, data.data2D(line)->selection().end(0));
}

TEST_F(EvaluationTest, LineLengthStopsAtAFlatRowAndIsNotShownForOtherCharts) {
    const int line = addSeries({0, 5, 10}, {0, 2.5, 5}, "/d/line.out");
    const int flat = addSeries({0, 1, 2}, {3, 3, 3}, "/d/flat.out");
    const int hump = addSeries({0, 1, 2, 3}, {0, 2, 2, 0}, "/d/hump.out");
    {
        TFormLineLength dialog(nullptr, data, runner);
        ASSERT_TRUE(dialog.Fill(lineChart({line, flat, hump})));
        EXPECT_EQ("1.41", dialog.xrstrngrd_Data->Cells(3, 1));
        EXPECT_EQ("", dialog.xrstrngrd_Data->Cells(3, 2));
        EXPECT_EQ("", dialog.xrstrngrd_Data->Cells(3, 3));   // never reached
        EXPECT_EQ("", text(dialog.lbl_WholeTime));
    }
    {
        // a single point selected: "Error", and the recompute stops there
        TFormLineLength dialog(nullptr, data, runner);
        ASSERT_TRUE(dialog.Fill(lineChart({hump, line})));
        dialog.spedt_End->setValue(1);
        EXPECT_EQ("Error", dialog.xrstrngrd_Data->Cells(3, 1));
    }
    {
        // a series that is no line series: the dialog is not shown
        PLATFORM::ChartModel & chart = lineChart({line});
        chart.addSeriesOf<PLATFORM::ContourSeries>("field");
        TFormLineLength dialog(nullptr, data, runner);
        EXPECT_FALSE(dialog.ShowForChart(chart));
    }
    {
        // no time series in the chart
        const int index = charts.AddChart("Empty", 1);
        TFormLineLength dialog(nullptr, data, runner);
        EXPECT_FALSE(dialog.ShowForChart(*charts.GetChart(index)));
    }
    EXPECT_TRUE(runner.forms.empty());
}

// --- time area -------------------------------------------------------------------------------

TEST_F(EvaluationTest, TimeAreaShowsPeriodsOfTwoSeriesAndTheirCommonTime) {
    const int hump = addSeries({0, 1, 2, 3}, {0, 2, 2, 0}, "/d/hump.out");
    const int early = addSeries({0, 1, 2, 3}, {5, 5, 0, 0}, "/d/early.out", "h", "%");
    TForm2SeriesTimeLength dialog(nullptr, -1, -1, data, runner, boxes);
    EXPECT_EQ(0, dialog.cbb_Data1->currentIndex());
    EXPECT_EQ(1, dialog.cbb_Data2->currentIndex());
    EXPECT_FALSE(dialog.grp_Limit2->isHidden());
    EXPECT_EQ("Time in [h]", text(dialog.lbl_XCaption));
    EXPECT_EQ("0", text(dialog.lbl_MaxStart));
    EXPECT_EQ("3", text(dialog.lbl_MaxEnd));
    EXPECT_EQ("0 C", text(dialog.lbl_Minimum1));
    EXPECT_EQ("5 %", text(dialog.lbl_Maximum2));
    EXPECT_EQ("/d/early.out", dialog.cbb_Data2->toolTip().toStdString());

    dialog.edt_Limit1->setText("1");
    dialog.edt_Limit2->setText("1");
    dialog.rb_Upper1->click();
    dialog.rb_Upper2->click();
    // hump above 1 over [0.5, 2], the other over [0, 1]: both over [0.5, 1]
    EXPECT_EQ("1.5 h", text(dialog.lbl_res1));
    EXPECT_EQ("1.5 h", text(dialog.lbl_LPeriod1));
    EXPECT_EQ("1 h", text(dialog.lbl_res2));
    EXPECT_EQ("0.5 h", text(dialog.lbl_Result));
    EXPECT_EQ("0.5 h", text(dialog.lbl_LPeriod));

    // one series never beyond: no common time, in days
    dialog.edt_Limit2->setText("10");
    dialog.edt_LimitExit();
    EXPECT_EQ("0 d", text(dialog.lbl_Result));
    EXPECT_EQ("0 d", text(dialog.lbl_LPeriod));

    // a limit that is no number: the conversion error, the figures kept
    boxes.answer(PLATFORM::mrOk);
    dialog.edt_Limit1->setText("abc");
    dialog.edt_LimitExit();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Could not convert 'abc' into value.", boxes.calls[0].text);
    EXPECT_EQ("1.5 h", text(dialog.lbl_res1));

    // the ids given: the second first in the argument list
    TForm2SeriesTimeLength swapped(nullptr, hump, early, data, runner, boxes);
    EXPECT_EQ(1, swapped.cbb_Data1->currentIndex());
    EXPECT_EQ(0, swapped.cbb_Data2->currentIndex());
    runner.script([&](ModalForm &) { swapped.btn_Cancel->click(); });
    EXPECT_EQ(2, swapped.Execute());
    runner.script([&](ModalForm &) { swapped.btn_Ok->click(); });
    EXPECT_EQ(1, swapped.Execute());
}

TEST_F(EvaluationTest, TimeAreaOfOneSeriesCountsOnlyTheSelectedRange) {
    // beyond from the crossing at 1.5 to the end of the data
    addSeries({0, 1, 2, 3, 4}, {0, 0, 2, 2, 2}, "/d/late.out");
    TForm2SeriesTimeLength dialog(nullptr, -1, -1, data, runner, boxes);
    EXPECT_TRUE(dialog.grp_Limit2->isHidden());
    EXPECT_TRUE(dialog.cbb_Data2->isHidden());
    dialog.edt_Limit1->setText("1");
    dialog.rb_Upper1->click();
    EXPECT_EQ("2.5 h", text(dialog.lbl_Result));
    EXPECT_EQ("2.5 h", text(dialog.lbl_LPeriod));
    // a selection that ends early closes the open period at its own end
    dialog.edt_XEnd->setText("3");
    dialog.edt_XEndExit();
    EXPECT_EQ("1.5 h", text(dialog.lbl_Result));
    // a start between points lands on the next one; text that is no number restores it
    dialog.edt_XStart->setText("1.2");
    dialog.edt_XStartExit();
    EXPECT_EQ("2", text(dialog.edt_XStart));
    EXPECT_EQ("1 h", text(dialog.lbl_Result));
    dialog.edt_XStart->setText("soon");
    dialog.edt_XStartExit();
    EXPECT_EQ("2", text(dialog.edt_XStart));
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(EvaluationTest, TimeAreaJoinsThePeriodsAtTheEndsOfACyclicYear) {
    // above 1 over [0, 100] and [8660, 8760] h of the range [0, 8760]
    addSeries({0, 100, 101, 8650, 8670, 8760}, {2, 2, 0, 0, 2, 2}, "/d/year.out");
    TForm2SeriesTimeLength dialog(nullptr, -1, -1, data, runner, boxes);
    dialog.edt_Limit1->setText("1");
    dialog.rb_Upper1->click();
    EXPECT_EQ("200 h", text(dialog.lbl_Result));
    EXPECT_EQ("100 h", text(dialog.lbl_LPeriod));
    dialog.chk_cyclic->click();
    EXPECT_EQ("200 h", text(dialog.lbl_LPeriod));
}

TEST_F(EvaluationTest, TimeAreaWithoutTimeSeriesSaysSoAndShowsNothing) {
    boxes.answer(PLATFORM::mrOk);
    TForm2SeriesTimeLength dialog(nullptr, -1, -1, data, runner, boxes);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("No 2D data set exiting.", boxes.calls[0].text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    EXPECT_EQ(2, dialog.Execute());
    EXPECT_TRUE(runner.forms.empty());
}

// --- the Analyze menu's dialogs ---------------------------------------------------------------

TEST_F(EvaluationTest, AnalysisToolDialogsOpenTheirOwnDialogs) {
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    AnalysisToolDialogs dialogs(runner);
    addProfile({{10, 20, 30}}, "/d/p.out");
    runner.script([](ModalForm & form) {
        auto & front = dynamic_cast<TFrontOnTimeForm &>(form);
        front.edt_Limit->setText("15");
        front.btn_Ok->click();
    });
    const int id = dialogs.FrontDepth(data);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(0.0, data.data2D(id)->valueAsDouble(0), 1e-12);     // below 15 at the first position

    const int hump = addSeries({0, 1, 2, 3}, {0, 2, 2, 0}, "/d/hump.out");
    runner.closeWith(PLATFORM::mrOk);
    dialogs.LineLength(data, &lineChart({hump}));
    runner.closeWith(PLATFORM::mrOk);
    dialogs.TimeArea(data, hump, -1);
    EXPECT_EQ((std::vector<std::string>{"FrontOnTimeForm", "FormLineLength", "Form2SeriesTimeLength"}), runner.forms);

    // the other dialogs of the menu are the analysis tools' own as well
    runner.closeWith(PLATFORM::mrCancel);
    std::vector<int> ids;
    dialogs.Calculate(data, 0, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ("Calculate2DDataDialog", runner.forms.back());
    EXPECT_TRUE(boxes.calls.empty());
    PLATFORM::GuiServices::setMessageBoxes(nullptr);
}
