#ifndef POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H
#define POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H

#include <cstddef>
#include <string>

class DimDataManager;

namespace clib {
class Notification;
}

namespace PLATFORM {
class ChartModel;
}

/*! Shows the left and bottom axis of \a chart and repairs the scaling of
    the bottom, the left and (in a 3D view) the depth axis after its data
    changed; with the option "ASizing" 2 the left axis gets the fixed label
    size of the option "AxisLabelsSize", with "ASizing" 1 the width of its
    widest label at the new scaling, otherwise its label size stays. */
void AdjustChartAxes(PLATFORM::ChartModel & chart, bool keepAutomatic);

/*! Has the data set behind data series \a n of the current chart read
    again (progress to \a notification, may be null) and its series
    refilled; false with "No series referenced" or "No data set connected
    to series", else the update's answer and error text. */
bool UpdateSeriesData(DimDataManager & data, std::size_t n, clib::Notification * notification,
                      std::string & errorText);

#endif // POST_PROCESSOR_CHART_DATA_CHARTUPDATETOOLS_H
