#ifndef GUI_CONDITIONSVIEWHOOKS_H
#define GUI_CONDITIONSVIEWHOOKS_H

#include <string>
#include <vector>

#include "gui/commands/UndoListViewHooks.h"
#include "platform/TColor.h"

namespace MORVENA {

class MorBoundaryCond;
class MorContactCond;
class MorFieldCond;
class MorInitialCond;

/*! What the conditions view's commands need of the main window and the
    other views: the list hooks (open project, the view, its row selection)
    and the construction view, the assignments view and the notices. The
    view implements it; tests fake it. */
class ConditionsViewHooks : public UndoListViewHooks {
public:
    /*! Sets the assignments view's filter to an assignment kind (8: none). */
    virtual void setAssignmentFilter(int kind) = 0;
    /*! Removes the construction view's highlighting. */
    virtual void clearMarking() = 0;
    /*! Highlights the elements carrying an assignment of \a kind named
        \a name in \a colour. */
    virtual void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour,
                                     bool clearFirst) = 0;
    /*! The construction view's assignment of conditions to its selection. */
    virtual void assignBoundaryCond(const std::vector<MorBoundaryCond> & conditions) = 0;
    virtual void assignInitialCond(const std::vector<MorInitialCond> & conditions) = 0;
    virtual void assignFieldCond(const std::vector<MorFieldCond> & conditions) = 0;
    virtual void assignContactCond(const std::vector<MorContactCond> & conditions) = 0;
    /*! Shows the notice \a index unless the user switched it off. */
    virtual void showInfoNotice(int index) = 0;
    /*! Shows the conditions view and brings it to the front. */
    virtual void showConditionsView() = 0;
};

} // namespace MORVENA

#endif // GUI_CONDITIONSVIEWHOOKS_H
