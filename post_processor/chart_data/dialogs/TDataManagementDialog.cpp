/*
 * Shows the data sets held by a DimDataManager in a three-column grid and lets the user import,
 * remove or inspect them. Execute stores the chart window and chart, fills the grid and hands the
 * form to the runner; the button handlers then go through m_model and refill the grid once the
 * list may have changed. The link between the grid and the data is m_ids: FillGrid writes it, and
 * SelectedId and drawCell read it to turn a grid row into a data id. A change to the list of data
 * sets therefore has to be followed by FillGrid, or the rows point at the wrong ids.
 */
#include "post_processor/chart_data/dialogs/TDataManagementDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/HintOverride.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/DataGridTools.h"
#include "post_processor/data/DimOutp.h"

using PLATFORM::StringGrid;

// The members are initialised in the order of the class declaration, so m_model comes before
// m_data and m_runner. It is built from the constructor's parameters for that reason and must not
// be given those members instead.
TDataManagementDialog::TDataManagementDialog(QWidget * owner, DimDataManager & data, PLATFORM::ModalRunner & runner,
                                             PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs) :
    PLATFORM::ModalForm(owner),
    Label1(new QLabel("Available Data", this)),
    strngrd_availableData(new DataGrid(this)),
    DatOpenBtn(new QPushButton("Import Data", this)),
    RemoveBtn1(new QPushButton("Remove", this)),
    SpreadBtn1(new QPushButton("Spreadsheet", this)),
    InfoButton(new QPushButton("Information", this)),
    grp_explanation(new QGroupBox("Icon Explanation", this)),
    inChartImage(new QLabel(grp_explanation)),
    Label2(new QLabel("in selected Chart", grp_explanation)),
    inFileImage(new QLabel(grp_explanation)),
    Label3(new QLabel("in other Chart", grp_explanation)),
    notReferencedImage(new QLabel(grp_explanation)),
    Label4(new QLabel("not referenced", grp_explanation)),
    img_parentReference(new QLabel(grp_explanation)),
    lbl_parentReference(new QLabel("Parent Reference", grp_explanation)),
    OkButton(new QPushButton("OK", this)),
    m_model(data, boxes, dialogs),
    m_data(data),
    m_runner(runner),
    m_hints(DataGridTools::InstallRowHint(1))
{
    setObjectName("DataManagementDialog");
    setWindowTitle("Data Dialog");
    const std::pair<QWidget *, const char *> names[] = {
        {Label1, "Label1"}, {strngrd_availableData, "strngrd_availableData"}, {DatOpenBtn, "DatOpenBtn"},
        {RemoveBtn1, "RemoveBtn1"}, {SpreadBtn1, "SpreadBtn1"}, {InfoButton, "InfoButton"},
        {grp_explanation, "grp_explanation"}, {inChartImage, "inChartImage"}, {Label2, "Label2"},
        {inFileImage, "inFileImage"}, {Label3, "Label3"}, {notReferencedImage, "notReferencedImage"},
        {Label4, "Label4"}, {img_parentReference, "img_parentReference"},
        {lbl_parentReference, "lbl_parentReference"}, {OkButton, "OkButton"}};
    for (const auto & n : names)
        n.first->setObjectName(n.second);

    strngrd_availableData->SetColCount(3);
    strngrd_availableData->SetRowCount(2);
    strngrd_availableData->SetFixedRows(1);
    strngrd_availableData->SetOptions(StringGrid::DEFAULT_OPTIONS | StringGrid::bit(StringGrid::goRowSelect));
    strngrd_availableData->SetColWidth(0, 24);
    strngrd_availableData->SetColWidth(2, 130);
    strngrd_availableData->setMinimumSize(440, 260);
    // Painting is routed to the member function, which returns true for the cells it has painted
    // itself.
    strngrd_availableData->drawCell = [this](PLATFORM::GridCanvas & c, int col, int row, const QRect & r, int s) {
        return drawCell(c, col, row, r, s);
    };

    // The three arrays run in parallel: index i gives the icon, usage and text of one legend row,
    // so a new usage needs an entry at the same place in each. The pictures come from UsageIcon,
    // as in drawCell, which keeps the legend and the grid in agreement.
    QLabel * const images[] = {inChartImage, inFileImage, img_parentReference, notReferencedImage};
    const int usages[] = {DataManagementList::InSelectedChart, DataManagementList::InOtherChart,
                          DataManagementList::ParentReference, DataManagementList::NotReferenced};
    QLabel * const texts[] = {Label2, Label3, lbl_parentReference, Label4};
    QGridLayout * legend = new QGridLayout(grp_explanation);
    for (int i = 0; i < 4; ++i) {
        images[i]->setPixmap(UsageIcon(usages[i]));
        legend->addWidget(images[i], i, 0);
        legend->addWidget(texts[i], i, 1);
    }

    // The grid is refilled whatever the import did, as Import's outcome is not looked at here. The
    // dialog is raised first to bring it back to the front of its siblings.
    connect(DatOpenBtn, &QPushButton::clicked, this, [this]() {
        m_model.Import();
        raise();
        FillGrid();
    });
    // Row 0 is the header, so a selected row below 1 means there is no data set to remove. The
    // grid is rebuilt only when the model reports a removal; otherwise the selection stays as it
    // was.
    connect(RemoveBtn1, &QPushButton::clicked, this, [this]() {
        if (strngrd_availableData->SelectedRow() < 1)
            return;
        if (m_model.Remove(SelectedId()))
            FillGrid();
    });
    // m_window is the window given to the last Execute and is null before that.
    connect(SpreadBtn1, &QPushButton::clicked, this, [this]() {
        const int id = SelectedId();
        if (id >= 0)
            m_model.OpenSheet(id, sheets, m_window);
    });
    // An id can be listed although the manager returns no data set for it, which is why the lookup
    // is repeated before the callback runs.
    connect(InfoButton, &QPushButton::clicked, this, [this]() {
        const int id = SelectedId();
        if (id >= 0 && m_data.data(id) != nullptr && showInfo)
            showInfo(m_data, id);
    });
    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    // Execute already returns early for an empty model; this check covers a form that is shown by
    // another route.
    onShow = [this](PLATFORM::ModalForm &) {
        if (m_model.IsEmpty())
            closeWith(PLATFORM::mrCancel);
    };

    QVBoxLayout * side = new QVBoxLayout;
    side->addWidget(DatOpenBtn);
    side->addWidget(RemoveBtn1);
    side->addWidget(SpreadBtn1);
    side->addWidget(InfoButton);
    side->addSpacing(12);
    side->addWidget(grp_explanation);
    side->addStretch(1);
    side->addWidget(OkButton);
    QVBoxLayout * left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(strngrd_availableData, 1);
    QHBoxLayout * layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);
    setMinimumSize(sizeHint());
    strngrd_availableData->SetStretchColumn(1);
}

TDataManagementDialog::~TDataManagementDialog() = default;

// The chart is set before the form runs because drawCell asks the model for the usage of each row
// while painting, and the usage depends on the selected chart. The window pointer is kept after
// the call for the spreadsheet button.
void TDataManagementDialog::Execute(ChartWindowServices * window, const PLATFORM::ChartModel * chart) {
    if (m_model.IsEmpty())
        return;
    m_window = window;
    m_model.SetChart(chart);
    FillGrid();
    OkButton->setVisible(true);
    m_runner.run(*this);
}

// Rebuilds m_ids and the grid together so that grid row r shows m_ids[r - 1]. With three ids the
// grid gets four rows and the first id is in row 1; with none only the header row is left.
void TDataManagementDialog::FillGrid() {
    DataGrid & grid = *strngrd_availableData;
    grid.SetCells(1, 0, "Name");
    grid.SetCells(2, 0, "Type");
    // The old data rows are blanked while the old row count still holds, so that no text of a
    // longer former list remains in rows that are about to go.
    for (int r = 1; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            grid.SetCells(c, r, "");
    m_ids = m_model.Ids();
    grid.SetRowCount(static_cast<int>(m_ids.size()) + 1);
    for (std::size_t i = 0; i < m_ids.size(); ++i) {
        const DimOutp * d = m_data.data(m_ids[i]);
        // An id without a data set keeps its row, with an empty name and output type 0. Skipping
        // it would shift the later rows against m_ids.
        grid.SetCells(1, static_cast<int>(i) + 1, d != nullptr ? d->name() : std::string());
        grid.SetCells(2, static_cast<int>(i) + 1, OutputTypeName(d != nullptr ? d->header().outputType() : 0));
    }
    // After a removal the old selection would stand on a different data set, so it is dropped and
    // the user has to pick a row again.
    grid.setCurrentCell(-1, -1);
    grid.clearSelection();
    grid.Repaint();
}

// Both ends are checked because the header is row 0 and the grid can have more rows than there are
// ids, as it does before the first fill. With the ids 4, 7 and 9, row 2 gives 7, while rows 0 and
// 4 give -1.
int TDataManagementDialog::SelectedId() const {
    const int row = strngrd_availableData->SelectedRow();
    if (row < 1 || row > static_cast<int>(m_ids.size()))
        return -1;
    return m_ids[row - 1];
}

// Draws the picture anew at each call on a transparent 16 by 16 pixmap. A usage without its own
// case gets the white circle of "not referenced".
QPixmap TDataManagementDialog::UsageIcon(int usage) {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    switch (usage) {
        case DataManagementList::InSelectedChart:
            p.setBrush(QColor(0, 160, 0));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            break;
        case DataManagementList::InOtherChart:
            p.setBrush(QColor(0, 90, 220));
            // The half-pixel offset puts the one-pixel outline on pixel centres, so the edges stay
            // sharp although antialiasing is on.
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            break;
        case DataManagementList::ParentReference: {
            p.setBrush(QColor(230, 160, 0));
            const QPointF tri[3] = {QPointF(8, 2), QPointF(14, 14), QPointF(2, 14)};
            p.drawPolygon(tri, 3);
            break;
        }
        default:
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(3, 4, 10, 10));
            break;
    }
    return icon;
}

// The row test guards the access to m_ids, since the grid already has a data row before FillGrid
// has run. False means that the cell was not painted here, as for the header and the type column.
bool TDataManagementDialog::drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int) {
    if (row < 1 || row > static_cast<int>(m_ids.size()) || canvas.painter == nullptr)
        return false;
    if (col == 0) {
        const int usage = m_model.UsageOf(m_ids[row - 1]);
        // The "not referenced" icon sits one pixel lower than the others.
        const int down = usage == DataManagementList::NotReferenced ? 1 : 0;
        canvas.painter->drawPixmap(rect.left() + 2, rect.top() + 1 + down, UsageIcon(usage));
        return true;
    }
    if (col == 1) {
        DataGridTools::DrawPathCell(canvas, rect, strngrd_availableData->Cells(1, row));
        return true;
    }
    return false;
}
