/*
 * Shows an approximation in the series sheet, extended by its type and a list of its parameters.
 * ShowData() prepares the model, runs the dialog and returns the model's changed flag, which is
 * the caller's only word on whether anything happened. Header edits, selection edits and writing
 * back raise that flag; showing the form and cancelling clear it. The form keeps a flag of its own
 * for header edits, which alone decides Modified().
 */
#include "post_processor/analysis/dialogs/TApproSheetForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/gui/ModalResult.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/ApproxiOutp.h"

TApproSheetForm::TApproSheetForm(QWidget * owner, const SheetSeams & seams)
    : SeriesSheetForm(owner, seams, "TApproSheetForm", "XEndEdit") {
    // The additional controls take the layout rows from HEADER_COUNT on: the type edit row 11, the
    // parameter grid row 12.
    const int row = SeriesSheetModel::HEADER_COUNT;
    ApproKindEdit = AddEdit(HeaderLayout(), row, 0, "Approximation Type", "ApproKindEdit");
    // textEdited is emitted for typing but not for setText(), so filling the field from code does
    // not count as an edit. The argument 0 has no meaning, as HeaderEdited() ignores it.
    connect(ApproKindEdit, &QLineEdit::textEdited, this, [this]() { HeaderEdited(0); });
    HeaderLayout()->addWidget(new QLabel("Parameter", this), row + 1, 0);
    ParamGrid = new DataGrid(this);
    ParamGrid->setObjectName("ParamGrid");
    ParamGrid->SetFixedRows(0);
    ParamGrid->SetFixedCols(0);
    ParamGrid->SetColCount(2);
    ParamGrid->SetOptions(PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goVertLine)
                          | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goHorzLine));
    ParamGrid->setMaximumHeight(130);
    HeaderLayout()->addWidget(ParamGrid, row + 1, 1);
    EquationImage = new QLabel(this);
    EquationImage->setObjectName("EquationImage");
    EquationImage->hide();
    SetButton->setObjectName("SetButton");
    ResetButton->setObjectName("ResetButton");
    connect(OkBtn1, &QPushButton::clicked, this, [this]() { OkBtn1Click(); });
    connect(CancelBtn1, &QPushButton::clicked, this, [this]() { CancelBtn1Click(); });
    resize(820, 600);
}

bool TApproSheetForm::ShowData(ApproxiOutp * data) {
    if (data == nullptr)
        return false;
    Prepare(*data);
    Run();
    // Read after Run() has returned, when OK or Cancel has settled the flag.
    return Appro()->changed;
}

void TApproSheetForm::Prepare(ApproxiOutp & data) {
    Start(std::make_unique<ApproSheetModel>(data));
    FillSheet();
}

void TApproSheetForm::FillSheet() {
    if (!m_model)
        return;
    FillHeaderAndGrid();
    // While this is set HeaderEdited() returns at once, so filling the sheet cannot mark the data
    // as changed.
    m_filling = true;
    ApproKindEdit->setText(QString::fromStdString(Appro()->kindText("Unknown Type")));
    const auto rows = Appro()->parameterRows();
    ParamGrid->setRowCount(int(rows.size()));
    const QFontMetrics metrics(ParamGrid->font());
    int widest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ParamGrid->SetCells(0, int(i), rows[i].first);
        ParamGrid->SetCells(1, int(i), rows[i].second);
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(rows[i].second)));
    }
    // The value column fits its longest text plus the width of one digit and 4 pixels, measured in
    // the grid's own font. Without rows only that margin remains.
    ParamGrid->SetColWidth(1, widest + metrics.horizontalAdvance("9") + 4);
    m_filling = false;
}

void TApproSheetForm::formShow() {
    SeriesSheetForm::formShow();
    // The flags are cleared after the base class has shown the form, so whatever it sets while
    // filling is discarded and editing begins unchanged.
    m_headerChanged = false;
    if (m_model)
        Appro()->changed = false;
    ResetGridOptions(true);
    SetLabel->setText("Selection is set");
}

void TApproSheetForm::SetSelItemClick() {
    if (!m_model)
        return;
    const SheetBlock b = GridBlock();
    // A block that starts in the heading row is ignored; top = 0 would otherwise become a huge
    // unsigned index.
    if (b.top < 1 || b.bottom < b.top)
        return;
    Guarded([this, b]() {
        // The end goes first when the new start lies beyond the old end, so the two never cross.
        // Only the working selection moves here: unlike applyRows(), nothing is handed to the
        // series yet.
        if (unsigned(b.top - 1) > m_model->last()) {
            m_model->setLast(unsigned(b.bottom - 1));
            m_model->setFirst(unsigned(b.top - 1));
        } else {
            m_model->setFirst(unsigned(b.top - 1));
            m_model->setLast(unsigned(b.bottom - 1));
        }
    });
    ShowSelection();
    SelectionEdited();
}

void TApproSheetForm::OkBtn1Click() {
    closeWith(PLATFORM::mrOk);
}

void TApproSheetForm::CancelBtn1Click() {
    if (m_model) {
        // Cleared before closing so that ShowData() reports no change, while the model puts the
        // series' old selection back.
        Appro()->changed = false;
        m_model->cancel();
    }
    closeWith(PLATFORM::mrCancel);
}

bool TApproSheetForm::Modified() const {
    // Only header edits count; a changed selection is reported through the model's flag instead.
    return m_headerChanged;
}

void TApproSheetForm::WriteBack() {
    m_model->writeHeader(HeaderTexts());
    Appro()->changed = true;
}

void TApproSheetForm::HeaderEdited(int) {
    // Ignores calls while the sheet is being filled or before a model exists. After the first edit
    // both flags are already up, so later ones have nothing to add.
    if (m_filling || !m_model || m_headerChanged)
        return;
    m_headerChanged = true;
    Appro()->changed = true;
}

void TApproSheetForm::SelectionEdited() {
    SeriesSheetForm::SelectionEdited();
    // Raised as soon as the working selection is edited, even if it is never set on the series.
    Appro()->changed = true;
}

void TApproSheetForm::SelectionSet() {
    Appro()->changed = true;
}

void TApproSheetForm::PlaceStart(double time) {
    // Moves the start to the first point not before the given time, or to the last point when all
    // are earlier.
    m_model->placeAtTime(time, true);
}
