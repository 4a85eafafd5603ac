/*
 * Chains itself in front of the current message handler for as long as the object lives,
 * collecting error texts on the way. The constructor remembers the earlier handler and msg()
 * forwards to it, so that handler must outlive the recorder.
 */
#include "base/ErrorRecorder.h"

#include "base/MessageHandlerRegistry.h"

namespace ZBL {

ErrorRecorder::ErrorRecorder() : m_previous(MessageHandlerRegistry::instance().currentHandler) {
    indentation = m_previous->indentation;
    consoleVerbosityLevel = m_previous->consoleVerbosityLevel;
    logfileVerbosityLevel = m_previous->logfileVerbosityLevel;
    MessageHandlerRegistry::instance().setMessageHandler(this);
}

ErrorRecorder::~ErrorRecorder() {
    MessageHandlerRegistry & reg = MessageHandlerRegistry::instance();
    // Hands back only while still current; a handler installed later is left in place.
    if (reg.currentHandler == this) {
        if (m_previous == &reg.defaultHandler)
            reg.setDefaultMsgHandler();
        else
            reg.setMessageHandler(m_previous);
    }
}

void ErrorRecorder::msg(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel) {
    if (type == MSG_ERROR)
        errors.push_back(text);
    // The forwarding handler borrows this recorder's indentation for one message and then gets its
    // own back.
    const int saved = m_previous->indentation;
    m_previous->indentation = indentation;
    m_previous->msg(text, type, functionId, verbosityLevel);
    m_previous->indentation = saved;
}

std::string ErrorRecorder::joined() const {
    std::string all;
    for (const std::string & e : errors)
        all += (all.empty() ? "" : "\n") + e;
    return all;
}

} // namespace ZBL
