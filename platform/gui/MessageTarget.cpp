#include "platform/gui/MessageTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace PLATFORM {

namespace {

class PostedMessageEvent : public QEvent {
public:
    explicit PostedMessageEvent(const PostedMessage & m, bool drain = false)
        : QEvent(static_cast<QEvent::Type>(MessageTarget::eventType())), message(m), drainOnly(drain) {}
    PostedMessage message;
    bool          drainOnly;    ///< carries no message: handles those waiting
};

} // namespace

int MessageTarget::eventType() {
    static const int type = QEvent::registerEventType();
    return type;
}

bool MessageTarget::event(QEvent * event) {
    if (event->type() != eventType())
        return QObject::event(event);
    auto * posted = static_cast<PostedMessageEvent *>(event);
    // A handler that lets events in (a progress window waiting to be on the
    // screen) would else handle the next message before it has finished with
    // this one: the next waits for it, behind those still waiting.
    if (!posted->drainOnly)
        m_pending.push_back(posted->message);
    if (m_handling)
        return true;
    // The handler may end this target (its window closed) or throw (the
    // application shows the error and goes on): the loop touches nothing of
    // a target that is gone, and messages still waiting after a throw are
    // handled next, by an event of their own, so none is lost.
    QPointer<MessageTarget> self(this);
    struct Handling {
        QPointer<MessageTarget> & target;
        explicit Handling(QPointer<MessageTarget> & t) : target(t) { target->m_handling = true; }
        ~Handling() {
            if (target == nullptr)
                return;
            target->m_handling = false;
            if (!target->m_pending.empty())
                QCoreApplication::postEvent(target.data(), new PostedMessageEvent(PostedMessage(), true));
        }
    } handling(self);
    while (self != nullptr && !m_pending.empty()) {
        const PostedMessage next = m_pending.front();
        m_pending.pop_front();
        if (handler)
            handler(next);
    }
    return true;
}

void QtMessagePoster::post(const PostedMessage & message) {
    if (m_target)
        QCoreApplication::postEvent(m_target.data(), new PostedMessageEvent(message));
}

} // namespace PLATFORM
