/*
 * Routes dialog requests through one replaceable pointer, with a fallback set that declines
 * everything, so callers never have to test for null.
 */
#include "gui/conditions/ConditionDialogs.h"

namespace MORVENA {

namespace {

/*! Until the dialogs are installed: every dialog answers Cancel. */
class NoConditionDialogs : public ConditionDialogs {
public:
    bool editClimateCondition(MorClimateCond &, const ClimateDialogLocks &) override { return false; }
    bool editBoundaryCondition(MorBoundaryCond &) override { return false; }
    bool editInitialCondition(MorInitialCond &) override { return false; }
    bool newFieldCondition(MorFieldCond &) override { return false; }
    bool editFieldCondition(MorFieldCond &) override { return false; }
    bool newContactCondition(MorContactCond &) override { return false; }
    bool editContactCondition(MorContactCond &) override { return false; }
    void importClimate(bool) override {}
};

// Not owned: the installed object must outlive its use here, or be replaced or reset first.
ConditionDialogs * installed = nullptr;

} // namespace

ConditionDialogs & ConditionDialogs::instance() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static NoConditionDialogs none;
    return installed != nullptr ? *installed : none;
}

void ConditionDialogs::setInstance(ConditionDialogs * dialogs) {
    installed = dialogs;
}

} // namespace MORVENA
