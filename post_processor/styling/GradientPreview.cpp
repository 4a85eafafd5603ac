/*
 * Paints either one flat colour or a gradient across a frameless widget and turns left-button
 * presses and double clicks into signals. Painting reads the public fields afresh, so whoever
 * changes one must also call update() to see it.
 */
#include "post_processor/styling/GradientPreview.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/gui/GradientBrush.h"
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
        // The inner block ends this painter before QFrame::paintEvent() runs, as a widget may have
        // just one active painter at a time.
        QPainter p(this);
        const QRectF r = contentsRect();
        if (swatch) {
            if (color != PLATFORM::clNone)
                p.fillRect(r, PLATFORM::toQColor(color));
        } else {
            p.fillRect(r, PLATFORM::gradientBrush(gradient, r, tag));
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
