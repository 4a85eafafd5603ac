/*
 * Runs each dialog on a copy and writes to the project's lists only after OK, so a cancel leaves
 * both the caller's value and the project as they were. Climate conditions go through the
 * process-wide hooks, walls through one shared form whose fields have to be filled before each
 * run. An edited climate condition first has its references carried over and its undo step
 * recorded, and only then is the list element overwritten.
 */
#include "gui/conditions/ConditionEntryServices.h"

#include "gui/common/SimServices.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

ConditionEntryServices::Hooks & ConditionEntryServices::hooks() {
    // Created on first use, with empty functions until someone assigns them. The callers test a
    // hook before using it, because calling an empty std::function throws std::bad_function_call.
    static Hooks h;
    return h;
}

bool ConditionEntryServices::insertClimateCondByDialog(MorClimateCond & cond, ClimateDialogLocks locks) {
    if (currentProject == nullptr || !hooks().climateDialog)
        return false;
    MorClimateCond edited = cond;
    if (!hooks().climateDialog(edited, locks))
        return false;
    cond = edited;
    std::vector<MorClimateCond> & list = currentProject->conditions.climateConditions;
    list.push_back(cond);
    // The position is taken after the append: with three conditions before, the new one is
    // recorded at index 3.
    if (hooks().pushInsertCC)
        hooks().pushInsertCC(cond, static_cast<unsigned int>(list.size() - 1));
    currentProject->setModified(true);
    return true;
}

bool ConditionEntryServices::editClimateCond(unsigned int index, ClimateDialogLocks locks) {
    if (currentProject == nullptr || !hooks().climateDialog)
        return false;
    std::vector<MorClimateCond> & list = currentProject->conditions.climateConditions;
    if (index >= list.size())
        return false;
    MorClimateCond edited = list[index];
    if (!hooks().climateDialog(edited, locks))
        return false;
    const MorClimateCond before = list[index];
    ClimateCondReferences::References emptied;
    // Other edits keep the references as they are, and the undo step then gets an empty list.
    if (edited.name != before.name || edited.type != before.type)
        emptied = updateClimateCondReferences(before, edited);
    // Recorded while the list still holds the old condition; the new values are not passed to the
    // hook.
    if (hooks().pushChangeCC)
        hooks().pushChangeCC(before, index, emptied);
    list[index] = edited;
    currentProject->setModified(true);
    return true;
}

void ConditionEntryServices::editClimateCondAt(int index) {
    // The sign is tested before the cast, since -1 would become a huge std::size_t.
    if (currentProject == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= currentProject->conditions.climateConditions.size())
        return;
    editClimateCond(static_cast<unsigned int>(index));
}

ClimateCondReferences::References ConditionEntryServices::updateClimateCondReferences(const MorClimateCond & before,
                                                                                     const MorClimateCond & after)
{
    if (currentProject == nullptr)
        return {};
    return ClimateCondReferences::carryChange(currentProject->conditions, before, after);
}

bool ConditionEntryServices::insertWallDataByDialog(MorWallData & wall) {
    if (currentProject == nullptr || MorWallEditForm == nullptr)
        return false;
    std::vector<MorWallData> & walls = currentProject->conditions.walls;
    MorWallEditForm->wallData = wall;
    // The form outlives a run, so names from an earlier run have to go before the current ones are
    // collected.
    MorWallEditForm->existingNames.clear();
    for (const MorWallData & w : walls)
        MorWallEditForm->existingNames.push_back(w.name);
    if (SimServices::runner().run(*MorWallEditForm) != PLATFORM::mrOk)
        return false;
    wall = MorWallEditForm->wallData;
    walls.push_back(wall);
    currentProject->setModified(true);
    return true;
}

bool ConditionEntryServices::editWallData(unsigned int index) {
    if (currentProject == nullptr || MorWallEditForm == nullptr)
        return false;
    std::vector<MorWallData> & walls = currentProject->conditions.walls;
    if (index >= walls.size())
        return false;
    MorWallEditForm->wallData = walls[index];
    // Drops names left by an earlier insertion; among them could be this wall's own name.
    MorWallEditForm->existingNames.clear();
    if (SimServices::runner().run(*MorWallEditForm) != PLATFORM::mrOk)
        return false;
    walls[index] = MorWallEditForm->wallData;
    currentProject->setModified(true);
    return true;
}

} // namespace MORVENA
