/*
 * Stores a cell's pixel rectangle and derives its blend bands from it.
 */
#include "post_processor/chart_model/ColorRect.h"

#include <algorithm>

namespace KXCG {

void ColorRect::SetBounds(int t, int b, int l, int r, int bandLimit) {
    top = t;
    bottom = b;
    left = l;
    right = r;
    // Opposite bands never meet: a width of 10 allows (10 - 1) / 2 = 4 pixels each.
    xBand = std::min(bandLimit, (right - left - 1) / 2);
    zBand = std::min(bandLimit, (bottom - top - 1) / 2);
}

} // namespace KXCG
