/*
 * Routes each notification by the calling thread: the handler runs directly in the window's
 * thread, and the poster queues from others.
 */
#include "post_processor/chart_window/ChartProgressSink.h"

#include <QObject>
#include <QThread>

ChartProgressSink::ChartProgressSink(QObject * window, const Handler & handle, PLATFORM::MessagePoster * poster) :
    m_window(window),
    m_handle(handle),
    m_poster(poster)
{
}

void ChartProgressSink::send(unsigned int messageId, unsigned long wParam, long lParam) {
    PLATFORM::PostedMessage message;
    message.message = messageId;
    message.wParam = static_cast<std::uintptr_t>(wParam);
    message.lParam = static_cast<std::intptr_t>(lParam);
    // QPointer reads null once the window is destroyed, so the message is dropped before thread()
    // is called.
    if (m_window.isNull())
        return;
    if (QThread::currentThread() == m_window->thread()) {
        if (m_handle)
            m_handle(message);
    }
    else if (m_poster != nullptr) {
        m_poster->post(message);
    }
}
