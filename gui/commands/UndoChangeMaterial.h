#ifndef GUI_UNDOCHANGEMATERIAL_H
#define GUI_UNDOCHANGEMATERIAL_H

#include "gui/commands/UndoAction.h"
#include "model/MaterialDescription.h"

namespace MORVENA {

class UndoListViewHooks;

/*! A material edited in place ("Edit material '<name before>'"). Undo and
    redo are the same step: the stored copy and the list's material change
    places, and the material assignments follow the display name. */
class UndoChangeMaterial : public UndoAction {
public:
    UndoChangeMaterial(UndoListViewHooks & hooks, const MaterialDescription & before, unsigned int position);
    /*! False without project or when the position lies outside the list. */
    bool undo() override;
    void redo() override { undo(); }

    MaterialDescription entry;
    unsigned int        index;

private:
    UndoListViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOCHANGEMATERIAL_H
