#ifndef POST_PROCESSOR_CHART_WINDOW_PROPORTIONALLAYOUT_H
#define POST_PROCESSOR_CHART_WINDOW_PROPORTIONALLAYOUT_H

#include "platform/gui/DrawingSurface.h"

/*! The plot rectangle of a chart shown at equal scale after the chart was
    resized. */
class ProportionalLayout {
public:
    /*! The rectangle (left, top, right, bottom) in a chart of \a width x
        \a height pixels whose plot is now \a plotWidth x \a plotHeight,
        for \a scale = plot width per plot height. The direction that shrank
        less limits the plot: its extent less the \a margin share, split on
        both sides; the other extent follows from the scale and is centred.
        Each coordinate is truncated. */
    static PLATFORM::SurfaceRect Resize(int width, int height, int plotWidth, int plotHeight, double scale,
                                        double margin = 0.1);
};

#endif // POST_PROCESSOR_CHART_WINDOW_PROPORTIONALLAYOUT_H
