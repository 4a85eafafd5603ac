#ifndef POST_PROCESSOR_CHART_MODEL_CHARTPENWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTPENWRAPPER_H

#include "platform/gui/ChartStyles.h"

/*! A copy of a chart pen's values that outlives changes to the chart. */
class ChartPenWrapper {
public:
    /*! The values of \a pen; the defaults (visible, black, solid, width 1)
        for none. */
    explicit ChartPenWrapper(const PLATFORM::ChartPen * pen = nullptr);
    void swap(ChartPenWrapper & other);
    /*! Sets Visible, Width, Color, Style, SmallDots and SmallSpace; nothing
        for none. */
    void apply(PLATFORM::ChartPen * pen) const;

    bool operator==(const ChartPenWrapper & o) const {
        return visible == o.visible && color == o.color && style == o.style && width == o.width &&
               smallDots == o.smallDots && smallSpace == o.smallSpace;
    }
    bool operator!=(const ChartPenWrapper & o) const { return !(*this == o); }

    bool                visible = true;
    PLATFORM::TColor    color = PLATFORM::clBlack;
    int                 style = PLATFORM::psSolid;
    int                 width = 1;
    bool                smallDots = false;
    bool                smallSpace = false;     ///< any space between dots
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTPENWRAPPER_H
