#ifndef GUI_MORCONDITIONDIALOGS_H
#define GUI_MORCONDITIONDIALOGS_H

#include "gui/conditions/ConditionDialogs.h"

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

/*! The program's condition dialogs: the one boundary and the one initial
    condition dialog of the form table, a field or contact condition dialog
    made for each use, and the climate condition and climate import forms.
    Every dialog is shown through the runner given at construction.

    install() makes this set the one the conditions view opens and points
    the climate entry services (ConditionEntryServices::hooks()) at the
    climate condition dialog and at the program's undo list. */
class MorConditionDialogs : public ConditionDialogs {
public:
    explicit MorConditionDialogs(PLATFORM::ModalRunner & runner);
    /*! Uninstalls itself when still installed. */
    ~MorConditionDialogs() override;

    void install();
    void uninstall();

    /*! The climate condition form of this build holds no condition: it is
        shown, and nothing is confirmed (false). */
    bool editClimateCondition(MorClimateCond & cond, const ClimateDialogLocks & locks) override;
    bool editBoundaryCondition(MorBoundaryCond & cond) override;
    bool editInitialCondition(MorInitialCond & cond) override;
    bool newFieldCondition(MorFieldCond & cond) override;
    bool editFieldCondition(MorFieldCond & cond) override;
    bool newContactCondition(MorContactCond & cond) override;
    bool editContactCondition(MorContactCond & cond) override;
    /*! Shows the climate import form (it takes no settings in this build). */
    void importClimate(bool oneDimensional) override;

private:
    template <class Form, class Condition>
    bool showSharedForm(Form * form, Condition & cond);
    template <class Form, class Condition, class Show>
    bool showOwnForm(Condition & cond, const Show & show);

    PLATFORM::ModalRunner & m_runner;
    bool                    m_installed = false;
};

} // namespace MORVENA

#endif // GUI_MORCONDITIONDIALOGS_H
