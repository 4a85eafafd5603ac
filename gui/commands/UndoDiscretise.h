#ifndef GUI_UNDODISCRETISE_H
#define GUI_UNDODISCRETISE_H

#include "base/UnitVector.h"
#include "gui/commands/UndoAction.h"
#include "model/MorAssignments.h"

namespace MORVENA {

class UndoViewHooks;

/*! A change of the grid (discretising, inserting or deleting columns and
    rows, flips): the assignments and the x, y and z steps before it,
    exchanged with the project's on undo and on redo alike. The description
    is the creator's, "Discretize selection" when none is given. */
class UndoDiscretise : public UndoAction {
public:
    UndoDiscretise(UndoViewHooks & hooks, const MorAssignments & assignments, const ZBL::UnitVector & xSteps,
                   const ZBL::UnitVector & ySteps, const ZBL::UnitVector & zSteps,
                   const char * description = nullptr);
    bool undo() override;
    void redo() override;

    MorAssignments  assignments;
    ZBL::UnitVector xSteps;
    ZBL::UnitVector ySteps;
    ZBL::UnitVector zSteps;

private:
    bool exchange();

    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDODISCRETISE_H
