/*
 * Keeps a column-by-column matrix of cell attributes in step with the grid's counts and turns
 * mouse input into selection ranges. The mouse handlers store an anchor and a current cell in
 * Range; SetSelections turns that rectangle into the last entry of Selections and into the
 * selected flag of the cells. decideCell later reads those flags, with the colours and options, to
 * settle how a cell looks. Changes to many cells run between BeginUpdate and EndUpdate, which
 * nest, and repaints are requested after the closing call.
 */
#include "grid/XRGridModel.h"

#include <algorithm>
#include <stdexcept>

using namespace PLATFORM;

XRGridModel::XRGridModel(GridTexts & texts, const FontRecord & font)
    : gridFont(font), m_texts(texts)
{
    // The counts come from their default member initialisers, giving 5 columns of 5 cells. Filling
    // a vector copies the prototype cell, and that copy allocates a separate font for each one.
    CellAttrs.assign(static_cast<std::size_t>(ColCount),
                     std::vector<XRCell>(static_cast<std::size_t>(RowCount), XRCell(gridFont)));
    BeginUpdate();
    for (auto & column : CellAttrs)
        for (XRCell & c : column)
            c.Font() = gridFont;
    EndUpdate();
}

void XRGridModel::BeginUpdate() {
    Locked = true;
    ++Depth;
}

void XRGridModel::EndUpdate() {
    // A surplus call is ignored, so Depth cannot go negative here. With two nested BeginUpdate
    // calls the first EndUpdate leaves Depth at 1 and Locked true; the second releases the lock.
    if (Depth > 0) {
        --Depth;
        Locked = Depth != 0;
    }
}

void XRGridModel::resetLock() {
    Locked = false;
    Depth = 0;
}

void XRGridModel::rowsFollow(int baseRowCount) {
    RowCount = baseRowCount;
    if (CellAttrs.empty())
        return;
    BeginUpdate();
    // The difference is taken against the matrix itself, not the old RowCount. With 5 rows stored
    // and 8 wanted d is 3 and each column gains three cells; with 3 wanted d is -2 and the last
    // two go.
    const int d = baseRowCount - static_cast<int>(CellAttrs.front().size());
    for (auto & column : CellAttrs) {
        if (d > 0)
            for (int i = 0; i < d; ++i)
                column.emplace_back(gridFont);
        else if (d < 0)
            column.resize(column.size() - static_cast<std::size_t>(-d));
    }
    EndUpdate();
}

void XRGridModel::colsFollow(int baseColCount) {
    ColCount = baseColCount;
    BeginUpdate();
    const int d = baseColCount - static_cast<int>(CellAttrs.size());
    if (d > 0) {
        // New columns take their length from the first existing one, so that the columns stay
        // equally long.
        const std::size_t rows = CellAttrs.empty() ? 0 : CellAttrs.front().size();
        for (int i = 0; i < d; ++i)
            CellAttrs.emplace_back(rows, XRCell(gridFont));
    }
    else if (d < 0) {
        CellAttrs.resize(CellAttrs.size() - static_cast<std::size_t>(-d));
    }
    EndUpdate();
}

XRCell & XRGridModel::cell(int col, int row) {
    // Shares the bounds check of the const overload; casting const away is valid because this
    // object is not const.
    return const_cast<XRCell &>(static_cast<const XRGridModel &>(*this).cell(col, row));
}

const XRCell & XRGridModel::cell(int col, int row) const {
    // Negative indices are rejected before the casts to size_t, which would turn them into huge
    // values. The column test must precede the row test, which indexes CellAttrs by column.
    if (col < 0 || row < 0 || static_cast<std::size_t>(col) >= CellAttrs.size()
        || static_cast<std::size_t>(row) >= CellAttrs[static_cast<std::size_t>(col)].size())
        throw std::out_of_range("grid cell (" + std::to_string(col) + ", " + std::to_string(row)
                                + ") lies outside the grid");
    return CellAttrs[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)];
}

void XRGridModel::SetCellColor(unsigned int col, unsigned int row, TColor color) {
    XRCell & c = cell(int(col), int(row));
    if (c.Color != color)
        c.Color = color;
}

void XRGridModel::SetExtOptions(std::uint8_t options) {
    if (options == ExtOptions)
        return;
    // Only turning multi-selection on touches the base options; turning it off later does not
    // bring row selection back.
    if (options & xrOption(xrgoMultiSelect)) {
        Options &= ~GO_ROW_SELECT;
        Options |= GO_RANGE_SELECT;
    }
    ExtOptions = options;
}

void XRGridModel::Clear() {
    BeginUpdate();
    // Starts at 0 and so includes the fixed cells, unlike ClearStrings and ClearColors. Fonts and
    // alignments are kept.
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c) {
            m_texts.setCellText(c, r, std::string());
            XRCell & x = cell(c, r);
            x.Properties = 0;
            x.Color = clWhite;
        }
    EndUpdate();
    baseRepaint();
}

void XRGridModel::ClearStrings() {
    BeginUpdate();
    for (int r = FixedRows; r < RowCount; ++r)
        for (int c = FixedCols; c < ColCount; ++c)
            m_texts.setCellText(c, r, std::string());
    EndUpdate();
    baseRepaint();
}

void XRGridModel::ClearColors() {
    BeginUpdate();
    for (int r = FixedRows; r < RowCount; ++r)
        for (int c = FixedCols; c < ColCount; ++c)
            cell(c, r).Color = clWhite;
    EndUpdate();
    baseRepaint();
}

void XRGridModel::ClearFlags() {
    BeginUpdate();
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            cell(c, r).Properties = 0;
    EndUpdate();
    baseRepaint();
}

bool XRGridModel::IsEmpty() const {
    for (int r = FixedRows; r < RowCount; ++r)
        for (int c = FixedCols; c < ColCount; ++c)
            if (!m_texts.cellText(c, r).empty())
                return false;
    return true;
}

void XRGridModel::clearAllSelectedFlags() {
    for (auto & column : CellAttrs)
        for (XRCell & c : column)
            c.exclude(XRGridProperties::selected);
}

void XRGridModel::SetSelections() {
    if (!Range.Active)
        return;
    BeginUpdate();
    // An empty list means a fresh selection: flags left from earlier ranges are wiped across the
    // whole matrix before the first range is opened.
    if (Selections.empty()) {
        clearAllSelectedFlags();
        Selections.emplace_back();
    }
    // Only the last range is rebuilt, since it is the one being dragged. Its old cells lose their
    // flag first, so a shrinking rectangle leaves no marks behind.
    GridSelections & last = Selections.back();
    for (const GridCoord & g : last)
        cell(g.Col, g.Row).exclude(XRGridProperties::selected);
    last.clear();
    // The drag may run in any direction. Anchor (3, 4) and current cell (1, 2) give columns 1 to 3
    // and rows 2 to 4, nine cells.
    int c0 = std::min(Range.AnchorCol, Range.CurrentCol), c1 = std::max(Range.AnchorCol, Range.CurrentCol);
    if (Options & GO_ROW_SELECT) {
        c0 = 0;
        c1 = ColCount - 1;
    }
    const int r0 = std::min(Range.AnchorRow, Range.CurrentRow), r1 = std::max(Range.AnchorRow, Range.CurrentRow);
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            last.insert(GridCoord{ c, r });
            cell(c, r).include(XRGridProperties::selected);
        }
    EndUpdate();
}

bool XRGridModel::getSelections(std::vector<GridCoord> & out) const {
    out.clear();
    if (Selections.empty())
        return false;
    // Ranges are joined in the order they were added, so a cell that lies in two of them is listed
    // twice.
    for (const GridSelections & s : Selections)
        out.insert(out.end(), s.begin(), s.end());
    return !out.empty();
}

void XRGridModel::mouseDown(int button, int shift, int col, int row) {
    if (button != MB_LEFT)
        return;
    BeginUpdate();
    const bool adding = (shift & SS_CTRL) && (ExtOptions & xrOption(xrgoMultiSelect));
    if (adding)
        Selections.emplace_back();
    else
        Selections.clear();
    // A press on a fixed cell, or on none, starts no new range.
    if (col >= FixedCols && row >= FixedRows) {
        Range.AnchorCol = Range.CurrentCol = col;
        Range.AnchorRow = Range.CurrentRow = row;
        Range.Active = true;
        // This nests a second lock level, so Locked stays true until the EndUpdate below.
        SetSelections();
    }
    EndUpdate();
    baseRepaint();
}

void XRGridModel::mouseMove(int col, int row) {
    if (!Range.Active)
        return;
    BeginUpdate();
    if (col >= 0 && row >= 0) {
        // With range selection the anchor stays and the rectangle grows; without it both ends
        // move, so one cell follows the pointer.
        if (Options & GO_RANGE_SELECT) {
            Range.CurrentCol = col;
            Range.CurrentRow = row;
        }
        else {
            Range.AnchorCol = Range.CurrentCol = col;
            Range.AnchorRow = Range.CurrentRow = row;
        }
    }
    SetSelections();
    EndUpdate();
}

void XRGridModel::mouseUp(int button, int col, int row) {
    if (button != MB_LEFT || !Range.Active)
        return;
    BeginUpdate();
    if (col >= 0 && row >= 0) {
        Range.CurrentCol = col;
        Range.CurrentRow = row;
    }
    // Has to run before Active is reset, because SetSelections returns at once for an inactive
    // range.
    SetSelections();
    Range.Active = false;
    EndUpdate();
}

bool XRGridModel::dblClick(int col, int row) {
    if (!(ExtOptions & xrOption(xrgoBorderSelect)))
        return false;
    bool selectRow;
    // The fixed column is tested first, so a corner cell such as (0, 0) selects its row, not its
    // column.
    if (col >= 0 && col < FixedCols && row >= 0)
        selectRow = true;
    else if (col >= FixedCols && row >= 0 && row < FixedRows)
        selectRow = false;
    else
        return false;
    BeginUpdate();
    // Ctrl comes from keyDown and keyUp here, as this call carries no shift state.
    if (!(CtrlDown && (ExtOptions & xrOption(xrgoMultiSelect)))) {
        Selections.clear();
        clearAllSelectedFlags();
    }
    Selections.emplace_back();
    GridSelections & s = Selections.back();
    if (selectRow) {
        for (int c = FixedCols; c < ColCount; ++c) {
            s.insert(GridCoord{ c, row });
            cell(c, row).include(XRGridProperties::selected);
        }
    }
    else {
        for (int r = FixedRows; r < RowCount; ++r) {
            s.insert(GridCoord{ col, r });
            cell(col, r).include(XRGridProperties::selected);
        }
    }
    EndUpdate();
    baseRepaint();
    return true;
}

bool XRGridModel::decodeScroll(const PostedMessage & message, std::intptr_t & handle, int & pos, int & code) {
    if (message.message != WM_VSCROLL && message.message != WM_HSCROLL)
        return false;
    handle = message.lParam;
    // The cast through 16 bits restores the sign: a wParam of 0xFFFE0005 gives position -2 and
    // code 5.
    pos = static_cast<std::int16_t>(static_cast<std::uint16_t>((message.wParam >> 16) & 0xFFFF));
    code = static_cast<int>(message.wParam & 0xFFFF);
    return true;
}

CellPaint XRGridModel::decideCell(int col, int row, const CellRect & rect, int state, TColor fixedColor,
                                  int gridLineWidth) {
    XRCell & x = cell(col, row);
    const bool fixedState = (state & GD_FIXED) != 0;
    CellPaint p;
    p.brush = fixedState ? fixedColor : x.Color;
    // Later tests win: inserted overrides changed, and both override the fixed colour.
    if ((ExtOptions & xrOption(xrgoChangedColoring)) && x.has(XRGridProperties::changed))
        p.brush = ChangedColor;
    if ((ExtOptions & xrOption(xrgoInsertedColoring)) && x.has(XRGridProperties::inserted))
        p.brush = InsertedColor;
    // A copy, so the colour changes below do not reach the cell's own font.
    p.font = x.Font();
    contrastFontColor(p.font.color, p.brush);
    // Runs last so that selection replaces the brush and font colour chosen above; fixed cells are
    // exempt.
    if (x.has(XRGridProperties::selected) && !fixedState) {
        p.brush = SelectionColor;
        p.font.color = complementColor(p.brush);
    }
    p.fill = rect;
    // Without grid lines the fill spreads over the gaps between cells: at line width 1, a
    // rectangle from 10 to 20 is filled from 9 to 21.
    if (col >= FixedCols && row >= FixedRows && !ShowLines) {
        p.fill.Left -= gridLineWidth;
        p.fill.Top -= gridLineWidth;
        p.fill.Right += gridLineWidth;
        p.fill.Bottom += gridLineWidth;
    }
    p.text = rect;
    p.text.Left += 1;
    p.text.Top += 1;
    // Alignment 1 gives 0x25.
    p.format = static_cast<int>(x.Alignment) | 0x24;
    return p;
}
