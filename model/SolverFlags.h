#ifndef MODEL_SOLVERFLAGS_H
#define MODEL_SOLVERFLAGS_H

#include <string>

namespace MORVENA {

/*! The switches of one solver run with the paths of the solver program and
    the project file. The project and the in-process solver each hold one;
    the console solver fills its own from the command line. No file form. */
struct SolverFlags {
    bool        closeOnExit = false;    ///< The console window closes when the simulation ends.
    bool        restart = false;        ///< Continue a stopped calculation from its last output.
    bool        testInit = false;       ///< Stop after the initialisation.
    bool        help = false;           ///< Additional help is requested.
    bool        disableHeaders = false; ///< The output log is written without headers.
    int         verbosityLevel = 1;     ///< Verbosity of the solver output, 0 (very little) to 4.
    bool        wrongOptions = false;   ///< The command line held an unrecognised option.
    std::string programPath;            ///< Path of the solver program (UTF-8).
    std::string projectFile;            ///< Path of the project file to run (UTF-8).
};

} // namespace MORVENA

#endif // MODEL_SOLVERFLAGS_H
