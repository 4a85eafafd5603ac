/*
 * Turns the selection in the construction view and the chosen materials, conditions or output
 * files into assignment records of the open project. The assign methods let canAssign() check
 * view, construction and selection, settle the sides where the kind needs them, and hand the
 * finished records to append(), which stores them, registers the undo step and selects the first
 * one. Records are collected before anything is stored, so a cancelled side choice or a failing
 * keyword leaves the assignments unchanged. Without an undo manager the changes are made but
 * cannot be registered for undo.
 */
#include "gui/construction/ConstructionAssigner.h"

#include <algorithm>
#include <exception>

#include "base/Exception.h"
#include "base/Message.h"
#include "gui/construction/ConstructionGrid.h"
#include "gui/common/DefaultOutputFileName.h"
#include "gui/commands/UndoInsertAssignment.h"
#include "gui/commands/UndoInsertAssignments.h"
#include "gui/commands/UndoListEntryActions.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoViewHooks.h"
#include "model/KeywordList.h"
#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorOutputFormat.h"
#include "model/MorProject.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

// The cast does not check the type, so callers must pass a value of MorSelection::assignment_t.
// The condition type stays empty for materials, contact conditions and outputs.
MorSelection record(int type, const SideRules::Sides & location, const ZBL::rectangle<int> & range,
                    const std::string & name, const std::string & conditionType = std::string())
{
    MorSelection s(static_cast<MorSelection::assignment_t>(type));
    s.location = location;
    s.range = range;
    s.name = name;
    s.conditionType = conditionType;
    return s;
}

// The location of records that apply to whole elements instead of their edges.
SideRules::Sides elementOnly() {
    SideRules::Sides s;
    s.set(MorSelection::ELEMENT);
    return s;
}

/*! The keyword of a condition's kind; a failure is reported under
    \a function and becomes the exception \a text there. */
std::string conditionKeyword(const char * enumType, int type, const char * function, const char * text) {
    // The original text is reported before it is replaced by the general one, as the new exception
    // no longer carries it. Callers fetch the keyword while still building records, so the throw
    // comes before append().
    try {
        return KeywordList::Keyword(enumType, type);
    }
    catch (const std::exception & e) {
        ZBL::message(e.what(), ZBL::MSG_ERROR, function, -1);
        throw ZBL::Exception(text, std::string("[") + function + "]");
    }
}

bool hasConstruction(const MorProject & p) {
    // Any other geometry counts as a construction that is not set up yet, and canAssign() refuses
    // it.
    return p.disc.geometry == MorDisc::PLANE2D || p.disc.geometry == MorDisc::RSYM;
}

} // namespace

ConstructionAssigner::ConstructionAssigner(const ConstructionGrid & grid, AssignmentUi & ui,
                                           PLATFORM::MessageBoxes & boxes, UndoViewHooks & hooks,
                                           UndoListViewHooks & listHooks, UndoListManager * undo) :
    m_grid(grid),
    m_ui(ui),
    m_boxes(boxes),
    m_hooks(hooks),
    m_listHooks(listHooks),
    m_undo(undo)
{
}

// Each refusal shows one message. A hidden or minimized view is brought up, but the result is
// still false: the user has to select elements and start the assignment again.
bool ConstructionAssigner::canAssign(const std::string & what) {
    const std::string selectFirst = "In order to assign " + what
                                    + ", you need to select a range of elements in the construction view first.";
    if (!m_ui.viewVisible()) {
        m_boxes.messageDlg(selectFirst + " The construction view is now shown.", PLATFORM::MsgDlgType::Information,
                           PLATFORM::mbOK);
        m_ui.showView();
        return false;
    }
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || !hasConstruction(*p)) {
        m_boxes.messageDlg("You need to setup the construction first. Before that is done you cannot assign " + what
                           + ".", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    // Tested after the project, so a minimized view is restored only when there is a construction
    // to select in.
    if (m_ui.viewMinimized()) {
        m_boxes.messageDlg(selectFirst + " The construction view (which is currently minimized) is now shown.",
                           PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
        m_ui.restoreView();
        return false;
    }
    // Nothing selected, or a selection the grid no longer has: a record of
    // such a range would cover elements the user never chose.
    if (!m_grid.selectionInGrid()) {
        m_boxes.messageDlg(selectFirst, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
        return false;
    }
    return true;
}

// Settles the sides for a range, asking the user only when the proposal is not decided. The result
// is cleared first and filled only on success, so it is empty after a cancelled dialog.
bool ConstructionAssigner::chooseSides(const ZBL::rectangle<int> & rect, SideRules::Kind kind,
                                       SideRules::Sides & sides)
{
    sides.reset();
    const SideRules::Proposal proposal = SideRules::propose(m_grid, rect, kind);
    if (proposal.decided) {
        sides = proposal.sides;
        return true;
    }
    // The dialog starts from the proposed sides and works on a copy, which keeps a cancelled
    // choice out of the result.
    SideRules::Sides chosen = proposal.sides;
    if (!m_ui.chooseSides(SideRules::infoText(kind), chosen))
        return false;
    sides = chosen;
    return true;
}

// Stores the records of one user action together. The early return also protects the front() calls
// below, which need at least one record.
void ConstructionAssigner::append(MorProject & project, const std::vector<MorSelection> & records) {
    if (records.empty())
        return;
    project.assignments.insert(project.assignments.end(), records.begin(), records.end());
    if (m_undo != nullptr) {
        // A single material has an undo action of its own. Everything else, even a single boundary
        // condition, goes into one UndoInsertAssignments, so three conditions assigned together
        // make one undo entry.
        if (records.size() == 1 && records.front().type == MorSelection::MATERIAL)
            m_undo->add(new UndoInsertAssignment(m_hooks, records.front()));
        else
            m_undo->add(new UndoInsertAssignments(m_hooks, records));
    }
    project.setModified(true);
    // the assignments list shows the new record, not the one selected before
    m_hooks.selectAssignment(records.front());
}

void ConstructionAssigner::assignMaterial(const std::string & name) {
    // Without an open project the call ends silently, because this test comes before canAssign()
    // and its messages.
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || !canAssign("materials"))
        return;
    const MorSelection r = record(MorSelection::MATERIAL, elementOnly(), m_grid.selection, name);
    append(*p, { r });
}

void ConstructionAssigner::assignBoundaryCond(const std::vector<MorBoundaryCond> & conditions) {
    MorProject * p = m_hooks.openProject();
    if (conditions.empty() || p == nullptr)
        return;
    SideRules::Sides sides;
    if (!canAssign("boundary conditions"))
        return;
    // Read only after canAssign() has confirmed that the selection lies in the grid. The copy
    // keeps the range the same for all steps that follow, including the side dialog.
    const ZBL::rectangle<int> sel = m_grid.selection;
    if (!chooseSides(sel, SideRules::BOUNDARY_CONDITION, sides))
        return;
    // The rotation axis is the left edge of column 0. LEFT on a selection that starts at column 3
    // is not refused here but goes on to the boundary test.
    if (sides.test(MorSelection::LEFT) && sel.left == 0 && p->disc.geometry == MorDisc::RSYM) {
        m_boxes.messageDlg("You cannot assign a boundary condition to the left side of a rotation symmetric "
                           "structure. If you assign it to the rotation axis itself, it would not have any effect.",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    // The records carry this range instead of the selection, so the boundary test and the search
    // for repeats have to use it too.
    const ZBL::rectangle<int> range = SideRules::boundaryRange(sel, sides);
    if (!SideRules::anyBoundarySide(m_grid, range, sides)) {
        m_boxes.messageDlg("This assignment would not lead to any valid boundary condition. This could be the case, "
                           "for example, if you assigned a boundary condition to the middle of a construction. BC "
                           "can only be assigned at the boundary of a construction. Please select the elements at "
                           "the boundary and indicate the appropriate location!",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    std::vector<MorSelection> records;
    std::string repeated;
    int repeats = 0;
    for (const MorBoundaryCond & c : conditions) {
        const MorSelection r = record(MorSelection::BOUNDARYCOND, sides, range, c.name,
                                      conditionKeyword("MorBoundaryCond::condition_t", c.type,
                                                       "TMorConstructionForm::assignBoundaryCond",
                                                       "Error retrieving the condition type of a choosen boundary "
                                                       "condition!"));
        // The solver applies every record of a side: the same condition
        // twice on the same sides would count its flux twice.
        if (std::find(p->assignments.begin(), p->assignments.end(), r) != p->assignments.end()
            || std::find(records.begin(), records.end(), r) != records.end())
        {
            // Builds the list for the message: 'A' for one name, 'A', 'B' for two.
            repeated += (repeated.empty() ? "'" : ", '") + c.name + "'";
            ++repeats;
        }
        else
            records.push_back(r);
    }
    // Repeats are reported but do not stop the rest: of three conditions with one already
    // assigned, the other two are still stored.
    if (repeats == 1)
        m_boxes.messageDlg("The boundary condition " + repeated + " is already assigned to these sides of the "
                           "selected elements. It is not assigned a second time, because its flux would be "
                           "counted twice.",
                           PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    else if (repeats > 1)
        m_boxes.messageDlg("The boundary conditions " + repeated + " are already assigned to these sides of the "
                           "selected elements. They are not assigned a second time, because their fluxes would be "
                           "counted twice.",
                           PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    if (!records.empty())
        append(*p, records);
}

// Shared by initial and field conditions, which apply to whole elements and need no side choice.
// Each condition gives one record over the selected range. The function name and the failure text
// serve only the error report in conditionKeyword(), while the words in what complete the messages
// of canAssign().
template <typename Condition>
void ConstructionAssigner::assignToElements(const std::vector<Condition> & conditions, int type, const char * what,
                                            const char * enumType, const char * function, const char * failure)
{
    MorProject * p = m_hooks.openProject();
    if (conditions.empty() || p == nullptr || !canAssign(what))
        return;
    std::vector<MorSelection> records;
    for (const Condition & c : conditions)
        records.push_back(record(type, elementOnly(), m_grid.selection, c.name,
                                 conditionKeyword(enumType, static_cast<int>(c.type), function, failure)));
    append(*p, records);
}

void ConstructionAssigner::assignInitialCond(const std::vector<MorInitialCond> & conditions) {
    assignToElements(conditions, MorSelection::INITIALCOND, "initial conditions", "MorInitialCond::condition_t",
                     "TMorConstructionForm::assignInitialCond",
                     "Error retrieving the condition type of a choosen initial condition!");
}

void ConstructionAssigner::assignFieldCond(const std::vector<MorFieldCond> & conditions) {
    assignToElements(conditions, MorSelection::FIELDCOND, "field conditions", "MorFieldCond::condition_t",
                     "TMorConstructionForm::assignFieldCond",
                     "Error retrieving the condition type of a choosen field condition!");
}

// Contact conditions keep the selection itself as their range and store no condition type, so no
// keyword is looked up and a condition that is already assigned is not filtered out.
void ConstructionAssigner::assignContactCond(const std::vector<MorContactCond> & conditions) {
    MorProject * p = m_hooks.openProject();
    if (conditions.empty() || p == nullptr || !canAssign("contact conditions"))
        return;
    const ZBL::rectangle<int> sel = m_grid.selection;
    SideRules::Sides sides;
    if (!chooseSides(sel, SideRules::CONTACT_CONDITION, sides))
        return;
    // The same test as for boundary conditions with the opposite outcome: there a boundary side is
    // required, here it refuses the assignment.
    if (SideRules::anyBoundarySide(m_grid, sel, sides)) {
        m_boxes.messageDlg("This assignment would not lead to any valid contact condition. This could be the case, "
                           "for example, if you assigned a contact condition on a boundary of the construction. KC "
                           "can only be assigned at inside the construction between materila layers. Please select "
                           "the elements at a appropriate location!",
                           PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return;
    }
    std::vector<MorSelection> records;
    for (const MorContactCond & c : conditions)
        records.push_back(record(MorSelection::CONTACTCOND, sides, sel, c.name));
    append(*p, records);
}

// One call can mix field and flux files. Field files get a single record for the whole selection,
// flux files one record per chosen side.
void ConstructionAssigner::assignOutputs(const std::vector<MorOutputFile> & files) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || files.empty() || !canAssign("output files"))
        return;
    const ZBL::rectangle<int> sel = m_grid.selection;
    std::vector<MorSelection> records;
    SideRules::Sides fluxSides;
    bool sidesChosen = false;
    for (const MorOutputFile & file : files) {
        const MorOutputFormat * format = file.findFormat(p->outputs.formats);
        // A file whose format is not among the project's formats is passed over without a message;
        // the remaining files are still assigned.
        if (format == nullptr)
            continue;
        if (format->type != MorOutputFormat::FLUX) {
            records.push_back(record(MorSelection::FIELDOUTPUT, elementOnly(), sel, file.name));
            continue;
        }
        // The sides are asked for at the first flux file and reused for the later ones, so field
        // files alone never open the dialog. Cancelling it drops the whole call, including field
        // records already collected, since nothing is stored before the loop ends.
        if (!sidesChosen) {
            if (!chooseSides(sel, SideRules::FLUX_OUTPUT, fluxSides))
                return;
            sidesChosen = true;
        }
        // The solver sums a record's sides over every element of its range;
        // the side dialog draws the range's edges: one record per chosen
        // side, on the row or column of the range that edge lies on.
        for (MorSelection::location_t side :
             { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP, MorSelection::BOTTOM })
            if (fluxSides.test(side)) {
                // With LEFT and TOP chosen on columns 2 to 5 and rows 1 to 4, each flux file gets
                // two records: one on column 2 for LEFT and one on row 1 for TOP.
                SideRules::Sides one;
                one.set(side);
                records.push_back(record(MorSelection::FLUXOUTPUT, one, SideRules::boundaryRange(sel, one), file.name));
            }
    }
    if (!records.empty())
        append(*p, records);
}

// Adds a new output file to the project and then assigns it to the selection. These are separate
// steps with separate undo entries: the file stays in the project when assignOutputs() stores
// nothing, for example after a cancelled side choice.
void ConstructionAssigner::createAndAssignOutput(const MorOutputFormat & format) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    MorOutputFile file;
    file.formatName = format.name;
    // The existing files are passed along for the default name, which has to be set before the
    // user completes the file. A refusal there leaves the project untouched.
    file.name = defaultOutputFileName(format, p->outputs.files);
    if (!m_ui.completeOutputFile(file))
        return;
    p->outputs.files.push_back(file);
    // The index is taken after push_back(), so it is the position of the new file: the third file
    // gets 2.
    if (m_undo != nullptr)
        m_undo->add(new UndoInsertOutput(m_listHooks, file, static_cast<unsigned int>(p->outputs.files.size() - 1)));
    p->setModified(true);
    assignOutputs({ file });
    m_ui.processEvents();
}

} // namespace MORVENA
