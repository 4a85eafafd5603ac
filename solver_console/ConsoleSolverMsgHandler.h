#ifndef SOLVER_CONSOLE_CONSOLESOLVERMSGHANDLER_H
#define SOLVER_CONSOLE_CONSOLESOLVERMSGHANDLER_H

#include <fstream>
#include <memory>
#include <string>

#include "base/MessageHandler.h"
#include "base/RunLock.h"

namespace MORVENA_SOLVER {

/*! The message handler of the console solver.

    Writes every message to the console, coloured by type and filtered by the
    verbosity level of the command line, and a plain copy into the log file
    "<project file>.output": no time stamps and no type prefixes; error lines
    carry the function id right-aligned in 30 characters.

    Errors and messages of a type other than the five message types are never
    filtered; all other types are dropped completely (console and log) when
    their level is above the verbosity level.
*/
class ConsoleSolverMsgHandler : public ZBL::MessageHandler {
public:
    /*! \param verbosityLevel Filter level 0 to 4.
        \param logEnabled Whether openLogFile() opens a file at all. */
    ConsoleSolverMsgHandler(int verbosityLevel, bool logEnabled);
    ~ConsoleSolverMsgHandler() override;

    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId,
             int verbosityLevel) override;

    /*! Opens the log file \a projectFile + ".output". Without restart an
        existing file is emptied; with restart the file is appended to (and
        created when missing) and a "continued" marker is written. A file that
        cannot be opened is reported once on the standard error stream; the
        run goes on without log. The file is locked (ZBL::RunLock) before it
        is emptied or appended to, and left alone when another run holds
        its lock: that run's log stays as it is.
        With \a testInit (a test of the start) the log of the earlier run is
        kept too: appended to after a test-init line.
        \return true when a log file is open (or logging is disabled). */
    bool openLogFile(const std::string & projectFile, bool restart, bool testInit = false);

    /*! Names the log file as openLogFile() does, but leaves the file alone
        for now: the messages are kept until openDeferredLog() opens it and
        writes them first, or dropDeferredLog() forgets them. A run opens its
        log only once it owns its results folder; closeLogFile() opens a log
        still deferred (a run that ends before it got that far). */
    void deferLogFile(const std::string & projectFile, bool restart, bool testInit = false);
    /*! Opens the log named by deferLogFile() and writes the messages kept
        since; false as openLogFile(), true when none is deferred. */
    bool openDeferredLog();
    /*! Forgets the deferred log and its messages: the file stays as it is
        (a run refused because another run owns its results folder). */
    void dropDeferredLog();

    /*! Closes the log file, when one is open. A write to it that failed
        (a full disk) is reported once on the standard error stream, when it
        is found: the log then lacks the messages from there on, while the
        console shows them all. */
    void closeLogFile();

    /*! The path of the log file opened last (empty before). */
    const std::string & logFilePath() const { return m_logFilePath; }

    bool                            m_logEnabled;       ///< Whether a log file is written.
    int                             m_verbosityLevel;   ///< Filter level 0 to 4.

private:
    void writeLog(const std::string & text);
    void endLogLine();
    /*! Reports, once, that the log file took no more text (a full disk). */
    void checkLogWrite();
    /*! Flushes the log file when \a text ends a line. */
    void flushLogAtLineEnd(const std::string & text);

    std::unique_ptr<std::ofstream>  m_logFile;          ///< The open log file; null without.
    std::string                     m_logFilePath;
    ZBL::RunLock                    m_logLock;          ///< Held while the log file is open.
    bool                            m_logWriteFailed = false;   ///< A write to the open log failed (reported).
    bool                            m_logDeferred = false;  ///< deferLogFile() named a log not opened yet.
    bool                            m_deferredRestart = false;
    bool                            m_deferredTestInit = false;
    std::string                     m_deferredProject;  ///< The project file deferLogFile() was given.
    std::string                     m_deferredText;     ///< Messages kept for the deferred log.
};

} // namespace MORVENA_SOLVER

#endif // SOLVER_CONSOLE_CONSOLESOLVERMSGHANDLER_H
