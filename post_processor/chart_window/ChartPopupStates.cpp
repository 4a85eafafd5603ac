/*
 * Maps plain chart facts to popup item flags, and pen or visibility values to the object names of
 * menu items. Nothing is stored between calls, so they can come in any order.
 */
#include "post_processor/chart_window/ChartPopupStates.h"

#include "platform/gui/ChartStyles.h"

ChartPopupStates::ChartItems ChartPopupStates::ForChart(const ChartInputs & in) {
    ChartItems items;
    // Kind 3 sets changeType and cutVisible but not addData; kind 0 or 1 sets addData unless
    // profileLineChart is on.
    const bool fieldChart = in.chartKind >= 2 && in.chartKind <= 5;
    items.film = in.firstDataKind == 3 || in.profileLineChart;
    items.view3D = in.view3D;
    items.addData = !fieldChart && !in.profileLineChart;
    items.cutVisible = in.chartKind == 3 || in.chartKind == 4;
    items.changeType = fieldChart;
    items.selectRange = in.rangeSelected;
    items.backImage = in.hasBackImage;
    items.paste = in.pasteOffered;
    return items;
}

std::string ChartPopupStates::LineStyleItem(const PLATFORM::ChartPen & pen) {
    switch (pen.style) {
        case PLATFORM::psSolid:
            // Any width other than 1 or 2, 0 included, selects SolidItem3.
            return pen.width == 1 ? "SolidItem1" : (pen.width == 2 ? "SolidItem2" : "SolidItem3");
        case PLATFORM::psDash: return "DashItem";
        case PLATFORM::psDot: return "DottedItem";
        case PLATFORM::psDashDot: return "DashDotItem";
        case PLATFORM::psDashDotDot: return "DashDotDotItem";
        case PLATFORM::psClear: return "ClearItem";
        default: return "SolidItem1";
    }
}

std::string ChartPopupStates::SymbolItem(bool pointsVisible, bool lineVisible) {
    // With both flags false the answer is still PointLineItem.
    if (pointsVisible)
        return lineVisible ? "PointLPItem" : "PointPointItem";
    return "PointLineItem";
}
