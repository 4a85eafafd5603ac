/*
 * Holds a shadow's values apart from the chart: the constructor takes them, swap() exchanges them
 * with another copy, and apply() writes them to a shadow, which need not be the one they came
 * from. The eight members are listed in all three, so a new one has to be added to each.
 */
#include "post_processor/chart_model/TeeShadowWrapper.h"

#include <utility>

TeeShadowWrapper::TeeShadowWrapper(const PLATFORM::ChartShadow * shadow) {
    if (shadow == nullptr)
        return;
    clip = shadow->clip;
    color = shadow->color;
    horizSize = shadow->horizSize;
    vertSize = shadow->vertSize;
    smooth = shadow->smooth;
    smoothBlur = shadow->smoothBlur;
    // Held in one byte, so values from 0 to 255 come back unchanged from apply().
    transparency = static_cast<unsigned char>(shadow->transparency);
    visible = shadow->visible;
}

void TeeShadowWrapper::swap(TeeShadowWrapper & other) {
    std::swap(clip, other.clip);
    std::swap(color, other.color);
    std::swap(horizSize, other.horizSize);
    std::swap(vertSize, other.vertSize);
    std::swap(smooth, other.smooth);
    std::swap(smoothBlur, other.smoothBlur);
    std::swap(transparency, other.transparency);
    std::swap(visible, other.visible);
}

void TeeShadowWrapper::apply(PLATFORM::ChartShadow * shadow) const {
    if (shadow == nullptr)
        return;
    shadow->clip = clip;
    shadow->color = color;
    shadow->horizSize = horizSize;
    shadow->vertSize = vertSize;
    shadow->smooth = smooth;
    shadow->smoothBlur = smoothBlur;
    shadow->transparency = transparency;
    shadow->visible = visible;
}
