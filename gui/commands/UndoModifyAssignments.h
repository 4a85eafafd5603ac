#ifndef GUI_UNDOMODIFYASSIGNMENTS_H
#define GUI_UNDOMODIFYASSIGNMENTS_H

#include "gui/commands/UndoAction.h"
#include "model/MorAssignments.h"

namespace MORVENA {

class UndoViewHooks;

/*! A change of several assignments ("Change several assignments."): the
    whole list before the change, exchanged with the project's list on undo
    and on redo alike. */
class UndoModifyAssignments : public UndoAction {
public:
    UndoModifyAssignments(UndoViewHooks & hooks, const MorAssignments & assignments);
    bool undo() override;
    void redo() override;

    MorAssignments assignments;

private:
    bool exchange();

    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOMODIFYASSIGNMENTS_H
