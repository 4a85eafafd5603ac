/*
 * Keeps a list of batch jobs in memory, ties it to the file named by fileName, and starts the
 * runner program on that file. Jobs come from project files picked in a dialog or from reading a
 * batch file; run() saves the list first, because the runner gets just the path. The status
 * records how list and file relate, and closeQuery() uses it to decide whether to offer a save.
 * Exceptions from BatchFile are caught here and mostly shown as message boxes, with false as the
 * result where a method returns one.
 */
#include "gui/simulation/BatchRunModel.h"

#include <algorithm>
#include <cctype>

#include "gui/simulation/BatchFile.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ProcessLauncher.h"

namespace MORVENA {

namespace {

bool equalIgnoringCase(const std::string & a, const std::string & b) {
    // The size test comes first because std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower() is undefined for negative values other than EOF, which a plain char
               // above 127 can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const char * const BatchRunModel::RUNNER = "morvena_batch";

// Only the addresses are stored, so the four services must outlive the model or be replaced
// through setServices() before they go.
BatchRunModel::BatchRunModel(MorConfig & config, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs,
                             PLATFORM::ProcessLauncher & launcher) :
    m_config(&config),
    m_boxes(&boxes),
    m_dialogs(&dialogs),
    m_launcher(&launcher)
{
}

void BatchRunModel::setServices(MorConfig & config, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs,
                                PLATFORM::ProcessLauncher & launcher) {
    m_config = &config;
    m_boxes = &boxes;
    m_dialogs = &dialogs;
    m_launcher = &launcher;
}

const char * BatchRunModel::statusText(status_t status) {
    switch (status) {
        case READY: return "ready";
        case EMPTY: return "empty";
        case MODIFIED: return "modified";
        case POSSIBLY_MODIFIED: return "possibly modified";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

void BatchRunModel::error(const std::string & text) {
    m_boxes->messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

bool BatchRunModel::addJob(const std::string & line) {
    if (line.empty())
        return false;
    status = MODIFIED;
    // Whole job lines are compared, so the same project counts as a duplicate when its path
    // differs only in letter case.
    if (std::any_of(jobs.begin(), jobs.end(), [&](const std::string & j) { return equalIgnoringCase(j, line); })) {
        error("Project file is already in the batch.");
        return false;
    }
    try {
        // Called only for its exception: a line the runner could not split is refused here, and
        // the words are discarded.
        BatchFile::splitLine(line);
    }
    catch (std::exception & ex) {
        error(ex.what());
        return false;
    }
    jobs.push_back(line);
    return true;
}

void BatchRunModel::addJobs() {
    PLATFORM::FileDialogOptions o;
    o.title = "Add project files ...";
    o.fileName = "*.qpj";
    o.filter = "Project files (*.*)|*.qpj";
    const PLATFORM::FileDialogResult r = m_dialogs->openFiles(o);
    if (!r.accepted)
        return;
    for (const std::string & f : r.files) {
        // The try block sits inside the loop, so a path that jobLine() rejects, such as one with a
        // double quote, is shown and the remaining files are still added. addJob() shows its own
        // errors, so its result is not needed.
        try {
            addJob(BatchFile::jobLine(m_config->installDir(), ZBL::Path(f)));
        }
        catch (std::exception & ex) {
            error(ex.what());
        }
    }
}

void BatchRunModel::deleteJob(int index) {
    // An index outside the list, such as -1, changes neither the jobs nor the status.
    if (index < 0 || index >= static_cast<int>(jobs.size()))
        return;
    jobs.erase(jobs.begin() + index);
    status = MODIFIED;
}

bool BatchRunModel::selectBatchFile() {
    PLATFORM::FileDialogOptions o;
    o.title = "Select/enter new batch file name...";
    o.defaultExt = BatchFile::EXTENSION;
    o.fileName = "batch_run.bat";
    o.filter = "Batch files (*.bat)|*.bat|All files (*.*)|*.*";
    // The save dialog is used because the name may belong to a file that does not exist yet.
    const PLATFORM::FileDialogResult r = m_dialogs->saveFile(o);
    if (!r.accepted) {
        status = EMPTY;
        return false;
    }
    fileName = r.file();
    try {
        jobs = BatchFile::read(ZBL::Path(fileName));
        status = READY;
    }
    catch (std::exception &) {
        try {
            BatchFile::write(ZBL::Path(fileName), {});
            m_boxes->messageDlg("Cannot open batch file:\n" + fileName + "\nNew file created.",
                               PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
        }
        catch (std::exception & ex) {
            error(ex.what());
        }
    }
    return true;
}

ZBL::Path BatchRunModel::absoluteFile() const {
    // An empty name gives an empty path and does not go through absolutePath().
    return fileName.empty() ? ZBL::Path() : ZBL::Path(fileName).absolutePath();
}

// Checks the name, then the folder, then the extension, and writes last. The status becomes READY
// only after the write succeeded, so a failed write leaves a modified list marked as modified.
bool BatchRunModel::saveBatchFile() {
    ZBL::Path path(fileName);
    if (fileName.empty()) {
        status = EMPTY;
        return false;
    }
    try {
        const ZBL::Path folder = path.parentPath().absolutePath();
        if (!folder.isDirectory()) {
            error("Directory for batch file not valid:\n" + folder.str());
            return false;
        }
    }
    catch (std::exception & ex) {
        error("Directory for batch file not valid:\n" + path.str() + "\n" + ex.what());
        return false;
    }
    // The question appears only when the extension differs. Answering No keeps the name, and the
    // file is still written.
    if (path.extension() != BatchFile::EXTENSION
        && m_boxes->messageDlg("Batch file name must have a '.bat' extension, otherwise it will not be run by the "
                              "operating system. Add the extension?",
                              PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo)
               == PLATFORM::mrYes) {
        path = path.absolutePath().withoutExtension();
        path.addExtension(BatchFile::EXTENSION);
        // Stored back so that later saves, reloads and runs use the renamed file: with Yes,
        // /b/jobs.txt becomes /b/jobs.bat.
        fileName = path.str();
    }
    try {
        BatchFile::write(path, jobs);
    }
    catch (std::exception & ex) {
        error(ex.what());
        return false;
    }
    status = READY;
    return true;
}

bool BatchRunModel::reloadBatchFile() {
    const ZBL::Path path = absoluteFile();
    if (!path.isFile()) {
        error("Batch file doesn't exsists.\n" + fileName);
        return false;
    }
    try {
        // The list is replaced only when read() returns; if it throws, the old jobs and status
        // stay.
        jobs = BatchFile::read(path);
    }
    catch (std::exception &) {
        error("Cannot open batch file.\n" + fileName);
        return false;
    }
    status = READY;
    return true;
}

// True means that the runner was started, not that the jobs succeeded: it is detached, and its
// result does not come back here.
bool BatchRunModel::run() {
    // Placed last so that the runner waits for Enter after the final job.
    jobs.push_back(BatchFile::PAUSE);
    // A failed save or a missing file stops here: the file on disk would
    // not be the list the user sees.
    if (!saveBatchFile()) {
        error("Cannot save batch file:\n" + absoluteFile().str());
        return false;
    }
    // Taken after the save, which may have changed fileName by adding the extension.
    const ZBL::Path path = absoluteFile();
    if (!path.isFile()) {
        error("Batch file doesn't exists:\n" + path.str());
        return false;
    }
    PLATFORM::ProcessRequest request;
    request.program = (m_config->installDir() / RUNNER).absolutePath().str();
    // The path is an argument of its own, so it gets no quotes, unlike the paths inside a job
    // line.
    request.arguments = { path.str() };
    request.priority = PLATFORM::ProcessPriority::BelowNormal;
    std::string reason;
    if (!m_launcher->startDetached(request, reason)) {
        error("Couldn't start batch file. Error message was " + reason);
        return false;
    }
    return true;
}

void BatchRunModel::editExternal() {
    const ZBL::Path path = absoluteFile();
    if (path.isValid() && path.isFile()) {
        sendFile2TextEdit(path, *m_config, *m_launcher, *m_boxes);
        // The editor works on the file and not on jobs, so the model cannot tell whether the two
        // still agree. reloadBatchFile() reads the file and sets READY again.
        status = POSSIBLY_MODIFIED;
    }
    else
        error("Couldn't open batch file. Please check file name");
}

void BatchRunModel::closeQuery() {
    // A list that matches its file, or has no file, closes without a question.
    if (status == READY || status == EMPTY)
        return;
    if (m_boxes->messageDlg("Batchfile has been modified. Save?", PLATFORM::MsgDlgType::Confirmation,
                           PLATFORM::mbYes | PLATFORM::mbNo)
        == PLATFORM::mrYes)
        saveBatchFile();
}

// Stricter than saveBatchFile(), which writes a file with another extension when the user declines
// the change.
bool BatchRunModel::nameValid() const {
    return BatchFile::validName(fileName);
}

} // namespace MORVENA
