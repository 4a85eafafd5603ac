#include "gui/simulation/SolverGUIMsgReceiver.h"

#include <vector>

#include "base/StringUtils.h"
#include "gui/simulation/OutputBox.h"
#include "platform/gui/EventPump.h"

namespace MORVENA {

std::unique_ptr<std::ofstream> SolverGUIMsgReceiver::runLog;
ZBL::RunLock SolverGUIMsgReceiver::runLogLock;

namespace {

const std::size_t STARS_PER_LINE = 40;

} // namespace

SolverGUIMsgReceiver::SolverGUIMsgReceiver(int level, bool logFile, OutputBox * box, PLATFORM::EventPump * pump) :
    verbosityLevel(level),
    writeLogFile(logFile),
    m_box(box),
    m_pump(pump)
{
}

SolverGUIMsgReceiver::~SolverGUIMsgReceiver() {
    try {
        openDeferredRunLog();
    }
    catch (...) {
    }
    runLog.reset();
    runLogLock.release();
}

void SolverGUIMsgReceiver::deferRunLog(const std::string & projectFile, bool restart, bool testInit) {
    runLog.reset();
    runLogLock.release();
    m_logDeferred = writeLogFile;
    m_deferredRestart = restart;
    m_deferredTestInit = testInit;
    m_deferredProject = projectFile;
    m_deferredText.clear();
}

void SolverGUIMsgReceiver::openDeferredRunLog() {
    if (!m_logDeferred)
        return;
    m_logDeferred = false;
    std::string kept;
    kept.swap(m_deferredText);
    openRunLog(m_deferredProject, m_deferredRestart, m_deferredTestInit);
    if (runLog)
        *runLog << kept << std::flush;
}

void SolverGUIMsgReceiver::dropDeferredRunLog() {
    m_logDeferred = false;
    m_deferredText.clear();
}

void SolverGUIMsgReceiver::openRunLog(const std::string & projectFile, bool restart, bool testInit) {
    runLog.reset();
    runLogLock.release();
    m_logDeferred = false;
    if (!writeLogFile)
        return;
    const std::string path = projectFile + ".output";
    try {
        if (!runLogLock.lockFile(path))
            return;     // another run writes it; the solver refuses this run when it shares the results too
    }
    catch (std::exception &) {
        // not lockable: written without the lock, as far as it can be opened
    }
    runLog.reset(new std::ofstream(path, std::ios::binary | (restart || testInit ? std::ios::app : std::ios::trunc)));
    if (testInit)
        *runLog << "\n----------- test init -------------\n" << '\n' << std::flush;
    else if (restart)
        *runLog << "\n----------- continued -------------\n" << '\n' << std::flush;
}

void SolverGUIMsgReceiver::msg(const std::string & text, ZBL::msg_type_t type, const char *, int level) {
    try {
        std::string copy = text;
        if (copy.size() > 1)
            for (char & c : copy)
                if (c == '\t')
                    c = ' ';
        if (copy.empty())
            return;
        std::vector<std::string> lines;
        if (text != "*")
            ZBL::explode(copy, lines, '\n', false);

        switch (type) {
            case ZBL::MSG_PROGRESS:
                if (level > verbosityLevel)
                    return;
                if (m_box != nullptr) {
                    if (text == "*") {
                        if (m_box->lineCount() == 0 || m_box->lastLine().size() >= STARS_PER_LINE)
                            m_box->addLine("*");
                        else
                            m_box->replaceLastLine(m_box->lastLine() + "*");
                    }
                    else {
                        for (const std::string & l : lines)
                            m_box->addLine(l);
                    }
                }
                break;
            case ZBL::MSG_WARNING:
                if (level > verbosityLevel)
                    return;
                if (m_box != nullptr)
                    for (const std::string & l : lines) {
                        m_box->setSelectionColor(PLATFORM::clYellow);
                        m_box->addLine(l);
                    }
                break;
            case ZBL::MSG_ERROR:
                if (m_box != nullptr)
                    for (const std::string & l : lines) {
                        m_box->setSelectionColor(PLATFORM::clRed);
                        m_box->setSelectionBold(true);
                        m_box->addLine(l);
                    }
                break;
            default:
                break;
        }
        if (m_logDeferred) {
            m_deferredText += text;
            if (type != ZBL::MSG_PROGRESS)
                m_deferredText += '\n';
        }
        else if (runLog) {
            *runLog << text;
            if (type != ZBL::MSG_PROGRESS)
                *runLog << '\n' << std::flush;
        }
        if (m_pump != nullptr)
            m_pump->process();
    }
    catch (...) {
        // a message handler never throws
    }
}

} // namespace MORVENA
