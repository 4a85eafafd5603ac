#ifndef GUI_UNDOACTION_H
#define GUI_UNDOACTION_H

#include <string>

namespace MORVENA {

/*! One editing step that can be taken back and applied again. An action
    holds copies of the state it needs and applies itself to the open
    project; the undo list manager owns it once it is added. */
class UndoAction {
public:
    UndoAction() = default;
    virtual ~UndoAction() = default;
    UndoAction(const UndoAction &) = delete;
    UndoAction & operator=(const UndoAction &) = delete;

    /*! Takes the step back; false when it cannot be applied (the manager
        then drops the action). */
    virtual bool undo() = 0;
    /*! Applies the step again. */
    virtual void redo() = 0;

    /*! The step's name in the Undo and Redo hints. */
    std::string description;
};

} // namespace MORVENA

#endif // GUI_UNDOACTION_H
