#include "base/Time.h"

#include <cmath>
#include <ctime>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/StringUtils.h"
#include "base/Unit.h"
#include "base/UnitList.h"

namespace ZBL {

namespace {

const double SECONDS_PER_DAY = Time::SECONDS_PER_DAY;
const double SECONDS_PER_YEAR = Time::SECONDS_PER_YEAR;

/*! Month lengths in seconds, January first. */
const double MONTH_SECONDS[12] = {
    2678400, 2419200, 2678400, 2592000, 2678400, 2592000,
    2678400, 2678400, 2592000, 2678400, 2592000, 2678400
};

const char * const MONTH_NAMES[12] = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"
};

/*! Splits seconds (finite) into whole years and the rest in [0, 31536000).
    Computed with fmod, so that any magnitude takes constant time. */
void splitYears(double seconds, double & wholeYears, double & rest) {
    rest = std::fmod(seconds, SECONDS_PER_YEAR);   // exact, sign of seconds
    wholeYears = std::round((seconds - rest) / SECONDS_PER_YEAR);
    if (rest < 0) {
        rest += SECONDS_PER_YEAR;
        wholeYears -= 1;
    }
    else if (rest == 0) {
        rest = 0; // no negative zero
    }
}

/*! Number in fixed notation with 3 decimals, right-aligned in width places;
    a not-a-number is written "1.#QNAN". */
std::string fixed3(double value, int width) {
    std::string text;
    appendFixed(text, value, 3, width);
    return text;
}

/*! Appends "hh:mm:ss" of \a t whole seconds of a day, the hours
    right-aligned in two places with a blank. */
void appendTimeOfDay(std::string & out, long long t) {
    appendInteger(out, t / 3600, 2, ' ');
    out += ':';
    appendInteger(out, (t % 3600) / 60, 2, '0');
    out += ':';
    appendInteger(out, t % 60, 2, '0');
}

/*! Whole seconds of \a seconds modulo one day, in [0, 86400). */
long long secondsOfTheDay(double seconds) {
    // fmod keeps huge values in range
    long long t = static_cast<long long>(std::trunc(std::fmod(seconds, SECONDS_PER_DAY)));
    if (t < 0)
        t += Time::SECONDS_PER_DAY;
    return t;
}

/*! Number of characters of a UTF-8 text. */
std::size_t utf8Length(const std::string & text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace


Time::Time(int year, double seconds) {
    if (!std::isfinite(seconds))
        return; // stays the invalid time
    double wholeYears = 0;
    double rest = seconds;
    // non-negative seconds are kept as they are: nothing folds values of a
    // year or more into the year
    if (seconds < 0)
        splitYears(seconds, wholeYears, rest);
    const double newYear = static_cast<double>(year) + wholeYears;
    if (newYear < std::numeric_limits<int>::min() || newYear > std::numeric_limits<int>::max())
        return;
    m_year = static_cast<int>(newYear);
    m_seconds = rest;
}


Time::Time(int year, unsigned int month, unsigned int day, double secondsOfDay) {
    try {
        set(year, month, day, secondsOfDay);
    }
    catch (Exception &) {
        m_year = INVALID_YEAR;
        m_seconds = 0;
    }
}


void Time::set(double seconds) {
    if (!(seconds >= 0))
        throw Exception(std::string("Seconds cannot be negative."), "[Time::set(double seconds)]");
    if (std::isinf(seconds))
        throw Exception(std::string("Seconds must be a finite number."), "[Time::set(double seconds)]");
    m_year = 0;
    m_seconds = seconds;
}


void Time::set(int year, unsigned int month, unsigned int day, double secondsOfDay) {
    const char * const FUNC_ID = "[Time::set]";
    m_year = year;
    if (month >= 12)
        throw Exception(std::string("Invalid month"), FUNC_ID);
    if (day >= 32)
        throw Exception(std::string("Invalid day"), FUNC_ID);
    if (!(secondsOfDay < SECONDS_PER_DAY) || !std::isfinite(secondsOfDay))
        throw Exception(std::string("Invalid seconds"), FUNC_ID);
    double s = secondsOfDay;
    for (unsigned int m = 0; m < month; ++m)
        s += MONTH_SECONDS[m];
    s += day * SECONDS_PER_DAY;
    m_seconds = s;
}


void Time::decomposeDate(int & year, unsigned int & month, unsigned int & day, double & secondsOfDay) const {
    double wholeYears = 0;
    double s = m_seconds;
    // whole years are carried into the year; a negative value borrows from
    // the years before
    if (s >= SECONDS_PER_YEAR || s < 0)
        splitYears(s, wholeYears, s);
    const double y = static_cast<double>(m_year) + wholeYears;
    if (y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        throw Exception(FormatString("Time out of range (%1 years).").arg(y), "[Time::decomposeDate]");
    year = static_cast<int>(y);
    month = 0;
    while (month < 11 && MONTH_SECONDS[month] <= s) {
        s -= MONTH_SECONDS[month];
        ++month;
    }
    day = static_cast<unsigned int>(static_cast<long long>(std::trunc(s)) / Time::SECONDS_PER_DAY);
    secondsOfDay = s - day * SECONDS_PER_DAY;
}


std::string Time::timeOfDayString() const {
    std::string text;
    appendTimeOfDay(text, secondsOfTheDay(m_seconds));
    return text;
}


std::string Time::dateTimeString() const {
    int year;
    unsigned int month, day;
    double secondsOfDay;
    decomposeDate(year, month, day, secondsOfDay);
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << std::setw(2) << std::setfill(' ') << day + 1 << ' ' << MONTH_NAMES[month] << ' ' << year << "  "
       << Time(0, secondsOfDay).timeOfDayString();
    return os.str();
}


std::string Time::shortDateTimeString() const {
    int year;
    unsigned int month, day;
    double secondsOfDay;
    decomposeDate(year, month, day, secondsOfDay);
    // composed directly: the progress line at every output time shows it
    std::string text;
    text.reserve(24);
    appendInteger(text, day + 1, 2, '0');
    text += '.';
    appendInteger(text, month + 1, 2, '0');
    text += '.';
    appendInteger(text, year % 100, 2, '0');
    text += ' ';
    appendTimeOfDay(text, secondsOfTheDay(Time(0, secondsOfDay).m_seconds));
    return text;
}


std::string Time::durationString(double seconds) {
    // the unit follows the unrounded value
    if (seconds >= SECONDS_PER_YEAR)
        return fixed3(seconds / SECONDS_PER_YEAR, 6) + " a";
    if (seconds >= SECONDS_PER_DAY)
        return fixed3(seconds / SECONDS_PER_DAY, 6) + " d";
    if (seconds >= 3600)
        return fixed3(seconds / 3600, 6) + " h";
    if (seconds >= 60)
        return fixed3(seconds / 60, 6) + " min";
    return fixed3(seconds, 6) + " s";
}


std::string Time::durationInUnitString(double seconds, const std::string & unitName) {
    std::string text = formatTime(seconds, unitName);
    const std::size_t length = utf8Length(unitName);
    if (length < 3)
        text.append(4 - length, ' ');
    return text;
}


std::string Time::dateRFC2822(const std::string & format) {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    if (localtime_r(&now, &local) == nullptr)
        throw Exception(std::string("Time is out of range, error calling std::localtime()."), "[Time::dateRFC2822]");
    char buffer[80];
    const std::string fmt = format.empty() ? std::string("%a, %d %b %Y %H:%M:%S %z") : format;
    const std::size_t n = std::strftime(buffer, sizeof(buffer), fmt.c_str(), &local);
    return std::string(buffer, n);
}


std::string formatTime(double seconds, const std::string & unitName) {
    const Unit target(unitName);
    double value = seconds;
    UnitList::instance().convert(Unit("s").id(), target.id(), value);
    return fixed3(value, 6) + " " + unitName;
}

} // namespace ZBL

