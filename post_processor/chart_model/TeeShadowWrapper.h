#ifndef POST_PROCESSOR_CHART_MODEL_TEESHADOWWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_TEESHADOWWRAPPER_H

#include "platform/gui/ChartStyles.h"

/*! A copy of a shadow's values. */
class TeeShadowWrapper {
public:
    /*! The values of \a shadow; the defaults below for none. */
    explicit TeeShadowWrapper(const PLATFORM::ChartShadow * shadow = nullptr);
    void swap(TeeShadowWrapper & other);
    /*! Sets Clip, Color, HorizSize, VertSize, Smooth, SmoothBlur,
        Transparency and Visible; nothing for none. */
    void apply(PLATFORM::ChartShadow * shadow) const;

    bool                clip = false;
    PLATFORM::TColor    color = 0x808080;
    int                 horizSize = 0;
    int                 vertSize = 0;
    bool                smooth = true;
    int                 smoothBlur = 0;
    unsigned char       transparency = 0;
    bool                visible = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_TEESHADOWWRAPPER_H
