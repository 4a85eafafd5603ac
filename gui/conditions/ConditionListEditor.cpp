/*
 * Carries out the commands of the conditions view: new, copy, edit, remove, assign, click and
 * climate import. The public methods take grid rows, where row 1 is the first condition, turn them
 * into list indices and choose by page the template for that list kind. The templates append(),
 * change(), copy() and remove() then alter the list, record an undo step if there is an undo
 * manager and mark the project modified. They dereference the open project unchecked, so each
 * public method tests it first. Climate conditions differ: their dialogs run through
 * ConditionEntryServices, which does the list change and the recording itself.
 */
#include "gui/conditions/ConditionListEditor.h"

#include <stdexcept>

#include "gui/conditions/ConditionDialogs.h"
#include "gui/conditions/ConditionEntryServices.h"
#include "gui/conditions/ConditionsViewHooks.h"
#include "gui/commands/UndoConditionActions.h"
#include "gui/commands/UndoListManager.h"
#include "gui/conditions/UniqueConditionName.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

const char * const ConditionListEditor::INFO_CAPTION = "Morvena Info";

namespace {

// Indexed by page. The climate entry is empty because assign() returns for that page before it
// builds a message.
const char * const ASSIGN_TAGS[] = { "", "[TMorConditionsForm::assignBoundCond]",
                                     "[TMorConditionsForm::assignInitCond]", "[TMorConditionsForm::assignFieldCond]",
                                     "[TMorConditionsForm::assignContCond]" };

/*! Copies of the conditions at list positions \a first .. \a last. */
template <class Entry>
std::vector<Entry> slice(const std::vector<Entry> & list, int first, int last) {
    // The end iterator lies one past last, since last is included: positions 1 to 3 give three
    // copies. Both positions have to lie within the list.
    return std::vector<Entry>(list.begin() + first, list.begin() + last + 1);
}

} // namespace

ConditionListEditor::ConditionListEditor(ConditionsViewHooks & hooks, UndoListViewHooks & listHooks,
                                         ConditionDialogs & dialogs, UndoListManager * undo) :
    m_hooks(hooks),
    m_listHooks(listHooks),
    m_dialogs(dialogs),
    m_undo(undo)
{
}

bool ConditionListEditor::oneDimensional(std::size_t columns, std::size_t rows) {
    // Exactly one direction may have more than one step: 1 x 5 and 5 x 1 count as one-dimensional,
    // 1 x 1 and 3 x 4 do not.
    return (columns == 1 && rows > 1) || (columns > 1 && rows == 1);
}

template <UndoListKind Kind, class Entry>
void ConditionListEditor::append(const Entry & entry) {
    MorProject & p = *m_hooks.openProject();
    const std::size_t size = appendListEntry<Kind>(p, m_listHooks, m_undo, entry);
    p.setModified(true);
    // The returned size serves directly as grid row: after an append to four conditions the new
    // one has index 4 and row 5, as the header takes row 0.
    m_hooks.selectListRows(Kind, static_cast<int>(size), 1);
}

template <UndoListKind Kind, class Entry>
void ConditionListEditor::change(unsigned int index, const Entry & changed) {
    MorProject & p = *m_hooks.openProject();
    std::vector<Entry> & list = UndoListTraits<Kind>::list(p);
    if (index >= list.size())
        return;
    // A copy, because the element is overwritten below while the old values are needed for
    // carrying the references and for the undo step.
    const Entry before = list[index];
    // Has to run before the undo step is created, which stores the references emptied here so that
    // they can be put back.
    const ClimateCondReferences::References emptied = UndoListTraits<Kind>::carry(p, before, changed);
    if (m_undo != nullptr)
        m_undo->add(new UndoChangeEntry<Kind>(m_listHooks, before, index, emptied));
    list[index] = changed;
    p.setModified(true);
}

template <UndoListKind Kind>
void ConditionListEditor::copy(unsigned int index) {
    MorProject & p = *m_hooks.openProject();
    auto & list = UndoListTraits<Kind>::list(p);
    if (index >= list.size())
        return;
    auto entry = list[index];
    // The name is made unique against the whole list, the original included. As entry is a copy,
    // the append that follows may reallocate the list without harm to it.
    entry.name = makeUniqueName(entry.name, list.begin(), list.end());
    append<Kind>(entry);
}

// Removes the conditions at the zero-based positions first to last, both included, along with
// whatever refers to them. Everything taken out is collected on the way and goes into a single
// undo step, so a multiple selection comes back as a whole.
template <UndoListKind Kind>
bool ConditionListEditor::remove(unsigned int first, unsigned int last) {
    typedef UndoListTraits<Kind> Traits;
    typedef typename Traits::Entry Entry;
    MorProject & p = *m_hooks.openProject();
    std::vector<Entry> & list = Traits::list(p);
    if (first >= list.size() || last < first)
        return false;
    // Trims a range that reaches past the end: with five conditions, 3 to 9 becomes 3 to 4. The
    // subtraction cannot wrap, since first < list.size() above rules out an empty list.
    last = std::min<unsigned int>(last, static_cast<unsigned int>(list.size() - 1));
    // The loop works on these copies, which also serve the undo step after the originals are
    // erased.
    const std::vector<Entry> removed = slice(list, static_cast<int>(first), static_cast<int>(last));
    RemovedAssignments assignments;
    ClimateCondReferences::References references;
    for (const Entry & e : removed) {
        // Climate conditions are referred to from other conditions, the other kinds from the
        // assignments. The unused branch is discarded at compile time, which is necessary because
        // find() is meant for climate conditions.
        if constexpr (Kind == UndoListKind::CLIMATE_CONDITION) {
            // Asked before the references are cleared, as nothing would be found afterwards. The
            // notice is requested once for each removed condition that is still referred to.
            if (!ClimateCondReferences::find(p.conditions, e).empty())
                m_hooks.showInfoNotice(0);
            const ClimateCondReferences::References r = Traits::clearReferences(p, e);
            references.insert(references.end(), r.begin(), r.end());
        }
        else {
            // The index advances only when nothing was erased, because an erase moves the next
            // assignment to the same position.
            for (std::size_t i = 0; i < p.assignments.size();) {
                const MorSelection & a = p.assignments[i];
                if (a.type == Traits::assignmentKind && a.name == e.name) {
                    // Stores the position at the time of removal, not the original one. Removing X
                    // from X, Y, X records 0 and then 1, so the entries fit when they are put back
                    // in reverse order.
                    assignments.emplace_back(a, static_cast<unsigned int>(i));
                    p.assignments.erase(p.assignments.begin() + static_cast<std::ptrdiff_t>(i));
                }
                else
                    ++i;
            }
        }
    }
    list.erase(list.begin() + first, list.begin() + last + 1);
    if (m_undo != nullptr)
        m_undo->add(new UndoRemoveEntries<Kind>(m_listHooks, removed, assignments, first, references));
    p.setModified(true);
    // Grid rows after the removal: the header plus the conditions, or plus the placeholder row
    // when the list is now empty.
    const int rows = static_cast<int>(std::max<std::size_t>(list.size(), 1)) + 1;
    // Selects the condition that moved up into the gap, or the last one if the end was removed.
    // Removing indices 3 and 4 of five leaves 4 grid rows, and min(4, 3) selects row 3.
    m_hooks.selectListRows(Kind, std::min(static_cast<int>(first) + 1, rows - 1), 1);
    return true;
}

// Turns a selection into a list index for commands that handle one condition, or returns -1. Only
// a multiple selection brings up a message, with what as its verb; the header row and the
// placeholder of an empty list are refused silently.
int ConditionListEditor::singleIndex(Page page, int top, int bottom, const char * what) {
    if (top != bottom) {
        PLATFORM::GuiServices::messageBoxes().information(
            INFO_CAPTION, std::string("You can only ") + what
                              + " one condition at a time. Please select only one condition!");
        return -1;
    }
    // The header row 0 gives -1, and row 1 of an empty list gives 0, which is not below the count
    // of 0.
    const int index = top - 1;
    if (index < 0 || static_cast<std::size_t>(index) >= ConditionGridModel::count(m_hooks.openProject(), page))
        return -1;
    return index;
}

// Prepares a condition, lets the user complete it in the dialog and adds it only after OK; false
// means that nothing was added. Climate, boundary and initial conditions get a unique name and a
// starting type here, while field and contact conditions go to their dialogs without either being
// set.
bool ConditionListEditor::newCondition(Page page) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    MorConditions & c = p->conditions;
    switch (page) {
        case ConditionGridModel::CLIMATE: {
            MorClimateCond cond;
            cond.name = makeUniqueName(NEW_CONDITION_NAME, c.climateConditions.begin(), c.climateConditions.end());
            cond.type = MorClimateCond::TEMPER;
            cond.kind = MorClimateCond::CONSTANT;
            if (!ConditionEntryServices::insertClimateCondByDialog(cond))
                return false;
            // The service has already appended, recorded and marked the project, so only the
            // selection is left. The size is read after the append and is therefore the row of the
            // new condition.
            m_hooks.selectListRows(UndoListKind::CLIMATE_CONDITION, static_cast<int>(c.climateConditions.size()), 1);
            return true;
        }
        case ConditionGridModel::BOUNDARY: {
            MorBoundaryCond cond;
            cond.name = makeUniqueName(NEW_CONDITION_NAME, c.boundaryConditions.begin(), c.boundaryConditions.end());
            cond.type = MorBoundaryCond::HEATCOND;
            cond.kind = MorBoundaryCond::EXCHANGE;
            if (!m_dialogs.editBoundaryCondition(cond))
                return false;
            append<UndoListKind::BOUNDARY_CONDITION>(cond);
            return true;
        }
        case ConditionGridModel::INITIAL: {
            MorInitialCond cond;
            cond.name = makeUniqueName(NEW_CONDITION_NAME, c.initialConditions.begin(), c.initialConditions.end());
            cond.type = MorInitialCond::TEMPER;
            if (!m_dialogs.editInitialCondition(cond))
                return false;
            append<UndoListKind::INITIAL_CONDITION>(cond);
            return true;
        }
        case ConditionGridModel::FIELD: {
            MorFieldCond cond;
            if (!m_dialogs.newFieldCondition(cond))
                return false;
            append<UndoListKind::FIELD_CONDITION>(cond);
            return true;
        }
        default: {
            MorContactCond cond;
            if (!m_dialogs.newContactCondition(cond))
                return false;
            append<UndoListKind::CONTACT_CONDITION>(cond);
            return true;
        }
    }
}

// Copies without a dialog; the new condition is appended at the end of the list, not next to its
// original.
bool ConditionListEditor::copyCondition(Page page, int top, int bottom) {
    if (m_hooks.openProject() == nullptr)
        return false;
    const int index = singleIndex(page, top, bottom, "copy");
    if (index < 0)
        return false;
    const unsigned int i = static_cast<unsigned int>(index);
    switch (page) {
        case ConditionGridModel::CLIMATE: copy<UndoListKind::CLIMATE_CONDITION>(i); break;
        case ConditionGridModel::BOUNDARY: copy<UndoListKind::BOUNDARY_CONDITION>(i); break;
        case ConditionGridModel::INITIAL: copy<UndoListKind::INITIAL_CONDITION>(i); break;
        case ConditionGridModel::FIELD: copy<UndoListKind::FIELD_CONDITION>(i); break;
        default: copy<UndoListKind::CONTACT_CONDITION>(i); break;
    }
    return true;
}

bool ConditionListEditor::removeConditions(Page page, int top, int bottom) {
    // Row 0 is refused here, because top - 1 would otherwise wrap to a huge unsigned value. The
    // placeholder row of an empty list passes and is turned down by remove().
    if (m_hooks.openProject() == nullptr || top < 1 || bottom < top)
        return false;
    const unsigned int first = static_cast<unsigned int>(top - 1), last = static_cast<unsigned int>(bottom - 1);
    switch (page) {
        case ConditionGridModel::CLIMATE: return remove<UndoListKind::CLIMATE_CONDITION>(first, last);
        case ConditionGridModel::BOUNDARY: return remove<UndoListKind::BOUNDARY_CONDITION>(first, last);
        case ConditionGridModel::INITIAL: return remove<UndoListKind::INITIAL_CONDITION>(first, last);
        case ConditionGridModel::FIELD: return remove<UndoListKind::FIELD_CONDITION>(first, last);
        default: return remove<UndoListKind::CONTACT_CONDITION>(first, last);
    }
}

// The dialog works on a copy of the element, so a cancel leaves the list as it is and records
// nothing. After OK, change() fetches the list again and checks the index before it writes.
bool ConditionListEditor::editCondition(Page page, int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    const int index = singleIndex(page, top, bottom, "edit");
    if (index < 0)
        return false;
    const unsigned int i = static_cast<unsigned int>(index);
    MorConditions & c = p->conditions;
    switch (page) {
        case ConditionGridModel::CLIMATE:
            // Carrying the references, the undo step and the modified mark are all done by the
            // service, so change() is not used for climate conditions.
            return ConditionEntryServices::editClimateCond(i);
        case ConditionGridModel::BOUNDARY: {
            MorBoundaryCond cond = c.boundaryConditions[i];
            if (!m_dialogs.editBoundaryCondition(cond))
                return false;
            change<UndoListKind::BOUNDARY_CONDITION>(i, cond);
            return true;
        }
        case ConditionGridModel::INITIAL: {
            MorInitialCond cond = c.initialConditions[i];
            if (!m_dialogs.editInitialCondition(cond))
                return false;
            change<UndoListKind::INITIAL_CONDITION>(i, cond);
            return true;
        }
        case ConditionGridModel::FIELD: {
            MorFieldCond cond = c.fieldConditions[i];
            if (!m_dialogs.editFieldCondition(cond))
                return false;
            change<UndoListKind::FIELD_CONDITION>(i, cond);
            return true;
        }
        default: {
            MorContactCond cond = c.contactConditions[i];
            if (!m_dialogs.editContactCondition(cond))
                return false;
            change<UndoListKind::CONTACT_CONDITION>(i, cond);
            return true;
        }
    }
}

// Hands copies of the selected conditions to the hook of the page, then filters the assignments to
// that kind, shows the view and restores the selection. It ends like a click on the first selected
// condition, which highlights its assignments.
void ConditionListEditor::assign(Page page, int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || page == ConditionGridModel::CLIMATE)
        return;
    // Unlike the other commands, a bad selection throws here. With three conditions, rows 1 to 3
    // are accepted, while the header row, row 4 or the placeholder of an empty list raise the
    // error.
    if (top == 0 || bottom < top || static_cast<std::size_t>(bottom) > ConditionGridModel::count(p, page))
        throw std::runtime_error(std::string(ASSIGN_TAGS[page]) + "  Grid index error!");
    const MorConditions & c = p->conditions;
    switch (page) {
        case ConditionGridModel::BOUNDARY:
            m_hooks.assignBoundaryCond(slice(c.boundaryConditions, top - 1, bottom - 1));
            break;
        case ConditionGridModel::INITIAL:
            m_hooks.assignInitialCond(slice(c.initialConditions, top - 1, bottom - 1));
            break;
        case ConditionGridModel::FIELD:
            m_hooks.assignFieldCond(slice(c.fieldConditions, top - 1, bottom - 1));
            break;
        default:
            m_hooks.assignContactCond(slice(c.contactConditions, top - 1, bottom - 1));
            break;
    }
    m_hooks.setAssignmentFilter(ConditionGridModel::assignmentKind(page));
    m_hooks.showConditionsView();
    // bottom is included, so rows 2 to 4 are a count of 3.
    m_hooks.selectListRows(ConditionGridModel::listKind(page), top, bottom - top + 1);
    if (m_hooks.openProject() != nullptr && static_cast<std::size_t>(top) <= ConditionGridModel::count(p, page))
        click(page, ConditionGridModel::name(*p, page, static_cast<std::size_t>(top - 1)));
}

// Finds the condition by name to get its type colour for the highlight. The filter is set even if
// no condition has that name; if several have it, the first one decides the colour.
void ConditionListEditor::click(Page page, const std::string & name) {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr || page == ConditionGridModel::CLIMATE)
        return;
    const int kind = ConditionGridModel::assignmentKind(page);
    m_hooks.setAssignmentFilter(kind);
    const std::size_t n = ConditionGridModel::count(p, page);
    for (std::size_t i = 0; i < n; ++i)
        if (ConditionGridModel::name(*p, page, i) == name) {
            m_hooks.highlightAssignment(kind, name,
                                        ConditionGridModel::typeColour(page, ConditionGridModel::typeValue(*p, page, i)),
                                        true);
            return;
        }
}

void ConditionListEditor::importClimate() {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    // NUM_G as geometry means that no construction has been defined; the import dialog depends on
    // the grid steps read below, so it is not opened.
    if (p->disc.geometry == MorDisc::NUM_G) {
        PLATFORM::GuiServices::messageBoxes().messageDlg("Construction needs to be defined first!",
                                                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    // The dialog is told whether the construction has steps in one direction only.
    m_dialogs.importClimate(oneDimensional(p->disc.xSteps.size(), p->disc.ySteps.size()));
}

} // namespace MORVENA
