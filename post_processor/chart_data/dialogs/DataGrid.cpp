/*
 * Extends the string grid with rows that can be dragged, cells drawn by the dialog and one column
 * that fills the spare width. Header drags end in MoveRow, which shifts the cell texts and then
 * tells the dialog through rowMoved. The callbacks are optional, and each is tested before it is
 * called.
 */
#include "post_processor/chart_data/dialogs/DataGrid.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QItemSelectionModel>

DataGrid::DataGrid(QWidget * parent) : PLATFORM::StringGrid(parent) {
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int oldVisual, int newVisual) {
        // The header only reports the drag; the rows themselves move.
        QHeaderView * header = verticalHeader();
        // Moving the section back would emit sectionMoved again and re-enter this handler. Undoing
        // the visual move keeps header positions equal to row numbers, which MoveRow relies on.
        const QSignalBlocker block(header);
        header->moveSection(newVisual, oldVisual);
        MoveRow(oldVisual, newVisual);
    });
}

void DataGrid::SetRowsMovable(bool on) {
    verticalHeader()->setSectionsMovable(on);
    verticalHeader()->setVisible(on);
    verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
}

void DataGrid::MoveRow(int from, int to) {
    if (from == to || from < FixedRows() || to < FixedRows() || from >= RowCount() || to >= RowCount())
        return;
    std::vector<std::string> moved;
    for (int c = 0; c < ColCount(); ++c)
        moved.push_back(Cells(c, from));
    // The saved row leaves a gap that travels to the target: moving 1 to 3 copies row 2 into 1 and
    // row 3 into 2, then the saved texts go into 3.
    const int step = from < to ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, r, Cells(c, r + step));
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, to, moved[c]);
    setCurrentCell(to, ColCount() > 1 ? 1 : 0);
    if (rowMoved)
        rowMoved(from, to);
    viewport()->update();
}

void DataGrid::DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    const bool own = drawCell && drawCell(canvas, col, row, rect, state);
    inheritedDrawCell(canvas, col, row, rect, state, !own);
}

void DataGrid::SelectRowOnMarkColumn() {
    // This takes the single mouseUp slot, so a handler set earlier is replaced, and one set later
    // replaces this.
    mouseUp = [this](int, int x, int y) {
        int col = -1, row = -1;
        MouseToCell(x, y, col, row);
        if (col == 0 && row >= FixedRows() && row < RowCount()) {
            setCurrentCell(row, 1);
            Repaint();
        }
    };
}

void DataGrid::MouseUp(int button, int shift, int x, int y) {
    PLATFORM::StringGrid::MouseUp(button, shift, x, y);
    if (mouseUp)
        mouseUp(button, x, y);
}

int DataGrid::SelectedRow() const {
    if (!selectionModel()->hasSelection())
        return -1;
    return Selection().top;
}

void DataGrid::SetStretchColumn(int col) {
    m_stretch = col;
    stretch();
}

void DataGrid::stretch() {
    if (m_stretch < 0 || m_stretch >= ColCount())
        return;
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
        if (c != m_stretch)
            others += ColWidth(c);
    // the grid's width without the other columns, the grid lines and 5 pixels
    const int width = viewport()->width() - others - ColCount() * GridLineWidth() - 5;
    SetColWidth(m_stretch, std::max(width, 40));
}

void DataGrid::resizeEvent(QResizeEvent * event) {
    PLATFORM::StringGrid::resizeEvent(event);
    stretch();
}
