#ifndef POST_PROCESSOR_CHART_MODEL_CHARTDATALINKS_H
#define POST_PROCESSOR_CHART_MODEL_CHARTDATALINKS_H

#include <string>

class DimOutp;

namespace PLATFORM {
class ChartModel;
class ChartSeries;
}

/*! What the chart records need of a chart window's data layer: which data
    set each series shows and the refill of a series from its data set in
    the current axis units. The data layer implements it; the chart model
    only holds a pointer (not owned). */
class ChartDataLinks {
public:
    virtual ~ChartDataLinks() = default;

    /*! Whether some data set is linked to a series of \a chart. */
    virtual bool HasChart(const PLATFORM::ChartModel * chart) const = 0;
    /*! The data set that \a series of \a chart shows; null for none. */
    virtual DimOutp * GetDataOfSeries(const PLATFORM::ChartModel * chart,
                                      const PLATFORM::ChartSeries * series) const = 0;
    /*! The data set that \a series shows in any chart; null for none. */
    virtual DimOutp * GetDataOfSeriesOnly(const PLATFORM::ChartSeries * series) const = 0;
    /*! The data set of \a id; null for none. */
    virtual DimOutp * GetDataSet(int id) const = 0;
    /*! Refills line series \a series from data set \a dataId. */
    virtual bool ChangeSeriesData(int dataId, PLATFORM::ChartSeries * series, const std::string & title) = 0;
    /*! Refills palette series \a series from profile or field \a dataId. */
    virtual bool Change3DSeriesData(int dataId, PLATFORM::ChartSeries * series) = 0;

protected:
    ChartDataLinks() = default;
    ChartDataLinks(const ChartDataLinks &) = default;
    ChartDataLinks & operator=(const ChartDataLinks &) = default;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTDATALINKS_H
