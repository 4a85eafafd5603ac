#ifndef PLATFORM_GUI_RANGESELECTTABLE_H
#define PLATFORM_GUI_RANGESELECTTABLE_H

#include <memory>

#include <QTableWidget>

namespace PLATFORM {

/*! A table whose selection is one range of cells or rows
    (ContiguousSelection), as the program's grids select: a click selects
    the cell or row under the pointer, Shift with a click or an arrow key
    extends the range from its anchor. Ctrl does not extend it: a click or a
    key with Ctrl (and without Shift) acts as without Ctrl, where Qt's
    contiguous selection would take Ctrl for Shift. */
class RangeSelectTable : public QTableWidget {
public:
    explicit RangeSelectTable(QWidget * parent = nullptr) : QTableWidget(parent) {}

    /*! The event a range selection goes by: \a event itself, or, for a
        mouse or key event with Ctrl and without Shift in a view with
        ContiguousSelection, a copy without Ctrl kept in \a copy. */
    static const QEvent * withoutCtrl(const QAbstractItemView & view, const QEvent * event,
                                      std::unique_ptr<QEvent> & copy);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex & index,
                                                         const QEvent * event = nullptr) const override;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RANGESELECTTABLE_H
