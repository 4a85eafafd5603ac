#ifndef GUI_UNDOREMOVEASSIGNMENT_H
#define GUI_UNDOREMOVEASSIGNMENT_H

#include <utility>
#include <vector>

#include "gui/commands/UndoAction.h"
#include "model/MorSelection.h"

namespace MORVENA {

class UndoViewHooks;

/*! Assignments removed one after another ("Remove assignments."): each with
    the position it had when it was removed, after the removals before it. */
class UndoRemoveAssignment : public UndoAction {
public:
    typedef std::vector<std::pair<MorSelection, unsigned int>> Removals;

    UndoRemoveAssignment(UndoViewHooks & hooks, const Removals & removedAssignments);
    /*! Inserts them again, from the last to the first, at their positions
        (at the end when the list is shorter). */
    bool undo() override;
    /*! Erases, from the first to the last, the last equal record of each. */
    void redo() override;

    Removals removedAssignments;

private:
    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOREMOVEASSIGNMENT_H
