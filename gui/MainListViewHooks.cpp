#include "gui/MainListViewHooks.h"

#include "gui/MorGlobals.h"
#include "gui/TMorMainForm.h"

namespace MORVENA {

MorProject * MainListViewHooks::openProject() {
    return currentProject;
}

void MainListViewHooks::showListView(UndoListKind kind) {
    if (MorMainForm == nullptr)
        return;
    switch (kind) {
        case UndoListKind::MATERIAL:
            MorMainForm->ActionViewMaterialsExecute();
            break;
        case UndoListKind::OUTPUT_FILE:
            MorMainForm->ActionViewOutputsExecute();
            break;
        default:
            MorMainForm->ActionViewConditionsExecute();
            break;
    }
}

void MainListViewHooks::selectListRows(UndoListKind, int, int) {
    // The list views select their own rows once they offer it.
}

MainListViewHooks & MainListViewHooks::instance() {
    static MainListViewHooks hooks;
    return hooks;
}

} // namespace MORVENA
