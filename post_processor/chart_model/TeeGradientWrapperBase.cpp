/*
 * Moves the nine common gradient values three ways: from a chart gradient on construction, between
 * two wrappers, and back to a chart gradient. A value added to the class needs a line in each of
 * the three, or it is lost on that path without notice.
 */
#include "post_processor/chart_model/TeeGradientWrapperBase.h"

#include <utility>

TeeGradientWrapperBase::TeeGradientWrapperBase(const PLATFORM::ChartGradientBase * gradient) {
    if (gradient == nullptr)
        return;
    startColor = gradient->startColor;
    endColor = gradient->endColor;
    midColor = gradient->midColor;
    angle = gradient->angle;
    balance = gradient->balance;
    direction = gradient->direction;
    radialX = gradient->radialX;
    radialY = gradient->radialY;
    visible = gradient->visible;
}

// Exchanges the common values only; a derived class swaps what it adds, as
// TeeGradientWrapper::swap() does with its sub-gradient.
void TeeGradientWrapperBase::swapValues(TeeGradientWrapperBase & other) {
    std::swap(startColor, other.startColor);
    std::swap(endColor, other.endColor);
    std::swap(midColor, other.midColor);
    std::swap(angle, other.angle);
    std::swap(balance, other.balance);
    std::swap(direction, other.direction);
    std::swap(radialX, other.radialX);
    std::swap(radialY, other.radialY);
    std::swap(visible, other.visible);
}

// Leaves a sub-gradient or transparency of the target alone; the derived apply() methods set
// those.
void TeeGradientWrapperBase::applyValues(PLATFORM::ChartGradientBase * gradient) const {
    if (gradient == nullptr)
        return;
    gradient->angle = angle;
    gradient->balance = balance;
    gradient->direction = direction;
    gradient->endColor = endColor;
    gradient->midColor = midColor;
    gradient->radialX = radialX;
    gradient->radialY = radialY;
    gradient->startColor = startColor;
    gradient->visible = visible;
}
