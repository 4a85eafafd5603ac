/*
 * Takes output file definitions and the assignments naming them out of a project, and puts them
 * back. takeAssignments records each assignment with the position it had at that moment; undo
 * replays this record backwards and redo replays it forwards, so the order of the record must not
 * change. Both steps edit the two lists first and leave the views to endListStep.
 */
#include "gui/UndoRemoveOutput.h"

#include <algorithm>

#include "gui/UndoListEntryActions.h"
#include "model/MorAssignments.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoRemoveOutput::UndoRemoveOutput(UndoListViewHooks & hooks, const std::vector<MorOutputFile> & removedFiles,
                                   const Removals & removedAssignments, unsigned int position) :
    outputFiles(removedFiles),
    assignments(removedAssignments),
    index(position),
    m_hooks(hooks)
{
    // For three or more files the text names just the first and the last; with no files the
    // description is left as it was.
    if (outputFiles.size() == 1)
        description = "Remove output file definition '" + outputFiles.front().name + "'";
    else if (!outputFiles.empty())
        description = "Remove output file definitions '" + outputFiles.front().name + "'...'"
                      + outputFiles.back().name + "'";
}

UndoRemoveOutput::Removals UndoRemoveOutput::takeAssignments(MorAssignments & list,
                                                             const std::vector<std::string> & fileNames) {
    Removals removed;
    // No increment in the loop header: after an erase the next record has moved to position i and
    // still has to be looked at.
    for (std::size_t i = 0; i < list.size();) {
        const MorSelection & a = list[i];
        const bool output = a.type == MorSelection::FIELDOUTPUT || a.type == MorSelection::FLUXOUTPUT;
        if (output && std::find(fileNames.begin(), fileNames.end(), a.name) != fileNames.end()) {
            // The position counts in the already shortened list. If F1, F2 and F3 are taken from
            // F1, F2, K, F3, the recorded positions are 0, 0 and 1.
            removed.push_back({ a, static_cast<unsigned int>(i) });
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else {
            ++i;
        }
    }
    return removed;
}

bool UndoRemoveOutput::undo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    std::vector<MorOutputFile> & files = p->outputs.files;
    files.insert(index < files.size() ? files.begin() + index : files.end(), outputFiles.begin(), outputFiles.end());
    MorAssignments & list = p->assignments;
    // Last removal first, so each position is valid again when used. With K left and positions 0,
    // 0, 1, F3 goes in at 1, F2 at 0, then F1 at 0, giving F1, F2, K, F3.
    for (auto it = assignments.rbegin(); it != assignments.rend(); ++it)
        list.insert(it->second < list.size() ? list.begin() + it->second : list.end(), it->first);
    // Comes after both lists are complete, because marking the project modified refreshes the
    // views.
    endListStep(m_hooks, *p, UndoListKind::OUTPUT_FILE, index, static_cast<int>(outputFiles.size()));
    return true;
}

void UndoRemoveOutput::redo() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    std::vector<MorOutputFile> & files = p->outputs.files;
    // Leaves before the assignments are touched, so they stay whenever no file can be erased.
    if (index >= files.size())
        return;
    // Clamped to the list: with 5 files, index 3 and 4 stored files, the end is 5 and two entries
    // go.
    const std::size_t end = std::min(files.size(), static_cast<std::size_t>(index) + outputFiles.size());
    files.erase(files.begin() + index, files.begin() + static_cast<std::ptrdiff_t>(end));
    MorAssignments & list = p->assignments;
    for (const auto & removal : assignments) {
        // the record at its own position first, else the first equal one
        auto it = removal.second < list.size() && list[removal.second] == removal.first
                      ? list.begin() + removal.second
                      : std::find(list.begin(), list.end(), removal.first);
        if (it != list.end())
            list.erase(it);
    }
    endListStep(m_hooks, *p, UndoListKind::OUTPUT_FILE, index, 1);
}

} // namespace MORVENA
