/*
 * Filters the output assignments of given files out of a list in one forward pass, recording what
 * it takes in the form the undo action stores.
 */
#include "gui/commands/UndoRemoveOutput.h"

#include <algorithm>

#include "model/MorAssignments.h"

namespace MORVENA {

UndoRemoveOutput::Removals UndoRemoveOutput::takeAssignments(MorAssignments & list,
                                                             const std::vector<std::string> & fileNames) {
    Removals removed;
    for (std::size_t i = 0; i < list.size();) {
        const MorSelection & a = list[i];
        const bool output = a.type == MorSelection::FIELDOUTPUT || a.type == MorSelection::FLUXOUTPUT;
        if (output && std::find(fileNames.begin(), fileNames.end(), a.name) != fileNames.end()) {
            // The record is copied before the erase, which invalidates the reference a. The index
            // then stays, since the next record has moved into its place; two neighbours at 1 and
            // 2 are both stored with position 1.
            removed.push_back({ a, static_cast<unsigned int>(i) });
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else {
            ++i;
        }
    }
    return removed;
}

} // namespace MORVENA
