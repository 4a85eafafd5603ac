#ifndef POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPER_H

#include <memory>

#include "post_processor/chart_model/TeeGradientWrapperBase.h"

class SubGradient;

/*! A copy of a gradient with, when the gradient's sub-gradient is visible,
    a copy of that. */
class TeeGradientWrapper : public TeeGradientWrapperBase {
public:
    explicit TeeGradientWrapper(const PLATFORM::ChartGradient * gradient = nullptr);
    TeeGradientWrapper(const TeeGradientWrapper & other);
    TeeGradientWrapper & operator=(TeeGradientWrapper other);
    virtual ~TeeGradientWrapper();
    /*! A snapshot of \a gradient replaces the current values. */
    TeeGradientWrapper & operator=(const PLATFORM::ChartGradient & gradient);

    void swap(TeeGradientWrapper & other);
    /*! Writes the values; with a held sub-gradient the gradient's
        sub-gradient is replaced by a fresh one that takes the held values.
        Nothing for none. */
    void apply(PLATFORM::ChartGradient * gradient) const;

    const SubGradient * subGradient() const { return m_subGradient.get(); }

protected:
    /*! For the sub-gradient: the base values only. */
    TeeGradientWrapper(const PLATFORM::ChartGradientBase * gradient, bool valuesOnly);

private:
    std::unique_ptr<SubGradient> m_subGradient;
};

/*! A copy of a sub-gradient: a gradient with a transparency. */
class SubGradient : public TeeGradientWrapper {
public:
    explicit SubGradient(const PLATFORM::ChartSubGradient * gradient = nullptr);
    /*! The nine values, then Transparency. */
    void apply(PLATFORM::ChartSubGradient * gradient) const;

    int transparency = 50;
};

#endif // POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPER_H
