/*
 * Exchanges a column width and a row height with the project's grid steps, so each call reverses
 * the one before.
 */
#include "gui/commands/UndoDimensionChange.h"

#include <utility>

#include "gui/commands/UndoViewHooks.h"
#include "model/MorProject.h"

namespace MORVENA {

UndoDimensionChange::UndoDimensionChange(UndoViewHooks & hooks, int c, int r, double w, double h,
                                         const char * text) :
    column(c),
    row(r),
    width(w),
    height(h),
    m_hooks(hooks)
{
    description = text != nullptr ? text : "Change element dimension";
}

bool UndoDimensionChange::exchange() {
    MorProject * p = m_hooks.openProject();
    if (p == nullptr)
        return false;
    // Column and row are tested separately: a column of -1 leaves the widths alone while a valid
    // row still gets its height exchanged. Even when neither fits, the step counts as done.
    if (column >= 0 && static_cast<std::size_t>(column) < p->disc.xSteps.size())
        std::swap(p->disc.xSteps[static_cast<std::size_t>(column)], width);
    if (row >= 0 && static_cast<std::size_t>(row) < p->disc.ySteps.size())
        std::swap(p->disc.ySteps[static_cast<std::size_t>(row)], height);
    p->setModified(true);
    return true;
}

bool UndoDimensionChange::undo() {
    return exchange();
}

void UndoDimensionChange::redo() {
    exchange();
}

} // namespace MORVENA
