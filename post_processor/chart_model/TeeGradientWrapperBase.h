#ifndef POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPERBASE_H
#define POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPERBASE_H

#include "platform/gui/ChartStyles.h"

/*! The nine values every gradient has. */
class TeeGradientWrapperBase {
public:
    /*! The values of \a gradient; the defaults below for none. */
    explicit TeeGradientWrapperBase(const PLATFORM::ChartGradientBase * gradient = nullptr);
    void swapValues(TeeGradientWrapperBase & other);
    /*! Sets Angle, Balance, Direction, EndColor, MidColor, RadialX, RadialY,
        StartColor and Visible; nothing for none. */
    void applyValues(PLATFORM::ChartGradientBase * gradient) const;

    PLATFORM::TColor    startColor = 0xFFFFFF;
    PLATFORM::TColor    endColor = 0x00FFFF;
    PLATFORM::TColor    midColor = 0x1FFFFFFF;
    int                 angle = 0;
    int                 balance = 50;
    int                 direction = 0;
    int                 radialX = 0;
    int                 radialY = 0;
    bool                visible = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_TEEGRADIENTWRAPPERBASE_H
