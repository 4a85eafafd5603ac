#include "model/MorSimTime.h"

#include <cmath>
#include <stdexcept>

#include "base/Time.h"

namespace MORVENA {

namespace {

const unsigned int DAYS_PER_MONTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/*! A ZBL::Time of the decomposed simulation time, with the checks of
    ZBL::Time::set (which cannot fail for decomposed values). */
ZBL::Time toTime(const MorSimTime & t) {
    int year, month, day, secondsOfDay;
    t.decompose(year, month, day, secondsOfDay);
    ZBL::Time time;
    time.set(year, static_cast<unsigned int>(month), static_cast<unsigned int>(day),
             static_cast<double>(secondsOfDay));
    return time;
}

} // namespace

MorSimTime::MorSimTime(int year, unsigned int month, unsigned int day, unsigned int secondsOfDay) {
    set(year, month, day, secondsOfDay);
}

void MorSimTime::set(int year, unsigned int month, unsigned int day, unsigned int secondsOfDay) {
    if (month > 11)
        throw std::out_of_range("[MorSimTime::set]  Month out of range!");
    unsigned int s = secondsOfDay;
    for (unsigned int m = 0; m < month; ++m)
        s += DAYS_PER_MONTH[m] * SECONDS_PER_DAY;
    s += day * SECONDS_PER_DAY;
    this->year = year;
    this->seconds = static_cast<double>(s);
}

void MorSimTime::decompose(int & year, int & month, int & day, int & secondsOfDay) const {
    year = this->year;
    // A time that is not a number counts as the start of the year.
    double s = std::isfinite(seconds) ? seconds : 0.0;
    if (s >= SECONDS_PER_YEAR) {
        // whole years at once: a huge value must not take a loop per year
        double years = std::floor(s / SECONDS_PER_YEAR);
        s -= years * SECONDS_PER_YEAR;
        year += static_cast<int>(years);
    }
    month = 0;
    while (month < 11 && s >= DAYS_PER_MONTH[month] * static_cast<double>(SECONDS_PER_DAY)) {
        s -= DAYS_PER_MONTH[month] * static_cast<double>(SECONDS_PER_DAY);
        ++month;
    }
    day = static_cast<int>(s / SECONDS_PER_DAY);
    secondsOfDay = static_cast<int>(s - day * static_cast<double>(SECONDS_PER_DAY));
}

std::string MorSimTime::dateTimeString() const {
    return toTime(*this).dateTimeString();
}

std::string MorSimTime::shortDateTimeString() const {
    return toTime(*this).shortDateTimeString();
}

} // namespace MORVENA
