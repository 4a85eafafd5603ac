/*
 * Paints grid cells with colours asked from a callback at each draw, so a change in the model
 * shows at the next repaint without any colour being stored here. textWidth() measures with the
 * grid's own font, the one DrawCell() draws with, and resizeEvent() lets the owner react to a new
 * size.
 */
#include "gui/common/ColouredStringGrid.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "platform/gui/QtConversions.h"

namespace MORVENA {

ColouredStringGrid::ColouredStringGrid(QWidget * parent, ColourRule colours) :
    PLATFORM::StringGrid(parent),
    m_colours(std::move(colours))
{
}

void ColouredStringGrid::DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    if (canvas.painter == nullptr)
        return;
    // The rule is called without a test, so the constructor must be given a callable one.
    const Colours c = m_colours(*this, col, row, (state & gdSelected) != 0);
    QPainter & p = *canvas.painter;
    p.fillRect(rect, PLATFORM::toQColor(c.background));
    // Save and restore keep the clip, font and pen of this cell from carrying over to whatever the
    // painter draws next.
    p.save();
    p.setClipRect(rect);
    p.setFont(font());
    p.setPen(PLATFORM::toQColor(c.text));
    p.drawText(rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               QString::fromStdString(Cells(col, row)));
    p.restore();
}

int ColouredStringGrid::textWidth(const PLATFORM::StringGrid & grid, int col) {
    const QFontMetrics metrics(grid.font());
    // Starting from 0 gives a grid without rows a width of 5; a widest text of 40 pixels gives 45.
    int widest = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(grid.Cells(col, row))));
    // the text begins 1 pixel into the cell; a few pixels keep it off the grid line
    return widest + 5;
}

void ColouredStringGrid::resizeEvent(QResizeEvent * event) {
    // The base class handles the event first, so the callback runs on a grid that has already
    // processed its new size.
    PLATFORM::StringGrid::resizeEvent(event);
    if (onResize)
        onResize();
}

} // namespace MORVENA
