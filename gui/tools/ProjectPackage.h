#ifndef GUI_PROJECTPACKAGE_H
#define GUI_PROJECTPACKAGE_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace MORVENA {

class MorProject;

/*! Project packages ".qpp": one project with copies of the climate data
    files and material files it references, in a zip archive whose entries
    are "N\climate\...", "N\materials\..." and "N\N.qpj" for the project
    file N.qpj; the packed project refers to its copies through
    "$(PROJECT_DIR)". Widget-free; failures are ZBL::Exception with the text
    to show. */
class ProjectPackage {
public:
    /*! The package's extension, ".qpp". */
    static const char * const EXTENSION;

    /*! The package file of \a project in \a folder: the project file's name
        with ".qpp" in place of its extension. */
    static ZBL::Path packageFile(const MorProject & project, const ZBL::Path & folder);

    /*! \a name, or when \a used holds it already the first free name with
        "_1", "_2", ... before its last '.' (appended without one); the
        result is added to \a used. */
    static std::string uniqueName(const std::string & name, std::vector<std::string> & used);

    /*! Writes the package of \a project to \a package. The project is not
        changed: a copy is staged in a private temporary folder that is
        removed afterwards. References are resolved with \a placeholders,
        whose project folder is the project's own. Throws ZBL::Exception with
        the message for the user when a referenced file is missing, a copy or
        the project cannot be written, or the archive cannot be written (then
        no archive is left and an existing one is unchanged). */
    static void exportPackage(const MorProject & project, ZBL::Path::PlaceholderMap placeholders,
                              const ZBL::Path & package);

    /*! The project file that importing \a package into \a folder gives:
        folder / N / N.qpj for the package file N.qpp. */
    static ZBL::Path importedProjectFile(const ZBL::Path & package, const ZBL::Path & folder);
};

} // namespace MORVENA

#endif // GUI_PROJECTPACKAGE_H
