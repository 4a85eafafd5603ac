#ifndef GUI_OLDPROJECTCONVERSION_H
#define GUI_OLDPROJECTCONVERSION_H

#include <functional>
#include <string>

#include "base/Path.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA_PROJCONV {
class TProjconv;
}

namespace MORVENA {

/*! The check of a chosen project file before it is opened: 1 when it is no
    version-4 project (no "[MORVENA-ProjectFile]" in its first line, or it
    cannot be read); 2 when the converter wrote "Q5_<name>" beside it; 3
    when it could not be converted (error box; the converter's own text goes
    to \a console). The converter's data folder is
    \a installDir / "q4_prj_converter". */
int convertOldProjectFile(const ZBL::Path & projectFile, MORVENA_PROJCONV::TProjconv & converter,
                          const ZBL::Path & installDir, PLATFORM::MessageBoxes & boxes,
                          const std::function<void(const std::string & text)> & console);

} // namespace MORVENA

#endif // GUI_OLDPROJECTCONVERSION_H
