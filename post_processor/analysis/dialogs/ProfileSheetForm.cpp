/*
 * Builds and runs a sheet that shows a profile as a grid beside its header texts and an editable
 * index range for each of two axes. The derived form supplies m_model; FillSheet() then copies the
 * model into the widgets, and user actions travel back through the handlers, which change the
 * model first and the widgets after it. Widgets and model hold the same range, so m_filling is
 * raised while code writes to the controls, and the handlers return at once while it is set. Model
 * indices count from 0, the spin boxes from 1.
 */
#include "post_processor/analysis/dialogs/ProfileSheetForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

#include "platform/ValueText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"

namespace {
struct HeaderEditName {
    int         parameter;
    const char * caption;
    const char * edit;
    const char * label;
};
// Entries are keyed by header parameter. 15 and 16 have to stay at the end, because the
// constructor stops at the first of them when the sheet has no geometry edits.
const HeaderEditName HEADER_EDITS[] = {
    {1, "FileType", "edt_fileType", "lbl_fileType"},       {2, "Project", "edt_project", "lbl_project"},
    {3, "Dimension", "edt_dimension", "lbl_dimension"},    {4, "Presentation", "edt_presentation", "lbl_presentation"},
    {5, "DataType", "edt_dataType", "lbl_dataType"},       {6, "CutMode", "edt_cutMode", "lbl_cutMode"},
    {7, "TimeMode", "edt_timeMode", "lbl_timeMode"},       {8, "TimeFormat", "edt_timeFormat", "lbl_timeFormat"},
    {9, "IntgMode", "edt_intgMode", "lbl_intgMode"},       {10, "XTitle", "edt_XTitle", "lbl_XTitle"},
    {11, "YTitle", "edt_YTitle", "lbl_YTitle"},            {13, "ZTitle", "edt_ZTitle", "lbl_ZTitle"},
    {15, "XGeometry", "edt_geometry", "lbl_geometry"},     {16, "XRange", "edt_range", "lbl_range"}};
const char * const NOT_SET = "Selection is not set";
const char * const IS_SET = "Selection is set";
} // namespace

ProfileSheetForm::ProfileSheetForm(QWidget * owner, const SheetSeams & seams, DimDataManager & data,
                                   const char * name, const char * caption, bool geometryEdits,
                                   const CoordinateLabelNames & labels)
    : GridSheetForm(owner, seams, name, caption), m_data(data) {
    // The popup gets its items in three steps: the copy and selection items at the end of this
    // constructor, then those of the derived form, then AddTailItems().
    popup->setObjectName("Spread3DPopup");
    m_layout = new QGridLayout(this);
    // Created without a parent; addLayout() below hands it to the form's main layout.
    m_headerLayout = new QGridLayout();
    int row = 0;
    for (const HeaderEditName & h : HEADER_EDITS) {
        if (h.parameter >= 15 && !geometryEdits)
            break;
        QLineEdit * edit = AddEdit(m_headerLayout, row, 0, h.caption, h.edit);
        // AddEdit() returns only the edit, so its caption label is fetched from column 0 of the
        // same row to give it an object name and keep it for later renaming.
        auto * label = qobject_cast<QLabel *>(m_headerLayout->itemAtPosition(row, 0)->widget());
        label->setObjectName(h.label);
        HeaderEdits[h.parameter] = edit;
        HeaderLabels[h.parameter] = label;
        const int parameter = h.parameter;
        // textEdited comes from typing only, not from setText(), so filling the sheet does not
        // mark the header as modified. One handler serves all the header edits.
        connect(edit, &QLineEdit::textEdited, this, [this, parameter]() { edt_ZTitleChange(parameter); });
        ++row;
    }
    m_layout->addLayout(m_headerLayout, 0, 0);
    m_layout->addWidget(DataGrid1, 0, 1, 3, 1);
    m_layout->setColumnStretch(1, 1);

    m_captions = new QGridLayout();
    auto * x = new QLabel("X", this);
    x->setObjectName(labels.x);
    auto * y = new QLabel("Y", this);
    y->setObjectName(labels.y);
    XUnitLabel = new QLabel(this);
    XUnitLabel->setObjectName(labels.xUnit);
    YUnitLabel = new QLabel(this);
    YUnitLabel->setObjectName(labels.yUnit);
    m_captions->addWidget(x, 0, 0);
    m_captions->addWidget(XUnitLabel, 0, 1);
    m_captions->addWidget(y, 1, 0);
    m_captions->addWidget(YUnitLabel, 1, 1);
    Label10 = new QLabel("Selected area is marked yellow", this);
    Label10->setObjectName("Label10");
    m_captions->addWidget(Label10, 2, 0, 1, 2);
    m_layout->addLayout(m_captions, 1, 0);

    auto * group = new QGroupBox("Selection", this);
    group->setObjectName("SelectionGroup");
    auto * panel = new QGridLayout(group);
    panel->addWidget(new QLabel("XIndex", group), 0, 1);
    panel->addWidget(new QLabel("X-Value", group), 0, 2);
    panel->addWidget(new QLabel("Max", group), 0, 3);
    // Each panel takes three rows from the given one: begin, end and buttons. X fills rows 1 to 3,
    // row 4 holds the Y captions, and Y fills rows 5 to 7.
    BuildPanel(panel, 1, "X", ProfileSheetModel::axX);
    panel->addWidget(new QLabel("YIndex", group), 4, 1);
    panel->addWidget(new QLabel("Y-Value", group), 4, 2);
    BuildPanel(panel, 5, "Y", ProfileSheetModel::axY);
    m_layout->addWidget(group, 2, 0);
    AddButtons(m_layout, 4, 2);

    CopyTableItem = popup->addAction("Copy &Table", this, [this]() { CopyTableItemClick(); });
    CopyTableItem->setObjectName("CopyTableItem");
    CopySelItem = popup->addAction("&Copy Selection", this, [this]() { CopySelItemClick(); });
    CopySelItem->setObjectName("CopySelItem");
    SetSelItem = popup->addAction("&Set Selection", this, [this]() { SetSelItemClick(); });
    SetSelItem->setObjectName("SetSelItem");
}

// Creates the controls of one axis and stores them in m_panels under that axis, which therefore
// has to be 0 or 1. The prefix makes the object names differ: "X" gives "XStartSpin" and
// "MaxXStartLabel". The connections capture the axis, so both panels share the same handlers.
void ProfileSheetForm::BuildPanel(QGridLayout * layout, int row, const char * prefix, Axis axis) {
    QWidget * group = layout->parentWidget();
    const QString p = QString::fromLatin1(prefix);
    AxisPanel & a = m_panels[axis];
    layout->addWidget(new QLabel("Begin", group), row, 0);
    layout->addWidget(new QLabel("End", group), row + 1, 0);
    a.startSpin = new QSpinBox(group);
    a.startSpin->setObjectName(p + "StartSpin");
    a.startEdit = new QLineEdit(group);
    a.startEdit->setObjectName(p + "StartEdit");
    a.endSpin = new QSpinBox(group);
    a.endSpin->setObjectName(p + "EndSpin");
    a.endEdit = new QLineEdit(group);
    a.endEdit->setObjectName(p + "EndEdit");
    a.maxStartLabel = new QLabel(group);
    a.maxStartLabel->setObjectName("Max" + p + "StartLabel");
    a.maxEndLabel = new QLabel(group);
    a.maxEndLabel->setObjectName("Max" + p + "EndLabel");
    a.setButton = new QPushButton("Set", group);
    a.setButton->setObjectName(p + "SetButton");
    a.resetButton = new QPushButton("Reset", group);
    a.resetButton->setObjectName(p + "ResetButton");
    a.setLabel = new QLabel(IS_SET, group);
    a.setLabel->setObjectName(p + "SetLabel");
    layout->addWidget(a.startSpin, row, 1);
    layout->addWidget(a.startEdit, row, 2);
    layout->addWidget(a.maxStartLabel, row, 3);
    layout->addWidget(a.endSpin, row + 1, 1);
    layout->addWidget(a.endEdit, row + 1, 2);
    layout->addWidget(a.maxEndLabel, row + 1, 3);
    layout->addWidget(a.setButton, row + 2, 0);
    layout->addWidget(a.resetButton, row + 2, 1);
    layout->addWidget(a.setLabel, row + 2, 2, 1, 2);
    connect(a.startSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this, axis](int) { SpinChange(axis, true); });
    connect(a.endSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this, axis](int) { SpinChange(axis, false); });
    connect(a.startEdit, &QLineEdit::editingFinished, this, [this, axis]() { EditExit(axis, true); });
    connect(a.endEdit, &QLineEdit::editingFinished, this, [this, axis]() { EditExit(axis, false); });
    PLATFORM::EnterKeyFocus::install(a.startEdit, a.startSpin);
    PLATFORM::EnterKeyFocus::install(a.endEdit, a.endSpin);
    connect(a.setButton, &QPushButton::clicked, this, [this, axis]() { SetButtonClick(axis); });
    connect(a.resetButton, &QPushButton::clicked, this, [this, axis]() { ResetButtonClick(axis); });
}

void ProfileSheetForm::AddTailItems() {
    SelectionMeanItem = popup->addAction("Selection Mean", this, [this]() { SelectionMeanItemClick(); });
    SelectionMeanItem->setObjectName("SelectionMeanItem");
    popup->addSeparator();
    EditItem = popup->addAction("&Edit", this, [this]() { EditItemClick(); });
    EditItem->setObjectName("EditItem");
    EditItem->setCheckable(true);
}

// Writes the whole model into the form: header texts, range panels, grid and units. Without a
// model or a profile the form stays as it was.
void ProfileSheetForm::FillSheet() {
    if (!m_model || m_model->profile() == nullptr)
        return;
    const DimHeader & h = m_model->data()->header();
    m_filling = true;
    for (int parameter : m_model->headerParameters()) {
        // Parameters 17 and 18 have no edits of their own and share those of 15 and 16. A model
        // that lists 17 has its text put into edit 15, which the code below captions "YGeometry"
        // when parameter 15 is not set.
        const int shown = parameter == 17 ? 15 : parameter == 18 ? 16 : parameter;
        if (HeaderEdits.count(shown) != 0)
            HeaderEdits[shown]->setText(QString::fromStdString(h.value(parameter)));
    }
    // The entries 15 and 16 are created together, so finding one is enough to use both.
    if (HeaderLabels.count(15) != 0) {
        HeaderLabels[15]->setText(h.isSet(15) ? "XGeometry" : "YGeometry");
        HeaderLabels[16]->setText(h.isSet(16) ? "XRange" : "YRange");
    }
    // Lowered before ShowSelection(), which raises and lowers the same flag itself. The flag does
    // not nest: a caller that still needs it after that call has to raise it again.
    m_filling = false;
    ShowSelection();
    m_panels[0].resetButton->setEnabled(false);
    m_panels[1].resetButton->setEnabled(false);
    const ProfileSheetModel & m = *m_model;
    FillGrid(m.rowCount(), m.columnCount(), [&m](int c, int r) { return m.cell(c, r); });
    XUnitLabel->setText(QString::fromStdString("[" + h.xUnit().name() + "]"));
    YUnitLabel->setText(QString::fromStdString("[" + h.valueUnit().name() + "]"));
}

// Rewrites the corner and the cells from row 1 and column 1 on; the coordinates in row 0 and
// column 0 stay. The loops stop at the smaller of the model's and the grid's size, so a grid of
// another size is not overrun. A model has to exist.
void ProfileSheetForm::RefillValues() {
    m_filling = true;
    DataGrid1->SetCells(0, 0, m_model->cornerText());
    for (int r = 1; r < m_model->rowCount() && r < DataGrid1->RowCount(); ++r)
        for (int c = 1; c < m_model->columnCount() && c < DataGrid1->ColCount(); ++c)
            DataGrid1->SetCells(c, r, m_model->cell(c, r));
    m_filling = false;
    DataGrid1->viewport()->update();
}

void ProfileSheetForm::ShowValue(QLineEdit * edit, Axis axis, unsigned int index) {
    // An index past the last coordinate leaves the old text standing.
    if (index < m_model->count(axis))
        edit->setText(QString::fromStdString(SheetTexts::general(m_model->coordinate(axis, index))));
}

// Shows the model's working range in both panels. With first 2, last 9 and 20 points, the start
// spin allows 1 to 9 and shows 3, the end spin allows 3 to 20 and shows 10, and the two maximum
// labels read 9 and 20.
void ProfileSheetForm::ShowSelection() {
    if (!m_model)
        return;
    // Changing the range or value of a spin box emits valueChanged, which would otherwise send
    // half-updated numbers back to the model through SpinChange().
    m_filling = true;
    for (Axis axis : {ProfileSheetModel::axX, ProfileSheetModel::axY}) {
        AxisPanel & a = m_panels[axis];
        const int first = int(m_model->first(axis)), last = int(m_model->last(axis));
        const int n = int(m_model->count(axis));
        // The range is set before the value, since a spin box clamps its value to the current
        // range. The lower limit of 1 keeps the range valid when the last index is 0.
        a.startSpin->setRange(1, std::max(last, 1));
        a.startSpin->setValue(first + 1);
        a.endSpin->setRange(first + 1, std::max(n, first + 1));
        a.endSpin->setValue(last + 1);
        ShowValue(a.startEdit, axis, unsigned(first));
        ShowValue(a.endEdit, axis, unsigned(last));
        a.maxStartLabel->setText(QString::number(last));
        a.maxEndLabel->setText(QString::number(n));
    }
    m_filling = false;
}

void ProfileSheetForm::MarkUnset(Axis axis) {
    m_panels[axis].resetButton->setEnabled(true);
    m_panels[axis].setLabel->setText(NOT_SET);
}

void ProfileSheetForm::MarkSet(Axis axis) {
    m_panels[axis].resetButton->setEnabled(false);
    m_panels[axis].setLabel->setText(IS_SET);
    // Cell colours depend on the model's selection, so the grid is repainted once the selection is
    // settled.
    DataGrid1->viewport()->update();
    update();
}

// Takes a spin box step into the model, then adjusts the matching edit and the limit of the
// opposite spin box. Moving the end from 10 to 8 stores index 7, and the start may then go up to
// 7, which the label shows too.
void ProfileSheetForm::SpinChange(Axis axis, bool start) {
    if (m_filling || !m_model)
        return;
    AxisPanel & a = m_panels[axis];
    // Read before setIndex() overwrites it; the comparison at the end needs the earlier index.
    const unsigned int old = start ? m_model->first(axis) : m_model->last(axis);
    const unsigned int index = unsigned((start ? a.startSpin : a.endSpin)->value() - 1);
    m_model->setIndex(axis, start, index);
    // A new limit can push the opposite spin box to another value, and its signal must not come
    // back here as a user's change.
    m_filling = true;
    ShowValue(start ? a.startEdit : a.endEdit, axis, index);
    if (start)
        a.endSpin->setMinimum(int(index) + 1);
    else {
        a.startSpin->setMaximum(std::max(int(index), 1));
        a.maxStartLabel->setText(QString::number(index));
    }
    m_filling = false;
    if (index != old) {
        m_model->changed = true;
        MarkUnset(axis);
    }
}

// Turns a typed coordinate into an index. The model picks the point, and both the spin box and the
// edit are then rewritten from the index it chose, so the edit shows a coordinate of the data and
// not the typed number.
void ProfileSheetForm::EditExit(Axis axis, bool start) {
    if (m_filling || !m_model)
        return;
    AxisPanel & a = m_panels[axis];
    QLineEdit * edit = start ? a.startEdit : a.endEdit;
    double value = 0;
    if (!PLATFORM::strToDouble(edit->text().toStdString(), value)) {
        // The message is optional, but the old coordinate comes back either way, so the edit does
        // not keep a text that is no number.
        if (ReportsBadNumber(axis))
            NotANumber(edit->text().toStdString());
        ShowValue(edit, axis, start ? m_model->first(axis) : m_model->last(axis));
        return;
    }
    m_model->placeAtValue(axis, start, value);
    const unsigned int index = start ? m_model->first(axis) : m_model->last(axis);
    m_filling = true;
    (start ? a.startSpin : a.endSpin)->setValue(int(index) + 1);
    if (start)
        a.endSpin->setMinimum(int(index) + 1);
    else {
        a.startSpin->setMaximum(std::max(int(index), 1));
        a.maxStartLabel->setText(QString::number(index));
    }
    ShowValue(edit, axis, index);
    m_filling = false;
    m_model->changed = true;
    MarkUnset(axis);
}

void ProfileSheetForm::SetButtonClick(Axis axis) {
    if (!m_model)
        return;
    Guarded([this, axis]() { m_model->apply(axis); });
    MarkSet(axis);
}

void ProfileSheetForm::ResetButtonClick(Axis axis) {
    if (!m_model)
        return;
    m_model->reset(axis);
    // The reset changes only the model, so the controls have to be read from it again before the
    // axis is marked as set.
    ShowSelection();
    MarkSet(axis);
}

void ProfileSheetForm::SetSelItemClick() {
    if (!m_model)
        return;
    // Starts as false, so the block counts as taken only when applyBlock() itself has answered
    // true.
    bool applied = false;
    const SheetBlock block = GridBlock();
    Guarded([&]() { applied = m_model->applyBlock(block); });
    if (!applied) {
        Error("Wrong Selection", "Selection Area too small.At least 2 points in both directions necessary");
        return;
    }
    ShowSelection();
    // A selection taken from the grid names its end as the grid does
    // (one-based): the start may go up to it, and "Max" shows it.
    m_filling = true;
    for (Axis axis : {ProfileSheetModel::axX, ProfileSheetModel::axY}) {
        AxisPanel & a = m_panels[axis];
        const int last = int(m_model->last(axis));
        a.startSpin->setMaximum(last + 1);
        a.maxStartLabel->setText(QString::number(last + 1));
    }
    m_filling = false;
    MarkSet(ProfileSheetModel::axX);
    MarkSet(ProfileSheetModel::axY);
}

void ProfileSheetForm::CopyTableItemClick() {
    if (m_model)
        CopyMade([this]() { return m_model->copyTable(); });
}

void ProfileSheetForm::CopySelItemClick() {
    // Works on the grid's texts and marked block alone, so it needs no model.
    CopyIfAny(ProfileSheetModel::copySelection(GridText(), GridBlock()));
}

void ProfileSheetForm::SelectionMeanItemClick() {
    if (!m_model)
        return;
    const SheetBlock block = GridBlock();
    Guarded([this, block]() { Information(m_model->meanText(block)); });
}

void ProfileSheetForm::EditItemClick() {
    SetEditMode(!m_editMode);
}

void ProfileSheetForm::edt_ZTitleChange(int) {
    // The first edit sets both flags; later ones have nothing to add until StartShowing() clears
    // them.
    if (m_filling || !m_model || m_model->headerModified)
        return;
    m_model->headerModified = true;
    m_model->changed = true;
}

// Begins a showing with nothing marked as modified. Edits made before this call are no longer
// reported by Modified().
void ProfileSheetForm::StartShowing() {
    if (m_model) {
        m_model->headerModified = m_model->valuesModified = m_model->changed = false;
    }
    ResetGridOptions(false);
}

bool ProfileSheetForm::Modified() const {
    // The model's changed flag is left out on purpose of the result: moving a range sets only that
    // flag, so it does not count as a modification of the data.
    return m_model && (m_model->headerModified || m_model->valuesModified);
}

void ProfileSheetForm::CellEdited(int, int) {
    // Edits count only while the derived form has somewhere to write the values.
    if (m_model && ValuesEditable()) {
        m_model->valuesModified = true;
        m_model->changed = true;
    }
}

PLATFORM::TColor ProfileSheetForm::CellColour(int col, int row, bool inGridSelection) const {
    return SelectionColour(m_model && m_model->isInSelection(col, row), inGridSelection);
}

// Collects the header texts under the model's own parameter numbers. It has to use the same
// mapping as FillSheet(): the text of edit 15 is returned under 17 when the model lists 17.
// Parameters without an edit are left out, and without a model the map is empty.
std::map<int, std::string> ProfileSheetForm::HeaderTexts() const {
    std::map<int, std::string> texts;
    if (!m_model)
        return texts;
    for (int parameter : m_model->headerParameters()) {
        const int shown = parameter == 17 ? 15 : parameter == 18 ? 16 : parameter;
        const auto it = HeaderEdits.find(shown);
        if (it != HeaderEdits.end())
            texts[parameter] = it->second->text().toStdString();
    }
    return texts;
}
