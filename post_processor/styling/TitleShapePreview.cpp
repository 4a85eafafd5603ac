/*
 * Paints a sample rectangle from the pen and back colour that setLook() last stored; setLook()
 * only schedules the repaint, and paintEvent() does the drawing.
 */
#include "post_processor/styling/TitleShapePreview.h"

#include <QPainter>

#include "platform/gui/QtConversions.h"

using namespace PLATFORM;

namespace {

Qt::PenStyle qtPenStyle(int style) {
    switch (style) {
        case psDash: return Qt::DashLine;
        case psDot: return Qt::DotLine;
        case psDashDot: return Qt::DashDotLine;
        case psDashDotDot: return Qt::DashDotDotLine;
        case psClear: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

} // namespace

TitleShapePreview::TitleShapePreview(QWidget * parent) : QWidget(parent) {}

void TitleShapePreview::setLook(const ChartPen & pen, TColor back) {
    m_pen = pen;
    m_back = back;
    update();
}

void TitleShapePreview::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QColor back = toQColor(m_back);
    p.setBrush(back.isValid() ? back : QColor(Qt::white));
    if (m_pen.visible)
        p.setPen(QPen(toQColor(m_pen.color), std::max(1, m_pen.width), qtPenStyle(m_pen.style)));
    else
        p.setPen(Qt::NoPen);
    // Half the pen lies outside the outline, so the inset grows with the width: 1 gives 1, 5 gives
    // 3. The extra 1 at right and bottom is there because drawRect's outline reaches one pixel
    // past the rectangle's size.
    const int inset = std::max(1, m_pen.width) / 2 + 1;
    p.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}
