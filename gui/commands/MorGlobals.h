#ifndef GUI_MORGLOBALS_H
#define GUI_MORGLOBALS_H

// currentProject, the open project, is declared by the model (the material
// grid looks names up in it); the main window's project session sets it.
#include "model/AssignmentRanges.h"

namespace MORVENA {

class UndoListManager;

/*! The one undo list of the program, created and deleted by the main window;
    null before and after. */
extern UndoListManager * undoListManager;

} // namespace MORVENA

#endif // GUI_MORGLOBALS_H
