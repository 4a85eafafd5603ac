#ifndef GUI_SIMSTARTMODEL_H
#define GUI_SIMSTARTMODEL_H

#include <string>
#include <vector>

#include "base/Path.h"
#include "platform/gui/ProcessLauncher.h"

namespace MORVENA {

class MorProject;

/*! An external solver of the start dialog: its caption and its program,
    relative to the installation folder ('/' separators). */
struct SolverEntry {
    std::string caption;
    std::string executable;
};

/*! The run options of the start dialog, as its controls set them. */
struct RunOptions {
    bool    testInit = false;
    bool    restart = false;
    bool    wait = false;
    bool    closeOnExitEnabled = false;     ///< the check box is enabled (external solvers only)
    bool    closeOnExit = false;
    int     verbosity = 1;                  ///< 0 ... 4
};

/*! What the simulation start dialog computes, without widgets: the list of
    solvers, the run options, the shown and the started command, the batch
    line, the log files of a previous run and the output check. */
class SimStartModel {
public:
    /*! The console solver of the installation folder. */
    static const char * const STANDARD_SOLVER;
    /*! The caption of the in-process solver (combo item 0). */
    static const char * const INTERNAL_SOLVER;
    /*! The shown line while the in-process solver is selected. */
    static const char * const INTERNAL_SOLVER_LINE;
    /*! The extension of a solver descriptor file beside its program. */
    static const char * const DESCRIPTOR_EXTENSION;

    /*! The external solvers: the standard solver "External Solver
        (standard)", then one per descriptor "<program>.nfo" in the
        installation folder and in its subfolder "solver_64" (names in
        ascending order; hidden files and folders skipped), captioned by the
        descriptor's first line; a descriptor without a readable first line
        is left out. Nothing beyond the standard solver for an empty folder. */
    static std::vector<SolverEntry> externalSolvers(const ZBL::Path & installDir);

    /*! The options in their order, blank-separated: "--testinit",
        "--restart", "--wait", "--closeonexit" (only while enabled and
        checked) and always "-v<level>". */
    static std::vector<std::string> runArguments(const RunOptions & options);
    static std::string runOptions(const RunOptions & options);

    /*! The line the dialog shows: the program as "$(INSTALL_DIR)/<program>"
        in double quotes, the options (without "--restart"), and the project
        file in double quotes, or " $(PROJECT_FILE)" for a project that does
        not exist as a file yet. */
    static std::string shownCommandLine(const std::string & executable, RunOptions options,
                                        const ZBL::Path & projectFile);

    /*! The line of a batch file that runs the project: the absolute program
        and the project file in double quotes (with '"', '\', '$' and '`'
        escaped, so that a shell takes both as they are) around the options. */
    static std::string batchLine(const ZBL::Path & executable, const RunOptions & options,
                                 const ZBL::Path & projectFile);

    /*! A text in double quotes with the characters that a POSIX shell
        interprets inside them escaped by a backslash. */
    static std::string shellQuoted(const std::string & text);

    /*! The start of an external solver: its program and arguments (options,
        then the project file), at below-normal priority, without a shell.
        With a terminal program (not empty) the solver runs inside it, as
        "<terminal> -T <project file> -e <program> <arguments...>". */
    static PLATFORM::ProcessRequest solverRequest(const ZBL::Path & executable, const RunOptions & options,
                                                  const ZBL::Path & projectFile, const std::string & terminal);

    /*! The desktop's terminal program ("x-terminal-emulator" or "xterm"
        found in PATH); "" when there is none. */
    static std::string findTerminal();

    /*! The log files of a previous run beside the output folder:
        "<parent of outputFolder>/<project file name>" with ".output",
        ".errors", ".debug" and ".cvode_errors". */
    static std::vector<ZBL::Path> previousLogFiles(const ZBL::Path & outputFolder, const ZBL::Path & projectFile);

    /*! Whether the project assigns a field or flux output. */
    static bool hasOutputAssignments(const MorProject & project);
};

} // namespace MORVENA

#endif // GUI_SIMSTARTMODEL_H
