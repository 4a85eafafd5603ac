#ifndef PLATFORM_GUI_CHARTAXISLAYOUT_H
#define PLATFORM_GUI_CHARTAXISLAYOUT_H

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

class ChartView;

/*! Where one axis of a shown chart lies, in the view's pixels, as the
    view's last layout pass placed it: the axis line, its extent, the band
    of the tick labels and the band of the title. Only extents across the
    axis are kept for labels and title. */
struct ChartAxisLayout {
    int  posAxis = 0;       ///< the axis line (x of a vertical axis, y of a horizontal one)
    int  startPos = 0;      ///< first pixel along the axis
    int  endPos = 0;        ///< last pixel along the axis
    int  posLabels = 0;     ///< edge of the labels next to the axis line
    int  labelsSize = 0;    ///< extent of the labels across the axis
    int  posTitle = 0;      ///< edge of the title next to the labels
    int  titleSize = 0;     ///< extent of the title across the axis (0 without title)
    bool visible = false;
    bool otherSide = false; ///< right or top
    bool horizontal = false;
    bool depth = false;

    /*! The layout of axis \a kind of \a view (the depth axis is not drawn:
        invisible). */
    static ChartAxisLayout of(const ChartView & view, AxisKind kind);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTAXISLAYOUT_H
