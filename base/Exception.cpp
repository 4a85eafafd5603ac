/*
 * Builds and reports a chain of error messages, each paired with a location. Constructors taking a
 * previous exception copy its chain and append one entry, so the newest is at the back, where
 * what() and location() look. writeToMessageHandler() walks the chain from the front.
 */
#include "base/Exception.h"

#include "base/FormatString.h"
#include "base/MessageHandlerRegistry.h"

namespace ZBL {

Exception::Exception(const std::string & text, const std::string & location) {
    m_msgs.emplace_back(text, location);
}

Exception::Exception(const char * text, const std::string & location) {
    // Building a std::string from a null pointer is undefined, so null text becomes an empty
    // message.
    m_msgs.emplace_back(text ? std::string(text) : std::string(), location);
}

Exception::Exception(const FormatString & text, const std::string & location) {
    m_msgs.emplace_back(text.str(), location);
}

Exception::Exception(const Exception & previous, const std::string & text, const std::string & location)
    : m_msgs(previous.m_msgs)
{
    m_msgs.emplace_back(text, location);
}

Exception::Exception(const Exception & previous, const char * text, const std::string & location)
    : m_msgs(previous.m_msgs)
{
    m_msgs.emplace_back(text ? std::string(text) : std::string(), location);
}

Exception::Exception(const Exception & previous, const FormatString & text, const std::string & location)
    : m_msgs(previous.m_msgs)
{
    m_msgs.emplace_back(text.str(), location);
}

Exception::~Exception() noexcept = default;

const char * Exception::what() const noexcept {
    // The pointer refers to text owned by this object and must not be used after the exception is
    // destroyed.
    return m_msgs.empty() ? "" : m_msgs.back().text.c_str();
}

const char * Exception::location() const noexcept {
    return m_msgs.empty() ? "" : m_msgs.back().location.c_str();
}

void Exception::writeToMessageHandler() const {
    for (const MsgInfo & m : m_msgs)
        MessageHandlerRegistry::instance().msg(m.text, MSG_ERROR, m.location.c_str(), 1);
}

} // namespace ZBL
