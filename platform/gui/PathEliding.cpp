#include "platform/gui/PathEliding.h"

#include <vector>

std::string PathEliding::minimizeName(const std::string & path, int maxWidth, const TextWidth & textWidth) {
    if (textWidth(path) <= maxWidth)
        return path;
    const std::string::size_type lastSep = path.find_last_of("/\\");
    if (lastSep == std::string::npos)
        return path;
    const char sep = path[lastSep];
    const std::string name = path.substr(lastSep + 1);

    // the root: "/" or "C:\" or "\\server\" stays in front of the ellipsis
    std::string::size_type pos = 0;
    while (pos < lastSep && (path[pos] == '/' || path[pos] == '\\'))
        ++pos;
    std::string root = path.substr(0, pos);
    if (pos == 0) {
        const std::string::size_type first = path.find_first_of("/\\");
        if (first > 0 && path[first - 1] == ':') {
            root = path.substr(0, first + 1);
            pos = first + 1;
        }
    }
    std::vector<std::string> folders;
    while (pos < lastSep) {
        std::string::size_type next = path.find_first_of("/\\", pos);
        if (next == std::string::npos || next > lastSep)
            next = lastSep;
        folders.push_back(path.substr(pos, next - pos));
        pos = next + 1;
    }
    const std::string ellipsis = "...";
    for (std::size_t dropped = 1; dropped <= folders.size(); ++dropped) {
        std::string text = root + ellipsis + sep;
        for (std::size_t i = dropped; i < folders.size(); ++i)
            text += folders[i] + sep;
        text += name;
        if (textWidth(text) <= maxWidth)
            return text;
    }
    const std::string shortest = ellipsis + sep + name;
    if (textWidth(shortest) <= maxWidth)
        return shortest;
    return name;
}
