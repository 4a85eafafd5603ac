/*
 * Takes a snapshot of a chart pen, which can be swapped with another or applied to a pen later.
 */
#include "post_processor/chart_model/ChartPenWrapper.h"

#include <utility>

ChartPenWrapper::ChartPenWrapper(const PLATFORM::ChartPen * pen) {
    // The member initialisers have already set the defaults.
    if (pen == nullptr)
        return;
    visible = pen->visible;
    color = pen->color;
    style = pen->style;
    width = pen->width;
    smallDots = pen->smallDots;
    // Only whether there is a space survives: a pen with smallSpace 3 gets 1 back from apply.
    smallSpace = pen->smallSpace != 0;
}

void ChartPenWrapper::swap(ChartPenWrapper & other) {
    std::swap(visible, other.visible);
    std::swap(color, other.color);
    std::swap(style, other.style);
    std::swap(width, other.width);
    std::swap(smallDots, other.smallDots);
    std::swap(smallSpace, other.smallSpace);
}

void ChartPenWrapper::apply(PLATFORM::ChartPen * pen) const {
    if (pen == nullptr)
        return;
    pen->visible = visible;
    pen->width = width;
    pen->color = color;
    pen->style = style;
    pen->smallDots = smallDots;
    pen->smallSpace = smallSpace ? 1 : 0;
}
