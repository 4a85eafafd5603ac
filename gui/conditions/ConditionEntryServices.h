#ifndef GUI_CONDITIONENTRYSERVICES_H
#define GUI_CONDITIONENTRYSERVICES_H

#include <functional>
#include <vector>

#include "gui/commands/ClimateCondReferences.h"
#include "gui/conditions/ConditionDialogs.h"
#include "model/MorClimateCond.h"
#include "model/MorWallData.h"

namespace MORVENA {

/*! The entry of climate conditions and wall data through their dialogs,
    shared by the conditions view, the boundary condition dialog's rows and
    the climate choosers: a confirmed dialog puts its result into the open
    project (currentProject), records the undo step of a climate condition
    and marks the project modified. A cancelled dialog changes nothing.

    The climate condition dialog and the undo steps of climate conditions
    are reached through hooks that the program's condition dialogs install
    at start-up (MorConditionDialogs::install(); tests install fakes);
    without a dialog hook nothing can be entered, without an undo hook no
    step is recorded. The wall data dialog is MorWallEditForm, shown
    through SimServices::runner(). */
class ConditionEntryServices {
public:
    typedef MORVENA::ClimateDialogLocks ClimateDialogLocks;

    struct Hooks {
        /*! Shows the climate condition dialog on a working copy of \a cond;
            true on OK, with the working copy written back into \a cond. */
        std::function<bool(MorClimateCond & cond, const ClimateDialogLocks & locks)> climateDialog;
        /*! Records the insertion of \a cond at list position \a index. */
        std::function<void(const MorClimateCond & cond, unsigned int index)> pushInsertCC;
        /*! Records the change of the condition at \a index from \a before;
            \a emptied are the references the change cleared (undo puts them
            back). */
        std::function<void(const MorClimateCond & before, unsigned int index,
                           const ClimateCondReferences::References & emptied)> pushChangeCC;
    };

    /*! The process-wide hooks. */
    static Hooks & hooks();

    /*! Shows the climate dialog for \a cond (its type and usually a unique
        name prepared by the caller); on OK \a cond holds the confirmed
        values, a copy is appended to the project's climate conditions, the
        insertion is recorded and the project is marked modified. */
    static bool insertClimateCondByDialog(MorClimateCond & cond, ClimateDialogLocks locks = ClimateDialogLocks());

    /*! Edits the climate condition at \a index of the project's list. On
        OK a change of name or type is carried into the boundary conditions
        (updateClimateCondReferences()), the change is recorded with the
        condition as it was, the element is overwritten and the project is
        marked modified (also when nothing changed). */
    static bool editClimateCond(unsigned int index, ClimateDialogLocks locks = ClimateDialogLocks());

    /*! The view's entry: nothing without a project or for an index beyond
        the list, else editClimateCond(). */
    static void editClimateCondAt(int index);

    /*! Carries a change from \a before to \a after into the open project's
        references to \a before (boundary conditions, field conditions and
        their convective-source models, see ClimateCondReferences::carryChange()):
        the name of \a after when the type is unchanged, else the reference
        is emptied (the reference of the new type is not set). Other
        references are not touched. Returns the emptied references. */
    static ClimateCondReferences::References updateClimateCondReferences(const MorClimateCond & before,
                                                                         const MorClimateCond & after);

    /*! Shows the wall data dialog for \a wall with all wall names of the
        project as the names a new name must not repeat; on OK \a wall holds
        the result, a copy is appended to the project's walls and the project
        is marked modified. No undo step. */
    static bool insertWallDataByDialog(MorWallData & wall);

    /*! Shows the wall data dialog for the wall at \a index (no name list:
        callers lock the name); on OK the wall is overwritten and the project
        is marked modified. No undo step. */
    static bool editWallData(unsigned int index);
};

} // namespace MORVENA

#endif // GUI_CONDITIONENTRYSERVICES_H
