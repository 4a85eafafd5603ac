/*
 * Builds and runs a modal dialog in which the user edits vertical and horizontal chart lines on
 * two tabs of the same make. The line data lives in a LineListEditor. The dialog copies values
 * between that editor, a grid per tab and three edits per tab, and most slots are one-line
 * wrappers that pass a sheet to a shared method. Execute opens the editor, fills the controls,
 * runs the dialog and then finishes or cancels the editing. After the editor's lines change,
 * FillGrids rebuilds the grids, and readSelection copies the selected row into the edits and the
 * editor's pending values. Width and colour controls are shared by both tabs, so m_active tells a
 * user's change from one made by code.
 */
#include "post_processor/styling/TInsertLineForm.h"

#include <string>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Path.h"
#include "base/StringUtils.h"
#include "platform/NumberText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/styling/ColourBoxWithNone.h"

using namespace PLATFORM;

namespace {

const char * const LineListFilter = "Line List Files| *.lid";

QLineEdit * valueEdit(QWidget * parent, const char * name) {
    QLineEdit * e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Auto-default is switched off because Enter is used to end an entry in an edit; a dialog's
// auto-default button could take that same key as a press.
QPushButton * button(QWidget * parent, const char * name, const char * text) {
    QPushButton * b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Row 0 is the fixed heading row and column 0 the fixed index column, so lines start at row 1. Two
// rows are the smallest grid: the heading and one blank row.
StringGrid * lineGrid(QWidget * parent, const char * name) {
    StringGrid * g = new StringGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->SetColCount(4);
    g->SetRowCount(2);
    g->SetOptions(StringGrid::bit(StringGrid::goFixedVertLine) | StringGrid::bit(StringGrid::goFixedHorzLine)
                  | StringGrid::bit(StringGrid::goVertLine) | StringGrid::bit(StringGrid::goHorzLine)
                  | StringGrid::bit(StringGrid::goRowSelect));
    const int widths[4] = { 24, 108, 100, 95 };
    for (int c = 0; c < 4; ++c)
        g->SetColWidth(c, widths[c]);
    g->setMinimumWidth(24 + 108 + 100 + 95 + 24);
    return g;
}

/*! The value as the edits show a stored one. */
QString shown(double value) {
    // Four digits of precision are asked for here, while the grid cells use FloatToStr. An edit
    // refilled by showValue can therefore show a shorter number than the grid does for the same
    // line.
    return QString::fromStdString(FloatToStrF(value, ffGeneral, 4, 2));
}

/*! The widgets of one sheet. */
struct SheetWidgets {
    QWidget *     page;
    QLabel *      labels[3];
    QLineEdit *   edits[3];     ///< position, begin, end
    QCheckBox *   box;
    StringGrid *  grid;
    QPushButton * buttons[4];   ///< insert, move, delete, delete all
};

/*! What tells the two sheets apart: object names and label texts. */
struct SheetNames {
    const char * page;
    const char * labels[3];
    const char * labelTexts[3];
    const char * edits[3];
    const char * box;
    const char * grid;
    const char * buttons[4];
};

/*! One sheet: three labelled edits, the max-length box, the grid and its buttons. */
SheetWidgets sheetPage(QTabWidget * pages, const SheetNames & n) {
    // The page gets its parent here but is not yet a tab; the constructor adds it. The order
    // inside the arrays matters: edits run position, begin, end, and the constructor hands out the
    // pointers by index.
    SheetWidgets w;
    w.page = new QWidget(pages);
    w.page->setObjectName(QString::fromLatin1(n.page));
    QGridLayout * values = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        w.labels[i] = new QLabel(QString::fromLatin1(n.labelTexts[i]), w.page);
        w.labels[i]->setObjectName(QString::fromLatin1(n.labels[i]));
        w.edits[i] = valueEdit(w.page, n.edits[i]);
        values->addWidget(w.labels[i], 0, i);
        values->addWidget(w.edits[i], 1, i);
    }
    w.box = new QCheckBox(QStringLiteral("Set max Length"), w.page);
    w.box->setObjectName(QString::fromLatin1(n.box));
    values->addWidget(w.box, 1, 3);
    w.grid = lineGrid(w.page, n.grid);
    const char * const texts[4] = { "Insert", "Move", "Delete", "DeleteAll" };
    QVBoxLayout * column = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        w.buttons[i] = button(w.page, n.buttons[i], texts[i]);
        column->addWidget(w.buttons[i]);
    }
    column->addStretch(1);
    QHBoxLayout * lower = new QHBoxLayout;
    lower->addWidget(w.grid, 1);
    lower->addLayout(column);
    QVBoxLayout * layout = new QVBoxLayout(w.page);
    layout->addLayout(values);
    layout->addLayout(lower, 1);
    return w;
}

} // namespace

TInsertLineForm::TInsertLineForm(QWidget * owner, DimDataManager * dataManager, ModalRunner & runner,
                                 FileDialogs & files, MessageBoxes & boxes) :
    ModalForm(owner),
    m_runner(runner),
    m_files(files),
    m_boxes(boxes),
    m_editor(dataManager)
{
    // Enter in any entry takes its value: the dialog works with its values while open
    setTakesValuesLive(true);
    setObjectName(QStringLiteral("InsertLineForm"));
    setWindowTitle(QStringLiteral("Insert Lines"));
    InsertPageControl = new QTabWidget(this);
    InsertPageControl->setObjectName(QStringLiteral("InsertPageControl"));

    // The braces fill SheetNames in member order, so a name moved within them ends up on another
    // widget. The object names are the same as the member names that receive the pointers below.
    const SheetWidgets v = sheetPage(
        InsertPageControl,
        { "VerticalSheet", { "Label4", "Label5", "Label6" }, { "X Position Selection", "Y Begin", "Y End" },
          { "XPosEdit", "YBeginEdit", "YEndEdit" }, "VertSetMaxLengthCheck", "VerticalShowGrid",
          { "InsertVertButton", "MoveVertButton", "DeleteVertButton", "DeleteAllVertButton" } });
    VerticalSheet = v.page;
    Label4 = v.labels[0], Label5 = v.labels[1], Label6 = v.labels[2];
    XPosEdit = v.edits[0], YBeginEdit = v.edits[1], YEndEdit = v.edits[2];
    VertSetMaxLengthCheck = v.box;
    VerticalShowGrid = v.grid;
    InsertVertButton = v.buttons[0], MoveVertButton = v.buttons[1];
    DeleteVertButton = v.buttons[2], DeleteAllVertButton = v.buttons[3];
    // The horizontal sheet swaps the axes: its position is a Y value and its begin and end are X
    // values. Its labels are numbered 3, 1, 2, so the assignments below follow the array order and
    // not the numbers.
    const SheetWidgets h = sheetPage(
        InsertPageControl,
        { "HorizontalSheet", { "Label3", "Label1", "Label2" }, { "Y Position Selection", "X Begin", "X End" },
          { "YPosEdit", "XBeginEdit", "XEndEdit" }, "HorizSetMaxLengthCheck", "HorizShowGrid",
          { "InsertHorizButton", "MoveHorizButton", "DeleteHorizButton", "DeleteAllHorizButton" } });
    HorizontalSheet = h.page;
    Label3 = h.labels[0], Label1 = h.labels[1], Label2 = h.labels[2];
    YPosEdit = h.edits[0], XBeginEdit = h.edits[1], XEndEdit = h.edits[2];
    HorizSetMaxLengthCheck = h.box;
    HorizShowGrid = h.grid;
    InsertHorizButton = h.buttons[0], MoveHorizButton = h.buttons[1];
    DeleteHorizButton = h.buttons[2], DeleteAllHorizButton = h.buttons[3];
    LineStyleSheet = new QWidget(InsertPageControl);
    LineStyleSheet->setObjectName(QStringLiteral("LineStyleSheet"));
    InsertPageControl->addTab(VerticalSheet, QStringLiteral("Vertical"));
    InsertPageControl->addTab(HorizontalSheet, QStringLiteral("Horizontal"));
    InsertPageControl->addTab(LineStyleSheet, QStringLiteral("Line Style"));
    // The third page exists but its tab is hidden. The index 2 depends on the order of the three
    // addTab calls above.
    InsertPageControl->setTabVisible(2, false);

    GroupBox1 = new QGroupBox(QStringLiteral("Line Properties"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lbl_1 = new QLabel(QStringLiteral("Width"), GroupBox1);
    lbl_1->setObjectName(QStringLiteral("lbl_1"));
    spedt_LineWidth = new QSpinBox(GroupBox1);
    spedt_LineWidth->setObjectName(QStringLiteral("spedt_LineWidth"));
    // The spin box clamps to this range, also when code sets it: a line of width 6 would be shown
    // as 4. readSelection mutes the change handler, so showing such a line does not alter it.
    spedt_LineWidth->setRange(1, 4);
    spedt_LineWidth->setValue(1);
    lbl_2 = new QLabel(QStringLiteral("Color"), GroupBox1);
    lbl_2->setObjectName(QStringLiteral("lbl_2"));
    clrbx_col = new ColourBoxWithNone(GroupBox1);
    clrbx_col->setObjectName(QStringLiteral("clrbx_col"));
    clrbx_col->setSelectedColour(clBlack);
    QHBoxLayout * properties = new QHBoxLayout(GroupBox1);
    properties->addWidget(lbl_1);
    properties->addWidget(spedt_LineWidth);
    properties->addSpacing(16);
    properties->addWidget(lbl_2);
    properties->addWidget(clrbx_col, 1);

    OkButton = button(this, "OkButton", "Ok");
    CancelButton = button(this, "CancelButton", "Cancel");
    SaveButton = button(this, "SaveButton", "Save");
    LoadButton = button(this, "LoadButton", "Load");

    QHBoxLayout * lower = new QHBoxLayout;
    lower->addWidget(GroupBox1, 1);
    QGridLayout * buttons = new QGridLayout;
    buttons->addWidget(SaveButton, 0, 0);
    buttons->addWidget(LoadButton, 0, 1);
    buttons->addWidget(OkButton, 1, 0);
    buttons->addWidget(CancelButton, 1, 1);
    lower->addLayout(buttons);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(InsertPageControl, 1);
    layout->addLayout(lower);
    resize(610, 475);

    // a value counts when its entry ends: Enter or leaving the edit
    const struct {
        QLineEdit * edit;
        void (TInsertLineForm::*handler)();
    } exits[] = {
        { XPosEdit, &TInsertLineForm::XPosEditExit },     { YBeginEdit, &TInsertLineForm::YBeginEditExit },
        { YEndEdit, &TInsertLineForm::YEndEditExit },     { YPosEdit, &TInsertLineForm::YPosEditExit },
        { XBeginEdit, &TInsertLineForm::XBeginEditExit }, { XEndEdit, &TInsertLineForm::XEndEditExit },
    };
    // editingFinished is not emitted by setText, so the form can refill an edit without running
    // its exit handler.
    for (const auto & e : exits)
        connect(e.edit, &QLineEdit::editingFinished, this, e.handler);
    for (const auto & e : exits)
        PLATFORM::EnterKeyFocus::install(e.edit, CancelButton);
    // The clicked signal is used rather than toggled because setChecked does not emit it. Execute
    // and readSelection can thus set the box without changing the range through maxLengthClicked.
    connect(VertSetMaxLengthCheck, &QCheckBox::clicked, this, [this] { VertSetMaxLengthCheckClick(); });
    connect(HorizSetMaxLengthCheck, &QCheckBox::clicked, this, [this] { HorizSetMaxLengthCheckClick(); });
    connect(InsertVertButton, &QPushButton::clicked, this, [this] { InsertVertButtonClick(); });
    connect(InsertHorizButton, &QPushButton::clicked, this, [this] { InsertHorizButtonClick(); });
    connect(MoveVertButton, &QPushButton::clicked, this, [this] { MoveVertButtonClick(); });
    connect(MoveHorizButton, &QPushButton::clicked, this, [this] { MoveHorizButtonClick(); });
    connect(DeleteVertButton, &QPushButton::clicked, this, [this] { DeleteVertButtonClick(); });
    connect(DeleteHorizButton, &QPushButton::clicked, this, [this] { DeleteHorizButtonClick(); });
    connect(DeleteAllVertButton, &QPushButton::clicked, this, [this] { DeleteAllVertButtonClick(); });
    connect(DeleteAllHorizButton, &QPushButton::clicked, this, [this] { DeleteAllHorizButtonClick(); });
    connect(InsertPageControl, &QTabWidget::currentChanged, this, [this] { InsertPageControlChange(); });
    VerticalShowGrid->OnClick = [this](StringGrid &) { ReadVerticalSelection(); };
    HorizShowGrid->OnClick = [this](StringGrid &) { ReadHorizontalSelection(); };
    // Unlike the clicked signals, valueChanged also fires when code sets a new value.
    // lineLookChanged tests m_active for this reason.
    connect(spedt_LineWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { spedt_LineWidthChange(); });
    connect(clrbx_col, &ColourBoxWithNone::colourChanged, this, [this] { clrbx_colChange(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(LoadButton, &QPushButton::clicked, this, [this] { LoadButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { closeWith(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { closeWith(mrCancel); });
}

// Maps a sheet to its widgets so that the shared methods need no branch per orientation. The edits
// are in the order of LineListEditor::Field, which lets callers index them with a field.
TInsertLineForm::SheetControls TInsertLineForm::controls(Sheet s) const {
    if (s == LineListEditor::Vertical)
        return { { XPosEdit, YBeginEdit, YEndEdit }, VertSetMaxLengthCheck, VerticalShowGrid };
    return { { YPosEdit, XBeginEdit, XEndEdit }, HorizSetMaxLengthCheck, HorizShowGrid };
}

// A page other than HorizontalSheet counts as vertical, the hidden style page included. Code that
// must treat that page differently has to test for it first, as InsertPageControlChange does.
TInsertLineForm::Sheet TInsertLineForm::activeSheet() const {
    return InsertPageControl->currentWidget() == HorizontalSheet ? LineListEditor::Horizontal
                                                                 : LineListEditor::Vertical;
}

// The form object can be run repeatedly, so controls are reset on entry. m_active stays false
// until the controls are filled; otherwise setting the width or colour would be taken as a user's
// edit of the selected line.
bool TInsertLineForm::Execute(ChartModel * chart, std::vector<KX::Chart2DLine> & lines) {
    m_active = false;
    m_editor.open(chart, lines);
    for (Sheet s : { LineListEditor::Vertical, LineListEditor::Horizontal }) {
        const SheetControls c = controls(s);
        for (QLineEdit * e : c.edits)
            e->clear();
        c.maxLength->setChecked(false);
        c.grid->SetRowCount(2);
        // the first line of the sheet shows its range and max-length flag
        if (!m_editor.sheet(s).lines.empty()) {
            c.maxLength->setChecked(m_editor.sheet(s).maxLength);
            showValue(s, LineListEditor::Begin);
            showValue(s, LineListEditor::End);
        }
    }
    if (!lines.empty())
        FillGrids();
    // Signals are blocked because a change of tab would run InsertPageControlChange and read a
    // selection before the row has been set below.
    InsertPageControl->blockSignals(true);
    InsertPageControl->setCurrentWidget(VerticalSheet);
    InsertPageControl->blockSignals(false);
    selectRow(LineListEditor::Vertical, 1);
    // The vertical sheet is read last on purpose: both reads write the shared width and colour
    // controls, and the vertical tab is the one in front when the dialog opens.
    ReadHorizontalSelection();
    ReadVerticalSelection();
    m_active = true;
    // A result other than mrOk, such as closing by Cancel, drops the edits through the editor.
    // After mrOk, the return value is what finish reports, so OK alone does not mean true.
    if (m_runner.run(*this) != mrOk) {
        m_editor.cancel();
        return false;
    }
    return m_editor.finish(lines);
}

// Rebuilds a grid from the editor's list and puts the selection back on the editor's remembered
// row. It leaves the edits alone, so callers that need them to follow must call readSelection
// afterwards.
void TInsertLineForm::fillGrid(Sheet s) {
    StringGrid * grid = controls(s).grid;
    const std::vector<KX::Chart2DLine> & list = m_editor.sheet(s).lines;
    // Cells are emptied over the old row count, before resizing, so that texts of removed lines do
    // not linger in the rows that remain.
    for (int r = 0; r < grid->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            grid->SetCells(c, r, std::string());
    // Two extra rows hold the heading and a blank row at the end. With three lines the grid has
    // five rows: lines in rows 1 to 3 and row 4 blank, for starting a new line.
    grid->SetRowCount(static_cast<int>(list.size()) + 2);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // The index shown counts from 0 while the rows count from 1, so the line in row 1 is
        // labelled 0.
        grid->SetCells(0, row, std::to_string(i));
        grid->SetCells(1, row, FloatToStr(list[i].position));
        grid->SetCells(2, row, FloatToStr(list[i].firstEnd));
        grid->SetCells(3, row, FloatToStr(list[i].secondEnd));
    }
    selectRow(s, m_editor.sheet(s).selectedRow);
}

void TInsertLineForm::FillGrids() {
    fillGrid(LineListEditor::Horizontal);
    fillGrid(LineListEditor::Vertical);
}

void TInsertLineForm::selectRow(Sheet s, int row) {
    StringGrid * grid = controls(s).grid;
    // The heading row and rows past the end are ignored, which leaves the current selection as it
    // was. A remembered row may lie outside a grid that has since shrunk.
    if (row >= 1 && row < grid->RowCount())
        grid->setCurrentCell(row, 1);
}

int TInsertLineForm::gridRow(Sheet s) const {
    return controls(s).grid->Selection().top;
}

void TInsertLineForm::ReadVerticalSelection() { readSelection(LineListEditor::Vertical); }
void TInsertLineForm::ReadHorizontalSelection() { readSelection(LineListEditor::Horizontal); }

// Copies the selected row into the edits, the pending values in the editor and the shared look
// controls. A selection above row 1 is no line row, and nothing is changed then.
void TInsertLineForm::readSelection(Sheet s) {
    const SheetControls c = controls(s);
    const int row = gridRow(s);
    if (row < 1)
        return;
    LineListEditor::SheetState & state = m_editor.sheet(s);
    state.selectedRow = row;
    // The edits are about to be overwritten, so a refused entry from before no longer says
    // anything about their contents and must not block the next Insert.
    for (std::string & text : m_refused[s])
        text.clear();
    // The flag is taken from a real line only. On the blank last row the sheet keeps its previous
    // flag, so a new line starts with the same max-length setting. Row 2 reads lines[1], as row 0
    // is the heading.
    if (row + 1 < c.grid->RowCount() && m_editor.rowHoldsLine(s, row))
        state.maxLength = state.lines[static_cast<std::size_t>(row - 1)].fullRange;
    c.maxLength->setChecked(state.maxLength);
    c.edits[1]->setEnabled(!state.maxLength);
    c.edits[2]->setEnabled(!state.maxLength);
    for (int f = 0; f < 3; ++f) {
        // Column 0 is the index, so field f sits in column f + 1: position in 1, begin in 2, end
        // in 3.
        const std::string text = c.grid->Cells(f + 1, row);
        c.edits[f]->setText(QString::fromStdString(text));
        // the grid's texts are the dialog's own numbers; an empty cell is 0
        double value = 0.0;
        if (!text.empty()) {
            try {
                value = ZBL::string2val<double>(text);
            } catch (const ZBL::Exception &) {
            }
        }
        // The editor's pending value is set together with the edit's text, so that Insert and Move
        // work from the row just shown. On the blank row the edits become empty and the values 0;
        // editsFilled then holds back Insert until the edits have text.
        state.value(static_cast<LineListEditor::Field>(f)) = value;
    }
    // The old state is saved and restored instead of being set to true, because Execute calls this
    // while m_active is still false. Without muting, showing a line's width would call
    // lineLookChanged, which writes to the selected line and reads the selection again.
    const bool active = m_active;
    m_active = false;
    if (m_editor.rowHoldsLine(s, row)) {
        const KX::Chart2DLine & line = state.lines[static_cast<std::size_t>(row - 1)];
        spedt_LineWidth->setValue(line.width);
        clrbx_col->setSelectedColour(line.colour);
    }
    else {
        // A row without a line shows width 1 and black, the same start values as in the
        // constructor; insertLine takes the look from these controls.
        spedt_LineWidth->setValue(1);
        clrbx_col->setSelectedColour(clBlack);
    }
    m_active = active;
}

void TInsertLineForm::showValue(Sheet s, LineListEditor::Field f) {
    controls(s).edits[f]->setText(shown(m_editor.sheet(s).value(f)));
}

// Passes an edit's text to the editor and updates the display by its answer. Example: with 5
// stored, typing "abc" is refused, the edit shows 5 again and "abc" is remembered. The next Insert
// then reports "abc" and makes no line; entering a new number such as 7 lifts the hold first.
void TInsertLineForm::enterValue(Sheet s, LineListEditor::Field f) {
    const std::string text = controls(s).edits[f]->text().toStdString();
    const LineListEditor::Entry entry = m_editor.enter(s, f, text);
    // An edit left with no number shows its stored value again; the next
    // Insert or Move is held back, so that it does not make a line of that
    // value without a word. Only a new value ends the hold: the shown value
    // entered again (a second end of the same entry) is no answer.
    if (entry == LineListEditor::Refused && !ZBL::trim_copy(text, " \t").empty())
        m_refused[s][f] = ZBL::trim_copy(text, " \t");
    else if (entry == LineListEditor::Stored)
        m_refused[s][f].clear();
    switch (entry) {
    case LineListEditor::Refused:
        showValue(s, f);
        break;
    case LineListEditor::Stored:
        // With max length on, begin and end are disabled and the user cannot fill them. On the
        // blank row they are empty, so they are filled here once a position is stored; otherwise
        // editsFilled would keep refusing the Insert.
        if (f == LineListEditor::Position && m_editor.sheet(s).maxLength) {
            showValue(s, LineListEditor::Begin);
            showValue(s, LineListEditor::End);
        }
        break;
    default:
        break;
    }
}

void TInsertLineForm::XPosEditExit() { enterValue(LineListEditor::Vertical, LineListEditor::Position); }
void TInsertLineForm::YBeginEditExit() { enterValue(LineListEditor::Vertical, LineListEditor::Begin); }
void TInsertLineForm::YEndEditExit() { enterValue(LineListEditor::Vertical, LineListEditor::End); }
void TInsertLineForm::YPosEditExit() { enterValue(LineListEditor::Horizontal, LineListEditor::Position); }
void TInsertLineForm::XBeginEditExit() { enterValue(LineListEditor::Horizontal, LineListEditor::Begin); }
void TInsertLineForm::XEndEditExit() { enterValue(LineListEditor::Horizontal, LineListEditor::End); }

void TInsertLineForm::maxLengthClicked(Sheet s) {
    const SheetControls c = controls(s);
    const bool on = c.maxLength->isChecked();
    // The editor is told first, since the two edits below show the range it holds after the
    // change. Switching the flag off leaves their texts as they are and merely enables them again.
    m_editor.setMaxLength(s, on);
    if (on) {
        showValue(s, LineListEditor::Begin);
        showValue(s, LineListEditor::End);
    }
    c.edits[1]->setEnabled(!on);
    c.edits[2]->setEnabled(!on);
}

void TInsertLineForm::VertSetMaxLengthCheckClick() { maxLengthClicked(LineListEditor::Vertical); }
void TInsertLineForm::HorizSetMaxLengthCheckClick() { maxLengthClicked(LineListEditor::Horizontal); }

bool TInsertLineForm::editsFilled(Sheet s) const {
    for (QLineEdit * e : controls(s).edits)
        if (e->text().trimmed().isEmpty())
            return false;
    return true;
}

// Reports the first refused text in the order position, begin, end, but clears the three together.
// Pressing the button a second time therefore goes through with the values then shown.
bool TInsertLineForm::noEntryRefused(Sheet s) {
    std::string refused;
    for (std::string & text : m_refused[s]) {
        if (refused.empty())
            refused = text;
        text.clear();
    }
    if (refused.empty())
        return true;
    showError("\"" + refused + "\" is no number.\nThe field shows its value again; no line was made.");
    return false;
}

void TInsertLineForm::insertLine(Sheet s) {
    // The order of the tests matters: while an edit is empty, noEntryRefused is not reached, so a
    // pending refusal is neither shown nor cleared.
    if (!editsFilled(s) || !noEntryRefused(s))
        return;
    m_editor.insert(s, clrbx_col->selectedColour(), spedt_LineWidth->value());
    // Begin and end are shown again from the editor, so the edits match the values it holds after
    // the insert.
    showValue(s, LineListEditor::Begin);
    showValue(s, LineListEditor::End);
    FillGrids();
}

void TInsertLineForm::moveLine(Sheet s) {
    if (!editsFilled(s) || !noEntryRefused(s))
        return;
    // Moving acts on the row selected in the grid. When the editor declines, edits and grids stay
    // untouched. Width and colour are not passed, unlike on insert.
    if (!m_editor.move(s, gridRow(s)))
        return;
    showValue(s, LineListEditor::Begin);
    showValue(s, LineListEditor::End);
    FillGrids();
}

void TInsertLineForm::deleteLine(Sheet s) {
    if (!m_editor.remove(s, gridRow(s)))
        return;
    FillGrids();
    // The selected row may now hold another line or be blank, so edits, pending values and look
    // are read again. This must follow FillGrids, because readSelection takes its numbers from the
    // grid cells.
    readSelection(s);
}

void TInsertLineForm::deleteAll(Sheet s) {
    m_editor.removeAll(s);
    FillGrids();
    readSelection(s);
}

void TInsertLineForm::InsertVertButtonClick() { insertLine(LineListEditor::Vertical); }
void TInsertLineForm::InsertHorizButtonClick() { insertLine(LineListEditor::Horizontal); }
void TInsertLineForm::MoveVertButtonClick() { moveLine(LineListEditor::Vertical); }
void TInsertLineForm::MoveHorizButtonClick() { moveLine(LineListEditor::Horizontal); }
void TInsertLineForm::DeleteVertButtonClick() { deleteLine(LineListEditor::Vertical); }
void TInsertLineForm::DeleteHorizButtonClick() { deleteLine(LineListEditor::Horizontal); }
void TInsertLineForm::DeleteAllVertButtonClick() { deleteAll(LineListEditor::Vertical); }
void TInsertLineForm::DeleteAllHorizButtonClick() { deleteAll(LineListEditor::Horizontal); }

void TInsertLineForm::InsertPageControlChange() {
    // This test has to come before activeSheet, which would report the style page as vertical.
    if (InsertPageControl->currentWidget() == LineStyleSheet)
        return;
    const Sheet s = activeSheet();
    selectRow(s, m_editor.sheet(s).selectedRow);
    // The look controls still show the line of the sheet just left. Reading the new sheet's row
    // stops the next width or colour change from starting at the wrong values.
    readSelection(s);
}

// Handles both look controls; the flag says which one the user changed, and that property alone is
// written to the selected line of the visible sheet.
void TInsertLineForm::lineLookChanged(bool width) {
    if (!m_active)
        return;
    const Sheet s = activeSheet();
    const int row = gridRow(s);
    const bool changed = width ? m_editor.setWidth(s, row, spedt_LineWidth->value())
                               : m_editor.setColour(s, row, clrbx_col->selectedColour());
    // When the setter reports no change, the selection is not read again. The chosen width or
    // colour then stays in its control, where the next Insert picks it up.
    if (changed)
        readSelection(s);
    m_editor.applyWhenChanged();
}

void TInsertLineForm::spedt_LineWidthChange() { lineLookChanged(true); }
void TInsertLineForm::clrbx_colChange() { lineLookChanged(false); }

void TInsertLineForm::SaveButtonClick() {
    FileDialogOptions options;
    options.defaultExt = "lid";
    options.fileName = m_fileName;
    options.filter = LineListFilter;
    options.title = "Save Line List File";
    options.initialDir = m_folder;
    const FileDialogResult chosen = m_files.saveFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    const ZBL::Path file(chosen.file());
    // Folder and name are kept before saving, so the next dialog starts from this choice even if
    // the save fails. For "/data/a.lid" they become "/data" and "a.lid".
    m_folder = file.parentPath().str();
    m_fileName = file.filename().str();
    std::string error;
    if (!m_editor.save(file, error))
        showError(error);
}

void TInsertLineForm::LoadButtonClick() {
    FileDialogOptions options;
    options.defaultExt = "lid";
    options.fileName = "*.lid";
    options.filter = LineListFilter;
    // Loading starts in the folder of the last save but does not change it, nor the file name
    // offered for the next save.
    options.initialDir = m_folder;
    options.title = "Open Line List File";
    const FileDialogResult chosen = m_files.openFile(options);
    if (!chosen.accepted || chosen.file().empty())
        return;
    std::string error;
    const bool ok = m_editor.load(ZBL::Path(chosen.file()), error);
    // The display is rebuilt whether or not loading succeeded, and before the error box opens, so
    // the grids match the editor's state behind the message. The other sheet's edits are read when
    // its tab is opened.
    FillGrids();
    readSelection(activeSheet());
    if (!ok)
        showError(error);
}

void TInsertLineForm::showError(const std::string & text) {
    m_boxes.messageDlg(text, MsgDlgType::Error, mbOK);
}
