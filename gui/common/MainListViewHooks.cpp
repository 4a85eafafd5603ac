#include "gui/common/MainListViewHooks.h"

#include "gui/common/MainWindowLink.h"
#include "gui/commands/MorGlobals.h"

namespace MORVENA {

MorProject * MainListViewHooks::openProject() {
    return currentProject;
}

void MainListViewHooks::showListView(UndoListKind kind) {
    for (const ListView & view : views())
        if (view.showPage != nullptr)
            view.showPage(kind);
    if (MorMainWindow == nullptr)
        return;
    switch (kind) {
        case UndoListKind::MATERIAL:
            MorMainWindow->ActionViewMaterialsExecute();
            break;
        case UndoListKind::OUTPUT_FILE:
            MorMainWindow->ActionViewOutputsExecute();
            break;
        default:
            MorMainWindow->ActionViewConditionsExecute();
            break;
    }
}

void MainListViewHooks::selectListRows(UndoListKind kind, int firstRow, int count) {
    for (const ListView & view : views())
        if (view.selectRows(kind, firstRow, count))
            return;
}

MainListViewHooks & MainListViewHooks::instance() {
    static MainListViewHooks hooks;
    return hooks;
}

bool MainListViewHooks::addListView(const ListView & view) {
    views().push_back(view);
    return true;
}

std::vector<MainListViewHooks::ListView> & MainListViewHooks::views() {
    static std::vector<ListView> listed;
    return listed;
}

} // namespace MORVENA
