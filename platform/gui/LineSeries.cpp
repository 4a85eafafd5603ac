#include "platform/gui/LineSeries.h"

namespace PLATFORM {

const char * const LineSeries::ClassName = "TLineSeries";

} // namespace PLATFORM
