#ifndef PLATFORM_GUI_MESSAGETARGET_H
#define PLATFORM_GUI_MESSAGETARGET_H

#include <deque>
#include <functional>

#include <QObject>
#include <QPointer>

#include "platform/gui/PostedMessage.h"

namespace PLATFORM {

/*! The receiving end of posted messages: a window creates one and sets its
    handler; the messages arrive in the event loop, once each, in the order
    they were posted. */
class MessageTarget : public QObject {
    Q_OBJECT
public:
    explicit MessageTarget(QObject * parent = nullptr) : QObject(parent) {}

    std::function<void(const PostedMessage & message)> handler;

    bool event(QEvent * event) override;

    /*! The Qt event type that carries posted messages. */
    static int eventType();

private:
    bool                        m_handling = false;     ///< a handler runs
    std::deque<PostedMessage>   m_pending;              ///< arrived while it ran, in their order
};

/*! Posts to a MessageTarget through the Qt event queue (from any thread).
    Messages to a target that no longer exists are dropped. */
class QtMessagePoster : public MessagePoster {
public:
    explicit QtMessagePoster(MessageTarget * target) : m_target(target) {}
    void post(const PostedMessage & message) override;

private:
    QPointer<MessageTarget> m_target;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_MESSAGETARGET_H
