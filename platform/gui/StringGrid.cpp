#include "platform/gui/StringGrid.h"

#include <algorithm>
#include <memory>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/gui/QtConversions.h"
#include "platform/gui/RangeSelectTable.h"

namespace PLATFORM {

namespace {

/*! Hands the painting of every cell to the grid. */
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(StringGrid * grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter * painter, const QStyleOptionViewItem & option, const QModelIndex & index) const override {
        int state = 0;
        if (index.column() < m_grid->FixedCols() || index.row() < m_grid->FixedRows())
            state |= StringGrid::gdFixed;
        else if (option.state & QStyle::State_Selected)
            state |= StringGrid::gdSelected;
        if (m_grid->currentIndex() == index)
            state |= StringGrid::gdFocused;
        painter->save();
        m_grid->paintCell(*painter, index.column(), index.row(), option.rect, state);
        painter->restore();
    }

private:
    StringGrid * m_grid;
};

} // namespace

StringGrid::StringGrid(QWidget * parent)
    : QTableWidget(5, 5, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, 64);
    for (int r = 0; r < 5; ++r)
        setRowHeight(r, 24);
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setMouseTracking(false);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { scrollAction(true, a); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int a) { scrollAction(false, a); });
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this, [this]() { scrollReleased(true); });
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this, [this]() { scrollReleased(false); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { Click(); });
    updateSelectionBehaviour();
}

void StringGrid::SetColCount(int count) {
    count = std::max(count, 1);
    const int old = columnCount();
    setColumnCount(count);
    for (int c = old; c < count; ++c)
        setColumnWidth(c, horizontalHeader()->defaultSectionSize());
    if (m_fixedCols >= count)
        m_fixedCols = count - 1;
}

void StringGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    const int old = rowCount();
    setRowCount(count);
    for (int r = old; r < count; ++r)
        setRowHeight(r, verticalHeader()->defaultSectionSize());
    if (m_fixedRows >= count)
        m_fixedRows = count - 1;
}

void StringGrid::SetFixedCols(int count) {
    if (count < 0 || count >= columnCount())
        return;
    m_fixedCols = count;
    viewport()->update();
}

void StringGrid::SetFixedRows(int count) {
    if (count < 0 || count >= rowCount())
        return;
    m_fixedRows = count;
    viewport()->update();
}

std::string StringGrid::Cells(int col, int row) const {
    const QTableWidgetItem * it = item(row, col);
    return it == nullptr ? std::string() : it->text().toStdString();
}

void StringGrid::SetCells(int col, int row, const std::string & text) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem * it = item(row, col);
    if (it == nullptr)
        setItem(row, col, new QTableWidgetItem(QString::fromStdString(text)));
    else
        it->setText(QString::fromStdString(text));
}

void StringGrid::SetOptions(GridOptions options) {
    m_options = options;
    updateSelectionBehaviour();
    viewport()->update();
}

void StringGrid::updateSelectionBehaviour() {
    setSelectionBehavior((m_options & bit(goRowSelect)) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode((m_options & bit(goRangeSelect)) ? QAbstractItemView::ContiguousSelection
                                                      : QAbstractItemView::SingleSelection);
    // an editable grid takes a typed character as the start of a new cell
    // text (Enter takes it, Escape gives the old text back); without it the
    // key only searched the items and moved the selection
    setEditTriggers((m_options & bit(goEditing)) ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                       | QAbstractItemView::AnyKeyPressed
                                                 : QAbstractItemView::NoEditTriggers);
    setShowGrid(m_gridLinesShown && (m_options & (bit(goVertLine) | bit(goHorzLine))) != 0);
}

void StringGrid::setGridLinesShown(bool on) {
    m_gridLinesShown = on;
    updateSelectionBehaviour();
}

FontRecord StringGrid::Font() const {
    return fromQFont(font(), m_fontColor);
}

void StringGrid::SetFont(const FontRecord & f) {
    m_fontColor = f.color;
    setFont(toQFont(f));
}

void StringGrid::MouseToCell(int x, int y, int & col, int & row) const {
    col = columnAt(x);
    row = rowAt(y);
    if (col < 0 || row < 0)
        col = row = -1;
}

QRect StringGrid::CellRect(int col, int row) const {
    return visualRect(model()->index(row, col));
}

GridRect StringGrid::Selection() const {
    GridRect r;
    r.left = r.top = 1 << 30;
    r.right = r.bottom = -1;
    for (const QModelIndex & i : selectionModel()->selectedIndexes()) {
        // the fixed rows and columns are no part of a selection: a row
        // selected whole (row selection) spans the data columns only
        if (i.column() < m_fixedCols || i.row() < m_fixedRows)
            continue;
        r.left = std::min(r.left, i.column());
        r.right = std::max(r.right, i.column());
        r.top = std::min(r.top, i.row());
        r.bottom = std::max(r.bottom, i.row());
    }
    if (r.right < 0) {
        // nothing selected: the current cell
        r.left = r.right = std::max(currentColumn(), m_fixedCols);
        r.top = r.bottom = std::max(currentRow(), m_fixedRows);
    }
    return r;
}

void StringGrid::Repaint() {
    viewport()->repaint();
}

void StringGrid::paintCell(QPainter & painter, int col, int row, const QRect & rect, int state) {
    GridCanvas canvas;
    canvas.painter = &painter;
    canvas.font = Font();
    if (state & gdFixed) {
        canvas.brushColor = m_fixedColor;
    }
    else if (state & gdSelected) {
        canvas.brushColor = clHighlight;
        canvas.font.color = clHighlightText;
    }
    else {
        canvas.brushColor = m_color;
    }
    if (m_defaultDrawing)
        painter.fillRect(rect, toQColor(canvas.brushColor));
    DrawCell(canvas, col, row, rect, state);
}

void StringGrid::DrawCell(GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    inheritedDrawCell(canvas, col, row, rect, state, true);
}

void StringGrid::inheritedDrawCell(GridCanvas & canvas, int col, int row, const QRect & rect, int state, bool drawText) {
    if (drawText && m_defaultDrawing)
        drawCellText(canvas, rect.adjusted(2, 0, 0, 0), Cells(col, row), 0);
    if (OnDrawCell)
        OnDrawCell(*this, col, row, rect, state);
}

void StringGrid::drawCellText(GridCanvas & canvas, const QRect & rect, const std::string & text, int alignment) {
    if (text.empty() || canvas.painter == nullptr)
        return;
    QPainter & p = *canvas.painter;
    p.setFont(toQFont(canvas.font));
    p.setPen(toQColor(canvas.font.color));
    Qt::Alignment align = Qt::AlignVCenter;
    switch (alignment) {
        case 1: align |= Qt::AlignHCenter; break;
        case 2: align |= Qt::AlignRight; break;
        default: align |= Qt::AlignLeft; break;
    }
    QString shown = QString::fromStdString(text);
    shown.replace('\n', ' ').replace('\r', ' ');
    p.save();
    p.setClipRect(rect);
    p.drawText(rect, static_cast<int>(align) | Qt::TextSingleLine, shown);
    p.restore();
}

int StringGrid::shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    return shift;
}

namespace {

int buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton: return StringGrid::mbRight;
        case Qt::MiddleButton: return StringGrid::mbMiddle;
        default: return StringGrid::mbLeft;
    }
}

} // namespace

QItemSelectionModel::SelectionFlags StringGrid::selectionCommand(const QModelIndex & index,
                                                                 const QEvent * event) const {
    std::unique_ptr<QEvent> copy;
    return QTableWidget::selectionCommand(index, RangeSelectTable::withoutCtrl(*this, event, copy));
}

void StringGrid::mousePressEvent(QMouseEvent * event) {
    m_cursorPos = event->position().toPoint();
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton && event->button() != Qt::MiddleButton)
        return QTableWidget::mousePressEvent(event);
    m_mouseEvent = event;
    MouseDown(buttonOf(event->button()), shiftStateOf(event->modifiers(), event->buttons()),
              m_cursorPos.x(), m_cursorPos.y());
    m_mouseEvent = nullptr;
}

void StringGrid::mouseMoveEvent(QMouseEvent * event) {
    m_cursorPos = event->position().toPoint();
    m_mouseEvent = event;
    MouseMove(shiftStateOf(event->modifiers(), event->buttons()), m_cursorPos.x(), m_cursorPos.y());
    m_mouseEvent = nullptr;
}

void StringGrid::mouseReleaseEvent(QMouseEvent * event) {
    m_cursorPos = event->position().toPoint();
    m_mouseEvent = event;
    MouseUp(buttonOf(event->button()), shiftStateOf(event->modifiers(), event->buttons()),
            m_cursorPos.x(), m_cursorPos.y());
    m_mouseEvent = nullptr;
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent * event) {
    m_cursorPos = event->position().toPoint();
    m_mouseEvent = event;
    DblClick();
    m_mouseEvent = nullptr;
}

void StringGrid::keyPressEvent(QKeyEvent * event) {
    int key = event->key();
    m_keyEvent = event;
    // Qt leaves a modifier key out of its own press event; here the shift
    // state holds the key once it is down.
    int shift = shiftStateOf(event->modifiers(), Qt::NoButton);
    if (key == Qt::Key_Control) shift |= ssCtrl;
    if (key == Qt::Key_Shift) shift |= ssShift;
    if (key == Qt::Key_Alt) shift |= ssAlt;
    KeyDown(key, shift);
    m_keyEvent = nullptr;
}

void StringGrid::keyReleaseEvent(QKeyEvent * event) {
    int key = event->key();
    m_keyEvent = event;
    KeyUp(key, shiftStateOf(event->modifiers(), Qt::NoButton));
    m_keyEvent = nullptr;
}

void StringGrid::MouseDown(int, int, int, int) {
    if (m_mouseEvent != nullptr)
        QTableWidget::mousePressEvent(m_mouseEvent);
}

void StringGrid::MouseMove(int, int, int) {
    if (m_mouseEvent != nullptr)
        QTableWidget::mouseMoveEvent(m_mouseEvent);
}

void StringGrid::MouseUp(int, int, int, int) {
    if (m_mouseEvent != nullptr)
        QTableWidget::mouseReleaseEvent(m_mouseEvent);
}

void StringGrid::Click() {
    if (OnClick)
        OnClick(*this);
}

void StringGrid::DblClick() {
    if (OnDblClick)
        OnDblClick(*this);
    // Qt's own double-click handling would press the cell again; only
    // editing needs it.
    if (m_mouseEvent != nullptr && (m_options & bit(goEditing)))
        QTableWidget::mouseDoubleClickEvent(m_mouseEvent);
}

void StringGrid::KeyDown(int & key, int) {
    if (m_keyEvent != nullptr && key != 0)
        QTableWidget::keyPressEvent(m_keyEvent);
}

void StringGrid::KeyUp(int & key, int) {
    if (m_keyEvent != nullptr && key != 0)
        QTableWidget::keyReleaseEvent(m_keyEvent);
}

void StringGrid::WndProc(PostedMessage &) {
}

void StringGrid::scrollAction(bool vertical, int action) {
    QScrollBar * bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    int code;
    int pos = 0;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; pos = bar->sliderPosition(); break;
        default: return;
    }
    PostedMessage message;
    message.message = vertical ? WM_VSCROLL : WM_HSCROLL;
    message.wParam = (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(pos)) << 16) | static_cast<std::uint16_t>(code);
    message.lParam = reinterpret_cast<std::intptr_t>(bar);
    WndProc(message);
}

void StringGrid::scrollReleased(bool vertical) {
    QScrollBar * bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    PostedMessage message;
    message.message = vertical ? WM_VSCROLL : WM_HSCROLL;
    message.lParam = reinterpret_cast<std::intptr_t>(bar);
    message.wParam = (static_cast<std::uintptr_t>(static_cast<std::uint16_t>(bar->sliderPosition())) << 16) | SB_THUMBPOSITION;
    WndProc(message);
    message.wParam = SB_ENDSCROLL;
    WndProc(message);
}

} // namespace PLATFORM
