// The fit dialogs on a real chart window: the linear and quadratic
// regressions on exact lines and parabolas, the exponential, cosine-wave
// and sorption fits on data made from chosen parameters; the chart checks,
// the refusals, the range panel, the number edits, the sorption retry and
// how every fit shows its approximation in the chart and takes it off.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "post_processor/analysis/dialogs/RunFitDialog.h"
#include "post_processor/analysis/dialogs/TKosinWaveForm.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TQuadRegForm.h"
#include "post_processor/analysis/dialogs/TSorption2Form.h"
#include "post_processor/analysis/dialogs/Texpo42Form.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::ChartModel;
using PLATFORM::ModalForm;

namespace {

const double NaN = std::nan("");
const double TWO_PI = 6.283185307179586;

/*! The chart window's services as the fits reach them, with the
    approximations shown and taken off recorded in order (901 / 902 and the
    id). */
class RecordingWindow : public ChartWindowServices {
public:
    // The wrapped window is held by reference, so it must live at least as long as this object.
    // Chart and data manager come straight from it, which means a fit run through the wrapper
    // changes the same state the tests look at through w.
    explicit RecordingWindow(TChart2DForm & window) : w(window) {}

    void CreateChartFromDataIds(const std::vector<int> & ids) override { w.CreateChartFromDataIds(ids); }
    ChartModel * CreateChartFromDataId(int id, int type) override { return w.CreateChartFromDataId(id, type); }
    void CreateChartsFromSelection(const std::vector<int> & ids) override { w.CreateChartsFromSelection(ids); }
    void CreateProfileCutLines(const TCut3DInfoStruct & cut) override { w.CreateProfileCutLines(cut); }
    void CreateProfileCutChart(const TCut3DInfoStruct & cut) override { w.CreateProfileCutChart(cut); }
    void CreateApproChart(int id) override { w.CreateApproChart(id); }
    void SetCommandsEnabled(bool on) override { w.SetCommandsEnabled(on); }
    ChartManager & GetChartManager() override { return w.GetChartManager(); }
    DimDataManager & GetDataManager() override { return w.GetDataManager(); }
    // The call is noted before it is passed on, so the list keeps the order in which the fits ask,
    // including a removal with id -1 that has nothing to take off.
    void ShowApproximationInChart(int id) override {
        calls.emplace_back(901, id);
        w.ShowApproximationInChart(id);
    }
    void RemoveApproximationFromChart(int id) override {
        calls.emplace_back(902, id);
        w.RemoveApproximationFromChart(id);
    }

    TChart2DForm & w;
    std::vector<std::pair<int, int>> calls;
};

std::string text(const QLabel * label) { return label->text().toStdString(); }
std::string text(const QLineEdit * edit) { return edit->text().toStdString(); }

// std::stod throws on a text without a leading number, so this suits labels that already hold a
// result; an empty result label has to be compared as text.
double number(const QLabel * label) { return std::stod(label->text().toStdString()); }

} // namespace

// Fixture that joins a real chart window, the recording wrapper and the window's data manager. A
// test makes a series, puts it into a chart, sets a script with the runner and then executes the
// dialog; the script runs during Execute and works the widgets, and the checks after it look at
// what stayed in the chart and in the data manager.
class FitDialogsTest : public ChartWindowTest {
protected:
    // services and data both dereference w, and members are initialised in the order of their
    // declaration, so w has to stay declared ahead of them.
    FitDialogsTest() : w(makeWindow()), services(*w), data(w->GetDataManager()) {}

    /*! A time series named \a name (h, C) with NaN for invalid values. */
    int series(const std::vector<double> & t, const std::vector<double> & v, const std::string & name = "Series",
               const char * valueUnit = "C")
    {
        std::string error;
        // The values go in as plain numbers first; entries that are NaN are then overwritten one
        // by one with a default DimValue through the stored series, using the same index as in the
        // input.
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit(valueUnit)), name, error);
        EXPECT_GT(id, 0) << error;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (std::isnan(v[i]))
                data.data2D(id)->setValue(static_cast<std::uint32_t>(i), DimValue(), ZBL::Unit());
        // The fits build the name of their approximation from this one plus a suffix, for example
        // Series_LinReg, so the name checks depend on it.
        data.data(id)->setName(name);
        return id;
    }
    /*! A line chart of time series \a id, made current. */
    ChartModel * chartOf(int id) {
        ChartModel * chart = w->CreateChartFromDataId(id, 1);
        // An ASSERT macro needs a function returning void, so a missing chart is reported here but
        // still handed to the caller as null.
        EXPECT_NE(nullptr, chart);
        return chart;
    }
    /*! Whether approximation \a id has series in \a chart. */
    bool shown(const ChartModel * chart, int id) const { return !data.GetSeriesOfData(chart, id).empty(); }
    /*! The last approximation the data manager holds (-1: none). */
    int lastApproximation() const {
        // The highest id counts as the last one, which relies on ids growing as data are added.
        // Valid ids are above 0, so -1 cannot be mistaken for one.
        int last = -1;
        for (int id : data.dataIds(5))
            last = std::max(last, id);
        return last;
    }

    TChart2DForm *  w;
    RecordingWindow services;
    DimDataManager & data;
};

// --- linear and quadratic regression ------------------------------------------------

TEST_F(FitDialogsTest, LinearFitShowsItsLineAndCancelTakesItOff) {
    // The points lie exactly on 1 + 2t, so a = 1 and b = 2 are expected without any remainder.
    const int source = series({0, 1, 2}, {1, 3, 5});
    ChartModel * chart = chartOf(source);
    TLinRegForm form(nullptr, services, boxes, runner);
    int approximation = -1;
    // The script has to be set before Execute, which runs it. The results are already there when
    // it starts: the regression is calculated as the dialog opens, with no button to press.
    runner.script([&](ModalForm &) {
        EXPECT_EQ("1.0000000", text(form.aValue));
        EXPECT_EQ("2.0000000", text(form.bValue));
        EXPECT_EQ("LinRegForm", text(form.FileLabel));
        // The id is kept outside the script because the checks after Cancel still need it to find
        // the approximation in the data manager.
        approximation = form.model().approximationId();
        form.CancelButton->click();
    });
    form.Execute(chart);
    ASSERT_EQ(1u, runner.forms.size());
    EXPECT_EQ(PLATFORM::mrCancel, form.modalResult());

    const ApproxiOutp * fit = data.dataApproximation(approximation);
    ASSERT_NE(nullptr, fit);        // Cancel leaves it in the data manager
    EXPECT_EQ(1, fit->modelKind());
    ASSERT_EQ(2u, fit->parameters().size());
    EXPECT_EQ("a=", fit->parameters()[0].name);
    EXPECT_NEAR(1, fit->parameters()[0].value, 1e-12);
    EXPECT_NEAR(2, fit->parameters()[1].value, 1e-12);
    // An unweighted regression stores the weight 1 for every point, one entry per point of the
    // source series.
    ASSERT_EQ(3u, fit->weights().size());
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(1, fit->weights()[i].value());
    EXPECT_EQ("Series_LinReg", fit->name());
    EXPECT_TRUE(fit->isModified());
    // shown after the (empty) removal, and taken off by Cancel
    const std::vector<std::pair<int, int>> expected = {{902, -1}, {901, approximation}, {902, approximation}};
    EXPECT_EQ(expected, services.calls);
    EXPECT_FALSE(shown(chart, approximation));
    // With the line gone the source series is alone in the chart again, which lets the next dialog
    // run on the same chart.
    EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));

    // OK keeps the line; a file name gives the name
    data.data(source)->setHeaderFileName(ZBL::Path("/d/t.out"));
    TLinRegForm again(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) { again.OkButton->click(); });
    again.Execute(chart);
    const int second = again.model().approximationId();
    // The suffix goes in front of the extension: /d/t.out becomes /d/t_LinReg.out. Once a file
    // name is set, the series name "Series" no longer plays a part.
    EXPECT_EQ("/d/t_LinReg.out", data.data(second)->name());
    EXPECT_TRUE(shown(chart, second));
}

TEST_F(FitDialogsTest, LinearRangePanelRefitsOnlyWhenTheRangeChanges) {
    // The first four points lie on v = t and the last two far off it, so the fit over all six
    // differs clearly from the one over points 1 to 4.
    const int source = series({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 40, 50});
    ChartModel * chart = chartOf(source);
    TLinRegForm form(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        // The spins count points from 1, while the edits show the times of those points: point 1
        // is time 0 and point 6 is time 5.
        EXPECT_EQ(1, form.StartSpin->value());
        EXPECT_EQ(6, form.EndSpin->value());
        EXPECT_EQ("6", text(form.MaxStartLabel));
        EXPECT_EQ("6", text(form.MaxEndLabel));
        EXPECT_EQ("0", text(form.XStartEdit));
        EXPECT_EQ("5", text(form.XEndEdit));
        const int first = form.model().approximationId();
        const std::size_t count = data.count();

        // the spin set to its current value: nothing new
        form.StartSpin->setValue(1);
        // A QSpinBox sends no valueChanged when it is set to the value it has, so the line before
        // may never reach the model. Calling the model directly checks that it also ignores an
        // unchanged index by itself.
        form.model().setStartIndex(1);
        EXPECT_EQ(count, data.count());

        // the end at point 4: an exact line again, the first fit leaves the chart
        form.EndSpin->setValue(4);
        // Points 1 to 4 are (0, 0) to (3, 3), which gives a = 0 and b = 1.
        EXPECT_EQ("0.0000000", text(form.aValue));
        EXPECT_EQ("1.0000000", text(form.bValue));
        // The end limits the start: with the end at point 4 both the label and the spin's maximum
        // drop from 6 to 4, so the range cannot turn round.
        EXPECT_EQ("4", text(form.MaxStartLabel));
        EXPECT_EQ(4, form.StartSpin->maximum());
        EXPECT_EQ("3", text(form.XEndEdit));
        EXPECT_FALSE(shown(chart, first));
        EXPECT_TRUE(shown(chart, form.model().approximationId()));
        // One more data set, not the same number: the refit adds its approximation, and the first
        // one leaves the chart but stays in the data manager.
        EXPECT_EQ(count + 1, data.count());

        // a time between two points moves the start to the next point
        form.XStartEdit->setText("0.4");
        // setText does not send editingFinished, so the signal is emitted by hand to stand for the
        // user leaving the edit. The time 0.4 lies between point 1 (0) and point 2 (1); the start
        // becomes 2 and the edit then shows that point's time, 1.
        emit form.XStartEdit->editingFinished();
        EXPECT_EQ(2, form.StartSpin->value());
        // The limit works the other way too: the end can no longer go below the new start.
        EXPECT_EQ(2, form.EndSpin->minimum());
        EXPECT_EQ("1", text(form.XStartEdit));

        // a text that is no number keeps the range
        boxes.answer(PLATFORM::mrOk);
        form.XEndEdit->setText("abc");
        emit form.XEndEdit->editingFinished();
        EXPECT_EQ("'abc' is not a valid floating point value.", boxes.calls.back().text);
        // The end stays at point 4, and the edit is written back to that point's time, 3, so text
        // and range agree again.
        EXPECT_EQ(4, form.EndSpin->value());
        EXPECT_EQ("3", text(form.XEndEdit));

        // one point is no line: refused, results emptied, nothing added
        const std::size_t before = data.count();
        boxes.answer(PLATFORM::mrOk);
        // The start is at point 2 since the edit above, so an end of 2 leaves a single point. The
        // box opens inside this call, which is why its answer is set beforehand.
        form.EndSpin->setValue(2);
        EXPECT_EQ("Error", boxes.calls.back().caption);
        EXPECT_EQ("Calculation not possible \nFewer than 2 different x-values", boxes.calls.back().text);
        EXPECT_EQ("", text(form.aValue));
        EXPECT_EQ(before, data.count());
        form.OkButton->click();
    });
    form.Execute(chart);
    // the series' own selection is the dialog's to copy, not to change
    EXPECT_TRUE(data.data2D(source)->isWholeRangeSelected());
}

TEST_F(FitDialogsTest, QuadraticFitOfAParabolaAndItsRefusal) {
    // The values are 1 + t² at t = 0 to 3, hence a = 1, b = 0 and c = 1.
    const int source = series({0, 1, 2, 3}, {1, 2, 5, 10});
    TQuadRegForm form(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        EXPECT_EQ("1.0000000", text(form.aValue));
        // The coefficient b is zero apart from rounding, which might print as a negative zero, so
        // it is compared as a number and not as text.
        EXPECT_NEAR(0, number(form.bValue), 1e-7);
        EXPECT_EQ("1.0000000", text(form.cValue));
        EXPECT_EQ("QuadRegForm", text(form.FileLabel));
        form.OkButton->click();
    });
    form.Execute(chartOf(source));
    const ApproxiOutp * fit = data.dataApproximation(form.model().approximationId());
    ASSERT_NE(nullptr, fit);
    EXPECT_EQ(2, fit->modelKind());
    EXPECT_EQ("Series_LinReg", fit->name());      // the linear suffix, by design
    EXPECT_EQ(3u, form.model().parameters().size());

    // a read result file names the approximation after the file
    std::string error;
    const int file = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    ASSERT_GT(file, 0) << error;
    TQuadRegForm fromFile(nullptr, services, boxes, runner);
    runner.closeWith(PLATFORM::mrOk);
    fromFile.Execute(chartOf(file));
    // The last four characters are cut off as the extension, so the test file needs one of three
    // letters after the dot.
    const std::string expected = ZBL::Path(files.temperatureSeries).absolutePath().str();
    EXPECT_EQ(expected.substr(0, expected.size() - 4) + "_LinReg.out",
              data.data(fromFile.model().approximationId())->name());

    // two different times make no parabola: refused before the dialog shows
    const std::size_t count = data.count();
    // The runner and the data manager keep what earlier dialogs left, so the refusal is checked
    // against counts taken just before it.
    const std::size_t runs = runner.forms.size();
    boxes.answer(PLATFORM::mrOk);
    TQuadRegForm refused(nullptr, services, boxes, runner);
    // Four points, but only the times 1 and 2 occur. The number of different x-values decides, not
    // the number of points.
    refused.Execute(chartOf(series({1, 2, 2, 1}, {1, 2, 3, 4})));
    EXPECT_EQ("Calculation not possible \nFewer than 3 different x-values", boxes.calls.back().text);
    EXPECT_EQ(runs, runner.forms.size());
    EXPECT_EQ(count + 1, data.count());           // only the new series
}

// --- the chart checks -------------------------------------------------------------------

TEST_F(FitDialogsTest, ChartsThatDoNotSuitShowNoDialog) {
    // Two valid series in one chart: each could be fitted alone, but the chart does not say which
    // one is meant.
    const int a = series({1, 2, 3}, {1, 2, 3}, "A");
    const int b = series({1, 2, 3}, {3, 2, 1}, "B");
    ChartModel * two = chartOf(a);
    ASSERT_TRUE(w->AddLineToChart(two, b));
    // and a chart of a profile
    std::string error;
    const int profile = data.addFile(ZBL::Path(files.temperatureProfile), ZBL::Path(), error);
    ASSERT_GT(profile, 0) << error;
    // Creating a profile chart opens the chart type selection first, so the script must be ready
    // before CreateProfileChart is called. The cast to a reference throws if some other dialog
    // turns up.
    runner.script([](ModalForm & form) {        // a contour chart
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(5), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    ASSERT_TRUE(w->CreateProfileChart(profile));
    ChartModel * field = w->GetChartManager().GetCurrentChart();
    // Without this check the loop below could pass on a chart of another kind and prove nothing
    // about contour charts.
    ASSERT_EQ(SeriesEnums::stContour, ChartSeriesHelpers::GetChartKind(*field));
    // The selection dialog has been recorded as a form too; it is cleared so that the list can be
    // expected empty after the fits.
    runner.forms.clear();
    const std::size_t count = data.count();
    // Five kinds on three charts (two series, none, contour) make 15 calls. None may open a dialog
    // or a message box, and not even the removal with id -1 that starts a normal run may reach the
    // window.
    for (AnalysisDialogs::FitKind kind : {AnalysisDialogs::fkLinear, AnalysisDialogs::fkQuadratic,
                                          AnalysisDialogs::fkExponential, AnalysisDialogs::fkSorption,
                                          AnalysisDialogs::fkCosineWave}) {
        RunFitDialog(kind, services, two, boxes, runner);
        RunFitDialog(kind, services, nullptr, boxes, runner);
        RunFitDialog(kind, services, field, boxes, runner);
    }
    EXPECT_TRUE(runner.forms.empty());
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(count, data.count());
}

TEST_F(FitDialogsTest, TimesOutsideAFitsDomainAreRefusedBeforeTheDialogShows) {
    // The times must be three in number, since each case is paired with the values 1, 2, 3.
    struct Case {
        AnalysisDialogs::FitKind    kind;
        std::vector<double>         times;
        const char *                refusal;    // null: the dialog shows
    };
    const Case cases[] = {
        {AnalysisDialogs::fkExponential, {-1, 1, 2}, "Calculation not possible \nOne or more x-values < 0"},
        {AnalysisDialogs::fkCosineWave, {-1, 1, 2}, "Calculation not possible \nOne or more x-values < 0"},
        {AnalysisDialogs::fkSorption, {-1, 1, 2}, "Calculation not possible \nOne or more x-values < 0"},
        // x^m and x^c have no value at 0 for every exponent: no endless offer to change n
        {AnalysisDialogs::fkExponential, {0, 1, 2}, "Calculation not possible \nOne or more x-values <= 0"},
        {AnalysisDialogs::fkSorption, {0, 1, 2}, "Calculation not possible \nOne or more x-values <= 0"},
        {AnalysisDialogs::fkCosineWave, {0, 1, 2}, nullptr},
    };
    for (const Case & c : cases) {
        ChartModel * chart = chartOf(series(c.times, {1, 2, 3}));
        // The cases share one runner and one message box recorder, so each case is measured by the
        // growth over its own starting counts.
        const std::size_t count = data.count(), runs = runner.forms.size(), shownBoxes = boxes.calls.size();
        // A refused case needs an answer for its box, an accepted one a way to close its dialog.
        // Only the one that will be used is set, so nothing is left over for the next case.
        if (c.refusal != nullptr)
            boxes.answer(PLATFORM::mrOk);
        else
            runner.closeWith(PLATFORM::mrOk);
        RunFitDialog(c.kind, services, chart, boxes, runner);
        if (c.refusal != nullptr) {
            // This has to be an ASSERT, as the next lines read the last recorded box.
            ASSERT_EQ(shownBoxes + 1, boxes.calls.size());
            EXPECT_EQ("Error", boxes.calls.back().caption);
            EXPECT_EQ(c.refusal, boxes.calls.back().text);
            EXPECT_EQ(runs, runner.forms.size());
            EXPECT_EQ(count, data.count());
        } else {
            EXPECT_EQ(runs + 1, runner.forms.size());
        }
    }
}

// --- exponential ---------------------------------------------------------------------------

TEST_F(FitDialogsTest, ExponentialFitFindsTheModelAndReplacesItsLine) {
    // The times start at 1 because the exponential fit refuses x-values of 0.
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        x.push_back(i);
        // The data follow 2 + 3·x^0.5·e^(0.1x); at x = 1 that is 2 + 3·1.105 = 5.316.
        y.push_back(2 + 3 * std::pow(i, 0.5) * std::exp(0.1 * i));
    }
    ChartModel * chart = chartOf(series(x, y));
    Texpo42Form form(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        EXPECT_EQ("0.5", text(form.canfEdit));
        EXPECT_EQ("0.5", text(form.danfEdit));
        EXPECT_EQ("0.1", text(form.SchrittEdit));
        // Unlike the regressions, this dialog opens with start values but without results; the fit
        // waits for the button.
        EXPECT_EQ("", text(form.aValue));

        // The start values lie close to the exponents the data were made with, 0.4 against 0.5 and
        // 0.12 against 0.1.
        form.canfEdit->setText("0.4");
        form.danfEdit->setText("0.12");
        form.SchrittEdit->setText("0.05");
        form.CalcExpo42Button->click();
        EXPECT_NE("No result", text(form.LabelResult));
        EXPECT_EQ("Perform ", form.progressWindow().window().caption());
        // The progress window is used during the fit and has to be hidden again when the
        // calculation returns.
        EXPECT_FALSE(form.progressWindow().window().isVisible());
        const int first = form.model().approximationId();
        const ApproxiOutp * fit = data.dataApproximation(first);
        ASSERT_NE(nullptr, fit);
        EXPECT_EQ(4, fit->modelKind());
        EXPECT_EQ("Series_Expo42Reg", fit->name());
        // The curve is compared with the data, within 0.1 %, and not the parameters with the
        // chosen ones: the search ends near the optimum, and somewhat different parameters can
        // give almost the same curve.
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(y[i], fit->modelValue(x[i]), 1e-3 * y[i]);
        // The label holds a rounded text, so the tolerance grows with the value; the small fixed
        // part keeps it above zero if the value is close to 0.
        EXPECT_NEAR(fit->parameters()[0].value, number(form.aValue), 1e-6 * std::fabs(number(form.aValue)) + 1e-9);
        EXPECT_TRUE(shown(chart, first));

        // start values that overflow are refused; the chart keeps no old line
        boxes.answer(PLATFORM::mrOk);
        form.danfEdit->setText("300");
        // With d = 300 the exponent at x = 10 is 3000, while a double overflows a little above
        // e^709. The count is taken before the click to show that a refused fit adds no data.
        const std::size_t count = data.count();
        form.CalcExpo42Button->click();
        EXPECT_EQ("Calculation not possible \nInitial value for d too big", boxes.calls.back().text);
        EXPECT_EQ(count, data.count());
        EXPECT_FALSE(shown(chart, first));

        // a second fit: only the newest line is in the chart
        form.danfEdit->setText("0.1");
        form.CalcExpo42Button->click();
        const int second = form.model().approximationId();
        EXPECT_NE(first, second);
        EXPECT_TRUE(shown(chart, second));
        EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(*chart));   // series, points, curve
        form.OkButton->click();
    });
    form.Execute(chart);
    // OK leaves the newest line in the chart after the dialog has closed.
    EXPECT_TRUE(shown(chart, form.model().approximationId()));
}

// --- cosine wave -------------------------------------------------------------------------------

TEST_F(FitDialogsTest, CosineWaveFitRefitAndEdits) {
    // Mean 5, amplitude 2, period 24 and shift 6 over 48 hourly points, which is two full periods.
    // The values run from 3 (at 18) to 7 (at 6), so the middle is 5 and half the range 2, as the
    // start values below expect.
    std::vector<double> x, y;
    for (int i = 0; i < 48; ++i) {
        x.push_back(i);
        y.push_back(5 + 2 * std::cos(TWO_PI / 24 * (i - 6)));
    }
    const int source = series(x, y);
    ChartModel * chart = chartOf(source);
    TKosinWaveForm form(nullptr, services, boxes, runner);
    // Declared outside the script because the second dialog starts from this approximation and the
    // last check looks for it again.
    int first = -1;
    runner.script([&](ModalForm &) {
        // start values from the data: largest time, middle and half range of the values
        EXPECT_EQ("47", text(form.edt_Duration));
        EXPECT_EQ("0", text(form.edt_ta_anf));
        EXPECT_EQ("1", text(form.edt_steps));
        EXPECT_EQ("5", text(form.edt_Ymean));
        EXPECT_EQ("2", text(form.edt_Amplitude));
        EXPECT_EQ("0", text(form.regKoeffLabel));

        // a mean edit that is no number falls back to the last accepted value, also on Enter
        form.edt_Ymean->setText("4.5");
        // This makes 4.5 the last accepted value; the invalid text typed next must bring back 4.5
        // and not the 5 from the start.
        form.validateEdit(form.edt_Ymean);
        // Keyboard focus needs a visible, active window. Without showing and activating the form,
        // the focus check after Enter would say nothing.
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edt_Ymean->setFocus();
        form.edt_Ymean->setText("xyz");
        QTest::keyClick(form.edt_Ymean, Qt::Key_Return);
        EXPECT_EQ("4.5", text(form.edt_Ymean));
        EXPECT_EQ(form.edt_Ymean, QApplication::focusWidget());

        // The period is given exactly and the shift only roughly, 4 instead of 6, so the fit has
        // to find the shift as well as mean and amplitude.
        form.edt_Duration->setText("24");
        form.edt_ta_anf->setText("4");
        form.CalculationButton->click();
        first = form.model().approximationId();
        const ApproxiOutp * fit = data.dataApproximation(first);
        ASSERT_NE(nullptr, fit);
        EXPECT_EQ(7, fit->modelKind());
        EXPECT_EQ("Series_Cosine", fit->name());
        for (std::size_t i = 0; i < x.size(); ++i)
            EXPECT_NEAR(y[i], fit->modelValue(x[i]), 1e-4);
        EXPECT_EQ("24", text(form.edt_Duration));
        EXPECT_NEAR(1.0, std::stod(text(form.regKoeffLabel)), 1e-6);
        // Only the sizes are compared: a negative amplitude with the shift moved by half a period
        // describes the same wave, so the sign is not fixed.
        EXPECT_NEAR(std::fabs(fit->parameters()[1].value), std::fabs(std::stod(text(form.edt_Amplitude))), 1e-6);
        EXPECT_TRUE(shown(chart, first));
        form.OkButton->click();
    });
    form.Execute(chart);
    // The source series plus the two series of the approximation. The second dialog needs exactly
    // this state.
    ASSERT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(*chart));

    // the chart with the series and its cosine line: the dialog starts from that line
    const ApproxiOutp & fit = *data.dataApproximation(first);
    TKosinWaveForm refit(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        EXPECT_TRUE(refit.model().refit());
        // Parameter 2 is the period and parameter 3 the shift; parameters 0 and 1 are mean and
        // amplitude. The edits must show the stored values in the dialog's own number format.
        EXPECT_EQ(FitDialogModel::numberText(fit.parameters()[2].value), text(refit.edt_Duration));
        EXPECT_EQ(FitDialogModel::numberText(fit.parameters()[3].value), text(refit.edt_ta_anf));
        EXPECT_EQ("1", text(refit.edt_steps));
        EXPECT_NEAR(1.0, std::stod(text(refit.regKoeffLabel)), 1e-6);

        // a duration that is no number: the largest time is the period
        refit.edt_Duration->setText("abc");
        refit.CalculationButton->click();
        // The largest time in the data is 47, the same fallback that filled the edit when the
        // first dialog opened.
        EXPECT_DOUBLE_EQ(47, refit.model().parameters()[2].value);
        EXPECT_EQ("47", text(refit.edt_Duration));
        // The id is read before the next calculation, since afterwards the model holds the id of
        // the new line.
        const int made = refit.model().approximationId();
        // recalculating drops the dialog's previous line from the data too
        refit.edt_Duration->setText("24");
        refit.CalculationButton->click();
        // This differs from the range panel of the linear fit, which keeps its earlier
        // approximations in the data manager. Here a line made by the same dialog is deleted when
        // the next one replaces it.
        EXPECT_EQ(nullptr, data.data(made));
        refit.OkButton->click();
    });
    refit.Execute(chart);
    EXPECT_NE(nullptr, data.data(first));         // the starting line stays
}

TEST_F(FitDialogsTest, CosineWaveOnDataWithoutAWave) {
    // One point gives one equation for two unknowns, mean and amplitude, so there is no unique
    // solution even with the period given.
    ChartModel * chart = chartOf(series({3}, {4}));
    TKosinWaveForm form(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        const std::size_t count = data.count();
        boxes.answer(PLATFORM::mrOk);
        form.edt_Duration->setText("24");
        form.CalculationButton->click();
        EXPECT_EQ("Calculation not possible \nMean value and amplitude are not determined by the data",
                  boxes.calls.back().text);
        EXPECT_EQ(count, data.count());
        form.CancelButton->click();
    });
    form.Execute(chart);
    // A refused calculation leaves no approximation, and the id keeps its value for none.
    EXPECT_EQ(-1, form.model().approximationId());

    // constant values: a flat line without amplitude, rated "NaN" instead of dividing by zero
    TKosinWaveForm flat(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        flat.edt_Duration->setText("24");
        flat.CalculationButton->click();
        const ApproxiOutp * fit = data.dataApproximation(flat.model().approximationId());
        ASSERT_NE(nullptr, fit);
        // With equal values the mean takes all of it, 7, and nothing is left for the amplitude;
        // the largest distance from the line is then 0.
        EXPECT_NEAR(7, fit->parameters()[0].value, 1e-9);
        EXPECT_NEAR(0, fit->parameters()[1].value, 1e-9);
        EXPECT_EQ("NaN", text(flat.regKoeffLabel));
        EXPECT_EQ("0", text(flat.maxDistLabel));
        flat.OkButton->click();
    });
    flat.Execute(chartOf(series({0, 6, 12, 18, 24, 30}, {7, 7, 7, 7, 7, 7})));
}

// --- sorption ------------------------------------------------------------------------------------

TEST_F(FitDialogsTest, SorptionFitRetriesWithASmallerNAndWeightsByHumidity) {
    // wh 0.5, ws 10, w0 5e-5, m 1, n 20 over relative humidities 10 ... 100 %
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        // The formula uses the humidity as a fraction, while x is stored in percent. At 100 % the
        // terms add up to 5e-5 + 0.5 + 9.49995 = 10, the chosen saturation value; at 10 % the
        // power term vanishes and about 0.05005 remains.
        const double phi = 0.1 * i;
        x.push_back(100 * phi);
        y.push_back(5e-5 + 0.5 * phi + (10 - 0.5 - 5e-5) * std::pow(phi, 20));
    }
    ChartModel * chart = chartOf(series(x, y, "Series", "-"));
    TSorption2Form form(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        EXPECT_EQ("1", text(form.manfEdit));
        EXPECT_EQ("200", text(form.nanfEdit));
        EXPECT_EQ("0.1", text(form.SchrittEdit));
        // The saturation value is preset from the data, here the value at 100 %, and the minimum
        // with a fixed 0.00005.
        EXPECT_EQ(FitDialogModel::numberText(y.back()), text(form.wsSetEdit));
        EXPECT_EQ(FitDialogModel::numberText(0.00005), text(form.w0SetEdit));
        EXPECT_EQ("", text(form.whValue));

        // the fixed values fall back to the last accepted number
        form.wsSetEdit->setText("ten");
        form.validateEdit(form.wsSetEdit);
        EXPECT_EQ(FitDialogModel::numberText(y.back()), text(form.wsSetEdit));
        // Setting the text alone does not hand the value to the model; that happens at
        // validateEdit further down.
        form.wsSetEdit->setText("10");
        // Enter in the minimum goes through OK on to the saturation edit
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        form.w0SetEdit->setFocus();
        QTest::keyClick(form.w0SetEdit, Qt::Key_Return);
        EXPECT_EQ(form.wsSetEdit, QApplication::focusWidget());
        // Enter in this edit must move the focus without closing the dialog, so no result may be
        // set yet.
        EXPECT_EQ(PLATFORM::mrNone, form.modalResult());
        form.validateEdit(form.wsSetEdit);
        EXPECT_DOUBLE_EQ(10, form.model().ws.value);

        // x^200 overflows at 100 %: Yes lets n shrink tenfold
        boxes.answer(PLATFORM::mrYes);
        form.WeightCheck->setChecked(true);
        // 100^200 is 1e400 and beyond the double range of about 1.8e308, while 100^20 is 1e40 and
        // fits. One reduction from 200 to 20 is therefore enough, and so is one answer.
        form.CalculationButton->click();
        ASSERT_FALSE(boxes.calls.empty());
        EXPECT_EQ("Error", boxes.calls.front().caption);
        EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.front().type);
        EXPECT_EQ("Overflow in power function !The initial value for n will be reduced!", boxes.calls.front().text);
        EXPECT_EQ("20", text(form.nanfEdit));
        EXPECT_FALSE(form.progressWindow().window().isVisible());
        const ApproxiOutp * fit = data.dataApproximation(form.model().approximationId());
        ASSERT_NE(nullptr, fit);
        EXPECT_EQ(5, fit->modelKind());
        EXPECT_EQ("Series_Sorpt2Reg", fit->name());
        // The weight is the point's share in the sum of all x-values: 10 + 20 + ... + 100 = 550,
        // so the first point gets 10/550 and the last 100/550, and the weights add up to 1.
        EXPECT_NEAR(100.0 / 5500.0, fit->weights()[0].value(), 1e-15);
        EXPECT_NEAR(1000.0 / 5500.0, fit->weights()[9].value(), 1e-15);
        // The label must be made by the shared parameter formatting, so the expected text is built
        // with the same function.
        EXPECT_EQ(regression_frame::generalParameterText(fit->parameters()[0].value), text(form.whValue));
        EXPECT_TRUE(shown(chart, fit->id()));
        form.OkButton->click();
    });
    form.Execute(chart);
    EXPECT_EQ(PLATFORM::mrOk, form.modalResult());

    // No to the question closes the dialog without a result (a chart that
    // shows the fitted line beside the series is no chart to fit)
    EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
    chart = chartOf(series(x, y, "Series", "-"));
    TSorption2Form declined(nullptr, services, boxes, runner);
    runner.script([&](ModalForm &) {
        boxes.answer(PLATFORM::mrNo);
        // The script ends without pressing Cancel: answering No has to close the dialog by itself,
        // with mrCancel, and leave n at 200.
        declined.CalculationButton->click();
    });
    declined.Execute(chart);
    EXPECT_EQ(PLATFORM::mrCancel, declined.modalResult());
    EXPECT_EQ("200", text(declined.nanfEdit));
    EXPECT_EQ(-1, declined.model().approximationId());
}

// --- through the chart window's services ------------------------------------------------------------

TEST_F(FitDialogsTest, EveryFitAddsAndRemovesItsLineThroughTheWindow) {
    std::vector<double> t, cosine, growth, sorption;
    // The times start at 1 since two of the fits refuse 0. One loop makes the data for all cases;
    // growth uses 0.05 in the exponent, and the sorption values belong to the fractions i / 24, up
    // to 1.
    for (int i = 1; i <= 24; ++i) {
        t.push_back(i);
        cosine.push_back(5 + 2 * std::cos(TWO_PI / 24 * (i - 6)));
        growth.push_back(2 + 3 * std::pow(i, 0.5) * std::exp(0.05 * i));
        const double phi = i / 24.0;
        sorption.push_back(5e-5 + 0.5 * phi + (10 - 0.5 - 5e-5) * std::pow(phi, 20));
    }
    std::vector<double> phi;
    for (double v : t)
        phi.push_back(v / 24.0);
    // y is a reference to one of the vectors above, which must outlive the cases; x is a copy of
    // its own.
    struct Case {
        AnalysisDialogs::FitKind    kind;
        const char *                calculate;  // the button that fits, null: fitted at start
        std::vector<double>         x;
        const std::vector<double> & y;
    };
    const Case cases[] = {
        {AnalysisDialogs::fkLinear, nullptr, t, cosine},
        {AnalysisDialogs::fkQuadratic, nullptr, t, cosine},
        {AnalysisDialogs::fkExponential, "CalcExpo42Button", t, growth},
        {AnalysisDialogs::fkSorption, "CalculationButton", phi, sorption},
        {AnalysisDialogs::fkCosineWave, "CalculationButton", t, cosine},
    };
    for (const Case & c : cases) {
        ChartModel * chart = chartOf(series(c.x, c.y));
        // The list is emptied per case, so its last two entries belong to this dialog.
        services.calls.clear();
        // If the script never ran, made would still be -1 and the ASSERT after the dialog would
        // stop the test.
        int made = -1;
        // RunFitDialog creates the form itself, so the script sees just a ModalForm and finds the
        // widgets by object name. findChild gives null where a form has no such edit, which skips
        // the start value for n.
        runner.script([&](ModalForm & form) {
            // n starts where the power function cannot overflow
            if (QLineEdit * n = form.findChild<QLineEdit *>("nanfEdit"))
                n->setText("20");
            if (c.calculate != nullptr)
                form.findChild<QPushButton *>(c.calculate)->click();
            // The model cannot be reached through ModalForm, so the new approximation is found as
            // the highest id in the data manager. Fits with a button must have been calculated by
            // now.
            made = lastApproximation();
            EXPECT_TRUE(shown(chart, made)) << form.objectName().toStdString();
            EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
            form.findChild<QPushButton *>("CancelButton")->click();
        });
        RunFitDialog(c.kind, services, chart, boxes, runner);
        ASSERT_GT(made, 0);
        // Showing the line comes next to last and Cancel's removal last, both with the same id; a
        // removal before the fit may stand ahead of them.
        EXPECT_EQ(std::make_pair(901, made), services.calls[services.calls.size() - 2]);
        EXPECT_EQ(std::make_pair(902, made), services.calls.back());
        EXPECT_FALSE(shown(chart, made));
        EXPECT_EQ(1u, ChartSeriesHelpers::GetDataSeriesCount(*chart));
        // Cancel takes the line out of the chart but does not delete the approximation.
        EXPECT_NE(nullptr, data.dataApproximation(made));
        // The message after << is evaluated only if the check fails, so back() is not called on an
        // empty list.
        EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.back().text;
    }
    // One dialog for each of the five cases, with no form opened in between.
    EXPECT_EQ(5u, runner.forms.size());
}
