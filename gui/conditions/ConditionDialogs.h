#ifndef GUI_CONDITIONDIALOGS_H
#define GUI_CONDITIONDIALOGS_H

namespace MORVENA {

class MorBoundaryCond;
class MorClimateCond;
class MorContactCond;
class MorFieldCond;
class MorInitialCond;

/*! Which fields of the climate condition dialog are disabled for one showing. */
struct ClimateDialogLocks {
    bool type = false;  ///< the quantity list
    bool name = false;  ///< the name edit
};

/*! The dialogs the conditions view opens for one condition. Each shows its
    dialog modally on the caller's working copy and returns true on OK, the
    working copy then holding the dialog's result; on Cancel it returns false
    and leaves the copy alone. None of them changes the project's condition
    lists: the view does that. The program installs the implementation that
    shows its dialogs; tests install fakes. */
class ConditionDialogs {
public:
    virtual ~ConditionDialogs() = default;

    /*! The climate condition dialog on \a cond, with the fields \a locks
        disables (a caller's dialog may fix the type or the name). */
    virtual bool editClimateCondition(MorClimateCond & cond, const ClimateDialogLocks & locks) = 0;
    /*! The boundary condition dialog on \a cond. */
    virtual bool editBoundaryCondition(MorBoundaryCond & cond) = 0;
    /*! The initial condition dialog on \a cond. */
    virtual bool editInitialCondition(MorInitialCond & cond) = 0;
    /*! A new field condition: the dialog names it itself. */
    virtual bool newFieldCondition(MorFieldCond & cond) = 0;
    virtual bool editFieldCondition(MorFieldCond & cond) = 0;
    /*! A new contact condition: the dialog names it itself. */
    virtual bool newContactCondition(MorContactCond & cond) = 0;
    virtual bool editContactCondition(MorContactCond & cond) = 0;
    /*! The climate import dialog; \a oneDimensional enables its side choice
        and its create-and-assign button. */
    virtual void importClimate(bool oneDimensional) = 0;

    /*! The installed dialogs; until one is installed, a set that answers
        Cancel to every dialog and imports nothing. */
    static ConditionDialogs & instance();
    /*! Installs \a dialogs (not owned; null restores the default). */
    static void setInstance(ConditionDialogs * dialogs);
};

} // namespace MORVENA

#endif // GUI_CONDITIONDIALOGS_H
