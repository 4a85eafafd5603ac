#ifndef GUI_TABEXITGRID_H
#define GUI_TABEXITGRID_H

#include <functional>

#include <QTableWidget>

namespace MORVENA {

/*! A grid whose Tab and Shift+Tab move from cell to cell and, where its
    owner gives a way out (at the last or first cell), on to another
    control: both on a cell and in the editor of a cell that is being typed
    (the editor's Tab otherwise wraps to the grid's other end with a new
    editor open). */
class TabExitGrid : public QTableWidget {
public:
    /*! The control Tab (\a back false) or Shift+Tab (\a back true) moves to
        from the current cell, or null to move within the grid. */
    typedef std::function<QWidget *(bool back)> ExitTarget;

    explicit TabExitGrid(QWidget * parent = nullptr) : QTableWidget(parent) {}

    void setExitTarget(ExitTarget target) { m_exit = std::move(target); }

protected:
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget * editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QWidget * exitTarget(bool back) const;
    static void moveTo(QWidget & target, bool back);

    ExitTarget m_exit;
};

} // namespace MORVENA

#endif // GUI_TABEXITGRID_H
