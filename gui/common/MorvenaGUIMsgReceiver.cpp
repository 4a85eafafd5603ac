#include "gui/common/MorvenaGUIMsgReceiver.h"

#include <fstream>
#include <vector>

#include "base/Path.h"
#include "gui/common/ConsoleSink.h"
#include "model/DataDirectories.h"

namespace MORVENA {

namespace {

/*! Lines end at '\n'; a final line break starts no further line; an empty
    text is one empty line. */
std::vector<std::string> linesOf(const std::string & text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) {
            if (start < text.size() || lines.empty())
                lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/*! The program's folder below the user's application-data folder, the one
    that holds the user's material and climate folders too; created when
    missing. False when it is not known or cannot be created. */
bool makeProgramLogFolder() {
    try {
        if (!userDataDirectory().isValid())
            return false;
        const ZBL::Path folder = programUserDataDirectory();
        if (!folder.isDirectory())
            folder.makePath();
        return folder.isDirectory();
    }
    catch (...) {
        return false;
    }
}

} // namespace

MorvenaGUIMsgReceiver::MorvenaGUIMsgReceiver(int level) :
    verbosityLevel(level)
{
    if (makeProgramLogFolder()) {
        std::ofstream log(programLogPath(), std::ios::binary | std::ios::trunc);
    }
}

std::string MorvenaGUIMsgReceiver::programLogPath() {
    if (!userDataDirectory().isValid())
        return std::string();
    return (programUserDataDirectory() / "Morvena_5_8.log").str();
}

void MorvenaGUIMsgReceiver::msg(const std::string & text, ZBL::msg_type_t type, const char *, int level) {
    try {
        if (m_console == nullptr)
            return;
        if (type == ZBL::MSG_WARNING && level > verbosityLevel)
            return;
        if (type == ZBL::MSG_WARNING || type == ZBL::MSG_ERROR) {
            const std::vector<std::string> lines = linesOf(text);
            const std::string prefix = type == ZBL::MSG_WARNING ? "WARNING: " : "ERROR: ";
            std::ofstream log;
            if (makeProgramLogFolder())
                log.open(programLogPath(), std::ios::binary | std::ios::app);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string line = i == 0 ? prefix + lines[i] : lines[i];
                if (log.is_open())
                    log << line << '\n' << std::flush;
                m_console->addLine(line);
            }
        }
        if (!m_console->isShown())
            m_console->showConsole();
    }
    catch (...) {
        // a message handler never throws
    }
}

} // namespace MORVENA
