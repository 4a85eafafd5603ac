/*
 * Puts removed assignments back by position and takes them away again by value, then finishes each
 * step with endAssignmentStep().
 */
#include "gui/commands/UndoRemoveAssignment.h"

#include "gui/commands/UndoAssignmentSupport.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoRemoveAssignment::UndoRemoveAssignment(UndoViewHooks & hooks, const Removals & removed) :
    removedAssignments(removed),
    m_hooks(hooks)
{
    description = "Remove assignments.";
}

bool UndoRemoveAssignment::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    MorAssignments & list = p->assignments;
    // Each position counts from the list its removal found, so the order must be reversed.
    // Removing A and B from A B C stores (A, 0) and (B, 0); B then A at 0 gives A B C, the other
    // way round B A C.
    for (auto it = removedAssignments.rbegin(); it != removedAssignments.rend(); ++it) {
        if (it->second < list.size())
            list.insert(list.begin() + it->second, it->first);
        else
            list.push_back(it->first);
    }
    endAssignmentStep(m_hooks, *p);
    return true;
}

void UndoRemoveAssignment::redo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    for (const auto & removal : removedAssignments)
        eraseLastEqual(p->assignments, removal.first);
    endAssignmentStep(m_hooks, *p);
}

} // namespace MORVENA
