#ifndef POST_PROCESSOR_CHART_MODEL_COLORRECT_H
#define POST_PROCESSOR_CHART_MODEL_COLORRECT_H

#include "platform/TColor.h"

namespace KXCG {

/*! One cell of a colour map: its colour, the blends toward its four
    neighbours (lower: the previous z cell, upper: the next), the widths of
    the blend bands and its rectangle in bitmap pixels. */
struct ColorRect {
    bool                valid = true;
    PLATFORM::TColor    color = 0xFFFFFF;
    PLATFORM::TColor    leftBlend = 0xFFFFFF;
    PLATFORM::TColor    rightBlend = 0xFFFFFF;
    PLATFORM::TColor    lowerBlend = 0xFFFFFF;
    PLATFORM::TColor    upperBlend = 0xFFFFFF;
    int                 xBand = -1;
    int                 zBand = -1;
    int                 left = 0;
    int                 top = 0;
    int                 right = 0;
    int                 bottom = 0;

    /*! Sets the rectangle; each band is min(band limit, (extent - 1) / 2). */
    void SetBounds(int top, int bottom, int left, int right, int bandLimit);
};

} // namespace KXCG

#endif // POST_PROCESSOR_CHART_MODEL_COLORRECT_H
