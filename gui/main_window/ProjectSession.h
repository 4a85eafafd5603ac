#ifndef GUI_PROJECTSESSION_H
#define GUI_PROJECTSESSION_H

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/Path.h"

namespace ZBL {
class NotificationHandler;
}

namespace MORVENA {

class MorConfig;
class MorProject;

/*! The one open project of the main window and the file work behind its
    commands, without widgets: reading a project file into a new project,
    writing it (the model's writer keeps the previous file as ".bak"),
    closing it, making a new project from a template, and the modification
    time that tells when another program changed the file.

    The session owns the project and publishes it through a pointer of the
    caller's choice (the program's currentProject). Message boxes and views
    are the caller's. */
class ProjectSession {
public:
    /*! A session over \a config; \a published (may be null) always holds the
        open project or null. */
    explicit ProjectSession(MorConfig & config, MorProject ** published = nullptr);
    ~ProjectSession();
    ProjectSession(const ProjectSession &) = delete;
    ProjectSession & operator=(const ProjectSession &) = delete;

    MorProject * project() const { return m_project.get(); }
    bool isOpen() const { return m_project != nullptr; }

    /*! Attached to every project the session opens or creates (not owned). */
    void setChangeNotify(ZBL::NotificationHandler * notify) { m_notify = notify; }
    /*! The file name of the running program ("Morvena5"). */
    void setProgramName(const std::string & name) { m_programName = name; }
    /*! INSTALL_DIR / the program's file name, absolute: the program path
        handed to every project. */
    std::string programPath() const;

    /*! Reads \a path into a new open project (no project may be open). 0 on
        success: PROJECT_DIR of project and settings is the file's folder,
        INSTALL_DIR the settings' one, the file time is recorded. Otherwise
        no project is open and the result is that of MorProject::read (1: not
        readable, 2: no file; \a errorText set), or -1 after an exception
        (its text in \a errorText). */
    int open(const ZBL::Path & path, std::string & errorText);

    /*! Saves the open project as \a path: the last-edit time, the results
        folder "$(PROJECT_DIR)/<name>.results", PROJECT_DIR of project and
        settings, the model's write (which keeps the previous file as
        "<path>.bak"; a backup that cannot be made is reported as an error
        message and the save goes on), the project's file name and its file
        time. The data
        directories that the reader filled in for a file without a
        "[DIRECTORIES]" section are not written while they are unchanged, so
        that saving a project without changes gives back its file. Throws
        ZBL::Exception when the project cannot be written; the file and its
        backup are then untouched. */
    void write(const ZBL::Path & path);

    /*! Whether a save of the open project now would give back its file as
        it is, but for the time of the save (LAST_EDIT): a copy of the
        project is written as write() writes it, beside the file under a
        free name ("<name>.check~", else "<name>.check~1" ...), compared
        and removed; files already there are left alone. False without a
        project file, or when the copy cannot be written. Nothing of the
        open project changes. */
    bool savesAsItIs();

    /*! Closes the open project without a question: remembers it as the
        settings' last project and empties PROJECT_DIR of the settings. */
    void close();
    /*! Deletes the open project, remembering nothing. */
    void discard();

    /*! Makes a new open project: read from \a templateFile when that is
        valid (std::runtime_error "read_error" or the reader's exception when
        it cannot be read; no project is open then) with its references
        relative to the template's folder moved to \a directory (they name
        the same files from there) and its materials refreshed from their
        files, else empty; in \a directory as
        \a fileName, with the settings' data folders, the creation time and
        marked modified. Nothing is written. */
    void createNew(const ZBL::Path & templateFile, const ZBL::Path & directory, const std::string & fileName);

    /*! Reads the material files of the project's materials again; a file
        that is missing or cannot be read keeps the data the project holds. */
    void reloadProjectMaterials();

    void recordFileTime();
    std::int64_t fileTime() const { return m_fileTime; }
    /*! True when a time was recorded, the file still exists and its
        modification time differs. */
    bool fileChangedOutside() const;

    /*! The file "Save as..." writes for the chosen name: its extension
        replaced by "qpj". */
    static ZBL::Path saveAsTarget(const ZBL::Path & chosen);
    /*! "$(PROJECT_DIR)/<file name without extension>.results". */
    static ZBL::Path resultsDirectory(const ZBL::Path & projectFile);
    /*! The time text of the project information: the C library's time text
        without its line break ("Thu Mar  7 10:02:03 2024"). */
    static std::string timeText(std::time_t time);

    /*! Whether the project file \a path has a "[DIRECTORIES]" section (its
        keyword alone on a line, with or without brackets and '='). */
    static bool hasDirectoriesSection(const ZBL::Path & path);

private:
    void setProject(MorProject * project);
    void setProjectDir(const ZBL::Path & directory, const char * functionId, const char * failure,
                       bool asError);

    MorConfig &                     m_config;
    MorProject **                   m_published;
    std::unique_ptr<MorProject>     m_project;
    ZBL::NotificationHandler *      m_notify = nullptr;
    std::string                     m_programName = "Morvena5";
    std::int64_t                    m_fileTime = 0;
    /*! The data directories as the reader filled them in for a file without
        a "[DIRECTORIES]" section; empty when the file had one. */
    std::vector<ZBL::Path>          m_defaultedDirectories;
};

} // namespace MORVENA

#endif // GUI_PROJECTSESSION_H
