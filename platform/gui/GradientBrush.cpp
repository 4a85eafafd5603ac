/*
 * Turns a chart gradient into a brush for one rectangle: a shared lambda sets the colour stops,
 * and the direction picks either the end points of a linear gradient or the circle of a radial
 * one.
 */
#include "platform/gui/GradientBrush.h"

#include <algorithm>

#include <QLinearGradient>
#include <QRadialGradient>

#include "platform/gui/QtConversions.h"

namespace PLATFORM {

QBrush gradientBrush(const ChartGradientBase & g, const QRectF & r, int direction) {
    const auto stops = [&g](QGradient & gradient) {
        gradient.setColorAt(0, toQColor(g.startColor));
        // The balance is clamped to 0..1, so 25 gives 0.25 and 150 gives 1.0. At exactly 1.0 the
        // end colour, set afterwards, replaces the middle one.
        if (g.midColor != clNone)
            gradient.setColorAt(std::min(1.0, std::max(0.0, g.balance / 100.0)), toQColor(g.midColor));
        gradient.setColorAt(1, toQColor(g.endColor));
    };
    if (direction == 4) {
        // A 200 by 100 rectangle gets radius 100; its corners lie beyond the last stop and take
        // the end colour.
        QRadialGradient gradient(r.center(), std::max(r.width(), r.height()) / 2);
        stops(gradient);
        return QBrush(gradient);
    }
    QPointF from = r.topLeft(), to = r.bottomLeft();
    switch (direction) {
    case 1: from = r.bottomLeft(); to = r.topLeft(); break;
    case 2: from = r.topLeft(); to = r.topRight(); break;
    case 3: from = r.topRight(); to = r.topLeft(); break;
    case 5: from = r.topLeft(); to = r.bottomRight(); break;
    case 6: from = r.bottomLeft(); to = r.topRight(); break;
    default: break;
    }
    QLinearGradient gradient(from, to);
    stops(gradient);
    return QBrush(gradient);
}

} // namespace PLATFORM
