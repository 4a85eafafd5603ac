/*
 * Takes a snapshot of a chart brush and can write it back to a brush, holding its pictures as
 * separate heap copies that may be absent.
 */
#include "post_processor/chart_model/ChartBrushWrapper.h"

#include <utility>

ChartBrushWrapper::ChartBrushWrapper(const PLATFORM::ChartBrush * brush) {
    if (brush == nullptr)
        return;
    color = brush->color;
    backColor = brush->backColor;
    // Passes an address that is not null, so an image object is held even when the brush's image
    // is empty.
    setImage(&brush->image);
    if (!brush->bitmap.isNull())
        setBitmap(&brush->bitmap);
    style = brush->style;
}

ChartBrushWrapper::ChartBrushWrapper(const ChartBrushWrapper & other) :
    color(other.color),
    backColor(other.backColor),
    style(other.style)
{
    setImage(other.image());
    setBitmap(other.bitmap());
}

// The parameter is already a copy, so swapping makes self-assignment harmless.
ChartBrushWrapper & ChartBrushWrapper::operator=(ChartBrushWrapper other) {
    swap(other);
    return *this;
}

void ChartBrushWrapper::swap(ChartBrushWrapper & other) {
    std::swap(color, other.color);
    std::swap(backColor, other.backColor);
    m_image.swap(other.m_image);
    m_bitmap.swap(other.m_bitmap);
    std::swap(style, other.style);
}

void ChartBrushWrapper::setImage(const QImage * image) {
    // The copy is made before reset() deletes the old image, so passing image() itself works.
    m_image.reset(image ? new QImage(image->copy()) : nullptr);
}

void ChartBrushWrapper::setBitmap(const QImage * bitmap) {
    m_bitmap.reset(bitmap ? new QImage(bitmap->copy()) : nullptr);
}

void ChartBrushWrapper::apply(PLATFORM::ChartBrush * brush) const {
    if (brush == nullptr)
        return;
    brush->color = color;
    brush->backColor = backColor;
    // Without a held picture the brush's own is cleared.
    brush->image = m_image ? *m_image : QImage();
    brush->bitmap = m_bitmap ? *m_bitmap : QImage();
    brush->style = style;
}
