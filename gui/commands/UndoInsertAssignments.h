#ifndef GUI_UNDOINSERTASSIGNMENTS_H
#define GUI_UNDOINSERTASSIGNMENTS_H

#include <vector>

#include "gui/commands/UndoAction.h"
#include "model/MorSelection.h"

namespace MORVENA {

class UndoViewHooks;

/*! Several assignments appended to the project's list ("Insert multiple
    assignments."). */
class UndoInsertAssignments : public UndoAction {
public:
    UndoInsertAssignments(UndoViewHooks & hooks, const std::vector<MorSelection> & assignments);
    /*! Erases, from the last stored to the first, the last equal record. */
    bool undo() override;
    /*! Appends them again in order and selects the first. */
    void redo() override;

    std::vector<MorSelection> assignments;

private:
    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOINSERTASSIGNMENTS_H
