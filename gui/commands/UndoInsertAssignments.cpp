/*
 * Takes a group of appended assignments out by value and appends the group again on redo.
 */
#include "gui/commands/UndoInsertAssignments.h"

#include "gui/commands/UndoAssignmentSupport.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoInsertAssignments::UndoInsertAssignments(UndoViewHooks & hooks, const std::vector<MorSelection> & a) :
    assignments(a),
    m_hooks(hooks)
{
    description = "Insert multiple assignments.";
}

bool UndoInsertAssignments::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    // Each pass erases at most one record. With A, B, A in the project and B, A stored, the last A
    // goes first, then B, and the older A stays.
    for (auto it = assignments.rbegin(); it != assignments.rend(); ++it)
        eraseLastEqual(p->assignments, *it);
    endAssignmentStep(m_hooks, *p);
    return true;
}

void UndoInsertAssignments::redo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    p->assignments.insert(p->assignments.end(), assignments.begin(), assignments.end());
    m_hooks.showAssignments();
    // An empty group has no first record to select.
    if (!assignments.empty())
        m_hooks.selectFirstAssignment(assignments);
    p->setModified(true);
}

} // namespace MORVENA
