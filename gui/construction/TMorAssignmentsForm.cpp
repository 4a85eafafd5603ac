/*
 * Shows the current project's assignments as a filtered list and lets the user change or remove
 * the selected ones. Refilling the list copies the matching records into shownAssignments, and a
 * table row is an index into that copy, so the two must be renewed together. The info group is
 * filled from one of these records. Edits hand a copy of the current record to
 * AssignmentsListModel, together with the project, the view hooks and the undo list. Changes made
 * by the program run under a DenyEvent, so that they are not taken for the user's clicks.
 */
#include "gui/construction/TMorAssignmentsForm.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorGuiHelpers.h"
#include "platform/gui/RangeSelectTable.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/common/MainWindowLink.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorAssignmentsForm * MorAssignmentsForm = nullptr;

namespace {

/*! Set while the list or the side boxes are changed by the program: their
    click handlers then ignore the events. */
int denyEvents = 0;

// A counter instead of a flag lets these scopes nest: filterComboChange holds one while selectRows
// opens a second, and the handlers stay muted until the outer one ends. Copying is ruled out
// because a copy would count down without having counted up.
class DenyEvent {
public:
    DenyEvent() { ++denyEvents; }
    ~DenyEvent() { --denyEvents; }
    DenyEvent(const DenyEvent &) = delete;
    DenyEvent & operator=(const DenyEvent &) = delete;
};

/*! Paints the rows in the list's colours, the text 1 pixel in from the
    cell's corner. */
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const TMorAssignmentsForm & form, QObject * parent) : QStyledItemDelegate(parent), m_form(form) {}

    void paint(QPainter * painter, const QStyleOptionViewItem & option, const QModelIndex & index) const override {
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        // The second argument is true when no assignment is shown and the only row holds a
        // substitute text. It is read at each painting, so the colours follow the list without any
        // notice to the delegate.
        const AssignmentsListModel::RowColours c =
            AssignmentsListModel::rowColours(selected, m_form.shownAssignments.empty());
        // The painter is shared with the other cells; without save and restore this row's pen
        // would carry over to them.
        painter->save();
        painter->fillRect(option.rect, PLATFORM::toQColor(c.fill));
        painter->setPen(PLATFORM::toQColor(c.text));
        painter->drawText(option.rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    const TMorAssignmentsForm & m_form;
};

// Asked anew on each use, since the current project can change while the form exists. The result
// is null when there is none, which the callers have to test.
MorProject * project() { return currentProject; }

int rowCount(const QTableWidget * grid) { return grid->rowCount(); }

const int MARGIN = 8;   ///< the window's margins around its controls
const int GAP = 6;      ///< between the filter, the grid and the info group
/// the info group's designed width: the window's designed least width less its margins
const int INFO_WIDTH = MorLayoutManager::designSize(486) - 2 * MARGIN;

} // namespace


// The order matters: the controls are created first, then placed by their size hints, then
// connected, and only then is the list filled, because filling it touches nearly every control.
TMorAssignmentsForm::TMorAssignmentsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::ASSIGNMENTS_FORM, "Assignments/Selections",
                MorLayoutManager::designSize(300), 0)
{
    setProperty("helpKeyword", "ViewMorAssignmentsForm");
    PLATFORM::bindHelpKey(this, [this]() { PLATFORM::showApplicationFormHelp(this); });

    filterCombo = new QComboBox(this);
    filterCombo->setObjectName("filterCombo");
    // An empty assignment list gives the entries to start with; updateView replaces them by those
    // of the project.
    for (const std::string & e : AssignmentsListModel::filterEntries(MorAssignments()))
        filterCombo->addItem(PLATFORM::qtText(e));
    filterCombo->setCurrentText("All assignments");

    assignGrid = new PLATFORM::RangeSelectTable(this);
    assignGrid->setObjectName("assignGrid");
    assignGrid->setColumnCount(1);
    assignGrid->horizontalHeader()->setVisible(false);
    assignGrid->verticalHeader()->setVisible(false);
    assignGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    assignGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One unbroken block of rows is what the rest of the form works with, as a top and a bottom
    // row.
    assignGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The bar is always there, so FormResize can subtract its width without asking whether the
    // rows overflow.
    assignGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    assignGrid->setShowGrid(false);
    assignGrid->setItemDelegate(new RowDelegate(*this, assignGrid));
    assignGrid->verticalHeader()->setDefaultSectionSize(assignGrid->fontMetrics().height() + 4);
    // The context menu is made of the actions added to the grid, here the removal.
    assignGrid->setContextMenuPolicy(Qt::ActionsContextMenu);

    eraseAssignment = new QAction("Remove selected assignment(s)", this);
    eraseAssignment->setObjectName("eraseAssignment");
    eraseAssignment->setToolTip("Removes the currently selected assignment(s)");
    eraseAssignment->setStatusTip("Removes the currently selected assignment(s)");
    eraseAssignment->setShortcut(QKeySequence(Qt::Key_Delete));
    // The action belongs to the grid, so the Delete key removes assignments only while the grid
    // has the focus; in the text edits it still deletes characters.
    eraseAssignment->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    assignGrid->addAction(eraseAssignment);

    grp_info = new QGroupBox("Assignment Info", this);
    grp_info->setObjectName("grp_info");
    typeCaption = new QLabel("Selection type", grp_info);
    typeLabel = new QLabel(grp_info);
    typeLabel->setObjectName("typeLabel");
    nameLabel = new QLabel(grp_info);
    nameLabel->setObjectName("nameLabel");
    condTypeCaption = new QLabel("Condition type", grp_info);
    condTypeLabel = new QLabel(grp_info);
    condTypeLabel->setObjectName("condTypeLabel");
    rangeCaption = new QLabel("Selected range", grp_info);
    rangeTopLeftEdit = new QLineEdit(grp_info);
    rangeTopLeftEdit->setObjectName("rangeTopLeftEdit");
    rangeBottomRightEdit = new QLineEdit(grp_info);
    rangeBottomRightEdit->setObjectName("rangeBottomRightEdit");
    locationCaption = new QLabel("Location", grp_info);
    leftCheckBox = new QCheckBox("Left", grp_info);
    rightCheckBox = new QCheckBox("Right", grp_info);
    topCheckBox = new QCheckBox("Top", grp_info);
    bottomCheckBox = new QCheckBox("Bottom", grp_info);
    materialNameCombo = new QComboBox(grp_info);
    materialNameCombo->setObjectName("materialNameCombo");
    renameSearchEdit = new QLineEdit(grp_info);
    renameSearchEdit->setObjectName("renameSearchEdit");
    renameReplaceEdit = new QLineEdit(grp_info);
    renameReplaceEdit->setObjectName("renameReplaceEdit");
    replaceButton = new QPushButton("Replace", grp_info);
    replaceButton->setObjectName("replaceButton");

    QGridLayout * info = new QGridLayout(grp_info);
    info->addWidget(typeCaption, 0, 0);
    info->addWidget(typeLabel, 0, 1, 1, 2);
    info->addWidget(nameLabel, 1, 0, 1, 3);
    info->addWidget(condTypeCaption, 2, 0);
    info->addWidget(condTypeLabel, 2, 1, 1, 2);
    info->addWidget(rangeCaption, 3, 0);
    info->addWidget(rangeTopLeftEdit, 3, 1);
    info->addWidget(rangeBottomRightEdit, 3, 2);
    info->addWidget(locationCaption, 4, 0);
    // the sides in two rows (left and right above top and bottom), so that
    // the group keeps its designed width
    QGridLayout * sides = new QGridLayout;
    sides->addWidget(leftCheckBox, 0, 0);
    sides->addWidget(rightCheckBox, 0, 1);
    sides->addWidget(topCheckBox, 1, 0);
    sides->addWidget(bottomCheckBox, 1, 1);
    info->addLayout(sides, 4, 1, 1, 2);
    // the material list and the two text edits share one place; the list
    // does not widen the group for long material names
    materialNameCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    materialNameCombo->setMinimumContentsLength(8);
    // A hidden widget takes no room in a box layout, so showAssignmentInfo switches between the
    // list and the two edits just by their visibility.
    QHBoxLayout * exchange = new QHBoxLayout;
    exchange->addWidget(materialNameCombo, 2);
    exchange->addWidget(renameSearchEdit, 1);
    exchange->addWidget(renameReplaceEdit, 1);
    info->addLayout(exchange, 5, 0, 1, 2);
    info->addWidget(replaceButton, 5, 2);
    info->setColumnStretch(1, 1);
    info->setColumnStretch(2, 1);

    // The window lays itself out (FormResize); here the design places: the
    // filter at the top, the grid below it, the info group at the bottom.
    // The info group has its designed width (wider only where its controls
    // need more than that), which makes the window's least width.
    m_filterLabel = new QLabel("Filter", this);
    const QSize label = m_filterLabel->sizeHint();
    const QSize combo = filterCombo->sizeHint();
    // The larger width wins, so that a large font cannot squeeze the controls below what they
    // need.
    const QSize infoSize(std::max(INFO_WIDTH, grp_info->minimumSizeHint().width()), grp_info->sizeHint().height());
    // Kept for FormResize, which gives the group this height at every window size and leaves the
    // rest to the grid.
    m_infoHeight = infoSize.height();
    // Centres the label on the filter box: a box 24 pixels high and a label of 16 put it 4 pixels
    // below the margin.
    m_filterLabel->setGeometry(MARGIN, MARGIN + (combo.height() - label.height()) / 2, label.width(), label.height());
    filterCombo->setGeometry(MARGIN + label.width() + GAP, MARGIN, std::max(combo.width(), 120), combo.height());
    m_gridTop = MARGIN + combo.height() + GAP;
    // This height makes the parts add up to the client height below. With a filter box of 24 the
    // grid starts at 38 and is 110 - 24 - 12 = 74 high, so the group starts at 118; its height and
    // the margin of 8 then give the group's height + 126.
    assignGrid->setGeometry(MARGIN, m_gridTop, infoSize.width(), 110 - combo.height() - 2 * GAP);
    grp_info->setGeometry(MARGIN, m_gridTop + assignGrid->height() + GAP, infoSize.width(), m_infoHeight);
    // client size from the info group: its right edge plus the margins, its
    // height plus the margins and 110 pixels; that is also the least size
    const int clientWidth = grp_info->geometry().right() + 1 + MARGIN;
    const int clientHeight = m_infoHeight + 2 * MARGIN + 110;
    setMinimumSize(clientWidth, clientHeight);
    resize(clientWidth, clientHeight);

    // The signal activated comes only from a choice by the user. Code that sets the filter itself
    // must call filterComboChange afterwards, as setFilter and updateView do.
    connect(filterCombo, qOverload<int>(&QComboBox::activated), this, [this]() { filterComboChange(); });
    // This signal is also sent when the program changes the selection, which is why
    // assignGridClick looks at denyEvents.
    connect(assignGrid, &QTableWidget::itemSelectionChanged, this, [this]() { assignGridClick(); });
    connect(eraseAssignment, &QAction::triggered, this, [this]() { eraseAssignmentExecute(); });
    connect(rangeTopLeftEdit, &QLineEdit::editingFinished, this, [this]() { rangeTopLeftEditExit(); });
    connect(rangeBottomRightEdit, &QLineEdit::editingFinished, this, [this]() { rangeBottomRightEditExit(); });
    connect(replaceButton, &QPushButton::clicked, this, [this]() { replaceButtonClick(); });
    for (QCheckBox * c : { leftCheckBox, rightCheckBox, topCheckBox, bottomCheckBox })
        connect(c, &QCheckBox::clicked, this, [this]() { locationCheckBoxChecked(); });

    filterComboChange();
}

// Hooks set on the form take precedence over those of the main window. They are looked up at each
// call, so a later change of m_hooks takes effect at once.
UndoViewHooks & TMorAssignmentsForm::hooks() {
    return m_hooks != nullptr ? *m_hooks : mainViewHooks();
}

std::string TMorAssignmentsForm::filter() const {
    return PLATFORM::modelText(filterCombo->currentText());
}

// Both results stay -1 when nothing is selected. Several ranges are joined to the span around
// them: 2 to 3 and 5 to 5 give 2 to 5.
void TMorAssignmentsForm::selectedRows(int & top, int & bottom) const {
    top = -1;
    bottom = -1;
    for (const QTableWidgetSelectionRange & r : assignGrid->selectedRanges()) {
        top = top < 0 ? r.topRow() : std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
    }
}

// A top row outside the table leaves nothing selected. The bottom row is not checked here, so
// callers must limit it to the table first.
void TMorAssignmentsForm::selectRows(int top, int bottom) {
    DenyEvent deny;
    assignGrid->clearSelection();
    if (top < 0 || top >= rowCount(assignGrid))
        return;
    // The current row has to move along, since the info group and the edits go by it and not by
    // the selection. NoUpdate keeps this step from changing the selection, which the next line
    // sets.
    assignGrid->setCurrentCell(top, 0, QItemSelectionModel::NoUpdate);
    assignGrid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, 0), true);
}

bool TMorAssignmentsForm::currentRecord(MorSelection & record) const {
    const int row = assignGrid->currentRow();
    // The table keeps one row even when no assignment is shown, so a valid table row need not have
    // a record behind it.
    if (row < 0 || row >= static_cast<int>(shownAssignments.size()))
        return false;
    // The caller gets a copy, which stays usable when the list is rebuilt in the course of an
    // edit.
    record = shownAssignments[static_cast<std::size_t>(row)];
    return true;
}


void TMorAssignmentsForm::updateView() {
    MorProject * p = project();
    if (p == nullptr)
        return;
    // The filter is remembered by its text, because the entries depend on the project's
    // assignments and an index could mean another entry after the rebuild.
    const QString remembered = filterCombo->currentText();
    int top = -1;
    int bottom = -1;
    selectedRows(top, bottom);
    {
        DenyEvent deny;
        filterCombo->clear();
        for (const std::string & e : AssignmentsListModel::filterEntries(p->assignments))
            filterCombo->addItem(PLATFORM::qtText(e));
        const int at = filterCombo->findText(remembered);
        // An entry that is no longer offered falls back to the first one.
        filterCombo->setCurrentIndex(at >= 0 ? at : 0);
    }
    // Refilling leaves a single row selected, so the block of rows read above can be restored only
    // after it.
    filterComboChange();
    if (top >= 0) {
        // The old rows are limited to the new list: rows 4 to 6 in a list that now has 5 rows
        // become 4 to 4.
        const int last = rowCount(assignGrid) - 1;
        bottom = std::min(bottom, last);
        top = std::min(top, bottom);
        selectRows(top, bottom);
    }
    // The selection is read again instead of using top, because without an earlier selection the
    // refill has chosen a row itself. The info group shows the uppermost selected row.
    int first = -1;
    int ignored = -1;
    selectedRows(first, ignored);
    showAssignmentInfo(first);
}

void TMorAssignmentsForm::showEvent(QShowEvent * event) {
    // Each time the form appears the list is rebuilt, which picks up changes made to the project
    // while it was hidden.
    updateView();
    MorViewForm::showEvent(event);
}

void TMorAssignmentsForm::setFilter(int type) {
    setFilter(AssignmentsListModel::filterEntryOfType(type));
}

void TMorAssignmentsForm::setFilter(const std::string & entry) {
    // the entries follow the project: a project opened since the last
    // refresh may offer the entry
    if (filterCombo->findText(PLATFORM::qtText(entry)) < 0)
        updateView();
    const int at = filterCombo->findText(PLATFORM::qtText(entry));
    // An unknown entry leaves the filter as it is, and the entry already set needs no refill.
    if (at < 0 || at == filterCombo->currentIndex())
        return;
    // Setting the index from code does not send activated, so the list has to be refilled by the
    // direct call that follows.
    filterCombo->setCurrentIndex(at);
    filterComboChange();
}

// Takes the matching records over from the project and rewrites the rows to match. Without a
// project the list is empty but still has its one substitute row.
void TMorAssignmentsForm::filterComboChange() {
    MorProject * p = project();
    shownAssignments = p == nullptr ? std::vector<MorSelection>()
                                    : AssignmentsListModel::shownAssignments(p->assignments, filter());
    {
        DenyEvent deny;
        // Read before the row count changes, as a shorter table can move the current row.
        const int previous = assignGrid->currentRow();
        // At least one row remains, which shows the text that rowText gives for an empty list.
        const int rows = std::max<int>(1, static_cast<int>(shownAssignments.size()));
        assignGrid->setRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            const std::string text = AssignmentsListModel::rowText(shownAssignments, r);
            // Items already in the table are reused; only rows added since the last fill need new
            // ones, which the table then owns.
            QTableWidgetItem * item = assignGrid->item(r, 0);
            if (item == nullptr)
                assignGrid->setItem(r, 0, new QTableWidgetItem(PLATFORM::qtText(text)));
            else
                item->setText(PLATFORM::qtText(text));
        }
        assignGrid->clearSelection();
        // The current row is kept by its position, not by its record. A position beyond the new
        // end goes back to the first row: row 7 in a list of 5 becomes row 0.
        selectRows(previous >= 0 && previous < rows ? previous : 0, previous >= 0 && previous < rows ? previous : 0);
    }
    FormResize();
    // The selection handler was muted during the refill, so the info group must be brought up to
    // date explicitly.
    showAssignmentInfo(assignGrid->currentRow());
}

void TMorAssignmentsForm::resizeEvent(QResizeEvent * event) {
    MorViewForm::resizeEvent(event);
    FormResize();
}

void TMorAssignmentsForm::FormResize() {
    // Stops a resize event that arrives during the layout from starting it a second time.
    if (m_resizing)
        return;
    m_resizing = true;
    // the stored layout follows the window (kept below the main window)
    keepBelowMainWindow();
    // The size is read after keepBelowMainWindow, so that a size changed there is the one laid
    // out.
    const int clientWidth = width();
    const int clientHeight = height();
    const int left = assignGrid->x();
    // The group is placed from the bottom edge and the grid gets what lies between. With a height
    // of 400, a group of 200 and the grid's top at 38, the group starts at 192 and the grid is 192
    // - 6 - 38 = 148 high.
    const int infoTop = clientHeight - MARGIN - m_infoHeight;
    grp_info->setGeometry(left, infoTop, clientWidth - 2 * MARGIN, m_infoHeight);
    filterCombo->setGeometry(filterCombo->x(), filterCombo->y(), std::max(0, clientWidth - MARGIN - filterCombo->x()),
                             filterCombo->height());
    assignGrid->setGeometry(left, m_gridTop, clientWidth - 2 * MARGIN, std::max(0, infoTop - GAP - m_gridTop));
    // the grid's client area: its width less the frame and the vertical scroll bar (always shown)
    const int gridClient = assignGrid->width() - 2 * assignGrid->frameWidth()
                         - assignGrid->verticalScrollBar()->sizeHint().width();
    // Two pixels less than the visible width keep the column inside it. The limit of 0 guards
    // against a negative width in a very narrow window.
    assignGrid->setColumnWidth(0, std::max(0, gridClient - 2));
    m_resizing = false;
}

// Works in two steps: everything is first put back to the empty state, then only what the record's
// type needs is filled and shown. Any early return therefore leaves no values of the previously
// shown record behind.
void TMorAssignmentsForm::showAssignmentInfo(int row) {
    // Checking the boxes and filling the list must not count as edits by the user.
    DenyEvent deny;
    for (QLabel * l : { typeCaption, rangeCaption, condTypeCaption })
        l->setEnabled(false);
    for (QWidget * w : std::initializer_list<QWidget *>{ locationCaption, leftCheckBox, rightCheckBox, topCheckBox,
                                                          bottomCheckBox, condTypeCaption, renameSearchEdit,
                                                          renameReplaceEdit })
        w->setVisible(false);
    materialNameCombo->clear();
    materialNameCombo->setEnabled(false);
    materialNameCombo->setVisible(true);
    for (QLineEdit * e : { rangeTopLeftEdit, rangeBottomRightEdit }) {
        e->setEnabled(false);
        e->clear();
    }
    replaceButton->setEnabled(false);
    for (QLabel * l : { typeLabel, nameLabel, condTypeLabel })
        l->clear();
    renameSearchEdit->clear();
    renameReplaceEdit->clear();

    MorProject * p = project();
    // The substitute row of an empty list ends here too, with the group blank and disabled.
    if (p == nullptr || row < 0 || row >= static_cast<int>(shownAssignments.size()))
        return;
    // A reference is enough here, since nothing in this method rebuilds shownAssignments.
    const MorSelection & s = shownAssignments[static_cast<std::size_t>(row)];
    for (QLabel * l : { typeCaption, rangeCaption, condTypeCaption })
        l->setEnabled(true);
    rangeTopLeftEdit->setEnabled(true);
    rangeBottomRightEdit->setEnabled(true);
    // A material is exchanged for another one from the list, while for the other types the name is
    // changed by searching and replacing text. replaceButtonClick later reads the choice from the
    // list's visibility.
    if (s.type != MorSelection::MATERIAL) {
        materialNameCombo->setVisible(false);
        renameSearchEdit->setVisible(true);
        renameReplaceEdit->setVisible(true);
        replaceButton->setEnabled(true);
    }
    // Of the types handled below, this leaves boundary conditions, contact conditions and flux
    // outputs; the others apply to whole elements and have no side boxes.
    const bool sided = s.type != MorSelection::MATERIAL && s.type != MorSelection::INITIALCOND
                       && s.type != MorSelection::FIELDCOND && s.type != MorSelection::FIELDOUTPUT;
    if (sided) {
        locationCaption->setVisible(true);
        const std::pair<QCheckBox *, int> boxes[] = { { leftCheckBox, MorSelection::LEFT },
                                                      { rightCheckBox, MorSelection::RIGHT },
                                                      { topCheckBox, MorSelection::TOP },
                                                      { bottomCheckBox, MorSelection::BOTTOM } };
        for (const auto & b : boxes) {
            b.first->setVisible(true);
            b.first->setChecked(s.location.test(static_cast<std::size_t>(b.second)));
        }
    }
    typeLabel->setText(PLATFORM::qtText(AssignmentsListModel::filterEntryOfType(s.type)));
    // Names the enumeration whose keywords describe the condition. It stays null for types without
    // a condition type, and their caption then remains hidden.
    const char * conditionEnum = nullptr;
    switch (s.type) {
    case MorSelection::MATERIAL: {
        for (const std::string & m : AssignmentsListModel::otherMaterials(*p, s.name))
            materialNameCombo->addItem(PLATFORM::qtText(m));
        // When the project offers no other material, the list and the button stay disabled and
        // there is nothing to replace with.
        if (materialNameCombo->count() > 0) {
            materialNameCombo->setCurrentIndex(0);
            materialNameCombo->setEnabled(true);
            replaceButton->setEnabled(true);
        }
        break;
    }
    case MorSelection::BOUNDARYCOND: conditionEnum = "MorBoundaryCond::condition_t"; break;
    case MorSelection::INITIALCOND: conditionEnum = "MorInitialCond::condition_t"; break;
    case MorSelection::FIELDCOND: conditionEnum = "MorFieldCond::condition_t"; break;
    case MorSelection::CONTACTCOND:
    case MorSelection::FIELDOUTPUT:
    case MorSelection::FLUXOUTPUT: break;
    // An unknown type stops here, before its name and range are filled in.
    default: return;
    }
    if (conditionEnum != nullptr) {
        condTypeCaption->setVisible(true);
        // the stored keyword is not checked on reading: an unknown one is
        // shown as it stands
        std::string description = s.conditionType;
        try {
            description = keywordDescription(conditionEnum, s.conditionType);
        }
        catch (const std::exception &) {
        }
        condTypeLabel->setText(PLATFORM::qtText(description));
    }
    nameLabel->setText(PLATFORM::qtText("Current: " + s.name));
    // Columns and rows count from 0 inside the program and from 1 on the screen: column 0, row 2
    // is shown as "1,3".
    const auto corner = [](int c, int r) { return PLATFORM::qtText(std::to_string(c + 1) + "," + std::to_string(r + 1)); };
    rangeTopLeftEdit->setText(corner(s.range.left, s.range.top));
    rangeBottomRightEdit->setText(corner(s.range.right, s.range.bottom));
}

// Handles a selection made by the user: it fills the info group and marks the record's range in
// the construction window, provided that window exists and the row has a record.
void TMorAssignmentsForm::assignGridClick() {
    if (denyEvents > 0 || project() == nullptr)
        return;
    const int row = assignGrid->currentRow();
    showAssignmentInfo(row);
    if (row >= 0 && row < static_cast<int>(shownAssignments.size()) && MorConstructionForm != nullptr)
        MorConstructionForm->highlightSelection(shownAssignments[static_cast<std::size_t>(row)]);
}

void TMorAssignmentsForm::eraseAssignmentExecute() {
    MorProject * p = project();
    if (p == nullptr || shownAssignments.empty())
        return;
    int top = -1;
    int bottom = -1;
    selectedRows(top, bottom);
    // The limit comes from the records and not from the table's rows, so the substitute row can
    // never be removed.
    const int last = static_cast<int>(shownAssignments.size()) - 1;
    if (top < 0 || top > last)
        return;
    bottom = std::min(bottom, last);
    top = std::min(top, bottom);
    // The records are copied out first, because removing them can lead to a refill of
    // shownAssignments.
    const std::vector<MorSelection> records(shownAssignments.begin() + top, shownAssignments.begin() + bottom + 1);
    // When nothing was removed, the list and the selection stay untouched.
    if (AssignmentsListModel::remove(*p, hooks(), undoListManager, records) == 0)
        return;
    updateView();
    // This is the last index, and it is -1 once the list is empty. Removing rows 3 to 4 of 5
    // leaves index 2 as the last, so 2 to 2 is selected; an empty list selects its substitute row
    // 0.
    const int rows = static_cast<int>(shownAssignments.size()) - 1;
    selectRows(std::max(0, std::min(top, rows)), std::max(0, std::min(bottom, rows)));
    showAssignmentInfo(assignGrid->currentRow());
    setFocus();
}

// Serves both corner edits, and the flag tells the model which corner the text is meant for. The
// text is passed on as typed, without being checked here.
void TMorAssignmentsForm::editRange(bool topLeft) {
    MorProject * p = project();
    MorSelection record;
    if (p == nullptr || !currentRecord(record))
        return;
    const QLineEdit * edit = topLeft ? rangeTopLeftEdit : rangeBottomRightEdit;
    AssignmentsListModel::editRange(*p, hooks(), undoListManager, record, PLATFORM::modelText(edit->text()),
                                    topLeft);
}

void TMorAssignmentsForm::rangeTopLeftEditExit() { editRange(true); }
void TMorAssignmentsForm::rangeBottomRightEditExit() { editRange(false); }

void TMorAssignmentsForm::locationCheckBoxChecked() {
    MorProject * p = project();
    MorSelection record;
    if (denyEvents > 0 || p == nullptr || !currentRecord(record))
        return;
    // The state of all four boxes is handed over, not just the clicked one, so they must have
    // shown the record's sides before the click.
    if (!AssignmentsListModel::setSides(*p, hooks(), undoListManager, record, leftCheckBox->isChecked(),
                                        rightCheckBox->isChecked(), topCheckBox->isChecked(),
                                        bottomCheckBox->isChecked()))
        showAssignmentInfo(assignGrid->currentRow());   // the boxes show the stored sides again
}

void TMorAssignmentsForm::replaceButtonClick() {
    MorProject * p = project();
    MorSelection record;
    if (p == nullptr || !currentRecord(record))
        return;
    // isHidden looks only at the list's own setting from showAssignmentInfo, whereas isVisible
    // would also depend on whether the window is on the screen.
    if (!materialNameCombo->isHidden() && materialNameCombo->isEnabled()) {
        AssignmentsListModel::replaceMaterial(*p, hooks(), undoListManager, record.name,
                                              PLATFORM::modelText(materialNameCombo->currentText()));
    }
    else {
        // The search runs with the two texts alone; the record was needed only to make sure that a
        // real row is current.
        AssignmentsListModel::replaceText(*p, hooks(), undoListManager, PLATFORM::modelText(renameSearchEdit->text()),
                                          PLATFORM::modelText(renameReplaceEdit->text()));
    }
}

// Refills first, since the assignment may have been added after the last fill and would not be
// found in the old copies.
void TMorAssignmentsForm::selectAssignment(const MorSelection & assignment) {
    filterComboChange();
    auto it = std::find(shownAssignments.begin(), shownAssignments.end(), assignment);
    MorProject * p = project();
    // The filter changes only for an assignment the project really contains; otherwise the user's
    // filter would be lost for nothing.
    if (it == shownAssignments.end() && p != nullptr
        && std::find(p->assignments.begin(), p->assignments.end(), assignment) != p->assignments.end()) {
        // a record the filter hides: the filter turns to its kind
        setFilter(static_cast<int>(assignment.type));
        // The search has to be repeated, because the refill replaced the vector and the old
        // iterator is no longer valid.
        it = std::find(shownAssignments.begin(), shownAssignments.end(), assignment);
    }
    const int position = static_cast<int>(it - shownAssignments.begin());
    // An assignment that was not found has the list's size as its position and is limited to the
    // last row: with 3 records, 3 becomes row 2. An empty list gives row 0.
    const int row = std::min(position, rowCount(assignGrid) - 1);
    selectRows(row, row);
    showAssignmentInfo(row);
}

void TMorAssignmentsForm::selectFirstAssignment(const std::vector<MorSelection> & assignments) {
    if (!assignments.empty())
        selectAssignment(assignments.front());
}


// This and the following rename methods change the project's own records and neither refill the
// list nor use the undo list here. As shownAssignments holds copies, the old names stay on display
// until the next refill.
void TMorAssignmentsForm::renameMaterialAssignments(const std::string & oldName, const std::string & newName) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameMaterialAssignments(currentProject->assignments, oldName, newName);
}

void TMorAssignmentsForm::renameBoundaryCondAssignments(const MorBoundaryCond & o, const MorBoundaryCond & n) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameBoundaryCondAssignments(currentProject->assignments, o, n);
}

void TMorAssignmentsForm::renameInitialCondAssignments(const MorInitialCond & o, const MorInitialCond & n) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameInitialCondAssignments(currentProject->assignments, o, n);
}

void TMorAssignmentsForm::renameFieldCondAssignments(const MorFieldCond & o, const MorFieldCond & n) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameFieldCondAssignments(currentProject->assignments, o, n);
}

void TMorAssignmentsForm::renameContactCondAssignments(const std::string & oldName, const std::string & newName) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameContactCondAssignments(currentProject->assignments, oldName, newName);
}

void TMorAssignmentsForm::renameOutputAssignments(const std::string & oldName, const std::string & newName) {
    if (currentProject != nullptr)
        AssignmentsListModel::renameOutputAssignments(currentProject->assignments, oldName, newName);
}

} // namespace MORVENA
