#ifndef TESTS_MODEL_CONDITIONS2_SUPPORT_H
#define TESTS_MODEL_CONDITIONS2_SUPPORT_H

// Shared helpers of the tests of assignments, contact and field conditions,
// their models and the conditions section.

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"

namespace conditions2 {

struct Msg {
    std::string     text;
    ZBL::msg_type_t type;
    std::string     location;
    int             level;
};

/*! Collects the messages sent while it lives. */
class CaptureHandler : public ZBL::MessageHandler {
public:
    CaptureHandler() { ZBL::MessageHandlerRegistry::instance().setMessageHandler(this); }
    ~CaptureHandler() override { ZBL::MessageHandlerRegistry::instance().setMessageHandler(nullptr); }
    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int level) override {
        msgs.push_back({text, type, functionId ? functionId : "", level});
    }
    /*! Texts of the messages of one type, in order. */
    std::vector<std::string> texts(ZBL::msg_type_t t) const {
        std::vector<std::string> r;
        for (const Msg & m : msgs)
            if (m.type == t)
                r.push_back(m.text);
        return r;
    }
    std::vector<std::string> errors() const { return texts(ZBL::MSG_ERROR); }
    std::vector<Msg> msgs;
};

/*! What an object's write(out, indent) produces. */
template <typename T>
std::string written(const T & t, unsigned int indent) {
    std::ostringstream os;
    t.write(os, indent);
    return os.str();
}

/*! The text of an XML node and its children. */
inline std::string xmlText(const TiXmlNode & node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("\n");
    node.Accept(&printer);
    return printer.Str();
}

/*! "  KEY                      = value\n": the project file's keyword line. */
inline std::string line(unsigned int indent, const std::string & key, const std::string & value) {
    std::string k = key;
    if (k.size() < 24)
        k.resize(24, ' ');
    return std::string(indent, ' ') + k + " = " + value + "\n";
}

} // namespace conditions2

#endif // TESTS_MODEL_CONDITIONS2_SUPPORT_H
