#ifndef GUI_UNDOASSIGNMENTSUPPORT_H
#define GUI_UNDOASSIGNMENTSUPPORT_H

#include "model/MorAssignments.h"

namespace MORVENA {

class MorProject;
class UndoViewHooks;

/*! Erases the last record of \a list equal to \a assignment; false when
    there is none. */
bool eraseLastEqual(MorAssignments & list, const MorSelection & assignment);

/*! The ending of the assignment actions: shows the assignments view and
    marks the project modified (which refreshes every view). */
void endAssignmentStep(UndoViewHooks & hooks, MorProject & project);

} // namespace MORVENA

#endif // GUI_UNDOASSIGNMENTSUPPORT_H
