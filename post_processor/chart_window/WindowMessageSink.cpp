/*
 * Packs each notification into a PostedMessage and calls the handler directly, so send returns
 * only once the handler has finished.
 */
#include "post_processor/chart_window/WindowMessageSink.h"

#include <utility>

WindowMessageSink::WindowMessageSink(std::function<void(const PLATFORM::PostedMessage & message)> handler) :
    m_handler(std::move(handler))
{
}

void WindowMessageSink::send(unsigned int messageId, unsigned long wParam, long lParam) {
    // Calling an empty std::function would throw.
    if (!m_handler)
        return;
    PLATFORM::PostedMessage message;
    message.message = messageId;
    message.wParam = static_cast<std::uintptr_t>(wParam);
    message.lParam = static_cast<std::intptr_t>(lParam);
    m_handler(message);
}
