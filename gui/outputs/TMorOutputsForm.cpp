#include "gui/outputs/TMorOutputsForm.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/ColouredStringGrid.h"
#include "gui/conditions/ConditionGridModel.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/outputs/OutputDialogs.h"
#include "gui/outputs/OutputListEditor.h"
#include "gui/outputs/OutputsViewHooks.h"
#include "gui/common/SimServices.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/common/MainWindowLink.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"

namespace MORVENA {

TMorOutputsForm * MorOutputsForm = nullptr;

namespace {

// The outputs view in the list actions' hooks: the rows of the output files.
bool selectOutputFileRows(UndoListKind kind, int firstRow, int count) {
    if (kind != UndoListKind::OUTPUT_FILE || MorOutputsForm == nullptr)
        return false;
    MorOutputsForm->setActivePage(OutputsViewModel::FILES);
    MorOutputsForm->selectRows(firstRow, count);
    return true;
}

const bool outputsViewListed = MainListViewHooks::addListView({ nullptr, &selectOutputFileRows });

} // namespace

typedef OutputsViewModel Model;

/*! The commands' hooks served by the main window and its views. */
class TMorOutputsForm::MainHooks : public OutputsViewHooks {
public:
    explicit MainHooks(TMorOutputsForm & form) : m_form(form) {}

    MorProject * openProject() override { return currentProject; }
    void showListView(UndoListKind kind) override { MainListViewHooks::instance().showListView(kind); }
    void selectListRows(UndoListKind kind, int firstRow, int count) override {
        if (kind != UndoListKind::OUTPUT_FILE)
            return;
        m_form.setActivePage(Model::FILES);
        m_form.selectRows(firstRow, count);
    }
    void selectActiveRows(int firstRow, int count) override { m_form.selectRows(firstRow, count); }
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
    void assignOutputs(const std::vector<MorOutputFile> & files) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignOutputs(files);
    }
    void createAndAssignOutput(const MorOutputFormat & format) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->createAndAssignOutput(format);
    }
    void showOutputsView() override {
        m_form.show();
        m_form.raise();
        m_form.activateWindow();
    }
    void openChartWindow(const std::vector<ZBL::Path> & files) override {
        if (MorMainWindow != nullptr)
            MorMainWindow->openChartWindow(files);
    }
    ZBL::Path::PlaceholderMap placeholderMap() override { return SimServices::config().placeholderMap(); }

private:
    TMorOutputsForm & m_form;
};

TMorOutputsForm::TMorOutputsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::OUTPUTS_FORM, "Outputs", MorLayoutManager::designSize(420), 200),
    m_mainHooks(new MainHooks(*this)),
    m_hooks(m_mainHooks.get())
{
    // The tool bar shows the short text, menus the caption.
    auto makeAction = [this](const char * name, const char * caption, const char * buttonText, const char * hint,
                             void (TMorOutputsForm::*handler)()) {
        QAction * a = new QAction(caption, this);
        a->setObjectName(name);
        a->setIconText(buttonText);
        a->setToolTip(hint[0] != '\0' ? hint : caption);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
        return a;
    };
    ActionNew = makeAction("ActionNew", "New output...", "New", "Creates a new output specification",
                           &TMorOutputsForm::ActionNewExecute);
    ActionRemove = makeAction("ActionRemove", "Remove output", "Remove", "Removes the selected output specifications",
                              &TMorOutputsForm::ActionRemoveExecute);
    ActionRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    ActionRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionRemove);
    ActionCopy = makeAction("ActionCopy", "Copy output specification", "Copy",
                            "Creates a copy of the selected output specification", &TMorOutputsForm::ActionCopyExecute);
    ActionEdit = makeAction("ActionEdit", "Edit output specification", "Edit",
                            "Opens the editor dialog for the output specification", &TMorOutputsForm::ActionEditExecute);
    ActionAssign = makeAction("ActionAssign", "Assign output definition", "Assign",
                              "Assigns output format(s) to current selection in construction view",
                              &TMorOutputsForm::ActionAssignExecute);
    ActionVisualize = makeAction("ActionVisualize", "Visualize results ...", "Visualize", "Visualizes outputs in charts",
                                 &TMorOutputsForm::ActionVisualizeExecute);
    ActionWizard = makeAction("ActionWizard", "Wizard...", "Wizard", "", &TMorOutputsForm::ActionWizardExecute);
    ActionWizard->setToolTip("Opens a simple output wizard.");

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->addAction(ActionNew);
    ToolBar1->addAction(ActionCopy);
    ToolBar1->addAction(ActionRemove);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionEdit);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionAssign);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionVisualize);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionWizard);
    ToolBar1->addSeparator();
    ButtonSetTimeUnit = new QToolButton(ToolBar1);
    ButtonSetTimeUnit->setObjectName("ButtonSetTimeUnit");
    ButtonSetTimeUnit->setText(PLATFORM::qtText(Model::timeUnitCaption("d")));
    ButtonSetTimeUnit->setToolTip("Sets the global output time unit.");
    connect(ButtonSetTimeUnit, &QToolButton::clicked, this, [this]() { ButtonSetTimeUnitClick(); });
    ToolBar1->addWidget(ButtonSetTimeUnit);

    gridPopup = new QMenu(this);
    gridPopup->setObjectName("gridPopup");
    gridPopup->addAction(ActionNew);
    gridPopup->addAction(ActionCopy);
    gridPopup->addAction(ActionRemove);
    gridPopup->addSeparator();
    gridPopup->addAction(ActionEdit);
    gridPopup->addAction(ActionAssign);
    gridPopup->addAction(ActionVisualize);
    gridPopup->addSeparator();

    PageControlOutputs = new QTabWidget(this);
    PageControlOutputs->setObjectName("PageControlOutputs");
    PageControlOutputs->setStyleSheet("QTabBar::tab { min-width: 112px; }");
    auto addPage = [this](Page page, const char * name, const char * caption, const char * gridName,
                          PLATFORM::StringGrid *& grid) {
        QWidget * sheet = new QWidget(PageControlOutputs);
        sheet->setObjectName(name);
        QVBoxLayout * layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        ColouredStringGrid * g = new ColouredStringGrid(
            sheet, [page](const ColouredStringGrid & grid, int col, int row, bool selected) {
                const Model::CellColours c =
                    Model::cellColours(currentProject, page, col, row, grid.Cells(1, row), selected);
                return ColouredStringGrid::Colours{ c.background, c.text };
            });
        g->onResize = [this]() { FormResize(); };
        grid = g;
        grid->setObjectName(gridName);
        const int columns = Model::columnCount(page);
        grid->SetColCount(columns);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetFixedCols(0);
        PLATFORM::StringGrid::GridOptions options = PLATFORM::StringGrid::DEFAULT_OPTIONS
                                                    | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect)
                                                    | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRangeSelect);
        if (page != Model::GRIDS)
            options |= PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goColSizing);
        grid->SetOptions(options);
        grid->SetDefaultDrawing(false);
        const Model::Row header = Model::header(page);
        for (int c = 0; c < columns; ++c)
            grid->SetCells(c, 0, header[static_cast<std::size_t>(c)]);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint & pos) { gridPopup->popup(grid->viewport()->mapToGlobal(pos)); });
        grid->OnDblClick = [this](PLATFORM::StringGrid &) { ActionEditExecute(); };
        grid->OnClick = [this](PLATFORM::StringGrid &) { StringGridClick(); };
        if (page == Model::FILES)
            connect(grid, &QTableWidget::currentCellChanged, this, [this]() {
                if (activePage() == Model::FILES && currentProject != nullptr)
                    m_hooks->setAssignmentFilter(9);
            });
        layout->addWidget(grid);
        PageControlOutputs->addTab(sheet, caption);
        return sheet;
    };
    TabSheetFiles = addPage(Model::FILES, "TabSheetFiles", "Output Files", "StringGridFiles", StringGridFiles);
    TabSheetFormats =
        addPage(Model::FORMATS, "TabSheetFormats", "Formats/Types", "StringGridFormats", StringGridFormats);
    TabSheetGrids = addPage(Model::GRIDS, "TabSheetGrids", "Grids/Schedules", "StringGridGrids", StringGridGrids);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(PageControlOutputs);

    setProperty("helpKeyword", "ViewMorOutputsForm");
    QAction * help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [this]() { FormHelp(); });

    // At least as wide as the tool bar up to the time-unit button.
    setMinimumWidth(std::max(minimumWidth(), ToolBar1->sizeHint().width()));
    PageControlOutputs->setCurrentIndex(Model::FILES);
    connect(PageControlOutputs, &QTabWidget::currentChanged, this, [this]() { PageControlOutputsChange(); });
    updateView();
}

TMorOutputsForm::~TMorOutputsForm() = default;

void TMorOutputsForm::setHooks(OutputsViewHooks * hooks) {
    m_hooks = hooks != nullptr ? hooks : m_mainHooks.get();
    m_editor.reset();
}

OutputListEditor & TMorOutputsForm::editor() {
    if (!m_editor) {
        UndoListViewHooks & listHooks = m_hooks == m_mainHooks.get()
                                            ? static_cast<UndoListViewHooks &>(MainListViewHooks::instance())
                                            : *m_hooks;
        m_editor.reset(new OutputListEditor(*m_hooks, listHooks, OutputDialogs::instance(), undoListManager));
    }
    return *m_editor;
}

bool TMorOutputsForm::filesPageActive() const {
    return activePage() == Model::FILES;
}

Model::Page TMorOutputsForm::activePage() const {
    const int i = PageControlOutputs->currentIndex();
    return i >= 0 && i < Model::NUM_PAGES ? static_cast<Page>(i) : Model::FILES;
}

void TMorOutputsForm::setActivePage(Page page) {
    PageControlOutputs->setCurrentIndex(page);
}

PLATFORM::StringGrid * TMorOutputsForm::grid(Page page) const {
    PLATFORM::StringGrid * const grids[] = { StringGridFiles, StringGridFormats, StringGridGrids };
    return grids[page];
}

void TMorOutputsForm::selection(int & top, int & bottom) const {
    const PLATFORM::GridRect s = grid(activePage())->Selection();
    top = s.top;
    bottom = s.bottom;
}

void TMorOutputsForm::selectRows(int first, int count) {
    PLATFORM::StringGrid * g = grid(activePage());
    const ConditionGridModel::Rows rows = ConditionGridModel::selectedRows(first, count, g->RowCount());
    const int last = std::min(rows.last, g->RowCount() - 1);
    setRowsSelected(*g, rows.first, last);
}

void TMorOutputsForm::setRowsSelected(PLATFORM::StringGrid & g, int first, int last) {
    // Only a first row entirely out of view scrolls the grid, to bring it
    // in: rows set back after a command stay where they were under the
    // pointer, also one cut by an edge of the view.
    const bool autoScroll = g.hasAutoScroll();
    g.setAutoScroll(false);
    g.clearSelection();
    g.setCurrentCell(first, 0, QItemSelectionModel::NoUpdate);
    g.setRangeSelected(QTableWidgetSelectionRange(first, 0, last, g.ColCount() - 1), true);
    g.setAutoScroll(autoScroll);
    if (QTableWidgetItem * item = g.item(first, 0))
        if (!g.visualItemRect(item).intersects(g.viewport()->rect()))
            g.scrollToItem(item);
}

void TMorOutputsForm::fillGrid(Page page) {
    PLATFORM::StringGrid * g = grid(page);
    const PLATFORM::GridRect before = g->Selection();
    const std::vector<Model::Row> rows = Model::rows(currentProject, page);
    g->blockSignals(true);
    g->SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        g->SetRowHeight(r, 20);
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
    const ConditionGridModel::Rows kept = ConditionGridModel::keptRows(before.top, before.bottom, g->RowCount());
    const int last = std::min(kept.last, g->RowCount() - 1);
    setRowsSelected(*g, kept.first, last);
    g->blockSignals(false);
    g->viewport()->update();
}

void TMorOutputsForm::updateView() {
    for (int p = 0; p < Model::NUM_PAGES; ++p)
        fillGrid(static_cast<Page>(p));
    updateActionStates();
    FormResize();
}

void TMorOutputsForm::updateActionStates() {
    const Model::ActionStates s = Model::actionStates(currentProject, activePage());
    ActionCopy->setEnabled(s.copy);
    ActionEdit->setEnabled(s.edit);
    ActionRemove->setEnabled(s.remove);
    ActionAssign->setEnabled(s.assign);
    ActionVisualize->setEnabled(s.visualize);
    ActionNew->setEnabled(true);
}

void TMorOutputsForm::FormResize() {
    // the stored layout follows the window (kept on the screen and below the main window)
    keepBelowMainWindow();
    for (int p = 0; p < Model::NUM_PAGES; ++p) {
        PLATFORM::StringGrid * g = grid(static_cast<Page>(p));
        if (g == nullptr)
            return;
        // The formats' columns take two pixels more than the width they are
        // given: give them that much less, so that no scroll bar appears.
        const int width = g->viewport()->width() - (p == Model::FORMATS ? 2 : 0);
        std::vector<int> widths = Model::columnWidths(static_cast<Page>(p), width);
        // Columns too narrow for their texts ("Type", "[Value]") widen; the
        // name column gives the room.
        for (std::size_t c = 2; c < widths.size(); ++c) {
            const int need = ColouredStringGrid::textWidth(*g, static_cast<int>(c));
            if (need > widths[c]) {
                widths[1] -= need - widths[c];
                widths[c] = need;
            }
        }
        for (std::size_t c = 0; c < widths.size(); ++c)
            g->SetColWidth(static_cast<int>(c), std::max(20, widths[c]));
    }
}

void TMorOutputsForm::FormHelp() {
    bool callHelp = false;
    PLATFORM::showFormHelp(0, callHelp, PLATFORM::helpWindowHandle,
                           MorMainWindow != nullptr ? MorMainWindow->helpFile().str() : std::string(), this,
                           SimServices::config().helpOwnedByForm);
}

void TMorOutputsForm::PageControlOutputsChange() {
    m_hooks->clearMarking();
    updateView();
}

void TMorOutputsForm::resizeEvent(QResizeEvent * event) {
    MorViewForm::resizeEvent(event);
    FormResize();
}

void TMorOutputsForm::showEvent(QShowEvent * event) {
    MorViewForm::showEvent(event);
    updateView();
}

void TMorOutputsForm::StringGridClick() {
    if (currentProject == nullptr)
        return;
    const Page page = activePage();
    PLATFORM::StringGrid * g = grid(page);
    const int row = g->Row();
    if (row > 0 && row < g->RowCount() && Model::count(currentProject, page) > 0)
        editor().click(page, g->Cells(1, row));
    else if (page != Model::FILES)
        m_hooks->clearMarking();
}

void TMorOutputsForm::ActionNewExecute() {
    if (currentProject != nullptr)
        editor().newEntry(activePage());
}

void TMorOutputsForm::ActionCopyExecute() {
    if (currentProject == nullptr || activePage() != Model::FILES)
        return;
    int top = 0, bottom = 0;
    selection(top, bottom);
    if (top < 1 || static_cast<std::size_t>(top - 1) >= currentProject->outputs.files.size())
        return;
    const int row = StringGridFiles->Row();
    editor().copyFile(row >= top && row <= bottom ? row : top);
}

void TMorOutputsForm::ActionRemoveExecute() {
    if (currentProject == nullptr)
        return;
    int top = 0, bottom = 0;
    selection(top, bottom);
    if (editor().remove(activePage(), top, bottom))
        grid(activePage())->setFocus();
}

void TMorOutputsForm::ActionEditExecute() {
    if (currentProject == nullptr)
        return;
    int top = 0, bottom = 0;
    selection(top, bottom);
    editor().edit(activePage(), top, bottom);
}

void TMorOutputsForm::ActionAssignExecute() {
    if (currentProject == nullptr)
        return;
    int top = 0, bottom = 0;
    selection(top, bottom);
    editor().assign(activePage(), top, bottom);
}

void TMorOutputsForm::ActionVisualizeExecute() {
    if (currentProject == nullptr || activePage() != Model::FILES)
        return;
    int top = 0, bottom = 0;
    selection(top, bottom);
    editor().visualize(top, bottom);
}

void TMorOutputsForm::ActionWizardExecute() {
    if (currentProject != nullptr)
        editor().wizard();
}

void TMorOutputsForm::ButtonSetTimeUnitClick() {
    if (currentProject == nullptr)
        return;
    const std::string unit = editor().setTimeUnit();
    if (!unit.empty())
        ButtonSetTimeUnit->setText(PLATFORM::qtText(Model::timeUnitCaption(unit)));
}

} // namespace MORVENA
