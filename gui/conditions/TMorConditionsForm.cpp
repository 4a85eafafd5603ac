/*
 * Shows the conditions of the open project in five tabbed grids and runs the list commands on
 * them. The rows, colours, column widths and action states come from ConditionGridModel, while the
 * changes to the lists go through a ConditionListEditor that is built on first use. User actions
 * take the active page and the selected grid rows and pass them to that editor, which reaches the
 * other windows through a hooks object. The grids hold text copied from the project, so
 * updateView() has to run before a changed list shows. Tab index, Page value and position in
 * grid()'s array must stay the same number.
 */
#include "gui/conditions/TMorConditionsForm.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QTableWidgetItem>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/ColouredStringGrid.h"
#include "gui/conditions/ConditionDialogs.h"
#include "gui/conditions/ConditionListEditor.h"
#include "gui/conditions/ConditionsViewHooks.h"
#include "gui/conditions/IndoorClimateGenerator.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/common/TMorInfoForm.h"
#include "gui/common/MainWindowLink.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/StringGrid.h"

namespace MORVENA {

// Starts as null, and the functions below can be called through their registration before a form
// exists, so they test it on each call.
TMorConditionsForm * MorConditionsForm = nullptr;

namespace {

// The conditions view in the list actions' hooks: the page and rows of the
// condition kinds.
bool showConditionsPage(UndoListKind kind) {
    // pageOf() gives a negative number for a kind that has no page here. The test has to come
    // before the cast to Page, since grid() later uses that value as an array index. The false
    // result tells the caller that this view did not handle the kind.
    const int page = ConditionGridModel::pageOf(kind);
    if (page < 0 || MorConditionsForm == nullptr)
        return false;
    MorConditionsForm->setActivePage(static_cast<ConditionGridModel::Page>(page));
    return true;
}

// firstRow is a grid row, not a list index. The active tab is not changed here, so rows can be
// selected on a page that is hidden at the time; showConditionsPage() is the separate step that
// brings it forward.
bool selectConditionRows(UndoListKind kind, int firstRow, int count) {
    const int page = ConditionGridModel::pageOf(kind);
    if (page < 0 || MorConditionsForm == nullptr)
        return false;
    MorConditionsForm->selectRows(MorConditionsForm->grid(static_cast<ConditionGridModel::Page>(page)), firstRow,
                                  count);
    return true;
}

// The constant exists for the effect of its initialiser, which registers the two functions during
// static initialisation. No form is needed at that point, because only function pointers are
// stored in the entry.
const bool conditionsViewListed = MainListViewHooks::addListView({ &showConditionsPage, &selectConditionRows });

} // namespace

typedef ConditionGridModel Model;

/*! The commands' hooks served by the main window and its views. */
class TMorConditionsForm::MainHooks : public ConditionsViewHooks {
public:
    // Holds a plain reference to the form that owns this object, so it must not be used beyond the
    // form's lifetime.
    explicit MainHooks(TMorConditionsForm & form) : m_form(form) {}

    MorProject * openProject() override { return currentProject; }
    // Goes through the shared list view registry instead of to m_form, because the kind may belong
    // to a view other than this one. selectListRows() below, in contrast, serves this form's own
    // grids and ignores foreign kinds.
    void showListView(UndoListKind kind) override { MainListViewHooks::instance().showListView(kind); }
    void selectListRows(UndoListKind kind, int firstRow, int count) override {
        const int page = Model::pageOf(kind);
        if (page >= 0)
            m_form.selectRows(m_form.grid(static_cast<Model::Page>(page)), firstRow, count);
    }
    // The kind passed in is not an index into the filter list; filterEntryOfType() converts it.
    // Like the other calls to neighbouring windows below, this does nothing while that window does
    // not exist.
    void setAssignmentFilter(int kind) override {
        if (MorAssignmentsForm != nullptr)
            MorAssignmentsForm->setFilter(AssignmentsListModel::filterEntryOfType(kind));
    }
    void clearMarking() override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->clearMarking();
    }
    void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour, bool clearFirst) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->highlightAssignment(kind, name, colour, clearFirst);
    }
    void assignBoundaryCond(const std::vector<MorBoundaryCond> & c) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignBoundaryCond(c);
    }
    void assignInitialCond(const std::vector<MorInitialCond> & c) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignInitialCond(c);
    }
    void assignFieldCond(const std::vector<MorFieldCond> & c) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignFieldCond(c);
    }
    void assignContactCond(const std::vector<MorContactCond> & c) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignContactCond(c);
    }
    void showInfoNotice(int index) override {
        if (MorInfoForm != nullptr)
            MorInfoForm->showInfo(index, m_form.config(), m_form.runner());
    }
    // show() alone does not bring an already visible window to the front, hence raise() and
    // activateWindow() after it. If the form was hidden, show() also leads to showEvent() and so
    // to freshly filled grids.
    void showConditionsView() override {
        m_form.show();
        m_form.raise();
        m_form.activateWindow();
    }

private:
    TMorConditionsForm & m_form;
};

// m_hooks takes its address from m_mainHooks, so m_mainHooks must be declared before m_hooks in
// the class: members are initialised in declaration order, whatever the order written here.
TMorConditionsForm::TMorConditionsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::CONDITIONS_FORM, "Conditions", 300, 200),
    m_mainHooks(new MainHooks(*this)),
    m_hooks(m_mainHooks.get())
{
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Creates an action owned by the form and ties it to a member function. An action with a key
    // is also added to the form itself, because a shortcut with this context works relative to the
    // widgets the action belongs to. Plain keys such as N and Delete thus respond only while the
    // form or one of its children has the focus.
    auto makeAction = [this](const char * name, const char * caption, const char * hint, QKeySequence key,
                             void (TMorConditionsForm::*handler)()) {
        QAction * a = new QAction(caption, this);
        a->setObjectName(name);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
        return a;
    };
    newCondition = makeAction("newCondition", "New", "Create a new condition", QKeySequence(Qt::Key_N),
                              &TMorConditionsForm::newConditionExecute);
    copyCondition = makeAction("copyCondition", "Create copy", "Create a copy of selected condition", QKeySequence(),
                               &TMorConditionsForm::copyConditionExecute);
    removeCondition = makeAction("removeCondition", "Remove", "Delete selected condition",
                                 QKeySequence(Qt::Key_Delete), &TMorConditionsForm::removeConditionExecute);
    editCondition = makeAction("editCondition", "Edit", "Edit selected condition", QKeySequence(Qt::Key_Return),
                               &TMorConditionsForm::editConditionExecute);
    assignCondition = makeAction("assignCondition", "Assign condition",
                                 "Assigns condition(s) to current selection in construction view", QKeySequence(),
                                 &TMorConditionsForm::assignConditionExecute);
    importClimaConds = makeAction("importClimaConds", "Import climate data ...",
                                  "Import climate and create corresponding boundary conditions", QKeySequence(),
                                  &TMorConditionsForm::importClimaCondsExecute);
    act_createIndoorClimate = makeAction(
        "act_createIndoorClimate", "Indoor climate",
        "Opens an dialog for creating inddor climate based on outdoor climate according EN 13788.", QKeySequence(),
        &TMorConditionsForm::act_createIndoorClimateExecute);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    // The toolbar creates the button while adding the action, so widgetForAction() can find it
    // only after addAction().
    auto addButton = [this](QAction * a, const char * name) {
        ToolBar1->addAction(a);
        QToolButton * b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(a));
        b->setObjectName(name);
        return b;
    };
    tbtn_newCondition = addButton(newCondition, "tbtn_newCondition");
    tbtn_copyCondition = addButton(copyCondition, "tbtn_copyCondition");
    tbtn_removeCondition = addButton(removeCondition, "tbtn_removeCondition");
    tbtn_editCondition = addButton(editCondition, "tbtn_editCondition");
    ToolBar1->addSeparator();
    ToolBar1->addSeparator();
    tbtn_assignCondition = addButton(assignCondition, "tbtn_assignCondition");
    ToolBar1->addSeparator();
    tbtn_importClimaConds = addButton(importClimaConds, "tbtn_importClimaConds");
    tbtn_createIndoorClimate = addButton(act_createIndoorClimate, "tbtn_createIndoorClimate");

    conditionPopup = new QMenu(this);
    conditionPopup->setObjectName("conditionPopup");
    conditionPopup->addAction(newCondition);
    conditionPopup->addAction(copyCondition);
    conditionPopup->addAction(removeCondition);
    conditionPopup->addSeparator();
    conditionPopup->addAction(editCondition);
    conditionPopup->addAction(assignCondition);
    conditionPopup->addSeparator();
    conditionPopup->addAction(importClimaConds);

    conditionPages = new QTabWidget(this);
    conditionPages->setObjectName("conditionPages");
    conditionPages->setStyleSheet("QTabBar::tab { min-width: 65px; }");
    // Builds one page and stores its grid in the member passed by reference. That assignment comes
    // before the handlers are connected, since they capture the pointer's value at that moment and
    // not the member.
    auto addPage = [this](Model::Page page, const char * name, const char * caption, const char * gridName,
                          PLATFORM::StringGrid *& grid) {
        QWidget * sheet = new QWidget(conditionPages);
        sheet->setObjectName(name);
        QVBoxLayout * layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        // The colours are worked out from currentProject each time they are asked for, not stored
        // with the cells. A change of project or condition colour therefore needs a repaint, but
        // no new cell text.
        ColouredStringGrid * g =
            new ColouredStringGrid(sheet, [page](const ColouredStringGrid &, int col, int row, bool selected) {
                const Model::CellColours c = Model::cellColours(currentProject, page, col, row, selected);
                return ColouredStringGrid::Colours{ c.background, c.text };
            });
        // The grid can change size without the form doing so, for instance when the layout
        // settles, and the name column depends on the grid's viewport width.
        g->onResize = [this]() { FormResize(); };
        grid = g;
        grid->setObjectName(gridName);
        // Row 0 is the fixed header, so conditions start at grid row 1. This offset applies to
        // every row number taken from Selection() or Row().
        grid->SetColCount(3);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetFixedCols(0);
        grid->SetOptions(PLATFORM::StringGrid::DEFAULT_OPTIONS | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect)
                         | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goColSizing));
        grid->SetDefaultDrawing(false);
        for (int r = 0; r < 2; ++r)
            grid->SetRowHeight(r, 20);
        grid->SetCells(0, 0, "No");
        grid->SetCells(1, 0, "Type");
        grid->SetCells(2, 0, "Name");
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint & pos) { conditionPopup->popup(grid->viewport()->mapToGlobal(pos)); });
        grid->OnDblClick = [this](PLATFORM::StringGrid &) { editConditionExecute(); };
        // The climate page gets no click handler, in line with assignConditionExecute(), which
        // also leaves that page out. A double click still edits there.
        if (page != Model::CLIMATE)
            grid->OnClick = [this, page](PLATFORM::StringGrid &) { gridClick(page); };
        layout->addWidget(grid);
        conditionPages->addTab(sheet, caption);
        return sheet;
    };
    // The order of these calls sets the tab indexes, and activePage() and setActivePage() convert
    // between index and Page by a plain cast. A page inserted or moved here needs the same change
    // in the Page enumeration and in grid().
    TabSheetClimateConds = addPage(Model::CLIMATE, "TabSheetClimateConds", "Climate", "StringGridClimateConds",
                                   StringGridClimateConds);
    TabSheetBoundaryConds = addPage(Model::BOUNDARY, "TabSheetBoundaryConds", "Boundary", "StringGridBoundaryConds",
                                    StringGridBoundaryConds);
    TabSheetInitialConds = addPage(Model::INITIAL, "TabSheetInitialConds", "Initial", "StringGridInitialConds",
                                   StringGridInitialConds);
    TabSheetFieldConds = addPage(Model::FIELD, "TabSheetFieldConds", "Field", "StringGridFieldConds",
                                 StringGridFieldConds);
    TabSheetContactConds = addPage(Model::CONTACT, "TabSheetContactConds", "Contact", "StringGridContactConds",
                                   StringGridContactConds);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(conditionPages);

    setProperty("helpKeyword", "ViewMorConditionsForm");
    QAction * help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [this]() { FormHelp(); });

    newCondition->setEnabled(true);
    conditionPages->setCurrentIndex(Model::CLIMATE);
    // Connected after the tabs are in place, because adding the first tab already emits
    // currentChanged. An earlier connection would set the assignment filter and clear the marking
    // in other windows while this form is still being built.
    connect(conditionPages, &QTabWidget::currentChanged, this, [this]() { conditionPagesChange(); });
    updateView();
}

// Defined here because MainHooks is complete only in this file, and deleting it through the owning
// member needs the complete type.
TMorConditionsForm::~TMorConditionsForm() = default;

// The hooks passed in are not owned and must outlive their use here; null returns to the form's
// own hooks. The editor is dropped because it was built with a reference to the previous hooks, so
// a reference obtained earlier from editor() is invalid after this call.
void TMorConditionsForm::setHooks(ConditionsViewHooks * hooks) {
    m_hooks = hooks != nullptr ? hooks : m_mainHooks.get();
    m_editor.reset();
}

ConditionListEditor & TMorConditionsForm::editor() {
    if (!m_editor) {
        // With the form's own hooks, list actions go to the shared registry, which can reach other
        // views too. Replacement hooks serve both roles themselves, so nothing the editor does
        // through them gets to the real windows. The cast gives both branches the common base
        // type.
        UndoListViewHooks & listHooks = m_hooks == m_mainHooks.get()
                                            ? static_cast<UndoListViewHooks &>(MainListViewHooks::instance())
                                            : *m_hooks;
        m_editor.reset(new ConditionListEditor(*m_hooks, listHooks, ConditionDialogs::instance(), undoListManager));
    }
    return *m_editor;
}

MorConfig & TMorConditionsForm::config() const {
    return m_config != nullptr ? *m_config : MorConfig::instance();
}

// An assigned runner takes precedence; otherwise one static runner is shared by all calls, so the
// returned reference stays valid after the function ends.
PLATFORM::ModalRunner & TMorConditionsForm::runner() const {
    static PLATFORM::QtModalRunner modal;
    return m_runner != nullptr ? *m_runner : modal;
}

PLATFORM::StringGrid * TMorConditionsForm::grid(Model::Page page) const {
    PLATFORM::StringGrid * const grids[] = { StringGridClimateConds, StringGridBoundaryConds, StringGridInitialConds,
                                             StringGridFieldConds, StringGridContactConds };
    return grids[page];
}

// QTabWidget reports -1 when it has no current tab. Falling back to the climate page keeps the
// result usable as an index for grid().
Model::Page TMorConditionsForm::activePage() const {
    const int i = conditionPages->currentIndex();
    return i >= 0 && i < Model::NUM_PAGES ? static_cast<Model::Page>(i) : Model::CLIMATE;
}

// Setting the page that is already current emits no signal, so conditionPagesChange() and its
// effects on the other windows follow only a real change.
void TMorConditionsForm::setActivePage(Model::Page page) {
    conditionPages->setCurrentIndex(page);
}

std::string TMorConditionsForm::activePageCaption() const {
    return conditionPages->tabText(conditionPages->currentIndex()).toStdString();
}

// Selects count rows from firstRow on, in the type and name columns. The range is limited to the
// existing rows: with 4 grid rows and a computed last row of 5, the selection ends at row 3.
void TMorConditionsForm::selectRows(PLATFORM::StringGrid * g, int firstRow, int count) {
    if (g == nullptr)
        return;
    const Model::Rows rows = Model::selectedRows(firstRow, count, g->RowCount());
    g->clearSelection();
    // NoUpdate moves the current cell without touching the selection, which is then set as a whole
    // by the next call. Since setRangeSelected() adds to what is selected, the old selection has
    // to be cleared first.
    g->setCurrentCell(rows.first, 1, QItemSelectionModel::NoUpdate);
    g->setRangeSelected(QTableWidgetSelectionRange(rows.first, 1, std::min(rows.last, g->RowCount() - 1), 2), true);
}

void TMorConditionsForm::fillGrid(Model::Page page) {
    PLATFORM::StringGrid * g = grid(page);
    // Read before the row count changes, because removing rows also removes them from the
    // selection.
    const PLATFORM::GridRect before = g->Selection();
    const std::vector<Model::Row> rows = Model::rows(currentProject, page);
    // The model's rows include the header as row 0, so the vector's size is the grid's row count
    // and both use the same row index.
    g->SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        g->SetRowHeight(r, 20);
        for (int c = 0; c < 3; ++c)
            g->SetCells(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        // a type or name wider than its column reads whole in the tool tip
        for (int c = 1; c < 3; ++c)
            if (QTableWidgetItem * item = g->item(r, c))
                item->setToolTip(item->text());
    }
    const Model::Rows kept = Model::keptRows(before.top, before.bottom, g->RowCount());
    // keptRows() fits the old selection to the new row count and returns first and last, whereas
    // selectRows() wants a count: rows 2 to 4 become 4 - 2 + 1 = 3 rows.
    selectRows(g, kept.first, kept.last - kept.first + 1);
    g->viewport()->update();
}

// The column widths come last because the number of rows decides whether a vertical scroll bar
// narrows the viewport.
void TMorConditionsForm::updateView() {
    for (int p = 0; p < Model::NUM_PAGES; ++p)
        fillGrid(static_cast<Model::Page>(p));
    updateActionStates();
    FormResize();
}

// Depends on the project and the active page, not on the selected rows, so it must follow a page
// change or a refill but not a click. New and the two climate actions are not switched here; their
// handlers test for an open project themselves.
void TMorConditionsForm::updateActionStates() {
    const Model::ActionStates s = Model::actionStates(currentProject, activePage());
    copyCondition->setEnabled(s.copy);
    editCondition->setEnabled(s.edit);
    removeCondition->setEnabled(s.remove);
    assignCondition->setEnabled(s.assign);
}

// The tab widget has already switched when this runs, so activePage() is the new page.
void TMorConditionsForm::conditionPagesChange() {
    m_hooks->setAssignmentFilter(Model::assignmentKind(activePage()));
    updateActionStates();
    m_hooks->clearMarking();
}

void TMorConditionsForm::FormResize() {
    // the stored layout follows the window (kept on the screen and below the main window)
    keepBelowMainWindow();
    // The type column takes 40 % of the view's width, at least 120 and at
    // most 200 pixels; a longer type reads whole in its cell's tool tip.
    const int w = Model::typeColumnWidth(width());
    for (int p = 0; p < Model::NUM_PAGES; ++p) {
        PLATFORM::StringGrid * g = grid(static_cast<Model::Page>(p));
        // Resize events can arrive while the constructor is still creating pages, when later grids
        // do not exist yet.
        if (g == nullptr)
            continue;
        g->SetColWidth(0, 20);
        g->SetColWidth(1, w);
        // The name column takes what is left after the 20 pixels of the number column, the type
        // column and 4 spare pixels. With a viewport of 300 and a type column of 120 that is 300 -
        // 120 - 24 = 156. The lower limit of 0 prevents a negative width in a very narrow view.
        g->SetColWidth(2, std::max(0, g->viewport()->width() - w - 24));
    }
}

void TMorConditionsForm::FormHelp() {
    bool callHelp = false;
    PLATFORM::showFormHelp(0, callHelp, PLATFORM::helpWindowHandle,
                           MorMainWindow != nullptr ? MorMainWindow->helpFile().str() : std::string(), this,
                           config().helpOwnedByForm);
}

void TMorConditionsForm::resizeEvent(QResizeEvent * event) {
    MorViewForm::resizeEvent(event);
    FormResize();
}

// Refills the grids on each showing, so list changes made while the form was hidden become
// visible.
void TMorConditionsForm::showEvent(QShowEvent * event) {
    MorViewForm::showEvent(event);
    updateView();
}

// The action stays enabled without a project, which makes this test necessary. The widths are set
// again afterwards because an added row can bring up the scroll bar.
void TMorConditionsForm::newConditionExecute() {
    if (currentProject == nullptr)
        return;
    editor().newCondition(activePage());
    FormResize();
}

void TMorConditionsForm::copyConditionExecute() {
    if (currentProject == nullptr)
        return;
    // top and bottom are grid rows with the header counted, so the first condition is row 1. They
    // go to the editor unchanged, as in the remove, edit and assign handlers.
    const PLATFORM::GridRect s = grid(activePage())->Selection();
    editor().copyCondition(activePage(), s.top, s.bottom);
    FormResize();
}

void TMorConditionsForm::removeConditionExecute() {
    if (currentProject == nullptr)
        return;
    const PLATFORM::GridRect s = grid(activePage())->Selection();
    editor().removeConditions(activePage(), s.top, s.bottom);
    FormResize();
    // Puts the focus back on the form, on which the keyboard shortcuts depend.
    setFocus();
}

void TMorConditionsForm::editConditionExecute() {
    if (currentProject == nullptr)
        return;
    const PLATFORM::GridRect s = grid(activePage())->Selection();
    editor().editCondition(activePage(), s.top, s.bottom);
}

void TMorConditionsForm::assignConditionExecute() {
    if (currentProject == nullptr || activePage() == Model::CLIMATE)
        return;
    const PLATFORM::GridRect s = grid(activePage())->Selection();
    editor().assign(activePage(), s.top, s.bottom);
}

// A click on a condition hands its name, read from column 2, to the editor. The header, or a row
// shown while the list is empty, instead sets the assignment filter to the page's kind. The count
// comes from the project, so a blank row is not mistaken for a condition with an empty name.
void TMorConditionsForm::gridClick(Model::Page page) {
    if (currentProject == nullptr)
        return;
    PLATFORM::StringGrid * g = grid(page);
    const int row = g->Row();
    if (row > 0 && row < g->RowCount() && Model::count(currentProject, page) > 0)
        editor().click(page, g->Cells(2, row));
    else
        m_hooks->setAssignmentFilter(Model::assignmentKind(page));
}

void TMorConditionsForm::importClimaCondsExecute() {
    if (currentProject != nullptr)
        editor().importClimate();
}

void TMorConditionsForm::act_createIndoorClimateExecute() {
    if (currentProject == nullptr)
        return;
    // Works with the shared registry directly, so hooks set through setHooks() have no effect on
    // this command. The callback lets run() switch the action's enabled state; it captures the
    // action pointer by value and needs nothing from this function's scope.
    IndoorClimateGenerator generator(MainListViewHooks::instance(), undoListManager);
    QAction * action = act_createIndoorClimate;
    generator.run(*currentProject, config().installDir(),
                  config().placeholderPath(PathPlaceholders::CLIMATE),
                  [action](bool on) { action->setEnabled(on); });
}

} // namespace MORVENA
