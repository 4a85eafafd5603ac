#ifndef PLATFORM_GUI_POSTEDMESSAGE_H
#define PLATFORM_GUI_POSTEDMESSAGE_H

#include <cstdint>
#include <vector>

namespace PLATFORM {

/*! A window message that is posted (queued) to a window and handled later
    by the GUI thread's event loop, such as the progress notices of long
    reads (message numbers like WM_APP + 600 = 0x8258). */
struct PostedMessage {
    unsigned int    message = 0;
    std::uintptr_t  wParam = 0;
    std::intptr_t   lParam = 0;

    bool operator==(const PostedMessage & o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

/*! Where code without widgets posts its messages. */
class MessagePoster {
public:
    virtual ~MessagePoster() = default;
    /*! Queues the message; returns at once. */
    virtual void post(const PostedMessage & message) = 0;
};

/*! Records the posted messages, for tests. */
class RecordingMessagePoster : public MessagePoster {
public:
    void post(const PostedMessage & message) override { messages.push_back(message); }
    std::vector<PostedMessage> messages;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_POSTEDMESSAGE_H
