/*
 * Lets the user pick lines of a 3D data set and asks the chart window to cut them out as single
 * lines or as a new 3D chart. Execute loads the profile into m_selection, fills the grid and the
 * spin boxes and runs the dialog modally. The handlers turn grid rows or spin values into calls on
 * m_selection, which holds the chosen lines, the range and the step, and then repaint the grid,
 * whose drawing code reads that same object. Begin and End exist twice, once for each selection
 * kind, and are kept equal under m_mirrorGuard. Convert finally turns the selection into a request
 * for the window and closes the dialog.
 */
#include "post_processor/chart_data/dialogs/TSelectCutLineForm.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ValueText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/dialogs/CutDialogParts.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/data/Dim3DOutp.h"
#include "platform/gui/PathEliding.h"

using PLATFORM::StringGrid;

namespace {

/*! The mark of a chosen line: a green tick on white. */
QPixmap checkMark() {
    // At 20 pixels wide the mark fits into column 0 of the grid, which is 24 pixels wide.
    QPixmap pixmap(20, 16);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(8, 12), QPointF(16, 3)}));
    return pixmap;
}

// Makes a spin box without a parent; it gets one when it is added to the layout of its group box.
// The range is left to Execute, since it depends on the number of lines.
QSpinBox * spin(const char * name) {
    QSpinBox * s = new QSpinBox;
    s->setObjectName(name);
    s->setMinimumWidth(70);
    return s;
}

} // namespace

// Builds the widgets once, for repeated use through Execute. The spin boxes are not connected
// here: their handlers work on m_selection, which has no profile until Execute sets one.
TSelectCutLineForm::TSelectCutLineForm(QWidget * owner, PLATFORM::ModalRunner & runner,
                                       PLATFORM::MessageBoxes & boxes)
    : PLATFORM::ModalForm(owner), m_runner(runner), m_boxes(boxes) {
    setObjectName("TSelectCutLineForm");
    setWindowTitle("Select Profiles");

    Label1 = CutDialogParts::label("FileName:", "Label1");
    FileNameLabel = CutDialogParts::label("", "FileNameLabel");
    FileNameLabel->setFixedWidth(330);
    Label2 = CutDialogParts::label("Range Description:", "Label2");
    RangeDescLabel = CutDialogParts::label("", "RangeDescLabel");

    ListGrid = new DataGrid;
    ListGrid->setObjectName("ListGrid");
    ListGrid->SetColCount(3);
    ListGrid->SetRowCount(2);
    ListGrid->SetFixedCols(1);
    ListGrid->SetFixedRows(1);
    // Whole rows and ranges of rows can be selected, which is why the handlers below read only the
    // top and bottom of the grid's selection and ignore its columns.
    ListGrid->SetOptions(ListGrid->Options() | StringGrid::bit(StringGrid::goRowSelect) |
                         StringGrid::bit(StringGrid::goRangeSelect));
    ListGrid->SetColWidth(0, 24);
    ListGrid->SetColWidth(1, 70);
    ListGrid->SetColWidth(2, 130);
    ListGrid->setMinimumSize(250, 300);
    ListGrid->OnDblClick = [this](StringGrid &) { ListGridDblClick(); };

    GridPopup = new QMenu(this);
    GridPopup->setObjectName("GridPopup");
    SelectLinesItem = GridPopup->addAction("Select Lines");
    SelectLinesItem->setObjectName("SelectLinesItem");
    RemoSelLinesItem = GridPopup->addAction("Remove Selected Lines");
    RemoSelLinesItem->setObjectName("RemoSelLinesItem");
    GridPopup->addSeparator();
    SelectRangeItem = GridPopup->addAction("Select Range");
    SelectRangeItem->setObjectName("SelectRangeItem");
    SelectWholeRangeItem = GridPopup->addAction("Select Whole Range");
    SelectWholeRangeItem->setObjectName("SelectWholeRangeItem");
    ListGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu needs a global position, so the point is mapped through the viewport. popup returns
    // at once, and the chosen action arrives later through its triggered signal.
    connect(ListGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint & pos) { GridPopup->popup(ListGrid->viewport()->mapToGlobal(pos)); });
    connect(SelectLinesItem, &QAction::triggered, this, &TSelectCutLineForm::SelectLinesItemClick);
    connect(RemoSelLinesItem, &QAction::triggered, this, &TSelectCutLineForm::RemoSelLinesItemClick);
    connect(SelectRangeItem, &QAction::triggered, this, &TSelectCutLineForm::SelectRangeItemClick);
    connect(SelectWholeRangeItem, &QAction::triggered, this, &TSelectCutLineForm::SelectWholeRangeItemClick);

    // Never shown itself: the label only holds the tick pixmap that the cell drawing below copies
    // into column 0.
    CheckedImage = new QLabel(this);
    CheckedImage->setObjectName("CheckedImage");
    CheckedImage->setPixmap(checkMark());
    CheckedImage->hide();

    // Returns true for a cell it has dealt with and false for one it leaves alone. It reads
    // m_selection at paint time, so a change to the chosen lines or the range needs only a
    // repaint, not new cell texts. Grid row 0 is the heading, so row r stands for line r - 1.
    ListGrid->drawCell = [this](PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) {
        if (row < 1 || canvas.painter == nullptr)
            return false;
        QPainter & p = *canvas.painter;
        if (col == 0) {
            // Column 0 counts as dealt with even when the line is not chosen; it then simply gets
            // no tick.
            if (m_selection.IsChosen(row - 1))
                p.drawPixmap(rect.topLeft(), CheckedImage->pixmap());
            return true;
        }
        if (row < m_selection.begin() + 1 || row > m_selection.end() + 1)
            return false;
        const bool selected = (state & StringGrid::gdSelected) != 0;
        // Rows in the range are yellow with black text; where the grid's own selection overlaps
        // them they turn blue with white text, so both remain visible.
        p.fillRect(rect, selected ? QColor(0, 0, 255) : QColor(255, 255, 0));
        canvas.font.color = selected ? PLATFORM::clWhite : PLATFORM::clBlack;
        DataGrid::drawCellText(canvas, rect.adjusted(2, 0, 0, 0), ListGrid->Cells(col, row), 0);
        return true;
    };

    SelKindGroup = new QGroupBox("Selection Kind");
    SelKindGroup->setObjectName("SelKindGroup");
    SelKindButtons = new QButtonGroup(this);
    {
        QVBoxLayout * l = new QVBoxLayout(SelKindGroup);
        // The ids follow the order of the texts, 0 for numbers and 1 for distances.
        // SelKindGroupClick and Execute rely on these values.
        int id = 0;
        for (const char * text : {"Select Numbers", "Select Distances"}) {
            QRadioButton * r = new QRadioButton(text);
            SelKindButtons->addButton(r, id++);
            l->addWidget(r);
        }
        SelKindButtons->button(0)->setChecked(true);
    }
    connect(SelKindButtons, &QButtonGroup::idClicked, this, [this](int) { SelKindGroupClick(); });

    SelectNumbersGroup = new QGroupBox("Select Numbers");
    SelectNumbersGroup->setObjectName("SelectNumbersGroup");
    NumberSpin = spin("NumberSpin");
    BeginSpin = spin("BeginSpin");
    EndSpin = spin("EndSpin");
    {
        QGridLayout * g = new QGridLayout(SelectNumbersGroup);
        g->addWidget(CutDialogParts::label("each"), 0, 0);
        g->addWidget(NumberSpin, 0, 1);
        g->addWidget(CutDialogParts::label("Numbers"), 0, 2);
        g->addWidget(CutDialogParts::label("Begin"), 1, 0);
        g->addWidget(BeginSpin, 1, 1);
        g->addWidget(CutDialogParts::label("End"), 2, 0);
        g->addWidget(EndSpin, 2, 1);
    }

    SelDistancesGroup = new QGroupBox("Select Distances");
    SelDistancesGroup->setObjectName("SelDistancesGroup");
    DistanceEdit = new QLineEdit("0");
    DistanceEdit->setObjectName("DistanceEdit");
    UnitLabel = CutDialogParts::label("Unit", "UnitLabel");
    BeginSpin2 = spin("BeginSpin2");
    EndSpin2 = spin("EndSpin2");
    {
        QGridLayout * g = new QGridLayout(SelDistancesGroup);
        g->addWidget(CutDialogParts::label("Distance"), 0, 0);
        g->addWidget(DistanceEdit, 0, 1);
        g->addWidget(UnitLabel, 0, 2);
        g->addWidget(CutDialogParts::label("Begin"), 1, 0);
        g->addWidget(BeginSpin2, 1, 1);
        g->addWidget(CutDialogParts::label("End"), 2, 0);
        g->addWidget(EndSpin2, 2, 1);
    }
    // The two groups share one place in the column, and only one is visible at a time. The dialog
    // starts with numbers, matching the button checked above.
    SelDistancesGroup->setEnabled(false);
    SelDistancesGroup->hide();
    // editingFinished comes on Enter and on loss of focus, so the text is checked once per entry
    // and not at each keystroke.
    connect(DistanceEdit, &QLineEdit::editingFinished, this, &TSelectCutLineForm::DistanceEditExit);
    PLATFORM::EnterKeyFocus::install(DistanceEdit, SelKindGroup);

    AddSelButton = CutDialogParts::button("Add", "AddSelButton");
    ExchangeSelButton = CutDialogParts::button("Exchange", "ExchangeSelButton");
    SelectAllButton = CutDialogParts::button("Select All", "SelectAllButton");
    RemoveAllButton = CutDialogParts::button("Remove All", "RemoveAllButton");
    CreateLinesButton = CutDialogParts::button("To Lines", "CreateLinesButton");
    Create3DchartButton = CutDialogParts::button("To 3D Chart", "Create3DchartButton");
    CancelButton = CutDialogParts::button("Cancel", "CancelButton");
    connect(AddSelButton, &QPushButton::clicked, this, &TSelectCutLineForm::AddSelButtonClick);
    connect(ExchangeSelButton, &QPushButton::clicked, this, &TSelectCutLineForm::ExchangeSelButtonClick);
    connect(SelectAllButton, &QPushButton::clicked, this, &TSelectCutLineForm::SelectAllButtonClick);
    connect(RemoveAllButton, &QPushButton::clicked, this, &TSelectCutLineForm::RemoveAllButtonClick);
    connect(CreateLinesButton, &QPushButton::clicked, this, &TSelectCutLineForm::CreateLinesButtonClick);
    connect(Create3DchartButton, &QPushButton::clicked, this, &TSelectCutLineForm::Create3DchartButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TSelectCutLineForm::CancelButtonClick);

    QGridLayout * head = new QGridLayout;
    head->addWidget(Label1, 0, 0);
    head->addWidget(FileNameLabel, 0, 1);
    head->addWidget(Label2, 1, 0);
    head->addWidget(RangeDescLabel, 1, 1);
    head->setColumnStretch(1, 1);

    QHBoxLayout * choiceButtons = new QHBoxLayout;
    choiceButtons->addWidget(AddSelButton);
    choiceButtons->addWidget(ExchangeSelButton);
    QHBoxLayout * allButtons = new QHBoxLayout;
    allButtons->addWidget(SelectAllButton);
    allButtons->addWidget(RemoveAllButton);

    QVBoxLayout * tools = new QVBoxLayout;
    tools->addWidget(SelKindGroup);
    tools->addWidget(SelectNumbersGroup);
    tools->addWidget(SelDistancesGroup);
    tools->addLayout(choiceButtons);
    tools->addLayout(allButtons);
    tools->addStretch(1);

    QHBoxLayout * middle = new QHBoxLayout;
    middle->addWidget(ListGrid, 1);
    middle->addLayout(tools);

    QHBoxLayout * bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CreateLinesButton);
    bottom->addWidget(Create3DchartButton);
    bottom->addWidget(CancelButton);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    // The window keeps to its layout's size hint, so it adapts when one selection group replaces
    // the other and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns the modal result of the run, or mrCancel without showing the window when there is no
// profile or it has fewer than three lines. Only the pointers are kept, so profile and window must
// outlive the run: Convert uses both while the dialog is still open.
int TSelectCutLineForm::Execute(const Dim3DOutp * profile, ChartWindowServices * window, int direction) {
    m_profile = profile;
    m_window = window;
    if (profile == nullptr)
        return PLATFORM::mrCancel;
    m_selection.SetProfile(*profile, direction);
    // Setting a radio button from code raises no idClicked, so SelKindGroupClick does not run here
    // and the groups are switched back to numbers by hand.
    SelDistancesGroup->setEnabled(false);
    SelDistancesGroup->hide();
    SelectNumbersGroup->setEnabled(true);
    SelectNumbersGroup->show();
    SelKindButtons->button(0)->setChecked(true);

    // The label has a fixed width, so width() is already right before the window is first shown.
    // The name is shortened to that width as measured in the label's own font, and the tool tip
    // keeps it in full.
    const QFontMetrics metrics(FileNameLabel->font());
    FileNameLabel->setText(QString::fromStdString(PathEliding::minimizeName(
        profile->name(), FileNameLabel->width(),
        [&metrics](const std::string & text) { return metrics.horizontalAdvance(QString::fromStdString(text)); })));
    FileNameLabel->setToolTip(QString::fromStdString(profile->name()));
    FillLineList();

    const int n = m_selection.LineCount();
    if (n < 3)
        return PLATFORM::mrCancel;
    {
        // the start values run no handler (nor do they on a second use)
        const QSignalBlocker quietNumber(NumberSpin), quietBegin(BeginSpin), quietBegin2(BeginSpin2),
            quietEnd(EndSpin), quietEnd2(EndSpin2);
        // With 10 lines, numbered 0 to 9, the step runs from 1 to 8, Begin from 0 to 7 and End
        // from 1 to 9. Begin starts at 0 and End at 9, so the whole data set is the first range.
        // Fewer than three lines would leave the step without a valid range, hence the return
        // above.
        NumberSpin->setRange(1, n - 2);
        NumberSpin->setValue(1);
        for (QSpinBox * s : {BeginSpin, BeginSpin2}) {
            s->setRange(0, n - 3);
            s->setValue(0);
        }
        for (QSpinBox * s : {EndSpin, EndSpin2}) {
            s->setRange(1, n - 1);
            s->setValue(n - 1);
        }
        DistanceEdit->setText("0");
    }
    // Comes after the start values, so on the first use they are set before any handler is
    // attached.
    ConnectSpins();
    return m_runner.run(*this);
}

// Connects the spin boxes on the first run only. Execute can be called again on the same form, and
// a second set of connections would run each handler twice per change.
void TSelectCutLineForm::ConnectSpins() {
    if (m_spinsConnected)
        return;
    m_spinsConnected = true;
    const auto onChange = [this](QSpinBox * s, void (TSelectCutLineForm::*handler)()) {
        connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, handler);
    };
    onChange(BeginSpin, &TSelectCutLineForm::BeginSpinChange);
    onChange(EndSpin, &TSelectCutLineForm::EndSpinChange);
    onChange(BeginSpin2, &TSelectCutLineForm::BeginSpin2Change);
    onChange(EndSpin2, &TSelectCutLineForm::EndSpin2Change);
    onChange(NumberSpin, &TSelectCutLineForm::NumberSpinChange);
}

// Writes one row per line below the heading row: with 3 lines the grid gets 4 rows, and rows 1 to
// 3 show the numbers 0 to 2. The range and unit texts come from the selection too, so SetProfile
// has to run first.
void TSelectCutLineForm::FillLineList() {
    const int n = m_selection.LineCount();
    ListGrid->SetRowCount(n + 1);
    ListGrid->SetCells(1, 0, "Number");
    ListGrid->SetCells(2, 0, "Value");
    for (int i = 0; i < n; ++i) {
        ListGrid->SetCells(1, i + 1, std::to_string(i));
        ListGrid->SetCells(2, i + 1, m_selection.ValueText(i));
    }
    RangeDescLabel->setText(QString::fromStdString(m_selection.RangeDescription()));
    UnitLabel->setText(QString::fromStdString(m_selection.UnitText()));
}

// Schedules a repaint of the viewport, which makes drawCell read m_selection again. Handlers that
// change the chosen lines or the range call it last.
void TSelectCutLineForm::Repaint() {
    ListGrid->viewport()->update();
}

// Runs on a user's click and switches the selection kind together with the group that belongs to
// it, so that the visible fields match the kind in m_selection.
void TSelectCutLineForm::SelKindGroupClick() {
    const bool distances = SelKindButtons->checkedId() == 1;
    m_selection.kind = distances ? CutLineSelection::ByDistances : CutLineSelection::ByNumbers;
    SelDistancesGroup->setEnabled(distances);
    SelDistancesGroup->setVisible(distances);
    SelectNumbersGroup->setEnabled(!distances);
    SelectNumbersGroup->setVisible(!distances);
}

void TSelectCutLineForm::ListGridDblClick() {
    m_selection.Toggle(ListGrid->Selection().top - 1);
    Repaint();
}

void TSelectCutLineForm::SelectLinesItemClick() {
    const PLATFORM::GridRect r = ListGrid->Selection();
    m_selection.ChooseLines(r.top - 1, r.bottom - 1);
    Repaint();
}

void TSelectCutLineForm::RemoSelLinesItemClick() {
    const PLATFORM::GridRect r = ListGrid->Selection();
    m_selection.DropLines(r.top - 1, r.bottom - 1);
    Repaint();
}

void TSelectCutLineForm::SelectAllButtonClick() {
    m_selection.ChooseAll();
    Repaint();
}

void TSelectCutLineForm::RemoveAllButtonClick() {
    m_selection.DropAll();
    Repaint();
}

void TSelectCutLineForm::AddSelButtonClick() {
    m_selection.Add();
    Repaint();
}

void TSelectCutLineForm::ExchangeSelButtonClick() {
    m_selection.Exchange();
    Repaint();
}

// Copies a value into the twin spin box without starting its handler. While the guard is false,
// BeginChanged and EndChanged return at once; otherwise the twin would write to the selection
// again and mirror back. setValue emits its signal directly, so the guard can be raised again
// right after it.
void TSelectCutLineForm::Mirror(QSpinBox * spin, int value) {
    m_mirrorGuard = false;
    spin->setValue(value);
    m_mirrorGuard = true;
}

// Applied to both End boxes, so that the limit is the same in whichever group is visible.
void TSelectCutLineForm::SetEndMinimum(int minimum) {
    EndSpin->setMinimum(minimum);
    EndSpin2->setMinimum(minimum);
}

void TSelectCutLineForm::SetBeginMaximum(int maximum) {
    BeginSpin->setMaximum(maximum);
    BeginSpin2->setMaximum(maximum);
}

// Common handler of the two Begin boxes: spin is the one that changed, twin the one in the other
// group. The new value goes to the selection first, and the twin and the limits are then taken
// from what the selection holds, not from the spin box.
void TSelectCutLineForm::BeginChanged(QSpinBox * spin, QSpinBox * twin) {
    if (!m_mirrorGuard)
        return;
    m_selection.SetBegin(spin->value());
    Mirror(twin, m_selection.begin());
    // End has to stay at least two lines past Begin: with Begin at 4, the End boxes accept nothing
    // below 6.
    SetEndMinimum(m_selection.begin() + 2);
    // The largest step depends on the range. If the current step exceeds the new maximum, QSpinBox
    // lowers it and signals the change, so NumberSpinChange passes the reduced step on to the
    // selection.
    NumberSpin->setMaximum(m_selection.StepMaximum());
    Repaint();
}

// Counterpart of BeginChanged for the upper end: the limit it moves is the maximum of the Begin
// boxes, so End at 7 lets Begin go no higher than 5.
void TSelectCutLineForm::EndChanged(QSpinBox * spin, QSpinBox * twin) {
    if (!m_mirrorGuard)
        return;
    m_selection.SetEnd(spin->value());
    Mirror(twin, m_selection.end());
    SetBeginMaximum(m_selection.end() - 2);
    NumberSpin->setMaximum(m_selection.StepMaximum());
    Repaint();
}

void TSelectCutLineForm::BeginSpinChange() { BeginChanged(BeginSpin, BeginSpin2); }
void TSelectCutLineForm::BeginSpin2Change() { BeginChanged(BeginSpin2, BeginSpin); }
void TSelectCutLineForm::EndSpinChange() { EndChanged(EndSpin, EndSpin2); }
void TSelectCutLineForm::EndSpin2Change() { EndChanged(EndSpin2, EndSpin); }

// The step has no twin box and changes nothing that the grid draws, so it needs neither the guard
// nor a repaint.
void TSelectCutLineForm::NumberSpinChange() {
    m_selection.SetStep(NumberSpin->value());
}

void TSelectCutLineForm::SelectRangeItemClick() {
    const PLATFORM::GridRect r = ListGrid->Selection();
    if (r.bottom - r.top < 3)
        return;
    const int begin = r.top - 1, end = r.bottom - 1;
    m_selection.SetBegin(begin);
    m_selection.SetEnd(end);
    BeginSpin->setValue(begin);
    BeginSpin2->setValue(begin);
    SetEndMinimum(begin + 2);
    EndSpin->setValue(end);
    EndSpin2->setValue(end);
    SetBeginMaximum(end - 2);
    NumberSpin->setMaximum(m_selection.StepMaximum());
    Repaint();
}

// Sets the range back to all lines, with the limits Execute gives for the same number of lines.
// With 10 lines end is 9, so the step may reach 8 and Begin may reach 7.
void TSelectCutLineForm::SelectWholeRangeItemClick() {
    const int end = m_selection.LineCount() - 1;
    m_selection.SetBegin(0);
    m_selection.SetEnd(end);
    NumberSpin->setMaximum(end - 1);
    for (auto pair : {std::make_pair(BeginSpin, EndSpin), std::make_pair(BeginSpin2, EndSpin2)}) {
        // The limits are set before the values because setValue clamps to the current range: a
        // Begin maximum left over from a narrower range must be lifted first. The spin handlers
        // are active here, so a changed value is also mirrored into the other pair.
        pair.first->setMaximum(end - 2);
        pair.first->setMinimum(0);
        pair.first->setValue(0);
        pair.second->setMaximum(end);
        pair.second->setMinimum(1);
        pair.second->setValue(end);
    }
    Repaint();
}

void TSelectCutLineForm::DistanceEditExit() {
    // Read before the new text is tried, so that a rejected entry can be replaced by the distance
    // that was valid until then.
    const double previous = m_selection.distance();
    if (!m_selection.SetDistanceText(DistanceEdit->text().toStdString()))
        DistanceEdit->setText(QString::fromStdString(PLATFORM::formatValue(previous, true)));
}

// Shared end of both conversion buttons; toLines picks single lines over a 3D chart.
void TSelectCutLineForm::Convert(bool toLines) {
    if (m_selection.Chosen().empty()) {
        // Answering no closes the dialog with mrCancel. Answering yes leaves it open, so that
        // lines can still be chosen; in neither case is a request sent.
        if (!m_boxes.yesNoDialog("Confirmation", "No lines selected !\nDo you want to proceed ?"))
            closeWith(PLATFORM::mrCancel);
        return;
    }
    if (m_window != nullptr && m_profile != nullptr) {
        // The request names the data set by its id and is handed to the window before the dialog
        // closes, while the profile given to Execute is still in use. With no window nothing is
        // created, and the dialog still closes with mrOk.
        const TCut3DInfoStruct request = m_selection.Request(m_profile->id());
        if (toLines)
            m_window->CreateProfileCutLines(request);
        else
            m_window->CreateProfileCutChart(request);
    }
    closeWith(PLATFORM::mrOk);
}

void TSelectCutLineForm::CreateLinesButtonClick() { Convert(true); }
void TSelectCutLineForm::Create3DchartButtonClick() { Convert(false); }
void TSelectCutLineForm::CancelButtonClick() { closeWith(PLATFORM::mrCancel); }
