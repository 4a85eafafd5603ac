#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/BinaryStream.h"
#include "base/Exception.h"
#include "base/LinearSpline.h"
#include "base/MessageHandler.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"

using ZBL::LinearSpline;
using test_support::exceptionText;


TEST(LinearSpline, DefaultState) {
    LinearSpline s;
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.size(), 0u);
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.extrapolationMethod, LinearSpline::Constant);
    std::string loc;
    EXPECT_EQ(exceptionText([&] { s.slope(1); }, &loc), "Linear spline not properly initialized!");
    EXPECT_EQ(loc, "[LinearSpline::value]");
}

TEST(LinearSpline, DuplicateRemovalWarnings) {
    struct Case {
        std::vector<double> x, y;
        std::vector<double> keptX, keptY;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{1, 1, 2}, {5, 6, 7}, {1, 2}, {5, 7},
         {"Duplicate x-value 1 found (and skipped).",
          "Skipped a total of 1 values because of duplicate x-values."}},
        {{1, 2, 2}, {5, 6, 7}, {1, 2}, {5, 7},
         {"Duplicate x-value 2 found (and skipped).",
          "Duplicate x-value found at the end. End y value 7 copied to the new spline (old y value: 6.",
          "Skipped a total of 1 values because of duplicate x-values."}},
        {{1, 1, 1, 2}, {5, 6, 7, 8}, {1, 2}, {5, 8},
         {"Duplicate x-value 1 found (and skipped).",
          "Skipped a total of 2 values because of duplicate x-values."}},
        // two separate runs give one warning each; an equal end y gives no end warning
        {{1, 1, 2, 3, 3}, {5, 6, 7, 8, 8}, {1, 2, 3}, {5, 7, 8},
         {"Duplicate x-value 1 found (and skipped).",
          "Duplicate x-value 3 found (and skipped).",
          "Skipped a total of 2 values because of duplicate x-values."}},
        {{0, 0.5, 1}, {1, 2, 3}, {0, 0.5, 1}, {1, 2, 3}, {}},
    };
    for (const Case & c : cases) {
        test_support::MessageCapture collector;
        LinearSpline s;
        s.setValues(c.x, c.y);
        EXPECT_TRUE(s.valid);
        EXPECT_EQ(s.x(), c.keptX);
        EXPECT_EQ(s.y(), c.keptY);
        EXPECT_EQ(collector.texts(), c.messages);
        for (const auto & e : collector.entries) {
            EXPECT_EQ(e.type, ZBL::MSG_WARNING);
            EXPECT_EQ(e.level, 3);
            EXPECT_EQ(e.functionId, "[LinearSpline::eliminateConsecutive]");
        }
    }
}

TEST(LinearSpline, SetValuesErrors) {
    LinearSpline s;
    std::string loc;
    EXPECT_EQ(exceptionText([&] { s.setValues({1, 2}, {1}); }, &loc), "X and Y vector size mismatch.");
    EXPECT_EQ(loc, "[LinearSpline::setValues]");
    EXPECT_EQ(exceptionText([&] { s.setValues({}, {}); }), "Input vectors are empty.");
}

TEST(LinearSpline, NotMonotonicLeavesSplineInvalid) {
    test_support::MessageCapture collector;
    LinearSpline s;
    s.setValues({1, 3, 2}, {1, 2, 3});
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(s.x(), (std::vector<double>{1, 3, 2}));  // points are stored
    ASSERT_EQ(collector.entries.size(), 1u);
    EXPECT_EQ(collector.entries[0].text,
              "Error while makeSpline in setValues. X values are not strictly monotonic increasing (at position/index 1).");
    EXPECT_EQ(collector.entries[0].functionId, "[LinearSpline::setValues]");
    EXPECT_EQ(collector.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(exceptionText([&] { s.slope(1.5); }), "Linear spline not properly initialized!");

    // a not-a-number abscissa is not accepted as increasing
    std::string err;
    s.setValues({0, 1, 2}, {0, 1, 2});
    LinearSpline t;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> xs{0, nan, 2}, ys{0, 1, 2};
    t.setValues(xs.begin(), xs.end(), ys.begin());
    EXPECT_FALSE(t.makeSpline(err));
    EXPECT_EQ(err, "X values are not strictly monotonic increasing (at position/index 0).");
}

TEST(LinearSpline, MakeSplineDimensions) {
    LinearSpline s;
    std::string err;
    EXPECT_FALSE(s.makeSpline(err));
    EXPECT_EQ(err, "Invalid vector dimensions.");
    // the range form performs no checks and leaves the spline invalid
    std::vector<double> xs{0, 1, 1}, ys{1, 2};
    s.setValues(xs.begin(), xs.begin() + 2, ys.begin());
    EXPECT_FALSE(s.valid);
    // evaluation does not need the slopes: also before makeSpline
    s.extrapolationMethod = LinearSpline::Linear;
    EXPECT_EQ(s.value(2), 3);
    EXPECT_EQ(s.value(0.5), 1.5);
    EXPECT_TRUE(s.makeSpline(err));
    EXPECT_TRUE(s.valid);
    EXPECT_EQ(s.value(2), 3);

    // a spline without points refuses evaluation instead of reading outside its vectors
    LinearSpline empty;
    EXPECT_EQ(exceptionText([&] { empty.value(1); }), "Linear spline has no points.");
    EXPECT_EQ(exceptionText([&] { empty.stepValue(1); }), "Linear spline has no points.");
}

TEST(LinearSpline, OnePoint) {
    LinearSpline s;
    s.setValues({3}, {7});
    EXPECT_TRUE(s.valid);
    for (double x : {-100.0, 3.0, 100.0}) {
        EXPECT_EQ(s.value(x), 7);
        EXPECT_EQ(s.stepValue(x), 7);
        EXPECT_EQ(s.slope(x), 0);
    }
}

TEST(LinearSpline, ValueAndExtrapolation) {
    LinearSpline s;
    s.setValues({0, 10}, {0, 10});
    EXPECT_EQ(s.value(-5), 0);
    EXPECT_EQ(s.value(15), 10);
    EXPECT_EQ(s.value(2.5), 2.5);
    s.extrapolationMethod = LinearSpline::Linear;
    EXPECT_EQ(s.value(-5), -5);
    EXPECT_EQ(s.value(15), 15);
    EXPECT_EQ(s.value(2.5), 2.5);

    // table points are hit exactly
    LinearSpline t;
    const std::vector<double> x{0.1, 0.3, 0.7, 1.1, 2.9};
    const std::vector<double> y{1.0 / 3, 2.0 / 7, -5.1, 0.2, 1e-9};
    t.setValues(x, y);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(t.value(x[i]), y[i]);
    EXPECT_NEAR(t.value(0.5), (2.0 / 7 - 5.1) / 2, 1e-14);
}

TEST(LinearSpline, StepValueAndSlope) {
    LinearSpline s;
    s.setValues({0, 1, 2}, {1, 2, 4});
    const struct { double x, step, slope; } cases[] = {
        {0.5, 1, 1}, {1, 2, 1}, {1.5, 2, 2}, {3, 4, 2}, {5, 4, 2}, {-1, 1, 1}, {-3, 1, 1}, {0, 1, 1}, {2, 4, 2}
    };
    for (const auto & c : cases) {
        EXPECT_EQ(s.stepValue(c.x), c.step) << "x = " << c.x;
        EXPECT_EQ(s.slope(c.x), c.slope) << "x = " << c.x;
    }
    // middle intervals of a longer table
    LinearSpline t;
    t.setValues({0, 1, 2, 3, 4}, {0, 1, 3, 6, 10});
    EXPECT_EQ(t.slope(2.5), 3);
    EXPECT_EQ(t.slope(2), 2);
    EXPECT_EQ(t.slope(3.5), 4);
}

TEST(LinearSpline, ExtrapolationMethodResetBySetValuesNotByRead) {
    LinearSpline s;
    s.extrapolationMethod = LinearSpline::Linear;
    s.setValues({0, 1}, {0, 1});
    EXPECT_EQ(s.extrapolationMethod, LinearSpline::Constant);
    s.extrapolationMethod = LinearSpline::Linear;
    s.read("0 1 2", "0 1 2");
    EXPECT_EQ(s.extrapolationMethod, LinearSpline::Linear);
    s.clear();
    EXPECT_EQ(s.extrapolationMethod, LinearSpline::Constant);
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(s.valid);
}

TEST(LinearSpline, ReadChecks) {
    LinearSpline s;
    s.setValues({5, 6}, {7, 8});
    std::string err;
    EXPECT_FALSE(s.read("1 2 3", "1 2", &err));
    EXPECT_EQ(err, "Number of x [3] and y [2] values differs!");
    EXPECT_EQ(s.x(), (std::vector<double>{5, 6}));  // unchanged
    EXPECT_TRUE(s.valid);
    EXPECT_FALSE(s.read("abc", "1 2", &err));
    EXPECT_EQ(err, "Missing data to read!");
    EXPECT_FALSE(s.read("", "", nullptr));

    // reading stops at the first non-number
    EXPECT_TRUE(s.read("1 2 x 3", " 4\t5\r\n", &err));
    EXPECT_EQ(s.x(), (std::vector<double>{1, 2}));
    EXPECT_EQ(s.y(), (std::vector<double>{4, 5}));

    std::string loc;
    EXPECT_EQ(exceptionText([&] { s.read("3 2", "1 1"); }, &loc),
              "X values are not strictly monotonic increasing (at position/index 0).");
    EXPECT_EQ(loc, "[LinearSpline::read]");
    EXPECT_FALSE(s.valid);
    EXPECT_EQ(exceptionText([&] { s.read("", "1"); }), "Missing data to read!");

    test_support::MessageCapture collector;
    EXPECT_TRUE(s.read("1 1 2", "1 2 3", nullptr));
    EXPECT_EQ(s.x(), (std::vector<double>{1, 2}));
    EXPECT_EQ(collector.entries.size(), 2u);
}

TEST(LinearSpline, WriteAndReadBack) {
    LinearSpline s;
    s.setValues({0, 0.5, 1e-7}, {10, -2.25, 3});  // not monotonic: writing does not care
    s.setValues({0, 0.5, 20}, {10, -2.25, 3});
    std::ostringstream os;
    s.write(os, 2);
    EXPECT_EQ(os.str(),
              "  0                0.5              20               \n"
              "  10               -2.25            3                \n");
    // the stream's alignment is left as it was
    os.str("");
    os << std::setw(4) << 1;
    EXPECT_EQ(os.str(), "   1");

    std::istringstream is(std::string(
              "  0                0.5              20               \n"
              "  10               -2.25            3                \n"));
    std::string xl, yl;
    std::getline(is, xl);
    std::getline(is, yl);
    LinearSpline r;
    r.read(xl, yl);
    EXPECT_EQ(r.x(), s.x());
    EXPECT_EQ(r.y(), s.y());

    // a not-a-number is written as "1.#QNAN" in its field and read back
    s.setValues({0, 1}, {std::numeric_limits<double>::quiet_NaN(), 1});
    os.str("");
    s.write(os, 0);
    EXPECT_EQ(os.str(),
              "0                1                \n"
              "1.#QNAN          1                \n");
    r.read("0 1", "1.#QNAN 1");
    EXPECT_TRUE(std::isnan(r.y()[0]));
}

TEST(LinearSpline, BinaryRoundTripAndLimit) {
    LinearSpline s;
    s.setValues({0, 1, 2.5}, {3, 4, 5});
    std::stringstream ss;
    s.writeBinary(ss);
    EXPECT_EQ(ss.str().size(), 2 * 4 + 6 * 8u);

    LinearSpline r;
    r.readBinary(ss);
    EXPECT_EQ(r.x(), s.x());
    EXPECT_EQ(r.y(), s.y());
    EXPECT_FALSE(r.valid);  // nothing recomputed
    std::string err;
    EXPECT_TRUE(r.makeSpline(err));
    EXPECT_EQ(r.slope(2), 2.0 / 3);

    // 10001 values are refused, the spline stays unchanged
    std::stringstream big;
    ZBL::write_vector_binary(big, std::vector<double>(10001, 1.0));
    ZBL::write_vector_binary(big, std::vector<double>(1, 1.0));
    std::string loc;
    EXPECT_EQ(exceptionText([&] { r.readBinary(big); }, &loc), "Vector length exceeds given maximum!");
    EXPECT_EQ(r.x(), s.x());

    // exactly 10000 values are accepted
    std::stringstream ok;
    std::vector<double> xs(10000);
    for (std::size_t i = 0; i < xs.size(); ++i)
        xs[i] = static_cast<double>(i);
    ZBL::write_vector_binary(ok, xs);
    ZBL::write_vector_binary(ok, xs);
    r.readBinary(ok);
    EXPECT_EQ(r.size(), 10000u);
    // the slopes still belong to the three points read before: refused, not
    // read outside the slope vector
    EXPECT_EQ(exceptionText([&] { r.slope(5000.5); }, &loc), "Linear spline not properly initialized!");
    EXPECT_EQ(loc, "[LinearSpline::value]");
    EXPECT_TRUE(r.makeSpline(err));
    EXPECT_EQ(r.slope(5000.5), 1.0);

    // a damaged file with more x than y values is not evaluated
    std::stringstream damaged;
    ZBL::write_vector_binary(damaged, std::vector<double>{0, 1, 2});
    ZBL::write_vector_binary(damaged, std::vector<double>{5});
    r.readBinary(damaged);
    EXPECT_EQ(exceptionText([&] { r.value(1.5); }), "Linear spline not properly initialized!");
    EXPECT_EQ(exceptionText([&] { r.stepValue(1.5); }), "Linear spline not properly initialized!");
    EXPECT_EQ(exceptionText([&] { r.slope(1.5); }), "Linear spline not properly initialized!");
}

TEST(LinearSpline, CopiesAreIndependent) {
    LinearSpline a;
    a.setValues({0, 1}, {0, 1});
    LinearSpline b(a);
    a.setValues({0, 1}, {0, 5});
    EXPECT_EQ(b.value(0.5), 0.5);
    EXPECT_EQ(a.value(0.5), 2.5);
    b = a;
    EXPECT_EQ(b.slope(0.5), 5);
}

namespace {

// Values of a fresh copy (a copy starts its look-ups without a remembered
// interval, so it searches the whole table).
double freshValue(const LinearSpline & s, double x) {
    const LinearSpline copy(s);
    return copy.value(x);
}

double freshStep(const LinearSpline & s, double x) {
    const LinearSpline copy(s);
    return copy.stepValue(x);
}

// 40 points with unequal intervals and a wavy y, into s, x and y.
void wavyTable(LinearSpline & s, std::vector<double> & x, std::vector<double> & y) {
    for (int i = 0; i < 40; ++i) {
        x.push_back(0.1 * i + 0.001 * i * i);
        y.push_back(std::sin(0.3 * i) + 0.01 * i);
    }
    s.setValues(x, y);
}

} // namespace

// The look-up starts at the interval of the previous one: whatever the order
// of the arguments (steps to the neighbour intervals, jumps, table points,
// outside the table, not-a-number), every value is the one a fresh search
// gives, to the bit.
TEST(LinearSpline, RememberedIntervalGivesSameValues) {
    LinearSpline s;
    std::vector<double> x, y;
    wavyTable(s, x, y);
    std::vector<double> args;
    for (double v = -0.2; v < 6; v += 0.013)      // forward, mostly within an interval or the next
        args.push_back(v);
    for (double v = 6; v > -0.2; v -= 0.029)      // backward
        args.push_back(v);
    for (int i = 0; i < 200; ++i)                 // jumps
        args.push_back(x[(i * 17) % 40] + (i % 3 - 1) * 1e-3);
    for (double xi : x) {                         // table points and their neighbours in turn
        args.push_back(xi);
        args.push_back(std::nextafter(xi, -1e9));
        args.push_back(std::nextafter(xi, 1e9));
    }
    args.push_back(std::numeric_limits<double>::quiet_NaN());
    args.push_back(x.back());
    args.push_back(x.front());
    for (LinearSpline::ExtrapolationMethod m : {LinearSpline::Constant, LinearSpline::Linear}) {
        s.extrapolationMethod = m;
        for (double a : args) {
            const double v = s.value(a);
            const double f = freshValue(s, a);
            if (std::isnan(f))
                EXPECT_TRUE(std::isnan(v)) << "x = " << a;
            else
                EXPECT_EQ(v, f) << "x = " << a;
            EXPECT_EQ(s.stepValue(a), freshStep(s, a)) << "x = " << a;
        }
    }
}

// Callers may keep their own remembered interval, one per evaluation point
// (two points here, moving in opposite directions and evaluated in turn, and
// hints left stale or out of range): every value is that of a fresh search,
// to the bit, and each hint ends next to its own point's interval.
TEST(LinearSpline, CallerIntervalsGiveSameValues) {
    LinearSpline s;
    std::vector<double> x, y;
    wavyTable(s, x, y);
    for (LinearSpline::ExtrapolationMethod m : {LinearSpline::Constant, LinearSpline::Linear}) {
        s.extrapolationMethod = m;
        std::size_t up = 0, down = 0;
        for (int i = 0; i < 600; ++i) {
            const double a = -0.2 + 0.011 * i;
            const double b = 6.3 - 0.017 * i;
            EXPECT_EQ(s.value(a, up), freshValue(s, a)) << "x = " << a;
            EXPECT_EQ(s.value(b, down), freshValue(s, b)) << "x = " << b;
            EXPECT_EQ(s.value(b, nullptr), freshValue(s, b)) << "x = " << b;
        }
        for (std::size_t stale : {std::size_t(1), std::size_t(20), std::size_t(39), std::size_t(40),
                                  std::size_t(1000), static_cast<std::size_t>(-1)}) {
            for (double a : {x[0], x[1], 0.5 * (x[20] + x[21]), x[39], x[39] + 1, x[0] - 1}) {
                std::size_t hint = stale;
                EXPECT_EQ(s.value(a, hint), freshValue(s, a)) << "x = " << a << ", hint " << stale;
                std::size_t again = hint;
                EXPECT_EQ(s.value(a, &again), freshValue(s, a));
            }
        }
    }
    // a hint stays in the table after its points were replaced by fewer
    std::size_t hint = 0;
    EXPECT_EQ(s.value(x[35], hint), y[35]);
    s.setValues({0, 2}, {0, 1});
    EXPECT_EQ(s.value(1, hint), 0.5);
}

// Points replaced after a look-up (fewer of them, read without preparation):
// the remembered interval is checked against the new points, never used blindly.
TEST(LinearSpline, RememberedIntervalAfterNewPoints) {
    LinearSpline s;
    s.setValues({0, 1, 2, 3, 4, 5, 6, 7}, {0, 10, 20, 30, 40, 50, 60, 70});
    EXPECT_EQ(s.value(6.5), 65);
    LinearSpline shorter;
    shorter.setValues({0, 2}, {0, 1});
    std::stringstream bin;
    shorter.writeBinary(bin);
    s.readBinary(bin);
    EXPECT_EQ(s.value(1), 0.5);
    EXPECT_EQ(s.value(6.5), 1);
    const std::vector<double> x{5, 6}, y{1, 2};
    s.setValues(x.begin(), x.end(), y.begin());
    EXPECT_EQ(s.value(5.5), 1.5);
}

// Several threads evaluating one spline at once (the remembered interval is
// shared) all get the right values.
TEST(LinearSpline, ConcurrentLookUps) {
    LinearSpline s;
    std::vector<double> x, y;
    for (int i = 0; i <= 1000; ++i) {
        x.push_back(i);
        y.push_back(2.0 * i);
    }
    s.setValues(x, y);
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&s, &wrong, t]() {
            for (int i = 0; i < 200000; ++i) {
                const double a = static_cast<double>((static_cast<long long>(i) * (t + 3) * 7919) % 1000000) * 1e-3;
                if (std::fabs(s.value(a) - 2 * a) > 1e-9)
                    ++wrong[static_cast<std::size_t>(t)];
            }
        });
    for (std::thread & th : threads)
        th.join();
    for (int w : wrong)
        EXPECT_EQ(w, 0);
}
