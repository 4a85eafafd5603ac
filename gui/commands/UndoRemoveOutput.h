#ifndef GUI_UNDOREMOVEOUTPUT_H
#define GUI_UNDOREMOVEOUTPUT_H

#include <string>
#include <vector>

#include "gui/commands/UndoListEntryActions.h"

namespace MORVENA {

class MorAssignments;

/*! Output file definitions removed from the position \a index on, with the
    output assignments that named them ("Remove output file definition
    '<name>'", or "... definitions '<first>'...'<last>'"): the list removal
    of the project's named lists. The assignments are held with the
    positions they had, so that undo puts them back where they stood and the
    project is the one before the removal. */
class UndoRemoveOutput : public UndoRemoveEntries<UndoListKind::OUTPUT_FILE> {
public:
    /*! Removed assignments, each with its position at its removal (after the
        removals before it). */
    typedef RemovedAssignments Removals;

    UndoRemoveOutput(UndoListViewHooks & hooks, const std::vector<MorOutputFile> & removedFiles,
                     const Removals & removedAssignments, unsigned int position) :
        UndoRemoveEntries<UndoListKind::OUTPUT_FILE>(hooks, removedFiles, removedAssignments, position)
    {
    }

    /*! Removes from \a list every field or flux output assignment naming one
        of \a fileNames, the others keeping their order; returns them with
        their positions. */
    static Removals takeAssignments(MorAssignments & list, const std::vector<std::string> & fileNames);
};

} // namespace MORVENA

#endif // GUI_UNDOREMOVEOUTPUT_H
