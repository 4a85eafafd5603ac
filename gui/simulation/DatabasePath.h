#ifndef GUI_DATABASEPATH_H
#define GUI_DATABASEPATH_H

#include <string>

#include "base/Path.h"

namespace MORVENA {

class PathPlaceholders;

/*! How the salt and pollutant options store the path of their database:
    absolute, or behind "$(PROJECT_DIR)" or "$(INSTALL_DIR)". */
class DatabasePath {
public:
    enum choice_t { RELATIVE_PROJECT, RELATIVE_INSTALL, ABSOLUTE };

    /*! The choice a stored path opens with: PROJECT_DIR (only while a
        project directory is known), INSTALL_DIR, else absolute. */
    static choice_t choiceOf(const ZBL::Path & stored, bool projectDirKnown);

    /*! The path to store for the edit's text and the choice; the project
        choice counts only while a project directory is known. */
    static ZBL::Path stored(const std::string & editText, choice_t choice, bool projectDirKnown,
                            const PathPlaceholders & placeholders);
};

} // namespace MORVENA

#endif // GUI_DATABASEPATH_H
