#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRID_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRID_H

#include <functional>

#include "platform/gui/StringGrid.h"

/*! The string grid of the data dialogs: cells the dialog draws itself, and
    rows the user may drag to another place (by their row header). */
class DataGrid : public PLATFORM::StringGrid {
    Q_OBJECT
public:
    explicit DataGrid(QWidget * parent = nullptr);

    /*! Draws a cell over the grid's background; true when it drew the
        cell's content itself (the grid's text is left out then). */
    std::function<bool(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state)> drawCell;
    /*! Called after the grid's own handling of a released mouse button
        (viewport pixels). */
    std::function<void(int button, int x, int y)> mouseUp;
    /*! Called after a row was moved from \a from to \a to. */
    std::function<void(int from, int to)> rowMoved;

    /*! One line of text in a cell (left 0, centre 1, right 2). */
    using PLATFORM::StringGrid::drawCellText;

    /*! The top row of the selection; -1 when no cell is selected. */
    int SelectedRow() const;

    /*! Column \a col (-1: none) takes the width the other columns leave,
        now and whenever the grid is resized. */
    void SetStretchColumn(int col);

    /*! Lets the user drag rows by their header. */
    void SetRowsMovable(bool on);
    /*! Moves the texts of row \a from to \a to (the rows between shift),
        selects it and calls rowMoved; nothing for equal or invalid rows. */
    void MoveRow(int from, int to);

    /*! Selects data row \a row (whole row) when a mouse button is released
        over its column 0; installed by dialogs whose column 0 holds marks. */
    void SelectRowOnMarkColumn();

protected:
    void resizeEvent(QResizeEvent * event) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override;

private:
    void stretch();

    int m_stretch = -1;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATAGRID_H
