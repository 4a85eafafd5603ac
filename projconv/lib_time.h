#ifndef PROJCONV_LIB_TIME_H
#define PROJCONV_LIB_TIME_H

// Time and date conversion of the converter: seconds from the start of year
// 0 of a calendar of 365-day years without leap years, calendar dates with
// a time of day hh.mm, the date entries of old files, and the current time
// for file headers (from a clock that tests can set).

#include <ctime>
#include <functional>
#include <string>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_read.h"

namespace projconv {

struct DateRecord {
    int         day = 0;
    std::string month;      ///< Month name in the current language (messages 40 to 51).
    int         year = 0;
    int         hour = 0;
    int         minutes = 0;
    double      hhmm = 0;   ///< Hours + minutes / 100.
};

/*! Task 1: fills \a date from \a seconds and returns the seconds left after
    the whole hours; task 8: returns the seconds of \a date. Month names are
    those of the first \a n languages; \a lang is the language written. */
double TimeTrans(Log log, int task, int n, int lang, double seconds, DateRecord & date);

/*! Reads the date entry "<keyword>= d.Month yyyy hh.mm" (any of the
    \a keywords); 0 when it is not found and \a mode allows that. */
double readDateEntry(const std::string & ctx, Log log, int mode, InputFile & f, int n, int lang,
                     const Keys & keywords, DateRecord & date);

/*! The current local time as 24 characters "Www Mmm dd hh:mm:ss yyyy". */
std::string formatCurrentTime();

/*! Sets the clock that formatCurrentTime reads; an empty one restores the
    system clock. */
void setClock(std::function<std::time_t()> clock);

} // namespace projconv

#endif // PROJCONV_LIB_TIME_H
