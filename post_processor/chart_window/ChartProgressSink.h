#ifndef POST_PROCESSOR_CHART_WINDOW_CHARTPROGRESSSINK_H
#define POST_PROCESSOR_CHART_WINDOW_CHARTPROGRESSSINK_H

#include <functional>

#include <QPointer>

#include "platform/gui/PostedMessage.h"
#include "post_processor/data/Notification.h"

class QObject;

/*! Where the progress notifications of a chart window's reads and writes
    go. A message sent from the thread of the window is handled at once
    (reads and writes started from the window run there, and the progress
    bar must move while they run); one sent from another thread is posted
    to the window's queue and returns without waiting. */
class ChartProgressSink : public clib::NotificationSink {
public:
    typedef std::function<void(const PLATFORM::PostedMessage & message)> Handler;

    /*! \a window gives the thread of the window; \a handle handles a
        message in that thread; \a poster (not owned) queues one from
        another thread. */
    ChartProgressSink(QObject * window, const Handler & handle, PLATFORM::MessagePoster * poster);

    void send(unsigned int messageId, unsigned long wParam, long lParam) override;

private:
    QPointer<QObject>           m_window;
    Handler                     m_handle;
    PLATFORM::MessagePoster *   m_poster;
};

#endif // POST_PROCESSOR_CHART_WINDOW_CHARTPROGRESSSINK_H
