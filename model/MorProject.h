#ifndef MODEL_MORPROJECT_H
#define MODEL_MORPROJECT_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "base/Path.h"
#include "model/MorAssignments.h"
#include "model/MorConditions.h"
#include "model/MorDisc.h"
#include "model/MorInit.h"
#include "model/MorMaterials.h"
#include "model/MorOutputs.h"
#include "model/PathPlaceholders.h"
#include "model/SolverFlags.h"

class TiXmlElement;

namespace ZBL {
class NotificationHandler;
}

namespace MORVENA {

class RoomInterface;

/*! A whole simulation project in memory: run switches, the project file's
    path and directory placeholders, the project information, the initial
    settings, materials, conditions, discretisation, outputs and the
    assignments that tie materials, conditions and outputs to grid ranges.

    The project file (".qpj") is a text file of eight top-level sections,
    written in this order:

        [PROJECT_INFO]      project information (readProjectInfo/writeProjectInfo)
        [DIRECTORIES]       path placeholders (PathPlaceholders)
        [INIT]              initial settings (MorInit)
        [MATERIALS]         material list (MorMaterials)
        [CONDITIONS]        conditions (MorConditions)
        [DISCRETISATION]    grid (MorDisc)
        [OUTPUTS]           outputs (MorOutputs)
        [ASSIGNMENTS]       assignment records (MorAssignments)

    Every line is trimmed and cut at its first ';' before a reader sees it; a
    line that holds nothing but a section keyword (with or without square
    brackets and a trailing '=') starts that section.

    The class is copyable member by member; a copy shares the objects that
    changeNotify and the room interfaces point to (none of them is owned).
*/
class MorProject {
public:
    /*! Top-level sections, in the order they are written; keyword list
        "MorProject::projectParts_t". NUM_PP also means "no section yet". */
    enum projectParts_t {
        PP_PROJECT_INFO,
        PP_DIRECTORIES,
        PP_INIT,
        PP_MATERIALS,
        PP_CONDITIONS,
        PP_DISCRETISATION,
        PP_OUTPUTS,
        PP_ASSIGNMENTS,
        NUM_PP
    };

    /*! The version of the project file format that write() always writes. */
    static const char * const FILE_VERSION;

    /*! An empty project: placeholders in the "$(NAME)" syntax, file version
        "5.9.6", no notification and no room interfaces; ends with clear(),
        so a new project is modified. */
    MorProject();

    // --- project file ---------------------------------------------------------

    /*! Reads the project file \a projectFile (which may hold placeholders)
        into this project, which should be freshly constructed, with the
        program path set in solverFlags (it gives the installation
        directory). Returns 0 when the project was read, 1 when reading
        failed, 2 when the file does not exist. On failure \a errorText names
        the file ("Error reading project file '<file>'!") and the causes,
        with the section and the line of the file where they were found,
        have gone to the message handler. A file that exists but cannot be
        opened fails the read (1); it is never taken for an empty project.
        On success the project is not modified. */
    int read(const ZBL::Path & projectFile, std::string & errorText);

    /*! Writes the complete project file \a file. Stored paths relative to the
        project directory are first moved to the new folder (see
        updateProjectPaths()). The text goes into a temporary file beside
        \a file; only when every section was written without error does it
        replace \a file, and an existing \a file is kept as "<file>.bak".
        Throws ZBL::Exception "Error writing project data to file '<file>'!"
        (with the causes before it in the chain) when anything fails; \a file
        and its backup are then untouched, the stored paths are restored and
        the project stays modified. On success the project is not modified.
        The project file member is not changed: the caller sets it to \a file
        after a successful save. The paths are moved from the folder of the
        file they are relative to: the file last written by a successful
        write(), as long as the project file member still holds what it held
        then, otherwise the project file member. So saving one project object
        into several folders in turn keeps every stored path naming the same
        file, whether or not the caller sets the project file member.
        With \a backupFailure, a backup that cannot be made does not stop
        the save: the text of its failure goes into \a backupFailure (empty
        when the backup was made or none was needed) and \a file is written
        all the same. */
    void write(const ZBL::Path & file, std::string * backupFailure = nullptr);

    /*! Reads the body of "[PROJECT_INFO]". Throws ZBL::Exception
        "Unexpected data in this section: '<line>'!" for a line that is
        neither a keyword line nor the "COMMENTS:" line. */
    void readProjectInfo(const std::string & data);

    /*! Writes the "[PROJECT_INFO]" section. Never throws; a text that could
        not be read back as written (a ';' or a line break in the time texts,
        a ';' in the comment or a comment line that reads as a section
        keyword) is reported as an error and leaves \a out failed, so that
        the save fails instead of losing text. */
    void writeProjectInfo(std::ostream & out) const;

    /*! Why \a comment cannot be stored in the project file, naming its first
        line that would not read back ("Cannot store line 2 of the project
        comment ('a;b'): ';' begins a comment in the project file."), or empty
        when it can be stored. */
    static std::string commentProblem(const std::string & comment);

    // --- version-6 export -----------------------------------------------------

    /*! Writes the project, as it is, as a version-6 XML project document to
        \a file (through a temporary file, so that no partial document is
        ever left behind). Throws ZBL::Exception "Could not save file:
        <file>." when the file cannot be written, and passes on, after
        reporting it, the error of any part writer; \a file is then not
        written. */
    void writeXML(const ZBL::Path & file) const;

    /*! Sets the attributes of the root element "MorvenaProject" and appends
        the project information and the elements of all parts. Reports a
        failing part writer ("Error while writing project file. Reason : ...")
        and throws ZBL::Exception. */
    void writeXMLRoot(TiXmlElement * root) const;

    /*! Removes every definition that nothing in the project uses: the
        materials, boundary, initial, contact and field conditions that no
        assignment names, then the wall data and climate conditions that no
        remaining condition refers to, the output files that no output
        assignment names, and the output formats and grids that no remaining
        output file names (a grid "UPDATE_GRID" stays while any output file
        remains). The entries kept stay in their order. Solution
        definitions, interfaces, schedules and all other parts are not
        touched. Used marks are cleared before they are set again.

        Works in three guarded steps (materials; conditions; outputs). A
        failure in a step (an assignment or reference that names no
        definition, or an ambiguous one) is reported as an error and ends
        the operation with ZBL::Exception "Error in material assignment!",
        "Error in condition assignments!" or "Error in output file
        assignments!" at "[MorProject::removeUnused]"; the steps before stay
        done. Defined apart from the project file code, with the version-6
        export that uses it. */
    void removeUnused();

    // --- state ----------------------------------------------------------------

    /*! Resets the project to the empty state: initial settings, materials,
        conditions, discretisation, outputs and assignments cleared, project
        information emptied, the spare integers 0, no room interfaces, every
        placeholder directory emptied; then setModified(true). Solver flags,
        project file and file version keep their values. */
    void clear();

    /*! Stores \a modified and tells changeNotify (when set), also when the
        flag does not change. */
    void setModified(bool modified);

    /*! Whether the project differs from its file. */
    bool isModified() const { return this->modified; }

    // --- relocation -----------------------------------------------------------

    /*! Moves the stored paths that begin with "$(PROJECT_DIR)" (the climate
        data files of tabulated climate conditions and the material files)
        from the project directory \a oldDir to \a newDir, so that they keep
        naming the same files. Nothing changes when the two texts are equal.
        Paths that cannot be made relative to \a newDir are stored absolute,
        with a warning. Errors while resolving a path are passed on.
        Returns true. */
    bool updateProjectPaths(const ZBL::Path & oldDir, const ZBL::Path & newDir);

    // --- members --------------------------------------------------------------

    SolverFlags                 solverFlags;        ///< Switches of a run; programPath gives the installation directory.
    ZBL::Path                   projectFile;        ///< Absolute path of the project file; empty for a new project.
    PathPlaceholders            placeholders;       ///< Named directories of stored paths ("$(NAME)" syntax).
    std::string                 created;            ///< CREATED: creation time text (UTF-8); empty when unknown.
    std::string                 lastEdited;         ///< LAST_EDIT: time text of the last save; empty when unknown.
    std::string                 comment;            ///< Text after "COMMENTS:", without trailing line breaks.
    std::string                 fileVersion;        ///< FILE_VERSION as read; never compared.
    ZBL::NotificationHandler *  changeNotify;       ///< Told about every change of the modified flag; not owned.
    MorInit                     init;               ///< "[INIT]"
    MorMaterials                materials;          ///< "[MATERIALS]"
    MorConditions               conditions;         ///< "[CONDITIONS]"
    MorDisc                     disc;               ///< "[DISCRETISATION]"
    MorOutputs                  outputs;            ///< "[OUTPUTS]"
    MorAssignments              assignments;        ///< "[ASSIGNMENTS]", in file order.
    RoomInterface *             roomInterfaceLeft;  ///< Room model coupled to the left surface; not owned, may be null.
    RoomInterface *             roomInterfaceRight; ///< Room model coupled to the right surface; not owned, may be null.
    std::int32_t                spare1;             ///< Kept for callers outside the project model; reset by clear(), not stored.
    std::int32_t                spare2;             ///< Same as spare1.
    bool                        modified;           ///< The project differs from its file.

private:
    /*! The project file whose folder the stored paths are relative to: see
        write(). */
    const ZBL::Path & relocationBase() const;

    ZBL::Path   m_writtenFile;      ///< File of the last successful write(); empty before one (and after read()).
    ZBL::Path   m_writtenFrom;      ///< The project file member at that write.

    /*! Gives MATERIAL assignments that name a material by its full
        multi-language name ("EN: Brick |DE: Ziegel") the display name under
        which the material list holds it ("Brick"). */
    void renameMaterialReferences();
};

/*! Moves one stored path that begins with the placeholder "$(PROJECT_DIR)"
    (or "{PROJECT_DIR}") from \a oldDir to \a newDir: it is resolved against
    \a oldDir and stored again as "$(PROJECT_DIR)/" followed by its path
    relative to \a newDir. Other paths stay as they are. Returns false when
    the path cannot be expressed relative to \a newDir; it is then stored
    in its resolved, absolute form. Errors of resolving are passed on. */
bool updateProjectDirRelativePath(ZBL::Path & path, const ZBL::Path & oldDir, const ZBL::Path & newDir);

} // namespace MORVENA

#endif // MODEL_MORPROJECT_H
