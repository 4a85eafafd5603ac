/*
 * Translates text and number progress calls into numeric messages for a sink. Both routes meet in
 * progress(), since message() converts its text and passes the number on, and the reading flag
 * picks the message pair. The finished message comes from the destructor, so the object's lifetime
 * should span the operation.
 */
#include "post_processor/data/DimOutpNotification.h"

#include <cmath>
#include <limits>

#include "base/Exception.h"
#include "base/StringUtils.h"

DimOutpNotification::DimOutpNotification(clib::NotificationSink * sink, bool reading) :
    m_sink(sink),
    m_reading(reading)
{
}

DimOutpNotification::~DimOutpNotification() {
    try {
        message(std::string(), KIND_FINISHED);
    }
    catch (...) {
        // A destructor must not throw; the display simply misses its end.
    }
}

void DimOutpNotification::notify() {
    message(std::string(), KIND_PLAIN);
}

void DimOutpNotification::progress(double value) {
    if (m_sink == nullptr)
        return;
    long l = 0;
    // NaN and infinities skip this block and go out as 0.
    if (std::isfinite(value)) {
        const double t = std::trunc(value);
        const double lo = static_cast<double>(std::numeric_limits<long>::min());
        const double hi = static_cast<double>(std::numeric_limits<long>::max());
        // Converting a double outside the range of long is undefined, so the limits are tested
        // before the cast. In range the fraction is dropped: 12.9 sends 12 and -0.5 sends 0.
        l = t <= lo ? std::numeric_limits<long>::min()
          : t >= hi ? std::numeric_limits<long>::max()
          : static_cast<long>(t);
    }
    m_sink->send(m_reading ? MSG_READ_PROGRESS : MSG_WRITE_PROGRESS, 1, l);
}

void DimOutpNotification::message(const std::string & text, int kind) {
    if (m_sink == nullptr)
        return;
    switch (kind) {
        case KIND_START:
            m_sink->send(m_reading ? MSG_READ_START : MSG_WRITE_START, 0, 0);
            break;
        case KIND_PROGRESS: {
            double value = 0;
            try {
                value = ZBL::string2val<double>(text);
            }
            catch (ZBL::Exception &) {
                value = 0;
            }
            progress(value);
            break;
        }
        case KIND_FINISHED:
            m_sink->send(MSG_FINISHED, 0, 0);
            break;
        default:
            break;
    }
}
