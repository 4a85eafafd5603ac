/*
 * Takes an appended assignment out by value, not by position, and appends it again on redo.
 */
#include "gui/commands/UndoInsertAssignment.h"

#include "gui/commands/UndoAssignmentSupport.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoInsertAssignment::UndoInsertAssignment(UndoViewHooks & hooks, const MorSelection & a) :
    assignment(a),
    m_hooks(hooks)
{
    description = "Insert assignment.";
}

bool UndoInsertAssignment::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    // The result is ignored on purpose of the step's contract: without an equal record the list
    // stays as it is and undo still returns true.
    eraseLastEqual(p->assignments, assignment);
    endAssignmentStep(m_hooks, *p);
    return true;
}

void UndoInsertAssignment::redo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    p->assignments.push_back(assignment);
    m_hooks.showAssignments();
    m_hooks.selectAssignment(assignment);
    p->setModified(true);
}

} // namespace MORVENA
