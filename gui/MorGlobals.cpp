/*
 * Defines the global undo manager pointer, null until one is assigned.
 */
#include "gui/MorGlobals.h"

namespace MORVENA {

UndoListManager * undoListManager = nullptr;

} // namespace MORVENA
