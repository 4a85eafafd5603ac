#include "platform/gui/ColorGridSeries.h"

namespace PLATFORM {

const char * const ColorGridSeries::ClassName = "TColorGridSeries";

} // namespace PLATFORM
