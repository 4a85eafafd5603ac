/*
 * Paints the cells of a ConstructionGrid and turns mouse and keyboard input into its selected
 * rectangle. Pixel sizes come in through setCellSizes(), separately from the grid's contents, so
 * painting has to cope with the two differing in count. Mouse and key handlers find a target cell
 * and pass it to selectTo(), which spans the rectangle from the anchor cell to the current cell
 * and informs the owner through a callback. Code that changes the selection directly should call
 * syncFromSelection(), or the next Shift or arrow input continues from the old cells.
 */
#include "gui/construction/ConstructionGridView.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "gui/construction/ConstructionGrid.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

ConstructionGridView::ConstructionGridView(ConstructionGrid & grid, QWidget * parent) :
    QAbstractScrollArea(parent),
    m_grid(grid)
{
    setObjectName("discGrid");
    setFocusPolicy(Qt::StrongFocus);
    // The bars are hidden but still hold the scroll offset, which painting and hit testing read
    // from them.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // paintEvent() fills the whole viewport itself, so a background fill by Qt beforehand would be
    // wasted.
    viewport()->setAutoFillBackground(false);
}

void ConstructionGridView::setCellSizes(const std::vector<int> & columnWidths, const std::vector<int> & rowHeights,
                                        int lineWidth)
{
    m_columns = columnWidths;
    m_rows = rowHeights;
    m_line = lineWidth;
    updateScrollBars();
    viewport()->update();
}

// Each column takes its width plus one line, and the scroll offset is subtracted at the end, so
// the result is negative for columns scrolled out to the left.
int ConstructionGridView::columnStart(int column) const {
    int x = 0;
    for (int c = 0; c < column && c < static_cast<int>(m_columns.size()); ++c)
        x += m_columns[static_cast<std::size_t>(c)] + m_line;
    return x - horizontalScrollBar()->value();
}

int ConstructionGridView::rowStart(int row) const {
    int y = 0;
    for (int r = 0; r < row && r < static_cast<int>(m_rows.size()); ++r)
        y += m_rows[static_cast<std::size_t>(r)] + m_line;
    return y - verticalScrollBar()->value();
}

QRect ConstructionGridView::cellRect(int column, int row) const {
    if (column < 0 || row < 0 || column >= static_cast<int>(m_columns.size()) || row >= static_cast<int>(m_rows.size()))
        return QRect();
    return QRect(columnStart(column), rowStart(row), m_columns[static_cast<std::size_t>(column)],
                 m_rows[static_cast<std::size_t>(row)]);
}

void ConstructionGridView::cellAt(const QPoint & p, int & column, int & row) const {
    const auto find = [](const std::vector<int> & sizes, int line, int pos) {
        int start = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // The line after a cell belongs to that cell, so there are no dead pixels between
            // cells. With widths 10 and 20 and a line of 1, positions 0 to 10 hit cell 0, 11 to 31
            // hit cell 1, and 32 gives -1.
            const int end = start + sizes[i] + line;
            if (pos >= start && pos < end)
                return static_cast<int>(i);
            start = end;
        }
        return -1;
    };
    column = find(m_columns, m_line, p.x() + horizontalScrollBar()->value());
    row = find(m_rows, m_line, p.y() + verticalScrollBar()->value());
}

void ConstructionGridView::updateScrollBars() {
    int width = 0;
    for (int w : m_columns)
        width += w + m_line;
    int height = 0;
    for (int h : m_rows)
        height += h + m_line;
    // The range is only the part that does not fit: content 500 pixels wide in a viewport of 300
    // scrolls from 0 to 200, and content that fits cannot scroll.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void ConstructionGridView::paintEvent(QPaintEvent *) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window());
    // While the counts differ, cells are drawn white, so that sizes from one state are not
    // combined with colours from another.
    const bool cells = m_grid.columns() == m_columns.size() && m_grid.rows() == m_rows.size();
    const QColor lines(Qt::darkGray);
    // Running positions start at the negative scroll offset, which avoids summing all earlier
    // sizes again for every cell as cellRect() does.
    int y = -verticalScrollBar()->value();
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        int x = -horizontalScrollBar()->value();
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            const QRect cell(x, y, m_columns[c], m_rows[r]);
            if (cell.intersects(viewport()->rect())) {
                const PLATFORM::TColor colour = cells ? m_grid.cellColor(static_cast<int>(c), static_cast<int>(r),
                                                                         hideSelection)
                                                      : PLATFORM::clWhite;
                painter.fillRect(cell, PLATFORM::toQColor(colour));
                if (m_line > 0) {
                    painter.fillRect(QRect(x + m_columns[c], y, m_line, m_rows[r] + m_line), lines);
                    painter.fillRect(QRect(x, y + m_rows[r], m_columns[c] + m_line, m_line), lines);
                }
            }
            x += m_columns[c] + m_line;
        }
        y += m_rows[r] + m_line;
    }
}

void ConstructionGridView::syncFromSelection() {
    // A cleared selection holds -1, which is raised to 0 so that keyboard movement starts from the
    // first cell. onSelectCell is not called here, so an owner can use this without triggering its
    // own handler.
    m_anchorColumn = std::max(0, m_grid.selection.left);
    m_anchorRow = std::max(0, m_grid.selection.top);
    m_currentColumn = std::max(0, m_grid.selection.right);
    m_currentRow = std::max(0, m_grid.selection.bottom);
    viewport()->update();
}

void ConstructionGridView::selectTo(int column, int row) {
    m_currentColumn = column;
    m_currentRow = row;
    // Sorting the edges lets the user drag in any direction: anchor (4, 2) and target (1, 5) give
    // columns 1 to 4 and rows 2 to 5.
    m_grid.selection.set(std::min(m_anchorColumn, column), std::min(m_anchorRow, row), std::max(m_anchorColumn, column),
                         std::max(m_anchorRow, row));
    if (onSelectCell)
        onSelectCell();
    viewport()->update();
}

void ConstructionGridView::mousePressEvent(QMouseEvent * event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    int c = -1;
    int r = -1;
    cellAt(event->position().toPoint(), c, r);
    // The column test matters because there can be a cell size without a grid element:
    // ConstructionLayout returns one cell for empty steps.
    if (c < 0 || r < 0 || m_grid.columns() == 0)
        return;
    m_dragging = true;
    // With Shift the old anchor stays, so the click extends the selection instead of starting a
    // new one.
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        m_anchorColumn = c;
        m_anchorRow = r;
    }
    selectTo(c, r);
}

void ConstructionGridView::mouseMoveEvent(QMouseEvent * event) {
    if (!m_dragging)
        return;
    int c = -1;
    int r = -1;
    cellAt(event->position().toPoint(), c, r);
    if (c < 0)
        c = static_cast<int>(m_grid.columns()) - 1;
    if (r < 0)
        r = static_cast<int>(m_grid.rows()) - 1;
    // Moves within the same cell are dropped, so onSelectCell runs per cell reached and not per
    // mouse event.
    if (c != m_currentColumn || r != m_currentRow)
        selectTo(c, r);
}

void ConstructionGridView::mouseReleaseEvent(QMouseEvent * event) {
    // The drag is ended before the callback runs, so mouse moves delivered during onMouseUp do not
    // extend the selection.
    const bool wasDragging = m_dragging;
    m_dragging = false;
    if (event->button() == Qt::LeftButton && wasDragging && onMouseUp)
        onMouseUp();
}

void ConstructionGridView::keyPressEvent(QKeyEvent * event) {
    if (m_grid.columns() == 0 || m_grid.rows() == 0) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int c = m_currentColumn;
    int r = m_currentRow;
    switch (event->key()) {
        case Qt::Key_Left: --c; break;
        case Qt::Key_Right: ++c; break;
        case Qt::Key_Up: --r; break;
        case Qt::Key_Down: ++r; break;
        case Qt::Key_Home: c = 0; break;
        case Qt::Key_End: c = static_cast<int>(m_grid.columns()) - 1; break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // Also pulls back a current cell that lies outside after the grid has shrunk. At a border the
    // key still reaches selectTo(), so without Shift a larger selection collapses to the border
    // cell.
    c = std::clamp(c, 0, static_cast<int>(m_grid.columns()) - 1);
    r = std::clamp(r, 0, static_cast<int>(m_grid.rows()) - 1);
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        m_anchorColumn = c;
        m_anchorRow = r;
    }
    selectTo(c, r);
}

void ConstructionGridView::keyReleaseEvent(QKeyEvent * event) {
    // A held key sends repeated release events; skipping those leaves one onKeyUp when the key is
    // really let go.
    if (!event->isAutoRepeat() && onKeyUp)
        onKeyUp();
    QAbstractScrollArea::keyReleaseEvent(event);
}

void ConstructionGridView::wheelEvent(QWheelEvent * event) {
    if ((event->modifiers() & Qt::ShiftModifier) && onShiftWheel) {
        // Some platforms report Shift+wheel as horizontal movement, so the x delta is used when y
        // is 0. A negative delta means down.
        const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
        if (delta != 0 && onShiftWheel(delta < 0)) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ConstructionGridView::contextMenuEvent(QContextMenuEvent * event) {
    if (onContextMenu)
        onContextMenu(event->pos());
}

void ConstructionGridView::resizeEvent(QResizeEvent * event) {
    QAbstractScrollArea::resizeEvent(event);
    // The scroll ranges depend on the viewport size. They are updated before the callback, in
    // which the owner can supply new cell sizes.
    updateScrollBars();
    if (onViewportResize)
        onViewportResize();
}

} // namespace MORVENA
