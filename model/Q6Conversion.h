#ifndef MODEL_Q6CONVERSION_H
#define MODEL_Q6CONVERSION_H

#include <string>

#include "base/Path.h"

namespace MM {
class Material;
}

namespace MORVENA {

class MorProject;

/*! First numeric ID that the version-6 format gives to project-local
    materials; new local materials of the export are numbered from here up. */
const unsigned int USER_MAT_ID = 16777216;

/*! Conversion of a project (a copy of the open one, never the open one
    itself) into the model of the version-6 project format, step by step.

    Project::Q5toQ6Conversion() runs all steps in order; each step sees the
    results of the earlier ones. The steps are public so that each can be run
    and checked on its own. Every message carries the function id
    "[Project::Q5toQ6Conversion]"; errors are ZBL::Exception chains. Files are
    written only into the local materials and climate folders below the
    project folder. A failure leaves the project partly converted and the
    files written before it on disk.

    Version-6 path placeholders are written "${Project Directory}" and
    "${Material Database}".
*/
class Q6Conversion {
public:
    /*! \a projectDir: folder of the version-5 project file, which
        "${Project Directory}" stands for; \a copyAllFiles: copy every
        referenced material and climate data file into the local folders;
        \a materialsPath and \a climatePath: the local folders, as a rule
        relative to \a projectDir; \a ignoreNonValidMaterials: a referenced
        material file that cannot be found is skipped with a message. */
    Q6Conversion(const ZBL::Path & projectDir, bool copyAllFiles, const ZBL::Path & materialsPath,
                 const ZBL::Path & climatePath, bool ignoreNonValidMaterials);

    /*! Runs every step below in order, after setting the directory of
        PROJECT_DIR to the project folder. */
    void run(MorProject & project);

    // --- the steps, in the order run() calls them ---

    /*! Material references: embedded materials, ".mat" files and material
        files without ID (and every file with copyAllFiles) are written as
        local material files "<name>_<ID>.m6" (new IDs from the counter) and
        referred to below "${Project Directory}"; other references keep their
        file and get version-6 placeholders. File names keep only letters,
        digits, '_', '-' and '.'; any other character becomes '_'. */
    void convertMaterialReferences(MorProject & project);

    /*! Location (longitude 13 Deg, height 100 m) and the default initial
        conditions "DefaultTemperature" and "DefaultRelativeHumidity" copied
        from the conditions' defaults. */
    void setLocationAndDefaults(MorProject & project) const;

    /*! Data files of tabulated climate conditions: resolved to plain paths,
        or with copyAllFiles copied into the local climate folder and
        referred to below "${Project Directory}". Throws "Missing climate data
        filename for CC '<name>'." for a tabulated condition without file. */
    void convertClimateDataFiles(MorProject & project) const;

    /*! Numeric material IDs of the material assignments: the material's ID,
        else the number of its file name "<name>_<ID>.m6", else a new ID from
        the counter (incremented first), reported once per material.
        Assignments of "VOID" get the ID -1. Throws "Material with ID name
        '<name>' was assigned but not defined in the project." */
    void assignMaterialIds(MorProject & project);

    /*! One location per assignment: an assignment keeps its first location
        (order ELEMENT, LEFT, RIGHT, TOP, BOTTOM); a copy for each further one
        is appended to the list. */
    static void splitLocations(MorProject & project);

    /*! Counts rows from the other end: the row widths are reversed and every
        assignment's rows mirrored (n - 1 - row, n the number of rows or 1),
        the larger one first. */
    static void mirrorRows(MorProject & project);

    /*! Output assignments name their file without its last extension. */
    static void removeOutputExtensions(MorProject & project);

    /*! The project comment is cut before its first line that holds
        "[DIRECTORIES]" and trimmed of blanks, tabs and line feeds. */
    static void cutProjectComment(MorProject & project);

    /*! One schedule "Schedule<k>" per distinct interval of START_TIME and
        END_TIME of the boundary, then the field conditions; conditions whose
        both times are 0 get none. */
    static void createSchedules(MorProject & project);

    /*! Of boundary conditions that share a name, all but the last are
        renamed "<name> [<TYPE>]" (with " 2", " 3", ... appended while that
        name is taken); the assignments of that name and type follow the
        first renaming. */
    static void makeBoundaryCondNamesUnique(MorProject & project);

    /*! One interface per range and side of the boundary-condition
        assignments, referring to their boundary conditions, with an
        assignment of type Interface for it; wall data give orientation,
        inclination and the project's latitude. */
    static void createInterfaces(MorProject & project);

    /*! Interfaces are named "Interface <n>" (or "<wall data> <n>") and those
        referring to the same boundary conditions merged; the interface
        assignments follow. */
    static void renameAndMergeInterfaces(MorProject & project);

    /*! The next new material ID. */
    unsigned int newMaterialId() const { return m_newMaterialId; }

private:
    /*! "${Project Directory}" joined with \a folder and \a fileName. */
    static ZBL::Path localReference(const ZBL::Path & folder, const std::string & fileName);

    ZBL::Path       m_projectDir;
    bool            m_copyAllFiles;
    ZBL::Path       m_materialsPath;
    ZBL::Path       m_climatePath;
    bool            m_ignoreNonValidMaterials;
    unsigned int    m_newMaterialId;    ///< The new-ID counter, from USER_MAT_ID.
};


namespace Project {

/*! Converts \a project in place into the model of the version-6 project
    format (see Q6Conversion). Throws ZBL::Exception. */
void Q5toQ6Conversion(MorProject & project, const ZBL::Path & projectDir, bool copyAllFiles,
                      const ZBL::Path & materialsPath, const ZBL::Path & climatePath, bool ignoreNonValidMaterials);

/*! Writes \a material as the text material file \a localFileName (a plain
    file name) into the folder \a projectDir joined with \a materialsPath,
    which is created when missing. Throws ZBL::Exception at
    "[createNewLocalMaterial]": "Target directory '<dir>' for local material
    files exists and is a file.", "Cannot create target directory '<dir>' for
    local material files.", "Invalid file name '<name>' for a local material
    file." for a name that is no plain file name, and the errors of the
    material writer. */
void createNewLocalMaterial(MM::Material & material, const std::string & localFileName, const ZBL::Path & projectDir,
                            const ZBL::Path & materialsPath);

/*! Copies \a sourceFile into the folder \a projectDir joined with
    \a climatePath, which is created when missing; a file is never copied
    onto itself. Throws ZBL::Exception at "[copyClimateDataFile]": "Target
    directory '<dir>' for local climate data files exists and is a file.",
    "Cannot create target directory '<dir>' for local climate data files.",
    "Cannot copy climate data file '<source>' to '<target>'.". */
void copyClimateDataFile(const ZBL::Path & sourceFile, const ZBL::Path & projectDir, const ZBL::Path & climatePath);

/*! \a text as a file name: every character other than an ASCII letter, a
    digit, '_', '-' and '.' becomes '_' (one '_' per UTF-8 character). */
std::string safeFileName(const std::string & text);

} // namespace Project

} // namespace MORVENA

#endif // MODEL_Q6CONVERSION_H
