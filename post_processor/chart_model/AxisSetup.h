#ifndef POST_PROCESSOR_CHART_MODEL_AXISSETUP_H
#define POST_PROCESSOR_CHART_MODEL_AXISSETUP_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gui/ChartModel.h"

class CAxisInformation;
class ChartInfos;
class Dim3DOutp;
class Dim4DOutp;
class DimOutp;
class DimValue;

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

    /*! Shows the data set \a data on the left (right, bottom) axis of the
        chart of \a record: the axis is made visible; when one of the
        chart's data series shows the data set on that axis, its title
        (when \a setTitle) comes from the data set's header (a header whose
        title is empty or blank leaves the axis title as it is), the logarithmic
        scale is checked against the values of a time series, the range is
        repaired (AdjustAxisScaling) and, on the left and right axis, the
        label size option applies; the left and bottom axis show their
        grid. Throws ChartSeriesError " 4D-output here not possible" for a
        field and "Unknown output data" for any kind but time series,
        profiles and approximations. */
    static void SetLeftAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle);
    static void SetRightAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle);
    static void SetBottomAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle);
    /*! The axes of a profile or field shown over x and z: bottom and left
        (in a 3D view left and depth) titles from the header and ranges
        repaired; stops at the first axis that does not show the data. */
    static void Set3DAxesFromData(DimOutp & data, ChartInfos & record);
    /*! A surface of \a data switched between its views: the left axis
        shows the values in the 3D view and the second coordinate flat.
        Its title becomes the header's title of what it shows now when it
        held the header's title of what it showed before (a title of the
        user's stays), the depth axis gets its title where it has none,
        and the ranges of both are repaired for what they show (the left
        axis, which shows another quantity now, scales automatically). */
    static void SurfaceViewSwitched(DimOutp & data, ChartInfos & record);
    /*! The label size option of the post-processor on a vertical axis:
        "Fixed" gives the labels the fixed room, "MaxMinLabelsSize" the
        width of the widest label at the axis' scaling, "Automatic (0)"
        leaves the axis as it is. */
    static void ApplyLabelSizing(PLATFORM::ChartAxis & axis);
    /*! True when axis record \a index (0 left, 1 right, 2 bottom, 4 depth)
        of \a record shows \a data (CAxisInformation::ContainsData); the
        axis record is read afresh first when it shows no data. */
    static bool AxisShowsData(ChartInfos & record, std::size_t index, const DimOutp & data);

    /*! Switches the logarithmic scale off when the values cannot show on it
        (all equal, or a smallest value that is missing or not above 0 with
        a maximum not above the smallest normal double); else a smallest
        value of 0 or less sets the minimum to the smallest normal double. */
    static void CheckLogarithmicRange(PLATFORM::ChartModel & chart, PLATFORM::AxisKind kind,
                                      const DimValue & smallest, const DimValue & largest);
    /*! The title text and the default axis title and label fonts. */
    static void SetAxisTitle(PLATFORM::ChartAxis & axis, const std::string & text);
    /*! Fixes the axis to the smallest and largest value of the profile and
        switches the profile to them; false (nothing changed) for an empty
        span. With the axis record \a unitOf, the two values are taken in
        its unit (the axis shows the values converted into it). */
    static bool UseGlobalMaxMinOfProfile(Dim3DOutp & profile, PLATFORM::ChartAxis & axis,
                                         const CAxisInformation * unitOf = nullptr);
    /*! Switches the field to its global extremes and, when it uses them,
        fixes the axis to them (in the unit of \a unitOf when given). */
    static void UseGlobalMaxMinOfField(Dim4DOutp & field, PLATFORM::ChartAxis & axis,
                                       const CAxisInformation * unitOf = nullptr);

    /*! Fills \a g from axis \a kind as the view last drew it (its layout):
        positions, visibility (visible and drawn) and the side the axis is
        on; true for the depth axis, which has no side. */
    static bool FillAxisGeometry(const PLATFORM::ChartAxis & axis, PLATFORM::AxisKind kind, AxisGeometry & g);

    /*! The band of the axis with labels and title, 4 pixels of slack. */
    static bool HitAxisArea(int x, int y, const AxisGeometry & g);
    static bool HitAxisLabels(int x, int y, const AxisGeometry & g);
    /*! Never for the depth axis. */
    static bool HitAxisTitle(int x, int y, const AxisGeometry & g);
};

#endif // POST_PROCESSOR_CHART_MODEL_AXISSETUP_H
