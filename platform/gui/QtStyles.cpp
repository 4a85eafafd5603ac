/*
 * Maps stored pen and brush style numbers to Qt's enums by plain look-up, without state.
 */
#include "platform/gui/QtStyles.h"

#include "platform/gui/ChartStyles.h"

namespace PLATFORM {

Qt::PenStyle qtPenStyle(int style) {
    switch (style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
        // A style added to the stored ones needs a case of its own, or it is drawn solid without
        // any warning.
        default: return Qt::SolidLine;
    }
}

Qt::BrushStyle qtBrushStyle(int style) {
    switch (style) {
        case bsClear: return Qt::NoBrush;
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;
        case bsBDiagonal: return Qt::BDiagPattern;
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
        // Solid is the fallback here too; only bsClear leaves a shape unfilled.
        default: return Qt::SolidPattern;
    }
}

} // namespace PLATFORM
