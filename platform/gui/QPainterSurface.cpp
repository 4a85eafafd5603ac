#include "platform/gui/QtStyles.h"
#include "platform/gui/QPainterSurface.h"

#include <QFontMetrics>
#include <QPolygon>

#include "platform/gui/QtConversions.h"

namespace PLATFORM {

namespace {



QPolygon qtPolygon(const std::vector<SurfacePoint> & points) {
    QPolygon polygon;
    for (const SurfacePoint & p : points)
        polygon << QPoint(p.x, p.y);
    return polygon;
}

QRect qtRect(const SurfaceRect & r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

} // namespace

QPainterSurface::QPainterSurface(QImage & image) :
    m_image(&image),
    m_own(new QPainter(&image)),
    m_painter(m_own.get())
{
}

QPainterSurface::QPainterSurface(QPainter & painter) :
    m_painter(&painter)
{
}

QPainterSurface::~QPainterSurface() = default;

void QPainterSurface::applyState(bool withPen, bool withBrush) {
    if (withPen && pen.style != psClear) {
        QPen p(toQColor(pen.color), pen.width < 1 ? 1 : pen.width, qtPenStyle(pen.style));
        m_painter->setPen(p);
    }
    else {
        m_painter->setPen(Qt::NoPen);
    }
    if (withBrush && brush.style != bsClear)
        m_painter->setBrush(QBrush(toQColor(brush.color), qtBrushStyle(brush.style)));
    else
        m_painter->setBrush(Qt::NoBrush);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    // Inverting modes only exist on raster pictures.
    if (m_image != nullptr && (pen.mode == pmNot || pen.mode == pmXor))
        m_painter->setCompositionMode(pen.mode == pmNot ? QPainter::RasterOp_NotDestination
                                                        : QPainter::RasterOp_SourceXorDestination);
    else
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QPainterSurface::line(const SurfacePoint & a, const SurfacePoint & b) {
    applyState(true, false);
    m_painter->drawLine(a.x, a.y, b.x, b.y);
}

void QPainterSurface::polyline(const std::vector<SurfacePoint> & points) {
    applyState(true, false);
    m_painter->drawPolyline(qtPolygon(points));
}

void QPainterSurface::polygon(const std::vector<SurfacePoint> & points) {
    applyState(true, true);
    m_painter->drawPolygon(qtPolygon(points));
}

void QPainterSurface::rectangle(const SurfaceRect & r) {
    applyState(true, true);
    m_painter->drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void QPainterSurface::fillRect(const SurfaceRect & r) {
    applyState(false, true);
    if (brush.style != bsClear)
        m_painter->fillRect(qtRect(r), m_painter->brush());
}

void QPainterSurface::ellipse(const SurfaceRect & r) {
    applyState(true, true);
    m_painter->drawEllipse(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void QPainterSurface::floodFill(int x, int y, TColor borderColor) {
    if (m_image == nullptr || !m_image->rect().contains(x, y))
        return;
    // Fill on the pixels themselves: close the painter, scan, open it again.
    m_painter->end();
    const QRgb border = toQColor(borderColor).rgb() | 0xFF000000u;
    const QRgb fill = toQColor(brush.color).rgb() | 0xFF000000u;
    QImage & img = *m_image;
    auto stop = [&](int px, int py) {
        const QRgb c = img.pixel(px, py) | 0xFF000000u;
        return c == border || c == fill;
    };
    std::vector<SurfacePoint> todo { { x, y } };
    while (!todo.empty()) {
        SurfacePoint p = todo.back();
        todo.pop_back();
        if (stop(p.x, p.y))
            continue;
        int l = p.x, r = p.x;
        while (l > 0 && !stop(l - 1, p.y))
            --l;
        while (r + 1 < img.width() && !stop(r + 1, p.y))
            ++r;
        for (int i = l; i <= r; ++i)
            img.setPixel(i, p.y, fill);
        for (int ny : { p.y - 1, p.y + 1 }) {
            if (ny < 0 || ny >= img.height())
                continue;
            for (int i = l; i <= r; ++i)
                if (!stop(i, ny) && (i == l || stop(i - 1, ny)))
                    todo.push_back({ i, ny });
        }
    }
    m_painter->begin(m_image);
}

void QPainterSurface::textOut(int x, int y, const std::string & text) {
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->setFont(toQFont(font));
    m_painter->setPen(toQColor(font.color));
    const QFontMetrics metrics(m_painter->font());
    m_painter->drawText(x, y + metrics.ascent(), QString::fromStdString(text));
}

void QPainterSurface::textRect(const SurfaceRect & clip, int x, int y, const std::string & text) {
    fillRect(clip);
    m_painter->save();
    m_painter->setClipRect(qtRect(clip));
    textOut(x, y, text);
    m_painter->restore();
}

int QPainterSurface::textWidth(const std::string & text) {
    return QFontMetrics(toQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

void QPainterSurface::drawImage(int x, int y, const QImage & image) {
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(x, y, image);
}

} // namespace PLATFORM
