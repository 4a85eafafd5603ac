#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATADIALOGREQUEST_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATADIALOGREQUEST_H

class DimDataManager;

namespace PLATFORM {
class ChartSeries;
}

/*! What the callers of the change-data dialog hand over: the data layer,
    the kind of the series at hand (1 line, 2 surface, 3 contour, 4 own
    colour grid, 5 the chart kit's colour grid), the series (may be null)
    and the kind of the data sets to list (1 time series, 2 profile,
    3 field, 5 approximation). */
struct DataDialogRequest {
    DimDataManager *        dataManager = nullptr;
    int                     seriesKind = 0;
    PLATFORM::ChartSeries * series = nullptr;
    int                     dataKind = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATADIALOGREQUEST_H
