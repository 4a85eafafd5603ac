#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESEDITORS_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESEDITORS_H

#include <string>

namespace PLATFORM {
class ChartModel;
class LineSeries;
}

/*! The dialogs that the series list opens on one line series: its line
    style, its point symbol and the exchange of its data. The chart window
    supplies them; tests answer with a double. */
class SeriesEditors {
public:
    virtual ~SeriesEditors() = default;
    /*! Edits the series' line; true when it was changed. */
    virtual bool EditLineStyle(PLATFORM::LineSeries & series) = 0;
    /*! Edits the series' point symbol under \a caption; true when changed. */
    virtual bool EditPointStyle(PLATFORM::LineSeries & series, const std::string & caption) = 0;
    /*! Lets the user give \a series other data of kind \a dataKind; true
        when its data were exchanged. */
    virtual bool ChangeSeriesData(PLATFORM::ChartModel & chart, PLATFORM::LineSeries & series, int dataKind) = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESEDITORS_H
