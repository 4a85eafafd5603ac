#ifndef MODEL_SOLVERFLAGS_H
#define MODEL_SOLVERFLAGS_H

#include <string>

namespace MORVENA {

/*! The switches of one solver run with the paths of the solver program and
    the project file. The project and the in-process solver each hold one;
    the console solver fills its own from the command line (readParams). No
    file form. */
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

    /*! Parses a whole command line (argv[0] is the program path) into this
        record. Never throws; the outcome is wrongOptions. A project file that
        cannot be opened for reading is reported on standard error as
        "Cannot open project file '<name>' !". */
    void readParams(int argc, const char * const * argv);

    /*! Writes the option summary, followed by a line end, to standard output. */
    static void printHelp();

    /*! The option summary that printHelp() writes (without its final line end). */
    static const char * helpText();
};

} // namespace MORVENA

#endif // MODEL_SOLVERFLAGS_H
