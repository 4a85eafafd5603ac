/*
 * Keeps a list of cut data sets in m_list and mirrors it in a two-column grid of name and kind.
 * List position i is grid row i + 1 below the head row, and the button handlers translate the
 * selected row back before they call m_list. Whatever changes the list has to be followed by
 * FillGrid, which first purges the list, so positions are looked up after it. Painting shortens
 * the names, while the cells keep them whole for the hint.
 */
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"

#include <algorithm>

#include <QPainter>

#include "platform/gui/HintOverride.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/DimOutp.h"
#include "platform/gui/PathEliding.h"

using PLATFORM::StringGrid;

TCutSelect3DDlg::TCutSelect3DDlg(DimDataManager * data, PLATFORM::FileDialogs & fileDialogs,
                                 DataSheetFactory * sheets)
    : CutListForm("TCutSelect3DDlg", data, fileDialogs, sheets) {
    strngrd_data = new DataGrid;
    strngrd_data->setObjectName("strngrd_data");
    strngrd_data->SetColCount(2);
    strngrd_data->SetRowCount(2);
    strngrd_data->SetFixedCols(0);
    strngrd_data->SetFixedRows(1);
    strngrd_data->SetOptions(strngrd_data->Options() | StringGrid::bit(StringGrid::goRowSelect));
    strngrd_data->SetColWidth(0, 278);
    strngrd_data->SetColWidth(1, 128);
    strngrd_data->setMinimumSize(278 + 128 + 8, 160);
    strngrd_data->setMouseTracking(true);
    // names are shortened to the cell; the hint shows them whole
    strngrd_data->drawCell = [this](PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int) {
        if (col != 0 || row < 1 || canvas.painter == nullptr)
            return false;
        const QFontMetrics metrics(canvas.painter->font());
        // The text gets 2 pixels less than the cell on either side: in a column of 278 pixels the
        // name is shortened to 274 and drawn from offset 2.
        const std::string name = PathEliding::minimizeName(
            strngrd_data->Cells(col, row), rect.width() - 4,
            [&metrics](const std::string & text) { return metrics.horizontalAdvance(QString::fromStdString(text)); });
        DataGrid::drawCellText(canvas, rect.adjusted(2, 0, 0, 0), name, 0);
        return true;
    };
    // The control under the cursor may be the grid or a child such as its viewport, so the grid is
    // looked for in both places; for other controls the handler returns false.
    m_hints = std::make_unique<PLATFORM::HintOverride>([](PLATFORM::HintInfo & info) {
        auto * grid = dynamic_cast<StringGrid *>(info.control);
        if (grid == nullptr && info.control != nullptr)
            grid = dynamic_cast<StringGrid *>(info.control->parentWidget());
        if (grid == nullptr)
            return false;
        int col = -1, row = -1;
        // MouseToCell works in viewport coordinates, so a position relative to the grid itself is
        // mapped first.
        const QPoint at = info.control == grid ? grid->viewport()->mapFrom(grid, info.cursorPos) : info.cursorPos;
        grid->MouseToCell(at.x(), at.y(), col, row);
        // The head row, and a place without a row (-1), suppress the hint.
        if (row < 1) {
            info.show = false;
            info.text.clear();
        }
        else
            info.text = grid->Cells(0, row);
        return true;
    });

    // With a frame of 1 and a grid line of 1 this gives 128 + 2 + 1 + 5 = 136, so a grid 414 wide
    // leaves 278 for the names.
    m_fixedWidth = strngrd_data->ColWidth(1) + 2 * strngrd_data->frameWidth() + strngrd_data->GridLineWidth() + 5;
    LayOut(strngrd_data);
    FitNameColumn();
}

// Defined here because the header only declares HintOverride, and the unique_ptr needs the
// complete type to delete it.
TCutSelect3DDlg::~TCutSelect3DDlg() = default;

void TCutSelect3DDlg::ShowWithData(int id, ChartWindowServices * window) {
    m_window = window;
    m_list.Append(id);
    FillGrid();
    const std::vector<int> & ids = m_list.ids();
    // Searches from the back, as the id may be listed more than once and the new entry is the
    // last. For ids 5, 7, 5 and id 5, base() is the end, 3, and less 1 gives position 2. An id
    // purged meanwhile gives -1, which SelectPosition ignores.
    SelectPosition(int(std::find(ids.rbegin(), ids.rend(), id).base() - ids.begin()) - 1);
    show();
}

void TCutSelect3DDlg::AddData(int id) {
    const std::size_t before = m_list.ids().size();
    m_list.AddOrFind(id);
    // An id already listed leaves the grid as it is and just moves the selection to its first row.
    if (m_list.ids().size() != before)
        FillGrid();
    const std::vector<int> & ids = m_list.ids();
    SelectPosition(int(std::find(ids.begin(), ids.end(), id) - ids.begin()));
    raise();
    activateWindow();
}

void TCutSelect3DDlg::FillGrid() {
    // Must come before the count is taken: the loop below uses the data of each remaining id
    // without a null test.
    m_list.Purge();
    const int n = int(m_list.ids().size());
    // An empty list still keeps one row under the fixed head row, blanked below so that no old
    // entry stays visible.
    strngrd_data->SetRowCount(n == 0 ? 2 : n + 1);
    if (n == 0) {
        strngrd_data->SetCells(0, 1, "");
        strngrd_data->SetCells(1, 1, "");
    }
    for (int i = 0; i < n; ++i) {
        const DimOutp * data = m_list.DataAt(i);
        strngrd_data->SetCells(0, i + 1, data->name());
        strngrd_data->SetCells(1, i + 1, CutList::KindText(*data));
    }
    strngrd_data->viewport()->update();
}

int TCutSelect3DDlg::SelectedPosition() const {
    const int row = strngrd_data->Row();
    return row > 0 ? row - 1 : -1;
}

void TCutSelect3DDlg::SelectPosition(int position) {
    if (position >= 0 && position + 1 < strngrd_data->RowCount())
        strngrd_data->selectRow(position + 1);
}

void TCutSelect3DDlg::SpreadBtnClick() {
    m_list.ShowSheet(SelectedPosition(), m_sheets, m_window, true);
}

void TCutSelect3DDlg::CreateChartBtnClick() {
    if (m_window == nullptr)
        return;
    // Ids whose data has gone are dropped before the window receives the list; afterwards the
    // whole list is emptied, so the same cuts are not charted twice.
    m_list.Purge();
    m_window->CreateChartsFromSelection(m_list.ids());
    m_list.Clear();
    FillGrid();
}

void TCutSelect3DDlg::EraseBtnClick() {
    if (m_list.EraseAt(SelectedPosition()))
        FillGrid();
}

void TCutSelect3DDlg::SaveAsBtnClick() {
    m_list.SaveAt(SelectedPosition(), m_fileDialogs, true);
}

void TCutSelect3DDlg::resizeEvent(QResizeEvent * event) {
    QDialog::resizeEvent(event);
    FitNameColumn();
}

void TCutSelect3DDlg::FitNameColumn() {
    // Clamped at 0 for a grid narrower than its fixed part.
    strngrd_data->SetColWidth(0, std::max(0, strngrd_data->width() - m_fixedWidth));
}
