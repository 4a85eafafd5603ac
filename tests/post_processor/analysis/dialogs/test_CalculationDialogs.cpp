// The smoothing dialog and the data-set calculator on a real chart window
// and its data manager: the data sets they make (checked against the
// smoothing and arithmetic they must give), the charts they extend, their
// controls' state, the questions they ask and the settings they keep.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QAbstractItemView>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "post_processor/analysis/dialogs/DataSetCalculator.h"
#include "post_processor/analysis/dialogs/TCalculate2DDataDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_analyzeSmoothing.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/data/CalcOne2DModelBase.h"
#include "post_processor/data/DataCreator2DFromMultipleDim2D.h"
#include "post_processor/data/DataCreator2DFromOne2D.h"
#include "post_processor/data/ObjectDim2D.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "platform/gui/TEditOneString.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::mrCancel;
using PLATFORM::mrNo;
using PLATFORM::mrNone;
using PLATFORM::mrOk;
using PLATFORM::mrYes;

namespace {

// Each value is the index times the step, not a running sum, so no rounding error builds up along
// the series: range(30, 2.0) ends at exactly 58. The end n * step is left out, and n = 0 gives an
// empty vector.
std::vector<double> range(int n, double step = 1) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i * step);
    return v;
}

/*! Types \a text into a number edit and presses Enter. */
void typeNumber(PLATFORM::Tfrm_validatingDoubleEdit * edit, const char * text) {
    // QLineEdit::setText does not count as finished editing, so the Return key has to follow
    // before the edit takes the number over. QTest delivers the key before keyClick returns, which
    // lets a test check the outcome on its next line.
    edit->edit()->setText(text);
    QTest::keyClick(edit->edit(), Qt::Key_Return);
}

// The texts keep the order of the list, so comparing them with an expected vector checks the order
// of the items as well as which ones are offered.
std::vector<std::string> itemTexts(const QComboBox * box) {
    std::vector<std::string> texts;
    for (int i = 0; i < box->count(); ++i)
        texts.push_back(box->itemText(i).toStdString());
    return texts;
}

} // namespace

/*! A chart window with its data manager and helpers that add time series. */
class CalculationDialogsTest : public ChartWindowTest {
protected:
    // The window is made in the constructor, not in SetUp, because the constructor of a derived
    // fixture already adds series and charts to it.
    CalculationDialogsTest() { w = makeWindow(); }

    DimDataManager & data() { return w->GetDataManager(); }

    int addSeries(const std::vector<double> & t, const std::vector<double> & v, const char * timeUnit = "h",
                  const char * valueUnit = "C") {
        // Times and values are given as plain numbers in the named units and must have the same
        // length. The id returned here is what the other helpers and the dialogs work with.
        std::string error;
        const int id = data().addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit(timeUnit)),
                                            ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit(valueUnit)), "test series",
                                            error);
        // A failure is reported with EXPECT because ASSERT macros can stand only in functions that
        // return void. The -1 then goes on to the caller.
        EXPECT_NE(-1, id) << error;
        return id;
    }

    /*! A line chart of \a id, made current. */
    PLATFORM::ChartModel * chartOf(int id) {
        PLATFORM::ChartModel * chart = w->CreateChartFromDataId(id, 1);
        EXPECT_NE(nullptr, chart);
        return chart;
    }

    std::vector<double> valuesOf(int id) {
        std::vector<double> v;
        // An id without a two-dimensional data set gives an empty vector, so the size check that
        // follows in a test fails instead of the program. The result is a copy: after a dialog has
        // changed the data set, the values must be fetched again.
        const Dim2DOutp * s = data().data2D(id);
        for (std::uint32_t i = 0; s != nullptr && i < s->size(); ++i)
            v.push_back(s->valueAsDouble(i));
        return v;
    }

    morvena_data::CalcOne2DModelBase * smoothingModel(int id) {
        // Gives null for a data set whose creator is of another kind. The id itself must exist, as
        // the data set is used without a check. The tests fetch the model anew for each check, so
        // they see the one that is in force after the last change.
        auto * creator = dynamic_cast<morvena_data::DataCreator2DFromOne2D *>(data().data2D(id)->creator());
        return creator != nullptr ? creator->model() : nullptr;
    }

    TChart2DForm * w = nullptr;
};

// --- smoothing --------------------------------------------------------------------

/*! The smoothing dialog over the chart of a unit step at t = 5 h, whose
    exponential smoothing with factor a is 1 - (1 - a)^(i - 4) from i = 5 on. */
class SmoothingDialogTest : public CalculationDialogsTest {
protected:
    SmoothingDialogTest() {
        // Twenty hourly values: zeros at the indices 0 to 4 and ones from 5 to 19. A step makes
        // the effect of the factor readable from each later value.
        std::vector<double> step(20, 0.0);
        for (int i = 5; i < 20; ++i)
            step[std::size_t(i)] = 1;
        // The series has to exist before its chart. The dialog is given just the window, so the
        // chart made current here is what leads it to this series.
        sourceId = addSeries(range(20), step);
        chart = chartOf(sourceId);
    }

    // With factor 0.2 the expected values are 0 up to index 4, then 1 - 0.8 = 0.2 at index 5, 1 -
    // 0.64 = 0.36 at index 6 and about 0.965 at index 19. A wrong size ends this helper, but the
    // calling test goes on.
    static void expectStepResponse(const std::vector<double> & values, double alpha) {
        ASSERT_EQ(20u, values.size());
        for (int i = 0; i < 20; ++i)
            EXPECT_NEAR(i < 5 ? 0.0 : 1 - std::pow(1 - alpha, i - 4), values[std::size_t(i)], 1e-12) << i;
    }

    // Kept so that a test can compare the smoothed values with the untouched source.
    int sourceId = -1;
    PLATFORM::ChartModel * chart = nullptr;
};

TEST_F(SmoothingDialogTest, OpensWithAThickRedExponentialSmoothingInTheChart) {
    // Both counts are taken before the dialog exists, because its constructor already makes the
    // data set and the chart line. The dialog need not be shown for that.
    const std::size_t seriesBefore = chart->seriesCount();
    const std::size_t dataBefore = data().count();
    Tfrm_analyzeSmoothing dialog(nullptr, *w, boxes);

    // Has to be an ASSERT: the id is used below to reach the data set and its model, which do not
    // exist for -1.
    ASSERT_NE(-1, dialog.smoothedId());
    EXPECT_EQ(dataBefore + 1, data().count());
    EXPECT_EQ("Exponential smoothing", data().data(dialog.smoothedId())->name());
    expectStepResponse(valuesOf(dialog.smoothedId()), 0.2);
    // Parameter 0 of the model is the switch for double smoothing and parameter 1 the width of the
    // moving window. A width of 0 means that exponential smoothing rules, with its factor in
    // doubleParameter(0).
    EXPECT_EQ(0, smoothingModel(dialog.smoothedId())->intParameter(0));
    EXPECT_EQ(0, smoothingModel(dialog.smoothedId())->intParameter(1));

    ASSERT_EQ(seriesBefore + 1, chart->seriesCount());
    // New series go to the end of the chart, so the old count is the index of the new line.
    auto * line = dynamic_cast<PLATFORM::LineSeries *>(&chart->series(seriesBefore));
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(PLATFORM::clRed, line->seriesColor);
    EXPECT_TRUE(line->pen.visible);
    EXPECT_EQ(3, line->pen.width);
    EXPECT_EQ(PLATFORM::psSolid, line->pen.style);
    EXPECT_EQ(PLATFORM::clRed, line->penColor());
    ASSERT_EQ(20u, line->count());
    // Index 19 is the fifteenth value from the step on, hence the power 15. Reading it from the
    // line shows that the chart got the smoothed values and not the source.
    EXPECT_NEAR(1 - std::pow(0.8, 15), line->y(19), 1e-12);

    // The factor bar counts hundredths of the range of the factor, so 0.2 in the range 0 to 1
    // stands at 20. The window bar counts values directly, so 11 means a window of 11 values.
    EXPECT_EQ(20, dialog.trckbr_alpha->value());
    EXPECT_EQ(11, dialog.trckbr_movingAverage->value());
    EXPECT_DOUBLE_EQ(0.2, dialog.frm_dbledt_value->value());
    EXPECT_DOUBLE_EQ(11, dialog.frm_dbledt_valMA->value());
    EXPECT_EQ(0, dialog.pgc_1->currentIndex());
    EXPECT_EQ("Smoothing Curve", dialog.windowTitle().toStdString());
    EXPECT_TRUE(boxes.calls.empty());
}

// Works on the static conversions alone, without a dialog. A position is the share of the range in
// hundredths with its fraction dropped.
TEST_F(SmoothingDialogTest, FactorAndTrackBarPositionConvertInHundredthsOfTheRange) {
    struct Case { double alpha, lower, upper; int position; };
    // For 0.5 in 0.25 to 0.75 the share is 0.25 / 0.5, which gives 50. For 0.205 in 0 to 1 it is
    // 20.5 hundredths, which gives 20, not 21. For 0.3 in 0.1 to 0.5 the binary rounding of 0.3 -
    // 0.1 leaves the share just under one half.
    const Case cases[] = {
        {0.2, 0, 1, 20},
        {0.35, 0, 1, 35},
        {0.5, 0.25, 0.75, 50},
        {0.3, 0.1, 0.5, 49},    // 49.999... truncates to 49
        {0.205, 0, 1, 20},
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.position, SmoothingCurve::alphaToPosition(c.alpha, c.lower, c.upper)) << c.alpha;
    // a factor typed far outside its range gives the end of the track, never a wrapped number
    EXPECT_EQ(std::numeric_limits<int>::max(), SmoothingCurve::alphaToPosition(1e300, 0, 1));
    // Converting a double outside the int range to int is undefined in C++, so the limits must be
    // applied while the number is still a double.
    EXPECT_EQ(std::numeric_limits<int>::min(), SmoothingCurve::alphaToPosition(-1e300, 0, 1));
    // NaN compares false with both limits and would slip through a plain range check, so it needs
    // a result of its own.
    EXPECT_EQ(0, SmoothingCurve::alphaToPosition(std::nan(""), 0, 1));
    // The way back adds the share to the lower end: 0.25 + 50 / 100 * 0.5 = 0.5.
    EXPECT_DOUBLE_EQ(0.5, SmoothingCurve::positionToAlpha(50, 0.25, 0.75));
    EXPECT_DOUBLE_EQ(0.35, SmoothingCurve::positionToAlpha(35, 0, 1));
}

// Follows the coupling in both directions: the bar writes the edit and the model, and a typed
// factor goes through the position of the bar before it reaches the model.
TEST_F(SmoothingDialogTest, TrackBarAndTypedFactorRebuildTheSmoothing) {
    Tfrm_analyzeSmoothing dialog(nullptr, *w, boxes);
    const int id = dialog.smoothedId();

    dialog.trckbr_alpha->setValue(35);
    EXPECT_DOUBLE_EQ(0.35, dialog.frm_dbledt_value->value());
    EXPECT_DOUBLE_EQ(0.35, smoothingModel(id)->doubleParameter(0));
    expectStepResponse(valuesOf(id), 0.35);
    // The line is read from the chart again, which shows that a rebuild reaches the existing line
    // as well as the data set.
    EXPECT_NEAR(1 - std::pow(0.65, 15), chart->series(chart->seriesCount() - 1).y(19), 1e-12);

    // a typed factor within the same hundredth moves nothing
    dialog.trckbr_alpha->setValue(20);
    // 0.205 is 20.5 hundredths and truncates to 20, where the bar already stands. The bar
    // therefore reports no change, and the model keeps 0.2 although the edit was given 0.205.
    typeNumber(dialog.frm_dbledt_value, "0.205");
    EXPECT_EQ(20, dialog.trckbr_alpha->value());
    EXPECT_DOUBLE_EQ(0.2, smoothingModel(id)->doubleParameter(0));

    // a new range: the track bar spans it, a typed factor snaps to it
    typeNumber(dialog.frm_dbledt_value, "0.5");
    // The factor was moved to 0.5 first so that it lies inside the new range at each stage. The
    // earlier 0.2 would be below the new lower end of 0.25.
    typeNumber(dialog.frm_dbledt_min, "0.25");
    typeNumber(dialog.frm_dbledt_max, "0.75");
    EXPECT_EQ(50, dialog.trckbr_alpha->value());
    // Position 40 now means 0.25 + 0.4 * 0.5 = 0.45. With the old range it would have been 0.4.
    dialog.trckbr_alpha->setValue(40);
    EXPECT_DOUBLE_EQ(0.45, smoothingModel(id)->doubleParameter(0));
    typeNumber(dialog.frm_dbledt_value, "0.5");
    EXPECT_EQ(50, dialog.trckbr_alpha->value());
    EXPECT_DOUBLE_EQ(0.5, smoothingModel(id)->doubleParameter(0));
    expectStepResponse(valuesOf(id), 0.5);
}

// An end of a range typed onto the other end, or past it, or no number at
// all, is refused by its edit (red) and changes neither the track bars nor
// the smoothing: later moves of the bar still span the range it had.
TEST_F(SmoothingDialogTest, RefusedRangeEndsMoveNoTrackBar) {
    Tfrm_analyzeSmoothing dialog(nullptr, *w, boxes);
    const int id = dialog.smoothedId();
    struct Case { PLATFORM::Tfrm_validatingDoubleEdit * edit; const char * text; };
    // Each entry breaks a rule against the range 0 to 1: a lower end equal to or above the upper
    // one, an upper end equal to or below the lower one, text that is no finite number, or a
    // factor far above the range. The cases run one after the other on the same dialog, so earlier
    // refused texts are still in place when later ones are typed.
    const Case alphaCases[] = {
        {dialog.frm_dbledt_min, "1"}, {dialog.frm_dbledt_min, "5"}, {dialog.frm_dbledt_max, "0"},
        {dialog.frm_dbledt_max, "-1e308"}, {dialog.frm_dbledt_min, "nan"}, {dialog.frm_dbledt_value, "1e308"},
    };
    for (const Case & c : alphaCases) {
        typeNumber(c.edit, c.text);
        // Checks that the edit really rejected the text. Without this an entry that was merely
        // ignored would pass the two checks below as well.
        EXPECT_FALSE(c.edit->isValid()) << c.text;
        EXPECT_EQ(20, dialog.trckbr_alpha->value()) << c.text;
        EXPECT_DOUBLE_EQ(0.2, smoothingModel(id)->doubleParameter(0)) << c.text;
    }
    // The old ends are typed in again to replace the refused texts. Position 35 then has to mean
    // 0.35, which it does only if the range is still 0 to 1.
    typeNumber(dialog.frm_dbledt_min, "0");
    typeNumber(dialog.frm_dbledt_max, "1");
    dialog.trckbr_alpha->setValue(35);
    EXPECT_DOUBLE_EQ(0.35, smoothingModel(id)->doubleParameter(0));
    expectStepResponse(valuesOf(id), 0.35);

    // The window takes effect on page 1. On page 0 the model holds a width of 0, and the check for
    // 11 below would fail.
    dialog.pgc_1->setCurrentIndex(1);
    // The ends are read from the bar before the cases run, so the test shows that they stay the
    // same without fixing which numbers the dialog starts with.
    const int lowest = dialog.trckbr_movingAverage->minimum(), highest = dialog.trckbr_movingAverage->maximum();
    const Case windowCases[] = {
        {dialog.frm_dbledt_maxMA, "0"}, {dialog.frm_dbledt_minMA, "1e308"}, {dialog.frm_dbledt_valMA, "1e308"},
    };
    for (const Case & c : windowCases) {
        typeNumber(c.edit, c.text);
        EXPECT_FALSE(c.edit->isValid()) << c.text;
        EXPECT_EQ(lowest, dialog.trckbr_movingAverage->minimum()) << c.text;
        EXPECT_EQ(highest, dialog.trckbr_movingAverage->maximum()) << c.text;
        EXPECT_EQ(11, dialog.trckbr_movingAverage->value()) << c.text;
        EXPECT_EQ(11, smoothingModel(id)->intParameter(1)) << c.text;
    }
}

TEST_F(SmoothingDialogTest, PageSwitchesApplyTheWindowOrTheExponentialSettings) {
    // a ramp: the centred moving average of a straight line is the line
    std::vector<double> ramp = range(30, 2.0);
    // The ramp 0, 2, ..., 58 is a second series in the window. The new chart becomes the current
    // one, so the dialog opened next smooths the ramp and not the step.
    const int rampId = addSeries(range(30), ramp);
    chart = chartOf(rampId);
    Tfrm_analyzeSmoothing dialog(nullptr, *w, boxes);
    const int id = dialog.smoothedId();
    // Behind a ramp of slope 2, smoothing with factor 0.2 falls back by 8 * (1 - 0.8^i), about 7.1
    // at index 10. The bound of 1.0 is passed clearly, while the moving average below has no lag
    // at all.
    EXPECT_GT(ramp[10] - valuesOf(id)[10], 1.0);   // exponential smoothing lags behind

    // Turning the page is enough to apply the window of 11. Nothing is typed or moved for it.
    dialog.pgc_1->setCurrentIndex(1);
    EXPECT_EQ(11, smoothingModel(id)->intParameter(1));
    const std::vector<double> averaged = valuesOf(id);
    // The equality holds at the ends too, so the window must shrink evenly on both sides there.
    // Cut off on one side only, the window at index 0 would average 0, 2, 4, 6, 8 and 10 to 5
    // instead of 0.
    ASSERT_EQ(ramp.size(), averaged.size());
    for (std::size_t i = 0; i < ramp.size(); ++i)
        EXPECT_NEAR(ramp[i], averaged[i], 1e-12) << i;
    // The page changes the values of the same data set under the same id, and its name stays as it
    // was given on opening.
    EXPECT_EQ("Exponential smoothing", data().data(id)->name());

    dialog.trckbr_movingAverage->setValue(5);
    EXPECT_DOUBLE_EQ(5, dialog.frm_dbledt_valMA->value());
    EXPECT_EQ(5, smoothingModel(id)->intParameter(1));
    typeNumber(dialog.frm_dbledt_valMA, "7");
    EXPECT_EQ(7, dialog.trckbr_movingAverage->value());
    EXPECT_EQ(7, smoothingModel(id)->intParameter(1));
    // the range ends move the track bar's ends only
    typeNumber(dialog.frm_dbledt_minMA, "3");
    // The window of 7 lies between 3 and 40, so neither new end moves it. QSlider pulls a value
    // outside its range to the nearer end, which would change the smoothing too.
    typeNumber(dialog.frm_dbledt_maxMA, "40");
    EXPECT_EQ(3, dialog.trckbr_movingAverage->minimum());
    EXPECT_EQ(40, dialog.trckbr_movingAverage->maximum());
    EXPECT_EQ(7, dialog.trckbr_movingAverage->value());
    EXPECT_EQ(7, smoothingModel(id)->intParameter(1));

    // click() is used because it acts as the user does and emits clicked, which setChecked does
    // not.
    dialog.chk_doubleSmooth->click();
    EXPECT_EQ(1, smoothingModel(id)->intParameter(0));
    dialog.trckbr_alpha->setValue(30);      // the window still rules: the values stay averaged
    // Going back sets the width to 0, which hands the values back to exponential smoothing. The
    // double smoothing and the factor chosen while the window ruled are kept and count from here
    // on.
    dialog.pgc_1->setCurrentIndex(0);
    EXPECT_EQ(1, smoothingModel(id)->intParameter(0));
    EXPECT_EQ(0, smoothingModel(id)->intParameter(1));
    // Single smoothing with this factor would settle 2 * 0.7 / 0.3, about 4.7, behind the ramp.
    // The bound of 0.05 below is therefore met only if the trend correction works.
    EXPECT_DOUBLE_EQ(0.3, smoothingModel(id)->doubleParameter(0));
    // trend-corrected exponential smoothing follows a straight line closely
    EXPECT_NEAR(ramp[25], valuesOf(id)[25], 0.05);
}

TEST_F(SmoothingDialogTest, WindowNumbersBeyondTheIntegersKeepTheTrackBarInOrder) {
    Tfrm_analyzeSmoothing dialog(nullptr, *w, boxes);
    const int id = dialog.smoothedId();
    dialog.pgc_1->setCurrentIndex(1);
    // The edit takes numbers of type double, but the bar holds int. 1e30 has to end at the largest
    // int. A wrapped number could fall below the minimum and drag the value along.
    typeNumber(dialog.frm_dbledt_maxMA, "1e30");
    EXPECT_EQ(std::numeric_limits<int>::max(), dialog.trckbr_movingAverage->maximum());
    EXPECT_EQ(1, dialog.trckbr_movingAverage->minimum());
    EXPECT_EQ(11, dialog.trckbr_movingAverage->value());
    // 1e20 is allowed because the largest window was just set to 1e30. It is beyond int as well
    // and ends at the same limit.
    typeNumber(dialog.frm_dbledt_valMA, "1e20");
    EXPECT_EQ(std::numeric_limits<int>::max(), dialog.trckbr_movingAverage->value());
    // a window wider than the series leaves the values as they are
    EXPECT_EQ(std::numeric_limits<int>::max(), smoothingModel(id)->intParameter(1));
    // Compared without a tolerance: for such a window the source values have to come through
    // unchanged, not as an average that happens to be near them.
    EXPECT_EQ(valuesOf(sourceId), valuesOf(id));
    // a smallest window below its edit's own bound is refused: the range stays
    typeNumber(dialog.frm_dbledt_minMA, "-1e30");
    EXPECT_FALSE(dialog.frm_dbledt_minMA->isValid());
    EXPECT_EQ(1, dialog.trckbr_movingAverage->minimum());
    EXPECT_EQ(std::numeric_limits<int>::max(), dialog.trckbr_movingAverage->maximum());
}

TEST_F(SmoothingDialogTest, WithoutTimeSeriesTheDialogExplainsAndShowsNothing) {
    // F10: a window whose current chart shows a profile, and one without charts
    std::string error;
    // A profile is a valid data set but no time series, so the window has data and a chart and
    // still nothing to smooth.
    const int profile = data().addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_GE(profile, 0) << error;
    // The script has to be queued before the chart is made, because the type selection opens and
    // waits inside Creat3DCharts.
    runner.script([](PLATFORM::ModalForm & form) {     // the chart type: a colour grid
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(4), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    ASSERT_EQ(0, w->Creat3DCharts({profile}));
    // No script left means that the type selection did open and was answered. The list of forms is
    // then cleared so that the check below sees just what the smoothing run opens.
    ASSERT_EQ(0u, runner.pendingScripts());
    runner.forms.clear();
    std::size_t before = data().count();
    // The answer is queued first because the message box asks for it during the call.
    boxes.answer(mrOk);
    runSmoothingDialog(*w, boxes, runner);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    // Position 0 means that the text starts with this line. The size check asks for an explanation
    // after it without fixing its wording.
    EXPECT_EQ(0u, boxes.calls[0].text.find("Data not valid.\n"));
    EXPECT_GT(boxes.calls[0].text.size(), std::string("Data not valid.\n").size());
    EXPECT_TRUE(runner.forms.empty());
    EXPECT_EQ(before, data().count());

    TChart2DForm * empty = new TChart2DForm(nullptr, seams);
    // This window has its own data manager, so the count is taken afresh from that one.
    before = empty->GetDataManager().count();
    boxes.answer(mrOk);
    Tfrm_analyzeSmoothing dialog(nullptr, *empty, boxes);
    EXPECT_EQ(-1, dialog.smoothedId());
    // The calls add up over the whole test: the first belongs to the window with the profile, the
    // second to this one.
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ(0u, boxes.calls[1].text.find("Data not valid.\n"));
    // The dialog object and its controls exist even though there is no smoothed data set. Moving
    // them must neither use the id -1 nor make a data set after all.
    dialog.trckbr_alpha->setValue(50);          // no handler acts any more
    dialog.pgc_1->setCurrentIndex(1);
    dialog.chk_doubleSmooth->click();
    EXPECT_EQ(before, empty->GetDataManager().count());
    delete empty;
}

TEST_F(SmoothingDialogTest, ClosingKeepsTheSmoothedSeriesInTheChart) {
    const std::size_t before = chart->seriesCount();
    // The script plays the user while the dialog runs modally: it changes the factor and then
    // closes.
    runner.script([](PLATFORM::ModalForm & form) {
        auto & dialog = dynamic_cast<Tfrm_analyzeSmoothing &>(form);
        dialog.trckbr_alpha->setValue(50);
        dialog.btn_Cancel->click();
    });
    runSmoothingDialog(*w, boxes, runner);
    ASSERT_EQ(std::vector<std::string>{"frm_analyzeSmoothing"}, runner.forms);
    ASSERT_EQ(before + 1, chart->seriesCount());
    // The dialog is gone by now. About 0.99997 belongs to the factor 0.5 set in the script, while
    // the 0.2 from opening would give 0.965. Cancel therefore takes back neither the line nor the
    // last change.
    EXPECT_NEAR(1 - std::pow(0.5, 15), chart->series(before).y(19), 1e-12);
}

// --- data-set calculator ----------------------------------------------------------

/*! The calculator over series made by the tests; scripts drive its run. */
class CalculatorTest : public CalculationDialogsTest {
protected:
    /*! Runs the calculator with \a script on its form; the result kind. */
    int run(const std::function<void(TCalculate2DDataDialog &)> & script, int chartIndex = 0,
            const std::vector<PLATFORM::ScriptedModalRunner::Script> & later = {}) {
        // The cast is to a reference, so it throws if some other form opens first. The script is
        // copied into the queued function, which runs later, inside runCalculateDialog.
        runner.script([script](PLATFORM::ModalForm & form) { script(dynamic_cast<TCalculate2DDataDialog &>(form)); });
        // These scripts serve forms that the calculator itself opens, such as the one asking for a
        // name. They are used in the order of opening and so must stand behind the calculator's
        // own.
        for (const auto & s : later)
            runner.script(s);
        // The settings belong to the fixture and outlive the run, so operator and value carry over
        // to the next run in the same test. The ids in newIds are those of this run.
        return runCalculateDialog(data(), chartIndex, newIds, boxes, runner, &settings);
    }

    static void selectOperator(TCalculate2DDataDialog & d, const char * text) {
        // An operator that is not offered gives -1, and the ASSERT then leaves the choice as it
        // was. The calling script goes on after such a failure.
        const int i = d.cbb_CalcOperatorList->findText(text);
        ASSERT_GE(i, 0) << text;
        d.cbb_CalcOperatorList->setCurrentIndex(i);
    }

    // Holds the ids of the data sets that the last run made, and is empty if it made none, even
    // when an earlier run had filled it.
    std::vector<int> newIds;
};

TEST_F(CalculatorTest, OperatorsFollowTheSmallestValueOfTheChosenAxis) {
    using Texts = std::vector<std::string>;
    // The three lists follow from where the functions are defined. At a smallest value of 0 the
    // logarithms drop out, and below 0 the square root and the power do too, since neither is real
    // for every negative number. The order is part of what is checked.
    const Texts all = {"+", "-", "*", "/", "dY", "sqrt", "sqr", "log", "ln", "exp", "pow"};
    const Texts atZero = {"+", "-", "*", "/", "dY", "sqrt", "sqr", "exp", "pow"};
    const Texts negative = {"+", "-", "*", "/", "dY", "sqr", "exp"};
    struct Case { double minimum; const Texts * texts; };
    // One value on each side of the limit and one exactly on it.
    for (const Case & c : {Case{0.5, &all}, Case{0.0, &atZero}, Case{-0.5, &negative}}) {
        Texts texts;
        for (int code : DataSetCalculator::allowedOperators(c.minimum))
            texts.push_back(DataSetCalculator::operatorText(code));
        EXPECT_EQ(*c.texts, texts) << c.minimum;
    }

    addSeries(range(10, 1.0), std::vector<double>(10, 5.0));                    // times from 0, values 5
    addSeries(range(10, 1.0), {-1, 2, 3, 4, 5, 6, 7, 8, 9, 10});                 // a negative value
    run([&](TCalculate2DDataDialog & d) {
        EXPECT_EQ(d.ts_oneSeriesCalc, d.pgc_calculation->currentWidget());
        // The smallest value of the first series is 5, so no operator is held back, although its
        // times start at 0. The axis chosen at the start is Y.
        EXPECT_EQ(all, itemTexts(d.cbb_CalcOperatorList));
        // sqrt works on the series alone. With no operand to enter, the value edit is locked, its
        // caption turns gray, and the value and its unit vanish from the formula.
        selectOperator(d, "sqrt");
        EXPECT_FALSE(d.edt_Value->isEnabled());
        EXPECT_EQ("color: gray", d.ValueCaptLabel->styleSheet().toStdString());
        EXPECT_EQ("sqrt(Y)", d.OperatLabel->text().toStdString());
        EXPECT_EQ("Ynew =", d.CalcDescriptionLabel->text().toStdString());
        EXPECT_TRUE(d.ValueValueLabel->text().isEmpty());
        EXPECT_TRUE(d.lbl_UnitOPOne->text().isEmpty());

        // The list is built anew for the times, whose minimum of 0 removes log and ln. sqrt is
        // still offered and therefore stays selected across the change.
        d.XRadioButton->setChecked(true);       // the times start at 0
        EXPECT_EQ(atZero, itemTexts(d.cbb_CalcOperatorList));
        EXPECT_EQ("sqrt(X)", d.OperatLabel->text().toStdString());
        EXPECT_EQ("Xnew =", d.CalcDescriptionLabel->text().toStdString());
        EXPECT_EQ("h", d.lbl_Unit1C->text().toStdString());

        d.YRadioButton->setChecked(true);
        // The smallest value is now -1. This is the case where the selected operator disappears
        // from the new list, and a valid one has to take its place together with its labels.
        d.cbb_Data1C->setCurrentIndex(1);       // sqrt is not offered: back to "+"
        EXPECT_EQ(negative, itemTexts(d.cbb_CalcOperatorList));
        EXPECT_EQ("+", d.cbb_CalcOperatorList->currentText().toStdString());
        EXPECT_TRUE(d.edt_Value->isEnabled());
        EXPECT_EQ("color: black", d.ValueCaptLabel->styleSheet().toStdString());
        EXPECT_EQ("Y +", d.OperatLabel->text().toStdString());
        EXPECT_EQ("C", d.lbl_UnitOPOne->text().toStdString());
        EXPECT_EQ("C", d.lbl_Unit1C->text().toStdString());
        EXPECT_EQ("10", d.lbl_Value1C->text().toStdString());
        selectOperator(d, "sqr");
        EXPECT_TRUE(d.lbl_UnitOPOne->text().isEmpty());
        // Set while sqr is selected, which has no use for it. The number is kept and appears in
        // the formula once "*" needs an operand.
        d.edt_Value->setText("2.5");
        selectOperator(d, "*");
        EXPECT_EQ("Y *", d.OperatLabel->text().toStdString());
        EXPECT_EQ("2.5", d.ValueValueLabel->text().toStdString());
        // Cancel reads the value before it closes, so the edit has to hold a number here. With 2.5
        // it does.
        d.btn_Cancel->click();
    });
}

TEST_F(CalculatorTest, OneSeriesCalculationAndTheQuestionsAboutZero) {
    const int id = addSeries(range(10, 1.0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::size_t before = data().count();

    // "/" by 0 is refused, the dialog stays open; "*" 2.5 makes the product
    boxes.answer(mrOk);
    // Both attempts happen in one run. The dialog has to survive the refused division and then
    // make the product with a new operator and value.
    EXPECT_EQ(DataSetCalculator::rkCreated, run([&](TCalculate2DDataDialog & d) {
        selectOperator(d, "/");
        d.edt_Value->setText("0");
        d.btn_OkOneSeriesCalc->click();
        EXPECT_EQ(mrNone, d.modalResult());
        EXPECT_EQ(before, data().count());
        selectOperator(d, "*");
        d.edt_Value->setText("2.5");
        d.btn_OkOneSeriesCalc->click();
    }));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Division by zero is not possible", boxes.calls[0].text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    ASSERT_EQ(1u, newIds.size());
    // The values are 2.5, 5, ..., 25, so the factor was applied to each value of the source and
    // the refused division left no trace.
    const std::vector<double> product = valuesOf(newIds[0]);
    ASSERT_EQ(10u, product.size());
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(2.5 * (i + 1), product[std::size_t(i)]);

    // "+" 0 asks first; Yes makes the (unchanged) copy
    boxes.answer(mrYes);
    // An addition of 0 is questioned but possible, unlike the division: the box is a warning with
    // a choice, and Yes leads to a data set of its own with equal values.
    EXPECT_EQ(DataSetCalculator::rkCreated, run([&](TCalculate2DDataDialog & d) {
        selectOperator(d, "+");
        d.edt_Value->setText("0");
        d.btn_OkOneSeriesCalc->click();
    }));
    EXPECT_EQ("Addition by Zero is not recommanded.\nDo you want to proceed ?", boxes.calls.back().text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Warning, boxes.calls.back().type);
    ASSERT_EQ(1u, newIds.size());
    EXPECT_EQ(valuesOf(id), valuesOf(newIds[0]));

    // "*" 0 asks, and after Yes tells why nothing is made
    const std::size_t count = data().count();
    // Two boxes follow each other here, so two answers are queued in that order: Yes to the
    // question, then OK to the notice.
    boxes.answer(mrYes);
    boxes.answer(mrOk);
    EXPECT_EQ(DataSetCalculator::rkNothing, run([&](TCalculate2DDataDialog & d) {
        selectOperator(d, "*");
        d.edt_Value->setText("0");
        d.btn_OkOneSeriesCalc->click();
        // After the notice the dialog closes by itself as cancelled. This differs from the
        // division by 0, where it stays open for another try.
        EXPECT_EQ(mrCancel, d.modalResult());
    }));
    EXPECT_EQ("Multiplication by Zero is not recommanded.\nDo you want to proceed ?",
              boxes.calls[boxes.calls.size() - 2].text);
    EXPECT_EQ("Multiplication with 0 makes no sense!", boxes.calls.back().text);
    EXPECT_TRUE(newIds.empty());
    EXPECT_EQ(count, data().count());

    // "pow" 0 and "-" 0 ask too; No keeps the dialog open
    boxes.answer(mrNo);
    // One No for each of the two operators tried below.
    boxes.answer(mrNo);
    run([&](TCalculate2DDataDialog & d) {
        selectOperator(d, "pow");
        d.edt_Value->setText("0");
        d.btn_OkOneSeriesCalc->click();
        // The 0 typed for "pow" is still in the edit, so "-" meets the same operand without new
        // input.
        selectOperator(d, "-");
        d.btn_OkOneSeriesCalc->click();
        EXPECT_EQ(mrNone, d.modalResult());
        d.btn_Cancel->click();
    });
    EXPECT_EQ("Exponentiate by a power of Zero is not recommanded.\nDo you want to proceed ?",
              boxes.calls[boxes.calls.size() - 2].text);
    EXPECT_EQ("Subtraction by Zero is not recommanded.\nDo you want to proceed ?", boxes.calls.back().text);
    EXPECT_EQ(count, data().count());
}

TEST_F(CalculatorTest, CancelStoresOperatorAndValueAndTheNextRunPreselectsThem) {
    addSeries(range(10, 1.0), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    boxes.answer(mrOk);
    EXPECT_EQ(DataSetCalculator::rkNothing, run([&](TCalculate2DDataDialog & d) {
        selectOperator(d, "pow");
        d.edt_Value->setText("abc");
        // Cancel stores the value and therefore has to read it. Text that is no number brings up
        // the message and leaves the dialog open.
        d.btn_Cancel->click();                  // no number: the dialog stays
        EXPECT_EQ(mrNone, d.modalResult());
        d.edt_Value->setText("2.5");
        d.btn_Cancel->click();
        EXPECT_EQ(mrCancel, d.modalResult());
    }));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Could not convert 'abc' into value.", boxes.calls[0].text);

    int code = 0;
    double value = 0;
    // Reads the settings directly, which separates what was stored from how the next dialog shows
    // it.
    DataSetCalculator::readLast(settings, code, value);
    EXPECT_EQ(10, code);
    EXPECT_DOUBLE_EQ(2.5, value);
    // The preselection works because the smallest value of the series is 1, for which "pow" is
    // offered.
    run([&](TCalculate2DDataDialog & d) {
        EXPECT_EQ("pow", d.cbb_CalcOperatorList->currentText().toStdString());
        EXPECT_EQ("2.5", d.edt_Value->text().toStdString());
        EXPECT_EQ("Y pow", d.OperatLabel->text().toStdString());
        d.btn_Cancel->click();
    });

    // nothing stored: "+" and 0
    settings.deleteKey(DataSetCalculator::SETTINGS_SECTION);
    // The variables still hold 10 and 2.5 from the first reading. Both must be overwritten with
    // the defaults, not left alone, when nothing is stored.
    DataSetCalculator::readLast(settings, code, value);
    EXPECT_EQ(DataSetCalculator::NO_OPERATOR, code);
    EXPECT_EQ(0.0, value);
}

TEST_F(CalculatorTest, WithoutTimeSeriesNothingIsShownAndOneSeriesHidesTwoPages) {
    // No script is queued, as no form may open. The empty list of forms confirms it.
    EXPECT_EQ(0, runCalculateDialog(data(), 0, newIds, boxes, runner, &settings));
    EXPECT_TRUE(runner.forms.empty());

    addSeries(range(10, 1.0), std::vector<double>(10, 1.0));
    run([&](TCalculate2DDataDialog & d) {
        // Page 0 adds up marked series and page 2 combines two, so neither has a use with a single
        // series. The calculation on one series on page 1 remains.
        EXPECT_FALSE(d.pgc_calculation->isTabVisible(0));
        EXPECT_TRUE(d.pgc_calculation->isTabVisible(1));
        EXPECT_FALSE(d.pgc_calculation->isTabVisible(2));
        EXPECT_EQ(d.ts_oneSeriesCalc, d.pgc_calculation->currentWidget());
        d.btn_Cancel->click();
    });
    EXPECT_EQ(std::vector<std::string>{"Calculate2DDataDialog"}, runner.forms);
}

TEST_F(CalculatorTest, AddingUpMarkedSeriesOfEqualLength) {
    // The three series differ in shape so that a missing or doubled one shows in the sum: at i = 3
    // it is 3 + 18 - 3 = 18.
    std::vector<double> a(100), b(100), c(100);
    for (int i = 0; i < 100; ++i) {
        a[std::size_t(i)] = i;
        b[std::size_t(i)] = 2.0 * i * i;
        c[std::size_t(i)] = -3.0;
    }
    addSeries(range(100), a);
    addSeries(range(100), b);
    addSeries(range(100), c);
    // One value shorter than the others, which makes it the series that cannot be added to them.
    addSeries(range(99), std::vector<double>(99, 1.0));

    std::string proposal;
    // Runs while the click on the add-up button is still being handled, because the question for
    // the name is modal. It notes the proposal before it puts another name in its place.
    const PLATFORM::ScriptedModalRunner::Script nameDialog = [&](PLATFORM::ModalForm & form) {
        auto & edit = dynamic_cast<TEditOneString &>(form);
        proposal = edit.StringEdit->text().toStdString();
        EXPECT_EQ(data().data(data().dataIds().back())->name() + "add up", proposal);
        EXPECT_EQ("Name for new dataset", edit.windowTitle().toStdString());
        edit.StringEdit->setText("sum of three");
        edit.closeWith(mrOk);
    };
    boxes.answer(mrOk);
    EXPECT_EQ(DataSetCalculator::rkAddedUp, run([&](TCalculate2DDataDialog & d) {
        EXPECT_TRUE(d.pgc_calculation->isTabVisible(0));
        // Cells takes the column first and then the row. Row 0 is the head row, so the series
        // begin at row 1.
        EXPECT_EQ("Filename", d.strngrd_dataList->Cells(1, 0));
        EXPECT_EQ("No.", d.strngrd_dataList->Cells(4, 0));
        EXPECT_EQ("100", d.strngrd_dataList->Cells(4, 1));
        EXPECT_EQ("C", d.strngrd_dataList->Cells(3, 1));
        d.pgc_calculation->setCurrentIndex(0);

        // rows 1 to 4 marked, then row 4 again: marks toggle
        d.strngrd_dataList->setRangeSelected(QTableWidgetSelectionRange(1, 1, 4, 4), true);
        // The handler is called directly in place of a mouse double click. It toggles the mark of
        // each selected row, here all four at once.
        d.strngrd_dataList->OnDblClick(*d.strngrd_dataList);
        // Marks are counted from 0 without the head row, so grid row p + 1 belongs to mark p.
        for (int p = 0; p < 4; ++p)
            EXPECT_TRUE(d.calculator().isMarked(p)) << p;
        d.btn_OkAddUp->click();                     // 100 and 99 values
        EXPECT_EQ(mrNone, d.modalResult());
        // setRangeSelected adds to the selection. Without clearing it first, rows 1 to 3 would be
        // toggled along with row 4 and lose their marks.
        d.strngrd_dataList->clearSelection();
        d.strngrd_dataList->setRangeSelected(QTableWidgetSelectionRange(4, 1, 4, 4), true);
        d.strngrd_dataList->OnDblClick(*d.strngrd_dataList);
        EXPECT_FALSE(d.calculator().isMarked(3));
        d.btn_OkAddUp->click();
    }, 0, {nameDialog}));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Data sets has different length", boxes.calls[0].text);
    ASSERT_EQ(1u, newIds.size());
    // The sum is a new data set: it carries the entered name instead of the proposed one, counts
    // as modified and is not yet shown in a chart.
    const DimOutp * sum = data().data(newIds[0]);
    EXPECT_EQ("sum of three", sum->name());
    EXPECT_TRUE(sum->isModified());
    EXPECT_EQ(0u, sum->chartIndexCount());
    const std::vector<double> values = valuesOf(newIds[0]);
    ASSERT_EQ(100u, values.size());
    for (int i = 0; i < 100; ++i)
        EXPECT_DOUBLE_EQ(i + 2.0 * i * i - 3.0, values[std::size_t(i)]);

    // one marked series: the run ends with result 1 and no new data set
    const std::size_t count = data().count();
    // No script is queued for a name and no answer for a box, since neither is asked for with one
    // mark. The result kind is the same as for a real sum, so newIds has to tell whether a data
    // set was made.
    EXPECT_EQ(DataSetCalculator::rkAddedUp, run([&](TCalculate2DDataDialog & d) {
        d.strngrd_dataList->setRangeSelected(QTableWidgetSelectionRange(2, 1, 2, 4), true);
        d.strngrd_dataList->OnDblClick(*d.strngrd_dataList);
        d.btn_OkAddUp->click();
    }));
    EXPECT_TRUE(newIds.empty());
    EXPECT_EQ(count, data().count());
}

TEST_F(CalculatorTest, TwoSeriesOperationsFollowTheValueUnits) {
    struct Case {
        const char * unit1;
        const char * unit2;
        bool climate, same;
        const char * text;
    };
    // Temperature with relative humidity counts as climate in either order, and its text is filled
    // because sum and difference are still impossible. C and K count as the same because they
    // convert into each other, not because their names match.
    const Case cases[] = {
        {"C", "%", true, false, "Units of y-axis values not convertible."},
        {"%", "C", true, false, "Units of y-axis values not convertible."},
        {"C", "C", false, true, ""},
        {"C", "K", false, true, ""},
        {"C", "Pa", false, false, "Data units doesn't fit for any calculation."},
    };
    for (const Case & c : cases) {
        Dim2DOutp a(ZBL::UnitVector(ZBL::Unit("h"), 2), ZBL::UnitVector(ZBL::Unit(c.unit1), 2), "a", false);
        Dim2DOutp b(ZBL::UnitVector(ZBL::Unit("h"), 2), ZBL::UnitVector(ZBL::Unit(c.unit2), 2), "b", false);
        const DataSetCalculator::UnitFit fit = DataSetCalculator::checkUnits(&a, &b);
        EXPECT_EQ(c.climate, fit.climate) << c.unit1 << c.unit2;
        EXPECT_EQ(c.same, fit.same) << c.unit1 << c.unit2;
        EXPECT_EQ(c.text, fit.errorText) << c.unit1 << c.unit2;
    }

    // The three units let one dialog pass through all the outcomes of the unit check by changing
    // just the second series.
    addSeries(range(10), std::vector<double>(10, 20.0), "h", "C");
    addSeries(range(10), std::vector<double>(10, 50.0), "h", "%");
    addSeries(range(10), std::vector<double>(10, 1000.0), "h", "Pa");
    boxes.answer(mrOk);
    run([&](TCalculate2DDataDialog & d) {
        d.pgc_calculation->setCurrentIndex(2);
        EXPECT_EQ(0, d.cbb_2SeriesCalcData1->currentIndex());
        EXPECT_EQ(1, d.cbb_2SeriesCalcData2->currentIndex());
        EXPECT_TRUE(d.rb_vaporPressure->isEnabled());
        EXPECT_TRUE(d.rb_absoluteMoisture->isEnabled());
        EXPECT_TRUE(d.rb_dewPoint->isEnabled());
        EXPECT_FALSE(d.RadioButtonDifference->isEnabled());
        EXPECT_FALSE(d.RadioButtonSum->isEnabled());
        EXPECT_EQ("Units of y-axis values not convertible.", d.lbl_2SeriesErrorDesc->text().toStdString());
        // A filled error text does not lock the button by itself. Here the climate quantities can
        // be calculated, so OK is available while the text explains why sum and difference are
        // not.
        EXPECT_TRUE(d.btn_OkTwoSeriesCalc->isEnabled());
        EXPECT_EQ("%", d.lbl_Unit2C2->text().toStdString());
        EXPECT_EQ("10", d.lbl_ValNum2C2->text().toStdString());
        d.rb_dewPoint->setChecked(true);
        // The radio buttons exclude each other, so checking one is enough to change the model
        // number that the dialog hands on.
        EXPECT_EQ(7, d.selectedTwoSeriesModel());
        d.rb_absoluteMoisture->setChecked(true);
        EXPECT_EQ(4, d.selectedTwoSeriesModel());

        d.cbb_2SeriesCalcData2->setCurrentIndex(2);     // C and Pa
        EXPECT_FALSE(d.btn_OkTwoSeriesCalc->isEnabled());
        EXPECT_FALSE(d.rb_vaporPressure->isEnabled());
        // When the climate quantities are locked, the choice must leave them. It falls back to the
        // difference even though no calculation is possible now.
        EXPECT_TRUE(d.RadioButtonDifference->isChecked());
        EXPECT_EQ("Data units doesn't fit for any calculation.", d.lbl_2SeriesErrorDesc->text().toStdString());

        // The same series may be chosen on both sides. Its units match, which frees sum and
        // difference and locks the climate quantities.
        d.cbb_2SeriesCalcData2->setCurrentIndex(0);     // C and C
        EXPECT_TRUE(d.RadioButtonDifference->isEnabled());
        EXPECT_TRUE(d.RadioButtonSum->isEnabled());
        EXPECT_FALSE(d.rb_dewPoint->isEnabled());
        EXPECT_TRUE(d.lbl_2SeriesErrorDesc->text().isEmpty());
        d.RadioButtonSum->setChecked(true);
        EXPECT_EQ(5, d.selectedTwoSeriesModel());

        d.btn_help->click();
        d.btn_Cancel->click();
    });
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Help", boxes.calls[0].caption);
    EXPECT_EQ(PLATFORM::MsgDlgType::Information, boxes.calls[0].type);
    EXPECT_EQ(0u, boxes.calls[0].text.find("There exist some requirements for data sets for the calculations.\n"
                                           "Difference and sum need same units for values (y).\n"));
}

TEST_F(CalculatorTest, TwoSeriesGridTakesTheLaterStartTheLaterEndAndTheFinerStep) {
    // every 600 s from 10 h to 50 h, and hourly from 0 h to 100 h
    std::vector<double> seconds;
    // All these times are whole numbers that a double holds exactly, so the sum meets 180000
    // precisely and the end is included: 144000 / 600 + 1 = 241 values.
    for (double t = 36000; t <= 180000; t += 600)
        seconds.push_back(t);
    Dim2DOutp a(ZBL::UnitVector(seconds.begin(), seconds.end(), ZBL::Unit("s")),
                ZBL::UnitVector(ZBL::Unit("C"), seconds.size()), "a", false);
    const std::vector<double> hours = range(101);
    Dim2DOutp b(ZBL::UnitVector(hours.begin(), hours.end(), ZBL::Unit("h")), ZBL::UnitVector(ZBL::Unit("C"), 101),
                "b", false);
    ZBL::Parameter start, end, step;
    std::string error;
    ASSERT_TRUE(DataSetCalculator::timeGrid(a, b, start, end, step, error));
    // The finer step wins, 600 s against 3600 s, and is given in the time unit of the first
    // series. Start and end keep the unit of the series they come from.
    EXPECT_EQ("s", step.IO_unit.name());
    EXPECT_DOUBLE_EQ(600, step.get_IO_value());
    EXPECT_EQ("s", start.IO_unit.name());
    // 36000 s is 10 h and later than the 0 h of the other series. The comparison has to convert
    // the units: by the bare numbers the end below would be 180000 and not 100.
    EXPECT_DOUBLE_EQ(36000, start.get_IO_value());
    EXPECT_EQ("h", end.IO_unit.name());             // 100 h is later than 180000 s
    EXPECT_DOUBLE_EQ(100, end.get_IO_value());

    // the hourly series first: the step is 600 s in hours
    ASSERT_TRUE(DataSetCalculator::timeGrid(b, a, start, end, step, error));
    EXPECT_EQ("h", step.IO_unit.name());
    EXPECT_NEAR(600.0 / 3600, step.get_IO_value(), 1e-12);
    EXPECT_EQ("s", start.IO_unit.name());
    EXPECT_DOUBLE_EQ(36000, start.get_IO_value());
    EXPECT_EQ("h", end.IO_unit.name());
    EXPECT_DOUBLE_EQ(100, end.get_IO_value());
    // The grid follows the selected part of a series. With the indices 0 to 30 the hourly series
    // ends at 30 h = 108000 s, so the other one now gives the end.
    b.setSelection(0, 30);
    ASSERT_TRUE(DataSetCalculator::timeGrid(b, a, start, end, step, error));
    EXPECT_EQ("s", end.IO_unit.name());             // 180000 s is later than 30 h
    EXPECT_DOUBLE_EQ(180000, end.get_IO_value());

    // F12: a series of one value has no step
    Dim2DOutp single(ZBL::UnitVector(ZBL::Unit("h"), 1), ZBL::UnitVector(ZBL::Unit("C"), 1), "c", false);
    // A step is the distance between two times, and one value has none. The caller gets false and
    // a text in error, and must not use the three grid values then.
    EXPECT_FALSE(DataSetCalculator::timeGrid(a, single, start, end, step, error));
    EXPECT_FALSE(error.empty());
}

/*! The items of the three series lists carry their series and whether the
    chart the calculator was opened for shows it, until the run ends. */
TEST_F(CalculatorTest, HintsShowTheComboTextAndTheGridRowsFileName) {
    addSeries(range(5), range(5));
    addSeries(range(5), range(5));
    data().data2D(data().dataIds().back())->setName("second series");
    run([&](TCalculate2DDataDialog & d) {
        // The grid cells need real positions for the checks below. They get them when the dialog
        // is shown, its page is in front and the pending layout events have been processed.
        d.show();
        d.pgc_calculation->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // The result tells whether the dialog takes charge of the hint at all. With false the
        // control keeps its own hint, while a hint to be suppressed gives true with info.show off.
        const auto decide = [&d](QWidget * control, const QPoint & at, PLATFORM::HintInfo & info) {
            return d.hints().decide(control, at, info);
        };
        PLATFORM::HintInfo info;
        // a closed combo box: its current text
        d.cbb_Data1C->setCurrentIndex(1);
        ASSERT_TRUE(decide(d.cbb_Data1C, QPoint(5, 5), info));
        EXPECT_TRUE(info.show);
        EXPECT_EQ(d.cbb_Data1C->currentText().toStdString(), info.text);
        EXPECT_EQ(200, info.reshowPause);
        EXPECT_EQ(4000, info.hidePause);
        // the mouse on the combo box as the user holds it there
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), d.cbb_2SeriesCalcData2->mapToGlobal(QPoint(5, 5)));
        d.cbb_2SeriesCalcData2->setCurrentIndex(1);
        // Sends the event that Qt uses for a resting mouse, so the whole way up to the visible
        // tool tip is tested and not just the decision.
        QCoreApplication::sendEvent(d.cbb_2SeriesCalcData2, &help);
        EXPECT_EQ(d.cbb_2SeriesCalcData2->currentText(), QToolTip::text());
        // the open list keeps the hints of its items
        EXPECT_FALSE(decide(d.cbb_Data1C->view()->viewport(), QPoint(5, 5), info));

        // the add-up grid: the file name of the row, "Filename" over the head row
        PLATFORM::StringGrid * grid = d.strngrd_dataList;
        // The mouse is over column 3, but the hint takes the file name from column 1 of the same
        // row.
        ASSERT_TRUE(decide(grid->viewport(), grid->CellRect(3, 2).center(), info));
        EXPECT_TRUE(info.show);
        EXPECT_EQ(grid->Cells(1, 2), info.text);
        EXPECT_EQ(4000, info.hidePause);
        EXPECT_EQ(200, info.reshowPause);
        ASSERT_TRUE(decide(grid->viewport(), grid->CellRect(2, 0).center(), info));
        EXPECT_EQ("Filename", info.text);
        // Two series fill the rows 1 and 2, so a point just under row 2 is inside the grid but
        // over no row.
        const int below = grid->CellRect(1, 2).bottom() + 3;
        // Guards the next check: the point must still be within the visible part of the grid, or
        // it would test something else.
        ASSERT_LT(below, grid->viewport()->height());
        ASSERT_TRUE(decide(grid->viewport(), QPoint(5, below), info));
        EXPECT_FALSE(info.show) << "over no row";
        // other controls keep their own hints
        EXPECT_FALSE(decide(d.btn_Cancel, QPoint(2, 2), info));
        // The tool tip belongs to the whole application and could otherwise stay visible into the
        // next test.
        QToolTip::hideText();
        d.closeWith(mrCancel);
    });
}

TEST_F(CalculatorTest, SeriesItemsCarryTheirSeriesAndWhetherTheChartShowsIt) {
    const int a = addSeries(range(5), range(5));
    const int b = addSeries(range(5), range(5));
    // Only the second series gets chart 1, and the run below is opened for that chart index, so
    // the two items must differ in what they report.
    data().data(b)->addChartIndex(1);
    int checked = 0;
    run([&](TCalculate2DDataDialog & d) {
        for (QComboBox * box : {d.cbb_Data1C, d.cbb_2SeriesCalcData1, d.cbb_2SeriesCalcData2}) {
            ASSERT_EQ(2, box->count());
            const morvena_data::Calculate::ObjectDim2D * first = d.itemObject(box, 0);
            const morvena_data::Calculate::ObjectDim2D * second = d.itemObject(box, 1);
            ASSERT_NE(nullptr, first);
            ASSERT_NE(nullptr, second);
            EXPECT_NE(first, second);
            EXPECT_EQ(data().data2D(a), first->data());
            EXPECT_FALSE(first->isShownInChart());
            EXPECT_EQ(data().data2D(b), second->data());
            EXPECT_TRUE(second->isShownInChart());
            // One past the end and -1, which is the index of a combo box without a selection, both
            // give null instead of a wrong item.
            EXPECT_EQ(nullptr, d.itemObject(box, 2));
            EXPECT_EQ(nullptr, d.itemObject(box, -1));
            ++checked;
        }
        d.closeWith(mrCancel);
    }, 1);
    // A failed ASSERT in the script would leave the loop early. The count shows that all three
    // boxes were checked to the end.
    EXPECT_EQ(3, checked);
}

/*! A warning that the creator of a new data set left is put to the user
    with Yes and No; No removes the data set again, Yes keeps it. */
TEST_F(CalculatorTest, CreatorWarningsOfANewDataSetAreAsked) {
    const int hours = addSeries(range(5), range(5), "h");
    // The same numbers in another time unit, which is enough for the creator to note that the
    // x-units differ.
    const int seconds = addSeries(range(5), range(5), "s");
    // a creator over series of different time units keeps a warning
    const auto warned = [&] {
        auto * d = new Dim2DOutp();
        // Two sources need one operator between them. The warning arises in the creator and stays
        // there until the dialog asks about it.
        d->setCreator(new morvena_data::DataCreator2DFromMultipleDim2D(
            std::vector<const DimOutp *>{data().data(hours), data().data(seconds)},
            std::vector<morvena_data::Calculate::Operator>{morvena_data::Calculate::Plus}, d));
        return data().add(d);
    };
    // Made directly and not through run, because just the question is tested here and no form has
    // to open.
    TCalculate2DDataDialog dialog(nullptr, data(), boxes, runner, &settings);

    const int refused = warned();
    boxes.answer(mrNo);
    EXPECT_FALSE(dialog.confirmCreatorWarning(refused));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("x-units not identical.\nDo you want to continue?", boxes.calls[0].text);
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    // No has to undo the step before it: the data set was already in the manager when the question
    // came.
    EXPECT_EQ(nullptr, data().data(refused));
    EXPECT_EQ(DataSetCalculator::rkNothing, dialog.resultKind());

    const int kept = warned();
    boxes.answer(mrYes);
    EXPECT_TRUE(dialog.confirmCreatorWarning(kept));
    EXPECT_EQ(2u, boxes.calls.size());
    EXPECT_NE(nullptr, data().data(kept));

    // without a warning nothing is asked
    EXPECT_TRUE(dialog.confirmCreatorWarning(hours));
    EXPECT_EQ(2u, boxes.calls.size());
    EXPECT_NE(nullptr, data().data(hours));
}

TEST_F(CalculatorTest, DifferenceOfTwoSeriesIsNamedAfterItsOperation) {
    std::vector<double> twice;
    for (double t : range(25))
        twice.push_back(2 * t);
    addSeries(range(25), twice);
    addSeries(range(25), range(25));
    // A third series for the refused case below. It stays out of the first run, where the first
    // two series are preselected.
    addSeries({0.0}, {1.0});

    EXPECT_EQ(DataSetCalculator::rkCreated, run([&](TCalculate2DDataDialog & d) {
        d.pgc_calculation->setCurrentIndex(2);
        EXPECT_TRUE(d.RadioButtonDifference->isChecked());
        // The difference is the preselected operation and takes the first series minus the second:
        // 2i - i = i.
        d.btn_OkTwoSeriesCalc->click();
        EXPECT_EQ(mrOk, d.modalResult());
    }));
    ASSERT_EQ(1u, newIds.size());
    const DimOutp * diff = data().data(newIds[0]);
    const std::vector<double> values = valuesOf(newIds[0]);
    ASSERT_EQ(25u, values.size());
    // The tolerance is needed because both series are brought onto a common time grid before they
    // are subtracted.
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(double(i), values[i], 1e-9);
    // the name carries the keyword before its extension (here: none)
    EXPECT_EQ("Difference of y1 and y2Diff", diff->name());
    EXPECT_EQ("", diff->fileName());      // a derived series has no file to rename
    EXPECT_TRUE(diff->isModified());
    EXPECT_EQ(0u, diff->chartIndexCount());

    // F12: with the one-value series the step cannot be formed: refused
    const std::size_t count = data().count();
    boxes.answer(mrOk);
    EXPECT_EQ(DataSetCalculator::rkNothing, run([&](TCalculate2DDataDialog & d) {
        d.pgc_calculation->setCurrentIndex(2);
        d.cbb_2SeriesCalcData2->setCurrentIndex(2);
        d.btn_OkTwoSeriesCalc->click();
        // The dialog closes as cancelled after the message. No data set may be left behind from
        // the failed attempt, which the count checks below.
        EXPECT_EQ(mrCancel, d.modalResult());
    }));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(0u, boxes.calls[0].text.find("Cannot create new data set.\n"));
    EXPECT_TRUE(newIds.empty());
    EXPECT_EQ(count, data().count());
}
