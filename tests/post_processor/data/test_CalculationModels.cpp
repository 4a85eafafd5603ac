// The calculation models behind calculated time series: smoothing, the
// common time grid of two inputs, the moisture and arithmetic models, the
// VTT mould index and wood decay models, the germination isopleths, and the
// binary forms of the models.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "post_processor/data/CalcOne2DSmooth.h"
#include "post_processor/data/CalcTwo2DToAbsoluteAirMoisture.h"
#include "post_processor/data/CalcTwo2DToDewPointTemperature.h"
#include "post_processor/data/CalcTwo2DToDifference.h"
#include "post_processor/data/CalcTwo2DToSum.h"
#include "post_processor/data/CalcTwo2DToVaporPressure.h"
#include "post_processor/data/CalcTwo2DToViitanenMouldIndex.h"
#include "post_processor/data/CalcTwo2DToViitanenWoodDegradation.h"
#include "post_processor/data/DataCreatorFactory.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Isopleths.h"
#include "post_processor/data/JoinTwo2DData.h"

using namespace morvena_data;

namespace {

/// A time series of the given points and units.
std::unique_ptr<Dim2DOutp> series(const std::vector<double> & t, const std::vector<double> & y,
                                  const char * timeUnit = "h", const char * valueUnit = "C")
{
    std::unique_ptr<Dim2DOutp> s(new Dim2DOutp());
    s->setFromVectors(t, y, ZBL::Unit(timeUnit), ZBL::Unit(valueUnit), false);
    return s;
}

/// A constant series at the hours 0 .. n.
std::unique_ptr<Dim2DOutp> constant(double value, int n, const char * valueUnit) {
    std::vector<double> t, y;
    for (int i = 0; i <= n; ++i) {
        t.push_back(i);
        y.push_back(value);
    }
    return series(t, y, "h", valueUnit);
}

std::vector<double> hours(int n) {
    std::vector<double> h;
    for (int i = 0; i <= n; ++i)
        h.push_back(i);
    return h;
}

/// The single value a two-input model computes from one temperature (C) and
/// one relative humidity (%), held over two hours.
double pointValue(CalcTwo2DModelBase & model, double T, double RH) {
    std::unique_ptr<Dim2DOutp> t = constant(T, 1, "C"), rh = constant(RH, 1, "%");
    Dim2DOutp out;
    std::string error;
    EXPECT_EQ(1, model.calculate(*t, *rh, out, error)) << error;
    return out.size() > 0 ? out.value(0).value() : NAN;
}

std::string modelBody(const std::string & form) {
    return form.substr(8);      // after version and type
}

} // namespace

// --- smoothing -------------------------------------------------------------

TEST(CalcOne2DSmooth, MovingAverageAndExponentialSmoothing) {
    struct Case { int window; int trend; double alpha; std::vector<double> y, expected; };
    const std::vector<Case> cases = {
        {3, 0, 0.5, {0, 3, 0, 3, 0}, {0, 1, 2, 1, 0}},          // odd window, ends kept
        {4, 0, 0.5, {0, 0, 4, 0, 0, 0}, {0, 0, 1, 1, 0, 0}},    // even window, half weights at both ends
        {1, 0, 0.5, {1, 5, 2}, {1, 5, 2}},                      // window 1
        {3, 0, 0.5, {1, 5, 2}, {1, 5, 2}},                      // window not smaller than the points
        {-3, 0, 0.5, {1, 5, 2, 7}, {1, 5, 2, 7}},               // negative window
        {0, 0, 0.5, {0, 2, 4}, {0, 1, 2.5}},                    // exponential
        {0, 1, 0.5, {0, 2, 4}, {0, 1, 2}},                      // trend-corrected: 2 * S1[1] - S2[0]
        {0, 1, 0.5, {0, 2}, {0, 1}},                            // trend correction needs three points
        {0, 0, 0.5, {7}, {7}},                                  // one point passes through
        {0, 0, 0.5, {}, {}},                                    // no point: no output
    };
    for (const Case & c : cases) {
        CalcOne2DSmooth model;
        model.setIntParameter(1, c.window, false);
        model.setIntParameter(0, c.trend, false);
        model.setDoubleParameter(0, c.alpha, false);
        std::vector<double> t;
        for (std::size_t i = 0; i < c.y.size(); ++i)
            t.push_back(10.0 * i);
        std::unique_ptr<Dim2DOutp> in = series(t, c.y, "h", "Pa");
        Dim2DOutp out;
        std::string error;
        model.setOutputHeader(*in, out);
        ASSERT_EQ(1, model.calculate(*in, out, error));
        ASSERT_EQ(c.expected.size(), out.size()) << "window " << c.window;
        for (std::uint32_t i = 0; i < out.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.expected[i], out.value(i).value()) << "window " << c.window << " point " << i;
            EXPECT_DOUBLE_EQ(t[i], out.xValue(i).value());
        }
        EXPECT_EQ("Exponential smoothing", out.name());
        EXPECT_EQ(ZBL::Unit("Pa"), out.header().valueUnit());
    }
}

TEST(CalcOne2DSmooth, BinaryFormRoundTripAndMisfit) {
    CalcOne2DSmooth model;
    model.setIntParameter(0, 1, false);
    model.setIntParameter(1, 5, false);
    model.setDoubleParameter(0, 0.1 + 0.2, false);
    model.setParameterName(false, 0, "Factor");
    model.setOutputUnits(ZBL::Unit("h"), ZBL::Unit("Pa"), false);
    std::string form;
    model.serialize(form);

    std::istringstream in(form);
    std::unique_ptr<CalcOne2DModelBase> copy(createOneInputModel(in));
    ASSERT_TRUE(copy);
    EXPECT_EQ(2, copy->modelType());
    EXPECT_EQ(1, copy->intParameter(0));
    EXPECT_EQ(5, copy->intParameter(1));
    EXPECT_EQ(0.1 + 0.2, copy->doubleParameter(0));        // bit-exact
    EXPECT_EQ("Factor", copy->doubleParameterName(0));
    EXPECT_EQ("MovingAverage", copy->intParameterName(1));
    EXPECT_EQ(ZBL::Unit("Pa"), copy->outputUnits().second);
    std::string again;
    EXPECT_EQ(form, copy->serialize(again));

    // one integer parameter too many: refused, the parameters stay
    std::string tooMany = form;
    std::int32_t three = 3;
    std::memcpy(&tooMany[16], &three, 4);           // the integer count
    CalcOne2DSmooth fresh;
    std::istringstream bad(modelBody(tooMany));
    try {
        fresh.deserialize(bad, 1);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::logic_error & e) {
        EXPECT_STREQ("Readed values doesnt fit to calculator model", e.what());
    }
    EXPECT_EQ(0, fresh.intParameter(1));
    EXPECT_EQ(0.5, fresh.doubleParameter(0));

    // a buffer cut anywhere gives no model, never a crash
    for (std::size_t n = 0; n < form.size(); ++n) {
        std::istringstream cut(form.substr(0, n));
        EXPECT_EQ(nullptr, createOneInputModel(cut)) << n;
    }
}

// --- the common time grid ----------------------------------------------------

TEST(CalcTwo2DModelBase, AlignmentOfTwoInputs) {
    std::vector<double> t1, y1, t2, y2;
    for (int i = 0; i <= 10; ++i) {
        t1.push_back(i);
        y1.push_back(10 * i);
        t2.push_back(i + 2);
        y2.push_back(100 + i);
    }
    std::unique_ptr<Dim2DOutp> a = series(t1, y1, "d", "C"), b = series(t2, y2, "d", "C");

    struct Case { double begin, end, step; std::vector<double> grid; };
    const std::vector<Case> cases = {
        {-1, -1, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 8, 1, {3, 4, 5, 6, 7, 8}},
        {-1, 8, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},      // both must be set
        {1, 8, 1, {2, 3, 4, 5, 6, 7, 8}},              // an early begin does not widen the range
    };
    for (const Case & c : cases) {
        CalcTwo2DToSum model;
        model.setBeginTime(c.begin, ZBL::Unit("d"), false);
        model.setEndTime(c.end, ZBL::Unit("d"), false);
        model.setStepSize(c.step, ZBL::Unit("d"), false);
        std::string error;
        ASSERT_TRUE(model.alignInputs(*a, *b, error)) << error;
        EXPECT_EQ(c.grid, model.alignedTimes()) << c.begin << " " << c.end;
        EXPECT_DOUBLE_EQ(10 * c.grid.front(), model.alignedValues1().front());
        EXPECT_DOUBLE_EQ(100 + c.grid.front() - 2, model.alignedValues2().front());
        EXPECT_EQ(ZBL::Unit("d"), model.alignedTimeUnit());
    }

    // a range of 10 d in steps of 3 d: 0, 3, 6, 9
    CalcTwo2DToSum model;
    model.setStepSize(3, ZBL::Unit("d"), false);
    std::string error;
    ASSERT_TRUE(model.alignInputs(*a, *a, error));
    EXPECT_EQ(std::vector<double>({0, 3, 6, 9}), model.alignedTimes());

    // a step of 0, or of another quantity, becomes 1 in input 1's time unit
    for (const char * unit : {"d", "m"}) {
        CalcTwo2DToSum m;
        m.setStepSize(unit == std::string("d") ? 0 : 2, ZBL::Unit(unit), false);
        ASSERT_TRUE(m.alignInputs(*a, *a, error));
        EXPECT_EQ(11u, m.alignedTimes().size());
        EXPECT_EQ("Step size", m.stepSize().name);
        EXPECT_EQ(ZBL::Unit("d"), m.stepSize().IO_unit);
        EXPECT_DOUBLE_EQ(1, m.stepSize().get_IO_value());
    }

    // input 2 in seconds is converted into days before the range is taken
    std::vector<double> seconds;
    for (double d : t2)
        seconds.push_back(d * 86400);
    std::unique_ptr<Dim2DOutp> inSeconds = series(seconds, y2, "s", "C");
    CalcTwo2DToSum s;
    s.setStepSize(1, ZBL::Unit("d"), false);
    ASSERT_TRUE(s.alignInputs(*a, *inSeconds, error));
    EXPECT_EQ(std::vector<double>({2, 3, 4, 5, 6, 7, 8, 9, 10}), s.alignedTimes());

    // no overlap: an empty grid and a reason
    std::unique_ptr<Dim2DOutp> late = series({20, 21}, {1, 2}, "d", "C");
    CalcTwo2DToSum apart;
    EXPECT_FALSE(apart.alignInputs(*a, *late, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(apart.alignedTimes().empty());
    Dim2DOutp out;
    EXPECT_EQ(0, apart.calculate(*a, *late, out, error));

    // times that are not strictly increasing: the spline's reason
    std::unique_ptr<Dim2DOutp> twice = series({0, 1, 1, 2}, {1, 2, 3, 4}, "d", "C");
    EXPECT_FALSE(apart.alignInputs(*a, *twice, error));
    EXPECT_NE(std::string::npos, error.find("strictly monotonic")) << error;
}

TEST(CalcTwo2DModelBase, BinaryFormsOfAllModels) {
    EXPECT_EQ("", twoInputModelName(8));
    EXPECT_EQ("", twoInputModelName(-1));
    EXPECT_EQ("Dewpoint", twoInputModelName(7));

    std::vector<std::unique_ptr<CalcTwo2DModelBase>> models;
    models.emplace_back(new JoinTwo2DData());
    models.emplace_back(new CalcTwo2DToViitanenMouldIndex());
    models.emplace_back(new CalcTwo2DToViitanenWoodDegradation());
    models.emplace_back(new CalcTwo2DToVaporPressure());
    models.emplace_back(new CalcTwo2DToAbsoluteAirMoisture());
    models.emplace_back(new CalcTwo2DToSum());
    models.emplace_back(new CalcTwo2DToDifference());
    models.emplace_back(new CalcTwo2DToDewPointTemperature());
    for (std::size_t type = 0; type < models.size(); ++type) {
        CalcTwo2DModelBase & m = *models[type];
        EXPECT_EQ(static_cast<int>(type), m.modelType());
        m.setBeginTime(2.5, ZBL::Unit("d"), false);
        m.setEndTime(1.0 / 3, ZBL::Unit("a"), false);
        m.setStepSize(30, ZBL::Unit("min"), false);
        for (unsigned i = 0; i < m.intParameterCount(); ++i)
            m.setIntParameter(i, 3, false);
        std::string form;
        m.serialize(form);
        std::istringstream in(form);
        std::unique_ptr<CalcTwo2DModelBase> copy(createTwoInputModel(in));
        ASSERT_TRUE(copy) << type;
        EXPECT_EQ(m.modelType(), copy->modelType());
        EXPECT_EQ(m.endTime().value, copy->endTime().value);
        EXPECT_EQ(ZBL::Unit("min"), copy->stepSize().IO_unit);
        EXPECT_EQ(m.sameInputUnits(), copy->sameInputUnits());
        std::string again;
        EXPECT_EQ(form, copy->serialize(again)) << type;
        for (std::size_t n = 0; n + 1 < form.size(); n += 7) {
            std::istringstream cut(form.substr(0, n));
            EXPECT_EQ(nullptr, createTwoInputModel(cut)) << type << " cut at " << n;
        }
    }

    // version 1 has no flag byte: the flag keeps its constructed value
    CalcTwo2DToSum sum;
    std::string form;
    sum.serialize(form);
    std::string old = modelBody(form.substr(0, form.size() - 1)) + '\x01';
    JoinTwo2DData join;
    std::istringstream in(old);
    join.deserialize(in, 1);
    EXPECT_FALSE(join.sameInputUnits());
    EXPECT_EQ(old.size() - 1, static_cast<std::size_t>(in.tellg()));
}

// --- moisture and arithmetic ------------------------------------------------

TEST(MoistureModels, KnownValues) {
    CalcTwo2DToVaporPressure pv;
    CalcTwo2DToAbsoluteAirMoisture x;
    CalcTwo2DToDewPointTemperature td;
    // p_sat(293.15 K) = 2337.116 Pa (Lowe's polynomial over water)
    EXPECT_NEAR(1168.558, pointValue(pv, 20, 50), 1e-3);
    // 1168.558 / (461.89 * 293.15) * 1000 / 1.205
    EXPECT_NEAR(7.16201, pointValue(x, 20, 50), 1e-5);
    // 0.5^(1/8.02) * 129.8 + 163.35 - 273.15
    EXPECT_NEAR(9.25285, pointValue(td, 20, 50), 1e-5);
    EXPECT_NEAR(20, pointValue(td, 20, 100), 1e-9);
    EXPECT_NEAR(-5, pointValue(td, -5, 100), 1e-9);
    EXPECT_NEAR(163.35 - 273.15, pointValue(td, 20, 0), 1e-9);
    EXPECT_NEAR(124.55 - 273.15, pointValue(td, -5, 0), 1e-9);

    // the output: times in days, the model's unit and texts
    std::unique_ptr<Dim2DOutp> t = constant(20, 48, "C"), rh = constant(50, 48, "%");
    Dim2DOutp out;
    std::string error;
    td.setOutputHeader(*t, *rh, out);
    ASSERT_EQ(1, td.calculate(*t, *rh, out, error));
    EXPECT_EQ(49u, out.size());
    EXPECT_DOUBLE_EQ(2, out.xValue(48).value());
    EXPECT_EQ(ZBL::Unit("d"), out.header().xUnit());
    EXPECT_EQ(ZBL::Unit("C"), out.header().valueUnit());
    EXPECT_EQ("dew point temperature", out.name());
    EXPECT_EQ("Time in [d]", out.header().value(DimHeader::X_TITLE));
    EXPECT_EQ("Dew point temperature in [C]", out.header().value(DimHeader::Y_TITLE));

    // a humidity in "---" and a temperature in K are converted first
    std::unique_ptr<Dim2DOutp> tk = constant(293.15, 1, "K"), fraction = constant(0.5, 1, "---");
    ASSERT_EQ(1, pv.calculate(*tk, *fraction, out, error));
    EXPECT_NEAR(1168.558, out.value(0).value(), 1e-3);

    // a negative humidity has no dew point: an invalid point, no exception
    std::unique_ptr<Dim2DOutp> dropOut = series({0, 1}, {50, -1}, "h", "%");
    ASSERT_EQ(1, td.calculate(*constant(20, 1, "C"), *dropOut, out, error));
    EXPECT_TRUE(out.value(0).isValid());
    EXPECT_FALSE(out.value(1).isValid());

    // inputs of the wrong quantities
    EXPECT_EQ(0, pv.calculate(*rh, *t, out, error));
    EXPECT_EQ("Wrong data units.", error);
}

TEST(ArithmeticModels, SumDifferenceAndJoin) {
    std::unique_ptr<Dim2DOutp> celsius = series({0, 24, 48}, {10, 20, 30}, "h", "C");
    std::unique_ptr<Dim2DOutp> kelvin = series({0, 24, 48}, {274.15, 275.15, 276.15}, "h", "K");
    std::unique_ptr<Dim2DOutp> pascal = series({0, 24, 48}, {1, 2, 3}, "h", "Pa");
    Dim2DOutp out;
    std::string error;

    CalcTwo2DToSum sum;
    ASSERT_EQ(1, sum.calculate(*celsius, *kelvin, out, error)) << error;
    ASSERT_EQ(49u, out.size());
    EXPECT_NEAR(11, out.value(0).value(), 1e-9);       // 10 C + 1 C
    EXPECT_NEAR(33, out.value(48).value(), 1e-9);
    EXPECT_EQ(ZBL::Unit("C"), out.header().valueUnit());

    CalcTwo2DToDifference difference;
    ASSERT_EQ(1, difference.calculate(*celsius, *kelvin, out, error));
    EXPECT_NEAR(27, out.value(48).value(), 1e-9);

    CalcTwo2DToSum refused;
    EXPECT_EQ(0, refused.calculate(*celsius, *pascal, out, error));
    EXPECT_EQ("Wrong data units.", error);

    // the join: input 2 over input 1 in grid order
    JoinTwo2DData join;
    std::unique_ptr<Dim2DOutp> falling = series({0, 24, 48}, {9, 5, 1}, "h", "Pa");
    ASSERT_EQ(1, join.calculate(*falling, *celsius, out, error));
    EXPECT_DOUBLE_EQ(9, out.xValue(0).value());
    EXPECT_DOUBLE_EQ(10, out.value(0).value());
    EXPECT_DOUBLE_EQ(1, out.xValue(48).value());
    EXPECT_EQ(ZBL::Unit("Pa"), out.header().xUnit());
    EXPECT_EQ(ZBL::Unit("C"), out.header().valueUnit());
    join.setOutputHeader(*falling, *celsius, out);
    EXPECT_EQ("Joined data sets id1= " + std::to_string(falling->id()) + "   id2= " + std::to_string(celsius->id()),
              out.name());
}

// --- mould index --------------------------------------------------------------

// The mould model of Hukka and Viitanen (Wood Science and Technology 33
// (1999) 475-485) with the sensitivity classes of Ojanen et al. (Thermal
// Performance of the Exterior Envelopes of Whole Buildings XI, 2010): while
// the humidity lies above the critical one the index grows at
//   dM/dt = k1 k2 / (7 exp(-0.68 ln T - 13.9 ln RH + 66.02))   per week,
// with k2 = 1 - exp(2.3 (M - M_max)); after drying it falls by 0.032 per day
// for the first 6 hours, not at all until 24 hours, then by 0.016 per day.

namespace {

double growthPerHour(double T, double RH) {
    return 1.0 / (7 * std::exp(-0.68 * std::log(T) - 13.9 * std::log(RH) + 66.02)) / 24;
}

} // namespace

TEST(ViitanenMouldIndex, GrowthAndDeclineOfThePublishedModel) {
    CalcTwo2DToViitanenMouldIndex model;       // classes 1, 1, 4
    EXPECT_EQ(1, model.intParameter(0));
    EXPECT_EQ(1, model.intParameter(1));
    EXPECT_EQ(4, model.intParameter(2));

    // 24 hours at 25 C and 97 %: M_max = 1 + 7 x - 2 x^2 with x = 0.85, so
    // k2 stays 1 to 1e-5 and the index grows linearly
    std::vector<double> T(25, 25.0), RH(25, 97.0);
    std::vector<double> M = model.mouldIndex(hours(24), T, RH);
    const double g = growthPerHour(25, 97);
    EXPECT_NEAR(0.0046698, g, 1e-7);
    EXPECT_NEAR(g, M[1], 1e-7);
    EXPECT_NEAR(0.11207, M[24], 1e-5);
    for (int i = 1; i <= 24; ++i)
        EXPECT_NEAR(i * g, M[i], 1e-6);

    // then dry at 25 C and 50 % with the fastest decline (class 1)
    model.setIntParameter(2, 1, false);
    T.assign(25 + 40, 25.0);
    RH.assign(25, 97.0);
    RH.resize(25 + 40, 50.0);
    M = model.mouldIndex(hours(24 + 40), T, RH);
    const double wet = M[24];
    for (int h = 1; h <= 5; ++h)
        EXPECT_NEAR(wet - h * 0.032 / 24, M[24 + h], 1e-12) << h;
    EXPECT_NEAR(0.105407, M[29], 1e-6);
    for (int h = 6; h <= 23; ++h)
        EXPECT_DOUBLE_EQ(M[29], M[24 + h]) << h;
    for (int h = 24; h <= 40; ++h)
        EXPECT_NEAR(M[29] - (h - 23) * 0.016 / 24, M[24 + h], 1e-12) << h;

    // a long dry period ends at 0, never below
    T.assign(25 + 2000, 25.0);
    RH.resize(25 + 2000, 50.0);
    M = model.mouldIndex(hours(24 + 2000), T, RH);
    EXPECT_EQ(0, M.back());
}

TEST(ViitanenMouldIndex, CriticalHumidityClassesAndLimits) {
    CalcTwo2DToViitanenMouldIndex model;
    // RH_crit = -0.00267 T^3 + 0.160 T^2 - 3.13 T + 100 below 20 C
    EXPECT_NEAR(82.03, model.criticalHumidity(10), 1e-9);
    EXPECT_DOUBLE_EQ(80, model.criticalHumidity(25));
    EXPECT_DOUBLE_EQ(99.999, model.criticalHumidity(0));
    EXPECT_DOUBLE_EQ(99.999, model.criticalHumidity(50));
    model.setIntParameter(0, 3, false);
    EXPECT_DOUBLE_EQ(85, model.criticalHumidity(10));
    EXPECT_DOUBLE_EQ(85, model.criticalHumidity(25));
    model.setIntParameter(0, 9, false);                // unknown class: class 1
    EXPECT_NEAR(82.03, model.criticalHumidity(10), 1e-9);

    // at 50 C and above the index stands still; at or below 0 C only the
    // decline acts
    model.setIntParameter(0, 1, false);
    const std::vector<double> T = {25, 25, 55, 55, -5, -5};
    const std::vector<double> RH = {97, 97, 97, 97, 97, 97};
    const std::vector<double> M = model.mouldIndex(hours(5), T, RH);
    EXPECT_GT(M[1], 0);
    EXPECT_EQ(M[1], M[2]);
    EXPECT_EQ(M[1], M[3]);
    EXPECT_NEAR(M[3] - 0.1 * 0.032 / 24, M[4], 1e-12);   // counter at 3 h: early decline, class 4

    // names
    model.setIntParameter(0, 2, false);
    model.setIntParameter(1, 3, false);
    model.setIntParameter(2, 1, false);
    std::unique_ptr<Dim2DOutp> t = constant(25, 1, "C"), rh = constant(97, 1, "%");
    Dim2DOutp out;
    model.setOutputHeader(*t, *rh, out);
    EXPECT_EQ("Mould index M: 2 S: 3 D: 1", out.name());
    EXPECT_EQ("Mould Index", out.header().value(DimHeader::Y_TITLE));
}

TEST(ViitanenMouldIndex, StepsOfAnyLengthAndSensorDropOuts) {
    // one step of a day grows as 24 hourly steps do (k2 = 1 here)
    CalcTwo2DToViitanenMouldIndex model;
    std::unique_ptr<Dim2DOutp> t = series({0, 1}, {25, 25}, "d", "C");
    std::unique_ptr<Dim2DOutp> rh = series({0, 1}, {97, 97}, "d", "%");
    model.setStepSize(1, ZBL::Unit("d"), false);
    Dim2DOutp out;
    std::string error;
    ASSERT_EQ(1, model.calculate(*t, *rh, out, error)) << error;
    ASSERT_EQ(2u, out.size());
    EXPECT_NEAR(24 * growthPerHour(25, 97), out.value(1).value(), 1e-6);
    EXPECT_EQ(ZBL::Unit("%"), out.header().valueUnit());

    // a humidity of 0 or below is an invalid point, not an exception; the
    // index goes on from where it stood
    std::unique_ptr<Dim2DOutp> th = constant(25, 3, "C");
    std::unique_ptr<Dim2DOutp> gap = series({0, 1, 2, 3}, {97, 97, 0, 97}, "h", "%");
    CalcTwo2DToViitanenMouldIndex hourly;
    ASSERT_EQ(1, hourly.calculate(*th, *gap, out, error));
    ASSERT_EQ(4u, out.size());
    EXPECT_FALSE(out.value(2).isValid());
    EXPECT_TRUE(out.value(3).isValid());
    EXPECT_NEAR(2 * growthPerHour(25, 97), out.value(3).value(), 1e-6);

    // wrong inputs
    EXPECT_EQ(0, hourly.calculate(*gap, *th, out, error));
    EXPECT_EQ("Wrong data units.", error);
}

// --- wood decay ----------------------------------------------------------------

// The VTT decay model of Viitanen et al. (Journal of Building Physics 33
// (2010) 201-224): the critical time to activation in months
//   t_crit = (2.3 T + 0.035 RH - 0.024 T RH) / (-42.9 + 0.14 T + 0.45 RH),
// the mass loss rate (-0.0596 + 0.000196 T + 0.000625 RH) % per hour once
// active, and a return to inactivity over two years in dry conditions.

TEST(ViitanenWoodDecay, ActivationAndMassLoss) {
    const double tCrit = CalcTwo2DToViitanenWoodDegradation::criticalTime(20, 97);
    EXPECT_NEAR(2.835 / 3.55 * 720, tCrit, 1e-9);        // 574.986 h
    const double rate = -0.0596 + 0.000196 * 20 + 0.000625 * 97;     // 0.004945 % per hour

    // loss at once (start 2)
    CalcTwo2DToViitanenWoodDegradation model;
    model.setIntParameter(0, 2, false);
    std::vector<double> T(601, 20.0), RH(601, 97.0);
    std::vector<double> ML = model.massLoss(hours(600), T, RH);
    EXPECT_NEAR(0.004945, ML[1], 1e-12);
    EXPECT_NEAR(600 * rate, ML[600], 1e-9);

    // loss from full activation (start 0): nothing until 575 h > t_crit
    model.setIntParameter(0, 0, false);
    ML = model.massLoss(hours(600), T, RH);
    EXPECT_EQ(0, ML[574]);
    EXPECT_NEAR(rate, ML[575], 1e-12);
    EXPECT_NEAR(26 * rate, ML[600], 1e-9);

    // after full activation the activation falls by 1/17520 per dry hour:
    // 30 dry hours are made up by one wet hour (1/574.986 > 30/17520), 31
    // are not
    for (int dry : {30, 31}) {
        std::vector<double> t(576 + dry + 1, 20.0), rh(576, 97.0);
        rh.resize(576 + dry, 90.0);
        rh.push_back(97.0);
        ML = model.massLoss(hours(static_cast<int>(t.size()) - 1), t, rh);
        const double before = ML[ML.size() - 2];
        if (dry == 30)
            EXPECT_NEAR(before + rate, ML.back(), 1e-12);
        else
            EXPECT_EQ(before, ML.back());
    }

    // the activation never falls below 0: after 100 dry hours the wet
    // period needs the same 575 hours as from the start (points 100 to 674)
    std::vector<double> t(100 + 575, 20.0), rh(100, 50.0);
    rh.resize(100 + 575, 97.0);
    ML = model.massLoss(hours(100 + 574), t, rh);
    EXPECT_EQ(0, ML[100 + 573]);
    EXPECT_NEAR(rate, ML[100 + 574], 1e-12);
}

TEST(ViitanenWoodDecay, LimitsStepsAndDropOuts) {
    CalcTwo2DToViitanenWoodDegradation model;
    model.setIntParameter(0, 3, false);
    // the mass loss stops at 100 %
    std::vector<double> ML = model.massLoss({0, 1e6}, {20, 20}, {97, 97});
    EXPECT_EQ(100, ML[1]);
    // too hot for decay (the critical time is negative at 40 C and 100 %)
    EXPECT_LT(CalcTwo2DToViitanenWoodDegradation::criticalTime(40, 100), 0);
    ML = model.massLoss({0, 1, 2}, {40, 40, 40}, {100, 100, 100});
    EXPECT_EQ(0, ML[2]);

    // an invalid point for a humidity at or below 0, the loss goes on
    model.setIntParameter(0, 2, false);
    std::unique_ptr<Dim2DOutp> t = constant(20, 3, "C");
    std::unique_ptr<Dim2DOutp> rh = series({0, 1, 2, 3}, {97, 97, -3, 97}, "h", "%");
    Dim2DOutp out;
    std::string error;
    ASSERT_EQ(1, model.calculate(*t, *rh, out, error)) << error;
    EXPECT_FALSE(out.value(2).isValid());
    EXPECT_NEAR(2 * 0.004945, out.value(3).value(), 1e-12);
    model.setOutputHeader(*t, *rh, out);
    EXPECT_EQ("Wood degradation A: 2", out.name());

    // hourly and daily grids agree on the loss of a wet day
    model.setStepSize(1, ZBL::Unit("d"), false);
    std::unique_ptr<Dim2DOutp> td = series({0, 1}, {20, 20}, "d", "C");
    std::unique_ptr<Dim2DOutp> rhd = series({0, 1}, {97, 97}, "d", "%");
    ASSERT_EQ(1, model.calculate(*td, *rhd, out, error));
    EXPECT_NEAR(24 * 0.004945, out.value(1).value(), 1e-12);
}

// --- isopleths --------------------------------------------------------------------

TEST(Isopleths, TablesOfSubstrateClassOne) {
    const Isopleths iso;
    const std::vector<unsigned> counts = {97, 108, 114, 119, 121, 121};
    const std::vector<double> firstT = {6, 3.25, 1.75, 0.5, 0, 0};
    const std::vector<double> lastRH = {90, 85.001, 82.002, 79.5, 76.995, 74.549};
    double checksum = 0;
    for (int c = 0; c < 6; ++c) {
        const ZBL::LinearSpline curve = iso.curve(1, c);
        ASSERT_EQ(counts[c], curve.size()) << c;
        EXPECT_DOUBLE_EQ(firstT[c], curve.x().front());
        EXPECT_DOUBLE_EQ(30, curve.x().back());
        EXPECT_DOUBLE_EQ(lastRH[c], curve.y().back());
        EXPECT_DOUBLE_EQ(lastRH[c], curve.value(35));      // the end value beyond the table
        for (double rh : curve.y())
            checksum += rh;
    }
    // the sum of all humidities of the published tables
    EXPECT_NEAR(58013.955, checksum, 1e-6);
    EXPECT_DOUBLE_EQ(96.85, iso.curve(1, 5).y().front());
    EXPECT_EQ("Germination within 1 day with heavily polluted surface", iso.curveName(1, 0));
    EXPECT_EQ("Limit for germination with heavily polluted surface", iso.curveName(1, 5));

    // spot values
    EXPECT_TRUE(iso.isAboveCurve(20, 75.7, 1, 5));
    EXPECT_FALSE(iso.isAboveCurve(20, 75.6, 1, 5));
    EXPECT_FALSE(iso.isAboveCurve(20, 75.659, 1, 5));      // on the curve is not above
    EXPECT_TRUE(iso.isAboveCurve(6.125, 99.82, 1, 0));      // (99.998 + 99.64) / 2 = 99.819
    EXPECT_FALSE(iso.isAboveCurve(6.125, 99.818, 1, 0));
    EXPECT_FALSE(iso.isAboveCurve(2, 99.9, 1, 0));          // below 6 C: 99.998

    for (int cls : {0, 2, 3}) {
        EXPECT_TRUE(iso.curve(cls, 0).empty());
        EXPECT_EQ("", iso.curveName(cls, 0));
        EXPECT_FALSE(iso.isAboveCurve(20, 100, cls, 5));
    }
}
