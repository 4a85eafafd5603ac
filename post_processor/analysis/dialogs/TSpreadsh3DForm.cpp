/*
 * Shows one profile as an editable grid and turns parts of it into cuts. ShowData() calls
 * Prepare(), which builds a fresh model for the id and fills the sheet, then runs the form and
 * returns the model's changed flag, which WriteBack() sets. The row, column and max/min commands
 * ask the model for an id and pass it to the sheet's own cut list, while the dialog commands open
 * a separate cut line dialog. The series given to Prepare() decides whether values can be edited
 * and whether a chart is refilled, and the display mode and cut index decide which line is green.
 */
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "platform/gui/ChartSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/analysis/dialogs/AnalysisSheets.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"
#include "post_processor/chart_data/dialogs/TSelectCutLineForm.h"

TSpreadsh3DForm::TSpreadsh3DForm(QWidget * owner, const SheetSeams & seams, DimDataManager & data)
    : ProfileSheetForm(owner, seams, data, "TSpreadsh3DForm", "Spreadsheet 3D", true,
                       {"lbl_gridTLabel", "lbl_gridTUnit", "lbl_gridXLabel", "lbl_gridXUnit"}) {
    CutLabel = new QLabel("Selected cut is marked green", this);
    CutLabel->setObjectName("CutLabel");
    CaptionLayout()->addWidget(CutLabel, 3, 0, 1, 2);

    XCutItem = popup->addMenu("&X-Cut (hor.)");
    XCutItem->setObjectName("XCutItem");
    CutSelectedRowItem = XCutItem->addAction("Selected Row", this, [this]() { CutSelectedRowItemClick(); });
    CutSelectedRowItem->setObjectName("CutSelectedRowItem");
    XCutDialogItem = XCutItem->addAction("Cut Dialog", this, [this]() { CutDialogClick(1); });
    XCutDialogItem->setObjectName("XCutDialogItem");
    MaxMinLineItem = XCutItem->addAction("MaxMin Line", this, [this]() { MaxMinLineItemClick(); });
    MaxMinLineItem->setObjectName("MaxMinLineItem");
    YCutItem = popup->addMenu("&Y-Cut (vert.)");
    YCutItem->setObjectName("YCutItem");
    SelectedColumnItem = YCutItem->addAction("Selected Column", this, [this]() { SelectedColumnItemClick(); });
    SelectedColumnItem->setObjectName("SelectedColumnItem");
    YCutDialog = YCutItem->addAction("CutDialog", this, [this]() { CutDialogClick(2); });
    YCutDialog->setObjectName("YCutDialog");
    AddTailItems();

    // The cut list keeps a plain pointer to these sheets, so they are created first. The header
    // declares m_sheets before m_cutList, which destroys the list first; keep that order.
    m_sheets = std::make_unique<AnalysisSheets>(seams);
    // the list belongs to the sheet: it takes input while the sheet runs
    // modally and goes with the sheet
    m_cutList = std::make_unique<TCutSelectDlg>(&data, *seams.fileDialogs, m_sheets.get(), this);
    connect(OkBtn1, &QPushButton::clicked, this, [this]() { OkBtn1Click(); });
    connect(CancelBtn1, &QPushButton::clicked, this, [this]() { CancelBtn1Click(); });
    resize(900, 640);
}

// Defaulted here rather than in the header because the unique_ptr members need the complete
// AnalysisSheets and TCutSelectDlg types to delete them.
TSpreadsh3DForm::~TSpreadsh3DForm() = default;

bool TSpreadsh3DForm::Prepare(int id, PLATFORM::ChartSeries * series, int cutIndex, int displayMode,
                              ChartWindowServices * window) {
    // Checked before any member changes, so a refused id leaves the previous model and window data
    // as they were.
    if (m_data.data3D(id) == nullptr)
        return false;
    m_series = series;
    EditItem->setEnabled(series != nullptr);
    m_model = std::make_unique<ProfileSheetModel>(m_data, id);
    setWindowTitle(QString::fromStdString(m_model->data()->name()));
    m_window = window;
    m_displayMode = displayMode;
    m_cutIndex = cutIndex;
    static const char * const titles[3][3] = {{"XTitle (X-Axis)", "YTitle (Y-Axis)", "ZTitle (Z-Axis)"},
                                              {"XTitle (no Axis)", "YTitle (X-Axis)", "ZTitle (Y-Axis)"},
                                              {"XTitle (X-Axis)", "YTitle (no Axis)", "ZTitle (Y-Axis)"}};
    // A display mode outside 0 to 2 takes the titles of mode 0, which keeps the index inside the
    // table: 5 gives row 0.
    const int mode = displayMode >= 0 && displayMode <= 2 ? displayMode : 0;
    HeaderLabels[10]->setText(titles[mode][0]);
    HeaderLabels[11]->setText(titles[mode][1]);
    HeaderLabels[13]->setText(titles[mode][2]);
    FillSheet();
    CutLabel->setVisible(displayMode != 0);
    return true;
}

bool TSpreadsh3DForm::ShowData(int id, PLATFORM::ChartSeries * series, int cutIndex, int displayMode,
                               ChartWindowServices * window) {
    // False covers both a refused id and a sheet that ran without a change; the caller cannot tell
    // them apart.
    if (!Prepare(id, series, cutIndex, displayMode, window))
        return false;
    Run();
    return m_model->changed;
}

void TSpreadsh3DForm::formShow() {
    ProfileSheetForm::formShow();
    StartShowing();
}

void TSpreadsh3DForm::CutSelectedRowItemClick() {
    if (m_model)
        ToCutList(*m_cutList, m_model->cutRow(GridBlock().top), m_window);
}

void TSpreadsh3DForm::SelectedColumnItemClick() {
    if (m_model)
        ToCutList(*m_cutList, m_model->cutColumn(GridBlock().left), m_window);
}

void TSpreadsh3DForm::MaxMinLineItemClick() {
    if (!m_model)
        return;
    // Each line the model returns becomes its own entry in the cut list; with no ids nothing is
    // added.
    for (int id : m_model->maxMinLines())
        ToCutList(*m_cutList, id, m_window);
}

// The X-Cut menu passes direction 1 and the Y-Cut menu 2. The dialog is a local object, so nothing
// of it outlives the call.
void TSpreadsh3DForm::CutDialogClick(int direction) {
    if (!m_model || m_model->profile() == nullptr)
        return;
    TSelectCutLineForm cuts(nullptr, *m_seams.runner, *m_seams.boxes);
    cuts.Execute(m_model->profile(), m_window, direction);
}

void TSpreadsh3DForm::OkBtn1Click() {
    // The cut list is closed only after closeWith() has returned true; otherwise it stays open
    // beside the sheet.
    if (closeWith(PLATFORM::mrOk) && m_cutList->isVisible())
        m_cutList->close();
}

void TSpreadsh3DForm::CancelBtn1Click() {
    // The model is reset before closeWith(), so the closing code already meets the cancelled
    // state.
    if (m_model)
        m_model->cancel();
    if (closeWith(PLATFORM::mrCancel) && m_cutList->isVisible())
        m_cutList->close();
}

bool TSpreadsh3DForm::ValuesEditable() const {
    return m_series != nullptr;
}

void TSpreadsh3DForm::WriteBack() {
    if (m_model->headerModified)
        m_model->writeHeader(HeaderTexts());
    // The cast gives null for a missing series as well as for another kind, so grid values are
    // written only for a palette series.
    auto * palette = dynamic_cast<PLATFORM::PaletteSeries *>(m_series);
    if (palette != nullptr && m_model->valuesModified) {
        // The values must be in the model before the refill, which looks the profile up by its id.
        m_model->writeValues(GridText());
        if (palette->parentChart() != nullptr && m_data.RefillProfileSeries(*palette->parentChart(), m_model->data()->id()))
            m_model->data()->setModified(true);
    }
    m_model->data()->setModified(true);
    m_model->changed = true;
}

// The selection colour wins: only a cell that SelectionColour() leaves yellow can turn green. The
// + 1 skips the grid's first row or column, so in mode 1 a cut index of 3 colours grid row 4, and
// in mode 2 grid column 4.
PLATFORM::TColor TSpreadsh3DForm::CellColour(int col, int row, bool inGridSelection) const {
    const PLATFORM::TColor colour = SelectionColour(m_model && m_model->isInSelection(col, row), inGridSelection);
    if (colour != PLATFORM::clYellow)
        return colour;
    if (m_series != nullptr && ((m_displayMode == 1 && row == m_cutIndex + 1) || (m_displayMode == 2 && col == m_cutIndex + 1)))
        return PLATFORM::clLime;
    return PLATFORM::clYellow;
}
