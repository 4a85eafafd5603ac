#ifndef TESTS_MATERIALS_MESSAGECAPTURE_H
#define TESTS_MATERIALS_MESSAGECAPTURE_H

#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"

/*! Collects every message while it is installed (for the lifetime of the
    object), so that tests can check warnings and progress texts. */
class MessageCapture : public ZBL::MessageHandler {
public:
    struct Entry {
        std::string     text;
        ZBL::msg_type_t type;
        std::string     location;
        int             level;
    };

    MessageCapture() { ZBL::MessageHandlerRegistry::instance().setMessageHandler(this); }
    ~MessageCapture() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }

    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int level) override {
        entries.push_back({text, type, functionId ? functionId : "", level});
    }

    /*! Number of messages whose text equals \a text. */
    int count(const std::string & text) const {
        int n = 0;
        for (const Entry & e : entries)
            if (e.text == text)
                ++n;
        return n;
    }

    /*! The first message with this text, or null. */
    const Entry * find(const std::string & text) const {
        for (const Entry & e : entries)
            if (e.text == text)
                return &e;
        return nullptr;
    }

    /*! Number of messages of a type. */
    int countType(ZBL::msg_type_t type) const {
        int n = 0;
        for (const Entry & e : entries)
            if (e.type == type)
                ++n;
        return n;
    }

    std::vector<Entry> entries;
};

/*! The texts of an exception chain, oldest first. */
inline std::vector<std::string> chain(const ZBL::Exception & ex) {
    std::vector<std::string> texts;
    for (const auto & m : ex.messages())
        texts.push_back(m.text);
    return texts;
}

#endif // TESTS_MATERIALS_MESSAGECAPTURE_H
