/*
 * Carries out the commands that set up, split, merge, insert, delete, resize and mirror the
 * columns and rows of a construction. Steps are edited in metres and written back in their display
 * unit, and the assignment ranges, which are indices into the steps, have to change together with
 * them. A command checks its preconditions, asks its dialog if it has one, records the undo step
 * while the project still holds the old state, and only then edits the project and rebuilds the
 * grid from it. Column and row variants share one method, where x true means columns.
 */
#include "gui/construction/ConstructionCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "base/Exception.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "gui/construction/ConstructionGrid.h"
#include "gui/commands/UndoDiscretise.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/AssignmentRanges.h"
#include "model/GridGeneration.h"
#include "model/MorProject.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

/*! Writes \a metres into \a steps, keeping the display unit of the steps
    (metres when they have none). */
void setSteps(ZBL::UnitVector & steps, const std::vector<double> & metres) {
    const ZBL::Unit metre("m");
    ZBL::UnitVector values(metres.begin(), metres.end(), metre);
    // The conversion needs a common base unit; otherwise the new values stay in metres. With steps
    // shown in cm, 0.1 and 0.2 are stored as 10 and 20.
    if (!steps.empty() && !(steps.unit == metre) && steps.unit.baseUnitId() == metre.baseUnitId())
        values.convert(steps.unit);
    // The assignment below replaces the whole vector, so the name has to be carried over first.
    values.name = steps.name;
    steps = std::move(values);
}

/*! \a value given in the unit named \a unit, in that unit's base unit. */
double inBaseUnit(double value, const std::string & unit) {
    const ZBL::Unit u(unit);
    ZBL::UnitVector v(&value, &value + 1, u);
    v.convert(u.baseUnit());
    return v[0];
}

/*! The run first..last of the columns (rows) of one selection. */
ZBL::rectangle<int> run(int first, int last, int others, bool xDirection) {
    // Both ends are inclusive and the other direction is covered completely: columns 2 to 4 of a
    // grid with 3 rows give left 2, top 0, right 4, bottom 2.
    return xDirection ? ZBL::rectangle<int>(first, 0, last, others - 1)
                      : ZBL::rectangle<int>(0, first, others - 1, last);
}

} // namespace


ConstructionCommands::ConstructionCommands(ConstructionGrid & grid, ConstructionCommandUi & ui,
                                           PLATFORM::MessageBoxes & boxes, UndoViewHooks & hooks,
                                           UndoListManager * undo) :
    m_grid(grid),
    m_ui(ui),
    m_boxes(boxes),
    m_hooks(hooks),
    m_undo(undo)
{
}

// Has to run before the first change to the project, because the undo action is given the
// assignments and the x, y and z steps as they are now. The two angles of the disc are not among
// them. Without an undo list nothing is recorded.
void ConstructionCommands::recordStep(MorProject & p, const char * description) {
    if (m_undo != nullptr)
        m_undo->add(new UndoDiscretise(m_hooks, p.assignments, p.disc.xSteps, p.disc.ySteps, p.disc.zSteps,
                                       description));
}

// Ends a command once steps and assignments agree again, since the grid is rebuilt from both.
// Commands that move the selection do so after this call, when the grid has its new size.
void ConstructionCommands::changed(MorProject & p) {
    p.setModified(true);
    m_grid.rebuild(&p);
}


// Tells whether the selected run of columns (rows) can be treated as one piece. The whole columns
// are affected, so each row of the construction is tested, not just the selected ones. A selection
// outside the grid throws instead of showing a message.
bool ConstructionCommands::checkDiscretisation(bool x) {
    const ZBL::rectangle<int> & s = m_grid.selection;
    const int columns = static_cast<int>(m_grid.columns());
    const int rows = static_cast<int>(m_grid.rows());
    if (s.left < 0 || s.top < 0 || s.right < 0 || s.bottom < 0 || s.left >= columns || s.right >= columns
        || s.top >= rows || s.bottom >= rows)
        throw ZBL::Exception("Invalid material grid!", x ? "[TMorConstructionForm::checkXDiscretizationPossible]"
                                                           : "[TMorConstructionForm::checkYDiscretizationPossible]");
    const int first = x ? s.left : s.top;
    const int last = x ? s.right : s.bottom;
    const int others = x ? rows : columns;
    for (int o = 0; o < others; ++o) {
        // The first cell of the run is the reference: for columns 2 to 4, cells 3 and 4 of a row
        // must match cell 2. A run of one column has nothing to compare and passes.
        for (int i = first + 1; i <= last; ++i) {
            const MaterialDescription * a = x ? m_grid.material(first, o) : m_grid.material(o, first);
            const MaterialDescription * b = x ? m_grid.material(i, o) : m_grid.material(o, i);
            // Materials are compared by address, so two separate descriptions with equal contents
            // count as different.
            if (a != b) {
                m_boxes.messageDlg(x ? "Operation not possible: Multiple materials in selected columns. Make sure "
                                       "that each row of the selection contains only a single material!"
                                     : "Operation not possible: Multiple materials in selected rows. Make sure "
                                       "that each column of the selection contains only a single material!",
                                   PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
                return false;
            }
        }
    }
    return true;
}

bool ConstructionCommands::checkXDiscretizationPossible() { return checkDiscretisation(true); }
bool ConstructionCommands::checkYDiscretizationPossible() { return checkDiscretisation(false); }


// Derives the type number of the set-up dialog from the geometry and the step counts. A plane
// construction of 5 columns and 1 row is 0, 1 by 5 is 1, and both 5 by 5 and 1 by 1 are 3. With
// RSYM, 5 by 1 is 2 and the other shapes are 4.
int ConstructionCommands::constructionType(const MorDisc & d) {
    const bool severalColumns = d.xSteps.size() > 1;
    const bool severalRows = d.ySteps.size() > 1;
    if (d.geometry == MorDisc::RSYM)
        return severalColumns && d.ySteps.size() == 1 ? 2 : 4;
    if (severalColumns && d.ySteps.size() == 1)
        return 0;
    if (d.xSteps.size() == 1 && severalRows)
        return 1;
    return 3;
}

GridSetupValues ConstructionCommands::editValues(const MorDisc & d) {
    GridSetupValues v;
    v.type = constructionType(d);
    v.orientationAngle = d.thetaZ;
    v.pieSliceAngle = d.pieSliceAngle;
    // Without a z step, depth and unit keep the defaults of GridSetupValues.
    if (!d.zSteps.empty()) {
        v.depth = d.zSteps[0];          // held in its display unit
        v.zUnit = d.zSteps.unit.name();
    }
    // Widths and heights go to the dialog in metres, unlike the depth above.
    v.colWidths = d.xStepsInMetres();
    v.rowHeights = d.yStepsInMetres();
    return v;
}

bool ConstructionCommands::applyNewConstruction(MorDisc & d, const GridSetupValues & v) {
    d.clear();
    if (v.type < 0 || v.type > 4)
        return false;
    // Only the geometry is taken from the type. Types 0, 1 and 3 differ just in their numbers of
    // columns and rows, which follow from the step lists below.
    d.geometry = v.type == 2 || v.type == 4 ? MorDisc::RSYM : MorDisc::PLANE2D;
    const ZBL::Unit unit(v.zUnit);
    // The depth keeps the unit it was entered in, whereas the widths and heights arrive in metres.
    d.zSteps = ZBL::UnitVector(&v.depth, &v.depth + 1, unit);
    d.thetaZ = v.orientationAngle;
    d.pieSliceAngle = v.pieSliceAngle;
    d.xSteps = ZBL::UnitVector(v.colWidths.begin(), v.colWidths.end(), ZBL::Unit("m"));
    d.ySteps = ZBL::UnitVector(v.rowHeights.begin(), v.rowHeights.end(), ZBL::Unit("m"));
    return true;
}

void ConstructionCommands::setupNewConstruction() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    if (p->disc.geometry != MorDisc::NUM_G)
        m_ui.newConstructionNotice();
    GridSetupValues values;
    if (!m_ui.setupGrid(true, values))
        return;
    // The old assignments and undo steps refer to columns and rows of the construction being
    // replaced, so both are dropped. This happens only after Ok; a cancelled dialog leaves the
    // project alone.
    p->assignments.clear();
    if (m_undo != nullptr)
        m_undo->clear();
    if (!applyNewConstruction(p->disc, values))
        return;
    changed(*p);
    // The old selection holds indices of the previous grid, which need not exist in the new one.
    m_grid.clearSelection();
}

void ConstructionCommands::editConstruction() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    GridSetupValues values = editValues(p->disc);
    if (!m_ui.setupGrid(false, values))
        return;
    const ZBL::UnitVector z(&values.depth, &values.depth + 1, ZBL::Unit(values.zUnit));
    // The depth counts as changed when its unit or its number differs, so 100 cm in place of 1 m
    // records a step too. The angles are not part of an undo step and therefore do not trigger
    // one.
    const bool depthChanged = !(z.unit == p->disc.zSteps.unit) || z.values != p->disc.zSteps.values;
    if (depthChanged)
        recordStep(*p, "Change element dimension");
    p->disc.zSteps = z;
    p->disc.thetaZ = values.orientationAngle;
    p->disc.pieSliceAngle = values.pieSliceAngle;
    changed(*p);
}


void ConstructionCommands::discretise(bool x) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || !checkDiscretisation(x))
        return;
    const ZBL::rectangle<int> s = m_grid.selection;
    const int first = x ? s.left : s.top;
    const int last = x ? s.right : s.bottom;
    std::vector<double> steps = x ? p->disc.xStepsInMetres() : p->disc.yStepsInMetres();
    // The end iterator is exclusive, hence the + 1: steps 0.1, 0.2, 0.3 with the run 1 to 2 give
    // 0.5. The start value 0.0 keeps the sum a double.
    const double size = std::accumulate(steps.begin() + first, steps.begin() + last + 1, 0.0);
    std::vector<double> widths;
    // An empty list is treated like a cancel, because replacing a run by no widths would delete
    // it, which is how deleteRun works.
    if (!m_ui.discretise(s, size, x, widths) || widths.empty())
        return;
    recordStep(*p);
    if (x) {
        // Edits the local steps and the project's assignments together; the steps reach the
        // project only through setSteps.
        replace_columns(widths, static_cast<unsigned int>(first), static_cast<unsigned int>(last), steps,
                        static_cast<unsigned int>(p->disc.ySteps.size()), p->assignments);
        setSteps(p->disc.xSteps, steps);
    }
    else {
        replace_rows(widths, static_cast<unsigned int>(first), static_cast<unsigned int>(last),
                     static_cast<unsigned int>(p->disc.xSteps.size()), steps, p->assignments);
        setSteps(p->disc.ySteps, steps);
    }
    collapseSideAssignments(p->assignments);
    changed(*p);
}

void ConstructionCommands::discretiseX() { discretise(true); }
void ConstructionCommands::discretiseY() { discretise(false); }


void ConstructionCommands::merge(bool x) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || !checkDiscretisation(x))
        return;
    ZBL::rectangle<int> s = m_grid.selection;
    const int first = x ? s.left : s.top;
    const int last = x ? s.right : s.bottom;
    // A single column or row is already merged, so no undo step is recorded for it.
    if (first == last)
        return;
    recordStep(*p);
    std::vector<double> steps = x ? p->disc.xStepsInMetres() : p->disc.yStepsInMetres();
    const double sum = std::accumulate(steps.begin() + first, steps.begin() + last + 1, 0.0);
    // The run shrinks to its first element, which takes the total size: 0.1, 0.2, 0.3, 0.4 with
    // the run 1 to 2 become 0.1, 0.5, 0.4.
    steps.erase(steps.begin() + first + 1, steps.begin() + last + 1);
    steps[static_cast<std::size_t>(first)] = sum;
    const int others = static_cast<int>(x ? p->disc.ySteps.size() : p->disc.xSteps.size());
    // Maps the old run onto its first column (row) over the full extent of the other direction, so
    // that the assignment ranges follow the shortened step list.
    adjust_assignment_ranges(p->assignments, run(first, last, others, x), run(first, first, others, x),
                             x ? GRID_HORIZONTAL : GRID_VERTICAL);
    setSteps(x ? p->disc.xSteps : p->disc.ySteps, steps);
    changed(*p);
    // The selection shrinks to the merged column (row), since its old far end may now lie beyond
    // the grid.
    if (x)
        s.right = s.left;
    else
        s.bottom = s.top;
    m_grid.selection = s;
}

void ConstructionCommands::mergeColumns() { merge(true); }
void ConstructionCommands::mergeRows() { merge(false); }


void ConstructionCommands::removeDiscretisation() {
    MorProject * p = m_hooks.openProject();
    // The material grid is handed on together with the steps, so its size has to match theirs.
    if (p == nullptr || m_grid.columns() != p->disc.xSteps.size() || m_grid.rows() != p->disc.ySteps.size())
        return;
    recordStep(*p);
    std::vector<double> xs = p->disc.xStepsInMetres();
    std::vector<double> ys = p->disc.yStepsInMetres();
    // Works on a copy, so the view's own grid stays untouched until it is rebuilt.
    simple_matrix<MaterialDescription *> grid = m_grid.materialGrid;
    remove_discretisation(xs, ys, p->assignments, grid, 2);
    setSteps(p->disc.xSteps, xs);
    setSteps(p->disc.ySteps, ys);
    changed(*p);
    m_grid.selectAll();
}

void ConstructionCommands::autoDiscretise() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    // The dialog edits copies. A cancel therefore needs no clean-up, and the result can be
    // compared with the project before a step is recorded.
    MorAssignments assignments = p->assignments;
    std::vector<double> columns = p->disc.xStepsInMetres();
    std::vector<double> rows = p->disc.yStepsInMetres();
    if (!m_ui.autoDiscretise(assignments, columns, rows))
        return;
    // Ok without a change is no step (the dialog may close unchanged).
    if (assignments == p->assignments && columns == p->disc.xStepsInMetres() && rows == p->disc.yStepsInMetres())
        return;
    recordStep(*p);
    p->assignments = std::move(assignments);
    setSteps(p->disc.xSteps, columns);
    setSteps(p->disc.ySteps, rows);
    collapseSideAssignments(p->assignments);
    changed(*p);
    m_grid.selectAll();
}


void ConstructionCommands::insert(int index, bool before, bool x) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    const int count = static_cast<int>(x ? p->disc.xSteps.size() : p->disc.ySteps.size());
    if (index < 0 || index >= count)
        return;
    // Value and unit live outside the loop, so after a refused entry the dialog is offered the
    // previous input again instead of 0.1 m.
    double value = 0.1;
    std::string unit = "m";
    double width = 0;
    // A width of 0 or below (or one that is no finite length) would make an
    // element of no or negative size: it is refused, as the grid set-up and
    // the width/height dialog refuse it, and asked for again.
    for (;;) {
        if (!m_ui.editNumberWithUnit(value, unit, x ? "Insert colum" : "Insert row",
                                     x ? "Enter new column width" : "Enter new row height"))
            return;
        width = inBaseUnit(value, unit);
        // The comparison already fails for NaN; isfinite is needed to refuse infinity.
        if (width > 0 && std::isfinite(width))
            break;
        m_boxes.messageDlg("Please enter a positive value!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    }
    recordStep(*p, x ? "Insert column" : "Insert row");
    std::vector<double> steps = x ? p->disc.xStepsInMetres() : p->disc.yStepsInMetres();
    const double old = steps[static_cast<std::size_t>(index)];
    // Inserting means replacing the neighbour by two elements, one of them with its old size. With
    // steps 0.1 and 0.2, index 1 and a new width of 0.05 before it, the result is 0.1, 0.05, 0.2.
    const std::vector<double> widths = before ? std::vector<double>{ width, old } : std::vector<double>{ old, width };
    const unsigned int i = static_cast<unsigned int>(index);
    if (x)
        replace_columns(widths, i, i, steps, static_cast<unsigned int>(p->disc.ySteps.size()), p->assignments);
    else
        replace_rows(widths, i, i, static_cast<unsigned int>(p->disc.xSteps.size()), steps, p->assignments);
    setSteps(x ? p->disc.xSteps : p->disc.ySteps, steps);
    collapseSideAssignments(p->assignments);
    changed(*p);
    // An element inserted before takes over the index of its neighbour and pushes that one up; one
    // inserted after gets the next index.
    const int added = before ? index : index + 1;
    if (x)
        m_grid.selection = ZBL::rectangle<int>(added, 0, added, static_cast<int>(m_grid.rows()) - 1);
    else
        m_grid.selection = ZBL::rectangle<int>(0, added, static_cast<int>(m_grid.columns()) - 1, added);
}

void ConstructionCommands::insertColumn(int column, bool left) { insert(column, left, true); }
void ConstructionCommands::insertRow(int row, bool above) { insert(row, above, false); }
// The four direction commands start from the matching edge of the selection; insert ignores an
// index outside the construction.
void ConstructionCommands::insertLeft() { insert(m_grid.selection.left, true, true); }
void ConstructionCommands::insertRight() { insert(m_grid.selection.right, false, true); }
void ConstructionCommands::insertTop() { insert(m_grid.selection.top, true, false); }
void ConstructionCommands::insertBottom() { insert(m_grid.selection.bottom, false, false); }


namespace {

// Deletes by replacing the run with an empty list of widths. It marks the project as modified but
// neither records an undo step nor rebuilds a grid; both are left to the caller.
void deleteRun(MorProject & p, int first, int last, bool x) {
    std::vector<double> steps = x ? p.disc.xStepsInMetres() : p.disc.yStepsInMetres();
    const unsigned int f = static_cast<unsigned int>(first);
    const unsigned int l = static_cast<unsigned int>(last);
    if (x)
        replace_columns({}, f, l, steps, static_cast<unsigned int>(p.disc.ySteps.size()), p.assignments);
    else
        replace_rows({}, f, l, static_cast<unsigned int>(p.disc.xSteps.size()), steps, p.assignments);
    p.assignments.erase(std::remove_if(p.assignments.begin(), p.assignments.end(),
                                       [x](const MorSelection & a) {
                                           // A range whose columns (rows) are all gone ends before
                                           // it starts, and such an assignment is dropped.
                                           return x ? a.range.right < a.range.left : a.range.bottom < a.range.top;
                                       }),
                        p.assignments.end());
    // A construction keeps at least one column and row, so deleting the complete run leaves a
    // single element of 0.1 m.
    if (steps.empty())
        steps.push_back(0.1);
    setSteps(x ? p.disc.xSteps : p.disc.ySteps, steps);
    p.setModified(true);
}

} // namespace

// The run is inclusive and is not checked here: first and last must be valid column indices with
// first not above last.
void ConstructionCommands::deleteColumns(MorProject & project, int first, int last) {
    deleteRun(project, first, last, true);
}

void ConstructionCommands::deleteRows(MorProject & project, int first, int last) {
    deleteRun(project, first, last, false);
}

void ConstructionCommands::deleteSelected(bool x) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    const int count = static_cast<int>(x ? p->disc.xSteps.size() : p->disc.ySteps.size());
    const ZBL::rectangle<int> s = m_grid.selection;
    const int first = x ? s.left : s.top;
    const int last = x ? s.right : s.bottom;
    // Tested before the selection, so the message appears even when nothing valid is selected.
    if (count == 1) {
        m_boxes.messageDlg(x ? "You cannot delete the last column in the construction!"
                             : "You cannot delete the last row in the construction!",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    if (first < 0 || last < first || last >= count)
        return;
    recordStep(*p, x ? "Delete columns" : "Delete rows");
    deleteRun(*p, first, last, x);
    // A rebuild is enough here, because deleteRun has already set the modified flag.
    m_grid.rebuild(p);
}

void ConstructionCommands::deleteSelectedColumns() { deleteSelected(true); }
void ConstructionCommands::deleteSelectedRows() { deleteSelected(false); }


void ConstructionCommands::widthHeightEdit() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || !m_grid.selectionInGrid())
        return;
    const ZBL::rectangle<int> s = m_grid.selection;
    double width = -1;
    double height = -1;
    std::string widthUnit;
    std::string heightUnit;
    if (!m_ui.changeColumnsAndRows(s, width, height, widthUnit, heightUnit))
        return;
    std::vector<double> xs = p->disc.xStepsInMetres();
    std::vector<double> ys = p->disc.yStepsInMetres();
    std::vector<double> newXs = xs;
    std::vector<double> newYs = ys;
    // A value of -1 leaves the direction as it is. Otherwise each selected column gets the full
    // width, not a share of it: 0.05 for columns 1 to 2 turns 0.1, 0.2, 0.3 into 0.1, 0.05, 0.05.
    if (width != -1)
        std::fill(newXs.begin() + s.left, newXs.begin() + s.right + 1, width);
    if (height != -1)
        std::fill(newYs.begin() + s.top, newYs.begin() + s.bottom + 1, height);
    if (newXs == xs && newYs == ys)
        return;
    // Recorded so that undoing an earlier step cannot silently take this
    // change back with it.
    recordStep(*p, "Change element dimension");
    // The steps are stored in their old display unit first; showIn then converts the whole list,
    // because a step list has one unit for all its values.
    setSteps(p->disc.xSteps, newXs);
    setSteps(p->disc.ySteps, newYs);
    // the unit a value was entered in becomes the display unit of its steps
    const auto showIn = [](ZBL::UnitVector & steps, const std::string & unit) {
        const ZBL::Unit u(unit);
        // A unit with another base unit cannot show these steps and is ignored. After an entry in
        // cm, steps of 0.1 and 0.05 m read 10 and 5.
        if (!unit.empty() && u.baseUnitId() == steps.unit.baseUnitId())
            steps.convert(u);
    };
    if (width != -1)
        showIn(p->disc.xSteps, widthUnit);
    if (height != -1)
        showIn(p->disc.ySteps, heightUnit);
    changed(*p);
}


// Mirrors the construction left to right (x) or top to bottom by reversing the steps and moving
// the assignments along. It uses only its arguments and rebuilds no grid, so a caller showing one
// has to do that.
void ConstructionCommands::flip(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo, bool x) {
    if (undo != nullptr)
        undo->add(new UndoDiscretise(hooks, p.assignments, p.disc.xSteps, p.disc.ySteps, p.disc.zSteps));
    ZBL::UnitVector & steps = x ? p.disc.xSteps : p.disc.ySteps;
    // Only the order changes, so the values can stay in their display unit.
    std::reverse(steps.values.begin(), steps.values.end());
    const int n = static_cast<int>(steps.size());
    const std::size_t a = x ? MorSelection::LEFT : MorSelection::TOP;
    const std::size_t b = x ? MorSelection::RIGHT : MorSelection::BOTTOM;
    for (MorSelection & s : p.assignments) {
        int & first = x ? s.range.left : s.range.top;
        int & last = x ? s.range.right : s.range.bottom;
        // Mirroring swaps the roles of the two ends: with 5 columns, the range 1 to 2 becomes 2 to
        // 3. The new start is kept aside because last is overwritten before first is.
        const int newFirst = n - 1 - last;
        last = n - 1 - first;
        first = newFirst;
        // The two sides facing the mirrored direction trade places, so a condition on the left
        // edge ends up on the right one. The other location bits stay as they are.
        const bool hadA = s.location.test(a);
        s.location.set(a, s.location.test(b));
        s.location.set(b, hadA);
    }
    p.setModified(true);
}


// Shrinks an assignment to a single side onto the outermost column or row on that side. If an
// element with a condition on its left is split into columns 2 to 4, the condition belongs to the
// left of column 2 only, not to the new inner edges.
void ConstructionCommands::collapseSideAssignments(MorAssignments & assignments) {
    for (MorSelection & s : assignments) {
        // Element assignments fill their whole range, and with several sides no single edge could
        // stand for all of them, so both keep their range.
        if (s.location.count() != 1 || s.location.test(MorSelection::ELEMENT))
            continue;
        if (s.location.test(MorSelection::LEFT))
            s.range.right = s.range.left;
        else if (s.location.test(MorSelection::RIGHT))
            s.range.left = s.range.right;
        else if (s.location.test(MorSelection::TOP))
            s.range.bottom = s.range.top;
        else if (s.location.test(MorSelection::BOTTOM))
            s.range.top = s.range.bottom;
    }
}

} // namespace MORVENA
