/*
 * Restores or removes materials and their assignments as one step, by stored position. The
 * positions refer to the lists before the removal, so undo() inserts in ascending order and redo()
 * erases in descending order. Both do nothing without an open project or without materials.
 */
#include "gui/commands/UndoRemoveMaterial.h"

#include <algorithm>

#include "gui/commands/UndoListEntryActions.h"

namespace MORVENA {

UndoRemoveMaterial::UndoRemoveMaterial(UndoListViewHooks & hooks, const Materials & removedMaterials,
                                       const Assignments & removedAssignments) :
    materials(removedMaterials),
    assignments(removedAssignments),
    m_hooks(hooks)
{
    if (materials.size() == 1)
        description = "Remove material '" + materials.front().first.name() + "'";
    else if (!materials.empty())
        description = "Remove materials '" + materials.front().first.name() + "'...'" +
                      materials.back().first.name() + "'";
}

bool UndoRemoveMaterial::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || materials.empty())
        return false;
    std::vector<MaterialDescription> & list = p->materials;
    // Ascending order makes each position right when its turn comes. With B (1) and D (3) removed
    // from A B C D, B goes into A C at 1, and D, whose position 3 equals the size by then, goes to
    // the end.
    for (const auto & m : materials)
        list.insert(m.second < list.size() ? list.begin() + m.second : list.end(), m.first);
    MorAssignments & a = p->assignments;
    for (const auto & s : assignments)
        a.insert(s.second < a.size() ? a.begin() + s.second : a.end(), s.first);
    endListStep(m_hooks, *p, UndoListKind::MATERIAL, materials.front().second, static_cast<int>(materials.size()));
    return true;
}

void UndoRemoveMaterial::redo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || materials.empty())
        return;
    std::vector<MaterialDescription> & list = p->materials;
    // Erasing from the highest position down leaves the lower stored positions valid.
    for (auto it = materials.rbegin(); it != materials.rend(); ++it)
        if (it->second < list.size())
            list.erase(list.begin() + it->second);
    MorAssignments & a = p->assignments;
    for (auto it = assignments.rbegin(); it != assignments.rend(); ++it) {
        if (it->second < a.size() && a[it->second] == it->first)
            a.erase(a.begin() + it->second);
        else {
            // The record at the stored position is a different one or the list is too short, so
            // the assignment is looked up by value; if no equal record exists, nothing is erased.
            auto found = std::find(a.begin(), a.end(), it->first);
            if (found != a.end())
                a.erase(found);
        }
    }
    endListStep(m_hooks, *p, UndoListKind::MATERIAL, materials.front().second, 1);
}

} // namespace MORVENA
