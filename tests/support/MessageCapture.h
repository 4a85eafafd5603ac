#ifndef TESTS_SUPPORT_MESSAGECAPTURE_H
#define TESTS_SUPPORT_MESSAGECAPTURE_H

// A message handler for tests: it records every message sent while it is
// the current handler, with its text, type, function id and level.

#include <string>
#include <vector>

#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"

namespace test_support {

/*! A handler that drops every message: for tests whose code under test is
    talkative and whose output is of no interest. */
class SilentHandler : public ZBL::MessageHandler {
public:
    void msg(const std::string &, ZBL::msg_type_t, const char *, int) override {}

    /*! The one silent handler of the test program. */
    static SilentHandler & instance() {
        static SilentHandler handler;
        return handler;
    }
};

/*! Records every message while it lives: it makes itself the current
    handler on construction and hands back on destruction, to \a handBackTo
    when given and to the default handler otherwise. */
class MessageCapture : public ZBL::MessageHandler {
public:
    /*! One recorded message. */
    struct Entry {
        std::string     text;
        ZBL::msg_type_t type;
        std::string     functionId;     ///< "" when the message was sent without one
        int             level;
    };

    explicit MessageCapture(ZBL::MessageHandler * handBackTo = nullptr) :
        m_handBackTo(handBackTo)
    {
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(this);
    }
    ~MessageCapture() override { ZBL::MessageHandlerRegistry::instance().setMessageHandler(m_handBackTo); }

    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int level) override {
        entries.push_back(Entry{text, type, functionId != nullptr ? functionId : "", level});
    }

    /*! The messages of one type, in order. */
    std::vector<Entry> ofType(ZBL::msg_type_t type) const {
        std::vector<Entry> r;
        for (const Entry & e : entries)
            if (e.type == type)
                r.push_back(e);
        return r;
    }

    /*! The texts of all messages, in order. */
    std::vector<std::string> texts() const {
        std::vector<std::string> r;
        for (const Entry & e : entries)
            r.push_back(e.text);
        return r;
    }

    /*! The texts of the messages of one type, in order. */
    std::vector<std::string> texts(ZBL::msg_type_t type) const {
        std::vector<std::string> r;
        for (const Entry & e : entries)
            if (e.type == type)
                r.push_back(e.text);
        return r;
    }

    std::vector<std::string> errors() const { return texts(ZBL::MSG_ERROR); }
    std::vector<std::string> warnings() const { return texts(ZBL::MSG_WARNING); }

    /*! The first message whose text equals \a text, or null. */
    const Entry * find(const std::string & text) const {
        for (const Entry & e : entries)
            if (e.text == text)
                return &e;
        return nullptr;
    }

    /*! The first message whose text contains \a part (and that is of
        \a type, when one is given), or null. */
    const Entry * findPart(const std::string & part, int type = -1) const {
        for (const Entry & e : entries)
            if (e.text.find(part) != std::string::npos && (type < 0 || e.type == type))
                return &e;
        return nullptr;
    }

    /*! The number of messages whose text equals \a text. */
    int count(const std::string & text) const {
        int n = 0;
        for (const Entry & e : entries)
            if (e.text == text)
                ++n;
        return n;
    }

    /*! All texts, each followed by a line feed. */
    std::string all() const {
        std::string s;
        for (const Entry & e : entries)
            s += e.text + "\n";
        return s;
    }

    std::vector<Entry> entries;

private:
    ZBL::MessageHandler * m_handBackTo;
};

} // namespace test_support

#endif // TESTS_SUPPORT_MESSAGECAPTURE_H
