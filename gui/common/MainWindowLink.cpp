#include "gui/common/MainWindowLink.h"

namespace MORVENA {

MainWindowLink * MorMainWindow = nullptr;

} // namespace MORVENA
