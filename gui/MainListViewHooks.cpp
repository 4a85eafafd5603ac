/*
 * Passes the requests of list actions on to the global forms: ConditionGridModel::pageOf() turns a
 * kind into a condition page, and materials and output files go to their own forms. Each form
 * pointer is tested before use, so a form that is null just drops that step. The class adds no
 * fields; project and forms are read from the globals at each call.
 */
#include "gui/MainListViewHooks.h"

#include "gui/ConditionGridModel.h"
#include "gui/MorGlobals.h"
#include "gui/TMorConditionsForm.h"
#include "gui/TMorMaterialsForm.h"
#include "gui/TMorMainForm.h"
#include "gui/TMorOutputsForm.h"

namespace MORVENA {

MorProject * MainListViewHooks::openProject() {
    return currentProject;
}

void MainListViewHooks::showListView(UndoListKind kind) {
    const int page = ConditionGridModel::pageOf(kind);
    // The page is set before the view command below, so the conditions view already stands on the
    // right page when it is shown.
    if (page >= 0 && MorConditionsForm != nullptr)
        MorConditionsForm->setActivePage(static_cast<ConditionGridModel::Page>(page));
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

void MainListViewHooks::selectListRows(UndoListKind kind, int firstRow, int count) {
    if (kind == UndoListKind::MATERIAL && MorMaterialsForm != nullptr) {
        MorMaterialsForm->selectRows(firstRow, count);
        return;
    }
    if (kind == UndoListKind::OUTPUT_FILE && MorOutputsForm != nullptr) {
        // The row numbers refer to the files page, so it must be active before the rows are
        // selected.
        MorOutputsForm->setActivePage(OutputsViewModel::FILES);
        MorOutputsForm->selectRows(firstRow, count);
        return;
    }
    const int page = ConditionGridModel::pageOf(kind);
    if (page >= 0 && MorConditionsForm != nullptr)
        MorConditionsForm->selectRows(MorConditionsForm->grid(static_cast<ConditionGridModel::Page>(page)), firstRow,
                                      count);
}

MainListViewHooks & MainListViewHooks::instance() {
    static MainListViewHooks hooks;
    return hooks;
}

} // namespace MORVENA
