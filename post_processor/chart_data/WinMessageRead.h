#ifndef POST_PROCESSOR_CHART_DATA_WINMESSAGEREAD_H
#define POST_PROCESSOR_CHART_DATA_WINMESSAGEREAD_H

#include "post_processor/data/Notification.h"

namespace PLATFORM {
class MessagePoster;
}

/*! Forwards the progress of a read to a window as message
    ProgressMessage (wParam 0, lParam the progress in thousandths); the
    other notifications do nothing. A null poster takes nothing. */
class WinMessageRead : public clib::Notification {
public:
    static constexpr unsigned int ProgressMessage = 0x8000 + 601;   // WM_APP + 601

    explicit WinMessageRead(PLATFORM::MessagePoster * window) : m_window(window) {}

    void notify() override {}
    void notifyText(const std::string &) override {}
    void progress(double value) override;
    void message(const std::string &, int) override {}

private:
    PLATFORM::MessagePoster * m_window;
};

#endif // POST_PROCESSOR_CHART_DATA_WINMESSAGEREAD_H
