#ifndef BASE_ERRORRECORDER_H
#define BASE_ERRORRECORDER_H

#include <string>
#include <vector>

#include "base/MessageHandler.h"

namespace ZBL {

/*! While installed, records the texts of all error messages and passes
    every message on to the handler that was current before, with the
    indentation that message indentors set on this recorder. It makes
    itself the current handler on construction and hands back on
    destruction. */
class ErrorRecorder : public MessageHandler {
public:
    ErrorRecorder();
    ~ErrorRecorder() override;

    void msg(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel) override;

    /*! The recorded error texts, one a line. */
    std::string joined() const;

    std::vector<std::string> errors;

private:
    MessageHandler * m_previous;
};

} // namespace ZBL

#endif // BASE_ERRORRECORDER_H
