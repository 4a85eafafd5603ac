#ifndef POST_PROCESSOR_DATA_NOTIFICATION_H
#define POST_PROCESSOR_DATA_NOTIFICATION_H

#include <string>

#include "results/ReadNotification.h"

namespace clib {

/*! Progress sink of the post-processor's long reads, writes and fits.
    Callers pass a pointer that may be null (then nothing is reported).

    Message kinds: 1 start, 2 progress (the text holds the value as a
    number), 3 finished, 4 a plain notification.
*/
class Notification : public MORVENA5_OUTPUT_FILE_FILTERS::ReadNotification {
public:
    enum Kind {
        KIND_START    = 1,
        KIND_PROGRESS = 2,
        KIND_FINISHED = 3,
        KIND_PLAIN    = 4
    };

    /*! A text for a progress display: message(text, KIND_PLAIN). */
    void notifyText(const std::string & text) override { message(text, KIND_PLAIN); }
    /*! A progress value in thousandths (0 to 1000). */
    void progress(double value) override = 0;
    /*! One message of the kinds above. */
    virtual void message(const std::string & text, int kind) = 0;
};

/*! Where window-style notifications go: a message id with its two
    parameters, as the chart window's progress display receives them. */
class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    virtual void send(unsigned int messageId, unsigned long wParam, long lParam) = 0;
};

} // namespace clib

#endif // POST_PROCESSOR_DATA_NOTIFICATION_H
