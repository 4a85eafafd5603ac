#ifndef MODEL_DATABASEFOLDERNOTICE_H
#define MODEL_DATABASEFOLDERNOTICE_H

#include <string>

#include "base/Path.h"

namespace MORVENA {

/*! The one line a dialog shows when a database folder of the program
    gives it nothing to list: no folder set, the folder missing, or the
    folder holding none of the database's files. Empty when there is
    something to list. */
class DatabaseFolderNotice {
public:
    /*! Why the \a what database folder \a folder (e.g. "material") lists
        nothing; \a files names what it should hold (e.g. "readable material
        file (*.m6)"). Empty when \a hasFiles. */
    static std::string text(const std::string & what, const ZBL::Path & folder, const std::string & files,
                            bool hasFiles);

    /*! text() for a folder that should hold at least one file directly in
        it whose name ends in \a extension (".sdb"; any case). */
    static std::string forExtension(const std::string & what, const ZBL::Path & folder, const std::string & files,
                                    const std::string & extension);
};

} // namespace MORVENA

#endif // MODEL_DATABASEFOLDERNOTICE_H
