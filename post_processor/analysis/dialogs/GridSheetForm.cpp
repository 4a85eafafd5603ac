#include "post_processor/analysis/dialogs/GridSheetForm.h"

#include <algorithm>
#include <exception>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "platform/gui/Clipboard.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"

using PLATFORM::StringGrid;

GridSheetForm::GridSheetForm(QWidget * owner, const SheetSeams & seams, const char * name, const char * caption)
    : PLATFORM::ModalForm(owner), m_seams(seams) {
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(name);
    setWindowTitle(caption);
    DataGrid1 = new DataGrid(this);
    DataGrid1->setObjectName("DataGrid1");
    DataGrid1->SetFixedRows(1);
    DataGrid1->SetFixedCols(1);
    DataGrid1->verticalHeader()->setDefaultSectionSize(15 + 4);
    QFont small = DataGrid1->font();
    small.setPointSize(8);
    DataGrid1->setFont(small);
    DataGrid1->drawCell = [this](PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
        if (row < 1 || col < 1 || canvas.painter == nullptr)
            return false;
        const PLATFORM::TColor colour = CellColour(col, row, (state & StringGrid::gdSelected) != 0);
        if (colour == PLATFORM::clNone)
            return false;
        canvas.painter->fillRect(rect, PLATFORM::toQColor(colour));
        canvas.painter->setPen(colour == PLATFORM::clBlue ? Qt::white : Qt::black);
        canvas.painter->drawText(rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                 QString::fromStdString(DataGrid1->Cells(col, row)));
        return true;
    };
    connect(DataGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem * item) {
        if (!m_filling && item != nullptr)
            CellEdited(item->column(), item->row());
    });
    popup = new QMenu(this);
    popup->setObjectName("SpreadPopup");
    DataGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DataGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint & at) { popup->popup(DataGrid1->viewport()->mapToGlobal(at)); });
    OkBtn1 = new QPushButton("OK", this);
    OkBtn1->setObjectName("OkBtn1");
    CancelBtn1 = new QPushButton("Cancel", this);
    CancelBtn1->setObjectName("CancelBtn1");
}

GridSheetForm::~GridSheetForm() = default;

bool GridSheetForm::closeQuery(int result) {
    if (!ModalForm::closeQuery(result))
        return false;
    if (!Modified())
        return true;
    const int answer = m_seams.boxes->yesNoCancelDialog(QuestionCaption(),
                                                        "The values are changed!\n Do you want to change the chart?");
    if (answer == PLATFORM::mrYes) {
        Guarded([this]() { WriteBack(); });
        return true;
    }
    return answer == PLATFORM::mrNo;
}

void GridSheetForm::keyPressEvent(QKeyEvent * event) {
    if (event->key() == Qt::Key_Escape) {
        CancelBtn1->click();
        return;
    }
    PLATFORM::ModalForm::keyPressEvent(event);
}

SheetBlock GridSheetForm::GridBlock() const {
    const PLATFORM::GridRect r = DataGrid1->Selection();
    SheetBlock b;
    b.left = r.left;
    b.top = r.top;
    b.right = r.right;
    b.bottom = r.bottom;
    return b;
}

void GridSheetForm::SelectBlock(const SheetBlock & block) {
    QItemSelectionModel * s = DataGrid1->selectionModel();
    const QModelIndex from = DataGrid1->model()->index(block.top, block.left);
    const QModelIndex to = DataGrid1->model()->index(block.bottom, block.right);
    DataGrid1->setCurrentCell(block.top, block.left, QItemSelectionModel::NoUpdate);
    s->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
    DataGrid1->viewport()->update();
}

void GridSheetForm::ResetGridOptions(bool rowSelect) {
    m_rowSelect = rowSelect;
    SetEditMode(false);
}

void GridSheetForm::SetEditMode(bool on) {
    m_editMode = on;
    StringGrid::GridOptions o = StringGrid::bit(StringGrid::goFixedVertLine) | StringGrid::bit(StringGrid::goFixedHorzLine)
                                | StringGrid::bit(StringGrid::goVertLine) | StringGrid::bit(StringGrid::goHorzLine);
    if (on)
        o |= StringGrid::bit(StringGrid::goEditing);
    else {
        o |= StringGrid::bit(StringGrid::goRangeSelect);
        if (m_rowSelect)
            o |= StringGrid::bit(StringGrid::goRowSelect);
    }
    DataGrid1->SetOptions(o);
    if (EditItem != nullptr)
        EditItem->setChecked(on);
}

PLATFORM::TColor GridSheetForm::SelectionColour(bool inDataSelection, bool inGridSelection) const {
    if (!inDataSelection)
        return PLATFORM::clNone;
    return inGridSelection && !m_editMode ? PLATFORM::clBlue : PLATFORM::clYellow;
}

void GridSheetForm::Guarded(const std::function<void()> & command) {
    try {
        command();
    } catch (const std::exception & e) {
        Error("Error", e.what());
    }
}

void GridSheetForm::FillGrid(int rows, int cols, const SheetTexts::CellText & cell) {
    m_filling = true;
    DataGrid1->clearContents();
    DataGrid1->SetRowCount(std::max(rows, 2));
    DataGrid1->SetColCount(std::max(cols, 2));
    DataGrid1->setRowCount(rows);
    const QFontMetrics metrics(DataGrid1->font());
    const int spare = metrics.horizontalAdvance("9") + 4;
    for (int c = 0; c < cols; ++c) {
        int widest = 0;
        for (int r = 0; r < rows; ++r) {
            const std::string text = cell(c, r);
            DataGrid1->SetCells(c, r, text);
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
        }
        DataGrid1->SetColWidth(c, widest + spare);
    }
    m_filling = false;
}

SheetTexts::CellText GridSheetForm::GridText() const {
    return [this](int col, int row) { return DataGrid1->Cells(col, row); };
}

QLineEdit * GridSheetForm::AddEdit(QGridLayout * layout, int row, int col, const char * caption, const char * name) {
    auto * label = new QLabel(caption, this);
    auto * edit = new QLineEdit(this);
    edit->setObjectName(name);
    label->setBuddy(edit);
    layout->addWidget(label, row, col);
    layout->addWidget(edit, row, col + 1);
    return edit;
}

void GridSheetForm::AddButtons(QGridLayout * layout, int row, int columns) {
    auto * buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OkBtn1);
    buttons->addWidget(CancelBtn1);
    layout->addLayout(buttons, row, 0, 1, columns);
}

void GridSheetForm::Information(const std::string & text) {
    m_seams.boxes->messageDlg(text, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
}

void GridSheetForm::NotANumber(const std::string & text) {
    Error("Error", "'" + text + "' is not a valid floating point value");
}

void GridSheetForm::Error(const std::string & caption, const std::string & text) {
    m_seams.boxes->error(caption, text);
}

void GridSheetForm::Copy(const std::string & text) {
    m_seams.clipboard->setText(text);
}

void GridSheetForm::CopyMade(const std::function<std::string()> & make) {
    Guarded([this, &make]() { Copy(make()); });
}

void GridSheetForm::CopyIfAny(const std::string & text) {
    if (!text.empty())
        Copy(text);
}

int GridSheetForm::Run() {
    return m_seams.runner->run(*this);
}
