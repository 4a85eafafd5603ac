#ifndef BASE_EXCEPTION_H
#define BASE_EXCEPTION_H

#include <exception>
#include <string>
#include <vector>

namespace ZBL {

class FormatString;

/*! The error object of the base library, the models and the solver.
    It carries a chain of messages, each with the function id of the place
    that added it, oldest first. Code that catches an exception it cannot
    handle throws a new one made of the caught one plus its own message. */
class Exception : public std::exception {
public:
    /*! One message of the chain. */
    struct MsgInfo {
        MsgInfo() = default;
        MsgInfo(const std::string & t, const std::string & l) : text(t), location(l) {}
        std::string text;       ///< Message text (UTF-8).
        std::string location;   ///< Function id, e.g. "[Path::filename]".
    };

    Exception() = default;
    Exception(const std::string & text, const std::string & location);
    Exception(const char * text, const std::string & location);
    Exception(const FormatString & text, const std::string & location);
    Exception(const Exception & previous, const std::string & text, const std::string & location);
    Exception(const Exception & previous, const char * text, const std::string & location);
    Exception(const Exception & previous, const FormatString & text, const std::string & location);

    ~Exception() noexcept override;

    /*! Text of the newest message; empty when there is none. */
    const char * what() const noexcept override;
    /*! Location of the newest message; empty when there is none. */
    const char * location() const noexcept;

    /*! Writes every message, oldest first, as an error (type 3, level 1) to
        the current message handler. */
    void writeToMessageHandler() const;

    /*! The whole chain, oldest first. */
    const std::vector<MsgInfo> & messages() const { return m_msgs; }

private:
    std::vector<MsgInfo> m_msgs;
};

} // namespace ZBL

#endif // BASE_EXCEPTION_H
