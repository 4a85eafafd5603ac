#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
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
