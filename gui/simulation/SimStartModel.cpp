/*
 * Lists the solvers a start dialog can offer and turns the run options into a command in three
 * forms: a process request, a line to show and a line for a batch file. All three take their
 * options from runArguments(), which keeps flags and order alike. The process request passes
 * separate arguments and needs no quoting, while the batch line goes through a shell and has its
 * paths quoted by shellQuoted(). Further helpers find a terminal, name old log files and check for
 * assigned outputs.
 */
#include "gui/simulation/SimStartModel.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/StringUtils.h"
#include "model/MorProject.h"

namespace MORVENA {

const char * const SimStartModel::STANDARD_SOLVER = "morvena_solver";
const char * const SimStartModel::INTERNAL_SOLVER = "Internal Solver";
const char * const SimStartModel::INTERNAL_SOLVER_LINE = "<internal CVODE based solver>";
const char * const SimStartModel::DESCRIPTOR_EXTENSION = ".nfo";

namespace {

/*! The descriptors of one folder, in name order; \a prefix goes before each
    program name. */
void addDescriptors(const std::filesystem::path & folder, const std::string & prefix,
                    std::vector<SolverEntry> & solvers) {
    // With an error code a missing or unreadable folder adds no solvers instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return;
    std::vector<std::string> names;
    // An error while stepping ends the loop; names gathered so far are kept.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t ext = std::string(SimStartModel::DESCRIPTOR_EXTENSION).size();
        // The length test keeps the subtraction in compare() from wrapping around for names
        // shorter than the extension.
        if (name.empty() || name[0] == '.' || name.size() <= ext
            || name.compare(name.size() - ext, ext, SimStartModel::DESCRIPTOR_EXTENSION) != 0)
            continue;
        std::error_code fileError;
        if (it->is_directory(fileError))
            continue;
        names.push_back(name);
    }
    // The directory iterator promises no order, so sorting keeps the list the same from call to
    // call.
    std::sort(names.begin(), names.end());
    for (const std::string & name : names) {
        std::ifstream in(folder / name);
        std::string caption;
        if (!in || !std::getline(in, caption))
            continue;
        if (!caption.empty() && caption.back() == '\r')
            caption.pop_back();
        // Removes a UTF-8 byte order mark, which would otherwise become part of the caption.
        if (caption.size() >= 3 && caption.compare(0, 3, "\xEF\xBB\xBF") == 0)
            caption.erase(0, 3);
        // "fast.nfo" in the subfolder gives "solver_64/fast".
        const std::string program = name.substr(0, name.size() - std::string(SimStartModel::DESCRIPTOR_EXTENSION).size());
        solvers.push_back({ caption, prefix + program });
    }
}

// Both calls follow symbolic links, so a link to a program counts. Only the owner's execute bit is
// tested.
bool isExecutableFile(const std::filesystem::path & path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec)
           && (std::filesystem::status(path, ec).permissions() & std::filesystem::perms::owner_exec)
                  != std::filesystem::perms::none;
}

} // namespace

std::vector<SolverEntry> SimStartModel::externalSolvers(const ZBL::Path & installDir) {
    std::vector<SolverEntry> solvers;
    // Added without looking at the disk, so the list is never empty and this entry is always
    // first.
    solvers.push_back({ "External Solver (standard)", STANDARD_SOLVER });
    if (!installDir.isValid())
        return solvers;
    const std::filesystem::path folder(installDir.str());
    addDescriptors(folder, "", solvers);
    addDescriptors(folder / "solver_64", "solver_64/", solvers);
    return solvers;
}

std::vector<std::string> SimStartModel::runArguments(const RunOptions & options) {
    std::vector<std::string> arguments;
    if (options.testInit)
        arguments.push_back("--testinit");
    if (options.restart)
        arguments.push_back("--restart");
    if (options.wait)
        arguments.push_back("--wait");
    // A box that is checked but disabled does not count.
    if (options.closeOnExitEnabled && options.closeOnExit)
        arguments.push_back("--closeonexit");
    arguments.push_back("-v" + std::to_string(options.verbosity));
    return arguments;
}

std::string SimStartModel::runOptions(const RunOptions & options) {
    std::string text;
    for (const std::string & a : runArguments(options))
        text += " " + a;
    // Each option brings a leading blank and the trim removes the first: wait with verbosity 2
    // gives "--wait -v2".
    return ZBL::trim_copy(text, " \t\r");
}

std::string SimStartModel::shownCommandLine(const std::string & executable, RunOptions options,
                                            const ZBL::Path & projectFile) {
    // options is a copy, so the caller's restart flag keeps its value.
    options.restart = false;
    const std::string program = "$(INSTALL_DIR)/" + executable;
    const std::string project = projectFile.isFile() ? projectFile.absolutePath().str() : " $(PROJECT_FILE)";
    return "\"" + program + "\" " + runOptions(options) + " \"" + project + "\"";
}

std::string SimStartModel::shellQuoted(const std::string & text) {
    std::string quoted = "\"";
    for (char c : text) {
        // These four characters keep a special meaning inside double quotes: a$b becomes "a\$b".
        // Other bytes pass unchanged, including those of multi-byte UTF-8 characters.
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string SimStartModel::batchLine(const ZBL::Path & executable, const RunOptions & options,
                                     const ZBL::Path & projectFile) {
    // The options go in unquoted, as they consist of fixed flags and a number, with nothing a
    // shell would expand.
    return shellQuoted(executable.absolutePath().str()) + " " + runOptions(options) + " "
           + shellQuoted(projectFile.absolutePath().str());
}

PLATFORM::ProcessRequest SimStartModel::solverRequest(const ZBL::Path & executable, const RunOptions & options,
                                                      const ZBL::Path & projectFile, const std::string & terminal) {
    PLATFORM::ProcessRequest request;
    std::vector<std::string> arguments = runArguments(options);
    // The project file follows the options in both forms below; its absolute path does not depend
    // on the working directory of the new process.
    arguments.push_back(projectFile.absolutePath().str());
    if (terminal.empty()) {
        request.program = executable.absolutePath().str();
        request.arguments = arguments;
    }
    else {
        request.program = terminal;
        // The terminal takes what follows -e as the command to run, so the program and its
        // arguments must come last; -T sets the window title.
        request.arguments = { "-T", projectFile.absolutePath().str(), "-e", executable.absolutePath().str() };
        request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    }
    request.priority = PLATFORM::ProcessPriority::BelowNormal;
    return request;
}

std::string SimStartModel::findTerminal() {
    const char * path = std::getenv("PATH");
    if (path == nullptr)
        return std::string();
    std::vector<std::string> folders;
    ZBL::explode(path, folders, ':', false);
    // The name is the outer loop, so x-terminal-emulator in the last folder still wins over xterm
    // in the first. Empty PATH entries are skipped, as they would lead to a search in the current
    // directory.
    for (const char * name : { "x-terminal-emulator", "xterm" })
        for (const std::string & folder : folders)
            if (!folder.empty() && isExecutableFile(std::filesystem::path(folder) / name))
                return (std::filesystem::path(folder) / name).string();
    return std::string();
}

std::vector<ZBL::Path> SimStartModel::previousLogFiles(const ZBL::Path & outputFolder, const ZBL::Path & projectFile) {
    // The file name keeps its extension: output folder "/p/house" and project "house.prj" give
    // "/p/house.prj.output". The names are listed whether or not the files exist.
    const ZBL::Path base = outputFolder.parentPath() / projectFile.filename();
    std::vector<ZBL::Path> files;
    for (const char * ext : { "output", "errors", "debug", "cvode_errors" })
        files.push_back(ZBL::Path(base.str() + "." + ext));
    return files;
}

bool SimStartModel::hasOutputAssignments(const MorProject & project) {
    // One matching assignment is enough; an empty list gives false.
    for (const MorSelection & s : project.assignments)
        if (s.type == MorSelection::FIELDOUTPUT || s.type == MorSelection::FLUXOUTPUT)
            return true;
    return false;
}

} // namespace MORVENA
