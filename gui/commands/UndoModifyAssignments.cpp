/*
 * Undo and redo are one and the same swap, so this object holds whichever of the two lists the
 * project does not have at the moment. Without an open project nothing is swapped and undo()
 * reports false.
 */
#include "gui/commands/UndoModifyAssignments.h"

#include "gui/commands/UndoAssignmentSupport.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoModifyAssignments::UndoModifyAssignments(UndoViewHooks & hooks, const MorAssignments & a) :
    assignments(a),
    m_hooks(hooks)
{
    description = "Change several assignments.";
}

bool UndoModifyAssignments::exchange() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    p->assignments.swap(assignments);
    endAssignmentStep(m_hooks, *p);
    return true;
}

bool UndoModifyAssignments::undo() {
    return exchange();
}

void UndoModifyAssignments::redo() {
    exchange();
}

} // namespace MORVENA
