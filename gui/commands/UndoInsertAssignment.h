#ifndef GUI_UNDOINSERTASSIGNMENT_H
#define GUI_UNDOINSERTASSIGNMENT_H

#include "gui/commands/UndoAction.h"
#include "model/MorSelection.h"

namespace MORVENA {

class UndoViewHooks;

/*! One assignment appended to the project's list ("Insert assignment."). */
class UndoInsertAssignment : public UndoAction {
public:
    UndoInsertAssignment(UndoViewHooks & hooks, const MorSelection & assignment);
    /*! Erases the last record equal to the assignment (nothing when there
        is none); false without project. */
    bool undo() override;
    /*! Appends the assignment again and selects it. */
    void redo() override;

    MorSelection assignment;

private:
    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOINSERTASSIGNMENT_H
