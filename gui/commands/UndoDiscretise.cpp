/*
 * Exchanges the whole grid, that is the three step vectors and the assignment list, with the
 * copies in the action; calling it twice restores the start.
 */
#include "gui/commands/UndoDiscretise.h"

#include <utility>

#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoDiscretise::UndoDiscretise(UndoViewHooks & hooks, const MorAssignments & a, const ZBL::UnitVector & x,
                               const ZBL::UnitVector & y, const ZBL::UnitVector & z, const char * text) :
    assignments(a),
    xSteps(x),
    ySteps(y),
    zSteps(z),
    m_hooks(hooks)
{
    description = text != nullptr ? text : "Discretize selection";
}

bool UndoDiscretise::exchange() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    // All four parts change before setModified refreshes the views, so none is drawn with the
    // steps of one grid and the assignments of another.
    std::swap(p->disc.xSteps, xSteps);
    std::swap(p->disc.ySteps, ySteps);
    std::swap(p->disc.zSteps, zSteps);
    p->assignments.swap(assignments);
    p->setModified(true);
    return true;
}

bool UndoDiscretise::undo() {
    return exchange();
}

void UndoDiscretise::redo() {
    exchange();
}

} // namespace MORVENA
