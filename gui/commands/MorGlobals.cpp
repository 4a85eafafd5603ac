/*
 * Defines the shared undo list pointer, which starts out null.
 */
#include "gui/commands/MorGlobals.h"

namespace MORVENA {

UndoListManager * undoListManager = nullptr;

} // namespace MORVENA
