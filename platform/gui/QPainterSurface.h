#ifndef PLATFORM_GUI_QPAINTERSURFACE_H
#define PLATFORM_GUI_QPAINTERSURFACE_H

#include <memory>

#include <QImage>
#include <QPainter>

#include "platform/gui/DrawingSurface.h"

namespace PLATFORM {

/*! A drawing surface over a QPainter. Made on a QImage it paints into the
    picture with its own painter and can flood-fill; made on a painter of
    another device (a widget, a printer) flood fills do nothing. Lines are
    drawn without antialiasing, so that fills find closed borders. */
class QPainterSurface : public DrawingSurface {
public:
    /*! Paints into \a image (kept, not owned) until the surface is destroyed. */
    explicit QPainterSurface(QImage & image);
    /*! Paints with \a painter (not owned; it stays active). */
    explicit QPainterSurface(QPainter & painter);
    ~QPainterSurface() override;

    void line(const SurfacePoint & a, const SurfacePoint & b) override;
    void polyline(const std::vector<SurfacePoint> & points) override;
    void polygon(const std::vector<SurfacePoint> & points) override;
    void rectangle(const SurfaceRect & r) override;
    void fillRect(const SurfaceRect & r) override;
    void ellipse(const SurfaceRect & r) override;
    void floodFill(int x, int y, TColor borderColor) override;
    void textOut(int x, int y, const std::string & text) override;
    void textRect(const SurfaceRect & clip, int x, int y, const std::string & text) override;
    int textWidth(const std::string & text) override;
    void drawImage(int x, int y, const QImage & image) override;

private:
    /*! Sets the painter's pen (or none) and brush (or none) from the state. */
    void applyState(bool withPen, bool withBrush);

    QImage *                    m_image = nullptr;
    std::unique_ptr<QPainter>   m_own;
    QPainter *                  m_painter = nullptr;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_QPAINTERSURFACE_H
