/*
 * Builds a package by staging a complete project in a temporary folder and zipping it.
 * exportPackage() works on a copy of the project: stageCopy() copies each referenced file and
 * notes it in the archive list, and the reference is then redirected to that copy. The changed
 * project is written after that, and the list is packed last. A failure throws at any of these
 * steps, and the destructor of StagingFolder clears away what was staged.
 */
#include "gui/tools/ProjectPackage.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "gui/tools/ZlibFunctions.h"
#include "model/MaterialDescription.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"

namespace MORVENA {

const char * const ProjectPackage::EXTENSION = ".qpp";

namespace {

const char * const FUNC_ID = "[ProjectPackage::exportPackage]";

/*! A private folder (mode 0700) below the temporary folder, removed with
    its contents when the object goes. */
class StagingFolder {
public:
    // A constructor that throws runs no destructor, which is fine here because no folder exists
    // yet when mkdtemp fails.
    StagingFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "morvena_package_XXXXXX").string();
        // mkdtemp replaces the six X in place and creates the folder, so it needs a writable
        // string, and each export gets a folder of its own.
        if (::mkdtemp(&pattern[0]) == nullptr)
            throw ZBL::Exception(ZBL::FormatString("Cannot get temporary directory:\n%1\nCreating of package file not possible")
                                     .arg(std::error_code(errno, std::generic_category()).message()), FUNC_ID);
        m_path = pattern;
    }
    ~StagingFolder() {
        std::error_code ec;
        // The error_code form does not report a failed removal by exception; one leaving a
        // destructor would end the program, above all while an export error is already on its way.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copied object would remove the same folder while the other still uses it.
    StagingFolder(const StagingFolder &) = delete;
    StagingFolder & operator=(const StagingFolder &) = delete;
    const std::string & path() const { return m_path; }

private:
    std::string m_path;
};

void makeFolder(const ZBL::Path & folder) {
    if (!folder.makePath())
        throw ZBL::Exception(ZBL::FormatString("Cannot create directory '%1'.\nCreating of package file not possible")
                                 .arg(folder.str()), FUNC_ID);
}

/*! Copies \a source to folder / a unique name; returns that name. */
std::string stageCopy(const ZBL::Path & source, const ZBL::Path & folder, std::vector<std::string> & used,
                      std::vector<std::string> & archiveList) {
    // Files from different folders may share a name; picking a free one before copying keeps the
    // second from replacing the first.
    const std::string name = ProjectPackage::uniqueName(source.filename().str(), used);
    const ZBL::Path target = folder / name;
    if (!source.copy(target))
        throw ZBL::Exception(ZBL::FormatString("Cannot copy file '%1' to '%2'.\nCreating of package file not possible")
                                 .arg(source.str()).arg(target.str()), FUNC_ID);
    archiveList.push_back(target.str());
    return name;
}

// For "climate" and "rain.dat" this gives "$(PROJECT_DIR)/climate/rain.dat", which holds wherever
// the package is unpacked.
ZBL::Path projectDirReference(const char * folder, const std::string & name) {
    return ZBL::Path(PathPlaceholders::placeholderText(PathPlaceholders::PROJECT, 0) + "/" + folder + "/" + name);
}

} // namespace

ZBL::Path ProjectPackage::packageFile(const MorProject & project, const ZBL::Path & folder) {
    return folder / (project.projectFile.filename().withoutExtension().str() + EXTENSION);
}

std::string ProjectPackage::uniqueName(const std::string & name, std::vector<std::string> & used) {
    std::string result = name;
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    // With "a.dat" and "a_1.dat" in used, "a.dat" is tried as itself, then as "a_1.dat", and
    // becomes "a_2.dat". The counter always extends the original stem, so no "a_1_2.dat" arises.
    for (unsigned int counter = 1; std::find(used.begin(), used.end(), result) != used.end(); ++counter)
        result = stem + "_" + std::to_string(counter) + extension;
    used.push_back(result);
    return result;
}

void ProjectPackage::exportPackage(const MorProject & project, ZBL::Path::PlaceholderMap placeholders,
                                   const ZBL::Path & package) {
    // taking the name of an empty path fails here, before anything is made
    const std::string projectName = project.projectFile.filename().withoutExtension().str();
    const std::string projectFileName = project.projectFile.filename().str();
    // The map was passed by value, so replacing its project folder leaves the caller's map alone.
    placeholders[PathPlaceholders::placeholderNames().at(PathPlaceholders::PROJECT)] =
        project.projectFile.absolutePath().parentPath();

    MorProject copy(project);
    // Without this, changes to the copy could notify whoever listens to the open project.
    copy.changeNotify = nullptr;

    StagingFolder staging;
    // The folder named after the project becomes the leading part of the archive entries, matching
    // the N / N.qpj that importedProjectFile() expects.
    const ZBL::Path stage = ZBL::Path(staging.path()) / projectName;
    makeFolder(stage / "materials");
    makeFolder(stage / "climate");

    std::vector<std::string> archiveList;
    std::vector<std::string> used;
    for (MorClimateCond & c : copy.conditions.climateConditions) {
        if (c.kind != MorClimateCond::DATLINEAR)
            continue;
        // The original reference must be resolved before it is overwritten below, since the new
        // one points into the package.
        const ZBL::Path file = c.filename.withReplacedPlaceholders(placeholders);
        if (!file.isFile())
            throw ZBL::Exception(ZBL::FormatString("Climate file cannot be found at location:\n%1Please check climate "
                                                   "database directory (Menu: File - Preferences)").arg(file.str()),
                                 FUNC_ID);
        c.filename = projectDirReference("climate", stageCopy(file, stage / "climate", used, archiveList));
    }

    // Names need to be unique only within one folder, so a material may keep a name that a climate
    // file already has. archiveList is not cleared, because it covers both folders.
    used.clear();
    for (MaterialDescription & m : copy.materials) {
        if (!m.filePath().isValid())
            continue;   // embedded in the project file
        const ZBL::Path file = m.filePath().withReplacedPlaceholders(placeholders);
        if (!file.isFile())
            throw ZBL::Exception(ZBL::FormatString("Material file cannot be found at location:\n%1Please check "
                                                   "material database directory (Menu: File - Preferences)")
                                     .arg(file.str()), FUNC_ID);
        m.setFilePath(projectDirReference("materials", stageCopy(file, stage / "materials", used, archiveList)));
    }

    const ZBL::Path stagedProject = stage / projectFileName;
    copy.projectFile = stagedProject;
    // Writing has to follow both loops, or the packed project would still hold the old references.
    copy.write(stagedProject);
    archiveList.push_back(stagedProject.str());

    // The staging folder is given as the base of the entries, and it must still exist here; it
    // goes only when the function ends.
    const int code = ZLIB::zipFiles(archiveList, package.str(), 5, false, staging.path());
    if (code != 0)
        throw ZBL::Exception(ZBL::FormatString("Creating of package file failed (error code %1):\n%2")
                                 .arg(code).arg(package.str()), FUNC_ID);
}

// The name comes from the package's file name alone, without opening the archive: "wall.qpp" and
// folder "/p" give "/p/wall/wall.qpj".
ZBL::Path ProjectPackage::importedProjectFile(const ZBL::Path & package, const ZBL::Path & folder) {
    const std::string name = package.filename().withoutExtension().str();
    return folder / name / (name + ".qpj");
}

} // namespace MORVENA
