#ifndef GUI_COLOUREDSTRINGGRID_H
#define GUI_COLOUREDSTRINGGRID_H

#include <functional>
#include <utility>

#include <QPainter>

#include "gui/ConditionGridModel.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/StringGrid.h"

namespace MORVENA {

/*! A grid of the list views that paints its cells in the colours a model
    gives: the fill, then the text 1 pixel right of and below the cell's
    corner. */
class ColouredStringGrid : public PLATFORM::StringGrid {
public:
    typedef std::function<ConditionGridModel::CellColours(int col, int row, bool selected)> Colours;
    ColouredStringGrid(QWidget * parent, Colours colours) : PLATFORM::StringGrid(parent), m_colours(std::move(colours)) {}

    void DrawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state) override {
        if (canvas.painter == nullptr)
            return;
        const ConditionGridModel::CellColours c = m_colours(col, row, (state & gdSelected) != 0);
        QPainter & p = *canvas.painter;
        p.fillRect(rect, PLATFORM::toQColor(c.background));
        p.save();
        p.setClipRect(rect);
        p.setFont(font());
        p.setPen(PLATFORM::toQColor(c.text));
        p.drawText(rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromStdString(Cells(col, row)));
        p.restore();
    }

    /*! Runs on every resize of the grid (its client width sets the columns). */
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent * event) override {
        PLATFORM::StringGrid::resizeEvent(event);
        if (onResize)
            onResize();
    }

private:
    Colours m_colours;
};

} // namespace MORVENA

#endif // GUI_COLOUREDSTRINGGRID_H
