/*
 * Paints one row of a pen-style list by wrapping the view's painter in a drawing surface and
 * passing it to drawPenStyleItem(), together with measuring state that lasts until reset().
 */
#include "post_processor/styling/PenStyleItemDelegate.h"

#include <QPainter>

#include "platform/gui/QPainterSurface.h"
#include "post_processor/chart_model/PenStyleFunctions.h"

PenStyleItemDelegate::PenStyleItemDelegate(QObject * parent) : QStyledItemDelegate(parent) {}

void PenStyleItemDelegate::reset() {
    m_measured = false;
    m_widestText = 0;
}

void PenStyleItemDelegate::paint(QPainter * painter, const QStyleOptionViewItem & option,
                                 const QModelIndex & index) const {
    painter->save();
    // With the origin at the row's corner the rectangle below starts at 0, 0; restore() undoes the
    // shift.
    painter->translate(option.rect.topLeft());
    PLATFORM::QPainterSurface surface(*painter);
    surface.brush.color = (option.state & QStyle::State_Selected) ? PLATFORM::clSilver : PLATFORM::clWhite;
    const PLATFORM::SurfaceRect rect{ 0, 0, option.rect.width(), option.rect.height() };
    drawPenStyleItem(surface, penStyleRowTexts(), m_measured, m_widestText, index.row(), rect, m_pens);
    painter->restore();
}
