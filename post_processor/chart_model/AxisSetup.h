#ifndef POST_PROCESSOR_CHART_MODEL_AXISSETUP_H
#define POST_PROCESSOR_CHART_MODEL_AXISSETUP_H

#include <string>

#include "platform/gui/ChartModel.h"

/*! Where the parts of one axis lie on the chart, in chart pixels, for the
    hit tests of the chart window. */
struct AxisGeometry {
    int  posAxis = 0;       ///< the axis line
    int  startPos = 0;      ///< first pixel along the axis
    int  endPos = 0;        ///< last pixel along the axis
    int  posTitle = 0;
    int  posLabels = 0;
    int  titleSize = 0;     ///< title extent across the axis
    int  labelsSize = 0;
    bool visible = true;
    bool depth = false;
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

/*! Scaling repair, label formats, date-time step names and hit tests of
    chart axes. Stateless. */
class AxisSetup {
public:
    /*! Index 0..26 of a date-time step name (compared exactly); 27 when none
        matches. */
    static int DateTimeStepIndex(const std::string & name);
    /*! Name of step 0..27 ("None" for 27); empty for any other index. */
    static std::string DateTimeStepName(int index);

    /*! The label mask for an axis whose maximum is \a maximum:
        "0.0###E+00" below 0.001 or on a logarithmic axis, "#,##0.#" above
        100, else "##0.0###". */
    static std::string ValuesFormat(double maximum, bool logarithmic);

    /*! The nice increment of the axis range with widening; the widened
        bounds are written back to the axis, the increment is returned. */
    static double ApplyNiceIncrement(PLATFORM::ChartAxis & axis);

    /*! Repairs the range of axis \a kind of \a chart (reversed, empty or
        non-positive logarithmic ranges), chooses increment, grid pens and
        label mask; without \a keepAutomatic, or for an empty range, the
        automatic flags are switched off. */
    static void AdjustAxisScaling(PLATFORM::ChartModel & chart, PLATFORM::AxisKind kind, bool keepAutomatic);

    /*! The band of the axis with labels and title, 4 pixels of slack. */
    static bool HitAxisArea(int x, int y, const AxisGeometry & g);
    static bool HitAxisLabels(int x, int y, const AxisGeometry & g);
    /*! Never for the depth axis. */
    static bool HitAxisTitle(int x, int y, const AxisGeometry & g);
};

#endif // POST_PROCESSOR_CHART_MODEL_AXISSETUP_H
