// The batch runner: runs the jobs of a batch file of the batch run window one
// after the other, each job's words (quoted paths as they stand) passed to the
// program without a shell; "pause" waits for a key on a terminal. Started by
// the window at low priority, which the jobs inherit.

#include <iostream>

#include "gui/simulation/BatchFile.h"
#include "platform/KeyWait.h"

int main(int argc, char ** argv) {
    if (argc != 2) {
        std::cerr << "usage: morvena_batch <batch file>\n";
        return 2;
    }
    MORVENA::BatchRunner runner(&MORVENA::BatchRunner::spawnAndWait, []() { PLATFORM::waitForKey(); },
                                [](const std::string & text) { std::cerr << text << "\n"; });
    try {
        return runner.runFile(ZBL::Path(argv[1])) == 0 ? 0 : 1;
    }
    catch (std::exception & ex) {
        std::cerr << ex.what() << "\n";
        return 2;
    }
}
