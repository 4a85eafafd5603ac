// The information window, the change-data dialog, the charts-and-data
// overview and the climate-file dialog of the post-processor: their
// presenters headless, their forms offscreen with scripted runners, boxes
// and file dialogs. Climate files written are read back by the climate
// library.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "climate/ClimateFiles.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/ChangeDataChoice.h"
#include "post_processor/chart_data/dialogs/ChartQueueError.h"
#include "post_processor/chart_data/dialogs/ChartsAndDataLists.h"
#include "post_processor/chart_data/dialogs/ClimateFileExport.h"
#include "post_processor/chart_data/dialogs/DataSetInfo.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TClimaHeaderForm.h"
#include "post_processor/chart_data/dialogs/TFormCharts_and_Data.h"
#include "post_processor/chart_data/dialogs/TInfoForm.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Calculate.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimValue.h"
#include "post_processor/data/Regression.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;
using PLATFORM::mrCancel;
using PLATFORM::mrOk;
using PLATFORM::ModalForm;

namespace {

/*! A chart window's data layer over a folder with the shared fixture's
    result files, and the scripted seams of the dialogs. */
class DataDialogTest : public ::testing::Test {
protected:
    // The axis layout is reset through a static call, so a setting left behind by an earlier test
    // cannot reach this one. The data layer gets the scripted boxes here because they are a
    // separate member that its constructor does not take.
    void SetUp() override {
        CAxisInformation::ResetLegacyLayout();
        data.SetMessageBoxes(&boxes);
    }

    // The order of these members matters. The results and the store are built from the folder's
    // path, the chart manager from the store and the data layer from the chart manager. Members
    // are built in the order of declaration and destroyed in reverse, so the folder comes first
    // and goes last.
    test_support::TempFolder folder;
    test_support::ResultFileFixture results{folder.str()};
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    // The three scripted seams stand in for a user. Answers, file choices and form scripts are
    // queued before the dialog runs, and the boxes, file dialogs and forms that were really used
    // can be read afterwards from calls and forms.
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs files;
    PLATFORM::ScriptedModalRunner runner;

    // The pointer is dereferenced unchecked, so the index must be one that AddChart or lineChart
    // has returned.
    ChartModel & chart(int i) { return *charts.GetChart(i); }

    // Adds a data set from two arrays of equal length, x first, and returns its id. Without a name
    // the data set keeps whatever name the data layer gave it. The unit defaults make a series
    // over hours in degrees, which is what most tests want on the left axis.
    int series(const std::vector<double> & t, const std::vector<double> & v, const char * timeUnit = "h",
               const char * valueUnit = "C", const std::string & name = "") {
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit(timeUnit)),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit(valueUnit)), "test", error);
        // A valid id is greater than zero. The check does not stop the test, since ASSERT cannot
        // be used in a function that returns a value.
        EXPECT_GT(id, 0) << error;
        if (!name.empty())
            data.data(id)->setName(name);
        return id;
    }

    // Reads a result file through the data layer as a dialog would, and returns the id of the new
    // data set. On failure the error text of the reader appears in the test output.
    int readFile(const std::string & file) {
        std::string error;
        const int id = data.addFile(ZBL::Path(file), ZBL::Path(), error);
        EXPECT_GT(id, 0) << error;
        return id;
    }

    /*! A line chart showing \a ids, the first on the left axis, the others
        on the axes given (true left). */
    int lineChart(const std::vector<int> & ids, const std::vector<bool> & left = {}) {
        // The title takes the chart count from before the new chart is added, so the first chart
        // is "chart 0" and the title number equals the index. The overview tests rely on these
        // titles.
        const int index = charts.AddChart("chart " + std::to_string(charts.GetChartCount()), 1);
        // An entry of left applies to the data set at the same position, including the first.
        // Positions beyond the end of left go to the left axis: {a, b} with no list puts both
        // left, while {true, false} puts b right.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::string error;
            EXPECT_GE(data.Add2DDataToChart(index, ids[i], true, i < left.size() ? left[i] : true, error), 0)
                << error;
        }
        return index;
    }
};

// --- information window -------------------------------------------------

TEST_F(DataDialogTest, InfoOfATimeSeriesReadFromAResultFile) {
    // The counts include both ends of the time range: 72 hourly steps give 73 points.
    const int id = readFile(results.temperatureSeries);
    const DataSetInfo info = DataSetInfo::describe(*data.data(id), data);
    EXPECT_EQ("2D Output", info.outputType);
    EXPECT_EQ("73", info.cells[DataSetInfo::RowX][DataSetInfo::ColNumber]);     // hourly over three days
    EXPECT_EQ("73", info.cells[DataSetInfo::RowY][DataSetInfo::ColNumber]);
    // The cells hold formatted text, not numbers. Zero is expected with a leading blank, unlike
    // the other values, so the comparison must keep it.
    EXPECT_EQ(" 0", info.cells[DataSetInfo::RowX][DataSetInfo::ColMinimum]);
    EXPECT_EQ("72", info.cells[DataSetInfo::RowX][DataSetInfo::ColMaximum]);
    // A series has just x and y. The rows for z and t must stay empty instead of showing a zero
    // that could be taken for a value.
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ("", info.cells[DataSetInfo::RowZ][std::size_t(column)]);
        EXPECT_EQ("", info.cells[DataSetInfo::RowT][std::size_t(column)]);
    }
    EXPECT_NE(std::string::npos, info.cells[DataSetInfo::RowY][DataSetInfo::ColLabel].find("[C]"));
    EXPECT_EQ(DataSetInfo::FilePage, info.creatorPage);
    EXPECT_EQ("ReadFromFile", info.creatorType);
    EXPECT_EQ("Morvena5", info.fileKind);
    // The window shows the absolute, normalised path, so the expected text is brought into the
    // same form before comparing.
    EXPECT_EQ(std::filesystem::absolute(results.temperatureSeries).lexically_normal().string(), info.fileName);
}

TEST_F(DataDialogTest, InfoExtremesAndCreatorOfCalculatedSeries) {
    // Both extremes lie inside the series, 7 at the third point and -1.5 at the second. Taking the
    // first or last value for an extreme would give 3 or 0.25 and fail.
    const int id = series({0, 1, 2, 3}, {3, -1.5, 7, 0.25});
    const DataSetInfo info = DataSetInfo::describe(*data.data(id), data);
    EXPECT_EQ("7", info.cells[DataSetInfo::RowY][DataSetInfo::ColMaximum]);
    EXPECT_EQ("-1.5", info.cells[DataSetInfo::RowY][DataSetInfo::ColMinimum]);
    EXPECT_EQ("3", info.cells[DataSetInfo::RowX][DataSetInfo::ColMaximum]);
    EXPECT_EQ(DataSetInfo::CalculatedPage, info.creatorPage);
    EXPECT_EQ("Calculated", info.creatorType);
    // The expected text comes from the creator's own kind, so the test checks that the two agree
    // and does not fix the wording.
    EXPECT_EQ(morvena_data::arrayKindText(data.data(id)->creator()->arrayKind()), info.calculatedKind);
}

TEST_F(DataDialogTest, InfoOfAFieldCoversEveryTimeStep) {
    const int id = readFile(results.temperatureField);
    Dim4DOutp & field = *data.data4D(id);
    // extremes planted in the first and a middle time step, away from the
    // current (last) one
    field.setValue(3, 4, 0, DimValue(99.0));
    // The third index is the time step. With 13 steps it runs from 0 to 12, so 6 is the middle one
    // and 12 the last.
    field.setValue(5, 6, 6, DimValue(-40.0));
    // The values were planted directly, so the extremes are computed again before the description
    // is made.
    field.computeExtremes();
    const DataSetInfo info = DataSetInfo::describe(field, data);
    EXPECT_EQ("4D Output", info.outputType);
    EXPECT_EQ("16", info.cells[DataSetInfo::RowX][DataSetInfo::ColNumber]);
    EXPECT_EQ("16", info.cells[DataSetInfo::RowY][DataSetInfo::ColNumber]);
    EXPECT_EQ("13", info.cells[DataSetInfo::RowT][DataSetInfo::ColNumber]);    // every 6 h over 72 h
    EXPECT_EQ("99", info.cells[DataSetInfo::RowZ][DataSetInfo::ColMaximum]);
    EXPECT_EQ("-40", info.cells[DataSetInfo::RowZ][DataSetInfo::ColMinimum]);
    EXPECT_EQ("72", info.cells[DataSetInfo::RowT][DataSetInfo::ColMaximum]);
    EXPECT_EQ(" 0", info.cells[DataSetInfo::RowT][DataSetInfo::ColMinimum]);
    // A field uses all four rows, so each must carry a label, in contrast to a series, where z and
    // t stay blank.
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(info.cells[std::size_t(row)][DataSetInfo::ColLabel].empty()) << row;
}

TEST_F(DataDialogTest, InfoOfProfileAndApproximation) {
    const int profile = readFile(results.temperatureProfile);
    const DataSetInfo p = DataSetInfo::describe(*data.data(profile), data);
    EXPECT_EQ("3D Output", p.outputType);
    EXPECT_EQ("13", p.cells[DataSetInfo::RowX][DataSetInfo::ColNumber]);
    EXPECT_EQ("22", p.cells[DataSetInfo::RowY][DataSetInfo::ColNumber]);
    // A profile has values over x and y, so the z row holds the extremes while the t row stays
    // empty.
    EXPECT_FALSE(p.cells[DataSetInfo::RowZ][DataSetInfo::ColMaximum].empty());
    EXPECT_TRUE(p.cells[DataSetInfo::RowT][DataSetInfo::ColNumber].empty());

    // The values are x * x + 1, from 1 at x = 0 to 17 at x = 4, so a quadratic fits them exactly.
    const int source = series({0, 1, 2, 3, 4}, {1, 2, 5, 10, 17});
    ApproximationParameterList parameters;
    approximationParameters(parameters, 2);
    // The same number 2 is used for filling the parameter list and for the fit, and it shows up as
    // QuadReg in the output type below. The last list has one entry for each of the five source
    // points.
    const int fit = data.addApproximation(*data.data2D(source), 2, parameters, {1, 1, 1, 1, 1});
    ASSERT_GT(fit, 0);
    const DataSetInfo a = DataSetInfo::describe(*data.data(fit), data);
    EXPECT_EQ("Approximation Output  QuadReg", a.outputType);
    EXPECT_EQ("5", a.cells[DataSetInfo::RowX][DataSetInfo::ColNumber]);
    EXPECT_EQ("5", a.cells[DataSetInfo::RowY][DataSetInfo::ColNumber]);
}

TEST_F(DataDialogTest, InfoFindsTheParentsOfADerivedSeries) {
    const int a = series({0, 1}, {1, 2}, "h", "C", "outside");
    const int b = series({0, 1}, {3, 4}, "h", "C", "inside");
    std::string error;
    // The order of the ids is the order in which the parents are expected in the list further
    // down, first "outside", then "inside".
    const int sum = data.addFromMultipleDim2D({a, b}, {morvena_data::Calculate::Plus}, error);
    ASSERT_GT(sum, 0) << error;
    // With the creator's parent list emptied, the form can name the parents only if they are
    // looked up again in the data layer.
    data.data(sum)->creator()->clearParents();      // as after reading it from a chart file

    TInfoForm form(nullptr, data, runner);
    // The script runs in place of the modal loop and closes the form at once. The form object
    // outlives this, so its pages and labels can still be checked after ShowDataInfo returns.
    runner.script([](ModalForm & f) { f.closeWith(mrOk); });
    form.ShowDataInfo(*data.data(sum));
    EXPECT_FALSE(form.IsPageVisible(1));
    EXPECT_TRUE(form.IsPageVisible(2));
    EXPECT_FALSE(form.IsPageVisible(3));
    EXPECT_EQ("FromData", form.lbl_CreatorTypeData->text().toStdString());
    ASSERT_EQ(2, form.lst_parents->count());
    EXPECT_EQ("outside", form.lst_parents->item(0)->text().toStdString());
    EXPECT_EQ("inside", form.lst_parents->item(1)->text().toStdString());
}

TEST_F(DataDialogTest, InfoFormShowsThePageOfItsCreatorAndShortensNames) {
    const int id = readFile(results.temperatureSeries);
    DimOutp & set = *data.data(id);
    // The name must be longer than the label of a narrow window can hold, and it must end in a
    // file name that can be recognised after shortening.
    set.setName("/a/rather/long/folder/name/that/does/not/fit/into/the/label/of/a/narrow/window/results/temperature.out");
    TInfoForm form(nullptr, data, runner);
    EXPECT_EQ("Info", form.windowTitle().toStdString());
    // The page for file data is hidden until Fill has seen the creator of a data set.
    EXPECT_FALSE(form.IsPageVisible(1));
    form.Fill(set);
    EXPECT_TRUE(form.IsPageVisible(1));
    EXPECT_FALSE(form.IsPageVisible(2));
    EXPECT_EQ("2D Output", form.lbl_OutpTypeLabel->text().toStdString());
    EXPECT_EQ("Morvena5", form.lbl_FileKind->text().toStdString());
    EXPECT_TRUE(form.lbl_MaxZValues->text().isEmpty());

    form.resize(460, 300);
    // Shortening depends on the width of the label, which is settled only once the form is shown
    // and the pending layout events are processed.
    form.show();
    QApplication::processEvents();
    const std::string narrow = form.lbl_NameLabel->text().toStdString();
    EXPECT_NE(std::string::npos, narrow.find("...")) << narrow;
    // The cut is made inside the path, so the file name at its end stays readable.
    EXPECT_NE(std::string::npos, narrow.find("temperature.out"));
    form.resize(1400, 300);
    QApplication::processEvents();
    // Widening must bring back the whole name. That works only if the label is worked out anew
    // from the full name and not from the text already shortened.
    EXPECT_EQ(set.name(), form.lbl_NameLabel->text().toStdString());
}

// --- change-data dialog -------------------------------------------------

struct AxisCase {
    const char * leftUnit;      ///< "" axis not in use
    const char * rightUnit;
    const char * timeUnit;
    const char * valueUnit;
    // Expected choice in the axis group: 0 for left, 1 for right and -1 when no axis can take the
    // data.
    int          axisItem;
    // True when the candidate must be turned down, either because its value unit fits neither axis
    // or because its x unit cannot be converted to that of the chart.
    bool         refused;
};

TEST_F(DataDialogTest, AddModeChoosesTheAxisByUnit) {
    const AxisCase cases[] = {
        {"C", "", "h", "C", 0, false},          // the left axis' unit
        {"C", "", "h", "%", 1, false},          // a foreign unit goes to the free right axis
        {"C", "", "s", "K", 0, false},          // same base unit as the left axis; seconds fit hours
        {"C", "%", "h", "%", 1, false},
        {"C", "%", "h", "C", 0, false},
        {"C", "%", "h", "W/m2", -1, true},      // neither axis fits
        {"C", "", "m", "C", -1, true},          // the x unit has another base unit
    };
    for (const AxisCase & c : cases) {
        SCOPED_TRACE(std::string(c.rightUnit) + " / " + c.timeUnit + " " + c.valueUnit);
        std::vector<int> shown = {series({0, 1}, {1, 2}, "h", c.leftUnit)};
        std::vector<bool> left = {true};
        // An empty right unit leaves the chart with one series, so the right axis is still free
        // for a foreign unit. That is why % is accepted beside C in the second case but W/m2 is
        // refused once % occupies the right axis.
        if (*c.rightUnit != 0) {
            shown.push_back(series({0, 1}, {50, 60}, "h", c.rightUnit));
            left.push_back(false);
        }
        const int index = lineChart(shown, left);
        const int candidate = series({0, 1}, {1, 2}, c.timeUnit, c.valueUnit);

        ChangeDataChoice choice(data, boxes);
        // The request carries no series when adding, since there is none to change yet. In change
        // mode the same place holds the series concerned.
        ASSERT_TRUE(choice.PrepareForAdding(&chart(index), {&data, 1, nullptr, 1}));
        const int row = choice.FindDataRow(candidate);
        // Row 0 is the title row, so a data set that was found has a row above zero.
        ASSERT_GT(row, 0);
        // CheckRow has to come first, because it works out displayEnabled, axisItem and
        // noValidUnit, which are read here and below. The && keeps that order.
        EXPECT_EQ(!c.refused, choice.CheckRow(row) && choice.displayEnabled);
        EXPECT_EQ(c.axisItem, choice.axisItem);
        EXPECT_EQ(c.refused, choice.noValidUnit);
        // AxisForRow counts from one and uses zero for no axis, while axisItem counts from zero
        // and uses -1. Left is therefore 1 against 0, and right 2 against 1.
        EXPECT_EQ(c.refused ? 0 : c.axisItem + 1, choice.AxisForRow(row));

        // The count before applying is also the index at which a new series appears, which is used
        // below to look at its axis.
        const std::size_t before = chart(index).seriesCount();
        choice.ApplySelection(row, row);
        // Applying a refused row must leave the chart as it was, even when the caller ignores the
        // state of the Display button.
        EXPECT_EQ(before + (c.refused ? 0 : 1), chart(index).seriesCount());
        if (!c.refused) {
            EXPECT_TRUE(choice.success);
            EXPECT_EQ(c.axisItem == 0 ? PLATFORM::AxisKind::Left : PLATFORM::AxisKind::Right,
                      chart(index).series(before).vertAxis);
        }
    }
}

TEST_F(DataDialogTest, AddModeRowsInTheChartAndRanges) {
    const int shown = series({0, 1}, {1, 2}, "h", "C", "shown");
    const int index = lineChart({shown});
    const int warm = series({0, 1}, {20, 21}, "h", "C", "warm");
    const int damp = series({0, 1}, {80, 90}, "h", "%", "damp");

    ChangeDataChoice choice(data, boxes);
    ASSERT_TRUE(choice.PrepareForAdding(&chart(index), {&data, 1, nullptr, 1}));
    // The rows follow the order in which the data sets were added: titles in row 0, then shown,
    // warm and damp in rows 1 to 3.
    ASSERT_EQ(4, choice.RowCount());
    EXPECT_EQ("Name", choice.RowName(0));
    EXPECT_EQ("shown", choice.RowName(1));
    EXPECT_EQ("2D-Output", choice.RowType(2));
    EXPECT_EQ(ChangeDataChoice::InThisChart, choice.StateOfRow(1));
    EXPECT_EQ(ChangeDataChoice::NotReferenced, choice.StateOfRow(2));

    // a data set shown already: Display off, applying changes nothing
    EXPECT_TRUE(choice.CheckRow(1));
    // The result of CheckRow and the Display state are separate answers: the row itself is
    // acceptable, but there is nothing left to display. A caller needs both, as in the axis test
    // above.
    EXPECT_FALSE(choice.displayEnabled);
    choice.ApplySelection(1, 1);
    EXPECT_EQ(1u, chart(index).seriesCount());

    // a range: each row on its own axis, the result the last row's axis
    choice.ApplySelection(2, 3);
    // One series was there and two rows were applied. Warm has the unit of the left axis and goes
    // there. Damp is in %, finds the right axis free and takes it, so axisItem ends as 1.
    ASSERT_EQ(3u, chart(index).seriesCount());
    EXPECT_EQ(warm, chart(index).series(1).tag);
    EXPECT_EQ(PLATFORM::AxisKind::Left, chart(index).series(1).vertAxis);
    EXPECT_EQ(damp, chart(index).series(2).tag);
    EXPECT_EQ(PLATFORM::AxisKind::Right, chart(index).series(2).vertAxis);
    EXPECT_TRUE(choice.success);
    EXPECT_EQ(1, choice.axisItem);

    // shown in another chart now
    const int other = lineChart({series({0, 1}, {5, 6})});
    ChangeDataChoice second(data, boxes);
    ASSERT_TRUE(second.PrepareForAdding(&chart(other), {&data, 1, nullptr, 1}));
    EXPECT_EQ(ChangeDataChoice::InOtherChart, second.StateOfRow(second.FindDataRow(warm)));
}

TEST_F(DataDialogTest, AddModeIsRefusedWithoutLineSeriesOrForOtherKinds) {
    // A chart without series has no units to compare a candidate with, so adding is refused before
    // any row is looked at.
    const int index = charts.AddChart("empty", 1);
    ChangeDataChoice choice(data, boxes);
    EXPECT_FALSE(choice.PrepareForAdding(&chart(index), {&data, 1, nullptr, 1}));
    const int shown = lineChart({series({0, 1}, {1, 2})});
    // The two numbers of the request are changed one at a time, so each alone must be enough for a
    // refusal.
    EXPECT_FALSE(choice.PrepareForAdding(&chart(shown), {&data, 1, nullptr, 2}));
    EXPECT_FALSE(choice.PrepareForAdding(&chart(shown), {&data, 2, nullptr, 1}));

    TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
    // A refusal is reported as -1, which cannot be confused with the axis items 0 and 1 that a
    // successful call returns.
    EXPECT_EQ(-1, dialog.ShowForAdding(&chart(index), {&data, 1, nullptr, 1}));
    EXPECT_TRUE(runner.forms.empty());      // not shown
}

TEST_F(DataDialogTest, ChangeModeLetsTheSeriesShowAnotherDataSet) {
    const int first = series({0, 1, 2}, {1, 2, 3}, "h", "C", "first");
    const int second = series({0, 1, 2}, {4, 5, 6}, "h", "C", "second");
    const int index = lineChart({first});
    // The pointer is kept over both dialogs on purpose: the series object must survive and get new
    // data, not be replaced by another series.
    PLATFORM::ChartSeries * line = &chart(index).series(0);

    // the series' own data set again: nothing changes
    {
        TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
        // The runner hands over the base type. The cast holds because the dialog built just above
        // is the only form this script can meet.
        runner.script([](ModalForm & f) {
            TChangeDatDlg & d = static_cast<TChangeDatDlg &>(f);
            int top = -1, bottom = -1;
            d.SelectedRows(top, bottom);
            EXPECT_EQ(1, top);                  // the series' data set is selected
            EXPECT_EQ("Change selected data", d.windowTitle().toStdString());
            // The series stays on its axis when its data are changed, so the axis choice is not
            // offered.
            EXPECT_FALSE(d.rg_AxisAssign->isVisible());
            d.DisplayBtn->click();
        });
        // Display was pressed, yet the result is false, because choosing the data set already
        // shown counts as no change.
        EXPECT_FALSE(dialog.ShowForSeries(&chart(index), {&data, 1, line, 1}));
        EXPECT_EQ(first, line->tag);
    }
    // another one by a double click on its row
    {
        TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
        runner.script([](ModalForm & f) {
            TChangeDatDlg & d = static_cast<TChangeDatDlg &>(f);
            d.SelectRows(2, 2);
            // A double click must do the same as selecting the row and pressing Display, including
            // closing the dialog.
            d.strngrd_availableData->DblClick();
        });
        EXPECT_TRUE(dialog.ShowForSeries(&chart(index), {&data, 1, line, 1}));
    }
    EXPECT_EQ(second, line->tag);
    // The points must be replaced as well as the tag, and the data layer's own binding has to
    // follow. Each of the three is checked, since any one could be left on the old data set.
    EXPECT_EQ(6.0, line->y(2));
    EXPECT_EQ(data.data(second), data.GetDataOfSeries(&chart(index), line));
    EXPECT_EQ(1u, chart(index).seriesCount());
}

TEST_F(DataDialogTest, ChangeModeRefusals) {
    const int index = charts.AddChart("c", 1);
    PLATFORM::LineSeries & unbound = chart(index).addSeries("unbound");
    TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
    // A series that was added directly to the chart has no data set behind it. This is treated as
    // an error and thrown, not as a quiet refusal.
    EXPECT_THROW(dialog.ShowForSeries(&chart(index), {&data, 1, &unbound, 1}), ChartQueueError);
    TChangeDatDlg other(nullptr, data, runner, boxes, files);
    // The same unbound series does not throw here, so the unsupported kind is turned down before
    // the binding of the series is looked up.
    EXPECT_FALSE(other.ShowForSeries(&chart(index), {&data, 7, &unbound, 1}));
    EXPECT_TRUE(runner.forms.empty());
}

TEST_F(DataDialogTest, AnEmptyDataLayerClosesTheDialogAtOnce) {
    const int index = charts.AddChart("c", 1);
    // The series lets the dialog get past the refusal for charts without series, so what is tested
    // is the empty data list.
    chart(index).addSeries("no data");
    TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
    int resultOnShow = PLATFORM::mrNone;
    // The result is noted while the script runs, which shows that the dialog was already cancelled
    // when it was handed to the runner and not by the script.
    runner.script([&resultOnShow](ModalForm & f) { resultOnShow = f.modalResult(); });
    EXPECT_EQ(-1, dialog.ShowForAdding(&chart(index), {&data, 1, nullptr, 1}));
    EXPECT_EQ(mrCancel, resultOnShow);
    EXPECT_EQ(1, dialog.strngrd_availableData->RowCount() - 1);    // the title row and an empty, hidden one
    EXPECT_TRUE(dialog.strngrd_availableData->isRowHidden(1));
}

TEST_F(DataDialogTest, ImportReadsFilesOfTheKindAndReportsOthers) {
    const int index = lineChart({series({0, 1}, {1, 2}, "h", "C", "shown")});
    TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
    const std::string garbage = folder.str() + "/garbage.out";
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the dialog opens it.
    std::ofstream(garbage) << "garbage\n";
    // A file of the wrong kind and one that cannot be read come before the good one, so the import
    // has to go on after each failure. The two answers queued next are for the two error boxes.
    files.choose({results.temperatureProfile, garbage, results.humiditySeries});
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    runner.script([](ModalForm & f) {
        TChangeDatDlg & d = static_cast<TChangeDatDlg &>(f);
        d.DatOpenBtn->click();
        int top = -1, bottom = -1;
        d.SelectedRows(top, bottom);
        EXPECT_EQ(2, top);                              // the new last row
        EXPECT_EQ(1, d.rg_AxisAssign->ItemIndex());     // % beside C: the right axis
        // When adding, a successful import only selects the new row. The user still has to press
        // Display, unlike in change mode.
        d.DisplayBtn->click();
    });
    // The return value is the axis item of the data added, here 1 for the right axis, and not an
    // id or a count.
    EXPECT_EQ(1, dialog.ShowForAdding(&chart(index), {&data, 1, nullptr, 1}));

    // each refused file named below its reason
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
    EXPECT_EQ("Wrong Output-Format. Must be a 2D-output.\nIs a 3D-output.\nFile: " + results.temperatureProfile,
              boxes.calls[0].text);
    EXPECT_EQ("Unknown output format.\nFile: " + garbage, boxes.calls[1].text);
    ASSERT_EQ(1u, files.calls.size());
    EXPECT_EQ(PLATFORM::FileDialogs::Kind::OpenFiles, files.calls[0].first);
    EXPECT_EQ("out", files.calls[0].second.defaultExt);
    // The list holds the series shown from the start and the humidity series. Neither of the
    // refused files has left a 2D data set behind.
    EXPECT_EQ(2u, data.dataIds(1).size());
    const DimOutp * read = data.data(data.dataIds(1).back());
    EXPECT_EQ(results.humiditySeries, read->sourceText());
    ASSERT_EQ(2u, chart(index).seriesCount());
    EXPECT_EQ(PLATFORM::AxisKind::Right, chart(index).series(1).vertAxis);
    // The folder of the chosen files is remembered in a process-wide object, so it outlives this
    // dialog and the data layer.
    EXPECT_EQ(folder.str(), single::KurvexGlobals::instance()->lastDataDirectory().str());
}

TEST_F(DataDialogTest, ChangeModeImportAppliesOnlyWhatWasRead) {
    const int first = series({0, 1}, {1, 2}, "h", "C", "first");
    // This second data set makes the last row differ from the series' own. If a cancelled or
    // failed import applied the last row anyway, the tag would change to this one and the checks
    // below would fail.
    series({0, 1}, {8, 9}, "h", "C", "last of the list");
    const int index = lineChart({first});
    PLATFORM::ChartSeries * line = &chart(index).series(0);

    // cancelled file dialog: the series keeps its data and the dialog stays
    TChangeDatDlg cancelled(nullptr, data, runner, boxes, files);
    files.cancel();
    runner.script([](ModalForm & f) {
        static_cast<TChangeDatDlg &>(f).DatOpenBtn->click();
        EXPECT_EQ(PLATFORM::mrNone, f.modalResult());
        static_cast<TChangeDatDlg &>(f).DatCancelBtn->click();
    });
    EXPECT_FALSE(cancelled.ShowForSeries(&chart(index), {&data, 1, line, 1}));
    EXPECT_EQ(first, line->tag);

    // a file of another kind: reported, nothing applied
    TChangeDatDlg wrongKind(nullptr, data, runner, boxes, files);
    files.choose({results.temperatureField});
    boxes.answer(mrOk);
    // A refused file leaves the dialog open, so the script must close it itself.
    runner.script([](ModalForm & f) { static_cast<TChangeDatDlg &>(f).DatOpenBtn->click(); f.closeWith(mrCancel); });
    EXPECT_FALSE(wrongKind.ShowForSeries(&chart(index), {&data, 1, line, 1}));
    EXPECT_EQ("Wrong Output-Format. Must be a 2D-output.\nIs a 4D-output.\nFile: " + results.temperatureField,
              boxes.calls.back().text);
    EXPECT_EQ(first, line->tag);

    // a file read: it becomes the series' data and the dialog closes
    TChangeDatDlg imported(nullptr, data, runner, boxes, files);
    files.choose({results.temperatureSeries});
    runner.script([](ModalForm & f) {
        static_cast<TChangeDatDlg &>(f).DatOpenBtn->click();
        // No button is pressed after the import. When changing a series, the file just read is
        // taken at once and the dialog closes itself with mrOk.
        EXPECT_EQ(mrOk, f.modalResult());
    });
    EXPECT_TRUE(imported.ShowForSeries(&chart(index), {&data, 1, line, 1}));
    // The tag of a series holds the id of its data set, so it leads back to the file that was
    // read.
    EXPECT_EQ(results.temperatureSeries, data.data(int(line->tag))->sourceText());
}

TEST_F(DataDialogTest, ImportMessagesByKind) {
    // The first argument is the kind that is wanted, the second the kind that was found. A wanted
    // 5 is worded as 2D, while a found 5 is named Approxi, as the third case shows.
    EXPECT_EQ("Wrong Output-Format. Must be a 2D-output.\nIs a 3D-output.", ChangeDataChoice::WrongKindMessage(5, 2));
    EXPECT_EQ("Wrong Output-Format. Must be a 3D-output.\nIs a 2D-output.", ChangeDataChoice::WrongKindMessage(2, 1));
    EXPECT_EQ("Wrong Output-Format. Must be a 4D-output.\nIs a Approxi-output.",
              ChangeDataChoice::WrongKindMessage(3, 5));
    EXPECT_EQ("Unknown output format.", ChangeDataChoice::WrongKindMessage(1, 0));
    // A wanted kind without a wording gives the general message too, even though the kind found,
    // 1, is a known one.
    EXPECT_EQ("Unknown output format.", ChangeDataChoice::WrongKindMessage(6, 1));
}

TEST_F(DataDialogTest, ChangeDataGridHintsAreFullNames) {
    const std::string name = "/results/of/a/long/run/with/many/folders/temperature.out";
    const int index = lineChart({series({0, 1}, {1, 2}, "h", "C", name)});
    TChangeDatDlg dialog(nullptr, data, runner, boxes, files);
    runner.script([&name](ModalForm & f) {
        TChangeDatDlg & d = static_cast<TChangeDatDlg &>(f);
        // The grid must be narrow and laid out before the cell is read, since both the shortening
        // and the cell rectangle depend on the actual column width.
        d.resize(500, 400);
        d.show();
        QApplication::processEvents();
        PLATFORM::StringGrid & grid = *d.strngrd_availableData;
        const std::string shown = grid.Cells(1, 1);
        EXPECT_NE(std::string::npos, shown.find("...")) << shown;
        std::string hint;
        const QRect cell = grid.CellRect(1, 1);
        // The hint is asked for with the viewport and a point in its coordinates, as a tooltip
        // event would deliver them. The cell text is already shortened, so the hint has to take
        // the full name from somewhere else.
        EXPECT_TRUE(d.GridHint(grid.viewport(), cell.center(), hint));
        EXPECT_EQ(name, hint);
        f.closeWith(mrCancel);
    });
    dialog.ShowForAdding(&chart(index), {&data, 1, nullptr, 1});
}

// --- charts-and-data overview -------------------------------------------

TEST_F(DataDialogTest, OverviewListsSeriesChartsAndParents) {
    const int a = series({0, 1}, {1, 2}, "h", "C", "a");
    const int b = series({0, 1}, {3, 4}, "h", "C", "b");
    // Chart 0 shows a, chart 1 shows b and chart 2 shows both, so each data set is in two charts
    // and one chart has two series.
    lineChart({a});
    lineChart({b});
    lineChart({a, b});
    std::string error;
    const int sum = data.addFromMultipleDim2D({a, b}, {morvena_data::Calculate::Plus}, error);
    ASSERT_GT(sum, 0) << error;

    const ChartsAndDataLists lists = ChartsAndDataLists::make(data);
    ASSERT_TRUE(lists.complete);
    ASSERT_EQ(5u, lists.charts.size());     // titles and four series
    EXPECT_EQ(ChartsAndDataLists::chartTitles(), lists.charts[0]);
    EXPECT_EQ((std::vector<std::string>{"0", "chart 0", "a", "Line", "2D-Output", "0"}), lists.charts[1]);
    EXPECT_EQ((std::vector<std::string>{"2", "chart 2", "a", "Line", "2D-Output", "0"}), lists.charts[3]);
    // The second series of a chart leaves index and title blank, so that they appear once per
    // chart. The last column is the position of the data set in the other list, counted from zero:
    // 0 for a, 1 for b.
    EXPECT_EQ((std::vector<std::string>{"", "", "b", "Line", "2D-Output", "1"}), lists.charts[4]);

    ASSERT_EQ(4u, lists.dataSets.size());
    EXPECT_EQ(ChartsAndDataLists::dataTitles(), lists.dataSets[0]);
    // Column 3 joins the indices of the charts that show the data set, and column 4 holds its id.
    EXPECT_EQ("0, 2", lists.dataSets[1][3]);
    EXPECT_EQ(std::to_string(a), lists.dataSets[1][4]);
    EXPECT_EQ("Calculated", lists.dataSets[1][5]);
    EXPECT_EQ("", lists.dataSets[1][7]);
    EXPECT_EQ("1, 2", lists.dataSets[2][3]);
    const std::vector<std::string> & derived = lists.dataSets[3];
    EXPECT_EQ("2", derived[1]);
    // The sum was never put in a chart, so its chart column is empty, but it is still listed.
    EXPECT_EQ("", derived[3]);
    EXPECT_EQ("FromData", derived[5]);
    EXPECT_EQ(morvena_data::dataKindText(data.data(sum)->creator()->dataKind()), derived[6]);
    // The parent ids are each followed by a blank, so the text ends in one.
    EXPECT_EQ(std::to_string(a) + " " + std::to_string(b) + " ", derived[7]);
}

TEST_F(DataDialogTest, OverviewFormShowsTheGridsOrNothingForBrokenBindings) {
    // a window without charts and data: the title rows only
    {
        TFormCharts_and_Data form(nullptr, runner);
        runner.script([](ModalForm & f) {
            TFormCharts_and_Data & o = static_cast<TFormCharts_and_Data &>(f);
            EXPECT_EQ("Chart- und Datenlisten", o.windowTitle().toStdString());
            // Cells takes the column first and then the row, so these are titles from row 0.
            EXPECT_EQ("Series Name", o.StrGrCharts->Cells(2, 0));
            EXPECT_EQ("FromDataIndex", o.StrGrDataFiles->Cells(7, 0));
            // Without data the grid still keeps one row below the titles, which is hidden so that
            // no blank line shows.
            EXPECT_TRUE(o.StrGrCharts->isRowHidden(1));
            o.btnOk->click();
        });
        EXPECT_TRUE(form.ShowLists(data));
    }
    const std::string name = "/long/path/of/a/result/file/temperature.out";
    const int index = lineChart({series({0, 1}, {1, 2}, "h", "C", name)});
    {
        TFormCharts_and_Data form(nullptr, runner);
        runner.script([&name](ModalForm & f) {
            TFormCharts_and_Data & o = static_cast<TFormCharts_and_Data &>(f);
            // The form starts wide enough for whole names and is narrowed afterwards, so the same
            // cells are seen both unshortened and shortened.
            o.resize(1800, 500);
            o.show();
            QApplication::processEvents();
            EXPECT_EQ(name, o.StrGrCharts->Cells(2, 1));
            EXPECT_EQ(name, o.StrGrDataFiles->Cells(2, 1));
            o.resize(700, 500);         // names shortened like paths, the hints keep them whole
            QApplication::processEvents();
            const std::string shortened = o.StrGrDataFiles->Cells(2, 1);
            EXPECT_NE(name, shortened);
            EXPECT_NE(std::string::npos, shortened.find("temperature.out")) << shortened;
            // Shortening must leave the number columns alone.
            EXPECT_EQ("0", o.StrGrDataFiles->Cells(1, 1));
            std::string hint;
            EXPECT_TRUE(o.GridHint(o.StrGrCharts->viewport(), o.StrGrCharts->CellRect(0, 1).center(), hint));
            EXPECT_EQ("chart 0", hint);
            // The hint for the chart column is the chart's title. Other cells of the row, such as
            // this one, give the full series name.
            EXPECT_TRUE(o.GridHint(o.StrGrCharts->viewport(), o.StrGrCharts->CellRect(4, 1).center(), hint));
            EXPECT_EQ(name, hint);
            EXPECT_TRUE(o.GridHint(o.StrGrDataFiles->viewport(), o.StrGrDataFiles->CellRect(5, 1).center(), hint));
            EXPECT_EQ(name, hint);
            // The title row belongs to no data set, so it gives no hint.
            EXPECT_FALSE(o.GridHint(o.StrGrDataFiles->viewport(), o.StrGrDataFiles->CellRect(5, 0).center(), hint));
            o.btnOk->click();
        });
        EXPECT_TRUE(form.ShowLists(data));
    }
    // a data series whose binding is gone: not shown at all
    data.DisconnectDataFromChart(int(chart(index).series(0).tag), &chart(index));
    TFormCharts_and_Data form(nullptr, runner);
    EXPECT_FALSE(form.ShowLists(data));
    EXPECT_EQ(0u, runner.pendingScripts());
    // The count stays at the two forms shown earlier, so the third was never handed to the runner.
    EXPECT_EQ(2u, runner.forms.size());
}

// --- climate files --------------------------------------------------------

class ClimateDialogTest : public DataDialogTest {
protected:
    /*! Hourly over a whole year (so that the version-4 file may be cyclic),
        seconds as time unit. */
    int climateSeries(const std::string & name, const char * unit, double mean) {
        std::vector<double> t, v;
        // The loop takes a value every 6 hours with both ends included: 8760 / 6 + 1 = 1461
        // points, the last at 8760 * 3600 = 31536000 s.
        for (int h = 0; h <= 365 * 24; h += 6) {
            t.push_back(h * 3600.0);
            v.push_back(mean + 5 * std::sin(h / 24.0));
        }
        const int id = series(t, v, "s", unit, name);
        // The flag is set by hand so that a later false can only come from saving the file.
        data.data(id)->setModified(true);
        return id;
    }

    // A separate folder keeps the written files apart from the result files of the fixture, so a
    // test can check that nothing was written. It lies inside the temporary folder and may be
    // asked for repeatedly, since an existing directory is no error.
    std::string target() {
        const std::string f = folder.str() + "/climate";
        std::filesystem::create_directory(f);
        return f;
    }
};

TEST_F(ClimateDialogTest, VersionFiveFilesAreNamedAfterTheirSeriesAndReadBack) {
    // The names cover a path with an extension, an extension alone and neither. The last series
    // swings around zero, which matters for the tolerance used below.
    const std::vector<int> ids = {climateSeries("/results/a.out", "C", 10), climateSeries("b.out", "%", 70),
                                  climateSeries("c", "C", 0)};
    const std::string out = target();
    TClimaHeaderForm form(nullptr, data, runner, boxes, files);
    runner.script([&out](ModalForm & f) {
        TClimaHeaderForm & c = static_cast<TClimaHeaderForm &>(f);
        EXPECT_FALSE(c.btn_ok->isEnabled());            // no folder yet
        c.edt_outputFolder->setText(QString::fromStdString(out));
        EXPECT_TRUE(c.btn_ok->isEnabled());
        // The second file type is version 5. It has no cyclic setting, so that group must be
        // disabled.
        c.rg_fileType->Button(1)->click();
        EXPECT_FALSE(c.rg_cyclic->isEnabled());
        c.CommentMemo->setPlainText("written by the test");
        c.btn_ok->click();
    });
    // The script has not run yet at this point. The answer is queued for the box that reports the
    // number of files after the form has closed.
    boxes.answer(mrOk);
    EXPECT_TRUE(form.SaveClimateFiles(ids));
    // The start folder comes from the name of the first series, the only one of the three that has
    // a folder part.
    EXPECT_EQ("/results", form.StartFolder().str());

    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Save state", boxes.calls[0].caption);
    // The wording does not change with the number, so "file" stays singular for three files as
    // well.
    EXPECT_EQ("3 file saved.", boxes.calls[0].text);
    const char * names[] = {"a.ccd", "b.ccd", "c.ccd"};
    const char * units[] = {"C", "%", "C"};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        std::vector<double> t, v;
        std::string quantity, unit, comment, error;
        ASSERT_TRUE(read_CCD(out + "/" + names[i], t, v, quantity, unit, comment, error)) << error;
        Dim2DOutp & s = *data.data2D(ids[i]);
        ASSERT_EQ(s.size(), t.size());
        EXPECT_EQ(units[i], unit);
        EXPECT_NE(std::string::npos, comment.find("written by the test"));
        // Every 97th point is compared, 16 of the 1461. Values need a relative tolerance because
        // the text has limited digits, plus a small absolute one: the third series is exactly 0 at
        // its first point, where a relative tolerance alone would be 0.
        for (std::size_t k = 0; k < t.size(); k += 97) {
            EXPECT_DOUBLE_EQ(s.xValue(std::uint32_t(k)).value(), t[k]);
            // the file keeps six significant digits
            EXPECT_NEAR(s.valueInUnit(std::uint32_t(k), ZBL::Unit()), v[k], 1e-5 * std::fabs(v[k]) + 1e-9);
        }
        // Saving clears the flag that climateSeries had set.
        EXPECT_FALSE(s.isModified());
    }
}

TEST_F(ClimateDialogTest, VersionFourFilesCarryTheirUsage) {
    const std::string out = target();
    for (int usage : {0, 1}) {
        SCOPED_TRACE(usage);
        // Each pass writes under a name of its own, so the second cannot read back the file of the
        // first.
        const int id = climateSeries("usage" + std::to_string(usage) + ".out", "C", 10);
        TClimaHeaderForm form(nullptr, data, runner, boxes, files);
        // The folder comes from the file dialog this time and not from typing, so the button's way
        // into the edit field is covered too.
        files.choose({out});
        runner.script([usage](ModalForm & f) {
            TClimaHeaderForm & c = static_cast<TClimaHeaderForm &>(f);
            c.btn_folder->click();
            EXPECT_TRUE(c.btn_ok->isEnabled());
            EXPECT_TRUE(c.rg_cyclic->isEnabled());
            // The button index is the usage itself: 0 writes CYCLIC and 1 writes NONCYCLIC. The
            // file type is left at its default, which gives .cli files.
            c.rg_cyclic->Button(usage)->click();
            c.btn_ok->click();
        });
        boxes.answer(mrOk);
        EXPECT_TRUE(form.SaveClimateFiles({id}));
        EXPECT_EQ("Climate files dir", files.calls.back().second.title);

        std::vector<double> t, v;
        std::string quantity, unit, usageText, comment, error;
        ASSERT_TRUE(read_CLI(out + "/usage" + std::to_string(usage) + ".cli", t, v, quantity, unit, usageText,
                             comment, error))
            << error;
        EXPECT_EQ(usage == 0 ? "CYCLIC" : "NONCYCLIC", usageText);
        EXPECT_EQ(data.data2D(id)->size(), t.size());
        // Point 10 lies at 60 h, where the series is 10 + 5 * sin(2.5), about 12.992. A point away
        // from the start shows that values are not shifted.
        EXPECT_NEAR(data.data2D(id)->valueInUnit(10, ZBL::Unit()), v[10], 1e-3);
    }
}

TEST_F(ClimateDialogTest, TheMessageCountsTheFilesActuallyWritten) {
    const int good = climateSeries("good.out", "C", 10);
    // The unit W/m2 is no climate quantity, so this file must fail while the one before it is
    // still written.
    const int notClimate = climateSeries("flux.out", "W/m2", 100);
    const std::string out = target();
    TClimaHeaderForm form(nullptr, data, runner, boxes, files);
    runner.script([&out](ModalForm & f) {
        TClimaHeaderForm & c = static_cast<TClimaHeaderForm &>(f);
        c.edt_outputFolder->setText(QString::fromStdString(out));
        c.btn_ok->click();
    });
    // Two boxes are expected: the error for the failed file and then the summary.
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    // One failed file makes the whole call return false, although the other was written. The
    // caller has to look at the modified flags to see which data sets are saved.
    EXPECT_FALSE(form.SaveClimateFiles({good, notClimate}));
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
    EXPECT_NE(std::string::npos, boxes.calls[0].text.find(out + "/flux.cli")) << boxes.calls[0].text;
    EXPECT_EQ("1 file saved.", boxes.calls[1].text);
    EXPECT_TRUE(std::filesystem::exists(out + "/good.cli"));
    // A failed export must not leave a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(out + "/flux.cli"));
    EXPECT_FALSE(data.data(good)->isModified());
    EXPECT_TRUE(data.data(notClimate)->isModified());      // still unsaved
}

TEST_F(ClimateDialogTest, FolderEditAcceptsOnlyExistingFolders) {
    const std::string out = target();
    const int id = climateSeries("a.out", "C", 10);
    TClimaHeaderForm form(nullptr, data, runner, boxes, files);
    runner.script([&out](ModalForm & f) {
        TClimaHeaderForm & c = static_cast<TClimaHeaderForm &>(f);
        // typed character by character: "/" is a folder, "/t" is none
        c.edt_outputFolder->setText("/");
        EXPECT_EQ("/", c.edt_outputFolder->text().toStdString());
        c.edt_outputFolder->setText("/t");
        // Text that names no existing folder is cleared, so the field holds either a real folder
        // or nothing, and OK follows from that.
        EXPECT_EQ("", c.edt_outputFolder->text().toStdString());
        EXPECT_FALSE(c.btn_ok->isEnabled());
        // The form refuses mrOk itself and returns false, so the check does not depend on the
        // disabled button alone.
        EXPECT_FALSE(c.closeWith(mrOk));                // nor by the keyboard
        c.edt_outputFolder->setText(QString::fromStdString(out + "/a.cli"));    // a file, no folder
        EXPECT_EQ("", c.edt_outputFolder->text().toStdString());
        c.edt_outputFolder->setText(QString::fromStdString(out));
        EXPECT_TRUE(c.btn_ok->isEnabled());
        c.btn_cancel->click();
    });
    EXPECT_FALSE(form.SaveClimateFiles({id}));
    // Cancelling writes no file and shows no box, even though a valid folder had been entered
    // last.
    EXPECT_TRUE(std::filesystem::is_empty(out));
    EXPECT_TRUE(boxes.calls.empty());

    // nothing to write: not shown
    EXPECT_FALSE(form.SaveClimateFiles({}));
    // One data set that is no series spoils the whole list, even though the other could be
    // written. The form count below stays at the one shown earlier.
    EXPECT_FALSE(form.SaveClimateFiles({readFile(results.temperatureProfile), id}));
    EXPECT_EQ(1u, runner.forms.size());
}

TEST(ClimateFileExportTest, TargetNamesStayInTheFolder) {
    const ZBL::Path folder("/out");
    // The folder part of the series name is dropped, so it has no influence on where the file
    // goes. The last argument picks the extension: 1 gives .ccd and 0 gives .cli.
    EXPECT_EQ("/out/a.ccd", ClimateFileExport::targetFile(folder, "/elsewhere/a.out", 1).str());
    EXPECT_EQ("/out/a.cli", ClimateFileExport::targetFile(folder, "a.out", 0).str());
    // Only the last extension is replaced, so the inner dot stays and "wall.b.out" becomes
    // "wall.b.cli". The leading steps upwards vanish with the rest of the folder part.
    EXPECT_EQ("/out/wall.b.cli", ClimateFileExport::targetFile(folder, "../../wall.b.out", 0).str());
    EXPECT_EQ("/out/name.cli", ClimateFileExport::targetFile(folder, "name", 0).str());
    EXPECT_EQ("0 file saved.", ClimateFileExport::savedMessage(0));
}

} // namespace
