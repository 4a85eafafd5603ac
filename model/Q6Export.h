#ifndef MODEL_Q6EXPORT_H
#define MODEL_Q6EXPORT_H

#include <string>

#include "base/Path.h"

namespace MORVENA {

class MorProject;

/*! What the export to the version-6 project format is asked to do. */
struct Q6ExportOptions {
    ZBL::Path   outputFolder;                   ///< Folder of the ".q6p" file.
    ZBL::Path   materialsPath;                  ///< Local material folder, as a rule relative to the project folder.
    ZBL::Path   climatePath;                    ///< Local climate folder, likewise.
    bool        removeUnused = false;           ///< Remove unused definitions first (MorProject::removeUnused()).
    bool        ignoreNonValidMaterials = false;///< Skip material files that cannot be found.
    bool        copyAllFiles = false;           ///< Copy every material and climate data file into the local folders.
};

/*! How an export ended. */
struct Q6ExportResult {
    enum outcome_t {
        SUCCESS,            ///< The file is written.
        INVALID_CONTENT,    ///< The removal of unused definitions failed; nothing was converted or written.
        CONVERSION_FAILED   ///< The conversion or the writing failed; no project file was written.
    };

    outcome_t   outcome = SUCCESS;
    ZBL::Path   outputFile;     ///< The project file that was (to be) written.
    /*! The text to show the user at the end: "Conversion successful.
        MORVENA6 project file saved to:\n<file>", or "<reason>\nError
        converting project."; empty for INVALID_CONTENT, whose errors are
        only reported to the message handler. */
    std::string text;
};

/*! The version-6 project file for \a projectFile in \a outputFolder: the
    project file's base name with the extension "q6p" ("wall.qpj" gives
    "<outputFolder>/wall.q6p"; a project never saved gives
    "<outputFolder>.q6p"). */
ZBL::Path q6OutputFile(const ZBL::Path & outputFolder, const ZBL::Path & projectFile);

/*! Exports \a project as a version-6 project file, without changing it: a
    copy is made, its unused definitions removed when asked, the copy
    converted (Project::Q5toQ6Conversion, with the folder of the project
    file as project folder) and written as XML (MorProject::writeXML) to
    q6OutputFile(). Progress and errors go to the message handler with the
    function id "[Q5ToQ6ConvertStart::convert]"; every exception of the
    standard family is caught and told by the result. Local material and
    climate copies written before a failure stay; the project file is
    written whole or not at all. */
Q6ExportResult exportProjectToQ6(const MorProject & project, const Q6ExportOptions & options);

} // namespace MORVENA

#endif // MODEL_Q6EXPORT_H
