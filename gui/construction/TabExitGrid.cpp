#include "gui/construction/TabExitGrid.h"

namespace MORVENA {

QWidget * TabExitGrid::exitTarget(bool back) const {
    return m_exit ? m_exit(back) : nullptr;
}

void TabExitGrid::moveTo(QWidget & target, bool back) {
    target.setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

bool TabExitGrid::focusNextPrevChild(bool next) {
    // a Tab on a cell that is not being edited
    QWidget * target = state() != EditingState ? exitTarget(!next) : nullptr;
    if (target == nullptr)
        return QTableWidget::focusNextPrevChild(next);
    moveTo(*target, !next);
    return true;
}

void TabExitGrid::closeEditor(QWidget * editor, QAbstractItemDelegate::EndEditHint hint) {
    // A Tab in the editor of a cell: the delegate has committed the text
    // already; where the grid gives a way out, the editor closes and the
    // focus goes on instead of wrapping to the grid's other end.
    const bool back = hint == QAbstractItemDelegate::EditPreviousItem;
    QWidget * target = back || hint == QAbstractItemDelegate::EditNextItem ? exitTarget(back) : nullptr;
    QTableWidget::closeEditor(editor, target != nullptr ? QAbstractItemDelegate::NoHint : hint);
    if (target != nullptr)
        moveTo(*target, back);
}

} // namespace MORVENA
