#ifndef GUI_UNDOCHANGEOUTPUT_H
#define GUI_UNDOCHANGEOUTPUT_H

#include "gui/commands/UndoAction.h"
#include "model/MorOutputFile.h"

namespace MORVENA {

class UndoListViewHooks;

/*! An output file definition edited at \a index ("Edit output file
    definition '<name before the edit>'"). Undo and redo exchange the stored
    copy with the project's entry, so each reverses the other; the output
    assignments follow the name. */
class UndoChangeOutput : public UndoAction {
public:
    UndoChangeOutput(UndoListViewHooks & hooks, const MorOutputFile & before, unsigned int position);

    /*! False without project or when the list has become shorter. */
    bool undo() override;
    void redo() override;

    MorOutputFile   outputFile;
    unsigned int    index;

private:
    bool swap();

    UndoListViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDOCHANGEOUTPUT_H
