#ifndef POST_PROCESSOR_DATA_FILENAMES_H
#define POST_PROCESSOR_DATA_FILENAMES_H

#include <string>

#include "base/Path.h"

/*! \a path with its extension replaced by \a extension (a leading dot is
    optional); a path without extension gets it appended; an empty path is
    returned unchanged. */
ZBL::Path replaceExtension(ZBL::Path path, const std::string & extension);

/*! \a name with \a suffix inserted before the extension of its file name
    (the last "." after the last path separator); a file name without "."
    gets the suffix appended. "data.old/run" with "_front" gives
    "data.old/run_front". */
std::string insertBeforeExtension(const std::string & name, const std::string & suffix);

#endif // POST_PROCESSOR_DATA_FILENAMES_H
