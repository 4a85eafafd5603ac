#ifndef GUI_SOLVERGUIMSGRECEIVER_H
#define GUI_SOLVERGUIMSGRECEIVER_H

#include <fstream>
#include <memory>
#include <string>

#include "base/MessageHandler.h"
#include "base/RunLock.h"

namespace PLATFORM {
class EventPump;
}

namespace MORVENA {

class OutputBox;

/*! The message handler of an in-process simulation run: progress texts,
    progress stars (40 to a line), warnings (yellow) and errors (red, bold)
    go to the run monitor's output box, the raw texts to the run log
    "<project file>.output". After each message pending window events run,
    so that the run monitor's buttons answer during the run. Never throws. */
class SolverGUIMsgReceiver : public ZBL::MessageHandler {
public:
    /*! Stores level and log switch; opens nothing. The box and the pump are
        not owned and may be null. */
    SolverGUIMsgReceiver(int verbosityLevel, bool writeLogFile, OutputBox * box = nullptr,
                         PLATFORM::EventPump * pump = nullptr);
    /*! Closes the run log. */
    ~SolverGUIMsgReceiver() override;

    /*! Closes an open run log; with the log switch opens
        "<projectFile>.output", appending after a continuation line for a
        restarted run, truncating it otherwise. A log that another run holds
        (ZBL::RunLock) is left alone and this run writes none. A test of the
        start (\a testInit) appends after a test-init line: the log of the
        earlier run stays. */
    void openRunLog(const std::string & projectFile, bool restart, bool testInit = false);
    /*! Names the run log as openRunLog() does but leaves the file alone for
        now: the messages are kept until openDeferredRunLog() opens it and
        writes them first, or dropDeferredRunLog() forgets them (a run
        refused because another run owns its results folder leaves that
        run's log as it is). The destructor opens a log still deferred. */
    void deferRunLog(const std::string & projectFile, bool restart, bool testInit = false);
    void openDeferredRunLog();
    void dropDeferredRunLog();

    void msg(const std::string & text, ZBL::msg_type_t type, const char * functionId, int verbosityLevel) override;

    int     verbosityLevel;
    bool    writeLogFile;

    /*! The run log of the process; null while none is open. */
    static std::unique_ptr<std::ofstream> runLog;
    /*! Held while runLog is open. */
    static ZBL::RunLock runLogLock;

private:
    OutputBox *             m_box;
    PLATFORM::EventPump *   m_pump;
    bool                    m_logDeferred = false;
    bool                    m_deferredRestart = false;
    bool                    m_deferredTestInit = false;
    std::string             m_deferredProject;
    std::string             m_deferredText;     ///< Messages kept for the deferred log.
};

} // namespace MORVENA

#endif // GUI_SOLVERGUIMSGRECEIVER_H
