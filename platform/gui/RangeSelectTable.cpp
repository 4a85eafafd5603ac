/*
 * Strips Ctrl from mouse and key events before Qt's own selection logic sees them, and leaves the
 * rest of the decision to QTableWidget.
 */
#include "platform/gui/RangeSelectTable.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace PLATFORM {

// The result may point into copy, so copy must outlive its use.
const QEvent * RangeSelectTable::withoutCtrl(const QAbstractItemView & view, const QEvent * event,
                                             std::unique_ptr<QEvent> & copy) {
    if (event == nullptr || view.selectionMode() != QAbstractItemView::ContiguousSelection)
        return event;
    const auto * input = dynamic_cast<const QInputEvent *>(event);
    if (input == nullptr || !(input->modifiers() & Qt::ControlModifier) || (input->modifiers() & Qt::ShiftModifier))
        return event;
    if (dynamic_cast<const QMouseEvent *>(event) == nullptr && dynamic_cast<const QKeyEvent *>(event) == nullptr)
        return event;
    // The original is const and still being handled by others, so only a clone is changed.
    copy.reset(event->clone());
    static_cast<QInputEvent *>(copy.get())->setModifiers(input->modifiers() & ~Qt::ControlModifier);
    return copy.get();
}

QItemSelectionModel::SelectionFlags RangeSelectTable::selectionCommand(const QModelIndex & index,
                                                                       const QEvent * event) const {
    // Lives until the base class has returned its flags.
    std::unique_ptr<QEvent> copy;
    return QTableWidget::selectionCommand(index, withoutCtrl(*this, event, copy));
}

} // namespace PLATFORM
