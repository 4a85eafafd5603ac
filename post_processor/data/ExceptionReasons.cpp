#include "post_processor/data/ExceptionReasons.h"

#include "base/Exception.h"

void appendExceptionReasons(const ZBL::Exception & e, std::string & text) {
    const std::string * previous = nullptr;
    for (const ZBL::Exception::MsgInfo & message : e.messages()) {
        if (previous != nullptr && *previous == message.text)
            continue;
        text += (text.empty() ? "" : "\n") + message.text;
        previous = &message.text;
    }
}
