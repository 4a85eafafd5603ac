#ifndef BASE_TIME_H
#define BASE_TIME_H

#include <string>

namespace ZBL {

/*! Calendar time of the simulation: a year and the seconds since the start of
    that year, in a calendar of 365-day years without leap days.
    Months and days are counted from zero (month 0 is January, day 0 the first
    day of the month); texts show them plus one.
    The year -1000000 marks an invalid time.
*/
class Time {
public:
    /*! Year that marks an invalid time. */
    static const int INVALID_YEAR = -1000000;
    static const int SECONDS_PER_DAY = 86400;
    static const int SECONDS_PER_YEAR = 31536000;

    /*! The invalid time. */
    Time() = default;
    /*! Year and seconds; negative seconds are folded into earlier years. A
        non-finite number of seconds, or one that leads out of the range of
        years, gives the invalid time. */
    Time(int year, double seconds);
    /*! From a date; gives the invalid time (without throwing) when the
        checks of set() fail. */
    Time(int year, unsigned int month, unsigned int day, double secondsOfDay);

    /*! Year 0 and the given seconds. Throws ZBL::Exception for a negative
        or not-a-number value ("Seconds cannot be negative.") and for infinity;
        the time is then unchanged. */
    void set(double seconds);
    /*! Sets year, month, day and seconds of the day. The year is stored
        first and stays stored when a check fails: throws ZBL::Exception
        "Invalid month" (month >= 12), "Invalid day" (day >= 32) or "Invalid
        seconds" (not below 86400, or not finite). A day beyond the month's
        end runs on into the following months. */
    void set(int year, unsigned int month, unsigned int day, double secondsOfDay);

    /*! Splits the time into year, month, day and seconds of the day; whole
        years of seconds are carried into the year. */
    void decomposeDate(int & year, unsigned int & month, unsigned int & day, double & secondsOfDay) const;

    /*! Time of day as 8 characters, hour blank-padded: " 1:02:03". */
    std::string timeOfDayString() const;
    /*! Date and time, e.g. " 1 Jan 2000   0:00:00". */
    std::string dateTimeString() const;
    /*! Short date and time, e.g. "01.12.19 12:30:00". */
    std::string shortDateTimeString() const;

    /*! Duration with a suitable unit (s, min, h, d, a): " 1.500 min". */
    static std::string durationString(double seconds);
    /*! Duration converted into the named unit: "500.000 ms  ". Throws the
        exceptions of the unit list for an unknown or unrelated unit. */
    static std::string durationInUnitString(double seconds, const std::string & unitName);
    /*! The current local time formatted with strftime (default format
        "%a, %d %b %Y %H:%M:%S %z"); empty when the text would not fit into 80
        characters. */
    static std::string dateRFC2822(const std::string & format);

    int year() const { return m_year; }
    double seconds() const { return m_seconds; }
    /*! False for the invalid time. */
    bool isValid() const { return m_year != INVALID_YEAR; }

private:
    int     m_year = INVALID_YEAR;  ///< Year; INVALID_YEAR marks an invalid time.
    double  m_seconds = 0;          ///< Seconds since the start of the year.
};

/*! \a seconds converted into the unit \a unitName, written in fixed
    notation with three decimals in a field of 6 characters, then a blank
    and the unit name: formatTime(5400, "h") gives " 1.500 h". Throws the
    exceptions of the unit list for an unknown unit or one that is no time
    unit. */
std::string formatTime(double seconds, const std::string & unitName);

} // namespace ZBL

#endif // BASE_TIME_H
