/*
 * Takes snapshots of chart gradients and writes them back, together with an owned copy of a
 * visible sub-gradient. The nine common values go through the base class, the rest through
 * SubGradient, which is itself a wrapper but never gets a sub-gradient from its source, so the
 * nesting ends after one level.
 */
#include "post_processor/chart_model/TeeGradientWrapper.h"

#include <utility>

TeeGradientWrapper::TeeGradientWrapper(const PLATFORM::ChartGradient * gradient) :
    TeeGradientWrapperBase(gradient)
{
    if (gradient != nullptr && gradient->subGradient.visible)
        m_subGradient.reset(new SubGradient(&gradient->subGradient));
}

TeeGradientWrapper::TeeGradientWrapper(const PLATFORM::ChartGradientBase * gradient, bool) :
    TeeGradientWrapperBase(gradient)
{
}

TeeGradientWrapper::TeeGradientWrapper(const TeeGradientWrapper & other) :
    TeeGradientWrapperBase(other)
{
    // A deep copy, because each wrapper is the sole owner of its sub-gradient.
    if (other.m_subGradient)
        m_subGradient.reset(new SubGradient(*other.m_subGradient));
}

TeeGradientWrapper & TeeGradientWrapper::operator=(TeeGradientWrapper other) {
    swap(other);
    return *this;
}

TeeGradientWrapper::~TeeGradientWrapper() = default;

TeeGradientWrapper & TeeGradientWrapper::operator=(const PLATFORM::ChartGradient & gradient) {
    TeeGradientWrapper snapshot(&gradient);
    swap(snapshot);
    return *this;
}

void TeeGradientWrapper::swap(TeeGradientWrapper & other) {
    swapValues(other);
    m_subGradient.swap(other.m_subGradient);
}

void TeeGradientWrapper::apply(PLATFORM::ChartGradient * gradient) const {
    if (gradient == nullptr)
        return;
    applyValues(gradient);
    if (m_subGradient) {
        // Starts from a fresh object so that values the snapshot does not hold do not survive from
        // the old sub-gradient.
        gradient->subGradient = PLATFORM::ChartSubGradient();
        m_subGradient->apply(&gradient->subGradient);
    }
}

SubGradient::SubGradient(const PLATFORM::ChartSubGradient * gradient) :
    TeeGradientWrapper(gradient, true)
{
    if (gradient != nullptr)
        transparency = gradient->transparency;
}

// Hides the base class's apply() and does not override it, so it has to be called through the
// SubGradient type.
void SubGradient::apply(PLATFORM::ChartSubGradient * gradient) const {
    if (gradient == nullptr)
        return;
    applyValues(gradient);
    gradient->transparency = transparency;
}
