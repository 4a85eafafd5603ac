#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DIALOGGRID_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DIALOGGRID_H

#include <functional>

#include "platform/gui/StringGrid.h"

/*! A string grid whose cells a form may draw itself: drawCell runs for
    every cell with the grid's canvas and answers true when it drew the
    cell, else the grid draws it as usual. */
class DialogGrid : public PLATFORM::StringGrid {
public:
    typedef std::function<bool(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state)>
        CellDrawer;

    explicit DialogGrid(QWidget * parent = nullptr) : PLATFORM::StringGrid(parent) {}

    CellDrawer drawCell;

    /*! The grid's way of drawing a cell's text, for the drawers. */
    using PLATFORM::StringGrid::drawCellText;

protected:
    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DIALOGGRID_H
