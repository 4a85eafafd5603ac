/*
 * Offers each cell to drawCell first; an unset drawer or the answer false leads to the base grid.
 */
#include "post_processor/chart_data/dialogs/DialogGrid.h"

void DialogGrid::DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    if (drawCell && drawCell(canvas, col, row, rect, state))
        return;
    PLATFORM::StringGrid::DrawCell(canvas, col, row, rect, state);
}
