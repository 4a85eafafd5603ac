#ifndef PLATFORM_GUI_DRAWINGSURFACE_H
#define PLATFORM_GUI_DRAWINGSURFACE_H

#include <string>
#include <vector>

#include <QImage>

#include "platform/gui/ChartStyles.h"

namespace PLATFORM {

/*! A point and a rectangle in pixels. A rectangle's right and bottom edges
    are the first pixels outside it. */
struct SurfacePoint {
    int x = 0;
    int y = 0;
    bool operator==(const SurfacePoint & o) const { return x == o.x && y == o.y; }
};
struct SurfaceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const SurfaceRect & o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

/*! Something that the chart objects draw on: a picture, a chart's canvas
    or, in tests, a recorder. Like a canvas it keeps a current pen, brush,
    font and pen position; every primitive draws with the state as it is
    when the primitive is called. Outlines use the pen (nothing for style
    psClear), areas the brush (nothing for style bsClear). */
class DrawingSurface {
public:
    /*! The pen of the outlines. */
    struct Pen {
        TColor  color = clBlack;
        int     width = 1;
        int     style = psSolid;    ///< PenStyle
        int     mode = pmCopy;      ///< PenMode; pmNot and pmXor invert what lies below
        bool operator==(const Pen & o) const {
            return color == o.color && width == o.width && style == o.style && mode == o.mode;
        }
    };
    /*! The brush of the areas. */
    struct Brush {
        TColor  color = clWhite;
        int     style = bsSolid;    ///< BrushStyle
        bool operator==(const Brush & o) const { return color == o.color && style == o.style; }
    };

    virtual ~DrawingSurface() = default;

    Pen         pen;
    Brush       brush;
    FontRecord  font;

    /*! Sets the pen position. */
    void moveTo(int x, int y) { m_position = { x, y }; }
    /*! A line from the pen position to (x, y), which becomes the pen
        position; the end point itself is not drawn. */
    void lineTo(int x, int y);
    SurfacePoint penPosition() const { return m_position; }

    /*! A line from \a a to \a b. */
    virtual void line(const SurfacePoint & a, const SurfacePoint & b) = 0;
    /*! Lines through the points in turn. */
    virtual void polyline(const std::vector<SurfacePoint> & points) = 0;
    /*! The closed figure through the points, filled with the brush. */
    virtual void polygon(const std::vector<SurfacePoint> & points) = 0;
    /*! A rectangle filled with the brush and outlined with the pen. */
    virtual void rectangle(const SurfaceRect & r) = 0;
    /*! The rectangle filled with the brush, no outline. */
    virtual void fillRect(const SurfaceRect & r) = 0;
    /*! The ellipse inside the rectangle, filled and outlined. */
    virtual void ellipse(const SurfaceRect & r) = 0;
    /*! Fills the area around (x, y) bounded by pixels of \a borderColor with
        the brush colour. */
    virtual void floodFill(int x, int y, TColor borderColor) = 0;
    /*! The text with its top left corner at (x, y), in the font's colour. */
    virtual void textOut(int x, int y, const std::string & text) = 0;
    /*! Fills \a clip with the brush and draws the text at (x, y) clipped to it. */
    virtual void textRect(const SurfaceRect & clip, int x, int y, const std::string & text) = 0;
    /*! Width of the text in the current font. */
    virtual int textWidth(const std::string & text) = 0;
    /*! The picture with its top left corner at (x, y). */
    virtual void drawImage(int x, int y, const QImage & image) = 0;

    /*! An arrow from \a from to \a to: its shaft with the pen and, at \a to,
        a head \a headWidth wide and \a headHeight long, filled with the brush
        when \a filled, else two open strokes. */
    virtual void arrow(const SurfacePoint & from, const SurfacePoint & to, bool filled, int headWidth,
                       int headHeight);

private:
    SurfacePoint m_position;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_DRAWINGSURFACE_H
