// The two-series model dialogs (join, VTT mould index, VTT wood
// degradation, WTA 6.8 wood damage) and the isopleth mould prediction
// dialogs, on a chart window over the shared fixture's temperature and
// humidity series.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "base/Parameter.h"
#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/analysis/dialogs/TJoinDataDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_IsoplethSettingsDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenModel.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenWoodDegradation.h"
#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"
#include "post_processor/analysis/dialogs/Tfrm_woodDamageWTA68.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/IsoplethSeries.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/data/CalcTwo2DModelBase.h"
#include "post_processor/data/DataCreator2DFromTwo2D.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/Tfrm_isoplethSettings.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// The arc cosine of -1 is pi, which standard C++ before C++20 offers under no portable name.
const double Pi = std::acos(-1.0);

// The fixture's series (hours 0 to 72).
double fixtureTemperature(double t) { return 12.0 + 6.0 * std::sin(2 * Pi * (t - 9) / 24) + 0.05 * t; }
// Humidity uses the same sine as the temperature with the sign turned, so warm hours are dry. At
// hour 15 the sine is 1, giving 18.75 C and 50 %; at hour 3 it is -1, giving 6.15 C and 80 %.
double fixtureHumidity(double t) { return 65.0 - 15.0 * std::sin(2 * Pi * (t - 9) / 24); }

// Shared ground for the dialog tests. A test opens a dialog on the window, feeds it the two
// fixture files, presses its buttons, and then finds what was made by comparing data ids before
// and after and by looking at the last chart. Message boxes land in the recorder, which is both
// installed globally and handed to each dialog, so an expected box needs its answer queued before
// the press that raises it.
class ModelDialogTest : public ChartWindowTest {
protected:
    // The recorder goes in before the window is built, so that a message raised during
    // construction is caught as well.
    ModelDialogTest() {
        GuiServices::setMessageBoxes(&boxes);
        makeWindow();
    }
    // The global pointer is cleared because it would otherwise outlive the recorder it points to
    // and dangle into the next test.
    ~ModelDialogTest() override { GuiServices::setMessageBoxes(nullptr); }

    DimDataManager & data() { return window->GetDataManager(); }
    ChartManager & charts() { return window->GetChartManager(); }
    // The count is cast to int before the subtraction, so with no charts the index is -1 and not a
    // huge wrapped unsigned value. Tests that rely on the chart check the count or the pointer
    // first.
    ChartModel * lastChart() { return charts().GetChart(int(charts().GetChartCount()) - 1); }

    /*! Types the fixture's temperature and humidity files into the frame. */
    void chooseFixtureSeries(Tfrm_twoFileSelection & frame) {
        // setText does not emit editingFinished in Qt, so the signal is sent by hand to make the
        // frame take up the path as it would after real typing.
        frame.edt_XFile->setText(QString::fromStdString(files.temperatureSeries));
        emit frame.edt_XFile->editingFinished();
        frame.edt_YFile->setText(QString::fromStdString(files.humiditySeries));
        emit frame.edt_YFile->editingFinished();
        // A fatal assertion in a void helper returns from the helper alone; the calling test
        // carries on with the failure recorded.
        ASSERT_GE(frame.XDataId(), 0);
        ASSERT_GE(frame.YDataId(), 0);
    }

    /*! The two-input model behind data set \a id; null for another creator. */
    morvena_data::CalcTwo2DModelBase * modelOf(int id) {
        // Both ways to fail end in null: no data set under the id, or a creator of another type.
        // Callers that dereference the result directly count on the id coming from a dialog's own
        // derivation.
        DimOutp * set = data().data(id);
        auto * creator = set == nullptr ? nullptr : dynamic_cast<morvena_data::DataCreator2DFromTwo2D *>(set->creator());
        return creator == nullptr ? nullptr : creator->model();
    }

    /*! Ids of the time series that are neither of \a known. */
    std::vector<int> newSeries(const std::vector<int> & known) {
        // Keeps the manager's order of ids. Tests pass the input ids, and the results they have
        // already seen, so that what is left is what the last press created.
        std::vector<int> ids;
        for (int id : data().dataIds(1))
            if (std::find(known.begin(), known.end(), id) == known.end())
                ids.push_back(id);
        return ids;
    }

    /*! A time series of \a values at whole days 0, 1, ... */
    int dailySeries(const std::vector<double> & values, const char * unit, const char * name) {
        // Both vectors get the length of the values, since the whole y array is replaced below and
        // must still match x entry for entry.
        ZBL::UnitVector x(ZBL::Unit("d"), values.size()), y(ZBL::Unit(unit), values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            x.values[i] = double(i);
        y.values = values;
        std::string error;
        // A negative id means the data was refused, and the error text then explains the failed
        // expectation. The check is not a fatal one because those need a function that returns
        // void.
        const int id = data().addFromArrays(x, y, name, error);
        EXPECT_GE(id, 0) << error;
        return id;
    }

    // Temperature and humidity states are drawn as separate points without a joining line. Equal
    // width and height keep the circle round.
    static void expectStatePoints(const ChartSeries & s) {
        EXPECT_FALSE(s.pen.visible);
        EXPECT_TRUE(s.pointer.visible);
        EXPECT_EQ(PointerStyle::Circle, s.pointer.style);
        EXPECT_EQ(6, s.pointer.size);
        EXPECT_EQ(6, s.pointer.verticalSize());
        EXPECT_EQ(clBlue, s.pointer.brushColor);
        EXPECT_EQ(clBlack, s.pointer.frame.color);
        EXPECT_EQ(psSolid, s.pointer.frame.style);
        EXPECT_EQ(1, s.pointer.frame.width);
    }

    /*! The error boxes' texts. */
    std::vector<std::string> errorTexts() const {
        // Caption and text are joined into one string, such as "Error|Cannot add data to current
        // chart.", so a test can compare the whole list at once. Boxes of other types are left out
        // and the order of appearance is kept.
        std::vector<std::string> texts;
        for (const MessageBoxRequest & r : boxes.calls)
            if (r.type == MsgDlgType::Error)
                texts.push_back(r.caption + "|" + r.text);
        return texts;
    }
};

// --- the shared mechanism and the join ----------------------------------------------

TEST_F(ModelDialogTest, CreateButtonFollowsTheFramesChoiceAndTheJoinChartsRhOverT) {
    TJoinDataDialog dialog(nullptr, *window, boxes);
    EXPECT_EQ("Combine Data", dialog.windowTitle().toStdString());
    EXPECT_EQ("frm_twoflsel_1", dialog.Frame()->objectName().toStdString());
    EXPECT_EQ("Data set 1", dialog.Frame()->lbl_captionX->text().toStdString());
    EXPECT_EQ("Data set 2", dialog.Frame()->lbl_captionY->text().toStdString());
    EXPECT_FALSE(dialog.Frame()->edt_timeStep->isHidden());
    EXPECT_EQ("1", dialog.Frame()->edt_timeStep->text().toStdString());
    // With no series chosen there is nothing to combine, so the button starts disabled; it is
    // enabled once both files are in.
    EXPECT_FALSE(dialog.btn_CreateChart->isEnabled());

    // beginModal returns at once, which lets the test go on driving the dialog and read
    // modalResult afterwards.
    dialog.beginModal();
    chooseFixtureSeries(*dialog.Frame());
    EXPECT_TRUE(dialog.btn_CreateChart->isEnabled());
    const int xId = dialog.Frame()->XDataId(), yId = dialog.Frame()->YDataId();
    // hours 6 to 30 every 2 h
    dialog.Frame()->edt_timeBegin->setText("6");
    dialog.Frame()->edt_timeEnd->setText("30");
    dialog.Frame()->edt_timeStep->setText("2");

    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(mrOk, dialog.modalResult());

    // The inputs are the two known ids, so the one id left over must be the joined set.
    const std::vector<int> made = newSeries({ xId, yId });
    ASSERT_EQ(1u, made.size());
    // Model type 0 is the plain join, which pairs the two series without computing anything from
    // them.
    EXPECT_EQ(0, modelOf(made[0])->modelType());
    const Dim2DOutp & joined = *data().data2D(made[0]);
    // Both ends of the period are sampled: (30 - 6) / 2 + 1 = 13 states.
    ASSERT_EQ(13u, joined.size());
    // In the joined set x holds the temperature and the value holds the humidity of the same
    // moment, and time itself is gone. State 0 belongs to hour 6, with about 8.06 C and 75.6 %;
    // state 12 belongs to hour 30.
    for (std::uint32_t k = 0; k < joined.size(); ++k) {
        const double t = 6.0 + 2.0 * k;
        EXPECT_NEAR(fixtureTemperature(t), joined.xValueAsDouble(k), 1e-3) << t;
        EXPECT_NEAR(fixtureHumidity(t), joined.valueAsDouble(k), 1e-3) << t;
    }

    ASSERT_EQ(1u, charts().GetChartCount());
    ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*lastChart(), 0);
    ASSERT_NE(nullptr, series);
    EXPECT_EQ("RH(T)", series->title);
    expectStatePoints(*series);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ModelDialogTest, FailedDerivationShowsTheDataManagersTextAndTheOneShotDialogsStillClose) {
    // a chosen series that went from the data manager before the press
    auto run = [this](TwoSeriesDialog & dialog) {
        // The humidity is removed after it was chosen, so the frame still holds its id and the
        // button still works, but the derivation finds no such parent. The answer is queued before
        // the click because the error box comes up during it.
        dialog.beginModal();
        chooseFixtureSeries(*dialog.Frame());
        data().RemoveData(dialog.Frame()->YDataId());
        boxes.answer(mrOk);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        // The result is mrOk even though nothing was created: these dialogs close after one press
        // whatever the outcome.
        EXPECT_EQ(mrOk, dialog.modalResult()) << dialog.objectName().toStdString();
    };
    {
        TJoinDataDialog join(nullptr, *window, boxes);
        run(join);
    }
    {
        Tfrm_woodDamageWTA68 wta(nullptr, *window, boxes);
        run(wta);
    }
    // Two equal entries, one from each dialog, show that both pass on the same text and raise one
    // error box each.
    const std::vector<std::string> expected(2, "Error|Data not valid.\nParent data IDs not valid");
    EXPECT_EQ(expected, errorTexts());
    EXPECT_EQ(0u, charts().GetChartCount());
}

// --- VTT mould index and wood degradation -------------------------------------------

TEST_F(ModelDialogTest, MouldDialogPassesTheDefaultClassesAndIgnoresTheTimeStep) {
    Tfrm_ViitanenModel dialog(nullptr, *window, boxes);
    EXPECT_EQ("Mould Prediction with VTT Model", dialog.windowTitle().toStdString());
    EXPECT_TRUE(dialog.Frame()->edt_timeStep->isHidden());
    EXPECT_EQ("medium resitant (concrete, mineral wool)", dialog.cbb_material->itemText(2).toStdString());
    EXPECT_EQ("very sensitve", dialog.cbb_surface->currentText().toStdString());
    EXPECT_EQ("almost no decline", dialog.cbb_declineClass->currentText().toStdString());
    dialog.beginModal();
    chooseFixtureSeries(*dialog.Frame());
    const int xId = dialog.Frame()->XDataId(), yId = dialog.Frame()->YDataId();
    // The field is hidden in this dialog, yet its text can still be set. The value 5 is there to
    // show up in the model's step if the dialog were to read it.
    dialog.Frame()->edt_timeStep->setText("5");
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(mrNone, dialog.modalResult());    // stays open

    const std::vector<int> made = newSeries({ xId, yId });
    ASSERT_EQ(1u, made.size());
    const morvena_data::CalcTwo2DModelBase * model = modelOf(made[0]);
    ASSERT_NE(nullptr, model);
    EXPECT_EQ(1, model->modelType());
    // Parameters 0, 1 and 2 are the material, surface and decline classes. Each is the list index
    // plus one, so the default decline entry, "almost no decline", arrives as class 4.
    EXPECT_EQ(1, model->intParameter(0));
    EXPECT_EQ(1, model->intParameter(1));
    EXPECT_EQ(4, model->intParameter(2));
    EXPECT_DOUBLE_EQ(1.0, model->stepSize().get_value(ZBL::Unit("h")));     // not the 5 h typed
    // its chart is titled as a chart of its temperature: by their source
    ChartModel * chart = lastChart();
    ASSERT_NE(nullptr, chart);
    ASSERT_EQ(1u, chart->title.text.size());
    EXPECT_FALSE(chart->title.text[0].empty());
    // The title must equal the source text of the temperature, and the derived set must carry that
    // same text; the check before this one rules out a match between two empty strings.
    EXPECT_EQ(data().data(xId)->sourceText(), chart->title.text[0]);
    EXPECT_EQ(data().data(xId)->sourceText(), data().data(made[0])->sourceText());

    // the last entries give classes 4, 4 and 1
    dialog.cbb_material->setCurrentIndex(3);
    // The dialog is still open, so the same inputs can be used again with other classes. Index 3
    // becomes class 4 and index 0 becomes class 1.
    dialog.cbb_surface->setCurrentIndex(3);
    dialog.cbb_declineClass->setCurrentIndex(0);
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    // The first result is added to the known ids, otherwise it would be counted as new again.
    const std::vector<int> second = newSeries({ xId, yId, made[0] });
    ASSERT_EQ(1u, second.size());
    EXPECT_EQ(4, modelOf(second[0])->intParameter(0));
    EXPECT_EQ(4, modelOf(second[0])->intParameter(1));
    EXPECT_EQ(1, modelOf(second[0])->intParameter(2));
}

TEST_F(ModelDialogTest, VttResultsGoIntoANewChartOrTheLastOne) {
    Tfrm_ViitanenWoodDegradation dialog(nullptr, *window, boxes);
    EXPECT_EQ("Wood Degradation with VTT Model", dialog.windowTitle().toStdString());
    EXPECT_FALSE(dialog.Frame()->edt_timeStep->isHidden());
    // While there is no chart to add to, the box is ticked and locked, which leaves a new chart as
    // the one choice.
    EXPECT_TRUE(dialog.chk_createNewChart->isChecked());
    EXPECT_FALSE(dialog.chk_createNewChart->isEnabled());
    EXPECT_EQ("Add New Chart", dialog.btn_CreateChart->text().toStdString());
    EXPECT_EQ("Close", dialog.btn_Cancel->text().toStdString());
    dialog.beginModal();
    chooseFixtureSeries(*dialog.Frame());
    const int xId = dialog.Frame()->XDataId(), yId = dialog.Frame()->YDataId();
    dialog.Frame()->edt_timeStep->setText("2");

    // first press: a wood-degradation chart, whatever the box says
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    const std::vector<int> first = newSeries({ xId, yId });
    ASSERT_EQ(1u, first.size());
    const morvena_data::CalcTwo2DModelBase * model = modelOf(first[0]);
    EXPECT_EQ(2, model->modelType());
    // Unlike the mould classes, this parameter is the list index itself with no offset: entry 0
    // gives 0 here and entry 2 gives 2 further down.
    EXPECT_EQ(0, model->intParameter(0));       // the first entry is activation start 0
    // This dialog shows the step field and uses it, so the typed 2 reaches the model as hours.
    EXPECT_DOUBLE_EQ(2.0, model->stepSize().get_value(ZBL::Unit("h")));
    ASSERT_EQ(1u, charts().GetChartCount());
    ChartModel * chart = lastChart();
    // Type 7 marks the wood degradation chart; the mould index chart has type 8.
    EXPECT_EQ(7, charts().GetChartInfosOf(chart).GetChartType());
    // Now that a chart exists, the box is released and can be unticked.
    EXPECT_TRUE(dialog.chk_createNewChart->isEnabled());

    // unticked: the next result joins that chart
    QTest::mouseClick(dialog.chk_createNewChart, Qt::LeftButton);
    EXPECT_EQ("Add To Chart", dialog.btn_CreateChart->text().toStdString());
    dialog.cbb_material->setCurrentIndex(2);
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    // The chart count stays at one while the chart's data series go from one to two, so the result
    // was added and not charted anew.
    EXPECT_EQ(1u, charts().GetChartCount());
    EXPECT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    EXPECT_EQ(2, modelOf(newSeries({ xId, yId, first[0] })[0])->intParameter(0));

    // a chart that can take no more lines
    data().RemoveDataSeries(*chart);
    // The chart itself is still there after its series were removed, so the dialog tries to add to
    // it and fails. The press raises an error box and must not fall back to a new chart.
    boxes.answer(mrOk);
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{ "Error|Cannot add data to current chart." }, errorTexts());
    EXPECT_EQ(1u, charts().GetChartCount());

    // ticked again: a new chart
    QTest::mouseClick(dialog.chk_createNewChart, Qt::LeftButton);
    EXPECT_EQ("Add New Chart", dialog.btn_CreateChart->text().toStdString());
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(2u, charts().GetChartCount());
    EXPECT_EQ(7, charts().GetChartInfosOf(lastChart()).GetChartType());
    // After two new charts, one addition and one failure the dialog is still open.
    EXPECT_EQ(mrNone, dialog.modalResult());
}

TEST_F(ModelDialogTest, MouldResultsGoIntoAMouldIndexChart) {
    Tfrm_ViitanenModel dialog(nullptr, *window, boxes);
    dialog.beginModal();
    chooseFixtureSeries(*dialog.Frame());
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    ASSERT_EQ(1u, charts().GetChartCount());
    EXPECT_EQ(8, charts().GetChartInfosOf(lastChart()).GetChartType());
}

TEST_F(ModelDialogTest, InfoButtonsNameTheModelsLiterature) {
    Tfrm_ViitanenModel mould(nullptr, *window, boxes);
    Tfrm_ViitanenWoodDegradation wood(nullptr, *window, boxes);
    Tfrm_woodDamageWTA68 wta(nullptr, *window, boxes);
    // The order of this list fixes the order of the recorded boxes, and the references below are
    // listed in the same order. The info button belongs to the common base, so one loop serves all
    // three dialogs.
    for (TwoSeriesDialog * dialog : std::initializer_list<TwoSeriesDialog *>{ &mould, &wood, &wta }) {
        boxes.answer(mrOk);
        QTest::mouseClick(dialog->btn_info, Qt::LeftButton);
    }
    ASSERT_EQ(3u, boxes.calls.size());
    const std::vector<std::string> references = { Tfrm_ViitanenModel::Reference,
                                                   Tfrm_ViitanenWoodDegradation::Reference,
                                                   Tfrm_woodDamageWTA68::Reference };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(MsgDlgType::Information, boxes.calls[i].type);
        // Each text is the same lead-in followed by the dialog's own reference constant.
        EXPECT_EQ("Description of used model in:\n" + references[i], boxes.calls[i].text);
    }
    EXPECT_NE(std::string::npos, boxes.calls[2].text.find("6.4.1"));
}

// --- WTA 6.8 ---------------------------------------------------------------------------

TEST_F(ModelDialogTest, WtaCountsTheDailyStatesOnOrAboveTheLimit) {
    // days of (T, phi): each counted day lies on or above 96 - 0.53333 T
    // within 0 to 30 C; the others lie below, or outside the range
    struct Case {
        // Both ends belong to the period, so it holds days + 1 daily states.
        int         days;           // the period 0 .. days
        int         counted;
        const char * title;
    };
    // The shorter period is titled with the plain count. The longer one covers 730 / 365 = 2
    // years, so its 100 counted days become 50 days per year.
    const Case cases[] = {
        { 200, 12, "RH(T) - 12 days above limit in 200 days" },
        { 730, 100, "RH(T) - 50 days per year above limit." },
    };
    for (const Case & c : cases) {
        // Every day starts at 10 C and 50 %, far below the limit of about 90.7 % at that
        // temperature, so just the days changed below can count.
        std::vector<double> t(std::size_t(c.days + 1), 10.0), phi(std::size_t(c.days + 1), 50.0);
        for (int k = 0; k < c.counted; ++k) {
            // Counted days are multiples of 3. The last is day 33 in the first case and day 297 in
            // the second, both inside the period, and days 1, 4 and 7 stay free for the states
            // that must not count.
            const std::size_t d = std::size_t(3 * k);
            t[d] = k % 2 ? 20.0 : 29.9;     // limits 85.3334 % and 80.05 %
            phi[d] = k % 2 ? 86.0 : 80.1;
        }
        // At 99 % this state is above the line drawn on to 30.01 C, so the temperature range alone
        // keeps it out. Day 4 does the same at the cold end.
        t[1] = 30.01;   phi[1] = 99.0;      // too warm
        t[4] = -0.01;   phi[4] = 99.0;      // too cold
        // The limit at 20 C is 96 - 0.53333 * 20 = 85.3334 %, so 85.3 % misses it by about 0.03 %.
        t[7] = 20.0;    phi[7] = 85.3;      // just below the limit
        const int tId = dailySeries(t, "C", "T");
        const int phiId = dailySeries(phi, "%", "phi");

        // The inputs are filled in directly, without a dialog, so the period and the step can be
        // set to suit the daily series.
        TwoSeriesInputs in;
        in.xId = tId;
        in.yId = phiId;
        in.begin = ZBL::Parameter("Begin time", 0.0, ZBL::Unit("d"));
        in.end = ZBL::Parameter("End time", double(c.days), ZBL::Unit("d"));
        // The step is given in hours while the series run in days; 24 h must come out as one
        // sample for each day.
        in.step = ZBL::Parameter("Time step", 24.0, ZBL::Unit("h"));
        TwoSeriesModel model(&data(), *window, boxes);
        // Both cases run on the same window and the charts add up, so the test compares with the
        // count before the call.
        const std::size_t before = charts().GetChartCount();
        const int states = model.WoodDamage(in);
        ASSERT_GE(states, 0);
        ASSERT_EQ(before + 1, charts().GetChartCount());
        // That makes 201 states in the first case and 731 in the second.
        EXPECT_EQ(std::size_t(c.days + 1), data().data2D(states)->size());

        ChartModel & chart = *lastChart();
        ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(chart));
        const ChartSeries & points = *ChartSeriesHelpers::GetDataSeries(chart, 0);
        EXPECT_EQ(c.title, points.title);
        expectStatePoints(points);
        const ChartSeries & limit = *ChartSeriesHelpers::GetDataSeries(chart, 1);
        EXPECT_EQ(clRed, limit.seriesColor);
        EXPECT_TRUE(limit.pen.visible);
        EXPECT_EQ(3, limit.pen.width);
        EXPECT_EQ(psSolid, limit.pen.style);
        EXPECT_EQ(clRed, limit.penColor());

        // The limit line is a data set of its own in the manager; it is reached from the chart
        // series through its data's id.
        const Dim2DOutp * line = data().data2D(int(data().GetDataOfSeries(&chart, &limit)->id()));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ("WTA 6.8 Limit", line->name());
        ASSERT_EQ(2u, line->size());
        EXPECT_DOUBLE_EQ(0.0, line->xValueAsDouble(0));
        EXPECT_DOUBLE_EQ(96.0, line->valueAsDouble(0));
        EXPECT_DOUBLE_EQ(30.0, line->xValueAsDouble(1));
        // The end point is 96 - 0.53333 * 30 = 80.0001, not a rounded 80, so the drawn line agrees
        // with the formula used for counting.
        EXPECT_NEAR(80.0001, line->valueAsDouble(1), 1e-9);     // the limit counted against
    }
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(ModelDialogTest, WtaDialogSamplesDailyAndCloses) {
    Tfrm_woodDamageWTA68 dialog(nullptr, *window, boxes);
    EXPECT_EQ("Wood Damage Model according WTA 6.8", dialog.windowTitle().toStdString());
    EXPECT_EQ("frm_twflslctn_1", dialog.Frame()->objectName().toStdString());
    EXPECT_TRUE(dialog.Frame()->edt_timeStep->isHidden());
    EXPECT_EQ("OK", dialog.btn_CreateChart->text().toStdString());
    dialog.beginModal();
    chooseFixtureSeries(*dialog.Frame());
    const int xId = dialog.Frame()->XDataId(), yId = dialog.Frame()->YDataId();
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(mrOk, dialog.modalResult());

    // three days of hourly data: the states of hours 0, 24, 48 and 72; the
    // fixture's climate (at most 69 % at 25 C) never reaches the limit
    ASSERT_EQ(1u, charts().GetChartCount());
    // By the fixture's formulas the sine is about -0.707 at each of these hours, which gives 75.6
    // % at 7.8 to 11.4 C. The limit there is about 90 to 92 %, so no state counts.
    const ChartSeries & points = *ChartSeriesHelpers::GetDataSeries(*lastChart(), 0);
    const Dim2DOutp * states = data().data2D(int(data().GetDataOfSeries(lastChart(), &points)->id()));
    ASSERT_NE(nullptr, states);
    // 72 / 24 + 1 = 4 states, although the title speaks of 3 days: it names the length of the
    // period, not the number of samples.
    EXPECT_EQ(4u, states->size());
    EXPECT_EQ(0, modelOf(int(states->id()))->modelType());
    EXPECT_EQ("RH(T) - 0 days above limit in 3 days", points.title);
    EXPECT_EQ(2u, newSeries({ xId, yId }).size());   // the states and the limit line
}

// --- isopleth mould prediction ---------------------------------------------------------

class IsoplethDialogTest : public ModelDialogTest {
protected:
    // The base constructor has built the window by now, so the dialog can be made on it. Each test
    // starts with the dialog open and both series chosen, but with no chart yet.
    IsoplethDialogTest() : dialog(nullptr, *window, boxes) {
        dialog.beginModal();
        chooseFixtureSeries(*dialog.Frame());
    }

    // Maps curve numbers 0 to 5 to the check boxes in the order used by ShowCurve,
    // FindIsoplethSeries and IsShown; 4 is the 16 day curve and 5 is LIM. The index is not
    // checked. The local array hides the fixture's message box recorder of the same name.
    QCheckBox * box(int curve) const {
        const QCheckBox * const boxes[6] = { dialog.frm_IsoSet_1->chk_OneDay, dialog.frm_IsoSet_1->chk_TwoDays,
                                             dialog.frm_IsoSet_1->chk_4Days,   dialog.frm_IsoSet_1->chk_8Days,
                                             dialog.frm_IsoSet_1->chk_16Days,  dialog.frm_IsoSet_1->chk_LIM };
        return const_cast<QCheckBox *>(boxes[curve]);
    }
    // A ticked box counts even if it is disabled, so a false result means that all six are both
    // disabled and unticked.
    bool anyBoxEnabled() const {
        for (int i = 0; i < 6; ++i)
            if (box(i)->isEnabled() || box(i)->isChecked())
                return true;
        return false;
    }

    // Being a member of the derived class, the dialog is destroyed before the base fixture lets go
    // of the message boxes and the window it refers to.
    Tfrm_isoplethModel dialog;
};

TEST_F(IsoplethDialogTest, IsoplethBoxesSwitchTheirCurvesInTheNewIsoplethChart) {
    EXPECT_EQ("Isopleth Mould Prediction", dialog.windowTitle().toStdString());
    EXPECT_EQ("Isolpleths", dialog.grp_isopleths->title().toStdString());
    EXPECT_FALSE(dialog.btn_info->isEnabled());
    EXPECT_GE(dialog.minimumWidth(), 610);
    EXPECT_FALSE(anyBoxEnabled());

    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    ASSERT_EQ(1u, charts().GetChartCount());
    ChartModel * chart = lastChart();
    EXPECT_EQ(6, charts().GetChartInfosOf(chart).GetChartType());
    expectStatePoints(*ChartSeriesHelpers::GetDataSeries(*chart, 0));
    EXPECT_EQ("RH(T)", ChartSeriesHelpers::GetDataSeries(*chart, 0)->title);
    EXPECT_TRUE(box(4)->isEnabled());
    // The settings frame must work on the very state set that the new chart shows, since its hours
    // above a curve come from that data.
    EXPECT_EQ(dialog.Isopleths().StateData(), dialog.frm_IsoSet_1->Data());

    QTest::mouseClick(dialog.frm_IsoSet_1->chk_16Days, Qt::LeftButton);
    const int s16 = FindIsoplethSeries(*chart, 1, 4);
    ASSERT_GE(s16, 0);
    EXPECT_TRUE(box(4)->isChecked());
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_LIM, Qt::LeftButton);
    ASSERT_GE(FindIsoplethSeries(*chart, 1, 5), 0);
    // Taken with both curves on the chart, this count is the reference for the repeated add and
    // for the removal below.
    const std::size_t withBoth = chart->seriesCount();
    EXPECT_FALSE(dialog.frm_IsoSet_1->lbl_time16->text().isEmpty());    // hours above the curve

    // a curve that is shown already is not added twice
    EXPECT_TRUE(dialog.Isopleths().ShowCurve(4, true));
    EXPECT_EQ(withBoth, chart->seriesCount());

    // unticking takes exactly that curve away
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_16Days, Qt::LeftButton);
    EXPECT_EQ(withBoth - 1, chart->seriesCount());
    EXPECT_EQ(-1, FindIsoplethSeries(*chart, 1, 4));
    // Removing one series may shift the indices of the others, so the remaining curve is looked up
    // again instead of comparing with an old index.
    EXPECT_GE(FindIsoplethSeries(*chart, 1, 5), 0);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(IsoplethDialogTest, CloseKeepsTheCurvesAndTheStepAsItStandsThen) {
    // closing before a chart exists keeps nothing
    dialog.btn_CancelClick();
    EXPECT_EQ(mrCancel, dialog.modalResult());
    EXPECT_EQ(0u, charts().GetChartCount());

    // The dialog was closed just above, so it has to be opened again before the next presses.
    dialog.beginModal();
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    ASSERT_EQ(1u, charts().GetChartCount());
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_OneDay, Qt::LeftButton);
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_8Days, Qt::LeftButton);
    // The step is changed after the chart was made. The stored value must be this 2, as it stands
    // on closing, not the step used for sampling.
    dialog.Frame()->edt_timeStep->setText("2");
    QTest::mouseClick(dialog.btn_Cancel, Qt::LeftButton);
    EXPECT_EQ(mrCancel, dialog.modalResult());

    const IsoplethSettings & stored = charts().GetChartInfosOf(lastChart()).GetIsoplethSettings();
    EXPECT_DOUBLE_EQ(2.0, stored.GetTimeStep());
    // The entries follow the curve numbers: 0 is the one day curve and 3 the eight day curve.
    const bool expected[6] = { true, false, false, true, false, false };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(expected[k], stored.IsShown(k)) << k;
}

TEST_F(IsoplethDialogTest, AStepThatIsNotPositiveCountsTheHoursOfTheStepTheChartWasSampledWith) {
    // such a step samples the common grid at one unit of the X data's time,
    // so each state of the chart stands for that many hours, not for 0 h
    const std::string unit = dialog.Frame()->lbl_u1->text().toStdString();
    ASSERT_FALSE(unit.empty());
    // Gives the hours in one unit of the X data's time, for instance 1 for hours or 24 for days.
    const double unitHours = ZBL::Parameter("t", 1, unit).get_value(ZBL::Unit("h"));
    // Each call types a step, creates another chart and returns its number of states, which shows
    // how fine the sampling grid was.
    const auto states = [this](const QString & step) {
        dialog.Frame()->edt_timeStep->setText(step);
        QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
        return ChartSeriesHelpers::GetDataSeries(*lastChart(), 0)->count();
    };
    // Typing the unit's length in hours gives the grid that the steps 0 and -3 must fall back to.
    const std::size_t reference = states(QString::number(unitHours));
    EXPECT_DOUBLE_EQ(unitHours, dialog.frm_IsoSet_1->TimeStep());
    for (const char * step : { "0", "-3" }) {
        EXPECT_EQ(reference, states(step)) << step << ": the grid of one " << unit;
        EXPECT_DOUBLE_EQ(unitHours, dialog.frm_IsoSet_1->TimeStep()) << step;
        // Closing writes the step into the last chart's settings, so this checks that the replaced
        // step is stored and not the text in the field. The dialog is then reopened for the next
        // round.
        QTest::mouseClick(dialog.btn_Cancel, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(unitHours, charts().GetChartInfosOf(lastChart()).GetIsoplethSettings().GetTimeStep()) << step;
        dialog.beginModal();
    }
    // a positive step stays as typed
    states("2");
    EXPECT_DOUBLE_EQ(2.0, dialog.frm_IsoSet_1->TimeStep());
}

TEST_F(IsoplethDialogTest, FailedSecondChartDisablesTheBoxesAndClosingThenStoresNothing) {
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    ChartModel * first = lastChart();
    // One curve is switched on first, so that the check after the failure also proves that a
    // ticked box gets cleared.
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_4Days, Qt::LeftButton);
    ASSERT_TRUE(box(2)->isChecked());

    // The temperature goes while the frame still holds its id, so the second derivation fails on a
    // missing parent.
    data().RemoveData(dialog.Frame()->XDataId());
    boxes.answer(mrOk);
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{ "Error|Data not valid.\nParent data IDs not valid" }, errorTexts());
    EXPECT_FALSE(anyBoxEnabled());
    // The failure resets the state id to -1 but leaves the dialog pointing at the first chart, so
    // closing has to go by the states and not by the chart.
    EXPECT_EQ(-1, dialog.Isopleths().StateId());
    EXPECT_EQ(first, dialog.Isopleths().Chart());
    EXPECT_EQ(1u, charts().GetChartCount());

    // Escape closes as "Close" does, but without states there is nothing
    // to keep: neither the curves nor the step
    dialog.Frame()->edt_timeStep->setText("5");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(mrCancel, dialog.modalResult());
    // Equal to default settings means that neither the 4 day curve nor the typed step of 5 was
    // written to the first chart.
    EXPECT_TRUE(charts().GetChartInfosOf(first).GetIsoplethSettings() == IsoplethSettings());
}

TEST_F(IsoplethDialogTest, SettingsDialogEditsTheCurrentChartsCurvesAndKeepsItsStep) {
    QTest::mouseClick(dialog.btn_CreateChart, Qt::LeftButton);
    ChartModel * chart = lastChart();
    QTest::mouseClick(dialog.frm_IsoSet_1->chk_TwoDays, Qt::LeftButton);
    // The prediction dialog has not been closed, so it has stored nothing yet. The settings are
    // written directly, with curve 1 matching the curve on the chart and a step of 3 that differs
    // from the one in the dialog.
    IsoplethSettings stored;
    stored.SetShown(1, 1, true);
    stored.SetTimeStep(3.0);
    charts().GetChartInfosOf(chart).SetIsoplethSettings(stored);

    Tfrm_IsoplethSettingsDialog settings(nullptr, *window, boxes);
    EXPECT_EQ("Isopleth settings of current chart", settings.windowTitle().toStdString());
    EXPECT_TRUE(settings.frm_IsoSet_1->chk_TwoDays->isChecked());
    EXPECT_TRUE(settings.frm_IsoSet_1->chk_LIM->isEnabled());
    // The step comes from the chart's stored settings. This dialog must hand it back unchanged on
    // OK, as checked at the end.
    EXPECT_DOUBLE_EQ(3.0, settings.frm_IsoSet_1->TimeStep());
    settings.beginModal();
    QTest::mouseClick(settings.frm_IsoSet_1->chk_TwoDays, Qt::LeftButton);
    // The curves change on the chart as soon as a box is clicked, before OK is pressed.
    EXPECT_EQ(-1, FindIsoplethSeries(*chart, 1, 1));
    QTest::mouseClick(settings.frm_IsoSet_1->chk_LIM, Qt::LeftButton);
    EXPECT_GE(FindIsoplethSeries(*chart, 1, 5), 0);
    QTest::mouseClick(settings.btn_Ok, Qt::LeftButton);
    EXPECT_EQ(mrOk, settings.modalResult());

    const IsoplethSettings & now = charts().GetChartInfosOf(chart).GetIsoplethSettings();
    EXPECT_DOUBLE_EQ(3.0, now.GetTimeStep());
    EXPECT_FALSE(now.IsShown(1));
    EXPECT_TRUE(now.IsShown(5));
}

TEST_F(ModelDialogTest, CurveThatCannotBeAddedIsUntickedWithoutAnotherEvent) {
    // a line chart of the temperature: boxes usable, but no isopleths
    std::string error;
    window->CreateChartFromDataIds({ data().addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error) });
    ASSERT_EQ(1u, charts().GetChartCount());
    Tfrm_IsoplethSettingsDialog settings(nullptr, *window, boxes);
    ASSERT_TRUE(settings.frm_IsoSet_1->chk_16Days->isEnabled());
    int events = 0;
    // The original handler is copied before it is replaced, so the wrapper can count the call and
    // pass it on without calling itself.
    auto handler = settings.frm_IsoSet_1->OnIsopleth;
    settings.frm_IsoSet_1->OnIsopleth = [&events, handler](Tfrm_isoplethSettings * frame, QCheckBox * b) {
        ++events;
        handler(frame, b);
    };
    QTest::mouseClick(settings.frm_IsoSet_1->chk_16Days, Qt::LeftButton);
    EXPECT_FALSE(settings.frm_IsoSet_1->chk_16Days->isChecked());
    // One click gives one event. Clearing the box after the failed add must not raise a second
    // one, which would ask for the removal of a curve that was never added.
    EXPECT_EQ(1, events);
    // The temperature line is still the single series, and the failure shows no message box.
    EXPECT_EQ(1u, lastChart()->seriesCount());
    EXPECT_TRUE(boxes.calls.empty());
}

// --- how the chart window opens them ------------------------------------------------------

TEST_F(ModelDialogTest, EachDialogOpensModallyThroughOneCall) {
    // All six dialogs share this static signature, so one table of function pointers can drive
    // them.
    typedef void (*Execute)(ChartWindowServices &, ModalRunner &, MessageBoxes &);
    const std::vector<std::pair<Execute, std::string>> calls = {
        { &TJoinDataDialog::Execute, "JoinDataDialog" },
        { &Tfrm_ViitanenModel::Execute, "frm_ViitanenModel" },
        { &Tfrm_ViitanenWoodDegradation::Execute, "frm_ViitanenWoodDegradation" },
        { &Tfrm_woodDamageWTA68::Execute, "frm_woodDamageWTA68" },
        { &Tfrm_isoplethModel::Execute, "frm_isoplethModel" },
        { &Tfrm_IsoplethSettingsDialog::Execute, "IsoplethSettingsDialog" },
    };
    // the settings dialog needs a current isopleth chart
    std::string error;
    // Chart type 6 is the isopleth chart, the same type the prediction dialog creates.
    window->CreateChartFromDataId(data().addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error), 6);
    for (const auto & call : calls) {
        // The runner is told how to close the form before it is opened, one script for each call.
        runner.closeWith(mrCancel);
        call.first(*window, runner, boxes);
    }
    std::vector<std::string> names;
    for (const auto & call : calls)
        names.push_back(call.second);
    // Names in the same order and no script left over mean that each call opened exactly one form,
    // the expected one.
    EXPECT_EQ(names, runner.forms);
    EXPECT_EQ(0u, runner.pendingScripts());
}

TEST_F(ModelDialogTest, SettingsDialogOpensOnlyOnAnIsoplethChart) {
    // Covers both refusals: first with no chart at all, then with an ordinary line chart as the
    // current one. No closing script is queued because no form may open.
    Tfrm_IsoplethSettingsDialog::Execute(*window, runner, boxes);
    std::string error;
    window->CreateChartFromDataIds({ data().addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error) });
    ASSERT_EQ(1u, charts().GetChartCount());
    Tfrm_IsoplethSettingsDialog::Execute(*window, runner, boxes);
    EXPECT_TRUE(runner.forms.empty());
}

} // namespace
