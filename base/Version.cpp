#include "base/Version.h"

namespace ZBL {

const char * const LIBRARY_VERSION = "4.2.4";

} // namespace ZBL
