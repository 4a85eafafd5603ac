/*
 * Gives each sample pen its row number as style, so row 2 shows style 2.
 */
#include "post_processor/chart_model/FixedPenList.h"

FixedPenList::FixedPenList() {
    for (int row = 0; row < ROWS; ++row)
        m_pens[row].style = row;
}

const PLATFORM::ChartPen & FixedPenList::pen(int row) const {
    return m_pens[row >= 0 && row < ROWS ? row : ROWS - 1];
}
