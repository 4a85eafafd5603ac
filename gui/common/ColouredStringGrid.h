#ifndef GUI_COLOUREDSTRINGGRID_H
#define GUI_COLOUREDSTRINGGRID_H

#include <functional>

#include "platform/TColor.h"
#include "platform/gui/StringGrid.h"

namespace MORVENA {

/*! A string grid of the list views that paints each cell in the colours a
    model gives for it: the fill, then the text 1 pixel right of and below
    the cell's corner, clipped to the cell. */
class ColouredStringGrid : public PLATFORM::StringGrid {
public:
    struct Colours {
        PLATFORM::TColor background;
        PLATFORM::TColor text;
    };
    typedef std::function<Colours(const ColouredStringGrid & grid, int col, int row, bool selected)> ColourRule;

    ColouredStringGrid(QWidget * parent, ColourRule colours);

    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override;

    /*! The width that shows every text of column \a col of \a grid whole,
        as DrawCell() draws it (header row included). */
    static int textWidth(const PLATFORM::StringGrid & grid, int col);

    /*! Runs on every resize of the grid (its client width sets the
        columns). */
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent * event) override;

private:
    ColourRule m_colours;
};

} // namespace MORVENA

#endif // GUI_COLOUREDSTRINGGRID_H
