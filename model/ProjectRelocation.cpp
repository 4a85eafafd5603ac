/*
 * Keeps project-relative file references valid when a project changes its directory.
 * updateProjectPaths() hands the file names of DATLINEAR climate conditions and the material paths
 * to updateProjectDirRelativePath(), which resolves each against the old directory and rewrites it
 * relative to the new one. No file is moved, so a reference still leads to the file where it was.
 */
#include "model/MorProject.h"

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "model/MaterialDescription.h"

namespace MORVENA {

bool updateProjectDirRelativePath(ZBL::Path & path, const ZBL::Path & oldDir, const ZBL::Path & newDir) {
    const char * const FUNC_ID = "[updateProjectDirRelativePath]";
    const std::string projectName = PathPlaceholders::placeholderNames().at(PathPlaceholders::PROJECT);
    if (path.placeholderName() != projectName) {
        ZBL::message("No placeholder PROJECT_DIR in path", ZBL::MSG_PROGRESS, FUNC_ID, 3);
        return true;
    }

    // errors of resolving reach the caller
    ZBL::Path::PlaceholderMap oldPlaceholders;
    // The map has this single entry, so PROJECT_DIR stands for the old directory while resolving.
    oldPlaceholders[projectName] = oldDir;
    const ZBL::Path resolved = path.withReplacedPlaceholders(oldPlaceholders);

    try {
        const ZBL::Path relative = resolved.relativePath(newDir);
        // With /a/p as old and /a/q as new directory, "$(PROJECT_DIR)/x.m6" resolves to /a/p/x.m6
        // and becomes "$(PROJECT_DIR)/../p/x.m6".
        path = ZBL::Path(PathPlaceholders::placeholderText(PathPlaceholders::PROJECT, 0)) / relative;
        return true;
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ZBL::FormatString("Cannot create relative path while updating project internal directories.\n%1")
                     .arg(ex.what()), ZBL::MSG_WARNING, FUNC_ID, 2);
        // The resolved path still names the file, though it no longer moves with the project.
        path = resolved;
        return false;
    }
}


bool MorProject::updateProjectPaths(const ZBL::Path & oldDir, const ZBL::Path & newDir) {
    const char * const FUNC_ID = "[MorProject::updateProjectPaths]";
    if (oldDir.str() == newDir.str())
        return true;

    for (MorClimateCond & c : conditions.climateConditions) {
        if (c.kind != MorClimateCond::DATLINEAR)
            continue;
        if (!updateProjectDirRelativePath(c.filename, oldDir, newDir))
            ZBL::message(ZBL::FormatString("Cannot update realative path for climate directory:\n%1\nAbsolut path used")
                         .arg(c.filename), ZBL::MSG_WARNING, FUNC_ID, 2);
    }

    for (MaterialDescription & m : materials) {
        // Works on a copy, so that setFilePath() is called only when the path really changed.
        ZBL::Path path = m.filePath();
        if (!updateProjectDirRelativePath(path, oldDir, newDir))
            ZBL::message(ZBL::FormatString("Cannot update realtive path for material directory:\n%1").arg(path),
                         ZBL::MSG_WARNING, FUNC_ID, 2);
        // an embedded material (no path) passes through unchanged
        if (path != m.filePath())
            m.setFilePath(path);
    }
    return true;
}

} // namespace MORVENA
