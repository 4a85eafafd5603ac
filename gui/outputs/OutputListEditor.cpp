/*
 * Carries out the commands on the lists of output files, formats and grids of the open project. A
 * command asks the hooks for the project, checks the rows, lets a dialog fill or edit an entry
 * where one is needed, and then changes the list. The project is asked for again after a dialog
 * that returns an entry, so a project closed meanwhile ends the command without a change. Files,
 * formats and grids refer to one another by name, which is why renaming, removing and highlighting
 * work through name comparisons.
 */
#include "gui/outputs/OutputListEditor.h"

#include <algorithm>
#include <stdexcept>

#include "gui/commands/AssignmentsListModel.h"
#include "gui/common/DefaultOutputFileName.h"
#include "gui/outputs/OutputDialogs.h"
#include "gui/outputs/OutputsViewHooks.h"
#include "gui/commands/UndoChangeOutput.h"
#include "gui/commands/UndoListEntryActions.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoRemoveOutput.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

typedef OutputsViewModel Model;

namespace {

const char * const ASSIGN_ERROR = "[TMorOutputsForm::assignOutputExecute]  Grid index error!";
// The assignments filter entry of every kind.
const int ALL_ASSIGNMENTS = 9;
const char * const VISUALIZE_ERROR = "[TMorOutputsForm::ActionVisualizeExecute]  Grid index error!";

void showError(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

/*! \a name without the text from its last '.' on. */
std::string withoutExtension(const std::string & name) {
    const std::size_t dot = name.rfind('.');
    // "wall.a.out" becomes "wall.a", and a name without a dot stays whole.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

/*! The first output file named \a name, or null. */
const MorOutputFile * fileNamed(const MorProject & p, const std::string & name) {
    for (const MorOutputFile & f : p.outputs.files)
        if (f.name == name)
            return &f;
    return nullptr;
}

/*! The assignment kind of an output of \a format: field or flux output,
    -1 for a format of neither type. */
int outputKind(const MorOutputFormat & format) {
    // Callers take -1 as a sign to leave the highlighting and the assignment filter alone.
    if (format.type == MorOutputFormat::FIELD)
        return MorSelection::FIELDOUTPUT;
    if (format.type == MorOutputFormat::FLUX)
        return MorSelection::FLUXOUTPUT;
    return -1;
}

} // namespace

// The hooks and dialogs are kept as references and must live as long as the editor.
OutputListEditor::OutputListEditor(OutputsViewHooks & hooks, UndoListViewHooks & listHooks, OutputDialogs & dialogs,
                                   UndoListManager * undo) :
    m_hooks(hooks),
    m_listHooks(listHooks),
    m_dialogs(dialogs),
    m_undo(undo)
{
}

std::string OutputListEditor::copyName(const std::string & fileName, const std::vector<MorOutputFile> & files) {
    std::vector<std::string> taken;
    // Extensions are dropped on both sides, so "wall.txt" already occupies the name "wall" for a
    // copy of "wall.out".
    for (const MorOutputFile & f : files)
        taken.push_back(withoutExtension(f.name));
    return makeUniqueName(withoutExtension(fileName), taken) + ".out";
}

void OutputListEditor::changed(int row) {
    if (MorProject * p = m_hooks.openProject())
        p->setModified(true);
    // The selection comes after setModified, as the refreshed view must already contain the row.
    // After an append, the row equals the new size of the list.
    m_hooks.selectActiveRows(row, 1);
}

bool OutputListEditor::newEntry(Page page) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    switch (page) {
        case Model::FILES: {
            MorOutputFile file;
            // The flag is false for a new file and true when edit opens an existing one.
            if (!m_dialogs.editOutputFile(file, false))
                return false;
            p = m_hooks.openProject();
            if (p == nullptr)
                return false;
            // The returned size serves as the grid row of the new entry: with rows counted from 1,
            // the last of 4 files is in row 4.
            const std::size_t size = appendListEntry<UndoListKind::OUTPUT_FILE>(*p, m_listHooks, m_undo, file);
            changed(static_cast<int>(size));
            return true;
        }
        case Model::FORMATS: {
            MorOutputFormat format("", MorOutputFormat::FIELD, 0, MorOutputFormat::ST_SINGLE,
                                   MorOutputFormat::TT_NONE);
            // The project is fetched again only after OK, since the right side of || is not
            // evaluated on cancel.
            if (!m_dialogs.newFormat(format) || (p = m_hooks.openProject()) == nullptr)
                return false;
            p->outputs.formats.push_back(format);
            changed(static_cast<int>(p->outputs.formats.size()));
            return true;
        }
        // Grids take this branch, as files and formats are handled above.
        default: {
            MorOutputGrid grid;
            if (!m_dialogs.newGrid(grid) || (p = m_hooks.openProject()) == nullptr)
                return false;
            p->outputs.grids.push_back(grid);
            changed(static_cast<int>(p->outputs.grids.size()));
            return true;
        }
    }
}

bool OutputListEditor::copyFile(int row) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || row < 1 || static_cast<std::size_t>(row) > p->outputs.files.size())
        return false;
    // The entry is copied by value, so appending to the same list cannot invalidate it when the
    // vector reallocates.
    MorOutputFile copy = p->outputs.files[static_cast<std::size_t>(row - 1)];
    // The free name is found before the copy joins the list, otherwise the copy would collide with
    // itself.
    copy.name = copyName(copy.name, p->outputs.files);
    const std::size_t size = appendListEntry<UndoListKind::OUTPUT_FILE>(*p, m_listHooks, m_undo, copy);
    changed(static_cast<int>(size));
    return true;
}

bool OutputListEditor::remove(Page page, int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    const std::size_t n = Model::count(p, page);
    if (p == nullptr || top < 1 || bottom < top || static_cast<std::size_t>(top) > n)
        return false;
    const std::size_t first = static_cast<std::size_t>(top - 1);
    // A bottom row beyond the list is cut back, while a top row beyond it was refused above. Rows
    // 2 to 9 of 3 entries give first = 1 and end = 3, which removes the entries 1 and 2.
    const std::size_t end = std::min(n, static_cast<std::size_t>(bottom));
    MorOutputs & o = p->outputs;
    if (page == Model::FILES) {
        // The rows show the list in order: row r is the entry r - 1, so the
        // undo step finds the removed files where they stood.
        const std::vector<MorOutputFile> removed(o.files.begin() + first, o.files.begin() + end);
        std::vector<std::string> names;
        for (const MorOutputFile & f : removed)
            names.push_back(f.name);
        // The assignments of the removed files are taken out of the project here and handed to the
        // undo step together with the files, so that both can come back.
        const UndoRemoveOutput::Removals assignments = UndoRemoveOutput::takeAssignments(p->assignments, names);
        o.files.erase(o.files.begin() + first, o.files.begin() + end);
        if (m_undo != nullptr)
            m_undo->add(new UndoRemoveOutput(m_listHooks, removed, assignments, static_cast<unsigned int>(first)));
    }
    else {
        const bool formats = page == Model::FORMATS;
        // The whole selection is checked before anything is erased, so one entry still in use
        // keeps all selected rows.
        for (std::size_t i = first; i < end; ++i) {
            const std::string & name = Model::name(*p, page, i);
            for (const MorOutputFile & f : o.files)
                if ((formats ? f.formatName : f.gridName) == name) {
                    const char * what = formats ? "format" : "grid";
                    showError(std::string("The output ") + what + " '" + name
                              + "' is still being used in the output file '" + f.name
                              + "' and cannot be deleted.\nPlease make sure that the " + what
                              + " is no longer used in any output file!");
                    return false;
                }
        }
        if (formats)
            o.formats.erase(o.formats.begin() + first, o.formats.begin() + end);
        else
            o.grids.erase(o.grids.begin() + first, o.grids.begin() + end);
    }
    p->setModified(true);
    // The count includes row 0 and at least one further row, even for an empty list. Removing row
    // 3 of 3 leaves 2 entries, so rowCount is 3 and row 2 is selected; removing the last entry
    // selects row 1.
    const int rowCount = static_cast<int>(std::max<std::size_t>(Model::count(p, page), 1)) + 1;
    m_hooks.selectActiveRows(std::min(top, rowCount - 1), 1);
    return true;
}

int OutputListEditor::singleIndex(Page page, int top, int bottom) {
    // A selection outside the list gives -1 without a message, unlike one of several rows.
    if (top < 1 || bottom < 1 || static_cast<std::size_t>(bottom) > Model::count(m_hooks.openProject(), page))
        return -1;
    if (top != bottom) {
        // Page is the index into this array, so the order of the words must follow the values of
        // Page.
        static const char * const WHAT[] = { "file", "format", "grid" };
        showError(std::string("You can only edit one output ") + WHAT[page] + " definition at a time.");
        return -1;
    }
    return top - 1;
}

bool OutputListEditor::edit(Page page, int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    const int index = singleIndex(page, top, bottom);
    if (index < 0)
        return false;
    const std::size_t i = static_cast<std::size_t>(index);
    switch (page) {
        case Model::FILES: {
            // The unchanged copy supplies the undo step and the old name for the assignments.
            const MorOutputFile before = p->outputs.files[i];
            MorOutputFile edited = before;
            if (!m_dialogs.editOutputFile(edited, true))
                return false;
            p = m_hooks.openProject();
            // The index is tested again because the list may have become shorter while the dialog
            // was open.
            if (p == nullptr || i >= p->outputs.files.size())
                return false;
            if (m_undo != nullptr)
                m_undo->add(new UndoChangeOutput(m_listHooks, before, static_cast<unsigned int>(i)));
            // Assignments name their output file, so they must follow a rename or they would point
            // to a name that no longer exists.
            AssignmentsListModel::renameOutputAssignments(p->assignments, before.name, edited.name);
            p->outputs.files[i] = edited;
            break;
        }
        case Model::FORMATS:
            // The dialog receives just the index, and nothing is written back here. The grid
            // dialog below works the same way.
            if (!m_dialogs.editFormat(i))
                return false;
            break;
        default:
            if (!m_dialogs.editGrid(i))
                return false;
            break;
    }
    changed(top);
    return true;
}

void OutputListEditor::assign(Page page, int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr || page == Model::GRIDS)
        return;
    // Rows outside the list throw here, where remove and edit return false.
    if (top < 1 || bottom < top || static_cast<std::size_t>(bottom) > Model::count(p, page))
        throw std::runtime_error(ASSIGN_ERROR);
    if (page == Model::FILES) {
        std::vector<MorOutputFile> files;
        int type = -1;
        for (int row = top; row <= bottom; ++row) {
            // The search cannot return null, because the name comes from the same list. When
            // several files share a name, the first of them is used.
            const MorOutputFile & file = *fileNamed(*p, p->outputs.files[static_cast<std::size_t>(row - 1)].name);
            const MorOutputFormat * format = file.findFormat(p->outputs.formats);
            if (format == nullptr) {
                showError("Cannot find output format '" + file.formatName + "' assigned to output file '" + file.name
                          + "'.");
                return;
            }
            // The first file sets the type and the following ones must match it. The files are
            // handed over after the loop, so a mismatch in a later row assigns nothing.
            if (type < 0)
                type = format->type;
            else if (format->type != type) {
                showError("You can only assign multiple output formats if they have the same type (select either "
                          "field or flux output formats).");
                return;
            }
            files.push_back(file);
        }
        m_hooks.assignOutputs(files);
    }
    else {
        if (top != bottom) {
            showError("You can only create an output file and assignment for one format at a time.");
            return;
        }
        // A copy of the format stays valid even if the hook changes the project's lists.
        const MorOutputFormat format = p->outputs.formats[static_cast<std::size_t>(top - 1)];
        m_hooks.createAndAssignOutput(format);
    }
    // The filter is opened to all kinds first. The click at the end can narrow it to the kind of
    // the output in the top row, so it has to come last.
    m_hooks.setAssignmentFilter(ALL_ASSIGNMENTS);
    m_hooks.showOutputsView();
    m_hooks.selectActiveRows(top, bottom - top + 1);
    // The project is fetched and the row tested again, since the hooks called above may have
    // changed both.
    p = m_hooks.openProject();
    if (p != nullptr && static_cast<std::size_t>(top) <= Model::count(p, page))
        click(page, Model::name(*p, page, static_cast<std::size_t>(top - 1)));
}

void OutputListEditor::visualize(int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    if (top < 1 || bottom < top || static_cast<std::size_t>(bottom) > p->outputs.files.size())
        throw std::runtime_error(VISUALIZE_ERROR);
    const ZBL::Path folder = p->outputs.outputFolder.withReplacedPlaceholders(m_hooks.placeholderMap());
    std::vector<ZBL::Path> found;
    std::string missing;
    for (int row = top; row <= bottom; ++row) {
        // Each row starts from a fresh copy of the folder, because /= extends the path in place.
        ZBL::Path path = folder;
        path /= p->outputs.files[static_cast<std::size_t>(row - 1)].name;
        if (path.isFile())
            found.push_back(path.absolutePath());
        else
            missing += path.absolutePath().str() + "\n";
    }
    if (!missing.empty())
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            "The following output files were not found. Please assign them to the construction and run the "
            "simulation first: \n" + missing,
            PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    // Missing files do not stop the command: the chart window opens with those found, and stays
    // closed if there are none.
    if (!found.empty())
        m_hooks.openChartWindow(found);
}

void OutputListEditor::wizard() {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    // NUM_G as geometry counts as a construction that is not yet defined.
    if (p->disc.geometry == MorDisc::NUM_G) {
        showError("Construction needs to be defined first!");
        return;
    }
    m_dialogs.runWizard();
}

std::string OutputListEditor::setTimeUnit() {
    if (m_hooks.openProject() == nullptr)
        return std::string();
    std::string unit;
    if (!m_dialogs.selectTimeUnit(unit))
        return std::string();
    // The unit is not stored here. The project is marked as modified and the name goes back to the
    // caller, for whom an empty text means cancelled or no project.
    if (MorProject * p = m_hooks.openProject())
        p->setModified(true);
    return unit;
}

void OutputListEditor::click(Page page, const std::string & name) {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    const std::vector<MorOutputFormat> & formats = p->outputs.formats;
    if (page == Model::FILES) {
        for (const MorOutputFile & f : p->outputs.files) {
            // A file with another name, or one whose format cannot be found, gives null and the
            // search goes on. The first file with a format ends it.
            const MorOutputFormat * format = f.name == name ? f.findFormat(formats) : nullptr;
            if (format == nullptr)
                continue;
            const int kind = outputKind(*format);
            if (kind >= 0) {
                m_hooks.highlightAssignment(kind, name, Model::quantityColour(format->type, format->quantity), true);
                m_hooks.setAssignmentFilter(kind);
            }
            return;
        }
        return;
    }
    // Several files can use one format, so the marking is cleared once before the loop and not for
    // each file. Clicking a grid does nothing more than this.
    m_hooks.clearMarking();
    if (page == Model::GRIDS)
        return;
    for (const MorOutputFile & f : p->outputs.files) {
        const MorOutputFormat * format = f.formatName == name ? f.findFormat(formats) : nullptr;
        const int kind = format != nullptr ? outputKind(*format) : -1;
        // Skips files that use another format as well as formats that are neither field nor flux.
        if (kind < 0)
            continue;
        m_hooks.highlightAssignment(kind, f.name, Model::quantityColour(format->type, format->quantity), false);
        m_hooks.setAssignmentFilter(kind);
    }
}

} // namespace MORVENA
