#ifndef POST_PROCESSOR_STYLING_BACKIMAGESNAPSHOT_H
#define POST_PROCESSOR_STYLING_BACKIMAGESNAPSHOT_H

#include "platform/TColor.h"

namespace PLATFORM {
class ChartModel;
}

/*! How a chart's background picture is placed (inside flag, transparency,
    mode) and the chart's colour, taken when the options dialog opens and
    put back when it is cancelled. */
class BackImageSnapshot {
public:
    explicit BackImageSnapshot(const PLATFORM::ChartModel & chart);

    /*! Puts the taken values back into \a chart and redraws it when any
        differed; true when one did. */
    bool restore(PLATFORM::ChartModel & chart) const;

    /*! The position row of a mode: 0 stretch, 1 tile, 2 centre; -1 (no
        row) for a custom position. */
    static int positionRow(int mode);

private:
    bool             m_inside;
    bool             m_transparent;
    int              m_mode;
    PLATFORM::TColor m_color;
};

#endif // POST_PROCESSOR_STYLING_BACKIMAGESNAPSHOT_H
