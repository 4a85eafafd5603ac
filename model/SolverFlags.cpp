#include "model/SolverFlags.h"

#include <fstream>
#include <iostream>

#include "base/Path.h"

namespace MORVENA {

void SolverFlags::readParams(int argc, const char * const * argv) {
    programPath = (argc > 0 && argv[0] != nullptr) ? argv[0] : "";
    projectFile.clear();

    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr)
            continue;
        const std::string arg(argv[i]);
        if (arg.empty() || arg[0] != '-') {
            // the project file; only one may be given
            if (!projectFile.empty()) {
                wrongOptions = true;
                continue;
            }
            projectFile = arg;
            // only a regular file is opened: opening a pipe waits for its
            // writer, a device has no end
            std::ifstream test;
            if (ZBL::Path(arg).isRegularFile())
                test.open(arg.c_str(), std::ios::in | std::ios::binary);
            if (!test.is_open()) {
                std::cerr << "Cannot open project file '" << arg << "' !" << std::endl;
                wrongOptions = true;
                projectFile.clear();
            }
            continue;
        }
        if (arg.size() < 2)
            continue;   // a lone "-"
        switch (arg[1]) {
            case '-':
                if (arg == "--closeonexit")         closeOnExit = true;
                else if (arg == "--restart")        restart = true;
                else if (arg == "--testinit")       testInit = true;
                else if (arg == "--help")           help = true;
                else if (arg == "--disableheaders") disableHeaders = true;
                // "--wait" is accepted and has no effect: the editor's start
                // dialog and batch lines put it on the command line, and a
                // run started from there must not end with the help text.
                // Every other unknown long option is wrong.
                else if (arg == "--wait")           { }
                else                                wrongOptions = true;
                break;
            case 'x': closeOnExit = true; break;
            case 'r': restart = true; break;
            case 't': testInit = true; break;
            case 'h': help = true; break;
            case 'd': disableHeaders = true; break;
            case 'v':
                if (arg.size() < 3) {
                    wrongOptions = true;
                }
                else {
                    verbosityLevel = arg[2] - '0';
                    if (verbosityLevel < 0 || verbosityLevel > 4)
                        wrongOptions = true;
                }
                break;
            default:
                break;  // unknown short options are ignored
        }
    }
    if (projectFile.empty())
        wrongOptions = true;
}


const char * SolverFlags::helpText() {
    return
        "\n"
        "Command line options generally supported by Morvena solvers\n"
        "-----------------------------------------------------------\n"
        "\n"
        "Syntax: solver [options] <projectfile>\n"
        "\n"
        "Options:\n"
        "  -x, --closeonexit    Close console window after finishing simulation\n"
        "  -r, --restart        Continue stopped calculation from last output\n"
        "  -t, --testinit       Run the initialization and stop then\n"
        "  -v0 .. -v4           Set verbose level for solver output:\n"
        "                       from 0 (very little) to 4 (very verbose)\n"
        "  -d, --disableheaders Do not print the headers in the output log\n"
        "  -h, --help           Show additional help\n"
        "\n"
        "You can combine the options. The implementation of these options\n"
        "depends on the specific solver.";
}


void SolverFlags::printHelp() {
    std::cout << helpText() << std::endl;
}

} // namespace MORVENA
