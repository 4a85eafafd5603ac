/*
 * Tells the version of a project file by searching its lines for a marker and then testing its
 * first line.
 */
#include "post_processor/main_window/ProjectFileVersion.h"

#include <fstream>
#include <string>

int projectFileVersion(const ZBL::Path & project) {
    std::ifstream in(project.str(), std::ios::binary);
    if (!in)
        return 0;
    std::string line;
    while (std::getline(in, line))
        if (line.find("FILE_VERSION") != std::string::npos)
            return 5;
    // Reading to the end left the fail bit set, and seekg does nothing until it is cleared.
    in.clear();
    in.seekg(0);
    std::string first;
    std::getline(in, first);
    if (first.compare(0, 3, "\xEF\xBB\xBF") == 0)
        first.erase(0, 3);
    if (!first.empty() && first.back() == '\r')
        first.pop_back();
    return first == "[MORVENA-ProjectFile]" ? 4 : 0;
}
