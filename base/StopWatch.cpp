/*
 * Measures elapsed time as the distance between two readings of a counter that all watches share.
 * A watch runs from construction, and start() begins afresh. Both diffString() forms take their
 * milliseconds from difference() and pick ms, s, min or h by size.
 */
#include "base/StopWatch.h"

#include "base/StringUtils.h"

#include <chrono>
#include <iomanip>
#include <locale>
#include <sstream>

namespace ZBL {

namespace {

std::int64_t steadyClockNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
}

StopWatch::CounterFunction g_counter = &steadyClockNanoseconds;

/*! Counts per millisecond. */
const double COUNTS_PER_MS = 1e6;

} // namespace


StopWatch::StopWatch() {
    start();
}


void StopWatch::start() {
    m_startCount = counter();
    m_stopCount = 0;
    lastNotification = 0;
}


double StopWatch::difference() const {
    // A stop count of 0 means still running, so the counter is read now.
    const std::int64_t end = (m_stopCount != 0) ? m_stopCount : counter();
    return static_cast<double>(end - m_startCount) / COUNTS_PER_MS;
}


std::string StopWatch::diffString() const {
    const double x = difference();
    std::ostringstream os;
    os.imbue(std::locale::classic());
    // The cast cuts off decimals: 999.9 gives "999 ms", while 1500 gives "1.500 s".
    if (x < 1000)
        os << static_cast<long long>(x) << " ms";
    else if (x < 60000)
        os << std::fixed << std::setprecision(3) << x / 1000 << " s";
    else if (x < 3600000)
        os << std::fixed << x / 60000 << " min";   // default precision: 6 decimals
    else
        os << std::fixed << x / 3600000 << " h";
    return os.str();
}


std::string StopWatch::diffString(int width) const {
    // composed directly: the progress line at every output time shows it
    const double x = difference();
    std::string text;
    if (x < 1000) {
        // The unit counts towards the width: at width 10, " ms" takes 3 and the number gets 7.
        appendInteger(text, static_cast<long long>(x), width - 3, ' ');
        text += " ms";
    }
    else if (x < 60000) {
        appendFixed(text, x / 1000, 3, width - 2);
        text += " s";
    }
    else if (x < 3600000) {
        appendFixed(text, x / 60000, 3, width - 4);
        text += " min";
    }
    else {
        appendFixed(text, x / 3600000, 3, width - 2);
        text += " h";
    }
    return text;
}


// A replacement must count nanoseconds too, as COUNTS_PER_MS is fixed; a watch already running
// would mix both counters.
void StopWatch::setCounterFunction(CounterFunction counterFunction) {
    g_counter = (counterFunction != nullptr) ? counterFunction : &steadyClockNanoseconds;
}


std::int64_t StopWatch::counter() {
    return g_counter();
}

} // namespace ZBL
