#include "base/MessageHandler.h"

#include <ctime>
#include <iostream>
#include <vector>

#include "base/MessageHandlerRegistry.h"
#include "platform/Console.h"

namespace ZBL {

namespace {

// Console text attributes used for the message types.
const int COLOR_ERROR   = 12;   // bright red
const int COLOR_DEBUG   = 13;   // bright magenta
const int COLOR_WARNING = 14;   // bright yellow
const int COLOR_NORMAL  = 15;   // bright white: the console's normal text

// Current local time formatted with the strftime() format; empty when the
// format is empty or gives no text.
std::string formattedLocalTime(const std::string & format) {
    if (format.empty())
        return std::string();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr)
        return std::string();
    std::vector<char> buf(format.size() + 500);
    const std::size_t len = std::strftime(buf.data(), buf.size(), format.c_str(), &local);
    return std::string(buf.data(), len);
}

} // namespace


MessageHandler::MessageHandler() :
    functionIdWidth(40),
    consoleVerbosityLevel(4),
    logfileVerbosityLevel(2),
    timeStampFormat("%Y-%m-%d %H:%M:%S"),
    indentation(0)
{
}


MessageHandler::~MessageHandler() {
    closeLogFile();
    MessageHandlerRegistry::handlerDestroyed(this);
}


void MessageHandler::msg(const std::string & text, msg_type_t type, const char * functionId,
                         int verbosityLevel)
{
    // prefix of the log line; other type values write nothing
    const char * prefix = nullptr;
    switch (type) {
        case MSG_PROGRESS:
        case MSG_PLAIN:     prefix = "[Progress]\t"; break;
        case MSG_WARNING:   prefix = "[Warning ]\t"; break;
        case MSG_ERROR:     prefix = "[Error   ]\t"; break;
        case MSG_DEBUG:     prefix = "[Debug   ]\t"; break;
    }
    if (prefix == nullptr)
        return;

    // debug output passes always; everything else must be admitted by one of the levels
    if (type != MSG_DEBUG &&
        verbosityLevel > logfileVerbosityLevel && verbosityLevel > consoleVerbosityLevel)
    {
        return;
    }

    const bool toLog = static_cast<bool>(logfile);
    const bool logLevelPasses = verbosityLevel != 0 && verbosityLevel <= logfileVerbosityLevel;
    const bool consoleLevelPasses = verbosityLevel <= consoleVerbosityLevel;

    const std::string indent = indentation > 0 ? std::string(2 * static_cast<std::size_t>(indentation), ' ')
                                               : std::string();

    // the full head of a log line: time stamp, prefix, function id column, indentation
    auto logHead = [&]() {
        std::string head;
        if (!timeStampFormat.empty())
            head = formattedLocalTime(timeStampFormat) + '\t';
        head += prefix;
        const std::size_t width = functionIdWidth > 0 ? static_cast<std::size_t>(functionIdWidth) : 0;
        std::string column = functionId != nullptr ? std::string(functionId) : std::string();
        if (column.size() < width)
            column.append(width - column.size(), ' ');
        head += column;
        head += '\t';
        head += indent;
        return head;
    };

    // every line of a multi-line message carries the full head; a newline
    // at the very end of the text stays as it is
    auto logBody = [&](const std::string & head) {
        std::string body;
        body.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            body += text[i];
            if (text[i] == '\n' && i + 1 < text.size())
                body += head;
        }
        return body;
    };

    auto writeLogLine = [&](bool lineEnd) {
        const std::string head = logHead();
        *logfile << head << logBody(head);
        if (lineEnd)
            *logfile << '\n';
    };

    switch (type) {
        case MSG_PROGRESS:
            if (toLog && logLevelPasses)
                writeLogLine(false);
            if (consoleLevelPasses)
                writeToConsole(indent + text);
            break;

        case MSG_PLAIN:
            if (toLog && logLevelPasses)
                *logfile << text;
            if (consoleLevelPasses)
                writeToConsole(text);
            break;

        case MSG_WARNING:
            if (toLog && logLevelPasses)
                writeLogLine(true);
            if (consoleLevelPasses) {
                setConsoleTextColor(COLOR_WARNING);
                writeToConsole(indent + text + '\n');
                setConsoleTextColor(COLOR_NORMAL);
            }
            break;

        case MSG_ERROR:
            if (toLog)
                writeLogLine(true);
            setConsoleTextColor(COLOR_ERROR);
            writeErrorToConsole(indent + text + '\n');
            setConsoleTextColor(COLOR_NORMAL);
            break;

        case MSG_DEBUG:
            if (toLog)
                writeLogLine(true);
            setConsoleTextColor(COLOR_DEBUG);
            writeToConsole(indent + text + '\n');
            setConsoleTextColor(COLOR_NORMAL);
            break;
    }

    if (logfile)
        logfile->flush();
}


bool MessageHandler::openLogFile(const std::string & logfileName, bool restart, std::string & errmsg) {
    closeLogFile();
    if (logfileName.empty())
        return true;

    // file names are UTF-8, which the file system takes as they are
    if (restart) {
        logfile.reset(new std::ofstream(logfileName.c_str(), std::ios_base::out | std::ios_base::app));
        *logfile << "\n----------- continued -------------\n" << '\n';
        logfile->flush();
    }
    else {
        logfile.reset(new std::ofstream(logfileName.c_str(), std::ios_base::out | std::ios_base::trunc));
    }

    if (!logfile->is_open() || logfile->fail()) {
        closeLogFile();
        errmsg = "Cannot open/create logfile '" + logfileName + "'.";
        return false;
    }
    return true;
}


void MessageHandler::closeLogFile() {
    if (!logfile)
        return;
    if (logfile->is_open())
        logfile->close();
    logfile.reset();
}


void MessageHandler::writeToConsole(const std::string & text) {
    std::cout << text;
    std::cout.flush();
}


void MessageHandler::writeErrorToConsole(const std::string & text) {
    std::cout << text;
    // flush both: the error must be visible even when the program ends right after it
    std::cout.flush();
    std::cerr.flush();
}


void MessageHandler::setConsoleTextColor(int attribute) {
    PLATFORM::setConsoleTextColor(attribute);
}

} // namespace ZBL
