/*
 * Defines the global main window pointer, null until one is assigned.
 */
#include "gui/MainWindowLink.h"

namespace MORVENA {

MainWindowLink * MorMainWindow = nullptr;

} // namespace MORVENA
