#ifndef GUI_UNDOREMOVEMATERIAL_H
#define GUI_UNDOREMOVEMATERIAL_H

#include <utility>
#include <vector>

#include "gui/commands/UndoAction.h"
#include "model/MaterialDescription.h"
#include "model/MorSelection.h"

namespace MORVENA {

class UndoListViewHooks;

/*! Materials removed from the project together with the assignments that
    named them ("Remove material '<name>'", "Remove materials
    '<first>'...'<last>'"). Each material and each assignment is kept with
    the position it had, so that undo restores the project exactly (an
    assignment's position decides which of two overlapping ones wins). */
class UndoRemoveMaterial : public UndoAction {
public:
    typedef std::vector<std::pair<MaterialDescription, unsigned int>> Materials;
    typedef std::vector<std::pair<MorSelection, unsigned int>> Assignments;

    /*! \a materials with their positions in ascending order, \a assignments
        with their positions in the list before the removal, ascending. */
    UndoRemoveMaterial(UndoListViewHooks & hooks, const Materials & materials, const Assignments & assignments);

    /*! Inserts the materials and the assignments at their positions (at the
        end of a shorter list); selects the restored rows. */
    bool undo() override;
    /*! Removes them again: the materials at their positions, and for each
        assignment the record at its position when it is equal, else the
        first equal one. */
    void redo() override;

    Materials   materials;
    Assignments assignments;

private:
    UndoListViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOREMOVEMATERIAL_H
