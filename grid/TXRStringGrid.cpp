/*
 * Connects the base grid widget to the XRGridModel that holds the cell properties, selections and
 * update lock. Input handlers turn pixels into cells, tell the model first and then let the base
 * grid act. Painting runs the other way: DrawCell asks the model for colours, font and rectangles
 * and draws with them. The model works on its own copies of counts, options and font, so they must
 * be refreshed before it uses them.
 */
#include "grid/TXRStringGrid.h"

#include <QPainter>

#include "platform/gui/QtConversions.h"

using namespace PLATFORM;

TXRStringGrid::TXRStringGrid(QWidget * owner)
    : StringGrid(owner), m_model(*this, Font())
{
    // These are copies, not links. Row and column counts and options are renewed by the setters
    // below, whereas the fixed counts are copied again just before the calls that need them.
    m_model.ColCount = ColCount();
    m_model.RowCount = RowCount();
    m_model.FixedCols = FixedCols();
    m_model.FixedRows = FixedRows();
    m_model.Options = Options();
    // Calls the base version by name, because this class's own Repaint would also reset the update
    // lock.
    m_model.onBaseRepaint = [this]() { StringGrid::Repaint(); };
}

TXRStringGrid::~TXRStringGrid() {
    // The callback captures this, so it is dropped before the members and the base grid are
    // destroyed.
    m_model.onBaseRepaint = nullptr;
}

void TXRStringGrid::Repaint() {
    m_model.resetLock();
    StringGrid::Repaint();
}

void TXRStringGrid::SetLines(bool on) {
    setGridLinesShown(on);
    m_model.SetLines(on);
}

// Qt's colours for the properties; a system colour is given as the colour
// it stands for.
QColor TXRStringGrid::selectionQColor() const { return PLATFORM::toQColor(SelectionColor()); }
void TXRStringGrid::setSelectionColor(const QColor & c) { SetSelectionColor(PLATFORM::fromQColor(c)); }
QColor TXRStringGrid::changedQColor() const { return PLATFORM::toQColor(ChangedColor()); }
void TXRStringGrid::setChangedColor(const QColor & c) { SetChangedColor(PLATFORM::fromQColor(c)); }
QColor TXRStringGrid::insertedQColor() const { return PLATFORM::toQColor(InsertedColor()); }
void TXRStringGrid::setInsertedColor(const QColor & c) { SetInsertedColor(PLATFORM::fromQColor(c)); }

// The base grid changes first, and the model then follows the count read back from it. The font
// and fixed rows are refreshed beforehand so that rowsFollow works with current values.
void TXRStringGrid::SetRowCount(int count) {
    StringGrid::SetRowCount(count);
    m_model.FixedRows = FixedRows();
    m_model.gridFont = Font();
    m_model.rowsFollow(RowCount());
}

void TXRStringGrid::SetColCount(int count) {
    StringGrid::SetColCount(count);
    m_model.FixedCols = FixedCols();
    m_model.gridFont = Font();
    m_model.colsFollow(ColCount());
}

void TXRStringGrid::SetOptions(GridOptions options) {
    StringGrid::SetOptions(options);
    m_model.Options = options;
}

void TXRStringGrid::SetExtOptions(std::uint8_t options) {
    m_model.FixedCols = FixedCols();
    m_model.FixedRows = FixedRows();
    // The model may alter its ordinary options here, so they are handed back to the base grid only
    // when the two differ.
    m_model.SetExtOptions(options);
    if (m_model.Options != Options())
        StringGrid::SetOptions(m_model.Options);
}

void TXRStringGrid::DrawCell(GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    if (m_model.Locked)
        return;
    // The lock is held until the matching EndUpdate at the bottom, so the OnDrawCell event also
    // runs inside it.
    m_model.BeginUpdate();
    m_model.FixedCols = FixedCols();
    m_model.FixedRows = FixedRows();
    // QRect::right() is the last pixel inside, while CellRect ends just outside. A cell at left 10
    // with width 64 has right() 73 and Right 74, and the subtraction below gives 64 again.
    const ::CellRect r{ rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1 };
    const CellPaint paint = m_model.decideCell(col, row, r, state, FixedColor(), GridLineWidth());
    canvas.brushColor = paint.brush;
    canvas.font = paint.font;
    const QRect fill(paint.fill.Left, paint.fill.Top, paint.fill.Right - paint.fill.Left, paint.fill.Bottom - paint.fill.Top);
    canvas.painter->fillRect(fill, toQColor(paint.brush));
    const QRect textRect(paint.text.Left, paint.text.Top, paint.text.Right - paint.text.Left,
                         paint.text.Bottom - paint.text.Top);
    drawCellText(canvas, textRect, Cells(col, row), paint.format & 0x3);
    // The base grid's own drawing: its text is the one above, so only the
    // OnDrawCell event remains.
    inheritedDrawCell(canvas, col, row, rect, state, false);
    m_model.EndUpdate();
}

void TXRStringGrid::MouseDown(int button, int shift, int x, int y) {
    int col, row;
    MouseToCell(x, y, col, row);
    m_model.FixedCols = FixedCols();
    m_model.FixedRows = FixedRows();
    m_model.mouseDown(button, shift, col, row);
    StringGrid::MouseDown(button, shift, x, y);
}

void TXRStringGrid::MouseMove(int shift, int x, int y) {
    // Moves matter to the model only while a range is being dragged; the base grid gets every
    // move.
    if (m_model.Range.Active) {
        int col, row;
        MouseToCell(x, y, col, row);
        m_model.mouseMove(col, row);
    }
    StringGrid::MouseMove(shift, x, y);
}

void TXRStringGrid::MouseUp(int button, int shift, int x, int y) {
    int col, row;
    MouseToCell(x, y, col, row);
    m_model.mouseUp(button, col, row);
    StringGrid::MouseUp(button, shift, x, y);
}

void TXRStringGrid::DblClick() {
    // The event brings no coordinates, so the cell is found from the current cursor position.
    const QPoint pos = cursorClientPos();
    int col, row;
    MouseToCell(pos.x(), pos.y(), col, row);
    m_model.FixedCols = FixedCols();
    m_model.FixedRows = FixedRows();
    m_model.dblClick(col, row);
    StringGrid::DblClick();
}

void TXRStringGrid::KeyDown(int & key, int shift) {
    m_model.keyDown(shift);
    StringGrid::KeyDown(key, shift);
}

void TXRStringGrid::KeyUp(int & key, int shift) {
    m_model.keyUp();
    StringGrid::KeyUp(key, shift);
}

void TXRStringGrid::WndProc(PostedMessage & message) {
    std::intptr_t handle;
    int pos, code;
    // Scroll events fire before the base grid handles the message, and the message is passed on in
    // either case.
    if (XRGridModel::decodeScroll(message, handle, pos, code)) {
        if (message.message == XRGridModel::WM_VSCROLL)
            DoScrollVert(handle, pos, code);
        else
            DoScrollHori(handle, pos, code);
    }
    StringGrid::WndProc(message);
}

void TXRStringGrid::DoScrollVert(std::intptr_t scrollBarHandle, int pos, int scrollCode) {
    // Calling an empty std::function throws, so a grid without a handler skips the event.
    if (OnScrollVert)
        OnScrollVert(*this, scrollBarHandle, pos, scrollCode);
}

void TXRStringGrid::DoScrollHori(std::intptr_t scrollBarHandle, int pos, int scrollCode) {
    if (OnScrollHori)
        OnScrollHori(*this, scrollBarHandle, pos, scrollCode);
}
