#ifndef GUI_BATCHRUNMODEL_H
#define GUI_BATCHRUNMODEL_H

#include <string>
#include <vector>

#include "base/Path.h"

namespace PLATFORM {
class FileDialogs;
class MessageBoxes;
class ProcessLauncher;
}

namespace MORVENA {

class MorConfig;

/*! What the batch run window manages: the batch file's name, its jobs and
    whether the list and the file agree, with the window's commands. Every
    question, dialog and started program goes through the given seams. The
    batch file is run by the batch runner program ("morvena_batch" beside
    the solver) at low priority, never by a shell. */
class BatchRunModel {
public:
    enum status_t { READY, EMPTY, MODIFIED, POSSIBLY_MODIFIED };

    /*! The name of the runner program in the installation folder. */
    static const char * const RUNNER;

    BatchRunModel(MorConfig & config, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs,
                  PLATFORM::ProcessLauncher & launcher);

    /*! Replaces the settings and seams (a window binds the current ones
        before each command). */
    void setServices(MorConfig & config, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs,
                     PLATFORM::ProcessLauncher & launcher);

    /*! "ready", "empty", "modified" or "possibly modified". */
    static const char * statusText(status_t status);

    /*! Adds \a line unless it is empty, already listed (ignoring case:
        "Project file is already in the batch.") or not a line the runner
        can split (an unclosed quote); the status becomes "modified" unless
        the line was empty. True when it was added. */
    bool addJob(const std::string & line);
    /*! Asks for project files and adds the job line of each; a path holding
        a double quote is refused with an error. */
    void addJobs();
    /*! Removes job \a index (nothing when out of range). */
    void deleteJob(int index);

    /*! Asks for the batch file; a chosen file is read, one that cannot be
        read is created empty. False when cancelled. */
    bool selectBatchFile();
    /*! Writes the jobs to the file named by fileName (asking to add the
        extension "bat"); false with an error when it cannot. */
    bool saveBatchFile();
    /*! Reads the file again; false with an error when it cannot. */
    bool reloadBatchFile();
    /*! Appends "pause", saves and starts the runner on the file; stops with
        an error when the save fails or the file is missing. True when the
        runner was started. */
    bool run();
    /*! Opens the file in the text editor of the settings. */
    void editExternal();
    /*! The question before the window closes: with changed jobs, "Save?". */
    void closeQuery();

    /*! Whether the name can be saved and run (BatchFile::validName). */
    bool nameValid() const;
    bool runEnabled() const { return nameValid() && !jobs.empty(); }

    /*! The absolute path of the file name ("" when the name is empty). */
    ZBL::Path absoluteFile() const;

    std::vector<std::string>    jobs;       ///< the jobs, in file order
    std::string                 fileName;   ///< the batch file as typed or chosen
    status_t                    status = EMPTY;

private:
    MorConfig *                 m_config;
    PLATFORM::MessageBoxes *    m_boxes;
    PLATFORM::FileDialogs *     m_dialogs;
    PLATFORM::ProcessLauncher * m_launcher;

    void error(const std::string & text);
};

} // namespace MORVENA

#endif // GUI_BATCHRUNMODEL_H
