/*
 * Connects the condition dialogs to the rest of the editor. install() registers this object as the
 * ConditionDialogs instance and fills the ConditionEntryServices hooks, and uninstall(), also
 * called by the destructor, takes both back. Boundary and initial conditions are edited in global
 * forms that may be null, field and contact conditions in a form built for the single call. In
 * these, the caller's condition is written only after the form ends with mrOk.
 */
#include "gui/MorConditionDialogs.h"

#include "gui/ConditionEntryServices.h"
#include "gui/MainListViewHooks.h"
#include "gui/MorGlobals.h"
#include "gui/TMorBoundaryEditForm.h"
#include "gui/TMorClimateEditForm.h"
#include "gui/TMorClimateImportForm.h"
#include "gui/TMorInitialEditForm.h"
#include "gui/Tfrm_ContactEditForm.h"
#include "gui/Tfrm_FieldEditForm.h"
#include "gui/UndoConditionActions.h"
#include "gui/UndoListManager.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

MorConditionDialogs::MorConditionDialogs(PLATFORM::ModalRunner & runner) :
    m_runner(runner)
{
}

MorConditionDialogs::~MorConditionDialogs() {
    uninstall();
}

void MorConditionDialogs::install() {
    ConditionDialogs::setInstance(this);
    ConditionEntryServices::Hooks & hooks = ConditionEntryServices::hooks();
    // The lambda captures nothing and looks up the instance when it is called, so the hook holds
    // no pointer to this object.
    hooks.climateDialog = [](MorClimateCond & cond, const ClimateDialogLocks & locks) {
        return ConditionDialogs::instance().editClimateCondition(cond, locks);
    };
    hooks.pushInsertCC = [](const MorClimateCond & cond, unsigned int index) {
        // Without an undo manager nothing is recorded, and no action object is created that would
        // have no owner.
        if (undoListManager != nullptr)
            undoListManager->add(new UndoInsertCC(MainListViewHooks::instance(), cond, index));
    };
    hooks.pushChangeCC = [](const MorClimateCond & before, unsigned int index,
                            const ClimateCondReferences::References & emptied) {
        if (undoListManager != nullptr)
            undoListManager->add(new UndoChangeCC(MainListViewHooks::instance(), before, index, emptied));
    };
    m_installed = true;
}

void MorConditionDialogs::uninstall() {
    // Makes a second call harmless: after an explicit uninstall() the destructor finds the flag
    // cleared and returns here.
    if (!m_installed)
        return;
    m_installed = false;
    // Another object may have been installed since; its instance and hooks must then stay, so they
    // are reset only while this object is still the registered one.
    if (&ConditionDialogs::instance() == this) {
        ConditionDialogs::setInstance(nullptr);
        ConditionEntryServices::hooks() = ConditionEntryServices::Hooks();
    }
}

bool MorConditionDialogs::editClimateCondition(MorClimateCond &, const ClimateDialogLocks &) {
    if (MorClimateEditForm != nullptr)
        m_runner.run(*MorClimateEditForm);
    return false;
}

bool MorConditionDialogs::editBoundaryCondition(MorBoundaryCond & cond) {
    if (MorBoundaryEditForm == nullptr)
        return false;
    // The form lives on between calls, so its condition is overwritten before each run; otherwise
    // it would start with the values of the previous edit.
    MorBoundaryEditForm->condition = cond;
    if (m_runner.run(*MorBoundaryEditForm) != PLATFORM::mrOk)
        return false;
    cond = MorBoundaryEditForm->condition;
    return true;
}

bool MorConditionDialogs::editInitialCondition(MorInitialCond & cond) {
    if (MorInitialEditForm == nullptr)
        return false;
    MorInitialEditForm->condition = cond;
    if (m_runner.run(*MorInitialEditForm) != PLATFORM::mrOk)
        return false;
    cond = MorInitialEditForm->condition;
    return true;
}

bool MorConditionDialogs::newFieldCondition(MorFieldCond & cond) {
    // A local form starts afresh for each call and is destroyed on return, so its condition has to
    // be copied out before that.
    Tfrm_FieldEditForm form(nullptr, &m_runner);
    if (form.editNewCondition() != PLATFORM::mrOk)
        return false;
    cond = form.condition();
    return true;
}

bool MorConditionDialogs::editFieldCondition(MorFieldCond & cond) {
    Tfrm_FieldEditForm form(nullptr, &m_runner);
    if (form.editCondition(cond) != PLATFORM::mrOk)
        return false;
    cond = form.condition();
    return true;
}

bool MorConditionDialogs::newContactCondition(MorContactCond & cond) {
    Tfrm_ContactEditForm form(nullptr, &m_runner);
    if (form.newCondition() != PLATFORM::mrOk)
        return false;
    cond = form.condition();
    return true;
}

bool MorConditionDialogs::editContactCondition(MorContactCond & cond) {
    Tfrm_ContactEditForm form(nullptr, &m_runner);
    if (form.editCondition(cond) != PLATFORM::mrOk)
        return false;
    cond = form.condition();
    return true;
}

void MorConditionDialogs::importClimate(bool) {
    if (MorClimateImportForm != nullptr)
        m_runner.run(*MorClimateImportForm);
}

} // namespace MORVENA
