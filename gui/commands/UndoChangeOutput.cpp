/*
 * Takes back and repeats an edit of an output file definition by exchanging the stored copy with
 * the project's entry; the output assignments are then renamed and the views refreshed.
 */
#include "gui/commands/UndoChangeOutput.h"

#include <utility>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/commands/UndoListViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoChangeOutput::UndoChangeOutput(UndoListViewHooks & hooks, const MorOutputFile & before, unsigned int position) :
    outputFile(before),
    index(position),
    m_hooks(hooks)
{
    description = "Edit output file definition '" + outputFile.name + "'";
}

bool UndoChangeOutput::undo() {
    return swap();
}

void UndoChangeOutput::redo() {
    swap();
}

bool UndoChangeOutput::swap() {
    MorProject * p = m_hooks.openProject();
    // Tested before anything is touched, so a false result leaves project and action as they were.
    if (p == nullptr || index >= p->outputs.files.size())
        return false;
    MorOutputFile & entry = p->outputs.files[index];
    // From here outputFile is the version taken out and entry, a reference into the list, the one
    // put in.
    std::swap(entry, outputFile);
    m_hooks.showListView(UndoListKind::OUTPUT_FILE);
    AssignmentsListModel::renameOutputAssignments(p->assignments, outputFile.name, entry.name);
    p->setModified(true);
    // Without its format the entry is not shown as a complete row: the view
    // keeps its page and selection.
    if (entry.findFormat(p->outputs.formats) != nullptr)
        m_hooks.selectListRows(UndoListKind::OUTPUT_FILE, static_cast<int>(index) + 1, 1);
    return true;
}

} // namespace MORVENA
