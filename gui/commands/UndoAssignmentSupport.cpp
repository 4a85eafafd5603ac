/*
 * Searches a record by value from the back, so that among equal records the one added last goes,
 * and closes a step on the assignment list.
 */
#include "gui/commands/UndoAssignmentSupport.h"

#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

bool eraseLastEqual(MorAssignments & list, const MorSelection & assignment) {
    for (auto it = list.end(); it != list.begin();) {
        --it;
        if (*it == assignment) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void endAssignmentStep(UndoViewHooks & hooks, MorProject & project) {
    hooks.showAssignments();
    project.setModified(true);
}

} // namespace MORVENA
