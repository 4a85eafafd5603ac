#ifndef GUI_UNDOVIEWHOOKS_H
#define GUI_UNDOVIEWHOOKS_H

#include <vector>

namespace MORVENA {

class MorProject;
class MorSelection;

/*! What the undo actions of the construction need of the main window and
    its views: the open project and the assignments view. The main window
    implements it; tests fake it. */
class UndoViewHooks {
public:
    virtual ~UndoViewHooks() = default;
    /*! The open project; null when none is open. */
    virtual MorProject * openProject() = 0;
    /*! The "Show assignments" command. */
    virtual void showAssignments() = 0;
    /*! Selects the assignment's row in the assignments list. */
    virtual void selectAssignment(const MorSelection & assignment) = 0;
    /*! Selects the row of the first of \a assignments (there is one). */
    virtual void selectFirstAssignment(const std::vector<MorSelection> & assignments) = 0;
};

} // namespace MORVENA

#endif // GUI_UNDOVIEWHOOKS_H
