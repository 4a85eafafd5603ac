/*
 * Measures one axis from its line outwards: the line sits on an edge of the axis rectangle, and
 * the labels and then the title are stepped away from it by tick length, paddings and label
 * extent.
 */
#include "platform/gui/ChartAxisLayout.h"

#include <algorithm>

#include <QFontMetrics>

#include "platform/gui/ChartView.h"

namespace PLATFORM {

ChartAxisLayout ChartAxisLayout::of(const ChartView & view, AxisKind kind) {
    ChartAxisLayout l;
    // Answered before plotAxis() is asked: the result stays invisible with all positions 0.
    if (kind == AxisKind::Depth) {
        l.depth = true;
        return l;
    }
    const QCPAxis * axis = view.plotAxis(kind);
    const QRect plot = axis->axisRect()->rect();
    l.visible = axis->visible();
    l.horizontal = axis->orientation() == Qt::Horizontal;
    l.otherSide = axis->axisType() == QCPAxis::atRight || axis->axisType() == QCPAxis::atTop;
    // outwards: to smaller coordinates on the left and top
    const int out = l.otherSide == l.horizontal ? -1 : 1;
    if (l.horizontal) {
        l.startPos = plot.left();
        l.endPos = plot.right();
        l.posAxis = (l.otherSide ? plot.top() : plot.bottom()) + out * axis->offset();
    }
    else {
        l.startPos = plot.top();
        l.endPos = plot.bottom();
        l.posAxis = (l.otherSide ? plot.right() : plot.left()) + out * axis->offset();
    }
    // A horizontal axis needs the height of one text line, a vertical one the width of its widest
    // label.
    if (axis->tickLabels()) {
        const QFontMetrics metrics(axis->tickLabelFont());
        if (l.horizontal) {
            l.labelsSize = metrics.height();
        }
        else {
            for (const QString & label : axis->tickVectorLabels())
                l.labelsSize = std::max(l.labelsSize, metrics.horizontalAdvance(label));
        }
    }
    l.posLabels = l.posAxis + out * (std::max(0, axis->tickLengthOut()) + axis->tickLabelPadding());
    if (!axis->label().isEmpty())
        l.titleSize = QFontMetrics(axis->labelFont()).height();
    // A bottom axis at 300 without outward ticks, with paddings 5 and 3 and labels 12 high, has
    // its labels at 305 and its title at 320; a left axis subtracts instead.
    l.posTitle = l.posLabels + out * (l.labelsSize + axis->labelPadding());
    return l;
}

} // namespace PLATFORM
