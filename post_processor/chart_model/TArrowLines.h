#ifndef POST_PROCESSOR_CHART_MODEL_TARROWLINES_H
#define POST_PROCESSOR_CHART_MODEL_TARROWLINES_H

#include <istream>
#include <ostream>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/DrawingSurface.h"

/*! An arrow drawn onto a chart: end points in pixels (and, for charts that
    are resized, as fractions of the chart size), head, pen, and the hit
    tests the chart window uses to select and drag it.

    Arrow record (little-endian, 80 bytes in version 2): int32 version,
    start x, y, end x, y (int32), relX1, relY1, relX2, relY2 (doubles, from
    version 2 on), tolerance, spare (int32), visible, relative (bytes), one
    further byte in version 1 only, filled (byte), headWidth, headHeight,
    penWidth, colour (int32), penStyle (byte). */
class TArrowLines {
public:
    TArrowLines() = default;
    TArrowLines(int startX, int startY, int endX, int endY, int tolerance, int headWidth, int headHeight);

    /*! Takes head, colour, pen, visible, relative, filled and tolerance;
        end points and spare stay. */
    void CopyStyle(const TArrowLines & other);
    /*! headWidth := value; tolerance := max(penWidth + 4, value). */
    void SetHeadWidth(int value);
    /*! The end points as fractions of the chart's \a width and \a height. */
    void SetRelativePosition(int height, int width);
    void SetStart(const PLATFORM::SurfacePoint & p);
    void SetEnd(const PLATFORM::SurfacePoint & p);
    void SetHeadHeight(int value) { headHeight = value; }
    /*! Sets the pen's width, colour and style; TakePen() the reverse. */
    void ApplyPen(PLATFORM::ChartPen & pen) const;
    void TakePen(const PLATFORM::ChartPen & pen);

    /*! Draws the arrow; a selected one gets inverted 10-pixel frames around
        its end points. */
    void Draw(PLATFORM::DrawingSurface & canvas) const;
    /*! True when (x, y) lies on the line within the tolerance. */
    bool HitLine(double x, double y) const;
    /*! 1 start point, 2 end point, 3 line, 0 none. */
    int HitTest(int x, int y) const;

    int Write(std::ostream & stream) const;
    /*! Reads an arrow record of version 1 or 2 (other versions as version 2);
        returns the bytes read. */
    int Read(std::istream & stream);

    /*! Equal in everything that is stored. */
    bool sameStoredValues(const TArrowLines & other) const;

    double              relX1 = 0.0, relY1 = 0.0, relX2 = 0.0, relY2 = 0.0;
    int                 tolerance = 1;
    int                 spare = -1;
    bool                visible = true;
    bool                relative = false;
    bool                filled = false;
    bool                selected = false;   ///< not stored
    int                 headWidth = 4;
    int                 headHeight = 4;
    int                 penWidth = 1;
    PLATFORM::SurfacePoint start { 0, 0 };
    PLATFORM::SurfacePoint end { 10, 10 };
    PLATFORM::TColor    colour = PLATFORM::clBlack;
    int                 penStyle = PLATFORM::psSolid;

private:
    struct Cache {
        bool    valid = false;
        bool    vertical = false;
        bool    horizontal = false;
        double  intercept = 0, slope = 0;
        double  xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    };
    void invalidate() { m_cache.valid = false; }
    mutable Cache m_cache;
};

#endif // POST_PROCESSOR_CHART_MODEL_TARROWLINES_H
