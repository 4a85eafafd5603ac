/*
 * Translates between the line-style menu items and chart pens through one constant table. A row
 * index is the shared currency: a caption is looked up to get it, a pen's width and style are set
 * from it, and an axis pen is mapped back to it so the menu can check the matching item. Two
 * further rules, for the right-axis command and the title alignment, stand apart from the table.
 */
#include "post_processor/chart_window/ChartLineStyles.h"

#include <cstring>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartStyles.h"

namespace {

using namespace PLATFORM;

// The row order is fixed: axisItemOf() returns these positions as plain numbers, so moving a row
// means changing it too. The axis and series columns differ only for Clear, whose width is 1 on an
// axis and 0 on a series.
const ChartLineStyles::Item ITEMS[ChartLineStyles::ItemCount] = {
    {"Clear", "AxLineClearItem1", "AxLineClearItem1Click", 1, psClear, "ClearItem", "ClearItemClick", 0, psClear},
    {"Dot", "AxLineDotItem1", "AxLineDotItem1Click", 1, psDot, "DottedItem", "DottedItemClick", 1, psDot},
    {"Dash", "AxLineDashItem1", "AxLineDashItem1Click", 1, psDash, "DashItem", "DashItemClick", 1, psDash},
    {"DashDot", "AxLineDashDotItem1", "AxLineDashDotItem1Click", 1, psDashDot, "DashDotItem", "DashDotItemClick", 1,
     psDashDot},
    {"DashDotDot", "AxLineDashDotDotItem1", "AxLineDashDotDotItem1Click", 1, psDashDotDot, "DashDotDotItem",
     "DashDotDotItemClick", 1, psDashDotDot},
    {"Solid 1", "AxLineSolid1Item", "AxLineSolid1ItemClick", 1, psSolid, "SolidItem1", "SolidItem1Click", 1, psSolid},
    {"Solid 2", "AxLineSolid2Item", "AxLineSolid2ItemClick", 2, psSolid, "SolidItem2", "SolidItem2Click", 2, psSolid},
    {"Solid 3", "AxLineSolid3Item", "AxLineSolid3ItemClick", 3, psSolid, "SolidItem3", "SolidItem3Click", 3, psSolid},
};

const std::size_t SOLID1 = 5;

} // namespace

// The index is not checked, so a result of find() has to be compared with ItemCount before it is
// used here or in the apply methods.
const ChartLineStyles::Item & ChartLineStyles::item(std::size_t index) { return ITEMS[index]; }

std::size_t ChartLineStyles::find(const std::string & caption) {
    for (std::size_t i = 0; i < ItemCount; ++i)
        if (caption == ITEMS[i].caption)
            return i;
    return ItemCount;
}

std::size_t ChartLineStyles::axisItemOf(const ChartPen & pen) {
    switch (pen.style) {
    case psSolid:
        // Width 1 gives row 5, width 2 row 6, and anything else, such as 0 or 7, row 7. For the
        // other styles the width plays no part.
        return pen.width == 1 ? SOLID1 : pen.width == 2 ? SOLID1 + 1 : SOLID1 + 2;
    case psDash: return 2;
    case psDot: return 1;
    case psDashDot: return 3;
    case psDashDotDot: return 4;
    case psClear: return 0;
    default: return SOLID1;
    }
}

void ChartLineStyles::applyToAxis(std::size_t index, ChartPen & pen) {
    pen.width = ITEMS[index].axisWidth;
    pen.style = ITEMS[index].axisStyle;
}

void ChartLineStyles::applyToSeries(std::size_t index, ChartPen & pen) {
    pen.width = ITEMS[index].seriesWidth;
    pen.style = ITEMS[index].seriesStyle;
}

bool ChartLineStyles::rightAxisStyleEnabled(const ChartModel & chart) {
    // A lone series on the right axis still gives false, because the count is tested first.
    if (chart.seriesCount() < 2)
        return false;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (chart.series(i).vertAxis == AxisKind::Right)
            return true;
    return false;
}

int ChartLineStyles::titleAlignmentOf(const std::string & caption) {
    if (caption == "Left")
        return 0;
    if (caption == "Right")
        return 1;
    if (caption == "Center")
        return 2;
    return -1;
}
