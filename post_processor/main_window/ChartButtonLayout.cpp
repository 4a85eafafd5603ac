/*
 * Computes in one constructor how many rows the chart buttons need, where each button goes and how
 * high the window becomes.
 */
#include "post_processor/main_window/ChartButtonLayout.h"

ChartButtonLayout::ChartButtonLayout(int count, int clientWidth, int buttonWidth, int buttonHeight,
                                     int baseClientHeight, int firstTop) {
    if (count < 0)
        count = 0;
    perRow = buttonWidth > 0 ? clientWidth / buttonWidth : 0;
    if (perRow <= 0)
        perRow = 1;
    // Every button gets a row: a partly filled last row counts.
    rows = (count + perRow - 1) / perRow;
    buttonsHeight = rows * buttonHeight + 5;
    maxHeight = baseClientHeight + buttonsHeight + 46;
    clientHeight = baseClientHeight + buttonsHeight + 5;
    minHeight = baseClientHeight + buttonsHeight + 46;
    int r = 0;
    int c = 0;
    for (int i = 0; i < count; ++i) {
        // Five buttons at two a row make (5 + 2 - 1) / 2 = 3 rows, and the last one holds 5 - 2 *
        // 2 = 1.
        const int rowLength = r == rows - 1 ? count - perRow * (rows - 1) : perRow;
        positions.push_back({c * buttonWidth, r * buttonHeight + firstTop});
        if (c == rowLength - 1) {
            ++r;
            c = 0;
        }
        else
            ++c;
    }
}
