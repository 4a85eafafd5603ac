/*
 * Checks how a time, held as a year and the seconds since that year began, is built, set, split
 * into a date and turned into text, and how a stop watch measures and prints elapsed time. A year
 * has 365 days, 31536000 seconds, without leap days. The time tests share no state. The exact stop
 * watch test steps a nanosecond counter held in a global, which FakeClock installs before the
 * watch is made and takes out at the end of the test; the last test runs on the real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Exception.h"
#include "base/StopWatch.h"
#include "base/Time.h"
#include "tests/support/ExceptionChecks.h"

using ZBL::Time;
using test_support::exceptionText;


TEST(Time, ConstructionFromYearAndSeconds) {
    // Negative seconds borrow whole years until the rest is no longer negative: -31536001 plus two
    // years gives 31535999 in 1998, while -31536000 needs one year and gives exactly 0.
    const struct { int year; double seconds; int expYear; double expSeconds; } cases[] = {
        {2000, -1, 1999, 31535999},
        {2000, -31536001, 1998, 31535999},
        {2000, -31536000, 1999, 0},
        {2000, 0, 2000, 0},
        {2000, 2.5 * 31536000, 2000, 2.5 * 31536000},   // not folded
        {2000, -0.25, 1999, 31536000 - 0.25},
    };
    for (const auto & c : cases) {
        Time t(c.year, c.seconds);
        EXPECT_EQ(t.year(), c.expYear) << c.seconds;
        EXPECT_EQ(t.seconds(), c.expSeconds) << c.seconds;
    }
    // a huge negative value ends in constant time and keeps the total
    Time t(0, -1e12);
    // Year -31710 with 6560000 seconds makes up this total.
    EXPECT_DOUBLE_EQ(t.year() * 31536000.0 + t.seconds(), -1e12);
}

TEST(Time, NonFiniteSecondsGiveTheInvalidTime) {
    for (double s : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()}) {
        Time t(2000, s);
        EXPECT_FALSE(t.isValid()) << s;
        // The year -1000000 marks an invalid time, whichever non-finite value led to it.
        EXPECT_EQ(t.year(), -1000000);
    }
    // so many years back that the year does not fit
    EXPECT_FALSE(Time(0, -1e300).isValid());
    EXPECT_FALSE(Time().isValid());
}

TEST(Time, SetFromDate) {
    // Month and day count from zero, so the seconds are the lengths of the months before plus the
    // day: (31 + 27) * 86400 = 5011200.
    Time t;
    t.set(2001, 1, 27, 0);  // February 28th
    EXPECT_EQ(t.year(), 2001);
    EXPECT_EQ(t.seconds(), 5011200);
    t.set(2001, 0, 31, 0);  // runs on into February 1st
    EXPECT_EQ(t.seconds(), 31 * 86400);
    t.set(2001, 11, 30, 86399.5);
    EXPECT_EQ(t.seconds(), 31536000 - 0.5);

    const struct { unsigned int month, day; double seconds; const char * text; } failures[] = {
        {12, 0, 0, "Invalid month"},
        {12, 40, 1e9, "Invalid month"},  // checked in this order
        {0, 32, 0, "Invalid day"},
        {0, 0, 86400, "Invalid seconds"},
        {0, 0, std::numeric_limits<double>::quiet_NaN(), "Invalid seconds"},
        {0, 0, -std::numeric_limits<double>::infinity(), "Invalid seconds"},
    };
    for (const auto & f : failures) {
        Time u;
        // A known earlier date, April 4th 1990, shows which parts a failed set has already
        // changed.
        u.set(1990, 3, 3, 3);
        std::string loc;
        EXPECT_EQ(exceptionText([&] { u.set(2005, f.month, f.day, f.seconds); }, &loc), f.text);
        EXPECT_EQ(loc, "[Time::set]");
        EXPECT_EQ(u.year(), 2005);                  // the year stays stored
        EXPECT_EQ(u.seconds(), (31 + 28 + 31 + 3) * 86400.0 + 3);  // the seconds do not
    }
    // the constructor swallows the exception
    Time bad(2001, 12, 0, 0);
    EXPECT_FALSE(bad.isValid());
    Time good(2001, 1, 27, 0);
    EXPECT_EQ(good.seconds(), 5011200);
}

TEST(Time, SetSeconds) {
    Time t(2000, 5.0);
    // The form with seconds alone also resets the year to 0, and like the constructor it does not
    // fold 1e9 seconds into years.
    t.set(1e9);
    EXPECT_EQ(t.year(), 0);
    EXPECT_EQ(t.seconds(), 1e9);
    std::string loc;
    EXPECT_EQ(exceptionText([&] { t.set(-1); }, &loc), "Seconds cannot be negative.");
    EXPECT_EQ(loc, "[Time::set(double seconds)]");
    EXPECT_EQ(exceptionText([&] { t.set(std::nan("")); }), "Seconds cannot be negative.");
    // For infinity the test asks for an exception but leaves its text open.
    EXPECT_NE(exceptionText([&] { t.set(std::numeric_limits<double>::infinity()); }), "<no exception>");
    EXPECT_EQ(t.seconds(), 1e9);
}

TEST(Time, DecomposeDate) {
    // Here whole years are folded out, unlike in the constructor: 90061.5 seconds into 2001 are
    // one day (86400) and 3661.5 seconds, so day index 1.
    const struct { int year; double seconds; int y; unsigned int m, d; double s; } cases[] = {
        {2000, 31536000 + 90061.5, 2001, 0, 1, 3661.5},
        {2000, 0, 2000, 0, 0, 0},
        {2000, 5011200, 2000, 1, 27, 0},
        {2000, 31535999.75, 2000, 11, 30, 86399.75},
        {1999, 3 * 31536000.0 + 59 * 86400.0, 2002, 2, 0, 0},   // March 1st
        {0, 1e15, static_cast<int>(1e15 / 31536000), 0, 0, 0},  // constant time for large values
    };
    for (const auto & c : cases) {
        int y;
        unsigned int m, d;
        double s;
        Time(c.year, c.seconds).decomposeDate(y, m, d, s);
        EXPECT_EQ(y, c.y) << c.seconds;
        // For 1e15 seconds the year alone is compared; the month, day and seconds in that row are
        // fillers.
        if (c.seconds < 1e15) {
            EXPECT_EQ(m, c.m) << c.seconds;
            EXPECT_EQ(d, c.d) << c.seconds;
            EXPECT_EQ(s, c.s) << c.seconds;
        }
    }
    // negative seconds of the day (accepted by set) borrow from the year before
    Time t;
    // One hour before the start of 2000 is December 31st 1999 with 86400 - 3600 = 82800 seconds.
    t.set(2000, 0, 0, -3600);
    int y;
    unsigned int m, d;
    double s;
    t.decomposeDate(y, m, d, s);
    EXPECT_EQ(y, 1999);
    EXPECT_EQ(m, 11u);
    EXPECT_EQ(d, 30u);
    EXPECT_EQ(s, 82800);
}

TEST(Time, Texts) {
    // Texts count days and months from one, although the arguments count from zero. Day and hour
    // are padded with a blank in the long form; the short form pads the day with a zero.
    EXPECT_EQ(Time(2000, 0.0).dateTimeString(), " 1 Jan 2000   0:00:00");
    EXPECT_EQ(Time(2000, 0.0).shortDateTimeString(), "01.01.00  0:00:00");
    EXPECT_EQ(Time(2019, 11, 0, 45000).shortDateTimeString(), "01.12.19 12:30:00");
    EXPECT_EQ(Time(2019, 11, 24, 45000).dateTimeString(), "25 Dec 2019  12:30:00");
    EXPECT_EQ(Time(2000, 31536000 + 90061.5).dateTimeString(), " 2 Jan 2001   1:01:01");

    // Fractions of a second are cut, not rounded, so 86399.99 does not become 24:00:00, and whole
    // days are dropped.
    const struct { double s; const char * text; } tod[] = {
        {0, " 0:00:00"}, {3723, " 1:02:03"}, {86399, "23:59:59"}, {86399.99, "23:59:59"}, {86400 + 61, " 0:01:01"}
    };
    for (const auto & c : tod)
        EXPECT_EQ(Time(0, c.s).timeOfDayString(), c.text) << c.s;
}

TEST(Time, DurationString) {
    // The unit is chosen before the number is rounded: 59.9996 is still below a minute, so it
    // prints as 60.000 s and not as 1.000 min.
    const struct { double s; const char * text; } cases[] = {
        {90, " 1.500 min"}, {3, " 3.000 s"}, {7200, " 2.000 h"}, {59.9996, "60.000 s"}, {31536000, " 1.000 a"},
        {86400 * 1.5, " 1.500 d"}, {-5, "-5.000 s"}, {0.0004, " 0.000 s"}, {1e3 * 31536000, "1000.000 a"},
        {std::numeric_limits<double>::quiet_NaN(), "1.#QNAN s"},
    };
    for (const auto & c : cases)
        EXPECT_EQ(Time::durationString(c.s), c.text) << c.s;
}

TEST(Time, DurationInUnitString) {
    // Blanks follow short unit names here (three after s and h, two after ms), whereas formatTime
    // below adds none.
    EXPECT_EQ(Time::durationInUnitString(90, "min"), " 1.500 min");
    EXPECT_EQ(Time::durationInUnitString(90, "s"), "90.000 s   ");
    EXPECT_EQ(Time::durationInUnitString(0.5, "ms"), "500.000 ms  ");
    EXPECT_EQ(Time::durationInUnitString(7200, "h"), " 2.000 h   ");
    EXPECT_THROW(Time::durationInUnitString(1, "m"), ZBL::Exception);       // not a time unit
    EXPECT_THROW(Time::durationInUnitString(1, "nosuch"), ZBL::Exception);  // not a unit
}

TEST(Time, FormatTime) {
    EXPECT_EQ(ZBL::formatTime(5400, "h"), " 1.500 h");
    EXPECT_EQ(ZBL::formatTime(90, "s"), "90.000 s");
    EXPECT_EQ(ZBL::formatTime(86400 * 2, "d"), " 2.000 d");
    EXPECT_THROW(ZBL::formatTime(1, "m"), ZBL::Exception);
}

TEST(Time, DateRFC2822) {
    // An empty format selects the default date text, which starts with a three-letter weekday and
    // a comma.
    const std::string text = Time::dateRFC2822("");
    EXPECT_GT(text.size(), 20u);
    EXPECT_EQ(text[3], ',');
    EXPECT_EQ(Time::dateRFC2822("%Y").size(), 4u);
    // a text that does not fit into 80 characters gives the empty text
    EXPECT_EQ(Time::dateRFC2822(std::string(100, 'x')), "");
}


namespace {
// The counter is a global because the stop watch takes a plain function, which has no object to
// read the time from.
std::int64_t g_fakeNanoseconds = 0;
std::int64_t fakeCounter() { return g_fakeNanoseconds; }

/*! Installs the fake clock for one test. */
struct FakeClock {
    FakeClock() { ZBL::StopWatch::setCounterFunction(&fakeCounter); g_fakeNanoseconds = 1000; }
    // Without this step the fake counter would stay installed, and RealClockRuns would measure a
    // clock that stands still.
    ~FakeClock() { ZBL::StopWatch::setCounterFunction(nullptr); }
    void advanceMs(double ms) { g_fakeNanoseconds += static_cast<std::int64_t>(ms * 1e6); }
};
} // namespace

TEST(StopWatch, DiffStrings) {
    // The clock must come before the watch, so that the watch takes its start from the fake
    // counter.
    FakeClock clock;
    ZBL::StopWatch w;
    EXPECT_EQ(w.diffString(), "0 ms");
    EXPECT_EQ(w.notificationInterval, 15);
    clock.advanceMs(345.9);
    EXPECT_DOUBLE_EQ(w.difference(), 345.9);
    EXPECT_EQ(w.diffString(), "345 ms");
    EXPECT_EQ(w.diffString(8), "  345 ms");
    // Each step is given as the new total minus the old one, so the elapsed time here is 1500 ms.
    clock.advanceMs(1500 - 345.9);
    EXPECT_EQ(w.diffString(), "1.500 s");
    EXPECT_EQ(w.diffString(9), "  1.500 s");
    clock.advanceMs(90000 - 1500);
    EXPECT_EQ(w.diffString(), "1.500000 min");
    // Passing a width also cuts minutes and hours from six decimals to three; the width covers the
    // unit and pads on the left.
    EXPECT_EQ(w.diffString(11), "  1.500 min");
    EXPECT_EQ(w.diffString(4), "1.500 min");   // the progress line's width: not cut
    clock.advanceMs(2 * 3600000 - 90000);
    EXPECT_EQ(w.diffString(), "2.000000 h");
    EXPECT_EQ(w.diffString(9), "  2.000 h");

    w.lastNotification = 12;
    // A restart takes a new start time and clears lastNotification, so no progress state survives
    // from the run before.
    w.start();
    EXPECT_EQ(w.lastNotification, 0);
    EXPECT_EQ(w.difference(), 0);
}

TEST(StopWatch, RealClockRuns) {
    ZBL::StopWatch w;
    const std::string text = w.diffString();
    EXPECT_EQ(text.substr(text.size() - 3), " ms");
    double last = w.difference();
    EXPECT_GE(last, 0);
    for (int i = 0; i < 1000; ++i) {
        const double d = w.difference();
        EXPECT_GE(d, last);  // monotonic
        last = d;
    }
}
