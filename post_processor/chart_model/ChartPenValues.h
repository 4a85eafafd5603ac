#ifndef POST_PROCESSOR_CHART_MODEL_CHARTPENVALUES_H
#define POST_PROCESSOR_CHART_MODEL_CHARTPENVALUES_H

#include "platform/gui/ChartStyles.h"

/*! The six values of a chart pen that the stored pen records keep: visible,
    small dots, colour, width, style and mode. The records differ only in
    how they store them. */
class ChartPenValues {
public:
    ChartPenValues() = default;
    ChartPenValues(bool visible, bool smallDots, PLATFORM::TColor color, int width, int style, int mode);

    /*! The six values of \a pen; the defaults (visible, black, width 1,
        solid, copy) for none. */
    void ReadFrom(const PLATFORM::ChartPen * pen);
    /*! Sets the pen's visibility, small dots, colour, width, style and mode. */
    void WriteTo(PLATFORM::ChartPen & pen) const;

    bool operator==(const ChartPenValues & o) const {
        return visible == o.visible && smallDots == o.smallDots && color == o.color && width == o.width &&
               style == o.style && mode == o.mode;
    }
    bool operator!=(const ChartPenValues & o) const { return !(*this == o); }

    bool                visible = true;
    bool                smallDots = false;
    PLATFORM::TColor    color = PLATFORM::clBlack;
    int                 width = 1;
    int                 style = PLATFORM::psSolid;
    int                 mode = PLATFORM::pmCopy;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTPENVALUES_H
