/*
 * Shows solver messages on the console and passes a plain copy on for the log file. msg() picks
 * stream, colour and layout by message type, then hands the text to writeLog(), which adds it to
 * the deferred text or the open file, or discards it when there is neither. Deferred text waits in
 * memory until openDeferredLog() writes it or dropDeferredLog() forgets it; closeLogFile(), also
 * run by the destructor, settles a log still deferred. Write failures surface where the file is
 * flushed or closed, not in writeLog().
 */
#include "solver_console/ConsoleSolverMsgHandler.h"

#include <exception>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace MORVENA_SOLVER {

namespace {

// Console text attributes.
const int COLOR_NORMAL       = 7;   // light grey on black
const int COLOR_WARNING_LINE = 11;  // bright cyan: a warning that ends a line
const int COLOR_ERROR        = 12;  // bright red
const int COLOR_DEBUG        = 13;  // bright magenta
const int COLOR_WARNING      = 14;  // bright yellow

void setColor(int attribute) {
    ZBL::MessageHandler::setConsoleTextColor(attribute);
    std::cout.flush();
}

} // namespace


ConsoleSolverMsgHandler::ConsoleSolverMsgHandler(int verbosityLevel, bool logEnabled) :
    m_logEnabled(logEnabled),
    m_verbosityLevel(verbosityLevel)
{
}


ConsoleSolverMsgHandler::~ConsoleSolverMsgHandler() {
    closeLogFile();
}


bool ConsoleSolverMsgHandler::openLogFile(const std::string & projectFile, bool restart, bool testInit) {
    if (!m_logEnabled)
        return true;
    closeLogFile();
    m_logFilePath = projectFile + ".output";
    // Stays true when lockFile() throws, so opening the file is still tried; only a returned false
    // gives up here.
    bool locked = true;
    try {
        locked = m_logLock.lockFile(m_logFilePath);
    }
    catch (std::exception &) {
        // not lockable: opening it below reports why, when it fails too
    }
    if (!locked) {
        std::cerr << "Another run is using the logfile '" << m_logFilePath
                  << "'. This run writes no log file." << std::endl;
        return false;
    }
    std::ios::openmode mode = std::ios::out | std::ios::binary;
    mode |= restart || testInit ? std::ios::app : std::ios::trunc;
    m_logWriteFailed = false;
    m_logFile.reset(new std::ofstream(m_logFilePath.c_str(), mode));
    if (!m_logFile->is_open()) {
        m_logFile.reset();
        std::cerr << "Cannot open/create logfile '" << m_logFilePath
                  << "'. The run goes on without log file." << std::endl;
        return false;
    }
    if (restart || testInit) {
        *m_logFile << (testInit ? "\n----------- test init -------------\n" : "\n----------- continued -------------\n");
        endLogLine();
    }
    return true;
}


void ConsoleSolverMsgHandler::deferLogFile(const std::string & projectFile, bool restart, bool testInit) {
    // Comes first because it also settles a log deferred earlier: those messages go to their own
    // file before the fields below name the new one.
    closeLogFile();
    if (!m_logEnabled)
        return;
    m_logDeferred = true;
    m_deferredRestart = restart;
    m_deferredTestInit = testInit;
    m_deferredProject = projectFile;
    m_deferredText.clear();
}


bool ConsoleSolverMsgHandler::openDeferredLog() {
    if (!m_logDeferred)
        return true;
    // Must be cleared before openLogFile(), which calls closeLogFile() and so comes back here:
    // with the flag still set the calls would never end.
    m_logDeferred = false;
    std::string kept;
    kept.swap(m_deferredText);
    const bool opened = openLogFile(m_deferredProject, m_deferredRestart, m_deferredTestInit);
    // Null when the opening failed; the kept text is then discarded.
    if (m_logFile) {
        *m_logFile << kept;
        m_logFile->flush();
        checkLogWrite();
    }
    return opened;
}


// Has to run before closeLogFile(), which would otherwise open the file. Afterwards there is
// neither a deferred log nor an open file, so writeLog() discards later messages.
void ConsoleSolverMsgHandler::dropDeferredLog() {
    m_logDeferred = false;
    m_deferredText.clear();
}


void ConsoleSolverMsgHandler::closeLogFile() {
    openDeferredLog();
    if (m_logFile) {
        // Closing writes out what is still buffered and can itself fail, so the check follows it;
        // the check reads the stream's state and so precedes the reset.
        m_logFile->close();
        checkLogWrite();
        m_logFile.reset();
    }
    // Released last, so that the lock still covers the final writes.
    m_logLock.release();
}


void ConsoleSolverMsgHandler::writeLog(const std::string & text) {
    if (m_logDeferred)
        m_deferredText += text;
    else if (m_logFile)
        *m_logFile << text;
}


void ConsoleSolverMsgHandler::flushLogAtLineEnd(const std::string & text) {
    // Every complete line reaches the file at once: the progress lines of a
    // run (one per output time, and one every 15 s between) are what a user
    // reads of a run that was killed or is still going.
    if (m_logFile && !text.empty() && text.back() == '\n') {
        m_logFile->flush();
        checkLogWrite();
    }
}


void ConsoleSolverMsgHandler::checkLogWrite() {
    // Deviation: a failed write to the log (a full disk, a quota) was
    // ignored, and a run ended with exit 0 and a log cut short without a
    // word. It is reported once, when found; the run goes on (its results
    // are not affected) and the console keeps every message.
    if (m_logWriteFailed || !m_logFile || !m_logFile->fail())
        return;
    m_logWriteFailed = true;
    std::cerr << "Writing the logfile '" << m_logFilePath
              << "' failed (disk full?): it lacks the messages from here on. The run goes on." << std::endl;
}


void ConsoleSolverMsgHandler::endLogLine() {
    if (m_logDeferred)
        m_deferredText += '\n';
    else if (m_logFile) {
        *m_logFile << '\n';
        m_logFile->flush();
        checkLogWrite();
    }
}


void ConsoleSolverMsgHandler::msg(const std::string & text, ZBL::msg_type_t type,
                                  const char * functionId, int verbosityLevel)
{
    // Two spaces per level, so 3 gives 6; a negative indentation counts as none, since the cast
    // would turn it into a huge length.
    const std::string prefix(indentation > 0 ? static_cast<std::size_t>(2 * indentation) : 0u, ' ');
    const bool filtered = verbosityLevel > m_verbosityLevel;

    switch (static_cast<int>(type)) {
        case ZBL::MSG_PROGRESS:
            if (filtered)
                return;
            // No line end is added, so one line can be built from several messages; without the
            // flush an unfinished line could stay in the buffer.
            std::cout << prefix << text;
            std::cout.flush();
            writeLog(prefix + text);
            flushLogAtLineEnd(text);
            break;

        case ZBL::MSG_PLAIN:
            if (filtered)
                return;
            std::cout << text;
            std::cout.flush();
            writeLog(text);
            flushLogAtLineEnd(text);
            break;

        case ZBL::MSG_WARNING:
            if (filtered)
                return;
            setColor(COLOR_WARNING);
            // A line end in the text is taken off and written again after it, so the console gets
            // one line break either way. The log copy below takes the text unchanged and without
            // the indentation.
            if (!text.empty() && text.back() == '\n') {
                setColor(COLOR_WARNING_LINE);
                std::cout << prefix << text.substr(0, text.size() - 1) << '\n';
            }
            else {
                std::cout << prefix << text << '\n';
            }
            std::cout.flush();
            setColor(COLOR_NORMAL);
            writeLog(text);
            endLogLine();
            break;

        case ZBL::MSG_ERROR:
            setColor(COLOR_ERROR);
            std::cerr << prefix << text << '\n';
            std::cerr.flush();
            setColor(COLOR_NORMAL);
            if (functionId != nullptr && *functionId != '\0') {
                std::ostringstream line;
                // The width pads but never cuts: "[main]" gets 24 spaces in front, while an id
                // longer than 30 characters pushes the text to the right.
                line << std::setw(30) << std::right << functionId << ": " << prefix << text;
                writeLog(line.str());
            }
            else {
                writeLog(text);
            }
            endLogLine();
            break;

        case ZBL::MSG_DEBUG:
            if (filtered)
                return;
            setColor(COLOR_DEBUG);
            std::clog << text;
            if (functionId != nullptr && *functionId != '\0')
                std::clog << "  " << functionId;
            std::clog << '\n';
            std::clog.flush();
            setColor(COLOR_NORMAL);
            // The function id goes to the console only.
            writeLog(text);
            endLogLine();
            break;

        default:
            // Nothing is shown on the console for other types; the log alone receives them.
            writeLog(text);
            endLogLine();
            break;
    }
}

} // namespace MORVENA_SOLVER
