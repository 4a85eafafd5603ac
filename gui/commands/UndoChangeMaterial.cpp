/*
 * Exchanges an edited material with the copy kept in the action, so one step serves both undo and
 * redo.
 */
#include "gui/commands/UndoChangeMaterial.h"

#include <utility>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/commands/UndoListEntryActions.h"

namespace MORVENA {

UndoChangeMaterial::UndoChangeMaterial(UndoListViewHooks & hooks, const MaterialDescription & before,
                                       unsigned int position) :
    entry(before),
    index(position),
    m_hooks(hooks)
{
    description = "Edit material '" + entry.name() + "'";
}

bool UndoChangeMaterial::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || index >= p->materials.size())
        return false;
    std::swap(entry, p->materials[index]);
    m_hooks.showListView(UndoListKind::MATERIAL);
    // The swap left the outgoing version in entry, so the assignments are renamed from its name to
    // the one now in the list; this needs the swap done first.
    AssignmentsListModel::renameMaterialAssignments(p->assignments, entry.name(), p->materials[index].name());
    p->setModified(true);
    m_hooks.selectListRows(UndoListKind::MATERIAL, static_cast<int>(index) + 1, 1);
    return true;
}

} // namespace MORVENA
