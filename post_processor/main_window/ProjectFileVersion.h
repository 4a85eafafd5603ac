#ifndef POST_PROCESSOR_MAIN_WINDOW_PROJECTFILEVERSION_H
#define POST_PROCESSOR_MAIN_WINDOW_PROJECTFILEVERSION_H

#include "base/Path.h"

/*! The version of a project file: 5 when a line holds "FILE_VERSION", 4
    when none does and the first line is "[MORVENA-ProjectFile]", else 0
    (also for a file that cannot be opened). */
int projectFileVersion(const ZBL::Path & project);

#endif // POST_PROCESSOR_MAIN_WINDOW_PROJECTFILEVERSION_H
