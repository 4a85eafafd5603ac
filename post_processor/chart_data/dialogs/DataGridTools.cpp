/*
 * Draws the special cells of the data grids and supplies their row hints. The drawing functions
 * keep no state and work from the rectangle they are given, while the hint handler lives as long
 * as the object InstallRowHint returns, so the caller must hold on to it.
 */
#include "post_processor/chart_data/dialogs/DataGridTools.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/HintOverride.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/PathEliding.h"

void DataGridTools::DrawPathCell(PLATFORM::GridCanvas & canvas, const QRect & rect, const std::string & text) {
    if (canvas.painter == nullptr)
        return;
    canvas.painter->setFont(PLATFORM::toQFont(canvas.font));
    canvas.painter->setPen(PLATFORM::toQColor(canvas.font.color));
    const QFontMetrics metrics(canvas.painter->font());
    // The width is measured with the font just set on the painter, so setting the font has to come
    // first.
    const std::string shown = PathEliding::minimizeName(text, rect.width() - 2, [&metrics](const std::string & t) {
        return metrics.horizontalAdvance(PLATFORM::qtText(t));
    });
    // The 2 subtracted here is added again when drawing. In a cell 20 high with text 14 high, top
    // is 1 below the cell's edge and the text starts at 3, leaving 3 above and below.
    const int top = rect.top() + rect.height() / 2 - metrics.height() / 2 - 2;
    canvas.painter->drawText(QRect(rect.left() + 2, top + 2, rect.width() - 2, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, PLATFORM::qtText(shown));
}

void DataGridTools::DrawCheckMark(QPainter & painter, const QRect & rect) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0, 128, 0));
    pen.setWidthF(std::max(2.0, rect.height() / 7.0));
    painter.setPen(pen);
    // A margin of 20 percent on each side: a 20 by 20 cell at the origin gives the points (4, 10),
    // (8.8, 16) and (16, 4).
    const QRectF r = QRectF(rect).adjusted(rect.width() * 0.2, rect.height() * 0.2, -rect.width() * 0.2,
                                           -rect.height() * 0.2);
    const QPointF points[3] = {QPointF(r.left(), r.center().y()), QPointF(r.left() + r.width() * 0.4, r.bottom()),
                               QPointF(r.right(), r.top())};
    painter.drawPolyline(points, 3);
    painter.restore();
}

std::unique_ptr<PLATFORM::HintOverride> DataGridTools::InstallRowHint(int column) {
    return std::make_unique<PLATFORM::HintOverride>([column](PLATFORM::HintInfo & info) {
        PLATFORM::StringGrid * grid = nullptr;
        // The control under the cursor can be a child of the grid, such as its viewport, so the
        // search climbs the parents until a grid turns up.
        for (QWidget * w = info.control; w != nullptr && grid == nullptr; w = w->parentWidget())
            grid = qobject_cast<PLATFORM::StringGrid *>(w);
        if (grid == nullptr)
            return false;
        // The position is relative to the control that was hit, so it goes through global
        // coordinates to reach those of the viewport.
        const QPoint at = grid->viewport()->mapFromGlobal(info.control->mapToGlobal(info.cursorPos));
        int col = -1, row = -1;
        grid->MouseToCell(at.x(), at.y(), col, row);
        if (row < grid->FixedRows() || row >= grid->RowCount()) {
            info.show = false;
            return true;
        }
        info.text = grid->Cells(column, row);
        info.reshowPause = 200;
        info.hidePause = 4000;
        return true;
    });
}
