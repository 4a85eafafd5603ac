#ifndef GUI_CONSTRUCTIONGRIDVIEW_H
#define GUI_CONSTRUCTIONGRIDVIEW_H

#include <functional>
#include <vector>

#include <QAbstractScrollArea>

namespace MORVENA {

class ConstructionGrid;

/*! The grid of the construction view: paints the cells of a
    ConstructionGrid with the pixel sizes it is given and turns mouse and
    keys into selections of its rectangle (drag, arrows, Shift+arrows). It
    holds no project state; what the form must know it forwards. */
class ConstructionGridView : public QAbstractScrollArea {
    Q_OBJECT
public:
    ConstructionGridView(ConstructionGrid & grid, QWidget * parent);

    /*! New cell sizes (pixels, without lines) and line width (0 or 1). */
    void setCellSizes(const std::vector<int> & columnWidths, const std::vector<int> & rowHeights, int lineWidth);
    const std::vector<int> & columnWidths() const { return m_columns; }
    const std::vector<int> & rowHeights() const { return m_rows; }
    int lineWidth() const { return m_line; }

    /*! The cell under the viewport position \a p (-1 for a coordinate past
        the cells). */
    void cellAt(const QPoint & p, int & column, int & row) const;
    /*! The rectangle of cell (c, r) in viewport coordinates. */
    QRect cellRect(int column, int row) const;

    /*! Takes the selection's top-left as anchor and its bottom-right as
        current cell (after the selection was set from outside). */
    void syncFromSelection();

    bool hideSelection = false;

    std::function<void()>                  onSelectCell;       ///< the user selects cells
    std::function<void()>                  onMouseUp;
    std::function<void()>                  onKeyUp;
    std::function<bool(bool down)>         onShiftWheel;       ///< true: handled
    std::function<void(const QPoint & p)>  onContextMenu;      ///< viewport position
    std::function<void()>                  onViewportResize;

protected:
    void paintEvent(QPaintEvent * event) override;
    void mousePressEvent(QMouseEvent * event) override;
    void mouseMoveEvent(QMouseEvent * event) override;
    void mouseReleaseEvent(QMouseEvent * event) override;
    void keyPressEvent(QKeyEvent * event) override;
    void keyReleaseEvent(QKeyEvent * event) override;
    void wheelEvent(QWheelEvent * event) override;
    void contextMenuEvent(QContextMenuEvent * event) override;
    void resizeEvent(QResizeEvent * event) override;

private:
    void updateScrollBars();
    void selectTo(int column, int row);
    int columnStart(int column) const;
    int rowStart(int row) const;

    ConstructionGrid &  m_grid;
    std::vector<int>    m_columns;
    std::vector<int>    m_rows;
    int                 m_line = 1;
    int                 m_anchorColumn = 0;
    int                 m_anchorRow = 0;
    int                 m_currentColumn = 0;
    int                 m_currentRow = 0;
    bool                m_dragging = false;
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONGRIDVIEW_H
