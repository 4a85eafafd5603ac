#ifndef POST_PROCESSOR_CHART_MODEL_FIXEDPENLIST_H
#define POST_PROCESSOR_CHART_MODEL_FIXEDPENLIST_H

#include "platform/gui/ChartStyles.h"

/*! One sample pen per row of the pen-style lists: black, width 1, the
    row's style. */
class FixedPenList {
public:
    static const int ROWS = 6;

    FixedPenList();
    FixedPenList(const FixedPenList &) = delete;
    FixedPenList & operator=(const FixedPenList &) = delete;

    /*! The pen of \a row; any other index gives the clear pen of row 5. */
    const PLATFORM::ChartPen & pen(int row) const;

private:
    PLATFORM::ChartPen m_pens[ROWS];
};

#endif // POST_PROCESSOR_CHART_MODEL_FIXEDPENLIST_H
