#ifndef GUI_UNDODIMENSIONCHANGE_H
#define GUI_UNDODIMENSIONCHANGE_H

#include "gui/commands/UndoAction.h"

namespace MORVENA {

class UndoViewHooks;

/*! A changed column width or row height ("Change element dimension" unless
    the creator names it): the width of the column and the height of the row
    before the change, in the units of the project's step vectors (m),
    exchanged with the project's on undo and on redo alike. A column or row
    the grid no longer has is left alone. */
class UndoDimensionChange : public UndoAction {
public:
    UndoDimensionChange(UndoViewHooks & hooks, int column, int row, double width, double height,
                        const char * description = nullptr);
    bool undo() override;
    void redo() override;

    int     column;
    int     row;
    double  width;
    double  height;

private:
    bool exchange();

    UndoViewHooks & m_hooks;
};

} // namespace MORVENA

#endif // GUI_UNDODIMENSIONCHANGE_H
