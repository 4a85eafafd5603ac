/*
 * Builds the sheet's widgets and keeps the selection panel in step with the model's working range.
 * A change runs from the widget through its handler into the model, and the handler then shows
 * what the model holds. While code itself writes to the widgets, m_filling is set so that the
 * handlers it triggers return at once. Spin boxes and labels count points from 1, the model from
 * 0. Start has to hand over the model before FillHeaderAndGrid is called; "Set" then applies the
 * working range and "Reset" discards it.
 */
#include "post_processor/analysis/dialogs/SeriesSheetForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "platform/ValueText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/Dim2DOutp.h"

namespace {
// Entry i belongs to header parameter i + 1. This array and the next must keep the same order and
// have at least HEADER_COUNT entries, as the constructor indexes both.
const char * const HEADER_CAPTIONS[] = {"FileType", "Project", "Dimension", "Presentation", "DataType", "CutMode",
                                        "TimeMode", "TimeFormat", "IntgMode", "XTitle", "YTitle"};
const char * const HEADER_NAMES[] = {"FileTypeEdit1", "ProjectEdit1", "DimensionEdit1", "PresentationEdit1",
                                     "DataTypeEdit1", "CutModeEdit1", "TimeModeEdit1", "TimeFormatEdit1",
                                     "IntgModeEdit1", "XTitleEdit1", "YTitleEdit1"};
} // namespace

SeriesSheetForm::SeriesSheetForm(QWidget * owner, const SheetSeams & seams, const char * name,
                                 const char * endEditName)
    : GridSheetForm(owner, seams, name, "Spreadsheet") {
    auto * layout = new QGridLayout(this);
    m_headerLayout = new QGridLayout();
    for (int i = 0; i < SeriesSheetModel::HEADER_COUNT; ++i) {
        QLineEdit * edit = AddEdit(m_headerLayout, i, 0, HEADER_CAPTIONS[i], HEADER_NAMES[i]);
        // textEdited fires for typing only, not for setText, so filling the header from the model
        // does not count as an edit by the user.
        connect(edit, &QLineEdit::textEdited, this, [this, i]() { HeaderEdited(i + 1); });
        HeaderEdits.push_back(edit);
    }
    layout->addLayout(m_headerLayout, 0, 0);
    layout->addWidget(DataGrid1, 0, 1, 2, 1);
    layout->setColumnStretch(1, 1);

    SelectionGroup = new QGroupBox("Selection", this);
    auto * panel = new QGridLayout(SelectionGroup);
    panel->addWidget(new QLabel("Index", SelectionGroup), 0, 1);
    panel->addWidget(new QLabel("X-Value", SelectionGroup), 0, 2);
    panel->addWidget(new QLabel("Max", SelectionGroup), 0, 3);
    panel->addWidget(new QLabel("Begin", SelectionGroup), 1, 0);
    panel->addWidget(new QLabel("End", SelectionGroup), 2, 0);
    StartSpin = new QSpinBox(SelectionGroup);
    StartSpin->setObjectName("StartSpin");
    EndSpin = new QSpinBox(SelectionGroup);
    EndSpin->setObjectName("EndSpin");
    XStartEdit = new QLineEdit(SelectionGroup);
    XStartEdit->setObjectName("XStartEdit");
    XEndEdit = new QLineEdit(SelectionGroup);
    XEndEdit->setObjectName(endEditName);
    MaxStartLabel = new QLabel(SelectionGroup);
    MaxStartLabel->setObjectName("MaxStartLabel");
    MaxEndLabel = new QLabel(SelectionGroup);
    MaxEndLabel->setObjectName("MaxEndLabel");
    panel->addWidget(StartSpin, 1, 1);
    panel->addWidget(XStartEdit, 1, 2);
    panel->addWidget(MaxStartLabel, 1, 3);
    panel->addWidget(EndSpin, 2, 1);
    panel->addWidget(XEndEdit, 2, 2);
    panel->addWidget(MaxEndLabel, 2, 3);
    SetButton = new QPushButton("Set", SelectionGroup);
    ResetButton = new QPushButton("Reset", SelectionGroup);
    SetLabel = new QLabel("Selection is set", SelectionGroup);
    SetLabel->setObjectName("SetLabel");
    panel->addWidget(SetButton, 3, 0);
    panel->addWidget(ResetButton, 3, 1);
    panel->addWidget(SetLabel, 3, 2, 1, 2);
    layout->addWidget(SelectionGroup, 1, 0);
    AddButtons(layout, 2, 2);

    // valueChanged also fires when code changes the value, even through a new range that clips it.
    // The handlers therefore test m_filling.
    connect(StartSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { StartSpinChange(); });
    connect(EndSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int) { EndSpinChange(); });
    // editingFinished comes on Enter and on loss of focus, so a typed time is not evaluated at
    // each keystroke.
    connect(XStartEdit, &QLineEdit::editingFinished, this, [this]() { XStartEditExit(); });
    connect(XEndEdit, &QLineEdit::editingFinished, this, [this]() { XEndEditExit(); });
    PLATFORM::EnterKeyFocus::install(XStartEdit, StartSpin);
    PLATFORM::EnterKeyFocus::install(XEndEdit, EndSpin);
    connect(SetButton, &QPushButton::clicked, this, [this]() { SetButtonClick(); });
    connect(ResetButton, &QPushButton::clicked, this, [this]() { ResetButtonClick(); });

    CopyTableItem = popup->addAction("Copy &Table", this, [this]() { CopyTableItemClick(); });
    CopyTableItem->setObjectName("CopyTableItem");
    CopySelItem = popup->addAction("&Copy Selection", this, [this]() { CopySelItemClick(); });
    CopySelItem->setObjectName("CopySelItem");
    SetSelItem = popup->addAction("&Set Selection", this, [this]() { SetSelItemClick(); });
    SetSelItem->setObjectName("SetSelItem");
}

// Takes ownership of the model and sets the caption, nothing more. The widgets get their contents
// from FillHeaderAndGrid, which uses the model without a null test.
void SeriesSheetForm::Start(std::unique_ptr<SeriesSheetModel> model) {
    m_model = std::move(model);
    setWindowTitle(QString::fromStdString(m_model->series().name()));
}

void SeriesSheetForm::FillHeaderAndGrid() {
    m_filling = true;
    for (int i = 0; i < SeriesSheetModel::HEADER_COUNT; ++i)
        HeaderEdits[std::size_t(i)]->setText(QString::fromStdString(m_model->headerText(i + 1)));
    m_filling = false;
    // Called after m_filling is cleared because it sets and clears the flag itself; nested inside,
    // it would end the protection early.
    ShowSelection();
    ResetButton->setEnabled(false);
    Guarded([this]() {
        const SeriesSheetModel & m = *m_model;
        FillGrid(m.rowCount(), m.columnCount(), [&m](int c, int r) { return m.cell(c, r); });
    });
}

// Position i holds the text of parameter i + 1.
std::vector<std::string> SeriesSheetForm::HeaderTexts() const {
    std::vector<std::string> texts;
    for (const QLineEdit * e : HeaderEdits)
        texts.push_back(e->text().toStdString());
    return texts;
}

void SeriesSheetForm::ShowTime(QLineEdit * edit, unsigned int index) {
    // An index past the end, as with an empty series, leaves the edit's text as it is.
    if (index < m_model->series().size())
        edit->setText(QString::fromStdString(SheetTexts::general(m_model->timeAt(index))));
}

void SeriesSheetForm::ShowSelection() {
    if (!m_model)
        return;
    m_filling = true;
    const int first = int(m_model->first()), last = int(m_model->last());
    const int n = int(m_model->series().size());
    // Each range is set before its value, since a spin box clips a value to the range it has at
    // that moment. With first = 2, last = 7 and 10 points, the start runs from 1 to 8 and shows 3,
    // the end runs from 3 to 10 and shows 8.
    StartSpin->setRange(1, last + 1);
    StartSpin->setValue(first + 1);
    // The maximum must not fall below the minimum: an empty series with first = 0 gives the range
    // 1 to 1 and not 1 to 0.
    EndSpin->setRange(first + 1, std::max(n, first + 1));
    EndSpin->setValue(last + 1);
    ShowTime(XStartEdit, unsigned(first));
    ShowTime(XEndEdit, unsigned(last));
    MaxStartLabel->setText(QString::number(last + 1));
    MaxEndLabel->setText(QString::number(n));
    m_filling = false;
}

void SeriesSheetForm::SelectionEdited() {
    ResetButton->setEnabled(true);
    SetLabel->setText("Selection is not set");
}

void SeriesSheetForm::SelectionSet() {}

void SeriesSheetForm::MarkSet() {
    ResetButton->setEnabled(false);
    SetLabel->setText("Selection is set");
    // The row colours depend on the model's selection, so the cells must be painted again.
    DataGrid1->viewport()->update();
}

void SeriesSheetForm::StartSpinChange() {
    if (m_filling || !m_model)
        return;
    // Kept to tell afterwards whether the model's start really moved; only then does the panel
    // report an unset selection.
    const unsigned int old = m_model->first();
    Guarded([this]() { m_model->setFirst(unsigned(StartSpin->value() - 1)); });
    m_filling = true;
    ShowTime(XStartEdit, m_model->first());
    // Keeps the end from being set before the start: a start index of 4 gives a minimum of 5. A
    // value clipped by this would call EndSpinChange, which m_filling holds back.
    EndSpin->setMinimum(int(m_model->first()) + 1);
    m_filling = false;
    if (m_model->first() != old)
        SelectionEdited();
}

void SeriesSheetForm::EndSpinChange() {
    if (m_filling || !m_model)
        return;
    const unsigned int old = m_model->last();
    Guarded([this]() { m_model->setLast(unsigned(EndSpin->value() - 1)); });
    m_filling = true;
    ShowTime(XEndEdit, m_model->last());
    // The counterpart for the other side: the start may go up to the end, and the label beside it
    // shows the same limit.
    StartSpin->setMaximum(int(m_model->last()) + 1);
    MaxStartLabel->setText(QString::number(m_model->last() + 1));
    m_filling = false;
    if (m_model->last() != old)
        SelectionEdited();
}

void SeriesSheetForm::XStartEditExit() {
    if (m_filling || !m_model)
        return;
    double t = 0;
    if (!PLATFORM::strToDouble(XStartEdit->text().toStdString(), t)) {
        // Text that is no number is replaced by the time of the current start, and the working
        // range stays.
        ShowTime(XStartEdit, m_model->first());
        return;
    }
    Guarded([this, t]() { PlaceStart(t); });
    // The model works with points, so the typed time gives way to the time of the point chosen,
    // and the limits of both spin boxes are set anew.
    ShowSelection();
    SelectionEdited();
}

void SeriesSheetForm::XEndEditExit() {
    if (m_filling || !m_model)
        return;
    double t = 0;
    if (!PLATFORM::strToDouble(XEndEdit->text().toStdString(), t)) {
        // The derived sheet decides about the message; the old time returns in either case.
        if (ReportsBadEnd())
            NotANumber(XEndEdit->text().toStdString());
        ShowTime(XEndEdit, m_model->last());
        return;
    }
    Guarded([this, t]() { m_model->placeAtTime(t, false); });
    ShowSelection();
    SelectionEdited();
}

void SeriesSheetForm::SetButtonClick() {
    if (!m_model)
        return;
    // Must come before MarkSet, whose repaint asks the model which rows are selected. The hook
    // SelectionSet runs last, when model and panel already agree.
    m_model->apply();
    MarkSet();
    SelectionSet();
}

void SeriesSheetForm::ResetButtonClick() {
    if (!m_model)
        return;
    // The model goes back first, because ShowSelection reads the working range from it.
    m_model->reset();
    ShowSelection();
    MarkSet();
    SelectionReset();
}

void SeriesSheetForm::CopyTableItemClick() {
    if (m_model)
        CopyMade([this]() { return m_model->copyTable(); });
}

void SeriesSheetForm::CopySelItemClick() {
    // Works on the texts in the grid through a static function and so needs no model.
    CopyIfAny(SeriesSheetModel::copySelection(GridText(), GridBlock()));
}

PLATFORM::TColor SeriesSheetForm::CellColour(int, int row, bool inGridSelection) const {
    // The column plays no part, so a selected row is coloured across its whole width. Without a
    // model no row counts as selected.
    return SelectionColour(m_model && m_model->isRowSelected(row), inGridSelection);
}
