#ifndef MODEL_MORSIMTIME_H
#define MODEL_MORSIMTIME_H

#include <string>

namespace MORVENA {

/*! A point in simulated time: a year and the seconds since the start of that
    year, in the simulation calendar of 365-day years without leap days.

    Months and days are counted from 0 in every operation: month 0 is
    January, day 0 the first day of a month. The month lengths, January
    first, are 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30 and 31 days.
*/
class MorSimTime {
public:
    static const unsigned int SECONDS_PER_DAY  = 86400;
    static const unsigned int SECONDS_PER_YEAR = 31536000;

    /*! Year 0, second 0. */
    MorSimTime() = default;

    /*! The time of the given date and time of day (see set()). */
    MorSimTime(int year, unsigned int month, unsigned int day, unsigned int secondsOfDay);

    /*! Sets the time to the date and time of day. Day and seconds have no
        upper limit: they run on into the following days and months. The
        seconds of the year are summed in unsigned 32-bit arithmetic.
        Throws std::out_of_range "[MorSimTime::set]  Month out of range!" when
        month is greater than 11; the time is then unchanged. */
    void set(int year, unsigned int month, unsigned int day, unsigned int secondsOfDay);

    /*! Splits the time into year, month, day and the seconds of the day
        (truncated to whole seconds). Whole years of seconds are carried into
        the year; a time that is not a number counts as the start of the
        year. */
    void decompose(int & year, int & month, int & day, int & secondsOfDay) const;

    /*! Date and time as ZBL::Time::dateTimeString() writes it, for example
        " 1 Jan 2000   0:00:00". */
    std::string dateTimeString() const;

    /*! Short date and time as ZBL::Time::shortDateTimeString() writes it,
        for example "01.12.19 12:30:00". */
    std::string shortDateTimeString() const;

    int     year = 0;       ///< The calendar year.
    double  seconds = 0;    ///< Seconds since the start of the year.
};

} // namespace MORVENA

#endif // MODEL_MORSIMTIME_H
