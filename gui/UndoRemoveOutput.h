#ifndef GUI_UNDOREMOVEOUTPUT_H
#define GUI_UNDOREMOVEOUTPUT_H

#include <string>
#include <utility>
#include <vector>

#include "gui/UndoAction.h"
#include "model/MorOutputFile.h"
#include "model/MorSelection.h"

namespace MORVENA {

class MorAssignments;
class UndoListViewHooks;

/*! Output file definitions removed from the position \a index on, with the
    output assignments that named them ("Remove output file definition
    '<name>'", or "... definitions '<first>'...'<last>'"). The assignments
    are held with the positions they had, so that undo puts them back where
    they stood and the project is the one before the removal. */
class UndoRemoveOutput : public UndoAction {
public:
    /*! Removed assignments, each with its position at its removal (after the
        removals before it). */
    typedef std::vector<std::pair<MorSelection, unsigned int>> Removals;

    UndoRemoveOutput(UndoListViewHooks & hooks, const std::vector<MorOutputFile> & removedFiles,
                     const Removals & removedAssignments, unsigned int position);

    /*! Removes from \a list every field or flux output assignment naming one
        of \a fileNames, the others keeping their order; returns them with
        their positions. */
    static Removals takeAssignments(MorAssignments & list, const std::vector<std::string> & fileNames);

    /*! Inserts the files at the position (at the end of a shorter list) and
        the assignments at their positions, last first; selects the restored
        rows. False without project. */
    bool undo() override;
    /*! Erases the files from the position on (at most to the list end) and
        each stored assignment, first to last; selects row index + 1. */
    void redo() override;

    std::vector<MorOutputFile>  outputFiles;
    Removals                    assignments;
    unsigned int                index;

private:
    UndoListViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOREMOVEOUTPUT_H
