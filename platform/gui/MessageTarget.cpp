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
        if (handler)
            handler(static_cast<PostedMessageEvent *>(event)->message);
        return true;
    }
    return QObject::event(event);
}

void QtMessagePoster::post(const PostedMessage & message) {
    if (m_target)
        QCoreApplication::postEvent(m_target.data(), new PostedMessageEvent(message));
}

} // namespace PLATFORM
