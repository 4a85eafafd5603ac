#include "base/MessageHandlerRegistry.h"

namespace ZBL {

namespace {

// The living registry; null before its construction and after its destruction.
// Handlers destroyed during the end of the process (after the registry) look
// here instead of calling instance(), which would touch a destroyed object.
MessageHandlerRegistry * g_registry = nullptr;

} // namespace

MessageHandlerRegistry & MessageHandlerRegistry::instance() {
    static MessageHandlerRegistry registry;
    return registry;
}

MessageHandlerRegistry::MessageHandlerRegistry() :
    currentHandler(&defaultHandler)
{
    g_registry = this;
}

MessageHandlerRegistry::~MessageHandlerRegistry() {
    currentHandler = &defaultHandler;
    // the default handler is destroyed after this body (closing its log file);
    // it must not look for the registry any more
    g_registry = nullptr;
}

void MessageHandlerRegistry::setMessageHandler(MessageHandler * handler) {
    currentHandler = (handler != nullptr) ? handler : &defaultHandler;
}

void MessageHandlerRegistry::setDefaultMsgHandler() {
    currentHandler = &defaultHandler;
}

void MessageHandlerRegistry::msg(const std::string & text, msg_type_t type, const char * functionId,
                                 int verbosityLevel)
{
    currentHandler->msg(text, type, functionId, verbosityLevel);
}

void MessageHandlerRegistry::handlerDestroyed(const MessageHandler * handler) {
    if (g_registry != nullptr && g_registry->currentHandler == handler)
        g_registry->setDefaultMsgHandler();
}

} // namespace ZBL
