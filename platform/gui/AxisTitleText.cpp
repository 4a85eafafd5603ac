/*
 * Measures an axis title once, in the constructor, and derives from that size the room it needs,
 * its turned outline and its drawing. outline() and draw() apply the same shift and turn to the
 * same rectangle, so a change to one must be made in the other.
 */
#include "platform/gui/AxisTitleText.h"

#include "platform/gui/ChartModel.h"
#include "platform/gui/QtConversions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace PLATFORM {

AxisTitleText::AxisTitleText(const ChartAxis & axis, const QFont & font)
    : m_text(QString::fromStdString(axis.title)), m_font(font), m_angle(axis.titleAngle),
      m_fixedSize(axis.titleSize), m_color(toQColor(axis.titleFont.color)) {
    // The huge rectangle keeps the text from being confined; just the size of the result is used.
    if (!m_text.isEmpty())
        m_size = QFontMetricsF(m_font).boundingRect(QRectF(0, 0, 100000, 100000), Qt::AlignCenter, m_text).size();
}

int AxisTitleText::room(bool horizontal) const {
    if (m_text.isEmpty())
        return 0;
    if (m_fixedSize > 0)
        return m_fixedSize;
    const double angle = m_angle * 3.14159265358979323846 / 180.0;
    // Absolute values make the extent independent of the direction of the turn. A text of 100 by
    // 20 at 90 degrees takes 100 across a horizontal axis and 20 across a vertical one.
    const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    const double extent = horizontal ? m_size.width() * s + m_size.height() * c
                                     : m_size.width() * c + m_size.height() * s;
    // The small deduction stops rounding noise from costing a pixel: 20.0000001 gives 20, not 21.
    return int(std::ceil(extent - 1e-6));
}

QPolygonF AxisTitleText::outline(const QPointF & centre) const {
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    // Qt's positive angles turn clockwise on screen, hence the minus sign.
    turn.rotate(-m_angle);
    return turn.map(QPolygonF(QRectF(QPointF(-m_size.width() / 2, -m_size.height() / 2), m_size)));
}

void AxisTitleText::draw(QPainter & painter, const QPointF & centre) const {
    if (m_text.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(m_font);
    painter.setPen(m_color);
    painter.translate(centre);
    painter.rotate(-m_angle);
    painter.drawText(QRectF(QPointF(-m_size.width() / 2, -m_size.height() / 2), m_size), Qt::AlignCenter, m_text);
    painter.restore();
}

} // namespace PLATFORM
