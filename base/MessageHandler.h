#ifndef BASE_MESSAGEHANDLER_H
#define BASE_MESSAGEHANDLER_H

#include <fstream>
#include <memory>
#include <string>

#include "base/Message.h"

namespace ZBL {

/*! The default message handler: writes messages to the console (standard
    output, with colours on a terminal) and, while a log file is open, to the
    log file with time stamp, type prefix and function id.

    Log line layout: time stamp, tab, type prefix (10 characters), tab,
    function id padded to functionIdWidth, tab, indentation (two blanks per
    level), text.

    Programs derive their own handlers from it and override msg(); the fields
    are public so that derived handlers, program options and
    MessageIndentor can use them.
*/
class MessageHandler {
public:
    /*! Constructs a handler with the default levels and without log file. */
    MessageHandler();
    /*! Closes the log file. When this handler is the current handler of the
        registry, the registry's default handler becomes current again, so that
        no message ever reaches a destroyed handler. */
    virtual ~MessageHandler();

    MessageHandler(const MessageHandler &) = delete;
    MessageHandler & operator=(const MessageHandler &) = delete;

    /*! Writes one message to console and log file according to its type and
        level (see the routing in MessageHandler.cpp). A type value other than
        the five message types writes nothing. */
    virtual void msg(const std::string & text, msg_type_t type, const char * functionId, int verbosityLevel);

    /*! Opens the log file (after closing any open one).
        \param logfileName File name (UTF-8). An empty name gives true and no log file.
        \param restart When true, the file is opened for appending and a
            "continued" marker is written; otherwise it is truncated.
        \param errmsg Receives "Cannot open/create logfile '<name>'." on failure;
            untouched on success.
        \return true on success.
    */
    virtual bool openLogFile(const std::string & logfileName, bool restart, std::string & errmsg);

    /*! Closes and drops the log file stream, when there is one. */
    void closeLogFile();

    /*! Writes a text to the standard output and flushes it. */
    static void writeToConsole(const std::string & text);
    /*! Writes an error text like writeToConsole(); also flushes std::cerr. */
    static void writeErrorToConsole(const std::string & text);
    /*! Sets the console text colour (classic console attribute: 12 bright
        red, 13 bright magenta, 14 bright yellow, 15 bright white = normal
        text). Writes colour codes only when the standard output is a terminal. */
    static void setConsoleTextColor(int attribute);

    /*! Width of the function-id column of log lines. */
    int                             functionIdWidth;
    /*! Highest verbosity level written to the console. */
    int                             consoleVerbosityLevel;
    /*! Highest verbosity level written to the log file. */
    int                             logfileVerbosityLevel;
    /*! The open log file; null when no log is written. */
    std::unique_ptr<std::ofstream>  logfile;
    /*! strftime() format of the time stamp of log lines; empty: no time stamp. */
    std::string                     timeStampFormat;
    /*! Indentation level of messages; each level is two blanks. */
    int                             indentation;
};

} // namespace ZBL

#endif // BASE_MESSAGEHANDLER_H
