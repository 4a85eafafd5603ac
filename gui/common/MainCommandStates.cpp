#include "gui/common/MainCommandStates.h"

#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"

namespace MORVENA {

const char * const MainCommandStates::PROGRAM_TITLE = "Morvena 5";

const std::vector<std::string> & MainCommandStates::viewCommands() {
    static const std::vector<std::string> names = {
        "ActionViewMaterials", "ActionViewConditions", "ActionViewOutputs", "ActionViewConstruction",
        "ActionViewAssignments", "ActionViewAll", "ActionViewSaveLayout", "ActionViewRestoreLayout",
        "ActionViewDefaultLayout1", "ActionViewDefaultLayout2"
    };
    return names;
}

const std::vector<std::string> & MainCommandStates::projectCommands() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "ActionFileSave", "ActionFileSaveAs", "ActionFileReload", "ActionFileClose", "ActionFileExportPackage",
            "ActionEditProjectFile", "ActionEditProjectInfo", "act_EditWallData", "ActionEditSolution",
            "ActionEditFlipX", "ActionEditFlipY"
        };
        n.insert(n.end(), viewCommands().begin(), viewCommands().end());
        for (const char * s : { "ActionSimSetup", "ActionSimOutputOptions", "ActionSimSolverSetup",
                                "ActionSimSaltOptions", "ActionSimPollutantOptions", "ActionSimRun",
                                "ActionSimRunBatch", "act_convertToQ6" })
            n.push_back(s);
        return n;
    }();
    return names;
}

std::string MainCommandStates::titleFor(const MorProject * project) {
    std::string part;
    bool star = false;
    if (project == nullptr) {
        part = "no project loaded";
    }
    else if (project->projectFile.isValid()) {
        part = project->projectFile.absolutePath().str();
        star = project->isModified();
    }
    else {
        part = "New project";
    }
    return std::string(PROGRAM_TITLE) + " - [" + part + "]" + (star ? " *" : "");
}

MainCommandStates MainCommandStates::of(const MorProject * project, const UndoListManager * undo) {
    MainCommandStates s;
    s.caption = titleFor(project);
    const bool open = project != nullptr;
    for (const std::string & name : projectCommands())
        s.enabled[name] = open;
    s.enabled["ActionFilePrint"] = false;
    s.enabled["ActionEditUndo"] = false;
    s.enabled["ActionEditRedo"] = false;
    if (open) {
        if (!project->isModified())
            s.enabled["ActionFileSave"] = false;
        if (undo != nullptr && undo->undoCount() > 0) {
            s.enabled["ActionEditUndo"] = true;
            s.undoHint = "Undo: '" + undo->undoDescription() + "'";
        }
        if (undo != nullptr && undo->redoCount() > 0) {
            s.enabled["ActionEditRedo"] = true;
            s.redoHint = "Redo: '" + undo->redoDescription() + "'";
        }
    }
    return s;
}

bool MainCommandStates::isEnabled(const std::string & action) const {
    const auto it = enabled.find(action);
    return it != enabled.end() && it->second;
}

} // namespace MORVENA
