/*
 * Carries out the commands of the materials view on the open project's list. A command gets the
 * selected grid rows, counted from 1 below the header, and turns them into list positions.
 * Additions end in append() and whole replacements in change(); both hand the old or new state to
 * the undo manager, mark the project as modified and restore the selection. Removal makes its own
 * undo entry, while export and import alter the list entry in place without one. Assignments refer
 * to materials by name, so change() and removeMaterials() adjust them as well.
 */
#include "gui/materials/MaterialListEditor.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "base/Exception.h"
#include "base/Message.h"
#include "gui/commands/AssignmentsListModel.h"
#include "gui/materials/MaterialGridModel.h"
#include "gui/materials/MaterialsViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/UndoChangeMaterial.h"
#include "gui/commands/UndoInsertMaterial.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoRemoveMaterial.h"
#include "model/MorProject.h"
#include "model/MorSelection.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

const char * const MaterialListEditor::INFO_CAPTION = "Morvena Info";

namespace {

const char * const SELECT_FILE_TITLE = "Select material file";
const char * const SELECT_FILE_FILTER = "Material files (*.mat, *.m6)|*.mat;*.m6|All files (*.*)|*.*";
const char * const ONLY_ONE = "You can only work with one material at a time. Please select only one material!";

PLATFORM::MessageBoxes & boxes() {
    return PLATFORM::GuiServices::messageBoxes();
}

PLATFORM::FileDialogs & fileDialogs() {
    return PLATFORM::GuiServices::fileDialogs();
}

} // namespace

// undo may be null; change() and removeMaterials() then work without making an undo entry.
MaterialListEditor::MaterialListEditor(MaterialsViewHooks & hooks, UndoListViewHooks & listHooks, MorConfig & config,
                                       UndoListManager * undo) :
    m_hooks(hooks),
    m_listHooks(listHooks),
    m_config(config),
    m_undo(undo)
{
}

// Returns the list index, or -1 for no project, several rows or a row without material. With three
// materials row 3 gives 2. Row 0 is the header, and row 1 of an empty list, which shows the "No
// materials yet" text, gives -1 because 1 exceeds the size 0. silent leaves out the message for
// callers that show their own.
int MaterialListEditor::selectedMaterial(int top, int bottom, bool silent) const {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return -1;
    if (top != bottom) {
        if (!silent)
            boxes().information(INFO_CAPTION, ONLY_ONE);
        return -1;
    }
    if (top < 1 || static_cast<std::size_t>(top) > p->materials.size())
        return -1;
    return top - 1;
}

void MaterialListEditor::error(const std::string & text) const {
    boxes().error("Error", text);
}

ZBL::Path MaterialListEditor::resolved(const ZBL::Path & path) const {
    // Placeholders are replaced first, so that the absolute path is formed from the real folder.
    return path.withReplacedPlaceholders(m_config.placeholderMap()).absolutePath();
}

// Needs an open project. Besides the selection it sets the modified flag, so it belongs after a
// change; importMaterial() selects the row directly when nothing was changed.
void MaterialListEditor::reselect(int index) {
    m_hooks.openProject()->setModified(true);
    m_hooks.selectListRows(UndoListKind::MATERIAL, index + 1, 1);
}

void MaterialListEditor::append(const MaterialDescription & m) {
    MorProject & p = *m_hooks.openProject();
    const std::size_t size = appendListEntry<UndoListKind::MATERIAL>(p, m_listHooks, m_undo, m);
    reselect(static_cast<int>(size) - 1);
}

void MaterialListEditor::change(unsigned int index, const MaterialDescription & m) {
    MorProject & p = *m_hooks.openProject();
    // A copy, because the undo entry and the renaming both need the old state apart from the list
    // entry that is overwritten below. at() throws if the index is out of range.
    const MaterialDescription before = p.materials.at(index);
    if (m_undo != nullptr)
        m_undo->add(new UndoChangeMaterial(m_listHooks, before, index));
    // Moves the assignments from the old name to the new one; without it they could be left with a
    // name that no material in the list bears.
    AssignmentsListModel::renameMaterialAssignments(p.assignments, before.name(), m.name());
    p.materials[index] = m;
    reselect(static_cast<int>(index));
}

void MaterialListEditor::insertFromDatabase() {
    if (m_hooks.openProject() == nullptr)
        return;
    m_hooks.browseDatabase([this](const std::string & path) { insertMaterialFile(path); });
}

// The path is resolved only for the file test; the material is given the path as passed in, with
// its placeholders. A missing file returns false silently, while an unreadable one shows an error.
bool MaterialListEditor::insertMaterialFile(const std::string & path) {
    if (m_hooks.openProject() == nullptr)
        return false;
    if (!resolved(ZBL::Path(path)).isFile())
        return false;
    MaterialDescription m;
    m.setFilePath(ZBL::Path(path));
    if (!m.readMaterialFile(m_config.placeholderMap(), "en")) {
        error("Material filename not valid\n" + path);
        return false;
    }
    append(m);
    return true;
}

bool MaterialListEditor::insertExternalFile() {
    if (m_hooks.openProject() == nullptr)
        return false;
    PLATFORM::FileDialogOptions o;
    o.title = SELECT_FILE_TITLE;
    o.filter = SELECT_FILE_FILTER;
    const ZBL::Path projectDir = m_config.placeholderPath(PathPlaceholders::PROJECT);
    // Starts in the project folder if it is known and exists, else in the user materials folder.
    o.initialDir = (!projectDir.str().empty() && projectDir.isDirectory()
                        ? projectDir
                        : m_config.placeholderPath(PathPlaceholders::USER_MATERIALS)).str();
    const PLATFORM::FileDialogResult chosen = fileDialogs().openFile(o);
    if (!chosen.accepted || chosen.file().empty())
        return false;
    MaterialDescription m;
    try {
        m.setFilePath(ZBL::Path(chosen.file()).absolutePath());
        if (!m.readMaterialFile(m_config.placeholderMap(), "en")) {
            error("Material filename not valid\n" + chosen.file());
            return false;
        }
    }
    catch (ZBL::Exception & ex) {
        // The messages of the exception all go to the message handler, but the box shows just the
        // last one, or what() if there is none.
        for (const ZBL::Exception::MsgInfo & msg : ex.messages())
            ZBL::message(msg.text, ZBL::MSG_ERROR, msg.location.c_str(), 0);
        error(ex.messages().empty() ? std::string(ex.what()) : ex.messages().back().text);
        return false;
    }
    append(m);
    return true;
}

bool MaterialListEditor::copyMaterial(int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    // Tested here for the sake of its own text; selectedMaterial() is then called silently, so no
    // second box appears.
    if (top != bottom) {
        boxes().information(INFO_CAPTION, "Please select only one material if you want to make copies of it!");
        return false;
    }
    const int index = selectedMaterial(top, bottom, true);
    if (index < 0)
        return false;
    // By value, since append() grows the list and a reference into it could be left dangling.
    MaterialDescription copy = p->materials[static_cast<std::size_t>(index)];
    copy.setName(MaterialGridModel::copyName(*p, copy.name()));
    copy.makeEmbedded();
    append(copy);
    return true;
}

bool MaterialListEditor::removeMaterials(int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    std::vector<MaterialDescription> & list = p->materials;
    top = std::max(top, 1);
    const std::size_t first = static_cast<std::size_t>(top - 1);
    // The end is cut to the list: rows 2 to 4 of three materials give first 1 and last 2. For an
    // empty list size() - 1 wraps to the largest value, but last is not used then, because the
    // condition below skips the block.
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(bottom, top) - 1), list.size() - 1);
    UndoRemoveMaterial::Materials removed;
    UndoRemoveMaterial::Assignments assignments;
    if (!list.empty() && first < list.size()) {
        for (std::size_t i = first; i <= last; ++i)
            removed.emplace_back(list[i], static_cast<unsigned int>(i));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(first),
                   list.begin() + static_cast<std::ptrdiff_t>(last + 1));
        // A name that a remaining material still bears keeps its assignments.
        std::set<std::string> gone;
        // Has to run after the erase, so that the search sees just the materials that stay.
        for (const auto & r : removed)
            if (std::find_if(list.begin(), list.end(), FindMaterialByName(r.first.name())) == list.end())
                gone.insert(r.first.name());
        MorAssignments & a = p->assignments;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].type == MorSelection::MATERIAL && gone.count(a[i].name) != 0)
                assignments.emplace_back(a[i], static_cast<unsigned int>(i));
        // From back to front, so that the recorded positions stay right: with 1 and 4 recorded,
        // erasing 1 first would move the entry at 4 to position 3.
        for (auto it = assignments.rbegin(); it != assignments.rend(); ++it)
            a.erase(a.begin() + it->second);
        if (m_undo != nullptr)
            m_undo->add(new UndoRemoveMaterial(m_listHooks, removed, assignments));
    }
    // After removing rows 2 and 3 of five, row 2 is selected and shows the former row 4.
    reselect(top - 1);
    return !removed.empty();
}

bool MaterialListEditor::editMaterial(int top, int bottom) {
    const int index = selectedMaterial(top, bottom, false);
    if (index < 0)
        return false;
    const MaterialDescription & current = m_hooks.openProject()->materials[static_cast<std::size_t>(index)];
    MaterialDescription edited;
    std::set<int> states;
    // On 0 the edited material is discarded and the list stays as it is.
    if (m_hooks.editMaterial(current, edited, states) == 0)
        return false;
    // For an embedded material an edited colour (state 1) or name (state 2) is also written into
    // the material's own identification. For other materials the identification stays as the
    // editor returned it.
    if (edited.external() == MaterialDescription::EMBEDDED) {
        if (states.count(1) != 0)
            edited.m_identification.color = edited.color();
        if (states.count(2) != 0)
            edited.m_identification.name.setEncodedString(edited.name());
    }
    change(static_cast<unsigned int>(index), edited);
    return true;
}

void MaterialListEditor::textEdit(int top, int bottom) {
    const int index = selectedMaterial(top, bottom, false);
    if (index < 0)
        return;
    const ZBL::Path & file = m_hooks.openProject()->materials[static_cast<std::size_t>(index)].filePath();
    if (file.str().empty())
        return;
    m_hooks.openInTextEditor(resolved(file));
    reselect(index);
}

// Unlike the other commands it throws for a row outside the list, which includes row 1 of an empty
// list. The assignment goes by the material's name, and the row is selected after the view is
// shown.
void MaterialListEditor::assign(int top, int bottom) {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    if (top != bottom) {
        boxes().information(INFO_CAPTION, "It is only useful to assign one material at a time. The latter "
                                          "assignments would otherwise overwrite the earlier ones.");
        return;
    }
    if (top < 1 || static_cast<std::size_t>(top) > p->materials.size())
        throw std::runtime_error("[TMorMaterialsForm::assignMaterialExecute]  Invalid index, grid and vector mismatch!");
    m_hooks.assignMaterial(p->materials[static_cast<std::size_t>(top - 1)].name());
    m_hooks.setAssignmentFilter(MorSelection::MATERIAL);
    m_hooks.showMaterialsView();
    m_hooks.selectListRows(UndoListKind::MATERIAL, top, 1);
}

// A row without material still switches the assignment filter; just the highlighting is left out.
void MaterialListEditor::click(int row) {
    const MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return;
    m_hooks.setAssignmentFilter(MorSelection::MATERIAL);
    if (row >= 1 && static_cast<std::size_t>(row) <= p->materials.size()) {
        const MaterialDescription & m = p->materials[static_cast<std::size_t>(row - 1)];
        m_hooks.highlightAssignment(MorSelection::MATERIAL, m.name(), PLATFORM::toTColor(m.color()), true);
    }
}

bool MaterialListEditor::replaceMaterial(int top, int bottom) {
    if (m_hooks.openProject() == nullptr)
        return false;
    if (top != bottom) {
        boxes().information(INFO_CAPTION, "Please select only one material if you want to replace it with another!");
        return false;
    }
    const int index = selectedMaterial(top, bottom, true);
    if (index < 0)
        return false;
    PLATFORM::FileDialogOptions o;
    o.title = SELECT_FILE_TITLE;
    o.filter = SELECT_FILE_FILTER;
    o.initialDir = m_config.materialsDir().absolutePath().str();
    o.fileName = "*.m6";
    const PLATFORM::FileDialogResult chosen = fileDialogs().openFile(o);
    if (!chosen.accepted || chosen.file().empty())
        return false;
    ZBL::Path path(chosen.file());
    const PathPlaceholders & placeholders = m_config.pathPlaceholders();
    const int placeholder = placeholders.placeholderOfDirectory(path.parentPath());
    // NUM_DD means that no placeholder folder was found for the file; the chosen path is then kept
    // as it is. Otherwise the path is rewritten with the placeholder, which fails if its folder is
    // empty or the path cannot be related to it.
    if (placeholder != PathPlaceholders::NUM_DD) {
        if (placeholders.directory(placeholder).str().empty()) {
            error("Cannot generate relative path name!");
            return false;
        }
        bool related = false;
        path = placeholders.pathWithPlaceholder(path, placeholder, &related);
        if (!related) {
            error("Cannot generate relative path (different drives)!");
            return false;
        }
    }
    MaterialDescription m;
    m.setFilePath(path);
    if (!m.readMaterialFile(m_config.placeholderMap(), "en")) {
        error("Material filename not valid\n" + path.str());
        return false;
    }
    // Goes through change(), so the assignments of the replaced material follow to the new name.
    change(static_cast<unsigned int>(index), m);
    return true;
}

bool MaterialListEditor::exportMaterial(int top, int bottom, ExportMode mode) {
    const int index = selectedMaterial(top, bottom, false);
    if (index < 0)
        return false;
    MaterialDescription & m = m_hooks.openProject()->materials[static_cast<std::size_t>(index)];
    PLATFORM::FileDialogOptions o;
    o.title = "Save material file";
    o.filter = "Material files Q5.8 (*.m6)|*.m6|Material files Q5.6 (*.mat)|*.mat|All files (*.*)|*.*";
    o.defaultExt = "m6";
    o.fileName = m.name() + ".m6";
    // Any mode other than TO_USER_DATABASE starts in the project folder, even ABSOLUTE_PATH. If
    // the folder is not known, the export ends below without a message.
    ZBL::Path dir = mode == TO_USER_DATABASE ? m_config.userMaterialsDir()
                                             : m_config.placeholderPath(PathPlaceholders::PROJECT);
    if (dir.str().empty())
        return false;
    if (!dir.isDirectory())
        dir.makePath();
    o.initialDir = dir.str();
    const PLATFORM::FileDialogResult chosen = fileDialogs().saveFile(o);
    if (!chosen.accepted || chosen.file().empty())
        return false;
    ZBL::Path target(chosen.file());
    const PathPlaceholders & placeholders = m_config.pathPlaceholders();
    // ABSOLUTE_PATH keeps the chosen path; the other modes express it through the user materials
    // or project placeholder and give up if that is not possible.
    if (mode != ABSOLUTE_PATH) {
        bool related = false;
        target = placeholders.pathWithPlaceholder(
            target, mode == TO_USER_DATABASE ? PathPlaceholders::USER_MATERIALS : PathPlaceholders::PROJECT, &related);
        if (!related) {
            error("Cannot generate relative path!");
            return false;
        }
    }
    try {
        // Writes through a copy and takes it over after success, so a failed write leaves the list
        // entry as it was.
        MaterialDescription exported = m;
        exported.writeMaterialFile(target, placeholders);
        m = exported;
    }
    catch (std::exception & ex) {
        error(std::string("Error writing material file:\n") + ex.what());
        return false;
    }
    boxes().information("Info", "The material data has been exported to external material file. Changes will take "
                                "effect on saving the project file next time!");
    reselect(index);
    return true;
}

bool MaterialListEditor::importMaterial(int top, int bottom) {
    const int index = selectedMaterial(top, bottom, false);
    if (index < 0)
        return false;
    MaterialDescription & m = m_hooks.openProject()->materials[static_cast<std::size_t>(index)];
    if (m.filePath().str().empty())
        return false;
    const ZBL::Path file = resolved(m.filePath());
    bool imported = false;
    if (file.isFile()) {
        boxes().information("Info", "The material data from file will be stored in your project file.\n\n" + file.str()
                                        + "\n\nChanges will take effect on saving the project file next time!");
        m.makeEmbedded();
        imported = true;
    }
    else
        boxes().information("Info", "The material file cannot be found.\n" + file.str() + "\nImport not possible");
    // A failed import changes nothing, so the row is selected without setting the modified flag.
    if (imported)
        reselect(index);
    else
        m_hooks.selectListRows(UndoListKind::MATERIAL, index + 1, 1);
    return imported;
}

bool MaterialListEditor::copyMaterialTable() {
    const MorProject * p = m_hooks.openProject();
    // An empty list leaves the clipboard untouched instead of copying a bare header line.
    if (p == nullptr || p->materials.empty())
        return false;
    m_hooks.copyToClipboard(MaterialGridModel::materialTable(p->materials));
    return true;
}

} // namespace MORVENA
