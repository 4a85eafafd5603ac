/*
 * Helpers that work on the text of a path: one swaps a file's extension, the other slips a suffix
 * in front of it.
 */
#include "post_processor/data/FileNames.h"

ZBL::Path replaceExtension(ZBL::Path path, const std::string & extension) {
    if (!path.isValid())
        return path;
    if (!path.extension().empty())
        path = path.withoutExtension();
    path.addExtension(extension);
    return path;
}

std::string insertBeforeExtension(const std::string & name, const std::string & suffix) {
    const std::string::size_type separator = name.find_last_of("/\\");
    const std::string::size_type fileStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string::size_type dot = name.rfind('.');
    // In "data.old/run" the dot is at 4 and fileStart is 9, so that dot belongs to a folder.
    if (dot == std::string::npos || dot < fileStart)
        return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}
