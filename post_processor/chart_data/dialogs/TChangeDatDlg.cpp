/*
 * Shows data sets in a grid and lets the user pick some for a chart or import more from files. The
 * rules and the outcome live in m_choice; the form passes the selected rows to it and copies its
 * flags back into the widgets. ShowForSeries and ShowForAdding each prepare m_choice, fill the
 * grid, run the form modally and then read the result from m_choice. Grid rows and m_choice rows
 * share their numbers, with row 0 as the header, so the grid has to be refilled when m_choice's
 * rows change, as after an import.
 */
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/FileDialogs.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/DataFileFilter.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/ProgressBarWrap.h"

namespace {

/*! The 16-pixel icon of where a data set is shown. */
QPixmap stateIcon(ChangeDataChoice::RowState state) {
    QPixmap icon(16, 16);
    // A new pixmap has undefined content; cleared to transparent, it lets the cell's background
    // show around the shape.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case ChangeDataChoice::InThisChart:
        p.setPen(QPen(QColor(0, 110, 0), 1));
        p.setBrush(QColor(60, 170, 60));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2));
        p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
        break;
    case ChangeDataChoice::InOtherChart:
        p.setPen(QPen(QColor(0, 60, 140), 1));
        p.setBrush(QColor(90, 140, 220));
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        break;
    // NotReferenced ends here, as would a state without a case of its own: a hollow grey circle.
    default:
        p.setPen(QPen(QColor(140, 140, 140), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        break;
    }
    return icon;
}

/*! The grid of the dialog: column 0 of data rows shows where the row's
    data set is shown. */
class DataStateGrid : public PLATFORM::StringGrid {
public:
    DataStateGrid(const ChangeDataChoice & choice, QWidget * parent) : PLATFORM::StringGrid(parent), m_choice(choice) {}

    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override {
        // The base draws first, since it would otherwise paint over the icon.
        PLATFORM::StringGrid::DrawCell(canvas, col, row, rect, state);
        // The header, the other columns and rows without a data set, whose id is negative, get no
        // icon.
        if (col != 0 || row < 1 || canvas.painter == nullptr || m_choice.RowId(row) < 0)
            return;
        const ChangeDataChoice::RowState where = m_choice.StateOfRow(row);
        const int lower = where == ChangeDataChoice::NotReferenced ? 1 : 0;
        // With the offset of 2 the 16-pixel icon ends 18 pixels into the cell, inside the width of
        // 24 that the constructor gives column 0. The hollow circle sits one pixel lower than the
        // other icons.
        canvas.painter->drawPixmap(rect.left() + 2, rect.top() + 2 + lower, stateIcon(where));
    }

private:
    const ChangeDataChoice & m_choice;
};

QLabel * iconLabel(const char * name, ChangeDataChoice::RowState state, QWidget * parent) {
    QLabel * label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(stateIcon(state));
    return label;
}

} // namespace

TChangeDatDlg::TChangeDatDlg(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner,
                             PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & files) :
    PLATFORM::ModalForm(owner),
    m_data(dataManager),
    m_runner(runner),
    m_boxes(boxes),
    m_files(files),
    m_choice(dataManager, boxes)
{
    setObjectName("ChangeDatDlg");
    setWindowTitle("Data Dialog");

    Label1 = new QLabel("Available Data", this);
    Label1->setObjectName("Label1");
    // The grid keeps a reference to m_choice and asks it at each painting, so the icons need no
    // cell contents of their own.
    strngrd_availableData = new DataStateGrid(m_choice, this);
    strngrd_availableData->setObjectName("strngrd_availableData");
    strngrd_availableData->SetColCount(3);
    strngrd_availableData->SetRowCount(2);
    strngrd_availableData->SetFixedCols(1);
    strngrd_availableData->SetFixedRows(1);
    strngrd_availableData->SetOptions(PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goFixedVertLine)
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goFixedHorzLine)
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goVertLine)
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goHorzLine)
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goDrawFocusSelected)
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect));
    strngrd_availableData->SetColWidth(0, 24);
    strngrd_availableData->SetColWidth(2, 130);
    strngrd_availableData->setMinimumSize(420, 200);

    DisplayBtn = new QPushButton("Display", this);
    DisplayBtn->setObjectName("DisplayBtn");
    DisplayBtn->setDefault(true);
    DatCancelBtn = new QPushButton("Cancel", this);
    DatCancelBtn->setObjectName("DatCancelBtn");
    DatOpenBtn = new QPushButton("Import Data", this);
    DatOpenBtn->setObjectName("DatOpenBtn");
    rg_AxisAssign = new RadioGroupBox("rg_AxisAssign", "Axis Assign", {"Left Axis", "Right Axis"}, this);
    rg_AxisAssign->SetItemIndex(0);
    // Disabled until ShowRowCheck passes on m_choice's verdict about the selected row.
    rg_AxisAssign->setEnabled(false);
    LabelNoValidUnit = new QLabel("Unit not valid\r\nfor both axis !", this);
    LabelNoValidUnit->setObjectName("LabelNoValidUnit");
    QFont bold = LabelNoValidUnit->font();
    bold.setBold(true);
    LabelNoValidUnit->setFont(bold);
    LabelNoValidUnit->setVisible(false);

    grp_explanation = new QGroupBox("Icon Explanation", this);
    grp_explanation->setObjectName("grp_explanation");
    // The legend uses the same drawing function as the grid, so a changed icon changes in both
    // places.
    inChartImage = iconLabel("inChartImage", ChangeDataChoice::InThisChart, grp_explanation);
    inFileImage = iconLabel("inFileImage", ChangeDataChoice::InOtherChart, grp_explanation);
    notReferencedImage = iconLabel("notReferencedImage", ChangeDataChoice::NotReferenced, grp_explanation);
    QGridLayout * icons = new QGridLayout(grp_explanation);
    icons->addWidget(inChartImage, 0, 0);
    icons->addWidget(new QLabel("in selected Chart", grp_explanation), 0, 1);
    icons->addWidget(inFileImage, 1, 0);
    icons->addWidget(new QLabel("in other Chart", grp_explanation), 1, 1);
    icons->addWidget(notReferencedImage, 2, 0);
    icons->addWidget(new QLabel("not referenced", grp_explanation), 2, 1);
    icons->setColumnStretch(1, 1);

    connect(DisplayBtn, &QPushButton::clicked, this, [this]() { DisplayBtnClick(); });
    connect(DatCancelBtn, &QPushButton::clicked, this, [this]() { DatCancelBtnClick(); });
    connect(DatOpenBtn, &QPushButton::clicked, this, [this]() { DatOpenBtnClick(); });
    strngrd_availableData->OnClick = [this](PLATFORM::StringGrid &) { strngrd_availableDataClick(); };
    strngrd_availableData->OnDblClick = [this](PLATFORM::StringGrid &) { DisplayBtnClick(); };

    QGridLayout * layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(strngrd_availableData, 1, 0, 5, 1);
    layout->addWidget(DisplayBtn, 1, 1);
    layout->addWidget(DatCancelBtn, 2, 1);
    layout->addWidget(DatOpenBtn, 3, 1);
    layout->addWidget(rg_AxisAssign, 4, 1);
    layout->addWidget(LabelNoValidUnit, 5, 1, Qt::AlignTop);
    layout->addWidget(grp_explanation, 6, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(5, 1);

    const int line = strngrd_availableData->GridLineWidth();
    // The width that the name column cannot have: both other columns, the frame, two grid lines
    // and 5 pixels to spare. With a frame and lines of 1 pixel this is 24 + 130 + 2 + 2 + 5 = 163.
    m_fixedWidth = strngrd_availableData->ColWidth(0) + strngrd_availableData->ColWidth(2)
        + 2 * strngrd_availableData->frameWidth() + 2 * line + 5;
    resize(680, 400);
    setMinimumSize(minimumSizeHint());
    // Installed only after m_fixedWidth is set, because a resize of the grid leads to
    // fitNameColumn, which subtracts it.
    strngrd_availableData->installEventFilter(this);

    m_progress.reset(new ProgressBarWrap(false, ""));
    // m_choice merely borrows the progress display; m_progress keeps the ownership.
    m_choice.SetProgress(m_progress.get());

    m_hints.reset(new PLATFORM::HintOverride([this](PLATFORM::HintInfo & info) {
        std::string text;
        // Answering true settles the hint here, either with the full name or, through show, with
        // no hint at all.
        if (!GridHint(info.control, info.cursorPos, text)) {
            // other controls keep their own hints; the grid outside rows has none
            if (info.control == strngrd_availableData || info.control == strngrd_availableData->viewport()) {
                info.show = false;
                return true;
            }
            return false;
        }
        info.text = text;
        return true;
    }));
}

TChangeDatDlg::~TChangeDatDlg() = default;

bool TChangeDatDlg::GridHint(QWidget * control, const QPoint & pos, std::string & text) const {
    // An item view receives its mouse events through its viewport, so both widgets count as the
    // grid.
    if (control != strngrd_availableData && control != strngrd_availableData->viewport())
        return false;
    int col = -1, row = -1;
    strngrd_availableData->MouseToCell(pos.x(), pos.y(), col, row);
    if (row < 0)
        return false;
    text = m_choice.RowName(row);
    return true;
}

bool TChangeDatDlg::ShowForSeries(PLATFORM::ChartModel * chart, const DataDialogRequest & request, int mode) {
    (void)mode;     // change mode is the only mode of this call
    // An axis is offered only when data are added.
    rg_AxisAssign->setVisible(false);
    if (!m_choice.PrepareForSeries(chart, request)) {
        closeWith(PLATFORM::mrCancel);
        return false;
    }
    FillDataList();
    setWindowTitle("Change selected data");
    m_runner.run(*this);
    // The answer comes from m_choice and not from the modal result, so the way the form was closed
    // does not decide it.
    return m_choice.changed;
}

int TChangeDatDlg::ShowForAdding(PLATFORM::ChartModel * chart, const DataDialogRequest & request) {
    setWindowTitle("Add data to chart");
    // -1 stands for failed preparation as well as for a dialog that ended without success; other
    // results are the axis item.
    if (!m_choice.PrepareForAdding(chart, request))
        return -1;
    rg_AxisAssign->setVisible(true);
    // SetOptions takes the whole set, so the present options are combined with the new one. Range
    // selection lets the user add several neighbouring data sets at once.
    strngrd_availableData->SetOptions(strngrd_availableData->Options()
                                      | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRangeSelect));
    FillDataList();
    m_runner.run(*this);
    return m_choice.success ? m_choice.axisItem : -1;
}

void TChangeDatDlg::FillDataList() {
    PLATFORM::StringGrid & grid = *strngrd_availableData;
    // The grid keeps at least one row below its fixed header, hidden when there is no data set: a
    // RowCount() of 1 gives 2 grid rows with row 1 hidden, while 4 gives the header and rows 1 to
    // 3.
    grid.SetRowCount(std::max(2, m_choice.RowCount()));
    grid.setRowHidden(1, m_choice.RowCount() < 2);
    grid.SetCells(1, 0, "Name");
    grid.SetCells(2, 0, "Type");
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Blanked because fitNameColumn writes only rows that m_choice has; the hidden spare row
        // would otherwise keep an old name.
        grid.SetCells(1, row, "");
        grid.SetCells(2, row, m_choice.RowType(row));
    }
    fitNameColumn();
    // Comes after the cells are filled, since SelectRows scrolls to a cell's item.
    SelectRows(m_choice.selectedRow, m_choice.selectedRow);
}

void TChangeDatDlg::fitNameColumn() {
    PLATFORM::StringGrid & grid = *strngrd_availableData;
    // With 163 pixels taken, a grid 420 wide leaves 257 for names, which are then shortened to
    // 253. A grid 200 wide would leave 37, so the minimum of 60 applies.
    const int width = std::max(60, grid.width() - m_fixedWidth);
    grid.SetColWidth(1, width);
    // names are shortened like paths, the hint shows them whole
    for (int row = 1; row < m_choice.RowCount(); ++row)
        grid.SetCells(1, row, elidedPath(m_choice.RowName(row), width - 4, grid.font()));
}

void TChangeDatDlg::SelectRows(int top, int bottom) {
    PLATFORM::StringGrid & grid = *strngrd_availableData;
    // Cleared before the check, so a top row outside the data rows, such as -1, leaves nothing
    // selected.
    grid.clearSelection();
    if (top < 1 || top >= grid.RowCount())
        return;
    // Keeps the range in order and inside the grid: top 3 with bottom 1 selects row 3 alone, and
    // bottom 9 in a grid of 5 rows becomes 4.
    bottom = std::min(std::max(bottom, top), grid.RowCount() - 1);
    // NoUpdate moves the current cell without touching the selection, which the next call sets
    // over columns 1 and 2.
    grid.setCurrentCell(top, 1, QItemSelectionModel::NoUpdate);
    grid.setRangeSelected(QTableWidgetSelectionRange(top, 1, bottom, 2), true);
    grid.scrollToItem(grid.item(bottom, 1));
}

// Gives the span of the selection, not its single rows: selected rows 2 and 5 yield 2 to 5.
// Without a selected data row both stay -1, which the callers pass on to m_choice.
void TChangeDatDlg::SelectedRows(int & top, int & bottom) const {
    top = bottom = -1;
    for (const QModelIndex & i : strngrd_availableData->selectionModel()->selectedIndexes()) {
        if (i.row() < 1)
            continue;
        top = top < 0 ? i.row() : std::min(top, i.row());
        bottom = std::max(bottom, i.row());
    }
}

// Has to follow the calls that renew m_choice's flags: CheckRow, ApplySelection and ImportFiles.
void TChangeDatDlg::ShowRowCheck() {
    DisplayBtn->setEnabled(m_choice.displayEnabled);
    rg_AxisAssign->setEnabled(m_choice.axisEnabled);
    rg_AxisAssign->SetItemIndex(m_choice.axisItem);
    LabelNoValidUnit->setVisible(m_choice.noValidUnit);
}

void TChangeDatDlg::strngrd_availableDataClick() {
    int top = -1, bottom = -1;
    SelectedRows(top, bottom);
    // Only the topmost row is checked here, even when a range is selected; DisplayBtnClick hands
    // over the whole range.
    m_choice.CheckRow(top);
    ShowRowCheck();
}

void TChangeDatDlg::DisplayBtnClick() {
    int top = -1, bottom = -1;
    SelectedRows(top, bottom);
    m_choice.ApplySelection(top, bottom);
    ShowRowCheck();
    closeWith(PLATFORM::mrOk);
}

void TChangeDatDlg::DatCancelBtnClick() {
    // Makes ShowForAdding answer -1. The changed flag, which ShowForSeries returns, is left alone.
    m_choice.success = false;
    closeWith(PLATFORM::mrCancel);
}

void TChangeDatDlg::DatOpenBtnClick() {
    PLATFORM::FileDialogOptions options;
    options.title = "Import Data";
    options.defaultExt = "out";
    options.fileName = dataFileMask();
    options.filter = dataFileFilter();
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    const PLATFORM::FileDialogResult chosen = m_files.openFiles(options);
    // A cancelled file dialog passes an empty list, and the grid is refilled from m_choice in that
    // case too.
    const int read = m_choice.ImportFiles(chosen.accepted ? chosen.files : std::vector<std::string>());
    FillDataList();
    SelectRows(m_choice.selectedRow, m_choice.selectedRow);
    ShowRowCheck();
    // When a series' data are being exchanged, a successful import completes the task and the form
    // closes. In the other mode it stays open, so that the user can still select rows.
    if (m_choice.mode == ChangeDataChoice::ChangeMode && read > 0)
        closeWith(PLATFORM::mrOk);
}

void TChangeDatDlg::formShow() {
    PLATFORM::ModalForm::formShow();
    // With no data sets at all there is nothing to pick, so the form closes as soon as it is
    // shown.
    if (m_data.isEmpty())
        closeWith(PLATFORM::mrCancel);
}

bool TChangeDatDlg::eventFilter(QObject * watched, QEvent * event) {
    // The resize is only observed, not consumed: the event goes on to the base filter, and the
    // names are shortened anew for the new width.
    if (watched == strngrd_availableData && event->type() == QEvent::Resize)
        fitNameColumn();
    return PLATFORM::ModalForm::eventFilter(watched, event);
}
