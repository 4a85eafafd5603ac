/*
 * Shows the construction of the open project as a grid of cells and turns clicks, menu entries and
 * typed sizes into changes of that project. Cells, marks and selection live in m_grid, and
 * discGrid displays them. rebuildGrid fills m_grid from the project, then layoutGrid works out the
 * cell sizes and updateStatusBar the texts below. Construction changes go through
 * ConstructionCommands and assignments through ConstructionAssigner, both made for a single call
 * around m_grid and the current undo list. When currentProject or its steps change from outside,
 * updateView has to run to bring grid and project back in step.
 */
#include "gui/construction/TMorConstructionForm.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "gui/construction/ConstructionCommandDialogs.h"
#include "gui/construction/ConstructionGridView.h"
#include "gui/construction/ConstructionLayout.h"
#include "gui/construction/ConstructionMenu.h"
#include "gui/construction/ConstructionPicture.h"
#include "gui/construction/ConstructionStatus.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/MorLayoutManager.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/construction/TMorCreateAssignOutputForm.h"
#include "gui/common/MainWindowLink.h"
#include "gui/commands/UndoDimensionChange.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/Actions.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtModalRunner.h"

namespace MORVENA {

TMorConstructionForm * MorConstructionForm = nullptr;

namespace {

// Accepts a null project, so callers can pass currentProject unchecked. Geometries other than
// PLANE2D and RSYM count as no construction: the grid is then laid out as one cell and the editing
// actions are off.
bool hasConstruction(const MorProject * p) {
    return p != nullptr && (p->disc.geometry == MorDisc::PLANE2D || p->disc.geometry == MorDisc::RSYM);
}

/*! The undo hooks without a main window (a view used on its own). */
class ProjectOnlyHooks : public UndoViewHooks {
public:
    MorProject * openProject() override { return currentProject; }
    // The three view calls do nothing here, so an undo step can change the project with no
    // assignment display to follow it.
    void showAssignments() override {}
    void selectAssignment(const MorSelection &) override {}
    void selectFirstAssignment(const std::vector<MorSelection> &) override {}
};


/*! A length in m in the unit of \a steps. */
double inStepUnit(const ZBL::UnitVector & steps, double metres) {
    // A vector holding the single value 1 in the unit of the steps, converted to the base unit,
    // gives the factor of that unit. With steps in mm the factor is 0.001, so 0.05 m returns 50. A
    // factor of 0 would divide by zero, so the length is then returned in m as it came.
    ZBL::UnitVector one(steps.unit, 1);
    one.values[0] = 1;
    const double factor = MorDisc::valuesInBaseUnit(one).front();
    return factor != 0 ? metres / factor : metres;
}

// The actions that updateView switches off while there is no construction. The names must match
// those given to makeAction in the constructor, because updateView uses the result of action()
// without a null check. setupNewConstruction is left out on purpose of use: it has to stay
// available when there is nothing to edit yet.
const char * const EDITING_ACTIONS[] = { "widthHeightEdit", "removeDisc", "autoDisc", "discretiseX", "discretiseY",
                                         "insertLeft", "insertRight", "insertTop", "insertBottom", "deleteColumn",
                                         "deleteRow", "assignVoid", "removeMarking" };

} // namespace

// Chooses at the time of the call, so a main window created later is picked up by the next call.
// The fallback object is static, so a reference to it holds until the program ends; a reference to
// the main window holds as long as that window.
UndoViewHooks & mainViewHooks() {
    static ProjectOnlyHooks projectOnly;
    if (MorMainWindow != nullptr)
        return *MorMainWindow;
    return projectOnly;
}

// The order of the steps matters. The actions come first because the tool bar and the popup look
// them up by name and use the result at once, and the three bars exist before the layout takes
// them. updateView comes last, since it touches the grid view, the edits, the status panels and
// the actions.
TMorConstructionForm::TMorConstructionForm(QWidget * parent) :
    MorViewForm(parent, MorLayoutManager::CONSTRUCTION_FORM, "Construction/Discretisation",
                MorLayoutManager::designSize(420), 220)
{
    setProperty("helpKeyword", "ViewMorConstructionForm");
    PLATFORM::bindHelpKey(this, [this]() { PLATFORM::showApplicationFormHelp(this); });

    makeAction("toggleEquidistant", "ToolBar", "Toggle equidistant drawing",
               "Turns equidistant drawing of the grid on/off");
    makeAction("toggleAspectRatio", "ToolBar", "Toggle aspect ratio setting",
               "Toggles whether both axis are scaled to preserve the aspect ratio of the geometry");
    makeAction("toggleGridLines", "ToolBar", "Toggle grid lines...", "Toggle grid lines on/off");
    makeAction("selectAll", "Grid", "Select all", "Select all elements", "Ctrl+A");
    makeAction("removeMarking", "Grid", "Remove element/selection highlighting...",
               "Refresh view (remove selections).", "Esc");
    makeAction("exportConstructionModel", "Grid", "Export construction model...",
               "Copy the construction view to clipboard");
    makeAction("assignVoid", "Grid", "Assign VOID", "Assigns an empty area inside the construction");
    // The commands that change the construction (set-up, insertion,
    // deletion, discretisation) are served by the construction commands.
    makeAction("setupNewConstruction", "Disc", "Setup new construction...", "Setup new construction");
    makeAction("editConstruction", "Disc", "Edit construction...", "Edit construction");
    makeAction("widthHeightEdit", "Disc", "Change width/height...",
               "Allows to change widths and heights of selected elements");
    makeAction("discretiseX", "Disc", "Discretize selected columns ...", "Shows the dialog for discretization of columns");
    makeAction("discretiseY", "Disc", "Discretize selected rows ...", "Shows the dialog for discretization of rows");
    makeAction("removeXDisc", "Disc", "Merge selected columns", "Merges the currently selected columns");
    makeAction("removeYDisc", "Disc", "Merge selected rows", "Merges the currently selected rows");
    makeAction("removeDisc", "Disc", "Remove discretization", "Remove discretisation");
    makeAction("autoDisc", "Disc", "Automatic discretization...", "Automatic discretisation tool");
    makeAction("insertLeft", "Disc", "New column to the left", "Insert column left from selection");
    makeAction("insertRight", "Disc", "New column to the right", "Insert column right from selection");
    makeAction("insertTop", "Disc", "New row above", "Insert row above selection");
    makeAction("insertBottom", "Disc", "New row below", "Insert row below selection");
    makeAction("deleteColumn", "Disc", "Delete selected columns...", "Delete column");
    makeAction("deleteRow", "Disc", "Delete selected rows...", "Delete row");

    // Being checkable, these three are flipped by Qt before triggered is sent. The handlers then
    // set the check mark again from the form's own field, so the field decides even when a handler
    // is called directly.
    for (const char * name : { "toggleEquidistant", "toggleAspectRatio", "toggleGridLines" })
        action(name)->setCheckable(true);
    connect(action("toggleEquidistant"), &QAction::triggered, this, [this]() { toggleEquidistantExecute(); });
    connect(action("toggleAspectRatio"), &QAction::triggered, this, [this]() { toggleAspectRatioExecute(); });
    connect(action("toggleGridLines"), &QAction::triggered, this, [this]() { toggleGridLinesExecute(); });
    connect(action("selectAll"), &QAction::triggered, this, [this]() { selectAllExecute(); });
    connect(action("removeMarking"), &QAction::triggered, this, [this]() { removeMarkingExecute(); });
    connect(action("exportConstructionModel"), &QAction::triggered, this,
            [this]() { exportConstructionModelExecute(); });
    connect(action("assignVoid"), &QAction::triggered, this, [this]() { assignVoidExecute(); });
    connect(action("setupNewConstruction"), &QAction::triggered, this, [this]() { setupNewConstructionExecute(); });
    // Pairs an action name with the command it starts. These entries share runConstructionCommand,
    // so the rebuild of the grid and the handling of the selection afterwards are the same for
    // them.
    const std::pair<const char *, void (ConstructionCommands::*)()> commands[] = {
        { "editConstruction", &ConstructionCommands::editConstruction },
        { "widthHeightEdit", &ConstructionCommands::widthHeightEdit },
        { "discretiseX", &ConstructionCommands::discretiseX },
        { "discretiseY", &ConstructionCommands::discretiseY },
        { "removeXDisc", &ConstructionCommands::mergeColumns },
        { "removeYDisc", &ConstructionCommands::mergeRows },
        { "removeDisc", &ConstructionCommands::removeDiscretisation },
        { "autoDisc", &ConstructionCommands::autoDiscretise },
        { "insertLeft", &ConstructionCommands::insertLeft },
        { "insertRight", &ConstructionCommands::insertRight },
        { "insertTop", &ConstructionCommands::insertTop },
        { "insertBottom", &ConstructionCommands::insertBottom },
        { "deleteColumn", &ConstructionCommands::deleteSelectedColumns },
        { "deleteRow", &ConstructionCommands::deleteSelectedRows },
    };
    for (const auto & c : commands) {
        // Copied out of the table, which is gone when the constructor returns; the lambda needs
        // its own member pointer.
        const auto command = c.second;
        connect(action(c.first), &QAction::triggered, this, [this, command]() { runConstructionCommand(command); });
    }

    discGrid = new ConstructionGridView(m_grid, this);
    // Selecting a cell ends the hidden state that removeMarkingExecute sets. The form and the grid
    // view each have a flag of their own, and both must change together.
    discGrid->onSelectCell = [this]() {
        hideSelection = false;
        discGrid->hideSelection = false;
    };
    discGrid->onMouseUp = [this]() { updateStatusBar(); };
    discGrid->onKeyUp = [this]() { updateStatusBar(); };
    discGrid->onShiftWheel = [this](bool down) { return discGridMouseWheel(down); };
    // A change of the viewport's size does not have to come from a resize of the form: scroll bars
    // or a second row in the status bar also take room from the grid. The cells are therefore laid
    // out again from here as well as from resizeEvent.
    discGrid->onViewportResize = [this]() { layoutGrid(); };
    // The entries are filled in before the menu opens, as they depend on the project and on the
    // cell under the pointer. The position arrives in viewport coordinates, while popup needs
    // screen coordinates.
    discGrid->onContextMenu = [this](const QPoint & p) {
        discGridContextPopup(p);
        gridPopup->popup(discGrid->viewport()->mapToGlobal(p));
    };

    buildToolBar();
    buildStatusBar();
    buildPopup();

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(discGrid, 1);
    layout->addWidget(statusBar);

    // The check marks take their first state from the fields. setChecked does not send triggered,
    // so no toggle handler runs here. The mark of toggleEquidistant, shown as "To scale", is the
    // inverse of equidistantDrawing.
    action("toggleAspectRatio")->setChecked(keepAspectRatio);
    action("toggleGridLines")->setChecked(showGridLines);
    action("toggleEquidistant")->setChecked(!equidistantDrawing);
    updateView();
}

TMorConstructionForm::~TMorConstructionForm() {
    // Another form may have taken the global pointer by now, so it is cleared only while it still
    // points to this one.
    if (MorConstructionForm == this)
        MorConstructionForm = nullptr;
}

// Creates the action, attaches it to the form and records it under its name for action(). The
// shortcut must be a string, empty for none, since its first character is read without a null
// check.
QAction * TMorConstructionForm::makeAction(const char * name, const char * category, const char * caption,
                                           const char * hint, const char * shortcut)
{
    QAction * a = PLATFORM::makeAction(this, name, category, caption, hint, shortcut);
    // Limits the key to the time when this view or one of its children has the focus, so that
    // Ctrl+A or Esc in another window is not taken by the grid. Qt ties this context to the
    // widgets that hold the action, so addAction below is needed for the key to work.
    if (*shortcut != '\0')
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(a);
    m_actions.emplace_back(name, a);
    return a;
}

// Linear search by the exact name, case included. An unknown name gives null, which most callers
// here use unchecked, so renaming an action means changing its name in the tables, the tool bar
// and the popup too.
QAction * TMorConstructionForm::action(const std::string & name) const {
    for (const auto & entry : m_actions)
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

void TMorConstructionForm::buildToolBar() {
    toolBar = new QToolBar(this);
    toolBar->setObjectName("toolBar");
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Puts an existing action on the bar with a short text of its own. setIconText changes what
    // the button shows, while the popup keeps the full caption. The button gets the action's name
    // plus "Btn", for example "toggleGridLinesBtn".
    const auto button = [this](const char * name, const char * text) {
        QAction * a = action(name);
        a->setIconText(text);
        toolBar->addAction(a);
        QToolButton * b = qobject_cast<QToolButton *>(toolBar->widgetForAction(a));
        if (b != nullptr)
            b->setObjectName(QString(name) + "Btn");
        return b;
    };
    toggleEquidistantBtn = button("toggleEquidistant", "To scale");
    toggleEquidistantBtn->setToolTip("Turn equidistant drawing of the grid on/off");
    toggleGridLinesBtn = button("toggleGridLines", "Lines");
    toggleAspectRatioBtn = button("toggleAspectRatio", "Aspect");
    toolBar->addWidget(new QLabel("  Scale: ", toolBar));
    percentageCombo = new QSpinBox(toolBar);
    percentageCombo->setObjectName("percentageCombo");
    // Range and first value are set before the signal is connected below, so that building the bar
    // does not start percentageComboChange and with it a layout of the grid.
    percentageCombo->setRange(1, 10000);
    percentageCombo->setSingleStep(10);
    percentageCombo->setSuffix(" %");
    percentageCombo->setValue(100);
    connect(percentageCombo, qOverload<int>(&QSpinBox::valueChanged), this, [this]() { percentageComboChange(); });
    toolBar->addWidget(percentageCombo);
    toolBar->addSeparator();
    button("removeMarking", "Clear");
    button("exportConstructionModel", "Copy");
    button("assignVoid", "VOID");
}

void TMorConstructionForm::buildStatusBar() {
    statusBar = new QWidget(this);
    statusBar->setObjectName("statusBar");
    statusBar->setFixedHeight(26);
    const char * const texts[4] = { "Dimensions [w/h]:", "Selection:", "Elements:", "Coords:" };
    for (int i = 0; i < 4; ++i) {
        statusPanels[i] = new QLabel(texts[i], statusBar);
        statusPanels[i]->setObjectName(QString("statusPanel%1").arg(i));
        statusPanels[i]->setFrameShape(QFrame::StyledPanel);
        statusPanels[i]->setFrameShadow(QFrame::Sunken);
    }
    // The edits and the unit are children of the bar, not of panel 0. They have no layout, so
    // updatePanelWidths must place them over the panel by hand.
    widthEdit = new QLineEdit(statusBar);
    widthEdit->setObjectName("widthEdit");
    heightEdit = new QLineEdit(statusBar);
    heightEdit->setObjectName("heightEdit");
    unitLabel = new QLabel("in mm", statusBar);
    unitLabel->setObjectName("unitLabel");
    unitLabel->setAutoFillBackground(true);
    // One value per entry: the edit takes the number when it is confirmed
    // (Enter or leaving the edit), not at every key.
    connect(widthEdit, &QLineEdit::editingFinished, this, [this]() { EditDimensionChange(widthEdit); });
    connect(heightEdit, &QLineEdit::editingFinished, this, [this]() { EditDimensionChange(heightEdit); });
    updatePanelWidths();
}

// Places the panels and edits for the current width in three attempts: preferred widths, then
// widths cut down to what the texts need, then two rows. It runs after a resize and after a change
// of the texts, and may change the height of the bar.
void TMorConstructionForm::updatePanelWidths() {
    const int textWidth = statusPanels[0]->fontMetrics().horizontalAdvance(statusPanels[0]->text()) + 4;
    const int h = 26 - 3;   // one row of the status bar
    // QRect::right() is the last pixel inside, so + 1 + 3 leaves a gap of 3 pixels. With textWidth
    // 120 the width edit covers 123 to 207, the height edit starts at 211 and the unit at 299.
    widthEdit->setGeometry(textWidth + 3, 1, 85, h);
    heightEdit->setGeometry(widthEdit->geometry().right() + 1 + 3, 1, 85, h);
    unitLabel->setGeometry(heightEdit->geometry().right() + 1 + 3, 3, unitLabel->sizeHint().width(), h - 2);
    // Panel 0 holds the two edits and the unit, whatever the font.
    const int w = std::max(width(), statusBar->width());
    const int wide = std::max(300, w / 4);
    int widths[4] = { std::max(wide, unitLabel->geometry().right() + 8), wide, wide, std::max(200, w / 4) };
    // What each panel needs is measured for the longest text that any
    // selection of the construction shows, so that the panels and the rows
    // of the bar follow the view's width and the construction only: a new
    // selection never changes the bar's height, and the grid does not move
    // under the pointer.
    if (MorProject * p = currentProject; hasConstruction(p)) {
        std::vector<double> x = p->disc.xStepsInMetres(), y = p->disc.yStepsInMetres();
        // Measuring the widest texts is repeated only when the steps differ from those of the last
        // time, since this method also runs on selections and resizes. The swaps keep the new
        // steps as the key for the next comparison.
        if (x != m_widestX || y != m_widestY) {
            m_widest = ConstructionStatus::widest(x, y);
            m_widestX.swap(x);
            m_widestY.swap(y);
        }
    }
    // Panel 0 has no widest text because its least width comes from the edits and the unit, not
    // from its label.
    const std::string * const widest[4] = { nullptr, &m_widest.selection, &m_widest.elements, &m_widest.coords };
    // The least width of a panel: the longer of its present text and the widest text known for it,
    // plus 12 pixels for frame and margin. Without a construction the widest texts may still be
    // empty or come from an earlier one, and the present text then sets the lower limit.
    auto need = [this, &widest](int i) {
        const QFontMetrics metrics = statusPanels[i]->fontMetrics();
        int text = metrics.horizontalAdvance(statusPanels[i]->text());
        if (widest[i] != nullptr)
            text = std::max(text, metrics.horizontalAdvance(PLATFORM::qtText(*widest[i])));
        return text + 12;
    };
    // A view narrower than the four panels: panels 1 and 2 give up what
    // their texts do not need, then panel 0 its room beyond the edits, so
    // that the coordinates of panel 3 are not cut off at the view's edge.
    widths[3] = std::max(widths[3], need(3));
    // Example with w = 1000: the panels start at 300, 300, 300 and 250, so excess is 150. If panel
    // 1 needs 200 it gives 100, and if panel 2 needs 220 it gives the remaining 50. The result is
    // 300, 200, 250 and 250 in one row, and panel 0 is not touched.
    int excess = widths[0] + widths[1] + widths[2] + widths[3] - w;
    for (int i : { 1, 2, 0 }) {
        if (excess <= 0)
            break;
        const int least = i == 0 ? unitLabel->geometry().right() + 8 : need(i);
        // The inner max keeps a panel that is already narrower than its need from giving a
        // negative amount, which would widen it and raise excess again.
        const int give = std::min(excess, std::max(0, widths[i] - least));
        widths[i] -= give;
        excess -= give;
    }
    // Still too narrow: two rows, the dimensions and the selection above,
    // the elements and the coordinates below, each text whole.
    const int rowHeight = 26;
    const bool twoRows = excess > 0;
    statusBar->setFixedHeight(twoRows ? 2 * rowHeight : rowHeight);
    if (twoRows) {
        // In each row one panel gets the room the other does not need. With w = 500, needs of 200,
        // 220 and 230 for panels 1 to 3 and 280 for the edits, the rows become 300 and 200 above,
        // 270 and 230 below. When even a row is too narrow, the needs win and the row runs past w.
        widths[0] = std::max(unitLabel->geometry().right() + 8, w - need(1));
        widths[1] = std::max(need(1), w - widths[0]);
        widths[2] = std::max(need(2), w - need(3));
        widths[3] = std::max(need(3), w - widths[2]);
    }
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        if (twoRows && i == 2)
            x = 0;
        const int top = twoRows && i >= 2 ? rowHeight : 0;
        // The 2 pixels taken off the width are the gap to the next panel; x still advances by the
        // full width.
        statusPanels[i]->setGeometry(x, top + 1, widths[i] - 2, rowHeight - 2);
        x += widths[i];
    }
    // The edits and the unit share the area of panel 0 and must lie above it to be seen and
    // clicked.
    widthEdit->raise();
    heightEdit->raise();
    unitLabel->raise();
}

void TMorConstructionForm::buildPopup() {
    gridPopup = new QMenu(this);
    // Builds the fixed part of the context menu. The submenus for conditions, materials and
    // outputs stay empty and disabled here; discGridContextPopup fills and enables them at each
    // right click.
    gridPopup->setObjectName("gridPopup");
    gridPopup->addAction(action("setupNewConstruction"));
    gridPopup->addAction(action("editConstruction"));
    gridPopup->addSeparator();
    gridPopup->addAction(action("selectAll"));
    gridPopup->addAction(action("widthHeightEdit"));
    gridPopup->addSeparator();
    assignMenu = gridPopup->addMenu("Assign");
    assignMenu->setObjectName("assignMenu");
    specialPropertiesMenu = assignMenu->addAction("Special element properties...");
    specialPropertiesMenu->setObjectName("specialPropertiesMenu");
    specialPropertiesMenu->setVisible(false);
    // Submenus made here start disabled, so a submenu stays off until discGridContextPopup finds a
    // construction to use it on.
    const auto submenu = [](QMenu * parent, const char * name, const char * caption) {
        QMenu * m = parent->addMenu(caption);
        m->setObjectName(name);
        m->setEnabled(false);
        return m;
    };
    matAssignMenu = submenu(assignMenu, "matAssignMenu", "Material");
    assignMenu->addSeparator();
    boundCondMenu = submenu(assignMenu, "boundCondMenu", "Boundary condition");
    initCondMenu = submenu(assignMenu, "initCondMenu", "Initial condition");
    fieldCondMenu = submenu(assignMenu, "fieldCondMenu", "Field condition");
    contCondMenu = submenu(assignMenu, "contCondMenu", "Contact condition");
    assignMenu->addSeparator();
    fieldOutputMenu = submenu(assignMenu, "fieldOutputMenu", "Field output");
    fluxOutputMenu = submenu(assignMenu, "fluxOutputMenu", "Flux output");
    gridPopup->addSeparator();
    insertMenu = submenu(gridPopup, "insertMenu", "Insert");
    for (const char * name : { "insertLeft", "insertRight", "insertTop", "insertBottom" })
        insertMenu->addAction(action(name));
    QMenu * deleteMenu = gridPopup->addMenu("Delete");
    deleteMenu->setObjectName("deleteMenu");
    // Delete has its own shorter captions, so its entries are separate actions that pass the click
    // on to deleteColumn and deleteRow. The command behind them is therefore connected in one
    // place, the constructor.
    connect(deleteMenu->addAction("Selected columns..."), &QAction::triggered, action("deleteColumn"),
            &QAction::trigger);
    connect(deleteMenu->addAction("Selected rows..."), &QAction::triggered, action("deleteRow"), &QAction::trigger);
    discMenu = submenu(gridPopup, "discMenu", "Discretization");
    discMenu->addAction(action("autoDisc"));
    discMenu->addAction(action("removeDisc"));
    discMenu->addSeparator();
    discMenu->addAction(action("discretiseX"));
    discMenu->addAction(action("discretiseY"));
    discMenu->addSeparator();
    discMenu->addAction(action("removeXDisc"));
    discMenu->addAction(action("removeYDisc"));
    gridPopup->addSeparator();
    gridPopup->addAction(action("removeMarking"));
}

// --- refresh, layout and status ------------------------------------------------------

void TMorConstructionForm::updateView() {
    // Grid, cell sizes and status texts first; the lines below only follow whether there is a
    // construction. Panel 0 keeps its caption when the edits are hidden.
    rebuildGrid();
    const bool construction = hasConstruction(currentProject);
    for (const char * name : EDITING_ACTIONS)
        action(name)->setEnabled(construction);
    widthEdit->setVisible(construction);
    heightEdit->setVisible(construction);
    unitLabel->setVisible(construction);
}

void TMorConstructionForm::resetAspectRatio() {
    // A construction of one column or one row is drawn without the true ratio: a row 0.01 m high
    // and 1 m wide would otherwise be a strip of 1 to 100. Without a project the ratio is kept.
    // The user's earlier choice is overwritten in either case.
    const bool single = currentProject != nullptr
                        && (currentProject->disc.xSteps.size() == 1 || currentProject->disc.ySteps.size() == 1);
    keepAspectRatio = !single;
    action("toggleAspectRatio")->setChecked(keepAspectRatio);
    rebuildGrid();
}

// Reads the project into m_grid again and carries the result through to the screen. It is needed
// when the number of columns or rows or the content of cells may have changed; for sizes alone
// layoutGrid is enough.
void TMorConstructionForm::rebuildGrid() {
    try {
        m_grid.rebuild(currentProject);
    }
    catch (const ZBL::Exception & e) {
        // After a failed rebuild nothing further is synchronised, since m_grid may not match the
        // project. The user gets the text of the exception, and the caller goes on as after a
        // success.
        PLATFORM::GuiServices::messageBoxes().messageDlg(std::string("\n") + e.what(), PLATFORM::MsgDlgType::Error,
                                                         PLATFORM::mbOK);
        return;
    }
    // The view takes over the selection before cells are sized and painted, and the status texts
    // come last because they are worked out from the grid as it then stands.
    discGrid->syncFromSelection();
    layoutGrid();
    discGrid->viewport()->update();
    updateStatusBar();
}

void TMorConstructionForm::layoutGrid() {
    const QSize client = discGrid->viewport()->size();
    const bool construction = hasConstruction(currentProject);
    // A resize can arrive when the project already has other steps than m_grid, and sizes for the
    // wrong number of columns or rows must not reach the view. One cell then fills the viewport,
    // as it does without a construction, and the zoom returns to 100 %.
    if (!construction || m_grid.columns() != currentProject->disc.xSteps.size()
        || m_grid.rows() != currentProject->disc.ySteps.size()) {
        discGrid->setCellSizes({ client.width() }, { client.height() }, 0);
        // Without the blocker, setting the value would call percentageComboChange, which calls
        // layoutGrid again from inside itself.
        const QSignalBlocker block(percentageCombo);
        percentageCombo->setValue(100);
        zoomPercent = 100;
        return;
    }
    ConstructionLayout::Options options;
    options.equidistant = equidistantDrawing;
    options.keepAspectRatio = keepAspectRatio;
    options.gridLines = showGridLines;
    options.zoomPercent = zoomPercent;
    ConstructionLayout layout;
    // The steps go in as metres, so columns and rows given in different units keep their true
    // proportions. If no layout can be worked out, the view keeps the sizes it had.
    if (!ConstructionLayout::layout(currentProject->disc.xStepsInMetres(), currentProject->disc.yStepsInMetres(),
                                    client.width(), client.height(), options, layout))
        return;
    // The last value is the line width between cells, one pixel with grid lines and none without.
    discGrid->setCellSizes(layout.columnWidths, layout.rowHeights, showGridLines ? 1 : 0);
}

void TMorConstructionForm::setStatusEdit(QLineEdit * edit, const std::string & text, bool editable) {
    edit->setText(PLATFORM::qtText(text));
    // a number longer than the edit is shown from its first digit, not
    // from its end (which would read as another number)
    edit->setCursorPosition(0);
    edit->setReadOnly(!editable);
    // Both colours are read from the form's palette, not from the edit's own, which may still hold
    // the grey of an earlier read-only state. An edit that becomes editable again so gets its
    // normal background back.
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edit->setPalette(p);
}

void TMorConstructionForm::updateStatusBar() {
    if (!hasConstruction(currentProject))
        return;
    // Texts and editable flags are worked out from the selection in m_grid and the steps in
    // metres. Selection and elements are shown even if the status is not valid; the edits and the
    // coordinates then keep their last content.
    const ConstructionStatus s = ConstructionStatus::of(m_grid, currentProject->disc.xStepsInMetres(),
                                                        currentProject->disc.yStepsInMetres());
    statusPanels[1]->setText(PLATFORM::qtText(s.selection));
    statusPanels[2]->setText(PLATFORM::qtText(s.elements));
    if (!s.valid)
        return;
    // Marks the time in which the program writes into the edits, so that EditDimensionChange does
    // not take those values for an entry by the user.
    m_settingEdits = true;
    setStatusEdit(widthEdit, s.width, s.widthEditable);
    setStatusEdit(heightEdit, s.height, s.heightEditable);
    m_settingEdits = false;
    statusPanels[3]->setText(PLATFORM::qtText(s.coords));
    // The new texts may be wider than the old ones, so the panels are measured again once they are
    // set.
    updatePanelWidths();
}

// Takes a number confirmed in one of the two edits into the project, as the width of the selected
// column or the height of the selected row. An entry that cannot be used leaves both the project
// and the undo list untouched.
void TMorConstructionForm::EditDimensionChange(QLineEdit * edit) {
    MorProject * p = currentProject;
    if (m_settingEdits || !hasConstruction(p) || !m_grid.selectionInGrid())
        return;
    const bool width = edit == widthEdit;
    const ZBL::rectangle<int> sel = m_grid.selection;
    // One number can stand for one column or one row, so only the direction of this edit must be a
    // single line. With column 3 and rows 2 to 7 selected, the width can be changed but the height
    // cannot.
    if (width ? sel.left != sel.right : sel.top != sel.bottom)
        return;
    const std::vector<double> steps = width ? p->disc.xStepsInMetres() : p->disc.yStepsInMetres();
    const int index = width ? sel.left : sel.top;
    if (index >= static_cast<int>(steps.size()))
        return;
    double metres = 0;
    // The present step in metres goes in along with the text, and the result comes back in metres.
    // A false result ends the change before an undo step is recorded.
    if (!ConstructionStatus::readDimension(PLATFORM::modelText(edit->text()), steps[static_cast<std::size_t>(index)],
                                           metres))
        return;
    ZBL::UnitVector & vector = width ? p->disc.xSteps : p->disc.ySteps;
    // Must come before the new value is stored, as it records the old ones. Width and height of
    // the selected cell are both kept, in the units of their vectors, so the same undo type serves
    // either edit. Without an undo list the change is made but cannot be taken back.
    if (undoListManager != nullptr)
        undoListManager->add(new UndoDimensionChange(mainViewHooks(), sel.left, sel.top,
                                                     p->disc.xSteps[static_cast<std::size_t>(sel.left)],
                                                     p->disc.ySteps[static_cast<std::size_t>(sel.top)]));
    // The vector keeps its own unit, so the metres are converted back. Storing them directly would
    // turn 0.05 m in a vector of mm into 0.05 mm.
    vector[static_cast<std::size_t>(index)] = inStepUnit(vector, metres);
    p->setModified(true);
    // The number of columns and rows is unchanged, so new cell sizes are enough and m_grid need
    // not be rebuilt. Focus goes back to the edit last, after the selection has been passed to the
    // view.
    layoutGrid();
    setSelection(sel);
    edit->setFocus();
}

// --- highlights -----------------------------------------------------------------------

void TMorConstructionForm::highlightAssignment(int type, const std::string & name, PLATFORM::TColor colour,
                                               bool clearFirst)
{
    if (currentProject == nullptr)
        return;
    // Marks are kept in m_grid and do not affect cell sizes, so a repaint of the viewport is
    // enough here and in the two methods below.
    m_grid.highlightAssignment(*currentProject, type, name, colour, clearFirst);
    discGrid->viewport()->update();
}

void TMorConstructionForm::highlightSelection(const MorSelection & assignment) {
    if (currentProject == nullptr)
        return;
    m_grid.highlightSelection(assignment);
    discGrid->viewport()->update();
}

void TMorConstructionForm::clearMarking() {
    if (currentProject == nullptr)
        return;
    m_grid.clearMarking();
    discGrid->viewport()->update();
}

// --- commands ----------------------------------------------------------------------------

void TMorConstructionForm::percentageComboChange() {
    const double value = percentageCombo->value();
    if (value > 1 && value < 10000)
        zoomPercent = value;
    // The bars are switched by the zoom rather than shown as needed. Bars that came and went with
    // the cell sizes would change the viewport, which starts layoutGrid again. They are set before
    // layoutGrid because they take room from the viewport it measures: at 110 % the cells are
    // fitted with both bars present.
    const Qt::ScrollBarPolicy bars = zoomPercent > 100 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    discGrid->setHorizontalScrollBarPolicy(bars);
    discGrid->setVerticalScrollBarPolicy(bars);
    layoutGrid();
}

bool TMorConstructionForm::discGridMouseWheel(bool down) {
    percentageCombo->setValue(ConstructionLayout::wheelZoom(percentageCombo->value(), down));
    // setValue signals only when the number changes. The direct call also covers a wheel step that
    // leaves it where it was, for example at the end of the range.
    percentageComboChange();
    return true;
}

void TMorConstructionForm::toggleEquidistantExecute() {
    // The field is the source and the check mark its inverse: checked means drawn to scale. The
    // number of cells stays the same, so a new layout is enough.
    equidistantDrawing = !equidistantDrawing;
    action("toggleEquidistant")->setChecked(!equidistantDrawing);
    layoutGrid();
    updatePanelWidths();
}

void TMorConstructionForm::toggleAspectRatioExecute() {
    keepAspectRatio = !keepAspectRatio;
    action("toggleAspectRatio")->setChecked(keepAspectRatio);
    layoutGrid();
    updatePanelWidths();
}

void TMorConstructionForm::toggleGridLinesExecute() {
    showGridLines = !showGridLines;
    action("toggleGridLines")->setChecked(showGridLines);
    // Uses the full rebuild, which also repaints the viewport and refreshes the status bar along
    // with the new line width.
    rebuildGrid();
}

void TMorConstructionForm::selectAllExecute() {
    if (m_grid.columns() == 0)
        return;
    // The selection is changed in m_grid first and then passed to the view; the status bar reads
    // it from m_grid, so it comes last.
    m_grid.selectAll();
    discGrid->syncFromSelection();
    updateStatusBar();
}

void TMorConstructionForm::removeMarkingExecute() {
    // Hides the selection but does not drop it: m_grid.selection stays, and the next cell
    // selection makes it visible again. The highlights of assignments are cleared as well.
    hideSelection = true;
    discGrid->hideSelection = true;
    clearMarking();
}

void TMorConstructionForm::exportConstructionModelExecute() {
    if (m_grid.columns() == 0 || m_grid.rows() == 0 || currentProject == nullptr)
        return;
    // The picture is built from the grid and the steps in metres, not taken from the screen. If it
    // cannot be built, the clipboard keeps its content and no message appears.
    ConstructionPicture picture;
    if (!ConstructionPicture::build(m_grid, currentProject->disc.xStepsInMetres(),
                                    currentProject->disc.yStepsInMetres(), picture))
        return;
    // The system clipboard is used unless m_clipboard has been set to another one. Image and SVG
    // go in together, so the program that pastes can choose the form it handles.
    PLATFORM::QtClipboard system;
    (m_clipboard != nullptr ? *m_clipboard : static_cast<PLATFORM::Clipboard &>(system))
        .setPicture(picture.image(), picture.svg());
    PLATFORM::GuiServices::messageBoxes().showMessage("Copied construction image to clipboard.");
}

void TMorConstructionForm::setupNewConstructionExecute() {
    runConstructionCommand(&ConstructionCommands::setupNewConstruction);
}

// Common path of the commands that change the construction. Dialogs and commands are built for
// this one call, so they use the main window, undo list and runner in force at that moment.
// Without a project nothing happens, not even a dialog.
void TMorConstructionForm::runConstructionCommand(void (ConstructionCommands::*command)()) {
    if (currentProject == nullptr)
        return;
    ConstructionCommandDialogs dialogs(this, m_runner);
    ConstructionCommands commands(m_grid, dialogs, PLATFORM::GuiServices::messageBoxes(), mainViewHooks(),
                                  undoListManager);
    (commands.*command)();
    // Taken after the command, so a selection that the command itself has moved is the one kept,
    // and before the rebuild, which may change it. It is then set again and the status bar
    // refreshed to match.
    const ZBL::rectangle<int> selection = m_grid.selection;
    rebuildGrid();
    setSelection(selection);
    updateStatusBar();
}

// Keeps the selection in m_grid and in the view equal; setting one alone would let the display and
// the commands work on different cells. Callers that need new status texts call updateStatusBar
// themselves.
void TMorConstructionForm::setSelection(const ZBL::rectangle<int> & selection) {
    m_grid.selection = selection;
    discGrid->syncFromSelection();
}

// --- assignment ---------------------------------------------------------------------------

ConstructionAssigner TMorConstructionForm::assigner() {
    // A new assigner for each call, so the hooks and the undo list are the current ones. It gets
    // the form itself as its user interface and comes back to the methods of the AssignmentUi
    // section below for visibility and dialogs.
    return ConstructionAssigner(m_grid, *this, PLATFORM::GuiServices::messageBoxes(), mainViewHooks(),
                                MainListViewHooks::instance(), undoListManager);
}

bool TMorConstructionForm::canAssign(const std::string & what) {
    return assigner().canAssign(what);
}

bool TMorConstructionForm::chooseSides(const ZBL::rectangle<int> & rect, int kind,
                                       std::bitset<MorSelection::NUM_L> & sides)
{
    // This overload works from a rectangle of cells and hands over to the assigner. The other one,
    // with an info text, shows the dialog. The number in kind must be a value of SideRules::Kind,
    // as the cast does not check it.
    return assigner().chooseSides(rect, static_cast<SideRules::Kind>(kind), sides);
}

// Materials are assigned by name, conditions and outputs as copies of the project's entries. These
// calls keep no state in the form, so other windows can use them as well as the context menu.
void TMorConstructionForm::assignMaterial(const std::string & name) { assigner().assignMaterial(name); }
void TMorConstructionForm::assignBoundaryCond(const std::vector<MorBoundaryCond> & c) { assigner().assignBoundaryCond(c); }
void TMorConstructionForm::assignInitialCond(const std::vector<MorInitialCond> & c) { assigner().assignInitialCond(c); }
void TMorConstructionForm::assignFieldCond(const std::vector<MorFieldCond> & c) { assigner().assignFieldCond(c); }
void TMorConstructionForm::assignContactCond(const std::vector<MorContactCond> & c) { assigner().assignContactCond(c); }
void TMorConstructionForm::assignOutputs(const std::vector<MorOutputFile> & files) { assigner().assignOutputs(files); }
void TMorConstructionForm::createAndAssignOutput(const MorOutputFormat & f) { assigner().createAndAssignOutput(f); }

// Prepares the popup for a click at pos, in viewport coordinates: it settles the selection,
// switches the entries off, and then fills and enables what the project offers. Opening the menu
// is left to the caller.
void TMorConstructionForm::discGridContextPopup(const QPoint & pos) {
    if (currentProject == nullptr)
        return;
    int column = -1;
    int row = -1;
    discGrid->cellAt(pos, column, row);
    // A click inside the selection keeps it, so a command can be used on many cells; a click
    // outside moves it to that one cell. With columns 2 to 4 selected, a click on column 3 in a
    // selected row changes nothing, while one on column 6 selects that cell alone.
    if (column >= 0 && row >= 0 && m_grid.inGrid(column, row) && !m_grid.isSelected(column, row)) {
        setSelection(ZBL::rectangle<int>(column, row, column, row));
        updateStatusBar();
        // Lets pending paint events run, so the new selection can be seen before the menu covers
        // the grid.
        QCoreApplication::processEvents();
    }
    // Everything that needs a construction is switched off first. The return below, taken when
    // there is none, then leaves the menu in a correct state with no further work.
    action("editConstruction")->setEnabled(false);
    for (QMenu * m : { matAssignMenu, assignMenu, insertMenu, boundCondMenu, initCondMenu, contCondMenu, fieldCondMenu,
                       fieldOutputMenu, fluxOutputMenu, discMenu })
        m->setEnabled(false);
    // Removes the entries of the previous click; otherwise the lists would grow each time and the
    // positions used by assignAt would no longer match.
    for (QMenu * m : { matAssignMenu, boundCondMenu, initCondMenu, fieldCondMenu, contCondMenu, fieldOutputMenu,
                       fluxOutputMenu })
        m->clear();
    const ConstructionMenu entries = ConstructionMenu::of(currentProject);
    if (!entries.construction)
        return;
    action("editConstruction")->setEnabled(true);
    assignMenu->setEnabled(true);
    discMenu->setEnabled(true);
    matAssignMenu->setEnabled(true);
    for (const std::string & name : entries.materials) {
        QAction * item = PLATFORM::addLiteralMenuItem(*matAssignMenu, name);
        // The name is captured by value, because entries is local and gone by the time the user
        // clicks.
        connect(item, &QAction::triggered, this, [this, name]() { matAssignClick(name); });
    }
    // Fills a condition menu and links each item to its position in the list. The captions must be
    // in the order of the project's conditions, since the handler uses the position as an index
    // into them. A menu without entries stays disabled.
    const auto fill = [this](QMenu * menu, const std::vector<std::string> & captions,
                             void (TMorConstructionForm::*handler)(int)) {
        for (std::size_t i = 0; i < captions.size(); ++i) {
            QAction * item = PLATFORM::addLiteralMenuItem(*menu, captions[i]);
            const int position = static_cast<int>(i);
            connect(item, &QAction::triggered, this, [this, handler, position]() { (this->*handler)(position); });
        }
        menu->setEnabled(!captions.empty());
    };
    fill(boundCondMenu, entries.boundary, &TMorConstructionForm::bcAssignClick);
    fill(initCondMenu, entries.initial, &TMorConstructionForm::icAssignClick);
    fill(fieldCondMenu, entries.field, &TMorConstructionForm::fcAssignClick);
    fill(contCondMenu, entries.contact, &TMorConstructionForm::kcAssignClick);
    // Both output menus share one handler and pass the name instead of a position;
    // outputAssignClick finds the file by it.
    for (QMenu * menu : { fieldOutputMenu, fluxOutputMenu }) {
        const std::vector<std::string> & files = menu == fieldOutputMenu ? entries.fieldOutputs : entries.fluxOutputs;
        for (const std::string & name : files) {
            QAction * item = PLATFORM::addLiteralMenuItem(*menu, name);
            connect(item, &QAction::triggered, this, [this, name]() { outputAssignClick(name); });
        }
        menu->setEnabled(!files.empty());
    }
    insertMenu->setEnabled(true);
}

void TMorConstructionForm::matAssignClick(const std::string & caption) {
    assignMaterial(caption);
}

namespace {

/*! Passes the condition at \a position of \a menu alone to \a assign,
    checked against the menu and the project's list \a conditions. */
template <typename Condition, typename Assign>
void assignAt(int position, const QMenu * menu, const std::vector<Condition> & conditions, const char * handler,
              Assign assign)
{
    // The menu was filled at the right click and the position is used later, so it is checked
    // against both the menu and the list as it is now. With 3 entries in the menu but 2 conditions
    // left, position 2 passes the first test and fails the second. The handler's name goes into
    // the exception to show which menu was concerned.
    if (position < 0 || position >= menu->actions().size() || static_cast<std::size_t>(position) >= conditions.size())
        throw ZBL::Exception("Menu index out of range. Probably an error occured when filling the context menu.",
                             std::string("[TMorConstructionForm::") + handler + "]");
    // The assign calls take a list, so the one condition is passed as a list with a single
    // element.
    assign({ conditions[static_cast<std::size_t>(position)] });
}

} // namespace

void TMorConstructionForm::bcAssignClick(int position) {
    // The list is read from the project at the moment of the click, not from the time the menu was
    // filled. The three handlers below work in the same way for their own menu and list.
    if (currentProject != nullptr)
        assignAt(position, boundCondMenu, currentProject->conditions.boundaryConditions, "bcAssignClick",
                 [this](const std::vector<MorBoundaryCond> & c) { assignBoundaryCond(c); });
}

void TMorConstructionForm::icAssignClick(int position) {
    if (currentProject != nullptr)
        assignAt(position, initCondMenu, currentProject->conditions.initialConditions, "icAssignClick",
                 [this](const std::vector<MorInitialCond> & c) { assignInitialCond(c); });
}

void TMorConstructionForm::fcAssignClick(int position) {
    if (currentProject != nullptr)
        assignAt(position, fieldCondMenu, currentProject->conditions.fieldConditions, "fcAssignClick",
                 [this](const std::vector<MorFieldCond> & c) { assignFieldCond(c); });
}

void TMorConstructionForm::kcAssignClick(int position) {
    if (currentProject != nullptr)
        assignAt(position, contCondMenu, currentProject->conditions.contactConditions, "kcAssignClick",
                 [this](const std::vector<MorContactCond> & c) { assignContactCond(c); });
}

void TMorConstructionForm::outputAssignClick(const std::string & caption) {
    if (currentProject == nullptr)
        return;
    // Field and flux outputs have separate menus but share one list, so a position in a menu is
    // not an index into it: a field output listed after a flux output is first in its menu but
    // second in the list. The search therefore goes by name and takes the first match.
    for (const MorOutputFile & f : currentProject->outputs.files)
        if (f.name == caption) {
            assignOutputs({ f });
            return;
        }
    throw ZBL::Exception("Output file with that name doesn't exist. Probably an error with the grid context menu.",
                         "[TMorConstructionForm::outputAssignClick]");
}

void TMorConstructionForm::assignVoidExecute() {
    // An empty area is assigned like a material, under the reserved name "VOID".
    assignMaterial("VOID");
}

// --- AssignmentUi ------------------------------------------------------------------------------

bool TMorConstructionForm::viewVisible() const {
    return isVisible();
}

bool TMorConstructionForm::viewMinimized() const {
    return isMinimized();
}

void TMorConstructionForm::showView() {
    // With a main window the view is opened through its action, so that the window takes part in
    // showing it. A form used on its own simply shows itself.
    if (MorMainWindow != nullptr)
        MorMainWindow->ActionViewConstructionExecute();
    else
        show();
}

void TMorConstructionForm::restoreView() {
    // Removes just the minimised bit, so a maximised window comes back maximised. show is still
    // needed, since the window state alone does not make a hidden window visible.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
}

PLATFORM::ModalRunner & TMorConstructionForm::runner() {
    // One Qt runner is shared by the forms and made at first use. A runner set in m_runner takes
    // its place, and modal dialogs started through this method then go to that one.
    static PLATFORM::QtModalRunner modal;
    return m_runner != nullptr ? *m_runner : modal;
}

bool TMorConstructionForm::chooseSides(const std::string & info, SideRules::Sides & sides) {
    // Uses the shared dialog if it exists and otherwise a temporary one, which own deletes on
    // either return. As a child of this form it would else stay in memory until the form is
    // destroyed.
    std::unique_ptr<TMorChooseSideForm> own;
    TMorChooseSideForm * form = MorChooseSideForm;
    if (form == nullptr) {
        own.reset(new TMorChooseSideForm(this));
        form = own.get();
    }
    form->infoLabel->setText(PLATFORM::qtText(info));
    // The caller's sides are the starting choice in the dialog. They are written back after Ok
    // only, so a cancelled dialog leaves them as they were.
    form->chosenSides = sides;
    if (runner().run(*form) != PLATFORM::mrOk)
        return false;
    sides = form->chosenSides;
    return true;
}

bool TMorConstructionForm::completeOutputFile(MorOutputFile & file) {
    std::unique_ptr<TMorCreateAssignOutputForm> own;
    TMorCreateAssignOutputForm * form = MorCreateAssignOutputForm;
    if (form == nullptr) {
        own.reset(new TMorCreateAssignOutputForm(this));
        form = own.get();
    }
    // The dialog works on a copy, as in chooseSides: file receives the completed values after Ok
    // and is unchanged when false is returned.
    form->outputFile = file;
    if (runner().run(*form) != PLATFORM::mrOk)
        return false;
    file = form->outputFile;
    return true;
}

void TMorConstructionForm::processEvents() {
    QCoreApplication::processEvents();
}

// --- events ----------------------------------------------------------------------------------

void TMorConstructionForm::resizeEvent(QResizeEvent * event) {
    MorViewForm::resizeEvent(event);
    // the stored layout follows the window (kept on the screen and below the main window)
    keepBelowMainWindow();
    // The status bar comes before the grid because a narrow view may need a second row, which
    // takes height from the grid. If the viewport changes as a result, onViewportResize lays the
    // cells out once more.
    updatePanelWidths();
    layoutGrid();
}

void TMorConstructionForm::showEvent(QShowEvent * event) {
    MorViewForm::showEvent(event);
    // The project may have changed while the view was hidden, so grid, actions and edits are
    // refreshed at each show.
    updateView();
}

} // namespace MORVENA
