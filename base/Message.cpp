/*
 * Brings the three forms of text down to a std::string and passes it to the registry, whose
 * current handler does the rest.
 */
#include "base/Message.h"

#include "base/FormatString.h"
#include "base/MessageHandlerRegistry.h"

namespace ZBL {

void message(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel) {
    MessageHandlerRegistry::instance().msg(text, type, functionId, verbosityLevel);
}

void message(const char * text, msg_type_t type, const char * functionId, int verbosityLevel) {
    // A null text becomes an empty message, because building a std::string from a null pointer is
    // undefined.
    MessageHandlerRegistry::instance().msg(text != nullptr ? std::string(text) : std::string(),
                                           type, functionId, verbosityLevel);
}

void message(const FormatString & text, msg_type_t type, const char * functionId, int verbosityLevel) {
    MessageHandlerRegistry::instance().msg(text.str(), type, functionId, verbosityLevel);
}

} // namespace ZBL
