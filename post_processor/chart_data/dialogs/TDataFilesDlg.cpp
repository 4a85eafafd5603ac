/*
 * Lists result files in a grid, lets the user mark them and saves the marked ones or passes
 * climate data on. Entries and marks live in m_model; the grid holds just the path and type texts,
 * and drawCell reads marks and climate colouring from the model while painting. Execute fills the
 * grid and runs the dialog. Actions that alter marks then go through changed(), which repaints and
 * sets the buttons anew.
 */
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/gui/HintOverride.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/DataGridTools.h"

using PLATFORM::StringGrid;

TDataFilesDlg::TDataFilesDlg(QWidget * owner, ChartManager & /*charts*/, DimDataManager & data,
                             PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes & boxes,
                             PLATFORM::FileDialogs & dialogs) :
    PLATFORM::ModalForm(owner),
    Label1(new QLabel("Use double dlick or right mouse button to select data", this)),
    FileListGrid(new DataGrid(this)),
    CheckImage(new QLabel(this)),
    SaveQuestionCheck(new QCheckBox("Save without question", this)),
    SaveButton(new QPushButton("Save", this)),
    CancelButton(new QPushButton("Cancel", this)),
    SaveAsClimaButton(new QPushButton("Save as Clima", this)),
    FileListGridPopup(new QMenu(this)),
    m_model(data, boxes, dialogs),
    m_runner(runner),
    m_data(data),
    m_hints(DataGridTools::InstallRowHint(1))
{
    setObjectName("DataFilesDlg");
    setWindowTitle("Output Files");
    Label1->setObjectName("Label1");
    FileListGrid->setObjectName("FileListGrid");
    CheckImage->setObjectName("CheckImage");
    CheckImage->hide();
    SaveQuestionCheck->setObjectName("SaveQuestionCheck");
    SaveButton->setObjectName("SaveButton");
    SaveButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");
    SaveAsClimaButton->setObjectName("SaveAsClimaButton");
    FileListGridPopup->setObjectName("FileListGridPopup");

    FileListGrid->SetColCount(3);
    FileListGrid->SetRowCount(2);
    FileListGrid->SetFixedRows(1);
    FileListGrid->SetOptions(StringGrid::DEFAULT_OPTIONS | StringGrid::bit(StringGrid::goRowSelect));
    FileListGrid->SetColWidth(0, 24);
    FileListGrid->SetColWidth(2, 130);
    FileListGrid->setMinimumSize(460, 200);
    // The drawing is routed to the member function, which needs the model's entries as well as the
    // cell.
    FileListGrid->drawCell = [this](PLATFORM::GridCanvas & canvas, int c, int r, const QRect & rect, int state) {
        return drawCell(canvas, c, r, rect, state);
    };
    FileListGrid->SelectRowOnMarkColumn();
    // A double click does the same as the first menu entry: it inverts the marks of the selected
    // rows.
    FileListGrid->OnDblClick = [this](StringGrid &) { SetSelectionItemClick(); };
    FileListGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FileListGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint & at) {
        // For a scrolling widget the requested position is relative to the viewport, so the
        // viewport does the mapping to the screen.
        FileListGridPopup->popup(FileListGrid->viewport()->mapToGlobal(at));
    });

    SetSelectionItem = FileListGridPopup->addAction("Set Selection", this, [this]() { SetSelectionItemClick(); });
    // Each menu action alters the model first and calls changed() afterwards, because both
    // painting and buttons read the new marks.
    SelectAllItem = FileListGridPopup->addAction("Select All", this, [this]() { m_model.SelectAll(); changed(); });
    DeselectAllItem = FileListGridPopup->addAction("Deselect All", this, [this]() { m_model.DeselectAll(); changed(); });
    SelectClimatItem = FileListGridPopup->addAction("Select only climate files", this, [this]() {
        m_model.SelectClimateFiles();
        changed();
    });
    SetSelectionItem->setObjectName("SetSelectionItem");
    SelectAllItem->setObjectName("SelectAllItem");
    DeselectAllItem->setObjectName("DeselectAllItem");
    SelectClimatItem->setObjectName("SelectClimatItem");

    connect(SaveButton, &QPushButton::clicked, this, [this]() {
        // The check box decides whether the model saves without asking. The form closes with OK
        // afterwards, whatever the saving came to.
        m_model.SaveMarked(SaveQuestionCheck->isChecked());
        closeWith(PLATFORM::mrOk);
    });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    // Leaves the dialog open, so files can still be marked or saved afterwards. Nothing happens
    // without a callback or without climate keys.
    connect(SaveAsClimaButton, &QPushButton::clicked, this, [this]() {
        const std::vector<int> keys = m_model.ClimateKeys();
        if (saveClimateFiles && !keys.empty())
            saveClimateFiles(m_data, keys);
    });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(SaveQuestionCheck);
    buttons->addStretch(1);
    buttons->addWidget(SaveAsClimaButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FileListGrid, 1);
    layout->addLayout(buttons);
    setMinimumSize(sizeHint());
    FileListGrid->SetStretchColumn(1);
}

TDataFilesDlg::~TDataFilesDlg() = default;

// The saveClimateFiles callback should be set before this call, since the state of its button is
// worked out here and again only when marks change. True means that the dialog was closed with OK,
// not that files were written.
bool TDataFilesDlg::Execute() {
    FileListGrid->SetCells(1, 0, "File Name");
    FileListGrid->SetCells(2, 0, "Output Type");
    FillGrid();
    UpdateButtons();
    return m_runner.run(*this) == PLATFORM::mrOk;
}

void TDataFilesDlg::FillGrid() {
    const std::vector<TDimOutpClass> & entries = m_model.Entries();
    // One row more than entries, for the head row: entry i sits in row i + 1, so two entries need
    // three rows. Column 0 gets no text, as its mark is painted.
    FileListGrid->SetRowCount(static_cast<int>(entries.size()) + 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        FileListGrid->SetCells(1, static_cast<int>(i) + 1, entries[i].path);
        FileListGrid->SetCells(2, static_cast<int>(i) + 1, OutputTypeName(entries[i].kind));
    }
    FileListGrid->Repaint();
}

void TDataFilesDlg::UpdateButtons() {
    SaveButton->setEnabled(m_model.CanSave());
    // Climate data needs both a model that allows it and a callback to receive it.
    SaveAsClimaButton->setEnabled(m_model.CanSaveAsClimate() && saveClimateFiles != nullptr);
}

// Turns the selected grid rows into entry indexes by taking off the head row: rows 2 to 4 invert
// entries 1 to 3. A selection that starts in the head row changes no marks.
void TDataFilesDlg::SetSelectionItemClick() {
    const PLATFORM::GridRect s = FileListGrid->Selection();
    if (s.top >= 1)
        m_model.InvertMarks(s.top - 1, s.bottom - 1);
    changed();
}

void TDataFilesDlg::changed() {
    // The marks are not cell contents, so changing them does not touch the grid; it has to be told
    // to repaint.
    FileListGrid->Repaint();
    UpdateButtons();
}

// Paints the cells of listed entries and returns true where it has drawn the text itself. The head
// row, rows beyond the entries and a canvas without painter are refused first, which also keeps
// the index row - 1 within the entries.
bool TDataFilesDlg::drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
    const std::vector<TDimOutpClass> & entries = m_model.Entries();
    if (row < 1 || row > static_cast<int>(entries.size()) || canvas.painter == nullptr)
        return false;
    const TDimOutpClass & entry = entries[row - 1];
    QPainter & painter = *canvas.painter;
    // The mark column returns false even after drawing the check mark, and it is left before the
    // climate colouring, which therefore covers columns 1 and 2.
    if (col == 0) {
        if (entry.selected)
            DataGridTools::DrawCheckMark(painter, rect);
        return false;
    }
    if (entry.climate) {
        // The background has to be filled before the text is drawn over it. Selected climate rows
        // switch from black on yellow to white on blue, so the selection stays visible despite the
        // fill.
        painter.fillRect(rect, (state & StringGrid::gdSelected) ? QColor(Qt::blue) : QColor(Qt::yellow));
        canvas.font.color = (state & StringGrid::gdSelected) ? PLATFORM::clWhite : PLATFORM::clBlack;
    }
    if (col == 1) {
        // The path is taken from the entry rather than the cell; FillGrid put the same text in the
        // cell.
        DataGridTools::DrawPathCell(canvas, rect, entry.path);
        return true;
    }
    // The type text is read back from the grid, where FillGrid stored it, and is set 2 pixels in
    // from the left edge.
    DataGrid::drawCellText(canvas, rect.adjusted(2, 0, 0, 0), FileListGrid->Cells(col, row), 0);
    return true;
}
