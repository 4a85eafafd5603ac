#include "post_processor/styling/GradientPreview.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

#include "platform/gui/QtConversions.h"

GradientPreview::GradientPreview(int direction, QWidget * parent) :
    QFrame(parent),
    tag(direction)
{
    setFrameShape(QFrame::NoFrame);
    setMinimumSize(40, 40);
}

void GradientPreview::paintEvent(QPaintEvent * event) {
    {
        QPainter p(this);
        const QRectF r = contentsRect();
        if (swatch) {
            if (color != PLATFORM::clNone)
                p.fillRect(r, PLATFORM::toQColor(color));
        } else {
            const bool mid = gradient.midColor != PLATFORM::clNone;
            auto stops = [&](QGradient & g) {
                g.setColorAt(0, PLATFORM::toQColor(gradient.startColor));
                if (mid)
                    g.setColorAt(0.5, PLATFORM::toQColor(gradient.midColor));
                g.setColorAt(1, PLATFORM::toQColor(gradient.endColor));
            };
            if (tag == 4) {
                QRadialGradient g(r.center(), std::max(r.width(), r.height()) / 2);
                stops(g);
                p.fillRect(r, g);
            } else {
                QPointF from = r.topLeft(), to = r.bottomLeft();
                switch (tag) {
                case 1: from = r.bottomLeft(); to = r.topLeft(); break;
                case 2: from = r.topLeft(); to = r.topRight(); break;
                case 3: from = r.topRight(); to = r.topLeft(); break;
                case 5: from = r.topLeft(); to = r.bottomRight(); break;
                case 6: from = r.bottomLeft(); to = r.topRight(); break;
                default: break;
                }
                QLinearGradient g(from, to);
                stops(g);
                p.fillRect(r, g);
            }
        }
    }
    QFrame::paintEvent(event);
}

void GradientPreview::mousePressEvent(QMouseEvent * event) {
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QFrame::mousePressEvent(event);
}

void GradientPreview::mouseDoubleClickEvent(QMouseEvent * event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}
