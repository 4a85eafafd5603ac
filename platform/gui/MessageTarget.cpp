#include "platform/gui/MessageTarget.h"

#include <QCoreApplication>
#include <QEvent>

namespace PLATFORM {

namespace {

class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const PostedMessage & m)
        : QEvent(static_cast<QEvent::Type>(MessageTarget::eventType())), message(m) {}
    PostedMessage message;
};

} // namespace

int MessageTarget::eventType() {
    static const int type = QEvent::registerEventType();
    return type;
}

bool MessageTarget::event(QEvent * event) {
    if (event->type() == eventType()) {
        const PostedMessage & message = static_cast<PostedMessageEvent *>(event)->message;
        // A handler that lets events in (a progress window waiting to be on
        // the screen) would else handle the next message before it has
        // finished with this one: the next waits for it.
        if (m_handling) {
            m_pending.push_back(message);
            return true;
        }
        struct Handling {
            bool & flag;
            explicit Handling(bool & f) : flag(f) { flag = true; }
            ~Handling() { flag = false; }
        } handling(m_handling);
        if (handler)
            handler(message);
        while (!m_pending.empty()) {
            const PostedMessage next = m_pending.front();
            m_pending.pop_front();
            if (handler)
                handler(next);
        }
        return true;
    }
    return QObject::event(event);
}

void QtMessagePoster::post(const PostedMessage & message) {
    if (m_target)
        QCoreApplication::postEvent(m_target.data(), new PostedMessageEvent(message));
}

} // namespace PLATFORM
