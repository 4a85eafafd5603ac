/*
 * Adjusts a counter on the current handler; the two steps cancel only if that handler stays
 * current.
 */
#include "base/MessageIndentor.h"

#include "base/MessageHandlerRegistry.h"

namespace ZBL {

MessageIndentor::MessageIndentor() {
    ++MessageHandlerRegistry::instance().currentHandler->indentation;
}

MessageIndentor::~MessageIndentor() {
    --MessageHandlerRegistry::instance().currentHandler->indentation;
}

} // namespace ZBL
