/*
 * Lists the line series of a chart in a grid, one row per series, and passes the user's actions to
 * the SeriesList model, which holds the rows and makes the changes. Execute has the model list the
 * series, copies the titles into the grid, runs the dialog and returns the kinds of change the
 * model noted. Titles are drawn from the grid's cell text but style samples straight from the
 * series, so a new style needs a repaint while a new title needs its cell rewritten. Grid row i
 * must stay the series at Rows()[i], since selection and drawing both look series up by row
 * number.
 */
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/gui/QtStyles.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QPainterSurface.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/DataGridTools.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "platform/gui/TEditOneString.h"

using PLATFORM::LineSeries;
using PLATFORM::StringGrid;

// The widgets and the timer have the dialog as parent, so Qt deletes them with it. The public
// pointers editors and sheets start as null and are left for the caller to set before Execute.
TSeriesListDialog::TSeriesListDialog(QWidget * owner, ChartManager & charts, DimDataManager & data,
                                     PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes,
                                     PLATFORM::FileDialogs & dialogs) :
    PLATFORM::ModalForm(owner),
    SelectGrid(new DataGrid(this)),
    DescriptLabel(new QLabel(this)),
    Label1(new QLabel("Style", this)),
    Label2(new QLabel("Data Management", this)),
    LineButton(new QPushButton("Line", this)),
    PointButton(new QPushButton("Point", this)),
    NameButton(new QPushButton("Name", this)),
    SpreadButton(new QPushButton("Spreadsheet", this)),
    ChangeButton(new QPushButton("Change", this)),
    UpdateButton(new QPushButton("Update", this)),
    DeleteButton(new QPushButton("Delete", this)),
    btn_saveDataAs(new QPushButton("SaveData As", this)),
    OkButton(new QPushButton("Ok", this)),
    CancelButton(new QPushButton("Cancel", this)),
    m_model(data, charts, boxes, dialogs),
    m_runner(runner),
    m_hints(DataGridTools::InstallRowHint(1)),
    m_errorTimer(new QTimer(this))
{
    setObjectName("SeriesListDialog");
    setWindowTitle("Series Dialog");
    const std::pair<QWidget *, const char *> names[] = {
        {SelectGrid, "SelectGrid"}, {DescriptLabel, "DescriptLabel"}, {Label1, "Label1"}, {Label2, "Label2"},
        {LineButton, "LineButton"}, {PointButton, "PointButton"}, {NameButton, "NameButton"},
        {SpreadButton, "SpreadButton"}, {ChangeButton, "ChangeButton"}, {UpdateButton, "UpdateButton"},
        {DeleteButton, "DeleteButton"}, {btn_saveDataAs, "btn_saveDataAs"}, {OkButton, "OkButton"},
        {CancelButton, "CancelButton"}};
    for (const auto & n : names)
        n.first->setObjectName(n.second);
    LineButton->setToolTip("Change Line Style");
    PointButton->setToolTip("Change Point Type");
    NameButton->setToolTip("Change name of the Series");
    SpreadButton->setToolTip("Shows Spreatsheet of the selected Line");
    ChangeButton->setToolTip("Change Data of the Line");
    UpdateButton->setToolTip("Reads the data from the file");
    DeleteButton->setToolTip("Delete Line from the Chart");
    SelectGrid->setToolTip("Test");

    DataGrid & grid = *SelectGrid;
    grid.SetColCount(3);
    grid.SetRowCount(1);
    // With no fixed header row, grid row 0 is the first series, and row numbers can index Rows()
    // without an offset.
    grid.SetFixedRows(0);
    grid.SetOptions(StringGrid::DEFAULT_OPTIONS | StringGrid::bit(StringGrid::goRowSelect) |
                    StringGrid::bit(StringGrid::goColSizing) | StringGrid::bit(StringGrid::goRowMoving));
    grid.SetRowsMovable(true);
    grid.SetColWidth(0, 12);
    grid.SetColWidth(2, 90);
    grid.setMinimumSize(360, 220);
    grid.drawCell = [this](PLATFORM::GridCanvas & c, int col, int row, const QRect & r, int s) {
        return drawCell(c, col, row, r, s);
    };
    // A drag has to reach the model as well, otherwise row numbers would point at the wrong series
    // after the first move.
    grid.rowMoved = [this](int from, int to) { m_model.MoveRow(from, to); };
    grid.OnDblClick = [this](StringGrid &) { NameButtonClick(); };
    // Each click decides anew whether the clicked series can be updated, so Execute's
    // updateAllowed gives just the state before the first click. CanUpdate receives null when no
    // row is selected.
    grid.OnClick = [this](StringGrid &) { UpdateButton->setEnabled(m_model.CanUpdate(SelectedSeries(false))); };

    // Single shot: the error text is hidden once, 10000 ms after the failed update.
    m_errorTimer->setSingleShot(true);
    m_errorTimer->setInterval(ErrorDisplayMs);
    connect(m_errorTimer, &QTimer::timeout, this, [this]() { m_model.progress().Hide(); });

    // Line and Point pass true as fallback, so with no row selected they work on the first series.
    // A repaint is enough because column 2 reads the style from the series while it is drawn.
    connect(LineButton, &QPushButton::clicked, this, [this]() {
        if (m_model.EditLine(SelectedSeries(true), editors))
            SelectGrid->Repaint();
    });
    connect(PointButton, &QPushButton::clicked, this, [this]() {
        if (m_model.EditPoint(SelectedSeries(true), editors))
            SelectGrid->Repaint();
    });
    connect(NameButton, &QPushButton::clicked, this, [this]() { NameButtonClick(); });
    connect(SpreadButton, &QPushButton::clicked, this, [this]() { m_model.OpenSheet(SelectedSeries(true), sheets); });
    // The grid is refilled whatever the dialog did, which also drops the selection.
    connect(ChangeButton, &QPushButton::clicked, this, [this]() {
        m_model.ChangeData(SelectedSeries(true), editors);
        FillGrid();
    });
    connect(UpdateButton, &QPushButton::clicked, this, [this]() { UpdateButtonClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this]() { DeleteButtonClick(); });
    // No fallback here: without a selected row the model is given null, not the first series.
    connect(btn_saveDataAs, &QPushButton::clicked, this, [this]() { m_model.SaveData(SelectedSeries(false)); });
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    // Cancel differs from Ok in the form's result, which Execute does not look at. Changes already
    // made are not undone here and are still returned.
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QGridLayout * side = new QGridLayout;
    side->addWidget(Label1, 0, 0, 1, 2);
    side->addWidget(LineButton, 1, 0);
    side->addWidget(PointButton, 1, 1);
    side->addWidget(NameButton, 2, 0);
    side->addWidget(Label2, 3, 0, 1, 2);
    side->addWidget(SpreadButton, 4, 0);
    side->addWidget(ChangeButton, 4, 1);
    side->addWidget(UpdateButton, 5, 0);
    side->addWidget(DeleteButton, 5, 1);
    side->addWidget(btn_saveDataAs, 6, 0, 1, 2);
    side->setRowStretch(7, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * left = new QVBoxLayout;
    left->addWidget(SelectGrid, 1);
    left->addWidget(DescriptLabel);
    QHBoxLayout * top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(side);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    setMinimumSize(sizeHint());
    grid.SetStretchColumn(1);
}

// Defined here, where HintOverride is a complete type. The header just forward-declares it, and
// unique_ptr cannot delete an incomplete type.
TSeriesListDialog::~TSeriesListDialog() = default;

SeriesList::ChangeSet TSeriesListDialog::Execute(bool updateAllowed) {
    DescriptLabel->setText("You can change the order of the lines \nby moving the rows of the grid");
    // List comes first because FillGrid copies its titles from Rows().
    m_model.List();
    FillGrid();
    DeleteButton->setEnabled(m_model.CanDelete());
    UpdateButton->setEnabled(updateAllowed);
    m_runner.run(*this);
    return m_model.Changes();
}

// Makes the grid match the model again: three series give rows 0 to 2 with their titles in column
// 1. The selection is dropped at the end, so SelectedSeries(false) gives null until the user picks
// a row.
void TSeriesListDialog::FillGrid() {
    const std::vector<LineSeries *> & rows = m_model.Rows();
    SelectGrid->SetRowCount(static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        SelectGrid->SetCells(1, static_cast<int>(i), rows[i]->title);
    SelectGrid->clearSelection();
    SelectGrid->setCurrentCell(-1, -1);
    SelectGrid->Repaint();
}

int TSeriesListDialog::selectedRow() const {
    return SelectGrid->SelectedRow();
}

LineSeries * TSeriesListDialog::SelectedSeries(bool fallback) const {
    return m_model.SeriesOfRow(selectedRow(), fallback);
}

// Reached from the Name button and from a double click in the grid. The edit works on a copy of
// the title, so leaving it without confirming keeps the series as it was.
void TSeriesListDialog::NameButtonClick() {
    LineSeries * series = SelectedSeries(false);
    if (series == nullptr)
        return;
    std::string title = series->title;
    TEditOneString edit(this, m_runner);
    if (!edit.Execute(title, "Series Title"))
        return;
    // One cell is rewritten instead of calling FillGrid, which would drop the selection. Without
    // SetCells the old title would stay visible, as column 1 is drawn from the cell text.
    const int row = selectedRow();
    m_model.Rename(series, title);
    SelectGrid->SetCells(1, row, title);
    SelectGrid->Repaint();
}

// With no row selected this applies to the first series. CanDelete is asked again afterwards
// because the list may have become shorter.
void TSeriesListDialog::DeleteButtonClick() {
    m_model.Delete(SelectedSeries(true));
    DeleteButton->setEnabled(m_model.CanDelete());
    FillGrid();
}

// Update has three outcomes: success, failure with a text to show, and failure with an empty text,
// which ends silently.
void TSeriesListDialog::UpdateButtonClick() {
    LineSeries * series = SelectedSeries(false);
    if (series == nullptr)
        return;
    std::string error;
    bool refilled = false;
    if (m_model.Update(series, error, refilled)) {
        // After a refill the button goes off until the next click in the grid evaluates it again.
        UpdateButton->setEnabled(!refilled);
        return;
    }
    if (error.empty())
        return;
    // The error stays readable for a while; the dialog keeps responding.
    m_model.progress().SetText(error, true, 0);
    // Starting a QTimer that is already running restarts it, so a second error gets its full
    // display time too.
    m_errorTimer->start();
}

// Paints the title and the style sample and returns true; returns false for cells it leaves alone.
// The row check matters while grid and model differ: the constructor sets one row before any
// series is listed, and row 0 is then refused.
bool TSeriesListDialog::drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    const std::vector<LineSeries *> & rows = m_model.Rows();
    if (row < 0 || row >= static_cast<int>(rows.size()) || canvas.painter == nullptr || col == 0)
        return false;
    QPainter & painter = *canvas.painter;
    const LineSeries & series = *rows[row];
    if (col == 1) {
        const bool selected = (state & StringGrid::gdSelected) != 0;
        painter.fillRect(rect, selected ? QColor(Qt::blue) : QColor(Qt::white));
        painter.setFont(PLATFORM::toQFont(canvas.font));
        painter.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        painter.drawText(rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         PLATFORM::qtText(SelectGrid->Cells(1, row)));
        return true;
    }
    // Saved because the clip rectangle and pen set below would otherwise carry over to cells
    // painted later. The clip keeps thick lines and large symbols inside the cell.
    painter.save();
    painter.setClipRect(rect);
    if (series.pen.visible && series.pen.style != PLATFORM::psClear) {
        QPen pen(PLATFORM::toQColor(series.penColor()));
        pen.setStyle(PLATFORM::qtPenStyle(series.pen.style));
        // A width of 0 or less is drawn as 1.
        pen.setWidth(std::max(1, series.pen.width));
        painter.setPen(pen);
        // The sample runs at half height, 5 pixels in from both sides. In a cell with left 0 and
        // width 90, right() is 89, so it goes from 5 to 84.
        const int y = rect.top() + rect.height() / 2;
        painter.drawLine(rect.left() + 5, y, rect.right() - 5, y);
    }
    if (series.pointer.visible) {
        // clDefault stands for the colour of the line, for the fill here and for the frame below.
        const PLATFORM::TColor brush =
            series.pointer.brushColor == PLATFORM::clDefault ? series.penColor() : series.pointer.brushColor;
        const PLATFORM::TColor frame =
            series.pointer.frame.color == PLATFORM::clDefault ? series.penColor() : series.pointer.frame.color;
        PLATFORM::QPainterSurface surface(painter);
        // The position is the cell's middle less 5 both ways: a cell at 0, 0 that is 90 wide and
        // 20 high gives 40, 5.
        drawPointerSymbol(surface, 15, 15, rect.left() + rect.width() / 2 - 5, rect.top() + rect.height() / 2 - 5,
                          brush, frame, static_cast<int>(series.pointer.style));
    }
    painter.restore();
    return true;
}
