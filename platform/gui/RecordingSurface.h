#ifndef PLATFORM_GUI_RECORDINGSURFACE_H
#define PLATFORM_GUI_RECORDINGSURFACE_H

#include <string>
#include <vector>

#include "platform/gui/DrawingSurface.h"

namespace PLATFORM {

/*! A drawing surface for tests: draws nothing and records every primitive
    with its points and the pen and brush it was called with. Arrows are
    recorded as one primitive "arrow" (points: from, to; value1, value2: head
    width and height; flag: filled). */
class RecordingSurface : public DrawingSurface {
public:
    struct Primitive {
        std::string                 kind;   ///< "line", "polyline", "polygon", "rectangle", "fillRect", ...
        std::vector<SurfacePoint>   points; ///< a rectangle as its top left and bottom right corners
        Pen                         pen;
        Brush                       brush;
        std::string                 text;
        TColor                      color = 0;  ///< the border colour of a flood fill
        int                         value1 = 0;
        int                         value2 = 0;
        bool                        flag = false;
    };

    std::vector<Primitive> primitives;
    /*! Width of every character for textWidth(). */
    int characterWidth = 6;

    void line(const SurfacePoint & a, const SurfacePoint & b) override { record("line", { a, b }); }
    void polyline(const std::vector<SurfacePoint> & points) override { record("polyline", points); }
    void polygon(const std::vector<SurfacePoint> & points) override { record("polygon", points); }
    void rectangle(const SurfaceRect & r) override { record("rectangle", corners(r)); }
    void fillRect(const SurfaceRect & r) override { record("fillRect", corners(r)); }
    void ellipse(const SurfaceRect & r) override { record("ellipse", corners(r)); }
    void floodFill(int x, int y, TColor borderColor) override {
        record("floodFill", { { x, y } }).color = borderColor;
    }
    void textOut(int x, int y, const std::string & text) override { record("textOut", { { x, y } }).text = text; }
    void textRect(const SurfaceRect & clip, int x, int y, const std::string & text) override {
        std::vector<SurfacePoint> points = corners(clip);
        points.push_back({ x, y });
        record("textRect", points).text = text;
    }
    int textWidth(const std::string & text) override { return characterWidth * static_cast<int>(text.size()); }
    void drawImage(int x, int y, const QImage & image) override {
        Primitive & p = record("drawImage", { { x, y } });
        p.value1 = image.width();
        p.value2 = image.height();
    }
    void arrow(const SurfacePoint & from, const SurfacePoint & to, bool filled, int headWidth,
               int headHeight) override {
        Primitive & p = record("arrow", { from, to });
        p.value1 = headWidth;
        p.value2 = headHeight;
        p.flag = filled;
    }

    /*! The primitives of one kind, in order. */
    std::vector<Primitive> ofKind(const std::string & kind) const {
        std::vector<Primitive> found;
        for (const Primitive & p : primitives)
            if (p.kind == kind)
                found.push_back(p);
        return found;
    }

private:
    static std::vector<SurfacePoint> corners(const SurfaceRect & r) {
        return { { r.left, r.top }, { r.right, r.bottom } };
    }
    Primitive & record(const char * kind, const std::vector<SurfacePoint> & points) {
        Primitive p;
        p.kind = kind;
        p.points = points;
        p.pen = pen;
        p.brush = brush;
        primitives.push_back(p);
        return primitives.back();
    }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_RECORDINGSURFACE_H
