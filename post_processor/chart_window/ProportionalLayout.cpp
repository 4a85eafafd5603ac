/*
 * Fits a plot rectangle of fixed aspect ratio into a resized chart and centres it.
 */
#include "post_processor/chart_window/ProportionalLayout.h"

PLATFORM::SurfaceRect ProportionalLayout::Resize(int width, int height, int plotWidth, int plotHeight, double scale,
                                                 double margin) {
    double a = 0;
    double b = 0;
    double left = 0;
    double top = 0;
    if (scale <= 0)
        scale = 1.0;
    if (width - plotWidth < height - plotHeight) {
        a = width * (1.0 - margin);
        b = a / scale;
        left = width * margin * 0.5;
        top = (height - b) * 0.5;
    }
    else {
        // For a 400 x 300 chart with a 300 x 220 plot, scale 1 and margin 0.1, 100 < 80 fails, so
        // b = 270, a = 270 and the result is (65, 15, 335, 285).
        b = height * (1.0 - margin);
        a = scale * b;
        top = height * margin * 0.5;
        left = (width - a) * 0.5;
    }
    PLATFORM::SurfaceRect r;
    r.left = static_cast<int>(left);
    r.top = static_cast<int>(top);
    r.right = static_cast<int>(left + a);
    r.bottom = static_cast<int>(top + b);
    return r;
}
