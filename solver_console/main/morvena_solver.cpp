// morvena_solver: simulates one project from the command line.
//
// Parses the options, installs the console and log-file message handler,
// reads the project, initialises and runs the solver and ends with exit
// code 0 (simulation finished, initialisation succeeded under --testinit,
// or a continued run found the run complete) or 1 (wrong options, unreadable project, failed
// initialisation, or an error during the run).

#include <exception>
#include <iostream>
#include <string>

#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"
#include "base/Version.h"
#include "materials/MoistureStorage.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "model/SolverFlags.h"
#include "platform/KeyWait.h"
#include "solver/MorvenaCvodeSolver.h"
#include "solver/PhysicsFunctions.h"
#include "solver_console/ConsoleSolverMsgHandler.h"

namespace {

const char * const FUNC_ID = "[main]";

#if defined(__clang__)
const std::string COMPILER_TEXT = std::string("clang ") + __clang_version__;
#elif defined(__GNUC__)
const std::string COMPILER_TEXT = std::string("GCC ") + __VERSION__;
#else
const std::string COMPILER_TEXT = "C++17 compiler";
#endif

void progress(const std::string & text) {
    ZBL::message(text, ZBL::MSG_PROGRESS, FUNC_ID, 1);
}

void error(const std::string & text) {
    ZBL::message(text, ZBL::MSG_ERROR, FUNC_ID, -1);
}

void reportWrongOptions() {
    MORVENA::SolverFlags::printHelp();
    ZBL::MessageHandler::setConsoleTextColor(12);
    std::cout.flush();
    std::cerr << std::endl << "Wrong or missing command line options!" << std::endl;
    ZBL::MessageHandler::setConsoleTextColor(7);
    std::cout.flush();
}

/* Everything after the command line: handler, banner, reading, solver run.
   Returns the exit code. */
int simulate(const MORVENA::SolverFlags & flags) {
    MORVENA_SOLVER::ConsoleSolverMsgHandler handler(flags.verbosityLevel, true);
    // opened once this run owns its results folder (below)
    // a test of the start keeps the log of the earlier run (appended to)
    handler.deferLogFile(flags.projectFile, flags.restart, flags.testInit);
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler);

    // Brings the registry back to its default handler and closes the log.
    auto closeHandler = [&handler]() {
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        handler.closeLogFile();
    };

    progress("Morvena CVODE based solver\n");
    progress("--------------------------\n");
    progress("\n");
    progress(std::string("Morvena model and solver version : ") + MORVENA::MorProject::FILE_VERSION + "\n");
    progress(std::string("ZBL library version              : ") + ZBL::LIBRARY_VERSION + "\n");
    progress("\n");
    progress("Compiled with: " + COMPILER_TEXT + "\n");
    progress("\n");

    int result = 1;
    try {
        MORVENA::MorProject project;
        MORVENA::currentProject = &project;
        struct CurrentProjectReset {
            ~CurrentProjectReset() { MORVENA::currentProject = nullptr; }
        } currentProjectReset;

        project.solverFlags = flags;

        // Command-line texts are UTF-8 on this platform: no code-page conversion.
        progress("Reading project '" + flags.projectFile + "'\n");
        std::string errorText;
        if (project.read(ZBL::Path(flags.projectFile), errorText) != 0) {
            error(errorText);
            error("Cannot read project file. Program aborted.");
            return 1;
        }
        progress("Project read successfully!\n");

        MORVENA_SOLVER_LIB::MorvenaCvodeSolver solver;
        solver.m_resultsFolderOwned = [&handler]() { handler.openDeferredLog(); };
        progress("Initializating solver\n");
        if (!solver.init(project)) {
            if (solver.m_runComplete)
                return 0;       // nothing to continue: said by init()
            // the log belongs to the run that owns the results folder
            if (solver.m_resultsFolderBusy)
                handler.dropDeferredLog();
            error("Cannot initialize solver. Program aborted.");
            return 1;
        }
        progress("Initialization complete!\n");
        if (project.solverFlags.testInit) {
            progress("\nSolver halted after successful initialization!\n");
            result = 0;
        }
        else {
            progress("Starting solver\n\n");
            solver.m_stopWatch.start();
            solver.run();
            if (MORVENA_SOLVER_LIB::m_iceIterationCount != 0)
                progress("\nGlobal count of Ice decomposition iterations : "
                         + std::to_string(MORVENA_SOLVER_LIB::m_iceIterationCount) + "\n");
            if (MM::m_mrcIterationCount != 0)
                progress("\nGlobal count of MRC iterations : "
                         + std::to_string(MM::m_mrcIterationCount) + "\n");
            ZBL::message("\nSimulation finished after : " + solver.m_stopWatch.diffString() + "\n",
                         ZBL::MSG_PROGRESS, FUNC_ID, -1);
            result = 0;
        }
    }
    catch (std::exception & ex) {
        error(ex.what());
        progress("Simulation of project '" + flags.projectFile + "' aborted.\n");
        result = 1;
    }
    closeHandler();
    return result;
}

} // namespace


int main(int argc, char * argv[]) {
    bool pause = true;
    int result = 1;
    try {
        MORVENA::SolverFlags flags;
        flags.readParams(argc, argv);
        pause = !flags.closeOnExit;
        if (flags.wrongOptions) {
            reportWrongOptions();
            result = 1;
        }
        else {
            result = simulate(flags);
        }
    }
    catch (std::exception & ex) {
        // Anything outside the guarded run (handler set-up, banner).
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        std::cerr << ex.what() << std::endl;
        result = 1;
    }
    catch (...) {
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        std::cerr << "Unknown error, program aborted." << std::endl;
        result = 1;
    }
    if (pause)
        PLATFORM::waitForKey();
    return result;
}
