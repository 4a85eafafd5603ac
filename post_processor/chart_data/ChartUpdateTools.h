#ifndef POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H
#define POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H

namespace PLATFORM {
class ChartModel;
}

/*! Shows the left and bottom axis of \a chart and repairs the scaling of the bottom, the
    left and (in a 3D view) the depth axis after its data changed; with
    the option "ASizing" 2 the left axis gets the fixed label size of the
    option "AxisLabelsSize", otherwise its label size stays. */
void AdjustChartAxes(PLATFORM::ChartModel & chart, bool keepAutomatic);

#endif // POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H
