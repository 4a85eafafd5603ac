/*
 * Turns progress calls into messages posted to a window.
 */
#include "post_processor/chart_data/WinMessageRead.h"

#include "platform/gui/PostedMessage.h"

void WinMessageRead::progress(double value) {
    if (m_window == nullptr)
        return;
    PLATFORM::PostedMessage m;
    m.message = ProgressMessage;
    m.wParam = 0;
    // The cast drops the fraction: 499.9 is posted as 499.
    m.lParam = static_cast<std::intptr_t>(value);
    m_window->post(m);
}
