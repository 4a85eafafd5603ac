// The computations of the analysis tools against closed-form answers: the
// WTA 6.8 count on constructed daily states, least squares on exact lines
// and parabolas, the completions of the nonlinear fits on data made from
// chosen parameters, front depth on a constructed profile, line lengths and
// periods beyond a limit on constructed series.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "post_processor/analysis/FrontDepth.h"
#include "post_processor/analysis/LeastSquares.h"
#include "post_processor/analysis/LineLength.h"
#include "post_processor/analysis/NonlinearFits.h"
#include "post_processor/analysis/RegressionFrame.h"
#include "post_processor/analysis/TimeArea.h"
#include "post_processor/analysis/WoodDamageWTA68.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Regression.h"

using kx_lib::DataManager;

namespace {

// Input marker for a point without a value. Since NaN compares unequal to itself, addSeries
// recognises it with std::isnan and not with ==.
const double NaN = std::nan("");

/// A time series of the points in units \a tu and \a vu, added to \a m.
int addSeries(DataManager & m, const std::vector<double> & t, const std::vector<double> & v,
              const char * tu = "h", const char * vu = "C")
{
    // Point counts are 32-bit here, hence the casts from the vector size. The id that comes back
    // is how the tests reach the series again through data2D.
    const int id = m.addEmpty2D(static_cast<std::uint32_t>(t.size()));
    Dim2DOutp & s = *m.data2D(id);
    s.setFromVectors(t, v, ZBL::Unit(tu), ZBL::Unit(vu), false);
    // Overwriting with a default DimValue makes the point missing, which is a different state from
    // a present value that happens to be NaN. The gap tests need both kinds and write
    // DimValue(NaN) themselves for the second one.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (std::isnan(v[i]))
            s.setValue(static_cast<std::uint32_t>(i), DimValue(), ZBL::Unit());
    return id;
}

// The length is taken from x and y is indexed without a check, so y must have at least as many
// entries as x.
LibMatrix::xyVector xy(const std::vector<double> & x, const std::vector<double> & y) {
    LibMatrix::xyVector d(static_cast<std::uint32_t>(x.size()));
    for (std::size_t i = 0; i < x.size(); ++i) {
        d.xValues[i] = x[i];
        d.yValues[i] = y[i];
    }
    return d;
}

// Lets a test write a parameter vector as a brace list. The order of the entries is significant,
// because the fit functions read them by position.
LibMatrix::Vector vec(std::vector<double> values) {
    LibMatrix::Vector v(static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        v.set(static_cast<std::uint32_t>(i), values[i]);
    return v;
}

} // namespace

// --- WTA 6.8 -------------------------------------------------------------------

TEST(WoodDamageWTA68, DayCountsAndTitles) {
    // The cases sit on the edges of the rule: 0 and 30 degrees still belong to the range, -0.01
    // and 30.01 do not, and a humidity exactly on the limit counts. A missing temperature or
    // humidity never makes a day count.
    struct Day { double T, phi; bool counts; };
    const Day days[] = {
        {30, 80.0001, true}, {30.01, 99, false}, {-0.01, 99, false}, {20, 86, true},
        {20, 85.3, false}, {0, 96, true}, {NaN, 99, false}, {10, NaN, false},
    };
    for (const Day & d : days)
        EXPECT_EQ(d.counts, wta68::dayCounts(d.T, d.phi)) << d.T << " " << d.phi;
    // The limit falls linearly from 96 at 0 degrees to 80.0001 at 30, so at 20 it is 96 - 20 *
    // 15.9999 / 30 = 85.3334. That is why 86 counts above and 85.3 does not.
    EXPECT_NEAR(85.3334, wta68::limitHumidity(20), 1e-9);

    // daily states: the counted days are worth one day each
    DataManager m;
    // Temperature is the x-value and humidity the value of a state. 30/99 and 20/86 lie above the
    // limit; 0/80.0001 is below 96, 25/50 is far below, and the last state has no humidity. That
    // leaves two days.
    const int states = addSeries(m, {0, 30, 20, 25, 20}, {80.0001, 99, 86, 50, NaN}, "C", "%");
    EXPECT_DOUBLE_EQ(2.0, wta68::daysAboveLimit(*m.data2D(states), 1.0));

    // 730 days are two years, so 100 counted days become 50 per year. The 200 days of the next
    // case are less than a year, and there the plain count is given with the period.
    EXPECT_EQ("RH(T) - 50 days per year above limit.", wta68::seriesTitle(100, 730));
    EXPECT_EQ("RH(T) - 12 days above limit in 200 days", wta68::seriesTitle(12, 200));
    // Start and end may come in different units: 17520 h are converted to 730 d before the start
    // is subtracted.
    EXPECT_DOUBLE_EQ(730, wta68::periodDays(ZBL::Parameter("", 0, ZBL::Unit("d")),
                                            ZBL::Parameter("", 730 * 24, ZBL::Unit("h"))));

    std::string text;
    const int line = wta68::addLimitLine(m, text);
    // A failed call gives no usable id, so the test has to stop here before data2D(line) is
    // dereferenced.
    ASSERT_GT(line, 0) << text;
    const Dim2DOutp & limit = *m.data2D(line);
    EXPECT_EQ("WTA 6.8 Limit", limit.name());
    ASSERT_EQ(2u, limit.size());
    EXPECT_DOUBLE_EQ(0, limit.xValueAsDouble(0));
    EXPECT_DOUBLE_EQ(96, limit.valueAsDouble(0));
    EXPECT_DOUBLE_EQ(30, limit.xValueAsDouble(1));
    EXPECT_NEAR(80.0001, limit.valueAsDouble(1), 1e-9);    // the line drawn is the line counted against
    EXPECT_EQ("%", limit.header().valueUnit().name());
}

// --- least squares and the fit frame --------------------------------------------

TEST(LeastSquares, ExactLinesAndParabolas) {
    double a = 0, b = 0, c = 0;
    std::string text;
    // The data lie on 2 + 3x, for example 2 + 3 * 7 = 23. The constant comes back first and the
    // slope second.
    ASSERT_TRUE(least_squares::linear({0, 1, 2, 5, 7}, {2, 5, 8, 17, 23}, a, b, text)) << text;
    EXPECT_NEAR(2, a, 1e-12);
    EXPECT_NEAR(3, b, 1e-12);
    // These points lie on 1 + x * x, so the linear term b has to vanish.
    ASSERT_TRUE(least_squares::quadratic({0, 1, 2, 3}, {1, 2, 5, 10}, a, b, c, text)) << text;
    EXPECT_EQ("1.0000000", regression_frame::fixedParameterText(a));
    // The fit may leave a tiny remainder in b, and a negative one could print with a minus sign.
    // Remainders below 1e-12 are therefore set to 0 before the text is compared.
    EXPECT_EQ("0.0000000", regression_frame::fixedParameterText(std::fabs(b) < 1e-12 ? 0.0 : b));
    EXPECT_EQ("1.0000000", regression_frame::fixedParameterText(c));
    // a parabola not through the origin, points unordered
    ASSERT_TRUE(least_squares::quadratic({3, -1, 0.5, 2, 4}, {0.5 * 9 - 3 + 2, 0.5 + 1 + 2, 0.125 - 0.5 + 2,
                                                               2 - 2 + 2, 8 - 4 + 2}, a, b, c, text));
    // The ordinates were written as 0.5 * x * x - x + 2, so the results are the constant 2, the
    // linear factor -1 and the square factor 0.5, in that order.
    EXPECT_NEAR(2, a, 1e-10);
    EXPECT_NEAR(-1, b, 1e-10);
    EXPECT_NEAR(0.5, c, 1e-10);

    // what cannot be fitted is refused with the reason
    EXPECT_FALSE(least_squares::linear({}, {}, a, b, text));
    EXPECT_EQ("Calculation not possible \nFewer than 2 different x-values", text);
    // What matters is the number of different x-values and not the number of points: three points
    // above one x leave the slope open.
    EXPECT_FALSE(least_squares::linear({1, 1, 1}, {1, 2, 3}, a, b, text));
    EXPECT_EQ("Calculation not possible \nFewer than 2 different x-values", text);
    // Four points, but x takes just the values 1 and 2, one too few for a parabola.
    EXPECT_FALSE(least_squares::quadratic({1, 2, 2, 1}, {1, 2, 3, 4}, a, b, c, text));
    EXPECT_EQ("Calculation not possible \nFewer than 3 different x-values", text);
}

TEST(LeastSquares, RegressionsThroughTheManagerAreNamedAfterTheirSource) {
    DataManager m;
    // The known points lie on 1 + 2x; the point at x = 2 is missing.
    const int source = addSeries(m, {0, 1, 2, 3}, {1, 3, NaN, 7});
    m.data(source)->setName("Series");
    ApproximationParameterList p;
    std::string text;
    // The 1 after the source id selects the line, as 2 selects the parabola further down. 0 and 3
    // are the first and last point used, both included.
    const int fit = least_squares::addRegression(m, source, 1, 0, 3, p, text);
    ASSERT_GT(fit, 0) << text;
    ApproxiOutp & a = *m.dataApproximation(fit);
    EXPECT_EQ(1, a.modelKind());
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ("a=", p[0].name);
    EXPECT_EQ("1.0000000", regression_frame::fixedParameterText(p[0].value));
    EXPECT_EQ("2.0000000", regression_frame::fixedParameterText(p[1].value));
    EXPECT_EQ(3u, a.size());                      // the invalid point is left out
    // Index 2 counts the points of the fit and not those of the source. With the missing point
    // left out it refers to x = 3, where the line gives 1 + 2 * 3 = 7.
    EXPECT_DOUBLE_EQ(1.0, a.weights()[2].value());
    EXPECT_DOUBLE_EQ(7.0, a.approxValues()[2].value());
    EXPECT_EQ("Series_LinReg", a.name());
    EXPECT_TRUE(a.isModified());

    // Once the source has a file name, the result is named after the path and not after "Series":
    // the suffix goes in front of the extension, and name and file name agree.
    m.data(source)->setHeaderFileName(ZBL::Path("/d/t.out"));
    const int second = least_squares::addRegression(m, source, 1, 0, 1, p, text);
    EXPECT_EQ("/d/t_LinReg.out", m.data(second)->name());
    EXPECT_EQ("/d/t_LinReg.out", m.data(second)->fileName());
    // the quadratic dialog wants an existing file: here the name is taken
    const int quadratic = least_squares::addRegression(m, source, 2, 0, 3, p, text);
    ASSERT_GT(quadratic, 0) << text;
    EXPECT_EQ("Series_LinReg", m.data(quadratic)->name());
    EXPECT_EQ(2, m.dataApproximation(quadratic)->modelKind());

    // Points 0 to 1 are too few for a parabola. The refusal must not leave a half-built data set
    // behind in the manager, so the count is compared.
    const std::size_t before = m.count();
    EXPECT_EQ(-1, least_squares::addRegression(m, source, 2, 0, 1, p, text));
    EXPECT_EQ(before, m.count());
}

TEST(RegressionFrame, WorkingCopyAndQuality) {
    DataManager m;
    const int source = addSeries(m, {1, 2, 3, 4}, {10, NaN, 30, 40});
    m.data(source)->header().setParameter(DimHeader::PROJECT, "wall", false);
    // The id is both input and output: -1 asks for a new copy, and an id already held makes the
    // next call fill that same data set again.
    int copyId = -1;
    std::string text;
    ASSERT_TRUE(regression_frame::buildWorkingCopy(m, *m.data2D(source), regression_frame::TIMES_POSITIVE, copyId,
                                                   text));
    const Dim2DOutp & copy = *m.data2D(copyId);
    // The missing point is dropped and the others move up, so index 1 of the copy holds x = 3.
    // Indices of copy and source must not be mixed.
    ASSERT_EQ(3u, copy.size());
    EXPECT_DOUBLE_EQ(3, copy.xValueAsDouble(1));
    EXPECT_DOUBLE_EQ(40, copy.valueAsDouble(2));
    EXPECT_EQ("wall", copy.header().value(DimHeader::PROJECT));
    const int first = copyId;
    ASSERT_TRUE(regression_frame::buildWorkingCopy(m, *m.data2D(source), regression_frame::TIMES_POSITIVE, copyId,
                                                   text));
    EXPECT_EQ(first, copyId);                    // reused

    const int zero = addSeries(m, {0, 1}, {1, 2});
    int other = -1;
    EXPECT_TRUE(regression_frame::buildWorkingCopy(m, *m.data2D(zero), regression_frame::TIMES_NOT_NEGATIVE, other,
                                                   text));
    // Back to -1, so that the refused calls below would have to create a copy. The check on this
    // variable after them shows that they did not.
    other = -1;
    const std::size_t count = m.count();
    EXPECT_FALSE(regression_frame::buildWorkingCopy(m, *m.data2D(zero), regression_frame::TIMES_POSITIVE, other,
                                                    text));
    EXPECT_EQ("Calculation not possible \nOne or more x-values <= 0", text);
    const int negative = addSeries(m, {-1, 1}, {1, 2});
    EXPECT_FALSE(regression_frame::buildWorkingCopy(m, *m.data2D(negative), regression_frame::TIMES_NOT_NEGATIVE,
                                                    other, text));
    EXPECT_EQ("Calculation not possible \nOne or more x-values < 0", text);
    // a negative time is named as negative where 0 is refused as well
    EXPECT_FALSE(regression_frame::buildWorkingCopy(m, *m.data2D(negative), regression_frame::TIMES_POSITIVE,
                                                    other, text));
    EXPECT_EQ("Calculation not possible \nOne or more x-values < 0", text);
    EXPECT_EQ(-1, other);
    // The one additional data set is the series with the negative time, added after the count was
    // taken. The refused copies add nothing.
    EXPECT_EQ(count + 1, m.count());

    // quality: an exact model, a model off by 10 % at one point, constant data
    const regression_frame::FitQuality exact = regression_frame::fitQuality({1, 2, 3}, {1, 2, 3});
    EXPECT_EQ("1", regression_frame::determinationText(exact));
    EXPECT_EQ("0", regression_frame::maxDistanceText(exact));
    // Data come first, model second. The distance is taken relative to the data value: 0.2 / 2 =
    // 0.1 at the second point. The third point is off by 3 and still does not raise the maximum,
    // because its data value is negative.
    const regression_frame::FitQuality off = regression_frame::fitQuality({1, 2, -3}, {1, 1.8, -6});
    EXPECT_NEAR(0.1, off.maxDistance, 1e-12);           // the negative y never wins
    EXPECT_NEAR(1 - (0.04 + 9) / 14, off.determination, 1e-12);        // mean 0: SStot 1 + 4 + 9
    // Constant data have no variation about their mean, so the determination would divide by zero;
    // the text for that is "NaN".
    EXPECT_EQ("NaN", regression_frame::determinationText(regression_frame::fitQuality({4, 4}, {4, 5})));
    // General parameters stay in decimal notation down to small values. Ten times smaller, the
    // text changes to an exponent with four digits.
    EXPECT_EQ("0.000015", regression_frame::generalParameterText(0.000015));
    EXPECT_EQ("1.5E-0006", regression_frame::generalParameterText(0.0000015));
}

// --- nonlinear fits -----------------------------------------------------------------

TEST(NonlinearFits, ExponentialCompletionAndChecks) {
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        x.push_back(i);
        // The model is a + b * x^c * exp(d * x) with a = 2, b = 3, c = 0.5 and d = 0.1. x starts
        // at 1 because the fit refuses x-values of 0.
        y.push_back(2 + 3 * std::pow(i, 0.5) * std::exp(0.1 * i));
    }
    const LibMatrix::xyVector data = xy(x, y);
    LibMatrix::Vector result(4);
    // With c and d given, the model is linear in a and b, so these two follow directly from the
    // data. The result holds a, b, c, d in this order, with c and d passed through unchanged.
    ASSERT_TRUE(nonlinear_fits::expo42Parameters(result, vec({0.5, 0.1}), vec({0}), data));
    EXPECT_NEAR(2, result.data[0], 1e-9);
    EXPECT_NEAR(3, result.data[1], 1e-9);
    EXPECT_DOUBLE_EQ(0.5, result.data[2]);
    EXPECT_DOUBLE_EQ(0.1, result.data[3]);
    // c = d = 0: every f is 1, a and b cannot be told apart
    EXPECT_FALSE(nonlinear_fits::expo42Parameters(result, vec({0, 0}), vec({0}), data));

    // The arguments are an x-value, c and d. With x = 10, c = 101 gives a power that still fits a
    // double but is refused for c alone; c = 400 gives 10^400, beyond the range of a double, and
    // gets the message that names both.
    EXPECT_EQ("Calculation not possible \nInitial value for d too big", nonlinear_fits::expo42PreCheck(1, 0.5, 300));
    EXPECT_EQ("Calculation not possible \nInitial value for c too big", nonlinear_fits::expo42PreCheck(10, 101, 0));
    EXPECT_EQ("Calculation not possible \nInitial values for d or c too big",
              nonlinear_fits::expo42PreCheck(10, 400, 0));
    // An empty text means that there is no objection to the start values.
    EXPECT_EQ("", nonlinear_fits::expo42PreCheck(10, 0.5, 0.5));
    EXPECT_EQ("No result", nonlinear_fits::expo42ResultText(0));
    EXPECT_EQ("Abort while minimum difference reached", nonlinear_fits::expo42ResultText(1));
    EXPECT_EQ("Abort while maximum iteration count reached", nonlinear_fits::expo42ResultText(2));

    // the whole fit finds the model from other start values
    std::string text;
    // A positive code is a finished fit, with the texts checked above telling how it ended; -1 is
    // a refusal with its reason in text.
    const int code = nonlinear_fits::fitExpo42(data, 0.4, 0.12, 0.05, result, text);
    ASSERT_GT(code, 0) << text;
    // The curves are compared, within 0.1 %, and not the parameters: neighbouring pairs of c and d
    // can give almost the same curve over this range of x.
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], nonlinear_fits::expo42Function(result, x[i]), 1e-3 * y[i]);
    EXPECT_EQ(-1, nonlinear_fits::fitExpo42(xy({0, 1}, {1, 2}), 0.5, 0.5, 0.1, result, text));
    EXPECT_EQ("Calculation not possible \nOne or more x-values <= 0", text);
}

TEST(NonlinearFits, CosineWaveCompletionAndFit) {
    const double pi2 = 6.283185307179586;
    std::vector<double> x, y;
    for (int i = 0; i < 48; ++i) {
        x.push_back(i);
        // Mean 5, amplitude 2, period 24 and shift 6: the wave peaks at x = 6 with 7 and is lowest
        // at x = 18 with 3. The 48 points cover two whole periods.
        y.push_back(5 + 2 * std::cos(pi2 / 24 * (i - 6)));
    }
    const LibMatrix::xyVector data = xy(x, y);
    LibMatrix::Vector result(4);
    // Shift and period are given, which leaves mean and amplitude as a linear problem. The result
    // is ordered mean, amplitude, period, shift.
    ASSERT_TRUE(nonlinear_fits::cosineWaveParameters(result, vec({6}), vec({24}), data));
    EXPECT_NEAR(5, result.data[0], 1e-9);
    EXPECT_NEAR(2, result.data[1], 1e-9);
    EXPECT_DOUBLE_EQ(24, result.data[2]);
    EXPECT_DOUBLE_EQ(6, result.data[3]);
    // a single point determines no mean and amplitude
    EXPECT_FALSE(nonlinear_fits::cosineWaveParameters(result, vec({6}), vec({24}), xy({3}, {4})));

    std::string text;
    // The period is already right and the shift starts at 3 instead of 6.
    ASSERT_TRUE(nonlinear_fits::fitCosineWave(data, 24, 3, 1, result, text)) << text;
    // Comparing the curve accepts equivalent parameters too: amplitude -2 with shift 18 describes
    // the same wave as amplitude 2 with shift 6.
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(y[i], nonlinear_fits::cosineWaveFunction(result, x[i]), 1e-4);
    EXPECT_FALSE(nonlinear_fits::fitCosineWave(xy({3}, {4}), 24, 0, 1, result, text));
    EXPECT_EQ("Calculation not possible \nMean value and amplitude are not determined by the data", text);
}

TEST(NonlinearFits, SorptionCompletionRetriesAndWeights) {
    // wh 0.5, ws 10, w0 5e-5, m 1, n 20 over relative humidities 0.1 ... 1
    std::vector<double> x, y;
    for (int i = 1; i <= 10; ++i) {
        const double phi = 0.1 * i;
        x.push_back(phi);
        // The last factor is ws - wh - w0, so that the curve ends at ws for phi = 1: 5e-5 + 0.5 +
        // 9.49995 = 10.
        y.push_back(5e-5 + 0.5 * phi + (10 - 0.5 - 5e-5) * std::pow(phi, 20));
    }
    LibMatrix::Vector result(5);
    // With the exponents, ws and w0 given, wh is the one unknown left and follows linearly from
    // the data.
    ASSERT_TRUE(nonlinear_fits::sorption2Parameters(result, vec({1, 20}), vec({10, 5e-5}), xy(x, y)));
    EXPECT_NEAR(0.5, result.data[0], 1e-9);
    // With equal exponents the two terms containing wh cancel, so the data say nothing about it.
    // The call fails and leaves 1e10 in wh, while the other parameters are still filled in.
    EXPECT_FALSE(nonlinear_fits::sorption2Parameters(result, vec({3, 3}), vec({10, 5e-5}), xy(x, y)));
    EXPECT_DOUBLE_EQ(1e10, result.data[0]);
    EXPECT_DOUBLE_EQ(10, result.data[1]);
    EXPECT_DOUBLE_EQ(3, result.data[4]);

    // humidities in %: n = 200 overflows the power function, the user is
    // asked and n drops to 20; weights x / sum x
    std::vector<double> percent;
    // At 100 % the power is 100^200 = 10^400, too large for a double, whereas 100^20 = 10^40 fits.
    for (double v : x)
        percent.push_back(100 * v);
    nonlinear_fits::SorptionStart start;
    start.ws = 10;
    start.weighted = true;
    std::vector<std::string> questions;
    std::vector<double> weights;
    std::string text;
    // Records each question and agrees to it. The capture is by reference, so clearing the list
    // later also works for further calls with the same function.
    const auto yes = [&](const std::string & q) { questions.push_back(q); return true; };
    const nonlinear_fits::SorptionOutcome fitted =
        nonlinear_fits::fitSorption2(xy(percent, y), start, yes, result, weights, text);
    // front() on an empty vector is undefined, so the test must stop here if no question was put.
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ("Overflow in power function !The initial value for n will be reduced!", questions.front());
    // The start values are changed in place: the reduced n is visible to the caller. Any value up
    // to 20 is accepted, which leaves room for further reductions.
    EXPECT_LE(start.n, 20.0);
    EXPECT_NE(nonlinear_fits::SORPTION_CANCELLED, fitted);
    ASSERT_EQ(10u, weights.size());
    // The humidities 10 to 100 add up to 550, so the first weight is 10 / 550.
    EXPECT_NEAR(100.0 / 5500.0, weights[0], 1e-15);

    // The run before has lowered n in this object, so it is reset to bring back the default of
    // 200. Declining the question must then leave n untouched.
    start = nonlinear_fits::SorptionStart();
    start.ws = 10;
    EXPECT_EQ(nonlinear_fits::SORPTION_CANCELLED,
              nonlinear_fits::fitSorption2(xy(percent, y), start, [](const std::string &) { return false; }, result,
                                           weights, text));
    EXPECT_DOUBLE_EQ(200, start.n);

    // a humidity of 0 is refused before any question is put
    questions.clear();
    EXPECT_EQ(nonlinear_fits::SORPTION_REFUSED,
              nonlinear_fits::fitSorption2(xy({0, 0.5}, {0, 1}), start, yes, result, weights, text));
    EXPECT_EQ("Calculation not possible \nOne or more x-values <= 0", text);
    EXPECT_TRUE(questions.empty());
}

// --- front depth ----------------------------------------------------------------------

TEST(FrontDepth, DepthsOfAConstructedProfile) {
    DataManager m;
    Dim3DOutp * p = new Dim3DOutp(2, 3);
    // One row per time, one column per location at 0, 0.1 and 0.2 m. The first profile rises
    // through the limit of 15 used below, the second is flat beneath it.
    const double values[2][3] = {{10, 20, 30}, {10, 10, 10}};
    for (std::uint32_t j = 0; j < 3; ++j)
        p->yValues().set(j, 0.1 * j);
    for (std::uint32_t i = 0; i < 2; ++i) {
        p->xValues().set(i, 3600.0 * i);
        for (std::uint32_t j = 0; j < 3; ++j)
            p->values()[i].set(j, values[i][j]);
    }
    p->header().setParameter(DimHeader::X_TITLE, "Time in [s]", false);
    p->header().setParameter(DimHeader::Y_TITLE, "Location in [m]", false);
    p->header().setParameter(DimHeader::Z_TITLE, "Moisture in [%]", false);
    // Must follow the titles, because the units are taken from their bracketed parts; the "m" of
    // the result checked below depends on it.
    p->header().unitsFromParameters();
    p->selectAll();
    p->updateExtremes();
    p->setHeaderFileName(ZBL::Path("/d/p.out"));
    // The test goes on changing the profile through p after this and never deletes it.
    const int pid = m.add(p);

    struct Case { bool upper, fromBegin; double depth; };
    // The depth is measured from the side where the scan begins. From the front, 15 is crossed
    // halfway between 10 and 20, at 0.05. From the back, the first value below 15 is found at
    // location 0 and the crossing lies 0.2 - 0.05 = 0.15 away. Where the first point scanned is
    // already beyond, the depth is 0.
    const Case cases[] = {{true, true, 0.05}, {true, false, 0.0}, {false, false, 0.15}, {false, true, 0.0}};
    for (const Case & c : cases)
        EXPECT_NEAR(c.depth, front_depth::depthAt(*p, 0, 15, c.upper, c.fromBegin).value(), 1e-12)
            << c.upper << c.fromBegin;
    // nothing beyond: the last point scanned; equal neighbours are not interpolated
    EXPECT_NEAR(0.2, front_depth::depthAt(*p, 1, 15, true, true).value(), 1e-12);
    EXPECT_NEAR(0.2, front_depth::depthAt(*p, 1, 15, true, false).value(), 1e-12);
    // an invalid value is never beyond, and the interpolation falls back to the grid
    p->values()[0].set(1, DimValue());
    // The scan passes the missing value and stops at 30, at 0.2 m. No crossing can be computed
    // against a missing neighbour, so that neighbour's location, 0.1, is the depth.
    EXPECT_NEAR(0.1, front_depth::depthAt(*p, 0, 15, true, true).value(), 1e-12);
    // The value has to be put back, since the depth of 0.05 expected from addFrontDepth needs the
    // crossing between 10 and 20.
    p->values()[0].set(1, DimValue(20.0));

    EXPECT_EQ("/d/p_front.out", front_depth::outputName(*p));
    std::string text;
    const int r = front_depth::addFrontDepth(m, pid, "15", true, true, "/d/p_front.out", text);
    ASSERT_GT(r, 0) << text;
    const Dim2DOutp & depth = *m.data2D(r);
    ASSERT_EQ(2u, depth.size());
    EXPECT_DOUBLE_EQ(3600, depth.xValueAsDouble(1));
    EXPECT_NEAR(0.05, depth.valueAsDouble(0), 1e-12);
    EXPECT_EQ("Penetration depth in [m]", depth.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("m", depth.header().valueUnit().name());
    EXPECT_EQ("/d/p_front.out", depth.name());
    EXPECT_TRUE(depth.isModified());

    // A limit that is not a number and an unknown id both return -1 and must not add a data set.
    const std::size_t count = m.count();
    EXPECT_EQ(-1, front_depth::addFrontDepth(m, pid, "abc", true, true, "x", text));
    EXPECT_EQ("Could not convert 'abc' into value.", text);
    EXPECT_EQ(-1, front_depth::addFrontDepth(m, 999, "15", true, true, "x", text));
    EXPECT_EQ(count, m.count());
}

// --- line length ------------------------------------------------------------------------

TEST(LineLength, LengthsAndSectionTimes) {
    DataManager m;
    Dim2DOutp & line = *m.data2D(addSeries(m, {0, 5, 10}, {0, 2.5, 5}));
    line_length::Lengths l;
    ASSERT_EQ(line_length::LENGTH_DONE, line_length::lengths(line, 0, 2, l));
    // For the normalised length both axes are scaled to 1, so a straight line gives the diagonal,
    // sqrt(2). The full length scales just the x-axis and keeps the rise of 5: sqrt(1 + 25).
    EXPECT_EQ("1.41", line_length::numberText(l.normalised));
    EXPECT_EQ("5.10", line_length::numberText(l.full));
    EXPECT_NEAR(std::sqrt(2.0), l.normalised, 1e-12);
    EXPECT_NEAR(std::sqrt(26.0), l.full, 1e-12);
    // A range that begins and ends at the same point has no step to measure.
    EXPECT_EQ(line_length::LENGTH_ERROR, line_length::lengths(line, 2, 2, l));
    Dim2DOutp & flat = *m.data2D(addSeries(m, {0, 1, 2}, {3, 3, 3}));
    // Constant values have no range to normalise by, which is reported separately from an error.
    EXPECT_EQ(line_length::LENGTH_FLAT, line_length::lengths(flat, 0, 2, l));

    Dim2DOutp & hump = *m.data2D(addSeries(m, {0, 1, 2, 3}, {0, 2, 2, 0}));
    double whole = 0, section = 0;
    line_length::sectionTimes(hump, 0, 3, 1.0, line_length::GREATER, whole, section);
    // The entry is interpolated to 0.5, while the section ends at the last point that meets the
    // condition, at 2. That gives 1.5 and not 2.
    EXPECT_EQ("1.50", line_length::numberText(section));
    EXPECT_EQ("3.00", line_length::numberText(whole));
    line_length::sectionTimes(hump, 0, 3, 1.0, line_length::LESS, whole, section);
    EXPECT_DOUBLE_EQ(0.5, section);      // left at once (not interpolated), entered again at 2.5
    EXPECT_TRUE(line_length::condition(2, 2, line_length::EQUAL));
    EXPECT_TRUE(line_length::condition(2, 2, line_length::LESS_EQUAL));
    EXPECT_FALSE(line_length::condition(2, 2, line_length::GREATER));
}

// A gap in a series (missing values, or not-a-number values read from a
// file) adds no length and never meets the section condition; the
// lengths and times of the points around it stay numbers.
TEST(LineLength, GapsAddNoLengthAndMeetNoCondition) {
    DataManager m;
    const std::vector<double> t{0, 1, 2, 3, 4, 5, 6};
    const std::vector<double> v{0, 2, NaN, NaN, 2, 2, 0};
    Dim2DOutp & missing = *m.data2D(addSeries(m, t, v));
    // The first reference stays in use after this second series is added, so the tests need data
    // sets that keep their address as the manager grows.
    Dim2DOutp & notANumber = *m.data2D(addSeries(m, t, v));
    // Replaces the missing points by present values that are not numbers, giving the second kind
    // of gap. The loop below expects the same results from both.
    for (std::uint32_t i : {2u, 3u})
        notANumber.setValue(i, DimValue(NaN), ZBL::Unit());
    // The selection is 6 long, so a step of 1 is 1/6 on the normalised axis.
    const double dx = 1.0 / 6;
    for (Dim2DOutp * s : {&missing, &notANumber}) {
        line_length::Lengths l;
        ASSERT_EQ(line_length::LENGTH_DONE, line_length::lengths(*s, 0, 6, l));
        // the steps 0-1, 4-5 and 5-6 only: normalised rises of 1, 0, 1
        EXPECT_NEAR((2 * std::hypot(dx, 1.0) + dx) / (3 * dx), l.normalised, 1e-12);
        // The same steps with the real rise of 2. Dividing by the covered part of the axis, 3 of 6
        // steps, scales the length as if there were no gap.
        EXPECT_NEAR((2 * std::hypot(dx, 2.0) + dx) / (3 * dx), l.full, 1e-12);
        double whole = 0, section = 0;
        line_length::sectionTimes(*s, 0, 6, 1.0, line_length::GREATER, whole, section);
        // The whole time runs from first to last point and includes the gap; only the section time
        // leaves it out.
        EXPECT_DOUBLE_EQ(6, whole);
        EXPECT_DOUBLE_EQ(0.5 + 1, section);        // entered at 0.5, again at 4 after the gap
        line_length::sectionTimes(*s, 0, 6, 1.0, line_length::LESS, whole, section);
        EXPECT_DOUBLE_EQ(0.5, section);            // only from the crossing at 5.5; the gap is not below
    }
    // only gaps between known points: no step has a length
    Dim2DOutp & holes = *m.data2D(addSeries(m, {0, 1, 2, 3}, {0, NaN, 2, NaN}));
    line_length::Lengths l;
    // The known values 0 and 2 differ, but they are never neighbours, so not one step can be
    // measured.
    EXPECT_EQ(line_length::LENGTH_FLAT, line_length::lengths(holes, 0, 3, l));
}

// --- time area ----------------------------------------------------------------------------

TEST(TimeArea, PeriodsTotalsAndCommonResults) {
    DataManager m;
    Dim2DOutp & hump = *m.data2D(addSeries(m, {0, 1, 2, 3}, {0, 2, 2, 0}));
    // The arguments after the limit choose below instead of above, then the first and last point
    // of the selection.
    const Time_Periods p = time_area::periodsBeyondLimit(hump, 1, false, 0, 3);
    ASSERT_EQ(1u, p.periodCount());
    // Rising from 0 to 2, the series crosses 1 halfway, at 0.5. The period closes at the last
    // point beyond the limit, at 2, and not at the falling crossing.
    EXPECT_DOUBLE_EQ(0.5, p.periods()[0].first);
    EXPECT_DOUBLE_EQ(2.0, p.periods()[0].second);
    EXPECT_EQ("1.5 h", time_area::figureText(p.totalLength(), p.unitName()));
    EXPECT_EQ("1.5 h", time_area::figureText(p.longestPeriod(false), p.unitName(), true));

    // beyond at the first point: the period starts there, also when the
    // values stay equal for a while
    Dim2DOutp & early = *m.data2D(addSeries(m, {0, 1, 2, 3}, {2, 2, 2, 0}));
    const Time_Periods e = time_area::periodsBeyondLimit(early, 1, false, 0, 3);
    ASSERT_EQ(1u, e.periodCount());
    EXPECT_DOUBLE_EQ(0, e.periods()[0].first);
    EXPECT_DOUBLE_EQ(2, e.periods()[0].second);
    // still beyond at the end of the selection: closed at the selection's last time
    Dim2DOutp & late = *m.data2D(addSeries(m, {0, 1, 2, 3, 4}, {0, 0, 2, 2, 2}));
    const Time_Periods l = time_area::periodsBeyondLimit(late, 1, false, 0, 3);
    ASSERT_EQ(1u, l.periodCount());
    EXPECT_DOUBLE_EQ(1.5, l.periods()[0].first);
    EXPECT_DOUBLE_EQ(3, l.periods()[0].second);
    EXPECT_DOUBLE_EQ(4, time_area::periodsBeyondLimit(late, 1, false, 0, 4).periods()[0].second);
    // below the limit
    const Time_Periods below = time_area::periodsBeyondLimit(hump, 1, true, 0, 3);
    // a first point alone below ends at once (the leaving is not
    // interpolated): only the period from the crossing at 2.5 counts
    ASSERT_EQ(1u, below.periodCount());
    EXPECT_DOUBLE_EQ(2.5, below.periods()[0].first);
    EXPECT_DOUBLE_EQ(0.5, below.totalLength());

    // two series: the common periods in the first series' unit
    Dim2DOutp & days = *m.data2D(addSeries(m, {0, 1.0 / 24, 2.0 / 24, 3.0 / 24}, {5, 5, 0, 0}, "d", "%"));
    const Time_Periods d = time_area::periodsBeyondLimit(days, 1, false, 0, 3);
    std::string total, longest;
    time_area::commonResult(p, d, false, total, longest);
    EXPECT_EQ("0.5 h", total);                 // [0.5, 2] h and [0, 1/24] d share [0.5, 1] h
    // No value of the series reaches 10, so there is no period at all, and the common result is
    // then given as "0 d" although both series are in hours.
    const Time_Periods none = time_area::periodsBeyondLimit(hump, 10, false, 0, 3);
    time_area::commonResult(p, none, false, total, longest);
    EXPECT_EQ("0 d", total);
    EXPECT_EQ("0 d", longest);
    // This series passes 1 at 3.2, after the other one's period has ended at 2. Both have periods
    // but share none, and the zero keeps the first series' unit.
    Dim2DOutp & apart = *m.data2D(addSeries(m, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 5}));
    time_area::commonResult(p, time_area::periodsBeyondLimit(apart, 1, false, 0, 4), false, total, longest);
    EXPECT_EQ("0 h", total);
}

// A gap in a series (a missing value, or a not-a-number read from a file)
// neither counts as beyond the limit nor loses the period after it.
TEST(TimeArea, GapsCloseAndReopenPeriods) {
    DataManager m;
    const std::vector<double> t{0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<double> v{0, 2, 2, NaN, NaN, 2, 2, 0};
    Dim2DOutp & missing = *m.data2D(addSeries(m, t, v));
    Dim2DOutp & notANumber = *m.data2D(addSeries(m, t, v));
    for (std::uint32_t i : {3u, 4u})
        notANumber.setValue(i, DimValue(NaN), ZBL::Unit());
    struct Case { Dim2DOutp * series; bool lower; double limit; std::vector<std::pair<double, double>> periods; };
    // A gap closes a period at the last known point before it, at 2. The next one opens at the
    // first known point after it, at 5, since nothing can be interpolated across the gap.
    const Case cases[] = {
        {&missing, false, 1, {{0.5, 2}, {5, 6}}},
        {&notANumber, false, 1, {{0.5, 2}, {5, 6}}},
        // the gap is not below the limit either
        {&missing, true, 1, {{6.5, 7}}},
        {&notANumber, true, 1, {{6.5, 7}}},
        // a limit below every value: all known points, split by the gap
        {&notANumber, false, -1, {{0, 2}, {5, 7}}},
    };
    for (const Case & c : cases) {
        const Time_Periods p = time_area::periodsBeyondLimit(*c.series, c.limit, c.lower, 0, 7);
        // The counts must agree before the loop indexes both lists.
        ASSERT_EQ(c.periods.size(), p.periodCount()) << c.lower << " " << c.limit;
        for (std::size_t k = 0; k < c.periods.size(); ++k) {
            EXPECT_DOUBLE_EQ(c.periods[k].first, p.periods()[k].first);
            EXPECT_DOUBLE_EQ(c.periods[k].second, p.periods()[k].second);
        }
    }
    // a selection that starts past its end counts nothing
    EXPECT_EQ(0u, time_area::periodsBeyondLimit(missing, 1, false, 9, 7).periodCount());
}

TEST(TimePeriods, TotalsLongestIntersectionAndUnits) {
    // The constructor takes the unit and the range. Without periods the figures are 0 rather than
    // an error.
    Time_Periods empty(ZBL::Unit("d"), 0, 365);
    EXPECT_EQ(0, empty.totalLength());
    EXPECT_EQ(0, empty.longestPeriod(true));
    EXPECT_EQ(0, empty.longestPeriod(false));

    Time_Periods year(ZBL::Unit("d"), 0, 365);
    year.addPeriod(0, 10);
    year.addPeriod(100, 120);
    year.addPeriod(350, 365);
    EXPECT_DOUBLE_EQ(45, year.totalLength());
    // With true, the range is treated as a cycle: the periods touching its end and its start join
    // to 15 + 10 = 25. Without that, the longest is the 20 in the middle.
    EXPECT_DOUBLE_EQ(25, year.longestPeriod(true));
    EXPECT_DOUBLE_EQ(20, year.longestPeriod(false));
    Time_Periods hours(ZBL::Unit("h"), 0, 8760);
    hours.addPeriod(0, 100);
    hours.addPeriod(8660, 8760);
    EXPECT_DOUBLE_EQ(200, hours.longestPeriod(true));
    // a single period over the whole range counts once
    Time_Periods whole(ZBL::Unit("h"), 0, 10);
    whole.addPeriod(0, 10);
    EXPECT_DOUBLE_EQ(10, whole.longestPeriod(true));

    Time_Periods first(ZBL::Unit("h"), 0, 40);
    first.addPeriod(0, 10);
    first.addPeriod(20, 30);
    Time_Periods second(ZBL::Unit("h"), 2, 50);
    second.addPeriod(5, 25);
    const Time_Periods both = Time_Periods::intersection(first, second);
    ASSERT_EQ(2u, both.periodCount());
    // Exact comparison works because the ends are those of the inputs, with no conversion between
    // equal units. The range of the result is the overlap of both ranges, 2 to 40.
    EXPECT_EQ(Time_Periods::Period(5, 10), both.periods()[0]);
    EXPECT_EQ(Time_Periods::Period(20, 25), both.periods()[1]);
    EXPECT_DOUBLE_EQ(2, both.rangeStart());
    EXPECT_DOUBLE_EQ(40, both.rangeEnd());
    Time_Periods touching(ZBL::Unit("h"), 0, 40);
    touching.addPeriod(10, 20);
    // [10, 20] meets the two periods of the first set just in their end points, and a common part
    // without length is not a period.
    EXPECT_EQ(0u, Time_Periods::intersection(first, touching).periodCount());

    Time_Periods converted(hours);
    converted.convertTo(ZBL::Unit("d"));
    EXPECT_EQ("d", converted.unitName());
    EXPECT_NEAR(100.0 / 24, converted.periods()[0].second, 1e-12);
    EXPECT_NEAR(365, converted.rangeEnd(), 1e-12);
    // Converting to the unit already in use must change nothing; a second division would turn 365
    // into about 15.
    converted.convertTo(ZBL::Unit("d"));
    EXPECT_NEAR(365, converted.rangeEnd(), 1e-12);
    // a second set in days meets the first in hours
    Time_Periods inDays(ZBL::Unit("d"), 0, 2);
    inDays.addPeriod(0.25, 1);
    const Time_Periods mixed = Time_Periods::intersection(first, inDays);
    ASSERT_EQ(2u, mixed.periodCount());
    // 0.25 to 1 d is 6 to 24 h, which cuts the first set to [6, 10] and [20, 24]. The result is in
    // the unit of the first argument.
    EXPECT_NEAR(6, mixed.periods()[0].first, 1e-12);
    EXPECT_NEAR(24, mixed.periods()[1].second, 1e-12);

    // The second argument is the reference, so the order matters. Against 0 a small absolute
    // difference is accepted: 1e-7 passes, 1e-5 does not. Otherwise the difference counts relative
    // to the reference, so 0 against 1e-7 is off by 100 %, and 8761 against 8760 by about 1e-4,
    // too much as well.
    EXPECT_TRUE(nearlyEqual(1e-7, 0));
    EXPECT_FALSE(nearlyEqual(0, 1e-7));
    EXPECT_FALSE(nearlyEqual(1e-5, 0));
    EXPECT_TRUE(nearlyEqual(8760 * (1 + 1e-9), 8760));
    EXPECT_FALSE(nearlyEqual(8761, 8760));
}
