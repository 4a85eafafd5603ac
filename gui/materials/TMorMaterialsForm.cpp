/*
 * Shows the open project's materials in a two-column grid and turns clicks, keys and menu items
 * into calls on a MaterialListEditor. An action runs its Execute method, which passes the grid's
 * top and bottom selected rows to editor(); the editor is given the hooks, by default those of
 * MainHooks. fillGrid() sets the states that depend on the project, matListGridClick() those that
 * depend on the selected material. While m_filling is set, a change of the current cell does not
 * reach the select handler. The editor is built on first use and dropped when hooks or settings
 * change.
 */
#include "gui/materials/TMorMaterialsForm.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/ColouredStringGrid.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/materials/MaterialGridModel.h"
#include "gui/materials/MaterialsViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/common/MainWindowLink.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "model/MorProject.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/StringGrid.h"

namespace MORVENA {

TMorMaterialsForm * MorMaterialsForm = nullptr;

namespace {

// The materials view in the list actions' hooks: the rows of the materials.
bool selectMaterialRows(UndoListKind kind, int firstRow, int count) {
    if (kind != UndoListKind::MATERIAL || MorMaterialsForm == nullptr)
        return false;
    MorMaterialsForm->selectRows(firstRow, count);
    return true;
}

// The constant exists for its initialiser: the function is registered during static
// initialisation, before a form can exist, which is why it looks up the global pointer on each
// call instead of being bound to a form.
const bool materialsViewListed = MainListViewHooks::addListView({ nullptr, &selectMaterialRows });

} // namespace

typedef MaterialGridModel Model;

/*! The commands' hooks served by the main window, its views and the
    material dialogs. */
class TMorMaterialsForm::MainHooks : public MaterialsViewHooks {
public:
    explicit MainHooks(TMorMaterialsForm & form) : m_form(form) {}

    // Asked again on each call instead of being stored, so a project opened or closed later is
    // seen without new hooks. The result may be null.
    MorProject * openProject() override { return currentProject; }
    void showListView(UndoListKind kind) override { MainListViewHooks::instance().showListView(kind); }
    void selectListRows(UndoListKind kind, int firstRow, int count) override {
        if (kind == UndoListKind::MATERIAL)
            m_form.selectRows(firstRow, count);
    }
    void setAssignmentFilter(int kind) override {
        if (MorAssignmentsForm != nullptr)
            MorAssignmentsForm->setFilter(AssignmentsListModel::filterEntryOfType(kind));
    }
    void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour, bool clearFirst) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->highlightAssignment(kind, name, colour, clearFirst);
    }
    void assignMaterial(const std::string & name) override {
        if (MorConstructionForm != nullptr)
            MorConstructionForm->assignMaterial(name);
    }
    // show() alone would leave a window that is already visible behind the others, hence raise()
    // and activateWindow().
    void showMaterialsView() override {
        m_form.show();
        m_form.raise();
        m_form.activateWindow();
    }
    // Returns 0 with edited and states untouched if the dialog does not exist. Otherwise both are
    // filled whatever the answer was, so the caller has to look at the answer before it uses them.
    int editMaterial(const MaterialDescription & material, MaterialDescription & edited,
                     std::set<int> & states) override {
        if (MorMatEditForm == nullptr)
            return 0;
        const int answer = MorMatEditForm->showMaterial(material, true);
        edited = MorMatEditForm->editedMaterial();
        states = MorMatEditForm->modificationStates();
        return answer;
    }
    void browseDatabase(const std::function<void(const std::string &)> & insert) override {
        if (MorMaterialListForm != nullptr)
            MorMaterialListForm->showForMaterials(insert);
    }
    void openInTextEditor(const ZBL::Path & file) override { sendFile2TextEdit(file); }
    void copyToClipboard(const std::string & text) override { PLATFORM::QtClipboard().setText(text); }

private:
    TMorMaterialsForm & m_form;
};

// The actions come first, because the tool bar and the popup menu share them. In the class
// m_mainHooks is declared before m_hooks, so its pointer is already set when m_hooks copies it.
TMorMaterialsForm::TMorMaterialsForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::MATERIALS_FORM, "Materials", MorLayoutManager::designSize(375),
                MorLayoutManager::designSize(169)),
    m_mainHooks(new MainHooks(*this)),
    m_hooks(m_mainHooks.get())
{
    // The form is the parent of the action and deletes it. A null hint, as for ActionReplace,
    // leaves the tool tip to Qt, which then takes it from the caption.
    auto makeAction = [this](const char * name, const char * caption, const char * hint,
                             void (TMorMaterialsForm::*handler)()) {
        QAction * a = new QAction(caption, this);
        a->setObjectName(name);
        if (hint != nullptr) {
            a->setToolTip(hint);
            a->setStatusTip(hint);
        }
        connect(a, &QAction::triggered, this, [this, handler]() { (this->*handler)(); });
        return a;
    };
    ActionInsertDB = makeAction("ActionInsertDB", "Insert from data base...", "Inserts a new material from data base",
                                &TMorMaterialsForm::ActionInsertDBExecute);
    ActionInsertExternal = makeAction("ActionInsertExternal", "Insert from external file...",
                                      "Inserts a new material from external file",
                                      &TMorMaterialsForm::ActionInsertExternalExecute);
    ActionCopy = makeAction("ActionCopy", "Create copy of current material", "Creates a copy of the current material",
                            &TMorMaterialsForm::ActionCopyExecute);
    ActionRemove = makeAction("ActionRemove", "Remove material", "Removes the material from the list",
                              &TMorMaterialsForm::ActionRemoveExecute);
    // Delete works only while the form or a widget in it has the focus, so pressing it in another
    // view removes no material. The action has to be added to the form itself: the context is that
    // of the widgets holding the action, and the tool bar alone would not include the grid.
    ActionRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    ActionRemove->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ActionRemove);
    ActionEdit = makeAction("ActionEdit", "Edit...", "Open material in edit dialog",
                            &TMorMaterialsForm::ActionEditExecute);
    ActionTextedit = makeAction("ActionTextedit", "Text edit...", "Edit the material in text editor",
                                &TMorMaterialsForm::ActionTexteditExecute);
    ActionImport = makeAction("ActionImport", "Import material into project...", "Import material into project file",
                              &TMorMaterialsForm::ActionImportExecute);
    ActionReplace = makeAction("ActionReplace", "Replace material...", nullptr,
                               &TMorMaterialsForm::ActionReplaceExecute);
    ActionAssign = makeAction("ActionAssign", "Assign material",
                              "Assign material to current selection in construction view",
                              &TMorMaterialsForm::ActionAssignExecute);
    ActionExportMaterialTable = makeAction("ActionExportMaterialTable", "Copy material table to clipboard...",
                                           "Copies a list of materials with basic parameters separated by semicolons "
                                           "to clipboard.",
                                           &TMorMaterialsForm::ActionExportMaterialTableExecute);

    ItemExport = new QMenu("Export material file", this);
    ItemExport->setObjectName("ItemExport");
    ItemExport->setToolTip("Export material to external material file and create reference in project to");
    exportDatabase = ItemExport->addAction("to user database", this, [this]() { exportDatabaseClick(); });
    exportRelative = ItemExport->addAction("relative to project path", this, [this]() { exportRelativeClick(); });
    exportAbsolute = ItemExport->addAction("with absolute path", this, [this]() { exportAbsoluteClick(); });

    // Short captions on the tool buttons; the menu shows the full ones.
    const std::pair<QAction *, const char *> iconTexts[] = {
        { ActionInsertDB, "Insert" }, { ActionCopy, "Copy" }, { ActionRemove, "Remove" },
        { ActionEdit, "Edit" },       { ActionAssign, "Assign" }, { ActionExportMaterialTable, "Table" } };
    for (const auto & t : iconTexts)
        t.first->setIconText(t.second);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(ActionInsertDB);
    ToolBar1->addAction(ActionCopy);
    ToolBar1->addAction(ActionRemove);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionEdit);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionAssign);
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActionExportMaterialTable);

    materialsPopup = new QMenu(this);
    materialsPopup->setObjectName("materialsPopup");
    materialsPopup->addAction(ActionInsertDB);
    materialsPopup->addAction(ActionInsertExternal);
    // A separate action with a shorter caption than ActionCopy. fillGrid() sets the state of
    // ActionCopy only, and without the connection this entry would stay enabled when no material
    // can be copied.
    QAction * copyItem = materialsPopup->addAction("Copy", this, [this]() { ActionCopyExecute(); });
    connect(ActionCopy, &QAction::enabledChanged, copyItem, &QAction::setEnabled);
    materialsPopup->addAction(ActionRemove);
    materialsPopup->addSeparator();
    materialsPopup->addAction(ActionEdit);
    materialsPopup->addAction(ActionTextedit);
    materialsPopup->addAction(ActionImport);
    materialsPopup->addMenu(ItemExport);
    materialsPopup->addAction(ActionReplace);
    materialsPopup->addSeparator();
    materialsPopup->addAction(ActionAssign);

    // The callback reads m_hooks when it is called, not when the grid is built, so hooks exchanged
    // by setHooks() also supply the project for the colours.
    ColouredStringGrid * g =
        new ColouredStringGrid(this, [this](const ColouredStringGrid & grid, int col, int row, bool selected) {
            const Model::CellColours c = Model::cellColours(m_hooks->openProject(), col, row, grid.Cells(1, row), selected);
            return ColouredStringGrid::Colours{ c.background, c.text };
        });
    g->onResize = [this]() { FormResize(); };
    matListGrid = g;
    matListGrid->setObjectName("matListGrid");
    matListGrid->SetColCount(2);
    matListGrid->SetRowCount(2);
    matListGrid->SetFixedRows(1);
    matListGrid->SetFixedCols(0);
    matListGrid->SetOptions(PLATFORM::StringGrid::DEFAULT_OPTIONS
                            | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRowSelect)
                            | PLATFORM::StringGrid::bit(PLATFORM::StringGrid::goRangeSelect));
    matListGrid->SetDefaultDrawing(false);
    matListGrid->SetCells(0, 0, "No");
    matListGrid->SetCells(1, 0, "Material");
    matListGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives the position in the coordinates of the viewport, not of the grid; mapped through
    // the grid itself the menu would open shifted by frame and headers.
    connect(matListGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint & pos) { materialsPopup->popup(matListGrid->viewport()->mapToGlobal(pos)); });
    matListGrid->OnDblClick = [this](PLATFORM::StringGrid &) { ActionEditExecute(); };
    matListGrid->OnClick = [this](PLATFORM::StringGrid &) { matListGridClick(); };
    // This signal also comes for moves by keyboard and for a current cell set by code. The guard
    // stops the latter during a refill, which would otherwise run the select handler and change
    // the highlighting in other views.
    connect(matListGrid, &QTableWidget::currentCellChanged, this, [this]() {
        if (!m_filling)
            matListGridSelectCell();
    });

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(matListGrid);

    setProperty("helpKeyword", "ViewMorMaterialsForm");
    QAction * help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(help);
    connect(help, &QAction::triggered, this, [this]() { FormHelp(); });

    ActionInsertDB->setEnabled(true);
    ActionInsertExternal->setEnabled(true);
    updateView();
}

// Defined here because the class header only declares MainHooks, and unique_ptr needs the complete
// type to delete it.
TMorMaterialsForm::~TMorMaterialsForm() = default;

// The hooks are not owned and have to outlive their use here. The editor was built with the former
// ones, so it is dropped and the next call of editor() builds another. The grid is not refilled:
// until the next updateView() it shows the rows it had.
void TMorMaterialsForm::setHooks(MaterialsViewHooks * hooks) {
    m_hooks = hooks != nullptr ? hooks : m_mainHooks.get();
    m_editor.reset();
}

void TMorMaterialsForm::setConfig(MorConfig * config) {
    m_config = config;
    m_editor.reset();
}

MorConfig & TMorMaterialsForm::config() const {
    return m_config != nullptr ? *m_config : MaterialEditorServices::config();
}

// With the default hooks the list part goes to the MainListViewHooks instance, where the views are
// registered by addListView(); with hooks from setHooks() the same object serves both parts. The
// cast gives both branches of the choice one type.
MaterialListEditor & TMorMaterialsForm::editor() {
    if (!m_editor) {
        UndoListViewHooks & listHooks = m_hooks == m_mainHooks.get()
                                            ? static_cast<UndoListViewHooks &>(MainListViewHooks::instance())
                                            : *m_hooks;
        m_editor.reset(new MaterialListEditor(*m_hooks, listHooks, config(), undoListManager));
    }
    return *m_editor;
}

int TMorMaterialsForm::top() const {
    return matListGrid->Selection().top;
}

int TMorMaterialsForm::bottom() const {
    return matListGrid->Selection().bottom;
}

// clearSelection() comes first because setRangeSelected() adds to what is selected, and NoUpdate
// moves the current cell without touching the selection. The last row is cut to the grid: with
// RowCount() 4, a last row of 5 becomes 3. The flag ends as false, not as its former value, so a
// caller that needs it set for longer must not call this in between.
void TMorMaterialsForm::setSelection(int firstRow, int count) {
    const Model::Rows rows = ConditionGridModel::selectedRows(firstRow, count, matListGrid->RowCount());
    m_filling = true;
    matListGrid->clearSelection();
    matListGrid->setCurrentCell(rows.first, 1, QItemSelectionModel::NoUpdate);
    matListGrid->setRangeSelected(
        QTableWidgetSelectionRange(rows.first, 0, std::min(rows.last, matListGrid->RowCount() - 1), 1), true);
    m_filling = false;
}

// setSelection() holds the select handler back, so both handlers are called here, once each and
// after the whole range is selected.
void TMorMaterialsForm::selectRows(int firstRow, int count) {
    setSelection(firstRow, count);
    matListGridSelectCell();
    matListGridClick();
}

int TMorMaterialsForm::selectedMaterial(bool silent) const {
    return const_cast<TMorMaterialsForm *>(this)->editor().selectedMaterial(top(), bottom(), silent);
}

void TMorMaterialsForm::fillGrid() {
    // Taken before the row count changes, since removing rows also takes away their selection.
    const PLATFORM::GridRect before = matListGrid->Selection();
    const std::vector<Model::Row> rows = Model::rows(m_hooks->openProject());
    m_filling = true;
    // The model supplies the header as well: its entry 0 is written to grid row 0.
    matListGrid->SetRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 2; ++c)
            matListGrid->SetCells(c, r, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    // One flag drives the five commands that work on a material, another the two inserts. The text
    // edit, import and export states depend on the selected row and follow in matListGridClick()
    // below.
    const Model::ActionStates s = Model::actionStates(m_hooks->openProject());
    for (QAction * a : { ActionCopy, ActionEdit, ActionRemove, ActionAssign, ActionReplace })
        a->setEnabled(s.copy);
    ActionInsertDB->setEnabled(s.insert);
    ActionInsertExternal->setEnabled(s.insert);
    m_filling = false;
    // The refresh keeps the selection without the select handler: the
    // assignments view and the construction view stay as they are.
    const Model::Rows kept = ConditionGridModel::keptRows(before.top, before.bottom, matListGrid->RowCount());
    setSelection(kept.first, kept.last - kept.first + 1);
    matListGridClick();
    matListGrid->viewport()->update();
}

// The widths come last, because the new number of rows can add or remove the scroll bar and so
// change the width of the viewport.
void TMorMaterialsForm::updateView() {
    fillGrid();
    FormResize();
}

void TMorMaterialsForm::FormResize() {
    // the stored layout follows the window (kept on the screen and below the main window)
    keepBelowMainWindow();
    if (matListGrid == nullptr)
        return;
    matListGrid->SetColWidth(0, 20);
    // The name column takes the rest of the width but at least 20: a viewport of 375 gives 353,
    // one of 30 gives 20 and not 8.
    matListGrid->SetColWidth(1, std::max(20, matListGrid->viewport()->width() - 22));
}

void TMorMaterialsForm::FormHelp() {
    bool callHelp = false;
    PLATFORM::showFormHelp(0, callHelp, PLATFORM::helpWindowHandle,
                           MorMainWindow != nullptr ? MorMainWindow->helpFile().str() : std::string(), this,
                           config().helpOwnedByForm);
}

void TMorMaterialsForm::resizeEvent(QResizeEvent * event) {
    MorViewForm::resizeEvent(event);
    FormResize();
}

void TMorMaterialsForm::showEvent(QShowEvent * event) {
    MorViewForm::showEvent(event);
    updateView();
}

void TMorMaterialsForm::matListGridSelectCell() {
    editor().click(matListGrid->Row());
}

void TMorMaterialsForm::matListGridClick() {
    const MorProject * p = m_hooks->openProject();
    // Asked silently, because this runs on each click and refresh and a message about several
    // selected rows would come up every time. For -1 the model gets a null material; p is used
    // only with an index of 0 or more, so it may be null when no project is open.
    const int index = editor().selectedMaterial(top(), bottom(), true);
    const Model::StorageStates s =
        Model::storageStates(index >= 0 ? &p->materials[static_cast<std::size_t>(index)] : nullptr);
    ActionTextedit->setEnabled(s.textEdit);
    ActionImport->setEnabled(s.import);
    ItemExport->setEnabled(s.exportMenu);
}

void TMorMaterialsForm::insertMaterialFile(const std::string & path) {
    editor().insertMaterialFile(path);
}

void TMorMaterialsForm::ActionInsertDBExecute() {
    editor().insertFromDatabase();
}

void TMorMaterialsForm::ActionInsertExternalExecute() {
    editor().insertExternalFile();
}

void TMorMaterialsForm::ActionCopyExecute() {
    editor().copyMaterial(top(), bottom());
}

void TMorMaterialsForm::ActionRemoveExecute() {
    if (m_hooks->openProject() == nullptr)
        return;
    // The focus goes back to the form after the removal, so that the Delete shortcut, which needs
    // the focus inside the form, works for the next material.
    editor().removeMaterials(top(), bottom());
    setFocus();
}

void TMorMaterialsForm::ActionEditExecute() {
    editor().editMaterial(top(), bottom());
}

void TMorMaterialsForm::ActionTexteditExecute() {
    editor().textEdit(top(), bottom());
}

void TMorMaterialsForm::ActionImportExecute() {
    editor().importMaterial(top(), bottom());
}

// Shared end of the three export entries. Each sets exportMode first; called on its own, this
// repeats the last mode used, or exports to the user database if there was none.
void TMorMaterialsForm::ActionExportExecute() {
    editor().exportMaterial(top(), bottom(), exportMode);
}

void TMorMaterialsForm::exportDatabaseClick() {
    exportMode = MaterialListEditor::TO_USER_DATABASE;
    ActionExportExecute();
}

void TMorMaterialsForm::exportRelativeClick() {
    exportMode = MaterialListEditor::RELATIVE_TO_PROJECT;
    ActionExportExecute();
}

void TMorMaterialsForm::exportAbsoluteClick() {
    exportMode = MaterialListEditor::ABSOLUTE_PATH;
    ActionExportExecute();
}

void TMorMaterialsForm::ActionReplaceExecute() {
    editor().replaceMaterial(top(), bottom());
}

void TMorMaterialsForm::ActionAssignExecute() {
    editor().assign(top(), bottom());
}

void TMorMaterialsForm::ActionExportMaterialTableExecute() {
    editor().copyMaterialTable();
}

} // namespace MORVENA
