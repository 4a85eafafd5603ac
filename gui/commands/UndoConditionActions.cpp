/*
 * Carries a changed condition into whatever refers to it, as the swap step of UndoChangeEntry
 * asks. The climate functions work on the project's conditions and return the references they
 * emptied, which the action keeps for its next step; the other four rename assignments and return
 * an empty list.
 */
#include "gui/commands/UndoConditionActions.h"

#include "gui/commands/AssignmentsListModel.h"

namespace MORVENA {

typedef ClimateCondReferences::References References;

// On redo of a removal the entry has already left the list, so removed is the action's own copy.
References UndoListTraits<UndoListKind::CLIMATE_CONDITION>::clearReferences(MorProject & p, const Entry & removed) {
    return ClimateCondReferences::clear(p.conditions, removed);
}

References UndoListTraits<UndoListKind::CLIMATE_CONDITION>::carry(MorProject & p, const Entry & before,
                                                                  const Entry & after) {
    return ClimateCondReferences::carryChange(p.conditions, before, after);
}

References UndoListTraits<UndoListKind::BOUNDARY_CONDITION>::carry(MorProject & p, const Entry & before,
                                                                   const Entry & after) {
    AssignmentsListModel::renameBoundaryCondAssignments(p.assignments, before, after);
    return {};
}

References UndoListTraits<UndoListKind::INITIAL_CONDITION>::carry(MorProject & p, const Entry & before,
                                                                  const Entry & after) {
    AssignmentsListModel::renameInitialCondAssignments(p.assignments, before, after);
    return {};
}

References UndoListTraits<UndoListKind::FIELD_CONDITION>::carry(MorProject & p, const Entry & before,
                                                                const Entry & after) {
    AssignmentsListModel::renameFieldCondAssignments(p.assignments, before, after);
    return {};
}

// Only the names are handed on, so an edit that keeps the name passes the same name twice.
References UndoListTraits<UndoListKind::CONTACT_CONDITION>::carry(MorProject & p, const Entry & before,
                                                                  const Entry & after) {
    AssignmentsListModel::renameContactCondAssignments(p.assignments, before.name, after.name);
    return {};
}

} // namespace MORVENA
