#ifndef BASE_STOPWATCH_H
#define BASE_STOPWATCH_H

#include <cstdint>
#include <string>

namespace ZBL {

/*! Measures wall-clock time with a monotonic high-resolution clock and
    formats elapsed times. The watch runs from its construction; start()
    restarts it. */
class StopWatch {
public:
    /*! A counter function returns a monotonic count of nanoseconds. */
    typedef std::int64_t (*CounterFunction)();

    /*! Starts the watch. */
    StopWatch();

    /*! Restarts the watch: start count = now, stop count = 0, last notification = 0. */
    void start();

    /*! Elapsed milliseconds. */
    double difference() const;

    /*! Elapsed time with unit: "345 ms", "1.500 s", "1.500000 min", "2.000000 h". */
    std::string diffString() const;
    /*! Elapsed time with unit, the number right-aligned so that number and
        unit fill width characters when the number fits; seconds, minutes and
        hours with 3 decimals. */
    std::string diffString(int width) const;

    /*! Replaces the clock of all stop watches (null: the system's monotonic
        clock). Meant for tests that need a clock under their control. */
    static void setCounterFunction(CounterFunction counter);

    /*! Seconds between progress notifications of the owner; 15 after construction. */
    double          notificationInterval = 15;
    /*! Time of the owner's last notification; 0 after construction and start(). */
    double          lastNotification = 0;

private:
    /*! The counter now, in nanoseconds. */
    static std::int64_t counter();

    std::int64_t    m_startCount = 0;   ///< Counter at the start.
    std::int64_t    m_stopCount = 0;    ///< Counter at a stop; 0 while running.
};

} // namespace ZBL

#endif // BASE_STOPWATCH_H
