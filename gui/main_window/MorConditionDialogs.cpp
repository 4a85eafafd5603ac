#include "gui/main_window/MorConditionDialogs.h"

#include "gui/conditions/ConditionEntryServices.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/commands/MorGlobals.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/climate/TMorClimateEditForm.h"
#include "gui/climate/TMorClimateImportForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/conditions/Tfrm_ContactEditForm.h"
#include "gui/conditions/Tfrm_FieldEditForm.h"
#include "gui/commands/UndoConditionActions.h"
#include "gui/commands/UndoListManager.h"

#include <QComboBox>
#include <QLineEdit>
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

/*! One of the program's dialogs (none before the main window's first show):
    \a cond becomes its working copy, and after OK its result. */
template <class Form, class Condition>
bool MorConditionDialogs::showSharedForm(Form * form, Condition & cond) {
    if (form == nullptr)
        return false;
    form->condition = cond;
    if (m_runner.run(*form) != PLATFORM::mrOk)
        return false;
    cond = form->condition;
    return true;
}

/*! A dialog made for one use: \a show shows it on its working copy; on OK
    the dialog's condition is taken into \a cond. */
template <class Form, class Condition, class Show>
bool MorConditionDialogs::showOwnForm(Condition & cond, const Show & show) {
    Form form(nullptr, &m_runner);
    if (show(form) != PLATFORM::mrOk)
        return false;
    cond = form.condition();
    return true;
}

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
    hooks.climateDialog = [](MorClimateCond & cond, const ClimateDialogLocks & locks) {
        return ConditionDialogs::instance().editClimateCondition(cond, locks);
    };
    hooks.pushInsertCC = [](const MorClimateCond & cond, unsigned int index) {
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
    if (!m_installed)
        return;
    m_installed = false;
    if (&ConditionDialogs::instance() == this) {
        ConditionDialogs::setInstance(nullptr);
        ConditionEntryServices::hooks() = ConditionEntryServices::Hooks();
    }
}

bool MorConditionDialogs::editClimateCondition(MorClimateCond & cond, const ClimateDialogLocks & locks) {
    if (MorClimateEditForm == nullptr)
        return false;
    TMorClimateEditForm & form = *MorClimateEditForm;
    form.cbb_type->setEnabled(!locks.type);
    form.nameEdit->setEnabled(!locks.name);
    const int result = form.execute(cond, m_runner);
    form.cbb_type->setEnabled(true);
    form.nameEdit->setEnabled(true);
    if (result != PLATFORM::mrOk)
        return false;
    cond = form.climateCond();
    return true;
}

bool MorConditionDialogs::editBoundaryCondition(MorBoundaryCond & cond) {
    return showSharedForm(MorBoundaryEditForm, cond);
}

bool MorConditionDialogs::editInitialCondition(MorInitialCond & cond) {
    return showSharedForm(MorInitialEditForm, cond);
}

bool MorConditionDialogs::newFieldCondition(MorFieldCond & cond) {
    return showOwnForm<Tfrm_FieldEditForm>(cond, [](Tfrm_FieldEditForm & f) { return f.editNewCondition(); });
}

bool MorConditionDialogs::editFieldCondition(MorFieldCond & cond) {
    return showOwnForm<Tfrm_FieldEditForm>(cond, [&cond](Tfrm_FieldEditForm & f) { return f.editCondition(cond); });
}

bool MorConditionDialogs::newContactCondition(MorContactCond & cond) {
    return showOwnForm<Tfrm_ContactEditForm>(cond, [](Tfrm_ContactEditForm & f) { return f.newCondition(); });
}

bool MorConditionDialogs::editContactCondition(MorContactCond & cond) {
    return showOwnForm<Tfrm_ContactEditForm>(cond, [&cond](Tfrm_ContactEditForm & f) { return f.editCondition(cond); });
}

void MorConditionDialogs::importClimate(bool oneDimensional) {
    if (MorClimateImportForm == nullptr)
        return;
    MorClimateImportForm->oneDimensional = oneDimensional;
    m_runner.run(*MorClimateImportForm);
}

} // namespace MORVENA
