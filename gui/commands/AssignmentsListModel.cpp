/*
 * Turns a project's assignment records into filter entries and sorted row copies, and carries
 * edits of those rows back into the project's list. The rows are copies, so an edit finds its
 * target by equality, and the caller must hold the record exactly as it stands in the list. Range
 * and side edits build a changed copy, stop when nothing differs and otherwise end in store(); the
 * two replacements alter the list in place and end in replaced(). With a null undo list the
 * changes are still made, just without an undo step.
 */
#include "gui/commands/AssignmentsListModel.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoModifyAssignments.h"
#include "gui/commands/UndoRemoveAssignment.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/KeywordList.h"
#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorOutputFile.h"
#include "model/MorProject.h"

namespace MORVENA {

namespace {

// These texts also serve as keys: typeOfFilterEntry() compares whole strings, so an entry handed
// back in any other wording counts as unknown and shows no rows.
const char * const NO_ASSIGNMENTS = "No assignments";
const char * const ALL_ASSIGNMENTS = "All assignments";
/*! The entries of the kinds MATERIAL to FLUXOUTPUT. */
const char * const KIND_ENTRIES[] = { "Material", "Boundary condition", "Initial condition", "Field condition",
                                      "Contact condition", "Field output", "Flux output" };
// Must equal the length of KIND_ENTRIES, whose index is the assignment type itself; the loops and
// range checks below rely on both.
const int KIND_COUNT = 7;

/*! The first record of \a list equal to \a record, or end. */
MorAssignments::iterator findRecord(MorAssignments & list, const MorSelection & record) {
    return std::find(list.begin(), list.end(), record);
}

// Works for any list whose elements have a public name field, which lets one test serve conditions
// and output files alike.
template <typename Definitions>
bool hasName(const Definitions & definitions, const std::string & name) {
    return std::any_of(definitions.begin(), definitions.end(), [&](const auto & d) { return d.name == name; });
}

/*! Whether \a name names a definition of the kind of records of \a type. */
bool definitionExists(const MorProject & p, int type, const std::string & name) {
    // Field and flux outputs share one list of files, so either kind accepts the name of any
    // output file. MATERIAL falls to the default and is never confirmed here.
    switch (type) {
    case MorSelection::BOUNDARYCOND: return hasName(p.conditions.boundaryConditions, name);
    case MorSelection::INITIALCOND: return hasName(p.conditions.initialConditions, name);
    case MorSelection::FIELDCOND: return hasName(p.conditions.fieldConditions, name);
    case MorSelection::CONTACTCOND: return hasName(p.conditions.contactConditions, name);
    case MorSelection::FIELDOUTPUT:
    case MorSelection::FLUXOUTPUT: return hasName(p.outputs.files, name);
    default: return false;
    }
}

/*! Every occurrence of \a search in \a text (as it was) replaced once. */
std::string replaceAll(const std::string & text, const std::string & search, const std::string & replacement) {
    // The search text must not be empty: find() would then match at the same position for ever.
    // replaceText() returns early for that reason.
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        result.append(text, from, at - from);
        result += replacement;
        // Continuing behind the match keeps inserted text from being searched again: replacing "a"
        // by "ab" in "aa" gives "abab" and ends.
        from = at + search.size();
    }
    result.append(text, from, std::string::npos);
    return result;
}

/*! Renames the records of \a type named \a oldName (and, with \a checkKind,
    of the condition kind \a oldKind). */
void rename(MorAssignments & list, int type, const std::string & oldName, const std::string & newName,
            bool checkKind = false, const std::string & oldKind = std::string(),
            const std::string & newKind = std::string()) {
    for (MorSelection & s : list) {
        // FIELDOUTPUT stands for both output kinds, because their records name the same output
        // files; every other type matches only itself.
        const bool kind = type == MorSelection::FIELDOUTPUT
                              ? (s.type == MorSelection::FIELDOUTPUT || s.type == MorSelection::FLUXOUTPUT)
                              : s.type == type;
        // With checkKind, a record of the right name but another condition kind is left alone, so
        // name and kind must both fit the old definition.
        if (!kind || s.name != oldName || (checkKind && s.conditionType != oldKind))
            continue;
        s.name = newName;
        if (checkKind)
            s.conditionType = newKind;
    }
}

/*! The keyword of a condition kind; empty for an undefined kind. */
std::string kindKeyword(const char * enumType, int type) {
    // The lookup may throw for a value it does not know. Turning that into an empty keyword lets a
    // rename go on; it then matches only records whose conditionType is empty too.
    try {
        return KeywordList::Keyword(enumType, type);
    }
    catch (...) {
        return std::string();
    }
}

/*! The end of a replacement: an undo step with \a before when \a n records
    changed, the project modified in any case. */
std::size_t replaced(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo, const MorAssignments & before,
                     std::size_t n) {
    if (n > 0 && undo != nullptr)
        undo->add(new UndoModifyAssignments(hooks, before));
    p.setModified(true);
    return n;
}

// The grid has one column per x step and one row per y step, so the highest valid index is one
// less than these counts.
int columnsOf(const MorProject & p) { return static_cast<int>(p.disc.xSteps.size()); }
int rowsOf(const MorProject & p) { return static_cast<int>(p.disc.ySteps.size()); }

} // namespace


std::vector<std::string> AssignmentsListModel::filterEntries(const MorAssignments & assignments) {
    std::vector<std::string> entries{ NO_ASSIGNMENTS, ALL_ASSIGNMENTS };
    // Going through the kinds rather than the records gives each kind at most one entry and a
    // fixed order, however the list is mixed.
    for (int t = 0; t < KIND_COUNT; ++t)
        if (std::any_of(assignments.begin(), assignments.end(), [t](const MorSelection & s) { return s.type == t; }))
            entries.push_back(KIND_ENTRIES[t]);
    return entries;
}

std::string AssignmentsListModel::filterEntryOfType(int type) {
    if (type >= 0 && type < KIND_COUNT)
        return KIND_ENTRIES[type];
    // NUM_A is the counterpart of "No assignments" in typeOfFilterEntry() too, so the entries of
    // both functions convert back and forth.
    return type == MorSelection::NUM_A ? NO_ASSIGNMENTS : ALL_ASSIGNMENTS;
}

int AssignmentsListModel::typeOfFilterEntry(const std::string & entry) {
    if (entry == ALL_ASSIGNMENTS)
        return -1;
    for (int t = 0; t < KIND_COUNT; ++t)
        if (entry == KIND_ENTRIES[t])
            return t;
    return MorSelection::NUM_A;
}

std::vector<MorSelection> AssignmentsListModel::shownAssignments(const MorAssignments & assignments,
                                                                 const std::string & entry) {
    const int type = typeOfFilterEntry(entry);
    std::vector<MorSelection> shown;
    if (type == MorSelection::NUM_A)
        return shown;
    for (const MorSelection & s : assignments)
        if (type == -1 || s.type == type)
            shown.push_back(s);
    // Stable sorting matters: records of one kind keep their order from the project's list, and
    // only the kinds are grouped.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const MorSelection & a, const MorSelection & b) { return a.type < b.type; });
    return shown;
}

std::string AssignmentsListModel::rowText(const std::vector<MorSelection> & shown, int row) {
    // An empty list still has one row to show, the notice in row 0. Any other row outside the list
    // gives an empty text instead of an invalid access.
    if (shown.empty())
        return row == 0 ? "No assignments yet" : std::string();
    return row >= 0 && row < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row)].name
                                                            : std::string();
}

AssignmentsListModel::RowColours AssignmentsListModel::rowColours(bool selected, bool emptyList) {
    RowColours c;
    c.fill = selected ? PLATFORM::TColor(0x600000) : PLATFORM::TColor(0xFFE0E0);  // RGB(0,0,96) / (224,224,255)
    c.text = selected ? PLATFORM::TColor(0xFFFFFF) : PLATFORM::TColor(0x000000);
    // Set last, so the notice row is grey whether or not it is selected; the fill still follows
    // the selection.
    if (emptyList)
        c.text = 0x808080;
    return c;
}

bool AssignmentsListModel::parseCorner(const std::string & text, int & column, int & row) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', ' ');
    // Without this test "3-5" would pass, since the stream reads it as 3 and then -5.
    if (t.find_first_of(" \t") == std::string::npos)
        return false;
    std::istringstream in(t);
    // The classic locale keeps the user's number format, such as digit grouping, out of the
    // parsing.
    in.imbue(std::locale::classic());
    int c = 0;
    int r = 0;
    if (!(in >> c >> r))
        return false;
    // Written only after both numbers were read, so a failed parse leaves the caller's values
    // untouched. "3, 5" gives column 2 and row 4; "0 4" gives column 0 and row 3.
    column = std::max(c, 1) - 1;
    row = std::max(r, 1) - 1;
    return true;
}

ZBL::rectangle<int> AssignmentsListModel::withCorner(const ZBL::rectangle<int> & range, bool topLeft, int column,
                                                     int row, int columns, int rows) {
    ZBL::rectangle<int> r = range;
    if (topLeft) {
        // The moved corner stops at the opposite one, so the range never turns inside out. With
        // columns 2 to 5 of a grid of 10, a new left of 7 becomes 5.
        r.left = std::min({ column, range.right, columns - 1 });
        r.top = std::min({ row, range.bottom, rows - 1 });
    }
    else {
        // Here the fixed left edge is the lower limit and the grid the upper one: for columns 2 to
        // 5 of 10, a new right of 0 becomes 2 and one of 20 becomes 9.
        r.right = std::min(std::max(column, range.left), columns - 1);
        r.bottom = std::min(std::max(row, range.top), rows - 1);
    }
    return r;
}

void AssignmentsListModel::store(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo, MorSelection & record,
                                 const MorSelection & changed) {
    // The record must be in the list, as the result is used without a check; editRange() and
    // setSides() test this before they call.
    auto it = findRecord(p.assignments, record);
    if (undo != nullptr)
        undo->add(new UndoModifyAssignments(hooks, p.assignments));
    *it = changed;
    // The caller's copy has to follow the change, otherwise its next edit would look for the old
    // values and find nothing.
    record = changed;
    p.setModified(true);
    hooks.selectAssignment(changed);
}

bool AssignmentsListModel::editRange(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo,
                                     MorSelection & record, const std::string & text, bool topLeft) {
    int c = 0;
    int r = 0;
    if (findRecord(p.assignments, record) == p.assignments.end() || !parseCorner(text, c, r))
        return false;
    MorSelection changed = record;
    changed.range = withCorner(record.range, topLeft, c, r, columnsOf(p), rowsOf(p));
    // Compared after clamping, so an entry that is cut back to the present range leaves no undo
    // step and no modified project.
    if (changed.range.left == record.range.left && changed.range.top == record.range.top
        && changed.range.right == record.range.right && changed.range.bottom == record.range.bottom)
        return false;
    store(p, hooks, undo, record, changed);
    return true;
}

bool AssignmentsListModel::setSides(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo,
                                    MorSelection & record, bool left, bool right, bool top, bool bottom) {
    if (findRecord(p.assignments, record) == p.assignments.end() || !(left || right || top || bottom))
        return false;
    MorSelection changed = record;
    // Clearing all flags first also drops ELEMENT, which none of the four side boxes sets.
    changed.location.reset();
    changed.location.set(MorSelection::LEFT, left);
    changed.location.set(MorSelection::RIGHT, right);
    changed.location.set(MorSelection::TOP, top);
    changed.location.set(MorSelection::BOTTOM, bottom);
    if (changed.location == record.location)
        return false;
    store(p, hooks, undo, record, changed);
    return true;
}

std::size_t AssignmentsListModel::remove(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo,
                                         const std::vector<MorSelection> & records) {
    UndoRemoveAssignment::Removals removed;
    for (const MorSelection & s : records) {
        auto it = findRecord(p.assignments, s);
        // A record that is no longer there is skipped. Equal records given twice remove two equal
        // entries, as each lookup finds the first one left.
        if (it == p.assignments.end())
            continue;
        // The position counts in the list as already shortened by earlier removals: taking A and B
        // from A, B, C notes 0 for both. Putting them back therefore has to run in reverse order.
        // The record is copied before erase() invalidates the iterator.
        removed.emplace_back(*it, static_cast<unsigned int>(it - p.assignments.begin()));
        p.assignments.erase(it);
    }
    if (removed.empty())
        return 0;
    if (undo != nullptr)
        undo->add(new UndoRemoveAssignment(hooks, removed));
    p.setModified(true);
    return removed.size();
}

std::size_t AssignmentsListModel::replaceMaterial(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo,
                                                  const std::string & oldName, const std::string & newName) {
    // Copied before the loop, because the undo step needs the list with its old names.
    const MorAssignments before = p.assignments;
    std::size_t n = 0;
    for (MorSelection & s : p.assignments) {
        if (s.type == MorSelection::MATERIAL && s.name == oldName) {
            s.name = newName;
            ++n;
        }
    }
    return replaced(p, hooks, undo, before, n);
}

std::size_t AssignmentsListModel::replaceText(MorProject & p, UndoViewHooks & hooks, UndoListManager * undo,
                                              const std::string & search, const std::string & replacement) {
    if (search.empty())
        return 0;
    const MorAssignments before = p.assignments;
    std::size_t n = 0;
    for (MorSelection & s : p.assignments) {
        if (s.type == MorSelection::MATERIAL)
            continue;
        const std::string name = replaceAll(s.name, search, replacement);
        // A new name is taken only if it refers to something: with "Left" replaced by "Right", a
        // boundary condition record "Left wall" changes only when a boundary condition "Right
        // wall" exists.
        if (name != s.name && definitionExists(p, s.type, name)) {
            s.name = name;
            ++n;
        }
    }
    return replaced(p, hooks, undo, before, n);
}

std::vector<std::string> AssignmentsListModel::otherMaterials(const MorProject & p, const std::string & own) {
    std::vector<std::string> names;
    for (const MaterialDescription & m : p.materials)
        if (m.name() != own)
            names.push_back(m.name());
    return names;
}


void AssignmentsListModel::renameMaterialAssignments(MorAssignments & a, const std::string & oldName,
                                                     const std::string & newName) {
    rename(a, MorSelection::MATERIAL, oldName, newName);
}

void AssignmentsListModel::renameBoundaryCondAssignments(MorAssignments & a, const MorBoundaryCond & o,
                                                         const MorBoundaryCond & n) {
    // The enum's name selects the keyword table; records store their kind as keyword text, so both
    // the old and the new value are translated before comparing.
    const char * e = "MorBoundaryCond::condition_t";
    rename(a, MorSelection::BOUNDARYCOND, o.name, n.name, true, kindKeyword(e, static_cast<int>(o.type)),
           kindKeyword(e, static_cast<int>(n.type)));
}

void AssignmentsListModel::renameInitialCondAssignments(MorAssignments & a, const MorInitialCond & o,
                                                        const MorInitialCond & n) {
    const char * e = "MorInitialCond::condition_t";
    rename(a, MorSelection::INITIALCOND, o.name, n.name, true, kindKeyword(e, static_cast<int>(o.type)),
           kindKeyword(e, static_cast<int>(n.type)));
}

void AssignmentsListModel::renameFieldCondAssignments(MorAssignments & a, const MorFieldCond & o,
                                                      const MorFieldCond & n) {
    const char * e = "MorFieldCond::condition_t";
    rename(a, MorSelection::FIELDCOND, o.name, n.name, true, kindKeyword(e, o.type),
           kindKeyword(e, n.type));
}

void AssignmentsListModel::renameContactCondAssignments(MorAssignments & a, const std::string & oldName,
                                                        const std::string & newName) {
    // Contact conditions are matched by name alone, without a condition kind.
    rename(a, MorSelection::CONTACTCOND, oldName, newName);
}

void AssignmentsListModel::renameOutputAssignments(MorAssignments & a, const std::string & oldName,
                                                   const std::string & newName) {
    // Passing FIELDOUTPUT renames the flux output records as well, see rename().
    rename(a, MorSelection::FIELDOUTPUT, oldName, newName);
}

} // namespace MORVENA
