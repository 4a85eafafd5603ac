/*
 * Shows one time series with its header, units and value grid, and collects what the user changed.
 * ShowData() prepares the sheet, runs it and returns the model's change set. User edits only leave
 * marks in the model; WriteBack() uses them to decide whether header texts, grid values or both
 * are copied into the series. Selection commands act on the model first and then refresh the
 * selection display and the "All" button from it.
 */
#include "post_processor/analysis/dialogs/TSpreadsheetForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/Dim2DOutp.h"

TSpreadsheetForm::TSpreadsheetForm(QWidget * owner, const SheetSeams & seams)
    : SeriesSheetForm(owner, seams, "TSpreadsheetForm", "edt_XEnd") {
    SetButton->setObjectName("btn_SetSelection");
    ResetButton->setObjectName("btn_ResetSelection");
    btn_SelectAll = new QPushButton("All", SelectionGroup);
    btn_SelectAll->setObjectName("btn_SelectAll");
    // The cast is unchecked and relies on the base class giving SelectionGroup a grid layout;
    // another layout there would break this line.
    static_cast<QGridLayout *>(SelectionGroup->layout())->addWidget(btn_SelectAll, 4, 0);
    // The units take the two rows after the HEADER_COUNT header rows. They are read-only because
    // this form shows them but has no code to write them back.
    edt_XUnit = AddEdit(HeaderLayout(), SeriesSheetModel::HEADER_COUNT, 0, "X Unit", "edt_XUnit");
    edt_YUnit = AddEdit(HeaderLayout(), SeriesSheetModel::HEADER_COUNT + 1, 0, "Y Unit", "edt_YUnit");
    edt_XUnit->setReadOnly(true);
    edt_YUnit->setReadOnly(true);

    SelectionMeanValueItem = popup->addAction("Selection Mean Value", this, [this]() { SelectionMeanValueItemClick(); });
    SelectionMeanValueItem->setObjectName("SelectionMeanValueItem");
    SelectionIntegral1 = popup->addAction("Selection Integral", this, [this]() { SelectionIntegral1Click(); });
    SelectionIntegral1->setObjectName("SelectionIntegral1");
    popup->addSeparator();
    EditItem = popup->addAction("&Edit", this, [this]() { EditItemClick(); });
    EditItem->setObjectName("EditItem");
    EditItem->setCheckable(true);

    connect(btn_SelectAll, &QPushButton::clicked, this, [this]() { btn_SelectAllClick(); });
    connect(OkBtn1, &QPushButton::clicked, this, [this]() { OkBtn1Click(); });
    connect(CancelBtn1, &QPushButton::clicked, this, [this]() { CancelBtn1Click(); });
    resize(760, 560);
}

SeriesSheetModel::ChangeSet TSpreadsheetForm::ShowData(Dim2DOutp * data) {
    // Without data the caller gets an empty set, the same answer as for a sheet with no changes.
    if (data == nullptr)
        return {};
    Prepare(*data);
    Run();
    return m_model->changes();
}

void TSpreadsheetForm::Prepare(Dim2DOutp & data) {
    // The model must be in place first: FillSheet() returns without one, and UpdateSelectAll()
    // would disable the button.
    Start(std::make_unique<SeriesSheetModel>(data));
    FillSheet();
    UpdateSelectAll();
}

void TSpreadsheetForm::FillSheet() {
    if (!m_model)
        return;
    FillHeaderAndGrid();
    edt_XUnit->setText(QString::fromStdString(m_model->series().header().xUnit().name()));
    edt_YUnit->setText(QString::fromStdString(m_model->series().header().valueUnit().name()));
}

void TSpreadsheetForm::formShow() {
    SeriesSheetForm::formShow();
    if (m_model)
        m_model->startEditing();
    ResetGridOptions(true);
    SetLabel->setText("Selection is set");
}

void TSpreadsheetForm::EditItemClick() {
    // The new mode comes from m_editMode, not from the check mark of the menu item.
    SetEditMode(!m_editMode);
}

void TSpreadsheetForm::UpdateSelectAll() {
    // The button is enabled only while a model exists and its selection is less than the whole
    // range.
    btn_SelectAll->setEnabled(m_model && !m_model->wholeRangeSelected());
}

void TSpreadsheetForm::SelectionSet() {
    UpdateSelectAll();
}

void TSpreadsheetForm::SelectionReset() {
    // A reset counts as a selection change, so it appears in the set that ShowData() returns.
    m_model->noteChange(SeriesEnums::ckSheetSelection);
    UpdateSelectAll();
}

void TSpreadsheetForm::PlaceStart(double time) {
    m_model->startByTime(time);
}

void TSpreadsheetForm::SetSelItemClick() {
    if (!m_model)
        return;
    const SheetBlock b = GridBlock();
    // The marked block is read once and captured by value; its grid row numbers go to the model
    // unconverted.
    Guarded([this, b]() { m_model->applyRows(b.top, b.bottom); });
    ShowSelection();
    MarkSet();
    UpdateSelectAll();
}

void TSpreadsheetForm::btn_SelectAllClick() {
    if (!m_model)
        return;
    m_model->selectAll();
    ShowSelection();
    MarkSet();
    // No query is needed here, since selectAll() has just taken the whole range.
    btn_SelectAll->setEnabled(false);
}

void TSpreadsheetForm::SelectionMeanValueItemClick() {
    if (!m_model)
        return;
    const SheetBlock b = GridBlock();
    Information(m_model->meanText(b.top, b.bottom));
}

void TSpreadsheetForm::SelectionIntegral1Click() {
    if (!m_model)
        return;
    const SheetBlock b = GridBlock();
    Information(m_model->integralText(b.top, b.bottom));
}

void TSpreadsheetForm::OkBtn1Click() {
    closeWith(PLATFORM::mrOk);
}

void TSpreadsheetForm::CancelBtn1Click() {
    // The model is cancelled before the form closes, so closing already works on the reset state.
    if (m_model)
        m_model->cancel();
    closeWith(PLATFORM::mrCancel);
}

bool TSpreadsheetForm::Modified() const {
    return m_model && m_model->modified();
}

void TSpreadsheetForm::WriteBack() {
    if (m_model->headerModified())
        m_model->writeHeader(HeaderTexts());
    if (m_model->valuesModified())
        m_model->writeValues(GridText());
    // Set whichever part was written, since either one changes the series.
    m_model->series().setModified(true);
}

void TSpreadsheetForm::CellEdited(int, int) {
    if (m_model)
        m_model->valueEdited();
}

void TSpreadsheetForm::HeaderEdited(int parameter) {
    // FillSheet() also changes the header edits; without the m_filling test such program changes
    // would count as user edits.
    if (m_model && !m_filling)
        m_model->headerEdited(parameter);
}
