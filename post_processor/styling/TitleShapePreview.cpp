#include "post_processor/styling/TitleShapePreview.h"

#include <algorithm>

#include <QPainter>

#include "platform/gui/QPainterSurface.h"

using namespace PLATFORM;

TitleShapePreview::TitleShapePreview(QWidget * parent) : QWidget(parent) {}

void TitleShapePreview::setLook(const ChartPen & pen, TColor back) {
    m_pen = pen;
    m_back = back;
    update();
}

void TitleShapePreview::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QPainterSurface surface(painter);
    surface.brush.color = m_back == clNone || m_back == clDefault ? clWhite : m_back;
    surface.pen.color = m_pen.color;
    surface.pen.width = std::max(1, m_pen.width);
    surface.pen.style = m_pen.visible ? m_pen.style : psClear;
    const int inset = surface.pen.width / 2 + 1;
    surface.rectangle({ inset, inset, width() - inset, height() - inset });
}
