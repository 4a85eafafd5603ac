#ifndef PLATFORM_GUI_CHARTCANVAS_H
#define PLATFORM_GUI_CHARTCANVAS_H

#include <string>

#include <QImage>

#include "platform/gui/ChartSeries.h"
#include "platform/gui/DrawingSurface.h"

namespace PLATFORM {

class ChartModel;

/*! What a series or an overlay draws on while a view draws a chart: the
    surface in chart pixels, the mapping of axis values to pixels and the
    plot area. Valid only during the drawing. */
class ChartCanvas {
public:
    virtual ~ChartCanvas() = default;

    virtual DrawingSurface & surface() = 0;
    /*! The chart being drawn. */
    virtual const ChartModel & chart() const = 0;
    /*! Pixel position of \a value on the axis (x for horizontal axes, y for
        vertical ones). */
    virtual double position(AxisKind axis, double value) const = 0;
    /*! Axis value at pixel position \a pixel. */
    virtual double value(AxisKind axis, double pixel) const = 0;
    /*! The plot area inside the axes. */
    virtual SurfaceRect plotRect() const = 0;
    /*! Stretches \a image onto the rectangle (pixels, edges in any order:
        the image's first row lies at \a top, its first column at \a left),
        clipped to the plot area; white pixels are left out when
        \a whiteTransparent. */
    virtual void stretchDraw(const QImage & image, double left, double top, double right, double bottom,
                             bool whiteTransparent) = 0;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CHARTCANVAS_H
