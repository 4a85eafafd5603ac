#ifndef POST_PROCESSOR_CHART_WINDOW_WINDOWMESSAGESINK_H
#define POST_PROCESSOR_CHART_WINDOW_WINDOWMESSAGESINK_H

#include <functional>

#include "platform/gui/PostedMessage.h"
#include "post_processor/data/Notification.h"

/*! Hands the notifications of a data set's read or write to the window's
    message handling at once. Reads and writes of chart files run on the GUI
    thread, so a posted message would only be handled after they ended; the
    progress display follows them while they run instead. */
class WindowMessageSink : public clib::NotificationSink {
public:
    /*! \a handler (may be empty: nothing is handed on) takes each message. */
    explicit WindowMessageSink(std::function<void(const PLATFORM::PostedMessage & message)> handler);

    void send(unsigned int messageId, unsigned long wParam, long lParam) override;

private:
    std::function<void(const PLATFORM::PostedMessage & message)> m_handler;
};

#endif // POST_PROCESSOR_CHART_WINDOW_WINDOWMESSAGESINK_H
