/*
 * Geometry, drawing, hit testing and stream form of one chart arrow. Moving an end point through
 * its setter or reading a record marks the cached line equation stale, and HitLine() rebuilds it
 * when next called. HitTest() tries the end points before it asks HitLine(). Write() and Read()
 * depend on the same field order, and sameStoredValues() compares what Write() stores.
 */
#include "post_processor/chart_model/TArrowLines.h"

#include <algorithm>
#include <cmath>

#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

TArrowLines::TArrowLines(int startX, int startY, int endX, int endY, int tolerance_, int headWidth_,
                         int headHeight_) :
    tolerance(tolerance_), headWidth(headWidth_), headHeight(headHeight_), start { startX, startY },
    end { endX, endY }
{
}

void TArrowLines::CopyStyle(const TArrowLines & o) {
    headWidth = o.headWidth;
    headHeight = o.headHeight;
    colour = o.colour;
    penStyle = o.penStyle;
    penWidth = o.penWidth;
    visible = o.visible;
    relative = o.relative;
    filled = o.filled;
    tolerance = o.tolerance;
    invalidate();
}

void TArrowLines::SetHeadWidth(int value) {
    headWidth = value;
    // With pen width 1, a head width of 4 gives tolerance 5 and one of 10 gives 10, so the
    // tolerance is never smaller than the head width.
    tolerance = std::max(penWidth + 4, value);
    invalidate();
}

// Height comes before width in the parameters, and both must be non-zero because they are
// divisors. In a chart 200 wide and 100 high, a start of (50, 20) gives relX1 0.25 and relY1 0.2.
void TArrowLines::SetRelativePosition(int height, int width) {
    relX1 = static_cast<double>(start.x) / width;
    relY1 = static_cast<double>(start.y) / height;
    relX2 = static_cast<double>(end.x) / width;
    relY2 = static_cast<double>(end.y) / height;
}

void TArrowLines::SetStart(const PLATFORM::SurfacePoint & p) {
    start = p;
    invalidate();
}

void TArrowLines::SetEnd(const PLATFORM::SurfacePoint & p) {
    end = p;
    invalidate();
}

void TArrowLines::ApplyPen(PLATFORM::ChartPen & pen) const {
    pen.width = penWidth;
    pen.color = colour;
    pen.style = penStyle;
}

void TArrowLines::TakePen(const PLATFORM::ChartPen & pen) {
    penWidth = pen.width;
    colour = pen.color;
    penStyle = pen.style;
}

void TArrowLines::Draw(PLATFORM::DrawingSurface & canvas) const {
    canvas.pen.color = colour;
    canvas.pen.width = penWidth;
    canvas.pen.style = penStyle;
    canvas.pen.mode = PLATFORM::pmCopy;
    canvas.brush.color = colour;
    canvas.brush.style = PLATFORM::bsSolid;
    canvas.arrow(start, end, filled, headWidth, headHeight);
    if (!selected)
        return;
    // Saved after the arrow is drawn, so the canvas is left with the arrow's pen and brush, not
    // the caller's.
    const PLATFORM::DrawingSurface::Pen previous = canvas.pen;
    const PLATFORM::DrawingSurface::Brush previousBrush = canvas.brush;
    canvas.pen.mode = PLATFORM::pmNot;
    canvas.pen.width = 1;
    canvas.pen.style = PLATFORM::psSolid;
    canvas.brush.style = PLATFORM::bsClear;
    for (const PLATFORM::SurfacePoint & p : { start, end })
        canvas.rectangle({ p.x - 5, p.y - 5, p.x + 5, p.y + 5 });
    canvas.pen = previous;
    canvas.brush = previousBrush;
}

bool TArrowLines::HitLine(double x, double y) const {
    const double t = tolerance;
    Cache & c = m_cache;
    // The cache holds geometry only; the tolerance is read at each call, so changing it needs no
    // rebuild.
    if (!c.valid) {
        c.yLow = std::min(start.y, end.y);
        c.yHigh = std::max(start.y, end.y);
        // xLow and xHigh are the x values that belong to yLow and yHigh, not the smaller and
        // larger x, which is why the range test sorts them again.
        c.xLow = end.y == c.yLow ? end.x : start.x;
        c.xHigh = end.y == c.yLow ? start.x : end.x;
        c.horizontal = c.vertical = false;
        if (c.yLow == c.yHigh) {
            c.horizontal = true;
            c.intercept = c.yLow;
            c.slope = 0;
        }
        else if (c.xLow != c.xHigh) {
            // A line from (0, 0) to (10, 20) gives intercept 0 and slope 2.
            c.intercept = (c.xHigh * c.yLow - c.xLow * c.yHigh) / (c.xHigh - c.xLow);
            c.slope = (c.yLow - c.yHigh) / (c.xLow - c.xHigh);
        }
        else {
            c.vertical = true;
        }
        c.valid = true;
    }
    if (x < std::min(c.xLow, c.xHigh) - t || x > std::max(c.xLow, c.xHigh) + t || y < c.yLow - t || y > c.yHigh + t)
        return false;
    if (!c.vertical && std::trunc(x * c.slope + c.intercept) == std::trunc(y))
        return true;
    // Horizontal and vertical lines must return here, since the formula below divides by the slope
    // and a vertical line has none.
    if (c.horizontal)
        return y >= c.yHigh - t && y <= c.yHigh + t;
    if (c.vertical)
        return x >= c.xHigh - t && x <= c.xHigh + t;
    // (fx, fy) is the foot of the perpendicular from the point onto the line. With slope 2 and
    // intercept 0, the point (6, 10) gives fx = 13 / 2.5 = 5.2 and fy = 10.4, a distance of about
    // 0.89, which is a hit at tolerance 1.
    const double fx = (y + x / c.slope - c.intercept) / (c.slope + 1 / c.slope);
    const double fy = c.intercept + c.slope * fx;
    return std::hypot(x - fx, y - fy) <= t;
}

int TArrowLines::HitTest(int x, int y) const {
    // The ends are tested first because a point near them mostly lies near the line too; when both
    // ends are in reach, the start wins.
    if (std::hypot(x - start.x, y - start.y) <= tolerance)
        return 1;
    if (std::hypot(x - end.x, y - end.y) <= tolerance)
        return 2;
    return HitLine(x, y) ? 3 : 0;
}

int TArrowLines::Write(std::ostream & stream) const {
    const std::streampos before = stream.tellp();
    writeInt32(stream, 2);
    writeInt32(stream, start.x);
    writeInt32(stream, start.y);
    writeInt32(stream, end.x);
    writeInt32(stream, end.y);
    for (double v : { relX1, relY1, relX2, relY2 })
        writeDouble(stream, v);
    writeInt32(stream, tolerance);
    writeInt32(stream, spare);
    writeByte(stream, visible);
    writeByte(stream, relative);
    writeByte(stream, filled);
    writeInt32(stream, headWidth);
    writeInt32(stream, headHeight);
    writeInt32(stream, penWidth);
    writeInt32(stream, static_cast<std::int32_t>(colour));
    writeByte(stream, static_cast<unsigned char>(penStyle));
    return static_cast<int>(stream.tellp() - before);
}

int TArrowLines::Read(std::istream & stream) {
    FieldReader r(stream);
    int version = 2;
    r.int32(version);
    r.int32(start.x);
    r.int32(start.y);
    r.int32(end.x);
    r.int32(end.y);
    if (version >= 2) {
        r.real(relX1);
        r.real(relY1);
        r.real(relX2);
        r.real(relY2);
    }
    r.int32(tolerance);
    r.int32(spare);
    r.flag(visible);
    r.flag(relative);
    // Version 1 has no fractions for the flag to refer to, so it is cleared, and the extra byte is
    // consumed to keep the following fields in step. Such a record takes 49 bytes: 80 less 32 for
    // the fractions, plus 1.
    if (version == 1) {
        bool dropped = false;
        r.flag(dropped);
        relative = false;
    }
    r.flag(filled);
    r.int32(headWidth);
    r.int32(headHeight);
    r.int32(penWidth);
    r.color(colour);
    r.byte(penStyle);
    invalidate();
    return r.bytes();
}

// The selection and the cache are left out, and the fractions are compared exactly, without a
// tolerance.
bool TArrowLines::sameStoredValues(const TArrowLines & o) const {
    return relX1 == o.relX1 && relY1 == o.relY1 && relX2 == o.relX2 && relY2 == o.relY2 &&
           tolerance == o.tolerance && spare == o.spare && visible == o.visible && relative == o.relative &&
           filled == o.filled && headWidth == o.headWidth && headHeight == o.headHeight &&
           penWidth == o.penWidth && start == o.start && end == o.end && colour == o.colour &&
           penStyle == o.penStyle;
}
