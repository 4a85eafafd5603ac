#include "projconv/mor_physconst.h"

#include "projconv/lib_print.h"
#include "projconv/mor_env.h"

namespace projconv {

const char * const PHYSCONST_FILE = "PhysConst.ini";

int InitPhysConst(ProjectData & pd, const std::string & /*directory*/) {
    // No converted part uses a constant yet: only the notice of the log.
    fprintMessage(pd.log, "      > %s %s\n", libMsg(20), pd.envire ? pd.envire->searchString(5) : std::string());
    return 1;
}

} // namespace projconv
