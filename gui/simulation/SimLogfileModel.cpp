/*
 * Derives the log file names of a project and reads a log into one string with uniform line ends.
 */
#include "gui/simulation/SimLogfileModel.h"

#include <fstream>

namespace MORVENA {

const char * const SimLogfileModel::NOT_AVAILABLE = "<logfile not available>";

ZBL::Path SimLogfileModel::runLogFile(const ZBL::Path & projectFile, log_t kind) {
    // The project's own extension stays: "house.prj" gives "house.prj.output".
    return ZBL::Path(projectFile.str() + (kind == SCREEN_OUTPUT ? ".output" : ".cvode_monitors"));
}

bool SimLogfileModel::readText(const ZBL::Path & file, std::string & text) {
    text.clear();
    if (!file.isFile())
        return false;
    std::ifstream in(file.str(), std::ios::binary);
    if (!in)
        return false;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The separator precedes each line but the first, so a final line end is dropped:
        // "a\r\nb\r\n" becomes "a\nb".
        if (!first)
            text += '\n';
        text += line;
        first = false;
    }
    return true;
}

} // namespace MORVENA
