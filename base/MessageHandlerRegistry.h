#ifndef BASE_MESSAGEHANDLERREGISTRY_H
#define BASE_MESSAGEHANDLERREGISTRY_H

#include <string>

#include "base/Message.h"
#include "base/MessageHandler.h"

namespace ZBL {

/*! The process-wide registry of the current message handler.
    It owns a default handler, which is current whenever no other handler is
    installed. It does not own handlers installed with setMessageHandler().
    Not thread-safe: used from one thread at a time.
*/
class MessageHandlerRegistry {
public:
    /*! The one registry of the process, constructed on the first call. */
    static MessageHandlerRegistry & instance();

    /*! Makes the handler current. The caller keeps ownership and keeps the
        handler alive while it is current (its destructor hands back to the
        default handler). A null pointer makes the default handler current. */
    void setMessageHandler(MessageHandler * handler);

    /*! Makes the default handler current again. */
    void setDefaultMsgHandler();

    /*! Forwards a message to the current handler. */
    void msg(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel);

    /*! Called by the destructor of every handler: when the handler is current,
        the default handler becomes current. Does nothing when the registry was
        never constructed or is already destroyed. */
    static void handlerDestroyed(const MessageHandler * handler);

    /*! The handler owned by the registry. */
    MessageHandler      defaultHandler;
    /*! The handler that receives all messages; never null. */
    MessageHandler *    currentHandler;

private:
    MessageHandlerRegistry();
    ~MessageHandlerRegistry();
    MessageHandlerRegistry(const MessageHandlerRegistry &) = delete;
    MessageHandlerRegistry & operator=(const MessageHandlerRegistry &) = delete;
};

} // namespace ZBL

#endif // BASE_MESSAGEHANDLERREGISTRY_H
