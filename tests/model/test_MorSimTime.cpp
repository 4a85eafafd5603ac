/*
 * Checks a time value that holds a year and the seconds since that year began. Month and day count
 * from zero, and every year has 365 days, so no case expects a 29 February. The cases build a time
 * from date parts, split it again and print it, so the constructor and decompose must agree on the
 * same month lengths.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "model/MorSimTime.h"

using MORVENA::MorSimTime;

namespace {

struct DateCase {
    int          year;
    unsigned int month, day, secondsOfDay;
    double       expectedSeconds;
};

struct DecomposeCase {
    int     year;
    double  seconds;
    int     expYear, expMonth, expDay, expSecondsOfDay;
};

} // namespace

TEST(MorSimTime, SetSumsMonthsDaysAndSeconds) {
    // Expected seconds are the days before the month plus the day, times 86400, plus the seconds
    // of the day: {2000, 1, 27, 3600} gives (31 + 27) * 86400 + 3600 = 5014800.
    const DateCase cases[] = {
        {2000, 0, 0, 0, 0},
        {2000, 1, 27, 3600, 5014800},        // 31 days of January, 27 days, one hour
        {2000, 11, 30, 86399, 31535999},     // last second of the year
        {2000, 0, 31, 0, 2678400},           // day beyond January runs into February
        {1999, 0, 0, 86400 * 2, 172800},     // seconds beyond a day run on
    };
    for (const DateCase & c : cases) {
        MorSimTime t(c.year, c.month, c.day, c.secondsOfDay);
        EXPECT_EQ(t.year, c.year);
        EXPECT_DOUBLE_EQ(t.seconds, c.expectedSeconds) << c.month << "/" << c.day << "/" << c.secondsOfDay;
    }
}

TEST(MorSimTime, MonthOutOfRangeThrowsAndKeepsTime) {
    MorSimTime t(2005, 3, 2, 10);
    const double before = t.seconds;
    // The range check has to come before any member is written, otherwise the failed call would
    // leave a half-changed time behind.
    try {
        t.set(2000, 12, 0, 0);
        FAIL() << "month 12 accepted";
    }
    catch (const std::out_of_range & ex) {
        EXPECT_EQ(std::string(ex.what()), "[MorSimTime::set]  Month out of range!");
    }
    EXPECT_EQ(t.year, 2005);
    EXPECT_DOUBLE_EQ(t.seconds, before);
    EXPECT_THROW(MorSimTime(2000, 12, 0, 0), std::out_of_range);
}

TEST(MorSimTime, Decompose) {
    // One year is 365 * 86400 = 31536000 seconds, also for 2000, so 63072000 lands on the start of
    // 2002. In the last case 59 days are 31 + 28, which gives month 2, day 0.
    const DecomposeCase cases[] = {
        {2000, 31536000, 2001, 0, 0, 0},
        {2000, 63072000, 2002, 0, 0, 0},
        {2000, 2678400, 2000, 1, 0, 0},      // first of February
        {2000, 2.5, 2000, 0, 0, 2},          // truncated
        {2000, 31535999, 2000, 11, 30, 86399},
        {2000, 5014800, 2000, 1, 27, 3600},
        {2000, 31536000.0 * 1000 + 86400 * 59 + 7, 3000, 2, 0, 7}, // 1 March of year 3000
    };
    for (const DecomposeCase & c : cases) {
        // Members are filled directly, which allows fractions and seconds beyond the end of the
        // year.
        MorSimTime t;
        t.year = c.year;
        t.seconds = c.seconds;
        int y, m, d, s;
        t.decompose(y, m, d, s);
        EXPECT_EQ(y, c.expYear) << c.seconds;
        EXPECT_EQ(m, c.expMonth) << c.seconds;
        EXPECT_EQ(d, c.expDay) << c.seconds;
        EXPECT_EQ(s, c.expSecondsOfDay) << c.seconds;
    }
}

TEST(MorSimTime, SetAndDecomposeAreInverseForEveryDayOfTheYear) {
    const unsigned int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (unsigned int m = 0; m < 12; ++m) {
        for (unsigned int d = 0; d < lengths[m]; ++d) {
            MorSimTime t(2010, m, d, 43210);
            int y, mm, dd, s;
            t.decompose(y, mm, dd, s);
            ASSERT_EQ(y, 2010);
            ASSERT_EQ(mm, static_cast<int>(m));
            ASSERT_EQ(dd, static_cast<int>(d));
            ASSERT_EQ(s, 43210);
        }
    }
}

TEST(MorSimTime, TextForms) {
    // Printed months and days count from one, so month 11, day 0 shows as 01.12. The hour is
    // padded with a blank, not a zero.
    EXPECT_EQ(MorSimTime(2019, 11, 0, 45000).shortDateTimeString(), "01.12.19 12:30:00");
    EXPECT_EQ(MorSimTime(2000, 0, 0, 0).dateTimeString(), " 1 Jan 2000   0:00:00");
    EXPECT_EQ(MorSimTime(2001, 1, 4, 3661).shortDateTimeString(), "05.02.01  1:01:01");
    // a time past the end of the year shows the next year
    MorSimTime t;
    t.year = 2000;
    t.seconds = 31536000 + 86400;
    EXPECT_EQ(t.shortDateTimeString(), "02.01.01  0:00:00");
}
